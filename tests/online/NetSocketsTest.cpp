// Network play over real sockets on 127.0.0.1: whole series between
// separate processes (the peer driver), and a host or client of this
// process facing clients or a host that the test plays byte by byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Random.h"
#include "base/Rounding.h"
#include "base/State.h"
#include "deal/NewDeal.h"
#include "netplay/NetGame.h"
#include "protocol/ChatMessages.h"
#include "protocol/DealMessage.h"
#include "protocol/GameMessages.h"
#include "protocol/JoinMessages.h"
#include "protocol/MessageReader.h"
#include "protocol/PeerReceive.h"
#include "protocol/PeerSend.h"
#include "rules/Conventions.h"
#include "rules/GameState.h"
#include "rules/NetRoles.h"
#include "table/CardFlight.h"
#include "tests/deal/DealWorld.h"
#include "tests/online/HostLeadPosition.h"
#include "tests/protocol/PeerReads.h"

namespace {

// ---- Separate processes --------------------------------------------------------------------

struct TCopyRun {
  int Code = -1;
  std::map<int, std::string> Digests;  // series * 100000 + message count -> digest
  std::vector<std::string> Rejections;
  std::string Scores;                 // the last series'
  std::vector<std::string> AllScores;  // every finished series'
  std::vector<std::pair<int, int>> Saved;  // the players file line after each: deals, score
  bool Broken = false;
  int BrokenCount = 0;
  std::string Output;
};

TCopyRun ReadRun(int code, const std::string& output) {
  TCopyRun run;
  run.Code = code;
  run.Output = output;
  std::istringstream lines(run.Output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("D ", 0) == 0) {
      std::istringstream f(line.substr(2));
      int n = 0;
      std::string digest;
      f >> n >> digest;
      run.Digests[n] = digest;
    } else if (line.rfind("R ", 0) == 0) {
      run.Rejections.push_back(line);
    } else if (line.rfind("SCORES", 0) == 0) {
      run.Scores = line;
      run.AllScores.push_back(line);
    } else if (line.rfind("SAVED ", 0) == 0) {
      std::istringstream f(line.substr(6));
      std::pair<int, int> saved{-1, -1};
      f >> saved.first >> saved.second;
      run.Saved.push_back(saved);
    } else if (line == "BROKEN") {
      run.Broken = true;
      ++run.BrokenCount;
    }
  }
  return run;
}

// A test that plays its games in rounds runs as shards of its rounds (each
// shard a test the suite runs beside the others): the parameter is the shard.
class PeerProcesses : public ::testing::TestWithParam<int> {
 protected:
  std::vector<std::unique_ptr<QProcess>> Copies;
  std::vector<std::unique_ptr<QByteArray>> Outputs;  // each copy's output so far

  QProcess& Start(const QStringList& args, const QByteArray& quitAfter = {},
                  const std::map<QString, QString>& settings = {}) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (!quitAfter.isEmpty()) env.insert("MORV_DRIVER_QUIT_AFTER", QString::fromLatin1(quitAfter));
    for (const auto& [name, value] : settings) env.insert(name, value);
    p->setProcessEnvironment(env);
    Outputs.push_back(std::make_unique<QByteArray>());
    QProcess* process = p.get();
    QByteArray* out = Outputs.back().get();
    QObject::connect(process, &QProcess::readyReadStandardOutput,
                     [process, out] { *out += process->readAllStandardOutput(); });
    p->start(QStringLiteral(MORV_PEER_DRIVER), args);
    EXPECT_TRUE(p->waitForStarted(60000));
    Copies.push_back(std::move(p));
    return *Copies.back();
  }

  // What a copy printed so far.
  const QByteArray& OutputOf(const QProcess& p) const {
    for (std::size_t i = 0; i < Copies.size(); ++i)
      if (Copies[i].get() == &p) return *Outputs[i];
    static const QByteArray none;
    return none;
  }

  // The n-th (1-based) line of a copy that starts with start, once it is
  // there (the limit only ends a test that would hang).
  std::string NthLine(const QProcess& p, const std::string& start, int n, int ms = 300000) {
    std::vector<std::string> found;
    const bool there = QTest::qWaitFor(
        [&] {
          found.clear();
          std::istringstream lines(OutputOf(p).toStdString());
          std::string line;
          while (std::getline(lines, line))
            if (line.rfind(start, 0) == 0) found.push_back(line);
          return static_cast<int>(found.size()) >= n;
        },
        ms);
    EXPECT_TRUE(there) << start << " #" << n;
    return there ? found[static_cast<std::size_t>(n - 1)] : std::string();
  }

  // Starts the host and reads the port it listens on.
  QString StartHost(int players, int seed, const std::map<QString, QString>& settings = {}) {
    QProcess& host = Start({"host", QString::number(players), QString::number(seed)}, {}, settings);
    const std::string first = NthLine(host, "PORT ", 1, 60000);
    return QString::fromStdString(first.size() > 5 ? first.substr(5) : std::string());
  }

  std::vector<TCopyRun> WaitAll(int ms = 600000) {
    std::vector<TCopyRun> runs;
    for (std::size_t i = 0; i < Copies.size(); ++i) {
      EXPECT_TRUE(Copies[i]->waitForFinished(ms));
      *Outputs[i] += Copies[i]->readAllStandardOutput();
      runs.push_back(ReadRun(Copies[i]->exitCode(), Outputs[i]->toStdString()));
    }
    return runs;
  }

  void TearDown() override {
    for (auto& p : Copies)
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
  }

  // A host and two clients play one series; Anna is player 2 before Boris
  // asks to join.
  std::vector<TCopyRun> PlayThreeHanded(int seed, const std::map<QString, QString>& host,
                                        const std::map<QString, QString>& anna,
                                        const std::map<QString, QString>& boris) {
    const QString port = StartHost(3, seed, host);
    QProcess& two = Start({"client", port, "Anna"}, {}, anna);
    EXPECT_EQ(NthLine(two, "PLAYER ", 1, 60000), "PLAYER 2");
    Start({"client", port, "Boris"}, {}, boris);
    return WaitAll();
  }

  // Every copy finished its series without a refusal, with the same scores.
  static void ExpectFinishedAlike(const std::vector<TCopyRun>& runs) {
    for (const TCopyRun& r : runs) {
      EXPECT_EQ(r.Code, 0) << r.Output.substr(r.Output.size() > 600 ? r.Output.size() - 600 : 0);
      EXPECT_TRUE(r.Rejections.empty()) << r.Rejections.front();
      EXPECT_FALSE(r.Scores.empty());
      EXPECT_EQ(r.Scores, runs[0].Scores);
    }
    ExpectSameStory(runs);
  }

  // Every copy agrees on the deal after every message two of them saw, and
  // nearly every message was seen by at least two copies.
  static void ExpectSameStory(const std::vector<TCopyRun>& runs) {
    std::set<int> keys;
    for (const TCopyRun& r : runs)
      for (const auto& [n, digest] : r.Digests) keys.insert(n);
    EXPECT_GT(keys.size(), 100u);
    std::size_t compared = 0;
    for (int n : keys) {
      std::vector<std::string> seen;
      for (const TCopyRun& r : runs)
        if (auto it = r.Digests.find(n); it != r.Digests.end()) seen.push_back(it->second);
      for (const std::string& d : seen) EXPECT_EQ(d, seen.front()) << "after message " << n;
      if (seen.size() >= 2) ++compared;
    }
    EXPECT_GE(compared, keys.size() * 9 / 10);
  }
};

TEST_F(PeerProcesses, HostAndTwoClientsPlayATenDealSeries) {
  const QString port = StartHost(3, 7);
  QProcess& anna = Start({"client", port, "Anna"});
  // Anna is player 2 before Boris asks to join.
  ASSERT_EQ(NthLine(anna, "PLAYER ", 1, 60000), "PLAYER 2");
  Start({"client", port, "Boris"});
  ExpectFinishedAlike(WaitAll());
}

TEST_F(PeerProcesses, HostWithOneClientPlaysItsComputerSeat) {
  const QString port = StartHost(2, 11);
  Start({"client", port, "Anna"});
  const auto runs = WaitAll();
  for (const TCopyRun& r : runs) {
    EXPECT_EQ(r.Code, 0) << r.Output.substr(r.Output.size() > 400 ? r.Output.size() - 400 : 0);
    EXPECT_TRUE(r.Rejections.empty()) << r.Rejections.front();
    EXPECT_EQ(r.Scores, runs[0].Scores);
  }
  ExpectSameStory(runs);
}

std::vector<std::string> LinesStartingWith(const std::string& output, const std::string& start) {
  std::vector<std::string> out;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind(start, 0) == 0) out.push_back(line);
  return out;
}

// A whole series between three copies whose players chat behind their own
// steps as a plain peer does (texts that hold the letters messages begin
// with, each alone in its write). The conventions dialog opens on both
// clients at their first deal of the series (deal 1 of player 2, deal 11 of
// player 3, who has played ten deals before) and stays open while the
// other client bids: player 3 applies that bid once its Ok is pressed,
// with no further bytes arriving.
TEST_F(PeerProcesses, ThreeCopiesChatAndWaitForTheConventionsDialog) {
  const std::map<QString, QString> chat = {{"MORV_DRIVER_CHAT", "1"}};
  std::map<QString, QString> two = chat, three = chat;
  two["MORV_DRIVER_DIALOG_MS"] = "100";
  // Player 3 presses Ok once player 2's bid waits behind the dialog (the
  // texts that come meanwhile are shown while it is open), however long it
  // takes to come; the time only ends a wait that would hang.
  three["MORV_DRIVER_DIALOG_MS"] = "60000";
  three["MORV_DRIVER_DIALOG_QUEUED"] = "1";
  three["MORV_DRIVER_DEALS_BEFORE"] = "10";
  const auto runs = PlayThreeHanded(7, chat, two, three);
  ExpectFinishedAlike(runs);
  EXPECT_EQ(LinesStartingWith(runs[1].Output, "DIALOG "), std::vector<std::string>{"DIALOG 1"});
  EXPECT_EQ(LinesStartingWith(runs[2].Output, "DIALOG "), std::vector<std::string>{"DIALOG 11"});

  // Player 3: the bid of player 2 waited while the dialog was open and is
  // the first message applied after it.
  const std::string& out3 = runs[2].Output;
  const std::size_t ok = out3.find("DIALOG-OK ");
  ASSERT_NE(ok, std::string::npos);
  EXPECT_GE(std::atoi(out3.c_str() + ok + 10), 1);
  // (The deal message that opened the dialog is reported once its steps,
  // the dialog among them, are done.)
  auto applied = LinesStartingWith(out3.substr(ok), "M ");
  ASSERT_GE(applied.size(), 2u);
  EXPECT_EQ(applied[0].substr(0, 3), "M b");
  EXPECT_EQ(applied[1].substr(2, 5), "htorg");
  EXPECT_EQ(applied[1].back(), '2');

  // Every copy showed texts of both others, each as it was typed, or as
  // the host passes on a client's text to the other client: as it sends
  // its own.
  const std::vector<std::string> said = {"hi", "h", "b", "club", "hello htorg", "yes3", "s1", "ok hgo",
                                         "\xF1\xEF\xE0\xF1\xE8\xE1\xEE"};
  for (int copy = 0; copy < 3; ++copy) {
    std::map<char, int> heard;
    for (const std::string& line : LinesStartingWith(runs[copy].Output, "C ")) {
      ++heard[line[2]];
      const std::string text = line.substr(5);  // "C n s..." as the chat panel takes it
      const bool relayed = copy > 0 && line[2] != '1';
      EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& t) {
        return text.rfind(AnsiToUtf8(relayed ? FilterChatText(t) : t), 0) == 0;
      })) << "copy " << copy + 1 << ": " << line;
    }
    for (char writer : {'1', '2', '3'})
      if (writer != '1' + copy) EXPECT_GT(heard[writer], 3) << "copy " << copy + 1 << " writer " << writer;
  }
}

