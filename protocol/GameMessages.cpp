#include "protocol/GameMessages.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "base/State.h"
#include "deal/DealStep.h"
#include "deal/PhaseMachine.h"
#include "protocol/Connections.h"
#include "protocol/PeerSend.h"
#include "rules/BidRules.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"

// ---- Building and parsing -----------------------------------------------------------

namespace {

struct TCommandText {
  TGameCommand Command;
  std::string_view Prefix;  // "h" and the command
};

constexpr std::array<TCommandText, 9> CommandTexts = {{
    {TGameCommand::Bid, "htorg"},
    {TGameCommand::OpenTalon, "hopen"},
    {TGameCommand::TakeTalon, "htake"},
    {TGameCommand::Discard, "hsno"},
    {TGameCommand::Whist, "hvist"},
    {TGameCommand::StartPlay, "hgo"},
    {TGameCommand::Card, "hhods"},
    {TGameCommand::CollectTrick, "hslit"},
    {TGameCommand::DealTotal, "hitog"},
}};

std::string_view PrefixOf(TGameCommand command) {
  for (const TCommandText& c : CommandTexts)
    if (c.Command == command) return c.Prefix;
  return "h";
}

// The command of the text: the one whose prefix it starts with; a bare
// step is recognised only with its full fill ("hgo" needs "########").
std::optional<TGameCommand> CommandOf(std::string_view text) {
  for (const TCommandText& c : CommandTexts)
    if (text.substr(0, c.Prefix.size()) == c.Prefix) return c.Command;
  return std::nullopt;
}

}  // namespace

AnsiText BuildGameMessage(const TGameMessage& m) {
  AnsiText out(PrefixOf(m.Command));
  switch (m.Command) {
    case TGameCommand::Bid:
      out += Digit(m.Seat);
      out += m.Yes ? BidMark : PassMark;
      out += TwoDigits(m.Contract);
      out += TwoDigits(m.NextPhase);
      break;
    case TGameCommand::Whist:
      out += Digit(m.Seat);
      out += m.Yes ? 'Y' : 'N';
      out += TwoDigits(m.NextPhase);
      out += m.WhistPlay == WhistPlayOpen ? "OP" : m.WhistPlay == WhistPlayClosed ? "DK" : "##";
      break;
    case TGameCommand::Discard:
      out += m.Discard1.Text();
      out += m.Discard2.Text();
      out += TwoDigits(m.Contract);
      out += '#';
      break;
    case TGameCommand::Card:
      out += TwoDigits(m.Entry);
      out += "####";
      break;
    default:
      break;
  }
  out.resize(GameMessageLength - 1, '#');
  out += Digit(m.Sender);
  return out;
}

namespace {

TGameMessage Step(TGameCommand command, Byte sender) {
  TGameMessage m;
  m.Command = command;
  m.Sender = sender;
  return m;
}

}  // namespace

AnsiText BidMessage(Byte seat, bool bids, TBidCode contract, Byte nextPhase, Byte sender) {
  TGameMessage m = Step(TGameCommand::Bid, sender);
  m.Seat = seat;
  m.Yes = bids;
  m.Contract = contract;
  m.NextPhase = nextPhase;
  return BuildGameMessage(m);
}

AnsiText WhistMessage(Byte seat, bool whists, Byte nextPhase, Byte sender) {
  TGameMessage m = Step(TGameCommand::Whist, sender);
  m.Seat = seat;
  m.Yes = whists;
  m.NextPhase = nextPhase;
  return BuildGameMessage(m);
}

AnsiText WhistPlayMessage(bool closed, Byte sender) {
  TGameMessage m = Step(TGameCommand::Whist, sender);
  m.Seat = 3;
  m.Yes = true;
  m.NextPhase = PhaseReady;
  m.WhistPlay = closed ? WhistPlayClosed : WhistPlayOpen;
  return BuildGameMessage(m);
}

AnsiText DiscardMessage(TStr2 first, TStr2 second, Byte contract, Byte sender) {
  TGameMessage m = Step(TGameCommand::Discard, sender);
  m.Contract = contract;
  m.Discard1 = first;
  m.Discard2 = second;
  return BuildGameMessage(m);
}

AnsiText CardMessage(Byte entry, Byte sender) {
  TGameMessage m = Step(TGameCommand::Card, sender);
  m.Entry = entry;
  return BuildGameMessage(m);
}

