// The simulated SPMI bus, the records the self test hands the EV test, its status text and its
// run over a stand-in SPMI test: trace lengths and shapes against a Python model of the bus
// script, parity, the limit-block reset, the settings, decoder entry and wave record byte by
// byte, the environment's pre-idle, argument errors and the cut status text.
#include "libs/scopeapi/selftest/spmi/SpmiSelfTest.h"
#include "libs/scopeapi/selftest/SelfTestText.h"
#include "libs/scopeapi/selftest/spmi/tests/SpmiSelfTestFixtures.h"

#include "common/scope/ScopeRecords.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <random>

namespace {

using spmist::StandInSpmiEV;

// Checks the simulated bus from the bottom up: bits and parity, one command sequence, whole
// traces, and then the settings, decoder entry and wave record that carry them. Traces are int16
// samples of 0 or 1200, with 20 samples to a clock cycle; Levels builds expected stretches of them
// and CycleBits reads them back as bits. The SpmiSelfTestRun tests drive RunSpmiSelfTest over
// StandInSpmiEV, which notes its calls and inputs in a record reached through seen(). That record,
// the registered factory and the pre-idle variable outlive a single test, so the fixture sets them
// up and takes the factory and variable away again.
SpmiTrace Levels(std::initializer_list<int> bits, int each)
{
    SpmiTrace t;
    for (int b : bits)
        t.insert(t.end(), size_t(each), int16_t(b ? 1200 : 0));
    return t;
}

// SDATA's level at the middle of every 20-sample cycle from `from` on, `count` cycles.
std::vector<int> CycleBits(const SpmiTrace &sdata, size_t from, int count)
{
    std::vector<int> bits;
    // Sample 10 of a cycle lies inside the clock's high phase, samples 9 to 18, well away from the
    // cycle's edges where SDATA may change. The use of at() turns a trace that is too short into
    // an exception.
    for (int i = 0; i < count; ++i)
        bits.push_back(sdata.at(from + size_t(20 * i + 10)) ? 1 : 0);
    return bits;
}

TEST(SpmiSelfTestTraces, TheDefaultScriptHolds4139SamplesAndAPreIdleBelow100CountsAs100)
{
    struct Case
    {
        int preIdle;
        size_t length;
    } cases[] = {{100, 4139}, {0, 4139}, {50, 4139}, {-5, 4139}, {1000, 5039}, {101, 4140}};
    // The script without its pre-idle takes 4039 samples. 1000 therefore gives 5039 and 101 gives
    // 4140, while 50, 0 and -5 are raised to 100 and give 4139.
    for (const Case &c : cases) {
        SpmiTrace sclk, sdata;
        BuildSpmiTraces(sclk, sdata, c.preIdle);
        EXPECT_EQ(sclk.size(), c.length) << c.preIdle;
        EXPECT_EQ(sdata.size(), c.length) << c.preIdle;
        for (size_t i = 0; i < sclk.size(); ++i)
            ASSERT_TRUE((sclk[i] == 0 || sclk[i] == 1200) && (sdata[i] == 0 || sdata[i] == 1200)) << i;
    }
    // Appending adds to what the traces hold.
    SpmiTrace sclk(7, 0), sdata(7, 0);
    // Seven samples are there already, so 4139 more make 4146.
    BuildSpmiTraces(sclk, sdata, 100);
    EXPECT_EQ(sclk.size(), 4146u);
}

// At 500 MS/s a sample lasts 2 ns, so a cycle of 20 samples lasts 40 ns, which is 25 MHz. The
// length is 30 samples of start condition and 52 cycles of 20, together 1070.
TEST(SpmiSelfTestTraces, ACommandSequenceIs1070SamplesOfA25MHzClock)
{
    SpmiTrace sclk, sdata;
    AppendSpmiCommand(sclk, sdata, 7, 0xA1, 0x12, 0x34);
    ASSERT_EQ(sclk.size(), 1070u);
    // Start condition: SDATA high for 10 samples with SCLK low, then both low for 20.
    EXPECT_EQ(SpmiTrace(sdata.begin(), sdata.begin() + 30), Levels({1, 0, 0}, 10));
    EXPECT_EQ(SpmiTrace(sclk.begin(), sclk.begin() + 30), SpmiTrace(30, 0));
    // Every one of the 13 + 4 x 9 + 3 cycles: 9 low, 10 high, 1 low; SDATA steady.
    SpmiTrace clock(9, 0);
    // The high phase covers samples 9 to 18 of the cycle, and the last low sample lets each cycle
    // end and the next begin at the same level.
    clock.insert(clock.end(), 10, 1200);
    clock.push_back(0);
    for (int cycle = 0; cycle < 52; ++cycle) {
        const size_t at = 30 + size_t(20 * cycle);
        EXPECT_EQ(SpmiTrace(sclk.begin() + long(at), sclk.begin() + long(at) + 20), clock) << cycle;
        for (size_t i = at; i < at + 20; ++i)
            ASSERT_EQ(sdata[i], sdata[at]) << cycle;
    }
    // Command frame: slave 7, command 0x31, parity 1 (six ones); then 0xA1 and parity 0 (three
    // ones), 0x40 parity 0, 0x12 parity 1, 0x34 parity 0; the closing cycles 0, 1, 0.
    EXPECT_EQ(CycleBits(sdata, 30, 13), (std::vector<int>{0, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1}));
    // Each byte frame takes 9 cycles, or 180 samples. The first starts after the start condition
    // and the 13-cycle command frame, at 30 + 13 x 20 = 290, and the others follow at 470, 650 and
    // 830, which leaves the closing cycles at 1010.
    EXPECT_EQ(CycleBits(sdata, 290, 9), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(CycleBits(sdata, 470, 9), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CycleBits(sdata, 650, 9), (std::vector<int>{0, 0, 0, 1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(CycleBits(sdata, 830, 9), (std::vector<int>{0, 0, 1, 1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(CycleBits(sdata, 1010, 3), (std::vector<int>{0, 1, 0}));
}

TEST(SpmiSelfTestTraces, ParityIsOddOverTheFramesBits)
{
    // The command frame's parity runs over the 4 slave bits and the 8 command bits together: 0111
    // and 00110001 hold six ones, so the parity bit is 1 and makes seven.
    std::vector<int> frame = SpmiValueBits(0x7, 4);
    const std::vector<int> code = SpmiValueBits(0x31, 8);
    frame.insert(frame.end(), code.begin(), code.end());
    EXPECT_EQ(SpmiParityBit(frame), 1);
    EXPECT_EQ(SpmiParityBit(SpmiValueBits(0xA1, 8)), 0);
    // No bits means zero ones, which is even, so the parity bit is 1.
    EXPECT_EQ(SpmiParityBit({}), 1);
    EXPECT_EQ(SpmiValueBits(0xA1, 8), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 1}));
    // Bits come most significant first and only the low ones asked for: 0x13 in 4 bits drops the
    // upper 1 and leaves 0011.
    EXPECT_EQ(SpmiValueBits(0x13, 4), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_TRUE(SpmiValueBits(5, 0).empty());
    // Against a count of ones, for every byte.
    for (int v = 0; v < 256; ++v) {
        int ones = 0;
        for (int i = 0; i < 8; ++i)
            ones += (v >> i) & 1;
        ASSERT_EQ(SpmiParityBit(SpmiValueBits(v, 8)), ones % 2 == 0 ? 1 : 0) << v;
    }
    SpmiTrace sclk, sdata;
    AppendSpmiByteFrame(sclk, sdata, 0xA1);
    EXPECT_EQ(sclk.size(), 180u);
    EXPECT_EQ(CycleBits(sdata, 0, 9), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 1, 0}));
    // A count of zero or below appends nothing; the size stays at the 180 samples of the byte
    // frame.
    AppendSpmiSamples(sclk, sdata, true, false, 0);
    AppendSpmiSamples(sclk, sdata, true, false, -3);
    EXPECT_EQ(sclk.size(), 180u);
}

TEST(SpmiSelfTestTraces, TheTracesMatchAPythonModelOfTheBusScriptSampleForSample)
{
    // The fixed seed makes the drawn pre-idles repeat from run to run, so a mismatch can be
    // reproduced.
    std::mt19937 random(20270101);
    // The first two values must stay in front, because length0 and length1 below are the lengths
    // of the first and second case.
    std::vector<int> preIdles = {100, 1000, 50, 0, 4321};
    std::uniform_int_distribution<int> draw(0, 3000);
    for (int i = 0; i < 5; ++i) {
        const int value = draw(random);
        preIdles.push_back(value);
    }
    // Each case is the pre-idle and the sample count as little-endian int32, then the whole SCLK
    // trace and then the whole SDATA trace as little-endian int16. The first case thus takes 8 + 2
    // x 2 x 4139 = 16564 bytes.
    QByteArray cases;
    for (int pre : preIdles) {
        SpmiTrace sclk, sdata;
        BuildSpmiTraces(sclk, sdata, pre);
        char head[8];
        qToLittleEndian<int32_t>(pre, head);
        qToLittleEndian<int32_t>(int32_t(sclk.size()), head + 4);
        cases.append(head, 8);
        for (const SpmiTrace *t : {&sclk, &sdata})
            for (int16_t s : *t) {
                char b[2];
                qToLittleEndian<int16_t>(s, b);
                cases.append(b, 2);
            }
    }
    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles("libs/scopeapi/selftest/spmi/tests/spmi_bus_script.py", {{"traces.bin", cases}});
    ASSERT_TRUE(run.ok()) << run;
    const auto fields = jxtest::NameValueLines<long long>(run.out);
    // The case count shows that the reader got through the whole file; without it, zero mismatches
    // could also come from a reader that compared too little.
    EXPECT_EQ(fields.at("cases"), (long long)preIdles.size());
    EXPECT_EQ(fields.at("mismatches"), 0) << run.out.constData();
    EXPECT_EQ(fields.at("length0"), 4139);
    EXPECT_EQ(fields.at("length1"), 5039);
}

TEST(SpmiSelfTestRecords, TheResetClearsLimitsAndBitsAndOnlyBits0And1OfTheFlagByte)
{
    uint8_t block[4096];
    // Filled with ones, the block shows both what is cleared and what is left alone.
    std::memset(block, 0xFF, sizeof block);
    EXPECT_EQ(ResetSpmiLimitBlock(block), block);
    for (int i = 0; i < 4096; ++i) {
        // Bytes 19 to 23, 148 to 151 and those after 187 keep their value. Byte 187 loses its two
        // lowest bits, so 0xFF becomes 0xFC.
        const bool cleared = i <= 18 || (i >= 24 && i <= 147) || (i >= 152 && i <= 186);
        if (i == 187)
            EXPECT_EQ(block[i], 0xFC);
        else
            ASSERT_EQ(block[i], cleared ? 0 : 0xFF) << i;
    }
    // A null block is accepted and handed back as null.
    EXPECT_EQ(ResetSpmiLimitBlock(nullptr), nullptr);
}

TEST(SpmiSelfTestRecords, TheSettingsRecordAsTheSpmiTestReadsIt)
{
    auto s = std::make_unique<EV_SETTINGS>();
    // The record starts out full of 0xAB, so a field the builder does not write shows up as a
    // wrong value and not as a lucky zero.
    std::memset(static_cast<void *>(s.get()), 0xAB, sizeof *s);
    BuildSpmiSelfTestSettings(s.get());
    // A second record with nothing but the defaults tells which fields the self test leaves at
    // their default and which it sets itself.
    auto defaults = std::make_unique<EV_SETTINGS>();
    InitEVSettingsDefaults(defaults.get());
    EXPECT_EQ(s->fDefault, defaults->fDefault);
    EXPECT_EQ(s->iBusType, 7u);
    EXPECT_EQ(s->iLineCount, 2u);
    EXPECT_EQ(s->general.i64SampleRate, 500000000u);
    EXPECT_EQ(s->general.i64ClockPeriod, 100000u);
    EXPECT_EQ(s->general.iClockCount, 1000u);
    EXPECT_EQ(s->general.iMinDivisions, defaults->general.iMinDivisions);
    EXPECT_EQ(s->general.iTriggerPosition, defaults->general.iTriggerPosition);
    // The first two lines carry the clock and the data with sources 0 and 1; the remaining lines
    // are expected to be zero throughout, despite the 0xAB they started with.
    for (int l = 0; l < EV_SETTINGS::kLines; ++l) {
        const EV_SETTINGS_LINE &line = s->lines[l];
        EXPECT_EQ(line.sSource, l < 2 ? l : 0) << l;
        EXPECT_EQ(line.ucProbeKind, 0) << l;
        EXPECT_EQ(line.ucProbeAtten, l < 2 ? 1 : 0) << l;
        EXPECT_EQ(line.ucReserved, 0) << l;
        EXPECT_EQ(line.i64Threshold, l < 2 ? 600000 : 0) << l;
        EXPECT_EQ(line.ucHysteresis, 0) << l;
    }
    const uint8_t *L = s->limitBlock;
    EXPECT_EQ(qFromLittleEndian<uint64_t>(L + 0), 32000u);
    EXPECT_EQ(qFromLittleEndian<uint64_t>(L + 8), 26000000u);
    EXPECT_EQ(L[16], 0);
    EXPECT_EQ(L[17], 0);
    EXPECT_EQ(L[18], 1);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(L + 136), 0x7Fu);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(L + 140), 0x7Fu);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(L + 144), 0x7Fu);
    EXPECT_EQ(L[184], 3);
    EXPECT_EQ(L[185], 3);
    EXPECT_EQ(L[186], 3);
    // Counting the non-zero bytes over the whole block proves that nothing is set beyond the
    // fields checked above. The sum is 12.
    int nonZero = 0;
    for (int i = 0; i < 4096; ++i)
        nonZero += L[i] != 0;
    EXPECT_EQ(nonZero, 1 + 4 + 1 + 3 + 3);  // 32000 (0x7D00) and 26000000 (0x18CBA80) hold 1 and 4 bytes
    const uint8_t *B = s->busBlockA;
    EXPECT_EQ(qFromLittleEndian<uint64_t>(B), 1200000u);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(B + 12), 0x53414631u);
    // The ten bytes start at offset 8, so the four from 0x31 to 0x53 sit at offset 12 and are the
    // same little-endian number as in the check before. Bytes from 18 on must be zero.
    const uint8_t tail[] = {0x01, 0x01, 0x07, 0x00, 0x31, 0x46, 0x41, 0x53, 0x00, 0x03};
    EXPECT_EQ(std::memcmp(B + 8, tail, sizeof tail), 0);
    for (int i = 18; i < 1024; ++i)
        ASSERT_EQ(B[i], 0) << i;
    for (int i = 0; i < 2048; ++i)
        ASSERT_EQ(s->busBlockB[i], 0) << i;
}

TEST(SpmiSelfTestRecords, TheDecoderEntryAndTheWaveRecordOfTheTraces)
{
    CtrlPanelParam p;
    // A new panel may already hold bus entries, so the count is compared with that of an untouched
    // one and the added entry is taken from the end.
    const CtrlPanelParam fresh;
    BuildSpmiSelfTestPanel(&p);
    EXPECT_EQ(p.iChannelCount, 2);
    EXPECT_EQ(p.iGroupCount, 1);
    EXPECT_EQ(p.i64SampleRate, 500000000);
    ASSERT_EQ(p.listBus.size(), fresh.listBus.size() + 1);
    const _BUS_DECODE_CFG cfg = p.listBus.last();
    const uint8_t *raw = reinterpret_cast<const uint8_t *>(&cfg);
    // The expected entry is zero except for the fields written below, and the comparison covers
    // its 1336 bytes one by one, so a stray value in between is found too.
    uint8_t expected[1336] = {};
    // Ten bytes are the nine characters of the name and its closing zero.
    std::memcpy(expected, "MIPI SPMI", 10);
    qToLittleEndian<uint32_t>(0x20001, expected + 64);
    // Stored little-endian, 0x100 puts its 1 into byte 81.
    qToLittleEndian<uint32_t>(0x100, expected + 80);
    qToLittleEndian<uint32_t>(0x365491a0, expected + 84);
    qToLittleEndian<uint32_t>(30898, expected + 88);
    qToLittleEndian<uint32_t>(1, expected + 212);
    std::memcpy(expected + 1232, "MIPI SPMI", 10);
    expected[1264] = 255;
    qToLittleEndian<uint32_t>(600, expected + 1268);
    qToLittleEndian<uint32_t>(600, expected + 1272);
    for (int i = 0; i < 1336; ++i)
        ASSERT_EQ(raw[i], expected[i]) << i;
    EXPECT_EQ(raw[81], 1);  // the decoder option byte

    SpmiTrace sclk, sdata;
    BuildSpmiTraces(sclk, sdata, 100);
    WAVE_DATA w;
    ASSERT_TRUE(BuildSpmiSelfTestWave(sclk, sdata, &w));
    EXPECT_EQ(w.channelsPerDevice, 2);
    ASSERT_EQ(w.buffers.size(), 1);
    // One buffer holds both channels: 2 channels x 2 bytes x 4139 samples = 16556 bytes.
    ASSERT_EQ(w.bufferSizes, QList<int64_t>{4 * 4139});
    EXPECT_EQ(w.analogCodes, (QList<int32_t>{2, 2}));
    EXPECT_EQ(w.analogSampleRate, 500000000);
    EXPECT_TRUE(w.dataPresent);
    EXPECT_EQ(w.recordLength, 0);
    ASSERT_EQ(w.scaleRecords.size(), 2);
    for (const WaveScaleRecord &r : w.scaleRecords) {
        EXPECT_EQ(r.zeroCode, 0.0);
        EXPECT_EQ(r.offset, 0.0);
        // With this scale and no offset, the high code of 1200 stands for 1.2 V and the low code
        // for 0 V.
        EXPECT_EQ(r.voltsPerCode, 0.001);
        EXPECT_EQ(r.reserved, 0.0);
        EXPECT_EQ(r.probeFactor, 1.0);
    }
    // The views read SCLK from the first half and SDATA from the second.
    for (int ch = 0; ch < 2; ++ch) {
        // CreateWave hands over a new view that the caller has to delete, hence the unique_ptr.
        std::unique_ptr<WaveBase> view(w.CreateWave(ch));
        ASSERT_TRUE(view);
        ASSERT_EQ(view->GetLength(), 4139);
        const SpmiTrace &t = ch == 0 ? sclk : sdata;
        for (int i = 0; i < 4139; ++i)
            ASSERT_EQ(view->GetSample(i), t[size_t(i)]) << ch << " " << i;
    }
    // Empty traces and traces of different length are refused, since the record cuts its buffer
    // into two equal halves.
    EXPECT_FALSE(BuildSpmiSelfTestWave({}, {}, &w));
    EXPECT_FALSE(BuildSpmiSelfTestWave(sclk, SpmiTrace(3, 0), &w));
}

TEST(SpmiSelfTestText, TheModelDumpAndTheStatusTextNameEveryStep)
{
    // Three of the six cells are filled; the others have no item at all and must come out as empty
    // text.
    std::unique_ptr<QStandardItemModel> m(new QStandardItemModel(2, 3));
    m->setItem(0, 0, new QStandardItem("a"));
    m->setItem(0, 2, new QStandardItem("c"));
    m->setItem(1, 1, new QStandardItem("e|f"));
    // Rows are separated by line breaks and cells by bars, with no break at the end. A bar inside
    // a cell is not escaped, so the second row reads as four pieces when split at the bars.
    EXPECT_EQ(DumpModelText(m.get(), "t"), "t rows=2 cols=3\na||c\n|e|f|");
    EXPECT_EQ(DumpModelText(nullptr, "detail"), "detail rows=0 cols=0");
    QStandardItemModel empty(0, 4);
    // A model without rows still reports its columns, while a null model gives 0 for both.
    EXPECT_EQ(DumpModelText(&empty, "overview"), "overview rows=0 cols=4");

    SpmiSelfTestStatus s;
    s.samples = 4139;
    // A fresh status has boundaries of -1 and empty texts, yet each line is still written, so
    // readers can rely on the line positions. The duration is samples divided by 500: 4139 gives
    // 8.278.
    EXPECT_EQ(FormatSpmiSelfTestStatus(s).toStdString(),
              "analog_samples=4139 duration_us=8.278 config_ok=0 digital_ok=0 decode_ok=0 ev_ok=0 html_ok=0 "
              "filter_detail_ok=0\ndecode_fields=0 first_boundary=-1 last_boundary=-1\n html_path=\n\n");
    s.samples = 5039;
    s.configOk = s.digitalOk = s.decodeOk = s.evOk = s.htmlOk = s.filterDetailOk = true;
    s.decodeFields = 57;
    s.firstBoundary = 1150;
    s.lastBoundary = 3600;
    s.reportStatus = "html_ok=1";
    // Texts that hold place-holder look-alikes stay as they are.
    s.reportPath = "/tmp/%1%12/x.html";
    s.overviewDump = "overview rows=0 cols=0";
    s.detailDump = "detail %9";
    EXPECT_EQ(FormatSpmiSelfTestStatus(s).toStdString(),
              "analog_samples=5039 duration_us=10.078 config_ok=1 digital_ok=1 decode_ok=1 ev_ok=1 html_ok=1 "
              "filter_detail_ok=1\ndecode_fields=57 first_boundary=1150 last_boundary=3600\nhtml_ok=1 "
              "html_path=/tmp/%1%12/x.html\noverview rows=0 cols=0\ndetail %9");
}

TEST(SpmiSelfTestText, TheCopyIsCutAtSizeMinusOneBytesAndAlwaysEnded)
{
    const QString text = QStringLiteral("analog_samples=4139 duration_us=8.278");
    char out[64];
    // The text has 37 bytes. Size 37 therefore loses the last one, size 38 is the smallest that
    // holds everything, and size 1 leaves just the closing zero.
    for (int size : {1, 2, 16, 37, 38, 64}) {
        std::memset(out, 'x', sizeof out);
        CopySelfTestText(text, out, size);
        const int length = std::min(int(text.size()), size - 1);
        EXPECT_EQ(std::string(out), text.left(length).toStdString()) << size;
        EXPECT_EQ(out[length], '\0');
        if (length + 1 < 64) {
            // The byte after the closing zero is untouched, so the copy does not pad the rest of
            // the buffer.
            EXPECT_EQ(out[length + 1], 'x') << size;
        }
    }
    // A cut may fall inside a multi-byte character; the zero byte is still written.
    const QString wide = QStringLiteral("ab\u00B5s");
    const QByteArray bytes = wide.toLocal8Bit();
    std::memset(out, 'x', sizeof out);
    // In a UTF-8 locale the micro sign takes two bytes, and the three bytes kept end after its
    // first one. The comparison is therefore made on bytes and not on text.
    CopySelfTestText(wide, out, 4);
    EXPECT_EQ(QByteArray(out), bytes.left(3));
}

// The environment's pre-idle through a run over the stand-in: the first two fields of the text.
class SpmiSelfTestRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(VirtualEV::Register(VirtualEV::kMipiSpmi, &StandInSpmiEV::Make));
        StandInSpmiEV::reset();
        // A pre-idle set in the surrounding shell would change the trace length that most of these
        // tests expect.
        qunsetenv("SPMI_ANALOG_PREIDLE_SAMPLES");
    }
    void TearDown() override
    {
        qunsetenv("SPMI_ANALOG_PREIDLE_SAMPLES");
        VirtualEV::Register(VirtualEV::kMipiSpmi, nullptr);
    }
    // The folder is passed without a closing slash. The size must be at least 2: below that the
    // run refuses and writes no closing zero, which the conversion to text needs.
    QString Run(bool *result, int size = 1 << 20)
    {
        std::vector<char> out(size_t(size), 'x');
        *result = RunSpmiSelfTest(QString(m_dir.path() + "/work").toLocal8Bit().constData(), out.data(), size);
        return QString::fromLocal8Bit(out.data());
    }
    QTemporaryDir m_dir;
};

