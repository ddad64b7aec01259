// The oscilloscope's EV capture-log records, read one after another from the input as the replay
// reads them from the log file. Every record read holds no more block bytes than the input had
// left, and a refused one stops the reading.
#include "apps/scopeapp/shell/support/SupportRoutines.h"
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
    EVCaptureLog::LoadedRecord record;
    qint64 before = 0;
    while (ReadCaptureLogRecord(&buffer, &record, nullptr, buffer.size())) {
        const qint64 blocks = qint64(record.extra.size()) + record.settings.size() + record.waveform.size();
        if (buffer.pos() - before != EVCaptureLog::kRecordHeaderBytes + blocks)
            std::abort();
        before = buffer.pos();
    }
    return 0;
}
