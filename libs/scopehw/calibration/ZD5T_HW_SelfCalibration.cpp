// ZD5T_HW: the self-calibration procedures. They run on the caller's thread, measure the
// instrument's own errors with DC levels from a source on the inputs, and fill the calibration
// records: centre codes and steps of the offset DACs, gains at two temperatures, and the levels
// of the eight interleaved sub-converters. Every wait goes through the USB clock seam.
#include "libs/scopehw/core/ZD5T_HW.h"
#include "libs/scopehw/scopehw.h"

#include "common/scope/TrigParamStandard.h"
#include "libs/scopehw/calibration/TekAFG.h"
#include "libs/scopehw/core/cUSB3.h"
#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace scopehw {

namespace {

constexpr uint32_t kCalBuffer = 512 * 1024;
constexpr int kCalSamples = 65536;
// The bytes from gain4 up to, but not including, drift1 are what copySharedTables gives to records
// 1 and 2. Moving a field into or out of that span changes what is shared.
constexpr size_t kSharedTables = offsetof(CalibrationRecord, gain4);
constexpr size_t kSharedEnd = offsetof(CalibrationRecord, drift1);
// The position is the resolution mode. The same bit counts select rows of kRateTable and are
// passed to parameter 1005.
constexpr int kBitsOfMode[5] = {8, 12, 14, 15, 16};
// A channel that yields no samples is given up after this many frames.
constexpr int kEmptyFrameLimit = 16;

// The channel-mode masks by calibration block (1, 2, 4 channels) and measured channel.
constexpr uint32_t kMasks[3][4] = {{1, 2, 4, 8}, {3, 6, 12, 12}, {15, 15, 15, 15}};

int blockOfChannels(int n)
{
    return n <= 1 ? 0 : n == 2 ? 1 : 2;
}

int64_t effectiveRate(const ResolutionRecord &r)
{
    // Bit 1 is tested first: a multiplier of 1 doubles the base rate, while 2 and 3 both quadruple
    // it.
    return r.baseRate * (r.multiplier & 2 ? 4 : r.multiplier & 1 ? 2 : 1);
}

int bucketOfDegrees(int degrees)
{
    // Buckets are two degrees wide from 14 up: 40 and 41 give 13, 42 gives 14.
    return (degrees - 14) >> 1;
}

void copySharedTables(CalibrationRecord *records)
{
    for (int k = 1; k < 3; ++k)
        std::memcpy(reinterpret_cast<uint8_t *>(&records[k]) + kSharedTables,
                    reinterpret_cast<const uint8_t *>(&records[0]) + kSharedTables, kSharedEnd - kSharedTables);
}

// Record 2's one- and two-channel blocks follow its four-channel block.
void copyFourChannelBlock(CalibrationRecord &r)
{
    // Entries are addressed as block * 48 + channel * 12 + gain row. Indices 96 to 143 are copied
    // over 0 to 47 and over 48 to 95.
    for (int block = 0; block < 2; ++block)
        for (int i = 0; i < 48; ++i)
            r.entries[block * 48 + i] = r.entries[96 + i];
}

} // namespace

// Drops one lowest and one highest value and averages the rest: 1, 2, 3 and 10 give 2.5. Fewer
// than three values leave nothing to average; the procedures below test for the NaN and give up.
double ZD5T_HW::TrimmedMean(std::vector<double> v)
{
    if (v.size() < 3)
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (size_t i = 1; i + 1 < v.size(); ++i)
        sum += v[i];
    return sum / double(v.size() - 2);
}

bool ZD5T_HW::calibrationStopped() const
{
    // Another thread may raise the byte during a run, so the load is atomic; it is a bare flag, so
    // relaxed order is enough. With stop_ null a run cannot be stopped.
    return stop_ && __atomic_load_n(stop_, __ATOMIC_RELAXED) != 0;
}

CalibrationRecord &ZD5T_HW::recordOfMode()
{
    // A full calibration points working_ at the record it is building, which then overrides the
    // choice by mode. Otherwise modes 2 and up share record 2.
    if (working_)
        return *working_;
    return cal_[resolutionMode_ == 0 ? 0 : resolutionMode_ == 1 ? 1 : 2];
}

std::vector<int> ZD5T_HW::calibrationRateRows() const
{
    std::vector<int> rows;
    const int bits = kBitsOfMode[std::min(std::max(resolutionMode_, 0), 4)];
    for (int i = 0; i < 15; ++i)
        if (kRateTable[i].bits == bits)
            rows.push_back(i);
    return rows;
}

