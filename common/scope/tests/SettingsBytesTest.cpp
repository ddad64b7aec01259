// The settings record's tag-length-value bytes against an independent Python writer and reader,
// and Load's handling of damaged and partial input.
#include "common/scope/tests/ScopeDevice.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

namespace {

// The script takes a command and a file path: write-default and write-custom produce a file,
// check-custom examines one written here.
const char *const kScript = "common/scope/tests/settings_tlv.py";

// A file that cannot be opened gives an empty array, which SameBytes then reports as a size
// difference against any non-empty record.
QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A partial write counts as failure. The file is closed when f goes out of scope, so its bytes are
// written out before the script is started on it.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Where two byte arrays first differ, for a readable failure.
::testing::AssertionResult SameBytes(const QByteArray &ours, const QByteArray &theirs)
{
    // The common part is compared before the sizes, so a missing or extra field is reported at the
    // byte where the streams part. The size message appears when one array is just the beginning
    // of the other.
    const int n = qMin(ours.size(), theirs.size());
    for (int i = 0; i < n; ++i) {
        if (ours[i] != theirs[i])
            return ::testing::AssertionFailure() << "first difference at byte " << i << " of " << ours.size();
    }
    if (ours.size() != theirs.size())
        return ::testing::AssertionFailure() << "sizes " << ours.size() << " and " << theirs.size();
    return ::testing::AssertionSuccess();
}

// Clears the whole field first so that no bytes of an earlier label remain behind the terminator.
// The text must be shorter than kNameSize, since strcpy writes its terminator as well.
void SetName(CtrlPanelParam &p, int ch, const char *text)
{
    std::memset(p.szChannelName[ch], 0, CtrlPanelParam::kNameSize);
    std::strcpy(p.szChannelName[ch], text);
}

// Copies five bytes over the fields that start at kind, so it depends on these being adjacent
// single bytes in declaration order. The caller must give exactly five values, and no more
// channels than the array holds; unused channels stay 0.
LA_CH_SETTING Line(const char *name, std::initializer_list<uint8_t> five, std::initializer_list<uint8_t> channels)
{
    LA_CH_SETTING line{};
    std::strcpy(line.name, name);
    std::memcpy(&line.kind, five.begin(), 5);
    std::copy(channels.begin(), channels.end(), line.channels);
    return line;
}

// Starts from zeroed memory so that the bytes behind the short names have a fixed value. Bus 0 is
// I2C with 2 channels and colour -1, bus 1 is SPI with 3 channels and colour 3, so the two records
// differ in several fields.
_BUS_DECODE_CFG Bus(int k)
{
    _BUS_DECODE_CFG b{};
    std::strcpy(b.szDecodeName, k == 0 ? "I2C" : "SPI");
    b.wChCount = uint16_t(2 + k);
    std::snprintf(b.szBusName, sizeof b.szBusName, "Bus %d", k);
    b.cColor = k == 0 ? -1 : 3;
    b.fAnalog = uint8_t(k);
    for (int32_t &t : b.iThreshold)
        t = 1600;
    return b;
}

// The record settings_tlv.py's custom() describes, on the test instrument's tables.
CtrlPanelParam CustomRecord()
{
    CtrlPanelParam p = ScopeDevice();
    p.iChannelCount = 4;
    p.iGroupCount = 1;
    p.i64MemorySize = 8000000000;
    p.i64HorzPosMin = -7;
    p.i64HorzPosMax = 9;
    p.iDisplayLayout = 3;
    p.iPanelCount = 4;
    p.iParam1017 = 17;
    p.iCurChannel = 2;
    p.iZoomView = 2;
    p.iHorzMode = 0;
    p.iParam1020 = 20;
    p.iRunState = 0;
    p.uModeFlags = 0x402;
    p.iValidationMode = 1;
    p.i64SampleRate = 50000000;
    p.i64TimeDiv = 2000000;
    p.i64RecordLength = 1000000;
    p.i64HorzPos = -123456;
    p.bProtocolTrig = 1;
    p.iTrigType = 0x2005;
    p.listTrigType = {0, 5, 0x1005};
    p.iTrigMode = 2;
    p.i64TrigHoldoff = 60000;
    p.iTrigCoupling = 3;
    p.iAcqMode = 0x200;
    p.iAvgCount = 16;
    p.iHiResBits = 3;
    p.iAdcBits = 12;
    // Each value depends on the channel, so a shifted or truncated array is noticed. Channel 3
    // gets a volt/div of 4000, position -2.625, word 0x1103 and probe factor 4. Eighths are exact
    // in binary, which keeps the doubles identical in both languages.
    for (int i = 0; i < CtrlPanelParam::kChannels; ++i) {
        p.i64VoltDiv[i] = 1000 * (i + 1);
        p.dbPosition[i] = i / 8.0 - 3;
        p.i64ChannelWord[i] = 0x1000 | (i % 3 == 0 ? 0x100 : 0) | (i & 0x1F);
        p.iProbeType[i] = i % 2;
        p.dbProbeFactor[i] = 1.0 + i;
        p.iPanelMask[i] = i % 16;
    }
    // 0x1013 has two different non-zero bytes, so a wrong byte order cannot pass. The bar
    // positions are fractions that a float holds exactly.
    const int16_t flags[4] = {1, 2, 3, 0x1013};
    const float h1[4] = {-1.25f, 0.5f, 2.0f, -3.5f}, h2[4] = {1.25f, 0.75f, 2.5f, 3.5f};
    const int8_t sources[4] = {-1, 0, 3, 7};
    for (int g = 0; g < 4; ++g) {
        p.wCursorFlags[g] = flags[g];
        p.bCursorByteA[g] = uint8_t(g % 2 == 0);
        p.bCursorByteB[g] = uint8_t(g % 2 == 1);
        p.fHBar1[g] = h1[g];
        p.fHBar2[g] = h2[g];
        p.i64VBar1[g] = -(g + 1);
        p.i64VBar2[g] = 10 * (g + 1);
        p.cCursorSource[g] = sources[g];
    }
    p.bCursorVersion = 1;
    p.iPersistLevel = 5;
    for (int i = 0; i < 12; ++i)
        p.bPersistReserved[i] = uint8_t(i + 1);
    p.i64EffectiveRate = 2000000000;
    p.bDigitalPanel = 1;
    p.bDigitalOn = 1;
    p.bDigitalMode = 1;
    p.dbDigitalHeight = 0.5;
    p.dbDigitalPos = -1.5;
    p.i64DigitalLevel1 = 800000;
    p.i64DigitalLevel2 = 2400000;
    // The last of the five bytes equals the number of channels listed, for example 3 for DATA on
    // channels 5, 6 and 7.
    p.listDigitalLine = {Line("CLK", {0, 3, 0, 0, 1}, {4}), Line("DATA", {1, 0xFF, 7, 2, 3}, {5, 6, 7}),
                         Line("D2", {0, 0xFF, 0, 0, 1}, {2})};
    p.bBusPanel = 2;
    p.dbBusHeight = 0.3;
    p.dbBusPos = 1.25;
    p.listBus = {Bus(0), Bus(1)};
    p.bMeasStatistics = 1;
    p.i64MeasParam1 = 7;
    p.i64MeasParam2 = -9;
    // The labels cover plain text, a two-byte UTF-8 character, the longest text that leaves room
    // for a terminator, and the last channel. Channel 2 is left unset between them.
    SetName(p, 0, "VCC");
    SetName(p, 1, "Str\xc3\xb6m");
    SetName(p, 3, std::string(63, 'x').c_str());
    SetName(p, 255, "last");

    MeasItem freq;
    freq.name = "Freq";
    freq.flag0 = true;
    freq.rangeStart = 10;
    freq.rangeEnd = 2000;
    freq.usePosition = true;
    freq.position = 77;
    freq.source1 = 1;
    freq.type = 0;
    freq.levels1[0] = 0.8;
    freq.levels1[1] = 0.2;
    freq.levels2[0] = 0.7;
    freq.levels2[1] = 0.3;
    freq.levelModes1[0] = 1;
    freq.levelModes2[1] = 1;
    freq.edge1 = 1;
    freq.edge2 = 0;
    freq.edgePassCount = 3;
    freq.direction = 1;
    freq.allEdges = 1;
    freq.slewVoltUnit = 2;
    freq.slewTimeUnit = 3;
    // Sets little beyond its two sources, so the other fields go through the stream with their
    // defaults, next to an item that has most of them changed.
    MeasItem delay;
    delay.source1 = 0;
    delay.type = 21;
    delay.twoSources = true;
    delay.source2 = 2;
    p.listMeasItem = {freq, delay};
    // Holds one state for each entry of listMeasItem.
    p.listMeasState = {1, 1};

    MathItem m1;
    m1.strName = "M1";
    m1.iSource1 = 0;
    m1.iSource2 = 1;
    m1.iOperation = 4;
    m1.iDisplay = 2;
    m1.i64VoltDiv = 500000;
    m1.dbPosition = 1.5;
    m1.i64Display1 = 11;
    m1.i64Display2 = 12;
    m1.bOn = true;
    MathItem m2;
    // An empty name checks that a string of length zero does not shift the fields that follow it.
    m2.strName = "";
    m2.iSource1 = 3;
    m2.iOperation = 6;
    m2.i64VoltDiv = 2000000;
    m2.dbPosition = -0.25;
    p.listMathItem = {m1, m2};

    CtrlPanelSubItem f;
    f.strName = "Spectrum";
    f.iSource = 2;
    f.iWindow = 3;
    f.iVertUnit = 1;
    f.i64Display1 = 5;
    f.i64Display2 = 6;
    f.i64StartFreq = 1000;
    f.i64EndFreq = 2001000;
    f.i64Display3 = 7;
    f.i64CenterFreq = 0;
    f.bOn = true;
    f.bPeakOn = true;
    f.iPeakCount = 9;
    f.iPeakUnit = 1;
    f.i64SpanPerDiv = 200000;
    // Reference level and scale alternate in this array: index 3 takes elements 6 and 7, a level
    // of 90 and a scale of 30.
    const int64_t pairs[8] = {1, 2, 3, 4, 5, 6, 90, 30};
    for (int k = 0; k < 4; ++k) {
        f.i64RefLevel[k] = pairs[2 * k];
        f.i64Scale[k] = pairs[2 * k + 1];
    }
    p.listFftItem = {f};
    // Has to come last, as the rates depend on the ADC bits, channel words, group count and mode
    // flags set above.
    p.UpdateRateTables();
    return p;
}

// Builds one record: a four-byte tag and a four-byte payload length, both big-endian, then the
// payload. Tag 1001 with the 32-bit value 4 becomes 00 00 03 E9, 00 00 00 04, 04 00 00 00; the
// payload keeps the byte order its caller gave it.
QByteArray Rec(int32_t tag, const QByteArray &payload)
{
    QByteArray out(8, '\0');
    qToBigEndian<qint32>(tag, out.data());
    qToBigEndian<qint32>(payload.size(), out.data() + 4);
    return out + payload;
}

// Writes a header without a payload, so that a test can state a length that does not match the
// bytes that follow.
QByteArray Header(int32_t tag, int32_t length)
{
    QByteArray out(8, '\0');
    qToBigEndian<qint32>(tag, out.data());
    qToBigEndian<qint32>(length, out.data() + 4);
    return out;
}

// Copies the value's memory as it stands, which is little-endian on a little-endian host. T must
// be a plain value without pointers.
template <typename T>
QByteArray Le(T v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), sizeof v);
}

