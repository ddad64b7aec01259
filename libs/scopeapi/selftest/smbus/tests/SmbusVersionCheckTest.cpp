// The version check on the SMBus EV test itself: its line for every configuration version.
#include "libs/scopeapi/selftest/smbus/SmbusSelfTest.h"

#include <gtest/gtest.h>

namespace {

// Compares the whole line, so a change in the wording or the order of its fields fails as well as
// a wrong value.
TEST(SmbusVersionCheck, EveryVersionGivesItsWorkingValues)
{
    // Indexed by version. Only version 0 has a hold minimum, and only version 2 takes its timing
    // levels from the edge pair instead of the dc pair.
    const char *expected[4] = {
        "config-version=0 ok=1 speed=0 tHD_min_ps=300000 timing_mV=800..2100 edge_mV=650..2250 dc_mV=800..2100",
        "config-version=1 ok=1 speed=0 tHD_min_ps=0 timing_mV=800..1350 edge_mV=650..1500 dc_mV=800..1350",
        "config-version=2 ok=1 speed=0 tHD_min_ps=0 timing_mV=650..1500 edge_mV=650..1500 dc_mV=800..1350",
        "config-version=3 ok=1 speed=0 tHD_min_ps=0 timing_mV=800..1350 edge_mV=650..1500 dc_mV=800..1350",
    };
    for (int v = 0; v < 4; ++v) {
        QString line;
        EXPECT_TRUE(CheckSmbusConfigVersion(uint8_t(v), &line)) << line.toStdString();
        EXPECT_EQ(line.toStdString(), expected[v]);
        // The line is optional; the verdict must come back without it.
        EXPECT_TRUE(CheckSmbusConfigVersion(uint8_t(v), nullptr));
    }
}

} // namespace
