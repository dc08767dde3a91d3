// The background music's output: one song played from memory, started,
// stopped and asked whether it still plays. Separate from the sound effects,
// which play over it.
//
// Without an audio device (a server, CI, tests) nothing plays and Playing is
// false; no call fails.
#pragma once

#include <memory>

#include "platform/Sound.h"

class TMusicOutput {
 public:
  virtual ~TMusicOutput() = default;
  // Plays the song from its start; replaces one still playing.
  virtual void Start(const TWavSound& song) = 0;
  virtual void Stop() = 0;
  virtual bool Playing() const = 0;
};

TMusicOutput& MusicOutput();

// Replaces the output; null restores the default one.
void SetMusicOutput(std::unique_ptr<TMusicOutput> output);
