// The options kept from one run to the next: the program starts as it
// always does (its wiring, the windows made at start, the start-up), the
// player changes every option in the options dialog opened from the menu,
// closes the program, and the next start reads each option back and applies
// it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/Wiring.h"
#include "base/Descramble.h"
#include "base/SiteInfo.h"
#include "base/FileIO.h"
#include "base/Words.h"
#include "dialogs/AboutForm.h"
#include "dialogs/ConvDialog.h"
#include "dialogs/EndGameForm.h"
#include "dialogs/GameInfoForm.h"
#include "dialogs/HistoryDialog.h"
#include "dialogs/OptionsFixture.h"
#include "dialogs/StatDialog.h"
#include "dialogs/TopTenForm.h"
#include "files/ServiceAddresses.h"
#include "files/Settings.h"
#include "online/AdvertForm.h"
#include "online/NewsChatPolling.h"
#include "online/PassportDialog.h"
#include "online/RadioFixture.h"
#include "online/WorldTopTenForm.h"
#include "platform/Fonts.h"
#include "platform/Http.h"
#include "platform/ImageControl.h"
#include "platform/RadioGroup.h"
#include "rules/StatFile.h"
#include "support/FakeWebServer.h"
#include "support/GeneratedAssets.h"
#include "support/MenuReady.h"
#include "support/NamedFamily.h"
#include "support/WaitFor.h"
#include "table/BiddingDialog.h"
#include "screens/FormPassword.h"
#include "screens/MissingCommands.h"
#include "shell/StartUp.h"
#include "table/TableLayout.h"
#include "table/TablePanels.h"
#include "ui/HelpKey.h"
#include "ui/ZorCardsButton.h"

