// The table port: every side effect of the deal flow on what the player sees
// and hears, as one interface. The engine changes GameState itself and calls
// the port for everything else (drawing, card flights, speech bubbles,
// button captions, sounds, pauses, the timer, the modal dialogs). The main
// window implements it; tests and tools install a silent or recording one.
//
// Seats are 1..3 and the two table buttons are 7 (the action button) and 8
// (the second button): the port speaks of the table, not of widgets. Every
// drawing call shows its result at once (the window repaints the image it
// drew on), because a card flight or a blocking pause may follow. The play
// search's own side effects (progress on the deal panel, the wait cursor,
// the info forecast) are the port's too: it is the search's observer.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/Text1251.h"
#include "rules/Cards.h"
#include "rules/GameState.h"
#include "search/PlaySearch.h"

// One end of a card flight, named by the table's places; the window turns it
// into window pixels with its layout.
struct TFlightPoint {
  enum TKind : uint8_t {
    TrickPlace,     // Index = seat 1..3: the seat's place on the table
    TalonPlace,     // Index = 1..2: a talon place on the table
    HandMiddle,     // Index = seat: top edge of the hand area, x = its middle less half a card
    HandCard,       // Index = seat: top edge of the hand area, x = its left edge + HandX
    LeftOfTalon,    // Index = 1..2: x = minus the card width, at the talon place's height
    LeftOfTable,    // x = minus the card width, y = Scale(200): where discards go
    BeyondHand,     // Index = seat: x = the hand area's middle less half a card, y = minus
                    // the card height (seats 1, 2) or TableHeight (seat 3), off the window
  };
  TKind Kind = TrickPlace;
  Byte Index = 0;
  int32_t HandX = 0;  // HandCard only: the card's x inside the hand image (HandCardX)

  friend bool operator==(const TFlightPoint&, const TFlightPoint&) = default;
};

// A table place of RestoreTable and DrawTableCard: 0 the whole table, 1..3 the
// trick place of seat 1..3, 11 and 12 talon places 1 and 2.
inline constexpr Byte TablePlaceWhole = 0;
inline constexpr Byte TablePlaceTalon1 = 11;
inline constexpr Byte TablePlaceTalon2 = 12;

// The card code of a card back in a flight.
inline constexpr TStr2 CardBack{'0', '0'};

// Speech bubble colours.
inline constexpr char BubbleBlue = 'b';    // bids, whists, the open or closed choice
inline constexpr char BubbleGreen = 'g';   // a pass
inline constexpr char BubbleRed = 'r';     // "Without 3"
inline constexpr char BubbleYellow = 'y';  // seat names
inline constexpr char BubbleNone = 'n';    // with an empty text: erase

// The two table buttons.
inline constexpr Byte ActionButton = 7;
inline constexpr Byte SecondButton = 8;

// DrawPlayerTablo arguments that leave a part alone or only erase it.
inline constexpr int32_t TabloKeep = -2000000;
inline constexpr int32_t TabloErase = -1000000;

class TTablePort : public TSearchObserver {
 public:

  // ---- The table --------------------------------------------------------------
  // The start of every deal, before anything of it is drawn: pick the card
  // back, stop the music, enable the popup items Quit, GenCount, MConv (and
  // ChangeName outside network play), lay out the table with its trick and
  // talon places, show the hand images, seat panels and bubbles of seats
  // 1..3, hide those of seat 4, the deck image and ImageHelp, show the table
  // and the deal panel, redraw the table from the background, erase the
  // three bubbles and paint the background behind the three hand images.
  virtual void PrepareTable() = 0;
  // Repaints a table place (TablePlace...) from the background.
  virtual void RestoreTable(Byte place) = 0;
  // Draws a card at a trick or talon place, its face or its back.
  virtual void DrawTableCard(Byte place, TStr2 card, bool faceUp) = 0;
  // Draws seat's hand from GameState.Hands[seat] places 1..CardsLeft[seat]
  // in the order they stand (the engine has already put them in display
  // order) and records the card positions in HandCardX[seat]. Seat 3 and,
  // while HandsRevealed is set, every seat shows faces; otherwise showFaces.
  virtual void DrawHand(Byte seat, bool showFaces) = 0;
  // A card glides from one place to another over the table; CardBack flies
  // a back. flush: the table is shown without the card at the end.
  virtual void AnimateCardMove(TFlightPoint from, TFlightPoint to, TStr2 card, bool flush) = 0;
  // The deal panel: deal number, and with full the contract.
  virtual void DrawKonPanel(bool full) = 0;
  // A seat panel; every argument may leave its part alone (TabloKeep, 0) or
  // erase it (TabloErase, 2, 30): the drawing rules of the table panels.
  virtual void DrawPlayerTablo(Byte seat, Byte turnMark, double score, double value,
                               int32_t tricks, bool redraw, Byte kind, Byte mark) = 0;
  // The score sheet of the deal just scored, over the table.
  virtual void DrawScoreSheet(const TDealScores& scores) = 0;
  // A seat's speech bubble; an empty text erases it.
  virtual void ShowSayBubble(Byte seat, const UText& text, char colour) = 0;
  // A client that has just joined: TxtWaitingForServer across the hand
  // image of seat (the host's seat), in the bubble font.
  virtual void ShowWaitingForServer(Byte seat) = 0;
  // Network play: the message panel's frame, the panel, the chat line and
  // its send button shown; clearEdit empties the chat line; enabled says
  // whether the line and the button take input.
  virtual void ShowChatLine(bool clearEdit, bool enabled) = 0;
  // A new line on the message panel: text without its first character,
  // shortened to the panel's width, stored as the newest line of ChatLog
  // in the colour of source 1..4, and the panel drawn.
  virtual void AddMessageLine(Byte source, const UText& text) = 0;