// Gives each test its own temporary directory, removed with the fixture. If it could not be
// created, the failed assertion in SetUp keeps the test body from running.
class SettingsBytesAgainstPython : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char *name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(SettingsBytesAgainstPython, DefaultRecordSavesAsThePythonWriterWritesIt)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(kScript, {"write-default", path("default.bin")});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_TRUE(SameBytes(CtrlPanelParam::Save(CtrlPanelParam()), ReadFile(path("default.bin"))));
}

TEST_F(SettingsBytesAgainstPython, PythonReadsOurBytesOfAChangedRecord)
{
    ASSERT_TRUE(WriteFile(path("ours.bin"), CtrlPanelParam::Save(CustomRecord())));
    const jxtest::PythonRun run = jxtest::RunPythonScript(kScript, {"check-custom", path("ours.bin")});
    // Python decodes the file and judges the fields itself, so an error made alike in Save and
    // Load would still be found. Its output is added to the message to name the field.
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
}

TEST_F(SettingsBytesAgainstPython, OurLoadOfThePythonFileGivesTheRecordAndKeepsTheDeviceTables)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(kScript, {"write-custom", path("python.bin")});
    ASSERT_TRUE(run.ok()) << run;
    // Load leaves the device tables as they are, so the target needs the instrument's tables
    // beforehand, as the window would have filled them.
    CtrlPanelParam loaded = ScopeDevice();
    const CtrlPanelParam device = ScopeDevice();
    ASSERT_TRUE(CtrlPanelParam::Load(loaded, ReadFile(path("python.bin"))));
    const CtrlPanelParam expected = CustomRecord();
    // Saving both records compares the stored fields in one step. What Load takes from the device
    // or works out itself is checked separately below.
    EXPECT_TRUE(SameBytes(CtrlPanelParam::Save(loaded), CtrlPanelParam::Save(expected)));
    EXPECT_EQ(loaded.listTimeDiv, device.listTimeDiv);
    EXPECT_EQ(loaded.i64MaxRateEx, device.i64MaxRateEx);
    EXPECT_EQ(loaded.listResolution.size(), device.listResolution.size());
    // Comparing with the record built for 12 bits, and not with the device's own list, checks that
    // the rates follow the loaded settings.
    EXPECT_EQ(loaded.listSampleRate, expected.listSampleRate);
    EXPECT_EQ(loaded.listMeasState, (QList<int32_t>{1, 1}));
    EXPECT_EQ(loaded.uMeasItemVersion, 3u);
    EXPECT_STREQ(loaded.szChannelName[1], "Str\xc3\xb6m");
    EXPECT_EQ(loaded.listFftItem[0].i64Scale[3], 30);
    EXPECT_EQ(loaded.listMeasItem[0].levels1[2], 0.5); // the middle levels are not in the stream
}

