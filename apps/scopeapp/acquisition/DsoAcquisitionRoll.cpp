// DsoAcquisition: roll mode. The loop fetches blocks and passes them one at a time through a
// fixed buffer to the reader task, which rolls them into the frame the host shows.
#include "apps/scopeapp/acquisition/DsoAcquisition.h"

#include "core/seams/ProgramClock.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrent>

#include <algorithm>
#include <cstring>

int DsoAcquisition::RollFrameBytes(int64_t bits)
{
    if (bits % 8 != 0)
        bits *= 2;
    // A frame of 0 bytes would divide by zero in the reader.
    return int(std::max<int64_t>(bits / 8, 1));
}

int64_t DsoAcquisition::PlaceRollBlock(uint8_t *frame, int64_t n, const uint8_t *block, int64_t c, int64_t f,
                                       int64_t cap)
{
    f = std::max<int64_t>(f, 1);
    n = std::clamp<int64_t>(n, 0, cap);
    c = std::max<int64_t>(c, 0);
    if (c < cap && n + c > cap) {
        // Drop whole frames at the start; never more than the frame holds.
        const int64_t pos = std::min(n, f * ((n + c - cap + f - 1) / f));
        std::memmove(frame, frame + pos, size_t(n - pos));
        std::memcpy(frame + (n - pos), block, size_t(c));
        return n - pos + c;
    }
    if (c < cap) {
        std::memcpy(frame + n, block, size_t(c));
        return n + c;
    }
    // A full block: keep the unfinished frame of the old data so the frames stay aligned.
    const int64_t keep = n % f;
    std::memmove(frame, frame + (n - keep), size_t(keep));
    std::memcpy(frame + keep, block, size_t(cap - keep));
    return cap;
}

void DsoAcquisition::RunRollMode()
{
    if (!bRollActive) {
        pHwCtrl->Stop();
        bRollActive = true;
    }
    if (!rollBuffer_)
        rollBuffer_ = MakeWaveBuffer(kRollCapacity);
    if (!pRollWave) {
        pRollWave = std::make_unique<WAVE_DATA>();
        pRollWave->buffers = {MakeWaveBuffer(kRollCapacity)};
        pRollWave->bufferSizes = {0};
    }
    if (!rollBuffer_ || !pRollWave->buffers.value(0)) {
        // Out of memory: nothing to roll into; idle until the mode changes.
        SetStatus(kIdle);
        setParked();
        waitHandOver([] { return true; }, true);   // one slice
        bParked = false;
        return;
    }
    const WaveBuffer frame = pRollWave->buffers[0];
    pRollWave->i64Item31 = 0;
    while (bReaderRunning) {
        bReaderStopReq = true;
        programClock().sleepMs(1);
    }
    bReaderStopReq = false;
    bRollFrameReady = false;
    bReaderRunning = true;   // marked here so that the next entry waits for this reader
    m_readerTask = QtConcurrent::run([this] { RollReader(); });
    bRearmReq = true;   // a new roll acquisition starts with the settings of its first pass

    bool fresh = true;
    while (!bStopReq) {
        const CtrlPanelParam P = hostRecord();
        if (!(P.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream)) || (P.uModeFlags & ModeFlag::kValidation))
            break;
        if (P.iRunState == 0 || bPauseReq) {
            if (P.iRunState == 0)
                pHwCtrl->Stop();
            SetStatus(kIdle);
            setParked();
            waitHandOver([] { return true; }, true);   // one slice
            bRearmReq = true;
            continue;
        }
        bParked = false;
        SetStatus(kRolling);
        if (bRearmReq) {
            if (!pHwCtrl->ApplySettings(P))
                continue;
            bRearmReq = false;
            pHwCtrl->AllocWaveBuffers(pRollWave.get(), false);
            // The frame keeps its own full-size buffer whatever the controller sized.
            if (pRollWave->buffers.isEmpty())
                pRollWave->buffers.append(frame);
            else
                pRollWave->buffers[0] = frame;
            for (int64_t &b : pRollWave->bufferSizes)
                b = 0;
            if (pRollWave->bufferSizes.isEmpty())
                pRollWave->bufferSizes.append(0);
            i64RollFill = 0;
            int64_t bits = 32;
            pHwCtrl->GetDeviceParam(0, kFrameBitsParam, &bits);
            iRollFrameSize = RollFrameBytes(bits);
            while (!bReaderIdle && !bStopReq)
                programClock().sleepMs(1);
            if (!pHwCtrl->Run(fresh))
                break;
            fresh = false;
            ctrlRoll = P;
        }
        // One round of fetches per pass, so that a changed record is seen between rounds.
        int k = pHwCtrl->GetAcqStatus();
        // 0xFF is a failed status read, not 255 blocks: the host's watchdog sees the fault.
        if (k == 0xFF || k < 0)
            k = 0;
        k &= 0xFFFF;   // the controller flags the stream's end above the count
        if (k == 0)
            programClock().sleepMs(1);
        bool stopped = false;
        for (int i = 0; i < k && !bStopReq && !bPauseReq && !bRearmReq; ++i) {
            WAVE_DATA *W = pHwCtrl->ReadWaveform(true);
            if (!W || !W->dataPresent || W->buffers.isEmpty() || !W->buffers[0])
                break;
            const int64_t b =
                std::clamp<int64_t>(W->bufferSizes.value(0), 0, int64_t(W->buffers[0]->size()) - kWaveBufferPadding);
            while (bRollFrameReady && !bPauseReq && !bRearmReq) {
                if (bStopReq) {
                    stopped = true;
                    break;
                }
                waitRollReader();
            }
            if (stopped || bRollFrameReady)
                break;
            const int64_t c = std::min(b, kRollCapacity);
            std::memcpy(rollBuffer_->data(), W->buffers[0]->data() + (b - c), size_t(c));
            i64RollFill = c;
            rollHeader = static_cast<const TRIG_INFO &>(*W);
            listRollChannels = W->analogCodes;
            bRollFrameReady = true;
        }
        if (stopped)
            break;
    }
    bRollFrameReady = false;
}

