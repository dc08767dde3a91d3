// The advert banners against a fake web server: four different adverts of a
// list of four, "No Connect" for lists that cannot serve four, links opened
// only when they are web pages, and pictures that cannot be had.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTest>
#include <set>

#include "base/Descramble.h"
#include "base/Random.h"
#include "base/Words.h"
#include "online/AdvertForm.h"
#include "online/AdvertList.h"
#include "platform/ExternalLink.h"
#include "platform/Http.h"
#include "platform/ImageControl.h"
#include "support/FakeWebServer.h"
#include "support/GeneratedAssets.h"

namespace {

std::string Png(const QColor& colour, int side = 40) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

const QColor kColours[5] = {Qt::black, QColor(200, 30, 30), QColor(30, 200, 30), QColor(30, 30, 200),
                            QColor(200, 200, 30)};

class AdvertFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseGeneratedResources());
    SeedRandom(11);
    // Far above need: a busy machine's pauses end no request here; a test
    // of a time-out sets its own against a server it keeps silent.
    HttpTimeoutTestMs = 60000;
    AdvertListCode = ScrambleText(server.Url("/adverts.txt"), PromoScrambleKey);
    AdvNames = {};
    AdvLinks = {};
    AdvertsLoaded = false;
    SetExternalLinkOpener([this](const QUrl& url) {
      opened.push_back(url.toString().toStdString());
      return true;
    });
  }
  void TearDown() override {
    SetExternalLinkOpener(nullptr);
    AdvertListCode.clear();
    HttpTimeoutTestMs = 0;
    HttpTimeoutLimitMs = HttpDefaultTimeoutMs;
  }

  // A list of count adverts "Game k", each with its picture and the link
  // links[k] (a web page of its own when not given).
  std::string List(const char* count, int entries, std::map<int, std::string> links = {}) {
    std::string text = std::string("Adverts\r\nSecAdv0000=") + count + "##\r\n";
    for (int k = 1; k <= entries; ++k) {
      const std::string n = std::to_string(k);
      const std::string link = links.count(k) ? links[k] : "http://games.test/" + n;
      text += AdvertKey(k, 'I') + server.Url("/p" + n + ".png") + "##" + AdvertKey(k, 'N') + "Game " + n + "##" +
              AdvertKey(k, 'L') + link + "##\r\n";
      server.SetReplyFor("/p" + n + ".png", {200, Png(kColours[k]), "image/png"});
    }
    return text;
  }

  // The banner that shows "Game k", or 0.
  static int BannerOf(int k) {
    for (int n = 1; n <= 4; ++n)
      if (AdvNames[static_cast<size_t>(n)] == "Game " + std::to_string(k)) return n;
    return 0;
  }

  size_t PictureRequests() const {
    size_t count = 0;
    for (const TFakeRequest& r : server.Requests()) count += r.Path != "/adverts.txt";
    return count;
  }

  FakeWebServer server;
  std::vector<std::string> opened;
};