void ZD5T_HW::setUpGainRow(int row)
{
    for (int j = 0; j < 4; ++j) {
        voltDiv_[j] = static_cast<int32_t>(double(VoltDivOfRow(row)) * probe_[j]);
        const uint16_t fe = live_.frontEnd(j);
        // Bits 14 and 15 take the attenuator and bits 0 to 3 the gain code; the ten bits between
        // them are carried over.
        live_.setFrontEnd(j, static_cast<uint16_t>((fe & ~0xC00Fu) | AttenuatorOfRow(row) << 14 | GainCodeOfRow(row)));
    }
}

// Goes back to the full rate first, because the previous gain row left the rate of its last table
// row behind. False means stopped, and callers must return at once.
bool ZD5T_HW::startGainRow(int R)
{
    setUpGainRow(R);
    const int64_t fullRate = 250000000;
    SetParam(1000, &fullRate);
    return !calibrationStopped();
}

int ZD5T_HW::startRateRow(int row, bool capture)
{
    const int64_t rate = effectiveRate(kRateTable[row]);
    SetParam(1000, &rate);
    const int block = blockOfChannels(kRateTable[row].channels);
    // CalibrateGain and CalibrateInterleaveGain pass false: they set their offset codes first and
    // take settling frames of their own afterwards.
    if (capture) {
        applyMask(kMasks[block][0]);
        captureArmed(1);
        jxusb::sleepMs(2);
    }
    return block;
}

double ZD5T_HW::measureLevel(int channel)
{
    calBuffer_.resize(std::max<size_t>(calBuffer_.size(), kCalBuffer));
    calSamples_.resize(kCalSamples);
    // Samples are 16 bits wide in modes 1 to 4 and 8 bits otherwise, so mid scale is 0x8000 or
    // 128, and the level returned is in codes from there. Asking for n = 2 takes four frames and
    // averages the middle two means.
    const int mid = resolutionMode_ >= 1 && resolutionMode_ <= 4 ? 0x8000 : 128;
    return MeasureChannelLevel(2, mid, channel, calBuffer_.data(), kCalBuffer, calSamples_.data(), kCalSamples);
}

void ZD5T_HW::applyMask(uint32_t mask)
{
    live_.setBits(reg::Control, 28, 4, mask);
}

void ZD5T_HW::setAllOffsetCodes(uint16_t code)
{
    for (int c = 0; c < 4; ++c)
        live_.setU16(reg::OffsetDac + 2 * size_t(c), code);
    // live_ is a local image, and this flag records that it has changed. The procedures that write
    // offset codes directly must raise it themselves.
    imageDirty_ = true;
}

bool ZD5T_HW::captureArmed(int count, uint32_t bytes)
{
    if (calBuffer_.size() < bytes)
        calBuffer_.resize(bytes);
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        // CaptureFrame overwrites n with the payload size, so each turn starts again from the full
        // capacity. The call stands to the left of && so that later frames are still taken after
        // one fails. Callers ignore the data: these frames let new settings settle.
        uint32_t n = bytes;
        ok = CaptureFrame(calBuffer_.data(), n, true) && ok;
    }
    return ok;
}

// Gives each procedure the same starting point: depth, the mode's rate, trigger, then identical
// settings on all four channels. In a channel parameter the channel sits in the upper 16 bits of
// the id, so 3003 for channel 2 is 2 << 16 | 3003.
void ZD5T_HW::PrepareCalibrationAcquisition()
{
    static const int64_t kRates[5] = {250000000, 125000000, 100000000, 50000000, 25000000};
    SetParam(1001, &calibrationDepth_);
    SetParam(1000, &kRates[std::min(std::max(resolutionMode_, 0), 4)]);
    const int32_t zero = 0;
    SetParam(2001, &zero);
    TrigParam_Edge edge;
    edge.iSource = 0;
    edge.iSlope = 0;
    edge.i64Level = 1000000;
    SetParam(2000, &edge);
    const int32_t outside = 500, off = 0, two = 2, on = 1;
    const double noOffset = 0;
    for (uint32_t ch = 0; ch < 4; ++ch) {
        SetParam(ch << 16 | 3003, &outside);
        SetParam(ch << 16 | 3004, &noOffset);
        SetParam(ch << 16 | 3000, &off);
        SetParam(ch << 16 | 3001, &two);
        SetParam(ch << 16 | 3002, &on);
    }
}

