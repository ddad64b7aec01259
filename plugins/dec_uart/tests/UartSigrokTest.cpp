// The plug-in against Debian's sigrok-cli on the same captures: generated lines of many frame
// formats (values, and positions to within the rounding of the two bit clocks), the detected bit
// rate against sigrok's bit-rate guesser, and real recordings of devices.
#include "plugins/dec_uart/tests/UartHostFixture.h"
#include "plugins/dec_uart/tests/UartSigrokEvents.h"

#include "testing/sigrok/SigrokCli.h"
#include "testing/sigrok/SigrokSession.h"
#include "testing/RequireOrSkip.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

using namespace UartSigrok;

// Compares characters by value and by sample position. Each derived fixture inherits the check for
// sigrok-cli, the temporary folder and the helpers.
class UartSigrokTest : public UartHostTest
{
protected:
    void SetUp() override
    {
        // This comes before the base set-up, so nothing of the plug-in is prepared when the tool
        // is missing.
        JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
        UartHostTest::SetUp();
    }

    // Our characters with their data records placed after the start bit, as sigrok places them.
    std::vector<Character> ours(const Capture &capture, uint64_t rate)
    {
        // Without this bit our data records would not sit where sigrok puts its characters, and
        // the positions would differ. The bit stays set for later decodes in the same test.
        Uart::Word(&host.Cfg(), 2) |= Uart::kWord2ShowStartStop;
        return OurCharacters(Decode(capture, rate));
    }

    // Writes the bytes to a new numbered file in the test's temporary folder. The QFile closes on
    // return, so the data is on disk before sigrok-cli opens the path.
    QString rawFile(const std::vector<uint8_t> &bytes)
    {
        const QString path = dir.filePath(QString("capture%1.bin").arg(files++));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
        return path;
    }

    // The tolerance is in samples. Unequal sizes end this helper before the loop can index past
    // the shorter list, but they don't end the calling test.
    static void expectSame(const std::vector<Character> &a, const std::vector<Character> &b, int64_t tolerance)
    {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].value, b[i].value) << "character " << i;
            EXPECT_LE(std::llabs(a[i].position - b[i].position), tolerance) << "character " << i;
        }
    }

    // The folder and its captures are removed together with the test object.
    QTemporaryDir dir;
    int files = 0;
};

// One frame format, given to the generator, to our settings and to sigrok's options alike.
struct SigrokFormat {
    int dataBits;
    int parity; // ours: 0 None, 1 Odd, 2 Even, 3 Mark, 4 Space
    // Length in bit times, 1 or 1.5 in the table below.
    double stop;
    // The line idles low and sigrok gets invert_rx=yes.
    bool inverted;
    bool msbFirst;
};

class UartSigrokFormatTest : public UartSigrokTest, public ::testing::WithParamInterface<SigrokFormat>
{
};

// One generator supplies both sides: its raw bytes go to sigrok through a file, and its capture
// goes straight to the plug-in. A difference therefore comes from the decoding or the settings,
// not from the signal.
TEST_P(UartSigrokFormatTest, GeneratedLineDecodesAsSigrokDecodesIt)
{
    const SigrokFormat c = GetParam();
    UartLineFormat f;
    f.sampleRate = 1000000;
    // A bit lasts 1000000 / 38400 = 26.04 samples. Since that isn't a whole number, the two
    // decoders may round bit edges differently, which is why positions may differ by 2.
    f.bitRate = 38400;
    f.dataBits = c.dataBits;
    f.parity = c.parity;
    f.stopBits = c.stop;
    f.idleHigh = !c.inverted;
    f.msbFirst = c.msbFirst;
    UartLineGenerator gen(f, 0);
    std::vector<uint32_t> values;
    // The factor 37 is odd, so the values don't repeat within the range of the data bits: 11, 48,
    // 85 and so on for 8 bits. With 5 bits the 64 characters cover all 32 values twice.
    for (uint32_t i = 0; i < 64; ++i)
        values.push_back((i * 37 + 11) & ((1u << c.dataBits) - 1));
    gen.AddBytes(values, 1.5);
    const QString path = rawFile(gen.RawBytes());

    // The stop argument counts half bits above one: 1 gives 0 and 1.5 gives 1.
    SetFormat(38400, c.dataBits, c.parity, int((c.stop - 1) * 2), c.inverted);
    if (c.msbFirst)
        host.Cfg().wDecoderFlags |= Uart::kFlagMsbFirst;
    const std::vector<Character> mine = ours(gen.Build(), f.sampleRate);
    // Comparing with the sent count matters because two decoders that both found nothing would
    // also agree.
    EXPECT_EQ(mine.size(), values.size());

    // Indexed by SigrokFormat::parity, so the order must stay the same. Mark and Space are "one"
    // and "zero" to sigrok.
    static const char *const parities[5] = {"none", "odd", "even", "one", "zero"};
    const QString options = QString("rx=0:baudrate=38400:data_bits=%1:parity=%2:stop_bits=%3:invert_rx=%4:bit_order=%5")
                                .arg(c.dataBits)
                                .arg(parities[c.parity])
                                .arg(c.stop, 0, 'f', 1)
                                .arg(c.inverted ? "yes" : "no")
                                .arg(c.msbFirst ? "msb-first" : "lsb-first");
    expectSame(mine, SigrokCharacters(SigrokRawInput(path, f.sampleRate, 8), "uart:" + options), 2);
}

