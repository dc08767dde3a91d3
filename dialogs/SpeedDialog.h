// The card-speed dialog: a track bar from 1 (the slowest flight) to 6 (the
// card is at its end point at once). The thumb writes CardSpeed the moment
// it moves, so there is nothing to confirm: the close box keeps the choice
// as "Ok" does. The main window's pop-up item "Speed" and the options
// dialog's speed button show it.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QSlider;
class TImageControl;
class TZorCardsButton;

// The card-speed dialog's own help topic: its text stands in the help's
// section on the card speed, not in the bidding's, which shares the number
// 5 elsewhere.
inline constexpr int SpeedHelpTopic = 6;

class TFormSpeed : public QDialog {
  Q_OBJECT

 public:
  explicit TFormSpeed(QWidget* parent = nullptr);

  TImageControl* Image1;  // the speed picture
  QLabel* Label0;         // "Select a flight speed of cards:"
  QSlider* TrackBar1;     // 1..6
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;  // the digits under the positions
  TZorCardsButton* Button1;  // "Ok"

  // The fonts of the font settings: "Ok" in the large font (20, bold), the
  // texts in the large font at 16, each through the font scales.
  void ApplyFonts();

  void FormShow();
  void TrackBar1Change();
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::array<QLabel*, 6> DigitLabels() const { return {Label1, Label2, Label3, Label4, Label5, Label6}; }
};

// Made at start and kept until the program ends.
inline TFormSpeed* FormSpeed = nullptr;
void CreateFormSpeed();

// Shows FormSpeed modally (making it first when there is none yet).
void ShowSpeedDialog();
