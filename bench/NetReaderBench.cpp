// netreader: how long the receive buffer takes to find where long chat
// texts end, for texts made of the letters that begin messages. Prints
// milliseconds per 64 KB of text for each kind of text.
#include <chrono>
#include <cstdio>
#include <string>

#include "protocol/DealMessage.h"
#include "protocol/MessageReader.h"

int main() {
  const AnsiText deal = [] {
    TDealMessage d;
    for (int k = 1; k <= 32; ++k) {
      d.Deck[k] = TStr2(RankChars[(k - 1) / 4 + 1], SuitChars[(k - 1) % 4 + 1]);
      d.DeckValues[k] = static_cast<Byte>((k - 1) / 4 + 1);
    }
    ApplyDefaultConventions(d.Conventions);
    return BuildDealMessage(d);
  }();
  struct TKind {
    const char* Name;
    AnsiText Unit;
  };
  const TKind kinds[] = {{"b", "b"}, {"h", "h"}, {"htorg", "htorg"}, {"deal start", deal.substr(0, 100)}};
  for (const TKind& k : kinds) {
    AnsiText text;
    while (text.size() < 65536) text += k.Unit;
    text.resize(65536);
    const int rounds = 8;
    const auto start = std::chrono::steady_clock::now();
    std::size_t got = 0;
    for (int r = 0; r < rounds; ++r) {
      TMessageReader reader;
      got += reader.Feed("s2" + text).Messages.size();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / rounds;
    std::printf("%-12s %8.2f ms per 64 KB (%zu messages)\n", k.Name, ms, got);
  }
}
