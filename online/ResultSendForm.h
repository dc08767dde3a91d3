// The result sending form: after a hundredth deal of a local game it offers
// the player's total score (WorldScore) to the world top ten. A card shows
// the passport (nick, sex, country, city) and the score; Send posts it to
// the records server once per opening, and the card then shows the place
// the server gave it (WorldPlace). Send is enabled only for a passport
// good enough to send; the passport dialog opens by itself at the first
// showing while the nick is still the default one. Esc does not close it.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class TImageControl;
class TZorCardsButton;

// The form's state: the passport is good enough to send; the result went
// out from this opening; the form has not been shown yet.
inline bool SendAllowed = false;
inline bool ResultSent = false;
inline bool PassportPromptPending = false;

// Whether the passport's nick and city allow sending: each rates doubtful
// or good, or, after a visit to the passport dialog, the nick rates good.
bool PassportAllowsSending(bool afterPassportDialog);

class TFormServerWrite : public QDialog {
  Q_OBJECT

 public:
  explicit TFormServerWrite(QWidget* parent = nullptr);

  QLabel* Label0;            // the title
  QFrame* Panel1;            // the red bar
  TImageControl* Image1;     // the globe
  TImageControl* Image2;     // the result card
  TZorCardsButton* Button1;  // Send
  TZorCardsButton* Button2;  // the passport
  TZorCardsButton* Button3;  // Close

  void FormShow();
  void DrawResultCard();
  void Button1Click();
  void Button2Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

inline TFormServerWrite* FormServerWrite = nullptr;

// Made for one showing, shown modally and freed when it closes (the end of
// a hundredth deal's series calls it, with WorldScore and WorldPlace set).
void ShowServerWriteForm();
