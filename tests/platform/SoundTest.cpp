#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>

#include "tests/support/TestWav.h"

namespace {

TEST(Sound, ReadsWavHeaders) {
  struct Case { int channels, rate, bits, frames, code; bool ext; QAudioFormat::SampleFormat format; int64_t ms; };
  const Case cases[] = {
      {1, 22050, 16, 22050, 1, false, QAudioFormat::Int16, 1000},
      {2, 44100, 16, 4410, 1, false, QAudioFormat::Int16, 100},
      {1, 8000, 8, 4000, 1, false, QAudioFormat::UInt8, 500},
      {2, 48000, 32, 4800, 3, false, QAudioFormat::Float, 100},
      {1, 16000, 32, 1600, 1, true, QAudioFormat::Int32, 100},
  };
  for (const Case& c : cases) {
    const auto wav = ParseWav(MakeWav(c.channels, c.rate, c.bits, c.frames, c.code, c.ext));
    ASSERT_TRUE(wav) << c.bits << " bits";
    EXPECT_EQ(wav->Format.sampleFormat(), c.format);
    EXPECT_EQ(wav->Format.channelCount(), c.channels);
    EXPECT_EQ(wav->Format.sampleRate(), c.rate);
    EXPECT_EQ(wav->Samples.size(), c.frames * c.channels * c.bits / 8);
    EXPECT_EQ(wav->DurationMs, c.ms);
  }
}

TEST(Sound, RefusesWhatItCannotPlay) {
  const QByteArray good = MakeWav(1, 8000, 16, 80);
  EXPECT_FALSE(ParseWav(QByteArray()));
  EXPECT_FALSE(ParseWav(good.left(30)));            // no data chunk
  EXPECT_FALSE(ParseWav(MakeWav(1, 8000, 24, 80)));  // 24-bit samples
  EXPECT_FALSE(ParseWav(MakeWav(1, 8000, 16, 80, 2)));  // compressed
  QByteArray noRiff = good;
  noRiff[0] = 'X';
  EXPECT_FALSE(ParseWav(noRiff));
  // A data chunk that claims more than the file holds plays what is there.
  QByteArray cut = good.left(good.size() - 40);
  const auto wav = ParseWav(cut);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->Samples.size(), 160 - 40);
}

class RecordingOutput : public TSoundOutput {
 public:
  struct Call { int64_t ms; bool sync; };
  explicit RecordingOutput(std::vector<Call>* calls) : calls_(calls) {}
  void Play(const TWavSound& sound, bool synchronous) override { calls_->push_back({sound.DurationMs, synchronous}); }
  void Stop() override {}

 private:
  std::vector<Call>* calls_;
};

TEST(Sound, PlayWavHandsParsedSoundsToTheOutput) {
  std::vector<RecordingOutput::Call> calls;
  SetSoundOutput(std::make_unique<RecordingOutput>(&calls));
  PlayWav(MakeWav(1, 1000, 16, 250), true);
  PlayWav(QByteArray("garbage"), false);
  PlayWav(MakeWav(1, 1000, 16, 50), false);
  SetSoundOutput(nullptr);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].ms, 250);
  EXPECT_TRUE(calls[0].sync);
  EXPECT_EQ(calls[1].ms, 50);
  EXPECT_FALSE(calls[1].sync);
}

// Through the real output: with no device nothing happens, and with one a
// synchronous sound lasts at least its length. Either way the calls return
// (a hang ends the test by its time-out) and nothing crashes; how fast they
// return is the machine's business, not this test's.
TEST(Sound, RealOutputNeverHangs) {
  PlayWav(MakeWav(1, 8000, 16, 8000 * 60), false);  // a minute, replaced by the next
  QElapsedTimer timer;
  timer.start();
  PlayWav(MakeWav(1, 8000, 16, 8000 / 5), true);  // 200 ms
  if (!QMediaDevices::defaultAudioOutput().isNull())
    EXPECT_GE(timer.elapsed(), 150);  // a synchronous sound lasts its length
  SoundOutput().Stop();
}

}  // namespace
