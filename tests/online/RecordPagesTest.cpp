/*
 * Checks the layout functions that turn a top ten page or a result card into positioned items:
 * texts with box, alignment and colour, plus flag and sex pictures identified by code, all without
 * any window. Row builds a record with a fixed city and game id, so tests vary only place, score,
 * nick, country and sex. Texts and Find filter the item list by kind and by text, returning items
 * in layout order. LangIndex picks the language of fixed words; tests use 0 except the result-card
 * test, which switches to 1.
 */
#include "online/RecordPages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/Words.h"
#include "base/WordsAll.h"

namespace {

class RecordPages : public ::testing::Test {
 protected:
  // Language 0 gives the English words the tests compare; TearDown resets it because one test
  // switches.
  void SetUp() override { LangIndex = 0; }
  void TearDown() override { LangIndex = 0; }
};

// Every row has the city "Moscow", so Find(items, "Moscow") returns the first row's city.
TZorRecord Row(int32_t place, int32_t score, const char* nick, const char* country = "1-001",
               const char* sex = "M") {
  TZorRecord r;
  r.GID = 31;
  r.Place = place;
  r.Score = score;
  r.Nick = nick;
  r.Country = country;
  r.City = "Moscow";
  r.R07 = sex;
  r.R08 = "5.2";
  return r;
}

std::vector<const TPageItem*> Texts(const std::vector<TPageItem>& items) {
  std::vector<const TPageItem*> out;
  for (const TPageItem& i : items)
    if (i.Kind == TPageItemKind::Text) out.push_back(&i);
  return out;
}

// Returns the first matching text only, in layout order.
const TPageItem* Find(const std::vector<TPageItem>& items, const std::string& text) {
  for (const TPageItem& i : items)
    if (i.Kind == TPageItemKind::Text && i.Text == text) return &i;
  return nullptr;
}

TEST_F(RecordPages, NoConnectionShowsTwoNoticesAndNoCount) {
  // No TopOk, CountOk or OwnOk is set, so the page has only the two notices and no game count.
  const std::vector<TPageItem> items = WorldTopTenLayout(TWorldTopTenPage{});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Text, "No Connect");
  EXPECT_EQ(items[0].Y, 200);
  EXPECT_EQ(items[0].Colour, PageRed);
  EXPECT_EQ(items[0].Align, TPageAlign::Centre);
  EXPECT_EQ(items[0].X1, 0);
  // The notice is centred over the page's full 630-pixel width.
  EXPECT_EQ(items[0].X2, 630);
  EXPECT_EQ(items[1].Text, "No Connect");
  EXPECT_EQ(items[1].Y, 380);
  EXPECT_EQ(items[1].Colour, PageBlue);
}

TEST_F(RecordPages, TopTenRowsKeepTheirLinesAndColumns) {
  TWorldTopTenPage page;
  page.TopOk = true;
  page.Top[1] = Row(1, 5000, "Ann", "4-014", "W");
  page.Top[2] = Row(2, 4000, "Bob");
  page.Top[3] = Row(3, -20, "Cid");
  // Each row's y is set by its entry number, 20 pixels apart: entry 1 at 70, entry 5 at 150, so
  // the empty entry 4 leaves a gap.
  page.Top[5] = Row(5, 10, "Eve");  // entry 4 empty: a gap above
  page.CountOk = true;
  page.Count = 1234;
  page.OwnOk = true;
  page.OwnNick = "Me";
  // The own row draws OwnNick, not the record's nick "other".
  page.Own[1] = Row(12, 300, "other");
  page.Own[6] = Row(40, 100, "other");  // entries past the fifth are never drawn
  const std::vector<TPageItem> items = WorldTopTenLayout(page);

  struct Want {
    std::string place, nick, score;
    int y;
  };
  for (const Want& w : {Want{"1.", "Ann", "5000", 70}, Want{"2.", "Bob", "4000", 90}, Want{"3.", "Cid", "-20", 110},
                        Want{"5.", "Eve", "10", 150}}) {
    const TPageItem* place = Find(items, w.place);
    const TPageItem* nick = Find(items, w.nick);
    const TPageItem* score = Find(items, w.score);
    ASSERT_TRUE(place && nick && score) << w.nick;
    EXPECT_EQ(place->Y, w.y);
    EXPECT_EQ(place->X1, 72);
    EXPECT_EQ(place->Align, TPageAlign::Left);
    EXPECT_EQ(nick->Y, w.y);
    EXPECT_EQ(nick->X1, 160);
    // Scores are right-aligned, ending at 530 in the top list and at 450 in the own row.
    EXPECT_EQ(score->X2, 530);
    EXPECT_EQ(score->Align, TPageAlign::Right);
    EXPECT_EQ(score->Colour, PageRed);
  }
  EXPECT_EQ(Find(items, "4."), nullptr);
  // The first row's pictures: the flag two pixels down at 100, the sex at 130.
  EXPECT_EQ(items[1].Kind, TPageItemKind::Flag);
  EXPECT_EQ(items[1].Code, "4-014");
  EXPECT_EQ(items[1].X1, 100);
  EXPECT_EQ(items[1].Y, 72);
  EXPECT_EQ(items[2].Kind, TPageItemKind::Sex);
  EXPECT_EQ(items[2].Code, "W");
  EXPECT_EQ(items[2].X1, 130);
  EXPECT_EQ(items[2].Y, 70);
  EXPECT_EQ(Find(items, "Moscow")->X1, 310);

  const TPageItem* count = Find(items, "Number of games: 1234");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->Y, 280);
  EXPECT_EQ(count->Colour, PageMaroon);
  EXPECT_EQ(count->Align, TPageAlign::Centre);

  const TPageItem* own = Find(items, "12.");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Y, 320);
  EXPECT_EQ(own->X1, 180);
  EXPECT_EQ(own->Colour, PageBlue);
  const TPageItem* ownNick = Find(items, "Me");
  ASSERT_NE(ownNick, nullptr);
  EXPECT_EQ(ownNick->X1, 240);
  EXPECT_EQ(Find(items, "other"), nullptr);
  EXPECT_EQ(Find(items, "300")->X2, 450);
  EXPECT_EQ(Find(items, "40."), nullptr);
  EXPECT_EQ(Find(items, "No Connect"), nullptr);
  // 4 rows of 4 texts, the count, one own row of 3.
  EXPECT_EQ(Texts(items).size(), 4u * 4 + 1 + 3);
}

