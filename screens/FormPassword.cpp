/*
 * Runs the login dialog: the constructor lays out every control at fixed design places and wires
 * the buttons, then FormShow recaptions and resets the dialog each time it opens, in the shorter
 * single-game layout or the network layout. AcceptLogin checks the fields in order and writes the
 * name, password, deal and score texts to the shared player state. In single play it then sets
 * LoginDone and closes. In network play it also writes NetRole(), ServerIP, ServerPort and the net
 * flags, and calls OpenNetworkGameHook. CreateFormPassword makes the one instance and hooks it to
 * font changes and to the table's rename dialog.
 */
#include "screens/FormPassword.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <charconv>

#include "base/FileIO.h"
#include "files/PlayersFile.h"
#include "base/SiteInfo.h"
#include "base/State.h"
#include "platform/QtText.h"
#include "rules/GameState.h"
#include "base/Words.h"
#include "platform/CodePageField.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/GifLabel.h"
#include "platform/NetInterfaces.h"
#include "platform/RadioGroup.h"
#include "platform/TextFit.h"
#include "table/MainForm.h"
#include "screens/MenuScreen.h"
#include "table/OpenersAndHooks.h"
#include "table/TableLayout.h"
#include "table/TableMessages.h"
#include "ui/HelpKey.h"
#include "ui/ProgramCursors.h"
#include "ui/ZorCardsButton.h"

namespace {

// Qt text to the ANSI code page, by way of UTF-8.
AnsiText Ansi(const QString& text) { return Utf8ToAnsi(text.toStdString()); }

// Pads with blanks and never cuts: "ab" at width 5 becomes "ab   ", while a longer text is
// returned whole.
AnsiText Padded(AnsiText text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// A label in the given text colour, centred both ways only when asked.
QLabel* NewCaption(QWidget* parent, const QRect& place, bool centred, const QColor& colour) {
  auto* label = new QLabel(parent);
  label->setGeometry(place);
  if (centred) label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, colour);
  label->setPalette(pal);
  return label;
}

// In password mode the field echoes its characters hidden, at most maxLength of them.
QLineEdit* NewEdit(QWidget* parent, const QRect& place, int maxLength, bool password) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(place);
  edit->setMaxLength(maxLength);
  if (password) {
    edit->setEchoMode(QLineEdit::Password);
    // Typed characters show as "#".
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 35;"));
  }
  return edit;
}

// The style shared by all four buttons: red face, yellow under the mouse, white light font, grey
// when disabled, height D30.
TZorCardsButton* NewButton(QWidget* parent, const QRect& place) {
  auto* button = new TZorCardsButton(parent);
  button->SetColorSB(DRed);
  button->ColorMouse = QColor(255, 255, 0);
  button->LightFont = true;
  button->GrayDis = true;
  button->SetFontColor(Qt::white);
  button->SetHeightSB(D30);
  button->setGeometry(place);
  return button;
}

// The one width of both layouts; PlaceButtons changes only the height.
constexpr int ClientWidth = 434;

}  // namespace

bool LoginAddressValid(std::string_view address) {
  if (address.empty()) return false;
  int dots = 0;
  size_t group = 0;
  for (size_t i = 0; i < address.size(); ++i) {
    if (address[i] == '.') {
      // A leading dot, two dots in a row or a trailing dot each leave a group empty.
      if (group == 0 || i + 1 == address.size()) return false;
      ++dots;
      group = 0;
    } else {
      if (++group > 3) return false;
    }
  }
  return dots == 3 && group > 0;
}

// More than five characters are refused before parsing, so the int cannot overflow. from_chars
// must use up the whole text, so "80a" and " 80" fail. "-1" parses but is below 1, "65536" is
// above the range, and "08080" is accepted as 8080.
bool LoginPortValid(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  int value = 0;
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  return ec == std::errc() && end == port.data() + port.size() && value >= 1 && value <= 65535;
}

