#include "platform/RadioGroup.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>
#include <algorithm>

#include "platform/TextFit.h"

TRadioGroup::TRadioGroup(QWidget* parent) : TGroupFrame(parent) {}

QRect TRadioGroup::CaptionPlace() const {
  const QRect line = TGroupFrame::CaptionPlace();
  return {line.left(), 0, line.width(), height()};
}

void TRadioGroup::SetItems(const QStringList& texts) {
  for (QRadioButton* b : buttons_) delete b;
  buttons_.clear();
  itemIndex_ = -1;
  for (int i = 0; i < texts.size(); ++i) {
    auto* b = new QRadioButton(texts[i], this);
    b->setObjectName(objectName() + QStringLiteral("Item%1").arg(i));
    // The group keeps the one selection itself, so that "none" is possible
    // and a click on the selected item leaves it selected.
    b->setAutoExclusive(false);
    connect(b, &QRadioButton::clicked, this, [this, i] { ButtonClicked(i); });
    buttons_.push_back(b);
    b->show();
  }
  ArrangeButtons();
}

void TRadioGroup::SetItemText(int index, const QString& text) {
  QRadioButton* b = ItemButton(index);
  if (!b || b->text() == text) return;
  b->setText(text);
  // A longer text may need the items in fewer columns.
  ArrangeButtons();
}

QString TRadioGroup::ItemText(int index) const {
  const QRadioButton* b = ItemButton(index);
  return b ? b->text() : QString();
}

QRadioButton* TRadioGroup::ItemButton(int index) const {
  return index >= 0 && index < ItemCount() ? buttons_[static_cast<size_t>(index)] : nullptr;
}

void TRadioGroup::SetItemIndex(int index) {
  if (index < 0 || index >= ItemCount()) index = -1;
  for (int i = 0; i < ItemCount(); ++i) buttons_[static_cast<size_t>(i)]->setChecked(i == index);
  if (index == itemIndex_) return;
  itemIndex_ = index;
  emit Click();
}

void TRadioGroup::ButtonClicked(int index) {
  // A click on the selected item has just unchecked it (the buttons are not
  // exclusive by themselves); selecting it again checks it back.
  SetItemIndex(index);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  TGroupFrame::resizeEvent(event);
  ArrangeButtons();
}

void TRadioGroup::changeEvent(QEvent* event) {
  TGroupFrame::changeEvent(event);
  if (event->type() == QEvent::FontChange) ArrangeButtons();
}

void TRadioGroup::SetColumns(int columns) {
  columns = std::max(1, columns);
  if (columns == columns_) return;
  columns_ = columns;
  ArrangeButtons();
}

namespace {

// Items side by side keep this much room between one item's text and the
// next item's mark.
constexpr int kItemGap = 6;

}  // namespace

// The items share the frame's inside below the caption evenly, row by row
// and column by column, the remainders split above and below, left and
// right, each clear of the item beside it. They are drawn in one size of the
// group's design font (the caption may have been stepped down alone): the
// largest in which every item fits its place. Where that is too small to
// read in the columns asked for, they stand in fewer columns and more rows,
// the most columns that keep them readable (or, where none does, the
// arrangement that draws them largest).
void TRadioGroup::ArrangeButtons() {
  const int count = ItemCount();
  if (count == 0) return;
  const QFont design = DesignFont(this);
  const int readable = std::min(LegiblePixels, design.pixelSize() > 0 ? design.pixelSize() : LegiblePixels);
  QList<QWidget*> items;
  for (QRadioButton* b : buttons_) items << b;
  int best = 0, bestColumns = 1;
  for (int columns = std::min(columns_, count); columns >= 1; --columns) {
    Place(columns);
    SetGroupDesignFont(items, design);
    const int size = buttons_.front()->font().pixelSize();
    if (size >= readable) return;
    if (size > best) best = size, bestColumns = columns;
  }
  if (bestColumns == 1) return;
  Place(bestColumns);
  SetGroupDesignFont(items, design);
}

void TRadioGroup::Place(int columns) {
  const int count = ItemCount();
  const QRect area = InnerArea();
  const int rows = (count + columns - 1) / columns;
  const int buttonHeight = area.height() / rows;
  const int first = area.top() + (area.height() % rows) / 2;
  const int left = area.left() + 4;
  const int buttonWidth = std::max(0, area.right() + 1 - left) / columns;
  for (int i = 0; i < count; ++i) {
    const int column = i % columns;
    // The last column reaches the frame; the others leave the gap.
    const int width = column + 1 < columns ? buttonWidth - kItemGap : buttonWidth;
    buttons_[static_cast<size_t>(i)]->setGeometry(left + column * buttonWidth, first + (i / columns) * buttonHeight,
                                                  std::max(0, width), buttonHeight);
  }
  shownColumns_ = std::min(columns, count);
}
