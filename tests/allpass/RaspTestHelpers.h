// Small helpers shared by the all-pass rule tests: holdings and ranks written
// as in the rule files ("A K 10", "J", "void").
#pragma once

#include <string>
#include <string_view>

#include "allpass/RaspNotation.h"
#include "allpass/RaspRules.h"
#include "rules/HoldingTable.h"

inline Byte MaskOf(std::string_view holding) {
  return holding == "void" ? 0 : ParseRaspHolding(holding);
}

inline int IndexOf(std::string_view holding) { return HoldingIndexFromMask(MaskOf(holding)); }

// The rank character of a rank name; "##" names no card.
inline char RankCharOf(std::string_view name) {
  if (name == "##") return '\0';
  const Byte mask = ParseRaspHolding(name);
  for (int v = 1; v <= 8; ++v)
    if (mask == (1u << (v - 1))) return RankChars[v];
  return '\0';
}

inline std::string NameOfOwn(int own) {
  return own == HoldingVoid ? "void" : FormatRaspHolding(HoldingTable[own].Mask);
}
