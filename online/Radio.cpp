#include "online/Radio.h"

#include <QFileInfo>
#include <QPainter>

#include "files/RadioFiles.h"
#include "base/Rounding.h"
#include "base/State.h"
#include "base/Words.h"
#include "online/RadioDialog.h"
#include "online/RadioPlayer.h"
#include "online/RadioSwitch.h"
#include "platform/QtText.h"
#include "table/MainForm.h"
#include "table/TableDraw.h"
#include "table/TablePictures.h"
#include "ui/CardDeck.h"
#include "ui/LinkMessage.h"
#include "ui/ProgramCursors.h"

namespace {

// The radio button's pictures: a shelf, the radio, and the lamp of its state
// (none to use, on, off).
constexpr const char* kShelf = "GPolkaNw";
constexpr const char* kRadio = "GRadioA";
const char* RadioOverlay() { return !Radio.CanUse ? "GRadioB" : Radio.Enabled ? "GRadioG" : "GRadioR"; }

void ShowRadioMissing() {
  ShowLinkMessage(Q(LangText(TxtCannotFind)) + QStringLiteral("ZorRadio.rad + ZorRadio02.rcc"), QString(), QString());
}

}  // namespace

void DetectRadio() {
  Radio.CanUse = !FindLibraryFile(RadioLibrary).isEmpty();
  const UText above = ParentOfExeDir();
  if (above.empty() || !QFileInfo(Q(above + StationFileName)).isFile()) Radio.CanUse = false;
  if (Radio.CanUse) {
    LoadRadioIni(Radio);
    PrepareRadio();
  } else {
    Radio.Enabled = false;
  }
  // The radio's button on the menu, decoded beside the window while the
  // title runs.
  PrepareTablePictures({QLatin1String(kShelf), QLatin1String(kRadio), QLatin1String(RadioOverlay())});
}

void DrawRadioButton() {
  if (!Form1) return;
  TForm1& f = *Form1;
  TImageControl& icon = *f.ImRadio;
  if (ScaleFactor < 1.6) {
    icon.hide();
    return;
  }
  const long double left =
      (static_cast<long double>(f.RxGIFAn1->x()) + f.RxGIFAn1->width() + f.Button6->x()) / 2 - 110;
  const long double top =
      (static_cast<long double>(f.height()) + f.Button5->y() + f.Button5->height()) / 2 - 62.5L;
  icon.SetBounds(RoundToInt(left), RoundToInt(top), 220, 125);
  PaintTableBackground(icon);
  {
    QPainter p(&icon.Picture);
    p.drawImage(0, 71, TablePicture(QLatin1String(kShelf)));
    p.drawImage(37, 6, TablePicture(QLatin1String(kRadio)));
    p.drawImage(37, 6, TablePicture(QLatin1String(RadioOverlay())));
  }
  icon.setToolTip(RadioHint());
  SetControlCursor(&icon, HandCursors[OwnCursor != 0 ? 1 : 0]);
  icon.show();
  icon.Refresh();
}

void RadioIconMouseDown(Qt::MouseButton button) {
  if (!Radio.CanUse) {
    ShowRadioMissing();
    return;
  }
  if (button == Qt::LeftButton) {
    SwitchRadio();
    DrawRadioButton();
  } else if (button == Qt::RightButton) {
    ShowRadioDialog();
  }
}

void OpenRadio() {
  if (!Radio.CanUse) {
    ShowRadioMissing();
    return;
  }
  ShowRadioDialog();
}

void RadioNoConnect() {
  if (!Radio.Enabled) return;
  // A station that failed is off everywhere, before the player is told.
  Radio.Enabled = false;
  StopRadio();
  if (Form1 && Form1->ImRadio->isVisible()) DrawRadioButton();
  if (FormRadio) FormRadio->ShowOnOff();
  ShowLinkMessage(Q(LangText(TxtNoConnect)), Q(LangText(TxtInternetRadio) + ": " + Radio.Name), QString());
}

void ShutdownAudio() {
  EndRadioOutput();
  RadioStream = 0;
  // A radio that could not be used this run never read its settings: the
  // file keeps what the player set in an earlier run or another program.
  if (Radio.CanUse) SaveRadioIni();
}
