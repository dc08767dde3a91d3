// bench/selfplay: plays whole deals with the computer in all three seats,
// through the same phase machine and deal flow as the table, and prints one
// summary line:
//   deals=N allpass=A misere=M contracts=C illegal=I maxImbalance=X ms_per_deal=T
// illegal counts cards that did not follow suit (or trump when void);
// maxImbalance is the largest |sum of the three balances| of a deal.
//
//   selfplay [--deals N] [--seed S]
//
// The statistics file goes to a temporary folder that is removed at the end.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "base/Random.h"
#include "base/Rounding.h"
#include "base/State.h"
#include "engine/AutoPlay.h"
#include "engine/Conventions.h"
#include "engine/DealFlow.h"

namespace {

bool ReadArg(int& i, int argc, char** argv, const char* name, long long& value) {
  if (std::string(argv[i]) != name || i + 1 >= argc) return false;
  char* end = nullptr;
  value = std::strtoll(argv[i + 1], &end, 10);
  if (end == argv[i + 1] || *end != '\0') return false;
  ++i;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long long deals = 100;
  long long seed = 1;
  for (int i = 1; i < argc; ++i) {
    if (ReadArg(i, argc, argv, "--deals", deals) || ReadArg(i, argc, argv, "--seed", seed))
      continue;
    std::fprintf(stderr, "usage: %s [--deals N] [--seed S]\n", argv[0]);
    return 2;
  }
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
  PlayerSlot = 6;
  PlayerName = "Selfplay";
  ApplyDefaultConventions(Conv);
  Conv.RaspStreak = 0;
  TAutoPlayerPort port;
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
  if (unfinished != 0) {
    std::fprintf(stderr, "%lld deals did not reach their score\n", unfinished);
    return 1;
  }
  return 0;
}
