// The waveform window's part of the waveform file: its settings record, the waveform read
// back, the saved measurement table and the sample range of a data export.
#include "apps/scopeapp/waveform/parts/WfmExports.h"

#include "apps/scopeapp/waveform/WfmPositionRange.h"
#include "common/scope/ScopeArithmetic.h"

#include "common/scope/wave/WaveBase.h"
#include "common/stream/jXDataStream.h"

#include <QAbstractItemModel>

#include <algorithm>
#include <cmath>
#include <memory>

// Writes and reads back the window's settings record, takes in a stored waveform, and works out
// which samples an export covers. The record is a strict sequence: panel settings, an empty byte
// array, a count, then pairs of trigger id and bytes. Writer and reader must change together,
// since the stream has to be consumed in the order it was written. Settings are stored under the
// model's state mutex and the waveform under its data lock. Where both are needed at once, the
// data lock is taken first.
bool WfmExports::saveSettingsRecord(jXDataStream &s) const
{
    // Always the standard slot: an EV or power-sequence window reopens as a standard one.
    s << CtrlPanelParam::Save(m_wnd.ctrlParam(WfmSubWnd::kScopeMode)) << QByteArray();
    s << qint32(m_wnd.lstTrigParams.size());
    // A missing trigger object still writes an empty byte array, so the number of pairs matches
    // the count written before them.
    for (int i = 0; i < m_wnd.lstTrigParams.size(); ++i)
        s << qint32(m_wnd.lstTrigTypeIds.value(i)) << (m_wnd.lstTrigParams[i] ? m_wnd.lstTrigParams[i]->Save() : QByteArray());
    return s.status() == jXDataStream::Ok;
}

// Starts from the current settings and loads the record over them. The path becomes the loaded
// file and the window name only when every part was read; the settings slot is written in both
// cases.
bool WfmExports::loadSettingsRecord(const QString &path, jXDataStream &s)
{
    CtrlPanelParam param = m_wnd.ctrlParam(WfmSubWnd::kScopeMode);
    QByteArray bytes, reserved;
    s >> bytes;
    bool ok = CtrlPanelParam::Load(param, bytes) && s.status() == jXDataStream::Ok;
    s >> reserved;
    qint32 pairs = 0;
    s >> pairs;
    for (qint32 i = 0; ok && i < pairs; ++i) {
        qint32 id = 0;
        QByteArray trig;
        s >> id >> trig;
        if (s.status() != jXDataStream::Ok) {
            ok = false;
            break;
        }
        // Records are matched by trigger id, not by position. An id this window does not have is
        // read and dropped, which keeps the stream in step for the next pair.
        const int at = m_wnd.lstTrigTypeIds.indexOf(id);
        if (at >= 0 && m_wnd.lstTrigParams.value(at))
            ok = m_wnd.lstTrigParams[at]->Load(trig) && ok;
    }
    // Runs after the loop so that the settings take up the trigger values just loaded.
    param.SetTrigParams(m_wnd.lstTrigTypeIds, m_wnd.lstTrigParams);
    param.iRunState = 0;
    {
        std::lock_guard<std::mutex> guard(m_wnd.m_model.m_stateMutex);
        m_wnd.m_model.markDemo(param);
        m_wnd.m_model.m_settings[WfmSubWnd::kScopeMode] = param;
        if (ok)
            m_wnd.m_model.strLoadedFile = path;
    }
    if (ok)
        m_wnd.strWndName = path;
    return ok;
}

