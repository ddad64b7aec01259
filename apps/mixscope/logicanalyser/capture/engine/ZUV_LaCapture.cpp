/*
 * Runs a capture from the first setting to the converted lists. RunCapture clears the state of the
 * last run, sends settings and trigger blocks and starts device-memory, stream or logger storage;
 * a timer then polls until the data is ready. StartConversion hands positions and calibration to a
 * worker thread, which pulls the bytes back through ReadCaptureData or ReadDeviceData, and
 * on_ThreadFinish frees the buffers and ends the run. The flags for running, stop requested, data
 * ready and drain are shared by these steps, and a slot of kNoSlot marks an instrument that is not
 * there.
 */
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaLogStatusDoor.h"
#include "apps/mixscope/logicanalyser/glitchfilter/SWFilterThread.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/records/capture/CaptureArithmetic.h"
#include "apps/mixscope/records/capture/CaptureInfoPixmap.h"
#include "apps/mixscope/logicanalyser/capture/dialogs/SeriesCaptureInfoPixmap.h"
#include "apps/mixscope/records/capture/StartRules.h"
#include "apps/mixscope/records/capture/ZuvSlotLayout.h"
#include "apps/mixscope/records/capture/CaptureDiagnostics.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaCaptureWindow.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaConvertWfmThread.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/services/lists/AnalogEnvelopeLists.h"
#include "common/triggers/LaTrigFwBlocks.h"
#include "common/triggers/LaTrigRecord.h"
#include "common/triggers/RoundSampleRate.h"
#include "core/seams/KeyboardModifiers.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/Folders.h"
#include "core/settings/SystemConfig.h"

#include <QFont>
#include <QMessageBox>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

using jx::triggers::ClauseTrigRecord;
using jx::triggers::LaRecordOf;
using jx::triggers::LaTrigFwBlock;
using jx::triggers::LaTrigRecord;

namespace {

constexpr int kStatusPollMs = 150;
constexpr int kDsoReadyPollMs = 100;
constexpr int64_t kTwoHundredMHz = 200000000;
// These share one integer with the device states 7, 8 and 9 in the progress signal. The two high
// flags are or-ed onto a state, so 0x2000008 is state 8 with a stop requested.
constexpr int kFlagReading = 1;
constexpr int kFlagStream = 2;
constexpr int kFlagFinished = 4;
constexpr int kFlagTransitional = 0x1000000;
constexpr int kFlagStopRequested = 0x2000000;
// The converters report ready as 1 in bits 6 and up of their status word; bit 24 is set beside
// it on instruments that start at once (0x1000040), so the test stops below it.
constexpr uint32_t kAdcReadyMask = 0xFFFFC0u;


// Reads little-endian at any alignment, so fields can be taken straight out of byte blocks
// whatever the host's byte order.
uint32_t U32(const uint8_t *p, int at) { return qFromLittleEndian<quint32>(p + at); }
void Put32(uint8_t *p, int at, int32_t v) { qToLittleEndian<qint32>(v, p + at); }

// The device's state flag (7, 8, 9) from the status word of its information block.
int InfoBlockState(uint32_t status)
{
    // Bit 18 is tested first because it outranks bit 16: a status with both set gives 9.
    if (status & (1u << 18))
        return 9;
    return (status & (1u << 16)) ? 8 : 7;
}

} // namespace

namespace {

// The series volts/div steps: µV per division, gain code, range code.
struct VoltDivStep
{
    int64_t microvolts;
    int32_t gainCode;
    int32_t rangeCode;
};
// The falling order is relied on twice: the searches take the last step still at or above a value,
// and SeriesCalEntry uses the row number as an index into the calibration record. Moving or
// inserting a row would select wrong calibration entries.
constexpr VoltDivStep kVoltDivSteps[12] = {{10000000, 0, 2}, {5000000, 2, 2}, {2000000, 5, 2}, {1000000, 0, 1},
                                           {500000, 2, 1},   {200000, 5, 1},  {100000, 0, 0},  {50000, 2, 0},
                                           {20000, 5, 0},    {10000, 7, 0},   {5000, 10, 0},   {2000, 13, 0}};

} // namespace

// Divides the probe factor out, picks a step and multiplies the factor back in. A value between
// two steps goes to the step above it: 3,000,000 µV with a factor of 10 is 300,000 at the tip,
// takes the 500,000 step and returns 5,000,000. Values above the table get the largest step,
// values below it the smallest.
int64_t NearestVoltDivStep(int64_t voltDiv, double probe)
{
    // Timing-check files and labels can carry a factor of 0: it counts as no probe.
    const double P = probe > 0 ? probe : 1.0;
    const int64_t a = static_cast<int64_t>(static_cast<double>(voltDiv) / P);
    int index = 0;
    if (a < kVoltDivSteps[11].microvolts) {
        index = 11;
    } else if (a <= kVoltDivSteps[0].microvolts) {
        for (int i = 0; i < 12; ++i)
            if (kVoltDivSteps[i].microvolts >= a)
                index = i; // the table falls: the last one still at or above a is the nearest
    }
    return static_cast<int64_t>(static_cast<double>(kVoltDivSteps[index].microvolts) * P);
}

// Limits the offset as a voltage and returns it in divisions again. The limit depends on the
// volts/div at the tip: 150 V from 2 V/div, 15 V from 200 mV/div, 1.5 V below that, each
// multiplied by the probe factor. With 1,000,000 µV/div and a factor of 10 the tip sees 100,000,
// so the limit is 15 V and an offset of 20 divisions comes back as 15. A volts/div of 0 returns
// early, since the result is divided by it.
double ClampedOffsetDiv(int64_t voltDiv, double probe, double offsetDiv)
{
    if (voltDiv == 0)
        return 0.0;
    const double P = probe > 0 ? probe : 1.0;
    const int64_t s = static_cast<int64_t>(static_cast<double>(voltDiv) / P);
    const double L = s >= 2000000 ? 150000000.0 : s >= 200000 ? 15000000.0 : 1500000.0;
    const double v = std::trunc(static_cast<double>(voltDiv) * offsetDiv);
    const double limit = std::trunc(L * P);
    return std::clamp(v, -limit, limit) / static_cast<double>(voltDiv);
}

namespace {

// Copied with memcpy because the calibration offsets need not be aligned for a double. The bytes
// are taken in the host's order.
double F64(const uint8_t *p, size_t at)
{
    double v;
    std::memcpy(&v, p + at, sizeof v);
    return v;
}

// Bytes of a frame stream up to its last frame that is not all zeros: the run time pads what a
// demo instrument hands out with zeros, which no converter writes (as at the end of a device
// memory, such frames are no samples).
uint64_t FramedBytes(const std::vector<char> &data, int64_t frameNibbles)
{
    if (frameNibbles <= 0)
        return data.size();
    // Nibble 0 is the low half of byte 0 and nibble 1 its high half. Frames are counted in nibbles
    // because a frame need not end on a byte boundary.
    auto nibble = [&](uint64_t n) { return (static_cast<uint8_t>(data[n / 2]) >> (n % 2 ? 4 : 0)) & 0xF; };
    const uint64_t F = static_cast<uint64_t>(frameNibbles);
    // The division drops an incomplete frame at the end before the search for zeros starts.
    uint64_t frames = 2 * data.size() / F;
    while (frames > 0) {
        bool zero = true;
        for (uint64_t n = (frames - 1) * F; zero && n < frames * F; ++n)
            zero = nibble(n) == 0;
        if (!zero)
            break;
        --frames;
    }
    // An odd number of nibbles is rounded up to a whole byte. With 3-nibble frames, 6 bytes hold 4
    // frames; if the last is all zeros, 3 frames or 9 nibbles remain and 5 bytes are returned.
    return (frames * F + 1) / 2;
}

} // namespace

ZUV_LaCapture::ZUV_LaCapture(LaCaptureWindow *window) : m_pWindow(window)
{
    // An end position of -1 means that no end is known and the whole memory depth may be read. An
    // end of 0 means there is nothing to read, so the array must not simply be zeroed.
    std::fill(std::begin(m_uiSlot), std::end(m_uiSlot), kNoSlot);
    std::fill(std::begin(m_i64EndPos), std::end(m_i64EndPos), -1);
    std::fill(std::begin(m_i32Threshold), std::end(m_i32Threshold), 1600);
    // The defaults give 1 V/div with a factor of 10, which is 100,000 µV at the tip and thus an
    // exact step of the series table. A default that matched no step would leave the channel
    // without a calibration entry.
    for (int c = 0; c < kLp4wDsoChannels; ++c) {
        m_ZD5TChCfg.dbOffsetDiv[c] = 0.0;
        m_ZD5TChCfg.i64VoltDiv[c] = 1000000;
        m_ZD5TChCfg.i64ChWord[c] = 0;
        m_ZD5TChCfg.iProbeType[c] = 0;
        m_ZD5TChCfg.dbProbeFactor[c] = 10.0;
    }
    std::memset(&m_Trig, 0, sizeof m_Trig);
    m_Trig.triggerPosition = 50;
    m_strLoggerDir = WorkingFolder();
    connect(&m_StatusTimer, &QTimer::timeout, this, &ZUV_LaCapture::on_CheckDataReady);
    connect(&m_DsoReadyTimer, &QTimer::timeout, this, &ZUV_LaCapture::CheckDsoReady);
    CreateSWFilter();
}

// A conversion still running reads this controller's buffer and positions: it ends first.
ZUV_LaCapture::~ZUV_LaCapture()
{
    if (m_pThread)
        m_pThread->wait();
    // Frees the analog records this object owns. It has to follow the wait, because a running
    // conversion may still deliver records through the same method.
    SetSeriesAnalogData(nullptr, 0, 0);
}

// The number of samples that fall in one trigger clock. If the rounded clock is faster than the
// rate, the integer division gives 0, which is lifted to 1 because the result is used as a
// multiplier.
int64_t ZUV_LaCapture::SamplesPerClock(int64_t rate)
{
    return std::max<int64_t>(1, rate / jx::triggers::RoundSampleRate(rate));
}

bool ZUV_LaCapture::IsConverting() const { return m_pThread && m_pThread->isRunning(); }

// Wall-clock time for the start, stop and trigger stamps. The length of a timed capture is
// measured with elapsedMs() instead.
quint64 ZUV_LaCapture::NowMs() const
{
    return static_cast<quint64>(programClock().currentDateTime().toMSecsSinceEpoch());
}

// The analog channels as the hardware is programmed for them, which can differ from the selection
// in m_iDsoSel. The channel mask sent at the start, the frame size of the stream and the
// converter's setup all take it from here; if they disagreed, frames would be cut at the wrong
// places.
uint32_t ZUV_LaCapture::AnalogMask() const
{
    return m_fSeries ? SeriesAnalogSlots(m_iDsoSel, m_iDevCnt, m_i64DsoSampleRate) : BalanceAnalogGroups(m_iDsoSel);
}

// Stacked instruments are held to 200 MHz: a request for 500 MHz becomes 200 MHz with two
// instruments and stays 500 MHz with one.
int64_t ZUV_LaCapture::LimitedRate(int64_t rate) const
{
    return (m_iDevCnt > 1 && rate > kTwoHundredMHz) ? kTwoHundredMHz : rate;
}

// Held to 99, so a stored position of 100 or more still leaves something after the trigger.
int ZUV_LaCapture::TriggerPercent() const
{
    return static_cast<int>(std::min<uint64_t>(m_Trig.triggerPosition, 99));
}

void ZUV_LaCapture::StopTimers()
{
    m_StatusTimer.stop();
    m_DsoReadyTimer.stop();
}

// ---- Device list and settings ----------------------------------------------------------------

void ZUV_LaCapture::setVMIndex(int *pVMIdx, int iDevCnt)
{
    // The count is at least 1 even for an empty list. Slot 0 is then kNoSlot, so code that loops
    // over the count has to test each slot and cannot take a count of 1 as proof of an instrument.
    m_iDevCnt = std::clamp(iDevCnt, 1, kMaxDevices);
    for (int k = 0; k < kMaxDevices; ++k)
        m_uiSlot[k] = (pVMIdx && k < iDevCnt) ? static_cast<uint32_t>(pVMIdx[k]) : kNoSlot;
    if (m_iDevCnt > 1)
        m_iLaWorkMode = LA_WORK_DEVICE_RAM; // several instruments capture only into device memory
    const int32_t model = m_pWindow ? m_pWindow->GetModelId(0) : 0;
    m_fSeries = model >= 500 && model <= 554;
    if (m_fFirstSetup && !m_fSeries) {
        updateCaptureInfoPic();
        m_fFirstSetup = false;
        return;
    }
    // The first series list selects all 16 logic channels and the first two analog channels of
    // each instrument, four bits apart: two instruments give 0x33.
    if (m_fFirstSetup) {
        m_iLASel = 0xFFFF;
        for (int d = 0; d < m_iDevCnt; ++d)
            m_iDsoSel |= 3u << (4 * d);
    }
    if (m_fSeries && static_cast<int>(m_SeriesCal.size()) < m_iDevCnt) {
        // A longer device list than the one read before: the added instruments are read too.
        std::vector<uint8_t> image(kSeriesCalRecordSize);
        for (int k = static_cast<int>(m_SeriesCal.size()); k < m_iDevCnt; ++k) {
            std::vector<uint8_t> record(kSeriesCalRecordSize, 0);
            std::fill(image.begin(), image.end(), 0);
            AnalyserPort::laReadEEPZD5TCabInfo(m_uiSlot[k], image.data(), kSeriesCalRecordSize);
            // The image holds a 4-byte length and then a zlib stream. The length comes from the
            // device, so it is checked against the image before it is used. A bad length leaves
            // the record at zeros, and a failed decompression clears what was partly written.
            const uint32_t n = U32(image.data(), 0);
            if (n <= static_cast<uint32_t>(kSeriesCalRecordSize - 4)) {
                uLongf size = kSeriesCalRecordSize;
                if (uncompress(record.data(), &size, image.data() + 4, n) != Z_OK)
                    std::fill(record.begin(), record.end(), 0);
            }
            // A record is added even when reading failed, because its position in the list is the
            // instrument's number. Leaving one out would give the following instruments the wrong
            // calibration.
            m_SeriesCal.push_back(std::move(record));
        }
    }
    updateCaptureInfoPic();
    m_fFirstSetup = false;
}


