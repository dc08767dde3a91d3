/*
 * Runs the chat board, whose messages are records of a world top-ten board under ChatGameId, drawn
 * as ten two-row slots. A message is sent as a new record whose number comes from the first
 * record's number through NextRecordNumber. OpenChat makes the one TFormChat and runs it modally;
 * its first showing calls FormShow, which sets texts, fonts and cursors and draws the board.
 * Timer1 shows the reload image every 15 seconds, and a click on that image redraws the board and
 * hides it. ChatTopNumber and ChatSeenNumber decide which messages carry the new mark, and the
 * chat settings are saved with SaveChatIni.
 */
#include "online/ChatBoard.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <vector>

#include "files/NewsChatFiles.h"
#include "base/PassportText.h"
#include "base/State.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "online/NewsChatPolling.h"
#include "online/RecordPageDraw.h"
#include "online/RecordsClient.h"
#include "platform/CodePageField.h"
#include "platform/Fonts.h"
#include "platform/ImageControl.h"
#include "platform/QtText.h"
#include "platform/TextFit.h"
#include "table/OpenersAndHooks.h"
#include "table/TableLayout.h"
#include "table/TablePictures.h"
#include "ui/CanvasRoutines.h"
#include "ui/HelpKey.h"
#include "ui/LinkMessage.h"
#include "ui/PassportPictures.h"
#include "ui/ProgramCursors.h"
#include "ui/StatGradient.h"
#include "ui/ZorCardsButton.h"

namespace {

constexpr int kChatHelpTopic = 1;

// Both roles are set, so labels, which draw with WindowText, and widgets that draw with Text both
// take the colour.
void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette p = widget->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::Text, colour);
  widget->setPalette(p);
}

// A text of the board in its place: the canvas's font, or the largest
// smaller size of it that fits.
void BoardText(TCanvas& canvas, int height, const QColor& colour, const QString& text, const QRect& place) {
  canvas.Font.Height = height;
  canvas.Font.Color = colour;
  canvas.TextOut(place.left(), place.top(), FitCanvasText(canvas, text, place));
}

}  // namespace

// ---- What is sent and shown ------------------------------------------------------------

AnsiText ChatTimeStamp(const QDateTime& now) {
  // A format string, not the locale's own time and date forms: every
  // copy writes and reads one form.
  return now.toString(QStringLiteral("hh:mm:ss_dd.MM.yyyy_")).toStdString() + ProductTitle[0];
}

AnsiText ChatMessageText(const QString& typed) {
  AnsiText text;
  for (const char32_t cp : typed.toUcs4()) {
    const int b = UnicodeToAnsiByte(cp);
    text += b >= 0 && IsPassportChar(static_cast<unsigned char>(b)) ? static_cast<char>(b) : '_';
  }
  return text;
}

QString ChatShownText(const AnsiText& text) {
  AnsiText shown = text;
  for (char& c : shown)
    if (c == '_') c = ' ';
  return Q(AnsiToUtf8(shown));
}

bool PassportAllowsChat() { return RatePassportText(Nick, 1) >= 2 && RatePassportText(City, 2) >= 2; }

// Slot 1 is the top slot. With the newest at the bottom, entry 1 goes to slot 10 (11 - 1) and
// entry 10 to slot 1; otherwise entries keep their slots.
int ChatSlot(int entry, bool newestAtBottom) { return newestAtBottom ? 11 - entry : entry; }

// ---- The form ------------------------------------------------------------------------