namespace {

// The web services as the program installs them, with time-outs far above
// need, and everything they set gone at the end.
struct TWebServicesInTest {
  TWebServicesInTest() {
    HttpTimeoutTestMs = 60000;
    InstallHttpPageFetcher();
  }
  ~TWebServicesInTest() {
    // The requests still on their way are served to their end: the server
    // answers only while the event loop runs.
    WaitFor([] { return !NewsCheckRunning() && BesideWindowThreadsRunning() == 0; });
    WaitForStartReport();
    HttpTimeoutTestMs = 0;
    PageFetcher = nullptr;
    HostAceForm = nullptr;
    WebTargetOf = nullptr;
    ServiceAddresses = {};
    SitePageCode.clear();
    NewsPageCode.clear();
    AdvertListCode.clear();
    TopTenAddr.clear();
    StatAddr.clear();
    TopTenOn = ChatOn = 0;
  }
  TWebServicesInTest(const TWebServicesInTest&) = delete;
  TWebServicesInTest& operator=(const TWebServicesInTest&) = delete;
};

class OptionsRestartTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    // The program folder lies inside the test's own: the radio keeps its
    // settings in the folder above the program's.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    for (const UText& name : {ClubFileName, NetPlayersFileName})
      ASSERT_TRUE(QFile::rename(dir.path() + QLatin1Char('/') + QString::fromStdString(name),
                                dir.path() + QStringLiteral("/bin/") + QString::fromStdString(name)));
    ExeDir = dir.path().toStdString() + "/bin/";
    // The wiring makes the dialog itself, at start.
    delete FormOptions;
    FormOptions = nullptr;
    savedMakers = StartUpWindowMakers;
    savedDialogFontHooks = DialogFontHooks;
    StartUpWindowMakers.clear();
    InstallProgramWiring();
    UseLibraries();
    StatAddr.clear();
    SitePageCode.clear();
    ASSERT_TRUE(WriteFileAtomic(ExeDir + StatFileName, StatFileText(TStatValues{})));
  }
  void TearDown() override {
    FreeWindows();
    StartUpWindowMakers = savedMakers;
    DialogFontHooks = savedDialogFontHooks;
    HelpTopicOpener = nullptr;
    Radio = TRadio{};
    FirstPaintPending = 1;
    OptionsTest::TearDown();
  }
  // The windows the start made, as the program's end frees them.
  void FreeWindows() {
    for (QWidget** w : std::initializer_list<QWidget**>{reinterpret_cast<QWidget**>(&FormConv),
                                                        reinterpret_cast<QWidget**>(&FormStat),
                                                        reinterpret_cast<QWidget**>(&FHistory),
                                                        reinterpret_cast<QWidget**>(&FormCount),
                                                        reinterpret_cast<QWidget**>(&FormEndGame),
                                                        reinterpret_cast<QWidget**>(&FormTopTen),
                                                        reinterpret_cast<QWidget**>(&FormSpeed),
                                                        reinterpret_cast<QWidget**>(&FormOptions),
                                                        reinterpret_cast<QWidget**>(&FormTorg),
                                                        reinterpret_cast<QWidget**>(&FormAbout),
                                                        reinterpret_cast<QWidget**>(&FormPassword)}) {
      delete *w;
      *w = nullptr;
    }
  }
  // The program's start, on the main window the fixture made.
  void StartProgram() {
    FormCreate(*form);
    form->Timer1->SetEnabled(false);
    CreateStartUpWindows();
    ASSERT_TRUE(FirstPaintStartUp());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  // The program closed on its menu screen and started again with nothing
  // kept but its files.
  void RestartProgram() {
    form->close();
    FreeWindows();
    form.reset();
    SetDefaultOptions();
    FirstPaintPending = 1;
    TitleMode = 1;
    MenuMode = 0;
    form = std::make_unique<TForm1>();
    StartProgram();
  }
  std::vector<UText> SettingsLines() const {
    const auto bytes = ReadFileBytes(ExeDir + SettingsFileName);
    return bytes ? SplitLines(*bytes) : std::vector<UText>{};
  }
  // The program started again reads its settings file whole (nothing said,
  // nothing set aside); the lines of that file.
  std::vector<UText> RestartReadingWhole() {
    Messages.clear();
    RestartProgram();
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ExeDir + SettingsFileName + ".bad")));
    return SettingsLines();
  }
  // A click on the title, and the menu it leads to.
  void LeaveTitle() {
    LeaveTitleForMenu([this] { QTest::mouseClick(form->Image1, Qt::LeftButton); });
  }
  // The family picked for a font slot in the options' fonts tab, as the
  // player picks it.
  static void PickFamily(TFormOptions& d, int slot, const QString& family) {
    d.PageControl1->setCurrentIndex(4);
    PickEntry(d.ComboBoxFont, slot);
    const int at = d.FontComboBox1->findText(family);
    ASSERT_GE(at, 0);
    PickEntry(d.FontComboBox1, at);
  }

  // Every option changed once, each by the player's hand on its control.
  void ChangeEveryOption() {
    TFormOptions& d = *FormOptions;
    ASSERT_TRUE(d.isVisible());
    PickEntry(d.ComboBoxLan, 2);
    for (QCheckBox* box : {d.CheckBox1, d.CheckBox2, d.CheckBox3, d.CheckBox4, d.CheckBoxCur, d.CheckBoxNet})
      ClickMark(box);
    PickEntry(d.ComboBoxWSize, 2);

    d.PageControl1->setCurrentIndex(1);
    PickEntry(d.ComboBox1, 5);
    d.PageControl1->setCurrentIndex(2);
    PickEntry(d.ComboBox2, 5);
    ClickMark(d.RadioGroup2->ItemButton(1));
    d.PageControl1->setCurrentIndex(3);
    ClickMark(d.RadioGroup4->ItemButton(0));

    d.PageControl1->setCurrentIndex(4);
    PickEntry(d.ComboBoxFont, 1);
    const int font = d.FontComboBox1->currentIndex();
    ASSERT_GE(font, 0);
    PickEntry(d.FontComboBox1, font + 1);
    chosenFont = d.FontComboBox1->itemText(font + 1);
    d.SpinEdit1->setFocus();
    d.SpinEdit1->selectAll();
    QTest::keyClicks(d.SpinEdit1, QStringLiteral("120"));

    d.PageControl1->setCurrentIndex(5);
    PickEntry(d.ComboBoxBG1, 3);
    PickEntry(d.ComboBoxBG2, 3);

    d.PageControl1->setCurrentIndex(0);
    QTimer::singleShot(0, [] {
      QTest::keyClick(FormSpeed->TrackBar1, Qt::Key_End);
      QTest::mouseClick(FormSpeed->Button1, Qt::LeftButton);
    });
    QTest::mouseClick(d.Button3, Qt::LeftButton);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
  }

  std::vector<std::function<void()>> savedMakers;
  std::vector<std::function<void()>> savedDialogFontHooks;
  QString chosenFont;
};