namespace {

// A channel's µV per division at the tip: its volts/div over its probe factor. A channel with
// no probe factor (0) has no such value: 0 µV, which matches no step and falls below them all;
// a finite quotient beyond 64 bits is held to the range.
int64_t TipMicrovolts(int64_t voltDiv, double probeFactor)
{
    const double q = static_cast<double>(voltDiv) / probeFactor;
    if (!std::isfinite(q))
        return 0;
    // The largest int64_t value has no exact double and rounds up to 2^63, so the test has to
    // include equality: casting 2^63 itself would be undefined.
    if (q >= 9223372036854775807.0)
        return INT64_MAX;
    if (q <= -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<int64_t>(q);
}

} // namespace

// Rounds the tip's volts/div up to a table step, so 300,000 µV gives index 4, the 500,000 step.
// Unlike SeriesCalEntry, which needs an exact match, this always yields an index, so the gain and
// range codes of the analog block can be filled for any setting.
int ZUV_LaCapture::SeriesBlockStep(int ch) const
{
    const int64_t r = TipMicrovolts(m_ZD5TChCfg.i64VoltDiv[ch], m_ZD5TChCfg.dbProbeFactor[ch]);
    if (r > 10000000)
        return 0;
    if (r < 2000)
        return 11;
    int step = 0;
    for (int i = 0; i < 12; ++i)
        if (kVoltDivSteps[i].microvolts >= r)
            step = i; // the table falls: the last one still at or above r is the smallest such
    return step;
}

// Turns the offset in divisions into a code: µV per division times divisions, converted to
// millivolts with the sign turned, divided by the entry's gain and subtracted from its stored
// code. For example 100,000 µV and 2 divisions give -200 mV; with a gain of 0.5 that is -400, so a
// stored code of 30,000 becomes 30,400. Without an entry the fixed code 0x8000 is used.
int32_t ZUV_LaCapture::SeriesOffsetCode(int ch) const
{
    int64_t r = 0;
    const uint8_t *E = SeriesCalEntry(ch, &r);
    if (!E)
        return 0x8000;
    const double scaled = std::trunc(static_cast<double>(r) * m_ZD5TChCfg.dbOffsetDiv[ch]);
    // An uncalibrated (zero) entry has no offset gain: its offset code stands uncorrected.
    const double shift = F64(E, 8) != 0.0 ? std::trunc(scaled / -1000.0 / F64(E, 8)) : 0.0;
    // A tiny gain can make the shift too large for 32 bits, and casting such a value would be
    // undefined. The stored code is then returned without a shift.
    if (!std::isfinite(shift) || std::fabs(shift) > 2147483647.0)
        return qFromLittleEndian<qint32>(E + 16);
    return qFromLittleEndian<qint32>(E + 16) - static_cast<int32_t>(shift);
}

// Gives the two constants of the line volts = (code - zeroCode) * voltsPerCode, which
// AnalogLevelToCode and AnalogSpanToCode solve for the code. The calibration is read from
// instrument 0. A caller that passes a zeroCorrection pointer also gets the correction kept in the
// user's file; null skips the file access.
void ZUV_LaCapture::AnalogCodeScale(int ch, bool fSingle, double *voltsPerCode, double *zeroCode, double *zeroCorrection)
{
    uint8_t cab[kAnalogCabInfoSize] = {};
    if (m_uiSlot[0] == kNoSlot || !AnalyserPort::laReadEEPAnalogCabInfo(m_uiSlot[0], cab, kAnalogCabInfoSize))
        std::memset(cab, 0, sizeof cab);
    CompleteAnalogCabInfo(cab);
    const int c = std::clamp(ch, 0, 15);
    // Channels 0 to 7 follow one mode bit and 8 to 15 the other, so two channels of one capture
    // can use different halves of the calibration.
    const bool sense = (m_ui32ZuvWorkMode & (c < 8 ? kZuvSenseGroup1 : kZuvSenseGroup2)) != 0;
    auto f32 = [](const uint8_t *p, int at) {
        float v;
        std::memcpy(&v, p + at, 4);
        return static_cast<double>(v);
    };
    // Byte 256 is the marker of a filled record. With any other value the built-in constants stand
    // in, so the scale is never 0 on this path.
    if (cab[256] != 0xAA && cab[256] != 0xAB) {
        *zeroCode = sense ? 2036.967443 : 2039.854842;
        *voltsPerCode = sense ? -0.006291004 : -0.012472655;
    } else {
        *zeroCode = -f32(cab, (sense ? 192 : 64) + 4 * c);
        *voltsPerCode = fSingle ? f32(cab, (sense ? 321 : 257) + 4 * c) : f32(cab, (sense ? 128 : 0) + 4 * c);
    }
    // The file has a marker of its own at byte 128. A missing file leaves the record zeroed, the
    // marker does not match and the correction is 0.
    if (zeroCorrection) {
        uint8_t file[kAnalogCabInfoSize];
        LoadAnalogCabInfoFile(file, 0);
        *zeroCorrection = file[128] == 0xAA ? f32(file, (sense ? 0 : 64) + 4 * c) : 0.0;
    }
}

namespace {

// A code from a calibration that may divide by a zero scale (an uncalibrated record): held to
// the 32-bit range, 0 when undefined.
int32_t SaturatedCode(double code)
{
    // Both this test and the clamp below come before the cast, since converting a NaN or an
    // out-of-range double to an integer is undefined. An infinity from a zero gain ends at the
    // limit of the range.
    if (std::isnan(code))
        return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(code), -2147483648.0, 2147483647.0));
}

} // namespace

// Converts a trigger level to converter codes. On a series instrument the level is first divided
// by the probe factor, then the channel's offset is removed. Otherwise the linear scale is
// inverted: with the built-in constants and no correction, 1000 mV gives 1 / -0.012472655 +
// 2039.85, cut to 1959.
int32_t ZUV_LaCapture::AnalogLevelToCode(int ch, int level_mv, bool fSingle)
{
    if (m_fSeries) {
        const SeriesCal v = SeriesChannelCal(ch);
        const int32_t code = SaturatedCode(((level_mv / 1000.0) / v.probe - v.offset) / v.gain + v.zero);
        // The code belongs in bits 8 and up. The shift is done on an unsigned value because a code
        // can be negative.
        return static_cast<int32_t>(static_cast<uint32_t>(code) << 8);
    }
    double f = 0, e = 0, z = 0;
    AnalogCodeScale(ch, fSingle, &f, &e, &z);
    return SaturatedCode((level_mv / 1000.0 - z) / f + e);
}

// A span is a difference between two levels, so the zero code and the correction cancel out and
// the magnitude alone counts. With the built-in -0.012472655 V per code, 100 mV becomes 8.
int32_t ZUV_LaCapture::AnalogSpanToCode(int ch, int span_mv, bool fSingle)
{
    double f = 0, e = 0;
    AnalogCodeScale(ch, fSingle, &f, &e, nullptr);
    return SaturatedCode(std::fabs(span_mv / 1000.0 / f));
}

// An unknown instrument gets a shared empty vector, so the returned reference is always valid.
// Callers test empty() before they index into it.
const std::vector<uint8_t> &ZUV_LaCapture::SeriesCalRecord(int d) const
{
    static const std::vector<uint8_t> none;
    return d >= 0 && d < static_cast<int>(m_SeriesCal.size()) ? m_SeriesCal[static_cast<size_t>(d)] : none;
}

// The calibration entry of a series channel for its exact volts/div step and the arrangement of
// its instrument's channels; null without a step or a record. r: the channel's µV per division.
const uint8_t *ZUV_LaCapture::SeriesCalEntry(int ch, int64_t *r) const
{
    if (ch < 0 || ch >= kLp4wDsoChannels)
        return nullptr;
    const int d = ch / 4, c = ch % 4;
    *r = TipMicrovolts(m_ZD5TChCfg.i64VoltDiv[ch], m_ZD5TChCfg.dbProbeFactor[ch]);
    // The match must be exact, because the calibration exists for the table's steps and nothing
    // between them. A channel at 300,000 µV per division has no entry, and the callers then use
    // their uncalibrated values.
    int s = -1;
    for (int i = 0; i < 12; ++i)
        if (kVoltDivSteps[i].microvolts == *r)
            s = i;
    const std::vector<uint8_t> &record = SeriesCalRecord(d);
    if (s < 0 || record.empty())
        return nullptr;
    // Up to 250 MHz the third arrangement applies whatever is selected. Above it the instrument's
    // own count decides: one channel or none gives 0, two give 1, three or four give 2.
    int m = 2;
    if (m_i64DsoSampleRate > 250000000) {
        const int n = CountBits((m_iDsoSel >> (4 * d)) & 0xF);
        m = n == 2 ? 1 : n >= 3 ? 2 : 0;
    }
    // After a 48-byte header come entries of 40 bytes: 12 steps for each of 4 channels, so 48
    // entries per arrangement. Arrangement 1, channel 2, step 3 is entry 48 + 24 + 3 = 75 and
    // starts at byte 48 + 3000 = 3048.
    return record.data() + 48 + 40 * static_cast<size_t>(48 * m + 12 * c + s);
}

// Collects what turns a series code into volts: gain in volts per code, the zero code and the
// offset in volts. Probe factor and flags are filled in before the entry is looked up, so they are
// right even when the other members keep their defaults.
ZUV_LaCapture::SeriesCal ZUV_LaCapture::SeriesChannelCal(int ch) const
{
    SeriesCal out;
    if (ch < 0 || ch >= kLp4wDsoChannels)
        return out;
    out.probe = m_ZD5TChCfg.dbProbeFactor[ch];
    out.flags = static_cast<uint8_t>(m_ZD5TChCfg.iProbeType[ch]);
    int64_t r = 0;
    const uint8_t *E = SeriesCalEntry(ch, &r);
    if (!E)
        return out;
    double h = F64(E, 0);
    const int16_t compensation = qFromLittleEndian<qint16>(E + 20);
    const int16_t calTemp = qFromLittleEndian<qint16>(E + 22);
    const double T = m_dbTemperature;
    // The gain is corrected when the temperature lies between 0 and 100, both excluded. A non-zero
    // compensation word selects the entry's own coefficient, counted from its calibration
    // temperature in hundredths of a degree. Otherwise 0.1 percent per degree below 49 applies: at
    // 39 degrees the factor is 1.01.
    if (T > 0 && T < 100)
        h = compensation != 0 ? h * ((calTemp / 100.0 - T) * F64(E, 32) + 1) : h * ((49 - T) * 0.001 + 1);
    out.gain = static_cast<double>(r) * h / 1000000;
    out.zero = F64(E, 24) + 128;
    out.offset = -static_cast<double>(r) * m_ZD5TChCfg.dbOffsetDiv[ch] / 1000000;
    return out;
}

// The value is stored even without an instrument, and a later start sends it. Instrument k uses
// the pair 2k and 2k + 1, so with one instrument the start sends indices 0 and 1. An index outside
// 0 to 15 is ignored.
void ZUV_LaCapture::setThreshold(int iThreshold_mv, int iPOD)
{
    if (iPOD < 0 || iPOD >= 16)
        return;
    if (m_uiSlot[0] != kNoSlot)
        AnalyserPort::paSetLAThresholdEx(m_uiSlot[0], iThreshold_mv, iPOD);
    m_i32Threshold[iPOD] = iThreshold_mv;
}

// The rate is kept twice, here and in the trigger record, because the trigger blocks take their
// timing from the record. Both copies must change together.
void ZUV_LaCapture::setSampleRate(qlonglong i64SampleRate)
{
    const int64_t rate = LimitedRate(i64SampleRate);
    if (m_uiSlot[0] != kNoSlot)
        AnalyserPort::paSetSampleRate(m_uiSlot[0], static_cast<uint64_t>(rate));
    m_i64SampleRate = rate;
    m_Trig.sampleRate = static_cast<uint64_t>(rate);
}

void ZUV_LaCapture::setZUVSampleRate(qlonglong i64SampleRate)
{
    if (m_uiSlot[0] != kNoSlot)
        AnalyserPort::paSetDSOSampleRate(m_uiSlot[0], static_cast<uint64_t>(i64SampleRate));
    m_i64DsoSampleRate = i64SampleRate;
}

