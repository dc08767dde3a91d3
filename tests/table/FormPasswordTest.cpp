// The login dialog: the checks of name, password, address and port, what a
// successful login leaves in the player's state, the input filters of the
// network fields, and the ways out without a login.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "ScreensFixture.h"
#include "base/Words.h"
#include "platform/RadioGroup.h"
#include "screens/FormPassword.h"
#include "shell/MenuHandlers.h"
#include "files/Settings.h"
#include "platform/CodePageField.h"
#include "platform/Fonts.h"
#include "support/RefusalWord.h"
#include "table/MainForm.h"
#include "support/TypeKeys.h"

namespace {

TEST(LoginAddress, FourGroupsOfOneToThreeCharacters) {
  const std::pair<const char*, bool> cases[] = {
      {"10.0.0.1", true},     {"127.0.0.1", true}, {"255.255.255.255", true}, {"10.0.0.", false},
      {"10..0.1", false},     {"1000.0.0.1", false}, {"10.0.1", false},        {"", false},
      {".10.0.1", false},     {"1.2.3.4.5", false},  {"1.2.3.4444", false},
  };
  for (const auto& [address, valid] : cases) EXPECT_EQ(LoginAddressValid(address), valid) << address;
}

TEST(LoginPort, OneTo65535) {
  const std::pair<const char*, bool> cases[] = {{"25666", true}, {"1", true},       {"65535", true},
                                                {"0", false},    {"65536", false},  {"99999", false},
                                                {"", false},     {"12a", false},    {"000080", false}};
  for (const auto& [port, valid] : cases) EXPECT_EQ(LoginPortValid(port), valid) << port;
}

class FormPasswordTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    NetGame = 0;
    CreateFormPassword();
    p = FormPassword;
  }
  void Login(int slot, const QString& name, const QString& password, const QString& again = QString()) {
    PlayerSlot() = static_cast<Byte>(slot);
    LoginDone = 0;
    // The open dialog logs in (one that logged in has closed).
    if (!p->isVisible()) p->show();
    p->Edit1->setText(name);
    p->Edit2->setText(password);
    p->Edit3->setText(again);
    p->AcceptLogin();
  }
  UText Red() const { return p->Label4->isVisibleTo(p) ? p->Label4->text().toStdString() : UText(); }
  TFormPassword* p = nullptr;
};

TEST_F(FormPasswordTest, ANewPlayerNeedsANameAndTheSamePasswordTwice) {
  Login(6, "", "ab", "ab");
  EXPECT_EQ(Red(), LangText(TxtIncorrectName));
  EXPECT_FALSE(LoginDone);

  Login(6, "Anna", "ab", "ac");
  EXPECT_EQ(Red(), LangText(TxtPasswordsDoNotCoincide));
  EXPECT_FALSE(LoginDone);
  EXPECT_EQ(LastPlayerName, "Anna");

  // Both password fields empty: the password is five blanks. A name of
  // blanks passes the name check.
  Login(6, "   ", "", "");
  EXPECT_TRUE(LoginDone);
  EXPECT_EQ(PlayerPassword(), "     ");
  EXPECT_EQ(PlayerName(), AnsiText(20, ' '));
  EXPECT_EQ(PlayerPasswordCode(), EncodePassword("     "));
}

