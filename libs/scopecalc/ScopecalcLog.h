// The library's diagnostic log: each line goes to Qt's debug output and to the sink a host or
// test installed (ScopecalcSetLogSink). Also the FFT device file's path setting.
#pragma once

#include <QString>

namespace scopecalc {

void Log(const QString &line);
QString FftDeviceFile();

} // namespace scopecalc
