#include "dialogs/OptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <array>

#include "base/Scaling.h"
#include "base/State.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "dialogs/SpeedDialog.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/GifLabel.h"
#include "platform/GroupFrame.h"
#include "platform/ImageControl.h"
#include "platform/QtText.h"
#include "platform/RadioGroup.h"
#include "platform/TextFit.h"
#include "rules/Cards.h"
#include "screens/FormPassword.h"
#include "table/MainForm.h"
#include "shell/MenuHandlers.h"
#include "screens/MenuScreen.h"
#include "table/OpenersAndHooks.h"
#include "table/TableDecor.h"
#include "table/TableDraw.h"
#include "table/TableLayout.h"
#include "table/TablePanels.h"
#include "table/TablePictures.h"
#include "shell/WindowCommands.h"
#include "ui/CanvasRoutines.h"
#include "ui/CardDeck.h"
#include "ui/CardDraw.h"
#include "ui/HelpKey.h"
#include "ui/MessageBoxText.h"
#include "ui/PassportPictures.h"
#include "ui/ProgramCursors.h"
#include "ui/SongAndVoice.h"
#include "ui/ZorCardsButton.h"

namespace {

// The names of the face sets 0..39.
constexpr std::array<const TWordEntry*, 40> kFaceNames = {
    &TxtDeckName01, &TxtDeckName02, &TxtDeckName03, &TxtDeckName04, &TxtDeckName05, &TxtDeckName06,
    &TxtDeckName07, &TxtDeckName08, &TxtDeckName09, &TxtDeckName10, &TxtDeckName11, &TxtDeckName12,
    &TxtDeckName13, &TxtDeckName14, &TxtDeckName15, &TxtDeckName16, &TxtDeckName17, &TxtDeckName18,
    &TxtDeckName19, &TxtDeckName20, &TxtDeckName21, &TxtDeckName22, &TxtDeckName23, &TxtDeckName24,
    &TxtDeckName25, &TxtDeckName26, &TxtDeckName27, &TxtDeckName28, &TxtDeckName29, &TxtDeckName30,
    &TxtDeckName31, &TxtDeckName32, &TxtDeckName33, &TxtDeckName34, &TxtDeckName35, &TxtDeckName36,
    &TxtDeckName37, &TxtDeckName38, &TxtDeckName39, &TxtDeckName40};

// The names of the back sets 0..12: the first three share their names with
// face sets.
constexpr std::array<const TWordEntry*, 13> kBackNames = {
    &TxtDeckName01, &TxtDeckName02, &TxtDeckName24, &TxtDeckName41, &TxtDeckName42, &TxtDeckName43, &TxtDeckName44,
    &TxtDeckName45, &TxtDeckName46, &TxtDeckName47, &TxtDeckName48, &TxtDeckName49, &TxtDeckName50};

constexpr std::array<const TWordEntry*, 10> kBackgroundNames = {
    &TxtBackgroundName01, &TxtBackgroundName02, &TxtBackgroundName03, &TxtBackgroundName04, &TxtBackgroundName05,
    &TxtBackgroundName06, &TxtBackgroundName07, &TxtBackgroundName08, &TxtBackgroundName09, &TxtBackgroundName10};

constexpr std::array<const TWordEntry*, 7> kColourNames = {&TxtGreen,     &TxtRed,      &TxtOrange, &TxtYellow,
                                                           &TxtLightBlue, &TxtDarkBlue, &TxtViolet};

constexpr std::array<const TWordEntry*, 5> kWindowSizeNames = {&TxtSmallWindow, &TxtFullScreen, &TxtAverageWindow1,
                                                               &TxtAverageWindow2, &TxtLargeWindow};

// The language list's flags: the European flags of the United Kingdom,
// Russia and Germany.
constexpr std::array<int, 3> kLanguageFlags = {48, 1, 16};

// The face sets' style flags (the flags of ImageList1): 0 United Kingdom,
// 1 Russia, 2 Germany.
int FaceStyleFlag(int faceSet) {
  if (faceSet == 27 || (faceSet >= 32 && faceSet <= 39)) return 1;
  if (faceSet >= 29 && faceSet <= 31) return 2;
  return 0;
}

const QImage& StyleFlagPicture(int flag) {
  static const char* const names[3] = {"Flag16Eng", "Flag16Rus", "Flag16Deu"};
  return TablePicture(QLatin1String(names[flag >= 0 && flag <= 2 ? flag : 0]));
}

// The font slot's name and scale.
struct TFontSlot {
  UText* Name;
  int32_t* Scale;
};
TFontSlot FontSlot(int slot) {
  switch (slot) {
    case 1: return {&FontSmall, &FontSmallScale};
    case 2: return {&FontSpecial1, &FontSpecial1Scale};
    case 3: return {&FontSpecial2, &FontSpecial2Scale};
    default: return {&FontLarge, &FontLargeScale};
  }
}

// Writes entry i of a list, adding it when the list is shorter.
void SetEntry(QComboBox* list, int i, const QString& text) {
  if (i < list->count())
    list->setItemText(i, text);
  else
    list->addItem(text);
}

// Selects an entry from code: no change handler runs.
void Select(QComboBox* list, int entry) { list->setCurrentIndex(entry >= 0 && entry < list->count() ? entry : -1); }

QComboBox* NewList(QWidget* parent, const char* name, const QRect& place, int entries, int shown) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QLatin1String(name));
  // A list is as high as its font needs; its place and width are fixed.
  list->setGeometry(place);
  list->setMaxVisibleItems(shown);
  for (int i = 0; i < entries; ++i) list->addItem(QString());
  list->setCurrentIndex(-1);
  return list;
}

QCheckBox* NewBox(QWidget* parent, const char* name, const QRect& place) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setGeometry(place);
  return box;
}

// A list's height follows its font, as the lists of the window system the
// dialog was laid out for do; its place and width stay.
void FitListHeight(QWidget* list, int designHeight) {
  list->resize(list->width(), std::max(designHeight, list->sizeHint().height()));
}

