// Today's output, pinned: generated M-sequences (random types, channels and octets, ISDU and event
// traffic among them, now and then a wrong check sum, a parity error or a wake-up request) in each
// analysis mode and speed, decoded by the plug-in as the host loads it. The records and the
// report's bytes are hashed and compared with the digests of the decoder as it was; a change of
// either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_iolink/tests/IOLinkHostFixture.h"
#include "testing/decodehost/OutputPins.h"


using namespace IOLinkTest;

namespace IOLinkPin {

struct PinParams {
    IOLink::Mode mode;
    double bitRate;
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"overview COM2", {IOLink::kOverview, kCom2, kRadixHex}, 1, 0x31307e5fc9d08059ull, 0x906cd9d2768c86caull},
    {"frame COM3", {IOLink::kFrame, kCom3, kRadixHex}, 2, 0x109985de599b2b23ull, 0xd6ea9c36f3d6d678ull},
    {"isdu COM2 decimal", {IOLink::kIsdu, kCom2, kRadixDec}, 3, 0xe18497fa86bf1b67ull, 0xf699ffc829651034ull},
    {"event COM1", {IOLink::kEvent, kCom1, kRadixHex}, 4, 0x1898ac4f7070cbddull, 0x05154d1e8a65222aull},
    {"overview COM3 ascii", {IOLink::kOverview, kCom3, kRadixAscii}, 5, 0xf8ba3e491a2b9125ull, 0x0d0564e81a75c224ull},
};

class IOLinkOutputPinTest : public IOLinkHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(IOLinkOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    IOLinkTraffic t(row.params.bitRate, kRate);
    PinRandom random{row.seed};
    for (int k = 0; k < 60; ++k) {
        if (random.Below(20) == 0)
            t.WakeUp(12, 60);
        Exchange e;
        const bool read = random.Below(2);
        // One draw a statement: the order of a call's arguments is the compiler's.
        const int channel = int(random.Below(4));
        const int address = int(random.Below(32));
        e.mc = Mc(read, channel, address);
        e.type = int(random.Below(3));
        std::vector<uint8_t> od;
        // ISDU and event octets the interpreter follows, else random ones.
        static const uint8_t kIsdu[] = {0x93, 0x10, 0x83, 0x00, 0x01, 0xD5, 0x41, 0x42, 0x43, 0xD5, 0x00, 0x81, 0xE4};
        const uint32_t n = 1 + random.Below(4);
        for (uint32_t i = 0; i < n; ++i)
            od.push_back(random.Below(2) ? kIsdu[random.Below(sizeof kIsdu)] : uint8_t(random.Next()));
        (read ? e.device : e.master) = od;
        if (random.Below(3) == 0)
            (read ? e.master : e.device).push_back(uint8_t(random.Next()));
        e.reply = random.Below(10) != 0;
        e.event = random.Below(5) == 0;
        e.pdInvalid = random.Below(5) == 0;
        if (random.Below(8) == 0)
            e.cktXor = uint8_t(1 + random.Below(63));
        if (random.Below(8) == 0)
            e.cksXor = uint8_t(1 + random.Below(63));
        if (random.Below(10) == 0)
            e.badParity = {size_t(random.Below(2 + n))};
        e.cycleGapBits = 35 + random.Below(40);
        e.responseGapBits = 12 + random.Below(8);
        t.Add(e);
    }
    SetMode(row.params.mode);
    host.Cfg().dwRadix = row.params.radix;
    m_capture = t.Build(30);
    host.SetCapture(&m_capture, kRate);
    const int n = host.Analysis();
    EXPECT_GE(n, 60);
    ExpectPinned(row, host, n);
}

INSTANTIATE_TEST_SUITE_P(Rows, IOLinkOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace IOLinkPin
