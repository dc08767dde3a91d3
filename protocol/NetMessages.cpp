#include "protocol/NetMessages.h"

#include <algorithm>
#include <array>

namespace {

constexpr char FlagOn = '\xE8';   // "и"
constexpr char FlagOff = '\xEB';  // "л"

// Two digits with a leading "0".
AnsiText TwoDigits(int v) {
  v = std::clamp(v, 0, 99);
  return AnsiText{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

char Digit(int v) { return static_cast<char>('0' + std::clamp(v, 0, 9)); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal value of the digits, or -1 when one is not a digit.
int ReadDigits(std::string_view s) {
  if (s.empty()) return -1;
  int v = 0;
  for (char c : s) {
    if (!IsDigit(c)) return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

bool IsCard(TStr2 card) { return CardValue(card) != EmptyValue; }

// The place 0..3 of a suit character in the suit order.
int SuitPlace(char suit) {
  for (int k = 1; k <= 4; ++k)
    if (SuitChars[static_cast<size_t>(k)] == suit) return k - 1;
  return 0;
}

bool AllFill(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == '#'; });
}

// A name of six characters: no control characters.
bool IsNameText(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
}

template <class T>
TParsed<T> Reject(std::string reason) {
  TParsed<T> r;
  r.Error = std::move(reason);
  return r;
}

template <class T>
TParsed<T> Accept(T value) {
  TParsed<T> r;
  r.Value = std::move(value);
  return r;
}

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

AnsiText NetName(std::string_view name) {
  AnsiText out(name.substr(0, NetNameLength));
  out.resize(NetNameLength, ' ');
  return out;
}

// ---- Game messages ------------------------------------------------------------------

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

// ---- The deal message ---------------------------------------------------------------------

AnsiText BuildDealMessage(const TDealMessage& d) {
  AnsiText out = "b";
  for (int i = 1; i <= 32; ++i) out += d.Deck[i].Text();
  for (int i = 1; i <= 32; ++i) out += Digit(d.DeckValues[i]);
  out += Digit(d.MisereTenHelp);
  int32_t number = std::max<int32_t>(d.DealNumber, 0);
  if (number > DealNumberMax) {
    // The first hand reads the remainder by 3 and the end of a series the
    // remainder by 10: both stay.
    const int32_t step = 30;
    number = DealNumberMax - ((DealNumberMax % step - number % step) % step + step) % step;
  }
  AnsiText digits = std::to_string(number);
  out += AnsiText(7 - digits.size(), '0') + digits;
  out += ConvToStr(d.Conventions);
  return out;
}

TParsed<TDealMessage> ParseDealMessage(std::string_view t) {
  if (t.size() != DealMessageLength) return Reject<TDealMessage>("a deal message has 125 characters");
  if (t[0] != 'b') return Reject<TDealMessage>("not a deal message");
  TDealMessage d;
  // One bit per card: this runs for every place of a chat text that could
  // begin a deal message, so it must cost next to nothing.
  uint32_t seen = 0;
  for (int i = 1; i <= 32; ++i) {
    const TStr2 card(t.substr(2 * i - 1, 2));
    if (!IsCard(card)) return Reject<TDealMessage>("deal: card " + std::to_string(i));
    const uint32_t bit = uint32_t{1} << ((CardValue(card) - 1) * 4 + SuitPlace(card.Suit()));
    if (seen & bit) return Reject<TDealMessage>("deal: card " + std::to_string(i) + " twice");
    seen |= bit;
    const int value = ReadDigits(t.substr(64 + i, 1));
    if (value != CardValue(card)) return Reject<TDealMessage>("deal: value " + std::to_string(i));
    d.Deck[i] = card;
    d.DeckValues[i] = static_cast<Byte>(value);
  }
  const int option = ReadDigits(t.substr(97, 1));
  if (option < 0 || option > 2) return Reject<TDealMessage>("deal: option digit");
  d.MisereTenHelp = static_cast<Byte>(option);
  const int number = ReadDigits(t.substr(98, 7));
  if (number < 0) return Reject<TDealMessage>("deal: deal number");
  d.DealNumber = number;
  const std::string_view conv = t.substr(105, ConvTextLength);
  for (int pos : {3, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17})
    if (conv[pos] != FlagOn && conv[pos] != FlagOff)
      return Reject<TDealMessage>("deal: conventions flag " + std::to_string(pos + 1));
  if (conv[12] != '0' && conv[12] != 'A' && conv[12] != 'B')
    return Reject<TDealMessage>("deal: consolation");
  // The numbers are checked where a player line's are, so a deal and a
  // stored line refuse the same texts.
  const auto parsed = StrToConv(conv);
  if (!parsed) return Reject<TDealMessage>("deal: conventions numbers");
  d.Conventions = *parsed;
  return Accept(d);
}

// ---- Chat, abort and the join handshake --------------------------------------------------

namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }

// The text without control characters, cut to ChatTextMax.
AnsiText CleanChatText(std::string_view text) {
  AnsiText out;
  for (char c : text) {
    if (out.size() == ChatTextMax) break;
    if (!IsControl(c)) out += c;
  }
  return out;
}


}  // namespace

bool BeginsChatMessage(std::string_view text) {
  return text.size() >= 2 && text[0] == 's' && text[1] >= '1' && text[1] <= '3';
}

bool MayBeginGameMessage(std::string_view text) {
  if (text.empty() || text[0] != 'h') return false;
  for (const TCommandText& c : CommandTexts) {
    const std::size_t n = std::min(text.size(), c.Prefix.size());
    if (text.substr(0, n) == c.Prefix.substr(0, n)) return true;
  }
  return false;
}

bool MayBeginDealMessage(std::string_view text) {
  if (text.empty() || text[0] != 'b') return false;
  // Positions 2..65 hold the cards, rank then suit.
  const std::size_t cardsEnd = std::min<std::size_t>(text.size(), 65);
  for (std::size_t i = 1; i < cardsEnd; ++i)
    if (i % 2 == 1 ? RankValue(text[i]) == 0 : !IsSuitChar(text[i])) return false;
  return true;
}

AnsiText FilterChatText(std::string_view text) {
  AnsiText out = CleanChatText(text);
  // Any "h" or "b" could begin a message once a read is cut behind it.
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == 'h') out[i] = 'H';
    else if (out[i] == 'b') out[i] = 'B';
    else if (BeginsChatMessage(std::string_view(out).substr(i))) out[i] = 'S';
  }
  return out;
}

