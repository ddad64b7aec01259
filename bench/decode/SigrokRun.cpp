#include "bench/decode/SigrokRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace {

struct OneRun {
    double seconds = 0;
    QString invalid;
};

// One timed run over `input`. Its annotations are counted as they arrive and thrown away, so
// that a dense case's millions of lines cost neither memory nor disk.
OneRun runOnce(const QStringList &arguments, bool abortsAtExit)
{
    OneRun r;
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.start("sigrok-cli", arguments);
    if (!p.waitForStarted()) {
        r.invalid = QStringLiteral("sigrok-cli did not start");
        return r;
    }
    int64_t lines = 0;
    for (;;) {
        const bool finished = p.waitForFinished(200);
        lines += p.readAllStandardOutput().count('\n');
        if (finished || p.state() == QProcess::NotRunning)
            break;
    }
    lines += p.readAllStandardOutput().count('\n');
    r.seconds = double(timer.nsecsElapsed()) / 1e9;
    const QByteArray errors = p.readAllStandardError();
    // Debian's libsigrokdecode releases Python's True once too often in some decoders (parallel
    // among them); the interpreter then aborts at its very end, after every annotation was
    // written ("bool_dealloc"): that run finished. A case may also say its decoder always aborts so.
    const bool failed = p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0;
    const bool aborted = p.exitStatus() == QProcess::CrashExit || p.exitCode() == 134;
    if (errors.contains("Traceback"))
        r.invalid = QStringLiteral("its decoder died with a traceback");
    else if (failed && !(abortsAtExit && aborted) && !errors.contains("bool_dealloc"))
        r.invalid = QStringLiteral("it ended with status %1").arg(p.exitCode());
    else if (lines == 0)
        r.invalid = QStringLiteral("it printed no annotation");
    return r;
}

} // namespace

SigrokTiming SigrokBestOfTwo(const BenchCapture &bus, const QStringList &decoder, bool abortsAtExit, bool fromSession)
{
    SigrokTiming t;
    QTemporaryDir dir;
    const QString path = dir.filePath("capture.bin");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bus.raw) != bus.raw.size()) {
            t.invalid = QStringLiteral("the capture could not be written for it");
            return t;
        }
    }
    QStringList input{"-I", QString("binary:numchannels=%1:samplerate=%2").arg(8 * bus.unitSize).arg(bus.rate), "-i", path};
    if (fromSession) {
        // The conversion is not timed: sigrok-cli would read the same samples from either.
        const QString session = dir.filePath("capture.sr");
        QProcess convert;
        convert.setStandardOutputFile(QProcess::nullDevice());
        convert.start("sigrok-cli", input + QStringList{"-o", session});
        if (!convert.waitForStarted() || !convert.waitForFinished(-1) || convert.exitCode() != 0) {
            t.invalid = QStringLiteral("the session file could not be made");
            return t;
        }
        input = QStringList{"-i", session};
    }
    const QStringList arguments = input + decoder;
    const OneRun first = runOnce(arguments, abortsAtExit);
    if (!first.invalid.isEmpty()) {
        t.invalid = first.invalid;
        return t;
    }
    const OneRun second = runOnce(arguments, abortsAtExit);
    if (!second.invalid.isEmpty()) {
        t.invalid = QStringLiteral("second run: ") + second.invalid;
        return t;
    }
    t.seconds = std::min(first.seconds, second.seconds);
    return t;
}
