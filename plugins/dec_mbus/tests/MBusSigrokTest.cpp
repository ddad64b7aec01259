// The plug-in's characters and parity flags against Debian's sigrok-cli uart decoder (8E1) on the
// same captures: telegrams with wrong parity bits on one line and on two, 300 to 9600 baud,
// lines idling high and low; and an M-Bus line read with a new label's settings.
#include "plugins/dec_mbus/tests/MBusHost.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokUart.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace MBusTest;

namespace {

class MBusSigrokTest : public MBusHostTest
{
protected:
    // One line's characters: byte, parity flag and the start bit's sample.
    std::vector<UartCharacter> ours(const Capture &capture, bool slave)
    {
        std::vector<UartCharacter> out;
        for (const Record &r : Decode(capture))
            if (r.first != kGap && ((r.first & 0x10000000) != 0) == slave)
                out.push_back({r.first & 0xFF, (r.first & 0x8000000) != 0, r.second});
        return out;
    }
    std::vector<UartCharacter> theirs(const std::vector<uint8_t> &raw, int line, double baud, bool idleHigh)
    {
        const SigrokUartRun run = SigrokUartCharacters(raw, kRate, line, baud, "even", !idleHigh);
        EXPECT_TRUE(run.ok) << run.error.toStdString();
        return run.characters;
    }
};

} // namespace

TEST_F(MBusSigrokTest, CharactersAndParityAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    struct Case {
        double baud;
        bool idleHigh;
        bool two;
    };
    for (const Case &c : {Case{300, true, false}, Case{2400, false, false}, Case{2400, true, true}, Case{9600, false, true},
                          Case{9600, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.baud << (c.idleHigh ? " idle high" : " idle low") << (c.two ? " two lines" : ""));
        Lines l(c.baud, c.idleHigh, kRate, c.idleHigh);
        // REQ_UD2 and the variable data response, SND_NKE and its acknowledgement, a control
        // frame with a wrong check sum and a fixed data response.
        const Bytes fixed = LongFrame(0x08, 0x01, 0x73, Join({Bcd(12345678, 4), {0x01, 0x00, 0xA9, 0x0E},
                                                               Bcd(4711, 4), Binary(815, 4)}));
        size_t masterCharacters = 0;
        const auto master = [&](const Bytes &t, double gap, std::vector<size_t> bad = {}) {
            l.MasterSends(t, gap, bad);
            masterCharacters += t.size();
        };
        const auto slave = [&](const Bytes &t, double gap, std::vector<size_t> bad = {}) {
            if (c.two)
                l.SlaveSends(t, gap, bad);
            else
                master(t, gap, bad);
        };
        master(RequestUd2(0x01), 20, {2});
        slave(MeterResponse(0x01), 11, {5, 20});
        master(ShortFrame(0x40, 0xFE), 33);
        slave(SingleCharacter(), 11);
        master(ControlFrame(0x53, 0xFE, 0x50, true), 33);
        slave(fixed, 11, {9});
        Word0 w;
        w.master = w.slave = c.idleHigh ? 1 : 2;
        Configure(uint32_t(c.baud), w, c.two);
        const Capture capture = l.Build();
        const std::vector<uint8_t> raw = l.Raw();
        const int64_t slack = int64_t(std::ceil(double(kRate) / c.baud / 4));
        const std::vector<UartCharacter> onMaster = ours(capture, false);
        EXPECT_EQ(onMaster.size(), masterCharacters);
        EXPECT_EQ(UartCharactersDiffer(onMaster, theirs(raw, kMasterChannel, c.baud, c.idleHigh), slack), "");
        if (c.two) {
            EXPECT_EQ(UartCharactersDiffer(ours(capture, true), theirs(raw, kSlaveChannel, c.baud, c.idleHigh), slack),
                      "");
        }
    }
}

// A new label's settings (bit rate and polarity found on the line) read an M-Bus line, which is
// 8E1, as sigrok reads it: the whole exchange of REQ_UD2, the meter's response, SND_NKE and its
// acknowledgement, every character with its parity bit.
TEST_F(MBusSigrokTest, ANewLabelReadsTheLineAsSigrokDoes)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    for (const double baud : {2400.0, 9600.0}) {
        SCOPED_TRACE(testing::Message() << baud);
        ASSERT_TRUE(host.DefaultSettings());
        Lines l(baud);
        size_t characters = 0;
        for (const Bytes &t : {RequestUd2(0x01), MeterResponse(0x01), ShortFrame(0x40, 0xFE), SingleCharacter()}) {
            l.MasterSends(t, 33);
            characters += t.size();
        }
        const std::vector<UartCharacter> mine = ours(l.Build(), false);
        const std::vector<UartCharacter> sigrok = theirs(l.Raw(), kMasterChannel, baud, true);
        EXPECT_EQ(sigrok.size(), characters);
        EXPECT_EQ(mine.size(), characters);
        EXPECT_EQ(UartCharactersDiffer(mine, sigrok, int64_t(std::ceil(double(kRate) / baud / 4))), "");
    }
}
