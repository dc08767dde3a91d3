// The conventions dialog: shows the conventions in force (Conv) on three
// tabs and, when its caller allows it, lets the player choose them before a
// series. Every choice is written into Conv the moment it is clicked; there
// is no cancel, and the close box does what "Ok" does.
//
// How a caller shows it: set ConvFillForm (fill the controls from Conv at the
// next showing) and ConvSetDefaults (first reset Conv to the default set and
// let the player choose; clear: read only), then ShowConvDialog().
//
// Which control writes which field, and what each of its items stands for,
// is one table (ConvChoices), which the dialog is built from and which
// fills, clicks and enabling all go through.
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>

#include "base/WordsAll.h"
#include "rules/Conventions.h"

class QComboBox;
class TGroupFrame;
class QTabWidget;
class TRadioGroup;
class TZorCardsButton;

// One convention control: the field it writes and the value of each item.
struct TConvChoice {
  const char* Name;              // the control's name
  int Tab;                       // 0 "Other", 1 "Raspasi", 2 "Whist"
  uint8_t TConv::*Field;
  bool Boolean;                  // any non-zero field value shows as 1
  bool KeepOnUnknown;            // a value no item stands for leaves the selection as it was
  int ItemCount;
  std::array<uint8_t, 5> Values; // what item i writes
  const TWordEntry* Caption;     // the frame's caption
  std::array<const TWordEntry*, 5> Items;
  QRect Place;                   // the frame, in design pixels on its tab sheet
  int Columns;                   // the items side by side in this many columns
};

inline constexpr int ConvChoiceCount = 15;
// In the order the dialog fills them.
extern const std::array<TConvChoice, ConvChoiceCount> ConvChoices;

// The item that shows a field value; -1 when no item stands for it.
int ConvItemOfValue(const TConvChoice& choice, uint8_t value);

// The design heights of the dialog's fonts before the font scales: the "Ok"
// button in the large font (bold), every other control in the small font.
inline constexpr int ConvButtonFontHeight = 20;
inline constexpr int ConvControlFontHeight = 16;

class TFormConv : public QDialog {
  Q_OBJECT

 public:
  explicit TFormConv(QWidget* parent = nullptr);

  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // "Other"
  QWidget* TabSheet2;  // "Raspasi"
  QWidget* TabSheet3;  // "Whist"
  TRadioGroup* RGAnyJump;
  TRadioGroup* RGAnyMy;
  TRadioGroup* RGAnyOpenPri;
  TRadioGroup* RGAnyDark;
  TRadioGroup* RGAnyFirstHod;
  TGroupFrame* GBRaspVz;
  QComboBox* CBRaspVz;
  TRadioGroup* RGRaspOpenPri;
  TRadioGroup* RGRaspProg;
  TRadioGroup* RGVist1;
  TRadioGroup* RGVist2;
  TRadioGroup* RGVist3;
  TRadioGroup* RGVist4;
  TRadioGroup* RGVist5;
  TRadioGroup* RGVist6;
  TRadioGroup* RGVist7;
  TZorCardsButton* Button1;

  // The control of choice i of ConvChoices (a radio group or CBRaspVz).
  QWidget* ChoiceControl(int i) const { return controls_[static_cast<size_t>(i)]; }
  // Its selected item, -1 for none.
  int ChoiceItemIndex(int i) const;

  // Tab 0, 1 or 2 into the current language (any other value: no captions),
  // then, when ConvFillForm is set, every control from Conv (first the
  // default set when ConvSetDefaults is set too), then the enabled states.
  void ConvRefresh(int tab);
  // The cursors of the window and of one tab's controls, by OwnCursor.
  void ConvCursors(int tab);

  // The fonts, in pixel heights the font scales have already made of the
  // design heights above: the table's ApplyDialogFonts passes
  // ScaleFontSize(ConvButtonFontHeight, "decor") and
  // ScaleFontSize(ConvControlFontHeight, "serif").
  void ApplyFonts(int buttonHeight, int controlHeight);

  void FormCreate();
  void FormShow();
  void FormPaint();
  void PageControl1Change();
  void Button1Click();

  // One handler per control, each writing its field from the selected item.
  void RGAnyJumpClick();
  void RGAnyMyClick();
  void RGAnyOpenPriClick();
  void RGAnyDarkClick();
  void RGAnyFirstHodClick();
  void CBRaspVzChange();
  void RGRaspOpenPriClick();
  void RGRaspProgClick();
  void RGVist1Click();
  void RGVist2Click();
  void RGVist3Click();
  void RGVist4Click();
  void RGVist5Click();
  void RGVist6Click();
  void RGVist7Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ChoiceClick(int i);
  void SetChoiceItemIndex(int i, int item);
  void CaptionChoice(int i);
  void CaptionTab(int tab);
  void FitTabs();
  void PlaceRaspVzList();

  std::array<QWidget*, ConvChoiceCount> controls_{};
  QString tabsFittedFor_;  // the font and tab texts FitTabs last fitted
};

// The dialog, made by CreateFormConv at program start (after the other
// start-up windows) and kept until the program ends.
inline TFormConv* FormConv = nullptr;
void CreateFormConv();

// Shows FormConv modally (making it first when there is none yet) and
// returns when it is closed.
void ShowConvDialog();
