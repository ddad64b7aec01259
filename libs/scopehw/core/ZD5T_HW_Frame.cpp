// ZD5T_HW: the frame header of a read block (sizes, rates, trigger settings, the trigger point
// refined to the level crossing and to a sub-sample time), the trailer of a record the host holds,
// and the statistics unit's registers in volts and hertz.
#include "libs/scopehw/core/ZD5T_HW.h"

#include "common/scope/wave/FrameHeaderFields.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "common/scope/wave/WaveSegmentStore.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace scopehw {

namespace {
constexpr uint32_t kTrailerMarker = 0x55AA00FFu;
constexpr int kRefineReach = 40;
} // namespace

void ZD5T_HW::storeHeaderSettings(WAVE_DATA *w)
{
    w->analogSampleRate = sampleRate_;
    w->digitalSampleRate = logicRate_;
    w->acqHorzPosition = triggerPosition_;
    w->i32Item9 = acquireMode_;
    w->flags = 0;
    frame_header::TimeScale(*w) = timeScale_;
    // The trigger fields exist once per record, not once per device, so only the instrument at
    // stack position 0 writes them.
    if (stackPosition_ != 0)
        return;
    frame_header::ProtocolTrigger(*w) = protocolId_;
    frame_header::HorizontalDelay(*w) = horizontalDelay_;
    for (int slot = 0; slot < 4; ++slot) {
        // Three bits of the trigger mode per slot: slot 2 reads bits 6 to 8. The sent image is
        // used because the live one may already hold newer settings.
        frame_header::TriggerSource(*w, slot) = static_cast<uint8_t>((sent_.triggerMode() >> (3 * slot)) & 7u);
        frame_header::SetTriggerLevelCode(*w, slot, sent_.u16(reg::LevelCodes + 2 * size_t(slot)));
    }
    frame_header::SubSampleTime(*w) = 0;
}

