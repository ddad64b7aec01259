// The serial-bus tests' result blob: the whole result state with every work file.
#include "libs/scopeapi/ev/serial/SerialBusEV.h"

QByteArray SerialBusEV::SaveToMEVFile() { return {}; }
bool SerialBusEV::LoadFromMEVFile(const QByteArray &) { return false; }
