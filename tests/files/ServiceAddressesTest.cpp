// The service addresses the player sets: how a line of the file is read,
// and how the records and statistics servers it names meet the settings
// file's lines 26 and 31.
#include "files/ServiceAddresses.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/Descramble.h"
#include "base/FileIO.h"
#include "base/SiteInfo.h"
#include "base/State.h"
#include "files/Settings.h"
#include "platform/Http.h"

namespace {

namespace fs = std::filesystem;

// The reading of an address every request uses, as the program installs
// it: an address is taken only where a request asks it as written.
struct TRequestsReading {
  TRequestsReading() { WebTargetOf = WebTarget; }
  ~TRequestsReading() { WebTargetOf = nullptr; }
  TRequestsReading(const TRequestsReading&) = delete;
  TRequestsReading& operator=(const TRequestsReading&) = delete;
};

TEST(ServiceAddresses, EachLineNamesOneServiceByAPlainWebAddress) {
  const TRequestsReading reading;
  struct {
    const char* What;
    std::string Text;
    TServiceAddresses Want;
  } const cases[] = {
      {"every name",
       "records=http://r.test/top\r\nstatistics=https://s.test/\r\nnews=http://n.test/news.html\r\n"
       "adverts=http://a.test/list\r\nsite=http://w.test/info.txt\r\n",
       {"http://r.test/top", "https://s.test/", "http://n.test/news.html", "http://a.test/list", "http://w.test/info.txt"}},
      {"blanks and tabs around, LF endings, a last line without one",
       "  records =\thttp://r.test/top \n\tsite= http://w.test:8080/i", {"http://r.test/top", "", "", "", "http://w.test:8080/i"}},
      {"a comment, an empty line, a marked UTF-8 file", "\xEF\xBB\xBF# records=http://c.test/\r\n\r\nnews=http://n.test/",
       {"", "", "http://n.test/", "", ""}},
      {"the last of two", "records=http://one.test/\r\nrecords=http://two.test/", {"http://two.test/", "", "", "", ""}},
      {"not a web address, no host, a blank inside, no equals sign, another name, another case",
       "records=ftp://r.test/\r\nstatistics=http://\r\nnews=http://n.test/a b\r\nadverts http://a.test/\r\n"
       "weather=http://x.test/\r\nSite=http://w.test/",
       {"", "", "", "", ""}},
      {"scrambled as the settings file keeps it", "records=" + ScrambleText("http://r.test/", SiteScrambleKey),
       {"", "", "", "", ""}},
      // Beyond ASCII: kept in ASCII, percent-encoded in UTF-8, whether the
      // file is UTF-8 (as editors write it) or code page 1251 (as earlier).
      {"a UTF-8 path", "news=http://n.test/\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8?q=\xC3\xA4",
       {"", "", "http://n.test/%D0%BD%D0%BE%D0%B2%D0%BE%D1%81%D1%82%D0%B8?q=%C3%A4", "", ""}},
      {"a path in a file of code page 1251", "news=http://n.test/\xED\xEE\xE2\xEE\xF1\xF2\xE8",
       {"", "", "http://n.test/%D0%BD%D0%BE%D0%B2%D0%BE%D1%81%D1%82%D0%B8", "", ""}},
      // No IDNA form here (the platform gives it): passed over.
      {"a host beyond ASCII", "site=http://\xD0\xBF\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.\xD1\x80\xD1\x84/",
       {"", "", "", "", ""}},
      // Each line on its own: a comment in code page 1251 ("servers") leaves
      // the UTF-8 lines beside it UTF-8, and the other way round.
      {"a line of code page 1251 among UTF-8 lines",
       "# \xF1\xE5\xF0\xE2\xE5\xF0\xFB\r\nnews=http://n.test/\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8\r\n"
       "site=http://w.test/\xED\xEE\xE2\xEE\xF1\xF2\xE8",
       {"", "", "http://n.test/%D0%BD%D0%BE%D0%B2%D0%BE%D1%81%D1%82%D0%B8", "",
        "http://w.test/%D0%BD%D0%BE%D0%B2%D0%BE%D1%81%D1%82%D0%B8"}},
      // Only where a request asks the scheme, host and port as written:
      // never an address it refuses, nor one it reads as another host.
      {"a host the request refuses, a port that is no number or too large, a host it reads as another",
       "records=http://exa(mpop\r\nstatistics=http://s.test:c85/\r\nnews=http://n.test:65536/\r\n"
       "adverts=http://127.1/\r\nsite=http://w.test:/a:b",
       {"", "", "", "", "http://w.test:/a:b"}},
      {"a host in capitals, a port with a leading zero, an IPv6 host and port, a user",
       "records=http://R.Test:080/top\r\nstatistics=https://[::1]:8443/s\r\nnews=http://me:pw@n.test/",
       {"http://R.Test:080/top", "https://[::1]:8443/s", "http://me:pw@n.test/", "", ""}},
      {"one passed over after one taken", "records=http://one.test/\r\nrecords=http://exa(mpop\r\n"
       "records=http://one.test:c85/",
       {"http://one.test/", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    const TServiceAddresses a = ReadServiceAddresses(c.Text);
    EXPECT_EQ(a.Records, c.Want.Records) << c.What;
    EXPECT_EQ(a.Statistics, c.Want.Statistics) << c.What;
    EXPECT_EQ(a.News, c.Want.News) << c.What;
    EXPECT_EQ(a.Adverts, c.Want.Adverts) << c.What;
    EXPECT_EQ(a.Site, c.Want.Site) << c.What;
  }
}

// A host beyond ASCII is asked in the form the platform gives (IDNA), with
// its port and user; one that has none is passed over.
TEST(ServiceAddresses, AHostBeyondAsciiTakesItsAsciiForm) {
  const TRequestsReading reading;
  HostAceForm = [](std::string_view host) -> std::optional<std::string> {
    if (host == "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.\xD1\x80\xD1\x84") return "xn--e1afmkfd.xn--p1ai";
    return std::nullopt;
  };
  const TServiceAddresses a = ReadServiceAddresses(
      "site=https://me@\xD0\xBF\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.\xD1\x80\xD1\x84:8443/\xD0\xB8\r\n"
      "news=http://\xD0\xBF\xD1\x80\xD0\xB8..\xD1\x80\xD1\x84/\r\n");
  HostAceForm = nullptr;
  EXPECT_EQ(a.Site, "https://me@xn--e1afmkfd.xn--p1ai:8443/%D0%B8");
  EXPECT_EQ(a.News, "");
}

// Without the requests' reading of an address nothing can be asked as
// written: nothing is taken.
TEST(ServiceAddresses, NothingIsTakenWithoutTheRequestsReading) {
  ASSERT_FALSE(WebTargetOf);
  const TServiceAddresses a = ReadServiceAddresses("records=http://r.test/\r\nsite=http://w.test/\r\n");
  EXPECT_EQ(a.Records, "");
  EXPECT_EQ(a.Site, "");
}

class ServiceAddressesFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("morv_addresses_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ExeDir = dir.string() + "/";
    PlayersFileMissing = PlayersFileCorrupt = PlayersFileBadLayout = 0;
    WebTargetOf = WebTarget;
    ForgetSitePage();
    // Every page asked is counted; none answers.
    PageFetcher = [this](const AnsiText& url) -> std::optional<std::string> {
      asked.push_back(url);
      return std::nullopt;
    };
  }
  void TearDown() override {
    PageFetcher = nullptr;
    WebTargetOf = nullptr;
    ForgetSitePage();
    ServiceAddresses = {};
    SitePageCode.clear();
    NewsPageCode.clear();
    AdvertListCode.clear();
    SetDefaultOptions();
    TopTenAddr.clear();
    StatAddr.clear();
    TopTenOn = ChatOn = 0;
    fs::remove_all(dir);
  }
  void WriteAddresses(const std::string& text) {
    ASSERT_TRUE(WriteFileAtomic(ExeDir + ServiceAddressesFileName, text));
  }
  fs::path dir;
  std::vector<AnsiText> asked;
};

// The file's servers count over lines 26 and 31, go there scrambled at the
// next save and come back from there once the file is gone; the pages the
// program keeps scrambled are put in place in their own forms.
TEST_F(ServiceAddressesFile, TheServersItNamesReplaceTheStoredOnesAndAreStoredScrambled) {
  SetDefaultOptions();
  TopTenAddrCode = ScrambleText("http://old-records.test/", SiteScrambleKey);
  StatAddrCode = ScrambleText("http://old-stat.test/", SiteScrambleKey);
  SaveOptions();

  WriteAddresses("records=http://r.test/top\r\nstatistics=http://s.test/\r\nnews=http://n.test/\r\n"
                 "adverts=http://a.test/\r\nsite=http://w.test/\r\n");
  LoadServiceAddresses();
  EXPECT_EQ(DescrambleText(SitePageCode, SiteScrambleKey), "http://w.test/");
  EXPECT_EQ(DescrambleText(NewsPageCode, PromoScrambleKey), "http://n.test/");
  EXPECT_EQ(DescrambleText(AdvertListCode, PromoScrambleKey), "http://a.test/");
  LoadOptions();
  EXPECT_EQ(TopTenAddr, "http://r.test/top");
  EXPECT_EQ(StatAddr, "http://s.test/");
  // A records server is known: the site page's switches are taken when the
  // page comes (the start asks it, not the reading of the settings).
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(TopTenOn, 0);
  TakeSitePage("CTGamesPause");
  EXPECT_EQ(TopTenOn, 1);
  EXPECT_EQ(ChatOn, 0);
  SaveOptions();
  const auto lines = SplitLines(*ReadFileBytes(ExeDir + SettingsFileName));
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(DescrambleText(lines[25], SiteScrambleKey), "http://r.test/top");
  EXPECT_EQ(DescrambleText(lines[30], SiteScrambleKey), "http://s.test/");

  fs::remove(ExeDir + ServiceAddressesFileName);
  LoadServiceAddresses();
  LoadOptions();
  EXPECT_EQ(TopTenAddr, "http://r.test/top");
  EXPECT_EQ(StatAddr, "http://s.test/");
}

// A line the requests would not ask as written replaces none of the stored
// servers, however late in the file it stands.
TEST_F(ServiceAddressesFile, AnAddressPassedOverReplacesNoStoredServer) {
  SetDefaultOptions();
  TopTenAddrCode = ScrambleText("http://old-records.test/", SiteScrambleKey);
  StatAddrCode = ScrambleText("http://old-stat.test/", SiteScrambleKey);
  SaveOptions();
  WriteAddresses("statistics=http://exa(mpop\r\nrecords=http://r.test:c85/\r\nsite=http://w.test:99999/\r\n");
  LoadServiceAddresses();
  EXPECT_TRUE(SitePageCode.empty());
  LoadOptions();
  EXPECT_EQ(TopTenAddr, "http://old-records.test/");
  EXPECT_EQ(StatAddr, "http://old-stat.test/");
  SaveOptions();
  const auto lines = SplitLines(*ReadFileBytes(ExeDir + SettingsFileName));
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(DescrambleText(lines[25], SiteScrambleKey), "http://old-records.test/");
  EXPECT_EQ(DescrambleText(lines[30], SiteScrambleKey), "http://old-stat.test/");
}

// A settings file that cannot be read whole still leaves the servers the
// player named, but nothing of the site page is taken for it.
TEST_F(ServiceAddressesFile, TheServersCountWithoutASettingsFileTooButNoSitePageIsTaken) {
  WriteAddresses("records=http://r.test/\r\nstatistics=http://s.test/\r\nsite=http://w.test/\r\n");
  LoadServiceAddresses();
  LoadOptions();  // no settings file
  EXPECT_EQ(TopTenAddr, "http://r.test/");
  EXPECT_EQ(StatAddr, "http://s.test/");
  EXPECT_TRUE(asked.empty());
  TakeSitePage("CTGamesPause");
  EXPECT_EQ(TopTenOn, 0);
  EXPECT_EQ(ChatOn, 0);
  // Without the file nothing is named, and what the program had stays.
  fs::remove(ExeDir + ServiceAddressesFileName);
  SitePageCode = "kept";
  LoadServiceAddresses();
  EXPECT_EQ(SitePageCode, "kept");
  LoadOptions();
  EXPECT_TRUE(TopTenAddr.empty());
  EXPECT_TRUE(StatAddr.empty());
}

}  // namespace
