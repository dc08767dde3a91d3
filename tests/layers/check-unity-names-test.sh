#!/usr/bin/env bash
# The check of file-local names on small trees of its own: it passes a tree
# whose sources keep distinct names to themselves (and share the names of
# members, macros, overloads in one source, locals, a scoped enumeration's
# values, one namespace's short name and names in comments and strings),
# and fails, naming the target and both places, on two sources of one
# library or test executable that keep one name to themselves: a function,
# a constant, a variable, a type, an alias or an unscoped enumeration's
# value, static, const or in an anonymous namespace, wherever the sources
# stand.
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/tree"/{rules,table,tests/table,bench}
cat >"$work/tree/rules/CMakeLists.txt" <<'EOF'
add_library(morv_rules STATIC
  Cards.cpp
  Score.cpp  # a comment Other.cpp
)
EOF
cat >"$work/tree/table/CMakeLists.txt" <<'EOF'
add_library(morv_table STATIC Decor.cpp Panels.cpp)
EOF
cat >"$work/tree/tests/table/CMakeLists.txt" <<'EOF'
morv_add_qt_test(table_tests
  DecorTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/table/PanelsTest.cpp
)
EOF
# Sources compiled one by one may keep one name.
cat >"$work/tree/bench/CMakeLists.txt" <<'EOF'
set(CMAKE_UNITY_BUILD OFF)
add_executable(solve solve.cpp other.cpp)
EOF
cat >"$work/tree/rules/Cards.cpp" <<'EOF'
#include "rules/Cards.h"
#define HELPER(x) x
namespace {
namespace fs = std::filesystem;
// int Twin(int v) in a comment
const char* kText = "int Twin(int v) { }";
int Rank(char c) { return c; }
int Rank(int c) { return c; }
struct TLocal {
  static constexpr int kWidth = 1;
  using TSize = int;
  int Size() const { return 1; }
};
enum TSide { Left, Right = 2 };
enum class TWay : int { Up, Down };
using TRow = std::array<int, 3>;
const QColor kRed(255, 0, 0), kNavy(0, 0, 128);
QString gLast;
typedef void (*THook)(int);
}  // namespace
constexpr int kRowHeight = 24;
int TCard::Size() const { return 2; }
int Exported(int v) { return v; }
EOF
cat >"$work/tree/rules/Score.cpp" <<'EOF'
namespace {
namespace fs = std::filesystem;
int Suit(char c) {
  constexpr int kRowHeight = 20;
  auto Rank = [](int v) { return v + kRowHeight; };
  return Rank(c);
}
struct TOther {
  static constexpr int kWidth = 2;
  using TSize = long;
  enum { Left };
  int Size() const { return 3; }
};
enum class TStep { Up, Right };
const std::array<int, 2> kPair{1, 2};
}  // namespace
static int Cost(int v) { return v; }
int Exported2(int v) { return v; }
EOF
cat >"$work/tree/table/Decor.cpp" <<'EOF'
namespace {
constexpr int kRowHeight = 24;
using TCells = std::vector<int>;
int Round(long double v) {
  return static_cast<int>(v);
}
}  // namespace
EOF
cat >"$work/tree/table/Panels.cpp" <<'EOF'
namespace table {
int Place(int v) { return v; }
}
EOF
# Two test sources, each with a test (a macro) and a helper of its own.
for pair in Decor:Near Panels:Far; do
  printf 'namespace {\nTEST(%s, Works) { EXPECT_EQ(1, 1); }\nint %s(int v) { return v; }\n}  // namespace\n' \
    "${pair%%:*}" "${pair#*:}" >"$work/tree/tests/table/${pair%%:*}Test.cpp"
done
printf 'namespace {\nconst char* const kName = "a";\n}\n' >>"$work/tree/tests/table/DecorTest.cpp"
printf 'namespace {\nint Twin() { return 1; }\n}\n' >"$work/tree/bench/solve.cpp"
printf 'namespace {\nint Twin() { return 2; }\n}\n' >"$work/tree/bench/other.cpp"
if ! out=$("$check" "$work/tree" 2>&1); then
  echo "FAILED: a tree without twins should pass, said: $out"
  failures=$((failures + 1))