// bytes is the buffer's capacity on entry and the payload size on success; a false return leaves
// it unchanged.
bool ZD5T_HW::CaptureFrame(uint8_t *buffer, uint32_t &bytes, bool arm)
{
    if (!usb_ || !buffer)
        return false;
    if (arm)
        Arm(true);
    const uint64_t start = jxusb::nowMs();
    // Waits at most about a second for status 4, then carries on either way: the byte count
    // queried next decides whether there is anything to read.
    while (GetStatus() != 4 && jxusb::nowMs() - start < 1000)
        jxusb::sleepMs(1);
    int64_t L = 0;
    if (!GetParam(DsoHwQuery::kReadBytes, &L) || L <= 0)
        return false;
    // Cut to the caller's buffer before the request is built, so neither the request, which counts
    // 32-bit words, nor the reads go past its end.
    L = std::min<int64_t>(L, bytes);
    const cUSB3::Exchange exchange(*usb_);
    uint32_t request[8] = {0, 0, 0, 0, 0, 0x57423275u, 0x00010001u, uint32_t(L / 4)};
    if (!usb_->WriteData(device_, request, sizeof request))
        return false;
    std::memset(buffer, 0, size_t(L));
    int64_t got = 0;
    while (got < L) {
        // Pieces are at most 4 MiB: 10 MiB is read as 4, 4 and 2. A failed or empty piece ends the
        // loop, and what has arrived by then is still used.
        uint32_t piece = uint32_t(std::min<int64_t>(L - got, 4 << 20));
        if (!usb_->ReadData(device_, buffer + got, piece) || piece == 0)
            break;
        got += piece;
    }
    // The last 16 bytes received are not counted as payload, so 17 is the least that leaves any.
    if (got < 17)
        return false;
    bytes = uint32_t(got - 16);
    return true;
}

bool ZD5T_HW::ExtractChannelSamples(int channel, const uint8_t *buffer, uint32_t bytes, uint16_t *samples,
                                    int &count) const
{
    const uint32_t mask = live_.channelMask() & 0xFu;
    const int capacity = count;
    // count held the capacity on entry; clearing it first makes a refused request report no
    // samples.
    count = 0;
    if (channel < 0 || channel > 3 || !((mask >> channel) & 1u) || !buffer || !samples)
        return false;
    // The frame holds the enabled channels in order; a channel's lane is the count of those below it.
    const size_t width = resolutionMode_ >= 1 && resolutionMode_ <= 4 ? 2 : 1;
    const size_t lanes = size_t(__builtin_popcount(mask));
    const size_t lane = size_t(__builtin_popcount(mask & ((1u << channel) - 1u)));
    const size_t frame = lanes * width, at = lane * width;
    // Counts the samples that fit whole. Mask 1101 and channel 2 give three lanes and lane 1; at
    // two bytes a sample, frame is 6 and at is 2. With 20 bytes, (20 - 2 - 2) / 6 + 1 = 3 samples,
    // at offsets 2, 8 and 14; a fourth at 20 would lie past the end.
    const size_t whole = bytes >= at + width ? (bytes - at - width) / frame + 1 : 0;
    const size_t n = capacity > 0 ? std::min(whole, size_t(capacity)) : 0;
    // The width is decided once: the calibration extracts every frame of every measurement.
    const uint8_t *p = buffer + at;
    if (width == 2)
        for (size_t k = 0; k < n; ++k, p += frame)
            samples[k] = uint16_t(p[0] | p[1] << 8);
    else
        for (size_t k = 0; k < n; ++k, p += frame)
            samples[k] = p[0];
    count = int(n);
    return count > 0;
}

// Gathers n + 2 frame means, because TrimmedMean throws two away, and returns their level relative
// to mid. NaN means stopped or too many frames without samples; a good frame does not reset that
// count.
double ZD5T_HW::MeasureChannelLevel(int n, int mid, int channel, uint8_t *buffer, uint32_t bufferBytes,
                                    uint16_t *samples, int capacity)
{
    std::vector<double> values;
    int empty = 0;
    while (int(values.size()) < n + 2) {
        // A channel that never yields samples (or a scope that stops answering) is given up.
        if (empty >= kEmptyFrameLimit || calibrationStopped())
            return std::numeric_limits<double>::quiet_NaN();
        uint32_t got = bufferBytes;
        int count = capacity;
        // These frames are read without arming again, so callers have taken an armed frame
        // beforehand.
        if (!CaptureFrame(buffer, got, false) || !ExtractChannelSamples(channel, buffer, got, samples, count)) {
            ++empty;
            continue;
        }
        // Codes of 16 bits, fewer than 2^31 of them: the sum stays below 2^47, exact in whole
        // numbers as it was in a double, so the mean is the same and the loop cheaper.
        uint64_t sum = 0;
        for (int i = 0; i < count; ++i)
            sum += samples[i];
        values.push_back(double(sum) / count - mid);
    }
    return TrimmedMean(values);
}

void ZD5T_HW::SetSourceLevel(SourceFn fn, double mV)
{
    // Kinds are numbered as in TekAFG::CommandBlock: 6 is a DC level in volts, hence mV / 1000. A
    // host source is called once for each output, while one generator block sets both. With
    // neither present nothing happens, which lets RunAdcFineGainCompensation pass a null source.
    if (fn) {
        fn(0, 6, 0, 0, mV / 1000);
        fn(1, 6, 0, 0, mV / 1000);
    } else if (generator_) {
        generator_->Send(6, 0, 0, mV / 1000, 0);
    }
}