// Selects the instrument's mode, sends both thresholds and the rate after it, and brings the
// stored rate under the stacking limit. With fRefSR the selection also carries the sample rate and
// the wide-data flag.
void ZUV_LaCapture::setLaMode(int iUniqueID, bool fRefSR)
{
    const bool changed = m_iUniqueID != static_cast<uint32_t>(iUniqueID);
    m_iUniqueID = static_cast<uint32_t>(iUniqueID);
    const uint32_t slot = m_uiSlot[0];
    // The instrument gets an id mapped to the storage mode and the use of analog channels, while
    // m_iUniqueID keeps the unmapped one. ReadDemoWords falls back to the unmapped id, so the two
    // must not be merged.
    const uint32_t mapped = static_cast<uint32_t>(MappedModeId(iUniqueID, m_iDsoSel != 0, m_iLaWorkMode));
    if (slot != kNoSlot) {
        if (fRefSR)
            AnalyserPort::selectProtocolOC(slot, mapped, static_cast<uint64_t>(m_i64SampleRate), 0,
                                           IsWideDataMode() ? 1 : 0);
        else
            AnalyserPort::selectProtocol(slot, mapped);
        AnalyserPort::paSetLAThresholdEx(slot, m_i32Threshold[0], 0);
        AnalyserPort::paSetLAThresholdEx(slot, m_i32Threshold[1], 1);
    }
    const int64_t rate = LimitedRate(m_i64SampleRate);
    if (slot != kNoSlot)
        AnalyserPort::paSetSampleRate(slot, static_cast<uint64_t>(rate));
    m_i64SampleRate = rate;
    m_Trig.sampleRate = static_cast<uint64_t>(rate);
    // A block built for another mode does not fit the new one. It is cleared, and the next
    // RunCapture rebuilds from type 0 if nothing has filled it by then. RunCapture itself calls
    // this with the current id, so its block survives.
    if (changed)
        m_FwTrigBlock.clear();
}

bool ZUV_LaCapture::IsWideDataMode() const { return ::IsWideDataMode(m_iDsoSel, m_i32ClockMode, m_iDataWidth); }

// Takes over the channels, rates, thresholds, clock, storage and analog settings of a dialog
// record. The trigger record is left alone, so the record's capture flags, memory size and trigger
// position have no effect here. The stacking limit on the rate is not applied at this point;
// setLaMode and RunCapture do that.
void ZUV_LaCapture::ApplyCaptureConfig(const LaCaptureConfig &record)
{
    m_iLASel = record.iLASel;
    m_iDsoSel = record.iDsoSel;
    m_i64SampleRate = record.i64SampleRate;
    m_i64DsoSampleRate = record.i64DsoSampleRate;
    for (int i = 0; i < 16; ++i)
        m_i32Threshold[i] = ThresholdFromMicrovolts(record.i64Threshold_uv[i]);
    m_dbExtClk = record.dbExtClk;
    m_iExtClkUnit = record.iExtClkUnit;
    m_i32ClockMode = record.i32ClockMode;
    m_iLaWorkMode = record.iLaWorkMode;
    m_ui32ZuvWorkMode = record.ui32ZuvWorkMode;
    m_ZD5TChCfg = record.ZD5TChCfg;
    m_strLoggerDir = record.strLoggerDir;
    // Both widths are derived from the mask and the rate just copied, so they have to be computed
    // after them.
    m_iChWidth = CaptureChannelWidth(static_cast<uint32_t>(m_iDevCnt), m_iLASel);
    m_iDataWidth = CaptureDataWidth(m_iLASel, m_i64SampleRate, Transitional());
    const uint32_t slot = m_uiSlot[0];
    if (m_iDsoSel == 0)
        AnalyserPort::paSetChWidth(slot, ChWidthForRate(m_i64SampleRate, m_iDataWidth)); // sent also for no instrument
    if (slot != kNoSlot) {
        AnalyserPort::paSetLAThresholdEx(slot, m_i32Threshold[0], 0);
        AnalyserPort::paSetLAThresholdEx(slot, m_i32Threshold[1], 1);
    }
}

// Builds the record for the dialogs, the capture picture and StartCapture. It starts from a
// default record, so nothing the caller had in it is kept. Most values come from this object; the
// channel count, maximum rate and device memory are asked from the window, and without one they
// keep the values set before.
void ZUV_LaCapture::FillCaptureConfig(LaCaptureConfig *record)
{
    if (!record)
        return;
    LaCaptureConfig &c = *record;
    c = LaCaptureConfig();
    c.iLaWorkMode = m_iLaWorkMode;
    c.iLASel = m_iLASel;
    c.iDsoSel = m_iDsoSel;
    c.i64SampleRate = m_i64SampleRate;
    c.i64DsoSampleRate = m_i64DsoSampleRate;
    for (int i = 0; i < 16; ++i)
        c.i64Threshold_uv[i] = ThresholdToMicrovolts(m_i32Threshold[i]);
    c.ui32CaptureFlags = m_Trig.captureFlags;
    c.ui32ZuvWorkMode = m_ui32ZuvWorkMode;
    c.i32ClockMode = m_i32ClockMode;
    c.dbExtClk = m_dbExtClk;
    c.iExtClkUnit = m_iExtClkUnit;
    c.strLoggerDir = m_strLoggerDir;
    c.ZD5TChCfg = m_ZD5TChCfg;
    c.iMemoryMB = static_cast<uint32_t>(m_i64MemoryDepth >> 20);
    c.iTrigPos = static_cast<int32_t>(m_Trig.triggerPosition);
    c.dbMemRatio = CalcMemRatio(m_iLASel, m_iDsoSel, m_i64SampleRate, m_i64DsoSampleRate, m_iLaWorkMode, Transitional());
    c.iDevCnt = static_cast<uint32_t>(m_iDevCnt);
    c.iDevSlot = m_uiSlot[0];
    // The dialogs lay out their threshold sliders and channel grids from these facts: without
    // them a confirmed dialog would set every threshold to 0.
    const int32_t model = m_pWindow ? m_pWindow->GetModelId(0) : 0;
    const int32_t thresholdRange = m_fSeries ? 30000000 : model == 443 ? 40000000 : 20000000;
    c.iThresMax_uv = thresholdRange;
    c.iThresMin_uv = -thresholdRange;
    c.iThresStep_uv = (m_fSeries || model == 443) ? 20000 : 10000;
    // What the main window's memory manager reports, less a reserve of 320 MiB; a window
    // without a main window plans with 250,000,000 KiB.
    constexpr int64_t kNoMainWindowKiB = 250000000, kReserveKiB = 327680;
    const int64_t usable = m_pWindow ? m_pWindow->UsableMemoryKiB() : -1;
    const int64_t a = usable < 0 ? kNoMainWindowKiB : usable;
    // From KiB to MiB after the reserve is taken off: 8,388,608 KiB (8 GiB) less 327,680 leaves
    // 7872. At or below the reserve the result is 0 instead of a negative number wrapped into an
    // unsigned field.
    c.iPCMemoryMB = a > kReserveKiB ? static_cast<uint32_t>((a - kReserveKiB) / 1024) : 0;
    c.iLaChCnt = 16;
    if (m_pWindow) {
        const int32_t channels = m_pWindow->GetPortCount(0) * m_pWindow->GetChannelsPerPort(0);
        if (channels > 0)
            c.iLaChCnt = static_cast<uint32_t>(channels);
        c.i64MaxSampleRate = static_cast<uint64_t>(m_pWindow->GetMaxSampleRate(static_cast<int>(m_Trig.trigType), 0));
        if (m_iDevCnt > 1)
            c.i64MaxSampleRate = kTwoHundredMHz;
        uint64_t smallest = 0;
        // Stacked instruments run at one common depth, so the smallest memory decides. An
        // instrument that does not report its memory counts as 0 and makes the whole result 0.
        for (int d = 0; d < m_iDevCnt; ++d) {
            const uint64_t m = m_pWindow->GetMemorySize(d);
            smallest = d == 0 ? m : std::min(smallest, m);
        }
        c.i64DevMemory = std::min<uint64_t>(smallest, 4194304000ull); // 4000 MiB at most
    }
    c.iDsoChCnt = m_fSeries ? 4 * m_iDevCnt : static_cast<int32_t>(c.iLaChCnt);
    if (m_uiSlot[0] != kNoSlot) {
        int32_t info[64] = {};
        c.fExtChannel = AnalyserPort::paGetInfo(m_uiSlot[0], 25, info) && info[0] != 0;
    }
}

// ---- Start sequence --------------------------------------------------------------------------

void ZUV_LaCapture::BeginCapture()
{
    emit SetRunning();
    ArmDso();
    m_DsoReadyTimer.start(kDsoReadyPollMs);
    // Remembers the rate at the beginning of the run, because RunCapture can change
    // m_i64SampleRate while it sends the settings.
    m_i64RunSampleRate = m_i64SampleRate;
}

// A start that did not start still ends the run the window began.
void ZUV_LaCapture::NotStarted()
{
    m_fRunning = false;
    StopTimers();
    emit UpdateCaptureProgress(0.0, kFlagFinished);
    emit ClearRunning();
}

// Besides ending the run it sets the stop flag. RunCapture reads that flag to see that the failure
// has been reported already and does not report it a second time.
void ZUV_LaCapture::StartFailed()
{
    m_fStopRequested = true;
    m_fDrain = true;
    NotStarted();
}

// Starts one run and returns whether it did. The order is: clear the run's state, make the trigger
// block current, send the settings to instrument 0, then start the storage. Without an instrument
// the sending is skipped and the run still starts; the first poll then finds it absent and treats
// the data as ready.
bool ZUV_LaCapture::RunCapture()
{
    m_fStopRequested = false;
    m_fDrain = false;
    m_fDataReady = false;
    m_fReadStatus5 = false;
    m_fTriggered = false;
    m_fDeviceFailedShown = false;
    m_fScopeDone = false;
    m_i64TrigStopwatchStart = -1;
    m_u64StopTime = 0;
    m_u64TrigTime = 0;
    for (int k = 0; k < kMaxDevices; ++k) {
        m_iTrigAddr[k] = 0;
        m_iTrigByte[k] = 0;
        m_iInfoRetries[k] = 0;
        m_i64EndPos[k] = -1;
    }
    // An active timer means that a run is still being polled, and a second start on top of it is
    // refused.
    if (m_StatusTimer.isActive())
        return false;
    // Bit 7 of the first flag byte forces 200 MHz. This must happen before the trigger blocks are
    // made below, since they depend on the rate in the trigger record.
    if (reinterpret_cast<const uint8_t *>(&m_Trig.captureFlags)[0] & 0x80) {
        m_i64SampleRate = kTwoHundredMHz;
        m_Trig.sampleRate = kTwoHundredMHz;
    }
    // An existing block is renewed from its dialog. An empty one, for instance after setLaMode
    // changed the mode, falls back to trigger type 0. If no block comes out of either path there
    // is nothing to arm and the run is ended.
    if (!m_FwTrigBlock.empty()) {
        refreshTrigBlocks();
    } else {
        m_Trig.trigType = 0;
        rebuildTrigBlocks();
    }
    if (m_FwTrigBlock.empty()) {
        NotStarted();
        return false;
    }
    if (m_pAnalogLists)
        m_pAnalogLists->clear();
    emit sig_DataChange();
    const uint32_t slot = m_uiSlot[0];
    if (slot != kNoSlot) {
        AnalyserPort::paSetZUVWorkMode(slot, static_cast<int32_t>(m_ui32ZuvWorkMode));
        AnalyserPort::laStop(slot);
        // The state-mode block of the trigger is used only while no external clock mode is chosen.
        // A clock mode takes precedence and gets a block built for it.
        if (m_i32ClockMode == 0 && m_fTrigStateMode) {
            AnalyserPort::paSetStateModeEx(slot, 0, m_TrigStateModeBlock);
        } else {
            BuildStateModeBlock(m_i32ClockMode, m_StateModeBlock);
            AnalyserPort::paSetStateModeEx(slot, m_i32ClockMode != 0 ? 1 : 0, m_StateModeBlock);
        }
        const uint32_t a = AnalogMask();
        m_i64SampleRate = LimitedRate(m_i64SampleRate);
        AnalyserPort::paSetSampleRate(slot, static_cast<uint64_t>(m_i64SampleRate));
        m_Trig.sampleRate = static_cast<uint64_t>(m_i64SampleRate);
        AnalyserPort::paSetDSOSampleRate(slot, static_cast<uint64_t>(m_i64DsoSampleRate));
        AnalyserPort::paSetSchmittEnable(slot, 0);
        // Analog channels go into the upper 16 bits and logic channels into the lower: analog 0x3
        // with all logic channels is 0x3FFFF.
        AnalyserPort::paSetChMask(slot, static_cast<int32_t>(a << 16 | m_iLASel));
        AnalyserPort::paSetChMaskLo(slot, m_u64ChannelMask & m_iLASel);
        AnalyserPort::paSetGlitchFilter(slot, m_GlitchFilter, 16, m_GlitchFilter[16]);
        AnalyserPort::paSetPassCnt(slot, m_Trig.passCount);
        AnalyserPort::paSetDDRParam(slot, 3, 0);
        int32_t level = FanControlLevel();
        AnalyserPort::paSetInfo(slot, 4114, &level);
        AnalyserPort::paSetSchmittEnable(slot,
                                         (m_ui32ZuvWorkMode & (kZuvHysteresisGroup1 | kZuvHysteresisGroup2)) ? 1 : 0);
        if (a == 0)
            AnalyserPort::paSetChWidth(slot, ChWidthForRate(m_i64SampleRate, m_iDataWidth));
        AnalyserPort::paSetLAThresholdEx(slot, m_i32Threshold[0], 0);
        AnalyserPort::paSetLAThresholdEx(slot, m_i32Threshold[1], 1);
        AnalyserPort::paEnablePureLAMode(slot, 1);
        AnalyserPort::paEnableLAMode(slot, Transitional() ? 0 : 1);
        AnalyserPort::paEnableNoPAMode(slot, 1);
        // Selects the mode again, now with the limited rate. The id is unchanged, so the trigger
        // block prepared above is not cleared.
        setLaMode(static_cast<int>(m_iUniqueID), true);
        AnalyserPort::paSetWatchDog(slot, 0);
        if (m_iDsoSel == 0) {
            AnalyserPort::paSetTrigDelay(slot, -1);
            AnalyserPort::paSendCmd(slot, 6, nullptr, 0);
        }
        bool started = false;
        if (ActiveWorkMode() == LA_WORK_DEVICE_RAM)
            started = StartDeviceRam();
        else if (ActiveWorkMode() == LA_WORK_PC_RAM)
            started = StartReadThread();
        else if (ActiveWorkMode() == LA_WORK_PC_DISK)
            started = StartLogger();
        if (!started) {
            // A stop flag that is already set shows that StartFailed has run further down; calling
            // it again would emit the end signals twice.
            if (!m_fStopRequested)
                StartFailed();
            return false;
        }
    }
    m_fRunning = true;
    m_StatusTimer.start(kStatusPollMs);
    emit sig_UpdateCaptureTime(m_u64StartTime);
    return true;
}

