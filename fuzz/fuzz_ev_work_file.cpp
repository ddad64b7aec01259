// The automation library's EV capture log read back whole: its file header, then its records
// one after another. A header or record taken holds no more bytes than the input had left.
#include "common/scope/ev/EvCaptureLog.h"
#include "fuzz/FuzzSupport.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        std::abort();
    uint32_t version = 0, type = 0;
    QByteArray result, settings;
    if (!EVCaptureLog::ReadFileHeader(&buffer, &version, nullptr, nullptr, &type, &result, &settings))
        return 0;
    if ((version != 2 && version != 3) || buffer.pos() > bytes.size() ||
        40 + result.size() + (version == 3 ? 4 + settings.size() : 0) != buffer.pos())
        std::abort();
    EVCaptureLog::LoadedRecord record;
    qint64 before = buffer.pos();
    while (EVCaptureLog::ReadNextRecord(&buffer, &record)) {
        const qint64 blocks = qint64(record.extra.size()) + record.settings.size() + record.waveform.size();
        if (buffer.pos() - before != EVCaptureLog::kRecordHeaderBytes + blocks)
            std::abort();
        before = buffer.pos();
    }
    return 0;
}
