// The end-of-game form: closes a cycle of 100 deals. After the finished
// cycle's score has gone into the club top ten (ClubPlace, CycleScore), it
// tells the player with an animation, a sound, four lines on a scroll and a
// medal whether the score took first place, another place of the ten, or
// none. What it shows is EndGameOutcome (base/EndGameOutcome.h).
#pragma once

#include <QDialog>

class QLabel;
class TImageControl;
class TZorCardsButton;

class TFormEndGame : public QDialog {
  Q_OBJECT

 public:
  explicit TFormEndGame(QWidget* parent = nullptr);

  TImageControl* Image1;  // the scroll, the texts and the medal
  QLabel* RxGIFAn1;       // the outcome's animation
  TZorCardsButton* Button1;

  // Everything, drawn again each time the window becomes the active one:
  // coming back to it plays the sound again.
  void FormActivate();
  void Button1Click();

  // The font of the scroll's texts (each line sets its own height) and of
  // "Ok", already passed through the font scales.
  void ApplyFonts(int buttonHeight, int canvasHeight);

 protected:
  bool event(QEvent* event) override;
};

inline TFormEndGame* FormEndGame = nullptr;
void CreateFormEndGame();
// Shows it modally (making it first when there is none yet).
void ShowEndGameForm();
