#include "protocol/PeerReceive.h"

#include "base/State.h"
#include "base/Words.h"
#include "deal/Bidding.h"
#include "deal/EndOfDeal.h"
#include "deal/NewDeal.h"
#include "deal/StartPlay.h"
#include "deal/TablePort.h"
#include "deal/Talon.h"
#include "deal/TrickPlay.h"
#include "players/ComputerBid.h"
#include "protocol/PeerSend.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"

namespace {

Byte Own() { return NetRole; }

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
  return digit == 2 && sender == 1 && Own() == 2 && NetPeers == 0;
}

// Two copies play: the host plays player 3's place itself, as a computer
// seat (the host with one client, or player 2 while no one else joined).
bool TwoCopies() { return NetPeers == 0 && (Own() == 1 || Own() == 2); }

// The player (1..3) whose place is seat at this table.
Byte PlayerAtSeat(Byte seat) { return static_cast<Byte>((Own() + seat - 1) % 3 + 1); }

// The copy that speaks for seat: its player's, or the host's for the
// computer seat.
Byte SeatSender(Byte seat) {
  const Byte player = PlayerAtSeat(seat);
  return player == 3 && TwoCopies() ? 1 : player;
}

// The computer seat at this table, 0 when every seat is a player's.
Byte ComputerSeat() { return TwoCopies() ? SeatOfPlayer(3) : 0; }

bool CheckedTen() {
  const TBidCode c = GameState.Contract;
  return c >= 22 && c <= BidHighest && Conv.TenChecked == 1;
}

// Whether the copy sender may play seat's card now. Each seat's own copy
// plays it, except that against a contract played open the defender who
// whists plays the hand of the one who passed, and in a misère or a
// checked ten without help both defenders' copies may play either
// defender's hand.
bool MayPlaySeat(Byte sender, Byte seat) {
  const TGameState& g = GameState;
  const Byte d = g.Declarer;
  if (d < 1 || d > 3 || seat == d) return sender == SeatSender(seat);
  const Byte other = seat == NextSeat(d) ? PrevSeat(d) : NextSeat(d);
  if (g.Contract == BidMisere || CheckedTen()) {
    if (MisereTenHelpInForce() == 2) return sender == SeatSender(seat);
    return sender == SeatSender(seat) || sender == SeatSender(other);
  }
  if (!g.DarkWhist && g.WhistFlags[seat] == 0 && g.WhistFlags[other] == 1)
    return sender == SeatSender(other);
  return sender == SeatSender(seat);
}

// The next seat after seat still in the bidding by states, 0 for none.
Byte NextBidder(Byte seat, const std::array<Byte, 4>& states) {
  for (Byte s = NextSeat(seat); s != seat; s = NextSeat(s))
    if (states[s] != 0) return s;
  return 0;
}

// The phase a bidding step leads to, from this table's own bidding state:
// the same rule the bidding seat's copy followed. 0 when the step ends the
// bidding with a contract that does not fit the bids.
Byte BidNextPhase(Byte b, bool bids, TBidCode contract) {
  std::array<Byte, 4> after = GameState.BidState;
  after[b] = bids ? 2 : 0;
  bool ended = false;
  if (bids) {
    ended = NextBidder(b, after) == 0;
  } else {
    const Byte a = NextSeat(b);
    const Byte c = NextSeat(a);
    const int stillIn = (after[a] != 0) + (after[c] != 0);
    ended = stillIn == 0 || (stillIn == 1 && (after[a] == 2 || after[c] == 2));
  }
  if (!ended) return PhaseBid(NextBidder(b, after));
  const bool someoneBid = after[1] == 2 || after[2] == 2 || after[3] == 2;
  if (someoneBid != (contract != 0)) return 0;
  if (contract == 0) return PhaseReady;
  return Conv.OpenTalon != 0 ? PhaseTalonClosed : PhaseTalonOpen;
}