TEST_F(OptionsRestartTest, EveryOptionChangedIsKeptAndAppliedAtTheNextStart) {
  StartProgram();
  ASSERT_NE(FormOptions, nullptr);
  LeaveTitle();
  ASSERT_EQ(MenuMode, 1);
  ASSERT_EQ(WindowSize, 1);

  bool changed = false;
  QTimer::singleShot(0, [this, &changed] {
    ChangeEveryOption();
    changed = true;
  });
  QTest::mouseClick(form->Button10, Qt::LeftButton);
  ASSERT_TRUE(changed);
  ASSERT_FALSE(FormOptions->isVisible());
  ASSERT_FALSE(chosenFont.isEmpty());
  const UText font = chosenFont.toStdString();

  RestartProgram();
  // The file the first run left behind.
  const std::vector<UText> lines = SettingsLines();
  ASSERT_GE(lines.size(), 31u);
  EXPECT_EQ(lines[1], "200011063RL");
  EXPECT_EQ(lines[3], "5");
  EXPECT_EQ(lines[5], "051");
  EXPECT_EQ(lines[7], "0#####");
  EXPECT_EQ(lines[10], Utf8ToAnsi(font));
  EXPECT_EQ(lines[14], "120");
  EXPECT_EQ(lines[21], "43");

  // Read back...
  EXPECT_EQ(LangIndex, 2);
  EXPECT_EQ(SoundOn, 0);
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(GifOn, 0);
  EXPECT_EQ(FlyCards, 0);
  EXPECT_EQ(OwnCursor, 0);
  EXPECT_EQ(NetGame, 1);
  EXPECT_EQ(CardSpeed, 6);
  EXPECT_EQ(WindowSize, 3);
  EXPECT_EQ(FaceSet, 5);
  EXPECT_EQ(BackSet, 5);
  EXPECT_EQ(FixedBack, 1);
  EXPECT_EQ(MisereTenHelp, 0);
  EXPECT_EQ(FontSmall, font);
  EXPECT_EQ(FontSmallScale, 120);
  EXPECT_EQ(FontLarge, "Comic Sans MS");
  EXPECT_EQ(Background1, 4);
  EXPECT_EQ(Background2, 3);

  // ...shown in the dialog...
  const TFormOptions& d = *FormOptions;
  EXPECT_EQ(d.ComboBoxLan->currentIndex(), 2);
  for (const QCheckBox* box : {d.CheckBox1, d.CheckBox2, d.CheckBox3, d.CheckBox4, d.CheckBoxCur})
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  EXPECT_TRUE(d.CheckBoxNet->isChecked());
  EXPECT_EQ(d.ComboBoxWSize->currentIndex(), 2);
  EXPECT_EQ(d.ComboBox1->currentIndex(), 5);
  EXPECT_EQ(d.ComboBox2->currentIndex(), 5);
  EXPECT_EQ(d.RadioGroup2->ItemIndex(), 1);
  EXPECT_EQ(d.RadioGroup4->ItemIndex(), 0);
  EXPECT_EQ(d.ComboBoxBG1->currentIndex(), 3);
  EXPECT_EQ(d.ComboBoxBG2->currentIndex(), 3);
  EXPECT_EQ(d.Button3->text(), QStringLiteral("Speed = 6"));
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Optionen"));

  // ...and applied: the language, the fonts, the table colour, no music.
  EXPECT_EQ(form->Button10->text(), QStringLiteral("Optionen"));
  EXPECT_EQ(d.PageControl1->font().family(), MapFontFamily(chosenFont));
  EXPECT_EQ(d.PageControl1->font().pixelSize(), 19);  // 16 at 120 percent
  EXPECT_EQ(form->Color, TableColor(4, 3));
  EXPECT_FALSE(MusicOutput().Playing());

  // Leaving the title applies the window size with its cards, and the menu
  // is the network one.
  LeaveTitle();
  EXPECT_EQ(MenuMode, 1);
  EXPECT_EQ(form->size(), QSize(990, 650));
  EXPECT_EQ(CardWidth, 92);
  EXPECT_EQ(ClassicCards, 0);
  EXPECT_TRUE(form->Button1->text().startsWith(QStringLiteral("Boris")));
  EXPECT_EQ(form->Button10->cursor().shape(), Qt::PointingHandCursor);
  ASSERT_NE(form->RxGIFAn1->movie(), nullptr);
  EXPECT_NE(form->RxGIFAn1->movie()->state(), QMovie::Running);
}

// DejaVu Sans under another family name (tests/support/NamedFamily.h).
QString AddFamilyNamed(const QString& name) {
  return AddFontFamilyNamed(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), name);
}

// A font family whose name is one letter, "D".
QString AddOneLetterFamily() { return AddFamilyNamed(QStringLiteral("D")); }

