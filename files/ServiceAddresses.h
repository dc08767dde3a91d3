// The addresses of the online services, as the player sets them: the file
// Morvastel.adr (ServiceAddressesFileName) beside the settings file, plain
// text of one "name = address" a line, read at start:
//
//   records = http://...     the records server (world top ten, chat board)
//   statistics = http://...  the statistics server
//   news = http://...        the news page the news indicator reads and opens
//   adverts = http://...     the advert list of the banners
//   site = http://...        the site page (store and download links, news
//                            notice, and the records and statistics servers)
//
// The file is UTF-8, with or without its byte-order mark; each line is read
// on its own, as UTF-8 where it is UTF-8 throughout, else as code page 1251,
// so no line changes how another is read. Blanks around the name and the
// address do not count; a line starting with "#" is a comment. A line with
// another name, without "=", or whose address is not one a request asks
// exactly as written (an http or https address whose scheme, host and port
// the request, reading it as every request does, WebTargetOf, takes as
// they stand) is passed over, and replaces nothing; for a name given twice
// the last line taken counts. An address is kept in ASCII: a host beyond
// ASCII in its IDNA form (HostAceForm; a line whose host has none is passed
// over), any other character beyond ASCII percent-encoded in UTF-8. The
// program never writes the file.
#pragma once

#include <optional>
#include <string_view>

#include "base/Text1251.h"

struct TServiceAddresses {
  AnsiText Records, Statistics, News, Adverts, Site;
};

// An address (UTF-8) as the file keeps it, in ASCII, when a request asks
// exactly the scheme, host and port it names; nothing when it is no address
// a request would ask so. The site page's servers are taken by the same
// rule.
std::optional<AnsiText> AddressAskedAsWritten(std::string_view address);

// As read at start; empty where the file sets nothing.
inline TServiceAddresses ServiceAddresses;

// The addresses a text sets.
TServiceAddresses ReadServiceAddresses(std::string_view text);

// Reads ExeDir + ServiceAddressesFileName into ServiceAddresses (nothing set
// when it cannot be read) and puts the site page, the news page and the
// advert list it names in place, each in the scrambled form the program
// keeps it in (SitePageCode, NewsPageCode, AdvertListCode). Called when the
// main window is made, before the site page is asked.
void LoadServiceAddresses();

// The records and statistics servers that ServiceAddresses names replace
// those of the settings file's lines 26 and 31 (TopTenAddr and StatAddr),
// whose scrambled form (TopTenAddrCode, StatAddrCode) the next save writes
// there. The settings reader calls it once it has read those lines.
void UseServerAddresses();
