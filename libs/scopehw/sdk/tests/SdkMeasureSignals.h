// 12-bit codes of the simulated scope's inputs for the measurement and spectrum tests: 1 mV a code, zero at
// code 0, 100 MS/s.
#pragma once

#include "libs/scopehw/sdk/SdkState.h"
#include "libs/scopehw/tests/CalibratedScope.h"
#include "sim/scope/SignalModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sdkmeas {

constexpr double kRate = 100e6;
constexpr double kLsb = 0.001;
constexpr int kPoints = 5000;

inline std::vector<int16_t> Codes(const sim::ChannelSignal &signal, int count = kPoints)
{
    sim::SignalModel model;
    model[0] = signal;
    std::vector<int16_t> x(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        x[size_t(i)] = int16_t(std::clamp(std::lround(model.sample(0, i, kRate) / kLsb), -2048L, 2047L));
    return x;
}

inline sim::ChannelSignal Signal(sim::Waveform kind, double amplitude, double frequency, double phaseDeg,
                                 double rise = 0, double ringing = 0, double noise = 0)
{
    sim::ChannelSignal s = sim::Wave(kind, amplitude, frequency, 0, phaseDeg * M_PI / 180);
    s.riseTime = rise;
    s.ringing = ringing;
    s.noise = noise;
    return s;
}

// An initialised SDK over one simulated scope: the device check of the exports passes.
class SdkMeasure : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scopesdk::Sdk().libraryFolder = QStringLiteral(JX_BUILD_DIR "/lib");
        scope = scopetest::PlugCalibrated(bench, ScopeBench::scope(500, "ZS-0500"));
        ASSERT_TRUE(scope);
        ASSERT_EQ(uDsoSDKInit(), 1) << uDsoSDKGetErrorCode();
    }
    void TearDown() override
    {
        uDsoSDKShutdown();
        scopesdk::Sdk().libraryFolder.clear();
    }
    ScopeBench bench;
    std::shared_ptr<sim::SimScope> scope;
};

} // namespace sdkmeas
