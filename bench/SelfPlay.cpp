// bench/selfplay: plays whole deals with the computer in all three seats,
// through the same phase machine and deal flow as the table, and prints one
// summary line:
//   deals=N allpass=A misere=M contracts=C illegal=I maxImbalance=X ms_per_deal=T
// illegal counts cards that did not follow suit (or trump when void);
// maxImbalance is the largest |sum of the three balances| of a deal.
// Then the time of every searched computer card (a contract or misère, the
// clock of the first trick running as in the program): all of them, and the
// first card of a deal by kind (cd/cf: a contract with the declarer or a
// defender leading, md/mf: a misère likewise), as
//   cards KIND count=N p50_ms=.. p99_ms=.. max_ms=..
// and last what the seats played, for comparing two builds of the search:
//   played digest=H nodes=N [timed-out=T]
// H a digest of every card put on the table in order, N the nodes of the
// last search of every searched card (they differ between the two forms of
// the search, the cards do not). timed-out=T: T searches were cut short by
// the clock of a contract's first trick and played the fallback card, so
// the digest depends on the machine's speed and compares with nothing.
//
//   selfplay [--deals N] [--seed S] [--fixed-order] [--threads N]
//
// --fixed-order: the computer seats search in the fixed order (the form the
// search is judged by) instead of by values; they play the same cards.
// --threads N: each search may use N threads (1 by default; the program's
// own is DefaultSearchThreads): the same cards, the nodes of all threads.
// The statistics file goes to a temporary folder that is removed at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

#include "base/Random.h"
#include "base/Rounding.h"
#include "base/State.h"
#include "deal/AutoPlay.h"
#include "deal/NewDeal.h"
#include "deal/TablePort.h"
#include "rules/Conventions.h"

namespace {

bool ReadArg(int& i, int argc, char** argv, const char* name, long long& value) {
  if (std::string(argv[i]) != name || i + 1 >= argc) return false;
  char* end = nullptr;
  value = std::strtoll(argv[i + 1], &end, 10);
  if (end == argv[i + 1] || *end != '\0') return false;
  ++i;
  return true;
}

// The port of the automatic player that also times each searched card.
class TTimingPort : public TAutoPlayerPort {
 public:
  void MoveStarted(bool waitCursor) override {
    TAutoPlayerPort::MoveStarted(waitCursor);
    timedOutBefore_ = TableSearchContext().TimedOutSearches();
    const TGameState& g = GameState();
    kind_.clear();
    // Only the moves that search (a misère, or a contract with open hands).
    if (!waitCursor || !(g.Contract == BidMisere || g.HandsOpen)) return;
    kind_ = "all";
    if (g.TrickNo == 1 && g.TrickPos == 1) {
      const bool misere = g.Contract == BidMisere;
      kind_ = std::string(misere ? "m" : "c") + (g.Leader == g.Declarer ? "d" : "f");
    }
    start_ = std::chrono::steady_clock::now();
  }
  void MoveFinished(bool waitCursor) override {
    if (!kind_.empty()) {
      const double ms = std::chrono::duration<double, std::milli>(
                            std::chrono::steady_clock::now() - start_).count();
      Times["all"].push_back(ms);
      if (kind_ != "all") Times[kind_].push_back(ms);
      if (TableSearchContext().TimedOutSearches() != timedOutBefore_) ++TimedOut;
    }
    if (waitCursor) Nodes += TableSearchContext().Nodes();
    TAutoPlayerPort::MoveFinished(waitCursor);
  }
  void DrawTableCard(Byte place, TStr2 card, bool faceUp) override {
    for (const char c : {char(place), card.Ch[0], card.Ch[1], char(faceUp)}) {
      Digest ^= static_cast<unsigned char>(c);
      Digest *= 0x100000001B3ull;  // FNV-1a
    }
  }

