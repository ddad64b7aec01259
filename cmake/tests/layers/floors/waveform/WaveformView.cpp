// A view that reaches up into its window.
#include "floors/data/Lists.h"
#include "floors/logicanalyser/LaWindow.h"
