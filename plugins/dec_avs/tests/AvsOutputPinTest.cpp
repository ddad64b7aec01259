// The AVSBus decoder's whole output pinned before speed work: for each road (1.x and 2.0, MData
// and SData, named and plain texts) the digests of its records and its report on one generated
// capture of random frames with idle runs, clock pauses, wrong CRCs and a cut answer.
#include "plugins/dec_avs/tests/AvsHostFixture.h"
#include "testing/decodehost/OutputDigests.h"

#include <gtest/gtest.h>

#include <random>

using namespace avstest;
using G = AvsBusGenerator;

namespace {

Capture traffic(bool v20)
{
    std::mt19937 random(v20 ? 20 : 14);
    G g(5);
    for (int f = 0; f < 60; ++f) {
        const uint32_t flip = random() % 6 == 0 ? 1 + random() % 7 : 0;
        const uint32_t cmd = random() % 4, data = random() & 0xFFFF;
        // The values are drawn into names, last argument first: that is the order the pinned
        // rows were recorded with, and a call's arguments have no order of their own.
        if (v20) {
            const uint32_t sCrcFlip = random() % 5 == 0 ? 3 : 0, sReserved = random(), sMarkers = random() % 32;
            const uint32_t sData = random() & 0xFFFF, sRead = random() % 2, sStatus = random() % 32;
            const uint32_t sR5 = random() % 32, sAck = random() % 4;
            const AvsBits slave = G::Slave48(sAck, sR5, sStatus, sRead, sData, sMarkers, sReserved, sCrcFlip);
            const uint32_t mR1 = random() % 2, mMarkers = random() % 32, mSelect = random() % 16;
            const uint32_t mType = random() % 16, mGroup = random() % 2, mTarget = random() % 16;
            g.Frames(G::Master48(mTarget, cmd, mGroup, mType, mSelect, data, mMarkers, mR1, flip), slave);
            if (f % 9 == 4)
                g.Frames(AvsBits(48, 1), G::Slave48(0, 0x1F, 1, cmd == 3, data, 1));
            if (f % 11 == 6)
                g.Pause(40);
            if (f % 13 == 7)
                g.Frames(AvsBits(17, 1), AvsBits(17, 0));
        } else {
            AvsBits slave;
            if (random() % 2) {
                const uint32_t r5 = random() % 32, sData = random() & 0xFFFF, status = random() % 32;
                const uint32_t ack = random() % 4;
                slave = G::SlaveRead32(ack, status, sData, r5, flip);
            } else {
                const uint32_t r21 = random() & 0x1FFFFF, status = random() % 32, ack = random() % 4;
                slave = G::SlaveOther32(ack, status, r21, flip);
            }
            const uint32_t select = random() % 16, type = random() % 16, group = random() % 2;
            g.Frames(G::Master32(1, cmd, group, type, select, data, flip), slave);
            if (f % 7 == 3)
                g.Idle(int(random() % 50));
        }
    }
    g.Frames(AvsBits(20, 0), AvsBits(20, 1));
    return g.Build();
}

struct Road {
    const char *name;
    int version;
    bool sdata, detail;
    uint64_t records, report;
};

} // namespace

class AvsOutputPinTest : public AvsHostFixture
{
};

TEST_F(AvsOutputPinTest, EveryRoadKeepsItsOutput)
{
    const std::vector<Road> roads = {
        {"1.4 MData named", 2, false, true, 0xe2d6a4737b8de6a0ull, 0x54e595eed451b3b8ull},
        {"1.4 MData plain", 2, false, false, 0xe2d6a4737b8de6a0ull, 0x6f4e7f211bb70dfbull},
        {"1.3 SData named", 0, true, true, 0xa41d2847c5c85c61ull, 0x7300cbedcb2a3857ull},
        {"2.0 MData named", 3, false, true, 0x327405517f4f43c9ull, 0x6182377da9ae1b1eull},
        {"2.0 SData named", 3, true, true, 0x43939ffe0af3009aull, 0xb60ca49be753646full},
        {"2.0 SData plain", 3, true, false, 0x43939ffe0af3009aull, 0xb60ca49be753646full},
    };
    for (const Road &r : roads) {
        Settings(r.version, r.sdata, r.detail);
        const int n = Run(traffic(r.version == 3), kRate);
        ASSERT_GT(n, 100) << r.name;
        const OutputDigests d = DigestsOf(host, n);
        EXPECT_EQ(d.records, r.records) << r.name << std::hex << " records 0x" << d.records;
        EXPECT_EQ(d.report, r.report) << r.name << std::hex << " report 0x" << d.report;
    }
}
