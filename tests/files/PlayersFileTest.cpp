#include "files/PlayersFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "base/FileIO.h"
#include "base/NumText.h"
#include "base/UiHooks.h"
#include "files/TopTenList.h"
#include "tests/support/FolderLock.h"
#include "tests/support/CodePageBytes.h"
#include "tests/support/WriteFaults.h"

namespace {

namespace fs = std::filesystem;

struct TBox {
  TMsgIcon Icon;
  UText Text;
};

class PlayersFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("morv_players_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ExeDir = dir.string() + "/";
    club = ExeDir + ClubFileName;
    net = ExeDir + NetPlayersFileName;
    MessageBoxHook = [this](TMsgIcon icon, const UText& text) { boxes.push_back({icon, text}); };
    CloseMainWindowHook = [this] { ++closes; };
    LangIndex = 0;
    PlayersFileMissing = PlayersFileCorrupt = PlayersFileBadLayout = 0;
    PlayersFileBadAttr = NetPlayersFileBadAttr = 0;
    CycleComplete = 0;
    ClubPlace = 0;
    CycleScore = 0;
  }
  void TearDown() override {
    MessageBoxHook = nullptr;
    CloseMainWindowHook = nullptr;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }

  void Write(const std::string& path, const TPlayersLines& lines) {
    ASSERT_TRUE(WriteFileAtomic(path, PlayersFileText(lines)));
  }
  TPlayersLines Read(const std::string& path) {
    auto lines = ReadPlayersFile(path);
    EXPECT_TRUE(lines.has_value());
    return lines.value_or(TPlayersLines{});
  }
  static AnsiText Player(const char* name, double rating, int32_t score = 0) {
    return MakePlayerLine(name, rating, 150, score, EncodePassword("pw"), "10011011010001100101");
  }
  // A file with the given players (best first) stored in slots 1, 2, ...
  TPlayersLines WithPlayers(std::initializer_list<AnsiText> players) {
    TPlayersLines lines = MakeNewPlayersFile('0', "abc");
    int slot = 1;
    for (const auto& p : players) lines[slot++] = p;
    StampChecksum(lines);
    return lines;
  }

  fs::path dir;
  std::string club, net;
  std::vector<TBox> boxes;
  int closes = 0;
};

TEST_F(PlayersFileTest, NewFileHasItsLayoutAndPassesTheCheck) {
  const TPlayersLines lines = MakeNewPlayersFile('0', "abc");
  EXPECT_EQ(lines[1], EmptySlotLine);
  EXPECT_EQ(EmptySlotLine.size(), 80u);
  EXPECT_EQ(lines[16].substr(0, 2), "\x83x");
  Write(club, lines);
  EXPECT_TRUE(CheckPlayersFile(club));
  EXPECT_EQ(FileLabel, "abc");
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(closes, 0);
}

TEST_F(PlayersFileTest, ShippedFilesPassTheirCheck) {
  ExeDir = std::string(MORV_PROGRAM_DIR) + "/";
  for (const UText& name : {ClubFileName, NetPlayersFileName}) {
    EXPECT_TRUE(PlayersFileValid(ExeDir + name)) << name;
    CheckClubFileLayout(ExeDir + name);
    EXPECT_EQ(PlayersFileBadLayout, 0) << name;
  }
}

TEST_F(PlayersFileTest, SumsAndTheirText) {
  TPlayersLines lines = MakeNewPlayersFile('0', "abc");
  const auto before = PlayersFileSums(lines);
  // Two different bytes swapped at positions 1 and 2 keep sum 1 only.
  lines[1] = Player("Ann", 1.0);
  auto swapped = lines;
  std::swap(swapped[1][0], swapped[1][1]);
  const auto a = PlayersFileSums(lines);
  const auto b = PlayersFileSums(swapped);
  EXPECT_EQ(a[0], b[0]);
  EXPECT_NE(a[1], b[1]);
  EXPECT_NE(before[0], a[0]);
  // Every sum fits six digits; a small one is written with leading zeros.
  EXPECT_LE(a[0], 688 * 255);
  StampChecksum(lines);
  EXPECT_EQ(lines[17].substr(10, 6), IntToStrPad(a[0], 6, '0'));
  EXPECT_EQ(lines[17].substr(0, 10), "0#####abc#");
  EXPECT_EQ(IntToStrFit(12345, 6, '0'), "012345");
}

