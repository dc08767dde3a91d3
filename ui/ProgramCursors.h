// The program's mouse cursors for every window: the still and animated
// cursors of its resources, and the cursor numbers by which a control takes
// the system's cursor or the program's own as the own-cursor option says.
#pragma once

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

class QWidget;

// ---- Animated cursors ----------------------------------------------------------------------

// A cursor of the program's resources: its frames shown in turn on every
// control that uses it, as long as the cursor lives.
class TAnimCursor : public QObject {
  Q_OBJECT

 public:
  TAnimCursor(std::vector<QCursor> frames, int delayMs);
  // Gives the control this cursor (and keeps it turning there).
  void Apply(QWidget* control);
  // The control no longer uses this cursor; its cursor stays as it is.
  void Release(QWidget* control);
  const std::vector<QCursor>& Frames() const { return frames_; }
  int DelayMs() const { return delayMs_; }
  int CurrentFrame() const { return current_; }
  // The next frame on every control that still uses this cursor.
  void Step();

 private:
  std::vector<QCursor> frames_;
  int delayMs_;
  int current_ = 0;
  QTimer timer_;
  std::vector<QPointer<QWidget>> users_;
};

// The animated cursor resName ("CURHAND", "CURWAIT", "CUREDIT") made from
// its frames in memory. Throws std::runtime_error naming the cursor when the
// resource is missing or no cursor.
std::shared_ptr<TAnimCursor> LoadAnimCursor(const QString& resName);

// ---- Cursor numbers -------------------------------------------------------------------------
// Controls take their cursor by number: the system's arrow, hand and text
// cursor, or the program's own (31 arrow, 32 hand, 33 wait, 34 edit), picked
// from these pairs by the own-cursor option OwnCursor.

inline constexpr int CrArrow = -2, CrHandPoint = -21, CrIBeam = -4, CrHourGlass = -11;
inline constexpr int CrOwnArrow = 31, CrOwnHand = 32, CrOwnWait = 33, CrOwnEdit = 34;
inline constexpr int ArrowCursors[2] = {CrArrow, CrOwnArrow};
inline constexpr int HandCursors[2] = {CrHandPoint, CrOwnHand};
inline constexpr int EditCursors[2] = {CrIBeam, CrOwnEdit};
inline constexpr int WaitCursors[2] = {CrHourGlass, CrOwnWait};

// Loads the program's four cursors (31 still, 32 to 34 animated). Throws
// std::runtime_error naming the first that cannot be loaded.
void RegisterProgramCursors();

// The cursor of a number as it shows now (an animated one at its current
// frame).
QCursor CursorOfNumber(int number);

// Gives the control the cursor of that number; a number of the program's
// own cursors that is not registered gives the system's counterpart.
void SetControlCursor(QWidget* control, int number);

// The screen cursor by number, as GameState.SavedCursor keeps it: 0 while
// no cursor lies over the whole program (each control shows its own), the
// wait cursor while a wait has put it there.
int ScreenCursorNumber();
