// What the club top ten form draws from the players file's lines.
#include "files/TopTenList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "base/FileIO.h"
#include "files/PlayersFile.h"

namespace {

TEST(TopTenList, RanksPlacesAndColours) {
  TPlayersLines file = MakeNewPlayersFile('0', "abc");
  file[6] = "Anna                   812";
  file[8] = "Carla                  300";
  file[9] = "Dmitri                 250";
  file[10] = "Short";                      // a short line shows what it has
  file[11] = "\xC0\xED\xFF" + AnsiText(17, ' ') + "   -40";  // a name in code page 1251
  const std::vector<AnsiText> lines(file.begin() + 1, file.end());
  const auto rows = TopTenRows(lines);

  const TRgb red{255, 0, 0}, navy{0, 0, 128};
  for (size_t k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rows[k].Rank, std::to_string(k) + ".");
    EXPECT_EQ(rows[k].Y, 135 + 35 * static_cast<int>(k - 1));
    EXPECT_EQ(rows[k].Colour, k <= 3 ? red : navy);
  }
  EXPECT_EQ(rows[1].Name, "Anna                ");
  EXPECT_EQ(rows[1].Score, "   812");
  EXPECT_EQ(rows[3].Name, "Carla               ");
  EXPECT_EQ(rows[3].Colour, red);
  EXPECT_EQ(rows[4].Name, "Dmitri              ");
  EXPECT_EQ(rows[4].Colour, navy);
  EXPECT_EQ(rows[5].Name, "Short");
  EXPECT_EQ(rows[5].Score, "");
  EXPECT_EQ(rows[6].Name, "Аня                 ");
  EXPECT_EQ(rows[6].Score, "   -40");
  EXPECT_EQ(rows[10].Name, AnsiText(20, ' '));
  EXPECT_EQ(rows[10].Score, "     0");
  EXPECT_EQ(rows[10].Y, 450);
}

TEST(TopTenList, MissingLinesAndFiles) {
  // A file of five lines has no top ten: the ranks stand without names.
  const auto rows = TopTenRows(std::vector<AnsiText>(5, "x"));
  for (size_t k = 1; k <= 10; ++k) {
    EXPECT_EQ(rows[k].Name, "");
    EXPECT_EQ(rows[k].Score, "");
  }
  const std::string dir = (std::filesystem::temp_directory_path() / ("morv_topten_" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/Morvastel.clb";
  EXPECT_FALSE(ReadTopTenLines(path));
  ASSERT_TRUE(WriteFileAtomic(path, PlayersFileText(MakeNewPlayersFile('0', "abc"))));
  const auto lines = ReadTopTenLines(path);
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->size(), 17u);
  std::filesystem::remove_all(dir);
}

}  // namespace
