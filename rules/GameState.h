// The series and the deal on the table: GameState, the one record that every
// routine of the engine, the table and the network handlers reads and writes
// by name, and the two small records of a finished deal, DealResult and
// DealScores; with the rest of what one copy of the program keeps (the
// conventions in force, the deal's serial, the bidding dialog's mode, its
// place in a network series, its player) they make a copy's state,
// TCopyState, read through the current copy. Also the value types they
// carry: bid codes, phases, seats.
//
// Seats are 1..3; seat 3 is the local player, seat 1 plays after seat 3 and
// seat 2 after seat 1. The window's own objects (seat panels and the like) are
// not part of this state: the table refers to seats by number.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

#include "base/Text1251.h"
#include "rules/Cards.h"
#include "rules/Conventions.h"

// ---- Seats ------------------------------------------------------------------------

// The seat that plays after s, and the one before it: 1 -> 2 -> 3 -> 1.
constexpr Byte NextSeat(Byte s) { return static_cast<Byte>(s % 3 + 1); }
constexpr Byte PrevSeat(Byte s) { return static_cast<Byte>((s + 1) % 3 + 1); }

// ---- Bid codes --------------------------------------------------------------------
// 0 pass (as a contract: the all-pass deal); 1..15 six, seven and eight in the
// five strains; 16 misère; 17..26 nine and ten in the five strains.

using TBidCode = Byte;

inline constexpr TBidCode BidPass = 0;
inline constexpr TBidCode BidMisere = 16;
inline constexpr TBidCode BidHighest = 26;  // ten no trump

inline constexpr Byte StrainSpades = 1;
inline constexpr Byte StrainClubs = 2;
inline constexpr Byte StrainDiamonds = 3;
inline constexpr Byte StrainHearts = 4;
inline constexpr Byte StrainNoTrump = 5;

// The code of a level 6..10 in a strain 1..5.
constexpr TBidCode BidCode(int level, int strain) {
  const int code = level <= 8 ? (level - 6) * 5 + strain : (level - 9) * 5 + 16 + strain;
  return static_cast<TBidCode>(code);
}

// The level 6..10 of a code; 0 for pass, misère and codes above 26.
constexpr int BidLevel(TBidCode code) {
  if (code >= 1 && code <= 15) return 6 + (code - 1) / 5;
  if (code >= 17 && code <= 26) return 9 + (code - 17) / 5;
  return 0;
}

// The strain 1..5 of a code; 0 for pass, misère and codes above 26.
constexpr int BidStrain(TBidCode code) {
  if (BidLevel(code) == 0) return 0;
  return (code <= 15 ? code - 1 : code - 17) % 5 + 1;
}

// The trump suit of a contract; SuitNone for no trump, misère and the all-pass deal.
constexpr char BidTrump(TBidCode code) {
  switch (BidStrain(code)) {
    case StrainSpades: return SuitSpades;
    case StrainClubs: return SuitClubs;
    case StrainDiamonds: return SuitDiamonds;
    case StrainHearts: return SuitHearts;
    default: return SuitNone;
  }
}

// The next bid above a code: misère is skipped (it is never reached by
// raising); BidPass when nothing is higher.
constexpr TBidCode NextBid(TBidCode code) {
  if (code >= BidHighest) return BidPass;
  return code + 1 == BidMisere ? BidMisere + 1 : static_cast<TBidCode>(code + 1);
}

// ---- Phases -----------------------------------------------------------------------

using TGamePhase = Byte;

