#include "dialogs/ConvDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "base/State.h"
#include "platform/QtText.h"
#include "rules/GameState.h"
#include "base/Words.h"
#include "dialogs/FormKit.h"
#include "dialogs/Help.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/GroupFrame.h"
#include "platform/RadioGroup.h"
#include "platform/TextFit.h"
#include "ui/ZorCardsButton.h"

namespace {

constexpr int kConvHelpTopic = 8;
constexpr int kCombo = 5;  // CBRaspVz's place in ConvChoices

using THandler = void (TFormConv::*)();
constexpr std::array<THandler, ConvChoiceCount> kHandlers = {
    &TFormConv::RGAnyJumpClick,     &TFormConv::RGAnyMyClick,       &TFormConv::RGAnyOpenPriClick,
    &TFormConv::RGAnyDarkClick,     &TFormConv::RGAnyFirstHodClick, &TFormConv::CBRaspVzChange,
    &TFormConv::RGRaspOpenPriClick, &TFormConv::RGRaspProgClick,    &TFormConv::RGVist1Click,
    &TFormConv::RGVist2Click,       &TFormConv::RGVist3Click,       &TFormConv::RGVist4Click,
    &TFormConv::RGVist5Click,       &TFormConv::RGVist6Click,       &TFormConv::RGVist7Click,
};

}  // namespace

const std::array<TConvChoice, ConvChoiceCount> ConvChoices = {{
    {"RGAnyJump", 0, &TConv::JumpsAllowed, true, false, 2, {1, 0}, &TxtJumpsInBidding,
     {&TxtAllow, &TxtBan}, QRect(5, 5, 300, 60), 2},
    {"RGAnyMy", 0, &TConv::MineAllowed, true, false, 2, {1, 0}, &TxtApplicationMy,
     {&TxtAllow, &TxtBan}, QRect(5, 77, 300, 60), 2},
    {"RGAnyOpenPri", 0, &TConv::OpenTalon, true, false, 2, {1, 0}, &TxtOpenTalonNormalMisere,
     {&TxtYes, &TxtNo}, QRect(5, 149, 300, 60), 2},
    {"RGAnyDark", 0, &TConv::DarkWhistAllowed, true, false, 2, {1, 0}, &TxtDarkAtOneWhister,
     {&TxtAllow, &TxtBan}, QRect(5, 221, 300, 60), 2},
    {"RGAnyFirstHod", 0, &TConv::FirstLeadDark, true, false, 2, {0, 1}, &TxtFirstMoveDeclarer,
     {&TxtConvInBright, &TxtConvInDark}, QRect(5, 293, 300, 60), 2},
    {"CBRaspVz", 1, &TConv::RaspTrickCost, false, false, 5, {1, 2, 3, 4, 5}, &TxtRecordForTrick,
     {&TxtOnePointMountain, &TxtTwoPointsMountain, &TxtThreeWhists, &TxtFourWhists, &TxtFiveWhists},
     QRect(10, 20, 290, 72), 1},
    {"RGRaspOpenPri", 1, &TConv::RaspOpenTalon, true, false, 2, {1, 0}, &TxtTalon,
     {&TxtOpen, &TxtDoNotOpen}, QRect(10, 120, 290, 84), 1},
    {"RGRaspProg", 1, &TConv::RaspProgression, false, false, 2, {1, 2}, &TxtProgression,
     {&TxtProgressionNone, &TxtProgressionBounded}, QRect(10, 232, 290, 84), 1},
    {"RGVist1", 2, &TConv::WhistFullResponsible, true, false, 2, {0, 1}, &TxtHalfFull,
     {&TxtHalfPriceGames, &TxtFullPriceGames}, QRect(5, 3, 300, 50), 2},
    {"RGVist2", 2, &TConv::WhistSixSpadesForced, true, false, 2, {0, 1}, &TxtWhistSixSpades,
     {&TxtNotNecessarily, &TxtNecessarily}, QRect(5, 54, 300, 50), 2},
    {"RGVist3", 2, &TConv::WhistGreedy, true, false, 2, {1, 0}, &TxtTypeOfWhist,
     {&TxtWhistGreedy, &TxtWhistGentleman}, QRect(5, 105, 300, 50), 2},
    {"RGVist4", 2, &TConv::TenChecked, true, false, 2, {0, 1}, &TxtTenGame,
     {&TxtToWhist, &TxtToCheck}, QRect(5, 156, 300, 50), 2},
    {"RGVist5", 2, &TConv::WithoutThreeAllowed, true, false, 2, {0, 1}, &TxtNoThreeNoWhists,
     {&TxtNotAllowed, &TxtAllowed}, QRect(5, 207, 300, 50), 2},
    {"RGVist6", 2, &TConv::BothResponsible, true, false, 2, {0, 1}, &TxtResponsibility,
     {&TxtLastWhister, &TxtBothWhisters}, QRect(5, 258, 300, 50), 2},
    // A consolation no item stands for leaves the group showing what it did.
    // Its three items stand in two rows where one would draw them too small:
    // the groups above leave it the room.
    {"RGVist7", 2, &TConv::Consolation, false, true, 3, {0, 10, 15}, &TxtConsolation,
     {&TxtTenthOfPrize, &TxtTenWhists, &TxtFifteenWhists}, QRect(5, 309, 300, 56), 3},
}};

