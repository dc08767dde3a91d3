/*
 * Tests the routines that fetch a site page and pull values out of it: download and store links, a
 * news block, top-ten and statistics paths and an external address, plus page-text conversion and
 * web-address checks. The fixture replaces the global PageFetcher with a lambda that records each
 * requested URL and returns the member page, where an empty page stands for a failed fetch. The
 * routines take the address scrambled with SiteScrambleKey and request it in plain form.
 */
#include "base/SiteInfo.h"

#include <gtest/gtest.h>

#include "base/Descramble.h"

namespace {

// Replaces the web with one page, and counts the requests.
class SiteInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PageFetcher = [this](const AnsiText& url) -> std::optional<std::string> {
      urls.push_back(url);
      return page;
    };
    code = ScrambleText("http://site.example/info.txt", SiteScrambleKey);
  }
  // The lambda captures this, so it is removed before the fixture is destroyed and cannot be
  // called by a later test.
  void TearDown() override { PageFetcher = nullptr; }

  std::optional<std::string> page;
  std::vector<AnsiText> urls;
  AnsiText code;
};

TEST_F(SiteInfoTest, ValuesFollowTheMarkerAfterOneSeparator) {
  page = "x DownLoad_Link_Mor=ABC# Google_Play_Link_MorABC#";
  FetchSiteInfo(code);
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0], "http://site.example/info.txt");
  EXPECT_EQ(DownloadLink, "ABC");
  // The store marker is not followed by "=", so the next character, A, is skipped as the separator
  // and BC remains.
  EXPECT_EQ(StoreLink, "BC");
  // A value with no "#" runs to the end of the page; a missing marker gives
  // an empty value; the separator may be any character.
  page = "DownLoad_Link_Mor\xE2\x86\x92http://d.example/f.zip";
  // The three-byte separator is skipped whole. Each fetch rewrites both links, so the store link
  // from the first page is gone.
  FetchSiteInfo(code);
  EXPECT_EQ(DownloadLink, "http://d.example/f.zip");
  EXPECT_EQ(StoreLink, "");
}

TEST_F(SiteInfoTest, NewsBlock) {
  page = "head\r\nNewsMor5.2=Y#Title#Text line#http://news.example/#tail";
  FetchSiteInfo(code);
  EXPECT_EQ(NewsFound, 1);
  EXPECT_EQ(NewsText[0], "Title");
  EXPECT_EQ(NewsText[1], "Text line");
  EXPECT_EQ(NewsText[2], "http://news.example/");
  // With N the flag is 0, but the three texts are still read from the block.
  page = "NewsMor5.2=N#T#X#L#";
  FetchSiteInfo(code);
  EXPECT_EQ(NewsFound, 0);
  EXPECT_EQ(NewsText[0], "T");
  EXPECT_EQ(NewsText[2], "L");
  page = "nothing here";
  FetchSiteInfo(code);
  EXPECT_EQ(NewsFound, 0);
  EXPECT_EQ(NewsText[0], "");
  // A failed fetch empties the links and leaves the news as it was.
  NewsFound = 1;
  NewsText = {UText("old news"), UText(), UText()};
  StoreLink = "http://stale.example/";
  page.reset();
  FetchSiteInfo(code);
  EXPECT_EQ(StoreLink, "");
  EXPECT_EQ(NewsFound, 1);
  EXPECT_EQ(NewsText[0], "old news");
}

TEST_F(SiteInfoTest, TheNewsNoticeKeepsWhatItsBoxCanShow) {
  std::string longLine;
  // This is 200000 letters in 400000 bytes. The first text keeps NewsLineMaxChars letters, which
  // is twice as many bytes, so the cut counts characters.
  for (int k = 0; k < 200000; ++k) longLine += "\xD0\x96";  // two bytes a letter
  const std::string longLink = "http://news.example/" + std::string(1 << 20, 'a');
  page = "NewsMor5.2=Y#" + longLine + "#" + std::string(1 << 20, 'x') + "#" + longLink + "#";
  FetchSiteInfo(code);
  EXPECT_EQ(NewsFound, 1);
  // Compared whole, not printed: the page's texts are megabytes long.
  EXPECT_TRUE(NewsText[0] == longLine.substr(0, 2 * NewsLineMaxChars)) << NewsText[0].size();
  EXPECT_TRUE(NewsText[1] == std::string(NewsLineMaxChars, 'x')) << NewsText[1].size();
  EXPECT_TRUE(NewsText[2].empty()) << NewsText[2].size();
  // The 20-character prefix makes this link exactly NewsLinkMaxChars long, and it is kept. The
  // longer link above was dropped.
  const std::string link = "http://news.example/" + std::string(NewsLinkMaxChars - 20, 'a');
  page = "NewsMor5.2=Y#T#X#" + link + "#";
  FetchSiteInfo(code);
  EXPECT_EQ(NewsText[2], link);
}