TEST_F(RecordPages, ServerTextsAreShownAsTheirUnicode) {
  TWorldTopTenPage page;
  page.TopOk = true;
  // Server bytes are decoded to Unicode text, while markup in the city stays literal.
  page.Top[1] = Row(1, 1, "\xC8\xE2\xE0\xED");  // Иван
  page.Top[1].City = "<b>x</b>";
  const std::vector<TPageItem> items = WorldTopTenLayout(page);
  EXPECT_NE(Find(items, "Иван"), nullptr);
  EXPECT_NE(Find(items, "<b>x</b>"), nullptr);
}

TEST_F(RecordPages, ResultCardShowsThePlaceOnlyOnceSent) {
  LangIndex = 1;
  // Place -1 means the result is not yet sent.
  TResultCard card{"\xC8\xE2\xE0\xED", "2-010", "Moscow", "W", -120, -1};
  std::vector<TPageItem> items = ResultCardLayout(card);
  struct Want {
    std::string text;
    int y;
    TRgb colour;
  };
  const std::vector<Want> unsent = {{"Ник", 60, PageMaroon},
                                    {"Иван", 110, PageRed},
                                    {"Страна & Город", 150, PageMaroon},
                                    {"Moscow", 195, PageRed},
                                    {"Ваш счёт:", 235, PageMaroon},
                                    {"-120", 257, PageRed}};
  auto check = [](const std::vector<TPageItem>& got, const std::vector<Want>& want) {
    const auto texts = Texts(got);
    ASSERT_EQ(texts.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(texts[i]->Text, want[i].text);
      EXPECT_EQ(texts[i]->Y, want[i].y) << want[i].text;
      EXPECT_EQ(texts[i]->Colour, want[i].colour) << want[i].text;
      EXPECT_EQ(texts[i]->Align, TPageAlign::Centre);
      EXPECT_EQ(texts[i]->X1, 0);
      // Every card text is centred over the card's full 315-pixel width.
      EXPECT_EQ(texts[i]->X2, 315);
    }
  };
  check(items, unsent);
  const auto picture = [&](TPageItemKind kind) -> const TPageItem* {
    for (const TPageItem& i : items)
      if (i.Kind == kind) return &i;
    return nullptr;
  };
  ASSERT_NE(picture(TPageItemKind::Sex), nullptr);
  // The sex picture sits at (149, 90) and the flag at (150, 180), between the texts above and
  // below them.
  EXPECT_EQ(picture(TPageItemKind::Sex)->X1, 149);
  EXPECT_EQ(picture(TPageItemKind::Sex)->Y, 90);
  EXPECT_EQ(picture(TPageItemKind::Sex)->Code, "W");
  ASSERT_NE(picture(TPageItemKind::Flag), nullptr);
  EXPECT_EQ(picture(TPageItemKind::Flag)->X1, 150);
  EXPECT_EQ(picture(TPageItemKind::Flag)->Y, 180);
  EXPECT_EQ(picture(TPageItemKind::Flag)->Code, "2-010");

  // With a place set, two texts are appended at 295 and 317, and the earlier ones stay unchanged.
  card.Place = 17;
  items = ResultCardLayout(card);
  std::vector<Want> sent = unsent;
  sent.push_back({"Ваше место:", 295, PageMaroon});
  sent.push_back({"17", 317, PageRed});
  check(items, sent);
}

TEST_F(RecordPages, EveryPlaceLiesInsideItsPicture) {
  TWorldTopTenPage page;
  page.TopOk = page.CountOk = page.OwnOk = true;
  // Both lists are filled to all ten entries, to reach the farthest rows.
  for (size_t i = 1; i <= 10; ++i) page.Top[i] = page.Own[i] = Row(static_cast<int32_t>(i), 1, "N");
  const auto inside = [](const std::vector<TPageItem>& items, int width, int height) {
    for (const TPageItem& i : items) {
      if (i.Kind != TPageItemKind::Text) continue;
      EXPECT_GE(i.X1, 0) << i.Text;
      EXPECT_LE(i.X2, width) << i.Text;
      // Every text box also has a positive width.
      EXPECT_LT(i.X1, i.X2) << i.Text;
      EXPECT_GE(i.Y, 0) << i.Text;
      EXPECT_LE(i.Y + i.Height, height) << i.Text;
    }
  };
  inside(WorldTopTenLayout(page), WorldPageWidth, WorldPageHeight);
  // The empty page's notices must fit too.
  inside(WorldTopTenLayout(TWorldTopTenPage{}), WorldPageWidth, WorldPageHeight);
  inside(ResultCardLayout({"Ann", "1-001", "Rome", "M", 1, 1}), ResultCardWidth, ResultCardHeight);
}

}  // namespace