AnsiText OpenTalonMessage(Byte sender) {
  return BuildGameMessage(Step(TGameCommand::OpenTalon, sender));
}
AnsiText TakeTalonMessage(Byte sender) {
  return BuildGameMessage(Step(TGameCommand::TakeTalon, sender));
}
AnsiText StartPlayMessage(Byte sender) {
  return BuildGameMessage(Step(TGameCommand::StartPlay, sender));
}
AnsiText CollectTrickMessage(Byte sender) {
  return BuildGameMessage(Step(TGameCommand::CollectTrick, sender));
}
AnsiText DealTotalMessage(Byte sender) {
  return BuildGameMessage(Step(TGameCommand::DealTotal, sender));
}

TParsed<TGameMessage> ParseGameMessage(std::string_view t) {
  if (t.size() != GameMessageLength) return Reject<TGameMessage>("a game message has 12 characters");
  const auto command = CommandOf(t);
  if (!command) return Reject<TGameMessage>("unknown game message");
  TGameMessage m;
  m.Command = *command;
  const int sender = ReadDigits(t.substr(11, 1));
  if (sender < 1 || sender > 3) return Reject<TGameMessage>("sender is not 1..3");
  m.Sender = static_cast<Byte>(sender);
  const std::string_view fields = t.substr(PrefixOf(m.Command).size(),
                                           11 - PrefixOf(m.Command).size());
  switch (m.Command) {
    case TGameCommand::Bid: {
      const int seat = ReadDigits(fields.substr(0, 1));
      if (seat < 1 || seat > 3) return Reject<TGameMessage>("bid: seat is not 1..3");
      if (fields[1] != BidMark && fields[1] != PassMark)
        return Reject<TGameMessage>("bid: neither a bid nor a pass");
      const int contract = ReadDigits(fields.substr(2, 2));
      if (contract < 0 || contract > BidHighest) return Reject<TGameMessage>("bid: contract");
      const int phase = ReadDigits(fields.substr(4, 2));
      if (!((phase >= 1 && phase <= 5) || phase == PhaseReady))
        return Reject<TGameMessage>("bid: next phase");
      m.Seat = static_cast<Byte>(seat);
      m.Yes = fields[1] == BidMark;
      m.Contract = static_cast<TBidCode>(contract);
      m.NextPhase = static_cast<Byte>(phase);
      break;
    }
    case TGameCommand::Whist: {
      const int seat = ReadDigits(fields.substr(0, 1));
      if (seat < 1 || seat > 3) return Reject<TGameMessage>("whist: seat is not 1..3");
      if (fields[1] != 'Y' && fields[1] != 'N')
        return Reject<TGameMessage>("whist: neither whist nor pass");
      const int phase = ReadDigits(fields.substr(2, 2));
      if (!(phase == PhaseDarkChoice || (phase >= PhaseWhist1 && phase <= PhaseNoWhist)))
        return Reject<TGameMessage>("whist: next phase");
      const std::string_view fill = fields.substr(4);
      if (fill == "OP" || fill == "DK") {
        if (fields[1] != 'Y' || phase != PhaseReady)
          return Reject<TGameMessage>("whist: open or closed play without a whist to play");
        m.WhistPlay = fill == "OP" ? WhistPlayOpen : WhistPlayClosed;
      } else if (!AllFill(fill)) {
        return Reject<TGameMessage>("whist: fill");
      }
      m.Seat = static_cast<Byte>(seat);
      m.Yes = fields[1] == 'Y';
      m.NextPhase = static_cast<Byte>(phase);
      break;
    }
    case TGameCommand::Discard: {
      const TStr2 first(fields.substr(0, 2));
      const TStr2 second(fields.substr(2, 2));
      if (!IsCard(first) || !IsCard(second) || first == second)
        return Reject<TGameMessage>("discard: cards");
      const int contract = ReadDigits(fields.substr(4, 2));
      if (!((contract >= 1 && contract <= BidHighest) || contract == DiscardGaveUp))
        return Reject<TGameMessage>("discard: contract");
      if (!AllFill(fields.substr(6))) return Reject<TGameMessage>("discard: fill");
      m.Discard1 = first;
      m.Discard2 = second;
      m.Contract = static_cast<Byte>(contract);
      break;
    }
    case TGameCommand::Card: {
      const int entry = ReadDigits(fields.substr(0, 2));
      if (entry < 1 || entry > 12) return Reject<TGameMessage>("card: hand place is not 1..12");
      if (!AllFill(fields.substr(2))) return Reject<TGameMessage>("card: fill");
      m.Entry = static_cast<Byte>(entry);
      break;
    }
    default:
      if (!AllFill(fields)) return Reject<TGameMessage>("step: fill");
      break;
  }
  return Accept(m);
}