inline constexpr TGamePhase PhaseNone = 0;          // no deal on the table
inline constexpr TGamePhase PhaseBid1 = 1;          // 1..3: seat 1..3 to bid
inline constexpr TGamePhase PhaseBid2 = 2;
inline constexpr TGamePhase PhaseBid3 = 3;
inline constexpr TGamePhase PhaseTalonClosed = 4;   // a contract, the talon still face down
inline constexpr TGamePhase PhaseTalonOpen = 5;     // the talon may go to the declarer
inline constexpr TGamePhase PhaseDiscard = 6;       // the declarer picks two discards
inline constexpr TGamePhase PhaseDiscardReady = 7;  // the local declarer has picked two
inline constexpr TGamePhase PhaseDarkChoice = 8;    // a lone whister chooses open or closed
inline constexpr TGamePhase PhaseWhist1 = 11;       // 11..13: whist decision of seat 1..3
inline constexpr TGamePhase PhaseWhist2 = 12;
inline constexpr TGamePhase PhaseWhist3 = 13;
inline constexpr TGamePhase PhaseReady = 14;        // ready to play
inline constexpr TGamePhase PhaseNoWhist = 15;      // nobody whists: totalled without play
inline constexpr TGamePhase PhasePlay1 = 21;        // 21..23: seat 1..3 to play
inline constexpr TGamePhase PhasePlay2 = 22;
inline constexpr TGamePhase PhasePlay3 = 23;
inline constexpr TGamePhase PhaseTrickDone = 24;    // the third card lies on the table
inline constexpr TGamePhase PhaseDealOver = 25;     // to be scored
inline constexpr TGamePhase PhaseResult = 30;       // scored, the score sheet shown
inline constexpr TGamePhase PhaseHumanBid = 100;    // the local player's bidding dialog is open

constexpr TGamePhase PhaseBid(Byte seat) { return static_cast<TGamePhase>(PhaseBid1 - 1 + seat); }
constexpr TGamePhase PhaseWhist(Byte seat) {
  return static_cast<TGamePhase>(PhaseWhist1 - 1 + seat);
}
constexpr TGamePhase PhasePlay(Byte seat) { return static_cast<TGamePhase>(PhasePlay1 - 1 + seat); }

// ---- The finished deal ------------------------------------------------------------

// The deal as the scoring takes it.
struct TDealResult {
  TBidCode Contract = 0;
  std::array<Byte, 4> Tricks{};  // seats 1..3
  Byte RaspFactor = 1;           // 1..3, the all-pass multiplier
  Byte Declarer = 0;             // 1..3, 0 in an all-pass deal
  Byte WhistNext = 0;            // 1 when the declarer's next seat whisted
  Byte WhistPrev = 0;            // 1 when the declarer's previous seat whisted
  Byte WithoutThree = 0;         // 1 when the declarer conceded, three tricks short

  friend bool operator==(const TDealResult&, const TDealResult&) = default;
};

// One seat's entries on the score sheet for one deal. Pool and mountain count
// in tenths of a point, so that one unit of either is worth one whist (a game
// of six is 20).
struct TDealScore {
  int32_t Mountain = 0;
  int32_t Pool = 0;
  int32_t WhistsOnNext = 0;  // whists this seat writes on its next seat
  int32_t WhistsOnPrev = 0;  // whists this seat writes on its previous seat
  double Balance = 0;        // the settled result of the deal, in whists

  friend bool operator==(const TDealScore&, const TDealScore&) = default;
};

using TDealScores = std::array<TDealScore, 4>;  // seats 1..3

// ---- The series and the deal --------------------------------------------------------

// A set of 8-bit characters (the suits in which the declarer has shown void).
struct TCharSet {
  std::bitset<256> Bits;
  bool Has(char c) const { return Bits.test(static_cast<unsigned char>(c)); }
  void Add(char c) { Bits.set(static_cast<unsigned char>(c)); }
  void Clear() { Bits.reset(); }
  friend bool operator==(const TCharSet&, const TCharSet&) = default;
};

// Per seat's point of view 1..3, the two other hands 1..2 under each of up to
// ten candidate discards 1..10 of the declarer.
using TGuessHands = std::array<std::array<std::array<TCardList, 11>, 3>, 4>;
using TGuessValues = std::array<std::array<std::array<TValueList, 11>, 3>, 4>;

// Every place of every seat's list empty (99).
constexpr std::array<TValueList, 5> EmptySeatValues() {
  std::array<TValueList, 5> v{};
  for (TValueList& list : v) list.fill(EmptyValue);
  return v;
}

inline TGuessValues EmptyGuessValues() {
  TGuessValues v;
  for (auto& seat : v)
    for (auto& other : seat)
      for (TValueList& list : other) list.fill(EmptyValue);
  return v;
}