void DsoAcquisition::RollReader()
{
    bReaderRunning = true;
    bReaderIdle = false;
    while (!bReaderStopReq) {
        if (!bRollFrameReady) {
            programClock().sleepMs(100);
            bReaderIdle = true;
            continue;
        }
        bReaderIdle = false;
        WAVE_DATA &w = *pRollWave;
        const int64_t f = iRollFrameSize;
        const int64_t n = w.bufferSizes.value(0);
        w.bufferSizes[0] = PlaceRollBlock(w.buffers[0]->data(), n, rollBuffer_->data(), i64RollFill, f, kRollCapacity);
        w.dataPresent = true;
        w.i64Item32 = QDateTime::currentMSecsSinceEpoch();
        w.i64Item31 += 1;
        static_cast<TRIG_INFO &>(w) = rollHeader;
        w.analogCodes = listRollChannels;
        w.flags = kWaveRollFlag;
        w.recordLength = 1000000;
        std::memset(w.block24, 0, sizeof w.block24);
        if (pAnalysis)
            pAnalysis->Run_Single(ctrlRoll, &w, false, QByteArray(), false);
        bFramePending = true;
        if (m_cb.finished)
            m_cb.finished();
        // The host's flags are asked outside the hand-shake lock: the host may hold its own
        // lock while it calls WakeUp.
        while (!bStopReq && bFramePending && !bRearmReq && m_cb.hostFlags && (m_cb.hostFlags() & kHostFrameWaiting))
            waitHandOver([] { return true; }, true);   // one slice
        bRollFrameReady = false;
        {
            // The loop may be waiting to pass on its next block.
            QMutexLocker lock(&mutexWait);
            condWake.wakeAll();
        }
    }
    bReaderRunning = false;
}

void DsoAcquisition::waitRollReader()
{
    QMutexLocker lock(&mutexWait);
    if (!bRollFrameReady || bStopReq || bPauseReq || bRearmReq)
        return;
    if (m_sliceWait)
        m_sliceWait(condWake, mutexWait, kStatusPollMs);
    else
        condWake.wait(&mutexWait, ulong(kStatusPollMs));
}