TFormChat::TFormChat(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormChat"));
  SetFixedDialogFrame(this, 710, 660);
  SetWindowHelpTopic(this, kChatHelpTopic);
  setMouseTracking(true);

  Label0 = new QLabel(this);
  Label0->setObjectName(QStringLiteral("Label0"));
  Label0->setGeometry(105, 5, 500, 48);
  Label0->setAlignment(Qt::AlignCenter);
  SetTextColour(Label0, Qt::red);
  Panel1 = MakeRedBar(this, QRect(5, 55, 700, 6));
  Image1 = MakeImage(this, "Image1", QRect(5, 5, 48, 48));
  Image2 = MakeImage(this, "Image2", QRect(5, 65, 700, 500));
  Timer1 = new QTimer(this);
  // The timer runs from construction until done(), firing every 15 seconds.
  Timer1->setInterval(15000);
  Button1 = MakeRedButton(this, "Button1", QRect(5, 625, 340, 30));
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  // Label1 sits 2 pixels right of and below Label0 and is translucent, so the two copies of the
  // heading overlap as a red and maroon pair.
  Label1->setGeometry(107, 7, 500, 48);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setAttribute(Qt::WA_TranslucentBackground);
  SetTextColour(Label1, QColor(128, 0, 0));
  Image3 = MakeImage(this, "Image3", QRect(655, 3, 51, 51));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(5, 570, 660, 21);
  // ChatMessageText makes one byte per character, so the sent text is no longer than this limit.
  Edit1->setMaxLength(static_cast<int>(ChatMessageMax));
  KeepToCodePage(Edit1);
  Button2 = MakeRedButton(this, "Button2", QRect(365, 625, 340, 30));
  Button3 = MakeRedButton(this, "Button3", QRect(675, 569, 30, 30));
  Button3->Kontur = false;
  Button3->Glyph = TablePicture(QStringLiteral("GSend"));
  // A glyph without a caption: centred on the face.
  Button3->Layout = TButtonLayout::GlyphBottom;
  CheckBox1 = new QCheckBox(this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setGeometry(5, 605, 340, 17);
  CheckBox2 = new QCheckBox(this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2->setGeometry(365, 605, 340, 17);
  // With no default or auto-default button, Return in Edit1 clicks no button; the event filter
  // sends instead.
  for (TZorCardsButton* b : {Button1, Button2, Button3}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }

  connect(Timer1, &QTimer::timeout, this, &TFormChat::Timer1Timer);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &TFormChat::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TFormChat::SendChatMessage);
  // From code too: a box set to another state counts as a click on it.
  connect(CheckBox1, &QCheckBox::toggled, this, &TFormChat::CheckBox1Click);
  connect(CheckBox2, &QCheckBox::toggled, this, &TFormChat::CheckBox2Click);
  Edit1->installEventFilter(this);
  Image3->OnClick = [this] { Image3Click(); };
  Image3->OnMouseDown = [this](Qt::MouseButton, int, int) { DrawImageButton(*Image3, QStringLiteral("AdvButG"), true); };
  Image3->OnMouseUp = [this](Qt::MouseButton, int, int) { DrawImageButton(*Image3, QStringLiteral("AdvButG"), false); };
  Image3->OnMouseMove = [this](int, int) { DrawImageButton(*Image3, QStringLiteral("AdvButG"), false); };
  Image3->setMouseTracking(true);
  Timer1->start();
  SetChatFonts();
}

void TFormChat::SetChatFonts() {
  const QString small = Q(FontSmall);
  setFont(MakeFont(small, ScaleFontSize(16, "serif")));
  Image2->Canvas.Font.Name = small;
  Image2->Canvas.Font.Height = ScaleFontSize(16, "serif");
  Image2->Canvas.Font.Bold = true;
  SetDesignFont(Edit1, MakeFont(small, ScaleFontSize(20, "serif")));
  for (TZorCardsButton* b : {Button1, Button2}) SetDesignFont(b, MakeFont(small, ScaleFontSize(20, "serif"), true));
  for (QLabel* l : {Label0, Label1}) SetDesignFont(l, MakeFont(small, ScaleFontSize(48, "serif")));
  for (QCheckBox* c : {CheckBox1, CheckBox2}) SetDesignFont(c, MakeFont(small, ScaleFontSize(16, "serif")));
}

void TFormChat::FormShow() {
  SetArrowCursor(this);
  for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button2, Button3, Image3, CheckBox1, CheckBox2})
    SetHandCursor(w);
  SetControlCursor(Edit1, EditCursors[OwnCursor != 0 ? 1 : 0]);
  setWindowTitle(Text(TxtZorGamesChat));
  Label0->setText(Text(TxtZorGamesChat));
  Label1->setText(Text(TxtZorGamesChat));
  Button1->setText(Text(TxtClose));
  Button2->setText(Text(TxtPersonalData));
  CheckBox1->setText(Text(TxtLastMessageAtBottom));
  CheckBox2->setText(Text(TxtOpenOnNewMessage));
  for (QWidget* w : std::initializer_list<QWidget*>{Label0, Label1, Button1, Button2, CheckBox1, CheckBox2})
    FitControlText(w);
  SetChatFonts();
  DrawImageButton(*Image1, QStringLiteral("GChat048"), false);
  DrawImageButton(*Image3, QStringLiteral("AdvButR"), false);
  DrawChat();
  Edit1->setEnabled(PassportAllowsChat());
  // The boxes start unchecked, so a stored value of 1 fires the toggled handlers. For CheckBox1
  // this saves the settings, draws the board a second time and disables the box until the next
  // timer tick.
  CheckBox1->setChecked(ChatNewestAtBottom != 0);
  CheckBox2->setChecked(AutoChat != 0);
}

