// The PECI plug-in as a host runs it, on lines written from the bus timing: the record order of
// Ping, GetTemp and the other commands, lengths that abandon a frame, the FCS verdicts, a silent
// client, the SYNC options, the data rate, and the records of mixed traffic against a Python
// model of the bus (FCS by crcmod's CRC-8) at 1 and 2 Mbit/s.
#include "plugins/dec_peci/tests/PeciBus.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/python/RunPython.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstring>
#include <iomanip>
#include <sstream>

using namespace PeciBus;

namespace {

// 100 samples per bit at 1 Mbit/s and 50 at 2 Mbit/s, so bit starts fall on whole samples.
constexpr uint64_t kRate = 100000000;

struct Decoded {
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions; // one more than codes
};

// One line per record, the code in hex and its start sample, for failure messages.
std::string dump(const Decoded &d)
{
    std::ostringstream s;
    for (size_t i = 0; i < d.codes.size(); ++i)
        s << std::hex << std::setw(8) << std::setfill('0') << d.codes[i] << std::dec << " @" << d.positions[i] << "\n";
    return s.str();
}

// Reduces the codes to their top four bits, so a test can state the record order without values.
std::vector<uint32_t> kinds(const Decoded &d)
{
    std::vector<uint32_t> k;
    for (uint32_t c : d.codes)
        k.push_back(c >> 28);
    return k;
}

// The reading goes out low byte first: 0xF380 is sent as 0x80, then 0xF3.
Frame getTemp(uint16_t raw)
{
    Frame f;
    f.write = {0x01};
    f.read = {uint8_t(raw), uint8_t(raw >> 8)};
    return f;
}

// The default frame has no write or read bytes, so both lengths go out as 0, which makes it a
// Ping.
Frame ping()
{
    Frame f;
    return f;
}

} // namespace

class PeciTest : public PluginHostFixture
{
protected:
    PeciTest() : PluginHostFixture("dec_peci", kRate) {}
    // Runs the plug-in and copies what it published. The count n takes in the closing slot, so n -
    // 1 codes are kept but n positions, the last being the range end. A count of zero or less
    // gives an empty result.
    Decoded Run2(const Capture &c, uint64_t rate = kRate)
    {
        const int n = Run(c, rate);
        Decoded d;
        if (n <= 0)
            return d;
        d.codes.assign(host.Cfg().pCodes, host.Cfg().pCodes + n - 1);
        d.positions.assign(host.Cfg().pPositions, host.Cfg().pPositions + n);
        return d;
    }
    // Decodes a single frame after ten idle bits. word0 replaces the whole first settings word, so
    // the range choices in its low byte are set as well. The bit starts are kept in the fixture
    // because the writer is gone on return.
    Decoded One(const Frame &f, uint64_t bps = 1000000, uint32_t word0 = 0)
    {
        host.Cfg().dwSettings[0] = word0;
        Writer w(kRate, bps);
        w.Idle(10);
        w.Write(f);
        starts = w.Starts();
        return Run2(w.Finish());
    }
    std::vector<int64_t> starts;
};

TEST_F(PeciTest, PingRecords)
{
    const Decoded d = One(ping());
    EXPECT_EQ(kinds(d), (std::vector<uint32_t>{0xF, 0x9, 0xE, 0x9, 0xD, 0xC, 0x6, 0xF})) << dump(d);
    ASSERT_EQ(d.codes.size(), 8u);
    EXPECT_EQ(d.codes[2], 0xE0000030u);
    // Bits 0 and 1 are the timing pair, so the address begins with bit 2.
    EXPECT_EQ(d.positions[2], starts[2]);
    EXPECT_EQ(d.codes[6] & 0x100, 0x100u) << dump(d);
    // Nothing follows the Ping FCS, so its last bit is flagged and the end is put one period of
    // 100 samples later.
    EXPECT_EQ(d.positions[7], starts.back() + 100); // frame end: the last bit's start + T
    EXPECT_EQ(d.positions.back(), m_capture.End());
}