// Computes r, the trigger's sample in the block, and s, the start of the record in it, from the
// settings and the trailer byte b. The first instrument of a binding then refines both on the
// samples. The buffer size must already exclude the trailer.
void ZD5T_HW::ParseFrameHeader(WAVE_DATA *w, int b, bool logic)
{
    if (!w)
        return;
    const uint32_t control = sent_.control();
    const int n = __builtin_popcount((control >> 28) & 0xFu);
    const bool la = (control >> 13) & 1u;
    const bool wide = sent_.resolutionCode() != 0;
    // Without an enabled channel the block holds no samples.
    int64_t m = 0;
    if (n > 0) {
        // The code halves a memory of 2^32 bits, and the shift by 3 makes bytes. Code 16 with two
        // channels gives 8192 bytes, 4096 samples each; logic data and samples wider than 8 bits
        // each halve that again.
        m = int64_t(((uint64_t(1) << 32) >> ((control >> 16) & 0x1Fu)) >> 3) / n;
        if (la)
            m /= 2;
        if (wide)
            m /= 2;
    }
    int64_t L = appliedDepth_;
    // Halves the depth until it fits: 10000 against 4096 ends at 2500. With m at 0 the length
    // becomes 0.
    while (L > m && L > 0)
        L /= 2;
    w->i64Item4 = m;
    w->recordLength = L;
    storeHeaderSettings(w);

    const int position = stackPosition_;
    if (position < 0 || position >= kWaveDevices || position >= w->buffers.size() || !w->buffers[position] ||
        w->bufferSizes.isEmpty() || w->bufferSizes[0] == 0 || sampleRate_ <= 0)
        return;

    const int64_t p = std::max<int64_t>(static_cast<int64_t>(1e12 / double(sampleRate_)), 1);
    const int c = n <= 1 ? 1 : n == 2 ? 2 : 4;
    // o and t turn analog sample positions into digital ones: with two lanes t is 2, so with o at
    // 4 position 1000 becomes 2000.
    int64_t o = sent_.u32(reg::Decimation) != 0 ? 1 : int64_t(1) << ((control >> 11) & 3u);
    if (sent_.u32(reg::Decimation) == 0 && sent_.resolutionCode() == 1 && logicRate_ >= 250000000)
        o *= 2;
    const int64_t t = 4 / c;
    const int u = logic ? 64 : 0;
    const int v = wide ? 2 : 1;
    const int wl = la ? 2 : 1;
    const int64_t E = ((control >> 26) & 1u) && c <= 2 ? 0 : 20 / c / v / wl;
    const double B = wide ? 338000.0 : 103000.0;
    const double F = (logic ? -50000.0 : 0.0) / (1e12 / double(sampleRate_));
    const double G = logicRate_ > 0 ? B / (1e12 / double(logicRate_)) : 0.0;
    // The record lies centred in the memory, so half of the surplus m - L precedes it, less the
    // fixed offset E. K is the trigger's sample inside the record: its middle plus the trigger
    // position.
    const int64_t I = (m - L) / 2 - E;
    const int64_t K = triggerPosition_ / p + L / 2;
    const int64_t fine = (b - u) / c / v / wl;

    int64_t r, s;
    if (position == 0) {
        r = static_cast<int64_t>(double(K + I + fine) - F);
        s = static_cast<int64_t>(double(r - K) - F);
    } else {
        // Later stack positions add a negative delay in picoseconds: position 1 at 1 GS/s moves r
        // by -216 samples.
        r = K + I + StackDelayCorrection(c, position) / p + fine;
        s = r - K;
    }
    if (s < 0)
        s = 0;

    // Captures r and s by reference, so a second call after the search rewrites the digital words
    // from the refined position.
    auto digitalWords = [&] {
        frame_header::DigitalTriggerOffset(*w) = static_cast<int64_t>(double(s * o / t) - G);
        frame_header::DigitalScale(*w) = 1000;
        frame_header::DigitalTriggerIndex(*w) = static_cast<int64_t>(double(r * o / t) - G);
    };
    if (usb_ && position == 0) {
        digitalWords();
        if (protocolId_ == 4129) {
            r += 193000 / p;
            s += 193000 / p;
        }
        const int k = int(sent_.triggerMode() & 7u);
        if (protocolId_ == 0 && r >= 1 && k < 4) {
            // The crossing of slot 0's level on its source channel, nearest the hardware's index.
            // The search reads the whole block the channel holds, not only the record's part.
            std::unique_ptr<WaveBase> view(w->CreateWave(position * w->channelsPerDevice + k));
            const int64_t held = position < w->bufferSizes.size() ? w->bufferSizes[position] / (c * v) : 0;
            const int64_t length = view ? std::min<int64_t>(held, 0x7FFFFFFF) : 0;
            // 8-bit samples move to the high byte to compare with the 16-bit level code: 0x80
            // becomes 0x8000.
            const int A = wide ? 0 : 8;
            const int64_t Q = sent_.u16(reg::LevelCodes);
            const uint32_t type = sent_.u32(reg::TypeWord);
            const bool S = type & 1u;
            // W is set when the two low type bits differ, and then one direction counts: type 1
            // accepts rising steps, type 2 falling ones. Types 0 and 3 accept both.
            const bool W = ((type >> 1) ^ type) & 1u;
            auto sample = [&](int64_t x) { return int64_t(view->GetRawSample(int(x)) & 0xFFFF) << A; };
            if (length > 0 && r < length && sample(r) != Q) {
                for (int i = 0; i < kRefineReach; ++i) {
                    bool found = false;
                    // Nearest candidates come first: r, r + 1, r - 1, r + 2. X starts at 1 because
                    // its predecessor is read too.
                    for (const int64_t X : {r - i, r + i + 1}) {
                        // The window is kept on the channel's samples.
                        if (X < 1 || X >= length)
                            continue;
                        const int64_t Y = sample(X), Z = sample(X - 1);
                        if (Y == Z || (Y > Q && Z > Q) || (Y < Q && Z < Q))
                            continue;
                        if (W && (S ? Y < Z : Y > Z))
                            continue;
                        if (Z == Q) {
                            r = X - 1;
                            s = X - 1 - K;
                            frame_header::SubSampleTime(*w) = 0;
                        } else {
                            r = X;
                            s = X - K;
                            // Linear interpolation, counted from sample X - 1: with Z 0x7000, Y
                            // 0x9000 and Q 0x8000 the fraction is 0.5, or 500 ps at 1 GS/s.
                            frame_header::SubSampleTime(*w) =
                                static_cast<int64_t>(double(Q - Z) / double(Y - Z) * 1e12 / double(sampleRate_));
                        }
                        found = true;
                        break;
                    }
                    if (found) {
                        if (s < 0)
                            s = 0;
                        digitalWords();
                        break;
                    }
                }
            }
        }
    }
    frame_header::TriggerIndex(*w, position) = r;
    frame_header::TriggerOffset(*w, position) = s;
}

