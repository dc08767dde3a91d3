/*
 * Builds and runs the passport dialog. The constructor lays out fixed controls, filters the keys
 * of both text fields and connects the change handlers. showEvent calls FormShow, which fills the
 * texts, lists and fonts, loads the stored passport into the fields, and then centres the window.
 * Typing reruns TextChanged, which rates the nick and the city, sets the lamps and PassportValid,
 * and enables Ok. Continent and country picks update ChosenCountry, which ShownCountry turns into
 * what the lists show. Ok goes through accept, FormCloseQuery and StorePassport; Esc stores
 * nothing.
 */
#include "online/PassportDialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "base/Countries.h"
#include "base/PassportText.h"
#include "base/State.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "online/RecordPageDraw.h"
#include "platform/CodePageField.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/ImageControl.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "table/TableLayout.h"
#include "ui/HelpKey.h"
#include "ui/PassportPictures.h"
#include "ui/ProgramCursors.h"
#include "ui/ZorCardsButton.h"

namespace {

const QColor kMaroon(128, 0, 0);

// The order fixes the continent numbers: row i of ComboBox1 is continent i + 1, both when the
// handler reads a pick and when FormShow sets the index.
const TWordEntry* const kContinents[ContinentCount] = {&TxtEurope,       &TxtAsia,    &TxtNorthAmerica,
                                                       &TxtSouthAmerica, &TxtOceania, &TxtAfrica};

QLabel* NewLabel(QWidget* parent, const char* name, const QRect& place) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(place);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, kMaroon);
  label->setPalette(p);
  return label;
}

// Both the text and button-text roles are set, so the same call colours the edits and the lists.
void RedText(QWidget* control) {
  QPalette p = control->palette();
  p.setColor(QPalette::Text, Qt::red);
  p.setColor(QPalette::ButtonText, Qt::red);
  control->setPalette(p);
}

QLineEdit* NewEdit(QWidget* parent, const char* name, const QRect& place, int maxLength) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setGeometry(place);
  edit->setMaxLength(maxLength);
  return edit;
}

QComboBox* NewList(QWidget* parent, const char* name, const QRect& place) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QLatin1String(name));
  list->setGeometry(place);
  list->setMaxVisibleItems(12);
  return list;
}

}  // namespace

// The country code as the dialog shows it: the one chosen, or Europe's
// row 0 for a code no table knows.
TCountryCode TFormServerInfo::ShownCountry() const {
  // The code is dereferenced only after CountryCodeKnown accepts it; any other code shows as
  // continent 1, row 0.
  if (CountryCodeKnown(ChosenCountry)) return *ReadCountryCode(ChosenCountry);
  return TCountryCode{1, 0};
}

// toUcs4 yields one code point per character, even beyond the basic plane, and each unmappable one
// (a negative byte) becomes a single blank.
AnsiText PassportTextOf(const QString& typed) {
  AnsiText out;
  for (const char32_t cp : typed.toUcs4()) {
    const int b = UnicodeToAnsiByte(cp);
    out += b < 0 ? ' ' : static_cast<char>(b);
  }
  return out;
}

TFormServerInfo::TFormServerInfo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormServerInfo"));
  // The dialog frame is a fixed 210 by 357; all geometry below is in these units.
  SetFixedDialogFrame(this, 210, 357);
  SetWindowHelpTopic(this, PassportHelpTopic);

  Label0 = NewLabel(this, "Label0", QRect(55, 5, 150, 48));
  Label0->setAlignment(Qt::AlignCenter);
  Image1 = MakeImage(this, "Image1", QRect(5, 5, 48, 48));
  Panel1 = MakeRedBar(this, QRect(5, 55, 200, 6));

  Label1 = NewLabel(this, "Label1", QRect(5, 65, 200, 24));
  Edit1 = NewEdit(this, "Edit1", QRect(5, 90, 170, 21), 12);
  Image3 = MakeImage(this, "Image3", QRect(180, 90, 24, 24));
  Label2 = NewLabel(this, "Label2", QRect(5, 125, 200, 24));
  ComboBox1 = NewList(this, "ComboBox1", QRect(5, 150, 200, 22));
  ComboBox2 = NewList(this, "ComboBox2", QRect(5, 175, 200, 22));
  ComboBox2->setIconSize(QSize(CountryFlagWidth, CountryFlagHeight));
  Label3 = NewLabel(this, "Label3", QRect(5, 205, 200, 24));
  Edit2 = NewEdit(this, "Edit2", QRect(5, 230, 170, 21), 15);
  Image4 = MakeImage(this, "Image4", QRect(180, 230, 24, 24));
  Label4 = NewLabel(this, "Label4", QRect(5, 265, 200, 24));
  ComboBox3 = NewList(this, "ComboBox3", QRect(5, 290, 200, 22));
  Button1 = MakeOkButton(this, QRect(5, 320, 200, 30));
  // Enter in a text field is no key of the passport: it closes nothing.
  Button1->setDefault(false);
  Button1->setAutoDefault(false);

  // Both fields get the key filter and the code-page guard; the order of installation is the same
  // for each.
  for (QLineEdit* edit : {Edit1, Edit2}) {
    edit->installEventFilter(this);
    KeepToCodePage(edit);
  }
  // Each caption names its field: a refused character's word stands in its
  // place.
  Label1->setBuddy(Edit1);
  Label3->setBuddy(Edit2);
  connect(Edit1, &QLineEdit::textChanged, this, &TFormServerInfo::Edit1Change);
  connect(Edit2, &QLineEdit::textChanged, this, &TFormServerInfo::Edit2Change);
  // Only the player's choices act; a selection made by the dialog does not.
  // The sex is read from its list at Ok.
  connect(ComboBox1, &QComboBox::activated, this, &TFormServerInfo::ComboBox1Change);
  connect(ComboBox2, &QComboBox::activated, this, &TFormServerInfo::ComboBox2Change);
  connect(Button1, &QPushButton::clicked, this, &TFormServerInfo::Button1Click);
}