// Tabs with half the style's room either side of their captions: six of
// them side by side keep a size that can be read.
class TNarrowTabsStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_TabBarTabHSpace ? value / 2 : value;
  }
};

// The page control is as wide as the column of the flag, the animation and
// "Ok" to its right leaves it: the six captions need the room side by side.
constexpr int kPagesWidth = 327;
constexpr QRect kGifPlace(346, 75, 90, 120);

}  // namespace

// ---- The window -------------------------------------------------------------------------

TFormOptions::TFormOptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormOptions"));
  SetFixedDialogFrame(this, 450, 242);
  SetWindowHelpTopic(this, OptionsHelpTopic);

  MakePagesAndButton();
  MakeGeneralTab();
  MakeCardsTab();
  MakeDecksTab();
  MakeGameTab();
  MakeFontsTab();
  MakeBackgroundTab();
  ConnectHandlers();

  // The large-font slot is the one shown until the player picks another.
  Select(ComboBoxFont, 0);
  ApplyFonts();
  FormCreate();
}

// The page control with its six tabs, and beside it the flag, the animation
// and "Ok".
void TFormOptions::MakePagesAndButton() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(8, 8, kPagesWidth, 225);
  auto* tabsStyle = new TNarrowTabsStyle;
  tabsStyle->setParent(this);
  PageControl1->tabBar()->setStyle(tabsStyle);
  QWidget** sheets[6] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5, &TabSheet6};
  for (int t = 0; t < 6; ++t) {
    *sheets[t] = new QWidget;
    (*sheets[t])->setObjectName(QStringLiteral("TabSheet%1").arg(t + 1));
    PageControl1->addTab(*sheets[t], QString());
  }

  ImFlag = new TImageControl(this);
  ImFlag->setObjectName(QStringLiteral("ImFlag"));
  ImFlag->SetBounds(341, 5, 100, 68);
  RxGIFAn1 = new QLabel(this);
  RxGIFAn1->setObjectName(QStringLiteral("RxGIFAn1"));
  RxGIFAn1->setGeometry(kGifPlace);
  Button1 = MakeRedButton(this, "Button1", QRect(346, 200, 90, 30));
  Button1->setText(QStringLiteral("Ok"));  // the same in every language
  Button1->setDefault(true);
}

// General: language, window size, network play, and the sound group with
// the card speed and passport buttons.
void TFormOptions::MakeGeneralTab() {
  ComboBoxLan = NewList(TabSheet1, "ComboBoxLan", QRect(3, 12, 133, 22), 0, 3);
  {
    for (int lang = 0; lang < 3; ++lang) {
      const QImage flag = CountryFlag(1, kLanguageFlags[static_cast<size_t>(lang)]);
      ComboBoxLan->addItem(QIcon(QPixmap::fromImage(flag)), QString::fromUtf8(TxtLanguageNames[static_cast<size_t>(lang)]));
    }
    ComboBoxLan->setIconSize(QSize(CountryFlagWidth, CountryFlagHeight));
    ComboBoxLan->setCurrentIndex(-1);
  }
  ComboBoxWSize = NewList(TabSheet1, "ComboBoxWSize", QRect(153, 15, 146, 21), 5, 5);
  CheckBoxNet = NewBox(TabSheet1, "CheckBoxNet", QRect(165, 42, 116, 17));
  GroupBox1 = new TGroupFrame(TabSheet1);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(5, 70, 306, 116);
  CheckBox1 = NewBox(GroupBox1, "CheckBox1", QRect(10, 15, 180, 17));
  CheckBox2 = NewBox(GroupBox1, "CheckBox2", QRect(10, 35, 180, 17));
  CheckBox3 = NewBox(GroupBox1, "CheckBox3", QRect(10, 55, 180, 17));
  CheckBox4 = NewBox(GroupBox1, "CheckBox4", QRect(10, 75, 180, 17));
  CheckBoxCur = NewBox(GroupBox1, "CheckBoxCur", QRect(10, 95, 180, 17));
  Button3 = MakeRedButton(GroupBox1, "Button3", QRect(175, 20, 100, 30));
  Button4 = MakeRedButton(GroupBox1, "Button4", QRect(175, 55, 100, 30));
  // Their design font until the font settings give theirs.
  for (TZorCardsButton* b : {Button3, Button4}) b->setFont(MakeFont(Q(FontLarge), 13, true));
}

// Cards: the face sets with their style flag and sample.
void TFormOptions::MakeCardsTab() {
  ComboBox1 = NewList(TabSheet2, "ComboBox1", QRect(26, 15, 275, 21), 40, 35);
  ImageFlag = new TImageControl(TabSheet2);
  ImageFlag->setObjectName(QStringLiteral("ImageFlag"));
  ImageFlag->SetBounds(5, 21, 16, 11);
  Image1 = new TImageControl(TabSheet2);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->SetBounds(20, 70, 260, 96);
}

// Decks: the back sets and whether the back stays or changes.
void TFormOptions::MakeDecksTab() {
  // As wide as the face list: the two set lists are read as one kind.
  ComboBox2 = NewList(TabSheet3, "ComboBox2", QRect(26, 15, 275, 21), 13, 20);
  RadioGroup2 = new TRadioGroup(TabSheet3);
  RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
  RadioGroup2->setGeometry(20, 75, 260, 80);
  RadioGroup2->SetItems(QStringList(3, QString()));
}

// Game: who helps the declarer of misère or ten.
void TFormOptions::MakeGameTab() {
  RadioGroup4 = new TRadioGroup(TabSheet4);
  RadioGroup4->setObjectName(QStringLiteral("RadioGroup4"));
  RadioGroup4->setGeometry(5, 50, 291, 80);
  RadioGroup4->SetItems(QStringList(3, QString()));
}