// Builds every control at its design place. FormCreate runs last, so the fonts it applies reach
// controls that already exist.
TFormPassword::TFormPassword(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormPassword"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  KeepDisabledTextsReadable(this);
  setModal(true);
  const QColor blue(0, 0, 255);
  Label1 = NewCaption(this, QRect(24, 8, 185, 20), true, blue);
  Edit1 = NewEdit(this, QRect(24, 32, 185, 21), 20, false);
  Label2 = NewCaption(this, QRect(24, 62, 185, 20), true, blue);
  Edit2 = NewEdit(this, QRect(56, 86, 121, 21), 5, true);
  Label3 = NewCaption(this, QRect(16, 118, 201, 20), true, blue);
  Edit3 = NewEdit(this, QRect(56, 142, 121, 21), 5, true);
  RxGIFAn1 = new QLabel(this);
  RxGIFAn1->setGeometry(240, 16, 180, 100);
  RadioGroup1 = new TRadioGroup(this);
  RadioGroup1->setGeometry(235, 125, 190, 76);
  Label5 = NewCaption(this, QRect(16, 171, 209, 20), true, blue);
  Edit4 = NewEdit(this, QRect(56, 195, 121, 21), 20, false);
  Label6 = NewCaption(this, QRect(16, 227, 201, 20), true, blue);
  Edit5 = NewEdit(this, QRect(56, 251, 121, 21), 5, false);
  Label7 = NewCaption(this, QRect(16, 283, 209, 20), true, blue);
  SpinEdit1 = new QSpinBox(this);
  SpinEdit1->setGeometry(96, 307, 49, 22);
  // Games per session, 1 to 30, shown from NetSessionGames and never enabled by this dialog.
  SpinEdit1->setRange(1, 30);
  SpinEdit1->setValue(NetSessionGames);
  SpinEdit1->setEnabled(false);
  // Boxes 1 to 3 go in the column at 235 and boxes 4 to 6 in the column at 335, each column with
  // tops 239, 263 and 287. Box 5, for example, lands at (335, 263). Slot 0 of EditIP stays empty.
  for (int i = 1; i <= 6; ++i) {
    const int left = i <= 3 ? 235 : 335;
    const int top = 239 + 24 * ((i - 1) % 3);
    auto* box = NewEdit(this, QRect(left, top, 90, 21), 32767, false);
    box->setReadOnly(true);
    box->hide();
    EditIP[static_cast<size_t>(i)] = box;
  }
  // Ok and Cancel are moved again by PlaceButtons for each layout; the own-address and help
  // buttons keep these places.
  Button1 = NewButton(this, QRect(235, 320, 90, 30));
  Button2 = NewButton(this, QRect(335, 320, 90, 30));
  Button3 = NewButton(this, QRect(235, 205, 190, 30));
  Button4 = NewButton(this, QRect(5, 320, 30, 30));
  // The red fault line, hidden until Fail shows it.
  Label4 = NewCaption(this, QRect(16, 334, 201, 17), true, QColor(255, 0, 0));
  Label4->setWordWrap(false);
  Label4->hide();

  connect(Button1, &QPushButton::clicked, this, [this] { AcceptLogin(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(RadioGroup1, &TRadioGroup::Click, this, [this] { RadioGroup1Click(); });
  connect(Edit4, &QLineEdit::textChanged, this, [this] { Edit4Change(); });
  connect(Edit5, &QLineEdit::textChanged, this, [this] { Edit5Change(); });
  // Enter in the name and password fields reaches eventFilter, which logs in. The address and port
  // fields are left to the dialog's own key handling.
  for (QLineEdit* edit : {Edit1, Edit2, Edit3}) edit->installEventFilter(this);
  for (QLineEdit* edit : {Edit1, Edit2, Edit3}) KeepToCodePage(edit);
  // The address and the port hold digits (and the address its dots): a
  // change, typed or pasted, that brings in any other character is refused
  // whole, with the fields' word. What would be left of it is another
  // address or port ("10.0.0.1/8" would be "10.0.0.18").
  KeepToCharacters(Edit4, [](char32_t c) { return (c >= '0' && c <= '9') || c == '.'; });
  KeepToCharacters(Edit5, [](char32_t c) { return c >= '0' && c <= '9'; });
  // Each caption names its field: a refused character's word stands in its
  // place.
  for (const auto& [caption, field] :
       {std::pair{Label1, Edit1}, {Label2, Edit2}, {Label3, Edit3}, {Label5, Edit4}, {Label6, Edit5}})
    caption->setBuddy(field);
  // F1 help in the dialog opens the login topic; Button4 opens the network topic instead.
  SetWindowHelpTopic(this, LoginHelpTopic);
  FormCreate();
}

// Sets the default name once, at creation. FormShow leaves Edit1 alone, so a name typed earlier
// stays there for the next showing.
void TFormPassword::FormCreate() {
  Edit1->setText(Text(TxtDefaultName));
  ApplyFonts();
}

// Also run from the font hook that CreateFormPassword installs, so changed font settings reach the
// open dialog. Captions get size 20 and the rest of the form size 16.
void TFormPassword::ApplyFonts() {
  const QString small = Q(FontSmall);
  const QString large = Q(FontLarge);
  const QFont form = MakeFont(small, ScaleFontSize(16, "serif"));
  setFont(form);
  // Captions too wide or tall for their places in these fonts are drawn in
  // a smaller size of them.
  for (QLabel* label : {Label1, Label2, Label3, Label5, Label6, Label7})
    SetDesignFont(label, MakeFont(small, ScaleFontSize(20, "serif")));
  SetDesignFont(Label4, form);
  SetDesignFont(RadioGroup1, form);
  SetDesignFont(SpinEdit1, form);
  for (TZorCardsButton* button : {Button1, Button2, Button4})
    button->setFont(MakeFont(large, ScaleFontSize(20, "decor"), true));
  Button3->setFont(MakeFont(large, ScaleFontSize(16, "decor"), true));
}

// FormShow runs before the window appears, so its size and texts are already set. The centring
// comes after, because it needs the size PlaceButtons fixed.
void TFormPassword::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
  // Centred on the main window.
  if (MainForm) move(MainForm->geometry().center() - QPoint(width() / 2, height() / 2));
}

// Two layouts use it: (140, 170, 195) for single play and (320, 335, 355) for network play.
void TFormPassword::PlaceButtons(int top, int labelTop, int clientHeight) {
  Button1->move(235, top);
  Button2->move(335, top);
  Label4->move(16, labelTop);
  setFixedSize(ClientWidth, clientHeight);
}

void TFormPassword::FormShow() {
  // 0 or 1 as an index into each cursor array: the program's own cursors when OwnCursor is set.
  const int own = OwnCursor != 0 ? 1 : 0;
  SetControlCursor(this, ArrowCursors[own]);
  SetControlCursor(RadioGroup1, ArrowCursors[own]);
  for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button2, Button3, Button4, RadioGroup1->ItemButton(0),
                                                    RadioGroup1->ItemButton(1)})
    SetControlCursor(w, HandCursors[own]);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Edit3, Edit4, Edit5, SpinEdit1})
    SetControlCursor(w, EditCursors[own]);
  for (int i = 1; i <= 6; ++i) SetControlCursor(EditIP[static_cast<size_t>(i)], EditCursors[own]);

  Label4->hide();
  setWindowTitle(Text(TxtWelcome));
  Label1->setText(Text(TxtEnterName));
  Label2->setText(Text(TxtEnterPassword));
  Label3->setText(Text(TxtOnceAgainCheck));
  Label5->setText(Text(TxtEnterIPServer));
  Label6->setText(Text(TxtEnterPortServer));
  Label7->setText(Text(TxtNumberOfDeals));
  for (QLabel* label : {Label1, Label2, Label3, Label5, Label6, Label7}) FitControlText(label);
  RadioGroup1->SetCaption(Text(TxtServerClient));
  // The items are made on the first showing and only renamed later, so the checked index survives
  // a language change.
  if (RadioGroup1->ItemCount() != 2) {
    RadioGroup1->SetItems({Text(TxtServerCreatesGame), Text(TxtClientJoinsGame)});
  } else {
    RadioGroup1->SetItemText(0, Text(TxtServerCreatesGame));
    RadioGroup1->SetItemText(1, Text(TxtClientJoinsGame));
  }
  Button1->setText(QStringLiteral("Ok"));
  Button2->setText(Text(TxtCancel));
  Button3->setText(Text(TxtGetMyAddresses));
  Button4->setText(QStringLiteral("?"));
  ShowGifResource(RxGIFAn1, QStringLiteral("GPw"), GifOn != 0, 0);

  (PlayerSlot() == 6 ? Edit1 : Edit2)->setFocus();
  // Addresses found on an earlier showing are hidden; Button3 brings them back.
  for (int i = 1; i <= 6; ++i) EditIP[static_cast<size_t>(i)]->hide();

  const bool network = NetGame != 0;
  for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup1, Label5, Edit4, Label6, Edit5, Label7, SpinEdit1,
                                                    Button3, Button4})
    w->setVisible(network);
  // Single play: the short dialog, with the name kept to 20 characters.
  if (!network) {
    PlaceButtons(140, 170, 195);
    SetKeptLength(Edit1, 20);
    return;
  }
  PlaceButtons(320, 335, 355);
  // Every network showing starts as role 1, the role that radio item 0 also sets. The address
  // field is disabled and cleared, and the port comes back from ServerPort.
  NetRole() = 1;
  RadioGroup1->SetItemIndex(0);
  Label5->setEnabled(false);
  Edit4->setEnabled(false);
  // The change this clear fires reaches Edit4Change with NetRole() already 1 and the text empty,
  // so ServerIP keeps the last address for a later switch to client.
  Edit4->clear();
  Label6->setEnabled(true);
  Edit5->setEnabled(true);
  Edit5->setText(Q(ServerPort));
  NetNoGameHint() = 0;
  SetKeptLength(Edit1, NetNameMax);
  Label7->setEnabled(false);
  SpinEdit1->setEnabled(false);
  SpinEdit1->setValue(NetSessionGames);
}