INSTANTIATE_TEST_SUITE_P(Formats, UartSigrokFormatTest,
                         ::testing::Values(SigrokFormat{8, 0, 1, false, false}, SigrokFormat{5, 0, 1, false, false},
                                           SigrokFormat{6, 2, 1, false, false}, SigrokFormat{7, 1, 1, false, false},
                                           SigrokFormat{9, 0, 1, false, false}, SigrokFormat{8, 1, 1.5, false, false},
                                           SigrokFormat{8, 3, 1, false, false}, SigrokFormat{8, 4, 1, false, false},
                                           SigrokFormat{8, 0, 1, true, false}, SigrokFormat{7, 2, 1, true, true},
                                           SigrokFormat{8, 2, 1.5, true, false}),
                         [](const ::testing::TestParamInfo<SigrokFormat> &info) {
                             const SigrokFormat &c = info.param;
                             // Test names must be unique and can't hold a dot, so the stop length
                             // is written times ten: {7, 2, 1, true, true} becomes
                             // 7E10InvertedMsb, and 1.5 stop bits become 15. The letters of
                             // "NOEMS" follow the parity numbers.
                             return std::to_string(c.dataBits) + "NOEMS"[c.parity] +
                                    std::to_string(int(c.stop * 10)) + (c.inverted ? "Inverted" : "") +
                                    (c.msbFirst ? "Msb" : "");
                         });

// No rate is given to the plug-in. The rate it prints in the report's information cell is compared
// with sigrok's estimate from the same samples, not with the generator's setting.
TEST_F(UartSigrokTest, DetectedBitRateAgreesWithSigrokGuess)
{
    UartLineFormat f;
    f.sampleRate = 10000000;
    f.bitRate = 115200;
    UartLineGenerator gen(f, 0);
    std::vector<uint32_t> values;
    // The closing U is 0x55, whose alternating bits give pulses one bit long, the shortest a rate
    // can be measured from.
    for (char ch : std::string("The quick brown fox jumps over the lazy dog. 0x55: U"))
        values.push_back(uint32_t(ch));
    gen.AddBytes(values, 2);
    const QString path = rawFile(gen.RawBytes());
    host.Cfg().wDecoderFlags = 0; // detection on
    Decode(gen.Build(), f.sampleRate);
    const ReportTable t = ReadReport(host.Report());
    ASSERT_TRUE(t.ok);
    // The pattern also demands the frame format N-8-1, so a right rate with a wrong format fails
    // here.
    const QRegularExpressionMatch m = QRegularExpression("^Baud rate: (\\d+)bps, N-8-1$").match(t.rows[0].cells.last());
    ASSERT_TRUE(m.hasMatch()) << t.rows[0].cells.last().toStdString();
    const double guess = SigrokBitRate(SigrokRawInput(path, f.sampleRate, 8), "0");
    // A guess of 0 means that sigrok gave none, and the 1% tolerance below would shrink to 0 with
    // it.
    ASSERT_GT(guess, 0);
    EXPECT_NEAR(m.captured(1).toDouble(), guess, guess * 0.01);
}

// The recorded captures beside the repository, with their formats.
struct Recording {
    // Path below the uart recordings folder; it also gives the test its name.
    const char *file;
    // The channel's name in the recording, used to find our input and as sigrok's rx option.
    const char *probe;
    uint32_t rate;
    int dataBits;
};

class UartRecordingTest : public UartSigrokTest, public ::testing::WithParamInterface<Recording>
{
};

