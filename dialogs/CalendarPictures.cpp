#include "dialogs/CalendarPictures.h"

#include <QImage>

#include "base/Calendar.h"
#include "platform/Canvas.h"
#include "platform/QtText.h"
#include "platform/Resources.h"
#include "platform/TextFit.h"
#include "ui/CanvasRoutines.h"
#include "ui/CardDeck.h"

namespace {

// A picture of the library, or a null one when it lacks it.
QImage LibraryPicture(const QString& module, const std::string& name) {
  QImage picture;
  if (const auto bytes = ReadResource(module, TResourceKind::Png, Q(name))) picture.loadFromData(*bytes, "PNG");
  return picture;
}

// A point size as pixels on the screen the sizes were chosen for.
int PointsToPixels(int points) { return (points * 96 + 36) / 72; }

// One line of the date picture, stepped down to fit across the picture
// between y and bottom.
void DateText(TCanvas& canvas, const QString& text, int y, int bottom) {
  FitCanvasFont(canvas, text, QRect(0, y, 60, bottom - y));
  TextOutCentered(text, 0, 60, y, canvas);
}

}  // namespace

void TextOutCentered(const QString& text, int x1, int x2, int y, TCanvas& canvas) {
  DrawTextCentered(text, x1, x2, y, canvas);
}

bool BuildCalendarFromLibrary(const QString& fontName, int dayFontSize, int monthFontSize, Byte& count,
                              TInfoCal& pictures, Byte lang) {
  TLibraryLoad library(CalendarLibrary);
  if (!library.IsOpen()) return false;
  const QString module = library.Module();
  const auto table = ReadResource(module, TResourceKind::Text, QLatin1String(CalendarStringTable));
  const std::vector<UText> lines =
      table ? HolidayLinesOfTable(std::string_view(table->constData(), static_cast<size_t>(table->size())))
            : std::vector<UText>{};
  const TCalendarPlan plan = PlanCalendar(lines, CalendarToday(), lang);
  const QImage base = LibraryPicture(module, CalendarBasePicture);

  // Picture 1: the day, the month and the sign.
  TCanvas canvas(&pictures.TB[1]);
  canvas.Draw(0, 0, base);
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.Font.Name = fontName;
  canvas.Font.Color = plan.Sunday ? QColor(Qt::red) : QColor(Qt::black);
  canvas.Font.Height = PointsToPixels(dayFontSize != 0 ? dayFontSize : 12);
  DateText(canvas, QString::number(plan.Day), 22, 42);
  canvas.Font.Height = PointsToPixels(monthFontSize != 0 ? monthFontSize : 8);
  DateText(canvas, Q(plan.MonthName), 42, 65);
  canvas.Draw(17, 65, LibraryPicture(module, plan.ZodiacPicture));
  pictures.Hint[1] = plan.ZodiacHint;

  // Picture 2: the year's animal; then one picture for each holiday.
  canvas.Attach(&pictures.TB[2]);
  canvas.Draw(0, 0, base);
  canvas.Draw(3, 27, LibraryPicture(module, plan.AnimalPicture));
  pictures.Hint[2] = plan.AnimalHint;
  size_t slot = 3;
  for (const THolidayPicture& holiday : plan.Holidays) {
    canvas.Attach(&pictures.TB[slot]);
    canvas.Draw(0, 0, base);
    pictures.Hint[slot] = holiday.Hint;
    canvas.Draw(3, 27, LibraryPicture(module, holiday.Res));
    ++slot;
  }
  count = static_cast<Byte>(2 + plan.Holidays.size());
  return true;
}