void ZD5T_HW::SourceOutputsOff(SourceFn fn)
{
    if (fn) {
        fn(0, 7, 0, 0, 0);
        fn(1, 7, 0, 0, 0);
    } else if (generator_) {
        generator_->Send(7, 0, 0, 0, 0);
        jxusb::sleepMs(1000);
    }
}

// Finds, for each gain row, rate row and channel, the offset code whose level lies nearest zero.
// Mode 0 holds the source at 0 V, mode -1 leaves the source alone and searches widely, and other
// modes turn the outputs off. Entries are written as they are found, so a false return can leave
// the record partly updated; callers keep a copy.
bool ZD5T_HW::SearchOffsetDac(SourceFn fn, int mode, const uint8_t *stop)
{
    if (!usb_)
        return false;
    const uint8_t *outer = stop_;
    if (stop)
        stop_ = stop;
    // Puts stop_ back on every way out, early returns included, so that the outer procedure's flag
    // stays in force.
    struct Restore
    {
        const uint8_t *&slot, *value;
        ~Restore() { slot = value; }
    } restore{stop_, outer};
    // The first step fixes the reach. From 256 down to 4 there are seven measurements, the last at
    // most 504 codes from 0x8000. From 0x4000 there are thirteen, covering codes 8 to 65528, still
    // within 16 bits.
    const int s0 = mode == -1 ? 0x4000 : 256;
    if (mode == 0)
        SetSourceLevel(fn, 0);
    else if (mode != -1)
        SourceOutputsOff(fn);
    PrepareCalibrationAcquisition();
    CalibrationRecord &rec = recordOfMode();
    for (int R = 0; R < 12; ++R) {
        if (!startGainRow(R))
            return false;
        for (int row : calibrationRateRows()) {
            if (calibrationStopped())
                return false;
            const int block = startRateRow(row, true);
            for (int c = 0; c < 4; ++c) {
                applyMask(kMasks[block][c]);
                for (int search = 0; search < 3; ++search) {
                    int v = 0x8000, s = s0, t = 256, settle = 0;
                    // Larger than any level a 16-bit sample can give, so the first measurement
                    // replaces both x and the placeholder in t.
                    double x = 4294901760.0;
                    while (s > 3) {
                        if (calibrationStopped())
                            return false;
                        // A changed code costs two discarded frames: settle runs 2, 1, 0 through
                        // continue, and a third frame precedes the measurement. All four DACs are
                        // compared because other procedures set them one by one.
                        if (live_.u16(reg::OffsetDac) != v || live_.u16(reg::OffsetDac + 2) != v
                            || live_.u16(reg::OffsetDac + 4) != v || live_.u16(reg::OffsetDac + 6) != v) {
                            setAllOffsetCodes(uint16_t(v));
                            settle = 2;
                        }
                        captureArmed(1);
                        if (settle != 0) {
                            jxusb::sleepMs(2);
                            --settle;
                            continue;
                        }
                        const double w = measureLevel(c);
                        if (std::isnan(w))
                            return false;
                        if (std::fabs(w) < std::fabs(x)) {
                            t = v;
                            x = w;
                        }
                        // Raising the code lowers the level, so a positive level moves the code
                        // up. t keeps the best code seen, which need not be the last one tried.
                        v = w > 0 ? v + s : v - s;
                        s /= 2;
                    }
                    CalibrationEntry &e = rec.entries[block * 48 + c * 12 + R];
                    e.dacCentre = t;
                    e.residual = x;
                    // A centre within 512 codes of the middle is accepted. The narrow search
                    // cannot end further out, so repeats concern the wide one; after three, the
                    // last result stands.
                    if (std::abs(t - 0x8000) < 513)
                        break;
                }
            }
        }
    }
    return true;
}

