#pragma once
// Labels and report of the JTAG records (the layer's DataConv, report and column entries).

#include "plugins/framework/export/ExportLayer.h"
