// The passport dialog "My passport": the player's nick, continent and
// country, city and sex, as the online services show and send them. Two
// lamps rate the nick and the city (red bad, yellow doubtful, green good).
// Ok, which takes only a passport whose nick and city both rate at least
// doubtful, stores it exactly as the dialog shows it, all four parts at
// once; Esc and the close box always close the window and store nothing of
// it, whatever the fields hold (the player need not mend a passport he is
// leaving).
#pragma once

#include <QDialog>
#include <QPointer>

#include "base/Countries.h"
#include "base/Text1251.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TImageControl;
class TZorCardsButton;

inline constexpr int PassportHelpTopic = 45;

class TFormServerInfo : public QDialog {
  Q_OBJECT

 public:
  explicit TFormServerInfo(QWidget* parent = nullptr);

  QLabel* Label0;          // "Personal data"
  TImageControl* Image1;   // the Earth
  QWidget* Panel1;         // the red bar under the header
  QLabel* Label1;          // "Nick:"
  QLineEdit* Edit1;        // the nick, at most 12 characters
  TImageControl* Image3;   // the nick's lamp
  QLabel* Label2;          // "Country:"
  QComboBox* ComboBox1;    // continent
  QComboBox* ComboBox2;    // country, each row with its flag
  QLabel* Label3;          // "City:"
  QLineEdit* Edit2;        // the city, at most 15 characters
  TImageControl* Image4;   // the city's lamp
  QLabel* Label4;          // "Sex:"
  QComboBox* ComboBox3;    // sex
  TZorCardsButton* Button1;  // "Ok"

  // Both the nick and the city rate at least doubtful.
  bool PassportValid = false;
  // The country code the lists show, stored at Ok.
  AnsiText ChosenCountry;

  void FormShow();
  void ApplyPassportFonts();
  // Lamp 1 the nick's, 2 the city's, for a rating 1 to 3.
  void ShowPassportLamp(int lamp, int rating);
  void FillCountryList();
  void Edit1Change();
  void Edit2Change();
  void ComboBox1Change(int row);
  void ComboBox2Change(int row);
  void Button1Click();
  // Stores what the dialog shows.
  void StorePassport();
  // Whether Ok may close the window (and store the passport); when not, the
  // focus goes to the first bad text.
  bool FormCloseQuery();

  void accept() override;
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TextChanged(int which);
  TCountryCode ShownCountry() const;
};

// The dialog while it is open; made for one showing and freed after it.
inline QPointer<TFormServerInfo> FormServerInfo;

// Makes the passport dialog, shows it modally and frees it (the callers
// play their opening sound first).
void ShowPassportDialog();

// What the player typed, as the passport holds it in code page 1251: a
// character the code page lacks becomes a blank, which the passport's rule
// does not allow, so it is never taken for an allowed byte.
AnsiText PassportTextOf(const QString& typed);
