// The simulated oscilloscope's calibration side: the DC source on its inputs, the board's
// temperature, and the volt/div rows its hidden front-end errors are kept by.
#include "sim/scope/SimScope.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sim {

int SimScope::voltDivRow(double v)
{
    static const double kRows[12] = {10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002};
    for (int r = 0; r < 12; ++r)
        if (std::fabs(v - kRows[r]) < kRows[r] * 1e-6)
            return r;
    return -1;
}

void SimScope::driveSource(int output, int command, double volts)
{
    if ((output != 0 && output != 1) || (command != 6 && command != 7))
        return;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (int c = 2 * output; c < 2 * output + 2; ++c) {
        ChannelSignal s;
        s.offset = command == 6 ? volts : 0.0;
        options_.signal[c] = s;
    }
}

double SimScope::boardTemperature() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return board_;
}

void SimScope::setDataReadsAnswer(bool answer)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    answerData_ = answer;
}

bool SimScope::makeLogicBlock(size_t bytes)
{
    const Options::LogicInputs &in = options_.logicInputs;
    if (!in.enabled || !((registerValue(0) >> 13) & 1u))
        return false;
    const uint32_t thresholds = registerValue(32);
    const uint16_t key = uint16_t(thresholds);
    // The inputs toggle the same way at the same thresholds: a scan's repeated captures at one
    // code take the block already made.
    if (logicBlockThresholds_ == int64_t(thresholds) && block_.size() == bytes && !logicTransitions_.empty() &&
        logicTransitions_.back().first == key)
        return true;
    block_.assign(bytes, 0);
    std::vector<int> counts(16, 0);
    // Only the first 64 KiB carry the inputs; the block's rest stays zero.
    const size_t words = std::min<size_t>(bytes / 4, 65536 / 4);
    // An input whose two levels lie on one side of its threshold stays; only those the threshold
    // splits toggle, at their period.
    const uint16_t code[2] = {uint16_t(thresholds), uint16_t(thresholds >> 16)};
    uint32_t steady = 0;
    std::vector<int> toggling;
    for (int k = 0; k < 16; ++k) {
        const int t = code[k / 8];
        const int low = int(in.level[k]) - int(in.swing[k]), high = int(in.level[k]) + int(in.swing[k]);
        if (t <= low)
            steady |= 1u << k;   // both input levels lie above the threshold
        else if (t <= high && in.period[k] > 0)
            toggling.push_back(k);
    }
    uint32_t previous = 0;
    for (size_t w = 1; w < words; w += 2) {
        uint32_t bits = steady;
        for (int k : toggling)
            bits |= uint32_t(((w / 2) / size_t(in.period[k])) % 2 == 1) << k;
        if (w > 1 && w * 4 < 65520)
            for (uint32_t changed = bits ^ previous; changed; changed &= changed - 1)
                ++counts[size_t(__builtin_ctz(changed))];
        previous = bits;
        std::memcpy(&block_[w * 4], &bits, 4);
    }
    logicBlockThresholds_ = thresholds;
    if (!logicTransitions_.empty() && logicTransitions_.back().first == key)
        logicTransitions_.back().second = counts;
    else
        logicTransitions_.emplace_back(key, counts);
    return true;
}

std::vector<std::pair<uint16_t, std::vector<int>>> SimScope::logicTransitions() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return logicTransitions_;
}

bool SimScope::takeMemoryTestCommand(const uint32_t words[8])
{
    if (words[0] != 0x54524444u || loadedName_.compare(0, 5, "DdrQc") != 0)   // "DDRT"
        return false;
    const Options::MemoryTest &o = options_.memoryTest;
    MemoryTestState &m = memoryTest_;
    const int phase = loadedName_.find("NoOver") != std::string::npos ? 0 : 1;
    if (m.configuration != configurations_) {   // a new image: a new test
        m = MemoryTestState();
        m.phase = phase;
        m.configuration = configurations_;
    }
    switch (words[1]) {
    case 0: {
        ++m.polls;
        if (m.state == 1 && m.polls % 3 == 0) {
            m.state = 2;
            m.error = o.qcErrorPhase == m.phase ? 5 : 0;
        }
        if (m.sizeRequested && !o.sizeNeverReady)
            m.sizeReady = true;
        const bool calibrated = m.polls >= 2 && (m.phase != 2 || o.calibratesAt1000);
        uint8_t r[32] = {};
        const uint16_t magic = o.wrongMagic ? 0x1234 : 0x8626;
        r[0] = uint8_t(magic);
        r[1] = uint8_t(magic >> 8);
        r[10] = uint8_t(m.state);
        r[11] = uint8_t(m.error);
        r[14] = m.sizeReady;
        r[15] = calibrated;
        bulkInQueue_.append(r, 32);
        break;
    }
    case 2: m.sizeRequested = true; break;
    case 3: m.state = 1; m.polls = 0; break;
    case 4: m.phase = 2; m.polls = 0; m.state = 0; m.error = 0; break;
    default: break;
    }
    return true;
}

namespace {

constexpr size_t kRecordBytes = 11828;
constexpr size_t kSlotBytes = 6144;

template <typename T> void put(std::vector<uint8_t> &out, T value)
{
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

} // namespace

std::vector<uint8_t> SimScope::FactoryCalibrationSlot(int record, const Options::HiddenCalibration calibration[4])
{
    // The 8-bit record counts 256 codes over ten divisions, the wide ones 65536.
    const double codes = record == 0 ? 256.0 : 65536.0;
    std::vector<uint8_t> r;
    r.reserve(kRecordBytes);
    const char ident[32] = "ZD5T H/W Calibration";
    r.insert(r.end(), ident, ident + sizeof ident);
    put<int32_t>(r, 5);   // revision
    put<int32_t>(r, 0);   // checksum, summed below
    put<uint64_t>(r, 1700000000000ull);
    for (int block = 0; block < 4; ++block)
        for (int ch = 0; ch < 4; ++ch)
            for (int row = 0; row < 12; ++row) {
                if (block == 3) {
                    r.insert(r.end(), 40, 0xFE);
                    continue;
                }
                const int attenuator = row < 3 ? 2 : row < 6 ? 1 : 0;
                put<double>(r, 10.0 / codes / calibration[ch].gain);
                put<double>(r, attenuator == 2 ? 25.0 : attenuator == 1 ? 2.5 : 0.25);
                put<int32_t>(r, 8192);
                put<int16_t>(r, 2500);   // calibrated at 25 degrees, with no temperature slope
                put<int16_t>(r, 0);
                put<double>(r, calibration[ch].zero * codes / 256.0);
                put<double>(r, 0.0);
            }
    put<int32_t>(r, 32);
    r.insert(r.end(), 3 * 512 + 3 * 256, 0);   // no interleave tables, no fine-gain words
    for (int i = 0; i < 32 + 64 + 128; ++i)
        put<double>(r, 1.0);                    // no drift
    int32_t sum = 0;
    for (size_t i = 40; i < r.size(); ++i)
        sum += r[i];
    std::memcpy(&r[36], &sum, 4);

    std::vector<uint8_t> slot(kSlotBytes, 0);
    uLongf length = uLongf(kSlotBytes - 4);
    if (r.size() != kRecordBytes || compress2(slot.data() + 4, &length, r.data(), uLong(r.size()), 9) != Z_OK)
        return {};
    const int32_t stored = int32_t(length);
    std::memcpy(slot.data(), &stored, 4);
    return slot;
}

} // namespace sim