TEST_F(SpmiSelfTestRun, ThePreIdleComesFromTheEnvironmentWithAFloorOf100)
{
    // Unset and empty are separate cases. "0x200" is not taken as hexadecimal 512, and 99999999999
    // does not fit an int; both end at 4139 samples, the same as with no value.
    struct Case
    {
        const char *value;
        const char *head;
    } cases[] = {{nullptr, "analog_samples=4139 duration_us=8.278 "},
                 {"50", "analog_samples=4139 duration_us=8.278 "},
                 {"abc", "analog_samples=4139 duration_us=8.278 "},
                 {"", "analog_samples=4139 duration_us=8.278 "},
                 {"1000", "analog_samples=5039 duration_us=10.078 "},
                 {"0x200", "analog_samples=4139 duration_us=8.278 "},
                 {"-7000", "analog_samples=4139 duration_us=8.278 "},
                 {"99999999999", "analog_samples=4139 duration_us=8.278 "}};
    for (const Case &c : cases) {
        if (c.value)
            qputenv("SPMI_ANALOG_PREIDLE_SAMPLES", c.value);
        else
            qunsetenv("SPMI_ANALOG_PREIDLE_SAMPLES");
        bool result = false;
        const QString text = Run(&result);
        EXPECT_TRUE(text.startsWith(c.head)) << (c.value ? c.value : "unset") << ": " << text.left(60).toStdString();
        EXPECT_TRUE(result);
    }
    // A value beyond the bound is held at the bound.
    qputenv("SPMI_ANALOG_PREIDLE_SAMPLES", "2000000000");
    // The bound is checked on the function that reads the variable, without building traces of
    // that length.
    EXPECT_EQ(SpmiPreIdleFromEnvironment(), kSpmiMaxPreIdle);
    qputenv("SPMI_ANALOG_PREIDLE_SAMPLES", " 250");
    // Leading white space is skipped, and 250 lies between floor and bound, so it comes back as it
    // is.
    EXPECT_EQ(SpmiPreIdleFromEnvironment(), 250);
}

