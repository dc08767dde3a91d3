// Build step: writes the two players files the program ships with into the
// program folder given as the only argument. A file there that already
// passes its check is kept (the profiles of whoever plays from the build
// folder survive a rebuild) and only touched, so the build sees it as new.
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/FileIO.h"
#include "files/PlayersFile.h"
#include "base/State.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1];
  if (!dir.empty() && dir.back() != '/') dir += '/';
  for (const UText& name : {ClubFileName, NetPlayersFileName}) {
    const std::string path = dir + name;
    if (PlayersFileValid(path)) {
      std::error_code ec;
      std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
      continue;
    }
    if (!WriteFileAtomic(path, PlayersFileText(MakeNewPlayersFile('0', "std")))) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