// A character code page 1251 lacks never reaches the players file as
// "?": the name and password fields refuse it as it is typed, and say so
// with a word beside the field in the language shown; what else is typed
// stays, the word stays while the field has the focus, and the login
// stores what the fields show.
TEST_F(FormPasswordTest, TheFieldsRefuseWhatCodePage1251LacksWithAWord) {
  p->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
  struct Case {
    const char* typed;
    const char* kept;  // at most the password's five characters
    bool refused;
  };
  const Case cases[] = {
      {"J\u00F6rg", "Jrg", true},          {"Stra\u00DFe", "Strae", true},  {"\u00C9mile", "mile", true},
      {"\u674E\u96F7", "", true},          {"A\U0001F600B", "AB", true},    {"a\u3000b", "ab", true},
      {"a\u200Bb", "ab", true},            {"\u03A9mg", "mg", true},         {"\u0401\u0436\u0438\u043A", "\u0401\u0436\u0438\u043A", false},
      {"No \u21161", "No \u21161", false},
  };
  for (int lang = 0; lang <= 2; ++lang) {
    LangIndex = static_cast<Byte>(lang);
    for (int field = 1; field <= 3; ++field) {
      QLineEdit* edit = field == 1 ? p->Edit1 : field == 2 ? p->Edit2 : p->Edit3;
      for (const Case& c : cases) {
        const std::string where = "lang " + std::to_string(lang) + ", Edit" + std::to_string(field) + " " + c.typed;
        edit->clear();
        edit->setFocus();
        TypeKeys(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text().toStdString(), c.kept) << where;
        const QLabel* note = CodePageNote(edit);
        const bool shown = note && note->isVisibleTo(p);
        ASSERT_EQ(shown, c.refused) << where;
        if (!c.refused) continue;
        EXPECT_EQ(note->text().toStdString(), LangText(TxtNotInCodePage)) << where;
        EXPECT_TRUE(p->rect().contains(note->geometry())) << where;
        EXPECT_GE(note->width(), note->sizeHint().width()) << where;
        // The word stays while the field has the focus, and goes with it.
        TypeKeys(edit, QStringLiteral("x"));
        EXPECT_TRUE(note->isVisibleTo(p)) << where;
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_FALSE(note->isVisibleTo(p)) << where;
      }
    }
  }

  PlayerSlot() = 6;
  LoginDone = 0;
  for (QLineEdit* edit : {p->Edit1, p->Edit2, p->Edit3}) edit->clear();
  TypeKeys(p->Edit1, QString::fromUtf8("J\u00F6rg"));
  TypeKeys(p->Edit2, QString::fromUtf8("p\u00E4\u0436"));
  TypeKeys(p->Edit3, QString::fromUtf8("p\u00E4\u0436"));
  QTest::keyClick(p->Edit1, Qt::Key_Return);
  EXPECT_TRUE(LoginDone);
  EXPECT_EQ(PlayerName(), "Jrg" + std::string(17, ' '));
  EXPECT_EQ(PlayerPassword(), "p\xE6   ");
  EXPECT_EQ(LastPlayerName, "Jrg");
}

TEST_F(FormPasswordTest, ASavedPlayerTypesHisPasswordAndKeepsHisWholeDealCounter) {
  AddPlayer(1, "Anna", "Secr", 1234, 3.5, 77);
  AddPlayer(2, "Boris", "", 5);
  WritePlayersFile();

  Login(1, "Anna", "secr");  // letter case counts
  EXPECT_EQ(Red(), LangText(TxtIncorrectPassword));
  EXPECT_FALSE(LoginDone);

  Login(1, "Anna", "Secr");
  EXPECT_TRUE(LoginDone);
  EXPECT_EQ(PlayerDealsText(), "   1234");
  EXPECT_EQ(PlayerScoreText(), "    77");
  EXPECT_EQ(PlayerPassword(), "Secr ");
  EXPECT_EQ(PlayerPasswordCode(), EncodePassword("Secr"));

  // An empty password matches a stored one of five blanks.
  Login(2, "Boris", "");
  EXPECT_TRUE(LoginDone);
  EXPECT_EQ(PlayerDealsText(), "      5");
}

TEST_F(FormPasswordTest, NetworkPlayChecksTheAddressAndThePort) {
  NetGame = 1;
  ServerIP = "127.0.0.1";
  ServerPort = "25666";
  p->show();
  EXPECT_EQ(NetRole(), 1);
  EXPECT_EQ(KeptLength(p->Edit1), NetNameMax);
  EXPECT_FALSE(p->Edit4->isEnabled());

  int hostPort = 0;
  QString joined;
  OpenNetworkGameHook = [&](const QString& address, int port) {
    if (address.isEmpty()) {
      hostPort = port;
      return;
    }
    joined = address + ":" + QString::number(port);
    LoginDone = 1;
  };
  p->Edit5->setText("0");
  Login(6, "Anna", "", "");
  EXPECT_EQ(Red(), LangText(TxtIncorrectPort));
  p->Edit5->setText("65536");
  Login(6, "Anna", "", "");
  EXPECT_EQ(Red(), LangText(TxtIncorrectPort));
  EXPECT_EQ(hostPort, 0);
  p->Edit5->setText("4000");
  Login(6, "Anna", "", "");
  EXPECT_EQ(hostPort, 4000);
  EXPECT_EQ(NetStage(), 1);
  EXPECT_EQ(NetPeers(), -1);
  EXPECT_EQ(ServerPort, "4000");
  EXPECT_FALSE(LoginDone);  // the host waits for players

  // The client: the address must be four groups.
  p->RadioGroup1->SetItemIndex(1);
  EXPECT_EQ(NetRole(), 2);
  EXPECT_EQ(p->Edit4->text(), QStringLiteral("127.0.0.1"));
  p->Edit4->setText("10.0.0.");
  Login(6, "Anna", "", "");
  EXPECT_EQ(Red(), LangText(TxtIncorrectIPAddress));
  EXPECT_TRUE(joined.isEmpty());
  p->Edit4->setText("10.0.0.7");
  Login(6, "Anna", "", "");
  EXPECT_EQ(joined, QStringLiteral("10.0.0.7:4000"));
  EXPECT_TRUE(LoginDone);
  EXPECT_EQ(JoinedAsClient(), 1);
  EXPECT_EQ(ServerIP, "10.0.0.7");
  NetGame = 0;
}

