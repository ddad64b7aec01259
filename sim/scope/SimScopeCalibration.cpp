// The simulated oscilloscope's calibration side: the DC source on its inputs, the board's
// temperature, and the volt/div rows its hidden front-end errors are kept by.
#include "sim/scope/SimScope.h"

#include <cmath>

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

} // namespace sim