// Every field of the options, the passport and the login that the player can
// clear or fill to its limit, by his own keys and clicks: the program closed
// and started again finds its settings file whole (nothing set aside, nothing
// said) and each value as he left it; the port he cleared comes back as the
// default port.
TEST_F(OptionsRestartTest, EveryFieldClearedOrAtItsLimitIsReadBackAtTheNextStart) {
  const QString oneLetter = AddOneLetterFamily();
  ASSERT_EQ(oneLetter, QStringLiteral("D"));
  StartProgram();
  LeaveTitle();
  ASSERT_EQ(MenuMode, 1);
  const auto retype = [](QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  };
  const auto retypeSpin = [](QSpinBox* spin, const QString& text) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
  };

  // The options: a family of one letter, the scales at their ends, the last
  // background and colour, network play; the passport at its limits.
  bool passport = false;
  QTimer::singleShot(0, [&] {
    TFormOptions& d = *FormOptions;
    PickFamily(d, 0, oneLetter);
    retypeSpin(d.SpinEdit1, QStringLiteral("50"));
    PickEntry(d.ComboBoxFont, 3);
    retypeSpin(d.SpinEdit1, QStringLiteral("150"));
    d.PageControl1->setCurrentIndex(5);
    PickEntry(d.ComboBoxBG1, d.ComboBoxBG1->count() - 1);
    PickEntry(d.ComboBoxBG2, d.ComboBoxBG2->count() - 1);
    d.PageControl1->setCurrentIndex(0);
    ClickMark(d.CheckBoxNet);
    QTimer::singleShot(0, [&] {
      auto* p = qobject_cast<TFormServerInfo*>(QApplication::activeModalWidget());
      ASSERT_NE(p, nullptr);
      retype(p->Edit1, QStringLiteral("ABCDEFGHIJKLMN"));  // two past the twelve
      retype(p->Edit2, QStringLiteral("Sankt-Peterburg-Nord"));
      QTest::mouseClick(p->Button1, Qt::LeftButton);
      passport = !p->isVisible();
      if (p->isVisible()) p->done(QDialog::Rejected);
    });
    QTest::mouseClick(d.Button4, Qt::LeftButton);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    if (d.isVisible()) d.done(QDialog::Rejected);
  });
  QTest::mouseClick(form->Button10, Qt::LeftButton);
  ASSERT_TRUE(passport);
  ASSERT_EQ(NetGame, 1);
  EXPECT_EQ(Nick, "ABCDEFGHIJKL");
  EXPECT_EQ(City, "Sankt-Peterburg");
  EXPECT_EQ(FontLarge, "D");

  // A new player of network play: the client's address at its twenty
  // characters, the port cleared, a name of six; Ok is refused for the
  // address that is no address, and the player leaves with Esc. (The notice that the host
  // sets the conventions, and the conventions, come first: he closes them.)
  bool login = false;
  QTimer modals;
  QObject::connect(&modals, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (modal != FormPassword) {
      QTest::keyClick(modal, Qt::Key_Escape);
      return;
    }
    modals.stop();
    TFormPassword& p = *FormPassword;
    QTest::mouseClick(p.RadioGroup1->ItemButton(1), Qt::LeftButton, Qt::NoModifier,
                      QPoint(7, p.RadioGroup1->ItemButton(1)->height() / 2));
    retype(p.Edit4, QStringLiteral("12345678901234567890123"));
    retype(p.Edit5, QString());
    retype(p.Edit1, QStringLiteral("Zoravel"));
    QTest::keyClick(p.Edit1, Qt::Key_Return);
    login = p.Label4->text().toStdString() == LangText(TxtIncorrectIPAddress) && !LoginDone;
    QTest::keyClick(&p, Qt::Key_Escape);
    if (p.isVisible()) p.done(QDialog::Rejected);
  });
  modals.start(10);
  QTest::mouseClick(form->Button6, Qt::LeftButton);
  modals.stop();
  ASSERT_TRUE(login);
  EXPECT_EQ(ServerPort, "");
  EXPECT_EQ(ServerIP, "12345678901234567890");
  EXPECT_EQ(LastPlayerName, "Zorave");

  const TOptions left = Options;
  const std::vector<UText> lines = RestartReadingWhole();
  ASSERT_GE(lines.size(), 31u);
  EXPECT_EQ(lines[19], "25666");
  EXPECT_EQ(lines[9], "D");
  EXPECT_EQ(ServerPort, "25666");
  EXPECT_EQ(ServerIP, left.ServerIP);
  EXPECT_EQ(LastPlayerName, left.LastPlayerName);
  EXPECT_EQ(FontLarge, "D");
  EXPECT_EQ(FontLargeScale, 50);
  EXPECT_EQ(FontSpecial2Scale, 150);
  EXPECT_EQ(FontSmall, left.FontSmall);
  EXPECT_EQ(Background1, left.Background1);
  EXPECT_EQ(Background2, left.Background2);
  EXPECT_EQ(Background1, 10);
  EXPECT_EQ(NetGame, 1);
  EXPECT_EQ(Nick, left.Nick);
  EXPECT_EQ(City, left.City);
  EXPECT_EQ(CountryCode, left.CountryCode);
  EXPECT_EQ(Sex, left.Sex);
  EXPECT_EQ(LangIndex, left.LangIndex);
  EXPECT_EQ(FaceSet, left.FaceSet);
  EXPECT_EQ(BackSet, left.BackSet);
  EXPECT_EQ(MisereTenHelp, left.MisereTenHelp);
}