// The block must hold H header bytes followed by D data bytes. The header goes to the segment
// store as 16-bit words, the data to the position's buffer.
void ZD5T_HW::StoreHistoryFrame(const uint8_t *block, int64_t H, int64_t D, WAVE_DATA *w, uint32_t mask, int position)
{
    if (!w || !w->segmentStore || !block || H < 0 || D < 0 || position < 0 || position >= kWaveDevices)
        return;
    while (w->buffers.size() <= position)
        w->buffers.append(WaveBuffer());
    while (w->bufferSizes.size() <= position)
        w->bufferSizes.append(0);
    WaveBuffer &buffer = w->buffers[position];
    if (!buffer || int64_t(buffer->size()) - kWaveBufferPadding < D)
        buffer = MakeWaveBuffer(D);
    if (!buffer) {
        w->bufferSizes[position] = 0;
        return;
    }
    std::memcpy(buffer->data(), block + H, size_t(D));
    w->bufferSizes[position] = D;
    std::vector<uint16_t> header(size_t(H / 2));
    std::memcpy(header.data(), block, header.size() * 2);
    w->segmentStore->Accept(position, w->channelsPerDevice, header.data(), int(header.size()), mask);
    w->i64Item4 = 1024;
    w->recordLength = 1024;
    storeHeaderSettings(w);
    frame_header::TriggerIndex(*w, position) = 510;
    frame_header::TriggerOffset(*w, position) = 10;
}

bool ZD5T_HW::DecodeFrameTrailer(WAVE_DATA *w)
{
    // The entry of this instrument's stack position.
    const int position = stackPosition_;
    if (!w || position < 0 || position >= w->bufferSizes.size())
        return false;
    const int64_t size = w->bufferSizes[position];
    if (size < 16)
        return false;
    // The trailer comes off before the checks, because ParseFrameHeader counts samples from this
    // size. A second call on the same record would take off 16 more bytes, so decode each record
    // once.
    w->bufferSizes[position] = size - 16;
    const WaveBuffer &buffer = position < w->buffers.size() ? w->buffers[position] : WaveBuffer();
    if (!buffer || int64_t(buffer->size()) < size)
        return false;
    uint32_t marker = 0;
    std::memcpy(&marker, buffer->data() + size - 4, 4);
    if (marker != kTrailerMarker)
        return false;
    ParseFrameHeader(w, buffer->data()[size - 8], logicLoaded_);
    return true;
}