TEST_F(SpmiSelfTestRun, TheStepsRunInOrderOnTheRecordsAndEverythingIsFreed)
{
    bool result = false;
    const QString text = Run(&result);
    EXPECT_TRUE(result);
    const StandInSpmiEV::Seen &s = StandInSpmiEV::seen();
    EXPECT_TRUE(s.created && s.destroyed);
    EXPECT_EQ(s.calls, (std::vector<std::string>{"SetSettings", "PrepareAnalysis", "Analyse", "CommitAcquisition",
                                                 "GetOverviewModel", "GetDetailModel"}));
    // The inputs handed to the test are deleted exactly once: zero would be a leak and two a
    // double delete.
    EXPECT_EQ(s.inputsDeleted.load(), 1);
    EXPECT_EQ(s.detailRow, 0);
    EXPECT_FALSE(s.freeRun);
    EXPECT_EQ(s.progress, 0);
    EXPECT_FALSE(s.stopRaised);
    // The slash missing from the argument has been added.
    EXPECT_EQ(s.analyseFolder, m_dir.path() + "/work/");
    EXPECT_EQ(s.settings.iBusType, 7u);
    EXPECT_EQ(s.panel.listBus.size(), 1);
    EXPECT_EQ(s.waveRate, 500000000);
    SpmiTrace sclk, sdata;
    BuildSpmiTraces(sclk, sdata, 100);
    EXPECT_EQ(s.sclk, std::vector<int>(sclk.begin(), sclk.end()));
    EXPECT_EQ(s.sdata, std::vector<int>(sdata.begin(), sdata.end()));

    const QStringList lines = text.split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "analog_samples=4139 duration_us=8.278 config_ok=1 digital_ok=1 decode_ok=1 ev_ok=1 html_ok=1 "
                        "filter_detail_ok=1");
    // The stand-in is no SPMI test: no boundaries to read.
    EXPECT_EQ(lines[1], "decode_fields=0 first_boundary=-1 last_boundary=-1");
    const QString page = m_dir.path() + "/work/Temp/EV/SPMI_Analog_HTML_Report/SPMI_Analog_HTML_Report_Combined.html";
    EXPECT_TRUE(lines[2].startsWith("html_ok=1 html_full=1 html_bytes=")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(" html_items=10 detail_sections=10 embedded_images=41 external_images=30 "
                                  "uncombined_ok=1 html_path=" + page))
        << lines[2].toStdString();
    EXPECT_TRUE(QFile::exists(page));
    EXPECT_EQ(lines[3], "overview rows=10 cols=10");
    EXPECT_EQ(lines[4], "f<sub>SCLK</sub>|SCLK Frequency|32.000 KHz|26.000 MHz|25.000 MHz|25.000 MHz|25.000 MHz|"
                        "0.000 Hz|56|Pass");
    // Four lines up to the overview's header, ten overview rows, then the detail's header and its
    // one row make 16.
    ASSERT_EQ(lines.size(), 4 + 10 + 2);
    EXPECT_EQ(lines[14], "detail rows=1 cols=10");
    EXPECT_EQ(lines[15], "1|256.000 ns|31h|32.000 KHz|26.000 MHz|25.000 MHz|25.000 MHz|25.000 MHz|28|Pass");
}