// Each copy's stored line agrees with the scores every copy agrees on: the
// deals it played and its own score of each series on top of what it had.
void ExpectSavedLines(const TCopyRun& run, int player, int dealsBefore, int seriesDeals) {
  ASSERT_EQ(run.Saved.size(), run.AllScores.size());
  int deals = dealsBefore, score = 0;
  for (std::size_t k = 0; k < run.Saved.size(); ++k) {
    std::istringstream f(run.AllScores[k].substr(6));
    double scores[4] = {};
    f >> scores[1] >> scores[2] >> scores[3];
    deals += seriesDeals;
    score += static_cast<int>(RoundHalfEven(scores[player]));
    EXPECT_EQ(run.Saved[k], std::make_pair(deals, score)) << "player " << player << ", series " << k + 1;
  }
}

// Three copies play series after series without restarting: after each
// the players log in again by their saved rows (the menu's timer running
// meanwhile) and the host's next deal starts the next series. The third
// series is broken off by player 3 leaving mid-deal; a fourth follows.
// Every finished series ends with the same scores on every copy, and each
// copy's file holds every deal it played.
TEST_F(PeerProcesses, ThreeCopiesPlaySeriesAfterSeriesWithoutRestarting) {
  const std::map<QString, QString> four = {{"MORV_DRIVER_SERIES", "4"}, {"MORV_DRIVER_TIMEOUT_MS", "600000"}};
  std::map<QString, QString> leaves = four;
  leaves["MORV_DRIVER_QUIT_SERIES"] = "3";
  leaves["MORV_DRIVER_QUIT_AFTER"] = "12";
  const QString port = StartHost(3, 7, four);
  QProcess& host = *Copies.back();
  QProcess& anna = Start({"client", port, "Anna"}, {}, four);
  ASSERT_EQ(NthLine(anna, "PLAYER ", 1, 60000), "PLAYER 2");
  QProcess& boris = Start({"client", port, "Boris"}, {}, leaves);
  for (int series = 2; series <= 4; ++series) {
    // The host listens anew; player 2 joins before player 3 asks.
    const std::string next = NthLine(host, "PORT ", series) + "\n";
    ASSERT_GT(next.size(), 6u) << series;
    anna.write(next.data(), static_cast<qint64>(next.size()));
    ASSERT_EQ(NthLine(anna, "PLAYER ", series), "PLAYER 2") << series;
    boris.write(next.data(), static_cast<qint64>(next.size()));
    ASSERT_EQ(NthLine(boris, "PLAYER ", series), "PLAYER 3") << series;
  }
  const auto runs = WaitAll(600000);
  for (const TCopyRun& r : runs) {
    EXPECT_EQ(r.Code, 0) << r.Output.substr(r.Output.size() > 600 ? r.Output.size() - 600 : 0);
    EXPECT_TRUE(r.Rejections.empty()) << r.Rejections.front();
    EXPECT_EQ(r.AllScores.size(), 3u);
    EXPECT_EQ(r.AllScores, runs[0].AllScores);
  }
  EXPECT_EQ(runs[0].BrokenCount, 1);
  EXPECT_EQ(runs[1].BrokenCount, 1);  // player 2 heard the abort
  EXPECT_EQ(runs[2].BrokenCount, 0);  // player 3 left
  EXPECT_EQ(LinesStartingWith(runs[2].Output, "LEFT").size(), 1u);
  for (int player = 1; player <= 3; ++player) ExpectSavedLines(runs[player - 1], player, 0, 10);
  ExpectSameStory(runs);
}

// A client whose saved deal count is no multiple of ten plays the host's
// series from its first deal to its last: the conventions at its first
// deal, the end with the host's tenth, and every deal in its file.
TEST_F(PeerProcesses, AClientWithFiveSavedDealsPlaysTheHostsWholeSeries) {
  const std::map<QString, QString> two = {{"MORV_DRIVER_DIALOG_MS", "100"}};
  std::map<QString, QString> three = two;
  three["MORV_DRIVER_DEALS_BEFORE"] = "5";
  const auto runs = PlayThreeHanded(9, {}, two, three);
  ExpectFinishedAlike(runs);
  for (const TCopyRun& r : runs) {
    EXPECT_FALSE(r.Broken);
    EXPECT_EQ(r.AllScores.size(), 1u);
  }
  EXPECT_EQ(LinesStartingWith(runs[1].Output, "DIALOG "), std::vector<std::string>{"DIALOG 1"});
  EXPECT_EQ(LinesStartingWith(runs[2].Output, "DIALOG "), std::vector<std::string>{"DIALOG 6"});
  ExpectSavedLines(runs[0], 1, 0, 10);
  ExpectSavedLines(runs[1], 2, 0, 10);
  ExpectSavedLines(runs[2], 3, 5, 10);
}

// The host's player ends the series while a client's window is busy (a
// modal window open from his last card until the host has gone): what the
// host sent before it closed is applied once the window closes, and the
// client scores the last deal and stores the series as the others do.
TEST_F(PeerProcesses, AClientBusyAtTheEndStillFinishesTheSeries) {
  const auto runs = PlayThreeHanded(5, {}, {{"MORV_DRIVER_BUSY_AT_END", "1"}}, {});
  ExpectFinishedAlike(runs);
  for (const TCopyRun& r : runs) EXPECT_FALSE(r.Broken);
  const auto busy = LinesStartingWith(runs[1].Output, "BUSY-OK ");
  ASSERT_EQ(busy.size(), 1u);
  EXPECT_GE(std::atoi(busy[0].c_str() + 8), 1);  // the host's last steps waited
  for (int player = 1; player <= 3; ++player) ExpectSavedLines(runs[player - 1], player, 0, 10);
}

// A client that leaves mid-deal: the other copies break the deal off.
TEST_F(PeerProcesses, AClientLeavingMidDealBreaksTheDealOffEverywhere) {
  const QString port = StartHost(3, 5);
  QProcess& anna = Start({"client", port, "Anna"});
  ASSERT_EQ(NthLine(anna, "PLAYER ", 1, 60000), "PLAYER 2");
  Start({"client", port, "Boris"}, "12");
  const auto runs = WaitAll();
  EXPECT_EQ(runs[0].Code, 3);
  EXPECT_TRUE(runs[0].Broken);
  EXPECT_EQ(runs[1].Code, 3);  // player 2 heard the abort
  EXPECT_TRUE(runs[1].Broken);
  EXPECT_EQ(runs[2].Code, 4);  // player 3 left
  for (const TCopyRun& r : runs) EXPECT_TRUE(r.Rejections.empty()) << r.Rejections.front();
}

// Player 3 types two lines in quick succession and leaves in the middle of
// a deal: player 2 shows both lines, each whole under its writer, and then
// the break-off; so does the host.
TEST_F(PeerProcesses, AClientsLastTwoLinesComeBeforeTheBreakOff) {
  const QString port = StartHost(3, 5);
  QProcess& anna = Start({"client", port, "Anna"});
  ASSERT_EQ(NthLine(anna, "PLAYER ", 1, 60000), "PLAYER 2");
  Start({"client", port, "Boris"}, "12", {{"MORV_DRIVER_LAST_WORDS", "good game|see you"}});
  const auto runs = WaitAll();
  EXPECT_EQ(runs[2].Code, 4);  // player 3 left
  const std::vector<std::string> lines = {"C 3 sgood game", "C 3 ssee you"};
  EXPECT_EQ(LinesStartingWith(runs[2].Output, "C "), lines);  // as he saw them himself
  for (int copy : {0, 1}) {
    const TCopyRun& r = runs[static_cast<std::size_t>(copy)];
    EXPECT_EQ(r.Code, 3) << "copy " << copy + 1;
    EXPECT_EQ(LinesStartingWith(r.Output, "C "), lines) << "copy " << copy + 1;
    const std::size_t broken = r.Output.find("\nBROKEN\n");
    ASSERT_NE(broken, std::string::npos) << "copy " << copy + 1;
    EXPECT_LT(r.Output.find(lines[1]), broken) << "copy " << copy + 1;
    EXPECT_TRUE(r.Rejections.empty()) << r.Rejections.front();
  }
}

// Player 2 says "yes", whose "s" could begin his next text: the host holds
// it for its quiets, once, and passes it on settled, so player 3 shows it
// at his own first quiet, though his copy would wait all but for ever for
// the doubt of a text's end. (The host's copy waits as usual.)
TEST_F(PeerProcesses, AClientsTextInDoubtIsHeldOnceOnItsWay) {
  const QString port = StartHost(3, 5);
  QProcess& anna = Start({"client", port, "Anna"}, {}, {{"MORV_DRIVER_SAY", "yes|ok a|no s"}});
  ASSERT_EQ(NthLine(anna, "PLAYER ", 1, 60000), "PLAYER 2");
  QProcess& boris = Start({"client", port, "Boris"}, {},
                          {{"MORV_DRIVER_SAY", "hi|hi|hi"}, {"MORV_DRIVER_CHAT_DOUBT_MS", "600000"}});
  // Each of Anna's lines after the first answers Boris's, and his hers.
  EXPECT_EQ(NthLine(boris, "C 2 ", 1, 120000), "C 2 syes");
  EXPECT_EQ(NthLine(boris, "C 2 ", 2, 120000), "C 2 sok a");
  EXPECT_EQ(NthLine(boris, "C 2 ", 3, 120000), "C 2 sno s");
  EXPECT_EQ(NthLine(*Copies.front(), "C 2 ", 3, 120000), "C 2 sno s");
}

// A client types three lines and leaves at once, a hundred times over (ten
// games at a time, a round of them a shard): the host and the other client
// show every line, in order, before the break-off. The leaving copy lets
// the host read all it wrote before the end (no reset throws the last lines
// away), and the host passes each line on as it reads it, before it breaks
// the deal off.
constexpr int LeavingGames = 100, LeavingAtATime = 10, LeavingShards = 10;

