// Which bids a seat may say in the bidding, and which phase follows a
// defender's whist decision: the one rule that the bidding dialog, the
// computer seats, the automatic player and the check of a peer's step all
// ask, so that no copy accepts from a peer what our own copy never offers.
#pragma once

#include <array>
#include <cstdint>

#include "rules/GameState.h"

// ---- The bidding ------------------------------------------------------------------

// The bidding as the seat to speak finds it.
struct TBidSituation {
  TBidCode K = 0;             // GameState.Contract as the bidding left it
  bool NumberBid = false;     // the seat has made a numbered bid in this deal
  bool JumpsAllowed = false;  // bids may skip steps
  bool MineAllowed = false;   // the rule of holding the bid
  Byte MineState = 0;         // 1: K stands one step below the bid announced
};

// By bid code 0..26; code 0 is the pass.
using TBidChoices = std::array<bool, 27>;

// The numbered code after c in the order without misère: 0 -> 1, 15 and
// 16 -> 17, 25 -> 26; 26 stays 26.
TBidCode NextNumberedBid(TBidCode c);
// The numbered code before c (for 17 that is 15); 0 for 1.
TBidCode PrevNumberedBid(TBidCode c);

// The bid last announced: under the holding rule (MineState 1) K stands one
// numbered step below it.
TBidCode AnnouncedBidOf(const TBidSituation& s);

// What a player may say: the pass; misère while the bid announced is below
// nine and he has made no numbered bid; with jumps every numbered code
// above K, without them the next one only.
TBidChoices PlayerBidChoices(const TBidSituation& s);

// What a computer seat may say: the pass, and of what a player may say the
// next numbered code and misère (it never jumps).
TBidChoices ComputerBidChoices(const TBidSituation& s);

// What a computer seat with this bid limit says (BidPass for a pass): below
// its limit the next numbered code, or misère when its limit is misère and
// misère may still be said.
TBidCode ComputerBidOf(const TBidSituation& s, int32_t bidLimit);

// Whether the numbered code c passes over the code below it while that one
// could be said too: under the holding rule such a bid is never held.
bool SkipsOpenBid(const TBidSituation& s, TBidCode c);

// The holding state (GameState.MineState) of a bid that passed over an
// open lower code: such a bid is never held, and the next bid is.
inline constexpr Byte MineSkippedOpen = 4;

// Whether seat may speak now by the seats' bidding states (BidState: 1 not
// spoken yet, 2 bid, 0 passed): it has not spoken yet, or it has bid and
// one of the other two is still in.
bool SeatMaySpeak(const std::array<Byte, 4>& bidState, Byte seat);

// What a bidding step of seat comes to, from the seats' bidding states
// before it: the bid said (bids; bid is its code) or a pass (bid is the
// contract standing), from the holding state mineState (0 nothing held yet,
// 1 the stored contract one step below the bid announced, 2 announced as
// stored, MineSkippedOpen), under the holding rule (mineAllowed) and with
// the talon shown closed first (openTalon, the convention's flag).
struct TBidStepResult {
  TBidCode Contract = 0;  // GameState.Contract after the step
  TGamePhase Phase = 0;   // the next bidding phase, or 4, 5, 14 at the end
  Byte MineState = 0;     // GameState.MineState after the step
};
TBidStepResult BidStepOf(const std::array<Byte, 4>& bidState, Byte seat, bool bids, TBidCode bid,
                         Byte mineState, bool mineAllowed, bool openTalon);

// ---- The bidding on the table --------------------------------------------------------

// The bidding as seat finds it now in copy (its deal and conventions; the
// copy that runs by default). Whether it has made a numbered bid is the
// player's own flag for seat 3 (TorgNumberBid); for another seat, that it
// has bid: misère may be said only while the bid announced is below nine,
// and until then every bid was a numbered one.
TBidSituation BidSituationOf(Byte seat, const TCopyState& copy = ThisCopy());

// What a bidding step of seat comes to, worked out from the table without
// taking it (BidStepOf on GameState.BidState and the conventions in force):
// the bid said (bids; bid is its code) or a pass (bid is the contract
// standing), from the holding state mineState.
TBidStepResult BidStepResult(Byte seat, bool bids, TBidCode bid, Byte mineState);

// What the declarer may name as the contract after the talon, having won
// the bidding with won: every numbered code from won on (jumps or not), and
// the pass (giving up, "Without 3") only where the conventions allow it.
TBidChoices ContractChoices(TBidCode won, bool withoutThreeAllowed);

// ---- The whist decisions ----------------------------------------------------------

// The phase that follows the whist decision of seat against declarer, with
// flags (WhistFlags) holding it already. The defender after the declarer
// decides first, then the other; after both: nobody whists (15), or play
// (14), except that under closed play allowed (darkAllowed) a lone whister
// who is chooser (the deciding copy's own player; 0 for none) first
// chooses open or closed play (8). Any other lone whister plays open.
TGamePhase PhaseAfterWhist(Byte declarer, Byte seat, const std::array<Byte, 4>& flags,
                           bool darkAllowed, Byte chooser);
