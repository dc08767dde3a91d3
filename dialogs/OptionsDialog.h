// The options dialog: every option the settings file keeps, changed while
// the program runs. Each choice takes effect the moment it is made (its
// handler writes the option and redraws or reloads what depends on it);
// "Ok", Esc and the close box only close, and the settings file takes the
// values when it is next written. Six tabs: general (language, window size,
// network play, sound, music, animations, flying cards, own cursors, card
// speed, passport), card faces, card backs, the game option on misère and
// ten, the four font slots, the table background.
//
// The dialog is made at start and filled once from the settings at the
// first paint (FillOptionsForm); afterwards its controls follow only the
// player's changes and the language. The same module puts the language into
// the main window's captions and menus (ApplyOptionsLanguage) and sets the
// cursors of both windows (ApplyCursors).
//
// Which change raises a handler is chosen to match what the handlers rely
// on: a check box raises its click handler whenever its state changes, from
// code too (toggled), as a radio group does (TRadioGroup::Click); a list
// raises its change handler only on the player's choice (activated), never
// when code selects an entry. Filling therefore runs the handlers of the
// boxes it ticks: the music box swallows that one click (MusicClickGuard),
// the animation box acts only on the menu screen, the network box loads the
// menu from the network players file, and "Random" clears FixedBack.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "platform/Turns.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TGroupFrame;
class TImageControl;
class TRadioGroup;
class TZorCardsButton;

inline constexpr int OptionsHelpTopic = 25;

// Set when the dialog is made, cleared when it is first shown: the first
// showing opens the General tab, later ones the tab it was closed on.
inline bool OptionsFirstPaint = false;

// The window sizes the screen cannot show (set when the dialog is filled):
// narrower than 990 or lower than 670, narrower than 1290 or lower than
// 870, narrower than 1520 or lower than 1020.
inline bool NoAverageWindow1 = false;
inline bool NoAverageWindow2 = false;
inline bool NoLargeWindow = false;

class TFormOptions : public QDialog {
  Q_OBJECT

 public:
  explicit TFormOptions(QWidget* parent = nullptr);

  QTabWidget* PageControl1;
  QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6;
  TImageControl* ImFlag;  // the flag of the current language
  QLabel* RxGIFAn1;       // the dialog's animation
  TZorCardsButton* Button1;  // "Ok"

  // General.
  QComboBox* ComboBoxLan;    // English, Русский, Deutsch, each with its flag
  QComboBox* ComboBoxWSize;  // window sizes 1..5 as far as the screen offers them
  QCheckBox* CheckBoxNet;
  TGroupFrame* GroupBox1;  // multimedia
  QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBoxCur;
  TZorCardsButton* Button3;  // card speed
  TZorCardsButton* Button4;  // passport
  // Cards.
  QComboBox* ComboBox1;  // face sets 0..39
  TImageControl* ImageFlag;  // the face set's style flag
  TImageControl* Image1;     // four sample cards
  // Decks.
  QComboBox* ComboBox2;  // back sets 0..12
  TRadioGroup* RadioGroup2;  // how the back changes
  // Game.
  TRadioGroup* RadioGroup4;  // MisereTenHelp
  // Fonts.
  QComboBox* ComboBoxFont;  // the four font slots
  QFontComboBox* FontComboBox1;
  // The stored family the list names first, as not installed; empty while
  // the slot's family is installed.
  QString FontNotInstalled;
  QLabel* Label2;  // "Scale, %"
  QSpinBox* SpinEdit1;
  QPushButton* Button2;  // default fonts
  QLabel* Label1;        // the warning
  // Background.
  TGroupFrame* GroupBoxBG;
  QComboBox* ComboBoxBG1;  // background pictures 1..10
  QComboBox* ComboBoxBG2;  // their colours 0..6

  // The fonts of the font settings: "Ok", the speed and passport buttons in
  // the large font (20, bold), the tabs and what lies on them in the small
  // font (16), each through the font scales; every text then in the largest
  // size of its font that fits its place.
  void ApplyFonts();

  // Every text of the tabs fitted to its place again, after new texts.
  void FitTexts();

  // Filling step 8 for a screen of that size: the three flags, and the
  // window sizes it cannot show removed from the list (the largest first).
  void ApplyScreenSize(int screenWidth, int screenHeight);

  // Leaving the title: the list selects the stored WindowSize, or the
  // largest size it offers when it lacks that one, and the steps that apply
  // it are added to steps: the change handler's, but for the menu, which
  // the title's end lays out itself once they are done.
  void SelectStoredWindowSize(TSteps& steps);

  // Back sets 8 to 11 change the back at random every deal: "Random" is the
  // only item then; the other sets offer the first two and not "Random".
  void ApplyBackChangeRule();

  // The four sample cards in the classic size and the face set's style flag.
  void ShowSampleCards();

  // The speed button's caption: "Speed", "=" and CardSpeed.
  QString SpeedCaption() const;

  void FormCreate();
  void FormShow();
  void FormPaint();
  void FormKeyPress(int key);
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void CheckBox1Click();
  void CheckBox2Click();
  void CheckBox3Click();
  void CheckBox4Click();
  void CheckBoxCurClick();
  void CheckBoxCurMouseUp();
  void CheckBoxNetClick();
  void ComboBox1Change();
  void ComboBox2Change();
  void RadioGroup2Click();
  void RadioGroup4Click();
  void ComboBoxLanChange();
  void ComboBoxFontChange();
  void FontComboBox1Change();
  void SpinEdit1Change();
  void ComboBoxBG1Change();
  void ComboBoxBG2Change();
  void ComboBoxWSizeChange();
  // The change handler as steps, the menu laid out only withMenu.
  void WindowSizeChangeSteps(TSteps& steps, bool withMenu);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The constructor's steps: the page control and what stands beside it,
  // each tab's controls, then every control wired to its handler.
  void MakePagesAndButton();
  void MakeGeneralTab();
  void MakeCardsTab();
  void MakeDecksTab();
  void MakeGameTab();
  void MakeFontsTab();
  void MakeBackgroundTab();
  void ConnectHandlers();
  // The six tab captions side by side within the page control's width,
  // without scroll arrows: a smaller size of the tabs' font where they would
  // not fit.
  void FitTabs();
  // The controls below a list or a caption placed under it.
  void PlaceControls();
  // The controls on the tabs that show a text.
  QList<QWidget*> TextControls() const;
  void ShowSlotFont(int slot);
  void RedrawTableAfterBackground();
  void ShowLoadedSets();
};

// Made at start (after the login dialog, before the later windows) and kept
// until the program ends.
inline TFormOptions* FormOptions = nullptr;
void CreateFormOptions();

// Shows FormOptions modally (making it first when there is none yet).
void ShowOptionsDialog();

// Every option into the dialog's controls, in the fixed order; once, at the
// first paint, right after MusicClickGuard was set to MusicOn.
void FillOptionsForm();

// The current language into the dialog and into the main window: its
// caption, the menu screen's buttons and heading, the pop-up menu, the
// login dialog's name field, and the dialog's flag.
void ApplyOptionsLanguage();

// The cursors by OwnCursor: the main window's always, the dialog's too when
// withOptionsForm.
void ApplyCursors(bool withOptionsForm);

// The dialog's animation placed and started (standing still without
// animations).
void ShowOptionsGif();

// Repaints the menu screen's buttons and panels.
void RefreshMenuButtons();
