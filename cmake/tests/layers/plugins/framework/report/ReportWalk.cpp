// A report that asks the settings store.
#include "plugins/framework/report/ReportWriter.h"
#include "core/settings/EnvProperties.h"
