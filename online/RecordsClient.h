// The records server's client: the four blocking requests of the world top
// ten, the own places, the chat board and a new record. Every request goes
// to the one address the caller passes (TopTenAddr); with an empty address
// none is made and each fails at once. Each waits at most its time-out
// (platform/Http.h); a caller uses a result only when ok is true.
//
// The types and the reply grammars are in online/RecordsReply.h.
#pragma once

#include <cstdint>

#include "online/RecordsReply.h"

// How many results the server holds for this game (form field rgid).
int32_t QueryRecordCount(const AnsiText& url, bool& ok);

// The list of game gid (form field gid): GameId for the world top ten,
// ChatGameId for the chat board. Ten empty entries when the request fails.
TZorRecordList LoadWorldTopTen(const AnsiText& url, int32_t gid, bool& ok);

// The places of this player's own results in the world top ten.
TZorRecordList LoadOwnRecords(const AnsiText& url, const AnsiText& nick, const AnsiText& city, bool& ok);

// Posts one record; gives the number the server answers with (for a score
// of the world top ten, its place). 0 when the request fails, -1 when the
// reply holds no number.
int32_t SendWorldRecord(const AnsiText& url, const AnsiText& nick, const AnsiText& city, const AnsiText& country,
                        const AnsiText& r7, int32_t score, int32_t gid, const AnsiText& r9, const AnsiText& r10,
                        bool& ok);