// Fonts: the slot, its font and scale, the button that brings back the
// default fonts, and the warning.
void TFormOptions::MakeFontsTab() {
  // The two lists wider than designed: the font list names a family that
  // is not installed as such, in the size of the lists beside it.
  ComboBoxFont = NewList(TabSheet5, "ComboBoxFont", QRect(8, 15, 290, 21), 4, 4);
  FontComboBox1 = new QFontComboBox(TabSheet5);
  FontComboBox1->setObjectName(QStringLiteral("FontComboBox1"));
  FontComboBox1->setGeometry(8, 45, 290, 20);
  FontComboBox1->setEditable(false);
  Label2 = new QLabel(TabSheet5);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(5, 75, 95, 25);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SpinEdit1 = new QSpinBox(TabSheet5);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setGeometry(103, 76, 60, 22);
  SpinEdit1->setRange(50, 150);
  SpinEdit1->setValue(100);
  Button2 = new QPushButton(TabSheet5);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(170, 75, 141, 25);
  Label1 = new QLabel(TabSheet5);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(5, 103, 306, 64);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setWordWrap(true);
  {
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label1->setPalette(pal);
  }
}

// Background: the picture and the colour of the table.
void TFormOptions::MakeBackgroundTab() {
  GroupBoxBG = new TGroupFrame(TabSheet6);
  GroupBoxBG->setObjectName(QStringLiteral("GroupBoxBG"));
  GroupBoxBG->setGeometry(50, 25, 201, 141);
  ComboBoxBG1 = NewList(GroupBoxBG, "ComboBoxBG1", QRect(10, 40, 181, 21), 6, 10);
  ComboBoxBG2 = NewList(GroupBoxBG, "ComboBoxBG2", QRect(10, 85, 181, 21), 7, 7);
}

// Every control to its handler.
void TFormOptions::ConnectHandlers() {
  // Boxes and radio groups act on every change of state; lists only on the
  // player's choice.
  connect(CheckBox1, &QCheckBox::toggled, this, &TFormOptions::CheckBox1Click);
  connect(CheckBox2, &QCheckBox::toggled, this, &TFormOptions::CheckBox2Click);
  connect(CheckBox3, &QCheckBox::toggled, this, &TFormOptions::CheckBox3Click);
  connect(CheckBox4, &QCheckBox::toggled, this, &TFormOptions::CheckBox4Click);
  connect(CheckBoxCur, &QCheckBox::toggled, this, &TFormOptions::CheckBoxCurClick);
  connect(CheckBoxNet, &QCheckBox::toggled, this, &TFormOptions::CheckBoxNetClick);
  CheckBoxCur->installEventFilter(this);
  connect(RadioGroup2, &TRadioGroup::Click, this, &TFormOptions::RadioGroup2Click);
  connect(RadioGroup4, &TRadioGroup::Click, this, &TFormOptions::RadioGroup4Click);
  connect(ComboBoxLan, &QComboBox::activated, this, &TFormOptions::ComboBoxLanChange);
  connect(ComboBoxWSize, &QComboBox::activated, this, &TFormOptions::ComboBoxWSizeChange);
  connect(ComboBox1, &QComboBox::activated, this, &TFormOptions::ComboBox1Change);
  connect(ComboBox2, &QComboBox::activated, this, &TFormOptions::ComboBox2Change);
  connect(ComboBoxFont, &QComboBox::activated, this, &TFormOptions::ComboBoxFontChange);
  connect(FontComboBox1, &QComboBox::activated, this, &TFormOptions::FontComboBox1Change);
  // The scale box, as an edit, reports every value it takes, typed or set.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, &TFormOptions::SpinEdit1Change);
  connect(ComboBoxBG1, &QComboBox::activated, this, &TFormOptions::ComboBoxBG1Change);
  connect(ComboBoxBG2, &QComboBox::activated, this, &TFormOptions::ComboBoxBG2Change);
  connect(Button1, &QPushButton::clicked, this, &TFormOptions::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFormOptions::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TFormOptions::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TFormOptions::Button4Click);
}

void TFormOptions::ApplyFonts() {
  const QFont buttons = MakeFont(Q(FontLarge), ScaleFontSize(20, "decor"), true);
  for (TZorCardsButton* b : {Button1, Button3, Button4}) b->setFont(buttons);
  // The page control passes its font on to everything on its tabs that has
  // none of its own.
  const QFont small = MakeFont(Q(FontSmall), ScaleFontSize(16, "serif"));
  PageControl1->setFont(small);
  for (QWidget* sheet : {TabSheet1, TabSheet2, TabSheet3, TabSheet4}) sheet->setFont(small);
  // Our fonts are wider than the ones the tabs were laid out for: each text
  // is drawn in the largest size of the small font that fits its place.
  for (QWidget* control : TextControls()) SetDesignFont(control, small);
  // The sound group's boxes are read as one list: one size for all five.
  SetGroupDesignFont({CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBoxCur}, small);
  // The face and back lists of the Cards and Decks tabs, too.
  SetGroupDesignFont({ComboBox1, ComboBox2}, small);
  // Each language is named in its own letters, in one family that has them.
  QStringList languages;
  for (int i = 0; i < ComboBoxLan->count(); ++i) languages << ComboBoxLan->itemText(i);
  SetDesignFont(ComboBoxLan, FontWithLettersOf(small, languages));
  SetDesignFont(SpinEdit1, small);
  for (QWidget* list : std::initializer_list<QWidget*>{ComboBoxLan, ComboBoxWSize, ComboBox1, ComboBox2, ComboBoxFont,
                                                       FontComboBox1, SpinEdit1, ComboBoxBG1, ComboBoxBG2})
    FitListHeight(list, list == FontComboBox1 ? 20 : list == SpinEdit1 ? 22 : 21);
  // The font list fits its one family shown to the height it now has.
  FitControlText(FontComboBox1);
  PlaceControls();
  FitTabs();
}

