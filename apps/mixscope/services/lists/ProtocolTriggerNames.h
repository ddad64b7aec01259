#pragma once

#include <QStringList>

// Display names of the logic-analyser trigger types, indexed by trigger type number (0-52).
// The generic, analog and timing kinds are translated; protocol names are not. A new list on
// every call, so callers may replace entries with texts of their own.
QStringList ProtocolTriggerNames();
