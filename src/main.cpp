/*
 * Program entry point: runs ApplicationMain::main and returns its result as exit status.
 */
#include "app/ApplicationMain.h"

int main() { return ApplicationMain::main(); }
