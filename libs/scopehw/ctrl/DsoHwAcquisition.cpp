// DsoHwCtrl: the acquisition cycle (arm, poll, force, stop, read) and the waveform set.
//
// Roles of the shared record's members here: deviceOffset = a device's trigger offset,
// deviceStart = its trigger index, i64Item4 = samples per channel, i32Item9 = acquire mode,
// acqHorzPosition = trigger position, flag33 = the last trailer's incomplete bit,
// i64Item31 = acquisition number, i64Item32 = time stamp (ms since the epoch),
// dataPresent = valid (every device's read succeeded).
#include "libs/scopehw/scopehw.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "common/scope/wave/WaveSegmentStore.h"
#include "libs/scopehw/core/AbstractDsoHW.h"
#include "libs/scopehw/post/PostProcessors.h"
#include "platform/usb/UsbClock.h"

#include <QDateTime>

using scopehw::AbstractDsoHW;

bool DsoHwCtrl::Run(uint8_t first)
{
    const int n = active_.size();
    bool changed = false;
    if (n >= 2) {
        for (AbstractDsoHW *d : active_)
            if (d->IsSettingChanged(first != 0)) {
                changed = true;
                break;
            }
        if (changed)
            for (int k = n - 1; k >= 0; --k)
                active_[k]->Stop();
    }
    bool ok = true;
    for (int k = n - 1; k >= 0 && ok; --k) {
        if (k == 0 && changed && n >= 2) {
            // The master goes last, once its first follower is waiting for it.
            const uint64_t start = jxusb::nowMs();
            while (active_[1]->GetStatus() != 1 && jxusb::nowMs() - start < 1500)
                jxusb::sleepMs(10);
        }
        ok = active_[k]->Arm(first != 0) && ok;
    }
    AllocWaveBuffers(wave_.get(), false);
    return ok;
}

bool DsoHwCtrl::ForceTrigger()
{
    if (active_.isEmpty()) {
        lastError_ = 1;
        return false;
    }
    return active_.first()->ForceTrigger();
}

int DsoHwCtrl::GetAcqStatus()
{
    if (active_.isEmpty())
        return -1;
    // A lost device wins over every other state, so the host sees it and reconnects.
    int lowest = 0x7FFFFFFF;
    for (int k = active_.size() - 1; k >= 0; --k) {
        const int s = active_[k]->GetStatus();
        if (s == 255)
            return 255;
        lowest = std::min(lowest, s);
    }
    return lowest;
}

bool DsoHwCtrl::Stop()
{
    for (int k = active_.size() - 1; k >= 0; --k)
        if (!active_[k]->Stop())
            return false;
    return true;
}

bool DsoHwCtrl::ResetAverage()
{
    if (post_)
        post_->Clear();
    return true;
}

WAVE_DATA *DsoHwCtrl::ReadWaveform(int flags)
{
    WAVE_DATA *w = wave_.get();
    if (!(flags & 1) && w->dataPresent)
        return w;
    if (active_.isEmpty())
        return w;
    bool valid = true;
    // Cleared once: a device's error stays visible after the devices read after it.
    lastError_ = 0;
    for (int k = active_.size() - 1; k >= 0; --k) {
        AbstractDsoHW *d = active_[k];
        const bool ok = d->ReadWaveform(w, k, progress_);
        const int e = d->TakeLastError();
        valid = valid && ok;
        if (e != 0)
            lastError_ = e;
    }
    w->dataPresent = valid;
    if (post_) {
        post_->Process(*w);
        post_->AddFrame(*w);
    }
    w->i64Item32 = QDateTime::currentMSecsSinceEpoch();
    return w;
}

bool DsoHwCtrl::DiscardWaveform()
{
    return !active_.isEmpty() && active_.first()->ReadWaveform(nullptr, 0, nullptr);
}

bool DsoHwCtrl::DiscardWaveformAlt()
{
    return DiscardWaveform();
}

void DsoHwCtrl::AllocWaveBuffers(WAVE_DATA *w, bool sizesOnly)
{
    if (!w || active_.isEmpty())
        return;
    w->dataPresent = false;
    w->channelsPerDevice = channelsPerDevice();
    FreeWaveBuffers(w, sizesOnly);
    // History capture keeps its segments in a store of the record.
    if ((applied_->uModeFlags >> 10) & 1u && !w->segmentStore)
        w->segmentStore = std::make_shared<WaveSegmentStore>();
    if (w->segmentStore)
        w->segmentStore->SetCount(-1);
    for (AbstractDsoHW *d : active_) {
        int64_t v[8] = {};
        const uint32_t ids[8] = {1, 7, 3, 4, 5, 6, 8, 9};
        for (int i = 0; i < 8; ++i)
            if (!d->GetParam(ids[i], &v[i]))
                return;
        const int64_t memory = v[0], code = v[1], digital = v[3], mask = v[6], digitalMask = v[7];
        w->bufferSizes.append(memory);
        if (!sizesOnly) {
            // A buffer that cannot be had leaves the device without one: its reads go to scratch.
            w->buffers.append(MakeWaveBuffer(memory));
        }
        for (int j = 0; j < w->channelsPerDevice; ++j) {
            w->analogCodes.append((mask >> j) & 1 ? static_cast<int32_t>(code) : 0);
            w->scaleRecords.append(WaveScaleRecord{0.0, 0.0, 1.0, 0.0, 0.0});
        }
        if (digital > 0) {
            int listed = 0;
            for (int j = 0; j < 32 && listed < digital; ++j) {
                const bool on = (digitalMask >> j) & 1;
                w->digitalCodes.append(on ? static_cast<int32_t>(code) : 0);
                listed += on ? 1 : 0;
            }
        }
    }
}

bool DsoHwCtrl::FreeWaveBuffers(WAVE_DATA *w, bool keepBuffers)
{
    if (!w)
        return true;
    if (!keepBuffers)
        w->buffers.clear();
    w->bufferSizes.clear();
    w->analogCodes.clear();
    w->digitalCodes.clear();
    w->scaleRecords.clear();
    return true;
}
