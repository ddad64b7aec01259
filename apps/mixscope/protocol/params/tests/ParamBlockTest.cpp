// The parameter block: its header defaults as an independent reader sees them, the sample-rate
// rules, the take-over of stored blocks of other sizes and layouts (and of malformed ones), the
// byte writer, and the bit-rate detection against sigrok-cli's guess on the same traces.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/protocol/params/PADetectBitRate.h"
#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "apps/mixscope/services/protocol/tests/TraceWords.h"
#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace B = PAParamBlock;

namespace {

// The smallest concrete module: a 408-byte header and 56 protocol bytes. The base constructor
// receives the address of block before that member is initialised, which works because it only
// stores the pointer.
class Param464 : public cProtocolParam
{
public:
    Param464() : cProtocolParam(block, 464)
    {
        // The id goes in first, because a full reset reads it, zeroes the block and puts it back.
        B::Put<uint32_t>(block, B::kProtocolId, 2240);
        ResetHeader(block, 464, true);
    }
    bool GetSummary(char *, int) override { return true; }
    int GetHwConfig(uint8_t *, int, char *, int) override { return 0; }
    uint8_t block[464] = {};
};

// Fills a block with the pattern i * 7 + 3 modulo 256, which repeats only after 256 bytes, so data
// copied to a wrong offset is noticed. The size field is written over the pattern. Byte 9 comes
// out as 66 and the word at 270 is not 2084, so a test has to set the layout it wants.
std::vector<uint8_t> storedBlock(int size)
{
    std::vector<uint8_t> b(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        b[size_t(i)] = uint8_t(i * 7 + 3);
    B::Put<int32_t>(b.data(), B::kSize, size);
    return b;
}

} // namespace

TEST(ParamBlock, HeaderDefaultsReadByPythonStruct)
{
    Param464 p;
    std::memset(p.block + 100, 0xAB, 50);   // a full reset clears everything but the id
    // A mask other than the default shows that the reset writes all ones instead of leaving the
    // field alone.
    B::Put<uint64_t>(p.block, B::kChannelMask, 5);
    cProtocolParam::ResetHeader(p.block, 464, true);
    QTemporaryDir dir;
    const QString path = dir.filePath("header.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(p.block), 464);
    // Closing flushes the bytes to disk before the script opens the file.
    f.close();
    const jxtest::PythonRun py =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/protocol/params/tests/read_param_header.py"), {path});
    ASSERT_TRUE(py.ok()) << py;
    // The masks read as 2^64 - 1. ResetHeader itself writes the size, layout, mark, header length,
    // masks, option bit and byte 268; the other non-zero values, such as 50 at 296 and 1000000 at
    // 320, come from PAModeSettings::ResetDefaults.
    const QString expected =
        "size 464\nid 2240\nlayout 17\nthr134 0\nthr2 0\nselopt 0\nrate 0\nbitrate 0\nla 0\n"
        "mask 18446744073709551615\nmask2 18446744073709551615\nopt 1\nmem 0\nmodel 0\ncapopt 0\ntuneon 0\n"
        "c268 1\nmark 2084\nhlen 408\nc276 0\nc284 1\nc288 0\nc292 0\nc296 50\nc300 0\nc304 50\ndiff 0\nc312 0\n"
        "c316 0\nc320 1000000\nc328 1\nc332 0\nc336 0\nc340 0\nc344 50\nc348 50\nc352 1\nschmitt 0\n"
        "tuning-zero True\nthresholds 0 0 0 0 0 0 0 0\nothers-zero True\nprotocol-zero True\nlength 464\n";
    EXPECT_EQ(QString::fromUtf8(py.out), expected);
}

TEST(ParamBlock, HeaderResetWithoutFullKeepsTheRest)
{
    Param464 p;
    p.block[48] = 0xFE;
    p.block[100] = 9;
    // A header default is written in both kinds of reset, so this 7 must turn back into 50, while
    // byte 100 is no default and keeps its 9.
    B::Put<uint32_t>(p.block, 296, 7);
    cProtocolParam::ResetHeader(p.block, 464, false);
    EXPECT_EQ(p.block[48], 0xF1);   // bits 1-3 cleared, bit 0 set, the rest kept
    EXPECT_EQ(p.block[100], 9);
    EXPECT_EQ(B::Get<uint32_t>(p.block, 296), 50u);
}

struct RateCase
{
    uint64_t wanted, stored;
};

class SampleRates : public ::testing::TestWithParam<RateCase>
{
};

// The search walks the allowed rates downwards and keeps the last one not below the wanted rate.
// For 10001 that is 20000, as 10000 is already too small.
TEST_P(SampleRates, RaisedToAnAllowedRate)
{
    Param464 p;
    p.SetSampleRate(GetParam().wanted);
    EXPECT_EQ(p.SampleRate(), GetParam().stored);
}

// The values sit on and beside the limits: 3 GHz is capped at 2.4 GHz, 10000 is the lowest rate
// that is matched to the table, and 9000 and 0 are stored as given.
INSTANTIATE_TEST_SUITE_P(Table, SampleRates,
                         ::testing::Values(RateCase{3000000000ull, 2400000000ull}, RateCase{150000000, 200000000},
                                           RateCase{200000000, 200000000}, RateCase{9000, 9000},
                                           RateCase{10000, 10000}, RateCase{10001, 20000},
                                           RateCase{2400000000ull, 2400000000ull}, RateCase{0, 0}));

// The comparisons use greater-than, so 1013760 itself still falls to the 50 MHz step and one more
// bit per second moves it to 100 MHz.
TEST(ParamBlock, SampleRateForBitRateThresholdsAreExclusive)
{
    EXPECT_EQ(cProtocolParam::SampleRateForBitRate(1013760), 50000000u);
    EXPECT_EQ(cProtocolParam::SampleRateForBitRate(1013761), 100000000u);
    EXPECT_EQ(cProtocolParam::SampleRateForBitRate(9600), 1000000u);
    EXPECT_EQ(cProtocolParam::SampleRateForBitRate(84481), 5000000u);
}

TEST(ParamBlock, SamplesPerBit)
{
    Param464 p;
    struct Case
    {
        uint64_t rate;
        uint32_t bitRate;
        uint64_t samples;
    };
    // At 150 MHz the whole divider is 200 / 150 = 1, so the engine runs at 200 MHz and a bit lasts
    // 200 samples, not 150. At 400 MHz the rate is used directly. At 1 MHz and 9600 bit/s, 104.17
    // is cut to 104.
    for (const Case c : {Case{100000000, 1000000, 100}, Case{150000000, 1000000, 200}, Case{0, 9600, 0},
                         Case{100000000, 0, 0}, Case{400000000, 1000000, 400}, Case{1000000, 9600, 104}}) {
        // The rate is written straight into the block, because SetSampleRate would raise 150 MHz
        // to 200 MHz and 400 MHz to 500 MHz and hide both cases.
        B::Put<uint64_t>(p.block, B::kSampleRate, c.rate);
        p.SetBitRate(c.bitRate);
        EXPECT_EQ(p.SamplesPerBit(), c.samples) << c.rate << " " << c.bitRate;
    }
}

TEST(ParamBlock, SameSizeTakesEveryByte)
{
    Param464 p;
    // The pattern's layout byte and masks are not the defaults, so an exact match also proves that
    // no header reset follows a copy of equal size.
    const auto s = storedBlock(464);
    ASSERT_TRUE(p.LoadParam(s.data()));
    EXPECT_EQ(std::memcmp(p.block, s.data(), 464), 0);
}

TEST(ParamBlock, SmallerCurrentLayoutGetsTheHeaderDefaultsBack)
{
    Param464 p;
    auto s = storedBlock(420);
    s[B::kLayoutByte] = 17;
    // LoadParam looks at the mark before the layout byte, so a value other than 2084 is needed to
    // reach the byte-for-byte branch.
    B::Put<uint16_t>(s.data(), B::kLayoutMark, 1);
    ASSERT_TRUE(p.LoadParam(s.data()));
    EXPECT_EQ(B::Get<uint64_t>(p.block, B::kChannelMask), ~0ull);
    EXPECT_EQ(B::Get<uint64_t>(p.block, B::kSecondMask), ~0ull);
    EXPECT_EQ(B::Get<uint32_t>(p.block, 296), 50u);
    EXPECT_EQ(B::Get<int32_t>(p.block, B::kSize), 464);
    EXPECT_EQ(B::Get<uint16_t>(p.block, B::kLayoutMark), 2084);
    EXPECT_EQ(B::Get<uint64_t>(p.block, B::kSampleRate), B::Get<uint64_t>(s.data(), B::kSampleRate));
    // Of the 420 stored bytes, 12 lie past the 408-byte header and stay where they are; from 420
    // on the block keeps the zeros of the full reset.
    EXPECT_EQ(std::memcmp(p.block + 408, s.data() + 408, 12), 0);
    EXPECT_EQ(p.block[420], 0);
}

TEST(ParamBlock, MarkedLayoutCarriesItsOwnHeaderLength)
{
    Param464 p;
    auto s = storedBlock(300);
    // A layout byte that is not 17 shows that the mark alone selects this branch.
    s[B::kLayoutByte] = 5;
    B::Put<uint16_t>(s.data(), B::kLayoutMark, 2084);
    B::Put<uint16_t>(s.data(), B::kHeaderLengthField, 280);
    ASSERT_TRUE(p.LoadParam(s.data()));
    EXPECT_EQ(std::memcmp(p.block + 100, s.data() + 100, 100), 0);   // header bytes taken
    // With a stored header of 280 bytes, the remaining 300 - 280 = 20 bytes land at 408 to 427.
    // The closing header reset then replaces the copied layout byte 5 and header length 280 with
    // the current values.
    EXPECT_EQ(std::memcmp(p.block + 408, s.data() + 280, 20), 0);    // protocol part moved to 408
    EXPECT_EQ(p.block[428], 0);
    EXPECT_EQ(p.block[B::kLayoutByte], 17);
    EXPECT_EQ(B::Get<uint16_t>(p.block, B::kHeaderLengthField), 408);
}

TEST(ParamBlock, OldLayoutOf100BytesInto464)
{
    Param464 p;
    // 100 bytes are too few to hold the mark at 270, so only the layout byte is looked at. The
    // first 64 bytes stay in place and the other 36 move to 408 to 443.
    auto s = storedBlock(100);
    s[B::kLayoutByte] = 3;
    ASSERT_TRUE(p.LoadParam(s.data()));
    EXPECT_EQ(std::memcmp(p.block + 16, s.data() + 16, 16), 0);      // within the 64 header bytes
    EXPECT_EQ(p.block[64], 0);
    EXPECT_EQ(std::memcmp(p.block + 408, s.data() + 64, 36), 0);
    EXPECT_EQ(p.block[444], 0);
}

TEST(ParamBlock, MalformedBlocksAreBoundedOrRefused)
{
    Param464 p;
    std::vector<uint8_t> before(p.block, p.block + 464);
    EXPECT_FALSE(p.LoadParam(nullptr));
    for (int32_t size : {465, 40960, -1, 0, 4}) {
        // Sizes of 2000 and more, or below 8, get a buffer of just 8 bytes. LoadParam therefore
        // has to refuse them from the size field alone, before it copies anything.
        auto s = storedBlock(std::max(8, size > 0 && size < 2000 ? size : 8));
        B::Put<int32_t>(s.data(), B::kSize, size);
        EXPECT_FALSE(p.LoadParam(s.data())) << size;
        EXPECT_EQ(std::memcmp(p.block, before.data(), 464), 0) << size;
    }
    // A header length beyond the stored size: only the stored bytes are taken, none moved.
    auto s = storedBlock(300);
    B::Put<uint16_t>(s.data(), B::kLayoutMark, 2084);
    // The first copy is cut from 60000 to the 300 stored bytes, and the second gets a negative
    // length and is skipped.
    B::Put<uint16_t>(s.data(), B::kHeaderLengthField, 60000);
    ASSERT_TRUE(p.LoadParam(s.data()));
    EXPECT_EQ(p.block[408], 0);
    EXPECT_EQ(p.block[250], s[250]);
    // An old block shorter than its 64-byte header: nothing lands at 408.
    auto tiny = storedBlock(20);
    // The header copy is cut from 64 to 20 bytes, and the protocol part would have 20 - 64 = -44
    // bytes, so it is skipped.
    tiny[B::kLayoutByte] = 0;
    ASSERT_TRUE(p.LoadParam(tiny.data()));
    EXPECT_EQ(p.block[19], tiny[19]);
    EXPECT_EQ(p.block[20], 0);
    EXPECT_EQ(p.block[408], 0);
}

TEST(ParamBlock, SaveParamNeverWritesPastTheBuffer)
{
    Param464 p;
    // The 0xEE filling reveals any write past the count returned, whether the limit is the
    // caller's 10 or the module's 464.
    std::vector<uint8_t> out(500, 0xEE);
    EXPECT_EQ(p.SaveParam(out.data(), 10), 10);
    EXPECT_EQ(out[10], 0xEE);
    EXPECT_EQ(p.SaveParam(out.data(), 500), 464);
    EXPECT_EQ(out[464], 0xEE);
}

TEST(ParamBlock, PutByteStartsAtANewBufferAndAppends)
{
    Param464 p;
    uint8_t a[4] = {}, b[4] = {};
    p.PutByte(1, a);
    p.PutByte(2);
    p.PutByte(3);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 2);
    EXPECT_EQ(a[2], 3);
    // Handing over a buffer restarts the writer at 0 although three bytes went into the previous
    // one, hence position 1 after this byte.
    p.PutByte(9, b);
    EXPECT_EQ(b[0], 9);
    EXPECT_EQ(p.WriterPosition(), 1);
    char s[2] = {'x', 'x'};
    EXPECT_TRUE(cProtocolParam::WriteSummaryByte(s, 7));
    EXPECT_EQ(s[0], 7);
    EXPECT_EQ(s[1], 0);
}

namespace {

// UART frames on channel 0 (idle high, start bit, 8 data bits LSB first, stop bit), one level
// per sample.
std::vector<uint8_t> uartSamples(uint64_t sampleRate, uint32_t bitRate)
{
    std::vector<int> bits;
    for (int rep = 0; rep < 6; ++rep)
        for (uint8_t byte : {0x55, 0xA3, 0x0F, 0x31, 0x00, 0xFF}) {
            // Two idle bits come before the start bit, so each byte takes 12 bits and the 36
            // frames make 864.
            bits.insert(bits.end(), {1, 1, 0});
            for (int i = 0; i < 8; ++i)
                bits.push_back((byte >> i) & 1);
            bits.push_back(1);
        }
    std::vector<uint8_t> samples;
    const double perBit = double(sampleRate) / bitRate;
    const size_t n = size_t(double(bits.size()) * perBit);
    // The bit index is computed afresh from the sample number, so a fractional bit length such as
    // 104.17 does not add up to a drift.
    for (size_t i = 0; i < n; ++i)
        samples.push_back(uint8_t(bits[size_t(double(i) / perBit)]));
    return samples;
}

// The samples as trace words: a data word at every change, gap words over long runs.
std::vector<uint32_t> traceOf(const std::vector<uint8_t> &samples)
{
    // The first sample is read without a check, so the list must not be empty.
    TraceWords t;
    t.data(0, samples[0]);
    uint32_t run = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        ++run;
        if (samples[i] == samples[i - 1])
            continue;
        // A data word is given a run of at most 31 here, and gap words take the excess. A run of
        // 104 samples becomes a gap of 73 and a data word with 31.
        while (run > 31) {
            const uint32_t step = std::min<uint32_t>(run - 31, 0xFFFFFF);
            t.gap(step);
            run -= step;
        }
        t.data(run, samples[i]);
        run = 0;
    }
    std::vector<uint32_t> words(t.bytes.size() / 4);
    std::memcpy(words.data(), t.bytes.data(), words.size() * 4);
    return words;
}

// Returns the first whole number found in the decoder's annotations, else the first one after the
// last colon of an output line. The negative results tell the failures apart: -2 for the file, -3
// for the decoder run, -4 for no number.
int sigrokGuess(const std::vector<uint8_t> &samples, uint64_t sampleRate, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return -2;
    f.write(reinterpret_cast<const char *>(samples.data()), qint64(samples.size()));
    f.close();
    const SigrokResult r = RunSigrokDecoder(SigrokRawInput(path, sampleRate), "guess_bitrate:data=0", "");
    if (!r.ok)
        return -3;
    for (const SigrokAnnotation &a : r.annotations) {
        bool ok = false;
        const int v = a.text.trimmed().toInt(&ok);
        if (ok)
            return v;
    }
    for (const QString &line : r.lines) {
        bool ok = false;
        const int v = line.section(':', -1).trimmed().toInt(&ok);
        if (ok)
            return v;
    }
    return -4;
}

} // namespace

