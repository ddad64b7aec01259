// The link state the decoder follows across transactions: the I/O width a configuration write
// selects and the resets that undo it, alerts and Reset#, the record code's opcode, group and
// EC/KBC bits, record positions, timing chosen from the clock rate, and rates that tell no time.
#include "plugins/dec_espi/tests/EspiHostFixture.h"

namespace {

const std::vector<uint8_t> kGetStatus = {0x25};
const std::vector<uint8_t> kStatusReply = {0x08, 0x01, 0x03};
// General Capabilities and Configurations: I/O Mode Select 2 (quad), register value 48000000h.
const EspiFrame kSelectQuad{{0x22, 0x00, 0x08, 0x00, 0x00, 0x00, 0x48}, kStatusReply};

std::vector<uint32_t> statusWords(const std::vector<EspiRecord> &records)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i + 1 < records.size(); ++i)
        if (records[i].kind == 11 && records[i + 1].kind == 11) {
            out.push_back(records[i].value | records[i + 1].value << 8);
            ++i;
        }
    return out;
}

size_t count(const std::vector<EspiRecord> &records, uint32_t kind)
{
    size_t n = 0;
    for (const EspiRecord &r : records)
        n += r.kind == kind;
    return n;
}

} // namespace

class EspiLinkTest : public EspiHostTest
{
};

// After the write the next transaction runs in quad I/O; an in-band RESET or Reset# returns the
// link to single I/O. Every status word comes out right only when the decoder follows.
TEST_F(EspiLinkTest, QuadSelectAndBackByResetOpcodeOrPin)
{
    for (bool byPin : {false, true}) {
        EspiBus bus;
        bus.Frame(kSelectQuad);
        bus.SetWidth(4);
        bus.Frame({kGetStatus, {0x08, 0x21, 0x43}});
        if (byPin) {
            bus.Pulse(EspiBus::kResetPin, 200);
        } else {
            EspiFrame reset{{0xFF, 0xFF}, {}};
            reset.raw = true;
            bus.Frame(reset);
        }
        bus.SetWidth(1);
        bus.Frame({kGetStatus, {0x08, 0x65, 0x87}});
        if (byPin) {
            // Reset# captured, Alert# not: the Reset# channel sits in slot 6.
            Cfg().dwSettings[1] |= 1u << 13;
            Cfg().iChannelMap[6] = EspiBus::kResetPin;
        }
        const std::vector<EspiRecord> records = Records(bus.ToCapture());
        EXPECT_EQ(statusWords(records), (std::vector<uint32_t>{0x0301, 0x4321, 0x8765})) << byPin;
        EXPECT_EQ(count(records, 27), byPin ? 1u : 0u);
        EXPECT_EQ(count(records, 13), byPin ? 0u : 0u) << "the RESET frame's bytes are ignored";
        EXPECT_EQ(count(records, 25) + count(records, 26), 0u);
    }
}

// Without the write the quad frame cannot be read in single I/O.
TEST_F(EspiLinkTest, QuadFrameWithoutTheSelectIsNotRead)
{
    EspiBus bus;
    bus.SetWidth(4);
    bus.Frame({kGetStatus, {0x08, 0x21, 0x43}});
    const std::vector<EspiRecord> records = Records(bus.ToCapture());
    EXPECT_TRUE(statusWords(records).empty() || statusWords(records) != std::vector<uint32_t>{0x4321});
}

TEST_F(EspiLinkTest, RecordCodeCarriesOpcodeGroupAndEcKbcCommand)
{
    EspiBus bus;
    bus.Frame({{0x44, 0x00, 0x66, 0x80}, kStatusReply}); // RD_EC to the EC command port
    bus.Frame({{0x40, 0x00, 0x62}, {0x08, 0x5A, 0x0F, 0x03}});
    bus.Frame({{0x04, 0x00, 0x02, 0x73}, kStatusReply});
    EspiFrame unknown{{0x99, 0x12}, {}};
    unknown.raw = true;
    bus.Frame(unknown);
    const std::vector<EspiRecord> opcodes = OfKind(Records(bus.ToCapture()), 0);
    ASSERT_EQ(opcodes.size(), 4u);
    EXPECT_EQ(opcodes[0].code, 0x4400u | 2u << 16);
    EXPECT_EQ(opcodes[1].code, 0x80000000u | 0x4000u | 2u << 16);
    EXPECT_EQ(opcodes[2].code, 0x80000000u | 0x0400u | 4u << 16);
    EXPECT_EQ(opcodes[3].code & 0x00FFFF00u, 0x9900u | 1u << 23);
    EXPECT_EQ(OpcodeOf(opcodes[3].code), 0x99u);
}

