// The maker's site information page and the other small page fetches: the
// store and download links, the news notice, the switches and addresses of
// the online services, and the caller's public address read from a page.
//
// The page values follow marker texts: the character right after a marker
// is a separator, the value runs from the next one up to the next "#" (or
// to the end of the page).
//
// This half has no Qt: pages come through PageFetcher, which the platform
// layer installs (InstallHttpPageFetcher) and tests replace. An empty
// address, or no fetcher, makes no request and gives the failure default.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/State.h"
#include "base/Text1251.h"

// GETs url and gives the body bytes, or nothing on any failure (no
// connection, time-out, error status).
using TPageFetcher = std::function<std::optional<std::string>(const AnsiText& url)>;
inline TPageFetcher PageFetcher;

// A host name beyond ASCII (UTF-8) in the ASCII form the name system knows
// it by (IDNA, "xn--..."), or nothing when it has none. The platform layer
// installs it with the page fetcher; without it no such host is asked.
using THostAceForm = std::function<std::optional<std::string>(std::string_view host)>;
inline THostAceForm HostAceForm;

// Where a request goes for an address (ASCII): its scheme (in lower case),
// host (ASCII) and port, as the HTTP layer reads the address; nothing when
// it refuses the address. The platform layer installs the reading every
// request uses (WebTarget) with the page fetcher; without it no address of
// the service addresses file is taken.
struct TWebTarget {
  std::string Scheme, Host;
  int Port = 0;
};
using TWebTargetOf = std::function<std::optional<TWebTarget>(std::string_view url)>;
inline TWebTargetOf WebTargetOf;

// One page, or nothing: an empty address or a missing fetcher never asks.
std::optional<std::string> FetchPage(const AnsiText& url);

// True for an "http://" or "https://" address that names a host: the only
// addresses the program takes from a page or a settings line to ask later.
bool IsWebAddress(std::string_view url);

// Markers of the site information page.
inline constexpr std::string_view StoreLinkMarker = "Google_Play_Link_Mor";
inline constexpr std::string_view DownloadLinkMarker = "DownLoad_Link_Mor";
inline constexpr std::string_view NewsMarker = "NewsMor5.2";
inline constexpr std::string_view ChatPauseMarker = "CTGamesPause";
inline constexpr std::string_view TopTenPauseMarker = "DUZuvadPause";
inline constexpr std::string_view TopTenPathMarker1 = "DUZuvadPath";
inline constexpr std::string_view TopTenPathMarker2 = "DUZuvadPatt";
inline constexpr std::string_view StatPathMarker = "StatPath";

// What FetchTopTenPath gives instead of an address.
inline constexpr std::string_view TopTenPathOld = "old";
inline constexpr std::string_view TopTenPathPause = "pause";

// A page body as the readers search it: its lines joined with CR LF, as
// UTF-8 (utf8 false: the body is code page 1251 and is converted).
// Malformed UTF-8 becomes U+FFFD.
UText PageText(std::string_view body, bool utf8);

// The news notice's two lines are cut to this many characters, more than
// its box has room for; a link longer than NewsLinkMaxChars is no link.
inline constexpr size_t NewsLineMaxChars = 255;
inline constexpr size_t NewsLinkMaxChars = 255;

// The value after marker in text, or nothing when the marker is missing.
std::optional<UText> SiteValue(std::string_view text, std::string_view marker);

// The readers of a fetched page text (the fetches below use them).
void ReadSiteInfo(std::string_view text, std::string_view storeMarker, std::string_view downloadMarker,
                  std::string_view newsMarker);
UText ReadTopTenPath(std::string_view text, int mode, Flag& chatOn);
UText ReadStatPath(std::string_view text);
AnsiText ReadExternalIP(std::string_view text, std::string_view marker);

// Reads the site page (scrambled address, SiteScrambleKey) into StoreLink,
// DownloadLink, NewsFound and NewsText. On failure the links become empty
// and the news is left as it was.
void FetchSiteInfo(const AnsiText& pageCode, std::string_view storeMarker = StoreLinkMarker,
                   std::string_view downloadMarker = DownloadLinkMarker,
                   std::string_view newsMarker = NewsMarker);

// The scrambled world top-ten address the page names (mode 1 "DUZuvadPath",
// mode 2 "DUZuvadPatt"), "pause" when the page pauses the top ten, "old"
// when the page cannot be read or names none. chatOn becomes false only
// when a page was read and pauses the chat.
UText FetchTopTenPath(const AnsiText& pageCode, int mode, Flag& chatOn);

// The scrambled statistics-server address the page names, or empty.
UText FetchStatPath(const AnsiText& pageCode);

// The caller's public IPv4 address from a page that shows it after marker
// (a plain address, not scrambled), or empty.
AnsiText GetExternalIP(const AnsiText& address, std::string_view marker, bool utf8);

// The status report. Nothing fills or sends it: it carries no mail settings
// and SendGameMail does nothing.
struct TZorMail {
  UText Tema;
  UText Text1, Text2, Text3;
};
inline TZorMail GameMail;
inline void SendGameMail(int /*kind*/, const TZorMail& /*report*/) {}
