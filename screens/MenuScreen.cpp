/*
 * Builds the main menu on Form1 and keeps it up to date. ShowMainMenu either moves the side
 * animation on by one frame (mode 1) or runs the four MenuSteps in order: place the controls, draw
 * the side pictures, fill the slots from the players file, and ask for news and chat before
 * setting MenuMode to 1. Positions and widths follow ScaleXFactor and ScaleYFactor, while heights
 * come from MenuButtonExtraHeight. The slot texts are cut from fixed columns of each player line
 * and shortened to fit. ClubLines and ClubMenuLines hold the lines read, and MenuAnimStep the
 * frame.
 */
#include "screens/MenuScreen.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <charconv>

#include "base/FileIO.h"
#include "base/NumText.h"
#include "files/PlayersFile.h"
#include "base/Rounding.h"
#include "base/Words.h"
#include "platform/Fonts.h"
#include "platform/GifLabel.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "table/MainForm.h"
#include "screens/MissingCommands.h"
#include "table/OpenersAndHooks.h"
#include "table/TableDecor.h"
#include "table/TableDraw.h"

namespace {


// Columns from..from+length-1 (1-based) of a line, blank-filled past its end.
AnsiText Columns(const AnsiText& line, size_t from, size_t length) {
  // With line "Ann", Columns(line, 1, 5) gives "Ann  " and Columns(line, 10, 3) gives three
  // blanks. from must be at least 1.
  AnsiText out = from - 1 < line.size() ? line.substr(from - 1, length) : AnsiText();
  out.resize(length, ' ');
  return out;
}

// Outer blanks are dropped and the rest must parse whole, else 0: "   12 " gives 12, while
// "#######" and "" give 0.
int32_t DecimalOf(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

void SetPanelColour(QLabel* panel, const QColor& colour) {
  QPalette pal = panel->palette();
  pal.setColor(QPalette::WindowText, colour);
  panel->setPalette(pal);
}

// Left of a picture of the given unscaled width placed at design x.
int UnscaledLeft(int x, int width) {
  // The picture keeps its unscaled size and is shifted by half of what scaling would add, so it
  // stays centred. At ScaleXFactor 1.5, x 592 and width 160, this gives 888 + 40 = 928.
  return RoundToInt(static_cast<long double>(ScaleXFactor) * x) + RoundToInt((static_cast<long double>(ScaleXFactor) - 1) * width / 2);
}
// UnscaledTop(290, 200) at ScaleYFactor 1.5 gives 435 + 50 = 485.
int UnscaledTop(int y, int height) {
  return RoundToInt(static_cast<long double>(ScaleYFactor) * y) + RoundToInt((static_cast<long double>(ScaleYFactor) - 1) * height / 2);
}

// Position and width are scaled, but the height is used as given, since callers pass 30 plus the
// extra height already.
void PlaceMenuControl(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(RoundToInt(static_cast<long double>(ScaleXFactor) * left), RoundToInt(static_cast<long double>(ScaleYFactor) * top),
                 RoundToInt(static_cast<long double>(ScaleXFactor) * width), height);
  w->show();
}

// Extra height 0, 15 or 30 gives the button drawing D30, D45 or D60, matching the 30 + extra
// height it is placed with.
THeightSB ButtonHeightOf(int extra) { return extra >= 30 ? D60 : extra >= 15 ? D45 : D30; }

// The cells of the side pictures: image and offset.
struct TCell {
  bool Right;
  int X, Y;
};
// Entry 0 is unused; cells 1 to 3 are on the left picture and 4 to 6 on the right.
constexpr TCell Cells[7] = {{false, 0, 0},  {false, 16, 15}, {false, 41, 1}, {false, 66, 15},
                            {true, 16, 15}, {true, 41, 1},   {true, 66, 15}};

}  // namespace

// The network players list in network play, otherwise the club file, both in the program
// directory.
std::string PlayersFileInUse() { return ExeDir + (NetGame != 0 ? NetPlayersFileName : ClubFileName); }

// Below 1.6 gives 0, below 2 gives 15, and anything else 30; a factor of 1.75 gives 15.
int MenuButtonExtraHeight(double scaleFactor) {
  if (scaleFactor < 1.6) return 0;
  if (scaleFactor < 2) return 15;
  return 30;
}

std::array<int, 7> MenuFigures(int step) {
  static constexpr int table[6][6] = {{0, 1, 2, 2, 0, 3}, {1, 2, 3, 1, 5, 0}, {2, 3, 4, 0, 1, 4},
                                      {3, 4, 5, 5, 4, 1}, {4, 5, 0, 4, 2, 5}, {5, 0, 1, 3, 3, 2}};
  std::array<int, 7> cells{};
  // The step is brought into 0..5 even when negative: step -1 gives row 5, {5, 0, 1, 3, 3, 2}.
  // cells[0] stays 0.
  const int k = ((step % 6) + 6) % 6;
  for (int c = 1; c <= 6; ++c) cells[static_cast<size_t>(c)] = table[k][c - 1];
  return cells;
}

void LoadMenuFigures(TFigureList& list) {
  list.Figures.clear();
  // Picture k is Figure<k>, so a number from MenuFigures is the index of its picture.
  for (int k = 0; k < 6; ++k) list.Figures.push_back(TablePicture(QStringLiteral("Figure%1").arg(k)));
}

// ---- Slot texts -------------------------------------------------------------------------

AnsiText MenuSlotText(const AnsiText& line, Byte mode) {
  // Name in columns 1 to 20, rating field 21 to 30, deals 31 to 37, score 39 to 44. A rating field
  // whose tenth character is '#' is shown as its first six characters; any other is reformatted
  // with two decimals. Mode 2 shows name, deals and rating. Other modes show the deal count modulo
  // 100 in three places and the score, so "    123" shows as " 23" and "#######" as "###".
  const AnsiText name = Columns(line, 1, 20);
  const AnsiText ratingField = Columns(line, 21, 10);
  const AnsiText rating = ratingField[9] == '#' ? ratingField.substr(0, 6) : FormatReal2(StrToFloatLoose(ratingField, 0));
  const AnsiText deals = Columns(line, 31, 7);
  const AnsiText score = Columns(line, 39, 6);
  const AnsiText count = deals == "#######" ? AnsiText("###") : IntToStrPad(DecimalOf(deals) % 100, 3, ' ');
  if (mode == 2) return name + "  " + deals + "  " + rating;
  return name + "    " + count + "    " + score;
}

AnsiText MenuTopTenText(const AnsiText& line) { return Columns(line, 1, 20) + "  " + Columns(line, 21, 6); }

// Characters are dropped from column 20 down to column 5, only while the text is too wide. If a
// dropped one was not a blank or '#', the three places before the last cut become dots. Cuts at
// 20, 19 and 18, for example, put dots in columns 15 to 17. A text shorter than 20 characters is
// returned unchanged.
AnsiText FitMenuText(const AnsiText& text, int limit, const TTextWidth& width) {
  AnsiText t = text;
  bool cutLetter = false;
  size_t lastCut = 0;  // 1-based
  for (size_t column = 20; column >= 5 && column <= t.size() && width(t) > limit; --column) {
    const char c = t[column - 1];
    if (c != ' ' && c != '#') cutLetter = true;
    t.erase(column - 1, 1);
    lastCut = column;
  }
  if (cutLetter && lastCut > 1) {
    // The three characters before the last cut place, as far as there are any.
    const size_t first = lastCut > 3 ? lastCut - 3 : 1;
    for (size_t i = first; i < lastCut && i <= t.size(); ++i) t[i - 1] = '.';
  }
  return t;
}

int MenuTextWidth(const AnsiText& text) {
  // Measured in FontSpecial1 at size 11.
  const QFontMetrics metrics(MakeFont(Q(FontSpecial1), 11));
  return metrics.horizontalAdvance(Q(AnsiToUtf8(text)));
}

bool LoadMenuScores(Byte mode, const std::string& fileName) {
  if (!Form1) return false;
  TForm1& f = *Form1;
  // The header changes even when the file then cannot be read; the slot texts keep what they
  // showed before.
  f.Panel4->setText(Q(ClubHeaderText(mode)));
  FitControlText(f.Panel4);
  auto bytes = ReadFileBytes(fileName);
  if (!bytes) bytes = ReadFileBytes(fileName);
  if (!bytes) return false;
  const std::vector<std::string> lines = SplitLines(*bytes);
  for (size_t i = 1; i <= 9; ++i) {
    ClubLines[i] = i <= lines.size() ? lines[i - 1] : AnsiText();
    ClubMenuLines[i] = ClubLines[i];
    if (i <= 5 && ClubMenuLines[i].size() >= 59) ClubMenuLines[i].erase(59, 15);
  }
  TZorCardsButton* slotButtons[] = {f.Button1, f.Button2, f.Button3, f.Button4, f.Button5};
  for (size_t i = 1; i <= 5; ++i)
    slotButtons[i - 1]->setText(
        Q(AnsiToUtf8(FitMenuText(MenuSlotText(ClubMenuLines[i], mode), MenuSlotWidthLimit, MenuTextWidth))));
  QLabel* panels[] = {f.Panel1, f.Panel2, f.Panel3};
  for (size_t i = 6; i <= 8; ++i) {
    panels[i - 6]->setText(
        Q(AnsiToUtf8(FitMenuText(MenuTopTenText(ClubMenuLines[i]), MenuTopTenWidthLimit, MenuTextWidth))));
    FitControlText(panels[i - 6]);
  }
  return true;
}

// ---- The screen -------------------------------------------------------------------------

namespace {

// The window in its size, the buttons and panels placed and captioned, the
// caption, the banner and the corner pictures.
void PlaceMenu() {
  TForm1& f = *Form1;
  f.ApplyClientSize();
  // Centred on the screen only as a top-level window, using the frame's size so the borders are
  // included.
  if (f.isWindow()) {
    if (const QScreen* screen = f.screen() ? f.screen() : QGuiApplication::primaryScreen()) {
      const QRect s = screen->geometry();
      const QRect frame = f.frameGeometry();
      f.move(s.x() + RoundToInt((s.width() - frame.width()) / 2.0L), s.y() + RoundToInt((s.height() - frame.height()) / 2.0L));
    }
  }
  f.Timer1->SetInterval(20);
  f.GenCount->setEnabled(false);
  f.Quit->setEnabled(false);
  f.ChangeName->setEnabled(false);
  f.Image1->hide();

  // One extra height for every button and panel, so the slot texts and the captions grow together.
  const int h = MenuButtonExtraHeight(ScaleFactor);
  const THeightSB height = ButtonHeightOf(h);
  for (QLabel* panel : {f.Panel1, f.Panel2, f.Panel3}) SetPanelColour(panel, QColor(255, 200, 255));
  SetPanelColour(f.Panel4, QColor(200, 255, 255));

  TZorCardsButton* slotButtons[] = {f.Button1, f.Button2, f.Button3, f.Button4, f.Button5};
  for (int i = 0; i < 5; ++i) {
    slotButtons[i]->SetHeightSB(height);
    // Slot tops at 265, 295, 325, 355 and 385 in design units.
    PlaceMenuControl(slotButtons[i], 180, 265 + 30 * i, 400, 30 + h);
  }
  const struct {
    TZorCardsButton* Button;
    int Left, Top, Width;
    const TWordEntry* Caption;
  } buttons[] = {{f.Button6, 280, 425, 200, &TxtNewPlayer}, {f.Button9, 40, 225, 100, &TxtTopTen},
                 {f.Button10, 620, 225, 100, &TxtOptions},  {f.BHistory, 40, 255, 100, &TxtHistory},
                 {f.BMode, 620, 255, 100, &TxtMode},        {f.Button11, 330, 465, 100, &TxtExit}};
  for (const auto& b : buttons) {
    b.Button->SetHeightSB(height);
    b.Button->setText(Q(LangText(*b.Caption)));
    PlaceMenuControl(b.Button, b.Left, b.Top, b.Width, 30 + h);
  }
  QLabel* panels[] = {f.Panel1, f.Panel2, f.Panel3};
  for (int i = 0; i < 3; ++i) PlaceMenuControl(panels[i], 230, 90 + 30 * i, 300, 30 + h);
  PlaceMenuControl(f.Panel4, 180, 225, 400, 30 + h);
  for (QLabel* panel : {f.Panel1, f.Panel2, f.Panel3, f.Panel4}) panel->setAlignment(Qt::AlignCenter);

  f.Panel4->setText(Q(ClubHeaderText(ClubListMode)));
  FitControlText(f.Panel4);
  f.ImCaption->show();
  f.ImElite->show();
  DrawCaptionImage();
  DrawEliteBanner(NetGame != 0);

  // Both animations keep their unscaled 160 by 200 size at design x 7 and 592.
  const int gifTop = UnscaledTop(290, 200);
  f.RxGIFAn1->setGeometry(UnscaledLeft(7, 160), gifTop, 160, 200);
  f.RxGIFAn2->setGeometry(UnscaledLeft(592, 160), gifTop, 160, 200);
  ShowGifResource(f.RxGIFAn1, QStringLiteral("GifMenu1"), GifOn != 0, GifStill1);
  ShowGifResource(f.RxGIFAn2, QStringLiteral("GifMenu2"), GifOn != 0, GifStill2);
  f.RxGIFAn1->show();
  f.RxGIFAn2->show();
}

// The calendar and the side pictures.
void DrawMenuSides() {
  TForm1& f = *Form1;
  // With the calendar shown, each side picture moves 20 design units outwards.
  const int c = ShowCalendar() ? 20 : 0;
  ImageList2.BackgroundColor = QColor(0, 128, 0);
  const int sideTop = UnscaledTop(30, 200);
  // The second term is UnscaledLeft's shift for a width of 100, so the 100 by 200 picture stays
  // centred.
  f.ImageSvLeft->SetBounds(RoundToInt(static_cast<long double>(ScaleXFactor) * (60 - c)) + RoundToInt((static_cast<long double>(ScaleXFactor) - 1) * 50),
                           sideTop, 100, 200);
  f.ImageSvRight->SetBounds(RoundToInt(static_cast<long double>(ScaleXFactor) * (600 + c)) + RoundToInt((static_cast<long double>(ScaleXFactor) - 1) * 50),
                            sideTop, 100, 200);
  for (TImageControl* side : {f.ImageSvLeft, f.ImageSvRight}) {
    PaintTableBackground(*side);
    side->show();
    side->Refresh();
  }
}

// The players in the slots, the radio's button, the commands this program
// lacks.
void FillMenu() {
  TForm1& f = *Form1;
  LoadMenuScores(ClubListMode, PlayersFileInUse());
  if (DrawRadioButtonHook) DrawRadioButtonHook();
  DisableMissingCommands();
  f.update();
}

// Figures are loaded on first use. Each cell is erased with the table under it, then the figure
// picked by MenuFigures for this step is drawn clipped to the cell. The step runs 0 to 5 and
// wraps, so 5 is followed by 0.
void MenuAnimationStep() {
  TForm1& f = *Form1;
  if (ImageList2.Figures.empty()) LoadMenuFigures(ImageList2);
  const std::array<int, 7> figures = MenuFigures(MenuAnimStep);
  for (int cell = 1; cell <= 6; ++cell) {
    const TCell& where = Cells[cell];
    TImageControl& side = where.Right ? *f.ImageSvRight : *f.ImageSvLeft;
    const QRect r(where.X, where.Y, 20, 30);
    // The table under the cell erases the figure before; without a
    // background picture that is the plain green of the window, which is the
    // list's own background too.
    PaintTableBackground(side, r);
    const size_t k = static_cast<size_t>(figures[static_cast<size_t>(cell)]);
    // A figure that failed to load leaves its cell erased.
    if (k < ImageList2.Figures.size()) {
      QPainter p(&side.Picture);
      p.setClipRect(r);
      p.drawImage(r.topLeft(), ImageList2.Figures[k]);
    }
  }
  f.ImageSvLeft->Refresh();
  f.ImageSvRight->Refresh();
  MenuAnimStep = static_cast<Byte>(MenuAnimStep >= 5 ? 0 : MenuAnimStep + 1);
}

}  // namespace

void MenuSteps(TSteps& steps) {
  // Each step checks Form1 on its own and does nothing without it.
  steps.push_back([] {
    if (Form1) PlaceMenu();
  });
  steps.push_back([] {
    if (Form1) DrawMenuSides();
  });
  steps.push_back([] {
    if (Form1) FillMenu();
  });
  steps.push_back([] {
    if (!Form1) return;
    // News and chat are asked only on entering from MenuMode 0. Each flag is set from its answer,
    // and a missing hook clears its flag.
    if (MenuMode == 0) {
      // The answers may come later: the indicators are drawn again then, if
      // the menu is still shown.
      const auto ask = [](const std::function<void(TCheckDone)>& check, Flag& pending) {
        if (!check) {
          pending = 0;
          return;
        }
        check([&pending](bool found) {
          pending = found ? 1 : 0;
          // The answer redraws the indicators only once MenuMode is no longer 0. An answer given
          // during the call itself is drawn by the call just below.
          if (MenuMode != 0 && ShowNewsChatSignalsHook) ShowNewsChatSignalsHook(NewsPending != 0, ChatPending != 0);
        });
      };
      ask(CheckNewsHook, NewsPending);
      ask(CheckChatHook, ChatPending);
    }
    if (ShowNewsChatSignalsHook) ShowNewsChatSignalsHook(NewsPending != 0, ChatPending != 0);
    // The corner icons in the turn the menu is entered: the site page's
    // links that came before it are drawn here, those after it by their
    // arrival, which draws them once the menu is entered.
    ShowSideIcons();
    MenuMode = 1;
    Form1->RxGIFAn1->show();
    Form1->RxGIFAn2->show();
  });
}

// Mode 1 only moves the animation on; any other mode rebuilds the whole menu.
void ShowMainMenu(Byte mode) {
  if (!Form1) return;
  if (mode == 1) {
    MenuAnimationStep();
    return;
  }
  TSteps steps;
  MenuSteps(steps);
  RunSteps(steps);
}
