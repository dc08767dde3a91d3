// The chat texts and the abort notice: a player's line of text for the
// others' message panels, and "abort", with which a copy breaks the series
// off. A chat text is built, filtered, parsed, checked against its
// connection, shown and (on the host) passed on here; the abort is read by
// the message reader and handled by the network game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Text1251.h"
#include "protocol/WireFields.h"

inline constexpr std::size_t ChatTextMax = 15;  // the chat line takes at most 15 characters
inline const AnsiText AbortMessage = "abort";

// The sender digit of the abort notice: no client connection is skipped.
inline constexpr Byte AbortSender = 100;

// A chat text has no length field: it runs to the end of its read, and
// another message may follow it in the same read. So that the receiver can
// always tell where a text ends, even when a read is cut inside the text,
// a text that leaves this copy never holds the start of another message:
// every "h" (a game message) and "b" (a deal message) becomes "H" and "B",
// and an "s" followed by a player's digit (another chat text) becomes "S"
// (so no text holds "abort" either): the letters each kind of message
// turns, in the table of kinds (protocol/MessageKinds.h).
// Control characters are left out and the text is cut to ChatTextMax.
AnsiText FilterChatText(std::string_view text);

// Whether text begins a chat text: "s" and a player's digit 1..3.
bool BeginsChatMessage(std::string_view text);

// "s" + the writer's player number + the text, filtered (FilterChatText).
AnsiText ChatMessage(Byte writer, std::string_view text);

struct TChatMessage {
  Byte Writer = 1;  // 1..3
  AnsiText Text;    // at most ChatTextMax characters, no control characters
};
// Rejects a writer other than 1..3; the text is read as a peer may have
// sent it: control characters are left out and it is cut to ChatTextMax.
TParsed<TChatMessage> ParseChatMessage(std::string_view text);

// The line the message panel is given for a chat text, this copy's own or
// a peer's: "s" and the text as read from it (the panel leaves a line's
// first character out). Empty for what is no chat text.
UText ChatPanelLine(std::string_view message);

// Parses a chat text, checks its writer against the connection it came on,
// shows it in the message panel and, on the host with passOn, passes it on
// to the other client (a host that passed it on when it read it passes
// false). Empty when taken; otherwise the reason it was rejected.
std::string ApplyChatMessage(std::string_view text, int connection, bool passOn = true);

// Host: passes a client's text on to the other client, as ApplyChatMessage
// does, without showing it; false when it is no text that connection may
// bring (or says nothing), and nothing went out.
bool PassChatOn(std::string_view text, int connection);

// The writers ('1'..'3') whose texts may come on a connection now: at the
// host the player of the connection, at a client the host and, when three
// copies play, the other client.
AnsiText ChatWritersOn(int connection);

// The writers whose texts reach this copy already settled: at a client of
// three, the other client's, which the host passes on whole, in one write,
// once it knows where the text ends (a text is held for its end once on
// its way, at the host, not again here).
AnsiText SettledWritersOn();
