// Build step: writes the statistics file the program ships with (every count
// zero) into the program folder given as the only argument. A valid file
// already there is kept, so the statistics of whoever plays from the build
// folder survive a rebuild; it is only touched so the build sees it as new.
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/FileIO.h"
#include "base/State.h"
#include "rules/StatFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1];
  if (!dir.empty() && dir.back() != '/') dir += '/';
  const std::string path = dir + StatFileName;
  if (const auto bytes = ReadFileBytes(path); bytes && StatFileTextValid(*bytes)) {
    std::error_code ec;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    return 0;
  }
  if (!WriteFileAtomic(path, StatFileText(TStatValues{}))) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
