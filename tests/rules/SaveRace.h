// What the save race driver writes, shared by the driver and its tests: the
// stamp of each version, the players the two copies save and the lines of a
// download.
#pragma once

#include <string>

inline constexpr int SaveRaceRounds = 40;
// The starts on damaged files made while another copy saves good ones.
inline constexpr int SaveRaceDamagedStarts = 1000;
inline constexpr int SaveRaceDownloadLines = 1500;
inline const std::string SaveRaceDownloadName = "download.bin";

// The stamp of writer 1 or 2's save number round: a number for the news and
// chat files, a text for the others. The two writers' stamps differ in
// length, so a file mixed of two versions is never one of them.
inline std::string SaveRaceStamp(const std::string& kind, int writer, int round) {
  if (kind == "news" || kind == "chat") return std::to_string((writer == 1 ? 5000000 : 70000000) + round);
  std::string r = std::to_string(round);
  if (writer == 2) r.insert(0, 6 - r.size(), '0');
  return "W" + std::to_string(writer) + "R" + r;
}

inline std::string SaveRacePlayer(int writer) { return writer == 1 ? "Ann" : "Bob"; }

// The player who quits his series in the delete test, and the newcomer
// another copy saves meanwhile with the best rating of all.
inline const std::string SaveRaceQuitter = "Cid";
inline const std::string SaveRaceNewcomer = "Dan";
inline constexpr double SaveRaceNewcomerRating = 9;

inline std::string SaveRaceDownloadLine(const std::string& stamp) {
  return "part of the download stamped " + stamp + " ................\r\n";
}
