#include "table/MainForm.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QStyleHints>

#include "base/Rounding.h"
#include "base/Scaling.h"
#include "base/State.h"
#include "base/Words.h"
#include "deal/Bidding.h"
#include "platform/CodePageField.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/TextFit.h"
#include "table/FlyBuffer.h"
#include "table/TableLayout.h"
#include "table/TablePictures.h"
#include "ui/Pictures.h"

namespace {

// A click on a table button takes one step, however often the mouse goes
// down in it: a press that comes within the window system's double-click
// time of the press before it on the same button (the second press of a
// double click, the third of a triple one) counts for nothing. The step of the
// first press is over by then, and the button may already offer the next
// one (the score sheet's "Next game" after "Total of game"), which the
// player has not seen. The times are the window system's, those of the
// presses themselves, so a busy program that takes the clicks late judges
// them as they were made.
class TOneStepPerClick : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const quint64 at = mouse->timestamp();
    const auto within = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const bool sameClick =
        type == QEvent::MouseButtonDblClick || (pressed_ && at >= lastPress_ && at - lastPress_ < within);
    pressed_ = true;
    lastPress_ = at;
    // Without its press the release clicks nothing.
    return sameClick;
  }

 private:
  bool pressed_ = false;
  quint64 lastPress_ = 0;
};

// The chat line. The focus it gets back from a control that goes dark (the
// table button pressed for a step, which Qt passes the focus on from as a
// Tab would) leaves its text and caret as they were: a line edit selects
// its whole text when a Tab brings the focus, and the next key the player
// typed on with would replace what he had typed.
class TChatLine : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason) {
      QLineEdit::focusInEvent(event);
      return;
    }
    QFocusEvent kept(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&kept);
  }
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  Form1 = this;
  MainForm = this;
  setObjectName(QStringLiteral("Form1"));
  // The chat line, disabled when a peer leaves, keeps its text readable.
  KeepDisabledTextsReadable(this);
  // Everything is painted by the window itself or lies on opaque images.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // The table is laid out for the size the program chooses (the window-size
  // rule): the player may minimise the window, never maximise or stretch it.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  MakeScreenControls();
  MakeTableControls();
  Timer1 = new TTimer(this, 20, true);  // runs as long as the window lives

  MakePopupMenu();
  Timer2 = new QTimer(this);
  Timer2->setInterval(55);
  TimerCal = new QTimer(this);
  TimerCal->setInterval(10000);

  // The flight layer lies above every other control.
  FlyLayer = NewImage();
  FlyLayer->setAttribute(Qt::WA_TransparentForMouseEvents);

  NameTableControls();

  SetColor(QColor(192, 192, 192));
  setFixedSize(760, 500);
  // The buttons start in the fonts the settings give; a change of the font
  // settings applies them again.
  ApplyFormFonts();
}

// The title and menu screens' controls, empty and hidden, in the order
// they lie on one another.
void TForm1::MakeScreenControls() {
  Image1 = NewImage();
  ImCaption = NewImage();
  ImElite = NewImage();
  ImageSvLeft = NewImage();
  ImageSvRight = NewImage();
  ImCalL = NewImage();
  ImCalR = NewImage();
  ImageAdvL1 = NewImage();
  ImageAdvL2 = NewImage();
  ImageAdvL3 = NewImage();
  ImageAdvR1 = NewImage();
  ImageAdvR2 = NewImage();
  ImageAdvR3 = NewImage();
  ImRadio = NewImage();
  ImNews = NewImage();
  Button1 = NewButton();
  Button2 = NewButton();
  Button3 = NewButton();
  Button4 = NewButton();
  Button5 = NewButton();
  Button6 = NewButton();
  Button9 = NewButton();
  Button10 = NewButton();
  Button11 = NewButton();
  BMode = NewButton();
  BHistory = NewButton();
  Panel1 = NewLabel();
  Panel2 = NewLabel();
  Panel3 = NewLabel();
  Panel4 = NewLabel();
  RxGIFAn1 = NewLabel();
  RxGIFAn2 = NewLabel();
  RxGIFAnNews = NewLabel();
  RxGIFAnChat = NewLabel();
}