TEST_P(PeerProcesses, AClientsLastThreeLinesAlwaysComeBeforeTheBreakOff) {
  const std::vector<std::string> lines = {"C 3 sgood game", "C 3 ssee you", "C 3 snext time"};
  constexpr int Games = LeavingGames, AtATime = LeavingAtATime, Rounds = Games / AtATime / LeavingShards;
  for (int round = GetParam() * Rounds; round < (GetParam() + 1) * Rounds; ++round) {
    std::vector<QString> ports;
    for (int g = 0; g < AtATime; ++g) ports.push_back(StartHost(3, 5 + g));
    std::vector<QProcess*> twos;
    for (int g = 0; g < AtATime; ++g) twos.push_back(&Start({"client", ports[static_cast<std::size_t>(g)], "Anna"}));
    for (QProcess* two : twos) ASSERT_EQ(NthLine(*two, "PLAYER ", 1, 60000), "PLAYER 2");
    for (int g = 0; g < AtATime; ++g)
      Start({"client", ports[static_cast<std::size_t>(g)], "Boris"}, "4",
            {{"MORV_DRIVER_LAST_WORDS", "good game|see you|next time"}});
    const auto runs = WaitAll();
    // Started as hosts, then players 2, then players 3.
    for (int g = 0; g < AtATime; ++g) {
      const TCopyRun& three = runs[static_cast<std::size_t>(2 * AtATime + g)];
      ASSERT_EQ(three.Code, 4) << "game " << round * AtATime + g;  // player 3 left
      for (std::size_t copy : {static_cast<std::size_t>(g), static_cast<std::size_t>(AtATime + g)}) {
        SCOPED_TRACE("game " + std::to_string(round * AtATime + g) + (copy < AtATime ? " host" : " player 2"));
        const TCopyRun& r = runs[copy];
        EXPECT_EQ(r.Code, 3);
        ASSERT_EQ(LinesStartingWith(r.Output, "C "), lines);
        const std::size_t broken = r.Output.find("\nBROKEN\n");
        ASSERT_NE(broken, std::string::npos);
        EXPECT_LT(r.Output.find(lines.back()), broken);
        EXPECT_TRUE(r.Rejections.empty()) << r.Rejections.front();
      }
    }
    TearDown();
    Copies.clear();
    Outputs.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(, PeerProcesses, ::testing::Range(0, LeavingShards));

// ---- A host of this process, clients played by the test ---------------------------------

// The limit is far above need: it only ends a test that would hang.
bool WaitUntil(const std::function<bool()>& done, int ms = 60000) { return QTest::qWaitFor(done, ms); }

// A raw client connection: what the test writes goes out as it stands.
struct TRawPeer {
  std::unique_ptr<QTcpSocket> Socket = std::make_unique<QTcpSocket>();
  QByteArray Got;
  bool Closed = false;
  qint64 Written = 0;  // bytes written to the other side

  // first: bytes written before any event loop runs, so they are there
  // when the other side takes the connection.
  void Connect(quint16 port, const AnsiText& first = {}) {
    QObject::connect(Socket.get(), &QTcpSocket::readyRead, [this] { Got += Socket->readAll(); });
    QObject::connect(Socket.get(), &QTcpSocket::disconnected, [this] { Closed = true; });
    Socket->connectToHost(QHostAddress::LocalHost, port);
    if (!first.empty()) {
      ASSERT_TRUE(Socket->waitForConnected(60000));
      Write(first);
      EXPECT_EQ(Socket->bytesToWrite(), 0);
      return;
    }
    EXPECT_TRUE(WaitUntil([this] { return Socket->state() == QAbstractSocket::ConnectedState; }));
  }
  void Write(const AnsiText& bytes) {
    Socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    Socket->flush();
    Written += static_cast<qint64>(bytes.size());
  }
  std::string Text() const { return Got.toStdString(); }
};

// Writes bytes as a peer that writes byte by byte: each byte goes out on
// its own, and the other end gets a turn of its loop between them.
void WriteByteByByte(QTcpSocket& socket, const AnsiText& bytes) {
  socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  for (char c : bytes) {
    socket.write(&c, 1);
    socket.flush();
    QTest::qWait(1);
  }
}

// The chat lines a port showed, in order.
std::vector<std::string> ChatLines(const TRecordingTablePort& port) { return port.Matching("AddMessageLine"); }

class HostSockets : public DealWorld {
 protected:
  std::unique_ptr<TNetGame> Net;
  int Broken = 0;
  int WaitChanges = 0;
  int Rejections = 0;
  std::array<TRawPeer, 4> Peers;

  void SetUp() override {
    DealWorld::SetUp();
    NetGame = 1;
    NetRole() = 1;
    NetStage() = 1;
    NetPeers() = -1;
    PlayerName() = "Host";
    SeatNames() = {"", "", "", "", ""};
    Net = std::make_unique<TNetGame>();
    Net->MainLoopLevel = 0;
    Net->Events.BrokenOff = [this] { ++Broken; };
    Net->Events.WaitChanged = [this] { ++WaitChanges; };
    Net->Events.Received = [this](const AnsiText&, const TReceiveResult& r) {
      Rejections += static_cast<int>(r.Rejected.size());
    };
    SetPeerTransport(Net.get());
    ASSERT_TRUE(Net->OpenHost(QHostAddress::LocalHost, 0));
  }
  void TearDown() override {
    SetPeerTransport(nullptr);
    // The peers go first, then the host, whose orderly close lets go of
    // whatever is left when it ends.
    for (TRawPeer& p : Peers) p.Socket.reset();
    Net.reset();
    DealWorld::TearDown();
  }

  void Join(int peer, const char* name) {
    Peers[peer].Connect(Net->ListeningPort());
    Peers[peer].Write(JoinRequest(GameId, name));
  }
  // Once the host has read every byte the peers wrote, what it wrote in
  // answer is in their sockets: one turn of the loop reads it.
  void HostReadAll() {
    ASSERT_TRUE(WaitUntil([this] {
      qint64 written = 0;
      for (const TRawPeer& p : Peers) written += p.Written;
      return Net->BytesTaken() == written;
    }));
    QCoreApplication::processEvents();
  }
  // Two clients joined and the first deal sent to both.
  void StartThreeHanded() {
    Join(1, "Anna");
    ASSERT_TRUE(WaitUntil([] { return NetPeers() == 0; }));
    Join(2, "Boris");
    ASSERT_TRUE(WaitUntil([] { return NetPeers() == 1; }));
    ASSERT_TRUE(WaitUntil([this] { return Peers[1].Got.size() == 28 + 27; }));
    MenuMode = 0;
    NewDeal(false);
    ASSERT_TRUE(WaitUntil([this] { return Peers[1].Got.size() == 28 + 27 + 125 && Peers[2].Got.size() == 28 + 125; }));
    ASSERT_TRUE(GameState().GameOn);
  }
};

TEST_F(HostSockets, PlayersAreBoundToTheConnectionsThatJoined) {
  // Connected first, joins second: it is player 3.
  Peers[1].Connect(Net->ListeningPort());
  Join(2, std::string("A\x01" "B\tCD", 6).c_str());
  ASSERT_TRUE(WaitUntil([this] { return Peers[2].Got.size() == 28; }));
  EXPECT_EQ(Peers[2].Text(), "connect2+2Host  A B CDPC    ");
  EXPECT_EQ(SeatNames()[1], "A B CD");
  EXPECT_EQ(WaitChanges, 1);
  Peers[1].Write(JoinRequest(GameId, "Late"));
  ASSERT_TRUE(WaitUntil([this] { return Peers[1].Got.size() == 28; }));
  EXPECT_EQ(Peers[1].Text(), "connect2+3Host  A B CDLate  ");
  ASSERT_TRUE(WaitUntil([this] { return Peers[2].Got.size() == 28 + 27; }));
  EXPECT_EQ(Peers[2].Text().substr(28), "connect3+Host  A B CDLate  ");
  EXPECT_EQ(SeatNames()[2], "Late  ");

  // A connection joins once; a fourth player is refused without an answer.
  Peers[2].Write(JoinRequest(GameId, "Again"));
  Join(3, "Fourth");
  EXPECT_TRUE(WaitUntil([this] { return Peers[3].Closed; }));
  HostReadAll();
  EXPECT_EQ(NetPeers(), 1);
  EXPECT_TRUE(Peers[3].Got.isEmpty());
  EXPECT_EQ(Peers[2].Got.size(), 28 + 27);
  EXPECT_EQ(SeatNames()[1], "A B CD");
}

TEST_F(HostSockets, LeavingTheWaitFreesTheSeats) {
  // A connection that never joined goes unnoticed.
  Peers[0].Connect(Net->ListeningPort());
  Peers[0].Socket->disconnectFromHost();
  QTest::qWait(100);
  EXPECT_EQ(WaitChanges, 0);
  EXPECT_EQ(NetPeers(), -1);

  Join(1, "Anna");
  ASSERT_TRUE(WaitUntil([] { return NetPeers() == 0; }));
  Peers[1].Socket->disconnectFromHost();
  ASSERT_TRUE(WaitUntil([] { return NetPeers() == -1; }));
  EXPECT_EQ(Broken, 0);
  // The seat is free for the next one.
  Join(2, "Boris");
  ASSERT_TRUE(WaitUntil([] { return NetPeers() == 0; }));
  EXPECT_EQ(SeatNames()[1], "Boris ");
}

// What player 2 does to the game in the middle of a deal, and whether the
// host must break the deal off.
struct TMidDealFault {
  const char* Name;
  AnsiText Bytes;  // empty: the connection closes
  // Well formed and from its connection's player: the host passes it on as
  // it reads it; its own check of the deal refuses it when it applies it,
  // as player 3's would.
  bool PassedOn = false;
  friend void PrintTo(const TMidDealFault& f, std::ostream* os) { *os << f.Name; }
};

class MidDealFaults : public HostSockets, public ::testing::WithParamInterface<TMidDealFault> {};

TEST_P(MidDealFaults, TheSenderIsDroppedAndTheOtherClientGetsExactlyTheAbort) {
  StartThreeHanded();
  const std::string before = Peers[2].Text();
  const TMidDealFault& f = GetParam();
  if (f.Bytes.empty()) Peers[1].Socket->disconnectFromHost();
  else Peers[1].Write(f.Bytes);
  ASSERT_TRUE(WaitUntil([this] { return Broken == 1; })) << f.Name;
  EXPECT_FALSE(GameState().GameOn);
  EXPECT_TRUE(WaitUntil([this] { return Peers[1].Closed; }));
  // The abort, and after a while nothing more.
  const AnsiText expected = (f.PassedOn ? f.Bytes : AnsiText()) + "abort";
  EXPECT_TRUE(WaitUntil([&] { return Peers[2].Text().size() >= before.size() + expected.size(); }));
  QTest::qWait(50);
  EXPECT_EQ(Peers[2].Text().substr(before.size()), expected);
  EXPECT_EQ(NetAborted(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    All, MidDealFaults,
    ::testing::Values(TMidDealFault{"leaves", ""}, TMidDealFault{"garbage", "xyz!?"},
                      TMidDealFault{"forged sender digit", "hhods01####3"},
                      TMidDealFault{"host-only step", "hgo########2"},
                      TMidDealFault{"out-of-turn card", "hhods01####2", true},
                      TMidDealFault{"deal message from a client", AnsiText("b") + AnsiText(124, '1')}),
    [](const auto& info) {
      std::string n = info.param.Name;
      for (char& c : n) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST_F(HostSockets, WithOneClientLateJoinsGoUnansweredAndALossSendsNothing) {
  Join(1, "Anna");
  ASSERT_TRUE(WaitUntil([] { return NetPeers() == 0; }));
  MenuMode = 0;
  NewDeal(false);
  ASSERT_TRUE(WaitUntil([this] { return Peers[1].Got.size() == 28 + 125; }));
  // Once the first deal is out, a join gets no answer.
  Join(2, "Late");
  HostReadAll();
  EXPECT_TRUE(Peers[2].Got.isEmpty());
  EXPECT_EQ(NetPeers(), 0);
  Peers[1].Socket->disconnectFromHost();
  ASSERT_TRUE(WaitUntil([this] { return Broken == 1; }));
  EXPECT_EQ(NetAborted(), 1);
  EXPECT_FALSE(GameState().GameOn);
  QTest::qWait(50);
  EXPECT_TRUE(Peers[2].Got.isEmpty());  // no abort: nobody is left in the game
}

// Texts as a plain peer's players type them, each written alone.
const char* const PlainTexts[] = {
    "hi", "h", "b", "club", "hello htorg", "yes3", "s1", "s2", "x", "abcdefghijklmno",
    "\xEF\xF0\xE8\xE2\xE5\xF2",  // Cyrillic
    "ok htor", "ok hsn", "ok hg", "ok hhod", "ok b", "ab", "abort", "zor"};

class PlainChatAtTheHost : public HostSockets, public ::testing::WithParamInterface<const char*> {};

// Player 2 says something, alone in its write, then passes: the host shows
// the text whole, passes it on to player 3 as it sends its own texts, and
// takes the pass.
TEST_P(PlainChatAtTheHost, TheTextIsShownWholeAndTheNextMessageApplied) {
  StartThreeHanded();
  ASSERT_EQ(GameState().Phase, PhaseBid(1));  // deal 1: player 2, seat 1 here
  const AnsiText said = GetParam();
  const AnsiText relay = ChatMessage(2, said);
  const std::size_t before3 = Peers[2].Got.size();
  Peers[1].Write("s2" + said);
  const std::string line = "AddMessageLine 2 s" + AnsiToUtf8(said);
  ASSERT_TRUE(WaitUntil([&] { return Port.Has(line); })) << said;
  ASSERT_TRUE(WaitUntil([&] { return Peers[2].Got.size() == before3 + relay.size(); }));
  EXPECT_EQ(Peers[2].Text().substr(before3), relay);
  const AnsiText pass = BidMessage(3, false, 0, 1, 2);
  Peers[1].Write(pass);
  ASSERT_TRUE(WaitUntil([] { return GameState().Phase == PhaseBid(2); })) << said;
  ASSERT_TRUE(WaitUntil([&] { return Peers[2].Got.size() == before3 + relay.size() + 12; }));
  EXPECT_EQ(Peers[2].Text().substr(before3 + relay.size()), pass);
  EXPECT_EQ(Port.Matching("AddMessageLine").size(), 1u);
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 0);
  EXPECT_FALSE(Peers[1].Closed);
}

INSTANTIATE_TEST_SUITE_P(Texts, PlainChatAtTheHost, ::testing::ValuesIn(PlainTexts));

// A text of player 2 that the host could read only as a text (a control
// character breaks the message in it): what player 3 reads of the relay is
// one text and nothing else, however its reader takes it.
TEST_F(HostSockets, ARelayedTextCarriesNoMoveToTheOtherClient) {
  StartThreeHanded();
  const AnsiText forged[] = {"h\x01hods07####1", "hh\x02ods07####1", "x h\tgo########1",
                             "ok htor\x01g2\xCB" "00021"};
  for (const AnsiText& said : forged) {
    SCOPED_TRACE(said);
    const std::size_t before3 = Peers[2].Got.size();
    const std::size_t shown = ChatLines(Port).size();
    Peers[1].Write("s2" + said);
    ASSERT_TRUE(WaitUntil([&] { return ChatLines(Port).size() == shown + 1; }));
    ASSERT_TRUE(WaitUntil([&] { return Peers[2].Got.size() > before3; }));
    QTest::qWait(50);
    const AnsiText relay = Peers[2].Text().substr(before3);
    // Player 3's socket reader, in one read and byte by byte.
    TMessageReader whole;
    whole.HoldChats = true;
    auto r = whole.Feed(relay);
    const auto flushed = whole.FlushChat();
    r.Messages.insert(r.Messages.end(), flushed.Messages.begin(), flushed.Messages.end());
    ASSERT_EQ(r.Messages.size(), 1u) << relay;
    EXPECT_EQ(r.Messages[0].Kind, TNetKind::Chat);
    EXPECT_TRUE(r.Dropped.empty());
    TPeerReads receiver;  // as a whole read at player 3
    NetRole() = 3;
    const auto at3 = receiver.Receive(0, relay);
    NetRole() = 1;
    EXPECT_TRUE(at3.Rejected.empty());
  }
  EXPECT_EQ(Broken, 0);
  EXPECT_EQ(Rejections, 0);
}

// Player 2 writes byte by byte: each text comes whole, once, with its
// writer, the pass behind it is taken, and player 3 gets both.
TEST_F(HostSockets, APeerWritingByteByByteIsReadWhole) {
  Net->ChatIdleMs = 600000;  // only a message behind a text ends it here
  StartThreeHanded();
  const AnsiText said = "hello htorg";
  const std::size_t before3 = Peers[2].Got.size();
  const AnsiText pass = BidMessage(3, false, 0, 1, 2);
  WriteByteByByte(*Peers[1].Socket, "s2" + said + pass);
  ASSERT_TRUE(WaitUntil([] { return GameState().Phase == PhaseBid(2); }));
  EXPECT_EQ(ChatLines(Port), std::vector<std::string>{"AddMessageLine 2 s" + said});
  const AnsiText relay = ChatMessage(2, said);
  ASSERT_TRUE(WaitUntil([&] { return Peers[2].Got.size() == before3 + relay.size() + pass.size(); }));
  EXPECT_EQ(Peers[2].Text().substr(before3), relay + pass);
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 0);
}

// A client that follows the protocol on a plain socket of its own and
// never closes it: it only takes what comes, and sees the host's end of
// the connection as the end of its stream.
struct TStuckPeer {
  int Fd = -1;
  std::string Got;
  bool Ended = false;  // the host has shut its side: all it wrote is here

  TStuckPeer(quint16 port, const AnsiText& join) {
    Fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(Fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
    EXPECT_EQ(::send(Fd, join.data(), join.size(), 0), static_cast<ssize_t>(join.size()));
  }
  ~TStuckPeer() { Close(); }
  // It closes its end after all (it was only slow).
  void Close() {
    if (Fd >= 0) ::close(Fd);
    Fd = -1;
  }
  TStuckPeer(const TStuckPeer&) = delete;
  TStuckPeer& operator=(const TStuckPeer&) = delete;
  // What has come, without waiting.
  void Take() {
    char piece[4096];
    while (!Ended) {
      const ssize_t n = ::recv(Fd, piece, sizeof piece, MSG_DONTWAIT);
      if (n <= 0) {
        Ended = n == 0;
        return;
      }
      Got.append(piece, static_cast<std::size_t>(n));
    }
  }
};

// What the host does right after it has left its game.
enum class TAfterLeaving { Waits, OpensANewGame, Quits };

class LeavingHost : public HostSockets, public ::testing::WithParamInterface<TAfterLeaving> {};

// A host of two clients that never close their ends leaves the game: its
// window goes on at once while both connections close side by side, each
// client reads all the host wrote and then the end, and both connections
// are let go when their time is up. A new game opens beside them while
// they close (the old clients close their ends after all, at last); a
// host that quits meanwhile ends the closes before it goes, every line
// still read.
TEST_P(LeavingHost, ItsWindowGoesOnWhileBothClientsAreLetGo) {
  const TAfterLeaving after = GetParam();
  // For the new game, only the old clients' own close ends the old closes.
  if (after == TAfterLeaving::OpensANewGame) Net->CloseWaitMs = 600000;
  TStuckPeer anna(Net->ListeningPort(), JoinRequest(GameId, "Anna"));
  ASSERT_TRUE(WaitUntil([] { return NetPeers() == 0; }));
  TStuckPeer boris(Net->ListeningPort(), JoinRequest(GameId, "Boris"));
  ASSERT_TRUE(WaitUntil([] { return NetPeers() == 1; }));
  const AnsiText bye = Net->SendChat("ciao");
  ASSERT_EQ(bye, "s1ciao");

  // The window's own turns, due before any close can end.
  std::vector<std::string> events;
  QTimer window;
  QObject::connect(&window, &QTimer::timeout, [&] {
    if (Net && Net->ClosingCount() == 2 && (events.empty() || events.back() != "window"))
      events.push_back("window");
  });
  window.start(0);
  Net->Events.ClosesEnded = [&] { events.push_back("let go"); };
  Net->Close();
  EXPECT_EQ(Net->ClosingCount(), 2u);  // both at once, still closing
  ASSERT_TRUE(WaitUntil([&] {
    anna.Take();
    boris.Take();
    return anna.Ended && boris.Ended;
  }));
  ASSERT_TRUE(WaitUntil([&] { return !events.empty(); }));
  EXPECT_EQ(events.front(), "window");

  switch (after) {
    case TAfterLeaving::Waits:
      ASSERT_TRUE(WaitUntil([&] { return Net->ClosingCount() == 0; }));
      EXPECT_EQ(events, (std::vector<std::string>{"window", "let go"}));
      break;
    case TAfterLeaving::OpensANewGame: {
      NetStage() = 1;
      NetPeers() = -1;
      ASSERT_TRUE(Net->OpenHost(QHostAddress::LocalHost, 0));
      TStuckPeer cid(Net->ListeningPort(), JoinRequest(GameId, "Cid"));
      ASSERT_TRUE(WaitUntil([&] {
        cid.Take();
        return cid.Got.size() == JoinReplyLength;
      }));
      EXPECT_EQ(cid.Got, JoinReply({2, "Host", "Cid", "PC"}));
      EXPECT_EQ(Net->ClosingCount(), 2u);  // the old game's, still closing
      anna.Close();
      boris.Close();
      ASSERT_TRUE(WaitUntil([&] { return Net->ClosingCount() == 0; }));
      EXPECT_EQ(events, (std::vector<std::string>{"window", "let go"}));
      EXPECT_TRUE(Net->IsOpen());
      Net->CloseWaitMs = 2000;
      Net.reset();  // quits: Cid reads the end too
      cid.Take();
      EXPECT_TRUE(cid.Ended);
      EXPECT_EQ(events.size(), 2u);
      break;
    }
    case TAfterLeaving::Quits:
      Net.reset();
      EXPECT_EQ(events, std::vector<std::string>{"window"});
      break;
  }
  window.stop();
  EXPECT_EQ(anna.Got, JoinReply({2, "Host", "Anna", "PC"}) + PeerJoined({"Host", "Anna", "Boris"}) + bye);
  EXPECT_EQ(boris.Got, JoinReply({3, "Host", "Anna", "Boris"}) + bye);
}

INSTANTIATE_TEST_SUITE_P(After, LeavingHost,
                         ::testing::Values(TAfterLeaving::Waits, TAfterLeaving::OpensANewGame, TAfterLeaving::Quits));

// Player 2 says "yes", whose "s" could begin his next text: the host holds
// it for its quiets and only then shows it and passes it on, whole, in one
// write, as it would its own text.
TEST_F(HostSockets, ATextInDoubtIsPassedOnOnceItsQuietHasCome) {
  StartThreeHanded();
  Net->ChatIdleMs = 600000;  // the test says when the quiet has come
  Net->ChatDoubtMs = 600000;
  const std::size_t before3 = Peers[2].Got.size();
  Peers[1].Write("s2yes");
  HostReadAll();
  QTest::qWait(20);
  EXPECT_EQ(Peers[2].Got.size(), before3);  // not before the quiet
  EXPECT_TRUE(ChatLines(Port).empty());
  Net->FlushHeldChats();
  ASSERT_TRUE(WaitUntil([&] { return Peers[2].Got.size() == before3 + 5; }));
  EXPECT_EQ(Peers[2].Text().substr(before3), "s2yes");
  EXPECT_EQ(ChatLines(Port), std::vector<std::string>{"AddMessageLine 2 syes"});
}

// Both clients write at once. Player 3's "ok", read with the "s" of his
// next text, waits for his own quiet; player 2's texts read meanwhile,
// each taken at its own quiet, settle nothing of his: his next read ends
// "ok" and brings "no", and player 2 reads both as player 3 wrote them.
TEST_F(HostSockets, OneClientsReadsNeverSettleTheOtherClientsText) {
  StartThreeHanded();
  Net->ChatIdleMs = 1;
  Net->ChatDoubtMs = 600000;  // only player 3's next bytes end his doubt
  const std::size_t before2 = Peers[1].Got.size();
  Peers[2].Write("s3oks");
  HostReadAll();
  for (const std::string said : {"hi", "yo", "go"}) {
    Peers[1].Write("s2" + said);
    ASSERT_TRUE(WaitUntil([&] { return Port.Has("AddMessageLine 2 s" + said); }));
  }
  Peers[2].Write("3no");
  ASSERT_TRUE(WaitUntil([&] { return ChatLines(Port).size() == 5; }));
  EXPECT_EQ(ChatLines(Port), (std::vector<std::string>{"AddMessageLine 2 shi", "AddMessageLine 2 syo",
                                                        "AddMessageLine 2 sgo", "AddMessageLine 3 sok",
                                                        "AddMessageLine 3 sno"}));
  ASSERT_TRUE(WaitUntil([&] { return Peers[1].Got.size() == before2 + 8; }));
  EXPECT_EQ(Peers[1].Text().substr(before2), "s3oks3no");
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 0);
}

// Player 3's text comes as "s3" and, after a quiet, its one letter: the
// letter is the text, shown when its own quiet has come, or when he
// leaves, and passed on to player 2.
struct TLateLetter {
  AnsiText Letter;
  bool Leaves = false;
  friend void PrintTo(const TLateLetter& l, std::ostream* os) { *os << l.Letter << (l.Leaves ? " leaves" : ""); }
};

class LateLetter : public HostSockets, public ::testing::WithParamInterface<TLateLetter> {};

TEST_P(LateLetter, IsShownWhenItsQuietComes) {
  const TLateLetter c = GetParam();
  StartThreeHanded();
  const std::size_t before2 = Peers[1].Got.size();
  Net->ChatIdleMs = 600000;
  Net->ChatDoubtMs = 600000;
  Peers[2].Write("s3");
  HostReadAll();
  Net->FlushHeldChats();  // the quiet behind "s3"
  // The letter's own quiet: short, or only his leaving ends it.
  Net->ChatIdleMs = c.Leaves ? 600000 : 1;
  Net->ChatDoubtMs = c.Leaves ? 600000 : 1;
  Peers[2].Write(c.Letter);
  HostReadAll();
  if (c.Leaves) Peers[2].Socket->disconnectFromHost();
  const std::string line = "AddMessageLine 3 s" + c.Letter;
  ASSERT_TRUE(WaitUntil([&] { return Port.Has(line); }));
  EXPECT_EQ(ChatLines(Port), std::vector<std::string>{line});
  ASSERT_TRUE(WaitUntil([&] { return Peers[1].Got.size() == before2 + 3 + (c.Leaves ? 5 : 0); }));
  EXPECT_EQ(Peers[1].Text().substr(before2), "s3" + c.Letter + (c.Leaves ? AbortMessage : AnsiText()));
  EXPECT_EQ(Broken, c.Leaves ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Letters, LateLetter,
                         ::testing::Values(TLateLetter{"a"}, TLateLetter{"s"}, TLateLetter{"a", true}));

// Only the host breaks a series off: an abort a client writes means
// nothing at the host, which neither stops the deal nor drops that client
// nor passes it on, and reads the client's step behind it as usual.
TEST_F(HostSockets, AClientsAbortMeansNothingAtTheHost) {
  StartThreeHanded();
  ASSERT_EQ(GameState().Phase, PhaseBid(1));
  const std::size_t before3 = Peers[2].Got.size();
  const AnsiText pass = BidMessage(3, false, 0, 1, 2);
  Peers[1].Write(AbortMessage + pass);
  ASSERT_TRUE(WaitUntil([] { return GameState().Phase == PhaseBid(2); }));
  ASSERT_TRUE(WaitUntil([&] { return Peers[2].Got.size() >= before3 + pass.size(); }));
  HostReadAll();
  EXPECT_EQ(Peers[2].Text().substr(before3), pass);
  EXPECT_TRUE(GameState().GameOn);
  EXPECT_FALSE(Peers[1].Closed);
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 0);
}

// A client's text that holds "abort", at its end or inside, is one text:
// only the host breaks a series off. The host shows it whole and passes it
// on to the other client as it sends its own texts.
TEST_F(HostSockets, AClientsTextThatHoldsAbortIsOneText) {
  StartThreeHanded();
  const std::size_t before3 = Peers[2].Got.size();
  AnsiText relays;
  for (const AnsiText& said : {"okabort", "let's abort"}) {
    const std::size_t shown = ChatLines(Port).size();
    Peers[1].Write("s2" + said);
    ASSERT_TRUE(WaitUntil([&] { return ChatLines(Port).size() > shown; })) << said;
    relays += ChatMessage(2, said);
  }
  EXPECT_EQ(ChatLines(Port), (std::vector<std::string>{"AddMessageLine 2 sokabort", "AddMessageLine 2 slet's abort"}));
  ASSERT_TRUE(WaitUntil([&] { return Peers[2].Got.size() == before3 + relays.size(); }));
  EXPECT_EQ(Peers[2].Text().substr(before3), relays);
  EXPECT_TRUE(GameState().GameOn);
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 0);
}

// A client writes its join and its player's first text in one write: the
// text is read as his, behind the join, and so is his next.
TEST_F(HostSockets, WhatComesBehindAJoinInItsReadIsThePlayers) {
  Peers[1].Connect(Net->ListeningPort(), JoinRequest(GameId, "Anna") + "s2hi");
  ASSERT_TRUE(WaitUntil([] { return NetPeers() == 0; }));
  Peers[1].Write("s2ok");
  ASSERT_TRUE(WaitUntil([&] { return Port.Has("AddMessageLine 2 sok"); }));
  EXPECT_EQ(ChatLines(Port), (std::vector<std::string>{"AddMessageLine 2 shi", "AddMessageLine 2 sok"}));
  EXPECT_EQ(Peers[1].Text(), JoinReply({2, "Host", "Anna", "PC"}));
  EXPECT_FALSE(Peers[1].Closed);
}

// The host's card flight runs to its end without the event loop, as on the
// table: player 3 must have player 2's card before the host's flight of
// it begins, not after.
TEST_F(HostSockets, AClientsCardIsPassedOnBeforeTheHostsFlight) {
  StartThreeHanded();
  struct TFlightWatch : TRecordingTablePort {
    std::function<void()> OnFlight;
    void AnimateCardMove(TFlightPoint from, TFlightPoint to, TStr2 card, bool flush) override {
      TRecordingTablePort::AnimateCardMove(from, to, card, flush);
      if (OnFlight) OnFlight();
    }
  } watch;
  SetTablePort(&watch);
  FlyCards = 1;
  HostAwaitsPlayerTwosLead();
  const AnsiText card = CardMessage(1, 2);
  const std::size_t before3 = Peers[2].Got.size();
  std::string atFlight;
  watch.OnFlight = [&] {
    // Nothing of this process's loop runs here: player 3's socket is read
    // straight from the connection (the wait only ends a test that would hang).
    while (Peers[2].Got.size() < before3 + card.size() && Peers[2].Socket->waitForReadyRead(60000)) {
    }
    atFlight = Peers[2].Text().substr(before3);
  };
  Peers[1].Write(card);
  ASSERT_TRUE(WaitUntil([] { return GameState().Phase == PhasePlay2; }));
  SetTablePort(&Port);
  EXPECT_EQ(watch.Matching("AnimateCardMove").size(), 1u);
  EXPECT_EQ(atFlight, card);
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 0);
}

// While the host's player has a modal window open (the about box from the
// table's menu, the bidding dialog), a client's text and card reach the
// other client at once, in their order; the host shows the text at once
// too, while its table takes the card when the window closes, and nothing
// goes on twice.
TEST_F(HostSockets, AClientsMovesGoOnWhileTheHostShowsAModalWindow) {
  StartThreeHanded();
  HostAwaitsPlayerTwosLead();
  QDialog about;
  about.setModal(true);
  about.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &about);
  const AnsiText text = ChatMessage(2, "wait");
  const AnsiText card = CardMessage(1, 2);
  const std::size_t before3 = Peers[2].Got.size();
  Peers[1].Write(text + card);
  ASSERT_TRUE(WaitUntil([&] { return Peers[2].Got.size() >= before3 + text.size() + card.size(); }));
  EXPECT_EQ(Peers[2].Text().substr(before3), text + card);
  ASSERT_TRUE(WaitUntil([this] { return !ChatLines(Port).empty(); }));
  EXPECT_EQ(ChatLines(Port), std::vector<std::string>{"AddMessageLine 2 swait"});
  EXPECT_EQ(QApplication::activeModalWidget(), &about);
  EXPECT_EQ(GameState().Phase, PhasePlay1);  // not taken here yet
  about.close();
  ASSERT_TRUE(WaitUntil([] { return GameState().Phase == PhasePlay2; }));
  EXPECT_EQ(ChatLines(Port), std::vector<std::string>{"AddMessageLine 2 swait"});
  // The host's own next text comes right behind: nothing was passed on again.
  const AnsiText own = Net->SendChat("ok");
  ASSERT_TRUE(WaitUntil([&] { return Peers[2].Got.size() >= before3 + text.size() + card.size() + own.size(); }));
  EXPECT_EQ(Peers[2].Text().substr(before3), text + card + own);
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 0);
}

