// The decoder's records against a small Python model of SPMI frames (command frame and field
// parity, bus parks, acknowledges, the arbitration sequences, the no-response frame), in v1.0 and
// v2.0, with and without arbitration; and the edge cases of the timeouts and the record lists of
// single frames.
#include "plugins/dec_spmi/tests/SpmiHostFixture.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <random>

using namespace spmi;
using namespace spmitest;

namespace {

// Eight digits for each code keep two lists aligned, so a failed comparison shows the differing
// record at once.
std::string hexCodes(const std::vector<uint32_t> &codes)
{
    QStringList s;
    for (uint32_t c : codes)
        s << QString::asprintf("%08x", c);
    return s.join(' ').toStdString();
}

// Builds the JSON text of one frame for the Python model. Sixteen data and two address bytes are
// drawn whatever the command is, so the text has the same shape for short and long commands.
QString randomFrame(std::mt19937 &r, const char *version, bool arbitration)
{
    static const int kCommands[] = {0x00, 0x03, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x1A, 0x1B,
                                    0x1C, 0x1D, 0x20, 0x22, 0x30, 0x33, 0x38, 0x3A, 0x44, 0x5F, 0x60, 0x7E, 0x80,
                                    0xD5};
    const int cmd = kCommands[r() % (sizeof kCommands / sizeof kCommands[0])];
    QStringList data, addr;
    for (int i = 0; i < 16; ++i)
        data << QString::number(r() % 256);
    for (int i = 0; i < 2; ++i)
        addr << QString::number(r() % 256);
    const char *arbs[] = {"win", "mpl", "connect"};
    // Each arg call fills the lowest marker left. That works here because the inserted texts hold
    // no percent sign that a later call could take for a marker. The closing brace is left off so
    // that the optional keys below can still be appended.
    QString json = QString(R"({"version":"%1","cmd":%2,"sa":%3,"data":[%4],"addr":[%5],"ack":%6,"level":%7,"mid":%8,"mpl":%9)")
                       .arg(version)
                       .arg(cmd)
                       .arg(int(r() % 16))
                       .arg(data.join(','))
                       .arg(addr.join(','))
                       .arg(int(r() % 2))
                       .arg(int(1 + r() % 3))
                       .arg(int(r() % 4))
                       .arg(int(r() % 4));
    // About one frame in six carries this key, with the value 0 or 1; in the others the key is
    // absent.
    if (r() % 6 == 0)
        json += QString(R"(,"nrf":%1)").arg(int(r() % 2));
    if (arbitration)
        json += QString(R"(,"arb":"%1")").arg(arbs[r() % 3]);
    return json + "}";
}

} // namespace

class SpmiModelTest : public SpmiHostFixture
{
};

// Both sides start from the same frames: the model returns the bits to clock and the records it
// expects, the bits go through the plug-in, and the two record lists must be equal.
TEST_F(SpmiModelTest, RecordsEqualThePythonFrameModel)
{
    // The version text goes to the model and the setting to the decoder. They are separate because
    // compatibility mode, setting 15, has no model version of its own and is checked against 2.0
    // frames.
    struct Road {
        const char *version;
        uint32_t setting;
        bool arbitration;
    };
    for (const Road road : {Road{"1.0", 0, false}, Road{"2.0", 1, false}, Road{"1.0", 0, true}, Road{"2.0", 1, true},
                            Road{"2.0", 15, false}}) {
        // Fixed seeds make a failure repeatable, and they differ between the roads: 221, 222, 228,
        // 229 and 236.
        std::mt19937 r(221 + road.setting + (road.arbitration ? 7 : 0));
        QStringList frames;
        for (int f = 0; f < 50; ++f)
            frames << randomFrame(r, road.version, road.arbitration);
        const jxtest::PythonRun model =
            jxtest::RunPythonScript("plugins/dec_spmi/tests/spmi_model.py", {"[" + frames.join(',') + "]"});
        ASSERT_TRUE(model.ok()) << model;
        SpmiBus bus;
        std::vector<uint32_t> expected;
        // The first word of a line is the symbol string for the bus; the words after it are the
        // expected record codes in hex.
        for (const QByteArray &line : model.out.trimmed().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            bus.Clock(words[0].toStdString());
            for (int i = 1; i < words.size(); ++i)
                expected.push_back(words[i].toUInt(nullptr, 16));
        }
        // The closing gap adds one more idle record that the model does not print, so it is
        // appended by hand.
        bus.Clock("_");
        expected.push_back(Code(kIdle, 0));
        // Guards against a model that prints next to nothing, where two nearly empty lists would
        // agree and prove little.
        EXPECT_GT(expected.size(), 500u);
        Settings(road.setting, road.arbitration);
        const std::vector<uint32_t> decoded = Codes(bus);
        size_t first = 0;
        while (first < decoded.size() && first < expected.size() && decoded[first] == expected[first])
            ++first;
        // The message shows up to eight records before the first difference and eight from it on:
        // a difference at 20 prints records 12 to 27. The ends are clamped because either list may
        // be the shorter one.
        const size_t from = first > 8 ? first - 8 : 0;
        const auto part = [&](const std::vector<uint32_t> &v) {
            return hexCodes(std::vector<uint32_t>(v.begin() + long(std::min(from, v.size())),
                                                  v.begin() + long(std::min(first + 8, v.size()))));
        };
        EXPECT_EQ(decoded.size(), expected.size()) << road.version << " " << road.setting;
        // Holds only if the lists agree to the end of the longer one. If 600 records agree and one
        // side has 601, first is 600 and the check fails.
        EXPECT_EQ(first, std::max(decoded.size(), expected.size()))
            << road.version << " setting " << road.setting << (road.arbitration ? " arbitration" : "")
            << " from record " << from << ": decoded " << part(decoded) << "\n expected " << part(expected);
    }
}

