// The passport dialog: what it shows, that Ok stores what it shows and
// takes no bad nick or city, and that Esc and the close box always close it
// and store nothing.
#include "online/PassportDialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QClipboard>
#include <functional>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "dialogs/OptionsFixture.h"
#include "platform/CodePageField.h"
#include "platform/Forms.h"
#include "table/OpenersAndHooks.h"
#include "table/TablePictures.h"
#include "ui/PassportPictures.h"
#include "support/RefusalWord.h"
#include "support/TypeKeys.h"
#include "ui/ZorCardsButton.h"

namespace {

class PassportTest : public OptionsTest {
 protected:
  void TearDown() override {
    delete form;
    PassportOpener = nullptr;
    OptionsTest::TearDown();
  }
  // The dialog on the screen, not modal, as the tests drive it.
  void Open() {
    form = new TFormServerInfo(MainForm);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  }
  // The lamp a picture shows: its middle pixel against the three lamps.
  static const char* Lamp(const TImageControl* image) {
    const QRgb middle = image->Picture.pixel(12, 12);
    for (const char* name : {"LampR24", "LampY24", "LampG24"})
      if (TablePicture(QLatin1String(name)).pixel(12, 12) == middle) return name;
    return "none";
  }
  // The player replaces a field's text by typing.
  static void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }

  // One key press whose text is typed (any character, as a keyboard
  // layout may give it).
  static void Type(QLineEdit* edit, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &release);
  }

  TFormServerInfo* form = nullptr;
};

TEST_F(PassportTest, ShowsTheStoredPassport) {
  Nick = "Petr_1", City = "\xCC\xEE\xF1\xEA\xE2\xE0", CountryCode = "4-014", Sex = "W";  // Москва
  LangIndex = 1;
  Open();
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Мой паспорт"));
  EXPECT_EQ(form->Label1->text(), QString::fromUtf8("Ник:"));
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("Petr_1"));
  EXPECT_EQ(form->Edit2->text(), QString::fromUtf8("Москва"));
  EXPECT_STREQ(Lamp(form->Image3), "LampG24");
  EXPECT_STREQ(Lamp(form->Image4), "LampY24");  // Cyrillic: doubtful, still valid
  EXPECT_TRUE(form->PassportValid);
  EXPECT_TRUE(form->Button1->isEnabled());
  EXPECT_EQ(form->ComboBox1->count(), 6);
  EXPECT_EQ(form->ComboBox1->currentText(), QString::fromUtf8("Южная Америка"));
  // The country list is in English in every language, with the flags.
  ASSERT_EQ(form->ComboBox2->count(), 15);
  EXPECT_EQ(form->ComboBox2->currentIndex(), 14);
  EXPECT_EQ(form->ComboBox2->currentText(), QStringLiteral("Venezuela"));
  EXPECT_EQ(form->ComboBox2->itemIcon(14).pixmap(CountryFlagWidth, CountryFlagHeight).toImage().convertToFormat(
                QImage::Format_ARGB32),
            CountryFlag(4, 14).convertToFormat(QImage::Format_ARGB32));
  EXPECT_EQ(form->ComboBox3->currentIndex(), 1);
  // Showing changed nothing.
  EXPECT_EQ(Nick, "Petr_1");
  EXPECT_EQ(CountryCode, "4-014");
}

TEST_F(PassportTest, TypedCharactersTheRuleRefusesNeverArrive) {
  Open();
  Retype(form->Edit1, QStringLiteral("a b&c=d"));
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("abcd"));
  QTest::keyClick(form->Edit1, Qt::Key_Return);
  for (const char* typed : {"\x01", "\x1B[", "Ё", "中", "!"}) Type(form->Edit1, QString::fromUtf8(typed));
  EXPECT_EQ(form->Edit1->text(), QString::fromUtf8("abcdЁ!"));
  EXPECT_TRUE(form->isVisible());
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  EXPECT_EQ(Nick, "abcd\xA8!");
}

// A passport gone bad, as it is opened or as it is typed.
struct TBadPassport {
  const char* what;
  const char* nick;  // stored
  const char* city;
  const char* typedNick;  // typed over the field, unless null
  const char* typedCity;
  QLineEdit* TFormServerInfo::*firstBad;
};