namespace {

// A valid message of every shape its fields take where a cut may fall:
// each two-digit field with each first digit it may have, a discard's
// second card other than any first, the fills "##", "OP" and "DK". Any
// start of a valid message is completed to a valid one by one of them.
const std::vector<AnsiText>& CompletingMessages() {
  static const std::vector<AnsiText> messages = [] {
    const TStr2 seven = *CardFromAscii("7h"), eight = *CardFromAscii("8d");
    return std::vector<AnsiText>{
        BidMessage(1, true, 0, 1, 1), BidMessage(1, true, 0, PhaseReady, 1),
        WhistMessage(1, true, PhaseDarkChoice, 1), WhistMessage(1, true, PhaseWhist1, 1),
        WhistPlayMessage(false, 1), WhistPlayMessage(true, 1),
        DiscardMessage(seven, eight, 1, 1), DiscardMessage(eight, seven, 10, 1),
        CardMessage(1, 1), CardMessage(10, 1),
        OpenTalonMessage(1), TakeTalonMessage(1), StartPlayMessage(1), CollectTrickMessage(1),
        DealTotalMessage(1)};
  }();
  return messages;
}

}  // namespace

bool MayBeginGameMessage(std::string_view text) {
  if (text.empty() || text[0] != 'h') return false;
  bool command = false;
  for (const TCommandText& c : CommandTexts) {
    const std::size_t n = std::min(text.size(), c.Prefix.size());
    if (text.substr(0, n) == c.Prefix.substr(0, n)) command = true;
  }
  if (!command || text.size() >= GameMessageLength) return command;
  // Its fields as far as they go: some valid message begins so.
  AnsiText whole;
  for (const AnsiText& m : CompletingMessages()) {
    whole.assign(text);
    whole.append(m, text.size());
    if (ParseGameMessage(whole)) return true;
  }
  return false;
}

// ---- Sending: the deal flow's steps as messages ---------------------------------------

namespace {

// A step of this copy's deal flow, from this copy (its player's number).
void Send(const AnsiText& text) { SendToPeers(NetRole(), NetRole(), text); }

}  // namespace

void TPeerAnnouncer::BidSaid(Byte seat, bool bids, TBidCode contract, TGamePhase nextPhase) {
  Send(BidMessage(seat, bids, contract, nextPhase, NetRole()));
}
void TPeerAnnouncer::WhistSaid(Byte seat, bool whists, TGamePhase nextPhase) {
  Send(WhistMessage(seat, whists, nextPhase, NetRole()));
}
void TPeerAnnouncer::WhistPlayChosen(bool closed) { Send(WhistPlayMessage(closed, NetRole())); }
void TPeerAnnouncer::TalonOpened() { Send(OpenTalonMessage(NetRole())); }
void TPeerAnnouncer::TalonTaken() { Send(TakeTalonMessage(NetRole())); }
void TPeerAnnouncer::Discarded(TStr2 first, TStr2 second, bool gaveUp, TBidCode contract) {
  Send(DiscardMessage(first, second, gaveUp ? DiscardGaveUp : contract, NetRole()));
}
void TPeerAnnouncer::DealTotalShown() { Send(DealTotalMessage(NetRole())); }
void TPeerAnnouncer::PlayStarted() { Send(StartPlayMessage(NetRole())); }
void TPeerAnnouncer::CardPlayed(Byte entry) { Send(CardMessage(entry, NetRole())); }
void TPeerAnnouncer::TrickCollected() { Send(CollectTrickMessage(NetRole())); }

// ---- Checking against the deal and applying ------------------------------------------

