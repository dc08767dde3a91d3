/*
 * Builds and runs the radio dialog. The constructor places the controls at fixed pixel positions
 * and connects their signals. Each showing (showEvent, then FormShow) refills the country list,
 * loads the current country's stations and paints the pictures. Choosing a country reloads the
 * station list. Choosing a station, or loading a list without the current station, passes the
 * selection to PlaySelectedStation, which rewrites the shared Radio state and restarts the stream
 * only while the radio is on. DrawRadioPictures(0) must run before ShowOnOff, which paints the on
 * and off pictures that mode 0 caches.
 */
#include "online/RadioDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <memory>

#include "files/RadioFiles.h"
#include "base/State.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "online/RadioPlayer.h"
#include "online/RadioSwitch.h"
#include "platform/Fonts.h"
#include "platform/ImageControl.h"
#include "platform/QtText.h"
#include "platform/Resources.h"
#include "platform/TextFit.h"
#include "table/MainForm.h"
#include "table/TableLayout.h"
#include "table/TablePictures.h"
#include "ui/CardDeck.h"
#include "ui/HelpKey.h"
#include "ui/ZorCardsButton.h"

namespace {

// Flags sit side by side in a strip, so flag index n starts at x = n * 14.
constexpr int kFlagWidth = 14, kFlagHeight = 12;

// Country numbers run from 1 to RadioCountryCount; anything else, 0 included, gives a null image,
// so that item shows no flag. A FlagIndex of 3 is cut from x 42 to 56 of its strip.
QImage FlagOf(int country) {
  if (country < 1 || country > RadioCountryCount) return QImage();
  const TRadioCountry& c = RadioCountries[static_cast<size_t>(country)];
  return TablePicture(QLatin1String(c.FlagList)).copy(c.FlagIndex * kFlagWidth, 0, kFlagWidth, kFlagHeight);
}

// An unreadable resource gives a null image, and QImage::fromData also gives one for bytes that
// are not PNG.
QImage LibraryPng(const QString& module, const QString& name) {
  const auto bytes = ReadResource(module, TResourceKind::Png, name);
  return bytes ? QImage::fromData(*bytes, "PNG") : QImage();
}

// Clears a picture to the palette's button colour before drawing, so nothing of an earlier or
// larger picture shows around a smaller PNG.
void FillButtonFace(TImageControl& image) {
  image.Picture.fill(QApplication::palette().color(QPalette::Button));
}

// A plus or minus drawn for the volume buttons.
QImage VolumeGlyph(bool plus) {
  // A 10 by 2 bar through the middle of the 12-pixel square; the plus adds a 2 by 10 bar, also
  // centred.
  QImage glyph(12, 12, QImage::Format_ARGB32);
  glyph.fill(Qt::transparent);
  QPainter p(&glyph);
  p.fillRect(1, 5, 10, 2, Qt::black);
  if (plus) p.fillRect(5, 1, 2, 10, Qt::black);
  return glyph;
}

// Both buttons share the volume row at y 155: minus at x 5, plus at x 120, with the 78-wide scale
// Image3 between them at x 39.
TZorCardsButton* VolumeButton(QWidget* parent, const char* name, int left, bool plus) {
  // The forms' button in yellow, with no focus contour.
  TZorCardsButton* button = MakeRedButton(parent, name, QRect(left, 155, 30, 30));
  button->SetColorSB(DYellow);
  button->Kontur = false;
  button->Glyph = VolumeGlyph(plus);
  button->Layout = TButtonLayout::GlyphBottom;
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

TImageControl* NewImage(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* image = new TImageControl(parent);
  image->setObjectName(QLatin1String(name));
  image->SetBounds(x, y, w, h);
  return image;
}

}  // namespace

// The dialog is a fixed 340 by 220. The left column, 145 wide, holds the on/off picture, the two
// lists and the volume row. The right side holds the 180-square logo frame, and the OK button
// spans the bottom.
TFormRadio::TFormRadio(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormRadio"));
  SetFixedDialogFrame(this, 340, 220);
  SetWindowHelpTopic(this, RadioHelpTopic);
  Image1 = NewImage(this, "Image1", 5, 5, 145, 90);
  Image2 = NewImage(this, "Image2", 155, 5, 180, 180);
  Image3 = NewImage(this, "Image3", 39, 155, 78, 30);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setGeometry(5, 105, 145, 23);
  ComboBox1->setMaxVisibleItems(30);
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox2->setGeometry(5, 130, 145, 23);
  ComboBox2->setMaxVisibleItems(30);
  // The icon size equals the flag size, so flags are shown unscaled.
  for (QComboBox* list : {ComboBox1, ComboBox2}) list->setIconSize(QSize(kFlagWidth, kFlagHeight));
  ButtonMinus = VolumeButton(this, "ButtonMinus", 5, false);
  ButtonPlus = VolumeButton(this, "ButtonPlus", 120, true);
  Button1 = MakeOkButton(this, QRect(5, 188, 330, 30));

  // Image1 is no button; its click arrives through the OnClick callback.
  Image1->OnClick = [this] { Image1Click(); };
  connect(ButtonMinus, &QPushButton::clicked, this, &TFormRadio::ButtonMinusClick);
  connect(ButtonPlus, &QPushButton::clicked, this, &TFormRadio::ButtonPlusClick);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  // activated fires only when the user picks an item, so the setCurrentIndex calls in FormShow and
  // LoadStationList start no playback through these handlers.
  connect(ComboBox1, &QComboBox::activated, this, &TFormRadio::ComboBox1Click);
  connect(ComboBox2, &QComboBox::activated, this, &TFormRadio::ComboBox2Click);
  ApplyRadioFonts();
}

void TFormRadio::ApplyRadioFonts() {
  const QString small = Q(FontSmall);
  setFont(MakeFont(small, ScaleFontSize(24, "serif")));
  Button1->setFont(MakeFont(small, ScaleFontSize(24, "serif"), true));
  SetDesignFont(ComboBox1, MakeFont(small, ScaleFontSize(16, "serif")));
  SetStationListFont();
}

// Reads the list's current texts, so it must run after the list is filled, as LoadStationList
// does.
void TFormRadio::SetStationListFont() {
  // Stations keep the names they have in their own countries: the list is
  // drawn in one family that has all their letters.
  QStringList names;
  for (int i = 0; i < ComboBox2->count(); ++i) names << ComboBox2->itemText(i);
  SetDesignFont(ComboBox2, FontWithLettersOf(MakeFont(Q(FontSmall), ScaleFontSize(16, "serif")), names));
}

// The library is opened for this call only. Any mode other than 0 draws the volume scale, the
// frame and the logo.
bool TFormRadio::DrawRadioPictures(int mode) {
  TLibraryLoad library(RadioLibrary);
  if (!library.IsOpen()) return false;
  const QString module = library.Module();
  if (mode == 0) {
    RadioOnPicture = LibraryPng(module, QStringLiteral("RRADIO_MAING"));
    RadioOffPicture = LibraryPng(module, QStringLiteral("RRADIO_MAINR"));
  } else {
    FillButtonFace(*Image3);
    // The step number is padded to two digits: a step of 5 loads RRADIO_VOLUME05.
    const QString step = QStringLiteral("RRADIO_VOLUME%1").arg(RadioVolumeStep(Radio.Volume), 2, 10, QLatin1Char('0'));
    QPainter(&Image3->Picture).drawImage(0, 0, LibraryPng(module, step));
    Image3->Refresh();
    FillButtonFace(*Image2);
    {
      QPainter p(&Image2->Picture);
      p.drawImage(0, 0, LibraryPng(module, QStringLiteral("RRADIO_RAMKA")));
      p.drawImage(15, 15, LibraryPng(module, Q(Radio.Resurs)));
    }
    Image2->Refresh();
  }
  return true;
}

void TFormRadio::FormShow() {
  SetArrowCursor(this);
  for (QWidget* w : std::initializer_list<QWidget*>{Button1, Image1, ButtonMinus, ButtonPlus, ComboBox1, ComboBox2})
    SetHandCursor(w);
  setWindowTitle(Q(LangText(TxtInternetRadio)));
  ApplyRadioFonts();
  DrawRadioPictures(0);
  ShowOnOff();
  ComboBox1->clear();
  for (int k = 1; k <= RadioCountryCount; ++k)
    ComboBox1->addItem(QPixmap::fromImage(FlagOf(k)), QLatin1String(RadioCountries[static_cast<size_t>(k)].Text));
  FitControlText(ComboBox1);
  // List index i is country number i + 1, so KakStations 0 loads the stations of country 1.
  ComboBox1->setCurrentIndex(Radio.KakStations);
  LoadStationList(Radio.KakStations + 1);
  // Mode 1 is drawn after the list is loaded, because loading may pick a new station and change
  // Radio.Resurs.
  DrawRadioPictures(1);
  Button1->setFocus();
}

// A station file that cannot be read leaves the list as it was.
void TFormRadio::LoadStationList(int code) {
  const auto lines = ReadStationFile();
  if (!lines) return;
  const std::vector<TStationItem> items = ListStations(*lines, code);
  ComboBox2->clear();
  // StationIds stays parallel to ComboBox2's items, so item i's identifier is StationIds[i].
  StationIds.clear();
  for (const TStationItem& item : items) {
    ComboBox2->addItem(QPixmap::fromImage(FlagOf(item.Country)), Q(item.Name));
    StationIds.push_back(item.Id);
  }
  SetStationListFont();
  const int current = StationIndexOfName(items, Radio.Name);
  if (current >= 0) {
    ComboBox2->setCurrentIndex(current);
  } else {
    // When the current station is not in this country's list, the first item becomes the station.
    // With the radio on, changing country therefore changes what plays. An empty list selects
    // nothing (index -1).
    ComboBox2->setCurrentIndex(items.empty() ? -1 : 0);
    PlaySelectedStation();
  }
  ComboBox2->setToolTip(Qt::convertFromPlainText(Q(Radio.Name), Qt::WhiteSpaceNoWrap));
}

// The station is looked up by identifier in a fresh read of the file. The logo is set to the
// unknown one first and keeps that value if no station matches. The stream is always stopped but
// restarted only while the radio is on, so an off radio just records the choice.
void TFormRadio::PlaySelectedStation() {
  const auto lines = ReadStationFile();
  if (!lines) return;
  Radio.Resurs = UnknownStationLogo;
  const int selected = ComboBox2->currentIndex();
  if (selected >= 0 && static_cast<size_t>(selected) < StationIds.size()) {
    if (const auto station = FindStation(*lines, StationIds[static_cast<size_t>(selected)])) {
      Radio.Name = station->Name;
      Radio.URL = station->URL;
      Radio.Country = station->Country;
      Radio.Resurs = station->Resurs;
    }
  }
  StopRadio();
  if (Radio.Enabled) {
    StartRadio();
    if (Form1) Form1->ImRadio->setToolTip(RadioHint());
    ComboBox2->setToolTip(Qt::convertFromPlainText(Q(Radio.Name), Qt::WhiteSpaceNoWrap));
  }
  DrawRadioPictures(1);
}

void TFormRadio::ButtonPlusClick() {
  // Steps of 10, held to 0..100: 95 becomes 100, and at 100 nothing changes.
  if (Radio.Volume < 100) Radio.Volume = static_cast<Byte>(std::min(100, Radio.Volume + 10));
  DrawRadioPictures(1);
  SetRadioVolume();
}

void TFormRadio::ButtonMinusClick() {
  // 5 becomes 0, and at 0 nothing changes.
  if (Radio.Volume > 0) Radio.Volume = static_cast<Byte>(std::max(0, Radio.Volume - 10));
  DrawRadioPictures(1);
  SetRadioVolume();
}

void TFormRadio::ComboBox1Click() {
  // An index of -1 (nothing selected) is taken as the first country.
  Radio.KakStations = static_cast<Byte>(std::max(0, ComboBox1->currentIndex()));
  LoadStationList(Radio.KakStations + 1);
}

void TFormRadio::ComboBox2Click() { PlaySelectedStation(); }

// Without the library both cached pictures are null, so only the button-coloured face shows.
void TFormRadio::ShowOnOff() {
  FillButtonFace(*Image1);
  QPainter(&Image1->Picture).drawImage(0, 0, Radio.Enabled ? RadioOnPicture : RadioOffPicture);
  Image1->Refresh();
}

// SwitchRadio flips Radio.Enabled and starts or stops the stream before either picture is
// repainted from the new state.
void TFormRadio::Image1Click() {
  SwitchRadio();
  ShowOnOff();
  // The main window's icon shows the same state over its radio set.
  if (Form1 && Form1->ImRadio->isVisible()) {
    // Drawn at offset 37,6 within the main window's icon, over its radio set.
    QPainter(&Form1->ImRadio->Picture).drawImage(37, 6, Radio.Enabled ? RadioOnPicture : RadioOffPicture);
    Form1->ImRadio->Refresh();
  }
}

void TFormRadio::showEvent(QShowEvent* event) {
  // The contents are built before the base showEvent, so the window never appears half filled; it
  // is centred afterwards.
  FormShow();
  QDialog::showEvent(event);
  CentreOnMainForm(this);
}

void TFormRadio::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape only closes the dialog; every change has already taken effect and is not undone.
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowRadioDialog() {
  auto form = std::make_unique<TFormRadio>(MainForm);
  // FormRadio points to the dialog only while exec runs; it is cleared before the unique_ptr frees
  // the dialog.
  FormRadio = form.get();
  form->exec();
  FormRadio = nullptr;
}
