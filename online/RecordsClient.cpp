/*
 * Every public function first clears ok and turns an empty address into an immediate failure,
 * without any request. It then posts either a form or a raw body with a time-out and hands the
 * reply to one of two helpers: NumberReply for the numeric replies, RecordsReply for the lists.
 */
#include "online/RecordsClient.h"

#include <string>

#include "platform/Http.h"

namespace {

// The requests that name no read time-out of their own still wait no
// longer than the ordinary time-out.
constexpr int kPlainTimeoutMs = HttpDefaultTimeoutMs;

// The failure value is returned only when the request succeeded but its body holds no number; a
// failed request always gives 0. For example, SendWorldRecord passes -1, so a failed post gives 0
// and an unreadable reply -1, both with ok false.
int32_t NumberReply(const THttpResult& r, int32_t failure, bool& ok) {
  ok = false;
  if (!r.Ok) return 0;
  const auto number = ParseNumberReply(r.Body);
  if (!number) return failure;
  ok = true;
  return *number;
}

// A failed request still gives ten empty entries of gid, so the result is always a full list.
TZorRecordList RecordsReply(const THttpResult& r, int32_t gid, bool& ok) {
  if (!r.Ok) {
    ok = false;
    return EmptyRecordList(gid);
  }
  return ParseRecordsReply(r.Body, gid, ok);
}

}  // namespace

int32_t QueryRecordCount(const AnsiText& url, bool& ok) {
  ok = false;
  if (url.empty()) return 0;
  // The count asks with form field rgid, not gid, and waits only the ordinary time-out.
  return NumberReply(HttpPostForm(url, {{"rgid", std::to_string(GameId)}}, kPlainTimeoutMs), 0, ok);
}

TZorRecordList LoadWorldTopTen(const AnsiText& url, int32_t gid, bool& ok) {
  ok = false;
  if (url.empty()) return EmptyRecordList(gid);
  return RecordsReply(HttpPostForm(url, {{"gid", std::to_string(gid)}}, HttpReadTimeoutMs), gid, ok);
}

TZorRecordList LoadOwnRecords(const AnsiText& url, const AnsiText& nick, const AnsiText& city, bool& ok) {
  ok = false;
  if (url.empty()) return EmptyRecordList(GameId);
  // OwnRecordsBody always names GameId, so this cannot load the own places of another game such as
  // the chat board.
  return RecordsReply(HttpPostRaw(url, OwnRecordsBody(nick, city), FormContentType, HttpReadTimeoutMs), GameId, ok);
}

int32_t SendWorldRecord(const AnsiText& url, const AnsiText& nick, const AnsiText& city, const AnsiText& country,
                        const AnsiText& r7, int32_t score, int32_t gid, const AnsiText& r9, const AnsiText& r10,
                        bool& ok) {
  ok = false;
  if (url.empty()) return 0;
  const AnsiText body = WorldRecordBody(nick, city, country, r7, score, gid, r9, r10);
  return NumberReply(HttpPostRaw(url, body, FormContentType, kPlainTimeoutMs), -1, ok);
}
