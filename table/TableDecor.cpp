/*
 * Draws the decorations of the title, menu and table screens: the caption and the elite or network
 * banner in the chosen caption style, the two calendar pictures, the wait banner, the six corner
 * icons, and the text of one deal's score row. Each picture routine sets its control's bounds,
 * fills it with the table background, stretches the picture over it and refreshes it. ShowCalendar
 * fills InfoCal, sets CalendarCount, shows picture 1 on the left and starts TimerCal at 10 s;
 * ShowNextCalendarPicture then turns the right picture through 2..CalendarCount. The drawing
 * routines do nothing without Form1.
 */
#include "table/TableDecor.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>

#include "base/NumText.h"
#include "base/Rounding.h"
#include "base/Scaling.h"
#include "base/SiteInfo.h"
#include "base/Words.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "table/MainForm.h"
#include "table/TableDraw.h"
#include "table/TableLayout.h"
#include "ui/CanvasRoutines.h"
#include "ui/Pictures.h"
#include "ui/ProgramCursors.h"
#include "ui/RecolorPng.h"

namespace {


// Fills the image with what lies under it, then stretches picture over it.
void DrawOverBackground(TImageControl& image, const QImage& picture) {
  // The background goes first, so the picture's transparent parts show the table beneath the
  // control.
  PaintTableBackground(image);
  DrawStretched(image, image.Picture.rect(), picture);
}

// The calendar draws its pictures at 60 by 100 pixels; they are shown
// scaled with the window, as everything around them is.
// The corner icons' pictures, in ShowSideIcons' order.
constexpr const char* kSideIcons[6] = {"AdvGiftR", "AdvGiftG", "Android", "GooglePlay", "Earth48", "Stats"};

constexpr int kCalendarWidth = 60;
constexpr int kCalendarHeight = 100;

// A calendar picture before the calendar draws on it: transparent, so that
// the picture, scaled, goes over the table under its place.
QImage EmptyCalendarPicture() {
  QImage picture(kCalendarWidth, kCalendarHeight, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  return picture;
}

// Only InfoCal pictures 1..8 exist; any other index leaves the image as it was.
void ShowCalendarPicture(TImageControl& image, Byte index) {
  if (index < 1 || index > 8) return;
  image.SetBounds(image.x(), image.y(), Scale(kCalendarWidth), Scale(kCalendarHeight));
  DrawOverBackground(image, InfoCal.TB[index]);
  image.setToolTip(Q(InfoCal.Hint[index]));
  image.Refresh();
}

}  // namespace

QImage CaptionStylePicture(const QString& name) {
  QImage picture = TablePicture(name);
  // Style 1 is the picture as stored; any other style recolours it from 1 to CaptionStyle, and a
  // missing picture is left null.
  if (CaptionStyle != 1 && !picture.isNull()) RecolorPng(picture, 1, CaptionStyle);
  return picture;
}

void DrawScrollBackground(TImageControl& image) {
  // The palette's button colour fills whatever the scroll picture, drawn unscaled at 0,0, does not
  // cover.
  image.Picture.fill(QApplication::palette().color(QPalette::Button));
  image.Canvas.Draw(0, 0, TablePicture(QStringLiteral("GSvitok")));
}

void DrawCaptionImage() {
  if (!Form1) return;
  TImageControl& image = *Form1->ImCaption;
  image.SetBounds(ScaleX(180, 400), ScaleY(12, 70), Scale(400), Scale(70));
  DrawOverBackground(image, CaptionStylePicture(QStringLiteral("Cap") + QLatin1String(LangSuffix())));
  image.Refresh();
}

void DrawEliteBanner(bool network) {
  if (!Form1) return;
  TImageControl& image = *Form1->ImElite;
  image.SetBounds(ScaleX(205, 350), ScaleY(183, 40), Scale(350), Scale(40));
  // Network play shows the "Net__" picture, local play "Elite", each with the language suffix.
  const QString name = (network ? QStringLiteral("Net__") : QStringLiteral("Elite")) + QLatin1String(LangSuffix());
  DrawOverBackground(image, CaptionStylePicture(name));
  image.Refresh();
}

void PrepareMenuPictures() {
  const QString suffix = QLatin1String(LangSuffix());
  // The three banners in the language now in force and the six corner icons, which together are
  // all the pictures these routines take by name except the scroll and the wait bar.
  QStringList names = {QStringLiteral("Cap") + suffix, QStringLiteral("Elite") + suffix, QStringLiteral("Net__") + suffix};
  for (const char* icon : kSideIcons) names << QLatin1String(icon);
  PrepareTablePictures(names);
}

void NextCaptionStyle() {
  // Cycles 1..7: 3 becomes 4 and 7 goes back to 1; both banners are redrawn so the new style shows
  // at once.
  CaptionStyle = static_cast<Byte>(CaptionStyle >= 7 ? 1 : CaptionStyle + 1);
  DrawCaptionImage();
  DrawEliteBanner(NetGame != 0);
}

bool ShowCalendar() {
  if (!Form1) return false;
  TForm1& f = *Form1;
  const int top = ScaleY(95, kCalendarHeight);
  const int width = Scale(kCalendarWidth), height = Scale(kCalendarHeight);
  f.ImCalL->SetBounds(ScaleX(150, kCalendarWidth), top, width, height);
  f.ImCalR->SetBounds(ScaleX(550, kCalendarWidth), top, width, height);
  // Every picture starts transparent; if the builder is not installed or fails, both images are
  // hidden, the timer stops and false is returned.
  InfoCal = TInfoCal{};
  for (int i = 1; i <= 8; ++i) InfoCal.TB[static_cast<size_t>(i)] = EmptyCalendarPicture();
  Byte count = CalendarCount;
  const TCalDate today = CalendarToday();
  const bool built = BuildCalendarPictures && BuildCalendarPictures(QStringLiteral("Comic Sans MS"), 0, 0, count,
                                                                    InfoCal, LangIndex);
  if (!built) {
    f.ImCalL->hide();
    f.ImCalR->hide();
    f.TimerCal->stop();
    return false;
  }
  CalendarShownDate = today;
  // Capped at 8, the number of pictures InfoCal holds.
  CalendarCount = std::min<Byte>(count, 8);
  ShowCalendarPicture(*f.ImCalL, 1);
  f.TimerCal->setInterval(10000);
  f.TimerCal->start();
  // Starting at 2 lets the call below show picture 2 at once and leave the index at 3 for the
  // first tick.
  CalendarIndex = 2;
  f.ImCalL->show();
  f.ImCalR->show();
  ShowNextCalendarPicture();
  return true;
}

void ShowNextCalendarPicture() {
  if (!Form1) return;
  // With CalendarCount 4 the right image shows 2, 3, 4, then 2 again; with a count below 2 the
  // index resets to 2 and nothing is drawn.
  if (CalendarIndex < 2 || CalendarIndex > CalendarCount) CalendarIndex = 2;
  if (CalendarIndex <= CalendarCount) ShowCalendarPicture(*Form1->ImCalR, CalendarIndex);
  ++CalendarIndex;
  if (CalendarIndex > CalendarCount) CalendarIndex = 2;
}

void ShowTableBanner(bool on) {
  if (!Form1) return;
  TForm1& f = *Form1;
  TImageControl& stol = *f.ImageStol;
  if (!on) {
    stol.hide();
    return;
  }
  f.RxGIFAn1->hide();
  // A fixed 350 by 80 bar centred in the window: for 800 by 600 it lies at 225, 260.
  stol.SetBounds(RoundToInt(f.width() / 2.0L - 175), RoundToInt(f.height() / 2.0L - 40), 350, 80);
  PaintTableBackground(stol);
  stol.Canvas.Draw(0, 0, TablePicture(QStringLiteral("AdvBar3")));
  TCanvas& c = stol.Canvas;
  c.Brush.Style = TBrushStyle::Clear;
  c.Font.Name = Q(FontLarge);
  c.Font.Height = ScaleFontSize(32, "serif");
  c.Font.Bold = false;
  c.Font.Italic = false;
  c.Font.Color = ClRed;
  // Inside the bar's rounded border, from the text's line down.
  const QString text = Q(LangText(TxtPleaseWaitBanner));
  FitCanvasFont(c, text, QRect(12, 22, 326, 50));
  DrawTextCentered(text, 0, 350, 22, c);
  // Raised so the banner lies over the table's other controls.
  stol.show();
  stol.raise();
  stol.Refresh();
}

void ShowSideIcons() {
  if (!Form1) return;
  TForm1& f = *Form1;
  // 48-pixel icons kept 5 pixels from the right edge: a window 800 wide puts them at 747.
  const int right = f.width() - 53;
  const QString english = Q(ProductTitle[0]);
  struct TIcon {
    TImageControl* Image;
    int Left, Top;
    const char* Picture;
    bool Shown;
    QString Hint;
  };
  // Rows at 5, 58 and 111 are 48 pixels apart plus a 5-pixel gap; the download and store icons are
  // shown only when their links are web addresses.
  const TIcon icons[] = {
      {f.ImageAdvL1, 5, 5, kSideIcons[0], true, Q(LangText(TxtMoreGames))},
      {f.ImageAdvR1, right, 5, kSideIcons[1], true, Q(LangText(TxtSupportUs))},
      {f.ImageAdvL2, 5, 58, kSideIcons[2], IsWebAddress(DownloadLink),
       Q(LangText(TxtDownload)) + QStringLiteral(" \"") + english + QStringLiteral(".apk\"")},
      {f.ImageAdvL3, 5, 111, kSideIcons[3], IsWebAddress(StoreLink),
       QStringLiteral("\"") + english + QStringLiteral("\" ") + Q(LangText(TxtOnGooglePlay))},
      {f.ImageAdvR2, right, 58, kSideIcons[4], true, Q(LangText(TxtWorldTop10Hint))},
      {f.ImageAdvR3, right, 111, kSideIcons[5], true, Q(LangText(TxtStatistics))},
  };
  for (const TIcon& icon : icons) {
    TImageControl& image = *icon.Image;
    image.SetBounds(icon.Left, icon.Top, 48, 48);
    DrawOverBackground(image, TablePicture(QLatin1String(icon.Picture)));
    image.setToolTip(icon.Hint);
    SetControlCursor(&image, HandCursors[OwnCursor != 0 ? 1 : 0]);
    image.setVisible(icon.Shown);
    image.Refresh();
  }
}

void FormatStatRow(int32_t dealNumber, int32_t cycleLength, int32_t scoreBefore, int32_t score, double rating,
                   TCount& row) {
  const auto n = [](int64_t v) { return std::to_string(v); };
  row.Count_KonAll = n(dealNumber);
  // The deal's place in its cycle: cycle 10, deal 23 gives 3, and deal 20 gives 0, shown as 10; a
  // cycle length of 0 gives 0.
  const int32_t inCycle = cycleLength != 0 ? dealNumber % cycleLength : 0;
  row.Count_KonCur = n(inCycle == 0 ? cycleLength : inCycle);
  row.Count_ScoBeg = n(scoreBefore);
  row.Count_ScoCur = n(score);
  // Summed in 64 bits, so two large 32-bit scores cannot overflow.
  row.Count_ScoAll = n(static_cast<int64_t>(scoreBefore) + score);
  row.Count_ReiBeg = AnsiToUtf8(FormatReal2(rating));
  // The rating after this deal, from the rating before it, the deal number and the score.
  row.Count_ReiCur =
      AnsiToUtf8(FormatReal2(CalcRating(dealNumber, score, rating, PlayerDealsText())));
}