void TFormPassword::Fail(const QString& text, QWidget* field) {
  Label4->setText(text);
  FitControlText(Label4);
  Label4->show();
  if (field) field->setFocus();
}

// Checks in a fixed order and stops at the first fault. The order is: name, the two new passwords,
// the saved password, then in network play the address (client only) and the port. The player
// state is written before the network checks, so a refused port still leaves the name and password
// set.
void TFormPassword::AcceptLogin() {
  // Only the open dialog logs in: a call that comes once it has closed (the
  // game it opened already running) would open a second game.
  if (!isVisible()) return;
  if (Edit1->text().isEmpty()) {
    Fail(Text(TxtIncorrectName), Edit1);
    return;
  }
  LastPlayerName = Edit1->text().toStdString();
  const bool newPlayer = PlayerSlot() == 6;
  if (newPlayer && Edit2->text() != Edit3->text()) {
    Fail(Text(TxtPasswordsDoNotCoincide), Edit2);
    return;
  }
  if (!newPlayer) {
    const std::string file = PlayersFileInUse();
    PlayerPassword() = DecodePassword(PlayerSlot(), file);
    // The typed text is blank-padded to 5 before comparing, so "ab" matches a stored "ab   ".
    if (Padded(Ansi(Edit2->text()), 5) != PlayerPassword()) {
      Fail(Text(TxtIncorrectPassword), Edit2);
      return;
    }
    PlayerPasswordCode() = EncodePassword(PlayerPassword());
    PlayerName() = Ansi(Edit1->text());
    AnsiText line;
    // Line PlayerSlot() of the players file, 1-based. A missing file or line leaves the text
    // empty, and padding then makes it all blanks.
    if (const auto bytes = ReadFileBytes(file)) {
      const std::vector<std::string> lines = SplitLines(*bytes);
      if (PlayerSlot() >= 1 && PlayerSlot() <= lines.size()) line = lines[PlayerSlot() - 1];
    }
    line = Padded(line, PlayerLineLength);
    // The whole deal counter (columns 31..37): a counter of four digits or
    // more must not lose its leading digits, or the rating goes wrong.
    PlayerDealsText() = line.substr(30, 7);
    // Columns 39 to 44, the same columns MenuSlotText reads as the score.
    PlayerScoreText() = line.substr(38, 6);
  } else {
    // The fresh texts have the widths of the fields read for a saved player: 20, 5, 7 and 6.
    PlayerName() = Padded(Ansi(Edit1->text()), 20);
    PlayerPassword() = Padded(Ansi(Edit2->text()), 5);
    PlayerPasswordCode() = EncodePassword(PlayerPassword());
    PlayerDealsText() = "      0";
    PlayerScoreText() = "     0";
  }
  if (NetGame == 0) {
    LoginDone = 1;
    close();
    return;
  }

  // A role of 3 is taken as 2, the client role, from here on.
  if (NetRole() == 3) NetRole() = 2;
  const bool client = NetRole() == 2;
  if (client && !LoginAddressValid(Ansi(Edit4->text()))) {
    Fail(Text(TxtIncorrectIPAddress), Edit4);
    return;
  }
  // An empty field, a number of 0 or above 65535 can name no port.
  if (!LoginPortValid(Ansi(Edit5->text()))) {
    Fail(Text(TxtIncorrectPort), Edit5);
    return;
  }
  // Safe to read as a number only because LoginPortValid has just passed it.
  const int port = Edit5->text().toInt();
  NetStage() = 1;
  if (!client) {
    JoinedAsClient() = 0;
    NetNoGameHint() = 0;
    // The host starts with no peers counted (-1).
    NetPeers() = -1;
  } else {
    JoinedAsClient() = 1;
    NetNoGameHint() = 1;
    ServerIP = Edit4->text().toStdString();
  }
  ServerPort = Edit5->text().toStdString();
  // Only a client passes the address; the host gets an empty one.
  if (OpenNetworkGameHook) OpenNetworkGameHook(client ? Edit4->text() : QString(), port);
  // The dialog stays open unless LoginDone has been set by the time the hook returns.
  if (LoginDone) close();
}

