/*
 * Shows the world top ten as one drawn page. The constructor builds the widgets and wires the
 * timer and the refresh picture. showEvent centres the form and runs FormShow, which sets texts
 * and fonts, draws the background and defers DrawWorldTopTen to the dialog's own event loop.
 * DrawWorldTopTen makes three blocking requests to TopTenAddr and passes the answers to DrawPage,
 * which repaints the background and then the laid-out items. The passport button and the refresh
 * picture both redraw through DrawWorldTopTen. OpenWorldTopTen keeps FormServerRead pointing at
 * the open form.
 */
#include "online/WorldTopTenForm.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <QTransform>

#include "base/State.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "online/RecordPageDraw.h"
#include "online/RecordsClient.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/ImageControl.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "platform/Timer.h"
#include "table/OpenersAndHooks.h"
#include "table/TableLayout.h"
#include "table/TablePictures.h"
#include "ui/CanvasRoutines.h"
#include "ui/LinkMessage.h"
#include "ui/ZorCardsButton.h"

namespace {

// The scroll turned a quarter to lie across the page, one pixel of button
// face around it falling outside.
void DrawPageBackground(TImageControl& image) {
  const QImage& scroll = TablePicture(QStringLiteral("GSvitok"));
  // One pixel larger than the scroll and filled with the button colour; drawing the scroll at
  // (1,1) leaves a one-pixel strip on the top and left.
  QImage framed(scroll.width() + 1, scroll.height() + 1, QImage::Format_RGB32);
  framed.fill(QApplication::palette().color(QPalette::Button));
  TCanvas frame(&framed);
  frame.Draw(1, 1, scroll);
  // Scaled two pixels beyond the page and drawn at (-1,-1), so one pixel of every edge falls
  // outside the picture.
  const QImage turned = framed.transformed(QTransform().rotate(-90))
                            .scaled(WorldPageWidth + 2, WorldPageHeight + 2, Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation);
  image.Canvas.Draw(-1, -1, turned);
}

}  // namespace

TFormServerRead::TFormServerRead(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormServerRead"));
  setAttribute(Qt::WA_DeleteOnClose);
  SetFixedDialogFrame(this, 640, 605);
  setWindowTitle(Text(TxtRedozIvuVod));
  // Tracking lets mouseMoveEvent fire without a pressed button, so moving onto the form returns
  // Image3 to its "AdvButR" look.
  setMouseTracking(true);

  Label0 = MakeTitleLabel(this, "Label0", QRect(105, 5, 425, 48), QColor(255, 0, 0));
  Panel1 = MakeRedBar(this, QRect(5, 55, 630, 6));
  Image1 = MakeImage(this, "Image1", QRect(5, 5, 48, 48));
  Image2 = MakeImage(this, "Image2", QRect(5, 65, WorldPageWidth, WorldPageHeight));
  Timer1 = new TTimer(this, 10000, true);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Button1 = MakeOkButton(this, QRect(5, 570, 310, 30));
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  Label1 = MakeTitleLabel(this, "Label1", QRect(107, 7, 425, 48), QColor(128, 0, 0));
  // Clicks pass through the shadow to whatever lies beneath it.
  Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A shadow lies under the title it shadows.
  Label1->stackUnder(Label0);
  Image3 = MakeImage(this, "Image3", QRect(585, 3, 51, 51));
  Image3->setMouseTracking(true);
  Image3->OnClick = [this] { Image3Click(); };
  // Pressed, released and hover all draw "AdvButG", differing only in the pressed flag; the form's
  // own mouse moves restore "AdvButR".
  Image3->OnMouseDown = [this](Qt::MouseButton, int, int) {
    DrawImageButton(*Image3, QStringLiteral("AdvButG"), true);
  };
  Image3->OnMouseUp = [this](Qt::MouseButton, int, int) {
    DrawImageButton(*Image3, QStringLiteral("AdvButG"), false);
  };
  Image3->OnMouseMove = [this](int, int) { DrawImageButton(*Image3, QStringLiteral("AdvButG"), false); };
  Button2 = MakeRedButton(this, "Button2", QRect(325, 570, 310, 30));
  connect(Button2, &QPushButton::clicked, this, &TFormServerRead::Button2Click);
}

