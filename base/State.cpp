#include "base/State.h"

void SetDefaultOptions() {
  // NetGame and the caption style reset with the rest; the reader of the
  // settings file overwrites whatever the file gives.
  Options = TOptions{};
}

UText ParentOfExeDir() {
  if (ExeDir.empty()) return UText();
  UText dir = ExeDir;
  if (dir.back() != '/') dir += '/';
  const size_t previous = dir.size() >= 2 ? dir.rfind('/', dir.size() - 2) : UText::npos;
  return previous == UText::npos ? dir : dir.substr(0, previous + 1);
}