const TBadPassport kBadPassports[] = {
    {"a stored nick of one character", "X", "Paris", nullptr, nullptr, &TFormServerInfo::Edit1},
    {"a city typed short", "Nicky", "Paris", nullptr, "P", &TFormServerInfo::Edit2},
    {"a nick typed empty", "Nicky", "Paris", "", nullptr, &TFormServerInfo::Edit1},
    {"both typed short", "Nicky", "Paris", "N", "P", &TFormServerInfo::Edit1},
};

// Ok takes only a good passport: with a bad nick or city it is disabled, a
// click on it leaves the window open, and asked to close all the same the
// window puts the focus on the first bad field (the nick before the city).
TEST_F(PassportTest, OkKeepsABadPassportOpen) {
  for (const TBadPassport& bad : kBadPassports) {
    SCOPED_TRACE(bad.what);
    Nick = bad.nick, City = bad.city;
    delete form;
    Open();
    if (bad.typedNick) Retype(form->Edit1, QString::fromUtf8(bad.typedNick));
    if (bad.typedCity) Retype(form->Edit2, QString::fromUtf8(bad.typedCity));
    EXPECT_FALSE(form->Button1->isEnabled());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    form->ComboBox1->setFocus();
    form->accept();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE((form->*bad.firstBad)->hasFocus());
    EXPECT_EQ(Nick, bad.nick);
    EXPECT_EQ(City, bad.city);
  }
}

// Esc and the close box always close the window and store nothing,
// whatever the fields hold: the player need not mend a passport he is
// leaving, and nothing bad is stored.
TEST_F(PassportTest, EscAndTheCloseBoxLeaveABadPassportStoringNothing) {
  const std::pair<const char*, std::function<void(TFormServerInfo*)>> ways[] = {
      {"Esc", [](TFormServerInfo* f) { QTest::keyClick(f, Qt::Key_Escape); }},
      {"close box", [](TFormServerInfo* f) { f->close(); }},
  };
  for (const TBadPassport& bad : kBadPassports)
    for (const auto& [way, close] : ways) {
      SCOPED_TRACE(std::string(bad.what) + ", " + way);
      Nick = bad.nick, City = bad.city, CountryCode = "1-001", Sex = "M";
      delete form;
      Open();
      if (bad.typedNick) Retype(form->Edit1, QString::fromUtf8(bad.typedNick));
      if (bad.typedCity) Retype(form->Edit2, QString::fromUtf8(bad.typedCity));
      // Another continent and the other sex chosen too.
      form->ComboBox1->setFocus();
      QTest::keyClick(form->ComboBox1, Qt::Key_Down);
      form->ComboBox3->setFocus();
      QTest::keyClick(form->ComboBox3, Qt::Key_Down);
      ASSERT_FALSE(form->Button1->isEnabled());
      (form->*bad.firstBad)->setFocus();
      close(form);
      QApplication::processEvents();
      EXPECT_FALSE(form->isVisible());
      EXPECT_EQ(form->result(), QDialog::Rejected);
      EXPECT_EQ(Nick, bad.nick);
      EXPECT_EQ(City, bad.city);
      EXPECT_EQ(CountryCode, "1-001");
      EXPECT_EQ(Sex, "M");
    }
}

// The whole road of a bad passport: opened modally from the options, left
// with Esc, the modal call returns and the dialog is freed, nothing stored.
TEST_F(PassportTest, EscLeavesTheModalDialogWithABadNick) {
  PassportOpener = [] { ShowPassportDialog(); };
  Nick = "X";
  City = "Paris";
  FillOptionsForm();
  ShowDialog();
  bool seen = false, closed = false;
  QTimer::singleShot(0, [&seen, &closed] {
    ASSERT_FALSE(FormServerInfo.isNull());
    TFormServerInfo* f = FormServerInfo;
    ASSERT_TRUE(f->isVisible());
    ASSERT_FALSE(f->Button1->isEnabled());
    Retype(f->Edit2, QStringLiteral("Omsk"));
    QTest::keyClick(f, Qt::Key_Escape);
    closed = !f->isVisible();
    // A window Esc left open is closed here, so that the modal call ends.
    if (!closed) f->done(QDialog::Rejected);
    seen = true;
  });
  QTest::mouseClick(FormOptions->Button4, Qt::LeftButton);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(FormServerInfo.isNull());
  EXPECT_EQ(Nick, "X");
  EXPECT_EQ(City, "Paris");
}

