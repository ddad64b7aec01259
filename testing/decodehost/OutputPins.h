#pragma once
// What the output-pin tests share: the generator their rows were recorded with, the check that
// prints a new row's digests or compares them with the pinned ones, and the test-name generator.

#include "testing/decodehost/OutputDigests.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

// A deterministic generator; the pinned digests depend on its exact arithmetic.
struct PinRandom {
    uint64_t state;
    uint32_t Next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    }
    uint32_t Below(uint32_t n) { return Next() % n; }
};

// Digests of the host's first n records and its report compared with a row's; a row without
// digests prints them (to paste into its table) and fails.
inline void ExpectPinned(const char *name, const DecodeHost &host, int n, uint64_t expectedRecords,
                         uint64_t expectedReport)
{
    const auto [records, report] = DigestsOf(host, n);
    if (expectedRecords == 0 && expectedReport == 0) {
        std::printf("PIN %s: 0x%016llxull, 0x%016llxull (%d records, %d report bytes)\n", name,
                    (unsigned long long)records, (unsigned long long)report, n, int(host.Report().size()));
        ADD_FAILURE() << "no digests for this row yet";
        return;
    }
    EXPECT_EQ(records, expectedRecords) << n << " records";
    EXPECT_EQ(report, expectedReport) << host.Report().size() << " report bytes";
}

// A row's name with everything but letters and digits replaced by '_', as a test name.
template <typename Row> std::string PinRowName(const ::testing::TestParamInfo<Row> &info)
{
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}
