#pragma once
// The capture words a simulated analyser's word memory serves in a protocol-analyser mode, read
// back through the built run time the way a capture reads them.

#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace patest {

// Plugs an analyser serving the words from its memory, connects it on USB 3, selects protocol
// mode 300 of the pack at rateHz, runs and reads until the 4 MiB block is full or the run time
// has no more, then stops. block holds the `got` bytes read; at least the words must be among them.
inline void ReadServedBlock(SimBench &bench, AcqlinkLibrary &lib, const std::vector<uint32_t> &words,
                            uint64_t rateHz, std::vector<uint8_t> &block, int64_t &got)
{
    ASSERT_TRUE(lib.loaded()) << lib.unbound();
    bench.plugWordMemory(words);
    ASSERT_EQ(lib.paInit(), 1);
    ASSERT_EQ(lib.paDevQueryCnt(), 1);
    ASSERT_EQ(lib.paConnectDev(0, 0, 3), 1);
    ASSERT_EQ(lib.paSelectProtocol(0, 300), 1);
    ASSERT_EQ(lib.paSetSampleRate(0, rateHz), 1);
    ASSERT_EQ(lib.laSetTrigPos(0, 1, 0, 0), 1);
    ASSERT_EQ(lib.paSendCmd(0, 1, nullptr, 0), 1);
    ASSERT_EQ(lib.paRun(0), 1);
    block.assign(1048576 * 4, 0);
    got = 0;
    for (int tries = 0; tries < 64 && got < int64_t(block.size()); ++tries) {
        const int32_t n = lib.paRead(0, block.data() + got, int32_t(int64_t(block.size()) - got));
        if (n <= 0)
            break;
        got += n;
    }
    ASSERT_GE(got, int64_t(words.size() * 4));
    EXPECT_EQ(lib.paStop(0), 1);
}

} // namespace patest