// A family whose name code page 1251 lacks, chosen in the fonts tab, is
// the family the next start reads back, never "??": the settings line holds
// it in a form of the code page that an older copy still takes for a name.
TEST_F(OptionsRestartTest, AFamilyTheCodePageLacksIsReadBackAsChosen) {
  const QString family = AddFamilyNamed(QString::fromUtf8("\u5B8B\u4F53"));
  ASSERT_EQ(family, QString::fromUtf8("\u5B8B\u4F53"));
  StartProgram();
  LeaveTitle();
  ASSERT_EQ(MenuMode, 1);
  QTimer::singleShot(0, [&] {
    TFormOptions& d = *FormOptions;
    PickFamily(d, 1, family);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    if (d.isVisible()) d.done(QDialog::Rejected);
  });
  QTest::mouseClick(form->Button10, Qt::LeftButton);
  ASSERT_EQ(FontSmall, family.toStdString());

  const std::vector<UText> lines = RestartReadingWhole();
  ASSERT_GE(lines.size(), 31u);
  EXPECT_EQ(lines[10], "&#x5B8B;&#x4F53;");
  EXPECT_EQ(FontSmall, family.toStdString());
  // The options show it again, as chosen.
  FormOptions->PageControl1->setCurrentIndex(4);
  PickEntry(FormOptions->ComboBoxFont, 1);
  EXPECT_EQ(FormOptions->FontComboBox1->currentText(), family);
}

TEST_F(OptionsRestartTest, TheMenuAndThePopUpOpenTheDialogsTheWiringMade) {
  StartProgram();
  LeaveTitle();
  EXPECT_TRUE(form->Button10->isEnabled());
  DisableMissingCommands();
  EXPECT_TRUE(form->MSpeed->isEnabled());

  bool shown = false;
  QTimer::singleShot(0, [&shown] {
    shown = FormSpeed->isVisible();
    FormSpeed->close();
  });
  form->MSpeed->trigger();
  EXPECT_TRUE(shown);

  // The options dialog comes back with the screen's cursor noted.
  GameState().SavedCursor = 99;
  QTimer::singleShot(0, [] { QTest::keyClick(FormOptions, Qt::Key_Escape); });
  QTest::mouseClick(form->Button10, Qt::LeftButton);
  EXPECT_FALSE(FormOptions->isVisible());
  EXPECT_EQ(GameState().SavedCursor, 0);
}

TEST_F(OptionsRestartTest, TheRadioTakingOverUnticksTheMusicBox) {
  int radioStarts = 0;
  StartRadioHook = [&radioStarts] { ++radioStarts; };
  // The start finds the radio, switched on when the program last ended.
  DetectRadioHook = [] {
    Radio.CanUse = true;
    Radio.Enabled = true;
    Radio.URL = "http://radio.example.org:8000/classic";
  };
  StartProgram();
  ASSERT_EQ(MusicOn, 1);
  ASSERT_TRUE(FormOptions->CheckBox2->isChecked());
  LeaveTitle();
  EXPECT_EQ(radioStarts, 1);
  EXPECT_EQ(MusicOn, 0);
  EXPECT_FALSE(FormOptions->CheckBox2->isChecked());
  EXPECT_FALSE(MusicOutput().Playing());
  // The box and the music agree: the player's tick brings the music back.
  FormOptions->show();
  ClickMark(FormOptions->CheckBox2);
  EXPECT_EQ(MusicOn, 1);
  EXPECT_TRUE(MusicOutput().Playing());
  FormOptions->hide();
}