// The lists are as tall as their font needs, and a caption's line as tall
// as its letters: what stands below them moves down, where the design's
// place would leave it under them, and no further.
void TFormOptions::PlaceControls() {
  constexpr int kGap = 3;
  // General: the network box under the window sizes, the sound group under
  // it, its boxes under its caption's line, sharing the rest.
  CheckBoxNet->move(CheckBoxNet->x(), std::max(42, ComboBoxWSize->geometry().bottom() + 1 + kGap));
  GroupBox1->move(GroupBox1->x(), std::max(70, CheckBoxNet->geometry().bottom() + 1 + kGap));
  const QList<QCheckBox*> boxes = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBoxCur};
  const int first = std::max(15, QFontMetrics(DesignFont(GroupBox1)).height() + 1);
  const int step = std::min(20, (GroupBox1->height() - 2 - first) / static_cast<int>(boxes.size()));
  // Each box takes its whole row: our fonts' lines are taller than 17; and
  // as far across as the frame leaves it, up to the card buttons beside the
  // rows they stand at.
  for (int i = 0; i < boxes.size(); ++i) {
    const QRect row(10, first + i * step, GroupBox1->width() - 10 - kGap - 3, step);
    int right = row.right();
    for (const QWidget* b : {static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button4)})
      if (b->geometry().top() <= row.bottom() && b->geometry().bottom() >= row.top())
        right = std::min(right, b->geometry().left() - 1 - kGap);
    boxes[i]->setGeometry(row.left(), row.top(), right - row.left() + 1, row.height());
  }
  // Decks and Game: each radio group as tall as its caption and its three
  // items need in their font, at the least as designed.
  RadioGroup2->resize(RadioGroup2->width(), std::max(80, RadioGroup2->DesignHeight()));
  RadioGroup4->resize(RadioGroup4->width(), std::max(80, RadioGroup4->DesignHeight()));
  // Fonts: the two lists one under the other, the scale's title, its box
  // and the button in one row, the warning under them.
  FontComboBox1->move(FontComboBox1->x(), std::max(45, ComboBoxFont->geometry().bottom() + 1 + kGap));
  const int rowTop = std::max(75, FontComboBox1->geometry().bottom() + 1 + kGap);
  const int rowHeight = std::max(25, SpinEdit1->height());
  Label2->setGeometry(5, rowTop, 95, rowHeight);
  SpinEdit1->move(103, rowTop + (rowHeight - SpinEdit1->height()) / 2);
  Button2->setGeometry(170, rowTop, 141, rowHeight);
  Label1->move(Label1->x(), rowTop + rowHeight + kGap);
}

QList<QWidget*> TFormOptions::TextControls() const {
  return {ComboBoxLan,  ComboBoxWSize, CheckBoxNet,   GroupBox1, CheckBox1, CheckBox2,   CheckBox3,
          CheckBox4,    CheckBoxCur,   ComboBox1,     ComboBox2, RadioGroup2, RadioGroup4, ComboBoxFont,
          FontComboBox1, Label2,       Button2,       Label1,    GroupBoxBG, ComboBoxBG1, ComboBoxBG2};
}

void TFormOptions::FitTexts() {
  for (QWidget* control : TextControls()) FitControlText(control);
  FitTabs();
}

void TFormOptions::FitTabs() {
  QTabBar* bar = PageControl1->tabBar();
  // A caption cut short or scrolled out of sight is no caption: the tabs
  // take their whole captions, and the font is what gives way.
  bar->setElideMode(Qt::ElideNone);
  QFont chosen = PageControl1->font();
  bar->setFont(chosen);
  const int strip = PageControl1->width();
  const auto tabsWidth = [bar] {
    int total = 0;
    for (int i = 0; i < bar->count(); ++i) total += bar->tabRect(i).width();
    return total;
  };
  // The pages keep the height their controls were laid out in, down to the
  // lowest control's bottom: the tabs above them may take only the rest.
  int lowest = 0;
  for (const QWidget* sheet : {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5, TabSheet6})
    for (const QWidget* control : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      lowest = std::max(lowest, control->geometry().bottom() + 1);
  const auto pageHeight = [this, bar] {
    QStyleOptionTabWidgetFrame option;
    option.initFrom(PageControl1);
    option.lineWidth = PageControl1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, PageControl1);
    option.shape = bar->shape();
    option.tabBarSize = QSize(PageControl1->width(), bar->sizeHint().height());
    option.rect = PageControl1->rect();
    return PageControl1->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, PageControl1).height();
  };
  // The largest size in which the six tabs, side by side, fit the strip
  // (the short captions leave room to the long ones) and leave the pages
  // their height: one pixel at a time, as hinting makes neighbouring sizes'
  // widths uneven.
  while ((tabsWidth() > strip || pageHeight() < lowest) && chosen.pixelSize() > 1) {
    chosen.setPixelSize(chosen.pixelSize() - 1);
    bar->setFont(chosen);
  }
  // The pages take their place under the tabs now.
  QEvent layout(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(PageControl1, &layout);
}

// ---- Screen sizes ---------------------------------------------------------------------------

void TFormOptions::ApplyScreenSize(int screenWidth, int screenHeight) {
  NoAverageWindow1 = !WindowSizeOffered(3, screenWidth, screenHeight);
  NoAverageWindow2 = !WindowSizeOffered(4, screenWidth, screenHeight);
  NoLargeWindow = !WindowSizeOffered(5, screenWidth, screenHeight);
  if (NoLargeWindow && ComboBoxWSize->count() > 4) ComboBoxWSize->removeItem(4);
  if (NoAverageWindow2 && ComboBoxWSize->count() > 3) ComboBoxWSize->removeItem(3);
  if (NoAverageWindow1 && ComboBoxWSize->count() > 2) ComboBoxWSize->removeItem(2);
  // A stored size the screen lacks shows as the largest it offers.
  Select(ComboBoxWSize, std::min(WindowSize - 1, ComboBoxWSize->count() - 1));
}

