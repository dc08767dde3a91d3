/*
 * Tests song playback and spoken card names with the music and sound outputs replaced by recorders
 * and message boxes captured in a list. SetUp also forgets any voice library found before, and
 * TearDown removes the recorders and the hook, resets ProgramResources and forgets the library
 * again, so a test never sees another's state.
 */
#include "ui/SongAndVoice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "base/UiHooks.h"
#include "platform/Music.h"
#include "support/GeneratedAssets.h"

namespace {

struct TMusicCalls {
  std::vector<int64_t> starts;  // song lengths
  int stops = 0;
};

// Playing follows the last Start or Stop, so the code under test sees the song going until it
// stops it.
class RecordingMusic : public TMusicOutput {
 public:
  explicit RecordingMusic(TMusicCalls* calls) : calls_(calls) {}
  void Start(const TWavSound& song) override {
    calls_->starts.push_back(song.DurationMs);
    playing_ = true;
  }
  void Stop() override {
    ++calls_->stops;
    playing_ = false;
  }
  bool Playing() const override { return playing_; }

 private:
  TMusicCalls* calls_;
  bool playing_ = false;
};

struct TSoundCalls {
  std::vector<QByteArray> played;
};

class RecordingSound : public TSoundOutput {
 public:
  // Each sound is recorded as its duration and whether it was played synchronously.
  explicit RecordingSound(std::vector<std::pair<int64_t, bool>>* calls) : calls_(calls) {}
  void Play(const TWavSound& sound, bool synchronous) override { calls_->emplace_back(sound.DurationMs, synchronous); }
  void Stop() override {}

 private:
  std::vector<std::pair<int64_t, bool>>* calls_;
};

class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseGeneratedResources());
    ForgetVoiceLibrary();
    SetMusicOutput(std::make_unique<RecordingMusic>(&music));
    SetSoundOutput(std::make_unique<RecordingSound>(&sounds));
    MessageBoxHook = [this](TMsgIcon, const UText& text) { boxes.push_back(text); };
    LangIndex = 0;
  }
  void TearDown() override {
    SetMusicOutput(nullptr);
    SetSoundOutput(nullptr);
    MessageBoxHook = nullptr;
    ProgramResources = QStringLiteral(":");
    ForgetVoiceLibrary();
  }
  TMusicCalls music;
  std::vector<std::pair<int64_t, bool>> sounds;
  std::vector<UText> boxes;
};

// Without PrepareMusic neither a start nor a stop reaches the output.
TEST_F(Music, NoPreparedSongIgnoresPlayAndStop) {
  TMediaPlayer player;
  PlayMusic(true, player);
  PlayMusic(false, player);
  EXPECT_TRUE(music.starts.empty());
  EXPECT_EQ(music.stops, 0);
  EXPECT_FALSE(player.Playing());
}

// PrepareMusic names the MIDI file but writes nothing to TempDir; a play while the song runs
// starts nothing new, and after a stop a play starts it again.
TEST_F(Music, TheSongPlaysFromMemoryAndStopsAlways) {
  QTemporaryDir temp;
  TempDir = temp.path().toStdString() + "/";
  TMediaPlayer player;
  PrepareMusic(player);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(MidiFileName, "temp31_20.mid");
  EXPECT_TRUE(QDir(temp.path()).isEmpty()) << "nothing is written to the temporary folder";
  PlayMusic(true, player);
  ASSERT_EQ(music.starts.size(), 1u);
  EXPECT_GT(music.starts[0], 30000);
  EXPECT_TRUE(player.Playing());
  PlayMusic(true, player);  // a new deal while the song plays: it goes on
  EXPECT_EQ(music.starts.size(), 1u);
  PlayMusic(false, player);
  EXPECT_EQ(music.stops, 1);
  EXPECT_FALSE(player.Playing());
  PlayMusic(true, player);  // again, as the menu's music timer does
  EXPECT_EQ(music.starts.size(), 2u);
}

// Resources in an empty folder give exactly one message box, and nothing plays afterwards.
TEST_F(Music, AMissingSongIsReported) {
  QTemporaryDir empty;
  ProgramResources = empty.path();
  TMediaPlayer player;
  PrepareMusic(player);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Cann`t create music file!");
  PlayMusic(true, player);
  EXPECT_TRUE(music.starts.empty());
}

TEST_F(Music, WithoutAnAudioDeviceTheRealOutputStaysQuiet) {
  SetMusicOutput(nullptr);
  TMediaPlayer player;
  PrepareMusic(player);
  PlayMusic(true, player);
  PlayMusic(false, player);
  EXPECT_TRUE(player.IsOpen());
}

// The first card's duration is compared with that of the voice resource read directly, so that
// resource is the one played; with LangIndex 1 the sound plays synchronously, and EmptyCard plays
// nothing yet returns true.
TEST_F(Music, SayCardSpeaksFromTheVoiceLibrary) {
  EXPECT_TRUE(SayCard(CardsFromAscii("As")[0], false));
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_FALSE(sounds[0].second);
  const auto wav = ReadResource(QStringLiteral(":/ZorCVoice1"), TResourceKind::Sound, QStringLiteral("Pi5AVoiceEng"));
  ASSERT_TRUE(wav);
  EXPECT_EQ(sounds[0].first, ParseWav(*wav)->DurationMs);
  LangIndex = 1;
  EXPECT_TRUE(SayCard(CardsFromAscii("Td")[0], true));
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_TRUE(sounds[1].second);
  // No card: nothing heard, still true.
  EXPECT_TRUE(SayCard(EmptyCard, false));
  EXPECT_EQ(sounds.size(), 2u);
}

// With ExeDir at an empty folder and no library found yet, SayCard returns false and plays
// nothing.
TEST_F(Music, SayCardWithoutTheVoiceLibrary) {
  QTemporaryDir empty;
  ExeDir = empty.path().toStdString() + "/";
  EXPECT_FALSE(SayCard(CardsFromAscii("As")[0], false));
  EXPECT_TRUE(sounds.empty());
}

// Once found, the library stays for the run, also when its folder is no
// longer where the program looks; forgotten, it is looked for again.
TEST_F(Music, TheVoiceLibraryStaysUntilForgotten) {
  EXPECT_TRUE(SayCard(CardsFromAscii("As")[0], false));
  QTemporaryDir empty;
  ExeDir = empty.path().toStdString() + "/";
  EXPECT_TRUE(SayCard(CardsFromAscii("Kh")[0], false));
  EXPECT_EQ(sounds.size(), 2u);
  ForgetVoiceLibrary();
  EXPECT_FALSE(SayCard(CardsFromAscii("As")[0], false));
  // Once forgotten, the library's resource path no longer reads the sound.
  EXPECT_FALSE(ReadResource(QStringLiteral(":/ZorCVoice1"), TResourceKind::Sound, QStringLiteral("Pi5AVoiceEng")));
  EXPECT_EQ(sounds.size(), 2u);
}

}  // namespace