AnsiText ChatMessage(Byte writer, std::string_view text) {
  AnsiText out = "s";
  out += Digit(writer);
  out += FilterChatText(text);
  return out;
}

TParsed<TChatMessage> ParseChatMessage(std::string_view t) {
  if (t.size() < 2 || t[0] != 's') return Reject<TChatMessage>("not a chat message");
  const int writer = ReadDigits(t.substr(1, 1));
  if (writer < 1 || writer > 3) return Reject<TChatMessage>("chat: writer is not 1..3");
  return Accept(TChatMessage{static_cast<Byte>(writer), CleanChatText(t.substr(2))});
}

AnsiText JoinRequest(Byte gameId, std::string_view name) {
  return "zor" + TwoDigits(gameId) + "20" + "connect1" + NetName(name);
}

TParsed<AnsiText> ParseJoinRequest(std::string_view t, Byte gameId) {
  if (t.size() != JoinRequestLength) return Reject<AnsiText>("a join request has 21 characters");
  if (t.substr(0, 3) != "zor" || t.substr(3, 2) != TwoDigits(gameId) || t.substr(5, 2) != "20" ||
      t.substr(7, 8) != "connect1")
    return Reject<AnsiText>("not a join request for this game");
  const std::string_view name = t.substr(15, NetNameLength);
  if (!IsNameText(name)) return Reject<AnsiText>("join request: name");
  return Accept(AnsiText(name));
}

AnsiText JoinReply(const TJoinReply& r) {
  AnsiText out = "connect2+";
  out += Digit(r.PlayerNumber);
  out += NetName(r.HostName) + NetName(r.Seat1Name) + NetName(r.Seat2Name);
  return out;
}

