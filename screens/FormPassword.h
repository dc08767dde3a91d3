// The login dialog between the menu screen and the table: the player of a
// saved slot types his password; a new player types a name and the password
// twice. In network play the dialog also takes the role (host or client),
// the host's address and the port, and opens the game.
//
// Success is LoginDone; the caller then starts the series. A failed check
// names the fault in the red line, puts the focus into the field at fault
// and leaves the dialog open.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <string_view>

#include "base/Text1251.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class TRadioGroup;
class TZorCardsButton;

// The pages that show the caller's public address, tried in this order, each
// with the text its address follows. The addresses are empty: no page is
// asked until one is set.
struct TOwnAddressPage {
  AnsiText Address;
  std::string_view Marker;
};
inline std::array<TOwnAddressPage, 5> OwnAddressPages = {{
    {AnsiText(), "Your IP Address:"},
    {AnsiText(), "whois.php?"},
    {AnsiText(), "value="},
    {AnsiText(), "/?q="},
    {AnsiText(), "Your IP Address is: <b>"},
}};

// A server address as the client types it: exactly three dots and four
// groups of one to three characters (the field holds digits and dots only).
bool LoginAddressValid(std::string_view address);

// A port number: decimal digits only, 1 to 65535.
bool LoginPortValid(std::string_view port);

// The help topic of the login dialog and of its "?" button (network play
// behind a router).
inline constexpr int LoginHelpTopic = 50;
inline constexpr int NetworkHelpTopic = 51;

class TFormPassword : public QDialog {
  Q_OBJECT

 public:
  explicit TFormPassword(QWidget* parent = nullptr);

  QLineEdit* Edit1;  // name
  QLineEdit* Edit2;  // password
  QLineEdit* Edit3;  // password again (new player)
  QLineEdit* Edit4;  // server address (client)
  QLineEdit* Edit5;  // port
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
  QLabel* RxGIFAn1;
  TRadioGroup* RadioGroup1;
  QSpinBox* SpinEdit1;
  std::array<QLineEdit*, 7> EditIP{};  // 1..6, own addresses
  TZorCardsButton* Button1;  // Ok
  TZorCardsButton* Button2;  // Cancel
  TZorCardsButton* Button3;  // own addresses
  TZorCardsButton* Button4;  // "?"

  void FormCreate();
  void FormShow();
  // Ok, or Enter in one of the three name and password fields; nothing
  // while the dialog is not open.
  void AcceptLogin();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void RadioGroup1Click();
  void Edit4Change();
  void Edit5Change();

  // The fonts of the dialog from the font settings.
  void ApplyFonts();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The red line with the fault, and the focus into the field at fault.
  void Fail(const QString& text, QWidget* field);
  void PlaceButtons(int top, int labelTop, int clientHeight);
};

inline TFormPassword* FormPassword = nullptr;

// Makes the login dialog (at program start, with the other windows that live
// for the whole run) and installs the rename dialog of the table.
void CreateFormPassword();