// Arms a capture into the instruments' own memory. The stacked instruments are started first and
// instrument 0 last, so they are already running when instrument 0 begins.
bool ZUV_LaCapture::StartDeviceRam()
{
    if (!StartCapture())
        return false;
    // The buffer must not stay empty although device memory is read elsewhere: StartConversion
    // takes an empty buffer as no capture and ends the run.
    m_CaptureBuffer.assign(static_cast<size_t>(kWorkBufferSize), 0);
    m_DemoWords.clear();
    m_DemoReadPos = 0;
    const uint32_t slot = m_uiSlot[0];
    AnalyserPort::paSetDDRParam(slot, 0, 0);
    if (m_iDevCnt > 1)
        AnalyserPort::paSetAutoRef(slot, 0);
    AnalyserPort::laSetTrigState(slot, 0);
    // Leading zeros are dropped later only for trigger type 0 and transitional captures. In the
    // others the trigger address counts from the first byte, so removing bytes would shift it.
    m_fSkipLeadingZeros = m_Trig.trigType == 0 || Transitional();
    m_fMarkerFound = false;
    AnalyserPort::laSetTrigPos(slot, static_cast<int32_t>(m_i64MemoryDepth >> 20), TriggerPercent(), 0);
    if (!ArmInstrumentZero())
        return false;
    AnalyserPort::laRun(slot);
    return true;
}

// Shared by the device-memory and stream starts: sends the trigger blocks, waits, stamps the start
// time and checks the converters. On failure it has already called StartFailed, so callers just
// return false.
bool ZUV_LaCapture::ArmInstrumentZero()
{
    if (!SendTrigBlocks(m_FwTrigBlock.data(), static_cast<int32_t>(m_FwTrigBlock.size()))) {
        StartFailed();
        return false;
    }
    programClock().sleepMs(200);
    m_u64StartTime = NowMs();
    if (!CheckAdcReady(m_uiSlot[0])) {
        StartFailed();
        return false;
    }
    return true;
}

// Prepares and starts the stacked instruments 1 and up; instrument 0 is left to the caller, and
// with a single instrument there is nothing to do. All of them are stopped and given their mode
// before the first one is configured.
bool ZUV_LaCapture::StartCapture()
{
    if (m_iDevCnt <= 1)
        return true;
    LaCaptureConfig config;
    FillCaptureConfig(&config);
    const uint32_t zuvMode = config.ui32ZuvWorkMode;
    const bool analog = m_iDsoSel != 0;
    for (int k = 1; k < m_iDevCnt; ++k) {
        AnalyserPort::laStop(m_uiSlot[k]);
        AnalyserPort::selectProtocolOC(m_uiSlot[k], analog ? 2731 : 2230, static_cast<uint64_t>(m_i64SampleRate), 0,
                             IsWideDataMode() ? 1 : 0);
    }
    // Goes from the last instrument to the first, so every instrument is running before the one
    // ahead of it in the chain is started.
    for (int k = m_iDevCnt - 1; k >= 1; --k) {
        const uint32_t slot = m_uiSlot[k];
        ClauseTrigRecord local;
        std::memset(&local, 0, sizeof local);
        local.trigType = 7;
        LaTrigRecord &la = *LaRecordOf(local);
        la.timingWord1 = 1ull << 63; // top three bits 1, 0, 0
        // All 16 masks carry the bit of this instrument: instrument 2 gets 0x0004 everywhere.
        for (int c = 0; c < 16; ++c)
            la.levelIdMask[c] = static_cast<uint16_t>(1u << k);
        for (uint64_t &w : la.reservedOnes)
            w = ~0ull;
        la.startLevels = 1;
        LaTrigFwBlock fw;
        jx::triggers::BuildLaTrigFwBlock(la, m_i64SampleRate, fw);
        if (slot != kNoSlot) {
            AnalyserPort::paSetZUVWorkMode(slot, static_cast<int32_t>(zuvMode));
            const uint8_t zeros36[36] = {};
            const uint8_t zeros24[24] = {};
            AnalyserPort::paSetStateModeEx(slot, 0, zeros36);
            // The series mask holds four bits per instrument, and instrument k takes its own four.
            // On other models each instrument gets the same balanced mask.
            const uint32_t h = m_fSeries ? (SeriesAnalogSlots(m_iDsoSel, m_iDevCnt, m_i64DsoSampleRate) >> (4 * k)) & 0xF
                                         : BalanceAnalogGroups(m_iDsoSel);
            AnalyserPort::paSetSampleRate(slot, static_cast<uint64_t>(m_i64SampleRate));
            AnalyserPort::paSetDSOSampleRate(slot, static_cast<uint64_t>(m_i64DsoSampleRate));
            AnalyserPort::paSetSchmittEnable(slot, 0);
            AnalyserPort::paSetChMask(slot, static_cast<int32_t>(m_iLASel | h << 16));
            AnalyserPort::paSetChMaskLo(slot, m_iLASel);
            if (h == 0)
                AnalyserPort::paSetChWidth(slot, ChWidthForRate(m_i64SampleRate, m_iDataWidth));
            AnalyserPort::paSetGlitchFilter(slot, zeros24, 16, 0);
            AnalyserPort::paSetPassCnt(slot, 0);
            AnalyserPort::paSetDDRParam(slot, 3, 0);
            int32_t level = FanControlLevel();
            AnalyserPort::paSetInfo(slot, 4114, &level);
            // Each instrument has two threshold groups of its own: instrument 3 takes entries 6
            // and 7.
            AnalyserPort::paSetLAThresholdEx(slot, m_i32Threshold[2 * k], 0);
            AnalyserPort::paSetLAThresholdEx(slot, m_i32Threshold[2 * k + 1], 1);
            AnalyserPort::paEnablePureLAMode(slot, 1);
            AnalyserPort::paEnableLAMode(slot, Transitional() ? 0 : 1);
            AnalyserPort::paEnableNoPAMode(slot, 1);
            AnalyserPort::paSetWatchDog(slot, 0);
            AnalyserPort::paSetDDRParam(slot, 0, 0);
            AnalyserPort::laSetTrigState(slot, 0);
            AnalyserPort::laSetTrigPos(slot, static_cast<int32_t>(m_i64MemoryDepth >> 20), TriggerPercent(), 0);
            AnalyserPort::paSetTrigIn(slot, 1);
            AnalyserPort::paSetAutoRef(slot, 1);
            if (!analog) {
                AnalyserPort::paSetTrigDelay(slot, -1);
                AnalyserPort::paSendCmd(slot, 6, nullptr, 0);
            }
            uint8_t block[kAnalogBlockSize];
            BuildAnalogBlock(k, block, &local, h);
            AnalyserPort::paSendCmd(slot, 13, block, kAnalogBlockSize);
            if (m_fSeries || !analog)
                AnalyserPort::paSendCmd(slot, 1, &fw, static_cast<int32_t>(sizeof fw));
            // A failure here ends the start, including for instruments that are already running.
            // RunCapture sees false and does not go on to instrument 0.
            if (!CheckAdcReady(slot)) {
                StartFailed();
                return false;
            }
            AnalyserPort::laRun(slot);
        }
        if (m_pWindow && m_pWindow->IsDeviceConnected()) {
            // Not being armed after ten polls is no error: the start goes on.
            for (int poll = 0; poll < 10; ++poll) {
                // The armed bit sits in a different place for each kind of capture: the firmware
                // information block for logic only, and one of two words of the status record with
                // analog channels. Ten polls 100 ms apart wait up to one second.
                bool armed = false;
                if (!analog) {
                    uint8_t info[kFwInfoSize];
                    armed = ReadFwInfo(k, info) && (info[58] & 1);
                } else if (m_fSeries) {
                    uint8_t status[kStatusRecordSize] = {};
                    armed = AnalyserPort::paGetInfo(slot, 24, status) && (U32(status, 8) & 0x7FFFF) != 0;
                } else {
                    uint8_t status[kStatusRecordSize] = {};
                    armed = AnalyserPort::paGetInfo(slot, 24, status) && (U32(status, 12) & 0x80000000u) != 0;
                }
                if (armed)
                    break;
                programClock().sleepMs(100);
            }
        }
        programClock().sleepMs(100);
    }
    return true;
}

// Sends the analog block, then the logic trigger block. The block passed in must be m_FwTrigBlock
// itself: the series branch re-times that member in place and then sends through the pointer it
// was given, so a copy would go out with the old times.
bool ZUV_LaCapture::SendTrigBlocks(const uint8_t *block, int32_t size)
{
    const uint32_t slot = m_uiSlot[0];
    uint8_t analog[kAnalogBlockSize];
    BuildAnalogBlock(0, analog, nullptr, m_iDsoSel);
    AnalyserPort::paSendCmd(slot, 13, analog, kAnalogBlockSize);
    const uint32_t type = m_Trig.trigType;
    if (m_fSeries) {
        if ((type == 6 || type == 5) && size > 0) {
            int64_t rate = static_cast<int64_t>(m_Trig.sampleRate);
            // With analog channels on, the times of a timeout block are encoded for 250 MHz and
            // those of a width block for 2 GHz. With logic alone the record's own sample rate
            // applies.
            if (m_iDsoSel != 0)
                rate = type == 6 ? 250000000 : 2000000000;
            if (type == 6 && size >= static_cast<int32_t>(sizeof(jx::triggers::LaTimeoutFwBlock))) {
                jx::triggers::RetimeTimeoutFwBlock(
                    reinterpret_cast<jx::triggers::LaTimeoutFwBlock *>(m_FwTrigBlock.data()), rate, m_Trig);
            } else if (type == 5 && size >= static_cast<int32_t>(sizeof(LaTrigFwBlock))) {
                // A width block whose times cannot be encoded at this rate is not sent: the
                // instrument would run with the old block.
                if (!jx::triggers::RebuildWidthFwBlock(*reinterpret_cast<LaTrigFwBlock *>(m_FwTrigBlock.data()),
                                                       rate, m_Trig))
                    return false;
            }
        }
        AnalyserPort::paSendCmd(slot, 1, block, size);
        return true;
    }
    // With analog channels on, these types need no logic block; the analog block sent above
    // already carries their trigger source.
    if (m_iDsoSel != 0 && (type == 0 || type == 7 || type == 41 || type == 43))
        return true;
    AnalyserPort::paSendCmd(slot, 1, block, size);
    return true;
}

