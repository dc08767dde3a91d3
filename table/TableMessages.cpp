#include "table/TableMessages.h"

#include <QLineEdit>
#include <QWidget>

#include "files/PlayersFile.h"
#include "base/Rounding.h"
#include "base/Scaling.h"
#include "base/State.h"
#include "platform/QtText.h"
#include "rules/GameState.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "platform/Fonts.h"
#include "platform/TextFit.h"
#include "table/MainForm.h"
#include "table/TableDraw.h"
#include "table/TableLayout.h"
#include "ui/CanvasRoutines.h"

namespace {

TRgb ToRgb(const QColor& c) {
  return TRgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())};
}

// The frame of the message panel, inside which its lines end.
constexpr int kMemoFrame = 8;
// The four lines fill the frame's inside, each as tall as our fonts need to
// be read (a family with Cyrillic letters, whose line is the tallest,
// included): 18 design pixels from 9 down, where lines of 14 from 17 down
// would leave room for letters too small to read.
constexpr int kMemoLineTop = 9;
constexpr int kMemoLinePitch = 18;

void PrepareMemoCanvas(TCanvas& canvas) {
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.Font.Name = Q(FontSmall);
  canvas.Font.Height = Scale(14);
  canvas.Font.Bold = false;
  canvas.Font.Italic = false;
  canvas.Font.Underline = false;
}

void DrawMemoFrame(TImageControl& memo) {
  PaintTableBackground(memo);
  if (WindowSize == 1)
    memo.Canvas.Draw(0, 0, TablePicture(QStringLiteral("RamkaERSm")));
  else
    DrawStretched(memo, memo.Picture.rect(), TablePicture(QStringLiteral("RamkaERBg")));
}

}  // namespace

QRect MessageLinePlace(int line) {
  const int width = Form1 ? Form1->ImageMemo->Picture.width() : Scale(130);
  return {Scale(20), Scale(kMemoLineTop + kMemoLinePitch * (line - 1)),
          std::max(0, width - Scale(20) - Scale(kMemoFrame)), Scale(kMemoLinePitch)};
}

bool MessageSourceColor(Byte source, QColor& color) {
  switch (source) {
    case 1: color = ClMaroon; return true;
    case 2: color = ClNavy; return true;
    case 3: color = ClGreen; return true;
    case 4: color = ClOlive; return true;
    default: return false;
  }
}

void DrawMemoFrame() {
  if (Form1) DrawMemoFrame(*Form1->ImageMemo);
}

void DrawMessagePanel() {
  if (!Form1) return;
  TImageControl& memo = *Form1->ImageMemo;
  // Before the table is first laid out (a peer's text while the host waits
  // for its players) the panel has no picture to draw into: its lines wait
  // in ChatLog for the table, which draws them when it shows the panel.
  if (memo.Picture.isNull()) return;
  PrepareMemoCanvas(memo.Canvas);
  DrawMemoFrame(memo);
  // The four lines are read as one: in one family that has the letters of
  // them all (a peer may write in other letters than the language's) and in
  // one size.
  std::vector<TGroupText> lines;
  for (int i = 1; i <= 4; ++i) lines.push_back({Q(ChatLog[i]), MessageLinePlace(i)});
  FitCanvasGroup(memo.Canvas, lines, Scale(LegiblePixels));
  const int height = memo.Canvas.Font.Height;
  for (int i = 1; i <= 4; ++i) {
    memo.Canvas.Font.Height = height;
    memo.Canvas.Font.Color = ToQColor(ChatLogColor[i]);
    // A message too long for its line is cut rather than shrunk past
    // reading.
    const QRect place = MessageLinePlace(i);
    const QString shown =
        FitCanvasText(memo.Canvas, lines[static_cast<size_t>(i - 1)].Text, place, Scale(LegiblePixels));
    memo.Canvas.TextOut(place.left(), place.top(), shown);
  }
  memo.Refresh();
}

void AddMessageLine(Byte source, const UText& text) {
  QString line = Q(text).mid(1);
  int target = 0;
  for (int i = 1; i <= 4 && target == 0; ++i)
    if (ChatLog[i].empty()) target = i;
  if (target == 0) {
    for (int i = 1; i <= 3; ++i) {
      ChatLog[i] = ChatLog[i + 1];
      ChatLogColor[i] = ChatLogColor[i + 1];
    }
    target = 4;
  }
  QColor colour;
  if (MessageSourceColor(source, colour)) ChatLogColor[target] = ToRgb(colour);
  if (Form1) {
    TCanvas& canvas = Form1->ImageMemo->Canvas;
    PrepareMemoCanvas(canvas);
    int removed = 0;
    while (canvas.TextWidth(line) > Scale(85) && removed < 12 && !line.isEmpty()) {
      line.chop(1);
      ++removed;
    }
    if (removed > 0) line += QStringLiteral("...");
  }
  ChatLog[target] = line.toStdString();
  DrawMessagePanel();
}

// ---- Speech bubbles ---------------------------------------------------------------------

