/*
 * Turns the fixed design layout into window rectangles in TableLayout. Each position goes through
 * ScaleX or ScaleY, and each size through Scale. Trick and talon places stay in design pixels and
 * are only shifted by CardGapExtra. The chat line's places are derived from the message panel's
 * rectangle, so ComputeTableLayout must run before ComputeChatPlaces, ChatLineTop or ChatLineRoom
 * read MemoBottom.
 */
#include "table/TableLayout.h"

#include <algorithm>

#include "base/Rounding.h"
#include "base/Scaling.h"
#include "base/State.h"

namespace {

// One rectangle from design values: the position scaled about the centre of
// a thing that grows with the uniform factor.
void ScaleRect(int32_t left, int32_t top, int32_t width, int32_t height, int32_t& l, int32_t& t, int32_t& r,
               int32_t& b) {
  l = ScaleX(left, width);
  t = ScaleY(top, height);
  // Right and bottom are the scaled corner plus the scaled size, so a rectangle's size is
  // Scale(width) by Scale(height) wherever its corner lands.
  r = l + Scale(width);
  b = t + Scale(height);
}

void ScaleRect(const TDesignRect& d, int32_t& l, int32_t& t, int32_t& r, int32_t& b) {
  ScaleRect(d.Left, d.Top, d.Width, d.Height, l, t, r, b);
}

}  // namespace

void ComputeTableLayout() {
  TTableLayout& L = TableLayout;
  const TBaseLayout& B = BaseLayout;
  for (int s = 1; s <= 4; ++s) {
    // Seat 1's hand is 290 by 96 design pixels (20 to 310, 10 to 106). Seat 4's design is all
    // zeros, so hw and hh are 0 and its hand image is left zero tall.
    const int32_t hw = B.HandRight[s] - B.HandLeft[s], hh = B.HandBottom[s] - B.HandTop[s];
    ScaleRect(B.HandLeft[s], B.HandTop[s], hw, hh, L.HandLeft[s], L.HandTop[s], L.HandRight[s], L.HandBottom[s]);
    // A hand image is as tall as the cards drawn in it, whatever the design.
    L.HandBottom[s] = L.HandTop[s] + (hw == 0 && hh == 0 ? 0 : CardHeight);
    ScaleRect(B.TabLeft[s], B.TabTop[s], B.TabRight[s] - B.TabLeft[s], B.TabBottom[s] - B.TabTop[s], L.TabLeft[s],
              L.TabTop[s], L.TabRight[s], L.TabBottom[s]);
    ScaleRect(B.SayLeft[s], B.SayTop[s], B.SayRight[s] - B.SayLeft[s], B.SayBottom[s] - B.SayTop[s], L.SayLeft[s],
              L.SayTop[s], L.SayRight[s], L.SayBottom[s]);
  }
  ScaleRect(DeckDesign, L.DeckLeft, L.DeckTop, L.DeckRight, L.DeckBottom);
  ScaleRect(StolDesign, L.StolLeft, L.StolTop, L.StolRight, L.StolBottom);
  ScaleRect(KonDesign, L.KonLeft, L.KonTop, L.KonRight, L.KonBottom);
  ScaleRect(HelpDesign, L.HelpLeft, L.HelpTop, L.HelpRight, L.HelpBottom);
  ScaleRect(MemoDesign, L.MemoLeft, L.MemoTop, L.MemoRight, L.MemoBottom);
}

void SetTrickPlaces() {
  for (int i = 1; i <= 3; ++i) {
    // Only x moves by CardGapExtra; the places stay in design pixels, and TablePlacesNow scales
    // them when a click on the table is read.
    TableLayout.TrickX[i] = BaseLayout.TrickX[i] + CardGapExtra;
    TableLayout.TrickY[i] = BaseLayout.TrickY[i];
  }
  for (int i = 1; i <= 2; ++i) {
    TableLayout.TalonX[i] = BaseLayout.TalonX[i] + CardGapExtra;
    TableLayout.TalonY[i] = BaseLayout.TalonY[i];
  }
}

TChatPlaces ComputeChatPlaces() {
  const TTableLayout& L = TableLayout;
  TChatPlaces c{};
  c.EditLeft = L.MemoLeft;
  // The edit's top centres a 20-pixel line in the 35-pixel button row. Where Scale is 1, (35 - 20)
  // / 2 = 7.5, which rounds half to even to 8.
  c.EditTop = L.MemoBottom + Scale(1) + static_cast<int32_t>(RoundHalfEven((Scale(35) - Scale(20)) / 2.0L));
  // The edit stops Scale(36) short of the panel's right edge, just left of the button, which
  // starts Scale(35) short of it.
  c.EditWidth = (L.MemoRight - L.MemoLeft) - Scale(36);
  c.EditFontHeight = Scale(14);
  c.ButtonLeft = L.MemoRight - Scale(35);
  c.ButtonTop = L.MemoBottom + Scale(1);
  c.ButtonSize = Scale(35);
  return c;
}

int32_t ChatLineRoom() { return TableHeight - (TableLayout.MemoBottom + Scale(1)); }

int32_t ChatLineTop(int32_t editHeight) {
  const int32_t highest = TableLayout.MemoBottom + Scale(1);
  // The inner min raises the line when it would run past the table's bottom. The outer max wins
  // when the edit is taller than ChatLineRoom, which leaves it below the panel but overflowing the
  // bottom.
  return std::max(highest, std::min(ComputeChatPlaces().EditTop, TableHeight - editHeight));
}

int32_t ScaleFontSize(int32_t size, std::string_view family) {
  int32_t percent;
  // Keys are matched exactly. For example, size 14 at 115 percent gives 1610 / 100 = 16.1, which
  // is 16.
  if (family == "decor")
    percent = FontLargeScale;
  else if (family == "serif")
    percent = FontSmallScale;
  else if (family == "fixed")
    percent = FontSpecial1Scale;
  else if (family == "conew")
    percent = FontSpecial2Scale;
  else
    return 0;
  // Exact: the product is an integer and only its hundredths are rounded.
  return static_cast<int32_t>(RoundHalfEven(static_cast<long double>(int64_t{size} * percent) / 100.0L));
}
