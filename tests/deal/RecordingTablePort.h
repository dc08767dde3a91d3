// A table port for tests: every call is kept as one line of text, and the
// two dialogs run a test's own function in place of the player.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "deal/TablePort.h"

// Every override appends one line of text to Calls and draws nothing; only the two dialog methods
// do more, by running the test's functions. A test reads the record afterwards with Matching or
// Has.
class TRecordingTablePort : public TTablePort {
 public:
  // Calls holds lines in the order the calls arrive, and the class never clears it. A test that
  // wants only later calls must empty it itself.
  std::vector<std::string> Calls;
  // The player's choice in the bidding dialog; without one he passes, and
  // names the contract he won.
  std::function<TBidCode()> OnBiddingDialog;
  // Runs after the conventions dialog call has been recorded; when it is left empty, the call only
  // leaves its line.
  std::function<void()> OnConventionsDialog;

  // The calls whose text begins with prefix.
  std::vector<std::string> Matching(const std::string& prefix) const {
    // The prefix test is rfind(prefix, 0) == 0, which looks only at position 0, and an empty
    // prefix matches every line. The prefix "Caption" matches both "Caption 3 Ok" from
    // SetButtonCaption and "Caption window ..." from SetCaption, so a narrower prefix is needed to
    // tell them apart.
    std::vector<std::string> out;
    for (const std::string& c : Calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  // Compares whole lines, so the argument text must be included: "Timer on" matches, "Timer" does
  // not.
  bool Has(const std::string& call) const {
    for (const std::string& c : Calls)
      if (c == call) return true;
    return false;
  }

  void PrepareTable() override { Calls.push_back("PrepareTable"); }
  void RestoreTable(Byte place) override { Calls.push_back("RestoreTable " + N(place)); }
  // The card is written with CardToAscii, then " up" or " down" from faceUp.
  void DrawTableCard(Byte place, TStr2 card, bool faceUp) override {
    Calls.push_back("DrawTableCard " + N(place) + " " + CardToAscii(card) + (faceUp ? " up" : " down"));
  }
  void DrawHand(Byte seat, bool showFaces) override {
    Calls.push_back("DrawHand " + N(seat) + (showFaces ? " faces" : " backs"));
  }
  // Each flight point is written as Kind.Index. CardBack is written as "back" in place of its
  // ASCII text, and " flush" is added only when flush is set. From kind 1, index 2 to kind 3,
  // index 0 with the back showing and no flush gives "AnimateCardMove 1.2 -> 3.0 back".
  void AnimateCardMove(TFlightPoint from, TFlightPoint to, TStr2 card, bool flush) override {
    Calls.push_back("AnimateCardMove " + N(from.Kind) + "." + N(from.Index) + " -> " + N(to.Kind) +
                    "." + N(to.Index) + " " + (card == CardBack ? "back" : CardToAscii(card)) +
                    (flush ? " flush" : ""));
  }
  void DrawKonPanel(bool full) override { Calls.push_back(full ? "DrawKonPanel full" : "DrawKonPanel"); }
  // score, value and redraw are left out of the line, so two calls that differ only in them record
  // the same text.
  void DrawPlayerTablo(Byte seat, Byte turnMark, double score, double value, int32_t tricks,
                       bool redraw, Byte kind, Byte mark) override {
    Calls.push_back("DrawPlayerTablo " + N(seat) + " turn " + N(turnMark) + " tricks " +
                    std::to_string(tricks) + " kind " + N(kind) + " mark " + N(mark));
  }
  void DrawScoreSheet(const TDealScores&) override { Calls.push_back("DrawScoreSheet"); }
  // colour is put in as a single character, exactly as given, between the seat and the text.
  void ShowSayBubble(Byte seat, const UText& text, char colour) override {
    Calls.push_back("ShowSayBubble " + N(seat) + " " + std::string(1, colour) + " " + text);
  }
  void ShowWaitingForServer(Byte seat) override { Calls.push_back("ShowWaitingForServer " + N(seat)); }
  void ShowChatLine(bool clearEdit, bool enabled) override {
    Calls.push_back(std::string("ShowChatLine") + (clearEdit ? " clear" : "") + (enabled ? " on" : " off"));
  }
  void AddMessageLine(Byte source, const UText& text) override {
    Calls.push_back("AddMessageLine " + N(source) + " " + text);
  }
  void ShowTableButtons() override { Calls.push_back("ShowTableButtons"); }
  void SetButtonCaption(Byte button, const UText& caption) override {
    Calls.push_back("Caption " + N(button) + " " + caption);
  }
  void SetButtonEnabled(Byte button, bool enabled) override {
    Calls.push_back("Enabled " + N(button) + (enabled ? " on" : " off"));
  }
  void PlaySoundResource(std::string_view name, bool synchronous) override {
    Calls.push_back("Sound " + std::string(name) + (synchronous ? " sync" : ""));
  }
  void Wait(int ms) override { Calls.push_back("Wait " + std::to_string(ms)); }
  void SetTimerInterval(int ms) override { Calls.push_back("TimerInterval " + std::to_string(ms)); }
  void SetTimerEnabled(bool on) override { Calls.push_back(on ? "Timer on" : "Timer off"); }
  void SetHelpTopic(int topic) override { Calls.push_back("HelpTopic " + std::to_string(topic)); }
  void SetCaption(const UText& text) override { Calls.push_back("Caption window " + text); }
  // No space separates the word from the text: "abc" is recorded as "AppendCaptionabc".
  void AppendCaption(const UText& text) override { Calls.push_back("AppendCaption" + text); }
  void ClearWorkCaption() override { Calls.push_back("ClearWorkCaption"); }
  void RestoreCursor() override { Calls.push_back("RestoreCursor"); }
  // Records TorgMode() as it is at the time of the call. It then returns the test's choice if one
  // is set, and otherwise whatever a newly made TSilentTablePort returns.
  TBidCode ShowBiddingDialog() override {
    Calls.push_back("ShowBiddingDialog " + N(TorgMode()));
    if (OnBiddingDialog) return OnBiddingDialog();
    return TSilentTablePort().ShowBiddingDialog();
  }
  void ShowConventionsDialog() override {
    Calls.push_back("ShowConventionsDialog");
    if (OnConventionsDialog) OnConventionsDialog();
  }

 private:
  // Turns each Byte or int argument into decimal digits, so that a Byte joined to a string never
  // appears as a raw character.
  static std::string N(int v) { return std::to_string(v); }
};
