#include "online/RecordPages.h"

#include <string>

#include "base/Words.h"
#include "base/WordsAll.h"

namespace {

TPageItem TextItem(UText text, int x1, int x2, int y, int height, TPageAlign align, TRgb colour) {
  TPageItem item;
  item.Text = std::move(text);
  item.X1 = x1;
  item.X2 = x2;
  item.Y = y;
  item.Height = height;
  item.Align = align;
  item.Colour = colour;
  return item;
}

TPageItem Picture(TPageItemKind kind, const AnsiText& code, int x, int y) {
  TPageItem item;
  item.Kind = kind;
  item.Code = code;
  item.X1 = x;
  item.Y = y;
  return item;
}

UText Shown(const AnsiText& serverText) { return AnsiToUtf8(serverText); }

// A line of the list: from its top to the next line's.
constexpr int kRowRoom = 20;
// The columns of a top-ten row: the place up to the flag, the nick up to
// the city, the city up to the score's room, the score ending at its right.
constexpr int kPlaceX = 72, kFlagX = 100, kSexX = 130, kNickX = 160, kCityX = 310, kScoreX1 = 445,
              kScoreRight = 530;
// The own places: the place, the nick, the score.
constexpr int kOwnPlaceX = 180, kOwnNickX = 240, kOwnScoreX1 = 370, kOwnScoreRight = 450;
// A text that fills its column keeps this far from the text of the next.
constexpr int kColumnGap = 4;

}  // namespace

std::vector<TPageItem> WorldTopTenLayout(const TWorldTopTenPage& page) {
  std::vector<TPageItem> items;
  const auto centred = [&](UText text, int y, int height, TRgb colour) {
    items.push_back(TextItem(std::move(text), 0, WorldPageWidth, y, height, TPageAlign::Centre, colour));
  };
  if (page.TopOk) {
    for (size_t i = 1; i <= 10; ++i) {
      const TZorRecord& r = page.Top[i];
      if (r.Nick == "#") continue;
      const int y = 50 + 20 * static_cast<int>(i);
      items.push_back(
          TextItem(std::to_string(r.Place) + ".", kPlaceX, kFlagX, y, kRowRoom, TPageAlign::Left, PageRed));
      items.push_back(Picture(TPageItemKind::Flag, r.Country, kFlagX, y + 2));
      items.push_back(Picture(TPageItemKind::Sex, r.R07, kSexX, y));
      items.push_back(TextItem(Shown(r.Nick), kNickX, kCityX - kColumnGap, y, kRowRoom, TPageAlign::Left, PageRed));
      items.push_back(
          TextItem(Shown(r.City), kCityX, kScoreX1 - kColumnGap, y, kRowRoom, TPageAlign::Left, PageRed));
      items.push_back(
          TextItem(std::to_string(r.Score), kScoreX1, kScoreRight, y, kRowRoom, TPageAlign::Right, PageRed));
    }
  } else {
    centred(LangText(TxtNoConnect), 200, 2 * kRowRoom, PageRed);
  }
  if (page.CountOk) centred(LangText(TxtNumberOfGames) + ": " + std::to_string(page.Count), 280, kRowRoom, PageMaroon);
  if (page.OwnOk) {
    for (size_t i = 1; i <= 5; ++i) {
      const TZorRecord& r = page.Own[i];
      if (r.Nick == "#") continue;
      const int y = 300 + 20 * static_cast<int>(i);
      items.push_back(TextItem(std::to_string(r.Place) + ".", kOwnPlaceX, kOwnNickX - kColumnGap, y, kRowRoom,
                               TPageAlign::Left, PageBlue));
      items.push_back(TextItem(Shown(page.OwnNick), kOwnNickX, kOwnScoreX1 - kColumnGap, y, kRowRoom,
                               TPageAlign::Left, PageBlue));
      items.push_back(TextItem(std::to_string(r.Score), kOwnScoreX1, kOwnScoreRight, y, kRowRoom, TPageAlign::Right,
                               PageBlue));
    }
  } else {
    centred(LangText(TxtNoConnect), 380, 2 * kRowRoom, PageBlue);
  }
  return items;
}

std::vector<TPageItem> ResultCardLayout(const TResultCard& card) {
  std::vector<TPageItem> items;
  // Each text has the room down to the next thing below it.
  const auto centred = [&](UText text, int y, int height, TRgb colour) {
    items.push_back(TextItem(std::move(text), 0, ResultCardWidth, y, height, TPageAlign::Centre, colour));
  };
  centred(LangText(TxtNick), 60, 30, PageMaroon);
  items.push_back(Picture(TPageItemKind::Sex, card.Sex, 149, 90));
  centred(Shown(card.Nick), 110, 40, PageRed);
  centred(LangText(TxtCountry) + " & " + LangText(TxtCity), 150, 30, PageMaroon);
  items.push_back(Picture(TPageItemKind::Flag, card.CountryCode, 150, 180));
  centred(Shown(card.City), 195, 40, PageRed);
  centred(LangText(TxtYourScore) + ":", 235, 22, PageMaroon);
  centred(std::to_string(card.Score), 257, 38, PageRed);
  if (card.Place != -1) {
    centred(LangText(TxtYourPlace) + ":", 295, 22, PageMaroon);
    centred(std::to_string(card.Place), 317, 40, PageRed);
  }
  return items;
}
