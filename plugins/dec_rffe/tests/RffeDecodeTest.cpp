// The decoder's records against a small Python model of RFFE frames (bits with their odd parity,
// the SSC, the bus parks and the records each field gives), and the edge cases of the decoder's
// rules as one table: SSC width and the 3x rule, register 0 write record by record, bus park,
// byte count, the slow-read flag, unknown commands and a capture cut inside a frame.
#include "plugins/dec_rffe/tests/RffeHostFixture.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <random>

using namespace rffe;
using namespace rffetest;

namespace {

std::string hexCodes(const std::vector<uint32_t> &codes)
{
    QStringList s;
    for (uint32_t c : codes)
        s << QString::asprintf("%08x", c);
    return s.join(' ').toStdString();
}

// A random frame of every kind the model knows, as the model's JSON.
QString randomFrame(std::mt19937 &r, bool slow)
{
    const char *kinds[] = {"reg0w", "regw", "regr", "extw", "extr", "extwl", "extrl", "maskw",
                           "ctxr",  "ctxw", "mr",   "mw",   "moh"};
    const QString kind = kinds[r() % 13];
    QStringList data;
    const int n = (kind == "extwl" || kind == "extrl") ? 1 + r() % 8 : (kind.startsWith("ext") || kind.startsWith("ctx")) ? 1 + r() % 16 : 2;
    for (int i = 0; i < n; ++i)
        data << QString::number(r() % 256);
    int sa = int(r() % 16);
    // Slave address 0 with command 0x12-like bytes is fine; every kind above has a fixed pattern.
    return QString(R"({"cmd":"%1","sa":%2,"addr":%3,"mask":%4,"data":[%5],"park":%6,"slow":%7})")
        .arg(kind)
        .arg(sa)
        .arg((kind == "extwl" || kind == "extrl") ? int(r() % 65536) : int(r() % 256))
        .arg(int(r() % 256))
        .arg(data.join(','))
        .arg(kind.contains('r') && kind != "regw" && kind != "ctxw" && kind != "mw" && r() % 4 == 0 ? 1 : 0)
        .arg(slow ? "true" : "false");
}

} // namespace

class RffeModelTest : public RffeHostFixture
{
};

// Frames of every command, at the bus's own pace, with the read data at twice the half period,
// and at twice the half period sampled at the rising edges (sRead).
TEST_F(RffeModelTest, RecordsEqualThePythonFrameModel)
{
    struct Road {
        const char *name;
        bool slow;
        bool sRead;
    };
    for (const Road road : {Road{"plain", false, false}, Road{"slow read", true, false}, Road{"sRead", true, true}}) {
        std::mt19937 r(211);
        QStringList frames;
        for (int f = 0; f < 60; ++f)
            frames << randomFrame(r, road.slow);
        const jxtest::PythonRun model =
            jxtest::RunPythonScript("plugins/dec_rffe/tests/rffe_model.py", {"[" + frames.join(',') + "]"});
        ASSERT_TRUE(model.ok()) << model;
        RffeBus bus(0, 1, 10);
        std::vector<uint32_t> expected;
        for (const QByteArray &line : model.out.trimmed().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            bus.Frame(words[0].toStdString(), 0, road.slow ? 20 : 0, road.sRead);
            for (int i = 1; i < words.size(); ++i) {
                uint32_t code = words[i].toUInt(nullptr, 16);
                expected.push_back(code);
            }
        }
        EXPECT_GT(expected.size(), 600u);
        // A last frame closes the one before (a frame ends at the next start).
        bus.Frame(RffeBus::CommandFrame(7, 0xD5) + "0");
        Options(road.sRead ? kSRead : 0);
        std::vector<uint32_t> decoded = Codes(bus);
        ASSERT_GE(decoded.size(), 7u);
        decoded.resize(decoded.size() - 7);
        size_t first = 0;
        while (first < decoded.size() && first < expected.size() && decoded[first] == expected[first])
            ++first;
        const size_t from = first > 8 ? first - 8 : 0;
        EXPECT_EQ(decoded.size(), expected.size()) << road.name;
        EXPECT_EQ(first, std::max(decoded.size(), expected.size()))
            << road.name << " from record " << from << ": decoded "
            << hexCodes(std::vector<uint32_t>(decoded.begin() + long(std::min(from, decoded.size())),
                                              decoded.begin() + long(std::min(first + 8, decoded.size()))))
            << "\n expected "
            << hexCodes(std::vector<uint32_t>(expected.begin() + long(std::min(from, expected.size())),
                                              expected.begin() + long(std::min(first + 8, expected.size()))));
    }
}

