// The internet radio of the main window: finding its files at start, the
// menu screen's radio icon (switched by a real click, its hint, its place),
// the radio dialog (countries, stations, volume, on and off), the end of the
// run, and a radio with no sound device.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QRawFont>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "RadioFixture.h"
#include "base/Words.h"
#include "online/Radio.h"
#include "platform/ImageControl.h"
#include "support/FakeWebServer.h"
#include "screens/MenuScreen.h"
#include "shell/WindowCommands.h"
#include "ui/ZorCardsButton.h"

namespace {

std::vector<std::string> Started(const AnsiText& url, int stream, int volume) {
  const std::string s = std::to_string(stream);
  return {"create " + url, "volume " + s + " " + std::to_string(volume), "play " + s};
}

TEST_F(RadioTest, DetectionNeedsTheLibraryAndTheStationListAndLoadsTheSettings) {
  WriteAbove(RadioIniName, JoinLinesCrLf({"Jazz", "http://radio.test/j", "USA", "RRADIO_LOGO_JAZZ", "1", "300", "12"}));
  DetectRadio();
  EXPECT_TRUE(Radio.CanUse);
  EXPECT_TRUE(Radio.Enabled);
  EXPECT_EQ(Radio.Volume, 44);
  EXPECT_EQ(Radio.Name, "Jazz");

  // Without the station list above the program folder the radio is off.
  ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("/ZorRadio.rad")));
  DetectRadio();
  EXPECT_FALSE(Radio.CanUse);
  EXPECT_FALSE(Radio.Enabled);

  // Nor without the picture library.
  WriteAbove(StationFileName, ExampleStationFile());
  ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("/bin/ZorRadio02.rcc")));
  DetectRadio();
  EXPECT_FALSE(Radio.CanUse);
}

class RadioIconTest : public RadioTest {
 protected:
  void SetUp() override {
    RadioTest::SetUp();
    WritePlayersFile();
    ConnectWindowCommands();
    WindowOpeners.RadioIcon = [](Qt::MouseButton button) { RadioIconMouseDown(button); };
    DrawRadioButtonHook = [] { DrawRadioButton(); };
    form->show();
  }
  QPoint IconCentre() const { return QPoint(110, 60); }
  // The lamp of the state overlay as the icon shows it.
  QRgb Lamp() const { return form->ImRadio->Picture.pixel(37 + 104, 6 + 66); }
};

TEST_F(RadioIconTest, ALeftClickSwitchesTheRadioOnAndOffAndRedrawsTheIcon) {
  UseWindowSize(5, false);
  DetectRadio();
  Radio.URL = "http://radio.test:8000/a";
  ShowMainMenu(0);
  TImageControl* icon = form->ImRadio;
  ASSERT_TRUE(icon->isVisible());
  EXPECT_EQ(icon->size(), QSize(220, 125));
  const QRgb off = Lamp();

  QTest::mouseClick(icon, Qt::LeftButton, {}, IconCentre());
  EXPECT_TRUE(Radio.Enabled);
  EXPECT_EQ(Calls, Started("http://radio.test:8000/a", 1, 30));
  const QRgb on = Lamp();
  EXPECT_NE(on, off);
  EXPECT_GT(qGreen(on), qRed(on));  // the green lamp

  Calls.clear();
  QTest::mouseClick(icon, Qt::LeftButton, {}, IconCentre());
  EXPECT_FALSE(Radio.Enabled);
  EXPECT_EQ(Calls, std::vector<std::string>{"stop 1"});
  EXPECT_EQ(Lamp(), off);
}

TEST_F(RadioIconTest, SmallWindowsHideTheIconAndLargeOnesPlaceItBelowTheMenu) {
  DetectRadio();
  UseWindowSize(3, false);  // scaled 1.3
  ShowMainMenu(0);
  EXPECT_FALSE(form->ImRadio->isVisible());
  UseWindowSize(4, false);  // scaled 1.7
  ShowMainMenu(0);
  ASSERT_TRUE(form->ImRadio->isVisible());
  const QRect place = form->ImRadio->geometry();
  EXPECT_GE(place.left(), form->RxGIFAn1->geometry().right() - 110);
  EXPECT_GT(place.top(), form->Button5->geometry().bottom() - 62);
  EXPECT_LE(place.bottom(), form->height());
}

