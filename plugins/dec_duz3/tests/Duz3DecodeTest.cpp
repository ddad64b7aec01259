// The DUZ3 decode as a host runs it: frames written from the formats decode to the records the
// formats give, each at the rising edge of its first bit; the clock check, the counting windows,
// CRC in use and its auto-detection, the address-offset count after INIT and the telemetry
// sequence as tables.
#include "plugins/dec_duz3/tests/Duz3Bus.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/python/RunPython.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <iomanip>
#include <map>
#include <random>
#include <sstream>

using namespace Duz3Bus;

namespace {

constexpr uint64_t kRate = 1000000000; // 1 ns a sample
constexpr uint16_t kShowSvd = 1u << 5, kCrc = 1u << 2, kAck = 1u << 6, kTlm = 1u << 7, kInit = 1u << 8,
                   kAuto = 1u << 10, kVersion2 = 0x2000;

std::string dump(const std::vector<Record> &records)
{
    std::ostringstream s;
    for (const Record &r : records)
        s << std::hex << std::setw(8) << std::setfill('0') << r.first << std::dec << " @" << r.second << "\n";
    return s.str();
}

} // namespace

class Duz3DecodeTest : public PluginHostFixture
{
protected:
    Duz3DecodeTest() : PluginHostFixture("dec_duz3", kRate) {}

    void SetFlags(uint16_t flags) { host.Cfg().wDecoderFlags = uint16_t(flags | kVersion2 | 1); }
    // The display records without the Idle ones.
    static std::vector<Record> WithoutIdle(const std::vector<Record> &in)
    {
        std::vector<Record> out;
        for (const Record &r : in)
            if (r.first != 0x07000000u && r.first != 0x00200000u)
                out.push_back(r);
        return out;
    }
};

TEST_F(Duz3DecodeTest, VidFrameGivesItsFieldsAtTheirFirstBits)
{
    for (bool crc : {false, true}) {
        SetFlags(kShowSvd | (crc ? kCrc : 0));
        Writer w(kRate, 100, 50);
        w.Idle(5);
        const Bits frame = VidFrame(3, 0x0C9, crc);
        w.Svd(frame);
        w.Idle(5);
        const auto &r = w.Rises();
        const std::vector<Record> got = Decode(w.Finish());
        std::vector<Record> expected = {{0x90000001, r[5]}, {0x80000001, r[7]}, {0x60000003, r[8]},
                                        {0x500000C9, r[14]}};
        if (crc) {
            const Bits c = Crc3(Join({{1}, Field(3, 6), Field(0x0C9, 9)}));
            expected.push_back({0x0B000000u | uint32_t(c[0] << 2 | c[1] << 1 | c[2]), r[23]});
        }
        expected.push_back({0x09000002, r[crc ? 26 : 23]});
        EXPECT_EQ(WithoutIdle(got), expected) << "crc " << crc << "\n" << dump(got);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.front(), Record(0x07000000, 0));
        EXPECT_EQ(got.back().first, 0x07000000u);
    }
}

// The clock check's limits: a period of 16..360 ns, a high phase above 5.6 ns and a low phase
// above 9.6 ns (both at most 600 ns). A clock outside them never delivers a frame.
TEST_F(Duz3DecodeTest, ClockLimitsAsATable)
{
    struct Case {
        uint64_t rate;
        int64_t period, high;
        bool valid;
    } cases[] = {
        {kRate, 100, 50, true},      {kRate, 360, 180, true},   {kRate, 361, 180, false},
        {kRate, 16, 6, true},        {kRate, 15, 5, false},     {2500000000u, 40, 14, false}, // high 5.6 ns
        {2500000000u, 40, 15, true}, {2500000000u, 40, 16, false}, // low 9.6 ns
    };
    for (const Case &c : cases) {
        SetFlags(kShowSvd);
        Writer w(c.rate, c.period, c.high);
        w.Idle(5);
        w.Svd(VidFrame(1, 0x10, false));
        w.Idle(5);
        const std::vector<Record> got = WithoutIdle(Decode(w.Finish(), c.rate));
        const bool started = !got.empty() && got.front().first == 0x90000001u;
        EXPECT_EQ(started, c.valid) << c.rate << " " << c.period << "/" << c.high << "\n" << dump(got);
    }
}