TEST(DetectBitRate, AgreesWithSigrokGuessBitrate)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    QTemporaryDir dir;
    struct Case
    {
        uint64_t sampleRate;
        uint32_t bitRate;
    };
    // Neither pair has a whole number of samples per bit (104.17 and 86.8), so pulse lengths vary
    // by a sample. The 1 % tolerance allows 96 and 1152 bit/s.
    for (const Case c : {Case{1000000, 9600}, Case{10000000, 115200}}) {
        const std::vector<uint8_t> samples = uartSamples(c.sampleRate, c.bitRate);
        const std::vector<uint32_t> words = traceOf(samples);
        CaptureLists lists;
        const int ours = PADetectBitRate(0, lists, words.data(), int64_t(words.size()), 0, c.sampleRate);
        const int theirs = sigrokGuess(samples, c.sampleRate, dir.filePath("trace.bin"));
        ASSERT_GT(theirs, 0) << c.bitRate;
        // Both measure the shortest common pulse; ours is rounded to 100 bit/s.
        EXPECT_NEAR(ours, theirs, 0.01 * c.bitRate) << c.bitRate;
        EXPECT_NEAR(ours, int(c.bitRate), 0.01 * c.bitRate) << c.bitRate;
    }
}

TEST(DetectBitRate, NothingToMeasure)
{
    // Both calls can share the lists, because the null call returns before anything is converted
    // into them.
    CaptureLists lists;
    EXPECT_EQ(PADetectBitRate(0, lists, nullptr, 0, 0, 1000000), -1);
    const uint32_t few[3] = {0x00000001, 0x01000000, 0x01000001};
    EXPECT_EQ(PADetectBitRate(0, lists, few, 3, 0, 1000000), -1);
}