TEST(SettingsBytes, DefaultRecordRoundTripsIntoAnotherRecord)
{
    CtrlPanelParam saved;
    saved.listTimeDiv = {1, 2};
    CtrlPanelParam loaded;
    loaded.listTimeDiv = {5, 6};
    // A default record has no channel groups, so UpdateRateTables would leave this list alone and
    // the 7 must survive the load.
    loaded.listSampleRate = {7};
    loaded.listResolution = {ResolutionInfo()};
    ASSERT_TRUE(CtrlPanelParam::Load(loaded, CtrlPanelParam::Save(saved)));
    EXPECT_EQ(loaded.listTimeDiv, (QList<int64_t>{5, 6}));
    EXPECT_EQ(loaded.listSampleRate, (QList<int64_t>{7}));
    EXPECT_EQ(loaded.listResolution.size(), 1);
    // Save writes the device tables but Load passes over them, so they have to be made equal
    // before the two streams can match.
    saved.listTimeDiv = loaded.listTimeDiv;
    saved.listSampleRate = loaded.listSampleRate;
    saved.listResolution = loaded.listResolution;
    EXPECT_TRUE(SameBytes(CtrlPanelParam::Save(loaded), CtrlPanelParam::Save(saved)));
}

TEST(SettingsBytes, LoadOfPartialAndDamagedRecords)
{
    // A valid record to put first, which separates a fault met at the start from one met after
    // something has been loaded. The channel count of 4 then shows that it was taken.
    const QByteArray ch4 = Rec(1001, Le<int32_t>(4));
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool result;
        // Left null where the return value is the whole test.
        std::function<void(const CtrlPanelParam &)> check;
    } cases[] = {
        {"an unknown tag first ends the load", Rec(1030, Le<int32_t>(1)) + Rec(1001, Le<int32_t>(4)), false,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.iChannelCount, 0); }},
        {"an unknown tag later is skipped", ch4 + Rec(1030, Le<int32_t>(1)) + Rec(1002, Le<int32_t>(2)), true,
         [](const CtrlPanelParam &p) {
             // The stated length lets Load step over the four unknown bytes and find record 1002
             // behind them.
             EXPECT_EQ(p.iChannelCount, 4);
             EXPECT_EQ(p.iGroupCount, 2);
         }},
        {"a short volt/div array sets channel 0 and zeroes the rest", Rec(1035, Le<int64_t>(5000)), true,
         [](const CtrlPanelParam &p) {
             // Eight bytes fill one of the 256 entries. The default volt/div is 1000000, so the
             // zeros prove that the rest of the array was cleared and not left alone.
             EXPECT_EQ(p.i64VoltDiv[0], 5000);
             for (int ch = 1; ch < 256; ++ch)
                 ASSERT_EQ(p.i64VoltDiv[ch], 0) << ch;
         }},
        {"a fixed field of the wrong length", Rec(1001, Le<int64_t>(4)) + Rec(1002, Le<int32_t>(2)), false,
         [](const CtrlPanelParam &p) {
             // Tag 1001 expects four bytes and gets eight. The group count of 0 shows that Load
             // stops there instead of going on with the valid record that follows.
             EXPECT_EQ(p.iChannelCount, 0);
             EXPECT_EQ(p.iGroupCount, 0);
         }},
        {"an array longer than its field", Rec(1041, QByteArray(10, '\1')), false, nullptr},
        {"a type list not of whole entries", Rec(1029, QByteArray(6, '\0')), false, nullptr},
        {"a bus list not of whole records", Rec(1058, QByteArray(1335, '\0')), false, nullptr},
        {"a negative length", ch4 + Header(1002, -1) + Le<int32_t>(2), false,
         [](const CtrlPanelParam &p) {
             // A failed load is not rolled back: what came before the fault stays in the record,
             // so a caller that gets false may hold a partly changed one.
             EXPECT_EQ(p.iChannelCount, 4);
             EXPECT_EQ(p.iGroupCount, 0);
         }},
        {"a length past the end", ch4 + Header(1035, 2048) + QByteArray(16, '\1'), false,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.i64VoltDiv[0], 1000000); }},
        {"a cut header", ch4 + QByteArray(5, '\3'), false, nullptr},
        {"a tag outside the range ends the load", ch4 + Rec(2000, {}) + Rec(1002, Le<int32_t>(2)), true,
         [](const CtrlPanelParam &p) { EXPECT_EQ(p.iGroupCount, 0); }},
        {"the old mode pair", Rec(1022, Le<uint32_t>(0x12) + Le<int32_t>(1)), true,
         [](const CtrlPanelParam &p) {
             // One tag carries two values here, the mode flags in the first four bytes and the
             // validation mode in the next four.
             EXPECT_EQ(p.uModeFlags, 0x12u);
             EXPECT_EQ(p.iValidationMode, 1);
         }},
        {"device tables are read past", Rec(1004, Le<int64_t>(5)) + Rec(1012, QByteArray(3, '\0')) + ch4, true,
         [](const CtrlPanelParam &p) {
             // The payloads are skipped by length and never decoded, which is why three bytes that
             // make no whole value do no harm.
             EXPECT_TRUE(p.listTimeDiv.isEmpty());
             EXPECT_EQ(p.i64MaxRateEx, 2000000000);
             EXPECT_EQ(p.iChannelCount, 4);
         }},
        {"a short digital row", Rec(1054, QByteArray("AB\0\0\1", 5)), true,
         [](const CtrlPanelParam &p) {
             // A row that ends early is still accepted, and the fields it does not reach are 0.
             ASSERT_EQ(p.listDigitalLine.size(), 1);
             EXPECT_STREQ(p.listDigitalLine[0].name, "AB");
             EXPECT_EQ(p.listDigitalLine[0].width, 1);
             EXPECT_EQ(p.listDigitalLine[0].colorIndex, 0);
         }},
        {"no cursor block: the sets follow the current channel",
         Rec(1041, Le<int16_t>(3) + Le<int16_t>(3)) + Rec(1080, QByteArray(4, '\5')), true,
         [](const CtrlPanelParam &p) {
             for (int g = 0; g < 4; ++g)
                 EXPECT_EQ(p.cCursorSource[g], -1) << g;
             // The stream gives 3 for sets 0 and 1 alike, yet set 1 ends at 0: without the block,
             // set 0 keeps its flags and set 1 is reset, together with the bar position planted
             // before the load.
             EXPECT_EQ(p.wCursorFlags[0], 3);
             EXPECT_EQ(p.wCursorFlags[1], 0);
             EXPECT_EQ(p.fHBar1[1], -0.5f);
             EXPECT_EQ(p.bCursorVersion, 0);
         }},
    };
    for (const Case &c : cases) {
        CtrlPanelParam p;
        // An unusual value from before the load, which tells a field that Load resets from one it
        // does not touch.
        p.fHBar1[1] = 7.0f;
        EXPECT_EQ(CtrlPanelParam::Load(p, c.bytes), c.result) << c.what;
        if (c.check) {
            SCOPED_TRACE(c.what);
            c.check(p);
        }
    }
}

