/*
 * Draws a page of positioned items (flags, sex icons and coloured texts) onto a canvas, and makes
 * the small widgets such pages use: image buttons, title labels, a red bar and image controls.
 * DrawPageItems puts back the canvas font's name and height when it is done, so the caller keeps
 * its own font.
 */
#include "online/RecordPageDraw.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPalette>

#include "platform/ImageControl.h"
#include "platform/TextFit.h"
#include "table/TablePictures.h"
#include "ui/PassportPictures.h"

namespace {

// The item's text box spans X1 to X2 from Y with the item's height: X1 10 and X2 110 give a width
// of 100.
QRect TextPlace(const TPageItem& item) { return {item.X1, item.Y, item.X2 - item.X1, item.Height}; }

}  // namespace

void DrawPageItems(TCanvas& canvas, const std::vector<TPageItem>& items, bool asList) {
  const QString name = canvas.Font.Name;
  const int height = canvas.Font.Height;
  // In list mode all the texts are fitted as one group, and the height this leaves on the canvas
  // becomes the starting height for every text.
  if (asList) {
    std::vector<TGroupText> texts;
    for (const TPageItem& item : items)
      if (item.Kind == TPageItemKind::Text) texts.push_back({QString::fromStdString(item.Text), TextPlace(item)});
    FitCanvasGroup(canvas, texts);
  }
  const int drawn = canvas.Font.Height;
  // A clear brush draws the text with no background box.
  canvas.Brush.Style = TBrushStyle::Clear;
  for (const TPageItem& item : items) {
    switch (item.Kind) {
      case TPageItemKind::Flag:
        DrawCountryFlag(item.Code, item.X1, item.Y, canvas);
        continue;
      case TPageItemKind::Sex:
        DrawSexIcon(item.Code, item.X1, item.Y, canvas);
        continue;
      case TPageItemKind::Text:
        break;
    }
    // Each text starts again from the common height, because fitting the previous text may have
    // shrunk it.
    canvas.Font.Height = drawn;
    canvas.Font.Color = QColor(item.Colour.R, item.Colour.G, item.Colour.B);
    const QString text = FitCanvasText(canvas, QString::fromStdString(item.Text), TextPlace(item));
    // Centred and right-aligned by the room the text takes, its ink
    // included, so that a text that fills its place stays inside it.
    const int width = TextExtent(canvas.Font.ToQFontFor(text), text).width();
    int x = item.X1;
    // With X1 10, X2 110 and a width of 60, centring gives x 30 and right alignment gives x 50.
    if (item.Align == TPageAlign::Centre) x = item.X1 + (item.X2 - item.X1 - width) / 2;
    if (item.Align == TPageAlign::Right) x = item.X2 - width;
    canvas.TextOut(x, item.Y, text);
  }
  canvas.Font.Name = name;
  canvas.Font.Height = height;
}

// Paints the whole picture in the button face, then draws the named picture shifted one pixel down
// and right when pressed, which gives the pressed look. It leaves the Refresh to the caller.
void PaintImageButton(TImageControl& image, const QString& name, bool pressed) {
  TCanvas& canvas = image.Canvas;
  const QColor face = QApplication::palette().color(QPalette::Button);
  canvas.Pen.Color = canvas.Brush.Color = face;
  canvas.Pen.Style = TPenStyle::Solid;
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Rectangle(0, 0, image.Picture.width(), image.Picture.height());
  canvas.Draw(pressed ? 1 : 0, pressed ? 1 : 0, TablePicture(name));
}

void DrawImageButton(TImageControl& image, const QString& name, bool pressed) {
  PaintImageButton(image, name, pressed);
  image.Refresh();
}

QLabel* MakeTitleLabel(QWidget* parent, const char* name, const QRect& place, const QColor& colour) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(place);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setTextFormat(Qt::PlainText);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

QFrame* MakeRedBar(QWidget* parent, const QRect& place) {
  auto* bar = new QFrame(parent);
  bar->setObjectName(QStringLiteral("Panel1"));
  bar->setGeometry(place);
  // The bar is filled with its palette's window colour, set to pure red below.
  bar->setAutoFillBackground(true);
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, QColor(255, 0, 0));
  bar->setPalette(palette);
  return bar;
}

TImageControl* MakeImage(QWidget* parent, const char* name, const QRect& place) {
  auto* image = new TImageControl(parent);
  image->setObjectName(QLatin1String(name));
  image->SetBounds(place.x(), place.y(), place.width(), place.height());
  return image;
}