// The host's card flight reads the sockets between its frames: a client's
// card that is waiting when a flight begins reaches the other client before
// that card lands, and the host takes it once it has landed.
TEST_F(HostSockets, AClientsCardGoesOnDuringTheHostsCardFlight) {
  StartThreeHanded();
  HostAwaitsPlayerTwosLead();
  const AnsiText card = CardMessage(1, 2);
  const std::size_t before3 = Peers[2].Got.size();
  Peers[1].Write(card);  // in the host's socket, not yet read
  FlySleep = [](int) {};
  ::AnimateCardMove(0, 0, 300, 0, TStr2('N', 'o'), true);
  FlySleep = nullptr;
  EXPECT_EQ(Peers[2].Text().substr(before3), card);
  EXPECT_EQ(GameState().Phase, PhasePlay1);
  ASSERT_TRUE(WaitUntil([] { return GameState().Phase == PhasePlay2; }));
  EXPECT_EQ(Peers[2].Text().substr(before3), card);
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 0);
}

// Player 3 leaves mid-deal and the host breaks the deal off; player 2 has
// played his lead before the abort reached him. That card crossed the
// abort on its way: it is no fault of player 2's, and the host, whose deal
// is gone, lets it go without a word.
TEST_F(HostSockets, AClientsStepThatCrossedTheBreakOffIsNoFault) {
  StartThreeHanded();
  HostAwaitsPlayerTwosLead();
  Peers[2].Socket->disconnectFromHost();
  ASSERT_TRUE(WaitUntil([this] { return Broken == 1; }));
  ASSERT_FALSE(GameState().GameOn);
  Peers[1].Write(CardMessage(1, 2));
  HostReadAll();
  ASSERT_TRUE(WaitUntil([this] { return Net->QueuedCount() == 0; }));
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 1);
  EXPECT_EQ(Peers[1].Socket->state(), QAbstractSocket::ConnectedState);
}

