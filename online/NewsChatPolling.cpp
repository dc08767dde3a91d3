/*
 * Runs the news and chat checks and draws their sirens. Each check reads its address; with none it
 * answers at once as if nothing came back. Otherwise it marks itself running, fetches on a thread
 * beside the window, and returns a closure that clears the flag and passes the result to
 * NewsAnswer or ChatAnswer on the window thread. The answers set the shared numbers and chat
 * options, then tell done whether something newer arrived. ShowNewsChatSignals places the sirens
 * relative to the menu buttons, and OpenNewsPage turns the news siren off while keeping the chat
 * siren's state.
 */
#include "online/NewsChatPolling.h"

#include <QLabel>
#include <QPainter>

#include "base/Descramble.h"
#include "files/NewsChatFiles.h"
#include "base/Rounding.h"
#include "base/SiteInfo.h"
#include "base/State.h"
#include "base/Words.h"
#include "online/RecordsClient.h"
#include "platform/ExternalLink.h"
#include "platform/GifLabel.h"
#include "platform/Http.h"
#include "platform/ImageControl.h"
#include "platform/QtText.h"
#include "table/MainForm.h"
#include "shell/StartUp.h"
#include "table/TableDraw.h"
#include "ui/CanvasRoutines.h"
#include "ui/ProgramCursors.h"

namespace {

// Set before the thread starts and cleared only in the returned closure, so a second call while
// one runs returns without ever calling its done.
bool NewsRunning = false;
bool ChatRunning = false;


// The stored number is read before NewsNumber is overwritten, and the test is strict: a page
// number equal to the stored one reports nothing new, and an unreadable page (0) is above no
// stored number of 0 or more.
void NewsAnswer(const std::optional<std::string>& body, const TCheckDone& done) {
  const int32_t stored = ReadStoredNewsNumber();
  NewsNumber = body ? NewsNumberInPage(PageText(*body, true)) : 0;
  if (done) done(NewsNumber > stored);
}

// Both options are reset, then taken from the ini. Example: board top 57 and file 55 gives
// done(true); an unreadable board gives 0, which is never above a seen number of 0 or more.
void ChatAnswer(std::optional<int32_t> top, const TCheckDone& done) {
  ChatNewestAtBottom = 0;
  AutoChat = 0;
  const TChatIni ini = ReadChatIni();
  ChatNewestAtBottom = ini.NewestAtBottom ? 1 : 0;
  AutoChat = ini.AutoOpen ? 1 : 0;
  ChatTopNumber = top.value_or(0);
  ChatSeenNumber = ini.TopNumber;
  if (done) done(ChatTopNumber > ChatSeenNumber);
}

// An empty code gives an empty address, which CheckNews treats as no page.
AnsiText NewsPageAddress() {
  return NewsPageCode.empty() ? AnsiText() : DescrambleText(NewsPageCode, PromoScrambleKey);
}

// One siren: placed, loaded, shown; moving only when active (and pictures
// may move at all).
void ShowSiren(QLabel* siren, int left, int top, const char* picture, bool active, const TWordEntry& hint) {
  // Every siren is a 30 by 33 box; the picture animates only when active and GifOn is set.
  siren->setGeometry(left, top, 30, 33);
  ShowGifResource(siren, QLatin1String(picture), active && GifOn != 0, 0);
  siren->setToolTip(Q(LangText(hint)));
  SetControlCursor(siren, HandCursors[OwnCursor != 0 ? 1 : 0]);
  siren->show();
  siren->raise();
}

void HideSiren(QLabel* siren) {
  ClearGif(siren);
  siren->hide();
}

}  // namespace

void CheckNews(TCheckDone done) {
  if (NewsRunning) return;
  const AnsiText url = NewsPageAddress();
  if (url.empty()) {
    NewsAnswer(std::nullopt, done);
    return;
  }
  NewsRunning = true;
  // The address and done are captured by value because the lambda runs after CheckNews has
  // returned; the body is kept only when the reply is Ok.
  RunBesideWindow([url, done]() -> std::function<void()> {
    THttpResult reply = HttpGet(url, HttpDefaultTimeoutMs, THttpAgent::Plain);
    std::optional<std::string> body;
    if (reply.Ok) body = std::move(reply.Body);
    return [body = std::move(body), done] {
      NewsRunning = false;
      NewsAnswer(body, done);
    };
  });
}

