/*
 * Holds the radio's on/off switch and hint. Switching on first makes the music give way, then
 * starts the station held in the shared Radio state.
 */
#include "online/RadioSwitch.h"

#include <QTextDocument>

#include "base/State.h"
#include "base/Words.h"
#include "online/RadioPlayer.h"
#include "platform/QtText.h"
#include "shell/MenuHandlers.h"

namespace {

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
