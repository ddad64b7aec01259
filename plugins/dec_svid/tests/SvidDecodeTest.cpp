// The SVID plug-in as a host runs it, on traffic written from the frame format: the record order
// of a frame, the GetReg status flags, what an idle gap, a wrong end pattern and a long frame do,
// the Alert# records, the frames before the first idle gap, short ranges, and the records of a
// mixed capture against a Python model of the format, at 100 MS/s and 2 GS/s.
#include "plugins/dec_svid/tests/SvidBus.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

using namespace SvidBus;

namespace {

constexpr uint64_t kRate = 100000000;   // 10 ns a sample
constexpr uint64_t kFast = 2000000000;  // 0.5 ns a sample
constexpr uint16_t kNoAlert = 0x0002, kDropEnd = 0x0080, kCheckClock = 0x0100, kCheckPreamble = 0x8000;

uint32_t code(uint32_t kind, uint32_t value = 0) { return value << 16 | kind; }
uint32_t kindOf(uint32_t c) { return c & 0xFFFF; }

std::string dump(const std::vector<Record> &records)
{
    std::ostringstream s;
    for (const Record &r : records)
        s << "kind " << (r.first & 0xFFFF) << " value " << std::hex << (r.first >> 16) << std::dec << " @" << r.second
          << "\n";
    return s.str();
}

std::vector<uint32_t> kinds(const std::vector<Record> &records)
{
    std::vector<uint32_t> out;
    for (const Record &r : records)
        out.push_back(kindOf(r.first));
    return out;
}

Frame setVidFast(uint32_t address, uint32_t vid)
{
    Frame f;
    f.address = address;
    f.command = 1;
    f.payload = vid;
    return f;
}

Frame getReg(uint32_t address, uint32_t reg, uint32_t value, uint32_t ack = 2)
{
    Frame f;
    f.address = address;
    f.command = 7;
    f.payload = reg;
    f.ack = ack;
    f.vrPayload = value;
    return f;
}

} // namespace

class SvidTest : public PluginHostFixture, public ::testing::WithParamInterface<uint64_t>
{
protected:
    SvidTest() : PluginHostFixture("dec_svid", kRate) {}
    uint64_t Rate() const { return GetParam(); }
    std::vector<Record> DecodeAt(const Capture &c) { return Decode(c, Rate()); }
};

INSTANTIATE_TEST_SUITE_P(Rates, SvidTest, ::testing::Values(kRate, kFast),
                         [](const ::testing::TestParamInfo<uint64_t> &p) { return p.param == kRate ? "100MSps" : "2GSps"; });

TEST_P(SvidTest, CaptureWithoutStartIsOneIdleRecord)
{
    Writer w(Rate());
    w.Gap(500);
    w.Clocks(30);
    const std::vector<Record> got = DecodeAt(w.Finish());
    EXPECT_EQ(got, (std::vector<Record>{{code(13), 0}})) << dump(got);
}

TEST_P(SvidTest, SetVidFastRecordOrder)
{
    Writer w(Rate());
    w.Gap(500);
    w.Write(setVidFast(3, 0x5A));
    const std::vector<int64_t> e = w.Edges();
    w.Gap(500);
    const std::vector<Record> got = DecodeAt(w.Finish());
    const std::vector<uint32_t> expected = {13, 0, 1, 2, 3, 1, 4, 5, 6, 7, 11, 11, 10, 13};
    ASSERT_EQ(kinds(got), expected) << dump(got);
    EXPECT_EQ(got[1], Record(code(0, 0xA), e[0]));  // the start at its second pattern bit
    EXPECT_EQ(got[2], Record(code(1, 3), e[3]));
    EXPECT_EQ(got[3], Record(code(2, 1), e[7]));
    EXPECT_EQ(got[4], Record(code(3, 0x5A), e[12]));
    EXPECT_EQ(got[5], Record(code(1, 0), e[12]));   // the command copy beside its payload
    EXPECT_EQ(got[6].first, code(4, 1));            // 3 + 1 + 4 ones before it: parity 1
    EXPECT_EQ(got[7], Record(code(5, 3), e[21]));
    EXPECT_EQ(got[9], Record(code(7, 2), e[26]));   // the acknowledge at SClk rising
    EXPECT_EQ(got[10], Record(code(11, 0), e[28]));
    EXPECT_EQ(got[11], Record(code(11, 0), e[28])); // the regulator's parity takes the copy's place
    EXPECT_EQ(got[12], Record(code(10, 2), e[37]));
    EXPECT_EQ(got[13], Record(code(13), e[38]));
}

