/*
 * Runs the Python traffic model for one named case in a temporary folder, then loads its binary
 * capture and the expected units it prints; ok stays false, mostly with an error text, unless
 * units arrive.
 */
#include "plugins/dec_sflash/tests/SflashTraffic.h"

#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

SflashTrafficCase SflashTraffic(const QString &name)
{
    SflashTrafficCase c;
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("traffic.bin"));
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("plugins/dec_sflash/tests/sflash_traffic.py"), {name, raw});
    if (!run.ok()) {
        c.error = QString::fromUtf8(run.err);
        return c;
    }
    QFile f(raw);
    if (!f.open(QIODevice::ReadOnly)) {
        c.error = QStringLiteral("no capture written");
        return c;
    }
    c.raw = f.readAll();
    c.capture = Capture::FromRaw(c.raw, 2);
    for (const QByteArray &line : run.out.split('\n')) {
        const QList<QByteArray> f2 = line.split(' ');
        if (f2.size() != 2 || f2[0] == "end")
            continue;
        // A line "029f0000 40" would give code 0x029F0000 at sample 40: code in hex, position in
        // decimal.
        c.units.push_back({uint32_t(f2[0].toUInt(nullptr, 16)), f2[1].toLongLong()});
    }
    c.ok = !c.units.empty();
    return c;
}