TEST_F(RadioIconTest, TheHintShowsTheStationNameAsPlainText) {
  UseWindowSize(5, false);
  DetectRadio();
  Radio.Name = "<b>Bold</b> & <img src=x>";
  ShowMainMenu(0);
  const QString hint = form->ImRadio->toolTip();
  EXPECT_TRUE(hint.contains(QStringLiteral("&lt;b&gt;Bold&lt;/b&gt; &amp; &lt;img src=x&gt;"))) << hint.toStdString();
  EXPECT_TRUE(hint.contains(QString::fromStdString(LangText(TxtInternetRadio))));
}

TEST_F(RadioIconTest, ARightClickOpensTheDialogAndAnUnusableRadioSaysWhatIsMissing) {
  UseWindowSize(5, false);
  DetectRadio();
  ShowMainMenu(0);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    shown = FormRadio && FormRadio->isVisible();
    if (FormRadio) FormRadio->reject();
  });
  QTest::mouseClick(form->ImRadio, Qt::RightButton, {}, IconCentre());
  EXPECT_TRUE(shown);
  EXPECT_EQ(FormRadio, nullptr);
  EXPECT_FALSE(Radio.Enabled);

  Calls.clear();
  Radio.CanUse = false;
  TAttentionBoxes boxes;
  QTest::mouseClick(form->ImRadio, Qt::LeftButton, {}, IconCentre());
  OpenRadio();
  ASSERT_EQ(boxes.Lines.size(), 2);
  EXPECT_EQ(boxes.Lines[0].toStdString(), LangText(TxtCannotFind) + "ZorRadio.rad + ZorRadio02.rcc");
  EXPECT_FALSE(Radio.Enabled);
  EXPECT_TRUE(Calls.empty());
}

// The right button on the icon opens the radio dialog and nothing else: once
// the dialog is closed, the window's pop-up menu does not follow.
TEST_F(RadioIconTest, ARightClickOnTheIconOpensNoPopupMenu) {
  UseWindowSize(5, false);
  DetectRadio();
  ShowMainMenu(0);
  ASSERT_TRUE(form->ImRadio->isVisible());
  int dialogs = 0;
  QTimer::singleShot(0, [&] {
    dialogs += FormRadio && FormRadio->isVisible();
    if (FormRadio) FormRadio->reject();
  });
  form->PopupAttached = true;  // the mouse crossed the window's free space
  QWindow* window = form->windowHandle();
  ASSERT_NE(window, nullptr);
  const QPoint at = form->ImRadio->mapTo(form.get(), IconCentre());
  QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at);
  QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, at);
  QApplication::processEvents();
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(form->PopupMenu1->isVisible());
  form->PopupMenu1->close();
}

TEST_F(RadioTest, ShutdownFreesTheSoundThenWritesTheSettings) {
  DetectRadio();
  Radio.URL = "http://radio.test/x";
  Radio.Volume = 70;
  ShutdownAudio();
  EXPECT_EQ(Calls, std::vector<std::string>{"free"});
  TRadio back;
  LoadRadioIni(back);
  EXPECT_EQ(back.Volume, 70);
  EXPECT_EQ(back.URL, "http://radio.test/x");
}

// Something other than a file where the radio's settings should be: a
// FIFO that a writer holds open (a read of it would never end) or a folder.
// The program starts and ends without waiting on it, leaves it as it was,
// and says once, at the end, that the settings could not be saved.
TEST_F(RadioTest, SettingsThatAreNoFileNeitherHangNorAreLost) {
  const std::string path = dir.path().toStdString() + "/" + RadioIniName;
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  const int writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  DetectRadio();
  EXPECT_TRUE(Radio.CanUse);
  EXPECT_EQ(Radio.Name, DefaultRadioName);
  Radio.Volume = 70;
  ShutdownAudio();
  ::close(writer);
  const UText unsaved = LangText(TxtDiskWriteError) + "\n\r" + path;
  EXPECT_EQ(Messages, std::vector<UText>{unsaved});
  const QFileInfo fifo(QString::fromStdString(path));
  EXPECT_TRUE(fifo.exists());
  EXPECT_FALSE(fifo.isFile());

  ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path + "/inside")));
  DetectRadio();
  ShutdownAudio();
  ShutdownAudio();
  // Not said again: the file has not been saved since.
  EXPECT_EQ(Messages, std::vector<UText>{unsaved});
  EXPECT_TRUE(QFileInfo(QString::fromStdString(path + "/inside")).isDir());
}

