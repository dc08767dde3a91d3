// The game messages (12 characters, "h" + command + fields + sender digit):
// each step of a deal that one copy takes and the others replay. Here each
// is built, parsed, sent when the deal flow announces its step, checked
// for its form and sender, turned into the deal's step (TDealStep), held to
// the rule of the steps and applied by TakeDealStep as this copy's own
// steps are, so that it is taken as at the table. Seats and turns travel in the sender's
// table and are turned into this table's (every copy shows its own player
// at seat 3).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Text1251.h"
#include "protocol/WireFields.h"
#include "rules/Cards.h"
#include "rules/GameState.h"

inline constexpr std::size_t GameMessageLength = 12;

inline constexpr char BidMark = '\xC8';   // "И": a bid
inline constexpr char PassMark = '\xCB';  // "Л": a pass

// The contract field of a discard message when the declarer gave up.
inline constexpr Byte DiscardGaveUp = 30;

enum class TGameCommand : uint8_t {
  Bid,           // "htorg"
  OpenTalon,     // "hopen######"
  TakeTalon,     // "htake######"
  Discard,       // "hsno"
  Whist,         // "hvist"
  StartPlay,     // "hgo########"
  Card,          // "hhods"
  CollectTrick,  // "hslit######"
  DealTotal,     // "hitog######"
};

inline constexpr Byte WhistPlayNone = 0;
inline constexpr Byte WhistPlayOpen = 1;    // "OP"
inline constexpr Byte WhistPlayClosed = 2;  // "DK"

struct TGameMessage {
  TGameCommand Command = TGameCommand::Bid;
  Byte Sender = 1;        // the sender's player number 1..3 (1 also for the host's computer seat)
  Byte Seat = 0;          // Bid, Whist: the seat that spoke, in the sender's table
  bool Yes = false;       // Bid: a bid ("И") rather than a pass; Whist: whists ("Y")
  TBidCode Contract = 0;  // Bid: the contract after the step; Discard: it, or DiscardGaveUp
  Byte NextPhase = 0;     // Bid, Whist: the next phase, in the sender's table
  // Whist: a lone whister's choice of open or closed play, sent after the
  // whist itself with next phase 14 ("OP" or "DK" in place of the fill "##";
  // copies that do not know it read the fill as nothing).
  Byte WhistPlay = 0;     // WhistPlayNone, WhistPlayOpen, WhistPlayClosed
  Byte Entry = 0;         // Card: the hand place 1..12 of the card played
  TStr2 Discard1;         // Discard: the two cards laid away
  TStr2 Discard2;

  friend bool operator==(const TGameMessage&, const TGameMessage&) = default;
};

// The message's 12 characters. Two-digit fields get a leading "0"; a value
// above 99 cannot occur and is written as 99.
AnsiText BuildGameMessage(const TGameMessage& message);

AnsiText BidMessage(Byte seat, bool bids, TBidCode contract, Byte nextPhase, Byte sender);
AnsiText WhistMessage(Byte seat, bool whists, Byte nextPhase, Byte sender);
// The lone whister's choice, from the copy where it was made (own seat 3):
// "hvist3Y14OP" or "hvist3Y14DK" and the sender.
AnsiText WhistPlayMessage(bool closed, Byte sender);
AnsiText DiscardMessage(TStr2 first, TStr2 second, Byte contract, Byte sender);
AnsiText CardMessage(Byte entry, Byte sender);
AnsiText OpenTalonMessage(Byte sender);
AnsiText TakeTalonMessage(Byte sender);
AnsiText StartPlayMessage(Byte sender);
AnsiText CollectTrickMessage(Byte sender);
AnsiText DealTotalMessage(Byte sender);

// Accepts exactly the texts the builders make: 12 characters; a known
// command; sender 1..3; seat 1..3; "И"/"Л" and "Y"/"N"; a bid's contract
// 0..26 and next phase 1..5 or 14; a whist's next phase 8 or 11..15, and
// "OP" or "DK" in its fill only with "Y" and next phase 14; two
// different cards and a contract 1..26 or 30 in a discard; a hand place
// 1..12; every fill character "#".
TParsed<TGameMessage> ParseGameMessage(std::string_view text);

// Whether text could be the start of a game message: "h" and a command,
// and its fields as far as text reaches them, as ParseGameMessage checks
// them. A text that has a whole message's length is judged by its command
// only.
bool MayBeginGameMessage(std::string_view text);

// Checks a parsed game message without changing anything: its form and
// sender here, then the step it carries by the rule that holds this copy's
// own steps (StepRefusal, rules/StepRules.h, the sender's copy as its
// taker); empty when it may be applied. connection is where it came from
// (host: 0 for player 2, 1 for player 3; client: 0).
std::string CheckGameMessage(const TGameMessage& message, int connection);

// The part of that check that needs no deal: whether the sender may send
// this message on that connection. The host passes a client's message on
// to the other client as soon as it has read it and this holds.
std::string CheckGameSender(const TGameMessage& message, int connection);

// Parses, checks (CheckGameMessage) and applies a game message through
// the deal's one apply, TakeDealStep (with passOn, the host relays it to
// the other client first; a host that passed it on when it read it passes
// false). Empty when applied; otherwise the reason it was rejected, and
// nothing changed.
std::string ApplyGameMessage(std::string_view text, int connection, bool passOn = true);
