// A decode run that reaches into a program.
#include "apps/mixscope/data/CaptureSummary.h"