// The resident size of this process in KB.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// A joined peer floods the host while a modal dialog is open. It writes as
// fast as the connection takes it (never much waiting on its own side) until
// the host closes the connection or the flood is all out.
struct TFloodRun {
  bool DroppedDuringDialog = false;
  long GrowthKb = 0;
  std::size_t QueuedAtDrop = 0;
  qint64 Written = 0;
};

class FloodFixture : public HostSockets {
 protected:
  TFloodRun Flood(TRawPeer& peer, const AnsiText& pattern) {
    TFloodRun run;
    const qint64 total = 32 << 20;
    QByteArray piece;
    while (piece.size() < 65536) piece += QByteArray(pattern.data(), static_cast<qsizetype>(pattern.size()));
    QDialog dialog;
    const long before = ResidentKb();
    bool allOut = false;
    auto more = [&] {
      while (!peer.Closed && run.Written < total && peer.Socket->bytesToWrite() < 4 * piece.size()) {
        peer.Socket->write(piece);
        run.Written += piece.size();
      }
      if (run.Written >= total && peer.Socket->bytesToWrite() == 0 && !allOut) {
        allOut = true;
        // The host had time to read it all.
        QTimer::singleShot(3000, &dialog, &QDialog::reject);
      }
    };
    QObject::connect(peer.Socket.get(), &QTcpSocket::bytesWritten, &dialog, more);
    QObject::connect(peer.Socket.get(), &QTcpSocket::disconnected, &dialog, [&] {
      run.DroppedDuringDialog = dialog.isVisible();
      run.GrowthKb = ResidentKb() - before;
      run.QueuedAtDrop = Net->QueuedCount();
      dialog.accept();
    });
    QTimer::singleShot(0, &dialog, more);
    QTimer::singleShot(120000, &dialog, &QDialog::reject);  // far beyond need
    dialog.exec();
    if (!run.DroppedDuringDialog) run.GrowthKb = ResidentKb() - before;
    return run;
  }
};

