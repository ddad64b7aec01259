#pragma once
// What the import tests share: a temporary folder for source files, and a project writer that
// keeps what it was handed and writes it as a small file (atomically, as the real one does), so
// that a test sees both the engine's result and what was left at the output path.

#include "apps/mixscope/files/import/ImportEngine.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace importtest {

struct Entry
{
    uint64_t time = 0;
    uint64_t word = 0;
    bool operator==(const Entry &o) const { return time == o.time && word == o.word; }
};

inline std::ostream &operator<<(std::ostream &out, const Entry &e)
{
    return out << "(" << e.time << ", 0x" << std::hex << e.word << std::dec << ")";
}

inline std::vector<Entry> entriesOf(const CaptureLists &lists)
{
    std::vector<Entry> entries;
    for (uint64_t i = 0; i < lists.EntryCount(); ++i) {
        Entry e;
        e.time = lists.TimeStamp(i);
        std::memcpy(&e.word, lists.Sample(i), 8);
        entries.push_back(e);
    }
    return entries;
}

// What the writer was handed last.
struct WrittenProject
{
    int calls = 0;
    QString path;
    std::vector<Entry> entries;
    QStringList labelNames;
    double sampleRate = 0;
    int64_t trigger = 0;
    int64_t rowCount = 0;
    int32_t channelCount = 0;
    int labelCount() const { return int(labelNames.size()); }
};

class ImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        engine.setProjectWriter([this](const ConvertedCapture &c, const QString &path) {
            ++written.calls;
            written.path = path;
            written.entries = entriesOf(*c.lists);
            written.labelNames.clear();
            for (int i = 0; i < c.labelCount; ++i)
                written.labelNames << QString::fromUtf8(c.labels[i].szName);
            written.sampleRate = c.sampleRate;
            written.trigger = c.trigger;
            written.rowCount = c.rowCount;
            written.channelCount = c.channelCount;
            if (failWriting)
                return false;
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            for (const Entry &e : written.entries)
                file.write(QByteArray::number(qulonglong(e.time)) + ' ' + QByteArray::number(qulonglong(e.word), 16) + '\n');
            return file.commit();
        });
    }

    QString write(const QString &name, const QByteArray &text)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    QString output() const { return dir.filePath(QStringLiteral("out.MSW")); }

    QTemporaryDir dir;
    ImportEngine engine;
    WrittenProject written;
    bool failWriting = false;
};

} // namespace importtest
