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
  // The text after the last '/' before the final one goes.
  const size_t cut = dir.size() > 1 ? dir.rfind('/', dir.size() - 2) : UText::npos;
  return cut == UText::npos ? dir : dir.substr(0, cut + 1);
}