TEST_F(FloodFixture, AFloodInTheWaitIsCutOffAtOnce) {
  Join(1, "Anna");
  ASSERT_TRUE(WaitUntil([] { return NetPeers() == 0; }));
  ASSERT_TRUE(WaitUntil([this] { return Peers[1].Got.size() == 28; }));
  const TFloodRun run = Flood(Peers[1], "h");
  EXPECT_TRUE(run.DroppedDuringDialog);
  EXPECT_LT(run.GrowthKb, 8 * 1024) << run.Written;
  EXPECT_EQ(run.QueuedAtDrop, 0u);
  EXPECT_EQ(NetPeers(), -1);  // the seats are free again
  EXPECT_LT(run.Written, 32 << 20);
}

TEST_F(FloodFixture, AFloodDuringTheBiddingIsCutOffAtOnce) {
  StartThreeHanded();
  const std::size_t before2 = Peers[2].Got.size();
  const TFloodRun run = Flood(Peers[1], "s2hello ");
  EXPECT_TRUE(run.DroppedDuringDialog);
  EXPECT_LT(run.GrowthKb, 8 * 1024) << run.Written;
  EXPECT_LT(run.Written, 32 << 20);
  EXPECT_FALSE(GameState().GameOn);
  // Once the dialog is closed the deal is broken off, and player 3 hears
  // the abort; of the flood only the texts the host passed on as it read
  // them before the flood showed (a few, whole), none after.
  ASSERT_TRUE(WaitUntil([this] { return Broken == 1; }));
  ASSERT_TRUE(WaitUntil([this, before2] {
    const std::string got = Peers[2].Text().substr(before2);
    return got.size() >= 5 && got.substr(got.size() - 5) == "abort";
  }));
  const std::string got = Peers[2].Text().substr(before2);
  const std::string passedOn = got.substr(0, got.size() - 5);
  const AnsiText relay = ChatMessage(2, "hello ");
  EXPECT_LE(passedOn.size(), TNetGame::PassOnAheadBytes);
  for (std::size_t at = 0; at < passedOn.size(); at += relay.size())
    ASSERT_EQ(passedOn.substr(at, relay.size()), relay) << at;
}

// Player 3 floods the host with texts while player 2's window is modal
// (player 2 a copy of the program in a process of its own, its conventions
// dialog open from the first deal on): it is the flooder who pays.
class FloodWhileAnotherWaits : public HostSockets {
 protected:
  QProcess Anna;
  QByteArray AnnaOut;

  void TearDown() override {
    if (Anna.state() != QProcess::NotRunning) {
      Anna.kill();
      Anna.waitForFinished(5000);
    }
    HostSockets::TearDown();
  }

  // Anna joins as player 2 and Boris, a plain socket, as player 3; the
  // first deal opens Anna's dialog.
  void StartWithAnnaWaiting() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("MORV_DRIVER_DIALOG_MS", "600000");
    env.insert("MORV_DRIVER_DIALOG_TAKEN", "1");
    // Only what comes behind a text ends it at Anna's.
    env.insert("MORV_DRIVER_CHAT_QUIET_MS", "600000");
    Anna.setProcessEnvironment(env);
    QObject::connect(&Anna, &QProcess::readyReadStandardOutput, [this] { AnnaOut += Anna.readAllStandardOutput(); });
    Anna.start(QStringLiteral(MORV_PEER_DRIVER), {"client", QString::number(Net->ListeningPort()), "Anna"});
    ASSERT_TRUE(WaitUntil([] { return NetPeers() == 0; }));
    Join(2, "Boris");
    ASSERT_TRUE(WaitUntil([] { return NetPeers() == 1; }));
    MenuMode = 0;
    NewDeal(false);
    ASSERT_TRUE(WaitUntil([this] { return AnnaOut.contains("DIALOG "); }));
    ASSERT_EQ(GameState().Phase, PhaseBid(1));  // deal 1: Anna bids first
  }

  // Anna closes her dialog once she has taken every byte the host wrote
  // to her: the handshake, the deal and what it passed on.
  void AnnaClosesHerDialog(const AnsiText& passedOn) {
    const qint64 taken = JoinReplyLength + PeerJoinedLength + DealMessageLength + passedOn.size();
    const QByteArray line = QByteArray::number(taken) + "\n";
    Anna.write(line);
    ASSERT_TRUE(WaitUntil([this] { return AnnaOut.contains("DIALOG-OK "); }));
  }

  std::vector<std::string> AnnasLines() const { return LinesOf(AnnaOut.toStdString(), "C "); }
  static std::vector<std::string> LinesOf(const std::string& output, const std::string& start) {
    std::vector<std::string> out;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(start, 0) == 0) out.push_back(line);
    return out;
  }
};

// A text of the flood: its number and letters that turn in no filter.
AnsiText FloodText(int k) {
  char number[8];
  std::snprintf(number, sizeof number, "x%03d", k);
  return AnsiText(number) + "cdefgijklmn";
}

// Three hundred texts, each in its own write as fast as the host reads
// them: the host shows and passes on every one; Anna shows each as it comes
// while her dialog is open (the last once what comes behind it has ended
// it), loses none and never loses the host; nobody is dropped, and once
// her window is closed she takes her turn.
TEST_F(FloodWhileAnotherWaits, TextsOneByOneCostTheOthersNothing) {
  StartWithAnnaWaiting();
  constexpr int Count = 300;
  AnsiText passedOn;
  std::vector<std::string> shown;
  for (int k = 1; k <= Count; ++k) {
    const qint64 before = Net->BytesTaken();
    Peers[2].Write("s3" + FloodText(k));
    ASSERT_TRUE(WaitUntil([&] { return Net->BytesTaken() > before; }));
    passedOn += ChatMessage(3, FloodText(k));
    shown.push_back("AddMessageLine 3 s" + FloodText(k));
  }
  Net->FlushHeldChats();
  ASSERT_TRUE(WaitUntil([&] { return ChatLines(Port).size() == Count; }));
  EXPECT_EQ(ChatLines(Port), shown);
  // Every text but the last, whose end nothing behind it has told her yet,
  // is on Anna's panel while her dialog is still open.
  ASSERT_TRUE(WaitUntil([this] { return AnnaOut.contains(("C 3 s" + FloodText(Count - 1)).c_str()); }));
  EXPECT_FALSE(AnnaOut.contains("DIALOG-OK"));
  AnnaClosesHerDialog(passedOn);
  // Anna bids: her copy and the series go on. The host's next text ends
  // the last of the flood.
  ASSERT_TRUE(WaitUntil([] { return GameState().Phase != PhaseBid(1); }));
  Net->SendChat("go");
  ASSERT_TRUE(WaitUntil([this] { return AnnaOut.contains(("C 3 s" + FloodText(Count)).c_str()); }));
  std::vector<std::string> every;
  for (int k = 1; k <= Count; ++k) every.push_back("C 3 s" + FloodText(k));
  EXPECT_EQ(AnnasLines(), every);
  EXPECT_FALSE(AnnaOut.contains("BROKEN"));
  EXPECT_EQ(NetPeers(), 1);
  EXPECT_FALSE(Peers[2].Closed);
  EXPECT_TRUE(GameState().GameOn);
  EXPECT_EQ(Broken, 0);
  EXPECT_EQ(Rejections, 0);
}

// Six hundred texts in one write: more than the host takes in before its
// table has shown them, so the flooder alone is dropped and the deal broken
// off. Anna shows the texts the host passed on before it dropped him, the
// same the host shows itself, while her dialog is open, and then the
// break-off.
TEST_F(FloodWhileAnotherWaits, TextsInOneWriteDropOnlyTheFlooder) {
  StartWithAnnaWaiting();
  AnsiText flood;
  for (int k = 1; k <= 600; ++k) flood += "s3" + FloodText(k);
  Peers[2].Write(flood);
  ASSERT_TRUE(WaitUntil([this] { return Broken == 1; }));
  ASSERT_TRUE(WaitUntil([this] { return Peers[2].Closed; }));
  const std::vector<std::string> shown = ChatLines(Port);
  ASSERT_FALSE(shown.empty());
  AnsiText passedOn;
  std::vector<std::string> annas;
  for (std::size_t k = 1; k <= shown.size(); ++k) {
    EXPECT_EQ(shown[k - 1], "AddMessageLine 3 s" + FloodText(static_cast<int>(k)));
    passedOn += ChatMessage(3, FloodText(static_cast<int>(k)));
    annas.push_back("C 3 s" + FloodText(static_cast<int>(k)));
  }
  ASSERT_TRUE(WaitUntil([this, &annas] { return AnnasLines().size() == annas.size(); }));
  EXPECT_EQ(AnnasLines(), annas);
  EXPECT_FALSE(AnnaOut.contains("DIALOG-OK"));
  AnnaClosesHerDialog(passedOn + AbortMessage);
  ASSERT_TRUE(WaitUntil([this] { return AnnaOut.contains("BROKEN"); }));
  EXPECT_EQ(AnnasLines(), annas);
  EXPECT_EQ(Rejections, 0);
}

// A connection that does not join in time, or sends anything but a join
// first, is closed; one that joins in time plays.
TEST_F(HostSockets, ConnectionsThatDoNotJoinAreClosed) {
  struct TCase {
    const char* What;
    AnsiText Bytes;
  };
  // Anything but a join first closes the connection: with a time-out far
  // above need, only those bytes can close it. Then what never joins goes
  // by the time-out (read as the host takes a connection).
  const TCase wrong[] = {
      {"a chat", "s2hi"},
      {"a game message", BidMessage(3, false, 0, 1, 2)},
      {"garbage", "GET / HTTP/1.0\r\n\r\n"},
      {"a join for another game", JoinRequest(static_cast<Byte>(GameId == 14 ? 15 : 14), "Ann")},
  };
  const TCase late[] = {
      {"silent", ""},
      {"half a join", JoinRequest(GameId, "Ann").substr(0, 10)},
  };
  std::vector<std::unique_ptr<TRawPeer>> peers;
  const auto connectAndClose = [&](const auto& cases) {
    const std::size_t first = peers.size();
    for (const TCase& c : cases) {
      peers.push_back(std::make_unique<TRawPeer>());
      peers.back()->Connect(Net->ListeningPort());
      if (!c.Bytes.empty()) peers.back()->Write(c.Bytes);
    }
    for (std::size_t i = first; i < peers.size(); ++i)
      EXPECT_TRUE(WaitUntil([&] { return peers[i]->Closed; })) << cases[i - first].What;
  };
  Net->JoinTimeoutMs = 600000;
  connectAndClose(wrong);
  Net->JoinTimeoutMs = 300;
  connectAndClose(late);
  for (const auto& p : peers) EXPECT_TRUE(p->Got.isEmpty());
  EXPECT_EQ(NetPeers(), -1);
  EXPECT_EQ(WaitChanges, 0);
  // A join in time is answered, and its connection stays. The join is on
  // its way before the host takes the connection (no event loop runs until
  // it is written), so the host reads it before its time-out can fire,
  // however long the machine pauses.
  Peers[1].Connect(Net->ListeningPort(), JoinRequest(GameId, "Anna"));
  ASSERT_TRUE(WaitUntil([] { return NetPeers() == 0; }));
  // A timer of the same length started after the host's comes after it.
  bool timeOutPassed = false;
  QTimer::singleShot(Net->JoinTimeoutMs, [&timeOutPassed] { timeOutPassed = true; });
  ASSERT_TRUE(WaitUntil([&timeOutPassed] { return timeOutPassed; }));
  QTest::qWait(600);
  EXPECT_FALSE(Peers[1].Closed);
  EXPECT_EQ(NetPeers(), 0);
}

