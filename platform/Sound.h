// WAV playback from memory, as the program's sounds need it: one sound at a
// time; a synchronous sound returns when it has ended (the caller's window
// handles no events meanwhile), an asynchronous one returns at once, and any
// new sound replaces one still playing.
//
// Without an audio device (a server, CI, tests) every call returns at once
// and nothing happens. A sound that cannot be read is skipped silently.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <memory>
#include <optional>

// Decoded PCM: the format and the sample bytes of the "data" chunk.
struct TWavSound {
  QAudioFormat Format;
  QByteArray Samples;
  int64_t DurationMs = 0;
};

// Reads a RIFF WAVE file: PCM of 8, 16 or 32 bits, or 32-bit float, 1 to 8
// channels (also in the extensible header). Nothing for anything else.
std::optional<TWavSound> ParseWav(const QByteArray& data);

// Where sounds go. The default plays through Qt Multimedia on the default
// audio output; tests put a recording one in its place.
class TSoundOutput {
 public:
  virtual ~TSoundOutput() = default;
  virtual void Play(const TWavSound& sound, bool synchronous) = 0;
  virtual void Stop() = 0;
};

TSoundOutput& SoundOutput();

// Replaces the output; null restores the default one.
void SetSoundOutput(std::unique_ptr<TSoundOutput> output);

// Plays WAV bytes: parsed, then handed to SoundOutput(). Unreadable data
// plays nothing.
void PlayWav(const QByteArray& wavData, bool synchronous);
