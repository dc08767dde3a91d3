#include "platform/RadioGroup.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <numeric>
#include <vector>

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
// Items one under the other keep at least this much room between their
// marks.
constexpr int kRowGap = 3;
// What an item's mark and the room after it take before its text.
constexpr int kMarkRoom = 20;

}  // namespace

// The items share the frame's inside below the caption, row by row and
// column by column, the remainders split above and below, each clear of the
// item beside it. They are drawn in one size of the group's design font
// (the caption may have been stepped down alone): the largest in which every
// item fits its place. The columns are as wide as each other, so that the
// groups of a dialog line up; where columns as wide as their texts, or
// fewer columns and more rows, let the items be drawn larger, they stand so.
void TRadioGroup::ArrangeButtons() {
  const int count = ItemCount();
  if (count == 0) return;
  const QFont design = DesignFont(this);
  QList<QWidget*> items;
  for (QRadioButton* b : buttons_) items << b;
  int best = 0, bestColumns = 1;
  bool bestByText = false;
  const int asked = std::min(columns_, count);
  for (int columns = asked; columns >= 1; --columns) {
    for (const bool byText : {false, true}) {
      if (byText && columns == 1) continue;
      Place(columns, byText);
      // Rows too low to keep their marks apart are no arrangement.
      if (columns < asked && !MarksApart()) continue;
      SetGroupDesignFont(items, design);
      const int size = buttons_.front()->font().pixelSize();
      if (size > best) best = size, bestColumns = columns, bestByText = byText;
    }
  }
  Place(bestColumns, bestByText);
  SetGroupDesignFont(items, design);
}

bool TRadioGroup::MarksApart() const {
  if (ItemCount() <= shownColumns_) return true;
  const QRadioButton* b = buttons_.front();
  QStyleOptionButton option;
  option.initFrom(b);
  return b->height() >= b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, b).height() + kRowGap;
}

int TRadioGroup::DesignHeight() const {
  const QFont design = DesignFont(this);
  int line = TextExtent(design, Caption()).height();
  int row = QFontMetrics(design).height();
  for (const QRadioButton* b : buttons_) {
    QStyleOptionButton option;
    option.initFrom(b);
    row = std::max({row, TextExtent(design, b->text()).height(),
                    b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, b).height()});
  }
  const int rows = (ItemCount() + std::max(1, columns_) - 1) / std::max(1, columns_);
  return line + rows * row + 2 * FrameLines;
}

void TRadioGroup::Place(int columns, bool byText) {
  const int count = ItemCount();
  const QRect area = InnerArea();
  const int rows = (count + columns - 1) / columns;
  const int buttonHeight = area.height() / rows;
  const int first = area.top() + (area.height() % rows) / 2;
  const int left = area.left() + 4;
  const int room = std::max(0, area.right() + 1 - left);
  // Each column's share of the room: the same, or in proportion to the
  // widest text it holds in the design font, its mark included.
  std::vector<int> share(static_cast<size_t>(columns), 1);
  if (byText) {
    const QFont design = DesignFont(this);
    for (int i = 0; i < count; ++i) {
      int& s = share[static_cast<size_t>(i % columns)];
      s = std::max(s, TextExtent(design, buttons_[static_cast<size_t>(i)]->text()).width() + kMarkRoom);
    }
  }
  const int total = std::accumulate(share.begin(), share.end(), 0);
  std::vector<int> x(static_cast<size_t>(columns) + 1, left);
  for (int c = 0, sum = 0; c < columns; ++c) {
    sum += share[static_cast<size_t>(c)];
    x[static_cast<size_t>(c) + 1] = left + static_cast<int>(static_cast<long long>(room) * sum / total);
  }
  for (int i = 0; i < count; ++i) {
    const size_t column = static_cast<size_t>(i % columns);
    // The last column reaches the frame; the others leave the gap.
    const int width = x[column + 1] - x[column] - (column + 1 < static_cast<size_t>(columns) ? kItemGap : 0);
    buttons_[static_cast<size_t>(i)]->setGeometry(x[column], first + (i / columns) * buttonHeight, std::max(0, width),
                                                  buttonHeight);
  }
  shownColumns_ = std::min(columns, count);
}