TEST(SettingsBytes, LabelsPastTheLastChannelAreIgnoredAndLongOnesCut)
{
    // Sixty-four bytes with no terminator: Load must keep 63 and add its own.
    QByteArray bytes = Rec(1062, QByteArray(64, 'a'));
    bytes += Rec(1062, QByteArray("x\xc3\xb6", 3) + QByteArray(61, '\0'));
    // Label records carry no channel number; their order decides it. The 300 records here run past
    // channel 255, and had a later one been written to the last channel, it would not read "255".
    for (int i = 2; i < 300; ++i)
        bytes += Rec(1062, QByteArray::number(i));
    CtrlPanelParam p;
    ASSERT_TRUE(CtrlPanelParam::Load(p, bytes));
    EXPECT_EQ(std::string(p.szChannelName[0]), std::string(63, 'a'));
    EXPECT_STREQ(p.szChannelName[1], "x\xc3\xb6");
    EXPECT_STREQ(p.szChannelName[255], "255");
    // A multi-byte character across the 63rd byte is left out whole.
    QByteArray cut = QByteArray(62, 'b') + QByteArray("\xc3\xb6", 2);
    // The second load starts again at channel 0. Of the 64 bytes 63 would fit, which would leave
    // half of the last character, so 62 remain.
    ASSERT_TRUE(CtrlPanelParam::Load(p, Rec(1062, cut)));
    EXPECT_EQ(std::string(p.szChannelName[0]), std::string(62, 'b'));
}

TEST(SettingsBytes, LoadSettlesListsWhateverEndedIt)
{
    CtrlPanelParam p;
    p.listMathItem.append(MathItem());
    std::strcpy(p.szChannelName[5], "old");
    // The load fails at its first record, yet the lists still end in a usable state: one math
    // item, one FFT item and no old label. Code that runs after a failed load can rely on that.
    EXPECT_FALSE(CtrlPanelParam::Load(p, Rec(1030, {})));
    EXPECT_TRUE(p.listDigitalLine.isEmpty());
    EXPECT_EQ(p.listMathItem.size(), 1);
    EXPECT_EQ(p.listFftItem.size(), 1);
    EXPECT_EQ(p.szChannelName[5][0], 0);
    // A cut item keeps what it held: defaults after the fields the bytes had.
    QByteArray cutMath = SaveMathItem(MathItem());
    cutMath.chop(12);
    MathItem math;
    // Planted before loading, so that a field the shortened bytes no longer supply can be told
    // from one that was read.
    math.i64Display2 = 44;
    EXPECT_FALSE(LoadMathItem(cutMath, math));
    EXPECT_EQ(math.i64Display2, 44);
}