TParsed<TJoinReply> ParseJoinReply(std::string_view t) {
  if (t.size() != JoinReplyLength || t.substr(0, 9) != "connect2+")
    return Reject<TJoinReply>("not a join reply");
  const int number = ReadDigits(t.substr(9, 1));
  if (number != 2 && number != 3) return Reject<TJoinReply>("join reply: player number");
  if (!IsNameText(t.substr(10))) return Reject<TJoinReply>("join reply: names");
  TJoinReply r;
  r.PlayerNumber = static_cast<Byte>(number);
  r.HostName = AnsiText(t.substr(10, 6));
  r.Seat1Name = AnsiText(t.substr(16, 6));
  r.Seat2Name = AnsiText(t.substr(22, 6));
  return Accept(r);
}

AnsiText PeerJoined(const TPeerJoined& n) {
  return "connect3+" + NetName(n.Player1Name) + NetName(n.Player2Name) + NetName(n.Player3Name);
}

TParsed<TPeerJoined> ParsePeerJoined(std::string_view t) {
  if (t.size() != PeerJoinedLength || t.substr(0, 9) != "connect3+")
    return Reject<TPeerJoined>("not a peer-joined notice");
  if (!IsNameText(t.substr(9))) return Reject<TPeerJoined>("peer joined: names");
  return Accept(TPeerJoined{AnsiText(t.substr(9, 6)), AnsiText(t.substr(15, 6)),
                            AnsiText(t.substr(21, 6))});
}

// ---- The receive buffer --------------------------------------------------------------------

namespace {

struct TFixedStart {
  std::string_view Start;
  TNetKind Kind;
  std::size_t Length;
};

constexpr std::array<TFixedStart, 6> FixedStarts = {{
    {"h", TNetKind::Game, GameMessageLength},
    {"b", TNetKind::Deal, DealMessageLength},
    {"abort", TNetKind::Abort, 5},
    {"zor", TNetKind::JoinRequest, JoinRequestLength},
    {"connect2+", TNetKind::JoinReply, JoinReplyLength},
    {"connect3+", TNetKind::PeerJoined, PeerJoinedLength},
}};

bool IsJoin(TNetKind kind) {
  return kind == TNetKind::JoinRequest || kind == TNetKind::JoinReply || kind == TNetKind::PeerJoined;
}

// The most of a chat text that can hold the start of a message cut by the
// end of its read: anything longer would have been whole in that read.
constexpr std::size_t ChatTailMax = DealMessageLength - 1;

// Whether a whole valid game or deal message begins text. Each test reads
// at most one message's bytes, so a scan over a text stays linear.
bool WholeMessageAt(std::string_view text) {
  if (text.empty()) return false;
  if (text[0] == 'h')
    return text.size() >= GameMessageLength &&
           MayBeginGameMessage(text.substr(0, GameMessageLength)) &&
           static_cast<bool>(ParseGameMessage(text.substr(0, GameMessageLength)));
  if (text[0] == 'b')
    return text.size() >= DealMessageLength &&
           MayBeginDealMessage(text.substr(0, DealMessageLength)) &&
           static_cast<bool>(ParseDealMessage(text.substr(0, DealMessageLength)));
  return false;
}

// Whether text could begin a game or deal message whose rest is still to
// come.
bool MessageCutShort(std::string_view text) {
  if (text.empty()) return false;
  if (text[0] == 'h') return text.size() < GameMessageLength && MayBeginGameMessage(text);
  if (text[0] == 'b') return text.size() < DealMessageLength && MayBeginDealMessage(text);
  return false;
}

// Whether text could begin any message the reader knows (the joins only
// while they may come), but is too short to tell which or to hold it whole.
bool StartCutShort(std::string_view text, bool joins) {
  if (text.empty()) return false;
  if (MessageCutShort(text)) return true;
  if (text.size() == 1 && text[0] == 's') return true;
  for (const TFixedStart& f : FixedStarts)
    if ((joins || !IsJoin(f.Kind)) && f.Start.size() > 1 && text.size() < f.Start.size() &&
        f.Start.substr(0, text.size()) == text)
      return true;
  return false;
}

// Whether a text of one of writers begins text: "s" and the writer's digit.
bool BeginsTextOf(std::string_view text, std::string_view writers) {
  return text.size() >= 2 && text[0] == 's' && writers.find(text[1]) != std::string_view::npos;
}

// Where the chat text at the start of rest ("s", digit, text) ends: at the
// first place where a whole valid game or deal message begins, or where a
// text of one of writers begins behind at least one character, with text
// behind its digit; else, behind at least one character, at an abort that
// ends the read; else at the end of the read. Nothing else ends it: a text
// that arrives alone in its read is the whole text, whatever letters it
// holds, unless a writer of this connection could have begun a text in it.
// Unless final (nothing more will come to tell), a text whose next writer's
// digit has only the start of a message behind it runs to the end: the
// next read tells whether it is.
std::size_t ChatEnd(std::string_view rest, std::string_view writers, bool joins, bool final) {
  for (std::size_t i = 2; i < rest.size(); ++i) {
    const std::string_view from = rest.substr(i);
    if (WholeMessageAt(from)) return i;
    if (i == 2 || !BeginsTextOf(from, writers)) continue;
    // A digit that ends the text (a peer's "yes3"), with a message, a text
    // or the abort right behind it, begins no text of its own.
    const std::string_view behind = from.substr(2);
    if (behind.empty() || WholeMessageAt(behind) || BeginsTextOf(behind, writers) || behind == AbortMessage)
      continue;
    if (!final && StartCutShort(behind, joins)) return rest.size();
    return i;
  }
  // The host breaks off right behind a text it passed on: an "abort" that
  // ends the read after a text of at least one character is the notice,
  // not the text's. (Our own texts never hold it.)
  const std::size_t abort = AbortMessage.size();
  if (rest.size() > 2 + abort && rest.substr(rest.size() - abort) == AbortMessage)
    return rest.size() - abort;
  return rest.size();
}

// Whether text could begin a message the reader knows.
bool BeginsMessage(std::string_view text, bool joins) {
  if (text.empty()) return false;
  if (text[0] == 'h') return MayBeginGameMessage(text);
  if (text[0] == 'b') return MayBeginDealMessage(text);
  if (text[0] == 's') return text.size() < 2 || (text[1] >= '1' && text[1] <= '3');
  for (const TFixedStart& f : FixedStarts) {
    if (!joins && IsJoin(f.Kind)) continue;
    const std::size_t n = std::min(text.size(), f.Start.size());
    if (text.substr(0, n) == f.Start.substr(0, n)) return true;
  }
  return false;
}

}  // namespace