// A clock that stops inside a frame breaks it: Unknown at its first collected bit, Idle at the
// SVC change where the clock is found invalid; with the bypass bit no clock is invalid.
TEST_F(Duz3DecodeTest, ClockStopBreaksTheFrameUnlessBypassed)
{
    for (bool bypass : {false, true}) {
        SetFlags(kShowSvd);
        host.Cfg().dwSettings[6] = bypass ? 1 : 0;
        Writer w(kRate, 100, 50);
        w.Idle(5);
        const Bits frame = VidFrame(1, 0x10, false);
        w.Svd(Bits(frame.begin(), frame.begin() + 12)); // into the VID field
        w.Pause(5000);
        w.Svd(Bits(frame.begin() + 12, frame.end()));
        w.Idle(40);
        const auto &r = w.Rises();
        const std::vector<Record> got = Decode(w.Finish());
        const std::vector<Record> fields = WithoutIdle(got);
        if (bypass) {
            ASSERT_GE(fields.size(), 5u) << dump(got);
            EXPECT_EQ(fields[3], Record(0x50000010, r[14])) << dump(got);
            EXPECT_EQ(fields[4].first, 0x09000002u) << dump(got);
        } else {
            ASSERT_GE(fields.size(), 4u) << dump(got);
            EXPECT_EQ(fields[3], Record(0x08000000, r[14])) << dump(got);
            // The Idle follows the Unknown at the change that broke the clock.
            bool idleAfter = false;
            for (size_t i = 0; i + 1 < got.size(); ++i)
                if (got[i] == Record(0x08000000, r[14]) && got[i + 1].first == 0x07000000u)
                    idleAfter = got[i + 1].second > r[14];
            EXPECT_TRUE(idleAfter) << dump(got);
        }
    }
    host.Cfg().dwSettings[6] = 0;
}

TEST_F(Duz3DecodeTest, NoTwoEqualCodesInARowAndTheRangeMayBeReversed)
{
    SetFlags(kShowSvd);
    Writer w(kRate, 100, 50);
    w.Idle(5);
    const int64_t before = w.Now();
    w.Svd(VidFrame(2, 0x20, false));
    w.Idle(5);
    const int64_t after = w.Now();
    w.Svd(VidFrame(2, 0x21, false));
    w.Idle(5);
    const Capture capture = w.Finish();
    const std::vector<Record> whole = Decode(capture);
    for (size_t i = 1; i + 1 < whole.size(); ++i)
        EXPECT_NE(whole[i].first, whole[i - 1].first) << i << "\n" << dump(whole);
    // Cursor A after the first frame, cursor B before it: decoded between them, forwards.
    host.Cfg().i64Marks[2] = after;
    host.Cfg().i64Marks[3] = before - 10;
    host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~0xFFu) | 0x32; // From cursor A, To cursor B
    const std::vector<Record> part = WithoutIdle(Decode(capture));
    host.Cfg().dwSettings[0] &= ~0xFFu;
    ASSERT_FALSE(part.empty()) << dump(part);
    EXPECT_EQ(part.front().first, 0x90000001u);
    for (const Record &r : part)
        EXPECT_NE(r.first, 0x50000021u) << "the second frame lies outside the range";
}

// ENABLE CRC has no CRC field itself and makes the next frame checked; DISABLE CRC sent while CRC
// is in use still carries its field. A wrong CRC is a record, not a broken frame.
TEST_F(Duz3DecodeTest, CrcEnableAndDisable)
{
    SetFlags(kShowSvd);
    Writer w(kRate, 100, 50);
    w.Idle(5);
    w.Svd(GlobalCommand(2, false));
    w.Idle(5);
    w.Svd(VidFrame(1, 0x55, true));
    w.Idle(5);
    Bits bad = VidFrame(1, 0x56, true);
    bad[bad.size() - 3] ^= 1; // the CRC's last bit
    w.Svd(bad);
    w.Idle(5);
    w.Svd(GlobalCommand(3, true));
    w.Idle(5);
    w.Svd(VidFrame(1, 0x57, false));
    w.Idle(5);
    std::vector<uint32_t> kinds;
    for (const Record &r : WithoutIdle(Decode(w.Finish())))
        kinds.push_back(r.first & 0xFF000000u);
    const std::vector<uint32_t> expected = {
        0x90000000, 0x80000000, 0x70000000, 0x40000000, 0x0C000000, 0x09000000,             // ENABLE CRC
        0x90000000, 0x80000000, 0x60000000, 0x50000000, 0x0B000000, 0x09000000,             // checked
        0x90000000, 0x80000000, 0x60000000, 0x50000000, 0x0A000000, 0x09000000,             // wrong CRC
        0x90000000, 0x80000000, 0x70000000, 0x40000000, 0x0C000000, 0x0B000000, 0x09000000, // DISABLE CRC
        0x90000000, 0x80000000, 0x60000000, 0x50000000, 0x09000000};                        // unchecked
    EXPECT_EQ(kinds, expected);
}

