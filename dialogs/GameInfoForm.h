// The game-information form: the logged-in player's counters (deals in all
// and in the current hundred, the score before the series, in it and in
// all, the rating before the series and now) over a scroll picture, with an
// animated picture below. It shows the seven texts the main window put in
// Count (FormatStatRow) just before opening it, and nothing else.
#pragma once

#include <QDialog>
#include <QFont>
#include <array>

class QLabel;
class TImageControl;
class TZorCardsButton;

// The design heights of the form's fonts before the font scales: "Ok" in
// the large font (bold); the heading, the titles and the values in the
// small font.
inline constexpr int CountButtonFontHeight = 20;
inline constexpr int CountHeadingFontHeight = 20;
inline constexpr int CountTitleFontHeight = 16;
inline constexpr int CountValueFontHeight = 24;

class TFormCount : public QDialog {
  Q_OBJECT

 public:
  explicit TFormCount(QWidget* parent = nullptr);

  TImageControl* Image1;           // the scroll
  QLabel* Label1;                  // the heading
  std::array<QLabel*, 8> LabelA{}; // titles Label1a..Label7a (place 0 unused)
  std::array<QLabel*, 8> LabelB{}; // values Label1b..Label7b (place 0 unused)
  QLabel* RxGIFAn1;
  TZorCardsButton* Button1;

  // The animation and the scroll, then the texts of Count, the caption, the
  // heading and the titles in the current language.
  void FormShow();
  void FormPaint();
  void Button1Click();

  // Pixel heights the font scales have made of the design heights above.
  void ApplyFonts(int buttonHeight, int headingHeight, int titleHeight, int valueHeight);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The titles in one size, the values in one size, each value on its
  // title's line, the rows kept apart.
  void LayOutRows();

  QFont titleDesign_, valueDesign_;
};

inline TFormCount* FormCount = nullptr;
void CreateFormCount();
void ShowGameInfoForm();
