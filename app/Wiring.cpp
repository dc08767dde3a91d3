#include "app/Wiring.h"

#include <QCheckBox>

#include "base/State.h"
#include "dialogs/ConvDialog.h"
#include "dialogs/Help.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/SpeedDialog.h"
#include "table/LaterWindows.h"
#include "table/MainForm.h"
#include "table/TableLayout.h"
#include "table/TablePanels.h"

void InstallProgramWiring() {
  InstallHelpWindow();

  // The windows made at start, in the program's order.
  WindowOpeners.Options = [] { ShowOptionsDialog(); };
  FillOptionsFormHook = [] {
    FillOptionsForm();
    ApplyCursors(false);
    // The font boxes show the large-font slot, which the slot list selects.
    FormOptions->ComboBoxFontChange();
  };
  SelectWindowSizeHook = [] {
    CreateFormOptions();
    FormOptions->SelectStoredWindowSize();
  };
  MusicBoxOffHook = [] {
    // MusicOn is off already: the box's click finds nothing more to stop.
    if (FormOptions) FormOptions->CheckBox2->setChecked(false);
  };
  StartUpWindowMakers.push_back([] {
    CreateFormOptions();
    FormFontHooks.push_back([] {
      if (FormOptions) FormOptions->ApplyFonts();
    });
  });

  WindowOpeners.CardSpeed = [] { ShowSpeedDialog(); };
  StartUpWindowMakers.push_back([] {
    CreateFormSpeed();
    FormFontHooks.push_back([] {
      if (FormSpeed) FormSpeed->ApplyFonts();
    });
  });

  WindowOpeners.Conventions = [] { ShowConvDialog(); };
  StartUpWindowMakers.push_back([] {
    CreateFormConv();
    DialogFontHooks.push_back([] {
      if (FormConv)
        FormConv->ApplyFonts(ScaleFontSize(ConvButtonFontHeight, "decor"),
                             ScaleFontSize(ConvControlFontHeight, "serif"));
    });
  });
}