void TMessageReader::ClearBuffers() {
  PendingBytes.clear();
  HeldChat.clear();
  OpenChatWriter = 0;
  ChatTail.clear();
  Held.clear();
}

void TMessageReader::Clear() {
  ClearBuffers();
  ReadsJoins = true;
}

TMessageReader::TResult TMessageReader::Feed(std::string_view bytes) {
  TResult result;
  if (!HeldChat.empty()) {
    // The held text and this read are read as one: the text ends where a
    // whole message or another writer's text begins, or goes on. "s" and
    // the digit alone hold nothing back: an abort or another writer's text
    // that begins this read is read as it stands.
    const bool empty = HeldChat.size() == 2;
    const AnsiText buf =
        empty && (bytes.substr(0, AbortMessage.size()) == AbortMessage || BeginsTextOf(bytes, ChatWriters))
            ? AnsiText(bytes)
            : std::move(HeldChat) + AnsiText(bytes);
    HeldChat.clear();
    ReadFrom(buf, result);
    return result;
  }
  if (OpenChatWriter != 0) {
    GoOnFromChat(bytes, result);
    return result;
  }
  AnsiText buf = std::move(PendingBytes);
  PendingBytes.clear();
  buf.append(bytes);
  ReadFrom(buf, result);
  return result;
}

