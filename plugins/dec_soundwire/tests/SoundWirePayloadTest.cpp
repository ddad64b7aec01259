// Payload data on the manual port of the settings: the samples of a known sequence cut from
// the port's columns in their detail records (16-bit words, 24-bit words as two codes), the
// flow-control bits, payload rows 48 and above left alone, and the report's payload lines.
#include "plugins/dec_soundwire/tests/SoundWireBus.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

using namespace SoundWireBus;

namespace {

constexpr uint64_t kRate = 100000000;

struct Port {
    int wordLength = 16;
    uint32_t flowMode = 0;
    uint32_t sampleInterval = 32; // bit slots a sample group takes: 16 of them in column 1
};

} // namespace

class SoundWirePayloadTest : public PluginHostFixture
{
protected:
    SoundWirePayloadTest() : PluginHostFixture("dec_soundwire", kRate) {}

    // Frames of rows x 2 whose column 1 carries `samples` back to back, most significant bit
    // first (after the flow bits, when the port has them).
    std::vector<uint32_t> Details(const Port &p, int rows, const std::vector<uint32_t> &samples, int frames)
    {
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwSettings[0] = 0x01002820 | 0x80;
        cfg.dwSettings[3] = 0x0C000000 | 2u << 8; // device 2, bank 0, PCM
        cfg.dwSettings[2] = 0x5CA012C0 | 5u << 16; // port 5
        cfg.dwSettings[4] = uint32_t(2) << 27 | uint32_t(rows) << 18 | 2u << 13 | 48u << 4;
        cfg.dwSettings[5] = p.sampleInterval << 12 | 1u << 8 | 1u << 4 | p.flowMode;
        cfg.dwSettings[6] = uint32_t(p.wordLength) << 24 | 1u << 16;
        Writer w(10, 3);
        w.SyncFrame(rows, 2);
        std::vector<int> bits;
        for (uint32_t s : samples) {
            if (p.flowMode)
                bits.insert(bits.end(), {1, 0});
            for (int b = p.wordLength - 1; b >= 0; --b)
                bits.push_back(int((s >> b) & 1));
        }
        size_t next = 0;
        for (int k = 0; k < frames; ++k) {
            // The first decoded frame only starts the payload: its bits are not taken.
            const bool carries = k >= 1;
            w.Frame(rows, 2, ControlWord(), [&](int r, int c) {
                if (c != 1)
                    return 0;
                if (r >= 48)
                    return 1; // never payload
                return carries && next < bits.size() ? bits[next++] : 0;
            });
        }
        m_writer = w;
        const Capture c = w.Finish();
        m_capture = c;
        static const Capture *served = nullptr;
        served = &m_capture;
        EXPECT_GT(Run(c, kRate), 0);
        cfg.pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
        cfg.pfnDataCheck = nullptr;
        StreamHost streams;
        host.Bind().InitProc(nullptr, streams.Streams());
        host.Bind().DecodeProc(&cfg, streams.Streams());
        std::vector<uint32_t> payload;
        for (uint32_t code : streams.Codes(4)) {
            const uint32_t kind = code >> 24;
            if ((kind >= 0x1F && kind <= 0x3F) || (kind >= 0xA1 && kind <= 0xA3))
                payload.push_back(code);
        }
        return payload;
    }

    Writer m_writer{10, 3};
};

TEST_F(SoundWirePayloadTest, SixteenBitSamplesOfOneChannel)
{
    const std::vector<uint32_t> samples = {0x1234, 0xFFFF, 0x0001, 0x8000, 0x7FFF, 0xA5A5};
    const auto got = Details({}, 48, samples, 3);
    // Port index: bank 0, device 2, port 5 = 37; channel 0.
    const uint32_t index = 2 * 16 + 5, header = 0x1F000000 | index << 15 | 16, info = 0x30000000 | 1u << 24 | 1u << 20 | 48000;
    const uint32_t base = 0x20000000 | (index * 8) << 16;
    std::vector<uint32_t> want;
    // One sample a group, each group with its port lines first.
    for (uint32_t sample : samples) {
        want.push_back(info);
        want.push_back(header);
        want.push_back(base | sample);
    }
    EXPECT_EQ(got, want);
}

