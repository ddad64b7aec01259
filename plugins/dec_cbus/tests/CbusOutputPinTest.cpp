// Today's output, pinned: generated CBUS traffic under a table of rows that takes every road of
// the bit layer, the transaction layer and the report (wake and discovery trains, arbitration
// both ways, DDC segment reads, reads, short reads, writes and aborts, MSC commands and
// messages, characters without acknowledge and with a wrong parity, failed intervals alone and
// back to back, a late acknowledge, 100 MS/s and 2 GS/s, the report's radixes), each decoded by
// the plug-in as the host loads it. The records the host reads and the report's bytes are
// hashed and compared with the digests of the decoder as it was; a change of either is a change
// of behaviour. A row without digests prints them.
#include "plugins/dec_cbus/tests/CbusLine.h"
#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

namespace CbusPin {

using namespace CbusLine;

enum Road : unsigned {
    kPulses = 1,     // wake-up and discovery trains
    kFailures = 2,   // lows that are neither sync nor arbitration, alone and twice in a row
    kUnacked = 4,    // characters nobody acknowledges, some with a wrong parity
    kLateAck = 8,    // an acknowledge whose second change comes too late
};

struct PinParams {
    uint64_t rate;
    uint32_t radix;
    unsigned roads;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"plain 100 MS/s", {100000000, kRadixHex, 0}, 1, 0x5c0fcebbb199a233ull, 0x0e815057b76dbd0cull},
    {"everything 100 MS/s", {100000000, kRadixHex, kPulses | kFailures | kUnacked | kLateAck}, 2, 0xeb4df610d08a1cddull, 0x312545d5e85feb59ull},
    {"everything 2 GS/s decimal", {2000000000, kRadixDec, kPulses | kFailures | kUnacked | kLateAck}, 3, 0x2787345ae1013dbdull, 0x86c73b3e870fa42cull},
    {"failures ASCII", {100000000, kRadixAscii, kFailures | kUnacked}, 4, 0x319f825848f75982ull, 0xdccc5401914284bbull},
    {"pulses binary", {100000000, kRadixBin, kPulses | kLateAck}, 5, 0x99be804b0aefee06ull, 0x9a599a1ee1cd4997ull},
    {"unacknowledged octal 2 GS/s", {2000000000, kRadixOct, kUnacked}, 6, 0x54db3d240f2190ceull, 0x89a9e3ae09fc047eull},
};

constexpr uint8_t kSof = 0x30, kAckCtl = 0x33, kCont = 0x50, kStop = 0x51;

uint32_t nextRandom(uint32_t &state)
{
    state = state * 1103515245u + 12345u;
    return state >> 8;
}

void lateAcknowledge(Writer &w)
{
    w.Low(3 * w.Half()).High(w.Half());
    bool level = true;
    auto toggle = [&](uint64_t ns) {
        level = !level;
        if (level)
            w.High(ns);
        else
            w.Low(ns);
    };
    for (int b : {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}) {
        if (b) {
            toggle(w.Half());
            toggle(w.Half());
        } else {
            toggle(2 * w.Half());
        }
    }
    toggle(5 * w.Half());
    toggle(20 * w.Half());
}