TEST_F(RadioTest, ThePlayersSettingsOutliveARunOnTheDefaultStation) {
  // No settings file: the default station, which has no address; the
  // player switches the radio on and sets volume and country.
  DetectRadio();
  ASSERT_TRUE(Radio.CanUse);
  ASSERT_TRUE(Radio.URL.empty());
  Radio.Enabled = true;
  Radio.Volume = 80;
  Radio.KakStations = 5;
  ShutdownAudio();
  DetectRadio();
  EXPECT_TRUE(Radio.Enabled);
  EXPECT_EQ(Radio.Volume, 80);
  EXPECT_EQ(Radio.KakStations, 5);
  EXPECT_EQ(Radio.Name, DefaultRadioName);
  // The default station as written, without an address, is read whole.
  EXPECT_EQ(Messages, std::vector<UText>{});
}

// A settings file whose lines are not whole, as the program meets it at
// start: an empty or damaged station line (which the exit would replace
// with the default station), a last number cut short, an on/off line that
// is neither. It is set aside with its bytes and said, once; the exit
// writes what was read, and the next start reads that without a word. What
// is aside is a copy of its own: another of the maker's programs saving its
// settings into the file in place meanwhile leaves it as it was.
TEST_F(RadioTest, ASettingsFileNotWholeIsSetAsideAndSaidOnce) {
  const std::string path = dir.path().toStdString() + "/" + RadioIniName;
  const std::vector<std::string> good = {"Jazz", "http://radio.test/j", "USA", "RRADIO_LOGO_JAZZ", "1", "80", "17"};
  const auto with = [&good](size_t line, const std::string& text) {
    std::vector<std::string> lines = good;
    lines[line] = text;
    return JoinLinesCrLf(lines);
  };
  struct Case {
    const char* what;
    std::string bytes;
    bool station;  // the player's station is kept
    int country;
  };
  const std::string whole = JoinLinesCrLf(good);
  const Case cases[] = {
      {"line 1 empty", with(0, ""), false, 17},
      {"line 3 empty", with(2, ""), false, 17},
      {"a station line with a control character", with(1, std::string("http://radio.test/\0j", 19)), false, 17},
      {"the last number cut", whole.substr(0, whole.size() - 3), true, 0},
      {"the on/off line damaged", with(4, "1x"), true, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAbove(RadioIniName, c.bytes);
    Messages.clear();
    DetectRadio();
    EXPECT_EQ(Messages, std::vector<UText>{LangText(TxtIncorrectFile) + " \"" + path + "\"!"});
    EXPECT_EQ(ReadFileBytes(path + ".bad"), c.bytes);
    EXPECT_EQ(Radio.Name, c.station ? "Jazz" : DefaultRadioName);
    EXPECT_EQ(Radio.KakStations, c.country);
    {
      QFile other(QString::fromStdString(path));
      ASSERT_TRUE(other.open(QIODevice::ReadWrite));  // in place: no new file
      ASSERT_TRUE(other.resize(0));
      ASSERT_GT(other.write(QByteArray::fromStdString(whole)), 0);
    }
    EXPECT_EQ(ReadFileBytes(path), whole);
    EXPECT_EQ(ReadFileBytes(path + ".bad"), c.bytes);
    ShutdownAudio();
    DetectRadio();
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Radio.Name, c.station ? "Jazz" : DefaultRadioName);
    EXPECT_EQ(Radio.Volume, 80);
    EXPECT_EQ(ReadFileBytes(path + ".bad"), c.bytes);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path + ".bad2")));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path + ".bad")));
  }
}

TEST_F(RadioTest, ARunThatCouldNotUseTheRadioLeavesItsSettingsFileAlone) {
  const std::string ini = JoinLinesCrLf({"Jazz", "http://radio.test/j", "USA", "RRADIO_LOGO_JAZZ", "1", "80", "12"});
  WriteAbove(RadioIniName, ini);
  ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("/ZorRadio.rad")));
  DetectRadio();
  ASSERT_FALSE(Radio.CanUse);
  ShutdownAudio();
  EXPECT_EQ(ReadFileBytes(dir.path().toStdString() + "/" + RadioIniName), ini);
}

