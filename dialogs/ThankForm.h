// The thanks form: thanks the player, asks for voluntary support and shows
// four payment services, each with the project's account text for it. It is
// made at each opening, shown modally and freed when it closes, so every
// opening builds it anew.
#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class TImageControl;
class TZorCardsButton;

// The project's account texts of the four services, kept scrambled
// (PromoScrambleKey): pages of the project's own reserved example domain, no
// account that could take anyone's money.
inline constexpr std::array<const char*, 4> ThankAccountCodes = {
    "55QYzHS6BORFfobhbz2-0z5hXee", "55QYzHS6BORFfobhbz2-0z5h0uoY", "55QYzHS6BORFfobhbz2-0z5h0uHT",
    "55QYzHS6BORFfobhbz2-0z5hg8P"};

class TFormThank : public QDialog {
  Q_OBJECT

 public:
  explicit TFormThank(QWidget* parent = nullptr);
  ~TFormThank() override;

  TImageControl *Image1, *ImageBg;
  QLabel* Label1;
  QFrame* Panel1;
  // Account k (0..3: Y, Z, E, R): its title picture, its box and its text.
  std::array<TImageControl*, 4> TitleImages, BoxImages;
  std::array<QLineEdit*, 4> Edits;
  TZorCardsButton* Button1;

  // Builds the whole content: caption, texts, cursors, fonts, pictures and
  // the account texts.
  void FormShow();
  void Button1Click();

 protected:
  bool event(QEvent* event) override;
};

// The form while it is open; null otherwise.
inline TFormThank* FormThank = nullptr;

// Makes a new form, shows it modally and frees it when it closes.
void ShowThankForm();