void traffic(const PinRow &row, PulseTrain &t)
{
    t.Space(20000);
    Writer w(t);
    uint32_t random = row.seed;
    auto byte = [&] { return uint8_t(nextRandom(random)); };
    if (row.params.roads & kPulses)
        w.Wake().Discovery();
    for (int round = 0; round < 12; ++round) {
        switch (nextRandom(random) % 8) {
        case 0: // segment read
            w.ArbitrationSource().Ddc(true, kSof).Ddc(false, 0x60).ArbitrationSink().Ddc(true, kAckCtl);
            w.ArbitrationSource().Ddc(false, byte()).Ddc(true, kAckCtl).Ddc(true, kSof).Ddc(false, 0xA0);
            w.Ddc(true, kAckCtl).Ddc(false, byte()).Ddc(true, kAckCtl).Ddc(true, kSof).Ddc(false, 0xA1);
            w.Ddc(true, kAckCtl).Ddc(true, kCont).Ddc(false, byte()).Ddc(true, kCont).Ddc(false, byte());
            w.Ddc(true, kStop);
            break;
        case 1: // read
            w.Ddc(true, kSof).Ddc(false, 0xA0).Ddc(true, kAckCtl).Ddc(false, byte()).Ddc(true, kAckCtl);
            w.Ddc(true, kSof).Ddc(false, 0xA1).Ddc(true, kAckCtl).Ddc(true, kCont).Ddc(false, byte());
            w.Ddc(true, kStop);
            break;
        case 2: // short read
            w.Ddc(true, kSof).Ddc(false, 0xA1).Ddc(true, kAckCtl).Ddc(true, kCont).Ddc(false, byte());
            w.Ddc(true, kCont).Ddc(false, byte()).Ddc(true, kStop);
            break;
        case 3: // write
            w.Ddc(true, kSof).Ddc(false, 0xA0).Ddc(true, kAckCtl).Ddc(false, byte()).Ddc(true, kAckCtl);
            w.Ddc(false, byte()).Ddc(true, kAckCtl).Ddc(true, kStop);
            break;
        case 4: // an aborted read
            w.Ddc(true, kSof).Ddc(false, 0xA0).Ddc(true, kAckCtl).Ddc(false, 0x00).Ddc(true, kAckCtl);
            w.Ddc(true, kSof).Ddc(false, 0xA1).Ddc(true, kAckCtl).Ddc(true, kCont).Ddc(false, byte());
            w.Ddc(true, 0x35).Ddc(false, byte());
            break;
        case 5: // SET_INT, WRITE_STATE, READ_DEVCAP
            w.Msc(true, 0x60).Msc(false, 0x25).Msc(false, byte()).Msc(true, kAckCtl);
            w.Msc(true, 0x60).Msc(false, 0x35).Msc(false, byte());
            w.Msc(true, 0x61).Msc(false, byte() & 0x0F);
            break;
        case 6: // MSC_MSG, reserved commands, ACK, NACK, ABORT, GET_DDC_ERRORCODE
            w.Msc(true, 0x68).Msc(false, 0x10).Msc(false, byte());
            w.Msc(true, 0x68).Msc(false, 0x20).Msc(false, byte());
            w.Msc(true, 0x69).Msc(true, 0x6D).Msc(true, 0x34).Msc(true, 0x35).Msc(true, 0x32);
            w.Msc(true, 0x6A).Msc(false, byte());
            break;
        default: // plain characters, vendor header
            w.Put({kVendor, false, byte(), true, false, 0}).Ddc(false, byte()).Msc(false, byte());
            break;
        }
        if ((row.params.roads & kUnacked) && round % 3 == 1) {
            w.Ddc(true, kSof).Ddc(false, byte(), 0, false).Ddc(false, 0x60).Ddc(true, kAckCtl);
            w.Put({kDdc, false, byte(), false, true, 0});
            w.Put({kMsc, false, byte(), true, true, 0});
        }
        if ((row.params.roads & kFailures) && round % 4 == 2) {
            w.Low(4 * w.Half()).High(4 * w.Half());
            if (round % 8 == 2)
                w.Low(4 * w.Half()).High(4 * w.Half());
        }
        if ((row.params.roads & kLateAck) && round == 7)
            lateAcknowledge(w);
        w.High(uint64_t(nextRandom(random) % 40 + 4) * w.Half());
    }
    w.High(20000);
    w.Flush();
}

class CbusOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    CbusOutputPinTest() : PluginHostFixture("dec_cbus") {}
};

TEST_P(CbusOutputPinTest, RecordsAndReportAsTheyWere)
{
    const PinRow &row = GetParam();
    host.Cfg().dwRadix = row.params.radix;
    PulseTrain t(row.params.rate, true);
    traffic(row, t);
    m_capture = t.ToCapture(0, 20000);
    host.SetCapture(&m_capture, row.params.rate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, CbusOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace CbusPin