// A paste into the name loses what the code page lacks first, with the
// word, and only then is cut to the name's length: 20 characters in local
// play, 6 in network play.
TEST_F(FormPasswordTest, APastedNameLosesOnlyWhatTheCodePageLacksBeforeItIsCut) {
  struct Case {
    bool network;
    const char* pasted;
    const char* kept;
  };
  const Case cases[] = {
      {false, "\u6587\u4EF6\u6587\u4EF6\u6587\u4EF6\u6587\u4EF6\u6587\u4EF6\u6587\u4EF6\u6587\u4EF6"
              "\u6587\u4EF6\u6587\u4EF6\u6587\u4EF6Boris",
       "Boris"},
      {false, "J\u00F6rg M\u00FCller \u6587\u4EF6 \U0001F600 \u0401\u0436\u0438\u043A",
       "Jrg Mller   \u0401\u0436\u0438\u043A"},
      {true, "\U0001F600\U0001F600\U0001F600\U0001F600Boris!", "Boris!"},
      {true, "\u00C9milie Dupont", "milie "},
  };
  PlayerSlot() = 6;
  p->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
  for (const Case& c : cases) {
    NetGame = c.network ? 1 : 0;
    p->FormShow();
    p->Edit1->setFocus();
    p->Edit1->clear();
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    QTest::keyClick(p->Edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(p->Edit1->text().toStdString(), c.kept) << c.pasted;
    const QLabel* note = CodePageNote(p->Edit1);
    EXPECT_TRUE(note && note->isVisibleTo(p)) << c.pasted;
  }
  p->hide();
  NetGame = 0;
}

// The address and the port take only their digits (and the address its
// dots): a change, typed or pasted, that brings in any other character is
// refused whole, with the word beside the field. The field goes back to the
// text it had before that change, and only a text the field holds is
// stored: what would be left of the change names another host or port.
TEST_F(FormPasswordTest, AChangeBringingInAnotherCharacterIsRefusedWhole) {
  NetGame = 1;
  ServerIP = "10.1.1.1";
  ServerPort = "25666";
  p->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
  p->RadioGroup1->SetItemIndex(1);
  ASSERT_EQ(p->Edit4->text(), QStringLiteral("10.1.1.1"));
  const auto shown = [this](QLineEdit* edit) {
    const QLabel* note = CodePageNote(edit);
    return note && note->isVisibleTo(p) ? note->text().toStdString() : std::string();
  };
  struct Case {
    QLineEdit* edit;
    const char* before;  // typed over the whole field first
    const char* change;
    bool paste;  // over the whole field, else typed at its end key by key
    const char* kept;
    bool refused;
  };
  const Case cases[] = {
      {p->Edit4, "10.1.1.1", "game.example.org", true, "10.1.1.1", true},
      {p->Edit4, "10.1.1.1", "10.0.0.1/8", true, "10.1.1.1", true},
      {p->Edit4, "10.1.1.1", "192.168.0.7:25666", true, "10.1.1.1", true},
      {p->Edit4, "10.1.1.1", " 10.0.0.9", true, "10.1.1.1", true},
      {p->Edit4, "10.1.1.1", "10.0.0.9", true, "10.0.0.9", false},
      // Typed: each key refused alone, the keys before it kept.
      {p->Edit4, "10.0.0.", "9x", false, "10.0.0.9", true},
      {p->Edit4, "1", "0. 0.0.1", false, "10.0.0.1", true},
      // Digits of another script are no digits of an address.
      {p->Edit4, "10.0.0.", "\uFF11", false, "10.0.0.", true},
      {p->Edit5, "25666", "port 25667", true, "25666", true},
      {p->Edit5, "25666", "25667/tcp", true, "25666", true},
      {p->Edit5, "25666", "4 000", true, "25666", true},
      {p->Edit5, "25666", "4000", true, "4000", false},
      {p->Edit5, "8", "0a8", false, "808", true},
      {p->Edit5, "4", " 000", false, "4000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " + " + c.change);
    c.edit->setFocus();
    QTest::keyClick(c.edit, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(c.edit, QString::fromUtf8(c.before));
    ASSERT_EQ(c.edit->text().toStdString(), c.before);
    ASSERT_EQ(shown(c.edit), "");
    if (c.paste) {
      QApplication::clipboard()->setText(QString::fromUtf8(c.change));
      QTest::keyClick(c.edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(c.edit, Qt::Key_V, Qt::ControlModifier);
    } else {
      TypeKeys(c.edit, QString::fromUtf8(c.change));
    }
    EXPECT_EQ(c.edit->text().toStdString(), c.kept);
    EXPECT_EQ(c.edit == p->Edit4 ? ServerIP : ServerPort, c.kept);
    EXPECT_EQ(shown(c.edit), c.refused ? LangText(TxtNotInCodePage) : "");
    if (c.refused) EXPECT_EQ(WhereTheWordStands(c.edit), "");
    // The word goes with the focus.
    QTest::keyClick(c.edit, Qt::Key_Tab);
    EXPECT_EQ(shown(c.edit), "");
  }
  // Back to the host: the field empties, the stored address stays.
  p->RadioGroup1->SetItemIndex(0);
  EXPECT_TRUE(p->Edit4->text().isEmpty());
  EXPECT_EQ(ServerIP, "10.0.0.");
  p->Edit5->setText("");
  EXPECT_EQ(ServerPort, "");
  p->hide();
  NetGame = 0;
}

// What a refused paste would have left never reaches the settings file:
// pasted over a stored address and port, cancelled, saved and read back as
// the next start reads them, they are the ones stored before.
TEST_F(FormPasswordTest, ARefusedPasteLeavesTheStoredAddressAndPortForTheNextStart) {
  // Saved, then read back as the next start reads the settings file.
  const auto saveAndStartAgain = [] {
    SaveOptions();
    ServerIP = ServerPort = "X";
    LoadOptions();
  };
  NetGame = 1;
  ServerIP = "10.1.1.1";
  ServerPort = "25666";
  saveAndStartAgain();
  ASSERT_EQ(ServerIP, "10.1.1.1");
  ASSERT_EQ(ServerPort, "25666");
  PlayerSlot() = 6;
  p->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
  QTest::mouseClick(p->RadioGroup1->ItemButton(1), Qt::LeftButton);
  ASSERT_EQ(NetRole(), 2);
  ASSERT_EQ(p->Edit4->text(), QStringLiteral("10.1.1.1"));
  const std::pair<QLineEdit*, const char*> pastes[] = {
      {p->Edit4, "game.example.org"}, {p->Edit4, "10.0.0.1/8"},   {p->Edit4, "192.168.0.7:25666"},
      {p->Edit5, "port 4000"},        {p->Edit5, "25667/tcp"},    {p->Edit5, "4 000"},
  };
  for (const auto& [edit, pasted] : pastes) {
    SCOPED_TRACE(pasted);
    edit->setFocus();
    QApplication::clipboard()->setText(QString::fromUtf8(pasted));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(p->Edit4->text().toStdString(), "10.1.1.1");
    EXPECT_EQ(p->Edit5->text().toStdString(), "25666");
    EXPECT_EQ(ServerIP, "10.1.1.1");
    EXPECT_EQ(ServerPort, "25666");
    const QLabel* note = CodePageNote(edit);
    ASSERT_TRUE(note && note->isVisibleTo(p));
    EXPECT_EQ(note->text().toStdString(), LangText(TxtNotInCodePage));
    EXPECT_EQ(WhereTheWordStands(edit), "");
  }
  QTest::mouseClick(p->Button2, Qt::LeftButton);
  EXPECT_FALSE(p->isVisible());
  EXPECT_FALSE(LoginDone);
  saveAndStartAgain();
  EXPECT_EQ(ServerIP, "10.1.1.1");
  EXPECT_EQ(ServerPort, "25666");
  NetGame = 0;
}

// Each field's word stands beside it, in its caption's place where it has
// no room beside it (the caption hidden meanwhile, and back when the word
// goes), never beside another field: a new player's name refused in each
// language, and each other field.
TEST_F(FormPasswordTest, EachFieldsWordStandsBesideIt) {
  NetGame = 1;
  PlayerSlot() = 6;
  ServerIP = "10.1.1.1";
  p->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
  p->RadioGroup1->SetItemIndex(1);
  const std::pair<QLineEdit*, QLabel*> fields[] = {
      {p->Edit1, p->Label1}, {p->Edit2, p->Label2}, {p->Edit3, p->Label3}, {p->Edit4, p->Label5}, {p->Edit5, p->Label6}};
  for (int lang = 0; lang <= 2; ++lang) {
    // The language chosen as the options dialog chooses it.
    LangIndex = static_cast<Byte>(lang);
    InstallFontSubstitutes();
    ApplyFormFonts();
    p->FormShow();
    p->RadioGroup1->SetItemIndex(1);
    for (const auto& [edit, caption] : fields) {
      SCOPED_TRACE("lang " + std::to_string(lang) + ", " + caption->text().toStdString());
      edit->setFocus();
      TypeKeys(edit, QString::fromUtf8("\u00FC"));
      const QLabel* note = CodePageNote(edit);
      ASSERT_TRUE(note && note->isVisibleTo(p));
      EXPECT_EQ(WhereTheWordStands(edit), "");
      EXPECT_EQ(WhatTheWordHides(edit), "");
      // Where it stands over its caption, the caption is not shown under it.
      if (note->geometry().intersects(caption->geometry())) EXPECT_FALSE(caption->isVisibleTo(p));
      QTest::keyClick(edit, Qt::Key_Tab);
      EXPECT_FALSE(note->isVisibleTo(p));
      EXPECT_TRUE(caption->isVisibleTo(p));
    }
  }
  p->hide();
  LangIndex = 0;
  InstallFontSubstitutes();
  NetGame = 0;
}

TEST_F(FormPasswordTest, EscAndCancelLeaveWithoutALogin) {
  PlayerSlot() = 6;
  LoginDone = 0;
  p->show();
  QTest::keyClick(p, Qt::Key_Escape);
  EXPECT_FALSE(p->isVisible());
  EXPECT_FALSE(LoginDone);
  p->show();
  p->Button2->click();
  EXPECT_FALSE(p->isVisible());
  EXPECT_FALSE(LoginDone);
}

TEST_F(FormPasswordTest, EnterInTheNameFieldIsOk) {
  PlayerSlot() = 6;
  LoginDone = 0;
  p->show();
  p->Edit1->setText("Anna");
  p->Edit2->clear();
  p->Edit3->clear();
  QTest::keyClick(p->Edit1, Qt::Key_Return);
  EXPECT_TRUE(LoginDone);
}

TEST_F(FormPasswordTest, ANewPlayerIsOfferedTheLastNameThatFits) {
  LastPlayerName = "  Clara  ";
  EXPECT_EQ(DefaultNewPlayerName(), QStringLiteral("Clara"));
  LastPlayerName = "Bartholomew";
  NetGame = 1;
  EXPECT_EQ(DefaultNewPlayerName().toStdString(), LangText(TxtDefaultName));
  NetGame = 0;
  EXPECT_EQ(DefaultNewPlayerName(), QStringLiteral("Bartholomew"));
}

TEST_F(FormPasswordTest, WithoutAddressPagesOnlyTheOwnInterfacesAreShown) {
  for (const TOwnAddressPage& page : OwnAddressPages) EXPECT_TRUE(page.Address.empty());
  p->Button3Click();
  int shown = 0;
  for (int i = 1; i <= 6; ++i) shown += p->EditIP[static_cast<size_t>(i)]->isVisibleTo(p) ? 1 : 0;
  int local = 0;
  for (const AnsiText& ip : LocalIPs) local += ip.empty() ? 0 : 1;
  EXPECT_EQ(shown, local);
}

}  // namespace
