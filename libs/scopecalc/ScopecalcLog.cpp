/*
 * Keeps the library's process-wide log sink and the FFT device file's path, both guarded by one
 * mutex. A null or empty path makes FftDeviceFile fall back to DefaultFftDeviceFile.
 */
#include "libs/scopecalc/ScopecalcLog.h"

#include "libs/scopecalc/fft/FftDevices.h"
#include "libs/scopecalc/scopecalc.h"

#include <QByteArray>
#include <QDebug>

#include <mutex>

namespace {

std::mutex g_mutex;
void (*g_sink)(const char *, void *) = nullptr;
void *g_sinkContext = nullptr;
QString g_deviceFile;

} // namespace

void ScopecalcSetLogSink(void (*sink)(const char *line, void *context), void *context)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = sink;
    g_sinkContext = context;
}

void ScopecalcSetFftDeviceFile(const char *path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_deviceFile = path ? QString::fromUtf8(path) : QString();
}

namespace scopecalc {

void Log(const QString &line)
{
    qDebug().noquote() << line;
    std::lock_guard<std::mutex> lock(g_mutex);
    // The sink runs with g_mutex held, so it must not call Log or the setters, and the text it
    // gets lasts just for the call.
    if (g_sink)
        g_sink(line.toUtf8().constData(), g_sinkContext);
}

QString FftDeviceFile()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_deviceFile.isEmpty() ? DefaultFftDeviceFile() : g_deviceFile;
}

} // namespace scopecalc