// Cancel and Escape both end here. LoginDone is left as it was, so the caller sees no login.
void TFormPassword::Button2Click() {
  StopGif(RxGIFAn1);
  close();
}

// Role 1 (host) needs no address: the field is cleared and disabled. Role 2 (client) gets the last
// address typed back.
void TFormPassword::RadioGroup1Click() {
  if (RadioGroup1->ItemIndex() == 0) {
    NetRole() = 1;
    Label5->setEnabled(false);
    Edit4->setEnabled(false);
    Edit4->clear();
  } else if (RadioGroup1->ItemIndex() == 1) {
    NetRole() = 2;
    Label5->setEnabled(true);
    Edit4->setEnabled(true);
    Edit4->setText(Q(ServerIP));
  }
}

// The fields hold only what they allow (a change that brings in anything
// else is refused whole, with its word): what they show is kept.
void TFormPassword::Edit4Change() {
  // While the player is a client, each non-empty text becomes ServerIP. An emptied field keeps the
  // last address, and any edit hides an old fault.
  const QString text = Edit4->text();
  if (NetRole() == 2 && !text.isEmpty()) ServerIP = text.toStdString();
  Label4->hide();
}

// Follows the field even when it is empty or out of range; AcceptLogin checks it only at Ok.
void TFormPassword::Edit5Change() { ServerPort = Edit5->text().toStdString(); }

