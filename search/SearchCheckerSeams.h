// The seams of the search's thread checker: three calls the search by values
// makes only where MORV_SEARCH_CHECKER is defined, which is in the checker
// of tests/search alone (built with ThreadSanitizer from the search's
// sources), never in the program or its other tests. There the checker
// holds a helper at a chosen moment and looks into the bounds table as a
// search reads it.
#pragma once

#include <cstdint>
#include <functional>

namespace SearchCheckerSeams {

// Called by a helper just before it writes a bound to the bounds table of
// the search it helps: the bound's key and discard mark, and that search's
// number. It may hold the helper there.
inline void (*BeforeHelperStore)(uint64_t key, uint64_t mark, uint64_t search) = nullptr;

// Called by a search that started helpers, just before it tells them to
// stop and closes their share. It may hold the search there.
inline void (*BeforeHelpersStop)() = nullptr;

// Called as a search by values starts, with its number in the bounds table
// and whether that table, as the search reads it, holds a bound of this
// number for a key and discard mark.
using THolds = std::function<bool(uint64_t key, uint64_t mark)>;
inline void (*AtSearchStart)(uint64_t search, const THolds& holds) = nullptr;

}  // namespace SearchCheckerSeams
