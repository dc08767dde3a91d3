// Tests that read what the build generated: the program's own resources and
// the libraries beside the program (MORV_PROGRAM_DIR), and a watcher that
// closes every "Attention" box as soon as it is up and notes its first line.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "base/State.h"
#include "platform/Resources.h"
#include "ui/LinkMessage.h"

inline QString GeneratedProgramDir() { return QStringLiteral(MORV_PROGRAM_DIR); }

// ProgramResources ":" then reads the generated Morvastel.rcc, and the
// libraries are looked for in the build's program folder.
inline bool UseGeneratedResources() {
  ProgramResources = QStringLiteral(":");
  ExeDir = GeneratedProgramDir().toStdString() + "/";
  return RegisterProgramResources(GeneratedProgramDir());
}

class TAttentionBoxes {
 public:
  TAttentionBoxes() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<TFormLink*>(w); box && box->isVisible()) {
          Lines << LinkText1;
          box->reject();
        }
    });
    timer_.start();
  }
  QStringList Lines;

 private:
  QTimer timer_;
};
