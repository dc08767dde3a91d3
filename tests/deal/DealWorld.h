// A clean table for deal-flow tests: a fresh GameState, default conventions,
// a local game, no card flights, a recording port and a temporary program
// folder; everything is put back when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "base/State.h"
#include "base/UiHooks.h"
#include "deal/StepSource.h"
#include "deal/TablePort.h"
#include "players/DiscardGuesses.h"
#include "protocol/PeerSend.h"
#include "rules/Conventions.h"
#include "rules/GameState.h"
#include "rules/NetRoles.h"
#include "tests/deal/RecordingTablePort.h"
#include "tests/support/CardText.h"

class DealWorld : public ::testing::Test {
 protected:
  TRecordingTablePort Port;
  std::filesystem::path Dir;
  std::vector<UText> Messages;  // message boxes shown

  void SetUp() override {
    MakeCurrentCopy(ProgramCopy);
    ThisCopy() = TCopyState{};
    ApplyDefaultConventions(Conv());
    Conv().RaspStreak = 0;
    NetGame = 0;
    NetStage() = 0;
    JoinedAsClient() = 0;
    FlyCards = 0;
    InfoMode = 0;
    MisereTenHelp = 2;
    PlayerSlot() = 6;
    PlayerName() = "Tester";
    TorgMode() = TorgModeBidding;
    SeatNames() = {"", "PC", "PC", "Tester", ""};
    // Memory-backed when there is such a folder: the statistics file is
    // flushed to disk after every deal.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // One folder, whatever the test's name: a parameterized test's name
    // holds a "/", which would make a folder inside a folder that the
    // clean-up below would leave behind.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    Dir = base / ("morv-deal-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    ExeDir = Dir.string() + "/";
    SetTablePort(&Port);
    SetPeerTransport(nullptr);
    MessageBoxHook = [this](TMsgIcon, const UText& text) { Messages.push_back(text); };
  }

  void TearDown() override {
    SetTablePort(nullptr);
    SetPeerTransport(nullptr);
    MessageBoxHook = nullptr;
    std::filesystem::remove_all(Dir);
    // A test that ran copies of its own leaves the program's current again.
    MakeCurrentCopy(ProgramCopy);
    ThisCopy() = TCopyState{};
    NetGame = 0;
  }

  // Puts cards (ASCII names) into seat's hand places 1.., with their values.
  static void SetHand(Byte seat, const char* cards) {
    GameState().Hands[seat] = CardListFromAscii(cards);
    GameState().HandValues[seat] = ValuesOf(GameState().Hands[seat]);
    GameState().HandMarks[seat].fill(EmptyValue);
    Byte n = 0;
    for (int i = 1; i <= 12; ++i)
      if (!GameState().Hands[seat][i].IsEmpty()) {
        GameState().HandMarks[seat][i] = 0;
        ++n;
      }
    GameState().CardsLeft[seat] = n;
  }

  // The peer whose card for seat counts at this copy now (WhoPlaysCardOf):
  // a card "from a peer" in a test that plays the other seats' cards.
  static TSeatActor PeerOf(Byte seat) {
    return {TActor::Peer, WhoPlaysCardOf(seat).First.Sender};
  }
  // A taker of seat's card: this copy's player or computer, or that peer.
  static TSeatActor TakerOf(TStepSource source, Byte seat) {
    return source == TStepSource::Peer ? PeerOf(seat) : OwnTaker(source);
  }

  static void SetTalon(const char* two) {
    const auto cards = CardsFromAscii(two);
    GameState().Deck[31] = cards[0];
    GameState().Deck[32] = cards[1];
    GameState().DeckValues[31] = CardValue(cards[0]);
    GameState().DeckValues[32] = CardValue(cards[1]);
  }
};