TEST_F(SiteInfoTest, TopTenPath) {
  struct Case {
    std::optional<std::string> page;
    int mode;
    const char* want;
    Flag chat;
  };
  // Pause wins over any path, and CTGamesPause sets chat to 0. Mode 1 reads Path and mode 2 reads
  // Patt. A missing value, mode 3 or a failed fetch gives old.
  const Case cases[] = {
      {"DUZuvadPause DUZuvadPatt=abc#", 2, "pause", 1},
      {"DUZuvadPatt=abc# CTGamesPause", 2, "abc", 0},
      {"DUZuvadPath=one#DUZuvadPatt=two#", 1, "one", 1},
      {"DUZuvadPath=one#DUZuvadPatt=two#", 2, "two", 1},
      {"DUZuvadPath=one#", 2, "old", 1},
      {"DUZuvadPatt=two#", 3, "old", 1},
      {std::nullopt, 2, "old", 1},
  };
  for (const auto& c : cases) {
    page = c.page;
    // Starting at 7 shows that every case writes chat.
    Flag chat = 7;
    EXPECT_EQ(FetchTopTenPath(code, c.mode, chat), c.want) << c.page.value_or("<failure>");
    EXPECT_EQ(chat, c.chat) << c.page.value_or("<failure>");
  }
}

TEST_F(SiteInfoTest, StatPath) {
  page = "a\nStatPath=xyz#b";
  EXPECT_EQ(FetchStatPath(code), "xyz");
  page = "a";
  EXPECT_EQ(FetchStatPath(code), "");
  page.reset();
  EXPECT_EQ(FetchStatPath(code), "");
}

TEST_F(SiteInfoTest, EmptyAddressAsksNothing) {
  page = "DUZuvadPause CTGamesPause StatPath=x#";
  Flag chat = 0;
  // The page holds both pause markers but is never fetched, so chat is 1 and the path is old.
  EXPECT_EQ(FetchTopTenPath("", 2, chat), "old");
  EXPECT_EQ(chat, 1);
  EXPECT_EQ(FetchStatPath(""), "");
  EXPECT_EQ(GetExternalIP("", "ip", true), "");
  EXPECT_TRUE(urls.empty());
  // Nor does anything go out without a fetcher installed.
  PageFetcher = nullptr;
  EXPECT_FALSE(FetchPage("http://site.example/").has_value());
}

TEST_F(SiteInfoTest, ExternalAddress) {
  struct Case {
    const char* page;
    const char* want;
  };
  // Other text may sit between the marker and the address. Exactly four groups are needed, and the
  // address ends at the first character that fits no group.
  const Case cases[] = {
      {"<b>Your IP:</b> 10.1.2.3</span>", "10.1.2.3"},
      {"Your IP: 10.1.2</span>", ""},
      {"Your IP:=192.168.100.200xx", "192.168.100.200"},
      {"nothing", ""},
      {"Your IP: ab", ""},
      {"Your IP:10.1.2.3.4", ""},
  };
  for (const auto& c : cases) {
    page = c.page;
    EXPECT_EQ(GetExternalIP("http://ip.example/", "Your IP:", true), c.want) << c.page;
  }
  // An 8-bit page is converted before it is searched.
  page = "\xC2\xE0\xF8 IP: 1.2.3.4";
  EXPECT_EQ(GetExternalIP("http://ip.example/", "IP:", false), "1.2.3.4");
}

TEST(SiteInfo, PageTextJoinsLinesAndMendsBadUtf8) {
  // LF and CR LF both end a line. Lines are joined with CR LF, and the last line end is dropped.
  EXPECT_EQ(PageText("a\nb\r\nc\n", true), "a\r\nb\r\nc");
  EXPECT_EQ(PageText("a\xFF" "b", true), "a\xEF\xBF\xBD" "b");
  // With false the bytes are read as 8-bit text, and each one here becomes two bytes of UTF-8.
  EXPECT_EQ(PageText("\xC0\xE1", false), "\xD0\x90\xD0\xB1");
}

TEST(SiteInfo, WebAddresses) {
  struct Case {
    const char* url;
    bool want;
  };
  const Case cases[] = {
      {"http://a.example/x", true}, {"HTTPS://a.example", true}, {"http://127.0.0.1:8080/p", true},
      {"http://user@host/", true},  {"http://[::1]/", true},     {"http://", false},
      {"http:///x", false},         {"ftp://a.example/", false}, {"file:///etc/passwd", false},
      {"", false},                  {"http://a b/", false},      {"javascript:alert(1)", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.url), c.want) << c.url;
}

}  // namespace
