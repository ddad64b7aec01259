// Today's output, pinned: generated DUZ3 traffic (VID, address, power-state, register and global
// frames on SVD with and without their CRC, acknowledges, telemetry and read-backs on SVT, stopped
// and held clocks, idle stretches) with CRC verification on and off, SVD or SVT as the display
// line, in several radixes, over the whole capture and between the cursors, each decoded by the
// plug-in as the host loads it. The records and the report's bytes are hashed and compared with
// the digests of the decoder as it was; a change of either is a change of behaviour. A row
// without digests prints them.
#include "plugins/dec_duz3/tests/Duz3Bus.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace Duz3Pin {

using namespace Duz3Bus;

constexpr uint64_t kRate = 1000000000;

struct PinParams {
    bool crc;       // the frames carry their CRC, and the decoder checks it
    bool svtLine;   // SVT as the display line
    bool midRange;  // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"plain", {false, false, false, kRadixHex}, 1, 0xb5164b332b8167a2ull, 0x3e904e43633438e3ull},
    {"plain decimal mid range", {false, false, true, kRadixDec}, 2, 0x1d27583213ee5536ull, 0x264104db65cc6c5aull},
    {"CRC", {true, false, false, kRadixHex}, 3, 0x1b773bd344a4e3d0ull, 0xff2fe188ed7d15b1ull},
    {"CRC SVT line binary", {true, true, false, kRadixBin}, 4, 0x99a5c95b0c4bdabdull, 0x5c6d8cc001dedbb3ull},
    {"plain SVT line mid range", {false, true, true, kRadixHex}, 5, 0xe29cb180882cfe23ull, 0x64fd7d283d170338ull},
};

Capture traffic(PinRandom &random, bool crc)
{
    Writer w(kRate, 100, 50);
    w.Idle(5);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the traffic must be the same whichever compiler builds the test.
    for (int k = 0; k < 250; ++k) {
        const uint32_t kind = random.Below(10);
        const uint32_t a = random.Below(8);
        const uint32_t v = random.Below(512);
        Bits svd;
        switch (kind) {
        case 0: svd = AddressFrame(a, crc); break;
        case 1: svd = PowerStateFrame(v & 3, crc); break;
        case 2: svd = RegisterWrite(v & 0x1F, v >> 1, crc); break;
        case 3: svd = RegisterRead(v & 0x1F, crc); break;
        case 4: svd = RegisterReset(v & 3, crc); break;
        case 5: svd = GlobalCommand(v & 0xF, crc); break;
        default: svd = VidFrame(a, v, crc); break;
        }
        Bits svt(svd.size() + random.Below(4), 1);
        const uint32_t reply = random.Below(4);
        const Bits ack = AckPacket(reply);
        svt.insert(svt.end(), ack.begin(), ack.end());
        if (kind == 3) {
            const Bits back = ReadBack(v & 0x1F, v);
            svt.insert(svt.end(), back.begin(), back.end());
        } else if (kind == 7) {
            const Bits header = Header(a);
            svt.insert(svt.end(), header.begin(), header.end());
            const Bits tlm = Telemetry(v & 7, v);
            svt.insert(svt.end(), tlm.begin(), tlm.end());
        }
        w.Bits2(svd, svt);
        const uint32_t pause = random.Below(12);
        if (pause == 0)
            w.Pause(int64_t(200 + random.Below(3000)));
        else if (pause == 1)
            w.HighPause(int64_t(200 + random.Below(3000)));
        const uint32_t idle = random.Below(6);
        w.Idle(int(idle));
    }
    return w.Finish();
}

class Duz3OutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    Duz3OutputPinTest() : PluginHostFixture("dec_duz3", kRate) {}
};

TEST_P(Duz3OutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = traffic(random, row.params.crc);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    cfg.wDecoderFlags = uint16_t((cfg.wDecoderFlags & ~(1u << 2 | 1u << 5 | 1u << 10)) | (row.params.crc ? 1u << 2 : 0u) |
                                 (row.params.svtLine ? 0u : 1u << 5));
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 3u << 4 | 2u;
    }
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, Duz3OutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace Duz3Pin