int ConvItemOfValue(const TConvChoice& choice, uint8_t value) {
  if (choice.Boolean) value = value != 0 ? 1 : 0;
  for (int i = 0; i < choice.ItemCount; ++i)
    if (choice.Values[static_cast<size_t>(i)] == value) return i;
  return -1;
}

TFormConv::TFormConv(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormConv"));
  SetFixedDialogFrame(this, 330, 462);
  SetWindowHelpTopic(this, kConvHelpTopic);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(5, 5, 320, 406);
  QWidget** sheets[3] = {&TabSheet1, &TabSheet2, &TabSheet3};
  for (int t = 0; t < 3; ++t) {
    *sheets[t] = new QWidget;
    (*sheets[t])->setObjectName(QStringLiteral("TabSheet%1").arg(t + 1));
    PageControl1->addTab(*sheets[t], QString());
  }

  TRadioGroup** groups[ConvChoiceCount] = {&RGAnyJump, &RGAnyMy,       &RGAnyOpenPri, &RGAnyDark, &RGAnyFirstHod,
                                           nullptr,    &RGRaspOpenPri, &RGRaspProg,   &RGVist1,   &RGVist2,
                                           &RGVist3,   &RGVist4,       &RGVist5,      &RGVist6,   &RGVist7};
  for (int i = 0; i < ConvChoiceCount; ++i) {
    const TConvChoice& c = ConvChoices[static_cast<size_t>(i)];
    QWidget* sheet = *sheets[c.Tab];
    const THandler handler = kHandlers[static_cast<size_t>(i)];
    if (i == kCombo) {
      GBRaspVz = new TGroupFrame(sheet);
      GBRaspVz->setObjectName(QStringLiteral("GBRaspVz"));
      GBRaspVz->setGeometry(c.Place);
      CBRaspVz = new QComboBox(GBRaspVz);
      CBRaspVz->setObjectName(QLatin1String(c.Name));
      // Below the caption's line: placed by ApplyFonts, as that line follows the font.
      for (int k = 0; k < c.ItemCount; ++k) CBRaspVz->addItem(QString());
      CBRaspVz->setCurrentIndex(-1);
      // Only the player's own choice writes: a selection from code does not.
      connect(CBRaspVz, &QComboBox::activated, this, handler);
      controls_[static_cast<size_t>(i)] = CBRaspVz;
      continue;
    }
    auto* group = new TRadioGroup(sheet);
    group->setObjectName(QLatin1String(c.Name));
    group->setGeometry(c.Place);
    group->SetItems(QStringList(c.ItemCount, QString()));
    group->SetColumns(c.Columns);
    connect(group, &TRadioGroup::Click, this, handler);
    *groups[i] = group;
    controls_[static_cast<size_t>(i)] = group;
  }

  Button1 = MakeOkButton(this, QRect(70, 420, 200, 30));
  connect(Button1, &QPushButton::clicked, this, &TFormConv::Button1Click);

  ApplyFonts(ConvButtonFontHeight, ConvControlFontHeight);
  FormCreate();
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFormConv::PageControl1Change);
}

int TFormConv::ChoiceItemIndex(int i) const {
  if (i == kCombo) return CBRaspVz->currentIndex();
  return static_cast<const TRadioGroup*>(ChoiceControl(i))->ItemIndex();
}

void TFormConv::SetChoiceItemIndex(int i, int item) {
  if (i == kCombo)
    CBRaspVz->setCurrentIndex(item);
  else
    static_cast<TRadioGroup*>(ChoiceControl(i))->SetItemIndex(item);
}

void TFormConv::CaptionChoice(int i) {
  const TConvChoice& c = ConvChoices[static_cast<size_t>(i)];
  if (i == kCombo) {
    GBRaspVz->SetCaption(Text(*c.Caption));
    // In place, one by one, so the list keeps its length.
    for (int k = 0; k < c.ItemCount; ++k)
      if (CBRaspVz->itemText(k) != Text(*c.Items[static_cast<size_t>(k)]))
        CBRaspVz->setItemText(k, Text(*c.Items[static_cast<size_t>(k)]));
    FitControlText(CBRaspVz);
    return;
  }
  auto* group = static_cast<TRadioGroup*>(ChoiceControl(i));
  group->SetCaption(Text(*c.Caption));
  for (int k = 0; k < c.ItemCount; ++k) group->SetItemText(k, Text(*c.Items[static_cast<size_t>(k)]));
}