std::string CheckBid(const TGameMessage& m) {
  const TGameState& g = GameState;
  if (!SeatDigitFits(m.Seat, m.Sender)) return "bid: seat digit does not fit the sender";
  const Byte b = RotateSeat(m.Seat, m.Sender, Own());
  if (SeatSender(b) != m.Sender) return "bid: for a seat the sender does not play";
  if (g.Phase != PhaseBid(b) || g.BidState[b] == 0) return "bid: not that seat's turn";
  const bool mine = Conv.MineAllowed != 0;
  const Byte expected = BidNextPhase(b, m.Yes, m.Contract);
  if (m.Yes) {
    const int lowest = mine ? g.Contract - 1 : g.Contract;
    if (m.Contract < lowest || (m.Contract == 0 && !mine)) return "bid: contract below the bidding";
  } else {
    // A pass keeps the contract; the holding rule may raise it by one step
    // when the pass ends the bidding.
    const bool ends = expected == PhaseTalonClosed || expected == PhaseTalonOpen;
    if (m.Contract != g.Contract && !(mine && ends && m.Contract == NextBid(g.Contract)))
      return "bid: a pass that changes the contract";
  }
  if (expected == 0) return "bid: the end of the bidding does not fit the bids";
  // Every copy works out the next phase itself; a message that claims
  // another would leave the copies apart.
  if (RotateBidPhase(m.NextPhase, m.Sender) != expected)
    return "bid: the next phase does not follow from the bidding";
  return {};
}

std::string CheckDiscard(const TGameMessage& m) {
  const TGameState& g = GameState;
  const Byte d = g.Declarer;
  if (g.Phase != PhaseDiscard || d < 1 || d > 3) return "discard: no one is laying away";
  if (SeatSender(d) != m.Sender) return "discard: the sender is not the declarer";
  if (g.CardsLeft[d] != 12) return "discard: the declarer has not taken the talon";
  if (CardIndex12(m.Discard1, g.Hands[d]) == 0 || CardIndex12(m.Discard2, g.Hands[d]) == 0)
    return "discard: a card the declarer does not hold";
  if (m.Contract == DiscardGaveUp) {
    if (g.Contract == BidMisere || Conv.WithoutThreeAllowed == 0)
      return "discard: a concession the conventions do not allow";
  } else if (g.Contract == BidMisere ? m.Contract != BidMisere
                                     : (m.Contract == BidMisere || m.Contract < g.Contract)) {
    return "discard: a contract below the bid";
  }
  return {};
}

// The lone whister of a deal with open or closed play: the defender that
// whists while the other passed, 0 when there is none.
Byte LoneWhister() {
  const TGameState& g = GameState;
  if (g.Declarer < 1 || g.Declarer > 3) return 0;
  const Byte a = NextSeat(g.Declarer);
  const Byte b = PrevSeat(g.Declarer);
  if (g.WhistFlags[a] == 1 && g.WhistFlags[b] == 0) return a;
  if (g.WhistFlags[b] == 1 && g.WhistFlags[a] == 0) return b;
  return 0;
}

// The phase a whist decision of seat w leads to, as the deciding copy
// works it out: the defender after the declarer decides first, then the
// other; a lone whister who decided second on a player's own copy chooses
// open or closed play (phase 8); a computer lone whister plays open.
Byte WhistNextPhase(Byte w, bool whists) {
  const TGameState& g = GameState;
  const Byte first = NextSeat(g.Declarer);
  const Byte second = PrevSeat(g.Declarer);
  if (w == first) return PhaseWhist(second);
  const bool firstWhists = g.WhistFlags[first] == 1;
  if (!whists && !firstWhists) return PhaseNoWhist;
  if (whists && !firstWhists && Conv.DarkWhistAllowed != 0 && w != ComputerSeat())
    return PhaseDarkChoice;
  return PhaseReady;
}

