// numpy's rendering of the simulated scope's inputs (scope_reference.py), for tests that compare
// what came back with what went in.
#pragma once

#include "sim/scope/SignalModel.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace simtest {

// The script has two modes: "signal" renders inputs from a JSON file, as used below, and the
// acquisition tests also call it with "stats" on raw sample bytes.
constexpr const char *kReferenceScript = "sim/scope/tests/scope_reference.py";

// Seventeen significant digits carry a double through text unchanged, so the script starts from
// the same parameters as the model. The kind travels as the enumerator's integer, so renumbering
// the enum changes what the script is asked to draw. The noise settings are not passed on.
inline QString SignalJson(const sim::ChannelSignal &s)
{
    QStringList corners;
    for (const sim::TablePoint &p : s.table)
        corners << QStringLiteral("[%1, %2]").arg(p.time, 0, 'g', 17).arg(p.volts, 0, 'g', 17);
    return QStringLiteral("{\"kind\": %1, \"amplitude\": %2, \"offset\": %3, \"frequency\": %4, \"phase\": %5, "
                          "\"riseTime\": %6, \"ringing\": %7, \"table\": [%8]}")
        .arg(int(s.kind))
        .arg(s.amplitude, 0, 'g', 17)
        .arg(s.offset, 0, 'g', 17)
        .arg(s.frequency, 0, 'g', 17)
        .arg(s.phase, 0, 'g', 17)
        .arg(s.riseTime, 0, 'g', 17)
        .arg(s.ringing, 0, 'g', 17)
        .arg(corners.join(", "));
}

// The noiseless volts of each signal at samples first .. first + count - 1 of `rate`.
inline std::vector<std::vector<double>> ReferenceVolts(const std::vector<sim::ChannelSignal> &inputs, double rate,
                                                       int64_t first, int64_t count)
{
    // The directory is deleted when the function returns, so the volts are parsed from the
    // script's output before that.
    QTemporaryDir dir;
    QStringList parts;
    for (const sim::ChannelSignal &s : inputs)
        parts << SignalJson(s);
    QFile f(dir.filePath("inputs.json"));
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("{\"rate\": %1, \"count\": %2, \"first\": %3, \"channels\": [%4]}")
                .arg(rate, 0, 'g', 17)
                .arg(count)
                .arg(first)
                .arg(parts.join(", "))
                .toUtf8());
    // Closing flushes the JSON to disk before the script opens it.
    f.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript(kReferenceScript, {"signal", f.fileName()});
    std::vector<std::vector<double>> out;
    // A fatal assertion cannot be used in a function that returns a value, so a failed run is
    // reported here and callers check the number of rows themselves.
    EXPECT_TRUE(run.ok()) << run;
    // Each output line is one signal, its volts separated by blanks; the final newline leaves an
    // empty piece, which is skipped.
    for (const QByteArray &line : run.out.split('\n'))
        if (!line.isEmpty()) {
            out.emplace_back();
            for (const QByteArray &v : line.split(' '))
                out.back().push_back(v.toDouble());
        }
    return out;
}

} // namespace simtest