// Fills the fixed-layout analog block for one instrument. A null record means the controller's own
// trigger, while StartCapture passes the local record it made for a stacked instrument. The block
// is cleared first, so fields not written for a type or model are 0.
void ZUV_LaCapture::BuildAnalogBlock(int device, uint8_t *out, const ClauseTrigRecord *record, uint32_t mask)
{
    std::memset(out, 0, kAnalogBlockSize);
    const ClauseTrigRecord &r = record ? *record : m_Trig;
    const int32_t type = static_cast<int32_t>(r.trigType);
    Put32(out, 0, (m_fSeries && device != 0) ? 0x20000 : TrigSourceCode(type, m_fSeries));
    // The analog trigger's fields: enable, channel, slope and level (mV) at record bytes 112-127.
    const uint8_t *rb = jx::triggers::RecordBytes(r);
    const int32_t analogChannel = qFromLittleEndian<qint32>(rb + 116);
    const int32_t slope = qFromLittleEndian<qint32>(rb + 120);
    const int32_t level = qFromLittleEndian<qint32>(rb + 124);
    // True when neither group of eight channels has more than one channel in use. The level is
    // then converted with the single-channel scale, which differs from the shared one.
    const bool single = CountBits(mask & 0xFF) <= 1 && CountBits((mask >> 8) & 0xFF) <= 1;
    if (type == 41 || type == 43)
        Put32(out, 4, slope);
    if (type == 41) {
        Put32(out, 8, analogChannel);
        Put32(out, 12, AnalogLevelToCode(analogChannel, level, single));
    }
    int32_t code = -1;
    // Finds the largest n for which 2^(32 - n) is at least eight times the memory depth. For 256
    // MiB that product is 2^31, so n is 1. Above 512 MiB no n fits and the code stays -1.
    for (int n = 27; n >= 0; --n) {
        if ((1ull << (32 - n)) >= 8ull * static_cast<uint64_t>(m_i64MemoryDepth)) {
            code = n;
            break;
        }
    }
    Put32(out, 24, code);
    // The trigger's distance from the middle of the memory in bytes, negative before it. Position
    // 75 with 256 MiB gives 25 percent, or 67,108,864; position 50 gives 0.
    const int64_t offset = (static_cast<int64_t>(r.triggerPosition) - 50) * m_i64MemoryDepth / 100;
    Put32(out, 28, static_cast<int32_t>(offset));
    Put32(out, 32, device != 0 ? 1 : 0);
    if (m_fSeries) {
        for (int c = 0; c < 4; ++c) {
            const int ch = 4 * std::clamp(device, 0, kMaxDevices - 1) + c;
            const VoltDivStep &step = kVoltDivSteps[SeriesBlockStep(ch)];
            const int64_t flags = m_ZD5TChCfg.i64ChWord[ch];
            out[36 + c] = static_cast<uint8_t>(step.rangeCode);
            out[40 + c] = static_cast<uint8_t>(step.gainCode);
            // Bit 0 of the channel word wins and gives 2; without it bit 1 gives 1 or 0.
            out[44 + c] = static_cast<uint8_t>((flags & 1) ? 2 : (flags >> 1) & 1);
            out[48 + c] = static_cast<uint8_t>((flags >> 4) & 1);
            Put32(out, 52 + 4 * c, SeriesOffsetCode(ch));
        }
    }
}

// Waits for the converters on models outside the series when analog channels are in use; otherwise
// it returns true without asking. A status query that fails ends the wait at once with a message,
// while a status that is not ready yet is polled 50 times 100 ms apart, about five seconds.
bool ZUV_LaCapture::CheckAdcReady(uint32_t slot)
{
    if (m_iDsoSel == 0 || m_fSeries)
        return true;
    const QString text = tr("Device ADC status failed, please restart the software and try again, if this issue still "
                            "exist, please contact your local technical support for further assistance!");
    uint32_t word = 0;
    for (int poll = 0; poll < 50; ++poll) {
        uint8_t status[kStatusRecordSize] = {};
        if (!AnalyserPort::paGetInfo(slot, 24, status)) {
            QMessageBox box(QMessageBox::Warning, tr("Device H/W Failed"), text + "\r\n(Status = Unknown)",
                            QMessageBox::Ok, m_pWindow ? m_pWindow->DialogParent() : nullptr);
            modalDialogs().execMessageBox(box);
            return false;
        }
        word = U32(status, 20);
        if ((word & kAdcReadyMask) == 0x40u)
            return true;
        programClock().sleepMs(100);
    }
    // The number shown is the status word from bit 6 up to bit 25, shifted down. It therefore
    // includes the bits above the ready test, and a word of 0x80 appears as 0x2.
    QMessageBox box(QMessageBox::Warning, tr("Device H/W Failed"),
                    text + QString("\r\n(Error Code = 0x%1)").arg((word & 0x3FFFFC0u) >> 6, 0, 16),
                    QMessageBox::Ok, m_pWindow ? m_pWindow->DialogParent() : nullptr);
    modalDialogs().execMessageBox(box);
    return false;
}

// Starts streaming into a ring in the program's memory. The ring's size must be fixed and the
// buffer allocated before the read thread starts, because the thread writes into it directly.
bool ZUV_LaCapture::StartReadThread()
{
    const uint32_t a = AnalogMask();
    int64_t u = ZuvFrameBits(m_iLASel, a, m_i64SampleRate, m_i64DsoSampleRate);
    // The read unit is given in 32-bit words, so the frame is doubled until it fills whole words:
    // 12 bits become 24, 48 and then 96, which is 3 words.
    while (u > 0 && u % 32 != 0)
        u *= 2;
    const double r = CalcMemRatio(m_iLASel, m_iDsoSel, m_i64SampleRate, m_i64DsoSampleRate, m_iLaWorkMode, Transitional());
    // The memory depth divided by the storage ratio, rounded up to a multiple of u / 2 bytes and
    // then raised to at least 4 MiB. For a unit of 96 bits the step is 48 bytes. The max() on the
    // step avoids a division by zero when the frame has no bits.
    int64_t size = static_cast<int64_t>(static_cast<double>(m_i64MemoryDepth) / r);
    const int64_t step = std::max<int64_t>(1, u / 2);
    size = (size + step - 1) / step * step;
    size = std::max<int64_t>(size, 4194304);
    m_i64BufferSize = size;
    m_CaptureBuffer.assign(static_cast<size_t>(size), 0);
    m_fSkipLeadingZeros = m_Trig.trigType == 0 || Transitional();
    const uint32_t slot = m_uiSlot[0];
    AnalyserPort::laSetTrigState(slot, 0);
    AnalyserPort::paSetDDRParam(slot, 0, 1);
    AnalyserPort::paSetReadDatUnit(slot, static_cast<int32_t>(u / 32));
    if (!ArmInstrumentZero())
        return false;
    auto *dest = reinterpret_cast<uint32_t *>(m_CaptureBuffer.data());
    // Trigger type 0 has nothing to wait for, so it starts with the flag set and no trigger
    // position. The other types pass the percentage to keep before the trigger.
    if (m_Trig.trigType == 0)
        m_u64UsableBufferSize = AnalyserPort::paReadThread(slot, dest, static_cast<uint64_t>(size), 1, 0);
    else
        m_u64UsableBufferSize =
            AnalyserPort::paReadThread(slot, dest, static_cast<uint64_t>(size), 0, TriggerPercent());
    // The size reported back is held to the buffer that was allocated, because later reads use it
    // as the bound of the ring.
    m_u64UsableBufferSize = std::min<uint64_t>(m_u64UsableBufferSize, static_cast<uint64_t>(size));
    return true;
}

// ---- Trigger blocks and the capture picture --------------------------------------------------

void ZUV_LaCapture::updateCaptureInfoPic()
{
    LaCaptureConfig config;
    FillCaptureConfig(&config);
    emit sig_UpdateCaptureInfoPic(CaptureInfoPicture(config));
}

QPixmap ZUV_LaCapture::CaptureInfoPicture(const LaCaptureConfig &config) const
{
    const QFont font(QStringLiteral("Arial"), 9);
    return m_fSeries ? BuildSeriesCaptureInfoPixmap(config, font) : BuildCaptureInfoPixmap(config, font);
}

// ---- Polling ---------------------------------------------------------------------------------

void ZUV_LaCapture::on_CheckDataReady()
{
    // The "Device failed" box runs its own event loop: the timer must not poll again meanwhile.
    if (m_fPolling)
        return;
    m_fPolling = true;
    if (ActiveWorkMode() == LA_WORK_DEVICE_RAM)
        PollDeviceRam();
    else if (ActiveWorkMode() == LA_WORK_PC_RAM)
        PollReadThread();
    else if (ActiveWorkMode() == LA_WORK_PC_DISK)
        PollLogger();
    m_fPolling = false;
}

// Shown once per run; RunCapture clears the flag. The flag is set before the box opens, since the
// box runs an event loop in which this could be reached again.
void ZUV_LaCapture::ShowDeviceFailed()
{
    if (m_fDeviceFailedShown)
        return;
    m_fDeviceFailedShown = true;
    QMessageBox box(QMessageBox::Warning, tr("Device failed"),
                    tr("Detecting device memory status failed, please contact your sales for detail information!"),
                    QMessageBox::Ok, m_pWindow ? m_pWindow->DialogParent() : nullptr);
    QFont font("Arial");
    font.setPointSize(9);
    box.setFont(font);
    modalDialogs().execMessageBox(box);
}

// One poll of a device-memory capture: asks the instruments for their state, notes the trigger
// address when they are done and reports progress. Which status is read depends on the capture:
// the firmware block for logic only, and one of two layouts of the status record with analog
// channels.
void ZUV_LaCapture::PollDeviceRam()
{
    double p = 1.0;
    int f = kFlagReading;
    const bool absent = m_uiSlot[0] == kNoSlot || !m_pWindow || !m_pWindow->IsDeviceConnected();
    if (absent) {
        m_u64BytesReceived = static_cast<uint64_t>(m_i64MemoryDepth);
        m_fDataReady = true;
    } else if (!m_fDataReady && IsDemoInstrument()) {
        // A demo instrument has no memory status to poll: its capture is there at once.
        if (!ReadDemoWords()) {
            emit UpdateCaptureProgress(0.0, f);
            return;
        }
    } else if (!m_fDataReady) {
        // Starts as true and is cleared by any instrument that is still busy, so the slowest one
        // decides. An instrument without a slot is skipped and does not hold the others up.
        bool ready = true;
        const int extra = (Transitional() ? kFlagTransitional : 0) | (m_fRunning ? 0 : kFlagStopRequested);
        for (int k = 0; k < m_iDevCnt; ++k) {
            if (m_uiSlot[k] == kNoSlot)
                continue;
            if (m_iDsoSel == 0) {
                uint8_t info[kFwInfoSize];
                if (ReadFwInfo(k, info)) {
                    const uint32_t status = U32(info, 56);
                    // The trigger time is the moment of the first poll that sees the trigger, so
                    // it can be late by a poll interval.
                    if (m_u64TrigTime == 0 && (status & (1u << 18)))
                        m_u64TrigTime = NowMs();
                    const bool memoryGood = (U32(info, 88) & 0x20) != 0;
                    // Failed memory also counts as finished. The run then ends with a message
                    // instead of polling without end.
                    if ((info[48] & 1) || !memoryGood) {
                        m_u64RingStart = m_u64RingEnd = 0;
                        m_u64BytesReceived = 0;
                        m_u64RingThird = 50;
                        const int64_t P = static_cast<int64_t>(m_Trig.triggerPosition);
                        if (P > 0 && P < 100) {
                            const int64_t mib = m_i64MemoryDepth / 1024 / 1024;
                            // The trigger clocks before the trigger, counted in the sample words
                            // the memory holds and the conversion reads: fewer channels than the
                            // word's samples have room for still take a whole sample each.
                            const int64_t clocks = ZUV_LaConvertWfmThread::ClocksPer16Bytes(
                                static_cast<uint64_t>(m_i64SampleRate), IsWideDataMode(), m_iChWidth);
                            // Turns the part of the memory before the trigger into sample clocks.
                            // With 256 MiB and position 50, 134,217,728 bytes are 8,388,608 units
                            // of 16 bytes; at 8 clocks per unit that is 67,108,864, to which the
                            // instrument's fine count is added. Multiplying before dividing by 100
                            // keeps the percentage exact, and 64-bit values are needed because the
                            // product exceeds 32 bits.
                            m_iTrigAddr[k] = static_cast<int32_t>((mib * P) * 1048576 / 100 / 16 * clocks
                                                                  + info[57] * SamplesPerClock(m_i64SampleRate));
                            m_iTrigByte[k] = info[56];
                        } else {
                            m_iTrigAddr[k] = -1;
                            m_iTrigByte[k] = -1;
                        }
                        if (k == 0)
                            f = 0;
                    } else {
                        ready = false;
                        if (k == 0)
                            f = InfoBlockState(status) | extra;
                    }
                    if (k == 0)
                        p = static_cast<double>(U32(info, 40)) * 16.0 / static_cast<double>(m_i64MemoryDepth);
                    if (!memoryGood)
                        ShowDeviceFailed();
                }
            } else if (m_fSeries) {
                uint8_t s[kStatusRecordSize] = {};
                if (AnalyserPort::paGetInfo(m_uiSlot[k], 24, s)) {
                    const uint32_t w8 = U32(s, 8);
                    if (w8 & 0x7FFFF) {
                        m_u64RingStart = m_u64RingEnd = m_u64BytesReceived = m_u64RingThird = 0;
                        m_iTrigAddr[k] = m_iTrigByte[k] = -1;
                        p = 1.0;
                    } else {
                        ready = false;
                        const uint32_t w24 = U32(s, 24), w20 = U32(s, 20);
                        const double mem = static_cast<double>(m_i64MemoryDepth);
                        // The two words count memory still to be filled. Values from 0xFFFFFFF0 up
                        // are not counts and are left out, as they would push the progress far
                        // below zero.
                        p = 1.0 - (w24 < 0xFFFFFFF0u ? w24 / mem : 0.0) - (w20 < 0xFFFFFFF0u ? w20 / mem : 0.0);
                        f = ((w8 & (1u << 29)) ? 9 : (w8 & (1u << 30)) ? 8 : 7) | (m_fRunning ? 0 : kFlagStopRequested);
                    }
                }
            } else {
                uint8_t s32[kStatusRecordSize] = {};
                if (AnalyserPort::paGetInfo(m_uiSlot[k], 24, s32)) {
                    const uint32_t s = U32(s32, 12);
                    if (s & 0x8000u) {
                        m_u64RingStart = m_u64RingEnd = m_u64BytesReceived = m_u64RingThird = 0;
                        m_iTrigAddr[k] = m_iTrigByte[k] = -1;
                    } else {
                        ready = false;
                        int state = 7;
                        if (s & 0x80000000u) {
                            const int64_t P = static_cast<int64_t>(m_Trig.triggerPosition);
                            // The number of 32 KiB blocks expected after the trigger, less one:
                            // 256 MiB with position 50 gives 4096 - 1 = 4095. State 9 is reported
                            // once the remaining count has dropped below that, and state 8 until
                            // then.
                            const int64_t T = ((100 - P) * m_i64MemoryDepth / 100) / 32768 - 1;
                            state = static_cast<int64_t>(s & 0xFFFF) + 1 < T ? 9 : 8;
                        }
                        f = state | (m_fRunning ? 0 : kFlagStopRequested);
                        if (k == 0) {
                            const int64_t hi = static_cast<int32_t>(s) >= 0 ? (s >> 16) : 0;
                            const int64_t lo = (s & 0x8000u) ? 0 : (s & 0xFFFF);
                            // Both halves count blocks of 32 KiB still to be filled, and their sum
                            // gives the share that is missing. The upper half is ignored once its
                            // top bit is set, because that bit reports a state and is not part of
                            // the count.
                            p = 1.0 - static_cast<double>((hi + lo) * 32768) / static_cast<double>(m_i64MemoryDepth);
                        }
                    }
                }
            }
            // ReadFwInfo raises this counter each time it gets an invalid block. Above 4 the
            // instrument is given up: its slot is cleared, so later calls leave it out, and the
            // window is told.
            if (m_iInfoRetries[k] > 4) {
                m_uiSlot[k] = kNoSlot;
                emit sig_ResetDevice();
            }
        }
        m_fDataReady = ready;
        if (!ready) {
            emit UpdateCaptureProgress(p, f);
            return;
        }
    }
    // Data ready. Without a stacked oscilloscope to wait for, the poll that finds the data
    // ready reports it and the next one starts the conversion.
    p = 1.0;
    f = kFlagReading;
    // The timer stops before the conversion starts, so no later poll can start a second one.
    if (m_fScopeDone) {
        m_StatusTimer.stop();
        m_fRunning = false;
        emit UpdateCaptureProgress(p, kFlagReading);
        StartConversion();
        return;
    }
    WaitForScope(&p, &f);
    emit UpdateCaptureProgress(p, f);
}

