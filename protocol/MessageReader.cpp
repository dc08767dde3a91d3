#include "protocol/MessageReader.h"

#include <algorithm>

#include "protocol/ChatMessages.h"
#include "protocol/DealMessage.h"
#include "protocol/MessageKinds.h"

namespace {

// The chat text's first letter: a text is read as no other kind is.
char ChatStart() { return MessageKindOf(TNetKind::Chat).Start[0]; }

// The kinds of a fixed length the reader reads now: the joins only while
// they may come.
bool ReadsKind(const TMessageKind& kind, bool joins) { return kind.Length > 0 && (joins || !kind.Join); }

// The most of a chat text that can hold the start of a message cut by the
// end of its read: anything longer would have been whole in that read.
constexpr std::size_t ChatTailMax = DealMessageLength - 1;

// Whether a whole valid game or deal message begins text. Each test reads
// at most one message's bytes, so a scan over a text stays linear.
// (The kinds with a parse: the game and the deal message.)
bool WholeMessageAt(std::string_view text) {
  for (const TMessageKind& kind : MessageKinds())
    if (kind.Parses && text.size() >= kind.Length && MayBeginKind(kind, text.substr(0, kind.Length)))
      return kind.Parses(text.substr(0, kind.Length));
  return false;
}

// Whether text could begin a game or deal message whose rest is still to
// come.
bool MessageCutShort(std::string_view text) {
  for (const TMessageKind& kind : MessageKinds())
    if (kind.Parses && text.size() < kind.Length && MayBeginKind(kind, text)) return true;
  return false;
}

// Whether text could begin any message the reader knows (the joins only
// while they may come), but is too short to tell which or to hold it whole.
bool StartCutShort(std::string_view text, bool joins) {
  if (text.empty()) return false;
  if (MessageCutShort(text)) return true;
  for (const TMessageKind& kind : MessageKinds()) {
    // A chat text's "s" waits for its writer's digit.
    if (kind.Length == 0 && text == kind.Start) return true;
    if (ReadsKind(kind, joins) && kind.Start.size() > 1 && text.size() < kind.Start.size() &&
        kind.Start.substr(0, text.size()) == text)
      return true;
  }
  return false;
}

// Whether a text of one of writers begins text: "s" and the writer's digit.
bool BeginsTextOf(std::string_view text, std::string_view writers) {
  return text.size() >= 2 && text[0] == ChatStart() && writers.find(text[1]) != std::string_view::npos;
}

// Whether a writer's "s" and digit begin a text by what stands behind the
// digit: text, and neither a whole message, another writer's text nor the
// abort (where one may come). A digit that ends a text (a peer's "yes3")
// with such a thing behind it begins none.
bool TextBehindDigit(std::string_view behind, std::string_view writers, bool aborts) {
  return !behind.empty() && !WholeMessageAt(behind) && !BeginsTextOf(behind, writers) &&
         !(aborts && behind == AbortMessage);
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
std::size_t ChatEnd(std::string_view rest, std::string_view writers, bool joins, bool aborts, bool final) {
  // A game or deal message that the end of the read cut short runs to the
  // end: nothing inside it can begin a text (its hand place "10".."12"
  // behind an "s" would look like one).
  bool inCutMessage = false;
  for (std::size_t i = 2; i < rest.size(); ++i) {
    const std::string_view from = rest.substr(i);
    if (WholeMessageAt(from)) return i;
    if (i > 2 && MessageCutShort(from)) inCutMessage = true;
    if (inCutMessage || i == 2 || !BeginsTextOf(from, writers)) continue;
    // A digit that ends the text (a peer's "yes3"), with a message, a text
    // or the abort right behind it, begins no text of its own.
    const std::string_view behind = from.substr(2);
    if (!TextBehindDigit(behind, writers, aborts)) continue;
    if (!final && StartCutShort(behind, joins)) return rest.size();
    return i;
  }
  // The host breaks off right behind a text it passed on: an "abort" that
  // ends the read after a text of at least one character is the notice,
  // not the text's. (Our own texts never hold it.) Where no abort comes
  // (from a client) it is the text's.
  const std::size_t abort = AbortMessage.size();
  if (aborts && rest.size() > 2 + abort && rest.substr(rest.size() - abort) == AbortMessage)
    return rest.size() - abort;
  return rest.size();
}

// Where the end of a text taken as whole could instead be the start of
// something its next read completes: a game or deal message cut short, a
// writer's "s" with or without its digit, or the host's abort where it may
// come. The first such place behind at least one character of text; npos
// for none.
std::size_t DoubtfulEnd(std::string_view chat, std::string_view writers, bool abortMayCome) {
  for (std::size_t p = 3; p < chat.size(); ++p) {
    const std::string_view from = chat.substr(p);
    if (MessageCutShort(from) || from == "s" || (from.size() == 2 && BeginsTextOf(from, writers)) ||
        (abortMayCome && from.size() < AbortMessage.size() && AbortMessage.starts_with(from)))
      return p;
  }
  return std::string_view::npos;
}

// Whether a text passed on settled ends in what no such text holds (the
// host filters them): a game or deal message, or a writer's "s" and
// digit, cut short by the read; so it is the start of the host's next
// message or text.
bool EndsInCutStart(std::string_view chat, std::string_view writers) {
  for (std::size_t p = 3; p < chat.size(); ++p) {
    const std::string_view from = chat.substr(p);
    if (MessageCutShort(from) || (from.size() == 2 && BeginsTextOf(from, writers))) return true;
  }
  return false;
}

// Whether text could begin a message the reader knows.
bool BeginsMessage(std::string_view text, bool joins) {
  for (const TMessageKind& kind : MessageKinds())
    if ((joins || !kind.Join) && MayBeginKind(kind, text)) return true;
  return false;
}

}  // namespace

void TMessageReader::ClearBuffers() {
  PendingBytes.clear();
  HeldChat.clear();
  WaitedOnDoubt = false;
  Unshown = 0;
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
  WaitedOnDoubt = false;
  if (!HeldChat.empty()) {
    // The held text and this read are read as one: the text ends where a
    // whole message or another writer's text begins, or goes on. "s" and
    // the digit alone hold nothing back: an abort or another writer's text
    // that begins this read is read as it stands.
    const bool empty = HeldChat.size() == 2;
    const AnsiText buf =
        empty && ((ReadsAbort && bytes.substr(0, AbortMessage.size()) == AbortMessage) ||
                  BeginsTextOf(bytes, ChatWriters))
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
  // The tail's last bytes that were held back from the text: they come as
  // its rest unless they begin what comes next.
  const std::size_t unshown = std::min(Unshown, k);
  const std::size_t shownEnd = k - unshown;
  auto giveUnshown = [&](std::size_t upTo) {
    if (upTo > shownEnd)
      result.Messages.push_back({TNetKind::Chat, AnsiText("s") + writer + data.substr(shownEnd, upTo - shownEnd)});
  };
  ClearBuffers();
  for (std::size_t i = 0; i <= k && i < data.size(); ++i) {
    const std::string_view from = std::string_view(data).substr(i);
    if (WholeMessageAt(from)) {
      giveUnshown(i);
      ReadFrom(from, result);
      return;
    }
    // The text's last bytes were a writer's "s" (and digit), or the first
    // letters of the abort, that the reads cut off: what follows is that
    // writer's text, or the abort. Not where only the start of a message
    // stands behind the digit: a text that ended in it ("yes3") is whole,
    // and the message's next read tells.
    const bool inText = i >= 1 && i < k;
    if (inText && ((ReadsAbort && from == AbortMessage) ||
                   (BeginsTextOf(from, ChatWriters) && TextBehindDigit(from.substr(2), ChatWriters, ReadsAbort) &&
                    !StartCutShort(from.substr(2), ReadsJoins)))) {
      giveUnshown(i);
      ReadFrom(from, result);
      return;
    }
    const bool writerCut = inText && from.size() <= 2 && from[0] == ChatStart() &&
                           (from.size() == 1 || BeginsTextOf(from, ChatWriters));
    const bool abortCut =
        ReadsAbort && inText && from.size() < AbortMessage.size() && AbortMessage.starts_with(from);
    if (writerCut || abortCut || (i < k ? MessageCutShort(from) : StartCutShort(from, ReadsJoins))) {
      // Too soon to tell: the next read decides.
      OpenChatWriter = writer;
      ChatTail = tail;
      Unshown = unshown;
      Held = data.substr(k);
      return;
    }
  }
  const std::string_view rest = std::string_view(data).substr(k);
  if (rest.empty()) {
    OpenChatWriter = writer;
    ChatTail = tail;
    Unshown = unshown;
    return;
  }
  if (BeginsMessage(rest, ReadsJoins)) {
    giveUnshown(k);
    ReadFrom(rest, result);
    return;
  }
  ReadFrom(AnsiText("s") + writer + data.substr(shownEnd), result);
}

void TMessageReader::ReadFrom(std::string_view buf, TResult& result) {
  std::size_t pos = 0;
  while (pos < buf.size()) {
    const std::string_view rest = buf.substr(pos);
    if (rest[0] == ChatStart()) {
      if (rest.size() < 2) {
        PendingBytes = AnsiText(rest);
        break;
      }
      // A text that runs to the end of its read may go on in the next, even
      // one its writer wrote whole: the network may cut any write.
      const bool mayHold = HoldChats && rest.size() <= HeldChatMax;
      const std::size_t length = ChatEnd(rest, ChatWriters, ReadsJoins, ReadsAbort, !mayHold);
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
    for (const TMessageKind& f : MessageKinds()) {
      if (!ReadsKind(f, ReadsJoins)) continue;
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
        if (f.EndsJoins) ReadsJoins = false;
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

// Bytes read behind a text given out, which could begin something that
// has not come (a writer's "s", the first letters of the abort), wait for
// the quiet as the text's rest; a game or deal message that a read began
// waits for its own rest instead.
bool TMessageReader::RestWaits() const {
  return OpenChatWriter != 0 && !Held.empty() && !MessageCutShort(Held);
}

TMessageReader::TResult TMessageReader::FlushChat() {
  TResult result;
  if (HeldChat.empty() && RestWaits()) {
    // As a held text whose end is in doubt: a second quiet first.
    if (!WaitedOnDoubt) {
      WaitedOnDoubt = true;
      return result;
    }
    const char writer = OpenChatWriter;
    const AnsiText data = ChatTail + Held;
    const std::size_t shownEnd = ChatTail.size() - std::min(Unshown, ChatTail.size());
    ClearBuffers();
    result.Messages.push_back({TNetKind::Chat, AnsiText("s") + writer + data.substr(shownEnd)});
    // It goes on as the text it ends: a next read that begins no message
    // is still its rest.
    OpenChatWriter = writer;
    ChatTail = data.substr(data.size() - std::min(data.size(), ChatTailMax));
    return result;
  }
  if (HeldChat.empty()) return result;
  const AnsiText held = std::move(HeldChat);
  HeldChat.clear();
  // The texts in it that waited to see what came behind a writer's digit.
  std::string_view chat = held;
  while (true) {
    const std::size_t length = ChatEnd(chat, ChatWriters, ReadsJoins, ReadsAbort, true);
    if (length == chat.size() || !BeginsTextOf(chat.substr(length), ChatWriters)) break;
    result.Messages.push_back({TNetKind::Chat, AnsiText(chat.substr(0, length))});
    chat = chat.substr(length);
  }
  // Its end may be the start of a message or of a writer's next text, cut
  // off by the read: after a first quiet such a text is held a while
  // longer, so that a read late by that much still comes out as sent. Our
  // texts are never longer than ChatTextMax: a start behind so much text
  // cannot be the text's, and is held back from it however late its rest.
  // A text the host passed on once it knew where it ends is in no doubt,
  // unless its end is what no such text holds.
  const bool settled =
      SettledWriters.find(chat[1]) != std::string_view::npos && !EndsInCutStart(chat, ChatWriters);
  const std::size_t doubt = settled ? std::string_view::npos : DoubtfulEnd(chat, ChatWriters, ReadsAbort);
  const bool beyondText = doubt != std::string_view::npos && doubt - 2 >= ChatTextMax;
  if (doubt != std::string_view::npos && !beyondText && !WaitedOnDoubt) {
    WaitedOnDoubt = true;
    HeldChat = AnsiText(chat);
    return result;
  }
  WaitedOnDoubt = false;
  const std::string_view shown = beyondText ? chat.substr(0, doubt) : chat;
  Unshown = chat.size() - shown.size();
  // "s" and the digit alone are no text.
  if (shown.size() > 2) result.Messages.push_back({TNetKind::Chat, AnsiText(shown)});
  // As for a text that ran to the end of its read: its last bytes may yet
  // begin a message or a writer's text that the next read completes, and a
  // next read that begins none goes on with it.
  OpenChatWriter = chat[1];
  const std::size_t text = chat.size() - 2;
  ChatTail = AnsiText(chat.substr(chat.size() - std::min(text, ChatTailMax)));
  return result;
}