// End bits other than 1, 0 and the commands without a frame (0, 5, 6) close the frame with an
// Unknown (or the command record) and an Idle; the line then waits for 2100 ns of quiet.
TEST_F(Duz3DecodeTest, BrokenFramesAsATable)
{
    struct Case {
        const char *name;
        Bits frame;
        uint32_t last;  // the last field record before the Idle
        int lastBit;    // its first bit, counted from the frame's first
    } cases[] = {
        {"end 1,1", Join({{0, 1}, {1}, Field(4, 6), Field(7, 9), {1, 1}}), 0x08000000, 18},
        {"end 0,0", Join({{0, 1}, {1}, Field(4, 6), Field(7, 9), {0, 0}}), 0x08000000, 18},
        {"command 0", Join({{0, 1}, {0, 0}, Field(0, 3)}), 0x40000000, 4},
        {"command 5", Join({{0, 1}, {0, 0}, Field(5, 3)}), 0x40000005, 4},
        {"command 6", Join({{0, 1}, {0, 0}, Field(6, 3)}), 0x40000006, 4},
    };
    for (const Case &c : cases) {
        SetFlags(kShowSvd);
        Writer w(kRate, 100, 50);
        w.Idle(5);
        w.Svd(c.frame);
        w.Idle(2);           // the frame's last bit is taken two SVC changes late
        w.Pause(3000, 1, 1); // quiet long enough for the line to be heard again
        w.Idle(5);
        w.Svd(VidFrame(1, 0x33, false));
        w.Idle(5);
        const auto &r = w.Rises();
        const std::vector<Record> got = Decode(w.Finish());
        size_t k = 0;
        while (k < got.size() && got[k] != Record(c.last, r[size_t(5 + c.lastBit)]))
            ++k;
        ASSERT_LT(k + 1, got.size()) << c.name << "\n" << dump(got);
        EXPECT_EQ(got[k + 1].first, 0x07000000u) << c.name;
        bool later = false;
        for (const Record &x : got)
            later = later || x.first == 0x50000033u;
        EXPECT_TRUE(later) << c.name << ": the next frame decodes\n" << dump(got);
    }
}

// After INIT the regulators count themselves on SVT: a packet start 0, 1, three 0 bits and a 1
// give the address offset 3 and an Idle at that 1. The count is then the target: after TLM REQ
// the headers must run 3, 2, 1, 0; another address is refused.
TEST_F(Duz3DecodeTest, InitCountAndTelemetryHeaders)
{
    host.Cfg().wDecoderFlags = uint16_t(kVersion2 | 1); // SVT shown, CRC off
    Writer w(kRate, 100, 50);
    w.Idle(5);
    w.Svd(GlobalCommand(0, false));
    w.Idle(3);
    const size_t start = w.Rises().size();
    w.Svt(Join({{0, 1}, {0, 0, 0, 1}}));
    w.Idle(5);
    w.Svd(GlobalCommand(1, false));
    w.Idle(3);
    const size_t tlm = w.Rises().size();
    w.Svt(Join({{0, 1}, Header(3), Telemetry(0, 0x155), Header(2), Telemetry(1, 0x2AA), Header(0)}));
    w.Idle(10);
    const auto &r = w.Rises();
    const std::vector<Record> got = Decode(w.Finish());
    auto has = [&](const Record &x) {
        for (const Record &g : got)
            if (g == x)
                return true;
        return false;
    };
    EXPECT_TRUE(has({0x04000000, r[start]})) << dump(got);
    EXPECT_TRUE(has({0x00600003, r[start + 2]})) << dump(got);
    EXPECT_TRUE(has({0x00200000, r[start + 5]})) << dump(got);
    EXPECT_TRUE(has({0x04000000, r[tlm]})) << dump(got);
    EXPECT_TRUE(has({0x03000003, r[tlm + 2]})) << dump(got);
    EXPECT_TRUE(has({0x02000003, r[tlm + 4]})) << dump(got);
    EXPECT_TRUE(has({0x00E00155, r[tlm + 16]})) << dump(got);
    EXPECT_TRUE(has({0x02000002, r[tlm + 28]})) << dump(got);
    // Header 0 after header 2 is refused.
    EXPECT_TRUE(has({0x00100000, r[tlm + 52]})) << dump(got);
}