void CheckChat(TCheckDone done) {
  if (ChatRunning) return;
  // The address is copied at call time, so the thread does not read TopTenAddr again.
  const AnsiText url = TopTenAddr;
  if (url.empty()) {
    ChatAnswer(std::nullopt, done);
    return;
  }
  ChatRunning = true;
  RunBesideWindow([url, done]() -> std::function<void()> {
    const std::optional<int32_t> top = ChatBoardTopNumber(url);
    return [top, done] {
      ChatRunning = false;
      ChatAnswer(top, done);
    };
  });
}

bool NewsCheckRunning() { return NewsRunning; }
bool ChatCheckRunning() { return ChatRunning; }

void ShowNewsChatSignals(bool news, bool chat) {
  if (!Form1) return;
  TForm1& f = *Form1;
  // m is midway between RxGIFAn2's left edge and Button6's right edge, and v is midway between
  // Button5's bottom and the window's bottom; both sirens are placed around this point.
  const double m = (f.RxGIFAn2->x() + f.Button6->x() + f.Button6->width()) / 2.0;
  const double v = (f.height() + f.Button5->y() + f.Button5->height()) / 2.0;
  if (ScaleFactor < 1.6) {
    f.ImNews->hide();
    // 16.5 is half the siren height of 33, so the siren is centred on v.
    const int top = RoundToInt(v - 16.5);
    // With m at 300, the news siren spans 260 to 290 and the chat siren spans 300 to 330: each is
    // 30 wide, and the two sit 10 apart.
    if (news)
      ShowSiren(f.RxGIFAnNews, RoundToInt(m - 15) - 25, top, "GSirenaB", true, TxtZorNewsHint);
    else
      HideSiren(f.RxGIFAnNews);
    if (chat)
      ShowSiren(f.RxGIFAnChat, RoundToInt(m - 15) + 15, top, "GSirenaR", true, TxtZorChatHint);
    else
      HideSiren(f.RxGIFAnChat);
  } else {
    // 110 and 62.5 are half of the shelf's 220 by 125, so the shelf is centred on (m, v).
    const int left = RoundToInt(m - 110), top = RoundToInt(v - 62.5);
    TImageControl& shelf = *f.ImNews;
    shelf.SetBounds(left, top, 220, 125);
    // The background is painted first, so the shelf and the icons are drawn over the table.
    PaintTableBackground(shelf);
    {
      QPainter p(&shelf.Picture);
      p.drawImage(0, 71, TablePicture(QStringLiteral("GPolkaNw")));
      p.drawImage(30, 20, TablePicture(QStringLiteral("GNews072")));
      p.drawImage(107, 22, TablePicture(QStringLiteral("GChat072")));
    }
    shelf.show();
    shelf.Refresh();
    // In this layout both sirens always show; the flag only decides whether each one moves.
    ShowSiren(f.RxGIFAnNews, left + 50, top + 55, "GSirenaB", news, TxtZorNewsHint);
    ShowSiren(f.RxGIFAnChat, left + 140, top + 55, "GSirenaR", chat, TxtZorChatHint);
  }
}

void OpenNewsPage() {
  // The news number is saved as read before the page opens, and the siren is turned off
  // immediately afterwards.
  SaveNewsIni();
  PlayOpenSound();
  const AnsiText url = NewsPageAddress();
  if (IsWebAddress(url)) OpenExternalLink(Q(AnsiToUtf8(url)));
  ShowNewsChatSignals(false, ChatPending != 0);
  NewsPending = 0;
}

std::optional<int32_t> ChatBoardTopNumber(const AnsiText& url) {
  bool ok = false;
  const TZorRecordList board = LoadWorldTopTen(url, ChatGameId, ok);
  if (!ok) return std::nullopt;
  // Entry 1 is the newest message, and its Score holds the message number.
  return board[1].Score;
}