void TFormServerInfo::FormShow() {
  // The cursor set is chosen by OwnCursor, and the same index is used for the arrow, hand and edit
  // cursors.
  const int own = OwnCursor != 0 ? 1 : 0;
  SetControlCursor(this, ArrowCursors[own]);
  for (QWidget* w : std::initializer_list<QWidget*>{Button1, ComboBox1, ComboBox2, ComboBox3})
    SetControlCursor(w, HandCursors[own]);
  for (QWidget* w : {Edit1, Edit2}) SetControlCursor(w, EditCursors[own]);

  setWindowTitle(Text(TxtMyPassport));
  Label0->setText(Text(TxtPersonalData));
  Label1->setText(Text(TxtNick) + QLatin1Char(':'));
  Label2->setText(Text(TxtCountry) + QLatin1Char(':'));
  Label3->setText(Text(TxtCity) + QLatin1Char(':'));
  Label4->setText(Text(TxtSex) + QLatin1Char(':'));
  // showEvent runs FormShow on every showing, so the lists are cleared first to avoid rows piling
  // up.
  ComboBox1->clear();
  for (const TWordEntry* continent : kContinents) ComboBox1->addItem(Text(*continent));
  ComboBox3->clear();
  ComboBox3->addItem(Text(TxtMale));
  ComboBox3->addItem(Text(TxtFemale));

  ApplyPassportFonts();
  DrawImageButton(*Image1, QStringLiteral("Earth48"), false);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, ComboBox1, ComboBox2, ComboBox3}) RedText(w);

  // The change handlers run as for typing; nothing is stored before Ok.
  ChosenCountry = CountryCode;
  Edit1->setText(QString::fromStdString(AnsiToUtf8(Nick)));
  Edit2->setText(QString::fromStdString(AnsiToUtf8(City)));
  // The stored texts are rated again and the lamps redrawn from them, after the handlers fired by
  // setText have rated the fields.
  const int nick = RatePassportText(Nick, 1);
  const int city = RatePassportText(City, 2);
  PassportValid = nick >= 2 && city >= 2;
  ShowPassportLamp(1, nick);
  ShowPassportLamp(2, city);

  ComboBox1->setCurrentIndex(ShownCountry().Continent - 1);
  // Any sex other than "M" shows the second row.
  ComboBox3->setCurrentIndex(Sex == "M" ? 0 : 1);
  FillCountryList();
  Button1->setEnabled(PassportValid);
}

void TFormServerInfo::ApplyPassportFonts() {
  const QString small = QString::fromStdString(FontSmall);
  const QFont large = MakeFont(small, ScaleFontSize(24, "serif"));
  setFont(large);
  Button1->setFont(MakeFont(small, ScaleFontSize(24, "serif"), true));
  for (QLabel* label : {Label0, Label1, Label2, Label3, Label4}) SetDesignFont(label, large);
  const QFont fields = MakeFont(small, ScaleFontSize(16, "serif"));
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2}) SetDesignFont(w, fields);
  // The three lists stand in one column: one size, at which each fits.
  SetGroupDesignFont({ComboBox1, ComboBox2, ComboBox3}, fields);
}

// Rating 2 gives yellow, 3 gives green, and anything else (1, or 0) gives red.
void TFormServerInfo::ShowPassportLamp(int lamp, int rating) {
  const char* name = rating == 2 ? "LampY24" : rating == 3 ? "LampG24" : "LampR24";
  DrawImageButton(*(lamp == 1 ? Image3 : Image4), QLatin1String(name), false);
}

