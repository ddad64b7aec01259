/*
 * Turns a list of OpenCL devices into one index, or -1. ChooseFFTDevice tries the number on the
 * first line of the device file and falls back to DefaultFFTDevice when the file cannot be opened
 * or names an unusable device. Both return positions in the list passed in, so an index holds for
 * that list alone.
 */
#include "libs/scopecalc/fft/FftDevices.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

QString DefaultFftDeviceFile() { return QDir::tempPath() + QStringLiteral("/FFT_Platform_IDX.ini"); }

int DefaultFFTDevice(const QList<FFT_DEVICE_INFO> &devices)
{
    int taken = -1;
    for (int i = 0; i < devices.size(); ++i) {
        const FFT_DEVICE_INFO &d = devices[i];
        if (!d.fp64)
            continue;
        if (taken < 0) {
            taken = i;
            continue;
        }
        const FFT_DEVICE_INFO &t = devices[taken];
        // A GPU replaces a non-GPU whatever its memory, and another GPU needs strictly more, so
        // equals keep the earlier one: CPU 64000, GPU 8000, GPU 8000 gives index 1.
        if (d.type == QLatin1String("GPU") &&
            (t.type != QLatin1String("GPU") || d.globalMemoryMiB > t.globalMemoryMiB))
            taken = i;
    }
    return taken;
}

int ChooseFFTDevice(const QList<FFT_DEVICE_INFO> &devices, const QString &deviceFile, const FftLog &log)
{
    if (devices.isEmpty()) {
        log(QStringLiteral("OpenCL: No devices found, using CPU fallback"));
        return -1;
    }
    QFile file(deviceFile);
    if (file.exists() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        const QString line = in.readLine().trimmed();
        file.close();
        bool ok = false;
        const int index = line.toInt(&ok, 10);
        // toInt returns 0 on a failed parse, which is also a valid index, so ok is tested first.
        if (ok && index >= 0 && index < devices.size()) {
            if (devices[index].fp64) {
                log(QStringLiteral("OpenCL: Using device index %1 from FFT_Platform_IDX.ini (%2)")
                        .arg(index)
                        .arg(devices[index].deviceName));
                return index;
            }
            log(QStringLiteral("OpenCL: Device index %1 from INI does not support FP64, selecting default").arg(index));
        } else {
            log(QStringLiteral("OpenCL: Invalid index in FFT_Platform_IDX.ini (\"%1\"), selecting default").arg(line));
        }
    } else {
        log(QStringLiteral("OpenCL: FFT_Platform_IDX.ini not found, selecting default GPU"));
    }
    const int taken = DefaultFFTDevice(devices);
    if (taken < 0)
        log(QStringLiteral("OpenCL: No device with FP64 support found"));
    return taken;
}
