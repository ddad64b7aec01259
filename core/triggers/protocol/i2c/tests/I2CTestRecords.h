/*
 * Builds zeroed trigger records, reads and writes typed values at byte offsets in them, and hands
 * a firmware block together with its record to a Python script for an independent reading. Offsets
 * are not checked, so the caller must keep offset plus value size inside the record.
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
    // Clearing by memset covers padding too, so whole records can be compared byte by byte.
    std::memset(&r, 0, sizeof r);
    r.sampleRate = rate;
    return r;
}

template <typename T>
T At(const jx::triggers::ClauseTrigRecord &r, int offset)
{
    T v;
    // Copying the bytes allows odd offsets such as 357, where a cast pointer would be misaligned.
    std::memcpy(&v, jx::triggers::RecordBytes(r) + offset, sizeof v);
    return v;
}

template <typename T>
void Put(jx::triggers::ClauseTrigRecord &r, int offset, T v)
{
    std::memcpy(jx::triggers::RecordBytes(r) + offset, &v, sizeof v);
}

// The block and its record through the Python reader: its name=value lines, empty on failure
// (with why in error).
inline std::map<std::string, long long> ReadBlockWithPython(const uint8_t *block, int length,
                                                            const jx::triggers::ClauseTrigRecord &record,
                                                            std::string &error)
{
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        "core/triggers/protocol/i2c/tests/read_i2c_fw_block.py",
        {{QStringLiteral("block.bin"), QByteArray(reinterpret_cast<const char *>(block), length)},
         {QStringLiteral("record.bin"), QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record))}});
    if (!run.ok()) {
        error = run.err.toStdString();
        return {};
    }
    return jxtest::NameValueLines<long long>(run.out);
}

} // namespace i2ctest