std::string CheckWhist(const TGameMessage& m) {
  const TGameState& g = GameState;
  if (!SeatDigitFits(m.Seat, m.Sender)) return "whist: seat digit does not fit the sender";
  const Byte w = RotateSeat(m.Seat, m.Sender, Own());
  if (SeatSender(w) != m.Sender) return "whist: for a seat the sender does not play";
  if (g.Declarer < 1 || g.Declarer > 3 || w == g.Declarer) return "whist: not a defender";
  if (m.WhistPlay != WhistPlayNone) {
    if (g.Phase != PhaseDarkChoice || Conv.DarkWhistAllowed == 0 || LoneWhister() != w)
      return "whist: no open or closed choice is due from that seat";
    return {};
  }
  if (g.Phase != PhaseWhist(w)) return "whist: not that seat's turn";
  if (RotateWhistPhase(m.NextPhase, m.Sender) != WhistNextPhase(w, m.Yes))
    return "whist: the next phase does not follow from the decisions";
  return {};
}

std::string CheckCard(const TGameMessage& m) {
  const TGameState& g = GameState;
  if (g.Phase < PhasePlay1 || g.Phase > PhasePlay3) return "card: no card is due";
  const Byte seat = static_cast<Byte>(g.Phase - 20);
  if (!MayPlaySeat(m.Sender, seat)) return "card: the sender does not play that seat";
  if (m.Entry > 10 || g.Hands[seat][m.Entry].IsEmpty()) return "card: an empty hand place";
  if (IsPlayForbidden(seat, m.Entry)) return "card: does not follow suit";
  return {};
}

// Whether sender can be the author of a message that reaches this copy: on
// the host the player of the connection it came on (its digit must agree);
// on a client the host, or the other client when three copies play.
bool SenderFits(Byte sender, int connection) {
  if (sender == Own()) return false;
  if (IsNetHost()) return connection <= NetPeers && sender == connection + 2;
  return sender == 1 || (NetPeers == 1 && (sender == 2 || sender == 3));
}

void EndOfBidding() {
  TGameState& g = GameState;
  TTablePort& port = TablePort();
  if (g.Contract != 0)
    port.SetButtonCaption(ActionButton, Conv.OpenTalon != 0 ? LangText(TxtOpenTalon) : "Ok");
  port.DrawKonPanel(true);
  if (g.Contract != 0) {
    const auto& b = g.BidState;
    if (b[1] == 0 && b[2] == 0) g.Declarer = 3;
    else if (b[1] == 0 && b[3] == 0) g.Declarer = 2;
    else if (b[2] == 0 && b[3] == 0) g.Declarer = 1;
    if (g.Declarer != 0)
      port.DrawPlayerTablo(g.Declarer, 0, TabloKeep, TabloKeep, TabloKeep, false, 0, g.Contract);
  }
  if (g.Declarer == 3 || (g.Declarer == 2 && IsHostWithOneClient()) ||
      (IsNetHost() && g.Declarer == 0))
    port.SetButtonEnabled(ActionButton, true);
}

void ApplyBid(const TGameMessage& m) {
  TGameState& g = GameState;
  TTablePort& port = TablePort();
  if (IsNetHost()) {
    g.BidLimit1 = ChooseBid(g.Hands[1], g.Extreme1);
    g.BidLimit2 = ChooseBid(g.Hands[2], g.Extreme2);
  }
  g.Contract = m.Contract;
  const Byte b = RotateSeat(m.Seat, m.Sender, Own());
  g.Phase = RotateBidPhase(m.NextPhase, m.Sender);
  const bool ended = g.Phase == PhaseTalonClosed || g.Phase == PhaseTalonOpen ||
                     g.Phase == PhaseReady;
  if (m.Yes) {
    port.ShowSayBubble(b, LangText(TxtIPlay) + ContractName(g.Contract), BubbleBlue);
    port.PlaySoundResource(g.Contract < BidMisere ? "WDiPlay" : "WPlMore", true);
    g.BidState[b] = 2;
    if (g.Phase == PhaseTalonClosed || g.Phase == PhaseTalonOpen) EndOfBidding();
  } else {
    port.ShowSayBubble(b, LangText(TxtPass), BubbleGreen);
    port.PlaySoundResource("WDiPass", true);
    g.BidState[b] = 0;
    if (ended) {
      if (g.Contract == 0) port.SetButtonCaption(ActionButton, LangText(TxtPlayRaspasy));
      EndOfBidding();
    }
  }
}