// ---- A client of this process, the host played by the test ------------------------------

class ClientSockets : public DealWorld {
 protected:
  QTcpServer Server;
  std::unique_ptr<TNetGame> Net;
  QTcpSocket* Host = nullptr;
  QByteArray FromClient;
  int Broken = 0;
  int Rejections = 0;
  TDealMessage Deal;

  void SetUp() override {
    DealWorld::SetUp();
    SeedRandom(3);
    ShuffleDeck();
    Deal.Deck = GameState().Deck;
    Deal.DeckValues = GameState().DeckValues;
    Deal.DealNumber = 2;  // player 3 is first hand
    Deal.Conventions = Conv();
    GameState() = TGameState{};

    ASSERT_TRUE(Server.listen(QHostAddress::LocalHost, 0));
    NetGame = 1;
    NetRole() = 2;
    NetStage() = 1;
    JoinedAsClient() = 1;
    PlayerName() = "Anna";
    Net = std::make_unique<TNetGame>();
    Net->MainLoopLevel = 0;
    Net->Events.BrokenOff = [this] { ++Broken; };
    Net->Events.Joined = [] {
      MenuMode = 0;
      NewDeal(false);
    };
    Net->Events.Received = [this](const AnsiText&, const TReceiveResult& r) {
      Rejections += static_cast<int>(r.Rejected.size());
    };
    SetPeerTransport(Net.get());
    Net->Join(QStringLiteral("127.0.0.1"), Server.serverPort());
    ASSERT_TRUE(WaitUntil([this] { return Server.hasPendingConnections(); }));
    Host = Server.nextPendingConnection();
    QObject::connect(Host, &QTcpSocket::readyRead, [this] { FromClient += Host->readAll(); });
    ASSERT_TRUE(WaitUntil([this] { return FromClient.size() == 21; }));
    EXPECT_EQ(FromClient.toStdString(), JoinRequest(GameId, "Anna"));
    Write(JoinReply({2, "Host", "Anna", "PC"}));
    ASSERT_TRUE(WaitUntil([] { return NetStage() == 2; }));
  }
  void TearDown() override {
    SetPeerTransport(nullptr);
    // The host's end first, then the client's.
    if (Host) Host->abort();
    Net.reset();
    DealWorld::TearDown();
  }
  void Write(const AnsiText& bytes) {
    Host->write(bytes.data(), static_cast<qint64>(bytes.size()));
    Host->flush();
  }
  void SendDealInTwoReads() {
    const AnsiText deal = BuildDealMessage(Deal);
    const qint64 before = Net->BytesTaken();
    Write(deal.substr(0, 60));
    // Read, and what the read queued has run: half a deal deals nothing.
    ASSERT_TRUE(WaitUntil([&] { return Net->BytesTaken() == before + 60; }));
    QCoreApplication::processEvents();
    EXPECT_NE(GameState().Deck, Deal.Deck);
    Write(deal.substr(60));
    ASSERT_TRUE(WaitUntil([this] { return GameState().Deck == Deal.Deck; }));
  }
  // Writes bytes as the host while a loop runs inside the main one (a modal
  // dialog's, a wait's), and gives the phase once this copy has read them
  // all and run what the read queued, however long that takes; then quit
  // ends the loop. The limit only ends a loop that would hang.
  TGamePhase PhaseOnceReadInside(const AnsiText& bytes, const std::function<void()>& run,
                                 const std::function<void()>& quit) {
    TGamePhase during = PhaseNone;
    const qint64 before = Net->BytesTaken();
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      if (Net->BytesTaken() < before + static_cast<qint64>(bytes.size())) return;
      look.stop();
      // Queued after whatever reading the bytes queued.
      QTimer::singleShot(0, &look, [&] {
        during = GameState().Phase;
        quit();
      });
    });
    QTimer::singleShot(0, &look, [&] {
      Write(bytes);
      look.start(5);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, quit);
    guard.start(60000);
    run();
    return during;
  }
};

TEST_F(ClientSockets, AJoinReplyGivesTheSeatNames) {
  EXPECT_EQ(LoginDone, 1);
  EXPECT_EQ(NetPeers(), 0);
  EXPECT_EQ(SeatNames()[2], "Host  ");
  EXPECT_EQ(SeatNames()[1], "PC    ");
  EXPECT_EQ(SeatNames()[3], "Anna  ");
}

TEST_F(ClientSockets, ASplitDealAndTwoMessagesInOneReadWaitForAModalDialog) {
  SendDealInTwoReads();
  EXPECT_EQ(GameState().Phase, PhaseBid(1));  // player 3, the host's computer seat
  // Player 2 holds the deck's first ten cards.
  for (int i = 1; i <= 10; ++i)
    EXPECT_TRUE(CardIndex12(Deal.Deck[i], GameState().Hands[3]) != 0) << i;

  // Both passes arrive while a modal dialog runs its own loop: they wait.
  QDialog dialog;
  const TGamePhase during = PhaseOnceReadInside(BidMessage(2, false, 0, 3, 1) + BidMessage(3, false, 0, 1, 1),
                                                [&] { dialog.exec(); }, [&] { dialog.accept(); });
  EXPECT_EQ(during, PhaseBid(1));
  ASSERT_TRUE(WaitUntil([] { return GameState().Phase == PhaseBid(3); }));
  EXPECT_EQ(GameState().BidState[1], 0);
  EXPECT_EQ(GameState().BidState[2], 0);
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 0);
}

// A web request's wait turns a loop of its own without a window: the
// messages wait for the main loop too.
TEST_F(ClientSockets, MessagesWaitWhileALoopRunsInsideTheMainOne) {
  SendDealInTwoReads();
  QEventLoop wait;
  const TGamePhase during =
      PhaseOnceReadInside(BidMessage(2, false, 0, 3, 1), [&] { wait.exec(); }, [&] { wait.quit(); });
  EXPECT_EQ(during, PhaseBid(1));
  ASSERT_TRUE(WaitUntil([] { return GameState().Phase == PhaseBid(2); }));
  EXPECT_EQ(Rejections, 0);
}

class PlainChatAtAClient : public ClientSockets, public ::testing::WithParamInterface<const char*> {};

// The host's player says something before the deal message and before a
// bid, each text alone in its write: the client shows each whole at once
// and applies the message behind it.
TEST_P(PlainChatAtAClient, TheTextIsShownWholeAndTheNextMessageApplied) {
  const AnsiText said = GetParam();
  const std::string line = "AddMessageLine 1 s" + AnsiToUtf8(said);
  Write("s1" + said);
  ASSERT_TRUE(WaitUntil([&] { return Port.Matching(line).size() == 1; })) << said;
  Write(BuildDealMessage(Deal));
  ASSERT_TRUE(WaitUntil([this] { return GameState().Deck == Deal.Deck; })) << said;
  ASSERT_EQ(GameState().Phase, PhaseBid(1));
  Write("s1" + said);
  ASSERT_TRUE(WaitUntil([&] { return Port.Matching(line).size() == 2; })) << said;
  Write(BidMessage(2, false, 0, 3, 1));  // the host's computer seat passes
  ASSERT_TRUE(WaitUntil([] { return GameState().Phase == PhaseBid(2); })) << said;
  EXPECT_EQ(Port.Matching("AddMessageLine").size(), 2u);
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 0);
  EXPECT_TRUE(Net->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Texts, PlainChatAtAClient, ::testing::ValuesIn(PlainTexts));

// Twenty texts of the host's player, then its computer seat's pass: the
// bytes of one write, and the panel's lines of the texts.
AnsiText TwentyTextsAndAPass(std::vector<std::string>& lines) {
  AnsiText bytes;
  for (int k = 1; k <= 20; ++k) {
    const std::string text = "line " + std::to_string(100 + k).substr(1);
    bytes += "s1" + text;
    lines.push_back("AddMessageLine 1 s" + text);
  }
  return bytes + BidMessage(2, false, 0, 3, 1);
}

// Twenty texts of the host's player and its computer seat's pass, all in
// one read. While a modal window is open the texts are shown at once, every
// one of them and in their order, and the pass waits for the window; once
// it closes the pass is applied.
TEST_F(ClientSockets, TextsInOneReadAreAllShownWhileADialogIsOpen) {
  SendDealInTwoReads();
  std::vector<std::string> lines;
  const AnsiText read = TwentyTextsAndAPass(lines);
  QDialog about;
  about.setModal(true);
  about.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &about);
  Write(read);
  ASSERT_TRUE(WaitUntil([this] { return ChatLines(Port).size() >= 20; }));
  EXPECT_EQ(ChatLines(Port), lines);
  EXPECT_EQ(GameState().Phase, PhaseBid(1));  // the pass waits
  about.close();
  ASSERT_TRUE(WaitUntil([] { return GameState().Phase == PhaseBid(2); }));
  EXPECT_EQ(ChatLines(Port), lines);
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 0);
}

// While a card flies its picture covers the message panel: the texts that
// come meanwhile wait, each writer's newest TNetGame::ChatWaitMax, and are
// shown once it has landed, before the pass that came behind them.
TEST_F(ClientSockets, TextsWaitForACardInFlightTheNewestOfEachWriter) {
  SendDealInTwoReads();
  std::vector<std::string> lines;
  const AnsiText read = TwentyTextsAndAPass(lines);
  Write(read);  // in this copy's socket, not yet read
  const qint64 before = Net->BytesTaken();
  FlySleep = [](int) {};
  ::AnimateCardMove(0, 0, 300, 0, TStr2('N', 'o'), true);
  FlySleep = nullptr;
  EXPECT_EQ(Net->BytesTaken(), before + static_cast<qint64>(read.size()));  // read during the flight
  EXPECT_TRUE(ChatLines(Port).empty());
  ASSERT_TRUE(WaitUntil([] { return GameState().Phase == PhaseBid(2); }));
  EXPECT_EQ(ChatLines(Port),
            std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(TNetGame::ChatWaitMax), lines.end()));
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 0);
}