// The table's controls, empty and hidden, in the order they lie on one
// another: the hands, the seat panels, the speech bubbles, the table and
// the rest, the two buttons, the chat line and its button.
void TForm1::MakeTableControls() {
  ImageCards1 = NewImage();
  ImageCards2 = NewImage();
  ImageCards3 = NewImage();
  ImageCards4 = NewImage();
  ImageTab1 = NewImage();
  ImageTab2 = NewImage();
  ImageTab3 = NewImage();
  ImageTab4 = NewImage();
  ImageSay1 = NewImage();
  ImageSay2 = NewImage();
  ImageSay3 = NewImage();
  ImageSay4 = NewImage();
  ImageStol = NewImage();
  ImageKoloda = NewImage();
  ImageKon = NewImage();
  ImageHelp = NewImage();
  ImageMemo = NewImage();
  Button7 = NewButton();
  Button8 = NewButton();
  for (TZorCardsButton* button : {Button7, Button8}) button->installEventFilter(new TOneStepPerClick(button));
  Edit1 = new TChatLine(this);
  Edit1->setMaxLength(15);
  KeepToCodePage(Edit1);
  Edit1->hide();
  connect(Edit1, &QLineEdit::textChanged, Edit1, [this] { FitChatLineFamily(Edit1); });
  BitBtn1 = new QPushButton(this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->hide();
}

// The popup menu's items, empty until the language gives their captions.
void TForm1::MakePopupMenu() {
  PopupMenu1 = new QMenu(this);
  // A pop-up is a window of its own, which the window's readable grey does
  // not reach.
  KeepDisabledTextsReadable(PopupMenu1);
  QAction** items[] = {&GenCount, &Quit, &ChangeName, &MConv, &MSpeed, &Help, &About, &Book, &MRadio, &MChat};
  const char* const itemNames[] = {"GenCount", "Quit", "ChangeName", "MConv", "MSpeed",
                                   "Help",     "About", "Book",      "MRadio", "MChat"};
  for (size_t i = 0; i < std::size(items); ++i) {
    *items[i] = PopupMenu1->addAction(QString());
    (*items[i])->setObjectName(QString::fromLatin1(itemNames[i]));
  }
}

// The table's controls by their names, which the tests and the screenshots
// find them by, and the captions the two table buttons may take.
void TForm1::NameTableControls() {
  const QString names[] = {"ImageCards1", "ImageCards2", "ImageCards3", "ImageCards4", "ImageTab1",   "ImageTab2",
                           "ImageTab3",   "ImageTab4",   "ImageSay1",   "ImageSay2",   "ImageSay3",   "ImageSay4",
                           "ImageStol",   "ImageKoloda", "ImageKon",    "ImageHelp",   "ImageMemo"};
  TImageControl* const images[] = {ImageCards1, ImageCards2, ImageCards3, ImageCards4, ImageTab1, ImageTab2,
                                   ImageTab3,   ImageTab4,   ImageSay1,   ImageSay2,   ImageSay3, ImageSay4,
                                   ImageStol,   ImageKoloda, ImageKon,    ImageHelp,   ImageMemo};
  for (size_t i = 0; i < std::size(images); ++i) images[i]->setObjectName(names[i]);
  Button7->setObjectName(QStringLiteral("Button7"));
  Button8->setObjectName(QStringLiteral("Button8"));
  Button7->OtherCaptions = Button8->OtherCaptions = &TableButtonCaptions;
}

namespace {

// A control's rectangle with its right and bottom borders.
bool OnControl(const QWidget* w, int x, int y) {
  const QRect r = w->geometry();
  return x >= r.left() && x <= r.left() + r.width() && y >= r.top() && y <= r.top() + r.height();
}

}  // namespace

void TForm1::FormMouseMove(int x, int y) {
  for (const QWidget* w : {static_cast<QWidget*>(ImageCards1), static_cast<QWidget*>(ImageCards2),
                           static_cast<QWidget*>(ImageCards3), static_cast<QWidget*>(ImageStol)})
    if (w->isVisible() && OnControl(w, x, y)) return;
  PopupAttached = true;
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  FormMouseMove(at.x(), at.y());
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
  if (PopupAttached) PopupMenu1->popup(event->globalPos());
}

TForm1::~TForm1() {
  // A card search must not outlive the window it reports to.
  if (Form1 == this && OnShutDownRuntime) OnShutDownRuntime();
  if (Form1 == this) Form1 = nullptr;
  if (MainForm == this) MainForm = nullptr;
}

TImageControl* TForm1::NewImage() {
  auto* image = new TImageControl(this);
  image->hide();
  return image;
}

TZorCardsButton* TForm1::NewButton() {
  auto* button = new TZorCardsButton(this);
  button->ColorMouse = QColor(255, 255, 0);
  button->LightFont = true;
  button->GrayDis = true;
  button->SetFontColor(Qt::white);
  button->hide();
  return button;
}

QLabel* TForm1::NewLabel() {
  auto* label = new QLabel(this);
  label->hide();
  return label;
}

TImageControl* TForm1::HandImage(int seat) const {
  switch (seat) {
    case 1: return ImageCards1;
    case 2: return ImageCards2;
    case 3: return ImageCards3;
    case 4: return ImageCards4;
    default: return nullptr;
  }
}

TImageControl* TForm1::TabImage(int seat) const {
  switch (seat) {
    case 1: return ImageTab1;
    case 2: return ImageTab2;
    case 3: return ImageTab3;
    case 4: return ImageTab4;
    default: return nullptr;
  }
}

TImageControl* TForm1::SayImage(int seat) const {
  switch (seat) {
    case 1: return ImageSay1;
    case 2: return ImageSay2;
    case 3: return ImageSay3;
    case 4: return ImageSay4;
    default: return nullptr;
  }
}

TZorCardsButton* TForm1::TableButton(int number) const {
  return number == 7 ? Button7 : number == 8 ? Button8 : nullptr;
}

void TForm1::SetColor(const QColor& color) {
  Color = color;
  QPalette pal = palette();
  pal.setColor(QPalette::Window, color);
  setPalette(pal);
  update();
}

void TForm1::ApplyClientSize() { setFixedSize(TableWidth, TableHeight); }

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (FirstPaintPending && OnFirstShow && !firstShowQueued_) {
    firstShowQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      if (OnFirstShow) OnFirstShow();
    });
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(canClose);
  if (!canClose) {
    event->ignore();
    return;
  }
  event->accept();
  if (OnDestroy) OnDestroy();
}