// Takes the channel from result.channel, which selectStatistics sets. The eight words hold a
// 48-bit sum of squares, the sum, the sample count, the period time and count, and the two
// extremes.
void ZD5T_HW::ComputeHardwareStatistics(const uint32_t registers[8], HardwareStatistics &result) const
{
    uint8_t bytes[32];
    std::memcpy(bytes, registers, sizeof bytes);
    uint64_t squares;
    int64_t sum;
    int32_t count, periodTime, periods;
    uint16_t largest, smallest;
    std::memcpy(&squares, bytes, 8);
    squares &= (uint64_t(1) << 48) - 1;
    std::memcpy(&sum, bytes + 8, 8);
    std::memcpy(&count, bytes + 16, 4);
    std::memcpy(&periodTime, bytes + 20, 4);
    std::memcpy(&periods, bytes + 24, 4);
    std::memcpy(&largest, bytes + 28, 2);
    std::memcpy(&smallest, bytes + 30, 2);

    result.position = stackPosition_;
    const int k = result.channel;
    const int a = sent_.resolutionCode();
    const bool wide = a >= 1 && a <= 4;
    const double w0 = wide ? 0x8000 : 128;
    // Scale of the sums against plain codes: 1000 8-bit samples of code 140 sum to 2240000, which
    // over 16 and the count is 140 again.
    const double c = wide ? 0.0625 : 16;
    const double hi = wide ? largest : largest >> 8;
    const double lo = wide ? smallest : smallest >> 8;
    double g = 1, step = 0, e = 0, spare = 0;
    int32_t centre = 0;
    if (!LookupChannelCalibration(k, sent_, g, centre, step, e, spare))
        g = 1, e = 0;
    // No channel chosen: nothing to scale.
    if (k < 0 || k > 3 || probe_[k] == 0.0) {
        result.levelsValid = result.frequencyValid = 0;
        return;
    }
    const double P = probe_[k];
    if (count > 0) {
        const double N = count;
        const double L = double(voltDiv_[k]) * g / P / 1e6;
        const double Go = -(double(voltDiv_[k]) * offset_[k] / P) / 1e6;
        // A folds the zero code and the position into one constant, so volts before the probe
        // factor are code * L - A. With zero at 128, L at 0.04 and no offset, mean code 140 gives
        // 0.48 V.
        const double A = (w0 + e) * L - Go;
        const double S = double(sum), Q2 = double(squares);
        const double C = (S * L / c - A * N) / N;
        // The mean of (code * L - A) squared, expanded so that the two sums and the count suffice.
        // The fabs calls keep a slightly negative rounding result out of the square roots.
        const double M2 = (L * L * Q2 / (c * c) - 2 * L * S * A / c + A * A * N) / N;
        result.mean = C * P;
        result.acRms = std::sqrt(std::fabs(M2 - C * C)) * P;
        result.rms = std::sqrt(std::fabs(M2)) * P;
        auto micro = [&](double code) { return static_cast<int64_t>(((code - (w0 + e)) * L + Go) * P * 1e6); };
        const int64_t x = micro(hi), y = micro(lo);
        result.maximum = std::max(x, y);
        result.minimum = std::min(x, y);
        result.levelsValid = 1;
    } else {
        result.acRms = result.rms = result.mean = 0;
        result.levelsValid = 0;
    }
    if (periods != 0 && periodTime != 0) {
        // The period time is in nanoseconds: 2000000 over 20 periods is 100000 each, so 10 kHz.
        result.frequency = 1e9 / (double(periodTime) / double(periods));
        result.frequencyValid = 1;
    } else {
        result.frequencyValid = 0;
    }
}

// GetData 0x1100: choosing the same channel twice turns the statistics unit on.
bool ZD5T_HW::selectStatistics(int channel)
{
    if (busy_ || calibrating_)
        return false;
    const bool d = channel == statistics_.channel && channel != -1;
    // Picking the selected channel again with the unit already on changes no setting. Otherwise
    // the results are cleared, so values of the former channel do not pass for the new one's.
    if (channel != statistics_.channel || d != sent_.bit(reg::Control, 2)) {
        statistics_ = HardwareStatistics();
        statistics_.position = stackPosition_;
        statistics_.channel = channel;
        live_.setBits(reg::Control, 24, 2, uint32_t(channel) & 3u);
        live_.setBit(reg::Control, 2, d);
        // While armed, only the live image changes; the next arm finds it different from the sent
        // one and writes it. Here sent_ must be updated before GetStatus, which scales the
        // statistics by it.
        if (!armed_) {
            const RegisterImage built = BuildRegisterImage();
            WriteRegisterImage(built);
            sent_ = built;
            GetStatus();
        }
    } else if (!armed_) {
        GetStatus();
    }
    return true;
}

} // namespace scopehw