namespace {

Byte Own() { return NetRole(); }

// The turn of a bidding or whist phase in the sender's table as this table's.
Byte RotateBidPhase(Byte phase, Byte sender) {
  return phase >= 1 && phase <= 3 ? RotateSeat(phase, sender, Own()) : phase;
}
Byte RotateWhistPhase(Byte phase, Byte sender) {
  return phase >= PhaseWhist1 && phase <= PhaseWhist3
             ? static_cast<Byte>(10 + RotateSeat(static_cast<Byte>(phase - 10), sender, Own()))
             : phase;
}

// Whether the seat digit of a bid or whist fits its sender: a copy speaks
// for its own seat 3, and a host with one client also for its computer
// seat 2, which only player 2 can then receive.
bool SeatDigitFits(Byte digit, Byte sender) {
  if (digit == 3) return true;
  return digit == 2 && sender == 1 && Own() == 2 && NetPeers() == 0;
}

// The code seat b's copy chose for the bid message m: one the bidding offers
// that seat (a computer seat never jumps), whose step leads, by the deal's
// own bidding step worked out on this copy, to the contract and the next
// phase m claims; NoCodeComesToIt when none does (no copy of ours sends
// that message, and the rule of the steps refuses it).
constexpr TBidCode NoCodeComesToIt = BidHighest + 1;
TBidCode OfferedBid(const TGameMessage& m, Byte b) {
  const TGameState& g = GameState();
  const TBidSituation s = BidSituationOf(b);
  const bool computer = IsComputerSeat(b);
  const TBidChoices choices = computer ? ComputerBidChoices(s) : PlayerBidChoices(s);
  const Byte phase = RotateBidPhase(m.NextPhase, m.Sender);
  for (int c = 0; c <= BidHighest; ++c) {
    const TBidCode code = static_cast<TBidCode>(c);
    if (!choices[code] || (code != BidPass) != m.Yes) continue;
    const bool skips = m.Yes && !computer && SkipsOpenBid(s, code);
    const TBidStepResult r =
        BidStepResult(b, m.Yes, m.Yes ? code : g.Contract, skips ? MineSkippedOpen : g.MineState);
    if (r.Contract == m.Contract && r.Phase == phase) return code;
  }
  return NoCodeComesToIt;
}

// The checks of the message itself and of its sender: a network game, the
// sender the connection's and not this copy, the host's steps from the
// host, a seat digit that the sender may speak for. What the step may be
// on the deal is the rule of the steps' (StepRefusal).
std::string CheckMessage(const TGameMessage& m, int connection) {
  if (std::string why = CheckGameSender(m, connection); !why.empty()) return why;
  if (m.Command == TGameCommand::Bid && !SeatDigitFits(m.Seat, m.Sender))
    return "bid: seat digit does not fit the sender";
  if (m.Command == TGameCommand::Whist && !SeatDigitFits(m.Seat, m.Sender))
    return "whist: seat digit does not fit the sender";
  return {};
}

// The deal's step a message carries, with its seats and phases turned to
// this table's.
TDealStep StepOfMessage(const TGameMessage& m) {
  switch (m.Command) {
    case TGameCommand::Bid: {
      const Byte b = RotateSeat(m.Seat, m.Sender, Own());
      return TBidDealStep{b, OfferedBid(m, b)};
    }
    case TGameCommand::OpenTalon:
      return TOpenTalonDealStep{};
    case TGameCommand::TakeTalon:
      return TTakeTalonDealStep{};
    case TGameCommand::Discard:
      return TDiscardDealStep{m.Discard1, m.Discard2, m.Contract == DiscardGaveUp, m.Contract};
    case TGameCommand::Whist: {
      const Byte w = RotateSeat(m.Seat, m.Sender, Own());
      if (m.WhistPlay != WhistPlayNone) return TPlayChoiceDealStep{w, m.WhistPlay == WhistPlayClosed};
      return TWhistDealStep{w, m.Yes, RotateWhistPhase(m.NextPhase, m.Sender)};
    }
    case TGameCommand::StartPlay:
      return TStartPlayDealStep{};
    case TGameCommand::Card:
      // The card of the seat whose turn it is.
      return TCardDealStep{static_cast<Byte>(GameState().Phase - 20), m.Entry};
    case TGameCommand::CollectTrick:
      return TCollectTrickDealStep{};
    case TGameCommand::DealTotal:
      break;
  }
  return TDealTotalDealStep{};
}

// The check of message and sender, then of the step it carries: empty when
// this copy takes it.
std::string CheckStep(const TGameMessage& m, int connection, TDealStep& step) {
  if (std::string why = CheckMessage(m, connection); !why.empty()) return why;
  step = StepOfMessage(m);
  return std::string(StepRefusal(ThisCopy(), TSeatActor{TActor::Peer, m.Sender}, step));
}

}  // namespace

std::string CheckGameSender(const TGameMessage& m, int connection) {
  if (IsLocalGame() || Own() < 1 || Own() > 3) return "not a network game";
  if (m.Sender == Own()) return "a message of this copy came back";
  if (!SenderFits(m.Sender, connection)) return "sender does not fit its connection";
  const bool hostOnly = m.Command == TGameCommand::StartPlay ||
                        m.Command == TGameCommand::CollectTrick ||
                        m.Command == TGameCommand::DealTotal;
  if (hostOnly && !ActsForHost(TSeatActor{TActor::Peer, m.Sender}))
    return "a step only the host takes";
  return {};
}

std::string CheckGameMessage(const TGameMessage& m, int connection) {
  TDealStep step;
  return CheckStep(m, connection, step);
}

std::string ApplyGameMessage(std::string_view text, int connection, bool passOn) {
  const auto parsed = ParseGameMessage(text);
  if (!parsed) return parsed.Error;
  const TGameMessage& m = *parsed.Value;
  TDealStep step;
  if (std::string why = CheckStep(m, connection, step); !why.empty()) return why;
  if (IsNetHost() && passOn) SendToPeers(1, m.Sender, AnsiText(text));

  BeginPeerStep();
  TakeDealStep(TSeatActor{TActor::Peer, m.Sender}, step);
  return {};
}
