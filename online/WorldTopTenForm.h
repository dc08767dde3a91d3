// The world top ten: one drawn page with the ten best results the records
// server holds, the number of results there and up to five places of the
// player's own results (by the passport's nick and city). Every drawing
// asks the server again: at the showing, after the passport dialog and at
// a click on the refresh button, which then stays hidden until the next
// tick of the form's ten-second timer. Made for one showing and freed when
// it closes; Esc closes it.
#pragma once

#include <QDialog>

#include "online/RecordPages.h"

class QFrame;
class QLabel;
class TImageControl;
class TTimer;
class TZorCardsButton;

class TFormServerRead : public QDialog {
  Q_OBJECT

 public:
  explicit TFormServerRead(QWidget* parent = nullptr);

  QLabel* Label0;         // the title
  QFrame* Panel1;         // the red bar under it
  TImageControl* Image1;  // the globe
  TImageControl* Image2;  // the page
  TTimer* Timer1;         // brings the refresh button back
  TZorCardsButton* Button1;  // "Ok"
  QLabel* Label1;            // the title's shadow
  TImageControl* Image3;     // the refresh button
  TZorCardsButton* Button2;  // the passport

  void FormShow();
  // Asks the server for the three parts of the page and draws it.
  void DrawWorldTopTen();
  // Draws the page of these answers.
  void DrawPage(const TWorldTopTenPage& page);
  void Button2Click();
  void Timer1Timer();
  void Image3Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

// The form now open, null when none.
inline TFormServerRead* FormServerRead = nullptr;

// The corner icon's command: the opening sound, then, while the world top
// ten is switched off, only the "Attention" box saying so; otherwise the
// form, modally.
void OpenWorldTopTen();