struct TGameState {
  UText PanelText;               // scratch text while the panels are drawn
  int32_t DealNumber = 0;        // the player's deal counter, +1 at every deal
  Byte SessionDeals = 0;         // deals since the series started
  std::array<int32_t, 4> Tricks{};  // tricks of seats 1..3 in this deal
  std::array<double, 4> Score{};    // running result of seats 1..3 in the series
  int32_t ScoreBefore = 0;       // the player's score before this series
  TValueList DeckValues = EmptyValues();
  TCardList Deck;                // 1-10 seat 1, 11-20 seat 2, 21-30 seat 3, 31-32 talon
  TMarkList DeckMarks{};
  bool GameOn = false;           // a deal is on the table
  bool SessionMayEnd = false;    // the second table button may end the series now
  Byte PlayedCount = 1;          // next free place of PlayedCards
  char TrumpSuit = SuitNone;
  std::array<Byte, 5> CardsLeft{};  // cards in the hands of seats 1..3
  Byte StartState = 0;           // 1 dealt ("To Begin"), 2 the deal has started
  TGamePhase Phase = PhaseNone;
  int32_t BidLimit1 = 0;         // the highest code seat 1 / seat 2 will bid; 16 misère
  int32_t BidLimit2 = 0;
  TCardList PlayedCards;         // cards of finished tricks in play order
  TBidCode Contract = 0;         // highest bid so far, then the contract
  std::array<Byte, 4> WhistFlags{};      // 1 when seat 1..3 whists
  std::array<Byte, 4> BidState{};        // 1 not yet spoken, 2 has bid, 0 passed
  Byte DiscardPick1 = 0;         // hand places 1..12 of the two discards
  Byte DiscardPick2 = 0;
  int32_t SessionScore = 0;      // Score[3] rounded
  int32_t ScoreTotal = 0;        // ScoreBefore + SessionScore
  TTableCards Table;             // 1..3 the trick in play order, 4 the turned talon card
  TTableValues TableValues = EmptyValues<5>();
  char LeadSuit = SuitNone;      // the suit governing the trick
  Byte Declarer = 0;             // 1..3, 0 none
  Byte Leader = 0;               // leads the current trick
  std::array<TCardList, 5> Hands;         // seats 1..3; 10 cards, 12 with the talon
  std::array<TValueList, 5> HandValues = EmptySeatValues();
  std::array<TMarkList, 5> HandMarks = EmptySeatValues();  // 0 a dealt card, 99 empty
  Byte TrickPos = 1;             // place of the next card in the trick, 4 after the third
  Byte TrickNo = 1;              // 1..10
  TCharSet DeclarerVoids;        // suits the declarer failed to follow
  Byte PrevLeader = 0;           // leader of the previous trick
  TGuessHands GuessHands;
  TGuessValues GuessValues = EmptyGuessValues();
  bool GuessSettled = false;     // the declarer's play has settled the candidate discards
  TStr2 KnownDiscard;            // a card the declarer must have discarded, "##" unknown
  TCardList DeclarerDealtHand;   // the declarer's ten dealt cards, before the talon
  TValueList DeclarerDealtValues = EmptyValues();
  bool HandsOpen = false;        // the defenders' hands are shown during play
  TStr2 Discard1;                // the two discarded cards
  TStr2 Discard2;
  Byte MineState = 0;            // the rule of holding the last bid
  bool DarkWhist = false;        // the lone whister chose closed play
  bool OpenAfterFirstCard = false;
  bool Extreme1 = false;         // the computer in seat 1 / 2 bids on honours alone
  bool Extreme2 = false;
  int32_t NetDealNumber = 0;     // the host's DealNumber from the deal message
  int32_t SavedCursor = 0;
};

// ---- This copy's state ------------------------------------------------------------

// One candidate discard the defenders keep of the declarer's (see
// players/DiscardGuesses.h): places 1 and 2 hold its two cards ("##" for an
// empty candidate); places 3 and 4 are only ever reset to "##". Place 0 unused.
using TDiscardGuess = std::array<TStr2, 5>;

// In a network series each defender plays his own hand in a misère and a
// checked ten (the host forces it, the deal message carries it): no seat's
// card can come from two copies.
inline constexpr Byte NetSeriesMisereTenHelp = 2;

