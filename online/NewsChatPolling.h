// The news and chat polling: whether the maker's news page announces an item
// newer than the one the player last opened, and whether the chat board has
// a message newer than the one he last knew of; the two indicators of the
// menu screen (the news and chat sirens, on a shelf in the large windows);
// and the news page opened from its siren.
//
// The checks never hold up the window: the request runs on a thread beside
// it and the answer is taken on the window thread. While a check runs, the
// same check asked again starts nothing.
#pragma once

#include <optional>

#include "base/Text1251.h"
#include "table/OpenersAndHooks.h"

// The news page (NewsPageCode) read for its "ZorNews" number: NewsNumber
// becomes that number (0 when the page cannot be read), and done hears
// whether it is above the number of ZorNewsZor.ini.
void CheckNews(TCheckDone done);

// The chat board read for its newest message number: the chat options are
// read from ZorChatZor.ini (made when missing), ChatTopNumber becomes the
// board's number (0 when the board cannot be read), ChatSeenNumber the
// file's, and done hears whether the board's is the higher.
void CheckChat(TCheckDone done);

// A check's request is on its way.
bool NewsCheckRunning();
bool ChatCheckRunning();

// The newest message number on the chat board at url, or nothing when the
// board cannot be read. Blocking: run beside the window.
std::optional<int32_t> ChatBoardTopNumber(const AnsiText& url);

// Places and draws the two indicators, each active or still: below the
// window scale 1.6 only an active siren is shown; from 1.6 on both stand on
// the shelf, on the table background, and only an active one moves.
void ShowNewsChatSignals(bool news, bool chat);

// The news siren: the news number stored as read, the news page opened in
// the browser (a web address only), the news siren off.
void OpenNewsPage();
