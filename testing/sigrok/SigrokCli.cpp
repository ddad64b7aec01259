/*
 * Runs the sigrok-cli program as a child process and turns its standard output into trimmed lines
 * and parsed annotations. The three public run functions end in one private runner, which starts
 * the program, waits for it, judges its exit and then parses. SigrokRawInput and
 * SigrokSessionInput build the input arguments that RunSigrokDecoder extends with the decoder
 * options, and SigrokHexValues reduces a finished result to numbers. A failed run returns early
 * with ok still false and the reason in error.
 */
#include "testing/sigrok/SigrokCli.h"
#include "testing/TimeFactor.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

bool SigrokCliAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("sigrok-cli")).isEmpty();
}

bool ParseSigrokAnnotation(const QString &line, SigrokAnnotation *annotation)
{
    // The decoder name can hold neither a colon nor white space, so the first ": " ends it and the
    // text may contain more colons: "12-20 spi-1: A: B" gives 12, 20, "spi-1" and "A: B".
    static const QRegularExpression re(QStringLiteral(R"(^(\d+)-(\d+) ([^:\s]+): (.*)$)"));
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch())
        return false;
    // A null annotation turns the call into a plain test of the line's form.
    if (annotation) {
        annotation->start = m.captured(1).toLongLong();
        annotation->end = m.captured(2).toLongLong();
        annotation->decoder = m.captured(3);
        annotation->text = m.captured(4);
    }
    return true;
}

namespace {

SigrokResult runSigrokCli(const QStringList &arguments, int timeoutMs, bool pastFinalAbort)
{
    SigrokResult r;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sigrok-cli"));
    if (program.isEmpty()) {
        r.error = QStringLiteral("sigrok-cli is not installed (Debian package sigrok-cli)");
        return r;
    }
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForStarted(jx::test::HangBound())) {
        r.error = QStringLiteral("sigrok-cli did not start: ") + p.errorString();
        return r;
    }
    if (!p.waitForFinished(jx::test::HangBound(timeoutMs))) {
        p.kill();
        // Waits for the killed child to end, so that the QProcess is not destroyed while it still
        // runs.
        p.waitForFinished(jx::test::HangBound());
        r.error = QStringLiteral("sigrok-cli did not finish within %1 ms").arg(timeoutMs);
        return r;
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QByteArray err = p.readAllStandardError();
    // With this marker on standard error the exit status and code are ignored, so ok becomes true
    // although the program aborted.
    const bool finalAbort = pastFinalAbort && err.contains("bool_dealloc");
    if ((p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) && !finalAbort) {
        r.error = QStringLiteral("sigrok-cli %1 failed (exit %2): %3")
                      .arg(arguments.join(' '))
                      .arg(p.exitCode())
                      .arg(QString::fromUtf8(err).trimmed());
        return r;
    }
    for (const QString &raw : out.split('\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        r.lines << line;
        SigrokAnnotation a;
        if (ParseSigrokAnnotation(line, &a))
            r.annotations.push_back(a);
    }
    // Annotations with the same start keep the order in which they were printed; r.lines stays in
    // output order.
    std::stable_sort(r.annotations.begin(), r.annotations.end(),
                     [](const SigrokAnnotation &a, const SigrokAnnotation &b) { return a.start < b.start; });
    r.ok = true;
    return r;
}

} // namespace

SigrokResult RunSigrokCli(const QStringList &arguments, int timeoutMs)
{
    return runSigrokCli(arguments, timeoutMs, false);
}

SigrokResult RunSigrokCliPastFinalAbort(const QStringList &arguments, int timeoutMs)
{
    return runSigrokCli(arguments, timeoutMs, true);
}

SigrokResult RunSigrokDecoder(const QStringList &input, const QString &decoder, const QString &annotations,
                              int timeoutMs)
{
    QStringList args = input;
    args << QStringLiteral("-P") << decoder;
    if (!annotations.isEmpty())
        args << QStringLiteral("-A") << annotations;
    // Without sample numbers the lines lack their "start-end" prefix and ParseSigrokAnnotation
    // would match none of them.
    args << QStringLiteral("--protocol-decoder-samplenum");
    return RunSigrokCli(args, timeoutMs);
}

QStringList SigrokRawInput(const QString &path, uint64_t sampleRate, int channels)
{
    return {QStringLiteral("-I"),
            QStringLiteral("binary:numchannels=%1:samplerate=%2").arg(channels).arg(sampleRate),
            QStringLiteral("-i"), path};
}

QStringList SigrokSessionInput(const QString &rawPath, uint64_t sampleRate, const QString &sessionPath, int channels)
{
    // The session file stays at sessionPath after the call; removing it is up to the caller.
    const SigrokResult converted =
        RunSigrokCli(SigrokRawInput(rawPath, sampleRate, channels) + QStringList{QStringLiteral("-o"), sessionPath});
    if (!converted.ok)
        return {};
    return {QStringLiteral("-i"), sessionPath};
}

std::vector<std::pair<uint64_t, int64_t>> SigrokHexValues(const SigrokResult &result)
{
    std::vector<std::pair<uint64_t, int64_t>> values;
    for (const SigrokAnnotation &a : result.annotations) {
        bool ok = false;
        // The whole text must be hex: "5A" gives 90 and "Start" is skipped, but a word such as
        // "ADD" also counts as a number.
        const uint64_t v = a.text.toULongLong(&ok, 16);
        if (ok)
            values.emplace_back(v, a.start);
    }
    return values;
}
