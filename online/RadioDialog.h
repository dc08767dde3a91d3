// The radio dialog: switches the internet radio on and off, picks a country
// and one of its stations from the station list, and sets the volume. Every
// change takes effect at once; the settings file is written when the program
// ends. Its pictures (on and off, the volume scale, the frame, the station
// logos) come from the radio's picture library; without it they stay blank
// and the rest works.
#pragma once

#include <QDialog>
#include <QImage>
#include <vector>

#include "base/Text1251.h"

class QComboBox;
class TImageControl;
class TZorCardsButton;

// The identifier of each item of the station list, in item order; refilled
// with every list.
inline std::vector<AnsiText> StationIds;

class TFormRadio : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRadio(QWidget* parent = nullptr);

  TImageControl* Image1;  // on/off picture; a click switches the radio
  TImageControl* Image2;  // frame with the station's logo
  TImageControl* Image3;  // volume scale
  QComboBox* ComboBox1;   // the 28 countries
  QComboBox* ComboBox2;   // the stations of the chosen country
  TZorCardsButton* ButtonMinus;
  TZorCardsButton* ButtonPlus;
  TZorCardsButton* Button1;

  QImage RadioOnPicture, RadioOffPicture;

  // The stations of country number code (0: all) into ComboBox2 and
  // StationIds; the current station selected, else the first made current.
  void LoadStationList(int code);
  // The selected station becomes the current one (restarted when on).
  void PlaySelectedStation();
  // Mode 0 loads the on and off pictures; mode 1 draws the volume scale,
  // the frame and the logo. False when the library cannot be loaded.
  bool DrawRadioPictures(int mode);
  void ApplyRadioFonts();
  // The on/off picture by whether the radio is on.
  void ShowOnOff();
  // The station list's font, in a family that has the letters of every
  // station's name; fitted to the list.
  void SetStationListFont();

  void FormShow();
  void ButtonPlusClick();
  void ButtonMinusClick();
  void ComboBox1Click();
  void ComboBox2Click();
  void Image1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The open dialog, null while none is.
inline TFormRadio* FormRadio = nullptr;

// Makes the dialog, shows it modally and frees it.
void ShowRadioDialog();