TEST_P(SvidTest, FrameCasesTable)
{
    struct Case {
        const char *name;
        uint16_t options;
        Frame frame;
        std::vector<uint32_t> kinds;
        size_t checkAt;      // a record whose code the case pins
        uint32_t code;
    } cases[] = {
        // STATUS1 read while Alert# is low: bit 15 beside the register's content.
        {"status1", 0, getReg(0, 0x10, 0x06), {13, 0, 1, 2, 3, 7, 4, 5, 6, 7, 8, 7, 9, 10, 13}, 10,
         code(8, 0x8006)},
        {"reject", 0, getReg(0, 0x10, 0x06, 3), {13, 0, 1, 2, 3, 7, 4, 5, 6, 7, 11, 11, 10, 13}, 9, code(7, 3)},
        {"end 010 kept", 0, [] { Frame f = setVidFast(1, 1); f.end = 2; return f; }(),
         {13, 0, 1, 2, 3, 1, 4, 5, 6, 7, 11, 11, 10, 13}, 7, code(5, 0x8002)},
        {"end 010 dropped", kDropEnd, [] { Frame f = setVidFast(1, 1); f.end = 2; return f; }(), {13}, 0, code(13)},
        {"master parity", 0, [] { Frame f = setVidFast(2, 0x11); f.badMasterParity = true; return f; }(),
         {13, 0, 1, 2, 3, 1, 4, 5, 6, 7, 11, 11, 10, 13}, 6, code(4, 0x4001)},
        {"vr parity", 0, [] { Frame f = getReg(2, 0x05, 0x02); f.badVrParity = true; return f; }(),
         {13, 0, 1, 2, 3, 7, 4, 5, 6, 7, 8, 7, 9, 10, 13}, 12, code(9, 0x4000)},
        // A clock pause over 200 ns inside the frame: nothing of it.
        {"pause", 0, [] { Frame f = setVidFast(1, 1); f.pauseAfter = 12; f.pauseNs = 400; return f; }(), {13}, 0,
         code(13)},
    };
    for (const Case &c : cases) {
        host.Cfg().wDecoderFlags = uint16_t(0x1001 | c.options);
        Writer w(Rate());
        w.Gap(500);
        if (std::string(c.name) == "status1" || std::string(c.name) == "reject")
            w.Alert(false);
        w.Write(c.frame);
        w.Gap(500);
        const std::vector<Record> got = DecodeAt(w.Finish());
        EXPECT_EQ(kinds(got), c.kinds) << c.name << "\n" << dump(got);
        if (c.checkAt < got.size())
            EXPECT_EQ(got[c.checkAt].first, c.code) << c.name;
    }
}

TEST_P(SvidTest, FrameOf161BitPeriodsIsUnknown)
{
    // 38 bit periods of fields and a data-toggled pause of 123 more: the bus never goes idle.
    for (int extra : {122, 123}) {
        Frame f = setVidFast(1, 1);
        f.pauseAfter = 30;
        f.pauseNs = int64_t(extra) * 40;
        f.pauseToggles = true;
        Writer w(Rate());
        w.Gap(500);
        w.Write(f);
        const std::vector<int64_t> e = w.Edges();
        w.Gap(500);
        const std::vector<Record> got = DecodeAt(w.Finish());
        const int64_t period = (e[11] - e[7]) / 4;
        const int64_t periods = (e[37] - e[0]) / period;
        if (periods <= 160) {
            EXPECT_EQ(got.size(), 14u) << extra << " " << periods << "\n" << dump(got);
        } else {
            ASSERT_EQ(got.size(), 3u) << extra << " " << periods << "\n" << dump(got);
            EXPECT_EQ(got[1], Record(code(14), e[0]));
            EXPECT_EQ(got[2], Record(code(13), e[0] + 40 * period));
        }
    }
}