TEST_F(SoundWirePayloadTest, TwentyFourBitSamplesAsTwoCodes)
{
    Port p;
    p.wordLength = 24;
    p.sampleInterval = 48;
    const std::vector<uint32_t> samples = {0x123456, 0xFFFFFF, 0x800001, 0x00FF00};
    const auto got = Details(p, 48, samples, 3);
    const uint32_t index = 37, base = 0x20000000 | (index * 8) << 16;
    std::vector<uint32_t> sampleCodes;
    for (uint32_t c : got)
        if (c >> 28 == 2)
            sampleCodes.push_back(c);
    std::vector<uint32_t> want;
    for (uint32_t s : samples) {
        want.push_back(base | s >> 16);
        want.push_back(base | (s & 0xFFFF));
    }
    EXPECT_EQ(sampleCodes, want);

    // The report joins the two codes into one 24-bit value.
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    QStringList payload;
    for (const ReportRow &r : t.rows)
        if (!r.cells[5].isEmpty())
            payload << r.cells[5] + "|" + r.cells[6];
    EXPECT_EQ(payload, (QStringList{"Bank0 Device2 DP5 CH1: 123456h|Audio Frequency: 48000Hz, 24-bit",
                                    "Bank0 Device2 DP5 CH1: FFFFFFh|", "Bank0 Device2 DP5 CH1: 800001h|",
                                    "Bank0 Device2 DP5 CH1: FF00h|"}));
}

TEST_F(SoundWirePayloadTest, FlowControlBitsBecomeOneRecordPerGroup)
{
    Port p;
    p.flowMode = 1;
    p.wordLength = 14; // two flow bits and three 14-bit words fill the 48 payload bits
    const std::vector<uint32_t> samples = {0x1234, 0x0ABC, 0x3FFF};
    const auto got = Details(p, 48, samples, 2);
    ASSERT_FALSE(got.empty());
    const uint32_t index = 37;
    EXPECT_EQ(got[1], 0x1F000000 | index << 15 | 0x100 | 14);
    EXPECT_EQ(got[2], 0xA1000000 | index << 15 | 2) << "the bits 1, 0";
}

// Rows 48 and up of a 64-row frame carry 1s in column 1; none of them reaches a sample.
TEST_F(SoundWirePayloadTest, RowsFrom48AreNeverPayload)
{
    Port p;
    const std::vector<uint32_t> samples = {0x0F0F, 0x1111, 0x2222, 0x0F0F, 0x1111, 0x2222};
    const auto got = Details(p, 64, samples, 3);
    // The group over rows 48-63 still closes with its port lines, and no sample.
    int headers = 0;
    for (uint32_t c : got)
        headers += c >> 24 == 0x1F;
    EXPECT_EQ(headers, 8) << "two frames of four groups";
    std::vector<uint32_t> values;
    for (uint32_t c : got)
        if (c >> 28 == 2)
            values.push_back(c & 0xFFFF);
    EXPECT_EQ(values, samples);
}