// The last read ended inside a chat text. Its last bytes may be the start
// of a message that this read completes (a text and a message sent close
// together, cut by the sockets); failing that, this read begins a message
// of its own, or it is the rest of the same text.
void TMessageReader::GoOnFromChat(std::string_view bytes, TResult& result) {
  const AnsiText data = ChatTail + Held + AnsiText(bytes);
  const std::size_t k = ChatTail.size();
  const char writer = OpenChatWriter;
  const AnsiText tail = std::move(ChatTail);
  ClearBuffers();
  for (std::size_t i = 0; i <= k && i < data.size(); ++i) {
    const std::string_view from = std::string_view(data).substr(i);
    if (WholeMessageAt(from)) {
      ReadFrom(from, result);
      return;
    }
    if (i < k ? MessageCutShort(from) : StartCutShort(from, ReadsJoins)) {
      // Too soon to tell: the next read decides.
      OpenChatWriter = writer;
      ChatTail = tail;
      Held = data.substr(k);
      return;
    }
  }
  const std::string_view rest = std::string_view(data).substr(k);
  if (rest.empty()) {
    OpenChatWriter = writer;
    ChatTail = tail;
    return;
  }
  if (BeginsMessage(rest, ReadsJoins)) {
    ReadFrom(rest, result);
    return;
  }
  ReadFrom(AnsiText("s") + writer + AnsiText(rest), result);
}

void TMessageReader::ReadFrom(std::string_view buf, TResult& result) {
  std::size_t pos = 0;
  while (pos < buf.size()) {
    const std::string_view rest = buf.substr(pos);
    if (rest[0] == 's') {
      if (rest.size() < 2) {
        PendingBytes = AnsiText(rest);
        break;
      }
      const bool mayHold = HoldChats && rest.size() <= HeldChatMax;
      const std::size_t length = ChatEnd(rest, ChatWriters, ReadsJoins, !mayHold);
      if (length == rest.size() && mayHold) {
        // Nothing tells yet that the text is over: it waits for the next
        // read or for FlushChat.
        HeldChat = AnsiText(rest);
        break;
      }
      // "s" and the digit alone say nothing.
      if (length > 2) result.Messages.push_back({TNetKind::Chat, AnsiText(rest.substr(0, length))});
      if (length == rest.size()) {
        // The text runs to the end of the read: it is whole as it stands,
        // but its last bytes may yet prove to be the start of a message.
        OpenChatWriter = rest[1];
        const std::size_t text = rest.size() - 2;
        ChatTail = AnsiText(rest.substr(rest.size() - std::min(text, ChatTailMax)));
      }
      pos += length;
      continue;
    }
    bool known = false;
    bool waiting = false;
    for (const TFixedStart& f : FixedStarts) {
      if (!ReadsJoins && IsJoin(f.Kind)) continue;
      const std::size_t n = std::min(rest.size(), f.Start.size());
      if (rest.substr(0, n) != f.Start.substr(0, n)) continue;
      if (rest.size() < f.Start.size()) {  // a start that may still become this message
        waiting = true;
        continue;
      }
      known = true;
      if (rest.size() < f.Length) {
        PendingBytes = AnsiText(rest);
        pos = buf.size();
      } else {
        result.Messages.push_back({f.Kind, AnsiText(rest.substr(0, f.Length))});
        pos += f.Length;
        // The series has begun: no one joins any more.
        if (f.Kind == TNetKind::Deal) ReadsJoins = false;
      }
      break;
    }
    if (known) continue;
    if (waiting) {
      PendingBytes = AnsiText(rest);
      break;
    }
    result.Dropped.emplace_back(rest);
    break;
  }
}

TMessageReader::TResult TMessageReader::FlushChat() {
  TResult result;
  if (HeldChat.empty()) return result;
  const AnsiText held = std::move(HeldChat);
  HeldChat.clear();
  // The texts in it that waited to see what came behind a writer's digit.
  std::string_view chat = held;
  while (true) {
    const std::size_t length = ChatEnd(chat, ChatWriters, ReadsJoins, true);
    if (length == chat.size() || !BeginsTextOf(chat.substr(length), ChatWriters)) break;
    result.Messages.push_back({TNetKind::Chat, AnsiText(chat.substr(0, length))});
    chat = chat.substr(length);
  }
  // "s" and the digit alone are no text.
  if (chat.size() > 2) result.Messages.push_back({TNetKind::Chat, AnsiText(chat)});
  // As for a text that ran to the end of its read: its last bytes may yet
  // begin a message that the next read completes, and a next read that
  // begins no message goes on with it.
  OpenChatWriter = chat[1];
  const std::size_t text = chat.size() - 2;
  ChatTail = AnsiText(chat.substr(chat.size() - std::min(text, ChatTailMax)));
  return result;
}
