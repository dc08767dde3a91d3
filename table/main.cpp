// Program start: everything happens in RunProgram (the start-up).
#include "table/StartUp.h"

int main(int argc, char* argv[]) { return RunProgram(argc, argv); }