  // ---- The two table buttons ----------------------------------------------------
  // Places both buttons (PlaceTableButtons) and shows them.
  virtual void ShowTableButtons() = 0;
  virtual void SetButtonCaption(Byte button, const UText& caption) = 0;
  virtual void SetButtonEnabled(Byte button, bool enabled) = 0;

  // ---- Sound, time, window ---------------------------------------------------------
  // A sound of the program by resource name ("WDiPlay"); synchronous returns
  // when it has ended. The window plays nothing while sounds are off.
  virtual void PlaySoundResource(std::string_view name, bool synchronous) = 0;
  // Blocks the program for ms milliseconds, the table painted meanwhile.
  virtual void Wait(int ms) = 0;
  // The main timer (Timer1), whose ticks run DealTimerTick.
  virtual void SetTimerInterval(int ms) = 0;
  virtual void SetTimerEnabled(bool on) = 0;
  virtual void SetHelpTopic(int topic) = 0;
  // The main window's caption in info mode; AppendCaption adds to it.
  virtual void SetCaption(const UText& text) = 0;
  virtual void AppendCaption(const UText& text) = 0;
  // The hidden work window's caption, which the play search writes to.
  virtual void ClearWorkCaption() = 0;
  // The screen cursor back to GameState.SavedCursor.
  virtual void RestoreCursor() = 0;

  // ---- Modal dialogs ---------------------------------------------------------------
  // The bidding dialog in TorgMode; returns, when it has closed, the code of
  // the button the player pressed: in the bidding the bid said, or BidPass
  // for a pass; in the contract order the contract named, or BidPass for
  // giving up ("Without 3"). It changes nothing itself: the deal's step
  // made of the choice does. Closed from outside (the deal stopped meanwhile,
  // DealStillStands) it returns BidPass, which no one takes.
  virtual TBidCode ShowBiddingDialog() = 0;
  // The conventions dialog (ConvFillForm and ConvSetDefaults set by the
  // caller); returns when it has closed.
  virtual void ShowConventionsDialog() = 0;
};

// Does nothing at all: the port of tools and tests that want no side effects.
class TSilentTablePort : public TTablePort {
 public:
  void PrepareTable() override {}
  void RestoreTable(Byte) override {}
  void DrawTableCard(Byte, TStr2, bool) override {}
  void DrawHand(Byte, bool) override {}
  void AnimateCardMove(TFlightPoint, TFlightPoint, TStr2, bool) override {}
  void DrawKonPanel(bool) override {}
  void DrawPlayerTablo(Byte, Byte, double, double, int32_t, bool, Byte, Byte) override {}
  void DrawScoreSheet(const TDealScores&) override {}
  void ShowSayBubble(Byte, const UText&, char) override {}
  void ShowWaitingForServer(Byte) override {}
  void ShowChatLine(bool, bool) override {}
  void AddMessageLine(Byte, const UText&) override {}
  void ShowTableButtons() override {}
  void SetButtonCaption(Byte, const UText&) override {}
  void SetButtonEnabled(Byte, bool) override {}
  void PlaySoundResource(std::string_view, bool) override {}
  void Wait(int) override {}
  void SetTimerInterval(int) override {}
  void SetTimerEnabled(bool) override {}
  void SetHelpTopic(int) override {}
  void SetCaption(const UText&) override {}
  void AppendCaption(const UText&) override {}
  void ClearWorkCaption() override {}
  void RestoreCursor() override {}
  // The player passes, and names the contract he won.
  TBidCode ShowBiddingDialog() override;
  void ShowConventionsDialog() override {}
};

// The installed port; a silent one until SetTablePort installs another.
TTablePort& TablePort();
// Installs a port (not owned; it must outlive its use). Null restores the
// silent one.
void SetTablePort(TTablePort* port);

// The search context of the computer seats' moves at the table, for the
// whole run: its memo is emptied when play starts and after every move, and
// it shows its progress through whichever table port is installed.
TSearchContext& TableSearchContext();

// ---- The bidding dialog's state ------------------------------------------------------
// The dialog belongs to the window; its three variables, TorgMode,
// TorgCanClose and TorgNumberBid, are read and written by the deal flow too,
// and are the copy's (rules/GameState.h).