// A character code page 1251 lacks never reaches the server as a blank or
// "?": the nick and the city refuse it as it is typed, with a word beside
// the field in the language shown, and store what they show.
TEST_F(PassportTest, ACharacterTheCodePageLacksIsRefusedWithAWord) {
  Nick = "Nicky", City = "Paris";
  Open();
  // Types into the field anew; the field keeps kept and shows its word.
  const auto type = [this](QLineEdit* edit, const char* typed, const QString& kept) -> const QLabel* {
    Retype(edit, QString());
    TypeKeys(edit, QString::fromUtf8(typed));
    EXPECT_EQ(edit->text(), kept) << typed;
    const QLabel* note = CodePageNote(edit);
    EXPECT_TRUE(note && note->isVisibleTo(form)) << typed;
    EXPECT_EQ(note ? note->text().toStdString() : "", LangText(TxtNotInCodePage)) << typed;
    EXPECT_TRUE(note && form->rect().contains(note->geometry())) << typed;
    // Beside its own field, in its caption's place, and readable there.
    EXPECT_EQ(WhereTheWordStands(edit), "") << typed;
    return note;
  };
  for (int lang = 0; lang <= 2; ++lang) {
    LangIndex = static_cast<Byte>(lang);
    const QLabel* nickNote = type(form->Edit1, "J\u00F6rg\U0001F600", QStringLiteral("Jrg"));
    type(form->Edit2, "K\u00F6ln\u5317", QStringLiteral("Kln"));
    EXPECT_FALSE(nickNote && nickNote->isVisibleTo(form)) << lang;  // gone with the focus
  }
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  EXPECT_EQ(Nick, "Jrg");
  EXPECT_EQ(City, "Kln");
}

// A paste is taken as typing is: what the code page lacks goes first, with
// the word, and only then is the text cut to the field's length, so no
// character the field can hold is lost to those that went.
TEST_F(PassportTest, APasteLosesOnlyWhatTheCodePageLacksBeforeItIsCutToLength) {
  Nick = "Nicky", City = "Paris";
  Open();
  struct Case {
    QLineEdit* edit;
    const char* pasted;
    const char* kept;
  };
  const Case cases[] = {
      {form->Edit1, "\U0001F600\U0001F601\U0001F602\U0001F603\U0001F604\U0001F605Nicky", "Nicky"},
      {form->Edit2, "\u5317\u4EAC\u5317\u4EAC\u5317\u4EAC\u5317\u4EAC\u5317\u4EAC\u5317\u4EACOmsk", "Omsk"},
      // Longer than the field after the letters went: its end is cut.
      {form->Edit1, "\u00C4Abcdefghijklmnop", "Abcdefghijkl"},
  };
  for (const Case& c : cases) {
    Retype(c.edit, QString());
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    QTest::keyClick(c.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.kept)) << c.pasted;
    const QLabel* note = CodePageNote(c.edit);
    EXPECT_TRUE(note && note->isVisibleTo(form)) << c.pasted;
  }
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  EXPECT_EQ(Nick, "Abcdefghijkl");
  EXPECT_EQ(City, "Omsk");
}