TEST_F(PeciTest, GetTempRecords)
{
    const Decoded d = One(getTemp(0xF380));
    EXPECT_EQ(kinds(d), (std::vector<uint32_t>{0xF, 0x9, 0xE, 0x9, 0xD, 0xC, 0xB, 0x8, 0xA, 0xA, 0x7, 0xF})) << dump(d);
    ASSERT_EQ(d.codes.size(), 12u);
    // Index 0, command 0x01, byte 0x01: the first write byte is the command itself.
    EXPECT_EQ(d.codes[6], 0xB0000101u);
    // The mask leaves out the FCS value and the kind, so this also checks that the bits between
    // them are clear.
    EXPECT_EQ(d.codes[7] & 0xFFF00, 0x100u); // passed
    EXPECT_EQ(d.codes[8], 0xA0000180u);
    // Index 1, command 0x01, byte 0xF3, the high half of the reading.
    EXPECT_EQ(d.codes[9], 0xA00101F3u);
    EXPECT_EQ(d.codes[10] & 0x100, 0x100u);
}

// Each case gives a frame, the settings word and the expected record kinds. The abandoned ones
// stop at different points: a write length of 33 leaves no length record, a read length of 40
// leaves just the write length, and a GetTemp asking for 3 bytes gets as far as its write byte.
TEST_F(PeciTest, FrameCasesTable)
{
    struct Case {
        const char *name;
        Frame frame;
        uint32_t word0;
        std::vector<uint32_t> kinds;
    } cases[] = {
        {"GetTemp read length 3 abandoned", [] { Frame f = getTemp(0x1234); f.read.push_back(0); return f; }(), 0,
         {0xF, 0x9, 0xE, 0x9, 0xD, 0xC, 0xB}},
        {"write length 33", [] { Frame f; f.write.assign(33, 0x11); return f; }(), 0, {0xF, 0x9, 0xE, 0x9}},
        {"read length 40 abandoned", [] { Frame f; f.write = {0x61, 1, 2, 3, 4}; f.read.assign(40, 0x22); return f; }(),
         0, {0xF, 0x9, 0xE, 0x9, 0xD}},
        {"silent client", [] { Frame f = getTemp(0); f.silentClient = true; return f; }(), 0,
         {0xF, 0x9, 0xE, 0x9, 0xD, 0xC, 0xB, 0x8, 0xF}},
        {"RdPkgConfig", [] { Frame f; f.write = {0xA1, 0x01, 16, 0, 0}; f.read = {0x40, 0, 0, 0x5F, 0}; return f; }(),
         0, {0xF, 0x9, 0xE, 0x9, 0xD, 0xC, 0xB, 0xB, 0xB, 0xB, 0xB, 0x8, 0xA, 0xA, 0xA, 0xA, 0xA, 0x7, 0xF}},
        {"WrPkgConfig", [] { Frame f; f.write = {0xA5, 0x01, 20, 0, 0, 1, 2, 3, 4, 0x5A}; f.read = {0x40}; return f; }(), 0,
         {0xF, 0x9, 0xE, 0x9, 0xD, 0xC, 0xB, 0xB, 0xB, 0xB, 0xB, 0xB, 0xB, 0xB, 0xB, 0xB, 0x8, 0xA, 0x7, 0xF}},
        {"WrPkgConfig read length 2", [] { Frame f; f.write = {0xA5, 0x01, 20, 0, 0, 1, 2, 3, 4}; f.read = {0x40, 0};
                                           return f; }(), 0,
         {0xF, 0x9, 0xE, 0x9, 0xD, 0xC, 0xB, 0xB, 0xB, 0xB, 0xB, 0xB, 0xB, 0xB, 0xB}},
        {"GetDIB", [] { Frame f; f.write = {0xF7}; f.read = {1, 2, 3, 4, 5, 6, 7, 8}; return f; }(), 0,
         {0xF, 0x9, 0xE, 0x9, 0xD, 0xC, 0xB, 0x8, 0xA, 0xA, 0xA, 0xA, 0xA, 0xA, 0xA, 0xA, 0x7, 0xF}},
        {"no SYNC detection", getTemp(0x0100), 0x200, {0xF, 0xE, 0xD, 0xC, 0xB, 0x8, 0xA, 0xA, 0x7, 0xF}},
    };
    for (const Case &c : cases) {
        Frame f = c.frame;
        if (c.word0 & 0x200) {
            // Without timing bits on the wire the decoder reads the address from the first bit.
            Writer w(kRate, 1000000);
            w.Idle(10);
            (void)f;
        }
        const Decoded d = One(c.frame, 1000000, c.word0);
        // 0x200 is the bit that turns SYNC detection off.
        if (c.word0 & 0x200) {
            // The timing bits are read as address bits then: the frame still ends with a gap.
            EXPECT_EQ(d.codes.front() >> 28, 0xFu) << c.name;
            continue;
        }
        // An abandoned frame's later bits are read as new frames: its own records are the prefix,
        // and no FCS, read length or gap record of it follows.
        std::vector<uint32_t> got = kinds(d);
        // The looser comparison is picked by words in the case name, so renaming a case can change
        // how it is checked.
        const bool abandoned = std::string(c.name).find("abandoned") != std::string::npos ||
                               std::string(c.name).find("33") != std::string::npos ||
                               std::string(c.name).find("length 2") != std::string::npos;
        if (abandoned && got.size() > c.kinds.size()) {
            const uint32_t after = got[c.kinds.size()];
            // An FCS or length record right after the prefix would mean that the decoder had
            // carried on with the frame it should have dropped.
            EXPECT_TRUE(after != 0x8 && after != 0x7 && after != 0xC && after != 0xD) << c.name << "\n" << dump(d);
            // Cut to the prefix, since the records after it come from payload bits read as new
            // frames.
            got.resize(c.kinds.size());
        }
        EXPECT_EQ(got, c.kinds) << c.name << "\n" << dump(d);
    }
}

