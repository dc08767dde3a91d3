// The club top ten: the ten best cycle scores of the players file in use
// (the network one in network play), drawn as a numbered list on a scroll
// picture with an animated picture below. It only reads the file; the
// places, texts and colours are TopTenRows (files/TopTenList.h).
#pragma once

#include <QDialog>

class QLabel;
class TImageControl;
class TZorCardsButton;

class TFormTopTen : public QDialog {
  Q_OBJECT

 public:
  explicit TFormTopTen(QWidget* parent = nullptr);

  TImageControl* Image1;  // the scroll with the list
  QLabel* RxGIFAn1;
  TZorCardsButton* Button1;

  // Everything, drawn again each time the window becomes the active one.
  void FormActivate();
  // Reads the players file in use and draws the list on Image1. A file
  // that cannot be read gives the ten ranks without names and a line
  // saying so.
  void DrawTopTen();
  void Button1Click();

  // Pixel heights the font scales have made: the list and the button.
  void ApplyFonts(int buttonHeight, int canvasHeight);

 protected:
  bool event(QEvent* event) override;
  void reject() override;  // Esc and the close box
};

inline TFormTopTen* FormTopTen = nullptr;
void CreateFormTopTen();
void ShowTopTenForm();
