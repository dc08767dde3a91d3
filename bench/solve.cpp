// Solves search positions the way a computer seat meets them: for each line
// of the files named (standard input without a name or for "-") it calls the
// move driver for the seat to move (the leader, or the seat after the
// trick's cards; with the declarer's further layouts as a defender's
// candidates, bench/Positions.h) and prints
//
//   id card value nodes microseconds [timed-out]
//
// card: the card chosen; value: the declarer's tricks from this trick on in
// the chosen line (12 when a single card was legal); nodes: the search nodes
// of the move on every thread; microseconds: the time of the move. "timed-out" ends the line
// of a search that its clock cut short (a contract's first trick is timed,
// as in the program): its card is the fallback the program would play and
// its value a partial one, no answer to record or compare. A malformed line
// is reported on standard error and skipped.
//
//   solve [--fixed-order] [--replies] [--clock-step MS] [--threads N] [FILE...]
//
// --fixed-order walks each move's tree in the fixed order (the form the
// search is judged by) instead of finding the root's values in its own.
// --replies solves, for every card the leader may lead, the next seat's
// answer instead (id+lead card value nodes microseconds [timed-out]): the
// search a computer seat makes after a player's lead.
// --clock-step MS: the search's clock moves on MS milliseconds at each
// reading instead of with the time, so a timed search is cut short after
// the same readings on any machine (0: the clock stands still and no
// search is cut short).
// --threads N: the threads each search may use (its own and N - 1 helpers;
// by default as many as the program gives its search, DefaultSearchThreads).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "bench/Positions.h"

namespace {

bool FixedOrder = false;
bool Replies = false;
int Threads = DefaultSearchThreads();

// The clock of --clock-step: a fixed step at every reading.
class TSteppingClock final : public TSearchClock {
 public:
  explicit TSteppingClock(int64_t stepMs) : step_(stepMs) {}
  int64_t NowMilliseconds() override {
    const int64_t now = now_;
    now_ += step_;
    return now;
  }

 private:
  int64_t step_;
  int64_t now_ = 0;
};
std::unique_ptr<TSteppingClock> SteppingClock;  // none: the steady clock

int SolveStream(std::istream& in, const std::string& name) {
  int errors = 0;
  std::string line;
  int lineNo = 0;
  TSearchContext context(nullptr, SteppingClock.get());
  context.FixedOrder = FixedOrder;
  context.Threads = Threads;
  uint64_t helperNodesBefore = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const TParsedLine parsed = ParsePositionLine(line);
    if (!parsed.Error.empty()) {
      std::cerr << name << ":" << lineNo << ": " << parsed.Error << "\n";
      ++errors;
      continue;
    }
    if (!parsed.Position) continue;
    const TBenchPosition& p = *parsed.Position;
    auto solve = [&](const std::string& id, const TMoveArgs& args) {
      const auto start = std::chrono::steady_clock::now();
      const TMoveResult report = ComputerMove(args, context);
      const Byte place = report.Entry;
      const auto end = std::chrono::steady_clock::now();
      const long long us =
          std::chrono::duration_cast<std::chrono::microseconds>(end - start).count();
      // The helpers' nodes of this move, counted once they have stopped
      // (the move does not wait for them, and its time does not either).
      const uint64_t helperNodes = context.HelperNodes();
      const uint64_t nodes = report.Nodes + (helperNodes - helperNodesBefore);
      helperNodesBefore = helperNodes;
      std::printf("%s %s %d %llu %lld%s\n", id.c_str(), CardToAscii(args.Hand[place]).c_str(),
                  int(report.DeclarerTricks), static_cast<unsigned long long>(nodes), us,
                  report.TimedOut ? " timed-out" : "");
      std::fflush(stdout);
    };
    if (!Replies) {
      solve(p.Id, MoverMoveArgs(p));
      continue;
    }
    const TMoveArgs lead = LeaderMoveArgs(p);
    for (Byte entry = 1; entry <= 10; ++entry)
      if (!lead.Hand[entry].IsEmpty())
        solve(p.Id + "+" + CardToAscii(lead.Hand[entry]), ReplyMoveArgs(p, entry));
  }
  return errors;
}

}  // namespace

int main(int argc, char** argv) {
  int errors = 0;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string arg = argv[first];
    if (arg == "--fixed-order") {
      FixedOrder = true;
    } else if (arg == "--replies") {
      Replies = true;
    } else if (arg == "--clock-step" && first + 1 < argc) {
      char* end = nullptr;
      const long long step = std::strtoll(argv[++first], &end, 10);
      if (end == argv[first] || *end != '\0' || step < 0) {
        std::cerr << "--clock-step: milliseconds, 0 or more\n";
        return 2;
      }
      SteppingClock = std::make_unique<TSteppingClock>(step);
    } else if (arg == "--threads" && first + 1 < argc) {
      char* end = nullptr;
      const long threads = std::strtol(argv[++first], &end, 10);
      if (end == argv[first] || *end != '\0' || threads < 1 || threads > 64) {
        std::cerr << "--threads: 1 to 64\n";
        return 2;
      }
      Threads = static_cast<int>(threads);
    } else {
      break;
    }
  }
  if (first >= argc) return SolveStream(std::cin, "stdin") == 0 ? 0 : 1;
  for (int i = first; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "-") {
      errors += SolveStream(std::cin, "stdin");
      continue;
    }
    std::ifstream file(name);
    if (!file) {
      std::cerr << name << ": cannot be read\n";
      ++errors;
      continue;
    }
    errors += SolveStream(file, name);
  }
  return errors == 0 ? 0 : 1;
}