TEST_F(RadioTest, WithNoSoundDeviceStartingTheRadioFailsQuietly) {
  SetRadioOutput(nullptr);  // the program's own output
  FakeWebServer server;
  AudioDevicePresent = [] { return false; };
  Radio.URL = server.Url("/stream");
  Radio.Volume = 50;
  StartRadio();
  EXPECT_EQ(RadioStream, 0);
  StopRadio();
  SetRadioVolume();
  // A stream that is no web address is never opened, device or not.
  AudioDevicePresent = [] { return true; };
  Radio.URL = "file:///etc/passwd";
  StartRadio();
  EXPECT_EQ(RadioStream, 0);
  QTest::qWait(50);
  EXPECT_TRUE(server.Requests().empty());
  ShutdownAudio();
}

// A station that cannot be reached: switched on by the icon, the radio says
// so in the "Attention" box, with the station's name, instead of showing
// "on" and playing nothing; its stream stopped, it is off.
TEST_F(RadioIconTest, AStationThatCannotBeReachedIsSaidSo) {
  RadioStreamFailed = [] { RadioNoConnect(); };
  UseWindowSize(5, false);
  DetectRadio();
  ShowMainMenu(0);
  Radio.Enabled = false;
  Radio.Name = "Jazz";
  Radio.URL = UnreachableStation;
  TAttentionBoxes boxes;
  QTest::mouseClick(form->ImRadio, Qt::LeftButton, {}, IconCentre());
  ASSERT_TRUE(Radio.Enabled);
  // Far longer than the report takes: it comes from the event loop.
  ASSERT_TRUE(QTest::qWaitFor([&boxes] { return !boxes.Lines.isEmpty(); }, 60000));
  ASSERT_EQ(boxes.Lines.size(), 1);
  EXPECT_EQ(boxes.Lines[0].toStdString(), LangText(TxtNoConnect));
  EXPECT_EQ(LinkText2.toStdString(), LangText(TxtInternetRadio) + ": Jazz");
  EXPECT_FALSE(Radio.Enabled);
  EXPECT_EQ(Calls.back(), "stop 1");
  EXPECT_GT(qRed(Lamp()), qGreen(Lamp()));  // the red lamp
  RadioStreamFailed = nullptr;
}

// The default station has no address: switched on by the icon or in the
// dialog, it is said to be out of reach, no stream is made, the radio is
// off again, and the music goes on playing.
TEST_F(RadioIconTest, AStationWithoutAnAddressIsSaidAndTheMusicPlaysOn) {
  RadioStreamFailed = [] { RadioNoConnect(); };
  UseWindowSize(5, false);
  DetectRadio();
  ASSERT_TRUE(Radio.URL.empty());
  ShowMainMenu(0);
  MusicOn = 1;
  TAttentionBoxes boxes;
  QTest::mouseClick(form->ImRadio, Qt::LeftButton, {}, IconCentre());
  // Far longer than the report takes: it comes from the event loop.
  ASSERT_TRUE(QTest::qWaitFor([&boxes] { return !boxes.Lines.isEmpty(); }, 60000));
  EXPECT_EQ(boxes.Lines, QStringList{QString::fromStdString(LangText(TxtNoConnect))});
  EXPECT_EQ(LinkText2.toStdString(), LangText(TxtInternetRadio) + ": " + DefaultRadioName);
  EXPECT_FALSE(Radio.Enabled);
  EXPECT_GT(qRed(Lamp()), qGreen(Lamp()));
  EXPECT_EQ(MusicOn, 1);
  const auto made = [this] {
    return std::count_if(Calls.begin(), Calls.end(), [](const std::string& c) { return c.rfind("create", 0) == 0; });
  };
  EXPECT_EQ(made(), 0);

  // In the dialog (its first station made current, then without address).
  bool shownOff = false;
  QTimer::singleShot(0, [&] {
    ASSERT_NE(FormRadio, nullptr);
    const QImage off = FormRadio->Image1->Picture.copy();
    Radio.URL.clear();
    Calls.clear();
    QTest::mouseClick(FormRadio->Image1, Qt::LeftButton, {}, QPoint(70, 45));
    EXPECT_TRUE(Radio.Enabled);
    EXPECT_TRUE(QTest::qWaitFor([&boxes] { return boxes.Lines.size() == 2; }, 60000));
    shownOff = !Radio.Enabled && FormRadio->Image1->Picture == off;
    QTest::keyClick(FormRadio, Qt::Key_Escape);
  });
  QTest::mouseClick(form->ImRadio, Qt::RightButton, {}, IconCentre());
  EXPECT_TRUE(shownOff);
  EXPECT_EQ(MusicOn, 1);
  EXPECT_EQ(made(), 0);
  RadioStreamFailed = nullptr;
}