// The title left with the radio on at a station without an address (the
// default one has none): the player is told it cannot be reached, the radio
// is off, and the music plays on.
TEST_F(OptionsRestartTest, TheTitleLeftWithARadioWithoutAnAddressKeepsTheMusic) {
  std::vector<std::string> radio;
  SetRadioOutput(std::make_unique<TRecordingRadio>(radio));
  DetectRadioHook = [] {
    Radio.CanUse = true;
    Radio.Enabled = true;
  };
  StartProgram();
  ASSERT_EQ(MusicOn, 1);
  TAttentionBoxes boxes;
  LeaveTitle();
  // Far longer than the report takes: it comes from the event loop.
  ASSERT_TRUE(QTest::qWaitFor([&boxes] { return !boxes.Lines.isEmpty(); }, 60000));
  EXPECT_EQ(boxes.Lines, QStringList{QString::fromStdString(LangText(TxtNoConnect))});
  EXPECT_FALSE(Radio.Enabled);
  EXPECT_EQ(MusicOn, 1);
  EXPECT_TRUE(FormOptions->CheckBox2->isChecked());
  EXPECT_TRUE(MusicOutput().Playing());
  SetRadioOutput(nullptr);
}

// The radio switched on on the menu, by its icon or in its dialog, takes
// over from the music as it does when the title is left: the music stops
// and the options dialog's music box shows it off. Music the player ticks
// again plays beside the radio, and switching the radio off leaves it on.
TEST_F(OptionsRestartTest, TheRadioSwitchedOnByItsIconOrDialogStopsTheMusic) {
  ASSERT_TRUE(WriteFileAtomic(dir.path().toStdString() + "/" + StationFileName, ExampleStationFile()));
  ASSERT_TRUE(QFile::link(GeneratedProgramDir() + QStringLiteral("/ZorRadio02.rcc"),
                          QString::fromStdString(ExeDir) + QStringLiteral("ZorRadio02.rcc")));
  std::vector<std::string> radio;
  SetRadioOutput(std::make_unique<TRecordingRadio>(radio));
  StartProgram();
  ASSERT_TRUE(Radio.CanUse);
  ASSERT_FALSE(Radio.Enabled);
  ASSERT_EQ(MusicOn, 1);
  // A station that has an address (the default one has none).
  Radio.URL = "http://radio.example.org:8000/classic";
  LeaveTitle();
  ASSERT_TRUE(MusicOutput().Playing());
  ASSERT_TRUE(radio.empty());
  // A window large enough to show the radio icon.
  ShowDialog();
  PickEntry(FormOptions->ComboBoxWSize, 4);
  ASSERT_TRUE(FormOptions->CheckBox2->isChecked());
  TImageControl* icon = form->ImRadio;
  ASSERT_TRUE(icon->isVisible());

  QTest::mouseClick(icon, Qt::LeftButton, {}, QPoint(110, 60));
  ASSERT_TRUE(Radio.Enabled);
  ASSERT_EQ(radio.size(), 3u);
  EXPECT_EQ(radio[2], "play 1");
  EXPECT_EQ(MusicOn, 0);
  EXPECT_FALSE(MusicOutput().Playing());
  EXPECT_FALSE(FormOptions->CheckBox2->isChecked());

  // The player's tick brings the music back beside the radio; the radio
  // switched off leaves it playing.
  ClickMark(FormOptions->CheckBox2);
  EXPECT_EQ(MusicOn, 1);
  EXPECT_TRUE(MusicOutput().Playing());
  EXPECT_EQ(radio.size(), 3u);
  QTest::mouseClick(icon, Qt::LeftButton, {}, QPoint(110, 60));
  ASSERT_FALSE(Radio.Enabled);
  EXPECT_EQ(radio.back(), "stop 1");
  EXPECT_EQ(MusicOn, 1);
  EXPECT_TRUE(MusicOutput().Playing());
  EXPECT_TRUE(FormOptions->CheckBox2->isChecked());
  FormOptions->hide();

  // The dialog's on/off picture, opened by the icon's right button.
  bool switched = false;
  QTimer::singleShot(0, [&switched] {
    ASSERT_NE(FormRadio, nullptr);
    QTest::mouseClick(FormRadio->Image1, Qt::LeftButton, {}, QPoint(70, 45));
    switched = Radio.Enabled;
    QTest::keyClick(FormRadio, Qt::Key_Escape);
  });
  QTest::mouseClick(icon, Qt::RightButton, {}, QPoint(110, 60));
  ASSERT_TRUE(switched);
  EXPECT_EQ(radio.back(), "play 2");
  EXPECT_EQ(MusicOn, 0);
  EXPECT_FALSE(MusicOutput().Playing());
  EXPECT_FALSE(FormOptions->CheckBox2->isChecked());
  SetRadioOutput(nullptr);
}

