/*
 * Builds the ten rows the top ten form draws from the players file's lines; a file too short for a
 * rank leaves that row with its rank, colour and place but no name or score.
 */
#include "files/TopTenList.h"

#include "base/FileIO.h"

std::array<TTopTenRow, 11> TopTenRows(const std::vector<AnsiText>& fileLines) {
  std::array<TTopTenRow, 11> rows;
  for (size_t k = 1; k <= 10; ++k) {
    TTopTenRow& row = rows[k];
    row.Rank = std::to_string(k) + ".";
    row.Colour = k <= 3 ? TRgb{255, 0, 0} : TRgb{0, 0, 128};
    // Rows are 35 pixels apart: rank 3 sits at 135 + 70 = 205.
    row.Y = 135 + 35 * static_cast<int>(k - 1);
    const size_t index = 5 + k - 1;  // line 5 + k
    if (index >= fileLines.size()) continue;
    const std::string_view line = fileLines[index];
    row.Name = AnsiToUtf8(line.substr(0, 20));
    // A line of 20 characters or fewer has no score.
    if (line.size() > 20) row.Score = AnsiToUtf8(line.substr(20, 6));
  }
  return rows;
}

std::optional<std::vector<AnsiText>> ReadTopTenLines(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return SplitLines(*bytes);
}