TEST_F(SpmiSelfTestRun, RefusedSettingsLeaveEveryFlagAt0AndBothDumpsEmpty)
{
    // Set after SetUp has reset the record, so it applies to the run below.
    StandInSpmiEV::seen().settingsOk = false;
    bool result = true;
    const QString text = Run(&result);
    EXPECT_FALSE(result);
    // The sample count and duration are there because the traces are built whether or not the
    // settings are accepted. Later fields keep their starting values.
    EXPECT_EQ(text.toStdString(),
              "analog_samples=4139 duration_us=8.278 config_ok=0 digital_ok=0 decode_ok=0 ev_ok=0 html_ok=0 "
              "filter_detail_ok=0\ndecode_fields=0 first_boundary=-1 last_boundary=-1\n html_path=\n"
              "overview rows=0 cols=0\ndetail rows=0 cols=0");
    // The run stops at the first refusal, but the test object is still destroyed.
    EXPECT_EQ(StandInSpmiEV::seen().calls, std::vector<std::string>{"SetSettings"});
    EXPECT_TRUE(StandInSpmiEV::seen().destroyed);
    // A refused commit likewise stops before the models and the reports.
    StandInSpmiEV::reset();
    StandInSpmiEV::seen().commitOk = false;
    const QString refused = Run(&result);
    EXPECT_FALSE(result);
    // The three steps before the commit keep their 1, so the flags show how far the run came.
    EXPECT_TRUE(refused.startsWith("analog_samples=4139 duration_us=8.278 config_ok=1 digital_ok=1 decode_ok=1 ev_ok=0 "
                                   "html_ok=0 filter_detail_ok=0\n"));
    // The inputs are released on this early way out as well.
    EXPECT_EQ(StandInSpmiEV::seen().inputsDeleted.load(), 1);
}