// The service addresses the player sets in the file beside the settings:
// the start asks the site page and reports to the statistics server there,
// the news check, the banners and the world top ten ask theirs, and the
// records and statistics servers go to the settings file's lines 26 and 31
// in their scrambled form, where the next start finds them again when the
// file is gone.
TEST_F(OptionsRestartTest, EveryServiceIsAskedAtTheAddressThePlayerSets) {
  FakeWebServer server;
  server.SetReply({200, "nothing to say#"});
  const TWebServicesInTest services;
  const auto url = [&server](const char* path) { return server.Url(path); };
  ASSERT_TRUE(WriteFileAtomic(ExeDir + ServiceAddressesFileName,
                              "# the servers of our club\r\n"
                              "records = " + url("/records") + "\r\n"
                              "statistics=" + url("/stat") + "\r\n"
                              "  news =\t" + url("/news") + "  \r\n"
                              "adverts=" + url("/adverts") + "\n"
                              "site=" + url("/site") + "\n"
                              "weather=" + url("/weather") + "\n"
                              "records-mirror\n"));
  const auto asked = [&server](const std::string& path) {
    for (const TFakeRequest& q : server.Requests())
      if (q.Path == path) return true;
    return false;
  };
  // A settings file of an earlier run, without servers.
  SaveOptions();
  StartProgram();
  ASSERT_TRUE(WaitFor([&] { return asked("/site") && asked("/stat"); }));
  WaitForStartReport();
  EXPECT_EQ(TopTenAddr, url("/records"));
  EXPECT_EQ(StatAddr, url("/stat"));
  // The site page's answer is taken when it comes to the window's loop.
  ASSERT_TRUE(WaitFor([] { return TopTenOn != 0; }));

  bool newsChecked = false;
  CheckNews([&newsChecked](bool) { newsChecked = true; });
  ASSERT_TRUE(WaitFor([&newsChecked] { return newsChecked; }));
  EXPECT_TRUE(asked("/news"));
  {
    TFormAdv adverts;
    adverts.show();
    EXPECT_TRUE(WaitFor([&] { return asked("/adverts"); }));
  }
  LeaveTitle();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!FormServerRead || !FormServerRead->isVisible()) return;
    poll.stop();
    QTest::keyClick(FormServerRead, Qt::Key_Escape);
  });
  poll.start(10);
  QTest::mouseClick(form->ImageAdvR2, Qt::LeftButton);
  poll.stop();
  EXPECT_TRUE(asked("/records"));
  EXPECT_FALSE(asked("/weather"));

  // The file gone, the two servers come back from the settings file.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(ExeDir + ServiceAddressesFileName)));
  RestartProgram();
  const std::vector<UText> lines = SettingsLines();
  ASSERT_GE(lines.size(), 31u);
  EXPECT_EQ(DescrambleText(lines[25], SiteScrambleKey), url("/records"));
  EXPECT_EQ(DescrambleText(lines[30], SiteScrambleKey), url("/stat"));
  EXPECT_EQ(TopTenAddr, url("/records"));
  EXPECT_EQ(StatAddr, url("/stat"));
}

// The addresses file as an editor writes it, in UTF-8 with or without its
// mark: a path beyond ASCII is asked as the player wrote it (in UTF-8,
// percent-encoded), a host beyond ASCII in its IDNA form, and a host that
// has none is passed over: never another host.
TEST_F(OptionsRestartTest, TheAddressesFileIsReadAsUtf8) {
  FakeWebServer server;
  server.SetReply({200, "nothing to say#"});
  const TWebServicesInTest services;
  for (const std::string mark : {std::string("\xEF\xBB\xBF"), std::string()}) {
    SCOPED_TRACE(mark.empty() ? "without the mark" : "with the mark");
    server.ClearRequests();
    ASSERT_TRUE(WriteFileAtomic(ExeDir + ServiceAddressesFileName,
                                mark + "news = " + server.Url("/\u043D\u043E\u0432\u043E\u0441\u0442\u0438") +
                                    "\r\n"
                                    "site = http://\u043F\u0440\u0438\u043C\u0435\u0440.\u0440\u0444/info\r\n"
                                    "adverts = http://\u043F\u0440\u0438\u043C\u0435\u0440..\u0440\u0444/ads\r\n"));
    LoadServiceAddresses();
    EXPECT_EQ(DescrambleText(SitePageCode, SiteScrambleKey), "http://xn--e1afmkfd.xn--p1ai/info");
    EXPECT_EQ(ServiceAddresses.Adverts, "");
    bool checked = false;
    CheckNews([&checked](bool) { checked = true; });
    ASSERT_TRUE(WaitFor([&checked] { return checked; }));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Path, "/%D0%BD%D0%BE%D0%B2%D0%BE%D1%81%D1%82%D0%B8");
  }
}