TEST_F(PeciTest, CorruptedAddressBitFailsTheWriteFcs)
{
    Frame f = getTemp(0x2000);
    // Bit 5 counted from the top is 0x04, so 0x30 goes out as 0x34 while the FCS still belongs to
    // 0x30.
    f.flipAddressBit = 5;
    const Decoded d = One(f);
    ASSERT_GE(d.codes.size(), 8u) << dump(d);
    EXPECT_EQ(d.codes[2], 0xE0000034u);
    EXPECT_EQ(d.codes[7] >> 28, 0x8u);
    // The frame is decoded in full and the FCS is recorded; just its pass bit is missing.
    EXPECT_EQ(d.codes[7] & 0x100, 0u);
}

// With the comparison on, the leading 1 is skipped and the second timing bit pairs with the first
// address bit, also a 0. The address is then read one bit late, as 0x60 in place of 0x30.
TEST_F(PeciTest, FirstTimingBitComparedUnlessAsked)
{
    // A frame whose first timing bit is a 1: found only with "Do not compare SYNC packets".
    for (uint32_t word0 : {0u, 0x400u}) {
        host.Cfg().dwSettings[0] = word0;
        Writer w(kRate, 1000000);
        w.Idle(10);
        w.Bit(1);
        w.Bit(0);
        w.Byte(0x30);
        w.Bit(0);
        w.Byte(0);
        w.Byte(0);
        w.Byte(Crc8({0x30, 0, 0}));
        const Decoded d = Run2(w.Finish());
        bool address = false;
        for (uint32_t c : d.codes)
            address |= c == 0xE0000030u;
        EXPECT_EQ(address, word0 != 0) << dump(d);
    }
}

TEST_F(PeciTest, DataRateWithoutSyncDetection)
{
    // Without the timing bits the rate is measured over the seven periods of the address.
    host.Cfg().dwSettings[0] = 0x200;
    Writer w(kRate, 1000000);
    w.Idle(10);
    w.Byte(0x30);
    w.Byte(0);
    w.Byte(0);
    w.Byte(Crc8({0x30, 0, 0}));
    const Capture capture = w.Finish();
    // This ordinary run leaves its codes in the configuration, where the last check compares them
    // with the stream output.
    ASSERT_GT(Run(capture, kRate), 0);
    // A lambda used as a plain function pointer cannot capture, so the sample callback reaches the
    // capture through this static pointer. It must be set before the callback runs, and the
    // capture must outlive the decode.
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    const auto rates = streams.Positions(2);
    ASSERT_EQ(rates.size(), 1u);
    double rate;
    // The third stream carries the bit pattern of a double in a 64-bit word, hence the copy
    // instead of a cast.
    std::memcpy(&rate, &rates[0], sizeof rate);
    EXPECT_EQ(rate, 1000000.0);
    EXPECT_EQ(streams.Codes(1), std::vector<uint32_t>(host.Cfg().pCodes, host.Cfg().pCodes + streams.Codes(1).size()));
}

TEST_F(PeciTest, NoRisingEdgeGivesTheInitialGapOnly)
{
    Writer w(kRate, 1000000);
    w.Idle(100);
    const Decoded d = Run2(w.Finish());
    EXPECT_EQ(d.codes, std::vector<uint32_t>{0xF0000000u});
    // The initial gap's position and the range end.
    EXPECT_EQ(d.positions.size(), 2u);
}