TEST_P(SvidTest, AlertAfterSetVidKeepsWaitThroughGetRegButNotSetRegDat)
{
    for (uint32_t second : {7u, 6u}) {
        Writer w(Rate());
        w.Gap(500);
        w.Write(setVidFast(0, 0x40));
        w.Gap(500);
        Frame f;
        f.command = second;
        f.payload = 0x10;
        w.Write(f);
        w.Gap(300);
        const int64_t edge = w.Now();
        w.Alert(false);
        w.Gap(300);
        w.Alert(true);
        const std::vector<Record> got = DecodeAt(w.Finish());
        size_t alerts = 0;
        for (const Record &r : got)
            if (kindOf(r.first) == 12) {
                ++alerts;
                EXPECT_EQ(r.second, edge);
            }
        EXPECT_EQ(alerts, second == 7 ? 1u : 0u) << second << "\n" << dump(got);
    }
}

TEST_P(SvidTest, WithoutAlertLineNoAlertRecords)
{
    host.Cfg().wDecoderFlags = uint16_t(0x1001 | kNoAlert);
    host.Cfg().dwFlags |= kCfgNoReport; // the record kinds 15-17 too
    Writer w(Rate());
    w.Gap(500);
    w.Write(setVidFast(0, 0x40));
    w.Alert(false);
    w.Gap(300);
    w.Alert(true);
    w.Gap(300);
    w.Write(setVidFast(0, 0x50));
    w.Alert(false);
    w.Gap(300);
    const std::vector<Record> got = DecodeAt(w.Finish());
    for (const Record &r : got) {
        EXPECT_NE(kindOf(r.first), 12u);
        EXPECT_NE(kindOf(r.first), 15u);
        EXPECT_NE(kindOf(r.first), 16u);
    }
    EXPECT_GT(got.size(), 20u);
}

TEST_P(SvidTest, CaptureStartingInTrafficDecodesItsFirstFrame)
{
    // No quiet bus before the first start: the frame is found without the clock and preamble
    // checks and carries its pattern record; the next frame, after a gap, starts normally.
    host.Cfg().wDecoderFlags = uint16_t(0x1001 | kCheckPreamble);
    Writer w(Rate());
    Frame first = setVidFast(4, 0x22);
    first.preamble = 1;
    w.Write(first);
    const int64_t start = w.Edges()[0];
    w.Gap(10000);
    Frame second = setVidFast(4, 0x23);
    second.preamble = 1;
    w.Write(second);
    w.Gap(500);
    const std::vector<Record> got = DecodeAt(w.Finish());
    ASSERT_GE(got.size(), 27u) << dump(got);
    EXPECT_EQ(got[1], Record(code(13, 0xA), start));
    EXPECT_EQ(kindOf(got[2].first), 1u);
    // The second frame: one preamble bit after 10 us of quiet bus is a preamble period error.
    EXPECT_EQ(got[14].first, code(0, 0x1000 | 0xA)) << dump(got);
}

TEST_P(SvidTest, ClockRegularityCheck)
{
    // A bit of the command stretched to three periods: kept without the check, dropped with it;
    // a regular frame after its preamble passes the check.
    for (uint16_t options : {uint16_t(0), kCheckClock}) {
        host.Cfg().wDecoderFlags = uint16_t(0x1001 | options);
        Writer w(Rate());
        w.Gap(500);
        w.Write(setVidFast(1, 0x20));
        w.Gap(500);
        Frame stretched = setVidFast(1, 0x21);
        stretched.pauseAfter = 9;
        stretched.pauseNs = 80;
        w.Write(stretched);
        w.Gap(500);
        const std::vector<Record> got = DecodeAt(w.Finish());
        EXPECT_EQ(got.size(), options ? 14u : 27u) << options << "\n" << dump(got);
    }
}