// Without a media backend that can play a stream no player is made: the
// radio, switched on by its icon, says it cannot play, as for a station out
// of reach, and asks no station.
TEST_F(RadioIconTest, WithoutAMediaBackendTheRadioSaysItCannotPlay) {
  SetRadioOutput(nullptr);  // the program's own output
  RadioStreamFailed = [] { RadioNoConnect(); };
  AudioDevicePresent = [] { return true; };
  MediaBackendPresent = [] { return false; };
  FakeWebServer station;
  UseWindowSize(5, false);
  DetectRadio();
  ShowMainMenu(0);
  Radio.Enabled = false;
  Radio.Name = "Jazz";
  Radio.URL = station.Url("/jazz");
  TAttentionBoxes boxes;
  QTest::mouseClick(form->ImRadio, Qt::LeftButton, {}, IconCentre());
  ASSERT_TRUE(Radio.Enabled);
  EXPECT_NE(RadioStream, 0);
  // Far longer than the report takes: it comes from the event loop.
  ASSERT_TRUE(QTest::qWaitFor([&boxes] { return !boxes.Lines.isEmpty(); }, 60000));
  ASSERT_EQ(boxes.Lines.size(), 1);
  EXPECT_EQ(boxes.Lines[0].toStdString(), LangText(TxtNoConnect));
  EXPECT_EQ(LinkText2.toStdString(), LangText(TxtInternetRadio) + ": Jazz");
  EXPECT_TRUE(station.Requests().empty());
  // The failure switched it off; switched on again, it says so again, once.
  EXPECT_FALSE(Radio.Enabled);
  QTest::mouseClick(form->ImRadio, Qt::LeftButton, {}, IconCentre());
  ASSERT_TRUE(QTest::qWaitFor([&boxes] { return boxes.Lines.size() == 2; }, 60000));
  QTest::qWait(50);
  EXPECT_EQ(boxes.Lines.size(), 2);
  ShutdownAudio();
  RadioStreamFailed = nullptr;
}

// The report of a failure reaches the player only for the stream in use,
// and only while the radio is on.
TEST_F(RadioTest, OnlyTheStreamInUseWhileTheRadioIsOnIsReported) {
  RadioStreamFailed = [] { RadioNoConnect(); };
  Radio.Enabled = true;
  Radio.Name = "Jazz";
  Radio.URL = "http://radio.test/j";
  TAttentionBoxes boxes;
  StartRadio();
  const int first = RadioStream;
  StartRadio();  // another station: a new stream
  ASSERT_NE(RadioStream, first);
  ReportRadioFailure(first);
  QApplication::processEvents();
  EXPECT_TRUE(boxes.Lines.isEmpty());
  Radio.Enabled = false;
  ReportRadioFailure(RadioStream);
  QApplication::processEvents();
  EXPECT_TRUE(boxes.Lines.isEmpty());
  Radio.Enabled = true;
  ReportRadioFailure(RadioStream);
  // Far longer than the report takes: it comes from the event loop.
  ASSERT_TRUE(QTest::qWaitFor([&boxes] { return !boxes.Lines.isEmpty(); }, 60000));
  ASSERT_EQ(boxes.Lines.size(), 1);
  EXPECT_EQ(boxes.Lines[0].toStdString(), LangText(TxtNoConnect));
  RadioStreamFailed = nullptr;
}

// ---- The dialog --------------------------------------------------------------------------

class RadioDialogTest : public RadioTest {
 protected:
  void SetUp() override {
    RadioTest::SetUp();
    DetectRadio();
  }
  std::unique_ptr<TFormRadio> Open() {
    auto dialog = std::make_unique<TFormRadio>();
    dialog->show();
    return dialog;
  }
};

