#!/usr/bin/env bash
# The check of file-local names on small trees of its own: it passes a tree
# whose sources keep distinct names to themselves (and share the names of
# members, macros, overloads in one source, locals and names in comments
# and strings), and fails, naming the target and both places, on two
# sources of one library or test executable that keep one function name,
# static or in an anonymous namespace, wherever the sources stand.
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
// int Twin(int v) in a comment
const char* kText = "int Twin(int v) { }";
int Rank(char c) { return c; }
int Rank(int c) { return c; }
struct TLocal {
  int Size() const { return 1; }
};
}  // namespace
int TCard::Size() const { return 2; }
int Exported(int v) { return v; }
EOF
cat >"$work/tree/rules/Score.cpp" <<'EOF'
namespace {
int Suit(char c) {
  auto Rank = [](int v) { return v; };
  return Rank(c);
}
struct TOther {
  int Size() const { return 3; }
};
}  // namespace
static int Cost(int v) { return v; }
int Exported2(int v) { return v; }
EOF
cat >"$work/tree/table/Decor.cpp" <<'EOF'
namespace {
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
twin table/Panels.cpp 'namespace {\nint Round(double v) { return v; }\n}  // namespace\n' morv_table Round table/Decor.cpp:2
twin table/Panels.cpp '\nstatic int Round(int v) { return v; }\n' morv_table Round table/Decor.cpp:2
twin rules/Cards.cpp '\nnamespace {\nnamespace inner {\ntemplate <typename T>\nT Cost(T v,\n       T w) {\n  return v;\n}\n}\n}\n' morv_rules Cost rules/Score.cpp:10
twin rules/Score.cpp '\nnamespace {\nconstexpr int Rank(char c) { return c; }\n}\n' morv_rules Rank rules/Cards.cpp:6
twin tests/table/PanelsTest.cpp 'namespace {\nint Near(int v) { return v + 1; }\n}\n' table_tests Near tests/table/DecorTest.cpp:3

[ "$failures" -eq 0 ] && echo "file-local names check: all cases as expected"
exit $((failures != 0))
