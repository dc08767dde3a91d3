// The main window with the radio's files in a temporary folder: the program
// folder <temp>/bin/ with the picture library beside it, the station list
// and the settings in <temp>/, and a sound output that records the calls.
#pragma once

#include <QDir>
#include <QFile>
#include <memory>
#include <string>
#include <vector>

#include "files/RadioFiles.h"
#include "online/RadioDialog.h"
#include "online/RadioPlayer.h"
#include "support/GeneratedAssets.h"
#include "table/ScreensFixture.h"

// A station whose stream never plays: the recording output reports it as an
// output does when the station cannot be reached.
inline const AnsiText UnreachableStation = "http://127.0.0.1:1/unreachable";

class TRecordingRadio : public TRadioOutput {
 public:
  explicit TRecordingRadio(std::vector<std::string>& calls) : calls_(calls) {}
  int CreateStream(const AnsiText& url) override {
    calls_.push_back("create " + url);
    unreachable_ = url == UnreachableStation;
    return ++last_;
  }
  void SetVolume(int stream, float volume) override {
    calls_.push_back("volume " + std::to_string(stream) + " " + std::to_string(static_cast<int>(volume * 100 + 0.5f)));
  }
  void Play(int stream) override {
    calls_.push_back("play " + std::to_string(stream));
    if (unreachable_) ReportRadioFailure(stream);
  }
  void Stop(int stream) override { calls_.push_back("stop " + std::to_string(stream)); }
  void Free() override { calls_.push_back("free"); }

 private:
  std::vector<std::string>& calls_;
  int last_ = 0;
  bool unreachable_ = false;
};

class RadioTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    savedRadio = Radio;
    Radio = TRadio{};
    RadioStream = 0;
    StationIds.clear();
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    ExeDir = dir.path().toStdString() + "/bin/";
    ASSERT_TRUE(QFile::copy(GeneratedProgramDir() + QStringLiteral("/ZorRadio02.rcc"),
                            dir.path() + QStringLiteral("/bin/ZorRadio02.rcc")));
    WriteAbove(StationFileName, ExampleStationFile());
    SetRadioOutput(std::make_unique<TRecordingRadio>(Calls));
  }
  void TearDown() override {
    SetRadioOutput(nullptr);
    AudioDevicePresent = nullptr;
    MediaBackendPresent = nullptr;
    Radio = savedRadio;
    RadioStream = 0;
    ScreensTest::TearDown();
  }
  void WriteAbove(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(WriteFileAtomic(dir.path().toStdString() + "/" + name, bytes));
  }
  std::vector<std::string> Calls;
  TRadio savedRadio;
};