void TForm1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A card in flight: the table as it was when the flight began.
  if (FlyBufferOn && !FlyBackground.isNull()) {
    p.drawImage(0, 0, FlyBackground);
    return;
  }
  p.fillRect(rect(), Color);
  if (!TitleMode && Background1 != 0 && !BackgroundJpeg.isNull()) p.drawImage(0, 0, BackgroundJpeg);
  if (MenuMode && Background1 != 0) {
    const auto place = [](double k, int b, int size) {
      return static_cast<int>(RoundHalfEven(k * b) + RoundHalfEven((k - 1) * size / 2));
    };
    const int y = place(ScaleYFactor, 290, 200);
    if (!MenuPng1.isNull()) p.drawImage(place(ScaleXFactor, 7, 160), y, MenuPng1);
    if (!MenuPng2.isNull()) p.drawImage(place(ScaleXFactor, 592, 160), y, MenuPng2);
  }
}

// ---- Layout ---------------------------------------------------------------------------

void HideTableControls() {
  TForm1* f = Form1;
  if (!f) return;
  f->Timer1->SetInterval(20);
  for (QWidget* w : std::initializer_list<QWidget*>{
           f->Button7, f->Button8, f->ImageCards1, f->ImageCards2, f->ImageCards3, f->ImageCards4, f->ImageTab1,
           f->ImageTab2, f->ImageTab3, f->ImageTab4, f->ImageSay1, f->ImageSay2, f->ImageSay3, f->ImageSay4,
           f->ImageKoloda, f->ImageStol, f->ImageKon, f->ImageHelp, f->ImageMemo, f->Edit1, f->BitBtn1})
    w->hide();
}

// ---- Fonts ----------------------------------------------------------------------------

namespace {

// The chat line's design font, which the family of its text is found for.
constexpr const char* kChatLineDesign = "morvChatLineDesign";

}  // namespace

