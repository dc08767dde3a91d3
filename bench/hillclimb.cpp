// Finds deals on which the search works hardest: deals COUNT seeded random
// whole deals of a kind, takes the one whose first card costs the most
// search nodes, then swaps a card of one hand with a card of another,
// keeping each swap that makes the node count grow, for STEPS swaps (or
// until a swap would take the count past LIMIT nodes). Prints the deal
// found as a position line (bench/Positions.h) and its node count on
// standard error, marked "timed-out" when the clock of a contract's first
// trick cut that search short (the deal costs more than the count says):
//
//   hillclimb [--replies] SEED KIND [COUNT [STEPS [LIMIT]]]
//
// KIND as for genpositions (cd, cf, md, mf); COUNT 200, STEPS 60 and LIMIT
// 400,000,000 by default. --replies climbs instead on the costliest answer
// of the next seat to any lead of the leader (bench/solve --replies). The
// same seed and build always give the same deal; the nodes are those of the
// build that runs it, so deals found by one build of the search are hard for
// that build.
//
//   hillclimb --hunt SEED EVALUATIONS [KEEP [STEPS]] [--kinds K,K,...] [--out FILE]
//             [--from FILE]
//
// hunts over every kind of search a computer seat makes: misère and
// contract, the declarer or a defender on lead, the leader's card, the
// second hand's answer and the third hand's, ten cards each, and a
// defender's search over several layouts of the declarer's hand (eight
// cards each, the trick at any place); --kinds names the kinds to hunt
// (md1, mf2, mL, ...; all by default). Climb after climb, one kind after
// another, it starts from the costliest of ten random positions of the
// kind, or every other climb from one of the costliest positions of the
// kind found so far, and swaps cards between hands (and changes the cards
// on the table and the layouts), keeping a change that costs no fewer
// nodes, for as long as the climb finds a costlier position within STEPS
// evaluations (150), until EVALUATIONS searches are made. It prints the
// KEEP costliest positions found (30), and the two costliest of each kind,
// each as a position line followed by "| CARD VALUE" as this build's
// search found them (the form of bench/hunt-deals.txt), and on standard
// error how many searches took 50 ms, 100 ms and 1 s or more, and the
// longest. --out FILE: the same report is written to FILE every 10,000
// searches as well, so that a long hunt stopped early keeps what it found.
// --from FILE: the positions of FILE (bench/Positions.h lines, such as
// bench/hunt-deals.txt) are among the costliest met before the hunt starts,
// each of the kind it is (a misère or a contract, who leads, the cards on
// the table, layouts or none), so that the restarts climb on from them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/Random.h"
#include "bench/Positions.h"

