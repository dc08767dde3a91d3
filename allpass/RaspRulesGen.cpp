// Build tool: compiles the all-pass rule files into the constant rule table.
//
//   morv_rasp_rules_gen OUTPUT.cpp RULEFILE...
//
// The rule files are read in the order given, which is table order: their
// blocks must come in ascending order of the own holding's index over all the
// files. Any fault stops the build with "file:line: error: ..." on stderr and
// leaves no output behind.
#include <cstdio>
#include <string>
#include <vector>

#include "allpass/RaspNotation.h"
#include "base/FileIO.h"

namespace {

std::string CharLiteral(char c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "'\\x%02X'", static_cast<unsigned char>(c));
  return buf;
}

const char* OutKindName(TOutTestKind kind) {
  switch (kind) {
    case TOutTestKind::None: return "TOutTestKind::None";
    case TOutTestKind::Equal: return "TOutTestKind::Equal";
    case TOutTestKind::NotVoid: return "TOutTestKind::NotVoid";
    case TOutTestKind::CardCount: return "TOutTestKind::CardCount";
    case TOutTestKind::OneOf: return "TOutTestKind::OneOf";
  }
  return "";
}

const char* SituationName(TSituation situation) {
  switch (situation) {
    case TSituation::None: return "TSituation::None";
    case TSituation::Lead: return "TSituation::Lead";
    case TSituation::Follow: return "TSituation::Follow";
  }
  return "";
}

const char* TopKindName(TTopTestKind kind) {
  switch (kind) {
    case TTopTestKind::None: return "TTopTestKind::None";
    case TTopTestKind::Is: return "TTopTestKind::Is";
    case TTopTestKind::NotHash: return "TTopTestKind::NotHash";
  }
  return "";
}

std::string RowInitializer(const TRaspRule& r) {
  std::string list;
  for (int i = 0; i < RaspMaxOutList; ++i) {
    if (i > 0) list += ", ";
    list += std::to_string(r.OutList[i]);
  }
  return std::string("{") + std::to_string(r.Own) + ", " + OutKindName(r.OutKind) + ", " + std::to_string(r.OutMask) +
         ", " + std::to_string(r.MinCards) + ", " + std::to_string(r.MaxCards) + ", " +
         std::to_string(r.OutListCount) + ", {" + list + "}, " + SituationName(r.Situation) + ", " +
         TopKindName(r.TopKind) + ", " + CharLiteral(r.TopChar) + ", " + CharLiteral(r.Card) + ", " +
         std::to_string(r.Priority) + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp RULEFILE...\n", argv[0]);
    return 2;
  }
  std::string rows;
  std::vector<std::pair<int, int>> blockAt(257, {0, 0});
  int count = 0;
  int lastOwn = 0;
  try {
    for (int a = 2; a < argc; ++a) {
      const std::string file = argv[a];
      const auto text = ReadFileBytes(file);
      if (!text) throw TRaspNotationError(file, 0, "cannot read the file");
      for (const TRaspParsedBlock& block : ParseRaspRuleFile(*text, file)) {
        if (block.Own <= lastOwn)
          throw TRaspNotationError(file, block.Line,
                                   "the holding stands out of table order (blocks go by rising holding index)");
        lastOwn = block.Own;
        const std::string name = block.OwnMask == 0 ? "void" : FormatRaspHolding(block.OwnMask);
        rows += "    // " + name + "\n";
        for (const TRaspRule& rule : block.Rows) rows += "    " + RowInitializer(rule) + ",\n";
        blockAt[block.Own] = {count, static_cast<int>(block.Rows.size())};
        count += static_cast<int>(block.Rows.size());
      }
    }
  } catch (const TRaspNotationError& e) {
    std::fprintf(stderr, "%s:%d: error: %s\n", e.File.c_str(), e.Line, e.Message.c_str());
    return 1;
  }
  if (count == 0) {
    std::fprintf(stderr, "error: the rule files hold no rows\n");
    return 1;
  }

  std::string out =
      "// Made by the build from allpass/rules/*.txt (morv_rasp_rules_gen); do not edit.\n"
      "#include \"allpass/RaspRules.h\"\n\n"
      "namespace {\n\n"
      "constexpr TRaspRule Rows[" + std::to_string(count) + "] = {\n" + rows + "};\n\n"
      "}  // namespace\n\n"
      "const std::span<const TRaspRule> RaspRules{Rows};\n\n"
      "const std::array<TRaspBlock, 257> RaspBlocks = {{\n";
  for (int h = 0; h <= 256; ++h)
    out += "    {" + std::to_string(blockAt[h].first) + ", " + std::to_string(blockAt[h].second) + "},\n";
  out += "}};\n";
  if (!WriteFileAtomic(argv[1], out)) {
    std::fprintf(stderr, "%s: error: cannot write the file\n", argv[1]);
    return 1;
  }
  return 0;
}
