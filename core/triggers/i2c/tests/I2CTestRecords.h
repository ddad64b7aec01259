/*
 * Helpers for tests that zero a trigger record, read or write typed values at raw byte offsets in
 * it, and have a Python script decode a firmware block together with its record. Block and record
 * reach the script as two files in a temporary directory, and its printed name=value lines come
 * back as a map, so a test can compare numbers by field name.
 */
#pragma once
// Records and byte access for the I2C-family trigger tests.

#include "common/triggers/ClauseTrigRecord.h"
#include "testing/python/RunPython.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstring>
#include <map>
#include <string>

namespace i2ctest {

inline jx::triggers::ClauseTrigRecord ZeroRecord(uint64_t rate = 0)
{
    jx::triggers::ClauseTrigRecord r;
    std::memset(&r, 0, sizeof r);
    r.sampleRate = rate;
    return r;
}

template <typename T>
T At(const jx::triggers::ClauseTrigRecord &r, int offset)
{
    T v;
    // The copy allows a T at an unaligned offset. The caller keeps offset plus the size of T
    // inside the record.
    std::memcpy(&v, jx::triggers::RecordBytes(r) + offset, sizeof v);
    return v;
}

template <typename T>
void Put(jx::triggers::ClauseTrigRecord &r, int offset, T v)
{
    std::memcpy(jx::triggers::RecordBytes(r) + offset, &v, sizeof v);
}

inline bool WriteFile(const QString &path, const void *data, size_t n)
{
    QFile f(path);
    // A short write counts as failure. The file closes on return, before the script opens it.
    return f.open(QIODevice::WriteOnly) && f.write(static_cast<const char *>(data), qint64(n)) == qint64(n);
}

// The block and its record through the Python reader: its name=value lines, empty on failure
// (with why in error).
inline std::map<std::string, long long> ReadBlockWithPython(const uint8_t *block, int length,
                                                            const jx::triggers::ClauseTrigRecord &record,
                                                            std::string &error)
{
    QTemporaryDir dir;
    std::map<std::string, long long> fields;
    if (!dir.isValid() || !WriteFile(dir.filePath("block.bin"), block, size_t(length))
        || !WriteFile(dir.filePath("record.bin"), &record, sizeof record)) {
        error = "cannot write the files";
        return fields;
    }
    const jxtest::PythonRun run = jxtest::RunPythonScript("core/triggers/i2c/tests/read_i2c_fw_block.py",
                                                          {dir.filePath("block.bin"), dir.filePath("record.bin")});
    if (!run.ok()) {
        error = run.err.toStdString();
        return fields;
    }
    for (const QByteArray &line : run.out.split('\n')) {
        const int eq = line.indexOf('=');
        // Lines without a name before the equals sign are skipped, and a value that is no decimal
        // number reads as 0.
        if (eq > 0)
            fields[line.left(eq).toStdString()] = line.mid(eq + 1).toLongLong();
    }
    return fields;
}

} // namespace i2ctest
