// The notation of the all-pass rule files (allpass/rules/*.txt): reading a
// file into blocks of rows, and writing a row back in the same notation.
//
// Used at build time by the table generator and by the tests; the program
// itself carries the compiled table only. Text is UTF-8 (the notation uses
// "≠" and "→"); card ranks come out as the 1251 rank characters of TStr2.
//
// A file holds blocks. A block is a line with its own holding and a colon
// ("A K 10:" or "void:"), followed by its rows, one indented row per line, in
// table order. Blank lines and lines starting with '#' are ignored. A row is
//   [outstanding test] [lead|follow] [top test] → card [pN]
// with the outstanding test one of {A 8}, {} (void), ≠{} (not void),
// {A K | A Q} (one of these), [5 cards], [4-5 cards], [2+ cards], [1 card];
// the top test "top X" (X a rank or #) or "top≠#"; the card a rank or
// "(no card)" (the void suit only); pN a priority 0..6. Ranks are
// 7 8 9 10 J Q K A, written from high to low.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "allpass/RaspRules.h"

// A fault in a rule file. what() reads "file:line: message".
class TRaspNotationError : public std::runtime_error {
 public:
  TRaspNotationError(const std::string& file, int line, const std::string& message);
  std::string File;
  int Line = 0;
  std::string Message;
};

// One block of a rule file: the own holding and its rows in file order.
struct TRaspParsedBlock {
  int Own = 0;        // holding index
  Byte OwnMask = 0;   // its ranks
  int Line = 0;       // the line of its heading
  std::vector<TRaspRule> Rows;
};

// Reads a whole rule file. Throws TRaspNotationError naming the file and the
// line of the first fault: an unknown form, a ranks list out of order, a row
// outside any block, a block without rows, a holding named twice.
std::vector<TRaspParsedBlock> ParseRaspRuleFile(std::string_view text, const std::string& fileName);

// One row of the block of own holding index own; throws std::invalid_argument
// with a message (no file or line) for anything that is not a row.
TRaspRule ParseRaspRow(std::string_view row, int own);

// The ranks of a holding written high to low ("A K 10"; "" is the void);
// throws std::invalid_argument otherwise.
Byte ParseRaspHolding(std::string_view text);

// A holding's ranks in the notation, high to low ("A K 10"); "" for the void.
std::string FormatRaspHolding(Byte mask);

// A row in the notation, exactly as a rule file writes it.
std::string FormatRaspRow(const TRaspRule& rule);
