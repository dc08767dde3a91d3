/*
 * Builds and shows the end-of-game form. The constructor places the scroll image, the animation
 * label and the "Ok" button at fixed design pixels. Every activation of the window redraws the
 * whole scroll from EndGameOutcome(ClubPlace, CycleScore), and the event override triggers it.
 * Button1Click stops the animation and ends the modal loop that ShowEndGameForm started. The form
 * is kept in FormEndGame and reused at each later showing.
 */
#include "dialogs/EndGameForm.h"

#include <QEvent>
#include <QLabel>

#include "base/EndGameOutcome.h"
#include "base/State.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/GifLabel.h"
#include "platform/ImageControl.h"
#include "platform/TextFit.h"
#include "table/TableDecor.h"
#include "table/TablePictures.h"
#include "ui/CanvasRoutines.h"
#include "ui/HelpKey.h"
#include "ui/ZorCardsButton.h"

namespace {

// Topic 1 of HelpTopics, the page that also covers the menu screen.
constexpr int kEndGameHelpTopic = 1;

// Every text on the scroll goes through here: centred across its place, its
// top at the place's top, in the canvas's font at the given pixel height or
// the largest smaller one that fits the place.
void DrawEndGameText(TCanvas& canvas, const QString& text, const QRect& place, int height, const QColor& colour) {
  // The height and colour go in first, because FitCanvasFont starts from this height and goes only
  // lower.
  canvas.Font.Height = height;
  canvas.Font.Color = colour;
  FitCanvasFont(canvas, text, place);
  DrawTextCentered(text, place.left(), place.left() + place.width(), place.top(), canvas);
}

}  // namespace

TFormEndGame::TFormEndGame(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormEndGame"));
  SetFixedDialogFrame(this, 560, 625);
  SetWindowHelpTopic(this, kEndGameHelpTopic);
  Image1 = new TImageControl(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->SetBounds(5, 5, 450, 570);
  RxGIFAn1 = MakeGifLabel(this, QRect(455, 170, 100, 200));
  Button1 = MakeOkButton(this, QRect(195, 585, 190, 30));
  connect(Button1, &QPushButton::clicked, this, &TFormEndGame::Button1Click);
  // The unscaled design heights, in force until ApplyFonts is called with heights that have been
  // through the font scales.
  ApplyFonts(20, 24);
}

void TFormEndGame::ApplyFonts(int buttonHeight, int canvasHeight) {
  Button1->setFont(MakeFont(QString::fromStdString(FontLarge), buttonHeight, true));
  // Only the family and a default height: each line sets its own height in DrawEndGameText.
  Image1->Canvas.Font.Name = QString::fromStdString(FontSmall);
  Image1->Canvas.Font.Height = canvasHeight;
}

void TFormEndGame::FormActivate() {
  // Worked out again on every activation, so it follows the current ClubPlace and CycleScore.
  const TEndGameOutcome o = EndGameOutcome(ClubPlace, CycleScore);
  SetArrowCursor(this);
  SetHandCursor(Button1);
  setWindowTitle(QString::fromStdString(LangText(TxtEndOfGame)));

  RxGIFAn1->setGeometry(455, 170, 100, 200);
  ShowGifResource(RxGIFAn1, QString::fromStdString(o.Gif), GifOn != 0, o.StillFrame, o.StopFrame);
  RxGIFAn1->show();

  DrawScrollBackground(*Image1);
  TCanvas& canvas = Image1->Canvas;
  // A clear brush, so the texts go over the scroll without boxes of background colour.
  canvas.Brush.Style = TBrushStyle::Clear;
  PlaySoundResource(QString::fromStdString(o.Sound), false, SoundOn != 0);
  // A line has the scroll down to the next line, the last down to the medal.
  for (size_t k = 0; k < o.Lines.size(); ++k) {
    const TEndGameLine& line = o.Lines[k];
    // For lines at Y 120 and 160, the first line's place is 40 pixels high, and the last line's
    // place runs down to the medal.
    const int below = k + 1 < o.Lines.size() ? o.Lines[k + 1].Y : EndGameMedalY;
    DrawEndGameText(canvas, QString::fromStdString(line.Text),
                    QRect(EndGameTextLeft, line.Y, EndGameTextRight - EndGameTextLeft, below - line.Y), line.Height,
                    ToQColor(line.Colour));
  }
  canvas.Draw(EndGameMedalX, EndGameMedalY, TablePicture(QStringLiteral("GMedal")));
  // The place picture goes on top of the medal, at the same point.
  canvas.Draw(EndGameMedalX, EndGameMedalY, TablePicture(QString::fromStdString(o.PlacePicture)));
  Image1->Refresh();
}

void TFormEndGame::Button1Click() {
  ClearGif(RxGIFAn1);
  accept();
}

bool TFormEndGame::event(QEvent* event) {
  // Centred before the base class shows the window. FormActivate runs only after the base class
  // has handled the activation.
  if (event->type() == QEvent::Show) CentreOnMainForm(this);
  const bool done = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return done;
}

void CreateFormEndGame() {
  if (!FormEndGame) FormEndGame = new TFormEndGame(MainForm);
}

void ShowEndGameForm() {
  CreateFormEndGame();
  FormEndGame->exec();
}
