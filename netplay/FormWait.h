// The wait dialog of a network game: shown by the login dialog while the
// copies find each other. At the host it tells who has joined and its Ok
// starts the series once a client is there; at a client it waits for the
// host's answer and says when no game can be reached. Cancel closes the
// socket and goes back to the login dialog.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QTimer;
class TZorCardsButton;

// Design heights of the fonts before the font scales: the lines and the
// buttons (bold) in the large font.
inline constexpr int WaitLabelFontHeight = 16;
inline constexpr int WaitButtonFontHeight = 18;

class TFormWait : public QDialog {
  Q_OBJECT

 public:
  explicit TFormWait(QWidget* parent = nullptr);
  // FormWait forgets a dialog that goes with its window.
  ~TFormWait() override;

  QLabel* RxGIFAnimator1;  // the animated picture
  QLabel* Label1;          // the status line
  QLabel* Label2;          // the second player has joined
  QLabel* Label3;          // the third player has joined
  TZorCardsButton* Button1;  // "Ok"
  TZorCardsButton* Button2;  // "Cancel"
  QTimer* Timer1;

  // The state as the login dialog opens it: the status line of the role,
  // no player joined, Ok off and Cancel on.
  void Prepare(bool host);
  // The lines and buttons as the network game stands (NetPeers at the host).
  void ShowJoins();
  void FormShow();
  void Timer1Timer();
  // Ok and Cancel; nothing while the dialog is not open.
  void Button1Click();
  void Button2Click();
  void ApplyFonts(int labelHeight, int buttonHeight);

  // Closes the socket when Cancel is pressed (installed with the network game).
  std::function<void()> CancelHook;

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;
};

inline TFormWait* FormWait = nullptr;
void CreateFormWait();
