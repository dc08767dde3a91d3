// The table port of the main window: every side effect of the deal flow
// carried out on the real table (images, bubbles, panels, card flights,
// buttons, sounds, the main timer, the bidding dialog).
#pragma once

#include <functional>

#include "engine/TablePort.h"

class QPoint;

class TWindowTablePort : public TTablePort {
 public:
  void PrepareTable() override;
  void RestoreTable(Byte place) override;
  void DrawTableCard(Byte place, TStr2 card, bool faceUp) override;
  void DrawHand(Byte seat, bool showFaces) override;
  void AnimateCardMove(TFlightPoint from, TFlightPoint to, TStr2 card, bool flush) override;
  void DrawKonPanel(bool full) override;
  void DrawPlayerTablo(Byte seat, Byte turnMark, double score, double value, int32_t tricks, bool redraw,
                       Byte kind, Byte mark) override;
  void DrawScoreSheet(const TDealScores& scores) override;
  void ShowSayBubble(Byte seat, const UText& text, char colour) override;
  void ShowWaitingForServer(Byte seat) override;
  void ShowChatLine(bool clearEdit, bool enabled) override;
  void AddMessageLine(Byte source, const UText& text) override;
  void ShowTableButtons() override;
  void SetButtonCaption(Byte button, const UText& caption) override;
  void SetButtonEnabled(Byte button, bool enabled) override;
  void PlaySoundResource(std::string_view name, bool synchronous) override;
  void Wait(int ms) override;
  void SetTimerInterval(int ms) override;
  void SetTimerEnabled(bool on) override;
  void SetHelpTopic(int topic) override;
  void SetCaption(const UText& text) override;
  void AppendCaption(const UText& text) override;
  void ClearWorkCaption() override;
  void RestoreCursor() override;
  void ShowBiddingDialog() override;
  void ShowConventionsDialog() override;

  // Dialogs and windows that belong to other parts of the program: the
  // conventions dialog shown modally, and the work window's caption.
  std::function<void()> OnShowConventionsDialog;
  std::function<void()> OnClearWorkCaption;
  // The blocking pause; a test replaces it.
  std::function<void(int ms)> Sleep;
};

// A table or hand place of a flight in window pixels of the main window.
QPoint FlightPointPixels(const TFlightPoint& point);

// Where the score sheet of the deal lies on the table image: a 200 by 200
// design area at (11, 0) scaled about its centre.
QPoint ScoreSheetOrigin();