void TFormOptions::SelectStoredWindowSize(TSteps& steps) {
  Select(ComboBoxWSize, std::min(WindowSize - 1, ComboBoxWSize->count() - 1));
  if (ComboBoxWSize->currentIndex() < 0) Select(ComboBoxWSize, 0);
  WindowSizeChangeSteps(steps, false);
}

void TFormOptions::ComboBoxWSizeChange() {
  TSteps steps;
  WindowSizeChangeSteps(steps, true);
  RunSteps(steps);
}

void TFormOptions::WindowSizeChangeSteps(TSteps& steps, bool withMenu) {
  const int entry = ComboBoxWSize->currentIndex();
  if (entry < 0) return;
  WindowSize = static_cast<Byte>(entry + 1);
  // The table size, the factors, the background, the fonts, the menu laid
  // out, the card size, the faces and backs loaded, the card spacing.
  WindowSizeSteps(steps, withMenu);
  steps.push_back([this] {
    Select(ComboBoxWSize, WindowSize - 1);
    ComboBoxWSize->setToolTip(WindowSize == 2 ? QString()
                                              : QStringLiteral("%1 x %2").arg(TableWidth).arg(TableHeight));
    RefreshMenuButtons();
    ShowLoadedSets();
    // A hidden dialog draws its samples when it is shown (FormShow).
    if (isVisible()) ShowSampleCards();
  });
}

// ---- Showing and closing ----------------------------------------------------------------------

void TFormOptions::FormCreate() { OptionsFirstPaint = true; }

void TFormOptions::FormPaint() {
  if (!OptionsFirstPaint) return;
  OptionsFirstPaint = false;
  PageControl1->setCurrentIndex(0);
}

void TFormOptions::FormShow() {
  ShowOptionsGif();
  Button3->setText(SpeedCaption());
  ShowSampleCards();
  ApplyCursors(true);
  Button4->setEnabled(static_cast<bool>(PassportOpener));
}

void TFormOptions::showEvent(QShowEvent* event) {
  FormShow();
  FormPaint();
  QDialog::showEvent(event);
  if (MainForm) move(MainForm->geometry().center() - QPoint(width() / 2, height() / 2));
}

void TFormOptions::FormKeyPress(int key) {
  if (key == 27) Button1Click();
}

void TFormOptions::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    FormKeyPress(27);
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormOptions::Button1Click() {
  // The animation is made anew at the next showing.
  if (QMovie* movie = RxGIFAn1->movie()) {
    movie->stop();
    RxGIFAn1->clear();
    movie->deleteLater();
  }
  accept();
}

QString TFormOptions::SpeedCaption() const {
  return Text(TxtSpeed) + QStringLiteral(" = ") + QString::number(CardSpeed);
}

// ---- General ------------------------------------------------------------------------------------

void TFormOptions::CheckBox1Click() { SoundOn = CheckBox1->isChecked() ? 1 : 0; }

void TFormOptions::CheckBox2Click() {
  // Filling ticks the box once with music already on: that click is not the
  // player's.
  if (MusicClickGuard != 0) {
    MusicClickGuard = 0;
    return;
  }
  MusicOn = CheckBox2->isChecked() ? 1 : 0;
  if (Form1) PlayMusic(MusicOn != 0, Form1->MediaPlayer1);
}

void TFormOptions::CheckBox3Click() {
  if (MenuMode == 0 || !Form1) return;
  GifOn = CheckBox3->isChecked() ? 1 : 0;
  ShowOptionsGif();
  const std::pair<QLabel*, int> animations[] = {{Form1->RxGIFAn1, GifStill1}, {Form1->RxGIFAn2, GifStill2}};
  for (const auto& [label, still] : animations) {
    QMovie* movie = label->movie();
    if (!movie) continue;
    if (GifOn != 0) {
      movie->jumpToFrame(0);
      movie->start();
    } else {
      movie->stop();
      movie->jumpToFrame(still);
    }
  }
}

void TFormOptions::CheckBox4Click() { FlyCards = CheckBox4->isChecked() ? 1 : 0; }

void TFormOptions::CheckBoxCurClick() {
  OwnCursor = CheckBoxCur->isChecked() ? 1 : 0;
  ApplyCursors(false);
}

void TFormOptions::CheckBoxCurMouseUp() { ApplyCursors(true); }

bool TFormOptions::eventFilter(QObject* watched, QEvent* event) {
  // The mouse released over the cursor box: once its click has been taken,
  // the dialog too shows the cursors just chosen.
  if (watched == CheckBoxCur && event->type() == QEvent::MouseButtonRelease)
    QMetaObject::invokeMethod(this, &TFormOptions::CheckBoxCurMouseUp, Qt::QueuedConnection);
  return QDialog::eventFilter(watched, event);
}

void TFormOptions::CheckBoxNetClick() {
  NetGame = CheckBoxNet->isChecked() ? 1 : 0;
  DrawEliteBanner(NetGame != 0);
  LoadMenuScores(ClubListMode, PlayersFileInUse());
}

void TFormOptions::Button3Click() {
  ShowSpeedDialog();
  Button3->setText(SpeedCaption());
}

void TFormOptions::Button4Click() {
  if (!PassportOpener) return;
  PlayOpenSound();
  PassportOpener();
}

void TFormOptions::ComboBoxLanChange() {
  const int entry = ComboBoxLan->currentIndex();
  if (entry < 0 || entry > 2) return;
  LangIndex = static_cast<Byte>(entry);
  // The fonts follow the language's letters (a stand-in may lack them).
  InstallFontSubstitutes();
  ApplyFormFonts();
  ApplyDialogFonts();
  ApplyOptionsLanguage();
  if (MenuMode != 0) ShowCalendar();
}

// ---- Cards and decks ---------------------------------------------------------------------------------