TEST_F(RadioDialogTest, ACurrentStationNotListedGivesWayToTheFirstOfTheCountry) {
  Radio.Enabled = true;
  RadioStream = 0;
  auto dialog = Open();
  EXPECT_EQ(dialog->ComboBox1->count(), 28);
  EXPECT_EQ(dialog->ComboBox1->currentIndex(), 0);
  ASSERT_EQ(dialog->ComboBox2->count(), 3);  // the Russian stations of the example
  EXPECT_EQ(dialog->ComboBox2->currentIndex(), 0);
  EXPECT_EQ(Radio.Name, "Волна Классики");
  EXPECT_EQ(Radio.Resurs, "RRADIO_LOGO_CLASSIC");
  const std::vector<std::string> want = {"stop 0", "create http://radio.example.org:8000/classic", "volume 1 30",
                                         "play 1"};
  EXPECT_EQ(Calls, want);
  EXPECT_EQ(dialog->windowTitle().toStdString(), LangText(TxtInternetRadio));
}

TEST_F(RadioDialogTest, ChoosingACountryAndAStationByKeyboard) {
  Radio.Name = "Джаз у камина";
  auto dialog = Open();
  EXPECT_EQ(dialog->ComboBox2->currentIndex(), 1);
  EXPECT_TRUE(Calls.empty());  // the current station is listed: nothing changes
  QTest::keyClick(dialog->ComboBox2, Qt::Key_Down);
  EXPECT_EQ(Radio.Name, "Утренние новости");
  EXPECT_EQ(Radio.URL, "http://radio.example.org:8000/news");
  EXPECT_EQ(Calls, std::vector<std::string>{"stop 0"});  // the radio is off: nothing plays

  // Ukraine: its one station becomes current at once.
  QTest::keyClick(dialog->ComboBox1, Qt::Key_Down);
  EXPECT_EQ(Radio.KakStations, 1);
  ASSERT_EQ(dialog->ComboBox2->count(), 1);
  EXPECT_EQ(Radio.Name, "Kyiv Morning");
}

// Stations keep their own countries' names: in every language the station
// list draws each of them in one family that has all its letters.
TEST_F(RadioDialogTest, EveryStationsNameIsDrawnInAFamilyThatHasItsLetters) {
  for (const Byte language : {0, 1, 2}) {
    LangIndex = language;
    auto dialog = Open();
    ASSERT_GT(dialog->ComboBox2->count(), 1);
    const QRawFont face = QRawFont::fromFont(dialog->ComboBox2->font());
    for (int i = 0; i < dialog->ComboBox2->count(); ++i)
      for (const char32_t c : dialog->ComboBox2->itemText(i).toUcs4())
        EXPECT_TRUE(QChar::isSpace(c) || face.supportsCharacter(c))
            << "language " << int(language) << ": " << dialog->ComboBox2->itemText(i).toStdString() << " in "
            << face.familyName().toStdString();
  }
  LangIndex = 0;
}

TEST_F(RadioDialogTest, ACountryWithoutStationsKeepsTheStationWithTheUnknownLogo) {
  Radio.Name = "Card Table Jazz";
  Radio.URL = "http://radio.example.org:8000/cardjazz";
  Radio.KakStations = 12;  // USA
  Radio.Enabled = true;
  auto dialog = Open();
  ASSERT_EQ(dialog->ComboBox2->currentIndex(), 0);
  EXPECT_TRUE(Calls.empty());
  dialog->ComboBox1->setCurrentIndex(26);  // Japan
  dialog->ComboBox1Click();
  EXPECT_EQ(dialog->ComboBox2->count(), 0);
  EXPECT_EQ(Radio.Name, "Card Table Jazz");
  EXPECT_EQ(Radio.Resurs, UnknownStationLogo);
  EXPECT_EQ(Calls.back(), "play 1");
  EXPECT_EQ(Calls[1], "create http://radio.example.org:8000/cardjazz");
}

