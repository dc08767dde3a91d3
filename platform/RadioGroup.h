// A radio group: a captioned frame holding a column of mutually exclusive
// items, known by the index of the selected item (-1 for none), as the
// dialogs of the program expect one to behave.
//
// Two facts the dialogs rely on:
// - Setting the selection from code raises Click when the selection changes,
//   exactly as the player's click on another item does; handlers that must
//   not act while a dialog fills itself carry their own guard.
// - The items share the frame's inside below the caption, in one column or
//   in several side by side (the frame, TGroupFrame, runs its top line
//   through the caption's line), so a group keeps the look it was laid out
//   with whatever the font. The caption is drawn in the group's font, or in
//   a smaller size of it where it would not fit its place (FitFont); the
//   items all in one size of it, the largest in which each fits. The
//   columns are as wide as each other; as wide as their texts, or fewer,
//   where that lets the items be drawn larger.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/GroupFrame.h"

class QRadioButton;

class TRadioGroup : public TGroupFrame {
  Q_OBJECT

 public:
  explicit TRadioGroup(QWidget* parent = nullptr);

  // The caption's place: along the frame's top line; the items stand below
  // whatever line the caption takes.
  QRect CaptionPlace() const override;

  // Replaces every item; the selection is cleared (without Click).
  void SetItems(const QStringList& texts);
  int ItemCount() const { return static_cast<int>(buttons_.size()); }

  // The items in this many columns (1 at the least), filled row by row;
  // in fewer where they are drawn larger so (ShownColumns).
  void SetColumns(int columns);
  int Columns() const { return columns_; }
  // The columns they stand in.
  int ShownColumns() const { return shownColumns_; }
  // The height at which the caption and the rows of items (in the columns
  // asked for) take their whole lines in the group's design font.
  int DesignHeight() const;

  // Replaces one item's text in place; the selection stays.
  void SetItemText(int index, const QString& text);
  QString ItemText(int index) const;

  // -1 when no item is selected.
  int ItemIndex() const { return itemIndex_; }
  // Any index outside the items clears the selection.
  void SetItemIndex(int index);

  // The item's own button (cursors, tests); null outside the items.
  QRadioButton* ItemButton(int index) const;

 signals:
  // The selection changed, by the player or by code.
  void Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ArrangeButtons();
  void Place(int columns, bool byText);
  // Whether rows of items as placed keep their marks apart.
  bool MarksApart() const;
  void ButtonClicked(int index);

  std::vector<QRadioButton*> buttons_;
  int itemIndex_ = -1;
  int columns_ = 1;
  int shownColumns_ = 1;
};
