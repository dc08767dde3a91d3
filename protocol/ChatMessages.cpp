#include "protocol/ChatMessages.h"

#include "base/State.h"
#include "deal/TablePort.h"
#include "protocol/Connections.h"
#include "protocol/MessageKinds.h"
#include "protocol/PeerSend.h"
#include "rules/NetRoles.h"

namespace {

// The text without control characters, cut to ChatTextMax.
AnsiText CleanChatText(std::string_view text) {
  AnsiText out;
  for (char c : text) {
    if (out.size() == ChatTextMax) break;
    if (!IsControlChar(c)) out += c;
  }
  return out;
}

}  // namespace

bool BeginsChatMessage(std::string_view text) {
  return text.size() >= 2 && MayBeginKind(MessageKindOf(TNetKind::Chat), text);
}

AnsiText FilterChatText(std::string_view text) {
  AnsiText out = CleanChatText(text);
  // Any "h" or "b" could begin a message once a read is cut behind it; an
  // "s" does where a writer's digit follows.
  for (std::size_t i = 0; i < out.size(); ++i)
    for (const TMessageKind& kind : MessageKinds()) {
      const std::string_view from = std::string_view(out).substr(i, kind.TurnAfter);
      if (kind.TurnedTo != 0 && from.size() == kind.TurnAfter && MayBeginKind(kind, from)) {
        out[i] = kind.TurnedTo;
        break;
      }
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

UText ChatPanelLine(std::string_view message) {
  const auto parsed = ParseChatMessage(message);
  return parsed ? AnsiToUtf8("s" + parsed.Value->Text) : UText();
}

namespace {

// The text as it may be shown: empty, with the reason, when it is not one
// that connection may bring.
std::string CheckChat(const TParsed<TChatMessage>& parsed, int connection) {
  if (!parsed) return parsed.Error;
  const Byte writer = parsed.Value->Writer;
  if (writer == NetRole()) return "chat: a text of this copy came back";
  if (!SenderFits(writer, connection)) return "chat: writer does not fit its connection";
  return {};
}

// To the other client, with its writer's digit: every client but its
// writer's.
void PassOn(const TChatMessage& chat) {
  SendToPeers(1, chat.Writer, ChatMessage(chat.Writer, chat.Text));
}

}  // namespace

bool PassChatOn(std::string_view text, int connection) {
  if (!IsNetHost()) return false;
  const auto parsed = ParseChatMessage(text);
  if (!CheckChat(parsed, connection).empty() || parsed.Value->Text.empty()) return false;
  PassOn(*parsed.Value);
  return true;
}

std::string ApplyChatMessage(std::string_view text, int connection, bool passOn) {
  const auto parsed = ParseChatMessage(text);
  if (std::string why = CheckChat(parsed, connection); !why.empty()) return why;
  const Byte writer = parsed.Value->Writer;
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
  if (IsNetHost() && passOn) PassOn(*parsed.Value);
  TablePort().PlaySoundResource("WToMenK", false);
  TablePort().AddMessageLine(writer, ChatPanelLine(text));
  return {};
}

AnsiText ChatWritersOn(int connection) {
  AnsiText writers;
  for (Byte writer = 1; writer <= 3; ++writer)
    if (SenderFits(writer, connection)) writers += static_cast<char>('0' + writer);
  return writers;
}

AnsiText SettledWritersOn() {
  if ((NetRole() != 2 && NetRole() != 3) || NetPeers() != 1) return {};
  return AnsiText(1, NetRole() == 2 ? '3' : '2');
}