namespace {

// With replies, the most any answer of the next seat to a lead costs.
bool Replies = false;

// The cost of a deal's search, and whether its clock cut it short.
struct TCost {
  uint64_t Nodes = 0;
  bool TimedOut = false;
};

TCost CostOf(const TBenchPosition& p, TSearchContext& context) {
  if (!Replies) {
    const TMoveResult move = ComputerMove(LeaderMoveArgs(p), context);
    return {move.Nodes, move.TimedOut};
  }
  const TMoveArgs lead = LeaderMoveArgs(p);
  TCost most;
  for (Byte entry = 1; entry <= 10; ++entry) {
    if (lead.Hand[entry].IsEmpty()) continue;
    const TMoveResult move = ComputerMove(ReplyMoveArgs(p, entry), context);
    most.Nodes = std::max(most.Nodes, move.Nodes);
    most.TimedOut = most.TimedOut || move.TimedOut;
  }
  return most;
}


// ---- The hunt -----------------------------------------------------------------------

struct TKind {
  std::string Name;
  bool Misere;
  bool DeclarerLeads;  // for the layouts' kinds: chosen so that a defender moves
  int TrickCards;      // cards on the table before the move; -1: any
  bool Layouts;
};

std::vector<TKind> HuntKinds() {
  std::vector<TKind> kinds;
  for (bool misere : {true, false})
    for (bool declarerLeads : {true, false})
      for (int t = 0; t <= 2; ++t)
        kinds.push_back({std::string(misere ? "m" : "c") + (declarerLeads ? "d" : "f") +
                             std::to_string(t + 1),
                         misere, declarerLeads, t, false});
  kinds.push_back({"mL", true, false, -1, true});
  kinds.push_back({"cL", false, false, -1, true});
  return kinds;
}

bool Holds(const TCardList& hand, TStr2 card) {
  for (int i = 1; i <= 10; ++i)
    if (hand[i] == card) return true;
  return false;
}

TStr2 RandomCardOf(const TBenchPosition& p, Byte seat, const std::vector<TStr2>& trick) {
  std::vector<TStr2> legal;
  for (int i = 1; i <= 10; ++i)
    if (!p.Hands[seat][i].IsEmpty() && FollowsTrick(p, p.Hands[seat], p.Hands[seat][i], trick))
      legal.push_back(p.Hands[seat][i]);
  return legal[RandomInt(static_cast<int>(legal.size()))];
}

// The cards of the trick kept where they are still held and legal, else
// chosen again at random.
void FixTrick(TBenchPosition& p, bool fresh) {
  Byte seat = p.Leader;
  std::vector<TStr2> before;
  for (std::size_t t = 0; t < p.Trick.size(); ++t, seat = NextSeat(seat)) {
    if (fresh || !Holds(p.Hands[seat], p.Trick[t]) ||
        !FollowsTrick(p, p.Hands[seat], p.Trick[t], before))
      p.Trick[t] = RandomCardOf(p, seat, before);
    before.push_back(p.Trick[t]);
  }
}

// A layout of the declarer's hand: the true one with one or two cards (never
// one he has put on the table) changed for cards no hand holds.
std::vector<TStr2> RandomLayout(const TBenchPosition& p) {
  std::vector<TStr2> out, hand;
  for (int c = 0; c < 32; ++c) {
    const TStr2 card(RankChars[c % 8 + 1], SuitChars[c / 8 + 1]);
    bool held = false;
    for (int seat = 1; seat <= 3; ++seat) held = held || Holds(p.Hands[seat], card);
    if (!held) out.push_back(card);
  }
  for (int i = 1; i <= 10; ++i)
    if (!p.Hands[p.Declarer][i].IsEmpty()) hand.push_back(p.Hands[p.Declarer][i]);
  const int changes = 1 + RandomInt(2);
  for (int k = 0; k < changes && !out.empty(); ++k) {
    const int i = RandomInt(static_cast<int>(hand.size()));
    if (std::find(p.Trick.begin(), p.Trick.end(), hand[i]) != p.Trick.end()) continue;
    const int o = RandomInt(static_cast<int>(out.size()));
    std::swap(hand[i], out[o]);
  }
  return hand;
}

bool LayoutFits(const TBenchPosition& p, const std::vector<TStr2>& layout) {
  for (TStr2 c : layout)
    for (int seat = 1; seat <= 3; ++seat)
      if (seat != p.Declarer && Holds(p.Hands[seat], c)) return false;
  for (TStr2 c : p.Trick)
    if (Holds(p.Hands[p.Declarer], c) && std::find(layout.begin(), layout.end(), c) == layout.end())
      return false;
  return true;
}

void FixLayouts(TBenchPosition& p) {
  for (auto& layout : p.Layouts)
    if (!LayoutFits(p, layout)) layout = RandomLayout(p);
}

TBenchPosition RandomOfKind(const TKind& kind, const std::string& id) {
  TBenchPosition p = RandomDeal(id, kind.Misere, kind.DeclarerLeads);
  if (!kind.Layouts) {
    p.Trick.resize(kind.TrickCards);
    FixTrick(p, true);
    return p;
  }
  // Eight cards each, from the third trick on: two of each hand gone.
  for (int seat = 1; seat <= 3; ++seat) {
    for (int k = 0; k < 2; ++k) std::swap(p.Hands[seat][1 + RandomInt(10 - k)], p.Hands[seat][10 - k]);
    p.Hands[seat][9] = p.Hands[seat][10] = TStr2();
  }
  p.HandSize = 8;
  const int t = RandomInt(3);
  // The leader such that a defender is to move after t cards.
  Byte mover = RandomInt(2) == 0 ? NextSeat(p.Declarer) : PrevSeat(p.Declarer);
  Byte leader = mover;
  for (int k = 0; k < t; ++k) leader = PrevSeat(leader);
  p.Leader = leader;
  p.Trick.resize(t);
  FixTrick(p, true);
  const int count = 1 + RandomInt(5);
  for (int k = 0; k < count; ++k) p.Layouts.push_back(RandomLayout(p));
  return p;
}

struct TFound {
  uint64_t Nodes = 0;
  std::string Line;  // the position line
  std::string Result;  // "CARD VALUE" as this build found it
  std::string Kind;
};

// The kept positions as the hunt prints them, and its counts.
std::string HuntReport(const std::map<std::string, TFound>& found, unsigned long long seed, int keep,
                       std::string* nodesText) {
  std::vector<const TFound*> all;
  for (const auto& [line, f] : found) all.push_back(&f);
  std::sort(all.begin(), all.end(), [](const TFound* a, const TFound* b) {
    return a->Nodes != b->Nodes ? a->Nodes > b->Nodes : a->Line < b->Line;
  });
  std::vector<const TFound*> kept;
  std::map<std::string, int> perKind;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (static_cast<int>(i) < keep || perKind[all[i]->Kind] < 2) {
      kept.push_back(all[i]);
      ++perKind[all[i]->Kind];
    }
  std::ostringstream out, nodes;
  int n = 0;
  for (const TFound* f : kept) {
    // The kind's name stands as the id: give each its own.
    const std::string id = f->Kind + "-hunt-" + std::to_string(seed) + "-" + std::to_string(++n);
    out << id << f->Line.substr(f->Kind.size()) << " | " << f->Result << "\n";
    nodes << id << " " << f->Nodes << " nodes\n";
  }
  if (nodesText != nullptr) *nodesText = nodes.str();
  return out.str();
}

// Keeps the found positions within bounds on a long hunt: the costliest
// ones overall and of each kind stay.
void PruneFound(std::map<std::string, TFound>& found, int keep) {
  std::vector<std::pair<uint64_t, std::string>> byNodes;
  for (const auto& [line, f] : found) byNodes.emplace_back(f.Nodes, line);
  std::sort(byNodes.begin(), byNodes.end(), std::greater<>());
  std::map<std::string, int> perKind;
  std::map<std::string, TFound> kept;
  for (std::size_t i = 0; i < byNodes.size(); ++i) {
    const TFound& f = found.at(byNodes[i].second);
    if (static_cast<int>(i) < 4 * keep + 1000 || perKind[f.Kind] < 8) {
      ++perKind[f.Kind];
      kept.emplace(byNodes[i].second, f);
    }
  }
  found.swap(kept);
}

// The hunt's kind of a position: its contract, who leads, the cards on the
// table, and whether a defender weighs layouts of the declarer's hand.
std::string KindOf(const TBenchPosition& p) {
  if (!p.Layouts.empty()) return p.Misere ? "mL" : "cL";
  return std::string(p.Misere ? "m" : "c") + (p.Leader == p.Declarer ? "d" : "f") +
         std::to_string(p.Trick.size() + 1);
}

int Hunt(unsigned long long seed, long long evaluations, int keep, int steps,
         const std::vector<std::string>& only, const std::string& outFile,
         const std::string& fromFile) {
  SeedRandom(seed);
  TSearchContext context;
  std::vector<TKind> kinds;
  for (const TKind& kind : HuntKinds())
    if (only.empty() || std::find(only.begin(), only.end(), kind.Name) != only.end())
      kinds.push_back(kind);
  if (kinds.empty()) {
    std::fprintf(stderr, "--kinds: none of the hunt's kinds\n");
    return 2;
  }
  // Per kind, the costliest positions met so far, where later climbs start.
  struct TStart {
    uint64_t Nodes;
    TBenchPosition Position;
  };
  std::map<std::string, std::vector<TStart>> starts;
  auto noteStart = [&](const std::string& kind, const TBenchPosition& p, uint64_t nodes) {
    std::vector<TStart>& list = starts[kind];
    for (const TStart& s : list)
      if (FormatPosition(s.Position) == FormatPosition(p)) return;
    list.push_back({nodes, p});
    std::sort(list.begin(), list.end(),
              [](const TStart& a, const TStart& b) { return a.Nodes > b.Nodes; });
    if (list.size() > 8) list.pop_back();
  };
  std::map<std::string, TFound> found;  // by position line without the id
  long long made = 0, over50 = 0, over100 = 0, over1000 = 0;
  double longest = 0;
  std::string longestKind;
  auto evaluate = [&](const TBenchPosition& p, const TKind& kind) -> uint64_t {
    const TMoveArgs args = MoverMoveArgs(p);
    const auto start = std::chrono::steady_clock::now();
    const TMoveResult move = ComputerMove(args, context);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++made;
    over50 += ms >= 50;
    over100 += ms >= 100;
    over1000 += ms >= 1000;
    if (ms > longest) longest = ms, longestKind = kind.Name;
    TBenchPosition unnamed = p;
    unnamed.Id = kind.Name;
    std::string line = FormatPosition(unnamed);
    auto it = found.find(line);
    if (it == found.end()) {
      TFound f{move.Nodes, line,
               CardToAscii(args.Hand[move.Entry]) + " " + std::to_string(int(move.DeclarerTricks)) +
                   (move.TimedOut ? " timed-out" : ""),
               kind.Name};
      found.emplace(std::move(line), std::move(f));
    }
    return move.TimedOut ? ~uint64_t{0} >> 1 : move.Nodes;
  };
  if (!fromFile.empty()) {
    std::ifstream from(fromFile);
    if (!from) {
      std::fprintf(stderr, "--from: %s cannot be read\n", fromFile.c_str());
      return 2;
    }
    int seeded = 0;
    for (std::string line; std::getline(from, line);) {
      const TParsedLine parsed = ParsePositionLine(line);
      if (!parsed.Position) continue;
      const std::string name = KindOf(*parsed.Position);
      const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                     [&](const TKind& k) { return k.Name == name; });
      if (kind == kinds.end()) continue;
      noteStart(name, *parsed.Position, evaluate(*parsed.Position, *kind));
      ++seeded;
    }
    std::fprintf(stderr, "--from: %d positions of the kinds hunted\n", seeded);
  }
  long long nextReport = 10'000;
  for (int climb = 0; made < evaluations; ++climb) {
    const TKind& kind = kinds[climb % kinds.size()];
    TBenchPosition best;
    uint64_t bestNodes = 0;
    const std::vector<TStart>& known = starts[kind.Name];
    if ((climb / kinds.size()) % 2 == 1 && !known.empty()) {
      // A restart from one of the costliest found so far: the climbs that
      // go furthest need more steps than one climb gives them.
      const TStart& from = known[RandomInt(static_cast<int>(known.size()))];
      best = from.Position;
      bestNodes = from.Nodes;
    } else {
      for (int i = 0; i < 10 && made < evaluations; ++i) {
        const TBenchPosition p = RandomOfKind(kind, kind.Name);
        const uint64_t nodes = evaluate(p, kind);
        if (i == 0 || nodes > bestNodes) best = p, bestNodes = nodes;
      }
    }
    // The climb goes on while it still finds a costlier position within
    // the given number of steps.
    for (int step = 0; step < steps && made < evaluations; ++step) {
      TBenchPosition next = best;
      if (RandomInt(8) != 0 || (next.Trick.empty() && next.Layouts.empty())) {
        const int a = 1 + RandomInt(3);
        const int other = (a + RandomInt(2)) % 3 + 1;
        std::swap(next.Hands[a][1 + RandomInt(next.HandSize)],
                  next.Hands[other][1 + RandomInt(next.HandSize)]);
        FixTrick(next, false);
        FixLayouts(next);
      } else if (!next.Layouts.empty() && (next.Trick.empty() || RandomInt(2) == 0)) {
        next.Layouts[RandomInt(static_cast<int>(next.Layouts.size()))] = RandomLayout(next);
      } else {
        const std::size_t t = RandomInt(static_cast<int>(next.Trick.size()));
        // Another card at place t of the trick, and the later ones kept where
        // they may still be played.
        Byte seat = next.Leader;
        for (std::size_t k = 0; k < t; ++k) seat = NextSeat(seat);
        next.Trick[t] = RandomCardOf(next, seat, std::vector<TStr2>(next.Trick.begin(), next.Trick.begin() + t));
        FixTrick(next, false);
        FixLayouts(next);
      }
      const uint64_t nodes = evaluate(next, kind);
      if (nodes > bestNodes) step = -1;
      if (nodes >= bestNodes) best = next, bestNodes = nodes;
    }
    noteStart(kind.Name, best, bestNodes);
    if (found.size() > 50'000) PruneFound(found, keep);
    if (!outFile.empty() && made >= nextReport) {
      nextReport = made + 10'000;
      const std::string tmp = outFile + ".tmp";
      {
        std::ofstream out(tmp);
        out << "# after " << made << " searches\n" << HuntReport(found, seed, keep, nullptr);
      }
      std::rename(tmp.c_str(), outFile.c_str());
    }
  }
  // The costliest overall, and the two costliest of each kind.
  std::string nodesText;
  const std::string report = HuntReport(found, seed, keep, &nodesText);
  std::fputs(report.c_str(), stdout);
  std::fputs(nodesText.c_str(), stderr);
  if (!outFile.empty()) {
    std::ofstream out(outFile);
    out << "# after " << made << " searches\n" << report;
  }
  std::fprintf(stderr,
               "searches %lld: %lld took 50 ms or more, %lld 100 ms or more, %lld 1 s or more; "
               "longest %.1f ms (%s)\n",
               made, over50, over100, over1000, longest, longestKind.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--hunt") {
    std::vector<std::string> only;
    std::string outFile, fromFile;
    std::vector<std::string> plain;
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--kinds" && i + 1 < argc) {
        std::stringstream list(argv[++i]);
        for (std::string k; std::getline(list, k, ',');) only.push_back(k);
      } else if (arg == "--out" && i + 1 < argc) {
        outFile = argv[++i];
      } else if (arg == "--from" && i + 1 < argc) {
        fromFile = argv[++i];
      } else {
        plain.push_back(arg);
      }
    }
    if (plain.size() < 2) {
      std::fprintf(stderr, "usage: hillclimb --hunt SEED EVALUATIONS [KEEP [STEPS]] [--kinds K,...] [--out FILE] [--from FILE]\n");
      return 2;
    }
    return Hunt(std::strtoull(plain[0].c_str(), nullptr, 10), std::atoll(plain[1].c_str()),
                plain.size() > 2 ? std::atoi(plain[2].c_str()) : 30,
                plain.size() > 3 ? std::atoi(plain[3].c_str()) : 150, only, outFile, fromFile);
  }
  if (argc > 1 && std::string(argv[1]) == "--replies") {
    Replies = true;
    ++argv;
    --argc;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: hillclimb [--replies] SEED cd|cf|md|mf [COUNT [STEPS [LIMIT]]]\n");
    return 2;
  }
  const unsigned long long seed = std::strtoull(argv[1], nullptr, 10);
  const std::string kind = argv[2];
  const int count = argc > 3 ? std::atoi(argv[3]) : 200;
  const int steps = argc > 4 ? std::atoi(argv[4]) : 60;
  const unsigned long long limit = argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 400'000'000;
  if (kind != "cd" && kind != "cf" && kind != "md" && kind != "mf") {
    std::fprintf(stderr, "kind: cd, cf, md or mf\n");
    return 2;
  }
  SeedRandom(seed);
  TSearchContext context;
  const std::string id = kind + "-hc-" + std::to_string(seed);
  TBenchPosition best;
  TCost bestCost;
  for (int i = 0; i < count; ++i) {
    const TBenchPosition p = RandomDeal(id, kind[0] == 'm', kind[1] == 'd');
    const TCost cost = CostOf(p, context);
    if (i == 0 || cost.Nodes > bestCost.Nodes) {
      best = p;
      bestCost = cost;
    }
  }
  for (int step = 0; step < steps && bestCost.Nodes < limit; ++step) {
    TBenchPosition next = best;
    const int a = 1 + RandomInt(3);
    const int other = (a + RandomInt(2)) % 3 + 1;  // either of the two other seats
    std::swap(next.Hands[a][1 + RandomInt(next.HandSize)],
              next.Hands[other][1 + RandomInt(next.HandSize)]);
    const TCost cost = CostOf(next, context);
    if (cost.Nodes > bestCost.Nodes) {
      best = next;
      bestCost = cost;
    }
  }
  std::printf("%s\n", FormatPosition(best).c_str());
  std::fprintf(stderr, "%s %llu nodes%s\n", id.c_str(), static_cast<unsigned long long>(bestCost.Nodes),
               bestCost.TimedOut ? " timed-out" : "");
  return 0;
}