void FitChatLineFamily(QLineEdit* edit) {
  const QVariant design = edit->property(kChatLineDesign);
  if (!design.isValid()) return;
  QFont font = FontWithLettersOf(design.value<QFont>(), {edit->text()});
  // As tall as its font's line needs (a family with Cyrillic letters has a
  // taller one), and wholly inside the table: where the room under the
  // message panel is too low for that line, the font comes down, never
  // below the legible size.
  if (edit->font() != font) edit->setFont(font);
  while (edit->sizeHint().height() > ChatLineRoom() && font.pixelSize() > Scale(LegiblePixels)) {
    font.setPixelSize(font.pixelSize() - 1);
    edit->setFont(font);
  }
  const int height = edit->sizeHint().height();
  const QRect place(edit->x(), ChatLineTop(height), edit->width(), height);
  if (edit->geometry() != place) edit->setGeometry(place);
  // Its word, where it must be smaller than the line, is as legible as the
  // line's own text may be.
  SetRefusalWordLegible(edit, Scale(LegiblePixels));
}

void SetChatLineFont(int pixelHeight) {
  if (!Form1) return;
  QLineEdit* edit = Form1->Edit1;
  const QFont design = MakeFont(QString::fromStdString(FontSmall), pixelHeight);
  if (edit->property(kChatLineDesign).value<QFont>() != design) edit->setProperty(kChatLineDesign, design);
  FitChatLineFamily(edit);
}

void FormFontSteps(TSteps& steps) {
  steps.push_back([] {
    TForm1* f = Form1;
    if (!f) return;
    const long double k = WindowSize == 1 ? 1.0L : 0.9L;
    const int large =
        RoundToInt(static_cast<long double>(ScaleFontSize(20, "decor")) * static_cast<long double>(ScaleFactor) * k);
    const QFont buttons = MakeFont(QString::fromStdString(FontLarge), large, true);
    for (QWidget* w : std::initializer_list<QWidget*>{f->Button6, f->Button9, f->Button10, f->Button11, f->BMode,
                                                      f->BHistory, f->Button7, f->Button8})
      w->setFont(buttons);
    QFont slotFont;
    if (WindowSize == 1) {
      slotFont = MakeFont(QString::fromStdString(FontSpecial1), ScaleFontSize(11, "fixed"));
    } else {
      const int size = RoundToInt(16.0L * static_cast<long double>(ScaleFactor));
      slotFont = MakeFont(QString::fromStdString(FontSpecial2), ScaleFontSize(size, "conew"), true);
    }
    slotFont.setFixedPitch(true);
    slotFont.setStyleHint(QFont::Monospace);
    for (QWidget* w : std::initializer_list<QWidget*>{f->Button1, f->Button2, f->Button3, f->Button4, f->Button5})
      w->setFont(slotFont);
    for (QWidget* w : std::initializer_list<QWidget*>{f->Panel1, f->Panel2, f->Panel3, f->Panel4})
      SetDesignFont(w, slotFont);
  });
  steps.push_back([] {
    for (const auto& hook : FormFontHooks)
      if (hook) hook();
  });
}

void ApplyFormFonts() {
  TSteps steps;
  FormFontSteps(steps);
  RunSteps(steps);
}

// ---- The table's buttons ------------------------------------------------------------------

QStringList TableButtonCaptions() {
  const auto q = [](const UText& text) { return QString::fromStdString(text); };
  QStringList captions = {QStringLiteral("Ok")};
  for (const TWordEntry* entry : {&TxtToBegin, &TxtOpenTalon, &TxtDiscardCards, &TxtPlayRaspasy, &TxtInBright,
                                  &TxtInDark, &TxtTotalOfGame, &TxtWhist, &TxtPass, &TxtNextGame, &TxtExitToMenu})
    captions << q(LangText(*entry));
  for (int code = 1; code <= 26; ++code) captions << q(LangText(TxtToPlay) + ContractName(static_cast<TBidCode>(code)));
  return captions;
}

// ---- Colour ---------------------------------------------------------------------------

QColor TableColor(int background1, int background2) {
  static const QColor colours[7] = {ClGreen, ClMaroon, ClBrown, ClOlive, ClTeal, ClNavy, ClPurple};
  if (background1 == 0) return ClGreen;
  return background2 >= 0 && background2 <= 6 ? colours[background2] : ClGreen;
}

void ApplyTableColor() {
  if (Form1) Form1->SetColor(TableColor(Background1, Background2));
}