// Finds the millivolts per offset code by cancelling two opposite source levels and dividing their
// distance by the distance between the codes. With verify set it works on a scratch copy, so the
// record keeps its values and just success or failure comes back.
bool ZD5T_HW::CalibrateDacStep(SourceFn fn, bool verify)
{
    if (!usb_)
        return false;
    std::unique_ptr<CalibrationRecord> scratch;
    CalibrationRecord *target = &recordOfMode();
    if (verify) {
        scratch.reset(new CalibrationRecord(*target));
        target = scratch.get();
    }
    PrepareCalibrationAcquisition();
    for (int R = 0; R < 12; ++R) {
        if (!startGainRow(R))
            return false;
        // Row values are in microvolts, so rows from 200 mV per division up get the larger level.
        const double E = VoltDivOfRow(R) >= 200000 ? 2500 : 1500;
        for (int pass = 0; pass < 2; ++pass) {
            SetSourceLevel(fn, pass == 0 ? E : -E);
            jxusb::sleepMs(100);
            for (int row : calibrationRateRows()) {
                const int block = startRateRow(row, true);
                for (int k = 0; k < 4; ++k) {
                    applyMask(kMasks[block][k]);
                    int o = 0x8000, u = 0x4000, t = 8192;
                    // Infinity lets the first measured level replace the placeholder in t. The
                    // steps from 0x4000 down to 8 add up to 32760, which keeps o between 8 and
                    // 65528.
                    double best = std::numeric_limits<double>::infinity();
                    for (;;) {
                        if (live_.u16(reg::OffsetDac) != o) {
                            setAllOffsetCodes(uint16_t(o));
                            if (calibrationStopped())
                                return false;
                            for (int i = 0; i < 2; ++i) {
                                captureArmed(1);
                                jxusb::sleepMs(2);
                            }
                        }
                        const double w = measureLevel(k);
                        if (std::isnan(w))
                            return false;
                        if (std::fabs(w) < best) {
                            best = std::fabs(w);
                            t = o;
                        }
                        // Tested after measuring, so the code reached by the step of 8 is still
                        // judged before the search ends.
                        if (u < 8)
                            break;
                        o = w > 0 ? o + u : o - u;
                        u /= 2;
                    }
                    CalibrationEntry &e = target->entries[block * 48 + k * 12 + R];
                    if (pass == 0) {
                        // Between the passes dacStep holds a code, not a step: the one that
                        // cancels +E. The second pass needs it and then overwrites it, so the +E
                        // pass must come first.
                        e.dacStep = t;
                    } else {
                        const double t0 = e.dacStep;
                        if (t0 - t < 10)
                            break;   // no usable span: the rest of this rate row is skipped
                        // +E needs the higher code, so the step is negative: with E = 1500 and
                        // codes 3000 apart it is -3000 / 3000 = -1 mV per code.
                        e.dacStep = -2 * E / (t0 - t);
                    }
                }
            }
        }
    }
    return true;
}

// Moves each channel four divisions up and down with its offset DAC and derives the gain from the
// change in level. It relies on dacCentre from SearchOffsetDac and dacStep from CalibrateDacStep.
// A false return leaves the entries already done with their new gains.
bool ZD5T_HW::CalibrateGain(SourceFn fn)
{
    if (!usb_)
        return false;
    if (fn)
        SetSourceLevel(fn, 0);
    const double S = resolutionMode_ >= 1 && resolutionMode_ <= 4 ? 1280 : 80;
    PrepareCalibrationAcquisition();
    CalibrationRecord &rec = recordOfMode();
    for (int R = 0; R < 12; ++R) {
        const double V = VoltDivOfRow(R);
        setUpGainRow(R);
        for (int row : calibrationRateRows()) {
            const int block = startRateRow(row, false);
            for (int c = 0; c < 4; ++c)
                live_.setU16(reg::OffsetDac + 2 * size_t(c), uint16_t(rec.entries[block * 48 + c * 12 + R].dacCentre));
            imageDirty_ = true;
            applyMask(kMasks[block][0]);
            captureArmed(1);
            jxusb::sleepMs(2);
            for (int j = 0; j < 4; ++j) {
                applyMask(kMasks[block][j]);
                captureArmed(1);
                jxusb::sleepMs(2);
                CalibrationEntry &e = rec.entries[block * 48 + j * 12 + R];
                const double m = 4 * V / 1000;   // millivolts of four divisions
                const double step = e.dacStep;
                // At 200 mV per division m is 800, and a step of -1.5 mV gives trunc(-533.3) =
                // -533. A zero step gives an infinite shift, which the next test catches.
                const double shift = std::trunc(m / step);
                if (!std::isfinite(shift) || std::fabs(shift) > 0x7FFF)
                    return false;   // no usable DAC step: the old gain stays
                double L[2] = {0, 0};
                bool spanned = false;
                for (int round = 0; round < 3 && !spanned; ++round) {
                    for (int k = 0; k < 2; ++k) {
                        // The step is negative, so centre + shift is the lower code and gives the
                        // higher level. That makes L[0] - L[1] positive when the channel responds.
                        const int code = e.dacCentre + int(k == 0 ? shift : -shift);
                        live_.setU16(reg::OffsetDac + 2 * size_t(j), uint16_t(std::min(std::max(code, 0), 0xFFFF)));
                        if (calibrationStopped())
                            return false;
                        imageDirty_ = true;
                        for (int i = 0; i < 4; ++i) {
                            captureArmed(1);
                            jxusb::sleepMs(2);
                        }
                        L[k] = measureLevel(j);
                        if (std::isnan(L[k]))
                            return false;
                    }
                    spanned = L[0] - L[1] > S;
                }
                // No span after three rounds: the gain would not be finite, so the old one stays.
                if (!spanned)
                    return false;
                // V cancels out, leaving eight divisions over the span in codes. With V = 200000,
                // m = 800 and a span of 200 this is 1600000 / 40000000 = 0.04 divisions per code.
                const double gain = 2 * m * 1000 / ((L[0] - L[1]) * V);
                if (!std::isfinite(gain))
                    return false;
                e.gain = gain;
                // Kept in hundredths of a degree. Moving the old value back lets two runs leave a
                // cold and a warm temperature, from which RunHardwareCalibration works out the
                // coefficient.
                e.previousTemp = e.latestTemp;
                e.latestTemp = static_cast<int16_t>(ReadTemperature() * 100);
            }
        }
    }
    // Stored in sixteenths of a degree, 40.5 as 648; CalibrateInterleaveGain divides by 16 before
    // comparing buckets.
    rec.fineGainTemp = static_cast<int32_t>(ReadTemperature() * 16);
    return true;
}