// Ok stores the passport exactly as the dialog shows it, however the
// fields went bad and good on the way; Esc and the close box store nothing.
TEST_F(PassportTest, OkStoresWhatTheDialogShowsAndEscNothing) {
  struct Way {
    const char* what;
    std::function<void(TFormServerInfo*)> type;
  };
  const Way ways[] = {
      {"the city cleared, then the nick changed, then the city typed",
       [](TFormServerInfo* f) {
         Retype(f->Edit2, QString());
         Retype(f->Edit1, QStringLiteral("Bobby"));
         Retype(f->Edit2, QStringLiteral("Omsk"));
       }},
      {"the nick cleared, then the city changed, then the nick typed",
       [](TFormServerInfo* f) {
         Retype(f->Edit1, QString());
         Retype(f->Edit2, QStringLiteral("Omsk"));
         Retype(f->Edit1, QStringLiteral("Bobby"));
       }},
  };
  for (const Way& way : ways) {
    for (const bool ok : {true, false}) {
      SCOPED_TRACE(std::string(way.what) + (ok ? ", Ok" : ", Esc"));
      Nick = "Incognito", City = "Moscow", CountryCode = "1-001", Sex = "M";
      delete form;
      Open();
      way.type(form);
      // Another continent and country, and the other sex.
      form->ComboBox1->setFocus();
      QTest::keyClick(form->ComboBox1, Qt::Key_Down);
      form->ComboBox2->setFocus();
      for (int i = 0; i < 7; ++i) QTest::keyClick(form->ComboBox2, Qt::Key_Down);
      form->ComboBox3->setFocus();
      QTest::keyClick(form->ComboBox3, Qt::Key_Down);
      EXPECT_STREQ(Lamp(form->Image3), "LampG24");
      EXPECT_STREQ(Lamp(form->Image4), "LampG24");
      // Nothing is stored before the dialog closes.
      EXPECT_EQ(Nick, "Incognito");
      EXPECT_EQ(CountryCode, "1-001");
      if (ok) QTest::mouseClick(form->Button1, Qt::LeftButton);
      else QTest::keyClick(form, Qt::Key_Escape);
      EXPECT_FALSE(form->isVisible());
      EXPECT_EQ(form->result(), ok ? QDialog::Accepted : QDialog::Rejected);
      EXPECT_EQ(Nick, ok ? "Bobby" : "Incognito");
      EXPECT_EQ(City, ok ? "Omsk" : "Moscow");
      EXPECT_EQ(CountryCode, ok ? "2-007" : "1-001");
      EXPECT_EQ(Sex, ok ? "W" : "M");
    }
  }
}

// The lists show the continent, country and sex chosen; the continent shown
// picked again keeps the country.
TEST_F(PassportTest, ContinentCountryAndSexAreShownAsChosen) {
  CountryCode = "1-001", Sex = "M";
  Open();
  // Another continent: its own list, at "Unknown".
  form->ComboBox1->setFocus();
  QTest::keyClick(form->ComboBox1, Qt::Key_Down);
  EXPECT_EQ(form->ChosenCountry, "2-000");
  ASSERT_EQ(form->ComboBox2->count(), 52);
  EXPECT_EQ(form->ComboBox2->currentText(), QStringLiteral("Unknown"));
  EXPECT_EQ(form->ComboBox2->itemText(51), QStringLiteral("Yemen"));
  form->ComboBox2->setFocus();
  for (int i = 0; i < 7; ++i) QTest::keyClick(form->ComboBox2, Qt::Key_Down);
  EXPECT_EQ(form->ChosenCountry, "2-007");
  // The same continent picked again from the open list keeps the country.
  form->ComboBox1->showPopup();
  QAbstractItemView* view = form->ComboBox1->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  const QModelIndex asia = view->model()->index(1, 0);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(asia).center());
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(form->ChosenCountry, "2-007");
  EXPECT_EQ(form->ComboBox2->currentIndex(), 7);
  form->ComboBox3->setFocus();
  QTest::keyClick(form->ComboBox3, Qt::Key_Down);
  QTest::keyClick(form->ComboBox3, Qt::Key_Up);
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  EXPECT_EQ(CountryCode, "2-007");
  EXPECT_EQ(Sex, "M");
}

// The whole road: the options dialog's passport button opens the installed
// dialog modally, a good nick is stored, and the dialog is freed.
TEST_F(PassportTest, TheOptionsButtonOpensTheDialogAndAGoodNickIsKept) {
  PassportOpener = [] { ShowPassportDialog(); };
  Nick = "Incognito";
  FillOptionsForm();
  ShowDialog();
  ASSERT_TRUE(FormOptions->Button4->isEnabled());
  bool seen = false;
  QTimer::singleShot(0, [&seen] {
    ASSERT_FALSE(FormServerInfo.isNull());
    TFormServerInfo* f = FormServerInfo;
    ASSERT_TRUE(f->isVisible());
    Retype(f->Edit1, QStringLiteral("Vanya_77"));
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    seen = true;
  });
  QTest::mouseClick(FormOptions->Button4, Qt::LeftButton);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(FormServerInfo.isNull());
  EXPECT_EQ(Nick, "Vanya_77");
}

}  // namespace
