// The oscilloscope's capture-log replay walked over arbitrary log files: the file header, then
// the replay's record loop (each record's settings loaded over a window's settings, its waveform
// bytes read into a waveform set). The loop ends, counts no more records than the input holds,
// and hands over only sets that carry an acquisition.
#include "apps/scopeapp/shell/support/CaptureLogReplay.h"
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
    const CtrlPanelParam base;
    int handed = 0;
    CaptureLogReplaySteps steps;
    steps.progress = [](int record, int percent) {
        if (record < 1 || percent < 0 || percent > 85)
            std::abort();
        return true;
    };
    steps.take = [&](const CtrlPanelParam &p, WAVE_DATA &waves) {
        if (!waves.dataPresent || p.uModeFlags != base.uModeFlags || p.iTrigType != base.iTrigType)
            std::abort();
        ++handed;
        return true;
    };
    const CaptureLogReplayCounts counts = WalkCaptureLogRecords(&buffer, buffer.size(), base, nullptr, steps);
    const qint64 most = (qint64(size) - 40) / EVCaptureLog::kRecordHeaderBytes + 1;
    if (counts.read > most || counts.taken != handed || counts.taken + counts.skipped > counts.read ||
        counts.read > kCaptureLogReplayCap + 1)
        std::abort();
    (void)CaptureLogBusType(int32_t(type), 0);
    return 0;
}