class RffeEdgeTest : public RffeHostFixture
{
};

TEST_F(RffeEdgeTest, NoSequenceStartGivesNoRecords)
{
    RffeBus bus;
    bus.Bits(RffeBus::CommandFrame(7, 0xD5) + "0");
    bus.Idle(200);
    EXPECT_EQ(Run(bus.Build(), kRate), 0);
}

// At 1 GS/s a sample is a nanosecond: the SSC pulse needs 8 of them, and the first SCLK rising
// edge must come within three times the pulse (and not sooner than a third of it).
TEST_F(RffeEdgeTest, SequenceStartWidthAndTheThreeTimesRule)
{
    struct Case {
        int64_t width, gap;
        bool frame;
    } cases[] = {{7, 10, false}, {8, 10, true}, {8, 24, true}, {8, 30, false}, {40, 12, false}, {40, 14, true}};
    for (const Case &c : cases) {
        RffeBus bus(0, 1, 10);
        bus.Ssc(c.width, c.gap);
        bus.Bits(RffeBus::CommandFrame(7, 0xD5) + "0");
        bus.Idle(400);
        const std::vector<uint32_t> codes = Codes(bus, 1000000000);
        const bool framed = !codes.empty() && codes[0] == kSsc;
        EXPECT_EQ(framed, c.frame) << "width " << c.width << " gap " << c.gap;
    }
}

TEST_F(RffeEdgeTest, RegisterZeroWriteRecordByRecord)
{
    RffeBus bus;
    const int64_t ssc = bus.Now();
    const std::vector<int64_t> at = bus.Frame(RffeBus::CommandFrame(7, 0x80 | 0x55) + "0");
    const std::vector<Record> expected = {
        {kSsc, ssc},
        {kSlaveAddress | 7, at[0]},
        {kCommand | kReg0Write, at[4]},
        {kData | 0x55, at[5]},
        {kDataParity | uint32_t(RffeBus::CommandFrame(7, 0xD5)[12] - '0'), at[12]},
        {kBusParkLow, at[13]},
        // The frame ends at the next SSC's rise, half a half period after the bus park's fall.
        {kFrameEndCode, at[13] + bus.Half() + bus.Half() / 2},
    };
    bus.Frame(RffeBus::CommandFrame(7, 0xD5) + "0");
    std::vector<Record> records = Records(bus);
    ASSERT_GE(records.size(), 7u);
    records.resize(7);
    EXPECT_EQ(records, expected);

    // A high bus park bit counts into the frame's parity: an error there, a low bus park shown.
    RffeBus high;
    high.Frame(RffeBus::CommandFrame(7, 0xD5) + "1");
    const std::vector<uint32_t> codes = Codes(high);
    ASSERT_EQ(codes.size(), 7u);
    EXPECT_TRUE(codes[4] & kParityError);
    EXPECT_EQ(codes[5], kBusParkLow);
}

TEST_F(RffeEdgeTest, ByteCountBusParkSlowReadUnknownAndCutFrames)
{
    struct Case {
        const char *name;
        std::string bits;
        int64_t slaveHalf;
        std::vector<uint32_t> codesHave; // codes that must appear, in order
        std::vector<uint32_t> codesLack; // codes that must not appear
    };
    const std::string extW = RffeBus::CommandFrame(3, 0x01) + RffeBus::Field(0x10) + RffeBus::Field(1) +
                             RffeBus::Field(2) + RffeBus::Field(3) + "0";
    std::string extR = RffeBus::CommandFrame(3, 0x20) + RffeBus::Field(0x10) + "b";
    for (char c : RffeBus::Field(0x5A))
        extR += c == '1' ? 'b' : 'a';
    extR += "0";
    const std::vector<Case> cases = {
        {"BC 1 with three bytes", extW, 0, {kByteCount | kByteCountError | 1, kBusParkLow, kFrameEndCode}, {}},
        {"SDATA high in the bus park", extR, 0, {kAddressParity | 0, kBusParkHigh | 1, kData | 0x5A}, {}},
        {"read at twice the half period", extR, 20, {kData | kSlowRead | 0x5A}, {kData | 0x5A}},
        {"read at 1.7 times the half period", extR, 17, {kData | 0x5A}, {kData | kSlowRead | 0x5A}},
        {"command 0x12", RffeBus::CommandFrame(3, 0x12) + "00000000", 0,
         {kCommand | kUnknownCommand, kUnknown}, {kCommandParity, kCommandParity | 1, kFrameEndCode}},
    };
    for (const Case &c : cases) {
        RffeBus bus;
        bus.Frame(c.bits, 0, c.slaveHalf);
        bus.Frame(RffeBus::CommandFrame(7, 0xD5) + "0"); // its SSC ends the frame before
        const std::vector<uint32_t> codes = Codes(bus);
        size_t from = 0;
        for (uint32_t want : c.codesHave) {
            const auto it = std::find(codes.begin() + long(from), codes.end(), want);
            EXPECT_NE(it, codes.end()) << c.name << ": no " << std::hex << want << " in " << hexCodes(codes);
            if (it != codes.end())
                from = size_t(it - codes.begin()) + 1;
        }
        for (uint32_t lack : c.codesLack)
            EXPECT_EQ(std::find(codes.begin(), codes.end(), lack), codes.end())
                << c.name << ": " << std::hex << lack << " in " << hexCodes(codes);
    }
}

