/*
 * Wraps the statistics server's requests. Each send builds its form body with the StatReplies
 * builders and goes through PostStatus, which posts it raw and counts it as a success only when
 * the transfer worked and the status reply reads "ok". The world totals post gid as a form field
 * and parse the reply. ReportStart and ReportSeries fix the address and the game to StatAddr and
 * GameId.
 */
#include "online/StatClient.h"

#include <string>

#include "base/State.h"
#include "platform/Http.h"

namespace {

bool PostStatus(const AnsiText& url, const AnsiText& body, bool& ok) {
  // ok is cleared first, so an empty address or a failed post leaves it false.
  ok = false;
  if (url.empty()) return ok;
  const THttpResult reply = HttpPostRaw(url, body, FormContentType, HttpReadTimeoutMs);
  ok = reply.Ok && StatusReplyOk(reply.Body);
  return ok;
}

}  // namespace

TZorStat GetWorldStat(const AnsiText& url, int gid, bool& ok) {
  TZorStat stat;
  stat.GID = gid;
  // Cleared before the empty check, so an early return leaves ok false and stat holding only GID.
  ok = false;
  if (url.empty()) return stat;
  const THttpResult reply = HttpPostForm(url, {{"gid", std::to_string(gid)}}, HttpReadTimeoutMs);
  if (!reply.Ok) return stat;
  ok = ParseWorldStat(reply.Body, stat);
  return stat;
}

bool SendStartStat(const AnsiText& url, int gid, int32_t stat1, int32_t stat2, bool& ok) {
  return PostStatus(url, StartStatBody(gid, stat1, stat2), ok);
}

bool SendLikeStat(const AnsiText& url, int gid, int32_t stat3, const AnsiText& stat4, bool& ok) {
  return PostStatus(url, LikeStatBody(gid, stat3, stat4), ok);
}

bool SendGameStat(const AnsiText& url, int gid, const LongInt12& r, bool& ok) {
  return PostStatus(url, GameStatBody(gid, r), ok);
}

bool ReportStart(int stat1, int stat2) {
  bool ok = false;
  return SendStartStat(StatAddr, GameId, stat1, stat2, ok);
}

void ReportSeries(const LongInt12& r) {
  // ReportStart has no check like this one; its empty address is caught inside PostStatus.
  if (StatAddr.empty()) return;
  bool ok = false;
  SendGameStat(StatAddr, GameId, r, ok);
}