void TFormConv::ChoiceClick(int i) {
  const TConvChoice& c = ConvChoices[static_cast<size_t>(i)];
  const int item = ChoiceItemIndex(i);
  if (item >= 0 && item < c.ItemCount) Conv().*c.Field = c.Values[static_cast<size_t>(item)];
}

void TFormConv::CaptionTab(int tab) {
  if (tab == 0) {
    setWindowTitle(Text(TxtConvention));
    // A tab or list item given its text again repaints, and so does the
    // window under it, whose every paint comes here: only a new text is put.
    const TWordEntry* const tabs[3] = {&TxtConvOther, &TxtRaspasy, &TxtWhist};
    for (int t = 0; t < 3; ++t)
      if (PageControl1->tabText(t) != Text(*tabs[t])) PageControl1->setTabText(t, Text(*tabs[t]));
    FitTabs();
  }
  for (int i = 0; i < ConvChoiceCount; ++i)
    if (ConvChoices[static_cast<size_t>(i)].Tab == tab) CaptionChoice(i);
}

void TFormConv::ConvRefresh(int tab) {
  CaptionTab(tab);
  if (ConvFillForm && ConvSetDefaults) ApplyDefaultConventions(Conv());
  if (ConvFillForm) {
    ConvFillForm = false;
    for (int i = 0; i < ConvChoiceCount; ++i) {
      const TConvChoice& c = ConvChoices[static_cast<size_t>(i)];
      const int item = ConvItemOfValue(c, Conv().*c.Field);
      if (item < 0 && c.KeepOnUnknown) continue;
      SetChoiceItemIndex(i, item);
    }
  }

  for (QWidget* control : controls_) control->setEnabled(ConvSetDefaults);
  // A network series keeps holding the last bid and closed play as Conv has
  // them: the peers' copies are not told of either.
  if (NetGame) {
    RGAnyMy->setEnabled(false);
    RGAnyDark->setEnabled(false);
  }
}

void TFormConv::ConvCursors(int tab) {
  if (tab == 0) {
    for (QWidget* w : {static_cast<QWidget*>(this), TabSheet1, TabSheet2, TabSheet3, static_cast<QWidget*>(GBRaspVz)})
      SetArrowCursor(w);
    for (int i = 0; i < ConvChoiceCount; ++i)
      if (i != kCombo) SetArrowCursor(ChoiceControl(i));
    SetHandCursor(Button1);
    SetHandCursor(PageControl1);
  }
  if (tab == 1) SetHandCursor(CBRaspVz);
  for (int i = 0; i < ConvChoiceCount; ++i) {
    if (i == kCombo || ConvChoices[static_cast<size_t>(i)].Tab != tab) continue;
    const auto* group = static_cast<TRadioGroup*>(ChoiceControl(i));
    for (int k = 0; k < group->ItemCount(); ++k) SetHandCursor(group->ItemButton(k));
  }
}

// The tabs are as tall as their font makes them, and the pages get what the
// page control leaves below them: the pages must keep the height their
// controls were laid out in, down to the lowest frame's bottom line. Where
// the tabs' letters (a fallback font's, in Russian) make them taller than
// that leaves, the tabs are written smaller.
void TFormConv::FitTabs() {
  QTabBar* bar = PageControl1->tabBar();
  const QFont design = PageControl1->font();
  int lowest = 0;
  for (const QWidget* sheet : {TabSheet1, TabSheet2, TabSheet3})
    for (const QWidget* control : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      lowest = std::max(lowest, control->geometry().bottom() + 1);
  // Fitted once for a font and texts: the window's every paint asks again,
  // and trying the font anew would repaint the tabs, and so the window.
  QString fitFor = design.toString() + QString::number(lowest);
  for (int i = 0; i < bar->count(); ++i) fitFor += QLatin1Char('\n') + bar->tabText(i);
  if (fitFor == tabsFittedFor_) return;
  tabsFittedFor_ = fitFor;
  // The page under tabs of a height, as the page control places it.
  const auto pageHeight = [this](int tabsHeight) {
    QStyleOptionTabWidgetFrame option;
    option.initFrom(PageControl1);
    option.lineWidth = PageControl1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, PageControl1);
    option.shape = PageControl1->tabBar()->shape();
    option.tabBarSize = QSize(PageControl1->width(), tabsHeight);
    option.rect = PageControl1->rect();
    return PageControl1->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, PageControl1).height();
  };
  // The tabs' letters a line shorter by what the pages lack, until they
  // lack nothing (the tabs' height follows their letters' only roughly).
  QFont chosen = design;
  bar->setFont(chosen);
  for (int shortBy = lowest - pageHeight(bar->sizeHint().height()); shortBy > 0 && chosen.pixelSize() > 1;
       shortBy = lowest - pageHeight(bar->sizeHint().height())) {
    QFont next = chosen;
    for (int i = 0; i < bar->count(); ++i) {
      const QString text = bar->tabText(i);
      const QSize line(PageControl1->width(), TextExtent(chosen, text).height() - shortBy);
      const QFont fitted = FitFont(chosen, text, line);
      if (fitted.pixelSize() < next.pixelSize()) next = fitted;
    }
    if (next.pixelSize() >= chosen.pixelSize()) next.setPixelSize(chosen.pixelSize() - 1);
    chosen = next;
    bar->setFont(chosen);
  }
  // The pages take their new height now, not at the next turn of the loop.
  QEvent layout(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(PageControl1, &layout);
}

