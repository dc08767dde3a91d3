// Draws docs/cards.png from the generated resources, through the program's
// own loaders and card drawing: the built-in deck, one face of every library
// face set, one back of every back set and the ten table backgrounds.
//
//   morv_cards_sheet <program folder with the .rcc files> <out.png>
#include <QApplication>
#include <QFileInfo>
#include <QPainter>

#include "base/Scaling.h"
#include "base/State.h"
#include "base/Words.h"
#include "platform/ImageControl.h"
#include "platform/Resources.h"
#include "ui/CardDeck.h"
#include "ui/CardDraw.h"
#include "ui/CardNames.h"
#include "ui/Pictures.h"

namespace {

// kCell is the pitch of one grid cell in pixels; thirteen columns of 77 between two 12-pixel
// margins give a sheet 2 * 12 + 13 * 77 = 1025 pixels wide. kLabel is the height of the caption
// row under a card.
constexpr int kCell = 77, kCols = 13, kMargin = 12, kLabel = 14;

// Centres the caption in a box w wide and kLabel high, cutting text that is too long with an
// ellipsis so neighbouring captions never run into each other.
void Label(QPainter& p, const QString& text, int x, int y, int w) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(9);
  p.setFont(f);
  p.setPen(QColor(235, 240, 230));
  p.drawText(QRect(x, y, w, kLabel), Qt::AlignHCenter | Qt::AlignTop,
             QFontMetrics(f).elidedText(text, Qt::ElideRight, w));
}

void Heading(QPainter& p, const QString& text, int y) {
  QFont f(QStringLiteral("DejaVu Serif"));
  f.setPixelSize(15);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(250, 225, 140));
  // drawText with a point places the baseline there, so 15 is added to put the title inside the
  // heading band that starts at y.
  p.drawText(kMargin, y + 15, text);
}

QString SetName(const TWordEntry& entry) { return QString::fromStdString(entry[0]); }

// Indexed directly by face set number, so entry 0 belongs to the built-in deck and sets 1 to 39
// follow; it needs at least FaceSetCount entries.
const TWordEntry* const kDeckNames[] = {
    &TxtDeckName01, &TxtDeckName02, &TxtDeckName03, &TxtDeckName04, &TxtDeckName05, &TxtDeckName06, &TxtDeckName07,
    &TxtDeckName08, &TxtDeckName09, &TxtDeckName10, &TxtDeckName11, &TxtDeckName12, &TxtDeckName13, &TxtDeckName14,
    &TxtDeckName15, &TxtDeckName16, &TxtDeckName17, &TxtDeckName18, &TxtDeckName19, &TxtDeckName20, &TxtDeckName21,
    &TxtDeckName22, &TxtDeckName23, &TxtDeckName24, &TxtDeckName25, &TxtDeckName26, &TxtDeckName27, &TxtDeckName28,
    &TxtDeckName29, &TxtDeckName30, &TxtDeckName31, &TxtDeckName32, &TxtDeckName33, &TxtDeckName34, &TxtDeckName35,
    &TxtDeckName36, &TxtDeckName37, &TxtDeckName38, &TxtDeckName39, &TxtDeckName40};
// Indexed by back set number 0 to 12, so it needs at least BackSetCount entries; back sets 0 and 1
// share the first name.
const TWordEntry* const kBackNames[] = {&TxtDeckName01, &TxtDeckName01, &TxtDeckName20, &TxtDeckName41, &TxtDeckName42,
                                        &TxtDeckName43, &TxtDeckName44, &TxtDeckName45, &TxtDeckName46, &TxtDeckName47,
                                        &TxtDeckName48, &TxtDeckName49, &TxtDeckName50};
// Indexed by background number minus one.
const TWordEntry* const kBackgroundNames[] = {
    &TxtBackgroundName01, &TxtBackgroundName02, &TxtBackgroundName03, &TxtBackgroundName04, &TxtBackgroundName05,
    &TxtBackgroundName06, &TxtBackgroundName07, &TxtBackgroundName08, &TxtBackgroundName09, &TxtBackgroundName10};

}  // namespace