TEST_F(PlayersFileTest, OneChangedByteFailsTheCheck) {
  TPlayersLines lines = WithPlayers({Player("Ann", 2.0)});
  Write(club, lines);
  ASSERT_TRUE(CheckPlayersFile(club));
  std::string bytes = *ReadFileBytes(club);
  // Line 9 starts after five lines of 82 bytes and three of 28.
  const size_t at = 5 * 82 + 3 * 28 + 4;
  bytes[at] = bytes[at] == 'Z' ? 'Y' : 'Z';
  ASSERT_TRUE(WriteFileAtomic(club, bytes));
  EXPECT_FALSE(CheckPlayersFile(club));
  EXPECT_EQ(PlayersFileCorrupt, 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Icon, TMsgIcon::Error);
  EXPECT_EQ(boxes[0].Text, "The incorrect file \"" + club + "\"!");
  EXPECT_EQ(closes, 1);
}

TEST_F(PlayersFileTest, DamagedFilesOfEveryKind) {
  struct Case {
    const char* what;
    void (*spoil)(TPlayersLines&);
  };
  const Case cases[] = {
      {"sum field not a number", [](TPlayersLines& l) { l[17].replace(10, 6, "01234x"); }},
      {"wrong marker byte", [](TPlayersLines& l) { l[16][0] = 'A'; StampChecksum(l); }},
      {"wrong marker letter", [](TPlayersLines& l) { l[16][1] = 'y'; StampChecksum(l); }},
      {"short line", [](TPlayersLines& l) { l[7].pop_back(); StampChecksum(l); }},
  };
  for (const auto& c : cases) {
    TPlayersLines lines = MakeNewPlayersFile('0', "abc");
    c.spoil(lines);
    Write(net, lines);
    PlayersFileCorrupt = 0;
    EXPECT_FALSE(CheckPlayersFile(net)) << c.what;
    EXPECT_EQ(PlayersFileCorrupt, 1) << c.what;
  }
  // A club file found malformed by the layout check counts as damaged.
  Write(club, MakeNewPlayersFile('0', "abc"));
  PlayersFileBadLayout = 1;
  EXPECT_FALSE(CheckPlayersFile(club));
}