// The lone whister's open or closed play, chosen on that player's copy.
void ApplyWhistPlay(Byte w, bool closed) {
  TGameState& g = GameState;
  TTablePort& port = TablePort();
  g.Phase = PhaseReady;
  g.DarkWhist = closed;
  port.ShowSayBubble(w, LangText(TxtWhist) + ", " + LangText(closed ? TxtInDark : TxtInBright),
                     BubbleBlue);
  port.PlaySoundResource("WDiPlay", true);
  port.SetButtonCaption(ActionButton, LangText(TxtToPlay) + ContractName(g.Contract));
  port.SetButtonCaption(SecondButton, LangText(TxtPass));
  port.SetButtonEnabled(ActionButton, IsNetHost());
  port.SetButtonEnabled(SecondButton, false);
}

void ApplyWhist(const TGameMessage& m) {
  TGameState& g = GameState;
  TTablePort& port = TablePort();
  const Byte w = RotateSeat(m.Seat, m.Sender, Own());
  if (m.WhistPlay != WhistPlayNone) {
    ApplyWhistPlay(w, m.WhistPlay == WhistPlayClosed);
    return;
  }
  g.Phase = RotateWhistPhase(m.NextPhase, m.Sender);
  g.WhistFlags[w] = m.Yes ? 1 : 0;
  if (m.Yes)
    ShowWhistSaid(w);
  else
    ShowWhistPassed(w, true);
  if (g.Phase == PhaseWhist3) {
    port.SetButtonEnabled(ActionButton, true);
    port.SetButtonEnabled(SecondButton, true);
  }
  if (g.Phase == PhaseReady)
    port.SetButtonCaption(ActionButton, LangText(TxtToPlay) + ContractName(g.Contract));
  if (g.Phase == PhaseNoWhist) port.SetButtonCaption(ActionButton, LangText(TxtTotalOfGame));
  if (g.Phase >= PhaseReady) port.SetButtonEnabled(ActionButton, IsNetHost());
}

void ApplyDiscard(const TGameMessage& m) {
  TGameState& g = GameState;
  TTablePort& port = TablePort();
  const bool conceded = m.Contract == DiscardGaveUp;
  if (conceded) DealResult.WithoutThree = 1;
  else g.Contract = m.Contract;
  g.Discard1 = m.Discard1;
  g.Discard2 = m.Discard2;
  DiscardAndDeclare(true);
  if (conceded) {
    port.ShowSayBubble(g.Declarer, LangText(TxtWithoutThree), BubbleRed);
    ShowHand(1, true);
    ShowHand(2, true);
    g.Phase = PhaseDealOver;
    port.SetButtonEnabled(ActionButton, IsNetHost());
  }
}

}  // namespace