// The ACK window counts from the end of an SVD frame; with a target count of 2 the ACK start's
// second bit must be its 6th cycle (2 x 2 + the two start bits). The 7th gives the wrong count
// (minus the start bits) at the window's first counted cycle.
TEST_F(Duz3DecodeTest, AckWaitWindow)
{
    for (int wait : {4, 5}) {
        host.Cfg().wDecoderFlags = uint16_t(kVersion2 | 1 | kAck); // SVT shown
        host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~0x3F00u) | (2u << 8);
        host.Cfg().dwSettings[3] |= 4; // target count in force
        Writer w(kRate, 100, 50);
        w.Idle(5);
        const Bits frame = VidFrame(1, 0x40, false);
        w.Svd(frame);
        const size_t end = w.Rises().size() - 1; // the frame's last bit
        w.Idle(wait);
        w.Svt(AckPacket(1));
        w.Idle(10);
        const auto &r = w.Rises();
        const std::vector<Record> got = Decode(w.Finish());
        bool wrong = false, ack = false;
        for (const Record &g : got) {
            wrong = wrong || g == Record(0x06000005, r[end + 1]);
            ack = ack || g.first == 0x00700001u;
        }
        EXPECT_EQ(wrong, wait == 5) << dump(got);
        EXPECT_TRUE(ack) << dump(got);
    }
    host.Cfg().dwSettings[3] &= ~4u;
}

// At the end of the capture, with the TLM-wait check on and TLM REQ the last global command, a
// TLM window that counted exactly 8 cycles leaves an Idle at its first cycle; another count
// leaves the count itself.
TEST_F(Duz3DecodeTest, TlmWindowAtTheEndOfTheCapture)
{
    for (int cycles : {8, 6}) {
        host.Cfg().wDecoderFlags = uint16_t(kVersion2 | 1 | kTlm);
        Writer w(kRate, 100, 50);
        w.Idle(5);
        w.Svd(GlobalCommand(1, false));
        w.Idle(2);
        w.Svt(AckPacket(0));
        const size_t ackEnd = w.Rises().size() - 1;
        w.Idle(cycles + 1); // the last rising edge is never taken: no change follows it
        const auto &r = w.Rises();
        const std::vector<Record> got = Decode(w.Finish());
        ASSERT_GE(got.size(), 2u);
        const Record last = got[got.size() - 2];
        if (cycles == 8)
            EXPECT_EQ(last, Record(0x00200000, r[ackEnd + 1])) << dump(got);
        else
            EXPECT_EQ(last, Record(0x05000000u | uint32_t(cycles), r[ackEnd + 1])) << dump(got);
    }
}

// Init check with SvcTimeout 1 (500 ns): an SVC high phase of 600 ns, then 6 cycles up to the
// second start bit of an SVD frame give the short count at the window's first cycle; 8 give none.
TEST_F(Duz3DecodeTest, InitCyclesAfterAnInterfaceDisableTimeout)
{
    for (int idle : {4, 6}) {
        SetFlags(kShowSvd | kInit);
        host.Cfg().dwSettings[3] = (host.Cfg().dwSettings[3] & ~3u) | 1;
        Writer w(kRate, 100, 50);
        w.Idle(5);
        w.HighPause(600);
        const size_t first = w.Rises().size();
        w.Idle(idle);
        w.Svd(VidFrame(1, 0x12, false));
        w.Idle(5);
        const auto &r = w.Rises();
        const std::vector<Record> got = Decode(w.Finish());
        bool shortCount = false;
        for (const Record &g : got)
            shortCount = shortCount || (g.first >> 24) == 0xC0;
        if (idle == 4) {
            bool found = false;
            for (const Record &g : got)
                found = found || g == Record(0xC0000006, r[first]);
            EXPECT_TRUE(found) << dump(got);
        } else {
            EXPECT_FALSE(shortCount) << dump(got);
        }
    }
    host.Cfg().dwSettings[3] &= ~3u;
}

