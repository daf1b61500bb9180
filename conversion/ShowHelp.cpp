/*
 * Gives the help entry point declared in ShowHelp.h its definition.
 */
#include "conversion/ShowHelp.h"

void ShowHelpContext(int) {}