// A flood from the host while a modal dialog is open: the client drops the
// host at once and keeps no more than its share.
TEST_F(ClientSockets, AFloodingHostIsDroppedWhileADialogIsOpen) {
  SendDealInTwoReads();
  QDialog dialog;
  const long before = ResidentKb();
  bool droppedDuringDialog = false;
  long growth = 0;
  qint64 written = 0;
  const QByteArray piece(65536, 'h');
  auto more = [&] {
    while (Host->state() == QAbstractSocket::ConnectedState && written < (32 << 20) &&
           Host->bytesToWrite() < 4 * piece.size()) {
      Host->write(piece);
      written += piece.size();
    }
    if (written >= (32 << 20) && Host->bytesToWrite() == 0)
      QTimer::singleShot(3000, &dialog, &QDialog::reject);
  };
  QObject::connect(Host, &QTcpSocket::bytesWritten, &dialog, more);
  QObject::connect(Host, &QTcpSocket::disconnected, &dialog, [&] {
    droppedDuringDialog = dialog.isVisible();
    growth = ResidentKb() - before;
    dialog.accept();
  });
  QTimer::singleShot(0, &dialog, more);
  QTimer::singleShot(120000, &dialog, &QDialog::reject);  // far beyond need
  dialog.exec();
  EXPECT_TRUE(droppedDuringDialog);
  EXPECT_LT(growth, 8 * 1024) << written;
  EXPECT_FALSE(Net->IsOpen());
  ASSERT_TRUE(WaitUntil([this] { return Broken == 1; }));
}

TEST_F(ClientSockets, TheHostsAbortBreaksTheDealOff) {
  SendDealInTwoReads();
  Write(AbortMessage);
  ASSERT_TRUE(WaitUntil([this] { return Broken == 1; }));
  EXPECT_FALSE(GameState().GameOn);
  EXPECT_FALSE(Net->IsOpen());
}

// The host passes on a text and breaks off at once: both in one read. The
// text is shown and the deal broken off.
TEST_F(ClientSockets, AnAbortBehindATextInTheSameReadBreaksOff) {
  SendDealInTwoReads();
  Write("s1bye" + AbortMessage);
  ASSERT_TRUE(WaitUntil([this] { return Broken == 1; }));
  EXPECT_EQ(ChatLines(Port), std::vector<std::string>{"AddMessageLine 1 sbye"});
  EXPECT_FALSE(GameState().GameOn);
  EXPECT_FALSE(Net->IsOpen());
}

// A host that passes on an empty text ("s1" alone) and breaks off a moment
// later: the empty text holds nothing back, and the abort breaks off.
TEST_F(ClientSockets, AnAbortAfterAnEmptyTextBreaksOff) {
  SendDealInTwoReads();
  const qint64 before = Net->BytesTaken();
  Write("s1");
  ASSERT_TRUE(WaitUntil([&] { return Net->BytesTaken() == before + 2; }));
  Net->FlushHeldChats();  // the host has been quiet a while
  Write(AbortMessage);
  ASSERT_TRUE(WaitUntil([this] { return Broken == 1; }));
  EXPECT_TRUE(ChatLines(Port).empty());
  EXPECT_FALSE(GameState().GameOn);
}

// A deal and the abort in one read: the deal that is stopped is dropped,
// never dealt (its conventions dialog would open inside the socket's
// handler).
TEST_F(ClientSockets, ADealArrivingWithAnAbortIsDropped) {
  const TGameState before = GameState();
  Write(BuildDealMessage(Deal) + AbortMessage);
  ASSERT_TRUE(WaitUntil([this] { return Broken == 1; }));
  EXPECT_EQ(GameState().Deck, before.Deck);
  EXPECT_FALSE(Port.Has("ShowConventionsDialog"));
  EXPECT_FALSE(GameState().GameOn);
  EXPECT_EQ(Net->QueuedCount(), 0u);
}

class ByteByByteHost : public ClientSockets, public ::testing::WithParamInterface<const char*> {};

// The host's copy writes byte by byte: each text comes once, whole, with
// its writer, and the move behind it is applied.
TEST_P(ByteByByteHost, EachTextComesWholeAndTheNextMoveIsApplied) {
  Net->ChatIdleMs = 600000;  // only a message behind a text ends it here
  SendDealInTwoReads();
  const AnsiText said = GetParam();
  WriteByteByByte(*Host, "s1" + said + BidMessage(2, false, 0, 3, 1));
  ASSERT_TRUE(WaitUntil([] { return GameState().Phase == PhaseBid(2); })) << said;
  EXPECT_EQ(ChatLines(Port), std::vector<std::string>{"AddMessageLine 1 s" + AnsiToUtf8(said)});
  // A text that nothing follows is whole once the host has been quiet
  // (the test says when, once every byte is in).
  const AnsiText last = "s1" + said;
  const qint64 before = Net->BytesTaken();
  WriteByteByByte(*Host, last);
  ASSERT_TRUE(WaitUntil([&] { return Net->BytesTaken() == before + static_cast<qint64>(last.size()); }));
  QTest::qWait(20);
  EXPECT_EQ(ChatLines(Port).size(), 1u) << said;  // not before the quiet
  Net->FlushHeldChats();
  ASSERT_TRUE(WaitUntil([&] { return ChatLines(Port).size() == 2; })) << said;
  EXPECT_EQ(ChatLines(Port)[1], "AddMessageLine 1 s" + AnsiToUtf8(said));
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 0);
  EXPECT_TRUE(Net->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Texts, ByteByByteHost, ::testing::ValuesIn(PlainTexts));

// Player 2 of three: the host passes player 3's texts on only once it
// knows where they end, so this copy holds each only for the host's quiet
// (the network may have cut the host's write), never for the doubt of its
// end, however its end reads; a text of the host's own whose end is in
// doubt still waits for that here (the test says when it has come).
TEST_F(ClientSockets, ATextTheHostPassedOnIsNotHeldAgain) {
  Write(PeerJoined({"Host", "Anna", "Boris"}));
  ASSERT_TRUE(WaitUntil([] { return NetPeers() == 1; }));
  SendDealInTwoReads();
  Net->ChatIdleMs = 1;
  Net->ChatDoubtMs = 600000;
  const std::vector<std::string> said = {"yes", "ok a", "no s", "hi"};
  for (const std::string& text : said) {
    Write("s3" + text);
    ASSERT_TRUE(WaitUntil([&] { return Port.Has("AddMessageLine 3 s" + text); })) << text;
  }
  const qint64 before = Net->BytesTaken();
  Write("s1yes");
  ASSERT_TRUE(WaitUntil([&] { return Net->BytesTaken() == before + 5; }));
  // A timer of the quiet's length started after this copy's comes after it.
  bool quietPassed = false;
  QTimer::singleShot(Net->ChatIdleMs, [&quietPassed] { quietPassed = true; });
  ASSERT_TRUE(WaitUntil([&quietPassed] { return quietPassed; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(ChatLines(Port).size(), said.size());  // not before the doubt's quiet
  Net->FlushHeldChats();
  ASSERT_TRUE(WaitUntil([&] { return ChatLines(Port).size() == said.size() + 1; }));
  EXPECT_EQ(ChatLines(Port).back(), "AddMessageLine 1 syes");
  EXPECT_EQ(Rejections, 0);
  EXPECT_EQ(Broken, 0);
}

// Player 2 of three: the network cuts the host's writes (a text it passed
// on, its own text behind it, its abort) in two reads, with no quiet
// between them: every text comes as the host wrote it, and the abort
// breaks off.
TEST_F(ClientSockets, TextsTheNetworkCutComeAsTheHostWroteThem) {
  Write(PeerJoined({"Host", "Anna", "Boris"}));
  ASSERT_TRUE(WaitUntil([] { return NetPeers() == 1; }));
  SendDealInTwoReads();
  Net->ChatIdleMs = 600000;  // no quiet between the reads
  Net->ChatDoubtMs = 600000;
  for (const AnsiText& read : {"s3y", "es", "s3yess", "1hi", "s3no sa", "bort"}) {
    const qint64 before = Net->BytesTaken();
    Write(read);
    ASSERT_TRUE(WaitUntil([&] { return Net->BytesTaken() == before + static_cast<qint64>(read.size()); }));
  }
  ASSERT_TRUE(WaitUntil([this] { return Broken == 1; }));
  EXPECT_EQ(ChatLines(Port), (std::vector<std::string>{"AddMessageLine 3 syes", "AddMessageLine 3 syes",
                                                       "AddMessageLine 1 shi", "AddMessageLine 3 sno s"}));
  EXPECT_EQ(Rejections, 0);
  EXPECT_FALSE(GameState().GameOn);
}

// The host's text comes as "s1" and, after a quiet, its one letter, which
// could begin the abort: once its own quiets have come it is the text.
TEST_F(ClientSockets, ALateLetterOfTheHostIsShownWhenItsQuietComes) {
  SendDealInTwoReads();
  Net->ChatIdleMs = 600000;
  Net->ChatDoubtMs = 600000;
  qint64 before = Net->BytesTaken();
  Write("s1");
  ASSERT_TRUE(WaitUntil([&] { return Net->BytesTaken() == before + 2; }));
  Net->FlushHeldChats();  // the quiet behind "s1"
  Net->ChatIdleMs = 1;
  Net->ChatDoubtMs = 1;
  Write("a");
  ASSERT_TRUE(WaitUntil([&] { return Port.Has("AddMessageLine 1 sa"); }));
  EXPECT_EQ(ChatLines(Port), std::vector<std::string>{"AddMessageLine 1 sa"});
  EXPECT_EQ(Broken, 0);
  EXPECT_TRUE(Net->IsOpen());
}

// The host closes the connection with nothing of it waiting here: in the
// series' last deal played to its end that is the end of the series (this
// copy scores it); in any other deal the deal is broken off.
struct THostClosing {
  int32_t Number;  // the host's deal number
  TGamePhase Phase;
  int Broken;
};

class HostClosing : public ClientSockets, public ::testing::WithParamInterface<THostClosing> {};

TEST_P(HostClosing, EndsTheSeriesOnlyAfterItsLastDeal) {
  const THostClosing c = GetParam();
  SendDealInTwoReads();
  GameState().NetDealNumber = c.Number;  // as the deal message brought it
  GameState().Phase = c.Phase;
  Host->disconnectFromHost();
  ASSERT_TRUE(WaitUntil([this] { return !Net->IsOpen(); }));
  ASSERT_TRUE(WaitUntil([&] { return Broken == c.Broken; }));
  QTest::qWait(50);
  EXPECT_EQ(Broken, c.Broken);
  EXPECT_EQ(GameState().GameOn, c.Broken == 0);
}

INSTANTIATE_TEST_SUITE_P(Deals, HostClosing,
                         ::testing::Values(THostClosing{10, PhaseDealOver, 0}, THostClosing{20, PhaseResult, 0},
                                           THostClosing{10, PhaseTrickDone, 1}, THostClosing{9, PhaseDealOver, 1},
                                           THostClosing{10, PhaseHumanBid, 1}));

TEST_F(ClientSockets, ARejectedMessageDropsTheHost) {
  SendDealInTwoReads();
  Write(CardMessage(1, 1));  // no card is due in the bidding
  ASSERT_TRUE(WaitUntil([this] { return Broken == 1; }));
  EXPECT_EQ(Rejections, 1);
  EXPECT_FALSE(Net->IsOpen());
  EXPECT_FALSE(GameState().GameOn);
}

// A host whose deal claims other help for a misère's defenders, with which
// two copies could play one defender's card for one turn, is refused: the
// deal is never laid out, and the host is dropped.
TEST_F(ClientSockets, ADealWithOtherMisereHelpIsRefused) {
  TDealMessage helped = Deal;
  helped.MisereTenHelp = 0;
  const TCardList before = GameState().Deck;
  Write(BuildDealMessage(helped));
  ASSERT_TRUE(WaitUntil([this] { return Rejections > 0 || GameState().Deck == Deal.Deck; }));
  ASSERT_EQ(Rejections, 1);
  EXPECT_EQ(GameState().Deck, before);
  EXPECT_EQ(NetMisereTenHelp(), NetSeriesMisereTenHelp);
  ASSERT_TRUE(WaitUntil([this] { return !Net->IsOpen(); }));
}

}  // namespace