  std::map<std::string, std::vector<double>> Times;
  uint64_t Digest = 0xCBF29CE484222325ull;
  unsigned long long Nodes = 0;
  long long TimedOut = 0;  // searches the clock cut short

 private:
  std::string kind_;
  std::chrono::steady_clock::time_point start_;
  uint64_t timedOutBefore_ = 0;  // the context's timed-out searches as the move began
};

void PrintTimes(const std::string& kind, std::vector<double> times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  auto at = [&](double q) { return times[static_cast<std::size_t>((times.size() - 1) * q)]; };
  std::printf("cards %-3s count=%zu p50_ms=%.2f p99_ms=%.2f max_ms=%.2f\n", kind.c_str(),
              times.size(), at(0.5), at(0.99), times.back());
}

}  // namespace

int main(int argc, char** argv) {
  long long deals = 100;
  long long seed = 1;
  long long threads = 1;
  for (int i = 1; i < argc; ++i) {
    if (ReadArg(i, argc, argv, "--deals", deals) || ReadArg(i, argc, argv, "--seed", seed) ||
        ReadArg(i, argc, argv, "--threads", threads))
      continue;
    if (std::string(argv[i]) == "--fixed-order") {
      TableSearchContext().FixedOrder = true;
      continue;
    }
    std::fprintf(stderr, "usage: %s [--deals N] [--seed S] [--fixed-order] [--threads N]\n",
                 argv[0]);
    return 2;
  }
  TableSearchContext().Threads = static_cast<int>(std::clamp(threads, 1LL, 64LL));
  if (deals < 1) deals = 1;

  // The file is rewritten after every deal; a memory-backed folder keeps
  // the disk's flushes out of the timing.
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  const std::filesystem::path dir = base / ("morv-selfplay-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ExeDir = dir.string() + "/";

  NetGame = 0;
  FlyCards = 0;
  PlayerSlot() = 6;
  PlayerName() = "Selfplay";
  ApplyDefaultConventions(Conv());
  Conv().RaspStreak = 0;
  TTimingPort port;
  SetTablePort(&port);
  SeedRandom(static_cast<uint64_t>(seed));

  long long allPass = 0, misere = 0, contracts = 0, illegal = 0, unfinished = 0;
  double maxImbalance = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long long i = 0; i < deals; ++i) {
    NewDeal(i > 0);
    const TAutoDealReport r = PlayDealAutomatically(port);
    if (r.Contract == 0) ++allPass;
    else if (r.Contract == BidMisere) ++misere;
    else ++contracts;
    illegal += r.Illegal;
    if (!r.Finished) ++unfinished;
    if (r.Imbalance > maxImbalance) maxImbalance = r.Imbalance;
  }
  const double ms = std::chrono::duration<double, std::milli>(
                        std::chrono::steady_clock::now() - start).count() / static_cast<double>(deals);
  SetTablePort(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);

  // Balances are shown to one decimal; the imbalance to a millionth.
  const double shown = static_cast<double>(RoundHalfEven(maxImbalance * 1e6)) / 1e6;
  std::printf("deals=%lld allpass=%lld misere=%lld contracts=%lld illegal=%lld maxImbalance=%g "
              "ms_per_deal=%.3f\n",
              deals, allPass, misere, contracts, illegal, shown, ms);
  for (const char* kind : {"all", "cd", "cf", "md", "mf"}) PrintTimes(kind, port.Times[kind]);
  // The helpers' nodes, once they have all stopped.
  const unsigned long long nodes = port.Nodes + TableSearchContext().HelperNodes();
  std::printf("played digest=%016llx nodes=%llu", static_cast<unsigned long long>(port.Digest), nodes);
  if (port.TimedOut != 0) std::printf(" timed-out=%lld", port.TimedOut);
  std::printf("\n");
  if (unfinished != 0) {
    std::fprintf(stderr, "%lld deals did not reach their score\n", unfinished);
    return 1;
  }
  return 0;
}
