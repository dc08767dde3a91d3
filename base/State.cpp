#include "base/State.h"

void SetDefaultOptions() {
  // NetGame and the caption style reset with the rest; the reader of the
  // settings file overwrites whatever the file gives.
  Options = TOptions{};
}