std::string CheckGameMessage(const TGameMessage& m, int connection) {
  const TGameState& g = GameState;
  if (IsLocalGame() || Own() < 1 || Own() > 3) return "not a network game";
  if (!g.GameOn) return "no deal on the table";
  if (m.Sender == Own()) return "a message of this copy came back";
  if (!SenderFits(m.Sender, connection)) return "sender does not fit its connection";
  const bool hostOnly = m.Command == TGameCommand::StartPlay ||
                        m.Command == TGameCommand::CollectTrick ||
                        m.Command == TGameCommand::DealTotal;
  if (hostOnly && (m.Sender != 1 || IsNetHost())) return "a step only the host takes";
  switch (m.Command) {
    case TGameCommand::Bid:
      return CheckBid(m);
    case TGameCommand::OpenTalon:
      if (g.Phase != PhaseTalonClosed || g.Declarer < 1 || g.Declarer > 3 ||
          SeatSender(g.Declarer) != m.Sender)
        return "open talon: not due from the sender";
      return {};
    case TGameCommand::TakeTalon:
      if (g.Phase != PhaseTalonOpen || g.Declarer < 1 || g.Declarer > 3 ||
          SeatSender(g.Declarer) != m.Sender)
        return "take talon: not due from the sender";
      return {};
    case TGameCommand::Discard:
      return CheckDiscard(m);
    case TGameCommand::Whist:
      return CheckWhist(m);
    case TGameCommand::StartPlay:
      // The lone whister's copy sends its open or closed choice, which
      // moves the others from phase 8 to 14; a copy that does not send it
      // leaves them in phase 8 until play starts, which is then open play.
      if (g.Phase != PhaseReady && g.Phase != PhaseDarkChoice) return "start of play: not due";
      return {};
    case TGameCommand::Card:
      return CheckCard(m);
    case TGameCommand::CollectTrick:
      if (g.Phase != PhaseTrickDone) return "collect: no complete trick";
      return {};
    case TGameCommand::DealTotal:
      if (g.Phase != PhaseNoWhist) return "total: the deal is not one nobody whists";
      return {};
  }
  return "unknown game message";
}

std::string ApplyGameMessage(std::string_view text, int connection) {
  const auto parsed = ParseGameMessage(text);
  if (!parsed) return parsed.Error;
  const TGameMessage& m = *parsed.Value;
  if (std::string why = CheckGameMessage(m, connection); !why.empty()) return why;
  if (IsNetHost()) SendToPeers(1, NetPeers, m.Sender, AnsiText(text));

  TGameState& g = GameState;
  TTablePort& port = TablePort();
  g.StartState = 2;
  port.SetTimerEnabled(true);
  switch (m.Command) {
    case TGameCommand::Bid:
      ApplyBid(m);
      break;
    case TGameCommand::OpenTalon:
      ShowTalon();
      for (Byte s = 1; s <= 3; ++s) port.ShowSayBubble(s, SeatNames[s], BubbleYellow);
      break;
    case TGameCommand::TakeTalon:
      TakeTalon();
      break;
    case TGameCommand::Discard:
      ApplyDiscard(m);
      break;
    case TGameCommand::Whist:
      ApplyWhist(m);
      break;
    case TGameCommand::StartPlay:
      StartPlay();
      break;
    case TGameCommand::Card:
      PlayCard(static_cast<Byte>(g.Phase - 20), m.Entry, false);
      if (IsNetHost() && g.Phase == PhaseTrickDone) port.SetButtonEnabled(ActionButton, true);
      break;
    case TGameCommand::CollectTrick:
      CollectTrick();
      break;
    case TGameCommand::DealTotal:
      EndOfDeal();
      ShowHand(1, true);
      ShowHand(2, true);
      break;
  }
  return {};
}

std::string ApplyDealMessage(std::string_view text) {
  if (!IsNetClient()) return "a deal message reaches only a client";
  const auto parsed = ParseDealMessage(text);
  if (!parsed) return parsed.Error;
  const TDealMessage& d = *parsed.Value;
  TGameState& g = GameState;
  g.Deck = d.Deck;
  g.DeckValues = d.DeckValues;
  // Cards 1-10 are player 2's, 11-20 player 3's, 21-30 the host's.
  const Byte owners[3] = {2, 3, 1};
  for (Byte s = 1; s <= 3; ++s)
    for (int i = 1; i <= 32; ++i) {
      g.Hands[s][i] = EmptyCard;
      g.HandValues[s][i] = EmptyValue;
      g.HandMarks[s][i] = EmptyValue;
    }
  for (int part = 0; part < 3; ++part) {
    const Byte seat = SeatOfPlayer(owners[part]);
    for (int i = 1; i <= 10; ++i) {
      const int k = part * 10 + i;
      g.Hands[seat][i] = g.Deck[k];
      g.HandValues[seat][i] = g.DeckValues[k];
      g.HandMarks[seat][i] = g.DeckMarks[k];
    }
    g.CardsLeft[seat] = 10;
  }
  // The cards gone of the last deal must not count in this one.
  for (int i = 1; i <= 36; ++i) g.PlayedCards[i] = EmptyCard;
  NetMisereTenHelp = d.MisereTenHelp;
  g.NetDealNumber = d.DealNumber;
  Conv = d.Conventions;
  // The bid messages carry the contract but not the state of the rule of
  // holding the last bid, so no copy could follow a bidding held under it:
  // a network series never holds (the host's conventions dialog keeps it
  // off), whatever a deal message claims.
  Conv.MineAllowed = 0;
  MenuMode = 0;
  NewDeal(true);
  return {};
}