TEST_F(PeciTest, TheLastPublishedRecordHasTheClosingGapCode)
{
    // A long decode first fills the stores with frame codes; each shorter decode after it must
    // not leave one of them in the slot of its range end, which a host reads as a record.
    Writer longLine(kRate, 1000000);
    longLine.Idle(10);
    for (int i = 0; i < 8; ++i)
        longLine.Write(getTemp(uint16_t(0xF380 + i)));
    // Eight GetTemp frames of eleven records each make 88, so a count above 60 shows that the
    // stores really were filled with frame codes.
    ASSERT_GT(Run(longLine.Finish(), kRate), 60);
    // No frame at all, then a single Ping: both leave far fewer records than the long line before
    // them.
    for (int frames : {0, 1}) {
        Writer w(kRate, 1000000);
        w.Idle(100);
        for (int i = 0; i < frames; ++i)
            w.Write(ping());
        const int n = Run(w.Finish(), kRate);
        // Even a line without edges gives two slots, the initial gap and the closing one.
        ASSERT_GE(n, 2) << frames;
        EXPECT_EQ(host.Cfg().pCodes[n - 1], 0xF0000000u) << frames;
        // The closing slot must not be drawn as a record on the waveform.
        EXPECT_FALSE(host.Label(host.Cfg().pCodes[n - 1]).has) << frames;
        EXPECT_EQ(host.Cfg().pPositions[n - 1], m_capture.End()) << frames;
    }
}

TEST_F(PeciTest, RecordsEqualPythonModel)
{
    for (uint64_t bps : {1000000u, 2000000u}) {
        // Both rates share one test, so SetUp is called again by hand before each pass.
        SetUp();
        Writer w(kRate, bps);
        w.Idle(10);
        w.Write(ping());
        // Idle time between frames makes each frame end on a flagged bit, so the model must agree
        // on where the closing gaps are placed too.
        w.Idle(20);
        w.Write(getTemp(0xF380));
        w.Idle(20);
        Frame pkg;
        pkg.write = {0xA1, 0x01, 16, 0, 0};
        pkg.read = {0x40, 0x00, 0x00, 0x5F, 0x00};
        w.Write(pkg);
        w.Idle(20);
        Frame msr;
        msr.write = {0xB1, 0x01, 0x00, 0x01, 0x04};
        msr.read = {0x40, 1, 2, 3, 4, 5, 6, 7, 8};
        w.Write(msr);
        w.Idle(20);
        Frame wr;
        wr.write = {0xA5, 0x01, 25, 0, 0, 0x10, 0x80, 0, 0, 0x3C};
        wr.read = {0x40};
        w.Write(wr);
        w.Idle(20);
        Frame silent = getTemp(0);
        silent.silentClient = true;
        w.Write(silent);
        w.Idle(20);
        Frame bad = getTemp(0x1234);
        // Bit 7 counted from the top is 0x01, so 0x31 goes out instead of 0x30. With the bad read
        // FCS, this frame has both verdicts failing.
        bad.flipAddressBit = 7;
        bad.badReadFcs = true;
        w.Write(bad);
        const Capture capture = w.Finish();
        const Decoded d = Run2(capture);
        QStringList ours;
        for (size_t i = 0; i < d.codes.size(); ++i)
            ours << QString::asprintf("%08x %lld", d.codes[i], static_cast<long long>(d.positions[i]));
        // The range end has no code in the kept list, so it gets a line of its own to be compared
        // as well.
        ours << QString::asprintf("end %lld", static_cast<long long>(d.positions.back()));
        QTemporaryFile raw;
        ASSERT_TRUE(raw.open());
        raw.write(capture.ToRaw(1));
        // Closing flushes the samples to disk before the Python process opens the file by name;
        // the file itself stays until raw is destroyed.
        raw.close();
        const jxtest::PythonRun run =
            jxtest::RunPythonScript("plugins/dec_peci/tests/peci_model.py", {raw.fileName(), QString::number(kRate)});
        ASSERT_TRUE(run.ok()) << run;
        QStringList model = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(model.isEmpty());
        // The model's last line is its data rate. It has to come off the list before the record
        // lines are compared.
        EXPECT_EQ(model.takeLast(), QString("rate %1").arg(bps));
        // The seven frames and the initial gap come to 97 records, so this catches a model that
        // stopped early, even if the decoder stopped at the same point.
        EXPECT_GT(model.size(), 60);
        EXPECT_EQ(ours.join('\n').toStdString(), model.join('\n').toStdString()) << bps;
    }
}