TEST_F(AdvertFormTest, FourDifferentAdvertsOfAListOfFourWithTheirPictures) {
  server.SetReplyFor("/adverts.txt", {200, List("004", 4)});
  TFormAdv form;
  form.show();
  EXPECT_TRUE(AdvertsLoaded);
  std::set<UText> names(AdvNames.begin() + 1, AdvNames.end());
  EXPECT_EQ(names, (std::set<UText>{"Game 1", "Game 2", "Game 3", "Game 4"}));
  for (int k = 1; k <= 4; ++k) {
    const int n = BannerOf(k);
    ASSERT_GE(n, 1);
    // Its own picture at (20,16) of its banner.
    EXPECT_EQ(QColor(form.ImageAdv[static_cast<size_t>(n)]->Picture.pixel(30, 26)), kColours[k]) << k;
    EXPECT_EQ(AdvLinks[static_cast<size_t>(n)], "http://games.test/" + std::to_string(k));
  }
  EXPECT_EQ(server.Requests().size(), 5u);
  EXPECT_EQ(form.windowTitle().toStdString(), LangText(TxtAdvertising));

  // The reload button asks for the list again.
  QTest::mouseClick(form.Image2, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(server.Requests().size(), 10u);
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(AdvertFormTest, ListsThatCannotServeFourShowNoConnectAndClicksDoNothing) {
  struct {
    const char* What;
    TFakeReply Reply;
    bool Asks;
  } const cases[] = {
      {"three adverts", {200, List("003", 3)}, true},
      {"256 is 0", {200, List("256", 4)}, true},
      {"no count", {200, "SecAdv001N=Game##"}, true},
      {"a count of letters", {200, "SecAdv0000=0x4##"}, true},
      {"a server error", {500, List("004", 4)}, true},
      {"no list address", {200, List("004", 4)}, false},
  };
  for (const auto& c : cases) {
    server.ClearRequests();
    server.SetReplyFor("/adverts.txt", c.Reply);
    if (!c.Asks) AdvertListCode.clear();
    TFormAdv form;
    form.show();
    EXPECT_FALSE(AdvertsLoaded) << c.What;
    for (int n = 1; n <= 4; ++n) {
      EXPECT_EQ(AdvNames[static_cast<size_t>(n)], LangText(TxtNoConnect)) << c.What;
      QTest::mouseClick(form.ImageAdv[static_cast<size_t>(n)], Qt::LeftButton, {}, QPoint(100, 40));
    }
    EXPECT_EQ(server.Requests().size(), c.Asks ? 1u : 0u) << c.What;
    EXPECT_EQ(PictureRequests(), 0u) << c.What;
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(AdvertFormTest, OnlyWebPagesAreOpenedFromABannerClick) {
  server.SetReplyFor("/adverts.txt",
                     {200, List("004", 4, {{1, "file:///etc/passwd"}, {3, "javascript:alert(1)"}, {4, "https://games.test/4"}})});
  TFormAdv form;
  form.show();
  ASSERT_TRUE(AdvertsLoaded);
  for (const int k : {1, 2, 3, 4})
    QTest::mouseClick(form.ImageAdv[static_cast<size_t>(BannerOf(k))], Qt::LeftButton, {}, QPoint(100, 40));
  EXPECT_EQ(opened, (std::vector<std::string>{"http://games.test/2", "https://games.test/4"}));
}

TEST_F(AdvertFormTest, APictureThatCannotBeHadLeavesItsBannerWithout) {
  std::string list = List("004", 4);
  // Advert 2's picture is no picture, 3's is a local file, 4's is too large.
  server.SetReplyFor("/p2.png", {200, "this is not a picture", "image/png"});
  const std::string p3 = server.Url("/p3.png");
  list.replace(list.find(p3), p3.size(), "file:///etc/hostname");
  std::string big = Png(kColours[4], 900);
  big.resize(AdvertPictureMaxBytes + 1, '\0');
  server.SetReplyFor("/p4.png", {200, big, "image/png"});
  server.SetReplyFor("/adverts.txt", {200, list});
  TFormAdv form;
  form.show();
  EXPECT_TRUE(AdvertsLoaded);
  EXPECT_FALSE(form.AdvPictures[static_cast<size_t>(BannerOf(1))].isNull());
  for (const int k : {2, 3, 4}) {
    const int n = BannerOf(k);
    ASSERT_GE(n, 1) << k;  // its text is still shown
    EXPECT_TRUE(form.AdvPictures[static_cast<size_t>(n)].isNull()) << k;
    EXPECT_NE(QColor(form.ImageAdv[static_cast<size_t>(n)]->Picture.pixel(30, 26)), kColours[k]) << k;
  }
  EXPECT_EQ(PictureRequests(), 3u);  // never the file
  // Its link still works.
  QTest::mouseClick(form.ImageAdv[static_cast<size_t>(BannerOf(2))], Qt::LeftButton, {}, QPoint(100, 40));
  EXPECT_EQ(opened, std::vector<std::string>{"http://games.test/2"});
}

TEST(AdvertPicture, APictureTooLargeInPixelsIsRefused) {
  FakeWebServer server;
  server.SetReplyFor("/wide.png", {200, Png(Qt::red, AdvertPictureMaxSide + 1), "image/png"});
  server.SetReplyFor("/fits.png", {200, Png(Qt::red, 60), "image/png"});
  EXPECT_TRUE(FetchAdvertPicture(server.Url("/wide.png")).isNull());
  EXPECT_EQ(FetchAdvertPicture(server.Url("/fits.png")).size(), QSize(60, 60));
}

}  // namespace