std::string ApplyChatMessage(std::string_view text, int connection) {
  const auto parsed = ParseChatMessage(text);
  if (!parsed) return parsed.Error;
  const Byte writer = parsed.Value->Writer;
  if (writer == Own()) return "chat: a text of this copy came back";
  if (!SenderFits(writer, connection)) return "chat: writer does not fit its connection";
  // What is shown is the text as read: at most ChatTextMax characters
  // without control characters, never more than was received, and
  // otherwise as its writer typed it (a text alone in its write is read
  // whole whatever letters it holds). What is passed on goes out as our
  // own texts do: with nothing in it that the other client could read as
  // a message (leaving out a control character may join the letters of
  // one).
  const AnsiText& said = parsed.Value->Text;
  // A text of control characters only says nothing: nothing is shown, and
  // nothing is passed on.
  if (said.empty()) return {};
  if (IsNetHost()) {
    if (TPeerTransport* transport = PeerTransport()) {
      const AnsiText relay = ChatMessage(writer, said);
      if (writer == 2 && NetPeers == 1) transport->SendToConnection(1, relay);
      if (writer == 3) transport->SendToConnection(0, relay);
    }
  }
  TablePort().PlaySoundResource("WToMenK", false);
  TablePort().AddMessageLine(writer, AnsiToUtf8("s" + said));
  return {};
}

AnsiText ChatWritersOn(int connection) {
  AnsiText writers;
  for (Byte writer = 1; writer <= 3; ++writer)
    if (SenderFits(writer, connection)) writers += static_cast<char>('0' + writer);
  return writers;
}

TReceiveResult TPeerReceiver::Receive(int connection, std::string_view bytes) {
  TReceiveResult result;
  if (connection < 0 || connection >= static_cast<int>(Readers.size())) {
    result.Rejected.push_back("no such connection");
    return result;
  }
  TMessageReader& reader = Readers[static_cast<std::size_t>(connection)];
  reader.ChatWriters = ChatWritersOn(connection);
  const auto read = reader.Feed(bytes);
  for (const AnsiText& dropped : read.Dropped)
    result.Rejected.push_back("bytes that begin no message: " + std::to_string(dropped.size()));
  for (const TNetText& m : read.Messages) ApplyMessage(connection, m, result);
  return result;
}

void ApplyMessage(int connection, const TNetText& message, TReceiveResult& result) {
  std::string why;
  switch (message.Kind) {
    case TNetKind::Game:
      why = ApplyGameMessage(message.Text, connection);
      break;
    case TNetKind::Deal:
      why = IsNetHost() ? "a deal message reaches only a client" : ApplyDealMessage(message.Text);
      break;
    case TNetKind::Chat:
      why = ApplyChatMessage(message.Text, connection);
      break;
    case TNetKind::Abort:
      if (!IsNetHost()) result.Handshake.push_back(message);  // the host ignores it
      return;
    default:
      result.Handshake.push_back(message);
      return;
  }
  if (why.empty()) ++result.Applied;
  else result.Rejected.push_back(why);
}

void TPeerReceiver::Reset() {
  for (TMessageReader& r : Readers) r.Clear();
}