void SetBubbleFont(TCanvas& canvas, int size) {
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.Font.Color = ClYellow;
  canvas.Font.Name = Q(FontLarge);
  canvas.Font.Height = ScaleFontSize(Scale(size), "decor");
}

QRect BubbleTextPlace(int bubbleHeight) { return {Scale(5), 0, Scale(150), bubbleHeight}; }

QString BubblePictureName(char colour) {
  QString name;
  switch (colour) {
    case 'b': name = QStringLiteral("SPBlue"); break;
    case 'g': name = QStringLiteral("SPGreen"); break;
    case 'r': name = QStringLiteral("SPRed"); break;
    case 'y': name = QStringLiteral("SPYellow"); break;
    case 'o': name = QStringLiteral("SPFiolet"); break;
    default: return QString();
  }
  return WindowSize == 1 ? name : name + QLatin1Char('B');
}

void ShowSayBubble(Byte seat, const UText& text, char colour) {
  if (!Form1) return;
  TImageControl* image = Form1->SayImage(seat);
  if (!image) return;
  PaintTableBackground(*image);
  const QString shown = Q(TrimTrailingBlanks(text));
  if (text.empty()) {
    image->Refresh();
    return;
  }
  TCanvas& canvas = image->Canvas;
  canvas.Font.Color = ClWhite;
  canvas.Font.Name = Q(FontSmall);
  // Measured in the style the canvas has now: bold once it drew a bubble.
  canvas.Font.Height = ScaleFontSize(Scale(18), "serif");
  if (canvas.TextWidth(shown) > Scale(150)) {
    canvas.Font.Height = ScaleFontSize(Scale(16), "serif");
    if (canvas.TextWidth(shown) > Scale(150)) canvas.Font.Height = ScaleFontSize(Scale(14), "serif");
  }
  const QString picture = BubblePictureName(colour);
  if (!picture.isEmpty()) {
    if (WindowSize == 1)
      canvas.Draw(0, 0, TablePicture(picture));
    else
      DrawStretched(*image, image->Picture.rect(), TablePicture(picture));
  }
  canvas.Font.Bold = true;
  canvas.Brush.Style = TBrushStyle::Clear;
  const QRect place = BubbleTextPlace(image->Picture.height());
  FitCanvasFont(canvas, shown, place);
  const int y = RoundToInt((image->Picture.height() - canvas.TextHeight(shown)) / 2.0L);
  // Centred in its place, whose middle is the bubble's (0 to 160 by design):
  // the place's own ends keep a text that fills it inside it at every
  // rounding of the scale.
  DrawTextCentered(shown, place.left(), place.right() + 1, y, canvas);
  image->Refresh();
}

// ---- Renaming the player ------------------------------------------------------------------

void ChangePlayerName() {
  LoginDone = 0;
  const Byte slot = PlayerSlot();
  const AnsiText deals = PlayerDealsText();
  // What the dialog's new-player mode overwrites, for a rename that is not
  // stored.
  const AnsiText oldName = PlayerName(), oldPassword = PlayerPassword(),
                 oldCode = PlayerPasswordCode();
  const AnsiText oldScore = PlayerScoreText();
  PlayerSlot() = 6;
  PlayOpenSound();
  if (ShowRenameDialog) ShowRenameDialog();
  PlayerSlot() = slot;
  if (!LoginDone) return;
  PlayerDealsText() = deals;
  if (slot >= 1 && slot <= 5) {
    const std::string path = ExeDir + ClubFileName;
    const AnsiText was = PlayerLine();
    AnsiText line = PlayerLine();
    if (line.size() < PlayerLineLength) line.resize(PlayerLineLength, ' ');
    AnsiText name = PlayerName().substr(0, 20);
    name.resize(20, ' ');
    line.replace(0, 20, name);
    AnsiText code = PlayerPasswordCode().substr(0, 15);
    code.resize(15, ' ');
    line.replace(44, 15, code);
    PlayerLine() = line;
    // The old line is replaced in one rewrite, so a crash cannot lose the
    // player. The line is stored in the slot its rating earns, which need
    // not be the slot it left: the player goes on in the slot where it landed.
    const Byte landed = ReplacePlayer(path, slot, line, was);
    if (landed < 1 || landed > 5) {
      // Not stored: the player goes on as the file knows him, and is told.
      // A file that could not be read or written was said already; one
      // marked read-only is left alone without a word elsewhere.
      if (BadAttrFlagFor(path)) ReportMarkedReadOnly(path);
      PlayerLine() = was;
      PlayerName() = oldName;
      PlayerPassword() = oldPassword;
      PlayerPasswordCode() = oldCode;
      PlayerScoreText() = oldScore;
      return;
    }
    PlayerSlot() = landed;
  }
  // The dialog pads a new name to its 20 columns; the seat shows it as a new
  // deal does, without them.
  const UText name = TrimTrailingBlanks(AnsiToUtf8(PlayerName()));
  ShowMessageBox(TMsgIcon::Info, LangText(TxtNameChanged) + name);
  SeatNames()[HumanSeat] = name;
  ShowSayBubble(HumanSeat, name, 'y');
}
