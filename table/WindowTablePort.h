// The table port of the main window: every side effect of the deal flow
// carried out on the real table (images, bubbles, panels, card flights,
// buttons, sounds, the main timer, the bidding dialog).
#pragma once

#include <functional>

#include "deal/TablePort.h"

class QPoint;
class QRect;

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
  TBidCode ShowBiddingDialog() override;
  void ShowConventionsDialog() override;

  // The play search, seen on the deal panel: its progress bar, the seconds
  // of a timed search and the candidate counter; its trace in the hidden
  // work window's caption; the wait cursor while it runs; the forecast in
  // the window's caption in info mode.
  void SearchProgress(Byte done, Byte total) override;
  void SearchSeconds(int seconds) override;
  void SearchCount(Byte current, Byte total) override;
  void SearchTrace(const AnsiText& text) override;
  void MoveStarted(bool waitCursor) override;
  void MoveFinished(bool waitCursor) override;
  void InfoCaption(const UText& caption) override;

  // The caption of the hidden work window (the search's trace of its
  // equally best root cards, 1251 text).
  AnsiText WorkCaption;

  // The conventions dialog, shown modally; the dialogs install it.
  std::function<void()> OnShowConventionsDialog;
  // The blocking pause; a test replaces it.
  std::function<void(int ms)> Sleep;
};

// A table or hand place of a flight in window pixels of the main window.
QPoint FlightPointPixels(const TFlightPoint& point);

// Where the score sheet of the deal lies on the table image: a 200 by 200
// design area at (11, 0) scaled about its centre.
QPoint ScoreSheetOrigin();

// A figure's place on the score sheet: centred between origin x + a and
// origin x + b, from origin y + c down one row of the sheet (the sheet is
// drawn at its own size, unscaled). A figure too wide or tall for it is
// written smaller (FitFont).
inline constexpr int ScoreSheetFigureHeight = 18;
QRect ScoreSheetFigurePlace(QPoint origin, int a, int b, int c);
