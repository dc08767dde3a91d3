// Breaks one replacement of one file at one step, and counts that file's
// replacements, through WriteFaultHook. Installed for the object's life.
#pragma once

#include <array>
#include <string>

#include "base/FileIO.h"

inline constexpr std::array<TWriteStep, 5> AllWriteSteps = {
    TWriteStep::Create, TWriteStep::Write, TWriteStep::Flush, TWriteStep::Close, TWriteStep::Rename};

class TWriteFault {
 public:
  // The breakAt-th replacement of path (1, 2, ...; 0 for none) fails at step.
  TWriteFault(std::string path, int breakAt, TWriteStep step)
      : path_(std::move(path)), breakAt_(breakAt), step_(step) {
    WriteFaultHook = [this](const std::string& p, TWriteStep s) {
      if (p != path_) return false;
      if (s == TWriteStep::Create) ++Begun;
      if (s == TWriteStep::Rename) ++Renamed;
      const bool fail = Begun == breakAt_ && s == step_;
      Broke = Broke || fail;
      return fail;
    };
  }
  ~TWriteFault() { WriteFaultHook = nullptr; }
  TWriteFault(const TWriteFault&) = delete;
  TWriteFault& operator=(const TWriteFault&) = delete;

  int Begun = 0;     // replacements of the file begun
  int Renamed = 0;   // replacements that reached their last step
  bool Broke = false;

 private:
  std::string path_;
  int breakAt_;
  TWriteStep step_;
};