void TFormConv::ApplyFonts(int buttonHeight, int controlHeight) {
  const QFont small = MakeFont(QString::fromStdString(FontSmall), controlHeight);
  for (QWidget* w : {static_cast<QWidget*>(PageControl1), TabSheet1, TabSheet2, TabSheet3}) w->setFont(small);
  // Captions and items too wide or tall for their places in this font are
  // drawn in a smaller size of it.
  SetDesignFont(GBRaspVz, small);
  for (QWidget* control : controls_) SetDesignFont(control, small);
  PlaceRaspVzList();
  FitTabs();
  Button1->setFont(MakeFont(QString::fromStdString(FontLarge), buttonHeight, true));
}

// The list stands below its frame's caption line, as tall as its font
// needs, inside the frame.
void TFormConv::PlaceRaspVzList() {
  const int top = QFontMetrics(DesignFont(GBRaspVz)).height() + 2;
  constexpr int kSide = 8, kBottom = 6;
  // The list's frame and margins take about ten pixels round its text.
  const int height = std::min(std::max(21, QFontMetrics(DesignFont(CBRaspVz)).height() + 10),
                              GBRaspVz->height() - top - kBottom);
  CBRaspVz->setGeometry(kSide, top, GBRaspVz->width() - 2 * kSide, height);
}

void TFormConv::FormCreate() { PageControl1->setCurrentIndex(0); }

void TFormConv::FormShow() {
  ConvCursors(0);
  // The dialog opens on the tab it was closed on: that tab, too, speaks the
  // language chosen since and has the cursors of the own-cursor option.
  const int tab = PageControl1->currentIndex();
  if (tab != 0) {
    ConvCursors(tab);
    CaptionTab(tab);
    CBRaspVz->setCurrentIndex(ConvItemOfValue(ConvChoices[kCombo], Conv().RaspTrickCost));
  }
}

void TFormConv::FormPaint() { ConvRefresh(0); }

void TFormConv::PageControl1Change() {
  const int tab = PageControl1->currentIndex();
  ConvCursors(tab);
  ConvRefresh(tab);
  CBRaspVz->setCurrentIndex(ConvItemOfValue(ConvChoices[kCombo], Conv().RaspTrickCost));
}

void TFormConv::Button1Click() { accept(); }

void TFormConv::RGAnyJumpClick() { ChoiceClick(0); }
void TFormConv::RGAnyMyClick() { ChoiceClick(1); }
void TFormConv::RGAnyOpenPriClick() { ChoiceClick(2); }
void TFormConv::RGAnyDarkClick() { ChoiceClick(3); }
void TFormConv::RGAnyFirstHodClick() { ChoiceClick(4); }
void TFormConv::CBRaspVzChange() { ChoiceClick(5); }
void TFormConv::RGRaspOpenPriClick() { ChoiceClick(6); }
void TFormConv::RGRaspProgClick() { ChoiceClick(7); }
void TFormConv::RGVist1Click() { ChoiceClick(8); }
void TFormConv::RGVist2Click() { ChoiceClick(9); }
void TFormConv::RGVist3Click() { ChoiceClick(10); }
void TFormConv::RGVist4Click() { ChoiceClick(11); }
void TFormConv::RGVist5Click() { ChoiceClick(12); }
void TFormConv::RGVist6Click() { ChoiceClick(13); }
void TFormConv::RGVist7Click() { ChoiceClick(14); }

void TFormConv::showEvent(QShowEvent* event) {
  // Centred on the desktop, not on the main window.
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  FormShow();
  QDialog::showEvent(event);
}

void TFormConv::paintEvent(QPaintEvent* event) {
  FormPaint();
  QDialog::paintEvent(event);
}

void CreateFormConv() {
  if (!FormConv) FormConv = new TFormConv(MainForm);
}

void ShowConvDialog() {
  CreateFormConv();
  FormConv->exec();
}