TEST_F(PlayersFileTest, MissingFileStopsTheStart) {
  EXPECT_FALSE(CheckPlayersFile(club));
  EXPECT_EQ(PlayersFileMissing, 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Cann`t find the file \"" + club + "\"!");
  EXPECT_EQ(closes, 1);
}

TEST_F(PlayersFileTest, ReadOnlyFileIsFlaggedPerFile) {
  Write(club, MakeNewPlayersFile('0', "abc"));
  Write(net, MakeNewPlayersFile('0', "abc"));
  fs::permissions(net, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(CheckPlayersFile(club));
  EXPECT_TRUE(CheckPlayersFile(net));
  EXPECT_EQ(PlayersFileBadAttr, 0);
  EXPECT_EQ(NetPlayersFileBadAttr, 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "The file \"" + net +
                               "\" has incorrect attributes!\n\rThe work of the program will be incorrect!");
  EXPECT_EQ(closes, 0);
  // Rewrites of the marked file are skipped without a message.
  const auto before = ReadFileBytes(net);
  fs::permissions(net, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(SavePlayer(Player("Ann", 1.0), net), 0);
  EXPECT_FALSE(DeletePlayer(net, 1, Player("Ann", 1.0)));
  EXPECT_EQ(ReadFileBytes(net), before);
  EXPECT_EQ(boxes.size(), 1u);
  // The club file is still rewritten.
  EXPECT_EQ(SavePlayer(Player("Ann", 1.0), club), 1);
}

TEST_F(PlayersFileTest, LayoutCheckOfTheClubFile) {
  const TPlayersLines good = MakeNewPlayersFile('0', "abc");
  std::vector<AnsiText> lines(good.begin() + 1, good.end());
  struct Case {
    const char* what;
    std::vector<AnsiText> lines;
    Flag bad;
  };
  auto sixteen = lines;
  sixteen.pop_back();
  auto eighteen = lines;
  eighteen.push_back("");
  auto longLine = lines;
  longLine[2] += " ";
  const Case cases[] = {{"good", lines, 0}, {"16 lines", sixteen, 1}, {"18 lines", eighteen, 1}, {"long line", longLine, 1}};
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(club, JoinLinesCrLf(c.lines)));
    PlayersFileBadLayout = 0;
    CheckClubFileLayout(club);
    EXPECT_EQ(PlayersFileBadLayout, c.bad) << c.what;
  }
  // Line 17 beginning with "1" starts the program in Russian; "0" leaves
  // the language read from the settings.
  LangIndex = 2;
  Write(club, MakeNewPlayersFile('0', "abc"));
  CheckClubFileLayout(club);
  EXPECT_EQ(LangIndex, 2);
  Write(club, MakeNewPlayersFile('1', "abc"));
  CheckClubFileLayout(club);
  EXPECT_EQ(LangIndex, 1);
  // A missing file is left to the players-file check.
  PlayersFileBadLayout = 1;
  CheckClubFileLayout(ExeDir + "none.clb");
  EXPECT_EQ(PlayersFileBadLayout, 1);
}

TEST_F(PlayersFileTest, LineFeedEndingsReadAlike) {
  const TPlayersLines lines = MakeNewPlayersFile('0', "abc");
  std::string text;
  for (int i = 1; i <= 17; ++i) text += lines[i] + "\n";
  ASSERT_TRUE(WriteFileAtomic(club, text));
  EXPECT_TRUE(CheckPlayersFile(club));
  // A rewrite puts CR LF back.
  EXPECT_EQ(SavePlayer(Player("Ann", 1.0), club), 1);
  EXPECT_NE(ReadFileBytes(club)->find("\r\n"), std::string::npos);
}

TEST_F(PlayersFileTest, PasswordCoding) {
  // The codes of "a", "b" and three blanks, each plus the offset 357.
  static_assert(PasswordCodeOffset == 357);
  const AnsiText code = EncodePassword("ab");
  EXPECT_EQ(code, "454455389389389");
  EXPECT_EQ(code.size(), 15u);
  EXPECT_EQ(DecodePasswordCode(code), "ab   ");
  EXPECT_EQ(EncodePassword("abcdefg"), EncodePassword("abcde"));
  EXPECT_EQ(DecodePasswordCode(EncodePassword("\xE9\xFF")), "\xE9\xFF   ");  // 1251 letters keep three digits
  EXPECT_EQ(DecodePasswordCode("45445538938938x"), "");
  EXPECT_EQ(DecodePasswordCode("000000000000000"), "");

  Write(club, WithPlayers({Player("Ann", 2.0), MakePlayerLine("Bob", 1.0, 5, 0, EncodePassword("s3"), "")}));
  EXPECT_EQ(DecodePassword(2, club), "s3   ");
  EXPECT_EQ(DecodePassword(1, club), "pw   ");
  EXPECT_EQ(DecodePassword(6, club), "");
}

TEST_F(PlayersFileTest, PlayerLineColumns) {
  const AnsiText line = MakePlayerLine("Ann", -0.05, 1234, -77, EncodePassword("pw"), "10011011010001100101");
  ASSERT_EQ(line.size(), 80u);
  EXPECT_EQ(line.substr(0, 20), "Ann                 ");
  EXPECT_EQ(line.substr(20, 10), " -0,050000");
  EXPECT_EQ(line.substr(30, 8), "   1234 ");
  EXPECT_EQ(line.substr(38, 6), "   -77");
  EXPECT_EQ(line.substr(59, 21), " 10011011010001100101");
  // Numbers too wide for their columns are limited, never spill over.
  const AnsiText wide = MakePlayerLine("A name longer than twenty", 1e9, 123456789, -1234567, "1", "2");
  ASSERT_EQ(wide.size(), 80u);
  EXPECT_EQ(wide.substr(30, 7), "9999999");
  EXPECT_EQ(wide.substr(38, 6), "-99999");
  EXPECT_EQ(StrToFloatLoose(wide.substr(20, 10), 0), 99.99);
}

TEST_F(PlayersFileTest, DeletePlayerMovesTheLinesUp) {
  const AnsiText a = Player("Ann", 3), b = Player("Bob", 2), c = Player("Cid", 1);
  Write(club, WithPlayers({a, b, c}));
  EXPECT_FALSE(DeletePlayer(club, 6, a));
  EXPECT_TRUE(DeletePlayer(club, 1, a));
  TPlayersLines lines = Read(club);
  EXPECT_EQ(lines[1], b);
  EXPECT_EQ(lines[2], c);
  EXPECT_EQ(lines[3], EmptySlotLine);
  EXPECT_EQ(lines[5], EmptySlotLine);
  EXPECT_TRUE(PlayersFileValid(club));
}

TEST_F(PlayersFileTest, SavePlayerPlacesByRating) {
  const AnsiText a = Player("Ann", 3), b = Player("Bob", 1), c = Player("Cid", -1);
  Write(club, WithPlayers({a, b, c}));
  // An equal rating goes above the slot that holds it.
  const AnsiText d = Player("Dan", 1);
  EXPECT_EQ(SavePlayer(d, club), 2);
  TPlayersLines lines = Read(club);
  EXPECT_EQ(lines[1], a);
  EXPECT_EQ(lines[2], d);
  EXPECT_EQ(lines[3], b);
  EXPECT_EQ(lines[4], c);
  EXPECT_TRUE(PlayersFileValid(club));
  // A negative rating below every player goes to the first empty slot.
  EXPECT_EQ(SavePlayer(Player("Eve", -5), club), 5);
  // Five players and a new one: the fifth leaves the file.
  const AnsiText f = Player("Fay", 0);
  EXPECT_EQ(SavePlayer(f, club), 4);
  lines = Read(club);
  EXPECT_EQ(lines[4], f);
  EXPECT_EQ(lines[5], c);
  EXPECT_EQ(lines[1].substr(0, 3), "Ann");
  EXPECT_EQ(lines[2].substr(0, 3), "Dan");
  EXPECT_EQ(lines[3].substr(0, 3), "Bob");
}

TEST_F(PlayersFileTest, RenameReportsTheNewSlot) {
  // A player of slot 1 removed and stored again lands where his rating
  // puts him; the caller learns the slot to remove next time.
  Write(club, WithPlayers({Player("Ann", 3), Player("Bob", 2)}));
  ASSERT_TRUE(DeletePlayer(club, 1, Player("Ann", 3)));
  EXPECT_EQ(SavePlayer(Player("Ann2", 1), club), 2);
  EXPECT_EQ(Read(club)[2].substr(0, 4), "Ann2");
}

TEST_F(PlayersFileTest, SavePlayerFitsTheLineToItsColumns) {
  Write(club, WithPlayers({}));
  AnsiText line = Player("Ann", 1);
  line.replace(3, 2, "\r\n");
  line += "overlong";
  EXPECT_EQ(SavePlayer(line, club), 1);
  const TPlayersLines lines = Read(club);
  EXPECT_EQ(lines[1].size(), 80u);
  EXPECT_EQ(lines[1].substr(0, 5), "Ann  ");
}

TEST_F(PlayersFileTest, CycleScoreEntersTheTopTen) {
  TPlayersLines start = WithPlayers({});
  const int scores[] = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
  for (int p = 1; p <= 10; ++p) start[5 + p] = "Member" + std::to_string(p) + std::string(20 - 6 - std::to_string(p).size(), ' ') + IntToStrPad(scores[p - 1], 6, ' ');
  StampChecksum(start);
  Write(club, start);

  CycleComplete = 1;
  // An equal score goes above the one it equals.
  EXPECT_EQ(SavePlayer(Player("Ann", 1, 700), club), 1);
  EXPECT_EQ(ClubPlace, 3);
  EXPECT_EQ(CycleScore, 700);
  TPlayersLines lines = Read(club);
  EXPECT_EQ(lines[8], "Ann                    700");
  EXPECT_EQ(lines[9].substr(0, 7), "Member3");
  EXPECT_EQ(lines[15].substr(0, 7), "Member9");  // Member10 dropped out
  // The stored line starts the next cycle from zero.
  EXPECT_EQ(lines[1].substr(38, 6), "     0");
  EXPECT_TRUE(PlayersFileValid(club));

  // A score below all ten leaves the top ten as it was; the file is still
  // rewritten with fresh sums.
  const auto topBefore = std::vector<AnsiText>(lines.begin() + 6, lines.begin() + 16);
  EXPECT_EQ(SavePlayer(Player("Bob", 0, 10), club), 2);
  EXPECT_EQ(ClubPlace, 0);
  EXPECT_EQ(CycleScore, 10);
  lines = Read(club);
  EXPECT_EQ(std::vector<AnsiText>(lines.begin() + 6, lines.begin() + 16), topBefore);
  EXPECT_EQ(lines[2].substr(0, 3), "Bob");
  EXPECT_TRUE(PlayersFileValid(club));
}

TEST_F(PlayersFileTest, FailedRewriteKeepsTheFile) {
  Write(club, WithPlayers({Player("Ann", 1)}));
  const auto before = ReadFileBytes(club);
  TWriteFault saveFails(club, 1, TWriteStep::Create);  // the new file cannot be made
  EXPECT_EQ(SavePlayer(Player("Bob", 2), club), 0);
  TWriteFault deleteFails(club, 1, TWriteStep::Create);
  EXPECT_FALSE(DeletePlayer(club, 1, Player("Ann", 1)));
  EXPECT_EQ(ReadFileBytes(club), before);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Text, "Error of disk writing!!");
}

// A message of a failed update waits for the player only after the update
// let go of the folder's lock: another copy saving meanwhile is not held up.
TEST_F(PlayersFileTest, MessagesComeAfterTheUpdateLetsGoOfTheFolder) {
  std::vector<bool> lockedAtMessage;
  MessageBoxHook = [&](TMsgIcon, const UText&) { lockedAtMessage.push_back(FolderLocked(ExeDir)); };
  ASSERT_TRUE(WriteFileAtomic(club, "damaged"));
  EXPECT_EQ(ReplacePlayer(club, 1, Player("Ann", 1)), 0);
  EXPECT_FALSE(DeletePlayer(club, 1, Player("Ann", 1)));
  Write(club, WithPlayers({Player("Ann", 1)}));
  {
    TWriteFault fails(club, 1, TWriteStep::Rename);
    EXPECT_EQ(SavePlayer(Player("Bob", 2), club), 0);
  }
  EXPECT_EQ(lockedAtMessage, std::vector<bool>(3, false));
  // The check itself sees a held lock.
  const TUpdateLock lock(club);
  EXPECT_TRUE(FolderLocked(ExeDir));
}

// Storing a player's new line in place of his old one is one replacement of
// the file: broken at any step it leaves the old file whole, and when it
// goes through the file is what removing and storing would have made.
TEST_F(PlayersFileTest, ReplacePlayerIsDeleteAndSaveInOneRewrite) {
  const AnsiText ann = Player("Ann", 3), bob = Player("Bob", 2), cid = Player("Cid", 1);
  struct Case {
    const char* what;
    Byte slot;
    AnsiText line;
    Flag cycle;
    Byte landed;
  };
  const Case cases[] = {
      {"stays in slot 1", 1, Player("Ann", 4), 0, 1},
      {"falls from slot 1 to 3", 1, Player("Ann", 0.5), 0, 3},
      {"rises from slot 3 to 1", 3, Player("Cid", 9), 0, 1},
      {"a new player", 6, Player("Dan", 2), 0, 2},
      {"a complete cycle", 2, Player("Bob", 2, 700), 1, 2},
  };
  for (const Case& c : cases) {
    CycleComplete = c.cycle;
    const std::string copy = ExeDir + "copy.clb";
    Write(copy, WithPlayers({ann, bob, cid}));
    DeletePlayer(copy, c.slot, c.line);
    ASSERT_EQ(SavePlayer(c.line, copy), c.landed) << c.what;
    const auto expected = ReadFileBytes(copy);
    const Byte place = ClubPlace;

    Write(club, WithPlayers({ann, bob, cid}));
    const auto before = ReadFileBytes(club);
    for (const TWriteStep step : AllWriteSteps) {
      boxes.clear();
      TWriteFault fault(club, 1, step);
      EXPECT_EQ(ReplacePlayer(club, c.slot, c.line), 0) << c.what;
      EXPECT_TRUE(fault.Broke) << c.what;
      EXPECT_EQ(ReadFileBytes(club), before) << c.what;
      ASSERT_EQ(boxes.size(), 1u) << c.what;
      EXPECT_EQ(boxes[0].Text, "Error of disk writing!!");
    }
    ClubPlace = 0;
    TWriteFault count(club, 0, TWriteStep::Create);
    EXPECT_EQ(ReplacePlayer(club, c.slot, c.line), c.landed) << c.what;
    EXPECT_EQ(count.Begun, 1) << c.what;
    EXPECT_EQ(count.Renamed, 1) << c.what;
    EXPECT_EQ(ReadFileBytes(club), expected) << c.what;
    EXPECT_EQ(ClubPlace, place) << c.what;
  }
}

// Every name and password a player can give, with the characters that try
// the file: control characters (a line break would move every line below),
// the file's own fill "#" and blanks, and every letter and sign of code page
// 1251's upper half. Stored at the end of a series (a new player's, then his
// next one's, which finds him again), the file passes the start's check
// without a word, the slot and the club top ten show the name as the file
// holds it (each control character a blank), and the password opens it.
TEST_F(PlayersFileTest, EveryNameAndPasswordIsReadBackInTheSlotAndTheTopTen) {
  const std::string upper = CodePageUpperHalf();
  struct Case {
    AnsiText name, password;
    AnsiText stored;  // the name's 20 columns as the file holds them
  };
  std::vector<Case> cases = {
      {"Jazz\tFM\x7F\x01", "\t\x7F\x01#\r", "Jazz FM             "},
      {"A\r\nB", "a\nb", "A  B                "},
      {"####################", "#####", "####################"},
      {"   ", "     ", "                    "},
      {"#", "", "#                   "},
  };
  for (size_t at = 0; at < upper.size(); at += 20) {
    const AnsiText name = upper.substr(at, 20);
    cases.push_back({name, upper.substr(at, 5), name + AnsiText(20 - name.size(), ' ')});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(club, WithPlayers({Player("Ann", 3), Player("Bob", 1)}));
    const AnsiText code = EncodePassword(c.password);
    AnsiText password = c.password.substr(0, 5);
    password.resize(5, ' ');
    // A new player's series, the hundredth deal: the top ten too.
    CycleComplete = 1;
    const AnsiText first = MakePlayerLine(c.name, 2, 100, 500, code, "10011011010001100101");
    const Byte slot = ReplacePlayer(club, 6, first);
    ASSERT_EQ(slot, 2);
    EXPECT_EQ(ClubPlace, 1);
    // His next series finds him where he stands.
    CycleComplete = 0;
    const AnsiText next = MakePlayerLine(c.name, 0.5, 110, 20, code, "10011011010001100101");
    EXPECT_EQ(ReplacePlayer(club, slot, next), 3);

    boxes.clear();
    EXPECT_TRUE(CheckPlayersFile(club));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(closes, 0);
    const TPlayersLines lines = Read(club);
    EXPECT_EQ(lines[1].substr(0, 3), "Ann");
    EXPECT_EQ(lines[2].substr(0, 3), "Bob");
    EXPECT_EQ(lines[3].substr(0, 20), c.stored);
    EXPECT_EQ(lines[4], EmptySlotLine);  // he stands once
    EXPECT_EQ(DecodePassword(3, club), password);
    const auto rows = TopTenRows(std::vector<AnsiText>(lines.begin() + 1, lines.end()));
    EXPECT_EQ(rows[1].Name, AnsiToUtf8(c.stored));
    EXPECT_EQ(rows[1].Score, "   500");
  }
}

TEST(StrToFloatLoose, Table) {
  struct Case {
    const char* text;
    double def;
    double want;
  };
  const Case cases[] = {
      {"", 7, 7},           {"12.5", 0, 12.5},     {"12,5", 0, 12.5},       {"  1,250000", 0, 1.25},
      {"  -0,050000", 0, -0.05}, {"  0,000000", 3, 0}, {"abc", 3, 3},      {"1,2,3", 3, 3},
      {"   ", 4, 4},        {"-99,990000", 0, -99.99},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToFloatLoose(c.text, c.def), c.want) << c.text;
}

}  // namespace
