/*
 * Loads the program's own cursors from resources into TAnimCursor objects and keeps the four of
 * them in a static table for numbers 31 to 34. Every other number maps to the system shape with
 * the same role. An animated cursor tracks the widgets that use it through QPointer, so a
 * destroyed widget drops out at the next step or release. Its timer runs only while it has users.
 * SetControlCursor first releases the control from every registered cursor and then applies at
 * most one, so through it a control follows one animation at a time.
 */
#include "ui/ProgramCursors.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

#include "base/State.h"
#include "platform/Cursors.h"

// ---- Animated cursors ----------------------------------------------------------------------

TAnimCursor::TAnimCursor(std::vector<QCursor> frames, int delayMs)
    : frames_(std::move(frames)), delayMs_(delayMs) {
  // The interval has a floor of 10 ms, so a zero or negative delay never makes a busy timer; Apply
  // also refuses to start the timer for such a delay or a single frame.
  timer_.setInterval(std::max(delayMs_, 10));
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
}

void TAnimCursor::Apply(QWidget* control) {
  if (!control || frames_.empty()) return;
  // The current frame is set even for a control already listed, so a repeated Apply re-shows it;
  // the user list still holds each control once.
  control->setCursor(frames_[static_cast<size_t>(current_)]);
  for (const QPointer<QWidget>& user : users_)
    if (user == control) return;
  users_.emplace_back(control);
  if (frames_.size() > 1 && delayMs_ > 0 && !timer_.isActive()) timer_.start();
}

void TAnimCursor::Release(QWidget* control) {
  // Widgets already destroyed are dropped here too, so a release can stop the timer when only dead
  // users remain.
  std::erase_if(users_, [control](const QPointer<QWidget>& w) { return w.isNull() || w == control; });
  if (users_.empty()) timer_.stop();
}

void TAnimCursor::Step() {
  if (frames_.empty()) return;
  // The frame index wraps: with three frames it runs 0, 1, 2, 0.
  current_ = (current_ + 1) % static_cast<int>(frames_.size());
  std::erase_if(users_, [](const QPointer<QWidget>& w) { return w.isNull(); });
  for (const QPointer<QWidget>& user : users_) user->setCursor(frames_[static_cast<size_t>(current_)]);
  if (users_.empty()) timer_.stop();
}

std::shared_ptr<TAnimCursor> LoadAnimCursor(const QString& resName) {
  std::optional<TCursorFrames> frames = LoadCursorResource(resName);
  if (!frames || frames->Frames.empty())
    throw std::runtime_error("The cursor \"" + resName.toStdString() + "\" cannot be loaded from the resources");
  return std::make_shared<TAnimCursor>(std::move(frames->Frames), frames->DelayMs);
}

namespace {

std::shared_ptr<TAnimCursor>& RegisteredCursor(int number) {
  static std::shared_ptr<TAnimCursor> cursors[4];
  static std::shared_ptr<TAnimCursor> none;
  // Numbers outside 31 to 34 get the shared empty pointer, which tests false, so callers fall back
  // to SystemShape; for example -21 takes this path.
  return number >= CrOwnArrow && number <= CrOwnEdit ? cursors[number - CrOwnArrow] : none;
}

Qt::CursorShape SystemShape(int number) {
  switch (number) {
    case CrHandPoint:
    case CrOwnHand: return Qt::PointingHandCursor;
    case CrIBeam:
    case CrOwnEdit: return Qt::IBeamCursor;
    case CrHourGlass:
    case CrOwnWait: return Qt::WaitCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

void RegisterProgramCursors() {
  const char* const names[4] = {"CURARROW", "CURHAND", "CURWAIT", "CUREDIT"};
  for (int i = 0; i < 4; ++i) RegisteredCursor(CrOwnArrow + i) = LoadAnimCursor(QString::fromLatin1(names[i]));
}

QCursor CursorOfNumber(int number) {
  if (const std::shared_ptr<TAnimCursor>& own = RegisteredCursor(number))
    return own->Frames()[static_cast<size_t>(own->CurrentFrame())];
  return QCursor(SystemShape(number));
}

void SetControlCursor(QWidget* control, int number) {
  if (!control) return;
  for (int n = CrOwnArrow; n <= CrOwnEdit; ++n)
    if (const std::shared_ptr<TAnimCursor>& c = RegisteredCursor(n)) c->Release(control);
  if (const std::shared_ptr<TAnimCursor>& own = RegisteredCursor(number)) {
    own->Apply(control);
    return;
  }
  control->setCursor(SystemShape(number));
}

int ScreenCursorNumber() {
  if (!QApplication::overrideCursor()) return 0;
  // With an override cursor present, reports the wait number of the pair chosen by OwnCursor: 33
  // when it is non-zero, otherwise -11.
  return WaitCursors[OwnCursor != 0 ? 1 : 0];
}
