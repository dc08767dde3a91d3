// A fresh deal: the shuffle, the reset of the deal state, the player line at
// the start of a series, the first hand, and the table drawn for it.
#include "deal/NewDeal.h"

#include <charconv>
#include <string>

#include "files/PlayersFile.h"
#include "base/Random.h"
#include "base/State.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "deal/DealAnnouncer.h"
#include "deal/TableButtons.h"
#include "deal/TablePort.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"

namespace {

// A right-aligned decimal column of the player line; blank, missing or
// unreadable reads as 0.
int32_t ReadIntColumn(const AnsiText& line, std::size_t from, std::size_t length) {
  if (from >= line.size()) return 0;
  std::string_view text = std::string_view(line).substr(from, length);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

AnsiText Column(const AnsiText& line, std::size_t from, std::size_t length) {
  return from < line.size() ? line.substr(from, length) : AnsiText();
}

// Step 5 of a new series: the player's line of the players file in use.
void ReadPlayerLine() {
  const UText file = NetGame != 0 ? NetPlayersFileName : ClubFileName;
  const auto lines = ReadPlayersFile(ExeDir + file);
  if (!lines) {
    // The start-up check passed this file; it has gone since. The series
    // goes on from zero rather than stopping the table.
    ShowMessageBox(TMsgIcon::Error, LangText(TxtCannotFindFile) + " " + file);
    PlayerLine().clear();
  } else {
    PlayerLine() = (*lines)[PlayerSlot()];
  }
  PlayerName() = Column(PlayerLine(), 0, 20);
  PlayerRating() = StrToFloatLoose(Column(PlayerLine(), 20, 10), 0);
  PlayerDealsText() = Column(PlayerLine(), 30, 7);
  GameState().DealNumber = ReadIntColumn(PlayerLine(), 30, 7);
  PlayerScoreText() = Column(PlayerLine(), 38, 6);
  GameState().ScoreBefore = ReadIntColumn(PlayerLine(), 38, 6);
  if (NetGame == 0) {
    if (const auto conv = StrToConv(Column(PlayerLine(), 60, 20))) {
      Conv() = *conv;
    } else {
      ApplyDefaultConventions(Conv());
    }
  }
}

// Step 10 on the host: the shuffled deck and the terms of the deal to the clients.
void SendDealToClients() {
  NetMisereTenHelp() = NetSeriesMisereTenHelp;
  GameState().NetDealNumber = GameState().DealNumber;
  NetStage() = 3;
  DealAnnouncer().DealDealt(GameState().Deck, GameState().DeckValues, NetMisereTenHelp(),
                            GameState().NetDealNumber, Conv());
}

}  // namespace

void ShowHand(Byte seat, bool showFaces) {
  TGameState& g = GameState();
  SortHandForDisplay(g.Hands[seat], g.HandValues[seat], g.HandMarks[seat], g.TrumpSuit,
                     g.CardsLeft[seat]);
  TablePort().DrawHand(seat, showFaces);
}

void ShuffleDeck() {
  // Drawing until a number differs from every one accepted, as the deal
  // has always been drawn; RandomInt is uniform, so the order is too.
  std::array<bool, 33> taken{};
  for (int i = 1; i <= 32; ++i) {
    int k;
    do k = RandomInt(32) + 1; while (taken[k]);
    taken[k] = true;
    const Byte rank = static_cast<Byte>((k - 1) / 4 + 1);
    GameState().Deck[i] = TStr2(RankChars[rank], SuitChars[(k - 1) % 4 + 1]);
    GameState().DeckValues[i] = rank;
    GameState().DeckMarks[i] = 0;
  }
}

Byte FirstHandSeat() {
  if (IsLocalGame()) {
    switch (GameState().DealNumber % 3) {
      case 1: return 1;
      case 2: return 2;
      default: return 3;
    }
  }
  switch (GameState().NetDealNumber % 3) {
    case 1: return SeatOfPlayer(2);
    case 2: return SeatOfPlayer(3);
    default: return SeatOfPlayer(1);
  }
}

namespace {

// Which copy of the game this machine is for the deal: a local game, the
// host of a network game, or a client that has just joined and waits for
// the host's first deal.
struct TDealCopy {
  bool Local = false;
  bool Host = false;
  bool Joined = false;
};

// The scores of a new series (NewDeal(false)): the running scores from
// zero, and the player's deal count, score and rating from his line of the
// players file (from zero for a new player).
void NewSeriesScores() {
  TGameState& g = GameState();
  g.Score = {};
  g.SessionDeals = 0;
  g.SessionScore = 0;
  g.ScoreTotal = 0;
  HandsRevealed = 0;
  if (PlayerSlot() == 6) {
    g.ScoreBefore = 0;
    g.DealNumber = 0;
    PlayerRating() = 0;
  } else if (PlayerSlot() >= 1 && PlayerSlot() <= 5) {
    ReadPlayerLine();
  }
}

// No cards in any hand, none gone: the last deal's must not count in the
// next one.
void EmptyHands() {
  TGameState& g = GameState();
  for (int s = 1; s <= 3; ++s)
    for (int i = 1; i <= 32; ++i) {
      g.Hands[s][i] = EmptyCard;
      g.HandValues[s][i] = EmptyValue;
      g.HandMarks[s][i] = EmptyValue;
    }
  for (int i = 1; i <= 36; ++i) g.PlayedCards[i] = EmptyCard;
}

// The deck's places 1..30 to the hands, ten to a seat: the first ten to
// player 2's seat, the next ten to player 3's, the last ten to the dealer's
// (player 1); places 31 and 32 stay behind as the talon. At the dealer's own
// table, and in a local game, those are seats 1, 2 and 3. Every copy deals
// the host's deck so.
void GiveDealtCards() {
  TGameState& g = GameState();
  const Byte owners[3] = {2, 3, 1};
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
}

// Empties the hands and, where this copy deals, shuffles and gives ten
// cards to each seat; deck places 31 and 32 stay behind as the talon.
void DealCards(const TDealCopy& copy) {
  if (copy.Local || copy.Host || copy.Joined) EmptyHands();

  if (copy.Local || copy.Host) {
    ShuffleDeck();
    GiveDealtCards();
  }
}

// The trick play back to before the first card: no trump, an empty table,
// no tricks, no declarer.
void ClearTrickPlay() {
  TGameState& g = GameState();
  g.TrumpSuit = SuitNone;
  ClearTable(g);
  g.Tricks = {};
  g.PlayedCount = 1;
  g.Declarer = 0;
  g.TrickNo = 1;
  g.TrickPos = 1;
  g.SessionMayEnd = false;
  CycleComplete = 0;
}

// The bidding at its start, first the given hand; a client that has just
// joined has no deal yet, and its deal number is still the last series':
// no one's turn may come before the host's deal.
void StartBidding(Byte first, bool joined) {
  TGameState& g = GameState();
  g.MineState = 0;
  g.Leader = first;
  g.Phase = joined ? PhaseNone : PhaseBid(first);
  g.PrevLeader = first;

  g.StartState = 1;
  g.Contract = 0;
  g.BidState = {0, 1, 1, 1};
  g.WhistFlags = {};
  g.DiscardPick1 = 0;
  g.DiscardPick2 = 0;
  g.Discard1 = EmptyCard;
  g.Discard2 = EmptyCard;
  g.DeclarerVoids.Clear();
  g.KnownDiscard = EmptyCard;
  g.BidLimit1 = 0;
  g.BidLimit2 = 0;
  TorgNumberBid() = false;
  g.DarkWhist = false;
  g.OpenAfterFirstCard = false;
  g.GameOn = true;
}

// The deal panel, the table buttons with "To Begin" for the copy that is to
// press it, the seats' panels with the first hand's turn, and in a network
// game the chat line.
void ShowDealControls(const TDealCopy& copy, Byte first) {
  const TGameState& g = GameState();
  TTablePort& port = TablePort();
  port.DrawKonPanel(false);
  port.ShowTableButtons();
  port.SetButtonCaption(ActionButton, LangText(TxtToBegin));
  EnableTableButtons();

  // A client that has just joined learns the first hand with the host's
  // deal: until then its panels show no turn and no first hand's star.
  for (Byte s = 1; s <= 3; ++s) {
    if (s == first && !copy.Joined)
      port.DrawPlayerTablo(s, 1, g.Score[s], TabloKeep, 0, true, 1, 30);
    else
      port.DrawPlayerTablo(s, 2, g.Score[s], TabloKeep, 0, true, 2, 30);
  }

  if (!copy.Local) {
    if (g.SessionDeals == 1)
      for (int i = 1; i <= 4; ++i) {
        ChatLog[i].clear();
        ChatLogColor[i] = TRgb{};
      }
    port.ShowChatLine(g.SessionDeals == 1, !copy.Joined);
  }
}

// The dealt hands (only the player's face up), the talon face down, every
// seat's name in its bubble; the main timer waits for "To Begin".
void ShowDealtTable() {
  const TGameState& g = GameState();
  TTablePort& port = TablePort();
  ShowHand(1, false);
  ShowHand(2, false);
  ShowHand(3, true);
  port.DrawTableCard(TablePlaceTalon1, g.Deck[31], false);
  port.DrawTableCard(TablePlaceTalon2, g.Deck[32], false);
  for (Byte s = 1; s <= 3; ++s) port.ShowSayBubble(s, SeatNames()[s], BubbleYellow);
  port.PlaySoundResource("WTasoKo", false);
  port.SetTimerInterval(200);
  port.SetTimerEnabled(false);
  port.SetHelpTopic(2);
  if (InfoMode != 0) port.SetCaption(LangText(ProductTitle) + LangText(TxtInfoModeCaption));
}

// How the conventions dialog starts: from the conventions in force; shown
// to a new player at the start of a local series (from the defaults) and
// to a client at its first deal of a series.
void PrepareConventions(const TDealCopy& copy, bool continueSeries) {
  TTablePort& port = TablePort();
  if (copy.Local) {
    ConvFillForm = true;
    if (!continueSeries && PlayerSlot() == 6) {
      ConvSetDefaults = true;
      port.ShowConventionsDialog();
    }
  } else if (copy.Host) {
    ConvFillForm = true;
    ConvSetDefaults = false;
  } else if (GameState().SessionDeals == 1) {
    // The client's first deal of the series, wherever its own count
    // stands: the conventions the host's deal brought.
    ConvFillForm = true;
    ConvSetDefaults = false;
    port.ShowConventionsDialog();
  }
}

}  // namespace

void NewDeal(bool continueSeries) {
  TGameState& g = GameState();
  TTablePort& port = TablePort();
  TDealCopy copy;
  copy.Local = IsLocalGame();
  copy.Host = IsNetHost();
  copy.Joined = !copy.Local && !copy.Host && JoinedAsClient() != 0;

  ++DealSerial();
  port.PrepareTable();
  port.SetButtonCaption(SecondButton, LangText(TxtPass));

  if (!continueSeries) NewSeriesScores();

  if (copy.Local || copy.Host || copy.Joined || g.StartState == 2) {
    ++g.SessionDeals;
    ++g.DealNumber;
  }

  if (copy.Local) {
    NetRole() = 0;
    SeatNames()[1] = LangText(TxtComputerSeatName);
    SeatNames()[2] = LangText(TxtComputerSeatName);
    SeatNames()[3] = AnsiToUtf8(TrimTrailingBlanks(PlayerName()));
  }

  DealCards(copy);
  if (copy.Host) SendDealToClients();

  ClearTrickPlay();
  const Byte first = FirstHandSeat();
  StartBidding(first, copy.Joined);
  ShowDealControls(copy, first);

  if (copy.Joined) {
    // Nothing is dealt yet: the host's deal message brings the cards.
    port.ShowWaitingForServer(NetRole() == 2 ? 2 : 1);
    port.SetTimerEnabled(false);
    JoinedAsClient() = 0;
    return;
  }

  ShowDealtTable();
  PrepareConventions(copy, continueSeries);

  DealResult() = TDealResult{};
  DealResult().RaspFactor = 1;
}

void PeerDeal(const TCardList& deck, const TValueList& values, Byte misereTenHelp,
              int32_t dealNumber, const TConv& conventions) {
  TGameState& g = GameState();
  g.Deck = deck;
  g.DeckValues = values;
  EmptyHands();
  GiveDealtCards();
  NetMisereTenHelp() = misereTenHelp;
  g.NetDealNumber = dealNumber;
  Conv() = conventions;
  MenuMode = 0;
  NewDeal(true);
}
