#include "platform/Turns.h"

#include <QObject>
#include <QTimer>
#include <memory>

namespace {

void RunStepAt(const std::shared_ptr<const TSteps>& steps, size_t at, QObject* owner) {
  (*steps)[at]();
  if (at + 1 >= steps->size()) return;
  // A timer of its own, not a call posted to the loop: a chain of posted
  // calls kept a timer of the window's thread that was due meanwhile
  // waiting until the chain's end.
  auto* next = new QTimer(owner);
  next->setSingleShot(true);
  QObject::connect(next, &QTimer::timeout, owner, [next, steps, at, owner] {
    next->deleteLater();
    RunStepAt(steps, at + 1, owner);
  });
  next->start(0);
}

}  // namespace

void RunSteps(const TSteps& steps) {
  for (const auto& step : steps) step();
}

void RunStepsInTurns(TSteps steps, QObject* owner) {
  if (steps.empty() || !owner) return;
  RunStepAt(std::make_shared<const TSteps>(std::move(steps)), 0, owner);
}