// A station of the list whose name, country, address or logo holds a
// control character (a tab, DEL, 0x01), chosen in the dialog as the player
// chooses it: the dialog shows it as it will be stored, the end of the run
// saves it, and the next start reads it back without a word or a file set
// aside; the dialog opened again finds it, and no other station takes its
// place.
TEST_F(RadioDialogTest, AStationWithAControlCharacterIsChosenSavedAndFoundAgain) {
  const std::string fields[4] = {"JazzFM", "Russian Federation", "http://radio.example.org/jazz", "RRADIO_LOGO_JAZZ"};
  const std::string path = dir.path().toStdString() + "/" + RadioIniName;
  for (size_t field = 0; field < 4; ++field) {
    for (const char control : {'\t', '\x7F', '\x01'}) {
      SCOPED_TRACE("field " + std::to_string(field + 3) + ", character " + std::to_string(int(control)));
      std::string line = "RUS#RU00001";
      std::string stored[4];
      for (size_t f = 0; f < 4; ++f) {
        std::string text = fields[f];
        stored[f] = text;
        if (f == field) {
          text.insert(4, 1, control);  // "Jazz<TAB>FM"
          stored[f].insert(4, 1, ' ');
        }
        line += "#" + text;
      }
      WriteAbove(StationFileName,
                 JoinLinesCrLf({"RUS#RU00000#Classic#Russian Federation#http://radio.example.org/classic#RRADIO_LOGO_CLASSIC",
                                line}));
      QFile::remove(QString::fromStdString(path));
      Radio = TRadio{};
      DetectRadio();
      {
        auto dialog = Open();
        ASSERT_EQ(dialog->ComboBox2->count(), 2);
        QTest::keyClick(dialog->ComboBox2, Qt::Key_Down);
        EXPECT_EQ(dialog->ComboBox2->currentText().toStdString(), stored[0]);
        EXPECT_EQ(Radio.Name, stored[0]);
        EXPECT_EQ(Radio.Country, stored[1]);
        EXPECT_EQ(Radio.URL, stored[2]);
        EXPECT_EQ(Radio.Resurs, stored[3]);
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
      }
      ShutdownAudio();

      Radio = TRadio{};
      Messages.clear();
      DetectRadio();
      EXPECT_EQ(Messages, std::vector<UText>{});
      EXPECT_FALSE(QFile::exists(QString::fromStdString(path + ".bad")));
      EXPECT_EQ(Radio.Name, stored[0]);
      EXPECT_EQ(Radio.Country, stored[1]);
      EXPECT_EQ(Radio.URL, stored[2]);
      EXPECT_EQ(Radio.Resurs, stored[3]);

      Calls.clear();
      auto again = Open();
      EXPECT_EQ(again->ComboBox2->currentIndex(), 1);
      EXPECT_TRUE(Calls.empty());
      EXPECT_EQ(Radio.Name, stored[0]);
      EXPECT_EQ(Radio.URL, stored[2]);
      EXPECT_EQ(Radio.Resurs, stored[3]);
      QFile::remove(QString::fromStdString(path + ".bad"));
    }
  }
}

TEST_F(RadioDialogTest, VolumeButtonsStepByTenWithinTheScale) {
  Radio.Name = "Волна Классики";
  Radio.Volume = 90;
  auto dialog = Open();
  const QImage before = dialog->Image3->Picture.copy();
  QTest::mouseClick(dialog->ButtonPlus, Qt::LeftButton);
  EXPECT_EQ(Radio.Volume, 100);
  EXPECT_NE(dialog->Image3->Picture, before);
  QTest::mouseClick(dialog->ButtonPlus, Qt::LeftButton);
  EXPECT_EQ(Radio.Volume, 100);
  EXPECT_EQ(Calls, (std::vector<std::string>{"volume 0 100", "volume 0 100"}));
  Radio.Volume = 0;
  QTest::mouseClick(dialog->ButtonMinus, Qt::LeftButton);
  EXPECT_EQ(Radio.Volume, 0);
}

TEST_F(RadioDialogTest, TheOnOffPictureSwitchesTheRadioAndEscapeCloses) {
  Radio.Name = "Волна Классики";
  Radio.URL = "http://radio.example.org:8000/classic";
  auto dialog = Open();
  const QImage off = dialog->Image1->Picture.copy();
  QTest::mouseClick(dialog->Image1, Qt::LeftButton, {}, QPoint(70, 45));
  EXPECT_TRUE(Radio.Enabled);
  EXPECT_EQ(Calls, Started("http://radio.example.org:8000/classic", 1, 30));
  EXPECT_NE(dialog->Image1->Picture, off);
  QTest::mouseClick(dialog->Image1, Qt::LeftButton, {}, QPoint(70, 45));
  EXPECT_FALSE(Radio.Enabled);
  EXPECT_EQ(dialog->Image1->Picture, off);
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