class SpmiEdgeTest : public SpmiHostFixture
{
};

TEST_F(SpmiEdgeTest, RegisterWriteRecordListsInBothVersions)
{
    // The parity records carry the number of ones in the field including its parity bit. Address 3
    // with command 0x4A has five ones and parity bit 0, giving 5; 0x11 has two ones and parity bit
    // 1, giving 3.
    const std::string frame = "_" + SpmiBus::Command(3, 0x4A) + SpmiBus::Byte(0x11);
    const std::vector<uint32_t> v10 = {Code(kIdle, 0), Code(kSsc, 0), Code(kIdle, 0), Code(kSlaveAddress, 3),
                                       Code(kCommand, 0x4A), Code(kParity, 5), Code(kData, 0x11), Code(kParity, 3),
                                       Code(kBusPark, 0), Code(kIdle, 0)};
    SpmiBus one;
    one.Clock(frame + "0_");
    Settings(0, false);
    EXPECT_EQ(hexCodes(Codes(one)), hexCodes(v10));

    std::vector<uint32_t> v20 = v10;
    // In v2.0 an acknowledge and a second bus park follow the first park. They go in before the
    // last element, which is the closing idle record.
    v20.insert(v20.end() - 1, {Code(kAcknowledge, 1), Code(kBusPark, 0)});
    SpmiBus two;
    two.Clock(frame + "010_");
    Settings(1, false);
    EXPECT_EQ(hexCodes(Codes(two)), hexCodes(v20));
}

TEST_F(SpmiEdgeTest, ByteCountTwoCarriesThreeBytesAndZeroBytes)
{
    SpmiBus bus;
    // A real zero byte is sent with parity bit 1, so its nine clocks hold a single one and it
    // stays a data record. The nine zero clocks in the place of the third byte hold no one at all
    // and are expected as the no-response record.
    bus.Clock("_" + SpmiBus::Command(3, 0x02) + SpmiBus::Byte(0x40) + SpmiBus::Byte(0x00) + SpmiBus::Byte(0x12) +
              "000000000" + "0_");
    Settings(0, false);
    const std::vector<uint32_t> codes = Codes(bus);
    const std::vector<uint32_t> tail = {Code(kRegisterAddress, 0x40), Code(kParity, 1), Code(kData, 0), Code(kParity, 1),
                                        Code(kData, 0x12), Code(kParity, 3), Code(kNoResponse, 0), Code(kBusPark, 0),
                                        Code(kIdle, 0)};
    // Without this check a short list would put the start of the tail before begin().
    ASSERT_GE(codes.size(), tail.size());
    EXPECT_EQ(hexCodes(std::vector<uint32_t>(codes.end() - long(tail.size()), codes.end())), hexCodes(tail));
}

TEST_F(SpmiEdgeTest, NinetySixMicrosecondsWithoutSscReturnToArbitration)
{
    // A won A-bit arbitration, then a quiet bus: at 100 MS/s 96 us are 9600 samples.
    const std::string won = "_1" "0" "0" "1" "0" "10101010";
    // From the last SCLK fall to the SDATA rise of the start condition there are ten samples more
    // than the quiet time, so the two cases measure 9010 and 9710, clear of the limit on both
    // sides.
    for (int64_t quiet : {int64_t(9000), int64_t(9700)}) {
        SpmiBus bus;
        bus.Clock(won);
        bus.Idle(quiet);
        bus.Clock(SpmiBus::Command(3, 0x4A) + SpmiBus::Byte(0x11) + "010_");
        Settings(1, true);
        const std::vector<uint32_t> codes = Codes(bus);
        const bool ssc = std::find(codes.begin(), codes.end(), Code(kSsc, 0)) != codes.end();
        EXPECT_EQ(ssc, quiet < 9600) << quiet;
    }
}

TEST_F(SpmiEdgeTest, CompatibilityModeEndsAFrameAtFourMicroseconds)
{
    // At 100 MS/s four microseconds are 400 samples, and the pauses lie on either side. Version 1
    // must deliver the data byte after both; setting 15 only after the shorter one.
    for (int64_t pause : {int64_t(300), int64_t(420)}) {
        for (uint32_t version : {1u, 15u}) {
            SpmiBus bus;
            bus.Clock("_" + SpmiBus::Command(3, 0x4A));
            bus.Idle(pause);
            bus.Clock(SpmiBus::Byte(0x11) + "010_");
            Settings(version, false);
            const std::vector<uint32_t> codes = Codes(bus);
            const bool data = std::find(codes.begin(), codes.end(), Code(kData, 0x11)) != codes.end();
            EXPECT_EQ(data, version == 1 || pause < 400) << "version " << version << " pause " << pause;
        }
    }
}

TEST_F(SpmiEdgeTest, EmptyRangeRefuses)
{
    SpmiBus bus;
    bus.Clock("_" + SpmiBus::Command(3, 0x4A) + SpmiBus::Byte(0x11) + "0_");
    // Equal marks leave nothing between start and end. The low byte becomes 0x32, start choice 2
    // and end choice 3, and the run must return 0.
    host.Cfg().i64Marks[2] = host.Cfg().i64Marks[3] = 300;
    host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~0xFFu) | 2 | 3 << 4;
    EXPECT_EQ(Run(bus.Build(), kRate), 0);
    // A range shorter than 500 samples decodes (its progress has a span).
    host.Cfg().i64Marks[3] = 420;
    EXPECT_GT(Run(bus.Build(), kRate), 0);
}
