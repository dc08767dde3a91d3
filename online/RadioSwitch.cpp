#include "online/RadioSwitch.h"

#include <QTextDocument>

#include "base/State.h"
#include "base/Words.h"
#include "online/RadioPlayer.h"
#include "shell/MenuHandlers.h"

namespace {

QString Q(const UText& text) { return QString::fromStdString(text); }

}  // namespace

QString RadioHint() {
  return Qt::convertFromPlainText(Q(LangText(TxtInternetRadio) + ": " + Radio.Name), Qt::WhiteSpaceNoWrap);
}

void SwitchRadio() {
  Radio.Enabled = !Radio.Enabled;
  if (Radio.Enabled) {
    MusicGivesWayToRadio();
    StartRadio();
  } else {
    StopRadio();
  }
}