void TFormOptions::ShowLoadedSets() {
  // A library found missing put the set back to the built-in one: the lists
  // show what is loaded, and the back change follows the back set shown.
  if (ComboBox1->currentIndex() != FaceSet) Select(ComboBox1, FaceSet);
  if (ComboBox2->currentIndex() != BackSet) {
    Select(ComboBox2, BackSet);
    ApplyBackChangeRule();
  }
}

void TFormOptions::ComboBox1Change() {
  const int entry = ComboBox1->currentIndex();
  if (entry < 0) return;
  FaceSet = static_cast<Byte>(entry);
  if (!LoadCardDeck()) {
    FaceSet = 0;
    Select(ComboBox1, 0);
  }
  ShowLoadedSets();
  ShowSampleCards();
}

void TFormOptions::ApplyBackChangeRule() {
  const bool random = BackSet >= 8 && BackSet <= 11;
  if (random) {
    RadioGroup2->SetItemIndex(2);
  } else if (RadioGroup2->ItemIndex() == 2) {
    RadioGroup2->SetItemIndex(0);
  }
  RadioGroup2->ItemButton(0)->setEnabled(!random);
  RadioGroup2->ItemButton(1)->setEnabled(!random);
  RadioGroup2->ItemButton(2)->setEnabled(random);
}

void TFormOptions::ComboBox2Change() {
  const int entry = ComboBox2->currentIndex();
  if (entry < 0) return;
  BackSet = static_cast<Byte>(entry);
  ApplyBackChangeRule();
  if (!LoadCardBacks()) {
    BackSet = 0;
    Select(ComboBox2, 0);
    // The built-in set changes its back by the weekday again.
    ApplyBackChangeRule();
  }
  ShowLoadedSets();
}

void TFormOptions::RadioGroup2Click() { FixedBack = RadioGroup2->ItemIndex() == 1 ? 1 : 0; }

void TFormOptions::RadioGroup4Click() {
  const int item = RadioGroup4->ItemIndex();
  if (item >= 0 && item <= 2) MisereTenHelp = static_cast<Byte>(item);
}

void TFormOptions::ShowSampleCards() {
  // The samples keep the classic size whatever the window size.
  const int32_t width = CardWidth, height = CardHeight;
  const double scale = ScaleFactor;
  CardWidth = 71;
  CardHeight = 96;
  ScaleFactor = 1.0;
  Image1->Picture.fill(palette().color(QPalette::Window));
  const std::vector<TStr2> samples = CardsFromAscii("Jh Qd Kc As");
  for (size_t i = 0; i < samples.size(); ++i) DrawCard(static_cast<int>(63 * i), 0, samples[i], *Image1);
  CardWidth = width;
  CardHeight = height;
  ScaleFactor = scale;
  Image1->update();

  ImageFlag->Picture.fill(palette().color(QPalette::Window));
  {
    QPainter p(&ImageFlag->Picture);
    p.drawImage(0, 0, StyleFlagPicture(FaceStyleFlag(FaceSet)));
  }
  ImageFlag->update();
}

// ---- Fonts -------------------------------------------------------------------------------------------

namespace {

// The font list's entry for a stored family that is not installed.
QString NotInstalledEntry(const QString& family) {
  return family + QStringLiteral(" (") + Text(TxtFontNotInstalled) + QLatin1Char(')');
}

}  // namespace

void TFormOptions::ShowSlotFont(int slot) {
  const TFontSlot s = FontSlot(slot);
  // The list shows the stored family by its name; one that is not
  // installed (drawn in the free font that stands for it) is named first,
  // as such.
  if (!FontNotInstalled.isEmpty()) FontComboBox1->removeItem(0);
  FontNotInstalled.clear();
  const QString stored = Q(*s.Name).trimmed();
  const QStringList installed = QFontDatabase::families();
  const auto found = std::find_if(installed.begin(), installed.end(), [&stored](const QString& family) {
    return family.compare(stored, Qt::CaseInsensitive) == 0;
  });
  const int entry = found == installed.end() ? -1 : FontComboBox1->findText(*found);
  if (entry >= 0) {
    FontComboBox1->setCurrentIndex(entry);
  } else {
    FontNotInstalled = stored;
    FontComboBox1->insertItem(0, NotInstalledEntry(stored));
    FontComboBox1->setCurrentIndex(0);
  }
  FitControlText(FontComboBox1);
  SpinEdit1->setValue(*s.Scale);
}

void TFormOptions::ComboBoxFontChange() { ShowSlotFont(ComboBoxFont->currentIndex()); }

void TFormOptions::FontComboBox1Change() {
  // The family not installed, chosen again, stays as it is stored.
  const QString family =
      !FontNotInstalled.isEmpty() && FontComboBox1->currentIndex() == 0 ? FontNotInstalled : FontComboBox1->currentText();
  if (family.isEmpty()) return;
  *FontSlot(ComboBoxFont->currentIndex()).Name = family.toStdString();
  ApplyFormFonts();
  ApplyDialogFonts();
}

void TFormOptions::SpinEdit1Change() {
  const int value = SpinEdit1->value();
  if (value < 50 || value > 150) return;
  *FontSlot(ComboBoxFont->currentIndex()).Scale = value;
  ApplyFormFonts();
  ApplyDialogFonts();
}

void TFormOptions::Button2Click() {
  const TOptions defaults;
  FontLarge = defaults.FontLarge;
  FontSmall = defaults.FontSmall;
  FontSpecial1 = defaults.FontSpecial1;
  FontSpecial2 = defaults.FontSpecial2;
  FontLargeScale = FontSmallScale = FontSpecial1Scale = FontSpecial2Scale = 100;
  ApplyFormFonts();
  ApplyDialogFonts();
  ComboBoxFontChange();
}

// ---- Background ----------------------------------------------------------------------------------