// Local address i goes into box i, skipping empty ones, and count tallies the boxes shown. Public
// addresses from OwnAddressPages then fill the boxes after count, with the page's address as the
// tooltip. With two local addresses, for example, the first public one goes into box 3.
void TFormPassword::Button3Click() {
  ListNetworkInterfaces();
  int count = 0;
  for (size_t i = 1; i <= 6; ++i) {
    const AnsiText& ip = LocalIPs[i - 1];
    if (ip.empty()) continue;
    QLineEdit* box = EditIP[i];
    box->setText(Q(AnsiToUtf8(ip)));
    box->setToolTip(QString());
    box->show();
    ++count;
  }
  for (const TOwnAddressPage& page : OwnAddressPages) {
    // No page is asked once five boxes are counted, so a public address never goes past box 5.
    if (count >= 5) break;
    if (page.Address.empty()) continue;
    const AnsiText ip = GetExternalIP(page.Address, page.Marker, false);
    if (ip.empty()) continue;
    const QString shown = Q(AnsiToUtf8(ip));
    // An answer equal to the box just filled is dropped, so two pages giving the same address show
    // it once.
    if (count > 0 && EditIP[static_cast<size_t>(count)]->text() == shown) continue;
    QLineEdit* box = EditIP[static_cast<size_t>(count + 1)];
    box->setText(shown);
    box->setToolTip(Q(AnsiToUtf8(page.Address)));
    box->show();
    ++count;
  }
}

void TFormPassword::Button4Click() { ShowHelpTopic(NetworkHelpTopic); }

// Escape takes the Cancel path, so the animation is stopped before the close.
void TFormPassword::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Button2Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Consuming Enter keeps the dialog's default-button handling from acting on it a second time.
bool TFormPassword::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      AcceptLogin();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// A second call does nothing. The rename dialog enables the name and second password fields,
// clears both passwords, fills in the current name without its padding and runs the dialog
// modally, so FormShow runs again.
void CreateFormPassword() {
  if (FormPassword) return;
  FormPassword = new TFormPassword(MainForm);
  FormFontHooks.push_back([] {
    if (FormPassword) FormPassword->ApplyFonts();
  });
  ShowRenameDialog = [] {
    TFormPassword& f = *FormPassword;
    for (QWidget* w : std::initializer_list<QWidget*>{f.Edit1, f.Edit3, f.Label1, f.Label3}) w->setEnabled(true);
    f.Edit2->clear();
    f.Edit3->clear();
    f.Edit1->setText(Q(AnsiToUtf8(TrimTrailingBlanks(PlayerName()))));
    f.exec();
  };
}
