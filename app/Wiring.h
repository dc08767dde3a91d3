// The whole program's wiring: every window and service above the main window
// installed into the main window's openers and hooks. The start calls it
// once, before the main window is made; tests of the whole flow may call it
// too.
#pragma once

void InstallProgramWiring();