// The bidding dialog's two modes (TorgMode).
inline constexpr Byte TorgModeBidding = 1;   // the player bids
inline constexpr Byte TorgModeContract = 2;  // the declarer names the contract

// The deal flow's place in a network series and its messages, of one copy.
struct TCopyNet {
  Byte Role = 0;        // NetRole: 0 local, 1 host, 2 first client, 3 second client
  int32_t Peers = -1;   // NetPeers: host: last client connection; client: 0 player 2, 1 player 3
  // NetMisereTenHelp: who plays the defenders' hands in a misère or a
  // checked ten during a network series: carried in each deal message,
  // always NetSeriesMisereTenHelp. The player's own MisereTenHelp (and the
  // settings file) is left as it is.
  Byte MisereTenHelp = 2;
  Byte Stage = 0;       // NetStage: 0 none, 1 connecting, 2 accepted, 3 deal sent
  Byte NoGameHint = 0;  // NetNoGameHint: the wait dialog says no game was found
  Byte Aborted = 0;     // NetAborted: the series was broken off
  Byte Joined = 0;      // JoinedAsClient: this client joined and awaits its first deal
  std::array<UText, 5> Names;  // SeatNames: the players' names at seats 1..3
};

// Who plays at this copy: the player logged in and his line of the players
// file as it stood when the series began.
struct TCopyPlayer {
  Byte Slot = 0;           // PlayerSlot: 1..5, 6 for a new player
  AnsiText Name;           // PlayerName: characters 1..20 of the player line
  AnsiText Password;       // PlayerPassword: five characters, decoded
  AnsiText PasswordCode;   // PlayerPasswordCode: the 15-digit coded password
  AnsiText DealsText;      // PlayerDealsText: characters 31..37 of the player line
  AnsiText ScoreText;      // PlayerScoreText: characters 39..44
  AnsiText Line;           // PlayerLine: the whole line as read at series start
  double Rating = 0;       // PlayerRating: characters 21..30
  double NewRating = 0;    // NewRating: the rating after the series
};

// What one copy of the program keeps of the series, the deal on the table,
// its bidding dialog, its place in a network series and its player. The
// program has one, ProgramCopy; the copy that runs is *CurrentCopy, whose
// members the program reads through the functions below (GameState(),
// Conv(), NetRole(), PlayerName(), ...), and a rule that is a function of a
// copy takes the copy itself. A test that runs several copies in one
// process keeps one per copy and makes each current in turn
// (MakeCurrentCopy): nothing is copied at a switch.
struct TCopyState {
  TGameState Game;       // GameState
  TDealResult Result;    // DealResult
  TDealScores Scores;    // DealScores
  // DiscardGuesses: the defenders' candidates 1..10 of the declarer's
  // discard, best first (players/DiscardGuesses.h).
  std::array<TDiscardGuess, 11> Guesses{};
  // Conv: the conventions in force; all zero until the first deal of a
  // series sets them.
  TConv Conventions;
  // DealSerial: counts the deals put on the table and the series ended (see
  // DealStillStands below).
  uint32_t Serial = 0;
  Byte DialogMode = TorgModeBidding;  // TorgMode: the bidding dialog's mode
  bool DialogMayClose = false;        // TorgCanClose: the bidding dialog may close
  bool NumberBid = false;             // TorgNumberBid: the player made a numbered bid in this deal
  TCopyNet Net;
  TCopyPlayer Player;
};

// The program's own copy, and the copy that runs now: the program's own
// unless a test has made another current. Every name below reads the
// current copy through the one pointer (a load of it, then the member), so
// a switch is one assignment.
inline TCopyState ProgramCopy;
inline TCopyState* CurrentCopy = &ProgramCopy;

// Makes copy the one that runs; the program's own again with ProgramCopy.
// The copy must outlive its turn.
inline void MakeCurrentCopy(TCopyState& copy) { CurrentCopy = &copy; }

