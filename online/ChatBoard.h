// The chat board that the maker's games share on the records server: the
// ten newest messages (records of the game ChatGameId, the message number in
// Score) drawn in ten slots, a line to write one, the passport button and
// two options (newest message at the bottom; open the board by itself when a
// message arrives during a game). The board is read when the form opens and
// on its refresh button; its timer (15 s) only brings the refresh button
// and the message line back, so at most one message goes out per period.
#pragma once

#include <QDateTime>
#include <QDialog>

#include "base/Text1251.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class TImageControl;
class TZorCardsButton;

// The time stamp a message carries, one form whatever the locale:
// "hh:mm:ss_dd.MM.yyyy_Morvastel".
AnsiText ChatTimeStamp(const QDateTime& now);

// A typed message as it is sent: code page 1251, every character outside
// the passport's letters, digits and signs (a blank, "&", "=", a character
// the code page lacks) written "_".
AnsiText ChatMessageText(const QString& typed);

// A stamp or a message as the board shows it: every "_" a blank.
QString ChatShownText(const AnsiText& text);

// The passport may write on the board: nick and city rate 2 or 3.
bool PassportAllowsChat();

// The slot (1..10) of board entry i (1 the newest).
int ChatSlot(int entry, bool newestAtBottom);

class TFormChat : public QDialog {
  Q_OBJECT

 public:
  explicit TFormChat(QWidget* parent = nullptr);

  QLabel* Label0;        // the title
  QFrame* Panel1;        // the red bar under it
  TImageControl* Image1; // the chat icon
  TImageControl* Image2; // the ten slots
  QTimer* Timer1;
  TZorCardsButton* Button1;  // close
  QLabel* Label1;            // the title's shadow
  TImageControl* Image3;     // refresh
  QLineEdit* Edit1;          // the message, at most 80 characters
  TZorCardsButton* Button2;  // the passport
  TZorCardsButton* Button3;  // send
  QCheckBox* CheckBox1;      // newest message at the bottom
  QCheckBox* CheckBox2;      // open by itself on a new message

  void FormShow();
  void Timer1Timer();
  void Image3Click();
  void Button2Click();
  void CheckBox1Click();
  void CheckBox2Click();
  void SendChatMessage();
  // The slots, then the board as the server gives it; "No Connect" when it
  // cannot be read.
  void DrawChat();
  void SetChatFonts();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  bool shown_ = false;
};

// The form while it is open (its object name is "FormChat").
inline TFormChat* FormChat = nullptr;

// The chat command (menu item, chat siren, a new message during a game):
// "WOpenFo"; with the chat off, the "unavailable" message; otherwise the
// chat state stored, the chat siren off on the menu, the board shown
// modally and, once it is closed, no chat message pending.
void OpenChat();