void TFormServerRead::FormShow() {
  SetArrowCursor(this);
  for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2), static_cast<QWidget*>(Image3)})
    SetHandCursor(w);
  Button2->setText(Text(TxtPersonalData));
  // The passport button works only when an opener is set; Button2Click checks again.
  Button2->setEnabled(static_cast<bool>(PassportOpener));
  // The fonts: all the small font, in their design heights.
  const QString small = QString::fromStdString(FontSmall);
  setFont(MakeFont(small, ScaleFontSize(20, "serif")));
  Image2->Canvas.Font.Name = small;
  Image2->Canvas.Font.Height = ScaleFontSize(20, "serif");
  Image2->Canvas.Font.Bold = true;
  for (TZorCardsButton* b : {Button1, Button2}) b->setFont(MakeFont(small, ScaleFontSize(20, "serif"), true));
  for (QLabel* l : {Label0, Label1}) {
    l->setText(Text(TxtRedozIvuVod));
    SetDesignFont(l, MakeFont(small, ScaleFontSize(48, "serif")));
  }
  DrawImageButton(*Image1, QStringLiteral("Earth48"), false);
  DrawImageButton(*Image3, QStringLiteral("AdvButR"), false);
  DrawPageBackground(*Image2);
  Image2->Refresh();
  // The requests wait for the window to be up and its own event loop to
  // run, so nothing can close it before that loop exists.
  QTimer::singleShot(0, this, [this] {
    // The context object this drops the call if the form is gone first; a hidden form makes no
    // requests.
    if (isVisible()) DrawWorldTopTen();
  });
}

void TFormServerRead::DrawWorldTopTen() {
  TWorldTopTenPage page;
  // Each part reports its own ok flag, so one failed request does not stop the others from being
  // drawn.
  page.Top = LoadWorldTopTen(TopTenAddr, GameId, page.TopOk);
  page.Count = QueryRecordCount(TopTenAddr, page.CountOk);
  page.Own = LoadOwnRecords(TopTenAddr, Nick, City, page.OwnOk);
  // The page shows the nick the own places were asked for.
  page.OwnNick = Nick;
  DrawPage(page);
}

void TFormServerRead::DrawPage(const TWorldTopTenPage& page) {
  // Repainting the background first erases the previous page's text before new text is drawn over
  // it.
  DrawPageBackground(*Image2);
  // The places, the count and the own places read as one list.
  DrawPageItems(Image2->Canvas, WorldTopTenLayout(page), true);
  Image2->Refresh();
}

void TFormServerRead::Button2Click() {
  if (!PassportOpener) return;
  PlayOpenSound();
  PassportOpener();
  // Asked again once the passport dialog returns, so the own places follow the nick and city it
  // leaves behind.
  DrawWorldTopTen();
}

void TFormServerRead::Timer1Timer() { Image3->show(); }

void TFormServerRead::Image3Click() {
  // The requests block, so the new page is drawn before the button hides; Timer1Timer shows it
  // again.
  DrawWorldTopTen();
  Image3->hide();
}

void TFormServerRead::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnMainForm(this);
  FormShow();
}

void TFormServerRead::mouseMoveEvent(QMouseEvent* event) {
  DrawImageButton(*Image3, QStringLiteral("AdvButR"), false);
  QDialog::mouseMoveEvent(event);
}

void OpenWorldTopTen() {
  PlayOpenSound();
  // While the top ten is switched off, no form is made.
  if (TopTenOn == 0) {
    ShowLinkMessage(Text(TxtWorldTopTenUnavailable), QString(), QString());
    return;
  }
  auto* form = new TFormServerRead(MainForm);
  FormServerRead = form;
  // The pointer is cleared only while it still names this form, so a newer form is not forgotten.
  QObject::connect(form, &QObject::destroyed, [form] {
    if (FormServerRead == form) FormServerRead = nullptr;
  });
  form->exec();
}