// A stream that holds no waveform is not an error: the result is true and the waveform already in
// the window stays.
bool WfmExports::loadWaveData(jXDataStream &s, double *percent, const std::atomic<bool> *cancel)
{
    bool present = false;
    s >> present;
    if (!present || s.status() != jXDataStream::Ok)
        return true;
    WAVE_DATA wave;
    const bool read = wave.ReadFrom(s, percent, cancel);
    // A roll-mode record is shown over a span that covers the whole of it.
    const bool roll = wave.flags & kWaveRollFlag;
    int64_t spanEnd = 0;
    if (roll) {
        using jx::scope::SatAdd;
        using jx::scope::SatMul;
        int64_t length = 0;
        if (std::unique_ptr<WaveBase> first{wave.CreateWave(0)})
            length = first->GetLength();
        // The larger of two ends wins. With i64Item7 100 and position 50 the first is 550; 400
        // samples of period 2 give 800, so the span ends at 800. The saturating forms stop at the
        // limit instead of wrapping. This must be computed before the waveform is moved into the
        // model.
        spanEnd = std::max(SatAdd(SatMul(wave.i64Item7, 5), wave.acqHorzPosition),
                           SatMul(WfmSamplePeriod(wave.analogSampleRate), length));
    }
    {
        // The block ends the data lock before the state mutex is taken below, so the two are not
        // held together here.
        WfmLock::Holder hold(m_wnd.m_model.m_dataLock);
        m_wnd.m_model.m_wave = std::move(wave);
        m_wnd.m_model.iWaveBufIdx = -1;
    }
    if (roll) {
        std::lock_guard<std::mutex> guard(m_wnd.m_model.m_stateMutex);
        m_wnd.m_model.m_settings[WfmSubWnd::kScopeMode].i64RollSpanStart = kWfmPositionLower;
        m_wnd.m_model.m_settings[WfmSubWnd::kScopeMode].i64RollSpanEnd = spanEnd;
    }
    (void)read;
    return true;
}

// The length comes from the first channel with a positive code, or channel 0 if there is none.
// Without data, or for an unknown range, the count is 0.
int64_t WfmExports::sampleRange(int range, int64_t &first, int64_t &last) const
{
    first = 0;
    last = 0;
    WfmLock::Holder hold(m_wnd.m_model.m_dataLock);
    if (!m_wnd.m_model.m_wave.dataPresent)
        return 0;
    int channel = 0;
    for (int i = 0; i < m_wnd.m_model.m_wave.analogCodes.size(); ++i)
        if (m_wnd.m_model.m_wave.analogCodes[i] > 0) {
            channel = i;
            break;
        }
    std::unique_ptr<WaveBase> wave(m_wnd.m_model.m_wave.CreateWave(channel));
    if (!wave)
        return 0;
    const int64_t n = wave->GetLength();
    // The data lock comes before the settings lock.
    const CtrlPanelParam param = m_wnd.ctrlParam();
    switch (range) {
    case 0: // entire
        first = 0;
        last = n - 1;
        return n;
    case 1: { // screen: one sample before the left edge through the right edge
        // The screen is treated as 1000 pixels wide whatever the window's size. Edges at 100.7 and
        // 900.2 in a long record become 100 and 900, then 99 and 901, giving 802 rows: 99 to 900.
        // Here last lies one past the final row, while the entire range returns the final row
        // itself.
        constexpr int kWidth = 1000;
        first = int64_t(std::trunc(wave->PixelToIndex(param, 0, 0, kWidth)));
        last = int64_t(std::trunc(wave->PixelToIndex(param, kWidth, 0, kWidth)));
        first = first > 0 ? first - 1 : 0;
        if (last < n - 1)
            ++last;
        return last - first;
    }
    case 2: { // between the vertical cursors, in their order
        // Only cursor modes 1 and 3 define this range; other modes give no rows. Both positions
        // are clamped to the record before use, so a cursor outside the data cannot index beyond
        // it.
        const int mode = param.wCursorFlags[0] & 0xF;
        if (mode != 1 && mode != 3)
            return 0;
        first = int64_t(std::trunc(ClampIndex(wave->TimeToIndex(param.i64VBar1[0]), n)));
        last = int64_t(std::trunc(ClampIndex(wave->TimeToIndex(param.i64VBar2[0]), n)));
        return last - first;
    }
    default:
        return 0;
    }
}