bool ZD5T_HW::CalibrateInterleaveGain(SourceFn fn, bool skip)
{
    // Levels are measured in mode 0 alone; in the other modes the tables of record 0 are copied,
    // so mode 0 has to be calibrated first.
    if (resolutionMode_ != 0) {
        copySharedTables(cal_);
        return true;
    }
    interleaveCorrection_ = false;
    // Runs on each exit from here on, the skipped and failed ones included, so the control bit and
    // the switched-off correction cannot outlast the measurement.
    struct Finish
    {
        ZD5T_HW &hw;
        ~Finish()
        {
            hw.live_.setBit(reg::Control, 5, false);
            hw.interleaveCorrection_ = true;
        }
    } finish{*this};
    // While the board is in the same two-degree bucket as the stored temperature, the existing
    // levels are kept and this counts as success.
    if (skip && bucketOfDegrees(cal_[0].fineGainTemp / 16) == bucketOfDegrees(int(ReadTemperature())))
        return true;
    if (!usb_)
        return false;
    SetSourceLevel(fn, 0);
    PrepareCalibrationAcquisition();
    for (int ch = 0; ch < 4; ++ch) {
        voltDiv_[ch] = static_cast<int32_t>(1000000 * probe_[ch]);
        // Attenuator 1 and gain code 0, with the bits between kept. row1V is looked up from this
        // same register below, so the entry used there matches the front end.
        live_.setFrontEnd(ch, static_cast<uint16_t>((live_.frontEnd(ch) & 0x3FF0u) | 1u << 14));
    }
    live_.setBit(reg::Control, 5, true);
    const int64_t fullRate = 250000000;
    SetParam(1000, &fullRate);
    if (calibrationStopped())
        return false;
    applyMask(0xF);
    captureArmed(2);
    jxusb::sleepMs(20);
    const int row1V = VoltDivRowOf(live_.frontEnd(0));
    for (int row : calibrationRateRows()) {
        const int g = startRateRow(row, false);
        const int count = kRateTable[row].channels;
        applyMask((1u << count) - 1u);
        for (int ch = 0; ch < 4; ++ch) {
            const CalibrationEntry &e = cal_[0].entries[g * 48 + ch * 12 + row1V];
            const double shift = std::trunc(4000 / e.dacStep);
            if (!std::isfinite(shift) || std::fabs(shift) > 0x7FFF)
                return false;
            // 4000 mV is four divisions at 1 V per division. The step is negative, so subtracting
            // the shift raises the code and pushes the level down.
            live_.setU16(reg::OffsetDac + 2 * size_t(ch), uint16_t(std::min(std::max(e.dacCentre - int(shift), 0), 0xFFFF)));
        }
        if (calibrationStopped())
            return false;
        imageDirty_ = true;
        for (int i = 0; i < 5; ++i) {
            captureArmed(1);
            jxusb::sleepMs(2);
        }
        double sums[8] = {};
        int64_t groups = 0;
        for (int i = 0; i < 20; ++i) {
            uint32_t got = kCalBuffer;
            if (calBuffer_.size() < kCalBuffer)
                calBuffer_.resize(kCalBuffer);
            if (!CaptureFrame(calBuffer_.data(), got, true))
                continue;
            const uint8_t *b = calBuffer_.data();
            auto word = [b](size_t at) {
                uint32_t w;
                std::memcpy(&w, b + at, 4);
                return w;
            };
            size_t at = 0;
            // Looks for the marker word by word and drops a frame that lacks it. What follows is
            // read in groups of eight bytes, one byte for each sub-converter; a group that begins
            // with the marker is left out of the sums.
            while (at + 4 <= got && word(at) != 0xFF80FE01u)
                at += 4;
            if (at + 4 > got)
                continue;
            for (at += 4; at + 8 <= got; at += 8) {
                if (word(at) == 0xFF80FE01u)
                    continue;
                for (int k = 0; k < 8; ++k)
                    sums[k] += int8_t(b[at + size_t(k)]);
                ++groups;
            }
        }
        // No reference frame arrived: there is nothing to divide by.
        if (groups == 0)
            return false;
        // The record is packed: the table is written by offset.
        const size_t table = count == 1 ? offsetof(CalibrationRecord, gain1)
                             : count == 2 ? offsetof(CalibrationRecord, gain2) : offsetof(CalibrationRecord, gain4);
        const size_t bucket = size_t(TemperatureBucket(boardTemp_));
        for (size_t k = 0; k < 8; ++k) {
            // Stored in hundredths of a code: a mean of -100 gives (-100 - 128) * 100 = -22800.
            // Signed bytes average between -128 and 127, so the result lies between -25600 and
            // -100 and fits 16 bits.
            const int16_t level = static_cast<int16_t>((sums[k] / double(groups) - 128) * 100);
            // Each temperature bucket holds eight 16-bit levels: bucket 3, k = 2 lies (3 * 8 + 2)
            // * 2 = 52 bytes into the table.
            std::memcpy(reinterpret_cast<uint8_t *>(&cal_[0]) + table + (bucket * 8 + k) * 2, &level, 2);
        }
    }
    return true;
}

