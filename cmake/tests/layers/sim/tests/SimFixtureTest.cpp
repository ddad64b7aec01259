// A simulator test that reaches into the analyser program.
#include "common/controller/ControllerProtocol.h"
#include "apps/mixscope/data/CaptureSummary.h"