// One poll of a stream. The read thread's status 1, 2 and 3 become the states 7, 8 and 9, and 4 or
// 5 mean that it has ended. The ring positions are then fetched for ReadCaptureData and the
// conversion.
void ZUV_LaCapture::PollReadThread()
{
    const uint32_t slot = m_uiSlot[0];
    int f = 0;
    if (slot == kNoSlot) {
        m_u64BytesReceived = static_cast<uint64_t>(m_i64MemoryDepth);
        m_fDataReady = true;
        f = kFlagStream;
    } else if (!m_fDataReady) {
        uint64_t received = 0;
        const uint32_t st = AnalyserPort::paReadThreadStatus(slot, &received);
        m_u64BytesReceived = received;
        // Worked out before the switch below, from what earlier polls recorded. The first poll in
        // status 3 starts the stopwatch, and a later one can find the length exceeded and call the
        // window's stop.
        const bool timedStop = m_fTimedCapture && m_fTriggered && m_i64TrigStopwatchStart >= 0
                               && programClock().elapsedMs() - m_i64TrigStopwatchStart > m_iTimedLength;
        switch (st) {
        case 1: f = 7; break;
        case 2: f = 8; break;
        case 3:
            if (m_u64TrigTime == 0)
                m_u64TrigTime = NowMs();
            if (!m_fTriggered) {
                m_i64TrigStopwatchStart = programClock().elapsedMs();
                m_fTriggered = true;
            }
            if (timedStop && m_pWindow)
                m_pWindow->onStopCapture();
            f = 9;
            break;
        case 4:
        case 5:
            m_fReadStatus5 = st == 5;
            if (m_u64TrigTime == 0)
                m_u64TrigTime = NowMs();
            AnalyserPort::paReadThreadInfo(slot, &m_u64RingStart, &m_u64RingEnd, &m_u64RingThird);
            AnalyserPort::paStop(slot);
            m_fDataReady = true;
            f = 0;
            break;
        default: f = 0; break;
        }
        if (Transitional())
            f |= kFlagTransitional;
        if (!m_fRunning && f >= 7)
            f |= kFlagStopRequested;
    }
    // Progress is measured against the ring when there is one; without an instrument no ring was
    // sized and the memory depth stands in.
    const double size = m_i64BufferSize > 0 ? static_cast<double>(m_i64BufferSize) : static_cast<double>(m_i64MemoryDepth);
    const double progress = static_cast<double>(m_u64BytesReceived) / size;
    if (m_fDataReady) {
        if (m_fScopeDone) {
            m_StatusTimer.stop();
            m_fRunning = false;
            emit UpdateCaptureProgress(progress, kFlagStream);
            StartConversion();
            return;
        }
        double p = progress;
        WaitForScope(&p, &f);
        emit UpdateCaptureProgress(p, f);
        return;
    }
    emit UpdateCaptureProgress(progress, f);
}

// Reads an instrument's information block into a buffer of kFwInfoSize bytes and tells whether it
// can be used. Invalid blocks are counted per instrument, and a valid one resets the count.
bool ZUV_LaCapture::ReadFwInfo(int index, uint8_t *block)
{
    std::memset(block, 0, kFwInfoSize);
    AnalyserPort::laReadFWInfo(m_uiSlot[index], block, kFwInfoSize);
    // If the first 512 bytes do not begin with the magic word, the second half is moved to the
    // front and tried instead.
    if (U32(block, 0) != kFwInfoMagic)
        std::memmove(block, block + 512, 512);
    if (keyboardModifiers().held() & Qt::ControlModifier)
        WriteFwInfoDump(block, kFwInfoSize);
    if (m_iInfoRetries[index] < 5) {
        // All of the first eight words must hold the magic word. A partly transferred block fails
        // here and is read again at the next poll.
        for (int i = 0; i < 8; ++i) {
            if (U32(block, 4 * i) != kFwInfoMagic) {
                ++m_iInfoRetries[index];
                return false;
            }
        }
        m_iInfoRetries[index] = 0;
        return true;
    }
    // After five invalid reads the block is made to look finished: PollDeviceRam takes this bit as
    // the end of the capture. The end position of 0 makes ReadDeviceRam hand out nothing, so a
    // dead instrument cannot hold the run.
    block[48] |= 1;
    m_i64EndPos[index] = 0;
    return true;
}

// ---- Reading ---------------------------------------------------------------------------------

// Steps 1 to 4 and 7 of a device-memory read for one instrument; with the synchronous clock
// markers of instrument 0 when asked.
bool ZUV_LaCapture::ReadDeviceRam(int index, char *buffer, quint64 *len, bool syncClock)
{
    const uint32_t slot = m_uiSlot[index];
    if (slot == kNoSlot) {
        *len = 0;
        return false;
    }
    // E is where a stopped capture ends, and Q is how far this instrument has been read. E limits
    // the read once a stop was requested; before that the full memory depth does. An end of 0
    // blocks reading in either case.
    const int64_t E = m_i64EndPos[index];
    const int64_t Q = m_i64ReadPos[index];
    if (((E != -1 && m_fStopRequested) || E == 0) && Q >= E) {
        *len = 0;
        return false;
    }
    const int64_t C = (E != -1 && m_fStopRequested) ? E : m_i64MemoryDepth;
    const int64_t R = C - Q;
    uint64_t want = *len;
    bool last = false;
    if (R < static_cast<int64_t>(want)) {
        // With 1500 bytes left the request becomes 2048, while the limits further down still hand
        // out just 1500.
        want = static_cast<uint64_t>(std::max<int64_t>(R, 0) + 1023) / 1024 * 1024;
        last = true;
    }
    // The last read rounds up to 1024 bytes; more than the caller's room goes into a scratch
    // block, and only what fits is handed out.
    std::vector<char> scratch;
    char *target = buffer;
    if (want > *len) {
        scratch.assign(static_cast<size_t>(want), 0);
        target = scratch.data();
    }
    int32_t n = 0;
    // laRead takes a signed 32-bit length, and 0x7FFFFC00 is the largest multiple of 1024 that
    // fits. A negative result is taken as 0 bytes.
    if (want > 0)
        n = std::max(0,
                     AnalyserPort::laRead(slot, target, static_cast<int32_t>(std::min<uint64_t>(want, 0x7FFFFC00u))));
    bool more = n > 0 && !m_fDrain;
    uint64_t given = static_cast<uint64_t>(n);
    if (syncClock && m_i32ClockMode >= 3 && n > 0) {
        int64_t m = 0;
        bool found = false;
        // The start marker is searched once, in the first 80 bytes of the first read, and the data
        // begins right after it. If it is not there, m stays 0 and nothing is cut off the front.
        if (!m_fMarkerFound) {
            for (int off = 0; off <= 76 && off + 4 <= n; off += 4)
                if (qFromLittleEndian<quint32>(target + off) == 0x29993275u)
                    m = 4 + off;
            m_fMarkerFound = true;
            found = true;
        }
        int64_t e = n, c = 0;
        if (last) {
            // The last read is searched for the end marker, whose two 16-bit halves can appear in
            // either order. The first whole marker sets the end, and in the swapped order the two
            // bytes before it are cut as well. The search stops at the second mark.
            int marks = 0;
            bool pending = false;
            for (int64_t off = 0; off < n - 4 && marks < 2; off += 4) {
                const uint32_t w = qFromLittleEndian<quint32>(target + off);
                const uint32_t hi = w >> 16, lo = w & 0xFFFF;
                if (hi == 0x2330 && lo == 0x2454) {
                    if (marks++ == 0)
                        e = off;
                } else if (lo == 0x2330) {
                    if (hi == 0x2454) {
                        if (marks++ == 0) {
                            e = off;
                            c = -2;
                        }
                    }
                    pending = true;
                } else if (hi == 0x2454 && pending) {
                    ++marks;
                    pending = false;
                }
            }
            more = false;
        }
        if (found || last) {
            // Moves the samples between the markers to the front. An end at or before the start
            // gives a length of 0, not a negative one.
            if (e > m)
                std::memmove(target, target + m, static_cast<size_t>(e - m));
            given = static_cast<uint64_t>(std::max<int64_t>(0, e - m + c));
        }
    }
    given = std::min<uint64_t>(given, static_cast<uint64_t>(std::max<int64_t>(R, 0)));
    given = std::min<uint64_t>(given, *len);
    if (target != buffer)
        std::memcpy(buffer, target, static_cast<size_t>(given));
    *len = given;
    m_i64ReadPos[index] = std::min<int64_t>(C, Q + static_cast<int64_t>(given));
    if (last)
        more = false;
    // True while bytes remain before the limit. An empty read, a drain or the last block ends the
    // reading, so the conversion thread's loop cannot go on for ever.
    return more && m_i64ReadPos[index] < C;
}

namespace {

// Drops whole 16-byte units of leading zeros (at most 80 bytes looked at) from a read.
uint64_t SkipLeadingZeros(char *buffer, uint64_t n)
{
    // Whole units of 16 bytes are dropped so that the sample words keep their alignment: 37
    // leading zeros remove 32 bytes and leave 5.
    uint64_t z = 0;
    while (z < n && z < 80 && buffer[z] == 0)
        ++z;
    const uint64_t drop = z / 16 * 16;
    if (drop > 0)
        std::memmove(buffer, buffer + drop, static_cast<size_t>(n - drop));
    return n - drop;
}

} // namespace

// Starting and polling must ask this and not m_iLaWorkMode, which keeps the chosen storage mode.
int ZUV_LaCapture::ActiveWorkMode() const
{
    // A demo instrument has nothing to stream: its one block is read as device memory.
    return IsDemoInstrument() && m_iLaWorkMode == LA_WORK_PC_RAM ? LA_WORK_DEVICE_RAM : m_iLaWorkMode;
}

bool ZUV_LaCapture::IsDemoInstrument() const
{
    return m_uiSlot[0] != kNoSlot && m_pWindow && m_pWindow->SerialText(0).isEmpty() && m_iDevCnt <= 1;
}