bool ZD5T_HW::RunAdcFineGainCompensation(const uint8_t *stop)
{
    calibrating_ = true;
    stop_ = stop;
    // The measurements rewrite the register image. Both copies are put back at the end and
    // imageDirty_ raised before the closing frame, in that order.
    const RegisterImage live = live_, sent = sent_;
    const int32_t eight = 8;
    SetParam(1005, &eight);
    const bool ok = CalibrateInterleaveGain(nullptr, true) && CalibrateInterleaveGain(nullptr, true);
    if (ok) {
        for (int k = 0; k < 3 && !calibrationStopped(); ++k)
            StoreCalibrationRecord(0, &cal_[k], k, 2);
        DeriveCalibrationTables(cal_[0]);
        copySharedTables(cal_);
    }
    live_ = live;
    sent_ = sent;
    imageDirty_ = true;
    calibrating_ = false;
    stop_ = nullptr;
    if (usb_)
        captureArmed(1, uint32_t(std::min<int64_t>(appliedDepth_ * 16, 64 << 20)));
    return ok;
}

// Searches the offset centres again without any source: mode -1 leaves the inputs as they are and
// uses the wide steps. True means that the search finished and the record was stored.
bool ZD5T_HW::RunSignalPathCompensation(const uint8_t *stop)
{
    calibrating_ = true;
    fixed20480_ = true;
    stop_ = stop;
    const RegisterImage live = live_, sent = sent_;
    const int mode = std::min(live_.resolutionCode(), 2);
    bool done = false;
    SetParam(1005, &kBitsOfMode[mode]);
    if (!calibrationStopped()) {
        LoadFpgaImage(mode, false, 0, false, false);
        PrepareCalibrationAcquisition();
        // A stopped or failed search leaves the record as it was, in memory and in the file.
        std::unique_ptr<CalibrationRecord> before(new CalibrationRecord(cal_[mode]));
        if (!calibrationStopped() && SearchOffsetDac(nullptr, -1, stop)) {
            done = StoreCalibrationRecord(0, &cal_[mode], mode, 2);
        } else {
            cal_[mode] = *before;
        }
    }
    live_ = live;
    sent_ = sent;
    imageDirty_ = true;
    protocolChanged_ = true;
    calibrating_ = false;
    fixed20480_ = false;
    stop_ = nullptr;
    if (usb_)
        captureArmed(1, uint32_t(std::min<int64_t>(appliedDepth_ * 16, 64 << 20)));
    return done;
}

