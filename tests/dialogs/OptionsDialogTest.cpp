// The options dialog: filling from the settings (which handlers the filling
// raises and which it must not), each control writing its option, the back
// set's change rule, the language switch of the dialog and the main window,
// the font slots and their scale, the background with its fallback, the
// cursors, the passport button and the dialog's showing and closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "OptionsFixture.h"
#include "base/Words.h"
#include "platform/Fonts.h"
#include "platform/RadioGroup.h"
#include "screens/FormPassword.h"
#include "screens/MenuScreen.h"
#include "table/OpenersAndHooks.h"
#include "table/TableLayout.h"
#include "table/TablePictures.h"
#include "ui/ProgramCursors.h"
#include "ui/SongAndVoice.h"
#include "ui/ZorCardsButton.h"

namespace {

// Converts a UTF-8 literal to a QString, so that expectations holding umlauts or Cyrillic letters
// compare equal to the widgets' texts.
QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// ---- Filling ------------------------------------------------------------------------

TEST_F(OptionsTest, FillingWithMusicOnLeavesTheMusicPlaying) {
  // The music is opened and started before the filling, so starts is already 1. Any start or stop
  // that the filling itself raised would show up in the counters checked below.
  PrepareMusic(form->MediaPlayer1);
  ASSERT_TRUE(form->MediaPlayer1.IsOpen());
  MusicOn = 1;
  PlayMusic(true, form->MediaPlayer1);
  ASSERT_EQ(music.starts, 1);

  // The guard equals MusicOn, here 1. Ticking CheckBox2 during the filling raises the box's
  // handler once, and the guard lets that one call pass without toggling the music.
  MusicClickGuard = MusicOn;
  FillOptionsForm();
  EXPECT_EQ(music.starts, 1);
  EXPECT_EQ(music.stops, 0);
  EXPECT_EQ(MusicOn, 1);
  EXPECT_TRUE(FormOptions->CheckBox2->isChecked());
  // The guard took the filling's one click and is spent.
  EXPECT_EQ(MusicClickGuard, 0);

  // The player's clicks act.
  ShowDialog();
  // ClickMark presses at x 7, on the mark. The first click turns the music off (stops 1). The
  // second turns it on again, giving starts 2 when the start made before the filling is counted.
  ClickMark(FormOptions->CheckBox2);
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(music.stops, 1);
  ClickMark(FormOptions->CheckBox2);
  EXPECT_EQ(MusicOn, 1);
  EXPECT_EQ(music.starts, 2);
}

// With MusicOn 0 the guard is 0 as well. The filling leaves the box unticked, so no handler runs
// and the guard has nothing to take.
TEST_F(OptionsTest, FillingWithMusicOffNeedsNoGuard) {
  PrepareMusic(form->MediaPlayer1);
  MusicOn = 0;
  MusicClickGuard = MusicOn;
  FillOptionsForm();
  EXPECT_FALSE(FormOptions->CheckBox2->isChecked());
  EXPECT_EQ(music.starts, 0);
  EXPECT_EQ(music.stops, 0);
  // No click came: the next one, the player's, starts the music.
  ShowDialog();
  ClickMark(FormOptions->CheckBox2);
  EXPECT_EQ(MusicOn, 1);
  EXPECT_EQ(music.starts, 1);
}

// A box and the option it shows and writes.
struct TBoxCase {
  // Shown in the trace output, so a failing expectation names the box it belongs to.
  const char* Name;
  // A pointer to member, so one table can reach the box on whichever dialog FormOptions holds
  // after it is deleted and filled again.
  QCheckBox* TFormOptions::*Box;
  // The global flag that the box shows and that a click writes.
  Flag* Option;
};

const TBoxCase kBoxes[] = {
    {"sound", &TFormOptions::CheckBox1, &SoundOn},
    {"flying cards", &TFormOptions::CheckBox4, &FlyCards},
    {"own cursor", &TFormOptions::CheckBoxCur, &OwnCursor},
    {"network", &TFormOptions::CheckBoxNet, &NetGame},
};

TEST_F(OptionsTest, EachBoxShowsItsOptionAndTheClickWritesIt) {
  for (const TBoxCase& c : kBoxes) {
    SCOPED_TRACE(c.Name);
    for (const Flag on : {Flag{0}, Flag{1}}) {
      // Each round deletes the dialog and fills it anew, so the box under test has never been
      // clicked before the round starts.
      delete FormOptions;
      FormOptions = nullptr;
      // All four flags are set to the opposite of on, then only the tested one is set to on. For
      // example, with on 1 the others are 0, so a box wired to the wrong flag would show the wrong
      // state.
      SoundOn = FlyCards = OwnCursor = NetGame = static_cast<Flag>(1 - on);
      *c.Option = on;
      MusicOn = 0;
      FillOptionsForm();
      QCheckBox* box = FormOptions->*c.Box;
      EXPECT_EQ(box->isChecked(), on != 0);
      EXPECT_EQ(*c.Option, on);
      ShowDialog();
      ClickMark(box);
      // A click flips the flag (1 - on), and the second click brings it back to on.
      EXPECT_EQ(*c.Option, 1 - on);
      ClickMark(box);
      EXPECT_EQ(*c.Option, on);
    }
  }
}

// The filling ticks CheckBoxNet, and its handler loads the network players file that the fixture
// wrote with "Boris". The main window's button and ClubMenuLines[1] then start with that name.
TEST_F(OptionsTest, FillingWithTheNetworkOnLoadsTheNetworkMenu) {
  NetGame = 1;
  FillOptionsForm();
  EXPECT_TRUE(FormOptions->CheckBoxNet->isChecked());
  EXPECT_TRUE(form->Button1->text().startsWith(QStringLiteral("Boris")));
  EXPECT_EQ(ClubMenuLines[1].substr(0, 5), "Boris");
}

TEST_F(OptionsTest, FillingWithTheNetworkOffLoadsNoMenu) {
  NetGame = 0;
  FillOptionsForm();
  EXPECT_FALSE(FormOptions->CheckBoxNet->isChecked());
  // The box was not ticked: its handler did not run.
  EXPECT_TRUE(form->Button1->text().isEmpty());
  // The player's tick loads the network players file.
  ShowDialog();
  ClickMark(FormOptions->CheckBoxNet);
  EXPECT_EQ(NetGame, 1);
  EXPECT_TRUE(form->Button1->text().startsWith(QStringLiteral("Boris")));
  // Unticking goes back to the club file, whose player is "Anna".
  ClickMark(FormOptions->CheckBoxNet);
  EXPECT_EQ(NetGame, 0);
  EXPECT_TRUE(form->Button1->text().startsWith(QStringLiteral("Anna")));
}

// Away from the menu screen (MenuMode 0), the click unticks the box but leaves GifOn at 1. The box
// and the option disagree until the box is ticked again.
TEST_F(OptionsTest, TheAnimationBoxActsOnlyOnTheMenuScreen) {
  GifOn = 1;
  FillOptionsForm();
  ShowDialog();
  MenuMode = 0;
  ClickMark(FormOptions->CheckBox3);
  EXPECT_FALSE(FormOptions->CheckBox3->isChecked());
  EXPECT_EQ(GifOn, 1);

  MenuMode = 1;
  ClickMark(FormOptions->CheckBox3);  // ticked again: on, as it was
  EXPECT_EQ(GifOn, 1);
  ClickMark(FormOptions->CheckBox3);
  EXPECT_EQ(GifOn, 0);
  // The dialog's own animation stands still.
  ASSERT_NE(FormOptions->RxGIFAn1->movie(), nullptr);
  EXPECT_NE(FormOptions->RxGIFAn1->movie()->state(), QMovie::Running);
  ClickMark(FormOptions->CheckBox3);
  EXPECT_EQ(GifOn, 1);
  EXPECT_EQ(FormOptions->RxGIFAn1->movie()->state(), QMovie::Running);
}

// setCurrentIndex from code changes what the lists show but runs no handler, so the three options
// keep their values. Only PickEntry's key press, taken as the player's choice, writes them.
TEST_F(OptionsTest, ListsSetFromCodeRunNoHandlerThePlayersChoiceDoes) {
  UseLibraries();
  FillOptionsForm();
  FormOptions->ComboBox1->setCurrentIndex(5);
  FormOptions->ComboBoxBG1->setCurrentIndex(4);
  FormOptions->ComboBoxLan->setCurrentIndex(1);
  EXPECT_EQ(FaceSet, 0);
  EXPECT_EQ(Background1, 2);
  EXPECT_EQ(LangIndex, 0);

  // The background list is one below its option: entry 4 gives Background1 5, just as entry 3
  // gives 4 further down.
  PickEntry(FormOptions->ComboBox1, 5);
  EXPECT_EQ(FaceSet, 5);
  PickEntry(FormOptions->ComboBoxBG1, 4);
  EXPECT_EQ(Background1, 5);
  PickEntry(FormOptions->ComboBoxLan, 1);
  EXPECT_EQ(LangIndex, 1);
}

// MisereTenHelp 2 selects item 2 on filling. Tab 3 is made current before the clicks so that the
// group's buttons are on screen to be clicked.
TEST_F(OptionsTest, TheGameOptionIsTheSelectedHelper) {
  MisereTenHelp = 2;
  FillOptionsForm();
  TRadioGroup* group = FormOptions->RadioGroup4;
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_EQ(group->ItemText(0), Q("Man"));
  EXPECT_EQ(group->title(), Q("Who helps to play Misere and Ten:"));
  ShowDialog();
  FormOptions->PageControl1->setCurrentIndex(3);
  for (int item : {0, 1, 2}) {
    ClickMark(group->ItemButton(item));
    EXPECT_EQ(MisereTenHelp, item);
  }
}

// ---- Backs ----------------------------------------------------------------------------

TEST_F(OptionsTest, TheBackSetRulesWhichChangesOfTheBackCanBeChosen) {
  // Set 0 with FixedBack 1 selects item 1 and disables item 2. Item 0 is the weekday's back, 1 the
  // fixed back and 2 the random back.
  UseLibraries();
  BackSet = 0;
  FixedBack = 1;
  FillOptionsForm();
  TRadioGroup* group = FormOptions->RadioGroup2;
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_FALSE(group->ItemButton(2)->isEnabled());

  PickEntry(FormOptions->ComboBox2, 8);  // "Animals": a random back every deal
  EXPECT_EQ(BackSet, 8);
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_EQ(FixedBack, 0);
  EXPECT_FALSE(group->ItemButton(0)->isEnabled());
  EXPECT_FALSE(group->ItemButton(1)->isEnabled());
  EXPECT_TRUE(group->ItemButton(2)->isEnabled());

  // A set without random backs selects item 0 again, enables 0 and 1, disables 2 and leaves
  // FixedBack at 0.
  PickEntry(FormOptions->ComboBox2, 5);  // "Chess"
  EXPECT_EQ(BackSet, 5);
  EXPECT_EQ(group->ItemIndex(), 0);
  EXPECT_EQ(FixedBack, 0);
  EXPECT_TRUE(group->ItemButton(0)->isEnabled());
  EXPECT_TRUE(group->ItemButton(1)->isEnabled());
  EXPECT_FALSE(group->ItemButton(2)->isEnabled());

  ShowDialog();
  // Tab 2 holds the back group, so its buttons are visible for the click.
  FormOptions->PageControl1->setCurrentIndex(2);
  ClickMark(group->ItemButton(1));
  EXPECT_EQ(FixedBack, 1);
  // Another set that keeps its back by the weekday leaves the choice.
  PickEntry(FormOptions->ComboBox2, 12);
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_EQ(FixedBack, 1);
}

// Filling with set 9 selects item 2 (random). Selecting it clears FixedBack from 1 to 0, and items
// 0 and 1 are disabled.
TEST_F(OptionsTest, FillingARandomBackSetSelectsRandomWhichClearsTheFixedBack) {
  BackSet = 9;
  FixedBack = 1;
  FillOptionsForm();
  EXPECT_EQ(FormOptions->ComboBox2->currentIndex(), 9);
  EXPECT_EQ(FormOptions->RadioGroup2->ItemIndex(), 2);
  EXPECT_EQ(FixedBack, 0);
  EXPECT_FALSE(FormOptions->RadioGroup2->ItemButton(0)->isEnabled());
  EXPECT_FALSE(FormOptions->RadioGroup2->ItemButton(1)->isEnabled());
}

// No libraries are linked here. Picking set 8 shows exactly one attention box, naming ZorCards06B,
// and the set and the list both go back to 0.
TEST_F(OptionsTest, AMissingBackLibraryFallsBackToTheBuiltInBacksAndTheirRule) {
  TAttentionBoxes boxes;
  FillOptionsForm();
  PickEntry(FormOptions->ComboBox2, 8);
  ASSERT_EQ(boxes.Lines.size(), 1);
  EXPECT_TRUE(boxes.Lines[0].contains(QStringLiteral("ZorCards06B")));
  EXPECT_EQ(BackSet, 0);
  EXPECT_EQ(FormOptions->ComboBox2->currentIndex(), 0);
  // The rule of the set shown: "Random" is gone and the weekday's back is
  // chosen again.
  TRadioGroup* group = FormOptions->RadioGroup2;
  EXPECT_EQ(group->ItemIndex(), 0);
  EXPECT_TRUE(group->ItemButton(0)->isEnabled());
  EXPECT_TRUE(group->ItemButton(1)->isEnabled());
  EXPECT_FALSE(group->ItemButton(2)->isEnabled());
}

// ---- Faces --------------------------------------------------------------------------------

TEST_F(OptionsTest, AFaceSetShowsItsSampleCardsAndStyleFlag) {
  UseLibraries();
  UseWindowSize(1);
  FillOptionsForm();
  ShowDialog();
  // A deep copy, so the comparison after the pick is not made against the same image.
  const QImage before = FormOptions->Image1->Picture.copy();
  PickEntry(FormOptions->ComboBox1, 30);  // a German skat pattern
  EXPECT_EQ(FaceSet, 30);
  EXPECT_NE(FormOptions->Image1->Picture, before);
  // The samples stay in the classic size: the fourth card ends at 189 + 71.
  EXPECT_EQ(CardWidth, 71);
  const QImage& german = TablePicture(QStringLiteral("Flag16Deu"));
  const QImage& english = TablePicture(QStringLiteral("Flag16Eng"));
  // Both images are converted to RGB32 so that the pixel comparison does not depend on the stored
  // format. Set 30 shows the German flag and set 5 the English one.
  const QImage flag = FormOptions->ImageFlag->Picture.convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(flag.pixel(8, 2), german.convertToFormat(QImage::Format_RGB32).pixel(8, 2));
  PickEntry(FormOptions->ComboBox1, 5);
  EXPECT_EQ(FormOptions->ImageFlag->Picture.convertToFormat(QImage::Format_RGB32).pixel(3, 3),
            english.convertToFormat(QImage::Format_RGB32).pixel(3, 3));
}

TEST_F(OptionsTest, AMissingFaceLibraryFallsBackToTheBuiltInFaces) {
  TAttentionBoxes boxes;
  UseWindowSize(1, false);
  FillOptionsForm();
  // Set 12 needs ZorCards06A, which is absent, so FaceSet and the list fall back to 0.
  PickEntry(FormOptions->ComboBox1, 12);
  ASSERT_EQ(boxes.Lines.size(), 1);
  EXPECT_TRUE(boxes.Lines[0].contains(QStringLiteral("ZorCards06A")));
  EXPECT_EQ(FaceSet, 0);
  EXPECT_EQ(FormOptions->ComboBox1->currentIndex(), 0);
}

// ---- Language -------------------------------------------------------------------------------

TEST_F(OptionsTest, GermanRecaptionsTheDialogAndTheMainWindow) {
  // A name is typed into the password form. After the switch to German the test expects it to read
  // "Mr.X".
  CreateFormPassword();
  FormPassword->Edit1->setText(QStringLiteral("Zoe"));
  // Background1 3 appears as list entry 2, and the switch must keep it there (checked further
  // down).
  Background1 = 3;
  FillOptionsForm();
  EXPECT_EQ(FormOptions->windowTitle(), Q("Options"));
  PickEntry(FormOptions->ComboBoxFont, 2);  // a font slot chosen before
  PickEntry(FormOptions->ComboBoxLan, 2);
  EXPECT_EQ(LangIndex, 2);

  const TFormOptions& d = *FormOptions;
  EXPECT_EQ(d.windowTitle(), Q("Optionen"));
  const char* const tabs[6] = {"Allgemeine", "Karten", "Decks", "Spielen", "Fonts", "HG"};
  for (int t = 0; t < 6; ++t) EXPECT_EQ(d.PageControl1->tabText(t), Q(tabs[t]));
  EXPECT_EQ(d.GroupBox1->title(), Q("Multimedia"));
  EXPECT_EQ(d.CheckBox2->text(), Q("Musik"));
  EXPECT_EQ(d.CheckBox4->text(), Q("\"Fliegende\" Karten"));
  EXPECT_EQ(d.Button4->text(), Q("Kennkarte"));
  EXPECT_EQ(d.Button3->text(), Q("Speed = 4"));
  EXPECT_EQ(d.ComboBoxWSize->itemText(4), Q("Ein großes Fenster"));
  EXPECT_EQ(d.ComboBox1->itemText(3), Q("Alten Ägypten"));
  EXPECT_EQ(d.ComboBox2->itemText(2), Q("Mittelalterliche-2"));
  EXPECT_EQ(d.RadioGroup2->ItemText(2), Q("Zufällige"));
  EXPECT_EQ(d.RadioGroup4->ItemText(2), Q("Jeder für sich"));
  EXPECT_EQ(d.ComboBoxFont->currentIndex(), 2);
  EXPECT_EQ(d.ComboBoxFont->itemText(3), Q("Sonderschrift 2"));
  EXPECT_EQ(d.Label2->text(), Q("Skala, %"));
  EXPECT_TRUE(d.Label1->text().startsWith(Q("Aufmerksamkeit!\nDas Installation")));
  // The background list holds all ten pictures, the selection kept.
  ASSERT_EQ(d.ComboBoxBG1->count(), 10);
  EXPECT_EQ(d.ComboBoxBG1->itemText(9), Q("Verzierung"));
  EXPECT_EQ(d.ComboBoxBG1->currentIndex(), 2);
  EXPECT_EQ(d.ComboBoxBG2->itemText(2), Q("Orange"));
  // The language list speaks every language in its own.
  EXPECT_EQ(d.ComboBoxLan->itemText(1), Q("Русский"));

  EXPECT_EQ(form->windowTitle(), Q("Morvastel"));
  EXPECT_EQ(form->Button6->text(), Q("Neuer Spieler"));
  EXPECT_EQ(form->Button9->text(), Q("Die Meister"));
  EXPECT_EQ(form->Button10->text(), Q("Optionen"));
  EXPECT_EQ(form->BMode->text(), Q("Modus"));
  EXPECT_EQ(form->BHistory->text(), Q("Geschichte"));
  EXPECT_EQ(form->Panel4->text(), Q("  Clubs Mitglieder     Spielen Endstand"));
  EXPECT_EQ(form->Book->text(), Q("Statistik"));
  EXPECT_EQ(form->About->text(), Q("Über das Programm"));
  EXPECT_EQ(FormPassword->Edit1->text(), Q("Mr.X"));

  // The German flag at the top right.
  const QImage flag = TablePicture(QStringLiteral("FlagODeu")).convertToFormat(QImage::Format_RGB32);
  const QImage shown = d.ImFlag->Picture.convertToFormat(QImage::Format_RGB32);
  for (const QPoint p : {QPoint(50, 5), QPoint(50, 34), QPoint(50, 62)}) EXPECT_EQ(shown.pixel(p), flag.pixel(p));

  // Switching to Russian recaptions both windows again, in the main window's button and in the
  // dialog's last tab.
  PickEntry(FormOptions->ComboBoxLan, 1);
  EXPECT_EQ(form->Button10->text(), Q("Опции"));
  EXPECT_EQ(d.PageControl1->tabText(5), Q("Фон"));
}

TEST_F(OptionsTest, TheLanguageListShowsEachLanguagesFlag) {
  FillOptionsForm();
  // ILEuro is a strip of flags 14 pixels wide, and language l uses picture pictures[l]. For German
  // (2), picture 16 starts at x 224, so icon point (7, 6) is compared with strip point (231, 6).
  const QImage strip = TablePicture(QStringLiteral("ILEuro")).convertToFormat(QImage::Format_RGB32);
  const int pictures[3] = {48, 1, 16};
  for (int lang = 0; lang < 3; ++lang) {
    const QImage icon = FormOptions->ComboBoxLan->itemIcon(lang).pixmap(14, 12).toImage().convertToFormat(
        QImage::Format_RGB32);
    ASSERT_EQ(icon.size(), QSize(14, 12)) << lang;
    for (const QPoint p : {QPoint(2, 2), QPoint(7, 6), QPoint(12, 10)})
      EXPECT_EQ(icon.pixel(p), strip.pixel(14 * pictures[lang] + p.x(), p.y())) << lang;
  }
}

// ---- Fonts --------------------------------------------------------------------------------------

TEST_F(OptionsTest, TheScaleBoxIgnoresAScaleBelowFiftyAndTakesOneHundredFifty) {
  FillOptionsForm();
  ShowDialog();
  // Tab 4 holds the font slots and the scale box.
  FormOptions->PageControl1->setCurrentIndex(4);
  PickEntry(FormOptions->ComboBoxFont, 1);  // the small font
  EXPECT_EQ(FormOptions->SpinEdit1->value(), 100);
  const int before = FormOptions->PageControl1->font().pixelSize();

  QSpinBox* spin = FormOptions->SpinEdit1;
  spin->setFocus();
  spin->selectAll();
  // The typed values "4" and "45" are both below 50, so FontSmallScale and the tab font stay as
  // they were. Return then puts the box back to 100.
  QTest::keyClicks(spin, QStringLiteral("45"));
  EXPECT_EQ(FontSmallScale, 100);
  EXPECT_EQ(FormOptions->PageControl1->font().pixelSize(), before);
  QTest::keyClick(spin, Qt::Key_Return);
  EXPECT_EQ(FontSmallScale, 100);
  EXPECT_EQ(spin->value(), 100);

  spin->selectAll();
  // Typing "1", "15" and "150" passes through two values below 50, which are ignored. The final
  // 150 is written at once, and only the small slot's scale changes.
  QTest::keyClicks(spin, QStringLiteral("150"));
  EXPECT_EQ(FontSmallScale, 150);
  EXPECT_EQ(FontLargeScale, 100);
  // Every window's fonts follow at once: the dialog's tabs in the small font.
  EXPECT_EQ(FormOptions->PageControl1->font().pixelSize(), ScaleFontSize(16, "serif"));
  // The tabs use the small font: 16 at 150 % gives 24.
  EXPECT_EQ(FormOptions->PageControl1->font().pixelSize(), 24);
}

TEST_F(OptionsTest, AFontChosenIsStoredUnderItsInstalledName) {
  FontSpecial1 = "dejavu sans";  // installed, under another letter case
  FillOptionsForm();
  // Runs the slot list's handler directly, so the family box shows slot 0 without a key press.
  FormOptions->ComboBoxFontChange();
  // The list shows the stored name, and says it is not installed, in the
  // size of the slot list beside it, in each language.
  for (Byte lang : {Byte{1}, Byte{2}, Byte{0}}) {
    // The language switched while the list shows it.
    LangIndex = lang;
    ApplyOptionsLanguage();
    FormOptions->ApplyFonts();
    // The stored family "Comic Sans MS" is shown under its own name with the not-installed note,
    // as entry 0, in the slot list's pixel size.
    EXPECT_EQ(FontLarge, "Comic Sans MS");
    EXPECT_EQ(FormOptions->FontComboBox1->currentText().toStdString(),
              "Comic Sans MS (" + LangText(TxtFontNotInstalled) + ")");
    EXPECT_EQ(FormOptions->FontComboBox1->font().pixelSize(), FormOptions->ComboBoxFont->font().pixelSize());
    EXPECT_EQ(FormOptions->FontComboBox1->findText(QStringLiteral("Comic Sans MS"), Qt::MatchStartsWith), 0);
    // Slot 2 holds "dejavu sans", and the box shows it under the installed name "DejaVu Sans". The
    // not-installed entry is gone from the list for this slot.
    PickEntry(FormOptions->ComboBoxFont, 2);
    EXPECT_EQ(FormOptions->FontComboBox1->currentText(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(FormOptions->FontComboBox1->findText(QStringLiteral("Comic Sans MS"), Qt::MatchStartsWith), -1);
    // Slot 0 again, so that the next language starts from the family that is not installed.
    PickEntry(FormOptions->ComboBoxFont, 0);
  }

  ShowDialog();
  PickEntry(FormOptions->ComboBoxFont, 0);
  // Chosen again, the family not installed stays as it is stored.
  PickEntry(FormOptions->FontComboBox1, 0);
  EXPECT_EQ(FontLarge, "Comic Sans MS");
  // Entry 1 is the first installed family after the not-installed entry. Choosing it writes only
  // FontLarge, and FontSmall keeps its stored value.
  PickEntry(FormOptions->FontComboBox1, 1);
  const QString chosen = FormOptions->FontComboBox1->itemText(1);
  EXPECT_EQ(QString::fromStdString(FontLarge), chosen);
  EXPECT_EQ(FontSmall, "Comic Sans MS");
  // The main window's buttons take it, and the list shows it as installed.
  EXPECT_EQ(form->Button10->font().family(), MapFontFamily(chosen));
  // Leaving slot 0 and returning to it shows the chosen family as current, without the
  // not-installed note.
  PickEntry(FormOptions->ComboBoxFont, 1);
  PickEntry(FormOptions->ComboBoxFont, 0);
  EXPECT_EQ(FormOptions->FontComboBox1->currentText(), chosen);
}

TEST_F(OptionsTest, DefaultFontsWithTheFourthSlotShowCourierNewAtOneHundred) {
  FontLarge = "DejaVu Serif";
  FontSpecial2 = "DejaVu Sans";
  FontSpecial2Scale = 130;
  FontSmallScale = 70;
  FillOptionsForm();
  ShowDialog();
  // Slot 3 shows its scale of 130. Button2 then puts all four families back to the defaults and
  // all scales back to 100, while the list stays on slot 3.
  PickEntry(FormOptions->ComboBoxFont, 3);
  EXPECT_EQ(FormOptions->SpinEdit1->value(), 130);
  QTest::mouseClick(FormOptions->Button2, Qt::LeftButton);
  EXPECT_EQ(FontLarge, "Comic Sans MS");
  EXPECT_EQ(FontSmall, "Comic Sans MS");
  EXPECT_EQ(FontSpecial1, "FixedSys");
  EXPECT_EQ(FontSpecial2, "Courier New");
  for (const int32_t scale : {FontLargeScale, FontSmallScale, FontSpecial1Scale, FontSpecial2Scale})
    EXPECT_EQ(scale, 100);
  EXPECT_EQ(FormOptions->ComboBoxFont->currentIndex(), 3);
  EXPECT_EQ(FormOptions->FontComboBox1->currentText().toStdString(),
            "Courier New (" + LangText(TxtFontNotInstalled) + ")");
  EXPECT_EQ(FormOptions->SpinEdit1->value(), 100);
}

// ---- Background -----------------------------------------------------------------------------------

TEST_F(OptionsTest, ABackgroundAndItsColourChangeTheTable) {
  UseLibraries();
  FillOptionsForm();
  // Entry 3 gives Background1 4, and colour 5 gives the table the colour TableColor(4, 5).
  PickEntry(FormOptions->ComboBoxBG1, 3);
  EXPECT_EQ(Background1, 4);
  PickEntry(FormOptions->ComboBoxBG2, 5);
  EXPECT_EQ(Background2, 5);
  EXPECT_EQ(form->Color, TableColor(4, 5));
}

TEST_F(OptionsTest, AMissingBackgroundLibraryFallsBackToTheFeltInGreen) {
  TAttentionBoxes boxes;
  FillOptionsForm();
  // The absent ZorBackG03 gives one attention box. The background falls back to 2 (entry 1) with
  // colour 0.
  PickEntry(FormOptions->ComboBoxBG1, 6);
  ASSERT_EQ(boxes.Lines.size(), 1);
  EXPECT_TRUE(boxes.Lines[0].contains(QStringLiteral("ZorBackG03")));
  EXPECT_EQ(Background1, 2);
  EXPECT_EQ(Background2, 0);
  EXPECT_EQ(FormOptions->ComboBoxBG1->currentIndex(), 1);
  EXPECT_EQ(FormOptions->ComboBoxBG2->currentIndex(), 0);
}

TEST_F(OptionsTest, WithoutABackgroundPictureTheColoursWaitForOne) {
  UseLibraries();
  Background1 = 0;
  FillOptionsForm();
  // Background1 0 has no entry, so the list shows none and the colour list stays disabled until a
  // picture is picked. It then shows Background2.
  EXPECT_EQ(FormOptions->ComboBoxBG1->currentIndex(), -1);
  EXPECT_FALSE(FormOptions->ComboBoxBG2->isEnabled());
  PickEntry(FormOptions->ComboBoxBG1, 6);
  EXPECT_EQ(Background1, 7);
  EXPECT_TRUE(FormOptions->ComboBoxBG2->isEnabled());
  EXPECT_EQ(FormOptions->ComboBoxBG2->currentIndex(), Background2);
}

// ---- Cursors, passport, showing ----------------------------------------------------------------------

TEST_F(OptionsTest, TheCursorBoxSetsTheCursorsOfBothWindows) {
  RegisterProgramCursors();
  OwnCursor = 1;
  FillOptionsForm();
  // Sets up the cursors of the ticked box before the dialog is shown, so both windows start with
  // the program's bitmap cursors.
  ApplyCursors(false);
  ShowDialog();
  EXPECT_EQ(form->Button10->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(FormOptions->Button1->cursor().shape(), Qt::BitmapCursor);

  // Unticking gives the main window the standard shapes at once: the hand for buttons, the I-beam
  // for edits and the arrow elsewhere.
  ClickMark(FormOptions->CheckBoxCur);
  EXPECT_EQ(OwnCursor, 0);
  EXPECT_EQ(form->Button10->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(form->Edit1->cursor().shape(), Qt::IBeamCursor);
  EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
  // The dialog takes its cursors once the mouse button is up.
  QCoreApplication::processEvents();
  EXPECT_EQ(FormOptions->Button1->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(FormOptions->RadioGroup4->ItemButton(0)->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(FormOptions->GroupBox1->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(FormOptions->SpinEdit1->findChild<QLineEdit*>()->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(OptionsTest, ThePassportButtonWaitsForThePassportDialog) {
  FillOptionsForm();
  ShowDialog();
  // Without a PassportOpener the passport button is disabled. Once an opener is set, the next
  // showing enables it and a click calls the opener once.
  EXPECT_FALSE(FormOptions->Button4->isEnabled());
  FormOptions->hide();

  int opened = 0;
  PassportOpener = [&opened] { ++opened; };
  ShowDialog();
  ASSERT_TRUE(FormOptions->Button4->isEnabled());
  QTest::mouseClick(FormOptions->Button4, Qt::LeftButton);
  EXPECT_EQ(opened, 1);
}

TEST_F(OptionsTest, TheFirstShowingOpensTheGeneralTabLaterOnesTheTabLeft) {
  // Tab 3 is set before the first showing, yet the showing opens tab 0. The tab left current at
  // hiding (4) is kept by the next showing.
  FillOptionsForm();
  FormOptions->PageControl1->setCurrentIndex(3);
  ShowDialog();
  EXPECT_EQ(FormOptions->PageControl1->currentIndex(), 0);
  FormOptions->PageControl1->setCurrentIndex(4);
  FormOptions->hide();
  ShowDialog();
  EXPECT_EQ(FormOptions->PageControl1->currentIndex(), 4);
}

TEST_F(OptionsTest, EscClosesTheDialogAndItsAnimationGoes) {
  FillOptionsForm();
  bool pressed = false;
  // exec blocks in its own event loop, so the Esc press is queued with a zero timer to run inside
  // that loop. If the ASSERT fails, only the lambda returns, pressed stays false and the check
  // after exec fails.
  QTimer::singleShot(0, [&pressed] {
    ASSERT_TRUE(FormOptions->isVisible());
    EXPECT_NE(FormOptions->RxGIFAn1->movie(), nullptr);
    QTest::keyClick(FormOptions, Qt::Key_Escape);
    pressed = true;
  });
  FormOptions->exec();
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(FormOptions->isVisible());
  // Closing the dialog takes its animation's movie away.
  EXPECT_EQ(FormOptions->RxGIFAn1->movie(), nullptr);
}

}  // namespace