void TFormChat::DrawChat() {
  TCanvas& c = Image2->Canvas;
  const int height = c.Font.Height;
  c.Brush.Style = TBrushStyle::Clear;
  c.Pen.Color = QColor(128, 0, 0);
  // Slot s starts at y = 50*(s-1), so slot 10 starts at 450. Each slot has a red-framed 25-pixel
  // header row over a blue-framed text row.
  for (int s = 1; s <= 10; ++s) {
    const int t = 50 * (s - 1);
    c.Pen.Color = QColor(128, 0, 0);
    DrawFrame(0, t, 699, t + 24, c);
    StatGradientRect(QColor(255, 200, 200), Qt::white, 1, t + 1, 699, t + 24, c);
    c.Pen.Color = QColor(0, 0, 128);
    DrawFrame(0, t + 25, 699, t + 49, c);
    StatGradientRect(QColor(200, 200, 255), Qt::white, 1, t + 26, 699, t + 49, c);
  }
  c.Brush.Style = TBrushStyle::Clear;
  bool ok = false;
  const TZorRecordList board = LoadWorldTopTen(TopTenAddr, ChatGameId, ok);
  // On a failed load only the no-connect text is drawn, and ChatTopNumber keeps its value.
  if (!ok) {
    c.Font.Height = height;
    c.Font.Color = Qt::red;
    const QString text = Text(TxtNoConnect);
    FitCanvasFont(c, text, QRect(0, 4, 700, 20));
    DrawTextCentered(text, 0, 700, 4, c);
    c.Font.Height = height;
    Image2->Refresh();
    return;
  }
  const QImage& mark = TablePicture(QStringLiteral("GNew"));
  // The board is read as one list: every text of every message in one
  // family that has all their letters and in one size.
  struct TBoardText {
    QColor Colour;
    TGroupText Text;
  };
  std::vector<TBoardText> texts;
  for (int i = 1; i <= 10; ++i) {
    const TZorRecord& r = board[static_cast<size_t>(i)];
    // A nick of "#" marks an empty place.
    if (r.Nick == "#") continue;
    const int t = 50 * (ChatSlot(i, ChatNewestAtBottom != 0) - 1);
    texts.push_back({Qt::red, {QString::number(r.Score) + QLatin1Char('.'), QRect(5, t + 4, 54, 20)}});
    DrawCountryFlag(r.Country, 60, t + 6, c);
    DrawSexIcon(r.R07, 80, t + 4, c);
    const QString header = ChatShownText(r.City) + QStringLiteral(" : ") + ChatShownText(r.R09) +
                           QLatin1Char(' ') + Q(AnsiToUtf8(r.R08)) + QStringLiteral(" : ") + Q(AnsiToUtf8(r.Nick));
    texts.push_back({QColor(128, 0, 0), {header, QRect(105, t + 4, 543, 20)}});
    texts.push_back({QColor(0, 0, 128), {ChatShownText(r.R10), QRect(5, t + 29, 643, 20)}});
    // Only messages numbered above ChatSeenNumber get the new mark, on both of their rows.
    if (r.Score > ChatSeenNumber) {
      c.Draw(650, t + 5, mark);
      c.Draw(650, t + 30, mark);
    }
  }
  // Fitting the group may change the font name as well as the height, so both are put back
  // afterwards for the next drawing.
  const QString name = c.Font.Name;
  std::vector<TGroupText> group;
  for (const TBoardText& t : texts) group.push_back(t.Text);
  FitCanvasGroup(c, group);
  const int shared = c.Font.Height;
  for (const TBoardText& t : texts) BoardText(c, shared, t.Colour, t.Text.Text, t.Text.Place);
  c.Font.Name = name;
  c.Font.Height = height;
  // ChatTopNumber is 0 when the first place is empty.
  ChatTopNumber = board[1].Nick == "#" ? 0 : board[1].Score;
  Image2->Refresh();
}