TEST_F(SpmiSelfTestRun, BadArgumentsOrNoTestLeaveTheOutputUntouched)
{
    char out[32];
    const QByteArray folder = QString(m_dir.path() + "/work").toLocal8Bit();
    // Size 1 would hold the closing zero and CopySelfTestText accepts it, but the run refuses it
    // along with zero and negative sizes.
    for (int size : {0, 1, -4}) {
        std::memset(out, 'x', sizeof out);
        EXPECT_FALSE(RunSpmiSelfTest(folder.constData(), out, size)) << size;
        EXPECT_EQ(out[0], 'x');
    }
    std::memset(out, 'x', sizeof out);
    EXPECT_FALSE(RunSpmiSelfTest(nullptr, out, 32));
    EXPECT_EQ(out[0], 'x');
    EXPECT_FALSE(RunSpmiSelfTest(folder.constData(), nullptr, 32));
    // The arguments are checked before the test is called for the first time.
    EXPECT_TRUE(StandInSpmiEV::seen().calls.empty());

    // With no factory registered the arguments are fine but there is no test to run; this too
    // returns false and leaves the buffer as it was.
    VirtualEV::Register(VirtualEV::kMipiSpmi, nullptr);
    EXPECT_FALSE(RunSpmiSelfTest(folder.constData(), out, 32));
    EXPECT_EQ(out[0], 'x');
}

TEST_F(SpmiSelfTestRun, Size16HoldsTheFirst15BytesAndAZero)
{
    char out[32];
    std::memset(out, 'x', sizeof out);
    // The result tells how the run went, not whether the text fitted, so a cut text still comes
    // with true.
    EXPECT_TRUE(RunSpmiSelfTest(QString(m_dir.path() + "/work/").toLocal8Bit().constData(), out, 16));
    EXPECT_EQ(std::string(out), "analog_samples=");
    EXPECT_EQ(out[15], '\0');
    EXPECT_EQ(out[16], 'x');
    // A folder that already ends with "/" gets no second one.
    EXPECT_EQ(StandInSpmiEV::seen().analyseFolder, m_dir.path() + "/work/");
    std::memset(out, 'x', sizeof out);
    // Two bytes are the smallest size accepted: one character and the closing zero.
    EXPECT_TRUE(RunSpmiSelfTest(QString(m_dir.path() + "/work").toLocal8Bit().constData(), out, 2));
    EXPECT_EQ(std::string(out), "a");
}

} // namespace