void TFormOptions::RedrawTableAfterBackground() {
  if (!Form1) return;
  TForm1& f = *Form1;
  f.update();
  RefreshMenuButtons();
  DrawCaptionImage();
  DrawEliteBanner(NetGame != 0);
  ShowCalendar();
  ShowSideIcons();
  // The side pictures of the menu lie on the table too.
  if (MenuMode != 0)
    for (TImageControl* side : {f.ImageSvLeft, f.ImageSvRight}) {
      PaintTableBackground(*side);
      side->Refresh();
    }
  if (ShowNewsChatSignalsHook) ShowNewsChatSignalsHook(NewsPending != 0, ChatPending != 0);
  if (DrawRadioButtonHook) DrawRadioButtonHook();
}

void TFormOptions::ComboBoxBG1Change() {
  const int entry = ComboBoxBG1->currentIndex();
  if (entry < 0) return;
  Background1 = entry + 1;
  if (!LoadBackground()) {
    Background1 = 2;
    Background2 = 0;
    Select(ComboBoxBG1, 1);
    Select(ComboBoxBG2, 0);
  }
  // A picture chosen after none: its colours may be chosen too.
  ComboBoxBG2->setEnabled(true);
  if (ComboBoxBG2->currentIndex() < 0) Select(ComboBoxBG2, Background2);
  ApplyTableColor();
  RedrawTableAfterBackground();
}

void TFormOptions::ComboBoxBG2Change() {
  const int entry = ComboBoxBG2->currentIndex();
  if (entry < 0) return;
  Background2 = entry;
  if (!LoadBackground()) {
    Background1 = 2;
    Background2 = 0;
    Select(ComboBoxBG1, 1);
    Select(ComboBoxBG2, 0);
  }
  ApplyTableColor();
  RedrawTableAfterBackground();
}

// ---- The module's routines ----------------------------------------------------------------------------

void CreateFormOptions() {
  if (!FormOptions) FormOptions = new TFormOptions(MainForm);
}

void ShowOptionsDialog() {
  CreateFormOptions();
  FormOptions->exec();
}

void FillOptionsForm() {
  CreateFormOptions();
  TFormOptions& d = *FormOptions;
  d.CheckBox1->setChecked(SoundOn != 0);
  d.CheckBox2->setChecked(MusicOn != 0);
  d.CheckBox3->setChecked(GifOn != 0);
  d.CheckBox4->setChecked(FlyCards != 0);
  d.CheckBoxCur->setChecked(OwnCursor != 0);
  Select(d.ComboBox1, FaceSet);
  Select(d.ComboBox2, BackSet);
  Select(d.ComboBoxLan, LangIndex);
  ApplyOptionsLanguage();
  d.CheckBoxNet->setChecked(NetGame != 0);
  d.Button3->setText(d.SpeedCaption());

  const bool random = BackSet >= 8 && BackSet <= 11;
  d.RadioGroup2->SetItemIndex(random ? 2 : FixedBack != 0 ? 1 : 0);
  d.RadioGroup2->ItemButton(0)->setEnabled(!random);
  d.RadioGroup2->ItemButton(1)->setEnabled(!random);
  d.RadioGroup2->ItemButton(2)->setEnabled(random);

  Select(d.ComboBoxBG1, Background1 - 1);
  Select(d.ComboBoxBG2, Background2);
  const QSize screen = CurrentScreenAreas().Whole.size();
  d.ApplyScreenSize(screen.width(), screen.height());
  d.ComboBoxBG2->setEnabled(Background1 != 0);

  d.RadioGroup4->setGeometry(5, 50, 291, 80);
  d.RadioGroup4->SetCaption(Text(TxtWhoHelpsMisereTen));
  d.RadioGroup4->SetItems({Text(TxtMan), Text(TxtComputer), Text(TxtEveryManForHimself)});
  d.RadioGroup4->SetItemIndex(MisereTenHelp);
  d.RadioGroup4->show();
}

