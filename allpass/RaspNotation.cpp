// Reading and writing the notation of the all-pass rule files.
#include "allpass/RaspNotation.h"

#include <array>
#include <set>

#include "rules/HoldingTable.h"

namespace {

constexpr std::string_view NotEqual = "\xE2\x89\xA0";  // "≠"
constexpr std::string_view Arrow = "\xE2\x86\x92";     // "→"
constexpr std::string_view NoCardText = "(no card)";

// The rank names of the notation by rank value 1..8.
constexpr std::array<std::string_view, 9> RankNames = {"", "7", "8", "9", "10", "J", "Q", "K", "A"};

// Every parse fault below throws std::invalid_argument; ParseRaspRuleFile catches it and throws it
// again as a TRaspNotationError that names the file and the line.
[[noreturn]] void Fail(const std::string& message) { throw std::invalid_argument(message); }

// Rank value 1..8 of a rank name, 0 for anything else.
int RankOfName(std::string_view name) {
  // The search starts at 1, so an empty name never matches the empty place 0 and gives 0.
  for (int v = 1; v <= 8; ++v)
    if (RankNames[v] == name) return v;
  return 0;
}

std::string_view RankNameOfChar(char rank) { return RankNames[RankValue(rank)]; }

// A list of rank names separated by single blanks, strictly from high to low;
// the empty text is the void.
Byte ParseRanks(std::string_view text) {
  // Rank value v sets bit v-1: "A K 10" gives 128 + 64 + 8 = 200, and the empty text gives 0, the
  // void.
  Byte mask = 0;
  // Starting above the ace lets any rank come first. Requiring each later rank to lie below the
  // one before keeps the order falling and rejects duplicates: "K A" fails at A because 8 >= 7.
  int last = 9;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view name = text.substr(0, blank);
    const int v = RankOfName(name);
    if (v == 0) Fail("unknown rank '" + std::string(name) + "'");
    if (v >= last) Fail("ranks must be written once each, from high to low");
    last = v;
    mask |= static_cast<Byte>(1u << (v - 1));
    if (blank == std::string_view::npos) break;
    text.remove_prefix(blank + 1);
    // A trailing blank leaves empty text and fails here. Two blanks in a row leave an empty name,
    // which RankOfName rejects above.
    if (text.empty()) Fail("a blank too many in a holding");
  }
  return mask;
}

bool Take(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// A whole number of one digit.
int TakeDigit(std::string_view& text) {
  if (text.empty() || text[0] < '0' || text[0] > '9') Fail("a number is missing");
  // Only one digit is read. That is enough for card counts 1..8 and priorities 0..6.
  const int n = text[0] - '0';
  text.remove_prefix(1);
  return n;
}

// "[5 cards]", "[4-5 cards]", "[2+ cards]", "[1 card]": the text between the brackets.
void ParseCount(std::string_view text, TRaspRule& rule) {
  std::string_view rest = text;
  const int low = TakeDigit(rest);
  int high = low;
  if (Take(rest, "-")) {
    high = TakeDigit(rest);
    // Each range has one spelling, the one FormatRaspRow writes. For example, 4..8 must be "4+"
    // and not "4-8".
    if (high <= low) Fail("a card count range must rise");
    if (high == 8) Fail("a count up to 8 cards is written N+");
  } else if (Take(rest, "+")) {
    if (low >= 8) Fail("a count from 8 cards is written [8 cards]");
    high = 8;
  }
  if (low < 1 || high > 8) Fail("a card count must lie between 1 and 8");
  // The unit is singular only when both bounds are 1: "[1-2 cards]" stays plural.
  const std::string_view unit = (low == 1 && high == 1) ? " card" : " cards";
  if (rest != unit) Fail("unknown card count '[" + std::string(text) + "]'");
  rule.OutKind = TOutTestKind::CardCount;
  rule.MinCards = static_cast<Byte>(low);
  rule.MaxCards = static_cast<Byte>(high);
}

// "{...}": one holding, or several separated by " | ".
void ParseHoldings(std::string_view text, TRaspRule& rule) {
  if (text.find('|') == std::string_view::npos) {
    // Text without a bar is a single holding, and "{}" gives mask 0, the void.
    rule.OutKind = TOutTestKind::Equal;
    rule.OutMask = ParseRanks(text);
    return;
  }
  rule.OutKind = TOutTestKind::OneOf;
  while (true) {
    const std::size_t bar = text.find(" | ");
    const std::string_view one = text.substr(0, bar);
    if (one.empty()) Fail("an empty holding in a list");
    // OutList has RaspMaxOutList places, so an eighth holding cannot be stored.
    if (rule.OutListCount == RaspMaxOutList) Fail("a list of more than 7 holdings");
    const Byte mask = ParseRanks(one);
    // Equal masks are rejected, so the list holds distinct holdings in the order written.
    for (int i = 0; i < rule.OutListCount; ++i)
      if (rule.OutList[i] == mask) Fail("a holding twice in a list");
    rule.OutList[rule.OutListCount++] = mask;
    if (bar == std::string_view::npos) break;
    // This skips the separator " | " (three characters). A list ending in " | " leaves an empty
    // holding, which fails above.
    text.remove_prefix(bar + 3);
  }
}

// The text up to the next blank, which is taken too; the rest must follow.
std::string_view TakeWord(std::string_view& text) {
  const std::size_t blank = text.find(' ');
  // The top test must be followed by a blank and more text, so "top A" at the very end of a row
  // fails.
  if (blank == std::string_view::npos) Fail("the row ends before its result");
  const std::string_view word = text.substr(0, blank);
  text.remove_prefix(blank + 1);
  return word;
}

}  // namespace