// Fetches the whole demo block at once and marks the data ready. From then on ReadCaptureData
// serves the bytes from m_DemoWords and asks the instrument for no more.
bool ZUV_LaCapture::ReadDemoWords()
{
    // The run time hands a running demo instrument its whole demo block on every read.
    constexpr int32_t kDemoReadBytes = 64 * 1024 * 1024;
    std::vector<char> words(static_cast<size_t>(kDemoReadBytes));
    const uint32_t slot = m_uiSlot[0];
    if (m_fSeries && m_iDsoSel != 0) {
        // The series' demo is converted as logic trace words: read from the logic mode, not
        // from the mixed-signal modes' frames.
        AnalyserPort::selectProtocol(slot, 2230);
        AnalyserPort::laRun(slot);
    }
    int32_t n = AnalyserPort::laReadSRAM(slot, words.data(), kDemoReadBytes);
    if (n <= 0) {
        // The pack keeps demo words with the window's own mode, not with the storage variants
        // the start selected: select it and read again.
        AnalyserPort::selectProtocol(slot, m_iUniqueID);
        AnalyserPort::laRun(slot);
        n = AnalyserPort::laReadSRAM(slot, words.data(), kDemoReadBytes);
    }
    // Nothing is marked ready, so the next poll tries again.
    if (n <= 0)
        return false;
    words.resize(static_cast<size_t>(n));
    m_DemoWords = std::move(words);
    m_DemoReadPos = 0;
    m_u64BytesReceived = static_cast<uint64_t>(n);
    m_fDataReady = true;
    return true;
}

// Serves the conversion thread from the first source that applies: the log, the demo words, device
// memory or the stream ring. Each call moves a read position on, so the bytes come once and in
// order, and *len returns what was given.
bool ZUV_LaCapture::ReadCaptureData(char *buffer, quint64 *len)
{
    if (!buffer || !len)
        return false;
    if (IsLoggerMode())
        return ReadLogData(buffer, len);
    if (!m_DemoWords.empty()) {
        const size_t left = m_DemoWords.size() - std::min(m_DemoReadPos, m_DemoWords.size());
        const size_t n = std::min<size_t>(left, static_cast<size_t>(*len));
        std::memcpy(buffer, m_DemoWords.data() + m_DemoReadPos, n);
        m_DemoReadPos += n;
        *len = n;
        emit UpdateCaptureProgress(static_cast<double>(m_DemoReadPos) / static_cast<double>(m_DemoWords.size()),
                                   kFlagReading);
        return m_DemoReadPos < m_DemoWords.size();
    }
    if (m_iLaWorkMode == LA_WORK_DEVICE_RAM) {
        const bool more = ReadDeviceRam(0, buffer, len, true);
        // Applied once, to the first read that has data. The position goes back by the dropped
        // bytes, so it counts what was handed out. Clock modes from 3 up are cut at their markers
        // instead.
        if (m_i32ClockMode < 3 && m_fSkipLeadingZeros && *len > 0) {
            const uint64_t kept = SkipLeadingZeros(buffer, *len);
            m_i64ReadPos[0] -= static_cast<int64_t>(*len - kept);
            *len = kept;
            m_fSkipLeadingZeros = false;
        }
        const int64_t C = (m_i64EndPos[0] != -1 && m_fStopRequested) ? m_i64EndPos[0] : m_i64MemoryDepth;
        emit UpdateCaptureProgress(C > 0 ? static_cast<double>(m_i64ReadPos[0]) / static_cast<double>(C) : 1.0, kFlagReading);
        return more;
    }
    if (m_iLaWorkMode != LA_WORK_PC_RAM) {
        *len = 0;
        return false;
    }
    // The stream ring: its own bytes, bounded by the buffer the read thread filled.
    const uint64_t U = std::min<uint64_t>(m_u64UsableBufferSize, m_CaptureBuffer.size());
    uint64_t S = std::min<uint64_t>(m_u64RingStart, U);
    const uint64_t N = std::min<uint64_t>(m_u64RingEnd, U);
    uint64_t Q = static_cast<uint64_t>(m_i64ReadPos[0]);
    uint64_t given = 0;
    bool more = false;
    // An end below the start means that the ring has wrapped: the oldest bytes run from S to the
    // end and go on at offset 0 up to N. With a ring of 1000, start 700 and end 200, positions 0
    // to 299 come from offset 700 on and 300 to 499 from offset 0. A read stops at the seam, and
    // the next call continues behind it.
    if (N < S && m_u64BytesReceived != 0) {
        if (Q < U - S) {
            given = std::min<uint64_t>(*len, U - S - Q);
            std::memcpy(buffer, m_CaptureBuffer.data() + S + Q, static_cast<size_t>(given));
            more = true;
        } else {
            const uint64_t total = N + U - S;
            given = Q < total ? std::min<uint64_t>(*len, total - Q) : 0;
            std::memcpy(buffer, m_CaptureBuffer.data() + (Q - (U - S)), static_cast<size_t>(given));
            more = given > 0;
        }
    } else {
        uint64_t remaining = N > Q + S ? N - Q - S : 0;
        if (m_fSkipLeadingZeros && remaining > 0) {
            uint64_t z = 0;
            while (z < remaining && z < 80 && m_CaptureBuffer[static_cast<size_t>(S + Q + z)] == 0)
                ++z;
            // Here the start of the ring is moved and stored, since later calls add the read
            // position to it. The device-memory path corrects the position instead.
            S += z / 16 * 16;
            m_u64RingStart = S;
            remaining = N > Q + S ? N - Q - S : 0;
            m_fSkipLeadingZeros = false;
        }
        given = std::min<uint64_t>(*len, remaining);
        std::memcpy(buffer, m_CaptureBuffer.data() + S + Q, static_cast<size_t>(given));
        more = given > 0;
    }
    m_i64ReadPos[0] += static_cast<int64_t>(given);
    *len = given;
    return more;
}

// The read for stacked captures, where each instrument has its own position. Synchronous clock
// markers are not looked for here. A wrong index or another storage mode gives a length of 0 and
// false.
bool ZUV_LaCapture::ReadDeviceData(int index, char *buffer, quint64 *len)
{
    if (IsLoggerMode() && index == 0 && buffer && len)
        return ReadLogData(buffer, len);
    if (!buffer || !len || index < 0 || index >= kMaxDevices || m_iLaWorkMode != LA_WORK_DEVICE_RAM) {
        if (len)
            *len = 0;
        return false;
    }
    bool more = ReadDeviceRam(index, buffer, len, false);
    // The flag stays set until the last instrument has delivered data, so the instruments before
    // it get their leading zeros removed as well.
    if (m_fSkipLeadingZeros && *len > 0) {
        const uint64_t kept = SkipLeadingZeros(buffer, *len);
        m_i64ReadPos[index] -= static_cast<int64_t>(*len - kept);
        *len = kept;
        if (index == m_iDevCnt - 1)
            m_fSkipLeadingZeros = false;
    }
    // Progress follows instrument 0 alone; reports from several instruments would make the bar
    // jump back.
    if (index == 0) {
        const int64_t C = (m_i64EndPos[0] != -1 && m_fStopRequested) ? m_i64EndPos[0] : m_i64MemoryDepth;
        emit UpdateCaptureProgress(C > 0 ? static_cast<double>(m_i64ReadPos[0]) / static_cast<double>(C) : 1.0, kFlagReading);
    }
    return more;
}

void ZUV_LaCapture::ReportReadDone() { emit UpdateCaptureProgress(1.0, kFlagStream); }

// ---- Stopping --------------------------------------------------------------------------------

void ZUV_LaCapture::StopCapture()
{
    // A log is stopped through its status dialog's button, as the user would.
    if (IsLoggerMode() && m_fRunning) {
        if (m_pLogStatus)
            m_pLogStatus->PressStop();
        else
            onLaLogStop();
        return;
    }
    // Repeated stops go further each time. The first asks the instruments to finish and leaves the
    // timer polling, so what was captured is still converted. A second one, once the data is
    // ready, sets the drain flag and breaks the reading off; before that it halts the instruments
    // directly if analog channels go to device memory.
    if (!m_fRunning) {
        if (m_fStopRequested && m_fDataReady) {
            if (m_fDrain)
                return;
            m_fDrain = true;
            StopTimers();
            emit UpdateCaptureProgress(0.0, kFlagFinished);
            emit ClearRunning();
            return;
        }
        if (m_fStopRequested) {
            if (m_iLaWorkMode == LA_WORK_DEVICE_RAM && m_iDsoSel != 0) {
                for (int k = 0; k < m_iDevCnt; ++k)
                    AnalyserPort::laStopEx(m_uiSlot[k]);
                StopTimers();
                emit UpdateCaptureProgress(0.0, kFlagFinished);
                emit ClearRunning();
            }
            return;
        }
    } else if (m_uiSlot[0] == kNoSlot) {
        StopTimers();
        m_fRunning = false;
        StartConversion();
    } else {
        // The flags are set before the trigger is forced, because ReadDeviceRam honours the end
        // position found by ForceTrigger only with a stop requested.
        m_u64StopTime = NowMs();
        m_fStopRequested = true;
        m_fRunning = false;
        if (m_iLaWorkMode == LA_WORK_DEVICE_RAM)
            ForceTrigger();
        else if (m_iLaWorkMode == LA_WORK_PC_RAM)
            AnalyserPort::paReadThreadStatus(m_uiSlot[0], nullptr);
    }
    // Leaves less patience after a stop: with the counter at 3, two more invalid information
    // blocks reach 5 and the instrument is given up.
    for (int k = 0; k < m_iDevCnt; ++k) {
        m_iInfoRetries[k] += 3;
        if (m_uiSlot[k] != kNoSlot)
            AnalyserPort::paSetWatchDog(m_uiSlot[k], 1);
    }
}

// Makes the instruments finish without their trigger. For logic captures it first notes how much
// each has written, since the memory behind that point holds nothing of this run. With analog
// channels no end position is recorded.
void ZUV_LaCapture::ForceTrigger()
{
    if (m_iDsoSel != 0) {
        for (int k = 0; k < m_iDevCnt; ++k)
            AnalyserPort::laEnableForceTrig(m_uiSlot[k]);
        AnalyserPort::laSetTrigState(m_uiSlot[0], 1);
    } else {
        for (int i = 0; i < m_iDevCnt; ++i) {
            uint8_t info[kFwInfoSize];
            if (ReadFwInfo(i, info)) {
                // The block counts units of 16 bytes, and the margin moves the end from there.
                // Normally it goes back by 80 bytes, so 1000 units end at 15,920. Synchronous
                // clocks add 4096 bytes and transitional captures a tenth of the depth plus 15.
                // The result never exceeds the memory depth.
                int64_t margin = -80;
                if (m_i32ClockMode >= 3)
                    margin = 4096;
                else if (Transitional())
                    margin = static_cast<int64_t>(static_cast<double>(m_i64MemoryDepth) * 0.1 + 15);
                m_i64EndPos[i] = std::min<int64_t>(static_cast<int64_t>(U32(info, 40)) * 16 + margin, m_i64MemoryDepth);
            }
            for (int k = m_iDevCnt - 1; k >= 0; --k)
                AnalyserPort::laSetTrigState(m_uiSlot[k], 1);
        }
    }
    programClock().sleepMs(100);
}

// Empties the instruments' memory after a reading that was broken off; without the drain flag it
// returns at once. Unread data would otherwise still be waiting in the instrument.
void ZUV_LaCapture::ForceStopClearDRAM()
{
    static const char kTrace[] = "ZUV_LaCapture::ForceStopClearDRAM";
    TraceLine(kTrace, 2010);
    if (!m_fDrain)
        return;
    std::vector<char> buffer(static_cast<size_t>(kWorkBufferSize));
    TraceLine(kTrace, 2017);
    for (int k = 0; k < m_iDevCnt; ++k) {
        TraceLine(kTrace, 2020);
        if (m_uiSlot[k] == kNoSlot)
            continue;
        // Reads until the instrument returns nothing or an error, and throws the bytes away.
        while (AnalyserPort::laRead(m_uiSlot[k], buffer.data(), static_cast<int32_t>(kWorkBufferSize)) > 0)
            TraceLine(kTrace, 2025);
        TraceLine(kTrace, 2025);
    }
    TraceLine(kTrace, 2028);
    buffer.clear();
    buffer.shrink_to_fit();
    TraceLine(kTrace, 2030);
}

// While the flag is set StartConversion returns at once, so a poll that still finds data starts no
// conversion.
void ZUV_LaCapture::AbortCapture(bool flag)
{
    m_fAbort = flag;
    if (m_uiSlot[0] == kNoSlot || !m_fRunning || AnalyserPort::paReadThreadStatus(m_uiSlot[0], nullptr) != 0)
        StopTimers();
}

// ---- Analog calibration ----------------------------------------------------------------------

QString ZUV_LaCapture::CabInfoFileName(const QString &serial)
{
    // Replaces every character outside A-Z, a-z, 0-9, '-' and '_', since a serial can hold
    // characters that are not allowed in a file name: "AB/12 x" gives CabInfo_AB_12_x.kzr.
    QString safe;
    for (const QChar c : serial) {
        const ushort u = c.unicode();
        const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '_';
        safe += keep ? c : QChar('_');
    }
    return "CabInfo_" + safe + ".kzr";
}

