#include "platform/RadioGroup.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>
#include <algorithm>

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {}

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
  if (QRadioButton* b = ItemButton(index)) b->setText(text);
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
  QGroupBox::resizeEvent(event);
  ArrangeButtons();
}

void TRadioGroup::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  if (event->type() == QEvent::FontChange) ArrangeButtons();
}

// The caption takes one text line; the rest of the height, less a margin of
// five pixels, is shared evenly, its remainder split above and below.
void TRadioGroup::ArrangeButtons() {
  const int count = ItemCount();
  if (count == 0) return;
  const int lineHeight = QFontMetrics(font()).height();
  const int free = height() - lineHeight - 5;
  const int buttonHeight = free > 0 ? free / count : 0;
  const int top = lineHeight + 1 + (free > 0 ? (free % count) / 2 : 0);
  const int buttonWidth = std::max(0, width() - 10);
  for (int i = 0; i < count; ++i)
    buttons_[static_cast<size_t>(i)]->setGeometry(8, top + i * buttonHeight, buttonWidth, buttonHeight);
}