// Auto-detection: three frames whose CRC field matches make CRC in use for the pass; a frame that
// ends with 1, 0 right after its payload turns it off at once.
TEST_F(Duz3DecodeTest, CrcAutoDetection)
{
    for (bool withCrc : {true, false}) {
        SetFlags(kShowSvd | kAuto);
        Writer w(kRate, 100, 50);
        w.Idle(5);
        for (uint32_t vid : {0x11u, 0x22u, 0x33u, 0x44u}) {
            w.Svd(VidFrame(1, vid, withCrc));
            w.Idle(3);
            w.Pause(500); // a gap in the clock between frames
            w.Idle(3);
        }
        int crcRecords = 0, vids = 0;
        for (const Record &g : Decode(w.Finish())) {
            crcRecords += (g.first >> 24) == 0x0B || (g.first >> 24) == 0x0A;
            vids += (g.first >> 28) == 0x5;
        }
        EXPECT_EQ(vids, 4);
        EXPECT_EQ(crcRecords, withCrc ? 4 : 0);
    }
}

// A telemetry sequence of 3000 bits before its CRC field: the CRC buffer is not overrun; the
// sequence is closed as broken where its buffer began and the decode goes on.
TEST_F(Duz3DecodeTest, LongTelemetrySequenceDoesNotOverrun)
{
    host.Cfg().wDecoderFlags = uint16_t(kVersion2 | 1 | kCrc);
    Writer w(kRate, 100, 50);
    w.Idle(5);
    w.Svd(GlobalCommand(1, true));
    w.Idle(3);
    const size_t start = w.Rises().size();
    Bits svt = {0, 1};
    svt = Join({svt, Header(3)});
    while (svt.size() < 3000)
        svt = Join({svt, Telemetry(1, 0x100)});
    w.Svt(svt);
    w.Idle(10);
    const auto &r = w.Rises();
    const std::vector<Record> got = Decode(w.Finish());
    bool broken = false;
    for (const Record &g : got)
        broken = broken || g == Record(0x00300000, r[start + 2]);
    EXPECT_TRUE(broken) << got.size();
}