TEST_F(EspiLinkTest, FieldsSitAtTheirFirstClockEdge)
{
    for (bool rising : {false, true}) {
        EspiBus bus;
        bus.Frame({kGetStatus, kStatusReply});
        if (rising)
            Cfg().dwSettings[1] |= 1u << 12;
        const std::vector<EspiRecord> records = Fields(Records(bus.ToCapture()));
        ASSERT_EQ(records.size(), 6u);
        EXPECT_EQ(records[0].position, bus.LastFrameStart());
        // The response on the falling edge after the turn-around, or on the rising edge after it.
        EXPECT_EQ(records[2].position, bus.LastResponseEdge() + (rising ? 25 : 0)) << rising;
        EXPECT_EQ(statusWords(records), std::vector<uint32_t>{0x0301}) << rising;
    }
}

TEST_F(EspiLinkTest, DeselectsWithoutTrafficLeaveOneIdleRecord)
{
    EspiBus bus;
    bus.Frame({kGetStatus, kStatusReply});
    for (int i = 0; i < 3; ++i) {
        EspiFrame empty{{}, {}};
        empty.raw = true;
        bus.Frame(empty);
    }
    bus.Frame({kGetStatus, kStatusReply});
    const std::vector<EspiRecord> records = Records(bus.ToCapture());
    EXPECT_EQ(count(records, 12), 3u); // at sample 0, between the frames, after the last
    EXPECT_EQ(statusWords(records), (std::vector<uint32_t>{0x0301, 0x0301}));
}

TEST_F(EspiLinkTest, ResetHeldLowOverManyChangesGivesOneRecord)
{
    EspiBus bus;
    bus.Hold(EspiBus::kResetPin, false);
    bus.Frame({kGetStatus, kStatusReply});
    bus.Hold(EspiBus::kResetPin, true);
    bus.Frame({kGetStatus, kStatusReply});
    Cfg().dwSettings[0] |= 1; // Alert# captured: Reset# in slot 7
    Cfg().dwSettings[1] |= 1u << 13;
    const std::vector<EspiRecord> records = Records(bus.ToCapture());
    EXPECT_EQ(count(records, 27), 1u);
    EXPECT_EQ(statusWords(records), std::vector<uint32_t>{0x0301});
}

// An alert while deselected: I/O 1 pulled low in alert mode 0, the Alert# pin in mode 1.
TEST_F(EspiLinkTest, AlertMarksTheIdleRecord)
{
    for (int mode : {0, 1}) {
        EspiBus bus;
        bus.Frame({kGetStatus, kStatusReply});
        bus.Pulse(mode ? EspiBus::kAlertPin : EspiBus::kIo1, 300);
        bus.Frame({kGetStatus, kStatusReply});
        Cfg().dwSettings[0] = 1u | (mode ? 1u << 6 : 0u);
        const std::vector<EspiRecord> idle = OfKind(Records(bus.ToCapture()), 12);
        size_t alerts = 0;
        for (const EspiRecord &r : idle)
            alerts += (r.code & kCodeAlert) != 0;
        EXPECT_EQ(alerts, 1u) << mode;
        // Without the Alert option no idle record carries the flag.
        Cfg().dwSettings[0] = 0;
        for (const EspiRecord &r : OfKind(Records(bus.ToCapture()), 12))
            EXPECT_EQ(r.code & kCodeAlert, 0u);
    }
}

// A 71 MHz clock (14 samples a period): the fixed 15 ns output-valid delay reads the slave's bits
// one clock late; timing chosen by the clock rate (6 ns) reads them right.
TEST_F(EspiLinkTest, TimingFollowsTheClockRate)
{
    EspiBus bus(7, 1);
    bus.Frame({kGetStatus, kStatusReply});
    bus.Frame({kGetStatus, {0x08, 0x21, 0x43}});
    EXPECT_NE(statusWords(Records(bus.ToCapture())), (std::vector<uint32_t>{0x0301, 0x4321}));
    Cfg().dwSettings[1] |= 1u << 9;
    EXPECT_EQ(statusWords(Records(bus.ToCapture())), (std::vector<uint32_t>{0x0301, 0x4321}));
}

// No sample period to tell times by: only the closing record.
TEST_F(EspiLinkTest, RatesWithoutAPicosecondPeriodLeaveTheClosingRecord)
{
    EspiBus bus;
    bus.Frame({kGetStatus, kStatusReply});
    const Capture capture = bus.ToCapture();
    for (uint64_t rate : {uint64_t(0), uint64_t(1000000000001ull), ~uint64_t(0)}) {
        const std::vector<EspiRecord> records = Records(capture, rate);
        ASSERT_EQ(records.size(), 1u) << rate;
        EXPECT_EQ(records[0].kind, 12u);
        EXPECT_EQ(records[0].position, capture.End());
    }
    // The slowest rate still decodes without dividing by zero.
    EXPECT_FALSE(Records(capture, 1).empty());
}
