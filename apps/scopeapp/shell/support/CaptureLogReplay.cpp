/*
 * Walks a capture log record by record, handing each usable one to the caller. A record that
 * cannot be read ends the loop, while one whose settings or waveform do not load is counted as
 * skipped and the walk goes on. Both callbacks are optional, and a false from either marks the run
 * cancelled.
 */
#include "apps/scopeapp/shell/support/CaptureLogReplay.h"

#include "apps/scopeapp/shell/support/SupportRoutines.h"
#include "common/stream/jXDataStream.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>

namespace {

// Multiplies before dividing to keep the fraction: position 500 of 1000 gives 20 with scale 40 and
// offset 0, and 80 with scale 10 and offset 75.
int Percent(qint64 position, qint64 size, int scale, int offset, int low, int high)
{
    if (size <= 0)
        return low;
    const qint64 p = position * scale / size + offset;
    return int(std::clamp<qint64>(p, low, high));
}

} // namespace

CaptureLogReplayCounts WalkCaptureLogRecords(QIODevice *device, qint64 size, const CtrlPanelParam &base,
                                             QProgressDialog *dialog, const CaptureLogReplaySteps &steps)
{
    CaptureLogReplayCounts counts;
    if (!device)
        return counts;
    while (device->pos() < size) {
        const qint64 before = device->pos();
        EVCaptureLog::LoadedRecord record;
        if (!ReadCaptureLogRecord(device, &record, dialog, size))
            break;
        ++counts.read;
        if (device->pos() <= before) {
            qWarning("[EVReplay] file position did not advance after rec# %d - aborting to avoid infinite loop",
                     counts.read);
            counts.stalled = true;
            break;
        }
        // The test follows the read, so a log of exactly 10000 records ends normally and capped is
        // set only once a further record has been read.
        if (counts.read > kCaptureLogReplayCap) {
            qWarning("[EVReplay] hit %d records cap, aborting", kCaptureLogReplayCap);
            counts.capped = true;
            break;
        }
        const int p1 = Percent(device->pos(), size, 40, 0, 0, 40);
        if (steps.progress && !steps.progress(counts.read, p1)) {
            counts.cancelled = true;
            break;
        }
        // The record's settings over the window's own, which keep their mode and trigger.
        CtrlPanelParam settings = base;
        if (!CtrlPanelParam::Load(settings, record.settings)) {
            ++counts.skipped;
            continue;
        }
        settings.uModeFlags = base.uModeFlags;
        settings.iValidationMode = base.iValidationMode;
        settings.iTrigType = base.iTrigType;
        settings.listTrigType = base.listTrigType;
        settings.listTrigParam = base.listTrigParam;

        WAVE_DATA waves;
        {
            QBuffer bytes(&record.waveform);
            bytes.open(QIODevice::ReadOnly);
            jXDataStream stream(&bytes);
            if (!waves.ReadFrom(stream) || !waves.dataPresent) {
                ++counts.skipped;
                continue;
            }
        }
        // Halfway from p1 to 75: a p1 of 20 gives 47, and a p1 of 0 gives 37, raised to 40.
        const int p2 = std::clamp((p1 + 75) / 2, 40, 70);
        if (steps.progress && !steps.progress(counts.read, p2)) {
            counts.cancelled = true;
            break;
        }
        ++counts.taken;
        const bool go = !steps.take || steps.take(settings, waves);
        record = EVCaptureLog::LoadedRecord();
        const int p4 = Percent(device->pos(), size, 10, 75, 75, 85);
        // A record whose take returned false still counts as taken; the progress call is then left
        // out.
        if (!go || (steps.progress && !steps.progress(counts.read, p4))) {
            counts.cancelled = true;
            break;
        }
    }
    return counts;
}

uint32_t CaptureLogBusType(int32_t standardType, uint32_t current)
{
    // Types 2, 3, 4 and 5 become 5, 2, 3 and 4; the other entries map to themselves.
    static const uint32_t kTable[] = {0, 1, 5, 2, 3, 4, 6, 7, 8, 9};
    if (standardType == -1)
        return current;
    if (standardType >= 0 && standardType < 10)
        return kTable[standardType];
    return 0;
}

