/*
 * Draws the title screen into SplashBitmap and shows it in the form's Image1. Mode 0 paints the
 * fixed panels, texts and logos once and resets TitleAnim. Each later step draws the title letters
 * over the bitmap, coloured from TitleAnim, rotates those colours every ten steps, and draws four
 * pictures at points that move one pixel per step around a rectangle. It then copies the bitmap to
 * Image1. TitleAnim's 20 places hold all the animation's state between steps. Mode 0 must come
 * first: until then a step returns at once.
 */
#include "screens/TitleScreen.h"

#include <QPainter>

#include "files/PlayersFile.h"
#include "base/Words.h"
#include "platform/Canvas.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "table/MainForm.h"
#include "table/TableDraw.h"
#include "ui/CanvasRoutines.h"

namespace {

// Unpacks the 0xRRGGBB that Rgb packs, e.g. Rgb(255, 128, 64) = 0xFF8040 gives QColor(255, 128,
// 64).
QColor ColourOf(int32_t rgb) { return QColor((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255); }

constexpr int32_t Rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

constexpr int TitleLetters = 10;

// The background fill comes first so that transparent pixels of the picture show the background
// colour rather than whatever an earlier step drew there.
void DrawPictureOver(QImage& target, int x, int y, const QImage& picture, const QColor& background) {
  QPainter p(&target);
  p.fillRect(QRect(x, y, picture.width(), picture.height()), background);
  p.drawImage(x, y, picture);
}

// How much wider than the pitch a letter stands, and how far the word moves
// left for it.
struct TLetterRoom {
  int Widen, Shift;
};
TLetterRoom LetterRoom(unsigned char c) {
  if (c == 'W' || c == 'M' || c == 204) return {8, 5};
  if (c == 'Q') return {6, 4};
  if (c == 'I') return {-6, -4};
  return {0, 0};
}

constexpr int TitlePitch = 26;

}  // namespace

// Each letter's widening adds to every later letter's offset, while its shift moves the whole
// word. For "MENU": n = 4 and x0 = 381 - 52 = 329; the "M" shifts it to 324 and widens letters
// 2..10 by 8. This gives x = 324, 358, 384, 410.
std::array<int, 11> TitleLetterPositions(const AnsiText& title) {
  const int n = static_cast<int>(std::min<size_t>(title.size(), TitleLetters));
  int x0 = 381 - 13 * n;
  std::array<int, 11> offset{};
  for (int i = 1; i <= TitleLetters && i <= n; ++i) {
    const TLetterRoom room = LetterRoom(static_cast<unsigned char>(title[static_cast<size_t>(i - 1)]));
    x0 -= room.Shift;
    for (int k = i + 1; k <= TitleLetters; ++k) offset[static_cast<size_t>(k)] += room.Widen;
  }
  std::array<int, 11> x{};
  for (int i = 1; i <= n; ++i) x[static_cast<size_t>(i)] = x0 + TitlePitch * (i - 1) + offset[static_cast<size_t>(i)];
  return x;
}

QFont TitleLetterFont(const AnsiText& title, const QFont& font) {
  // The pitch was made for the design font; a letter wider than its room
  // there would run into the next one, so the whole word steps down.
  QFont chosen = font;
  const size_t n = std::min<size_t>(title.size(), TitleLetters);
  for (size_t i = 0; i < n; ++i) {
    const int room = TitlePitch + LetterRoom(static_cast<unsigned char>(title[i])).Widen;
    // Each letter is fitted alone into a box as wide as its room and of practically unlimited
    // height, so only width counts. An "I" has a room of 20; a "W" has 34.
    const QFont f = FitFont(font, Q(AnsiToUtf8(title.substr(i, 1))), QSize(room, 1 << 20));
    if (f.pixelSize() < chosen.pixelSize()) chosen = f;
  }
  return chosen;
}

// The double modulo keeps the result in 0..9: i = 1 gives 8, i = 9 gives 0, and i = 10 gives (-1 +
// 10) mod 10 = 9.
int TitleLetterColourIndex(int i) { return ((9 - i) % 10 + 10) % 10; }

void ResetTitleAnim(std::array<int32_t, 20>& anim) {
  anim = {};
  // Each point starts at a corner of the rectangle: P0 top left, P1 top right, P2 bottom left, P3
  // bottom right.
  const int points[4][2] = {{155, 68}, {550, 68}, {155, 362}, {550, 362}};
  for (int k = 0; k < 4; ++k) {
    anim[TitlePointX(k)] = points[k][0];
    anim[TitlePointY(k)] = points[k][1];
  }
  const int32_t colours[10] = {Rgb(128, 0, 0), Rgb(0, 0, 255), Rgb(255, 255, 0), Rgb(0, 128, 0),
                               Rgb(255, 0, 0), Rgb(0, 0, 128), Rgb(255, 128, 64), Rgb(0, 255, 255),
                               Rgb(128, 0, 128), Rgb(0, 255, 0)};
  for (int k = 0; k < 10; ++k) anim[TitleColour(k)] = colours[k];
  anim[TitleStepCounter] = 0;
}

void MoveTitlePoints(std::array<int32_t, 20>& a) {
  constexpr int Left = 155, Right = 550, Top = 68, Bottom = 362;
  // Each point has its own order of tests, each on the values the test
  // before it left: that is what carries it round the corners.
  enum TTest { AtTop, AtBottom, AtLeft, AtRight };
  // A point turns its corner in the same step. For P0 at (549, 68), AtTop makes x 550, and AtRight
  // then makes y 69.
  static constexpr TTest order[4][4] = {{AtTop, AtBottom, AtLeft, AtRight},
                                        {AtRight, AtBottom, AtTop, AtLeft},
                                        {AtLeft, AtBottom, AtTop, AtRight},
                                        {AtBottom, AtLeft, AtTop, AtRight}};
  for (int k = 0; k < 4; ++k) {
    int32_t& x = a[TitlePointX(k)];
    int32_t& y = a[TitlePointY(k)];
    for (const TTest t : order[k]) {
      switch (t) {
        case AtTop: if (y == Top) ++x; break;
        case AtBottom: if (y == Bottom) --x; break;
        case AtLeft: if (x == Left) --y; break;
        case AtRight: if (x == Right) ++y; break;
      }
    }
  }
}

void LoadTitlePictures(TTitlePictures& pictures) {
  pictures.Pictures.clear();
  for (int k = 0; k < 4; ++k) pictures.Pictures.push_back(TablePicture(QStringLiteral("TitleAnim%1").arg(k)));
}

void TitleScreen(Byte mode, const AnsiText& title, const TWordEntry& date, const UText& version,
                 const TWordEntry& credit, TForm1& form, TTitlePictures& pictures) {
  if (mode == 0) {
    CheckClubFileLayout(ExeDir + ClubFileName);
    // The bitmap is at least 760 by 500 because the fixed drawing below reaches that far.
    SplashBitmap = QImage(std::max(form.width(), 760), std::max(form.height(), 500), QImage::Format_RGB32);
    SplashBitmap.fill(Qt::black);
    TCanvas canvas(&SplashBitmap);
    canvas.Pen.Color = Qt::black;
    canvas.Brush.Color = Qt::black;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Rectangle(0, 0, 760, 500);
    DrawPanel3D(130, 50, 630, 450, canvas);
    DrawPanel3D(230, 150, 530, 350, canvas);
    canvas.Font.Name = QStringLiteral("Comic Sans MS");
    canvas.Font.Height = 24;
    canvas.Font.Bold = false;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Font.Color = QColor(255, 0, 0);
    DrawTextCentered(Q(LangText(date)), 230, 530, 240, canvas);
    canvas.Font.Color = QColor(0, 0, 255);
    DrawTextCentered(Q(LangText(credit)), 230, 530, 265, canvas);
    canvas.Font.Color = QColor(0, 100, 100);
    DrawTextCentered(Q(version), 230, 530, 315, canvas);
    const QImage& logo = TablePicture(QStringLiteral("Logo"));
    canvas.Draw(250, 270, logo);
    canvas.Draw(445, 270, logo);
    ResetTitleAnim(TitleAnim);
    pictures.BackgroundColor = QColor(192, 192, 192);
    return;
  }
  if (SplashBitmap.isNull()) return;

  TCanvas canvas(&SplashBitmap);
  canvas.Brush.Style = TBrushStyle::Clear;
  const AnsiText letters = title.substr(0, TitleLetters);
  const std::array<int, 11> x = TitleLetterPositions(letters);
  canvas.Font.Name = Q(FontSmall);
  canvas.Font.Height = 44;
  canvas.Font.Bold = true;
  {
    // The title is drawn at every step of its animation: its size is
    // worked out once for a title and a font.
    static AnsiText fittedTitle;
    static QString fittedFont;
    static int fittedHeight = 0;
    const QFont design = canvas.Font.ToQFont();
    // A zero height means nothing was fitted yet; the font's key tells a changed family, size or
    // weight.
    if (fittedHeight == 0 || letters != fittedTitle || design.key() != fittedFont) {
      fittedTitle = letters;
      fittedFont = design.key();
      fittedHeight = TitleLetterFont(letters, design).pixelSize();
    }
    canvas.Font.Height = fittedHeight;
  }
  for (int i = 1; i <= static_cast<int>(letters.size()); ++i) {
    canvas.Font.Color = ColourOf(TitleAnim[TitleColour(TitleLetterColourIndex(i))]);
    canvas.TextOut(x[static_cast<size_t>(i)], 175, Q(AnsiToUtf8(letters.substr(static_cast<size_t>(i - 1), 1))));
  }
  // The counter is checked before it is raised, so the first turn comes on the eleventh step and
  // then every tenth. Each turn moves C1..C9 down one place and C0 to C9. Since letter i reads C(9
  // - i), every letter takes the colour its left neighbour had.
  if (TitleAnim[TitleStepCounter] == 10) {
    TitleAnim[TitleSpare] = TitleAnim[TitleColour(0)];
    for (int k = 0; k < 9; ++k) TitleAnim[TitleColour(k)] = TitleAnim[TitleColour(k + 1)];
    TitleAnim[TitleColour(9)] = TitleAnim[TitleSpare];
    TitleAnim[TitleStepCounter] = 0;
  }
  ++TitleAnim[TitleStepCounter];
  // Draws no more pictures than were loaded, so an empty list draws none.
  for (int k = 0; k < 4 && k < static_cast<int>(pictures.Pictures.size()); ++k)
    DrawPictureOver(SplashBitmap, TitleAnim[TitlePointX(k)], TitleAnim[TitlePointY(k)],
                    pictures.Pictures[static_cast<size_t>(k)], pictures.BackgroundColor);

  TImageControl& image = *form.Image1;
  if (image.Picture.size() != form.size()) image.SetBounds(0, 0, form.width(), form.height());
  QPainter(&image.Picture).drawImage(0, 0, SplashBitmap);
  image.Refresh();
  // The points move after they are drawn, so the first step shows them at the corners.
  MoveTitlePoints(TitleAnim);
  canvas.Brush.Style = TBrushStyle::Solid;
}

void TitleScreenStep(Byte mode, TForm1& form) {
  TitleScreen(mode, Utf8ToAnsi(LangText(ProductTitleCaps)), TxtReleaseDate, ProgramVersionText, TxtAuthor, form,
              ImageList1);
}
