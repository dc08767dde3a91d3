// The end of a deal. Part of the deal flow (NewDeal.h says what it is).
#pragma once

// Phase 25 (or 15) -> 30: the deal scored, the running scores, panels and
// score sheet, the buttons for what comes next, and in local play the
// statistics file.
void EndOfDeal();