// Returns 0 on success, otherwise the step that failed: 1 first centre search, 2 DAC step, 3 gain
// or warm-up, 5 sub-converter levels, 6 warm centre search. The first failure ends the loop over
// the modes, and all three records go back to their old values.
int ZD5T_HW::RunHardwareCalibration(SourceFn fn)
{
    calibrating_ = true;
    stop_ = nullptr;
    if (!fn)
        generator_.reset(new TekAFG(generatorResource_.isEmpty() ? QString::fromLatin1(TekAFG::kDefaultLanResource)
                                                                 : generatorResource_));
    ReadTemperature();
    const RegisterImage live = live_, sent = sent_;
    // A failed calibration keeps the records it started from.
    std::unique_ptr<CalibrationRecord[]> before(new CalibrationRecord[3]);
    std::copy(cal_, cal_ + 3, before.get());
    int result = 0;
    for (int i = 0; i < 3 && result == 0; ++i) {
        SetParam(1005, &kBitsOfMode[i]);
        LoadFpgaImage(i, false, 0, false, false);
        PrepareCalibrationAcquisition();
        CalibrationRecord &r = cal_[i];
        DefaultCalibrationRecord(r, true);
        // From here recordOfMode returns this record. It is cleared at the end of each turn so
        // that later procedures choose by mode again.
        working_ = &r;
        if (!SearchOffsetDac(fn, 0, nullptr))
            result = 1;
        else if (!CalibrateDacStep(fn, false))
            result = 2;
        else if (!CalibrateInterleaveGain(fn, false))
            result = 5;
        // The gain is measured in mode 0 alone, once cold and once warm.
        if (i == 0 && result == 0) {
            if (!CalibrateGain(fn)) {
                result = 3;
            } else {
                // Parks the cold gain in tempCoefficient, since the warm run overwrites gain; the
                // loop after the measurements turns the pair into a coefficient.
                for (int e = 0; e < 144; ++e)
                    r.entries[e].tempCoefficient = r.entries[e].gain;
                imageDirty_ = true;
                // Warm up to 49 degrees, bounded: a board that never gets there fails the gain step.
                const uint64_t start = jxusb::nowMs();
                for (;;) {
                    const double t = ReadTemperature();
                    if (int(t) >= 49)
                        break;
                    if (jxusb::nowMs() - start > kHeatingLimitMs) {
                        result = 3;
                        break;
                    }
                    if (fn)
                        fn(2, 0, 0, 0, t);
                    // Capturing keeps the acquisition busy while the board warms. If a capture
                    // fails, the pause keeps the loop from spinning.
                    if (!captureArmed(1))
                        jxusb::sleepMs(100);
                }
            }
            // The warm round repeats the levels and gains, then searches the centres with the
            // source outputs off. The closing DAC step run works on a copy, and its result does
            // not affect the outcome.
            if (result == 0) {
                if (!CalibrateInterleaveGain(fn, false))
                    result = 5;
                else if (!CalibrateGain(fn))
                    result = 3;
                else if (!SearchOffsetDac(fn, 1, nullptr))
                    result = 6;
                else
                    CalibrateDacStep(fn, true);
            }
        }
        if (!fn && generator_)
            generator_->Send(999, 0, 0, 0, 0);
        for (int e = 0; e < 144; ++e) {
            CalibrationEntry &x = r.entries[e];
            const int previous = x.previousTemp, latest = x.latestTemp;
            // Relative gain change per degree. A cold gain of 0.0408, a warm one of 0.04 and
            // temperatures of 3900 and 4900 give 0.02 / 10 = 0.002. Without a rise in whole
            // degrees the coefficient is 0, which also avoids dividing by zero.
            if (i == 0 && latest / 100 > previous / 100 && x.gain != 0)
                x.tempCoefficient = (x.tempCoefficient - x.gain) / x.gain / ((latest - previous) / 100.0);
            else
                x.tempCoefficient = 0;
        }
        working_ = nullptr;
        if (result == 0)
            DeriveCalibrationTables(r);
    }
    if (result == 0) {
        copyFourChannelBlock(cal_[2]);
        std::unique_ptr<CalibrationRecord> factory(new CalibrationRecord);
        // The stored revision goes up by one, 4 to 5, while 10 stays 10; if no record can be read,
        // numbering starts at 3.
        const bool read = ReadCalibrationRecord(1, factory.get(), 0);
        // Records load only up to revision 10: a recalibrated record stays loadable.
        const int32_t revision = read ? std::min(factory->revision + 1, 10) : 3;
        copySharedTables(cal_);
        copyFourChannelBlock(cal_[2]);
        for (int k = 0; k < 3; ++k) {
            StoreCalibrationRecord(1, &cal_[k], k, revision);
            StoreCalibrationRecord(0, &cal_[k], k, revision);
            cal_[k].revision = revision;
        }
    } else {
        std::copy(before.get(), before.get() + 3, cal_);
    }
    live_ = live;
    sent_ = sent;
    imageDirty_ = true;
    // Destroying the generator object closes its VISA session, so it must come after the last
    // source command.
    generator_.reset();
    calibrating_ = false;
    const int32_t eight = 8;
    SetParam(1005, &eight);
    if (usb_)
        captureArmed(1);
    return result;
}

} // namespace scopehw