// Several channels of the manual port in a wider frame, in both block packings: the port's
// columns HStart..HStop carry, group after group, the offset's filler bits and then each
// channel's word (block per port: one offset, the words back to back; block per channel: each
// channel its own offset, a word of WordLength + 1 bits, a group of SampleInterval + 1 slots).
// Every other payload bit is 1, so a bit taken from the wrong place shows in the values.
TEST_F(SoundWirePayloadTest, ChannelsInBothBlockPackings)
{
    struct Layout {
        int columns, hStart, hStop;
        std::vector<int> channels;
        uint32_t packing, offset1, offset2, interval;
        int wordLength;
    } layouts[] = {
        {4, 1, 3, {0, 3}, 0, 3, 0, 41, 8},
        {4, 1, 3, {0, 3}, 1, 2, 1, 40, 8},
        {8, 2, 5, {1, 2, 6}, 0, 1, 0, 80, 12},
        {16, 4, 15, {0, 7}, 1, 0, 5, 120, 16},
    };
    for (const Layout &l : layouts) {
        SCOPED_TRACE(std::to_string(l.columns) + " columns, packing " + std::to_string(l.packing));
        _PLUGINCFG &cfg = host.Cfg();
        uint32_t mask = 0;
        for (int ch : l.channels)
            mask |= 1u << ch;
        const int rows = 48, frames = 6;
        cfg.dwSettings[0] = 0x01002820 | 0x80;
        cfg.dwSettings[3] = 0x0C000000 | 2u << 8;
        cfg.dwSettings[2] = 0x5CA012C0 | 5u << 16;
        cfg.dwSettings[4] = uint32_t(l.columns) << 27 | uint32_t(rows) << 18 | 2u << 13 | 48u << 4;
        cfg.dwSettings[5] = l.interval << 12 | uint32_t(l.hStart) << 8 | uint32_t(l.hStop) << 4 | l.packing << 2;
        cfg.dwSettings[6] = uint32_t(l.wordLength) << 24 | mask << 16 | l.offset2 << 8 | l.offset1;

        // The bits of frames 2.. (frame 1 only starts the payload), written group by group.
        const bool perChannel = l.packing == 1;
        const int bitsPerWord = l.wordLength + (perChannel ? 1 : 0);
        const uint32_t groupSlots = l.interval + (perChannel ? 1 : 0);
        const uint32_t index = 37;
        std::vector<std::vector<int>> bits(size_t(frames), std::vector<int>(size_t(rows * l.columns), 1));
        std::vector<uint32_t> want, group;
        uint32_t slot = 0, sequence = 0;
        size_t cursor = 0;
        int placed = 0;
        uint32_t skipped[8] = {};
        uint32_t word = 0;
        for (int k = 2; k < frames; ++k) {
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < l.columns; ++c) {
                    ++slot;
                    int &bit = bits[size_t(k)][size_t(r * l.columns + c)];
                    if (c >= l.hStart && c <= l.hStop && cursor < l.channels.size()) {
                        const int ch = l.channels[cursor];
                        const int counter = perChannel ? ch : 0;
                        const uint32_t offset = perChannel ? (ch == 0 ? l.offset1 : l.offset2)
                                                           : l.offset2 * 256 + l.offset1;
                        if (skipped[counter] < offset) {
                            ++skipped[counter];
                            bit = 1;
                        } else {
                            if (placed == 0) {
                                word = (0x5A3C + sequence * 0x2F1B) & ((1u << bitsPerWord) - 1);
                                ++sequence;
                            }
                            bit = int(word >> (bitsPerWord - 1 - placed) & 1);
                            if (++placed == bitsPerWord) {
                                group.push_back(0x20000000 | (uint32_t(ch) + index * 8) << 16 | (word & 0xFFFF));
                                placed = 0;
                                ++cursor;
                            }
                        }
                    }
                    if (slot >= groupSlots) {
                        ASSERT_EQ(cursor, l.channels.size()) << "the layout fits a group";
                        want.insert(want.end(), group.begin(), group.end());
                        group.clear();
                        slot = 0;
                        cursor = 0;
                        for (uint32_t &s : skipped)
                            s = 0;
                    }
                }
        }
        ASSERT_GE(want.size(), 3 * l.channels.size());
        Writer w(10, 3);
        w.SyncFrame(rows, l.columns);
        for (int k = 1; k < frames; ++k)
            w.Frame(rows, l.columns, ControlWord(), [&](int r, int c) {
                return k == 1 ? 0 : bits[size_t(k)][size_t(r * l.columns + c)];
            });
        const Capture capture = w.Finish();
        static const Capture *served = nullptr;
        served = &capture;
        ASSERT_GT(Run(capture, kRate), 0);
        cfg.pfnSample = [](int64_t i, uint8_t *out) { return served->Sample(i, out); };
        cfg.pfnDataCheck = nullptr;
        StreamHost streams;
        host.Bind().InitProc(nullptr, streams.Streams());
        host.Bind().DecodeProc(&cfg, streams.Streams());
        std::vector<uint32_t> got;
        for (uint32_t code : streams.Codes(4))
            if (code >> 28 == 2)
                got.push_back(code);
        EXPECT_EQ(got, want);
    }
}