// Each line of the addresses file is read on its own: a comment in code
// page 1251, as an older editor saved it, leaves the UTF-8 lines beside it
// UTF-8, so a host and a path beyond ASCII are asked as the player wrote
// them. An address the request would not ask as written (a host it
// refuses, a port that is no number) is passed over and never replaces the
// stored server: the start report still reaches that one, at this start and
// at the next.
TEST_F(OptionsRestartTest, EachAddressesLineIsReadOnItsOwnAndOnlyAnAddressAskedAsWrittenIsTaken) {
  FakeWebServer server;
  server.SetReply({200, "$+ok#"});
  const TWebServicesInTest services;
  ASSERT_TRUE(WriteFileAtomic(ExeDir + ServiceAddressesFileName,
                              "# \xF1\xE5\xF0\xE2\xE5\xF0\xFB \xEA\xEB\xF3\xE1\xE0\r\n"
                              "records = http://\u043F\u0440\u0438\u043C\u0435\u0440.\u0440\u0444/top\r\n"
                              "news = " + server.Url("/\u043D\u043E\u0432\u043E\u0441\u0442\u0438") + "\r\n"
                              "statistics = http://exa(mpop\r\n"
                              "statistics = http://127.0.0.1:c85/stat\r\n"));
  // A settings file of an earlier run that names the statistics server,
  // whose report of the new installation was not confirmed yet.
  StatAddrCode = ScrambleText(server.Url("/stored"), SiteScrambleKey);
  InstallReported = 0;
  SaveOptions();
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "the next start" : "the first start");
    server.ClearRequests();
    if (again)
      RestartProgram();
    else
      StartProgram();
    ASSERT_TRUE(WaitFor([&server] { return !server.Requests().empty(); }));
    WaitForStartReport();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Path, "/stored");
    EXPECT_EQ(server.Requests()[0].Body, "gid=31&stat1=1&stat2=" + std::string(again ? "0" : "1"));
    EXPECT_EQ(StatAddr, server.Url("/stored"));
    EXPECT_EQ(TopTenAddr, "http://xn--e1afmkfd.xn--p1ai/top");
    bool checked = false;
    CheckNews([&checked](bool) { checked = true; });
    ASSERT_TRUE(WaitFor([&checked] { return checked; }));
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[1].Path, "/%D0%BD%D0%BE%D0%B2%D0%BE%D1%81%D1%82%D0%B8");
    ASSERT_TRUE(WaitFor([] { return InstallReported == 1; }));
  }
  EXPECT_EQ(DescrambleText(SettingsLines()[30], SiteScrambleKey), server.Url("/stored"));
}

TEST_F(OptionsRestartTest, TheSecondRightCornerIconOpensTheWorldTopTen) {
  StartProgram();
  LeaveTitle();
  ASSERT_TRUE(form->ImageAdvR2->isVisible());
  TopTenAddr.clear();
  TopTenOn = 1;
  bool shown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!FormServerRead || !FormServerRead->isVisible()) return;
    shown = true;
    poll.stop();
    QTest::keyClick(FormServerRead, Qt::Key_Escape);
  });
  poll.start(10);
  QTest::mouseClick(form->ImageAdvR2, Qt::LeftButton);
  EXPECT_TRUE(shown);

  // Switched off, the icon says so and opens nothing.
  TopTenOn = 0;
  TAttentionBoxes boxes;
  QTest::mouseClick(form->ImageAdvR2, Qt::LeftButton);
  ASSERT_EQ(boxes.Lines.size(), 1);
  EXPECT_EQ(boxes.Lines[0].toStdString(), LangText(TxtWorldTopTenUnavailable));
}

}  // namespace
