// A captioned frame around controls, drawn as the program's dialogs were
// laid out for: an etched frame whose top line runs through the middle of
// the caption's line and breaks for the caption, so the controls it holds
// may start just below the caption. The caption is drawn in the frame's
// font, or in a smaller size of it where it would not fit its place
// (FitFont).
#pragma once

#include <QGroupBox>
#include <QRect>
#include <QString>

#include "platform/TextFit.h"

class TGroupFrame : public QGroupBox, public TOwnTextPlace {
  Q_OBJECT

 public:
  explicit TGroupFrame(QWidget* parent = nullptr);

  // The caption (the group box's title), fitted to its place.
  void SetCaption(const QString& text);
  QString Caption() const { return title(); }

  // The caption's place: along the frame's top line less its corners, down
  // to the first control the frame holds (or its bottom).
  virtual QRect CaptionPlace() const;
  // The caption's place is the frame's text place (ControlTextPlace).
  QRect OwnTextPlace() const override { return CaptionPlace(); }

  // The frame's inside below the caption's line.
  QRect InnerArea() const;
  // The caption's line: the frame's font's line, or the caption's own where
  // letters from a fallback font make it taller.
  int CaptionLineHeight() const;

 protected:
  // The frame's two lines (dark, then light, as an etched line is drawn):
  // what the frame takes below and on either side of its inside.
  static constexpr int FrameLines = 2;

  void paintEvent(QPaintEvent* event) override;

 private:
  // The caption goes through SetCaption, which fits it.
  using QGroupBox::setTitle;
};