// Random traffic as a regulator bus carries it: SVD frames of every kind with a frame (VID,
// address, power state, register write, read and reset, global commands with ENABLE and DISABLE
// CRC among them), each acknowledged on SVT; after INIT the address-offset count, after TLM REQ
// with CRC in use a telemetry sequence of headers counting down, telemetry and register
// read-backs, some CRCs wrong. A Python model of the frame formats and the CRC, run on the same
// capture, gives the same combined stream and the same stream of either line shown.
TEST_F(Duz3DecodeTest, RandomTrafficGivesTheRecordsOfAPythonModel)
{
    std::mt19937 rng(170);
    for (const bool crcAtStart : {false, true}) {
        SCOPED_TRACE(crcAtStart ? "CRC in use" : "CRC off");
        Writer w(kRate, 100, 50);
        w.Idle(5);
        bool crc = crcAtStart;
        uint32_t target = 0;
        for (int i = 0; i < 100; ++i) {
            const uint32_t kind = rng() % 10;
            const uint32_t a = rng() % 64;
            const uint32_t b = rng() % 512;
            const uint32_t c = rng() % 256;
            Bits frame;
            int global = -1;
            switch (kind) {
            case 0: frame = VidFrame(a, b, crc); break;
            case 1: frame = AddressFrame(a, crc); break;
            case 2: frame = PowerStateFrame(a % 8, crc); break;
            case 3: frame = RegisterWrite(c, b % 256, crc); break;
            case 4: frame = RegisterRead(c, crc); break;
            case 5: frame = RegisterReset(a % 8, crc); break;
            default: {
                // Any value (ENABLE CRC and DISABLE CRC among them), and more often TLM REQ and
                // INIT, which the regulators answer with more than an ACK.
                global = kind == 8 ? 1 : kind == 9 ? 0 : int(a % 8);
                frame = GlobalCommand(uint32_t(global), crc);
                crc = global == 2 ? true : global == 3 ? false : crc;
                break;
            }
            }
            const uint32_t spoil = rng() % 8;
            if (crc && global < 0 && spoil == 0)
                frame[frame.size() - 3] ^= 1; // a wrong CRC is a record, the frame goes on
            w.Svd(frame);
            const int beforeAck = 1 + int(rng() % 4);
            w.Idle(beforeAck);
            const uint32_t ack = rng() % 4;
            w.Svt(AckPacket(ack));
            const int afterAck = 1 + int(rng() % 4);
            w.Idle(afterAck);
            if (global == 0) {
                target = rng() % 6;
                w.Svt(Join({{0, 1}, Bits(target, 0), {1}}));
                const int afterCount = 1 + int(rng() % 4);
                w.Idle(afterCount);
            } else if (global == 1 && crc) {
                uint32_t header = target;
                if (header == 0)
                    header = 1 + rng() % 5;
                Bits sequence = {0, 1};
                Bits checked; // the packet bits since the last CRC
                auto add = [&](const Bits &packet) {
                    sequence = Join({sequence, packet});
                    checked = Join({checked, packet});
                };
                for (bool first = true;; first = false) {
                    add(Header(header));
                    if (!first) {
                        Bits sum = Crc3(checked);
                        const uint32_t wrong = rng() % 8;
                        if (wrong == 0)
                            sum[1] ^= 1;
                        sequence = Join({sequence, sum});
                        checked.clear();
                        if (header == 0)
                            break;
                    }
                    const int packets = int(rng() % 3);
                    for (int k = 0; k < packets; ++k) {
                        const uint32_t readBack = rng() % 3;
                        const uint32_t index = rng() % 8;
                        const uint32_t data = rng() % 1024;
                        const uint32_t offset = rng() % 256;
                        add(readBack == 0 ? ReadBack(offset, data % 256) : Telemetry(index, data));
                    }
                    --header;
                }
                w.Svt(sequence);
                const int afterSequence = 1 + int(rng() % 4);
                w.Idle(afterSequence);
            }
        }
        const Capture capture = w.Finish();
        SetFlags(kShowSvd | (crcAtStart ? kCrc : 0));
        const std::vector<Record> svd = Decode(capture);
        SetFlags(crcAtStart ? kCrc : 0);
        const std::vector<Record> svt = Decode(capture);
        std::vector<Record> combined;
        {
            static const Capture *served = nullptr;
            served = &capture;
            host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
            host.Cfg().pfnDataCheck = nullptr;
            StreamHost streams;
            ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
            ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
            const auto codes = streams.Codes(1);
            const auto positions = streams.Positions(0);
            ASSERT_EQ(codes.size(), positions.size());
            for (size_t i = 0; i < codes.size(); ++i)
                combined.emplace_back(codes[i], positions[i]);
        }

        QTemporaryFile runs;
        ASSERT_TRUE(runs.open());
        for (int64_t at = 0; at >= 0 && at <= capture.End();) {
            uint8_t word[16] = {};
            const int64_t next = capture.Sample(at, word);
            runs.write(QByteArray::number(qlonglong(at)) + ' ' + QByteArray::number(word[0]) + '\n');
            at = next;
        }
        runs.flush();
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            "plugins/dec_duz3/tests/duz3_model.py",
            {runs.fileName(), QString::number(capture.End()), crcAtStart ? "1" : "0"});
        ASSERT_TRUE(run.finished && run.exitCode == 0) << run.err.toStdString();
        std::map<QByteArray, std::vector<Record>> model;
        for (const QByteArray &line : run.out.split('\n')) {
            const QList<QByteArray> cells = line.split(' ');
            if (cells.size() == 3)
                model[cells[0]].emplace_back(cells[1].toUInt(nullptr, 16), cells[2].toLongLong());
        }
        ASSERT_GT(model["svd"].size(), 400u);
        // The traffic reached every kind of packet and both CRC outcomes on SVT.
        for (const uint32_t kind : {0x00E00000u, 0x00800000u, 0x00600000u, 0x00500000u, 0x00400000u, 0x00700000u}) {
            int n = 0;
            for (const Record &r : model["svt"])
                n += (r.first & 0xFFF00000u) == kind;
            EXPECT_GT(n, 0) << std::hex << kind;
        }
        EXPECT_EQ(dump(svd), dump(model["svd"]));
        EXPECT_EQ(dump(svt), dump(model["svt"]));
        EXPECT_EQ(dump(combined), dump(model["combined"]));
    }
}

TEST_F(Duz3DecodeTest, CaptureWithoutClockEdges)
{
    SetFlags(kShowSvd);
    const Capture quiet = Capture::FromLevels({{100, 1, false}, {200, 1, true}}, 1000);
    const std::vector<Record> got = Decode(quiet);
    EXPECT_EQ(got, (std::vector<Record>{{0x07000000, 0}, {0x07000000, 999}})) << dump(got);
}