TEST_F(RffeEdgeTest, FrameCutAfterItsParityGetsBusParkAndTheCaptureEnd)
{
    RffeBus bus;
    bus.Ssc();
    bus.Bits(RffeBus::CommandFrame(3, 0x45) + RffeBus::Field(0x77) + "0");
    const Capture capture = bus.Build(3);
    const std::vector<Record> records = Decode(capture, kRate);
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[records.size() - 2].first, kBusParkLow);
    EXPECT_EQ(records.back(), Record(kIdle, capture.End()));
}

TEST_F(RffeEdgeTest, EmptyRangeRefusesWithoutRecords)
{
    RffeBus bus;
    bus.Frame(RffeBus::CommandFrame(7, 0xD5) + "0");
    host.Cfg().i64Marks[2] = host.Cfg().i64Marks[3] = 500;
    host.Cfg().dwSettings[0] = 2 | 3 << 4; // cursor A to cursor B, both at 500
    EXPECT_EQ(Run(bus.Build(), kRate), 0);
}

// The interrupt summary: the bus park after the command parity, the summary slot (ISI, BRC) and
// sixteen interrupt slots, each followed by its bus park; the seventeenth closes the frame.
TEST_F(RffeEdgeTest, InterruptSummarySlots)
{
    RffeBus bus;
    std::string bits = RffeBus::CommandFrame(0, 0x1F) + "0" + "100" + "10";
    for (int s = 0; s < 15; ++s)
        bits += s == 4 ? "10" : "00";
    bus.Frame(bits);
    std::vector<uint32_t> expected = {kSsc, kSlaveAddress | 0, kCommand | kInterruptSummary,
                                      kCommandParity | uint32_t(bits[12] - '0'), kBusParkLow,
                                      kData | kInterruptSlot | 2, kBusParkLow, kData | kInterruptSlot | 2, kBusParkLow};
    for (int s = 0; s < 15; ++s) {
        expected.push_back(kData | kInterruptSlot | (s == 4 ? 2u : 0u));
        expected.push_back(kBusParkLow);
    }
    expected.push_back(kFrameEndCode);
    EXPECT_EQ(hexCodes(Codes(bus)), hexCodes(expected));
}

// A write whose master leaves out the bus park: the last field's nine bits stand as they came,
// then the bus park loss record, and no frame end.
TEST_F(RffeEdgeTest, BusParkLoss)
{
    RffeBus bus;
    bus.Frame(RffeBus::CommandFrame(3, 0x00) + RffeBus::Field(0x10) + RffeBus::Field(0x5A));
    bus.Frame(RffeBus::CommandFrame(7, 0xD5) + "0");
    const std::vector<uint32_t> codes = Codes(bus);
    const std::string field = RffeBus::Field(0x5A);
    const uint32_t nine = uint32_t(std::stoul(field, nullptr, 2));
    const std::vector<uint32_t> head = {kSsc, kSlaveAddress | 3, kCommand | kExtWrite, kByteCount | 0,
                                        kCommandParity | uint32_t(RffeBus::CommandFrame(3, 0)[12] - '0'),
                                        kAddress | 0x10, kAddressParity | uint32_t(RffeBus::Field(0x10)[8] - '0'),
                                        kData | nine, kBusParkLoss, kSsc};
    ASSERT_GE(codes.size(), head.size());
    EXPECT_EQ(hexCodes(std::vector<uint32_t>(codes.begin(), codes.begin() + long(head.size()))), hexCodes(head));
}