TEST_P(SvidTest, ShortRangeHasNoProgressSteps)
{
    Writer w(Rate(), Rate() == kRate ? 40 : 4);
    w.Gap(100);
    w.Write(setVidFast(0, 1));
    const Capture capture = w.Finish(10);
    if (Rate() == kRate) {
        // A capture of under 1000 samples (a range of about 300): the frame at 25 MHz still decodes.
        ASSERT_LT(capture.End(), 1000);
    }
    const std::vector<Record> got = DecodeAt(capture);
    EXPECT_GE(got.size(), 1u);
    EXPECT_EQ(host.Cfg().iProgress, 1000);
}

TEST_P(SvidTest, RecordsEqualPythonModel)
{
    Writer w(Rate());
    w.Gap(400);
    w.Write(setVidFast(0, 0x40));
    w.Gap(300);
    w.Alert(false);
    w.Gap(300);
    w.Alert(true);
    w.Gap(300);
    w.Write(getReg(1, 0x05, 0x02));
    w.Gap(300);
    w.Write(getReg(1, 0x10, 0x80, 1));
    w.Gap(300);
    Frame bad = setVidFast(2, 0x33);
    bad.end = 2;
    w.Write(bad);
    w.Gap(300);
    Frame paused = setVidFast(3, 0x10);
    paused.pauseAfter = 8;
    paused.pauseNs = 300;
    w.Write(paused);
    w.Gap(300);
    Frame f;
    f.command = 4;
    f.payload = 3;
    w.Write(f);
    w.Gap(300);
    const Capture capture = w.Finish();
    const std::vector<Record> got = DecodeAt(capture);
    std::vector<std::string> ours;
    for (const Record &r : got)
        ours.push_back(std::to_string(r.first & 0xFFFF) + " " + std::to_string(r.first >> 16) + " " +
                       std::to_string(r.second));
    QTemporaryFile raw;
    ASSERT_TRUE(raw.open());
    raw.write(capture.ToRaw(1));
    raw.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        "plugins/dec_svid/tests/svid_model.py", {raw.fileName(), QString::number(Rate()), QStringLiteral("alert")});
    ASSERT_TRUE(run.ok()) << run;
    std::vector<std::string> model;
    for (const QString &line : QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts))
        model.push_back(line.toStdString());
    EXPECT_GT(model.size(), 50u);
    EXPECT_EQ(ours, model);
}

TEST_P(SvidTest, SlowRateChoiceTimesTheAlertOfImvp9)
{
    // Two SetVID-slow frames 0.1 V apart under "IMVP9 VR or Psys dev" (fast 10 mV/us) and Alert#
    // 50 us after the second's regulator payload: at Fast /16 the ramp takes 160 us (in time), at
    // Fast /2 20 us (late). The verdict is the kind-16 record beside the Alert record.
    for (int slow : {3, 0}) {
        SetUp();
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwFlags |= kCfgNoReport;
        cfg.wDecoderFlags = uint16_t(0x1001 | slow << 10);
        cfg.dwSettings[3] = 0xF3A7;
        cfg.dwSettings[4] = cfg.dwSettings[5] = cfg.dwSettings[6] = 7u * 0x2108421u; // spec 7 everywhere
        Writer w(Rate());
        w.Gap(500);
        Frame a;
        a.command = 2;
        a.payload = 0x01;
        w.Write(a);
        w.Gap(500);
        Frame b = a;
        b.payload = 0x0B;
        w.Write(b);
        const int64_t payload = w.Edges()[28];
        w.Gap(50000 - (w.Now() - payload) * 1000000000 / int64_t(Rate()));
        w.Alert(false);
        w.Gap(500);
        w.Alert(true);
        const std::vector<Record> got = DecodeAt(w.Finish());
        std::vector<uint32_t> verdicts;
        for (const Record &r : got)
            if (kindOf(r.first) == 16)
                verdicts.push_back(r.first >> 16);
        EXPECT_EQ(verdicts, std::vector<uint32_t>{slow == 3 ? 0u : 1u}) << slow << "\n" << dump(got);
    }
}