void ZUV_LaCapture::LoadAnalogCabInfoFile(uint8_t *record, int index)
{
    if (!record)
        return;
    // Cleared first, so a missing folder, window or file leaves zeros. Callers recognise those by
    // the absent marker byte and apply no correction.
    std::memset(record, 0, kAnalogCabInfoSize);
    const QString documents = resolveDocumentFolder();
    if (documents.isEmpty() || !m_pWindow)
        return;
    EnvSettingsFile file;
    if (file.preparePath(documents + "/Mirel/ZUV/" + CabInfoFileName(m_pWindow->SerialText(index)), 1) != 0)
        return;
    file.readBytes("ANALOG_CABINFO1", record, kAnalogCabInfoSize);
}

// ---- Conversion ------------------------------------------------------------------------------

void ZUV_LaCapture::ConfigureConversion(ZUV_LaConvertWfmThread &thread)
{
    // Copies everything the thread needs into one setup before it starts, so later changes to the
    // settings do not reach a running conversion. The sample buffer is the exception: it is passed
    // as a pointer and must stay unchanged until the thread is done.
    ZUV_LaConvertWfmThread::Setup s;
    s.series = m_fSeries;
    s.dataBuffer = reinterpret_cast<char *>(m_CaptureBuffer.data());
    s.dataBufferSize = m_CaptureBuffer.size();
    s.validBytes = m_u64BytesReceived;
    s.memoryDepth = static_cast<uint64_t>(m_i64MemoryDepth);
    s.ringSize = m_u64UsableBufferSize;
    s.ringStart = m_u64RingStart;
    s.ringEnd = m_u64RingEnd;
    s.triggerOffset = m_u64RingThird;
    s.lists = m_pCaptureLists;
    s.source = this;
    s.logicMask = m_iLASel;
    s.analogMask = AnalogMask();
    s.analogRate = m_i64DsoSampleRate;
    s.inputOptions = m_ui32ZuvWorkMode;
    s.sampleWidth = m_iChWidth;
    s.transitional = Transitional();
    // A demo instrument (connected, without a serial) delivers its pack's trace words.
    s.demo = m_uiSlot[0] != kNoSlot && m_pWindow && m_pWindow->SerialText(0).isEmpty();
    s.everySample = m_i32ClockMode != 0;
    s.clock6 = m_i32ClockMode == 6 && m_fClock6;
    s.wideWords = IsWideDataMode();
    uint64_t rate = static_cast<uint64_t>(m_i64SampleRate);
    // With an external clock the entered frequency replaces the sample rate. Each unit step is a
    // factor of 1000: 25 with unit 2 gives 25,000,000 Hz.
    if (m_i32ClockMode != 0 && !Transitional() && m_dbExtClk != 0.0) {
        double hz = m_dbExtClk;
        for (int i = 0; i < m_iExtClkUnit; ++i)
            hz *= 1000.0;
        rate = static_cast<uint64_t>(hz);
    }
    s.sampleRate = rate;
    s.workMode = m_iLaWorkMode;
    s.deviceCount = m_iDevCnt;
    if (m_iLaWorkMode == LA_WORK_PC_RAM && m_u64UsableBufferSize > 0 && m_Trig.trigType != 0) {
        // A stream's trigger is where the read thread saw it in the ring: counted from the oldest
        // byte kept, in samples of the bits the conversion reads them at (a nibble each at 2 GHz,
        // where a clock's eight samples share a word), then in trigger-clock periods.
        const uint64_t U = m_u64UsableBufferSize;
        // The distance from the oldest byte to the trigger, going round the ring. With a ring of
        // 1000, start 700 and trigger 100 it is 400 bytes, or 200 samples of 16 bits. Adding U
        // before the subtraction keeps the unsigned value from wrapping below zero.
        const uint64_t bytes = (m_u64RingThird % U + U - m_u64RingStart % U) % U;
        const int64_t k = std::max<int64_t>(1, m_i64SampleRate / jx::triggers::RoundSampleRate(m_i64SampleRate));
        const int bits = ZUV_LaConvertWfmThread::SampleBits(static_cast<uint64_t>(m_i64SampleRate), IsWideDataMode(),
                                                            m_iChWidth);
        m_iTrigAddr[0] = static_cast<int32_t>(bytes * 8 / static_cast<uint64_t>(bits) / static_cast<uint64_t>(k));
        m_iTrigByte[0] = 0;
    }
    for (int k = 0; k < kMaxDevices; ++k) {
        s.trigBase[k] = m_iTrigAddr[k];
        s.trigSub[k] = m_iTrigByte[k];
        // Reading starts again from the first byte; the reads of the conversion thread move these
        // positions on.
        m_i64ReadPos[k] = 0;
        if (k >= m_iDevCnt || m_fSeries)
            continue;
        uint8_t *cal = s.calibration[k];
        if (m_uiSlot[k] == kNoSlot || !AnalyserPort::laReadEEPAnalogCabInfo(m_uiSlot[k], cal, kAnalogCabInfoSize))
            std::memset(cal, 0, kAnalogCabInfoSize);
        CompleteAnalogCabInfo(cal);
        LoadAnalogCabInfoFile(s.correction[k], k);
    }
    if (s.demo && s.analogMask != 0 && !s.series && !m_DemoWords.empty()) {
        // A demo instrument's mixed-signal modes hand out the frame stream their stream to PC
        // memory delivers: the block is one pass of the ring, triggered where the trigger
        // position puts it.
        const uint64_t n = FramedBytes(m_DemoWords, ZuvFrameBits(m_iLASel, s.analogMask, m_i64SampleRate, m_i64DsoSampleRate) / 4);
        // The thread reads m_DemoWords directly from here on. on_ThreadFinish is what releases the
        // vector, after the conversion.
        s.dataBuffer = m_DemoWords.data();
        s.dataBufferSize = s.validBytes = s.ringSize = s.ringEnd = n;
        s.ringStart = 0;
        s.triggerOffset = n * static_cast<uint64_t>(TriggerPercent()) / 100;
        s.workMode = LA_WORK_PC_RAM;
    }
    if (m_fSeries)
        for (int ch = 0; ch < 32; ++ch) {
            const SeriesCal c = SeriesChannelCal(ch);
            s.seriesCal[ch] = {c.gain, c.zero, c.offset, c.probe, c.flags};
        }
    thread.Configure(s);
}

void ZUV_LaCapture::StartConversion()
{
    if (m_fAbort)
        return;
    // Without a buffer or lists to fill there is nothing to convert. The end signals are still
    // sent, because the window began a run and would otherwise wait for its end.
    if (m_CaptureBuffer.empty() || !m_pCaptureLists) {
        emit UpdateCaptureProgress(0.0, kFlagFinished);
        emit ClearRunning();
        return;
    }
    // The object is configured and connected before start(), so no signal can be missed. It
    // deletes itself once finished, while Done leads to on_ThreadFinish for the cleanup.
    auto *thread = new ZUV_LaConvertWfmThread;
    ConfigureConversion(*thread);
    connect(thread, &ZUV_LaConvertWfmThread::UpdateTrigPos, this, &ZUV_LaCapture::on_UpdateTrigPos);
    connect(thread, &ZUV_LaConvertWfmThread::Done, this, &ZUV_LaCapture::on_ThreadFinish);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_pThread = thread;
    thread->start(QThread::InheritPriority);
}

void ZUV_LaCapture::BuildOverview()
{
    if (!m_pCaptureLists)
        return;
    // Lists that cannot be made readable (their files could not be mapped) have no overview.
    const bool readable = m_pCaptureLists->PrepareForRead();
    // While a file is loading the lists are still made readable above, but the overview is left to
    // the loader. AfterLoad adds the analog envelopes.
    if (m_fLoading)
        return;
    if (m_pOverview && readable)
        m_pOverview->Build(*m_pCaptureLists);
    BuildAnalogEnvelopes();
}

void ZUV_LaCapture::AfterLoad()
{
    // The view's loader made the lists readable and built the logic overview; the series'
    // envelopes are the engine's.
    BuildAnalogEnvelopes();
}

void ZUV_LaCapture::BuildAnalogEnvelopes()
{
    // The series' analog channels: the highest and lowest sample of every block of 10,000.
    if (!m_pAnalogLists || !m_pSeriesAnalog)
        return;
    m_pAnalogLists->reset(m_iSeriesAnalogCount);
    constexpr size_t kBlock = CaptureSummary::kBlockEntries;
    for (int ch = 0; ch < m_iSeriesAnalogCount; ++ch) {
        const std::vector<int16_t> &samples = m_pSeriesAnalog[ch].samples;
        // The shorter of the vector and the stated count is used, and a negative count is taken as
        // 0, so the iterators stay inside the vector. With 25,000 samples the blocks hold 10,000,
        // 10,000 and 5000.
        const size_t n = std::min<size_t>(samples.size(), static_cast<size_t>(std::max<int64_t>(0, m_pSeriesAnalog[ch].sampleCount)));
        for (size_t at = 0; at < n; at += kBlock) {
            const auto [lo, hi] = std::minmax_element(samples.begin() + static_cast<std::ptrdiff_t>(at),
                                                      samples.begin() + static_cast<std::ptrdiff_t>(std::min(n, at + kBlock)));
            // The casts keep the bits of the signed samples, so a reader has to convert the values
            // back to signed: -1 is stored as 65535.
            m_pAnalogLists->appendBlock(ch, static_cast<quint16>(*hi), static_cast<quint16>(*lo));
        }
    }
}

// Frees the records held so far and takes over the new ones, which must come from new[]. Passing
// the array already held would free it and keep the dangling pointer. Null clears the data and
// leaves the analog rate unchanged.
void ZUV_LaCapture::SetSeriesAnalogData(AnalogChannelData *records, int count, int64_t rate)
{
    delete[] m_pSeriesAnalog;
    m_pSeriesAnalog = records;
    m_iSeriesAnalogCount = records ? count : 0;
    if (records)
        m_i64DsoSampleRate = rate;
}

// The records still belong to the controller; the pointer is valid until the next
// SetSeriesAnalogData or the controller's end.
AnalogChannelData *ZUV_LaCapture::GetSeriesAnalogData(int *count) const
{
    if (count)
        *count = m_iSeriesAnalogCount;
    return m_pSeriesAnalog;
}

// Closes the run after a conversion. Memory left over from a broken-off reading is drained first,
// while the instruments still run; then the buffers are released and the instruments stopped.
// ClearRunning comes last, so a listener that starts the next run finds everything released.
void ZUV_LaCapture::on_ThreadFinish()
{
    ForceStopClearDRAM();
    m_CaptureBuffer.clear();
    m_CaptureBuffer.shrink_to_fit();
    m_DemoWords.clear();
    m_DemoWords.shrink_to_fit();
    for (int k = 0; k < m_iDevCnt; ++k)
        if (m_uiSlot[k] != kNoSlot)
            AnalyserPort::laStop(m_uiSlot[k]);
    emit UpdateCaptureProgress(0.0, kFlagFinished);
    uint64_t low = 0, high = 0;
    for (int k = 0; k < m_iDevCnt; ++k) {
        // Each instrument adds its 16 logic channels side by side: 0 to 3 in the low word, 4 and
        // up in the high word. Two instruments with all channels give a low word of 0xFFFFFFFF.
        if (k < 4)
            low |= static_cast<uint64_t>(m_iLASel) << (16 * k);
        else
            high |= static_cast<uint64_t>(m_iLASel) << (16 * (k - 4));
    }
    emit sig_UpdateDataWidth(low, high);
    emit ClearRunning();
}

void ZUV_LaCapture::on_UpdateTrigPos(qulonglong i64TrigPos, bool fTrigValid)
{
    if (m_iDsoSel == 0) {
        emit UpdateTrigCursorPos(i64TrigPos, fTrigValid);
        return;
    }
    const uint32_t type = m_Trig.trigType;
    // With analog channels on, the reported trigger lies some samples late and is moved back: 10
    // periods of the analog rate for the analog trigger types, 11 of the logic rate for the
    // others. At 1 GHz a period is 1000 ps, so position 50,000 becomes 39,000. A position before
    // the delay is held at 0, since the value is unsigned.
    const int64_t rate = (type == 41 || type == 43) ? m_i64DsoSampleRate : m_i64SampleRate;
    const uint64_t period = rate > 0 ? static_cast<uint64_t>(1000000000000LL / rate) : 1;
    const uint64_t delay = ((type == 41 || type == 43) ? 10 : 11) * std::max<uint64_t>(period, 1);
    emit UpdateTrigCursorPos(i64TrigPos >= delay ? i64TrigPos - delay : 0, fTrigValid);
}

// ---- Small accessors -------------------------------------------------------------------------

void ZUV_LaCapture::GetCaptureTimes(quint64 *stop, quint64 *trigger) const
{
    // Either pointer may be null. RunCapture clears both times, so 0 means that this run has not
    // been stopped or has not seen a trigger.
    if (stop)
        *stop = m_u64StopTime;
    if (trigger)
        *trigger = m_u64TrigTime;
}

QList<int> ZUV_LaCapture::GetSelectedChannels() const
{
    QList<int> channels;
    // Analog channels are told apart from logic ones by an offset of 8192, and each index adds the
    // analog one first. Logic channels 0 and 1 with analog channel 0 give 8192, 0, 1.
    for (int i = 0; i < 16; ++i) {
        if (m_iDsoSel & (1u << i))
            channels << 8192 + i;
        if (m_iLASel & (1u << i))
            channels << i;
    }
    return channels;
}
