#pragma once
// Small helpers of the export tests: a hand-made capture whose exports can be written out by
// hand, file reading, and running the independent readers.

#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/export/ExportSource.h"
#include "testing/python/RunPython.h"

#include <atomic>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace jx::files::testing {

inline QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// What the independent reader (read_exports.py) prints for the files; fails the test when it fails.
inline QString ReadExports(const QStringList &args)
{
    const ::jxtest::PythonRun run =
        ::jxtest::RunPythonScript(QStringLiteral("apps/mixscope/files/export/tests/read_exports.py"), args, 300000);
    if (!run.ok())
        ADD_FAILURE() << "read_exports.py: " << run;
    return QString::fromUtf8(run.out);
}

// 16 channel bits; entries (ts, value).
inline void FillCapture(CaptureLists &lists, std::initializer_list<std::pair<uint64_t, uint16_t>> entries)
{
    lists.SetChannelBits(16);
    for (const auto &e : entries) {
        const uint8_t s[2] = {uint8_t(e.second), uint8_t(e.second >> 8)};
        lists.AppendEntry(e.first, s);
    }
}

inline ExportLabel Channel(const char *name, int c)
{
    ExportLabel l;
    l.name = name;
    l.iType = LabelChannel;
    l.channels = {c};
    return l;
}

inline ExportLabel Bus(const char *name, std::vector<int> channels, int radix = 0)
{
    ExportLabel l;
    l.name = name;
    l.iType = LabelBus;
    l.channels = std::move(channels);
    l.iValueType = radix;
    return l;
}

// The small capture of the byte-form tables: CH0, CH1 and a bus over channels 3, 4, 5 at
// 100 MHz (10,000 ps per sample). Only channel 8 changes at 60,000 ps.
struct SmallCapture {
    CaptureLists lists;
    ExportSource src;
    SmallCapture()
    {
        FillCapture(lists, {{0, 0x0001}, {20000, 0x0003}, {50000, 0x0020}, {60000, 0x0120}, {90000, 0x0000}});
        src.lists = &lists;
        src.labels = {Channel("CH0", 0), Channel("CH1", 1), Bus("Bus A", {3, 4, 5})};
        src.captureEnd = 90000;
    }
};

// A temporary folder for the export files and the progress and stop words an export reports to.
class ExportTest : public ::testing::Test
{
protected:
    QString Path(const char *name) const { return m_dir.filePath(name); }
    ExportControl Control() { return ExportControl{&m_progress, &m_stop}; }
    QTemporaryDir m_dir;
    std::atomic<int> m_progress{-1};
    bool m_stop = false;
};

} // namespace jx::files::testing
