// Build step: writes the example station list ZorRadio.rad into the folder
// given as the only argument (the folder above the program folder, where the
// radio looks for it). A list already there is the player's own and is kept.
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/FileIO.h"
#include "files/RadioFiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder above the program folder>\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1];
  if (!dir.empty() && dir.back() != '/') dir += '/';
  const std::string path = dir + StationFileName;
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    return 0;
  }
  if (!WriteFileAtomic(path, ExampleStationFile())) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
