#include "app/Wiring.h"

#include "dialogs/ConvDialog.h"
#include "dialogs/Help.h"
#include "table/LaterWindows.h"
#include "table/TableLayout.h"
#include "table/TablePanels.h"

void InstallProgramWiring() {
  InstallHelpWindow();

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