// Sending disables Edit1 and a layout switch disables CheckBox1, so both come back only here, up
// to 15 seconds later, and Edit1 only while the passport still allows chat.
void TFormChat::Timer1Timer() {
  Image3->show();
  Edit1->setEnabled(PassportAllowsChat());
  CheckBox1->setEnabled(true);
}

void TFormChat::Image3Click() {
  DrawChat();
  Image3->hide();
}

// The passport dialog may change Nick or City, so the edit is judged again afterwards.
void TFormChat::Button2Click() {
  PlayOpenSound();
  if (PassportOpener) PassportOpener();
  Edit1->setEnabled(PassportAllowsChat());
}

void TFormChat::CheckBox1Click() {
  ChatNewestAtBottom = CheckBox1->isChecked() ? 1 : 0;
  SaveChatIni();
  DrawChat();
  // Disabled until Timer1 fires next, so the order can be switched at most once per tick.
  CheckBox1->setEnabled(false);
}

void TFormChat::CheckBox2Click() {
  AutoChat = CheckBox2->isChecked() ? 1 : 0;
  SaveChatIni();
}

void TFormChat::SendChatMessage() {
  if (Edit1->text().isEmpty()) return;
  const AnsiText text = ChatMessageText(Edit1->text());
  const AnsiText stamp = ChatTimeStamp(QDateTime::currentDateTime());
  bool read = false, sent = false;
  const TZorRecordList board = LoadWorldTopTen(TopTenAddr, ChatGameId, read);
  // Numbers come from the board; one past the largest number cannot be
  // written, and is never sent.
  const std::optional<int32_t> next = read ? NextRecordNumber(board[1].Score) : std::nullopt;
  if (next) SendWorldRecord(TopTenAddr, Nick, City, CountryCode, Sex, *next, ChatGameId, stamp, text, sent);
  if (!sent) {
    ShowMessageBox(TMsgIcon::Error, LangText(TxtCannotSendMessage));
    return;
  }
  // On success the edit stays disabled until the timer, and the drawn board already holds the new
  // message before the counters are set.
  Edit1->clear();
  Edit1->setEnabled(false);
  Image3->hide();
  DrawChat();
  ChatTopNumber = *next;
  ChatSeenNumber = *next;
  SaveChatIni();
}

void TFormChat::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnMainForm(this);
  // FormShow runs only on the first showing of this form.
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TFormChat::done(int result) {
  // Everything on the board counts as seen.
  ChatSeenNumber = ChatTopNumber;
  // done runs for accept, reject and close alike, so the timer never fires after the board ends.
  Timer1->stop();
  QDialog::done(result);
}

bool TFormChat::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Both Return and the keypad Enter send, and the event is consumed, so the dialog never
    // handles it.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      SendChatMessage();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormChat::mouseMoveEvent(QMouseEvent* event) {
  DrawImageButton(*Image3, QStringLiteral("AdvButR"), false);
  QDialog::mouseMoveEvent(event);
}

// ---- The command ----------------------------------------------------------------------

void OpenChat() {
  PlayOpenSound();
  if (ChatOn == 0) {
    ShowLinkMessage(Text(TxtChatUnavailable), QString(), QString());
    return;
  }
  // One board at a time, however the command is reached.
  if (FormChat) return;
  // Saved before the modal form opens. In menu mode the news and chat signals are redrawn with
  // news from NewsPending and chat off. ChatPending is cleared only after the form is deleted.
  SaveChatIni();
  if (MenuMode != 0) ShowNewsChatSignals(NewsPending != 0, false);
  auto* form = new TFormChat(MainForm);
  FormChat = form;
  form->exec();
  FormChat = nullptr;
  delete form;
  ChatPending = 0;
}