void ApplyOptionsLanguage() {
  CreateFormOptions();
  TFormOptions& d = *FormOptions;
  d.setWindowTitle(Text(TxtOptions));
  const TWordEntry* tabs[6] = {&TxtGeneral, &TxtCards, &TxtDecks, &TxtGameTab, &TxtFonts, &TxtBgShort};
  for (int t = 0; t < 6; ++t) d.PageControl1->setTabText(t, Text(*tabs[t]));
  d.GroupBox1->SetCaption(Text(TxtMultimedia));
  d.CheckBox1->setText(Text(TxtSound));
  d.CheckBox2->setText(Text(TxtMusic));
  d.CheckBox3->setText(Text(TxtGifAnimation));
  d.CheckBox4->setText(Text(TxtFlyCards));
  d.CheckBoxCur->setText(Text(TxtOwnMouseCursor));
  d.CheckBoxNet->setText(Text(TxtMultiplayer));
  d.Button3->setText(d.SpeedCaption());
  d.Button4->setText(Text(TxtPassport));

  const bool absent[5] = {false, false, NoAverageWindow1, NoAverageWindow2, NoLargeWindow};
  for (int i = 0; i < 5; ++i)
    if (!absent[i]) SetEntry(d.ComboBoxWSize, i, Text(*kWindowSizeNames[static_cast<size_t>(i)]));
  Select(d.ComboBoxWSize, std::min(WindowSize - 1, d.ComboBoxWSize->count() - 1));

  for (int i = 0; i < 40; ++i) SetEntry(d.ComboBox1, i, Text(*kFaceNames[static_cast<size_t>(i)]));
  Select(d.ComboBox1, FaceSet);
  for (int i = 0; i < 13; ++i) SetEntry(d.ComboBox2, i, Text(*kBackNames[static_cast<size_t>(i)]));
  Select(d.ComboBox2, BackSet);
  d.RadioGroup2->SetCaption(Text(TxtModification));
  d.RadioGroup2->SetItemText(0, Text(TxtChangeDecks));
  d.RadioGroup2->SetItemText(1, Text(TxtAlwaysOne));
  d.RadioGroup2->SetItemText(2, Text(TxtRandom));

  SetEntry(d.ComboBoxFont, 0, Text(TxtLargeFont));
  SetEntry(d.ComboBoxFont, 1, Text(TxtSmallFont));
  SetEntry(d.ComboBoxFont, 2, Text(TxtSpecialFont) + QStringLiteral(" 1"));
  SetEntry(d.ComboBoxFont, 3, Text(TxtSpecialFont) + QStringLiteral(" 2"));
  if (!d.FontNotInstalled.isEmpty()) {
    d.FontComboBox1->setItemText(0, NotInstalledEntry(d.FontNotInstalled));
    FitControlText(d.FontComboBox1);
  }
  d.Label2->setText(Text(TxtScalePercent));
  d.Button2->setText(Text(TxtDefault));
  d.Label1->setText(ShownLineBreaks(LangText(TxtFontWarning)));
  d.GroupBoxBG->SetCaption(Text(TxtBackground));
  for (int i = 0; i < 10; ++i) SetEntry(d.ComboBoxBG1, i, Text(*kBackgroundNames[static_cast<size_t>(i)]));
  Select(d.ComboBoxBG1, Background1 - 1);
  for (int i = 0; i < 7; ++i) SetEntry(d.ComboBoxBG2, i, Text(*kColourNames[static_cast<size_t>(i)]));
  Select(d.ComboBoxBG2, Background2);
  d.RadioGroup4->SetCaption(Text(TxtWhoHelpsMisereTen));
  d.RadioGroup4->SetItems({Text(TxtMan), Text(TxtComputer), Text(TxtEveryManForHimself)});
  d.RadioGroup4->SetItemIndex(MisereTenHelp);
  d.FitTexts();
  // The items are new: they take the hand cursor the old ones had.
  for (int i = 0; i < d.RadioGroup4->ItemCount(); ++i)
    SetControlCursor(d.RadioGroup4->ItemButton(i), HandCursors[OwnCursor != 0 ? 1 : 0]);

  if (Form1) {
    TForm1& f = *Form1;
    f.setWindowTitle(Text(ProductTitle));
    const std::pair<TZorCardsButton*, const TWordEntry*> buttons[] = {
        {f.Button6, &TxtNewPlayer}, {f.Button9, &TxtTopTen}, {f.Button10, &TxtOptions},
        {f.Button11, &TxtExit},     {f.BMode, &TxtMode},     {f.BHistory, &TxtHistory}};
    for (const auto& [button, caption] : buttons) button->setText(Text(*caption));
    f.Panel4->setText(Q(ClubHeaderText(ClubListMode)));
    if (TitleMode == 0) {
      DrawCaptionImage();
      DrawEliteBanner(NetGame != 0);
    }
    if (FormPassword) FormPassword->Edit1->setText(Text(TxtDefaultName));
    CaptionPopupMenu();
  }

  d.ImFlag->Picture.fill(d.palette().color(QPalette::Button));
  {
    QPainter p(&d.ImFlag->Picture);
    p.drawImage(0, 0, TablePicture(QStringLiteral("FlagO") + QLatin1String(LangSuffix())));
  }
  d.ImFlag->update();
}

void ApplyCursors(bool withOptionsForm) {
  const int own = OwnCursor != 0 ? 1 : 0;
  const int arrow = ArrowCursors[own], hand = HandCursors[own], edit = EditCursors[own];
  if (withOptionsForm && FormOptions) {
    TFormOptions& d = *FormOptions;
    for (QWidget* w : std::initializer_list<QWidget*>{&d, d.TabSheet1, d.TabSheet2, d.TabSheet3, d.TabSheet4,
                                                      d.TabSheet5, d.TabSheet6, d.GroupBox1, d.RadioGroup2,
                                                      d.GroupBoxBG})
      SetControlCursor(w, arrow);
    for (QWidget* w : std::initializer_list<QWidget*>{
             d.PageControl1, d.Button1, d.Button2, d.Button3, d.Button4, d.ComboBoxLan, d.CheckBoxNet, d.CheckBox1,
             d.CheckBox2, d.CheckBox3, d.CheckBox4, d.CheckBoxCur, d.ComboBoxWSize, d.ComboBox1, d.ComboBox2,
             d.ComboBoxFont, d.FontComboBox1, d.SpinEdit1, d.ComboBoxBG1, d.ComboBoxBG2})
      SetControlCursor(w, hand);
    for (const TRadioGroup* group : {d.RadioGroup2, d.RadioGroup4})
      for (int i = 0; i < group->ItemCount(); ++i) SetControlCursor(group->ItemButton(i), hand);
    // The scale box: its arrows take the hand, its text the edit cursor.
    if (auto* text = d.SpinEdit1->findChild<QLineEdit*>()) SetControlCursor(text, edit);
  }
  if (!Form1) return;
  TForm1& f = *Form1;
  SetControlCursor(&f, arrow);
  for (QWidget* w : std::initializer_list<QWidget*>{f.Button1, f.Button2, f.Button3, f.Button4, f.Button5, f.Button6,
                                                    f.Button7, f.Button8, f.Button9, f.Button10, f.Button11,
                                                    f.BHistory, f.BMode, f.BitBtn1})
    SetControlCursor(w, hand);
  SetControlCursor(f.Edit1, edit);
}

void ShowOptionsGif() {
  if (!FormOptions) return;
  QLabel* gif = FormOptions->RxGIFAn1;
  gif->setGeometry(kGifPlace);
  ShowGifResource(gif, QStringLiteral("GOpt"), GifOn != 0, 35);
  gif->show();
}

void RefreshMenuButtons() {
  if (!Form1) return;
  TForm1& f = *Form1;
  for (QWidget* w : std::initializer_list<QWidget*>{f.Button1, f.Button2, f.Button3, f.Button4, f.Button5, f.Button6,
                                                    f.Button9, f.Button10, f.Button11, f.Panel1, f.Panel2, f.Panel3,
                                                    f.Panel4, f.BHistory, f.BMode})
    w->update();
}