// The current copy and its members, by the names the program reads and
// writes them: GameState().Phase is the deal's phase of the copy that runs
// now. They are functions, not variables: a local, parameter or member of
// the same name is its own variable and hides the function (TConv Conv
// in a function leaves the current copy's conventions alone), and a
// debugger calls them or reads CurrentCopy->Game. A copy's own members are
// read beside them by their member names (Copy.Game.Phase).
inline TCopyState& ThisCopy()                          { return *CurrentCopy; }
inline TGameState& GameState()                         { return CurrentCopy->Game; }
inline TDealResult& DealResult()                       { return CurrentCopy->Result; }
inline TDealScores& DealScores()                       { return CurrentCopy->Scores; }
inline std::array<TDiscardGuess, 11>& DiscardGuesses() { return CurrentCopy->Guesses; }
inline TConv& Conv()                                   { return CurrentCopy->Conventions; }
inline uint32_t& DealSerial()                          { return CurrentCopy->Serial; }
inline Byte& TorgMode()                                { return CurrentCopy->DialogMode; }
inline bool& TorgCanClose()                            { return CurrentCopy->DialogMayClose; }
inline bool& TorgNumberBid()                           { return CurrentCopy->NumberBid; }
inline Byte& NetRole()                                 { return CurrentCopy->Net.Role; }
inline int32_t& NetPeers()                             { return CurrentCopy->Net.Peers; }
inline Byte& NetMisereTenHelp()                        { return CurrentCopy->Net.MisereTenHelp; }
inline Byte& NetStage()                                { return CurrentCopy->Net.Stage; }
inline Byte& NetNoGameHint()                           { return CurrentCopy->Net.NoGameHint; }
inline Byte& NetAborted()                              { return CurrentCopy->Net.Aborted; }
inline Byte& JoinedAsClient()                          { return CurrentCopy->Net.Joined; }
inline std::array<UText, 5>& SeatNames()               { return CurrentCopy->Net.Names; }
inline Byte& PlayerSlot()                              { return CurrentCopy->Player.Slot; }
inline AnsiText& PlayerName()                          { return CurrentCopy->Player.Name; }
inline AnsiText& PlayerPassword()                      { return CurrentCopy->Player.Password; }
inline AnsiText& PlayerPasswordCode()                  { return CurrentCopy->Player.PasswordCode; }
inline AnsiText& PlayerDealsText()                     { return CurrentCopy->Player.DealsText; }
inline AnsiText& PlayerScoreText()                     { return CurrentCopy->Player.ScoreText; }
inline AnsiText& PlayerLine()                          { return CurrentCopy->Player.Line; }
inline double& PlayerRating()                          { return CurrentCopy->Player.Rating; }
inline double& NewRating()                             { return CurrentCopy->Player.NewRating; }

// ---- Which deal is on the table ---------------------------------------------------

// No card on the table (the three places of a trick and the turned talon
// card's) and no suit led: before a deal's first trick and after each.
inline void ClearTable(TGameState& g) {
  for (int i = 1; i <= 4; ++i) {
    g.Table[i] = EmptyCard;
    g.TableValues[i] = EmptyValue;
  }
  g.LeadSuit = SuitNone;
}

// DealSerial counts the deals put on the table and the series ended; it
// never goes back, so two equal values mean the same deal. A modal dialog
// runs the event loop, in which a peer's abort can end the deal and a new
// one can start; a search on a worker thread outlives ticks. Both go on
// afterwards only while the deal and the phase they began in still stand.

struct TDealStamp {
  uint32_t Serial = 0;
  TGamePhase Phase = PhaseNone;
  friend bool operator==(const TDealStamp&, const TDealStamp&) = default;
};

// The deal and phase on the table now.
inline TDealStamp CurrentDealStamp() { return {DealSerial(), GameState().Phase}; }

// Whether a deal is on and it is the one of stamp, in the same phase.
inline bool DealStillStands(const TDealStamp& stamp) {
  return GameState().GameOn && DealSerial() == stamp.Serial && GameState().Phase == stamp.Phase;
}

// Stops the deal on the table for good (a peer is lost): no deal is on,
// code that waits behind a dialog or a search sees it gone, and the bidding
// dialog may close. Another copy's deal is not touched.
inline void StopDeal() {
  GameState().GameOn = false;
  ++DealSerial();
  TorgCanClose() = true;
}