int main(int argc, char* argv[]) {
  // Set before QApplication is built, so Qt takes the offscreen platform and no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Exit code 2 for a wrong argument count, 1 below when the resources cannot be registered.
  if (argc != 3) return 2;
  const QString dir = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  ExeDir = dir.toStdString() + "/";
  if (!RegisterProgramResources(dir)) return 1;
  SetDefaultOptions();
  // The window size has to be applied before ApplyCardSize, which gives the classic card size the
  // first heading names.
  WindowSize = 1;
  ApplyWindowSize(0, 0);
  ApplyCardSize();

  const int width = 2 * kMargin + kCols * kCell;
  const int deckRows = 4, faceRows = 3;
  // The sum of the section heights: 30 + 400 + 30 + 130 + 30 + 342 + 30 + 114 + 30 + 160 + 12 =
  // 1308 pixels. It must match the y advances below, or the last rows are cut off.
  const int height = 30 + deckRows * 100 + 30 + 130 + 30 + faceRows * (100 + kLabel) + 30 + (100 + kLabel) + 30 + 2 * (66 + kLabel) + kMargin;
  TImageControl sheet;
  sheet.SetPictureSize(width, height);
  QLinearGradient felt(0, 0, 0, height);
  felt.setColorAt(0, QColor(22, 92, 48));
  felt.setColorAt(1, QColor(14, 66, 34));
  {
    // Each painter of this file lives in its own block, so none is still open on the picture while
    // the card drawing calls draw into the same sheet.
    QPainter p(&sheet.Picture);
    p.fillRect(sheet.Picture.rect(), felt);
  }
  int y = kMargin;
  {
    QPainter p(&sheet.Picture);
    Heading(p, QStringLiteral("The built-in deck (classic 71 by 96)"), y);
  }
  y += 26;
  FaceSet = 0;
  BackSet = 0;
  // FaceSet and BackSet 0 select the built-in deck; LoadCardDeck has to follow every change of
  // FaceSet.
  LoadCardDeck();
  // Thirty-two cards, one suit per 100-pixel row and one rank per column; rank 3 of suit 2 lands
  // at x = 12 + 2 * 77 = 166, one row down.
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank = 1; rank <= 8; ++rank)
      DrawCard(kMargin + (rank - 1) * kCell, y + (suit - 1) * 100, TStr2(RankChars[rank], SuitChars[suit]), sheet);
  for (int back = 1; back <= 4; ++back) {
    // Back indexes 1, 3, 5 and 7 go into a 2-by-2 block in columns 8 and 9, offset by half a cell;
    // back 3 sits at x = 12 + 8 * 77 + 38 = 666, 150 pixels down.
    CardBackIndex = static_cast<Byte>(back * 2 - 1);
    DrawCardBack(kMargin + (8 + (back - 1) % 2) * kCell + kCell / 2, y + (back - 1) / 2 * 100 + 50, sheet);
  }
  y += deckRows * 100 + 4;
  {
    QPainter p(&sheet.Picture);
    Heading(p, QStringLiteral("In a larger window: the pictures resampled to 92 by 125"), y);
  }
  y += 26;
  // The larger window size changes the card size, so the deck is loaded again at that size.
  WindowSize = 3;
  ApplyWindowSize(0, 0);
  ApplyCardSize();
  FaceSet = 0;
  LoadCardDeck();
  {
    const char* cards[] = {"Kh", "Qd", "Jc", "As", "Th", "9s", "8d"};
    int x = kMargin;
    for (const char* c : cards) {
      DrawCard(x, y, CardsFromAscii(c)[0], sheet);
      x += CardWidth + 6;
    }
    // Face sets 14 and 32 are each loaded and show one card, after the built-in ones.
    for (int set : {14, 32}) {
      FaceSet = static_cast<Byte>(set);
      LoadCardDeck();
      DrawCard(x, y, CardsFromAscii(set == 14 ? "Kd" : "Qh")[0], sheet);
      x += CardWidth + 6;
    }
    // The built-in deck comes back before the single back closes the row.
    FaceSet = 0;
    LoadCardDeck();
    CardBackIndex = 1;
    DrawCardBack(x, y, sheet);
  }
  // Back to the classic size, which the 77-pixel grid below is made for.
  WindowSize = 1;
  ApplyWindowSize(0, 0);
  ApplyCardSize();
  y += 130;
  {
    QPainter p(&sheet.Picture);
    Heading(p, QStringLiteral("Face sets 1 to 39 (one card each)"), y);
  }
  y += 26;
  // Starts at 1 because set 0 was shown above; set 14 falls in column 0 of the second row.
  for (int set = 1; set < FaceSetCount; ++set) {
    FaceSet = static_cast<Byte>(set);
    LoadCardDeck();
    const int col = (set - 1) % kCols, row = (set - 1) / kCols;
    const int x = kMargin + col * kCell, cy = y + row * (100 + kLabel);
    // Odd sets show a king and even ones a queen; the suit cycles with set % 4 + 1, so set 14
    // shows the queen of suit 3.
    const char rank = set % 2 ? RankKing : RankQueen;
    DrawCard(x, cy, TStr2(rank, SuitChars[set % 4 + 1]), sheet);
    QPainter p(&sheet.Picture);
    Label(p, QString::number(set) + QStringLiteral(" ") + SetName(*kDeckNames[set]), x - 3, cy + 97, kCell - 1);
  }
  y += faceRows * (100 + kLabel) + 4;
  {
    QPainter p(&sheet.Picture);
    Heading(p, QStringLiteral("Back sets 0 to 12"), y);
  }
  y += 26;
  FaceSet = 0;
  LoadCardDeck();
  for (int set = 0; set < BackSetCount; ++set) {
    BackSet = static_cast<Byte>(set);
    LoadCardBacks();
    // Cycling the back index from 1 to 7 gives neighbouring cells different back pictures; set 9
    // uses index 3.
    CardBackIndex = static_cast<Byte>(set % 7 + 1);
    const int x = kMargin + set * kCell;
    DrawCardBack(x, y, sheet);
    QPainter p(&sheet.Picture);
    Label(p, QString::number(set) + QStringLiteral(" ") + SetName(*kBackNames[set]), x - 3, y + 97, kCell - 1);
  }
  y += 100 + kLabel + 4;
  {
    QPainter p(&sheet.Picture);
    Heading(p, QStringLiteral("Table backgrounds (each in seven colours)"), y);
  }
  y += 26;
  for (int picture = 1; picture <= BackgroundCount; ++picture) {
    Background1 = picture;
    // The colour steps by three; if BackgroundColorCount were 7, picture 4 would get 12 % 7 = 5.
    Background2 = (picture * 3) % BackgroundColorCount;
    LoadBackground();
    const int col = (picture - 1) % 5, row = (picture - 1) / 5;
    // Five tiles per row with 6-pixel gaps: (1025 - 24) / 5 - 6 = 194 pixels wide.
    const int bw = (width - 2 * kMargin) / 5 - 6;
    const QRect r(kMargin + col * (bw + 6), y + row * (66 + kLabel), bw, 66);
    QPainter p(&sheet.Picture);
    // The picture is smoothly scaled to twice the tile size and then smoothly halved into the
    // tile.
    p.drawImage(r, BackgroundJpeg.scaled(r.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .copy(QRect(QPoint(0, 0), r.size() * 2))
                       .scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.setPen(QColor(0, 0, 0, 120));
    // The -1 adjustment keeps the half-transparent outline inside the tile.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    Label(p, SetName(*kBackgroundNames[picture - 1]), r.x(), r.bottom() + 2, r.width());
  }
  // Exit code 0 when the PNG is written, otherwise 1.
  return sheet.Picture.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
