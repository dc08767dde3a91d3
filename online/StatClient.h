// The statistics server: the world totals, the start report, the like vote
// and a series result, each one blocking POST with a time-out and the
// program's User-Agent. An empty address makes no request and fails. No
// message is shown: the callers show "No Connect" or ignore the result.
//
// The requests touch no window, so the start report can run on a thread of
// its own.
#pragma once

#include <cstdint>

#include "base/Text1251.h"
#include "online/StatReplies.h"

// The world totals of game gid; ok false when the request failed or a
// number did not read (the fields read before stay in the result).
TZorStat GetWorldStat(const AnsiText& url, int gid, bool& ok);

// Each gives and stores in ok whether the server answered "ok".
bool SendStartStat(const AnsiText& url, int gid, int32_t stat1, int32_t stat2, bool& ok);
bool SendLikeStat(const AnsiText& url, int gid, int32_t stat3, const AnsiText& stat4, bool& ok);
bool SendGameStat(const AnsiText& url, int gid, const LongInt12& r, bool& ok);

// What the main window sends, to the address of the settings (StatAddr)
// with this game's number: the start report (called off the window thread
// once the site page, when one is asked, has answered or failed; StatAddr
// is set before that thread starts and not changed after), and a finished
// series' values, which are sent only when an address is set.
bool ReportStart(int stat1, int stat2);
void ReportSeries(const LongInt12& r);