void TFormServerInfo::FillCountryList() {
  const TCountryCode shown = ShownCountry();
  const int rows = CountryTableRows(shown.Continent);
  // The continent list is set again here, so both lists agree even when a pick changed the
  // continent.
  ComboBox1->setCurrentIndex(shown.Continent - 1);
  ComboBox2->clear();
  for (int i = 0; i < rows; ++i) {
    const QImage flag = CountryFlag(shown.Continent, i);
    // The country list shows the English names in every language.
    ComboBox2->addItem(QIcon(QPixmap::fromImage(flag)),
                       QString::fromStdString(AnsiToUtf8(ContinentCountry(shown.Continent, i)[0])));
  }
  // setCurrentIndex does not emit activated, so this selection does not run ComboBox2Change.
  ComboBox2->setCurrentIndex(shown.Row);
  FitControlText(ComboBox2);
}

// Both texts are rated on every change so PassportValid covers both, but only the changed field's
// lamp is redrawn. Example: a nick rating 3 with a city rating 1 keeps Ok disabled.
void TFormServerInfo::TextChanged(int which) {
  const AnsiText nick = PassportTextOf(Edit1->text());
  const AnsiText city = PassportTextOf(Edit2->text());
  const int nickRating = RatePassportText(nick, 1);
  const int cityRating = RatePassportText(city, 2);
  ShowPassportLamp(which, which == 1 ? nickRating : cityRating);
  PassportValid = nickRating >= 2 && cityRating >= 2;
  Button1->setEnabled(PassportValid);
}

void TFormServerInfo::Edit1Change() { TextChanged(1); }
void TFormServerInfo::Edit2Change() { TextChanged(2); }

void TFormServerInfo::ComboBox1Change(int row) {
  // A row outside the six continents is ignored.
  if (row < 0 || row >= ContinentCount) return;
  // The continent shown, picked again, keeps the country chosen in it.
  if (row + 1 == ShownCountry().Continent && CountryCodeKnown(ChosenCountry)) return;
  // Switching continents resets the choice to its first country, row 0.
  ChosenCountry = MakeCountryCode(row + 1, 0);
  FillCountryList();
}

void TFormServerInfo::ComboBox2Change(int row) {
  const TCountryCode shown = ShownCountry();
  // The row is checked against the shown continent's table before the code is built.
  if (row < 0 || row >= CountryTableRows(shown.Continent)) return;
  ChosenCountry = MakeCountryCode(shown.Continent, row);
}

void TFormServerInfo::Button1Click() { accept(); }

void TFormServerInfo::StorePassport() {
  // The texts are cut to PassportNickMax and PassportCityMax; the country is taken from
  // ShownCountry, so an unknown code is stored as continent 1, row 0. Sex is stored as "M" or "W".
  Nick = PassportTextOf(Edit1->text()).substr(0, PassportNickMax);
  City = PassportTextOf(Edit2->text()).substr(0, PassportCityMax);
  const TCountryCode shown = ShownCountry();
  CountryCode = MakeCountryCode(shown.Continent, shown.Row);
  Sex = ComboBox3->currentIndex() == 0 ? "M" : "W";
}

bool TFormServerInfo::FormCloseQuery() {
  if (PassportValid) return true;
  // The nick is checked first, so with both texts bad the focus goes to the nick.
  if (RatePassportText(PassportTextOf(Edit1->text()), 1) == 1) Edit1->setFocus();
  else if (RatePassportText(PassportTextOf(Edit2->text()), 2) == 1) Edit2->setFocus();
  return false;
}

// Ok stores a good passport and closes; a bad one it keeps open.
void TFormServerInfo::accept() {
  if (!FormCloseQuery()) return;
  // The passport is stored only after the check and before QDialog::accept ends exec.
  StorePassport();
  QDialog::accept();
}

// Esc and the close box leave whatever the fields hold: nothing is stored,
// so nothing bad can be.
void TFormServerInfo::reject() { QDialog::reject(); }

void TFormServerInfo::showEvent(QShowEvent* event) {
  // FormShow fills the dialog before it appears; the centring happens after the base class has
  // shown it.
  FormShow();
  QDialog::showEvent(event);
  CentreOnMainForm(this);
}

// A typed character the passport does not allow never reaches the text;
// backspace, the keys that move the focus and shortcuts pass.
bool TFormServerInfo::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == Edit1 || watched == Edit2)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Backspace ||
        key->key() == Qt::Key_Escape)
      return false;
    // Keys held with Ctrl, Alt or Meta pass, so shortcuts still work in the fields.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    // Return and Enter are eaten here, so they neither type nor press a button.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
    const QString typed = key->text();
    if (typed.isEmpty()) return false;  // arrows, Home, Delete: no character
    // A character the code page lacks: the field refuses it, with its word.
    if (!FitsCodePage(typed)) return false;
    // Only the first character of the key's text is rated, under rule 0; a rating of 1 eats the
    // key.
    if (RatePassportText(PassportTextOf(typed.left(1)), 0) == 1) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ShowPassportDialog() {
  auto* dialog = new TFormServerInfo(MainForm);
  // FormServerInfo is a QPointer, so it becomes null once the dialog is deleted after exec
  // returns.
  FormServerInfo = dialog;
  dialog->exec();
  delete dialog;
}
