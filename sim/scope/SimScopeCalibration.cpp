// The simulated oscilloscope's calibration side: the DC source on its inputs, the board's
// temperature, and the volt/div rows its hidden front-end errors are kept by.
#include "sim/scope/SimScope.h"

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
    block_.assign(bytes, 0);
    std::vector<int> counts(16, 0);
    // Only the first 64 KiB carry the inputs; the block's rest stays zero.
    const size_t words = std::min<size_t>(bytes / 4, 65536 / 4);
    uint32_t previous = 0;
    for (size_t w = 1; w < words; w += 2) {
        const uint16_t code[2] = {uint16_t(thresholds), uint16_t(thresholds >> 16)};
        uint32_t bits = 0;
        for (int k = 0; k < 16; ++k) {
            const int t = code[k / 8];
            const int low = int(in.level[k]) - int(in.swing[k]), high = int(in.level[k]) + int(in.swing[k]);
            bool on;
            if (t <= low)
                on = true;   // both input levels lie above the threshold
            else if (t > high)
                on = false;
            else
                on = in.period[k] > 0 && ((w / 2) / size_t(in.period[k])) % 2 == 1;
            bits |= uint32_t(on) << k;
        }
        if (w > 1 && w * 4 < 65520)
            for (int k = 0; k < 16; ++k)
                counts[size_t(k)] += ((bits ^ previous) >> k) & 1u;
        previous = bits;
        std::memcpy(&block_[w * 4], &bits, 4);
    }
    const uint16_t key = uint16_t(thresholds);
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

} // namespace sim