// Decodes the recording twice: first with the known format, to compare characters, then with the
// flags cleared, to compare the detected rate. The second part reads the report, which belongs to
// the latest decode.
TEST_P(UartRecordingTest, RecordingDecodesToSigrokValues)
{
    const Recording rec = GetParam();
    const QString path = SigrokDumpsFolder("uart") + "/" + rec.file;
    JX_REQUIRE_OR_SKIP(QFile::exists(path), "no recording " << path.toStdString());
    SigrokSession session;
    QString error;
    ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
    const int channel = session.Probe(rec.probe);
    // A negative index must not reach the channel map.
    ASSERT_GE(channel, 0);
    // The plug-in's input 0 is pointed at the recorded probe, whichever bit of the samples that
    // is.
    host.Cfg().iChannelMap[0] = channel;
    SetFormat(rec.rate, rec.dataBits, 0, 0);
    const std::vector<Character> mine = ours(Capture::FromRaw(session.samples, session.unitSize), session.sampleRate);
    const std::vector<Character> theirs = SigrokCharacters(
        {"-i", path}, QString("uart:rx=%1:baudrate=%2:data_bits=%3").arg(rec.probe).arg(rec.rate).arg(rec.dataBits));
    // Keeps the comparison from passing on two empty lists.
    EXPECT_FALSE(theirs.empty());
    expectSame(mine, theirs, 2);
    // And our detection reads the same bit rate as sigrok's guesser.
    host.Cfg().wDecoderFlags = 0;
    Decode(Capture::FromRaw(session.samples, session.unitSize), session.sampleRate);
    const ReportTable t = ReadReport(host.Report());
    ASSERT_TRUE(t.ok);
    const QRegularExpressionMatch m = QRegularExpression("^Baud rate: (\\d+)bps").match(t.rows[0].cells.last());
    ASSERT_TRUE(m.hasMatch()) << t.rows[0].cells.last().toStdString();
    const double guess = SigrokBitRate({"-i", path}, rec.probe);
    // The tolerance is 5% here against 1% for the generated line: at 19200 it allows 960 bps
    // either way. A guess of 0 fails, since the tolerance is then 0 as well.
    EXPECT_NEAR(m.captured(1).toDouble(), guess, guess * 0.05);
}

INSTANTIATE_TEST_SUITE_P(Recordings, UartRecordingTest,
                         ::testing::Values(Recording{"counter/uart_count_19200_5n1.sr", "tx", 19200, 5},
                                           Recording{"counter/uart_count_19200_6n1.sr", "tx", 19200, 6},
                                           Recording{"counter/uart_count_19200_7n1.sr", "tx", 19200, 7},
                                           Recording{"counter/uart_count_19200_8n1.sr", "tx", 19200, 8},
                                           Recording{"counter/uart_count_19200_9n1.sr", "tx", 19200, 9},
                                           Recording{"errors/ampel64_4800_8n1_ok.sr", "TX", 4800, 8}),
                         [](const ::testing::TestParamInfo<Recording> &info) {
                             // Test names take only letters, digits and underscores, so
                             // "counter/uart_count_19200_5n1.sr" becomes
                             // counter_uart_count_19200_5n1_sr. The cast is needed because isalnum
                             // is undefined for negative char values.
                             std::string name = info.param.file;
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Framing errors: both decoders keep the character whose stop bit is low. The recording also holds
// one-bit low pulses after those stop bits; sigrok skips them, while our rule takes every edge that
// leaves the idle level after a stop point as a start bit, so such a pulse becomes a character of
// its own, marked as a framing error, and may hide the character that follows it.
TEST_F(UartSigrokTest, RecordingWithFramingErrorsAgreesOnEveryCharacterBothSee)
{
    const QString path = SigrokDumpsFolder("uart") + "/errors/ampel64_4800_8n1_frame_errors.sr";
    JX_REQUIRE_OR_SKIP(QFile::exists(path), "no recording " << path.toStdString());
    SigrokSession session;
    QString error;
    ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
    host.Cfg().iChannelMap[0] = session.Probe("TX");
    SetFormat(4800, 8, 0, 0);
    // Needed for the position match below, which allows only 2 samples.
    Uart::Word(&host.Cfg(), 2) |= Uart::kWord2ShowStartStop;
    // The host gets a pointer to the capture, so it is kept in the fixture's member, which
    // outlives the analysis.
    m_capture = Capture::FromRaw(session.samples, session.unitSize);
    host.SetCapture(&m_capture, session.sampleRate);
    const int n = host.Analysis();
    const std::vector<Character> theirs = SigrokCharacters({"-i", path}, "uart:rx=TX:baudrate=4800");
    ASSERT_FALSE(theirs.empty());
    // matched counts our characters that sigrok also has; framing counts our framing errors,
    // whether sigrok has the character or not.
    size_t matched = 0, framing = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t code = host.Codes()[size_t(i)];
        if (!IsDataRecord(code))
            continue;
        const int64_t pos = host.Positions()[size_t(i)];
        // The lists can't be paired by index, as each side may hold characters the other lacks.
        // Each of ours is looked up by position instead.
        auto it = std::find_if(theirs.begin(), theirs.end(),
                               [&](const Character &c) { return std::llabs(c.position - pos) <= 2; });
        if (it != theirs.end()) {
            ++matched;
            // Eight data bits, so the low byte of the value field is the whole character.
            EXPECT_EQ((code >> 4) & 0xFF, it->value) << "at " << pos;
        } else {
            // Bit 2 of the code marks a framing error. An extra character is accepted only with
            // that mark, so any other disagreement fails.
            EXPECT_NE(code & 0x4, 0u) << "a character sigrok does not see, without a framing error, at " << pos;
        }
        if (code & 0x4)
            ++framing;
    }
    // With no framing error found, the test would not have exercised the case it is for.
    EXPECT_GT(framing, 0u);
    // At least 80% of sigrok's characters must be matched, in whole numbers: of 100, 80 are
    // enough. The rest leaves room for those hidden behind a pulse.
    EXPECT_GE(matched * 10, theirs.size() * 8);
}