// The parts are kept apart from what() so the generator can print "file:line: error: message".
TRaspNotationError::TRaspNotationError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
      File(file),
      Line(line),
      Message(message) {}

// The parts are read in one fixed order: outstanding test, situation, top test, arrow, card,
// priority. Each may appear once. A part out of order is left unread and fails at the arrow, e.g.
// "lead {A 8} → Q".
TRaspRule ParseRaspRow(std::string_view row, int own) {
  TRaspRule rule;
  rule.Own = static_cast<int16_t>(own);
  std::string_view rest = row;

  // Outstanding test.
  if (Take(rest, NotEqual)) {
    // Not-void is the only form after "≠": it must be "≠{} ".
    if (!Take(rest, "{} ")) Fail(std::string("'") + std::string(NotEqual) + "' must be followed by '{}'");
    rule.OutKind = TOutTestKind::NotVoid;
  } else if (rest.starts_with('{') || rest.starts_with('[')) {
    const char close = rest[0] == '{' ? '}' : ']';
    // The first closing bracket ends the test; the notation puts no brackets inside holdings or
    // counts.
    const std::size_t end = rest.find(close);
    if (end == std::string_view::npos) Fail(std::string("'") + close + "' is missing");
    // The text between the brackets: "{A 8}" gives "A 8".
    const std::string_view inner = rest.substr(1, end - 1);
    if (close == '}')
      ParseHoldings(inner, rule);
    else
      ParseCount(inner, rule);
    rest.remove_prefix(end + 1);
    if (!Take(rest, " ")) Fail("a blank must follow the outstanding test");
  }

  // Situation.
  if (Take(rest, "lead "))
    rule.Situation = TSituation::Lead;
  else if (Take(rest, "follow "))
    rule.Situation = TSituation::Follow;

  // Top test.
  if (Take(rest, std::string("top") + std::string(NotEqual) + "# ")) {
    rule.TopKind = TTopTestKind::NotHash;
  } else if (Take(rest, "top ")) {
    const std::string_view what = TakeWord(rest);
    rule.TopKind = TTopTestKind::Is;
    if (what == "#") {
      // "#" is stored as SuitNone. RaspTopCard puts SuitNone first in the code when no card of the
      // suit to follow is on the table.
      rule.TopChar = SuitNone;
    } else {
      const int v = RankOfName(what);
      if (v == 0) Fail("unknown top card '" + std::string(what) + "'");
      rule.TopChar = RankChars[v];
    }
  }

  // Result.
  if (!Take(rest, std::string(Arrow) + " ")) Fail("unknown test or missing '" + std::string(Arrow) + "'");
  if (Take(rest, NoCardText)) {
    // RaspNoCard is accepted here in any block; ParseRaspRuleFile then allows it only under the
    // void heading.
    rule.Card = RaspNoCard;
  } else {
    const std::size_t blank = rest.find(' ');
    const std::string_view name = rest.substr(0, blank);
    const int v = RankOfName(name);
    if (v == 0) Fail("unknown card '" + std::string(name) + "'");
    rule.Card = RankChars[v];
    // Only the name is taken, so " pN" or nothing is left for the checks below.
    rest.remove_prefix(name.size());
  }
  if (Take(rest, " p")) {
    const int p = TakeDigit(rest);
    // TakeDigit already keeps p at 0..9, so only the upper bound needs a check.
    if (p > 6) Fail("a priority must lie between 0 and 6");
    rule.Priority = static_cast<int8_t>(p);
  }
  // Trailing text of any kind fails, e.g. a second priority or a word after the card.
  if (!rest.empty()) Fail("unexpected '" + std::string(rest) + "' at the end of the row");
  return rule;
}