fi

# Each case: a source given a function its target's other source keeps too.
twin() {  # file, text, target, name, the other place
  rm -rf "$work/bad" && cp -r "$work/tree" "$work/bad"
  printf '%b' "$2" >>"$work/bad/$1"
  out=$("$check" "$work/bad" 2>&1)
  rc=$?
  if [ "$rc" -ne 1 ] || ! grep -q "^$3: $4 is kept by .*$5.* and \|^$3: $4 is kept by .* and .*$5" <<<"$out" ||
     ! grep -q "$1" <<<"$out"; then
    echo "FAILED: $1 keeping $4 should fail in $3 beside $5 (exit $rc), said: $out"
    failures=$((failures + 1))
  fi
}
twin table/Panels.cpp 'namespace {\nint Round(double v) { return v; }\n}  // namespace\n' morv_table Round table/Decor.cpp:4
twin table/Panels.cpp '\nstatic int Round(int v) { return v; }\n' morv_table Round table/Decor.cpp:4
twin rules/Cards.cpp '\nnamespace {\nnamespace inner {\ntemplate <typename T>\nT Cost(T v,\n       T w) {\n  return v;\n}\n}\n}\n' morv_rules Cost rules/Score.cpp:17
twin rules/Score.cpp '\nnamespace {\nconstexpr int Rank(char c) { return c; }\n}\n' morv_rules Rank rules/Cards.cpp:7
twin tests/table/PanelsTest.cpp 'namespace {\nint Near(int v) { return v + 1; }\n}\n' table_tests Near tests/table/DecorTest.cpp:3
# Constants, variables, types, aliases and unscoped enumerators.
twin table/Panels.cpp 'namespace {\nconstexpr int kRowHeight = 20;\n}\n' morv_table kRowHeight table/Decor.cpp:2
twin table/Panels.cpp 'namespace {\nusing TCells = std::vector<long>;\n}\n' morv_table TCells table/Decor.cpp:3
twin table/Panels.cpp 'typedef std::vector<long> TCells;\n' morv_table TCells table/Decor.cpp:3
twin rules/Score.cpp 'static const int kRowHeight = 22;\n' morv_rules kRowHeight rules/Cards.cpp:21
twin rules/Score.cpp 'namespace {\nstruct TLocal {\n  int Width;\n};\n}\n' morv_rules TLocal rules/Cards.cpp:9
twin rules/Score.cpp 'namespace {\nenum class TSide { Top };\n}\n' morv_rules TSide rules/Cards.cpp:14
twin rules/Score.cpp 'namespace {\nenum TTurn : int {\n  Up = 1,\n  Right = (2, 3)\n};\n}\n' morv_rules Right rules/Cards.cpp:14
twin rules/Score.cpp 'namespace {\ntemplate <typename T>\nusing TRow = std::array<T, 3>;\n}\n' morv_rules TRow rules/Cards.cpp:16
twin rules/Score.cpp 'namespace {\nQString gLast;\n}\n' morv_rules gLast rules/Cards.cpp:18
twin rules/Cards.cpp 'namespace {\nstd::array<int, 2> kPair = {3, 4};\n}\n' morv_rules kPair rules/Score.cpp:15
twin rules/Score.cpp 'namespace {\nconst QColor kBlue(0, 0, 255), kNavy(0, 0, 127);\n}\n' morv_rules kNavy rules/Cards.cpp:17
twin rules/Score.cpp 'namespace {\nnamespace fs = boost::filesystem;\n}\n' morv_rules fs rules/Cards.cpp:4
twin rules/Score.cpp 'namespace {\nvoid (*THook)(long) = nullptr;\n}\n' morv_rules THook rules/Cards.cpp:19
twin tests/table/PanelsTest.cpp 'namespace {\nconst char* const kName = "b";\n}\n' table_tests kName tests/table/DecorTest.cpp:6

[ "$failures" -eq 0 ] && echo "file-local names check: all cases as expected"
exit $((failures != 0))