std::vector<TRaspParsedBlock> ParseRaspRuleFile(std::string_view text, const std::string& fileName) {
  std::vector<TRaspParsedBlock> blocks;
  std::set<int> seen;
  // Every line is counted, blank and comment lines too, so messages point at the real line of the
  // file.
  int lineNo = 0;
  // This is called when a new heading opens and once at the end of the text. It faults the block
  // just finished if it has no rows, naming that block's heading line.
  auto closeBlock = [&]() {
    if (!blocks.empty() && blocks.back().Rows.empty())
      throw TRaspNotationError(fileName, blocks.back().Line, "the block has no rows");
  };
  while (!text.empty()) {
    ++lineNo;
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    // A CR left over from a CRLF line ending is dropped, so such files read the same.
    if (line.ends_with('\r')) line.remove_suffix(1);

    // A comment must start in the first column; an indented '#' line is read as a row and fails.
    if (line.empty() || line[0] == '#') continue;
    // The tab test comes before the blank-only skip, so a line holding only a tab fails instead of
    // being skipped.
    if (line.find('\t') != std::string_view::npos)
      throw TRaspNotationError(fileName, lineNo, "a tab; indent rows with blanks");
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;
    if (line.ends_with(' ') || line.ends_with('\t'))
      throw TRaspNotationError(fileName, lineNo, "a blank at the end of the line");

    // A line that does not start with a blank is a heading; every row is indented.
    if (line[0] != ' ') {
      // The heading of a block: its own holding and a colon.
      if (!line.ends_with(':'))
        throw TRaspNotationError(fileName, lineNo, "a holding heading must end with ':'");
      const std::string_view name = line.substr(0, line.size() - 1);
      Byte mask = 0;
      if (name != "void") {
        try {
          mask = ParseRanks(name);
        } catch (const std::invalid_argument& e) {
          throw TRaspNotationError(fileName, lineNo, e.what());
        }
        // The empty name of a bare ":" line parses to mask 0 and is rejected, so the void has the
        // one spelling "void".
        if (mask == 0) throw TRaspNotationError(fileName, lineNo, "the void is written 'void'");
      }
      const int own = HoldingIndexFromMask(mask);
      // Holding indexes seen in this file; the generator checks the order across files.
      if (!seen.insert(own).second)
        throw TRaspNotationError(fileName, lineNo, "the holding has a block already");
      // The block being closed must be checked before the new one is pushed, as closeBlock looks
      // at the last block.
      closeBlock();
      blocks.push_back({own, mask, lineNo, {}});
      continue;
    }

    // A row: indented by blanks under its block.
    if (blocks.empty()) throw TRaspNotationError(fileName, lineNo, "a row before any holding heading");
    // The indent depth is free; every leading blank is stripped.
    const std::string_view row = line.substr(line.find_first_not_of(' '));
    TRaspRule rule;
    try {
      rule = ParseRaspRow(row, blocks.back().Own);
    } catch (const std::invalid_argument& e) {
      throw TRaspNotationError(fileName, lineNo, e.what());
    }
    // OwnMask 0 marks the void block.
    if (rule.Card == RaspNoCard && blocks.back().OwnMask != 0)
      throw TRaspNotationError(fileName, lineNo, "only the void may have no card");
    blocks.back().Rows.push_back(rule);
  }
  closeBlock();
  return blocks;
}

Byte ParseRaspHolding(std::string_view text) { return ParseRanks(text); }

std::string FormatRaspHolding(Byte mask) {
  std::string text;
  // Ranks are written from high to low, the order ParseRanks demands: 200 gives "A K 10", and 0
  // gives "".
  for (int v = 8; v >= 1; --v)
    if (mask & (1u << (v - 1))) {
      if (!text.empty()) text += ' ';
      text += RankNames[v];
    }
  return text;
}

// The parts are written in the order ParseRaspRow reads them, with the spellings it accepts. Own
// is not written, as the block heading carries it.
std::string FormatRaspRow(const TRaspRule& rule) {
  std::string text;
  // A fold: each argument is added to text in turn, whether char, string or string_view.
  auto append = [&text](const auto&... parts) { (text += ... += parts); };
  switch (rule.OutKind) {
    case TOutTestKind::None:
      break;
    case TOutTestKind::Equal:
      append('{', FormatRaspHolding(rule.OutMask), "} ");
      break;
    case TOutTestKind::NotVoid:
      append(NotEqual, "{} ");
      break;
    case TOutTestKind::CardCount:
      append('[', std::to_string(rule.MinCards));
      // Min 2 and Max 8 give "[2+ cards] ", 4 and 5 give "[4-5 cards] ", and 8 and 8 give "[8
      // cards] ".
      if (rule.MaxCards == 8 && rule.MinCards < 8)
        append('+');
      else if (rule.MaxCards != rule.MinCards)
        append('-', std::to_string(rule.MaxCards));
      append(rule.MinCards == 1 && rule.MaxCards == 1 ? " card] " : " cards] ");
      break;
    case TOutTestKind::OneOf:
      append('{');
      for (int i = 0; i < rule.OutListCount; ++i) {
        if (i > 0) append(" | ");
        append(FormatRaspHolding(rule.OutList[i]));
      }
      append("} ");
      break;
  }
  if (rule.Situation == TSituation::Lead) append("lead ");
  if (rule.Situation == TSituation::Follow) append("follow ");
  if (rule.TopKind == TTopTestKind::NotHash) append("top", NotEqual, "# ");
  if (rule.TopKind == TTopTestKind::Is)
    append("top ", rule.TopChar == SuitNone ? std::string_view("#") : RankNameOfChar(rule.TopChar), ' ');
  append(Arrow, ' ', rule.Card == RaspNoCard ? NoCardText : RankNameOfChar(rule.Card));
  if (rule.Priority != RaspNoPriority) append(" p", std::to_string(rule.Priority));
  return text;
}
