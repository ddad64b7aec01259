// The controller's section of project files: written to real files and read item by item by an
// independent Python reader, older and damaged sections written by a Python writer and loaded,
// the default section, the channel masks of a narrower instrument and the swap-file records.
#include "apps/mixscope/records/capture/CaptureStateSection.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StandInCapture.h"
#include "common/stream/jXDataStream.h"
#include "testing/python/RunPython.h"

#include <atomic>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstring>

namespace {

constexpr char kScript[] = "apps/mixscope/logicanalyser/capture/engine/tests/capture_section.py";

// Builds a record with fixed, easily recognised fields. The samples count up from base and start
// again after 100 steps: base 10 gives 10 to 109, then 10 again. The trigger sample is half the
// count, so 40 samples put it at 20.
AnalogChannelData Record(int64_t count, int32_t source, int16_t base)
{
    AnalogChannelData r;
    r.reserved = 0.25;
    r.scale = 0.004;
    r.zeroLevel = 127.5;
    r.offset = -0.5;
    r.probeFactor = 200;
    r.triggerSample = int32_t(count / 2);
    r.sampleCount = count;
    r.samplePeriodPs = 4000;
    r.inputFlags = 5;
    r.channelByte = 1;
    r.sourceValue = source;
    r.flags = 3;
    for (int64_t k = 0; k < count; ++k)
        r.samples.push_back(int16_t(base + k % 100));
    return r;
}

// Gives each test a temporary folder, a filled controller, and helpers that save, load, or let
// Python read and write the section. The ASSERT checks in Save and Write end only the helper
// itself, so the test runs on after such a failure.
class CaptureStateFile : public StandInCapture<::testing::Test>
{
protected:
    QString Path(const char *name) const { return dir.filePath(name); }

    // A controller whose every saved item holds a value of its own.
    std::unique_ptr<ZUV_LaCapture> Filled()
    {
        auto c = std::make_unique<ZUV_LaCapture>(&window);
        LaCaptureConfig config;
        config.iLaWorkMode = LA_WORK_DEVICE_RAM;
        config.iLASel = 0xF0F3;
        config.iDsoSel = 0x2;
        config.i64SampleRate = 100000000;
        config.i64DsoSampleRate = 25000000;
        // The config takes a thousand times the value that is saved: index 1 goes in as 1,010,000
        // and the section holds 1010.
        for (int i = 0; i < 16; ++i)
            config.i64Threshold_uv[i] = (1000 + 10 * i) * 1000;
        config.ui32ZuvWorkMode = 0x1100;
        config.i32ClockMode = 1;
        config.dbExtClk = 123.5;
        config.iExtClkUnit = 1;
        config.ZD5TChCfg = c->SeriesChannelConfig();
        config.ZD5TChCfg.dbOffsetDiv[0] = 1.25;
        config.ZD5TChCfg.i64VoltDiv[1] = 500000;
        c->ApplyCaptureConfig(config);
        c->SetMemoryDepth(int64_t(64) << 20);
        // Type 9 is set on the current record, while the table gets a record of type 3 below. The
        // load test can therefore tell that the current record was filed under its own type.
        c->CurrentTrigger().trigType = 9;
        c->CurrentTrigger().sampleRate = 100000000;
        c->CurrentTrigger().triggerPosition = 20;
        for (int i = 0; i < 24; ++i)
            c->GlitchFilter()[i] = uint8_t(i + 1);
        for (int i = 0; i < 160; ++i)
            c->SWFilterSetting()[i] = uint8_t(i % 2);
        c->SetTimedCapture(true, 1500);
        c->SetCaptureTimes(1700000000000ull, 1700000000250ull, 1700000000900ull);
        jx::triggers::ClauseTrigRecord kept = c->CurrentTrigger();
        kept.trigType = 3;
        c->TrigTable().SetRecord(3, &kept);
        auto *series = new AnalogChannelData[3];
        series[0] = Record(0, 0, 0);      // a slot outside the captured channels
        series[1] = Record(40, 0, 10);
        series[2] = Record(50, 0, 20);    // longer than the first with samples: cut to 40
        // The array comes from new[] and nothing in this fixture deletes it after the call.
        c->SetSeriesAnalogData(series, 3, 25000000);
        std::vector<AnalogChannelData> stacked;
        stacked.push_back(Record(8, 1, 1));
        stacked.push_back(Record(6, 3, 2)); // brand 3: 6 samples of 2 bytes
        c->SetStackedScopeData(std::move(stacked), 1000000000, "A scope whose name runs on and on past forty");
        standIn.reset();
        return c;
    }

    // Runs one save into a file that is closed on return, so that Python or a load can open it
    // next. A start and end of -1 save the whole capture, and callers that pass no progress
    // counter get a local one.
    void Save(ZUV_LaCapture &c, const QString &path, bool compress, bool fNoData = false, qint64 start = -1,
              qint64 end = -1, std::atomic<int> *progress = nullptr)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        jXDataStream s(&f);
        s.setCompressMode(compress);
        std::atomic<int> local{0};
        c.SaveCaptureState(&s, progress ? progress : &local, fNoData, start, end);
        ASSERT_TRUE(s.finish());
    }

    // The compress setting has to match the one used for the save. A successful load leaves the
    // progress at 3000 and a refused one at 0, which each call checks in passing.
    bool Load(ZUV_LaCapture &c, const QString &path, bool compress = false)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        jXDataStream s(&f);
        s.setCompressMode(compress);
        std::atomic<int> progress{0};
        const bool ok = c.LoadCaptureState(&s, &progress);
        EXPECT_EQ(progress, ok ? 3000 : 0);
        return ok;
    }

    // Returns the output of the script as a JSON object. A failed run is reported without stopping
    // the test, and output that is no JSON gives an empty object, whose values then read as 0 or
    // empty.
    QJsonObject Read(const QString &path, const char *mode = "read", bool compressed = false)
    {
        QStringList args{mode, path};
        if (compressed)
            args << "compressed";
        const jxtest::PythonRun py = jxtest::RunPythonScript(kScript, args);
        EXPECT_TRUE(py.ok()) << py;
        return QJsonDocument::fromJson(py.out).object();
    }

    // Lets the script produce the named kind of section, so the loader meets layouts that the
    // controller itself does not save.
    void Write(const QString &path, const char *which)
    {
        const jxtest::PythonRun py = jxtest::RunPythonScript(kScript, {"write", path, which});
        ASSERT_TRUE(py.ok()) << py;
    }

    QTemporaryDir dir;
};

// QJsonValue::toInt gives 0 for numbers outside the int range, so rates and millisecond times go
// through a double, which is exact for whole numbers up to 2^53.
int64_t I(const QJsonValue &v) { return static_cast<int64_t>(v.toDouble()); }

} // namespace

// Python reads the file on its own, so a mistake that saving and loading share would show here,
// while a round trip would hide it.
TEST_F(CaptureStateFile, SavedSectionReadByPythonEqualsTheControllerItemByItem)
{
    auto c = Filled();
    Save(*c, Path("section.bin"), true);
    const QJsonObject o = Read(Path("section.bin"), "read", true);
    EXPECT_EQ(o["tag"].toInt(), 257);
    EXPECT_EQ(o["version"].toInt(), 106);
    const QJsonObject s = o["settings"].toObject();
    EXPECT_EQ(s["S1"].toInt(), int(c->UniqueId()));
    // The first four thresholds are stored on their own, apart from the full set of 16 in S25.
    // Older sections may carry only the first ones.
    EXPECT_EQ(s["S2_5"].toArray(), (QJsonArray{1000, 1010, 1020, 1030}));
    EXPECT_EQ(I(s["S6"]), 25000000);
    EXPECT_EQ(I(s["S7"]), c->GetSampleRate(true));
    EXPECT_EQ(s["S8"].toInt(), 0xF0F3);
    EXPECT_EQ(s["S9"].toInt(), 0x2);
    EXPECT_EQ(s["S10"].toInt(), 0x1100);
    EXPECT_EQ(I(s["S11"]), int64_t(64) << 20);
    EXPECT_EQ(s["S12"].toInt(), 1);
    EXPECT_EQ(s["S13"].toDouble(), 123.5);
    EXPECT_EQ(s["S14"].toInt(), 1);
    const QJsonObject trig = s["S15"].toObject();
    EXPECT_EQ(trig["type"].toInt(), 9);
    EXPECT_EQ(I(trig["rate"]), 100000000);
    EXPECT_EQ(trig["position"].toInt(), 20);
    // The 24 filter bytes hold 1 to 24, so their hex text runs from 01 to 18.
    EXPECT_EQ(s["S16"].toString(), QString("0102030405060708090a0b0c0d0e0f101112131415161718"));
    EXPECT_EQ(s["S17"].toObject()["count"].toInt(), 53);
    // Index 3 holds the copy that Filled stored in the table, apart from the current record of
    // type 9.
    EXPECT_EQ(s["S17"].toObject()["types"].toArray()[3].toInt(), 3);
    EXPECT_EQ(I(s["S18"]), 1700000000000);
    EXPECT_EQ(s["S19"].toInt(), 1);
    EXPECT_EQ(s["S20"].toInt(), 1500);
    EXPECT_EQ(I(s["S21"]), 25000000);
    EXPECT_EQ(s["S22"].toInt(), LA_WORK_DEVICE_RAM);
    EXPECT_EQ(I(s["S23"]), 1700000000250);
    EXPECT_EQ(I(s["S24"]), 1700000000900);
    QJsonArray thresholds;
    for (int i = 0; i < 16; ++i)
        thresholds.append(1000 + 10 * i);
    EXPECT_EQ(s["S25"].toArray(), thresholds);
    // 160 bytes that alternate between 0 and 1 make 80 pairs, each 0001 in hex.
    EXPECT_EQ(s["S26"].toString(), QString("0001").repeated(80));
    // S8 carries the low half of the logic mask and S27 the full one. 0xF0F3 fits in 16 bits, so
    // both read the same here.
    EXPECT_EQ(s["S27"].toInt(), 0xF0F3);
    EXPECT_EQ(s["S28"].toInt(), 0x2);
    EXPECT_EQ(s["S29"].toObject()["offsetDiv0"].toDouble(), 1.25);
    EXPECT_EQ(s["S29"].toObject()["voltDiv1"].toInt(), 500000);
    EXPECT_EQ(s["left"].toInt(), 0);

    const QJsonArray series = o["series"].toArray();
    ASSERT_EQ(series.size(), 3);
    // The record without samples keeps its place with count 0. That is why three records are read
    // but only two sets of samples follow.
    EXPECT_EQ(series[0].toObject()["count"].toInt(), 0);
    EXPECT_EQ(series[1].toObject()["count"].toInt(), 40);
    EXPECT_EQ(series[2].toObject()["count"].toInt(), 40);
    const QJsonObject r1 = series[1].toObject();
    EXPECT_EQ(r1["reserved"].toDouble(), 0.25);
    EXPECT_EQ(r1["scale"].toDouble(), 0.004);
    EXPECT_EQ(r1["zero"].toDouble(), 127.5);
    EXPECT_EQ(r1["offset"].toDouble(), -0.5);
    EXPECT_EQ(r1["probe"].toInt(), 200);
    EXPECT_EQ(r1["trigSample"].toInt(), 20);
    EXPECT_EQ(r1["period"].toInt(), 4000);
    EXPECT_EQ(r1["input"].toInt(), 5);
    EXPECT_EQ(r1["channel"].toInt(), 1);
    EXPECT_EQ(r1["flags"].toInt(), 3);
    const QJsonArray seriesSamples = o["seriesSamples"].toArray();
    ASSERT_EQ(seriesSamples.size(), 2);
    EXPECT_EQ(seriesSamples[0].toObject()["first"].toArray(), (QJsonArray{10, 11, 12, 13}));
    // The cut record holds 20 to 59, so the sum is 800 + 780 = 1580. All 50 samples would have
    // given 2225.
    EXPECT_EQ(seriesSamples[1].toObject()["sum"].toInt(), 40 * 20 + 39 * 40 / 2);

    EXPECT_EQ(I(o["stackRate"]), 1000000000);
    EXPECT_EQ(o["marker"].toInt(), 1);
    const QJsonArray stack = o["stack"].toArray();
    ASSERT_EQ(stack.size(), 2);
    EXPECT_EQ(stack[1].toObject()["source"].toInt(), 3);
    const QJsonArray stackSamples = o["stackSamples"].toArray();
    // The source value decides the bytes per sample: source 1 stores 8 samples in 8 bytes, source
    // 3 stores 6 samples in 12.
    EXPECT_EQ(stackSamples[0].toObject()["bytes"].toInt(), 8);
    EXPECT_EQ(stackSamples[1].toObject()["bytes"].toInt(), 12);
    EXPECT_EQ(stackSamples[1].toObject()["first"].toArray(), (QJsonArray{2, 3, 4, 5}));
    // The name is cut to 39 characters, which here leaves a space at the end.
    EXPECT_EQ(o["text"].toString().toStdString(), "A scope whose name runs on and on past ");
    EXPECT_TRUE(o["consumed"].toBool());
}

// A fresh controller has to end up with what the filled one saved and announce it once through
// each of the four signals. The spies are attached before the load, or they would miss the
// signals.
TEST_F(CaptureStateFile, SectionLoadsBackIntoAFreshController)
{
    auto c = Filled();
    Save(*c, Path("section.bin"), true);
    ZUV_LaCapture d(&window);
    QSignalSpy info(&d, &ZUV_LaCapture::sig_UpdateDsoInfo);
    QSignalSpy memory(&d, &ZUV_LaCapture::sig_UpdateMemory);
    QSignalSpy time(&d, &ZUV_LaCapture::sig_UpdateCaptureTime);
    QSignalSpy pic(&d, &ZUV_LaCapture::sig_UpdateCaptureInfoPic);
    ASSERT_TRUE(Load(d, Path("section.bin"), true));
    EXPECT_EQ(d.LaSel(), 0xF0F3u);
    EXPECT_EQ(d.DsoSel(), 0x2u);
    // 64 bytes cover the 16 thresholds of four bytes each.
    EXPECT_EQ(std::memcmp(d.Thresholds(), c->Thresholds(), 64), 0);
    EXPECT_EQ(d.GetSampleRate(false), 100000000);
    EXPECT_EQ(d.DsoSampleRate(), 25000000);
    EXPECT_EQ(d.MemoryDepth(), int64_t(64) << 20);
    EXPECT_EQ(d.CurrentTrigger().trigType, 9u);
    EXPECT_EQ(d.TrigTable().Entry(9).triggerPosition, 20u); // the loaded record stored under its type
    EXPECT_EQ(d.TrigTable().Entry(3).trigType, 3u);
    EXPECT_EQ(std::memcmp(d.GlitchFilter(), c->GlitchFilter(), 24), 0);
    EXPECT_EQ(std::memcmp(d.SWFilterSetting(), c->SWFilterSetting(), 160), 0);
    EXPECT_TRUE(d.TimedCapture());
    EXPECT_EQ(d.TimedLength(), 1500);
    int32_t unit = 0;
    EXPECT_EQ(d.ExtClock(&unit), 123.5);
    EXPECT_EQ(unit, 1);
    EXPECT_EQ(d.SeriesChannelConfig().i64VoltDiv[1], 500000);
    int n = 0;
    const AnalogChannelData *series = d.GetSeriesAnalogData(&n);
    ASSERT_EQ(n, 3);
    EXPECT_TRUE(series[0].samples.empty());
    EXPECT_EQ(series[2].sampleCount, 40);
    // Record 2 was built with 50 samples but saved with 40, so only the first 40 of the source are
    // compared.
    EXPECT_EQ(series[2].samples, std::vector<int16_t>(c->GetSeriesAnalogData(&n)[2].samples.begin(),
                                                      c->GetSeriesAnalogData(&n)[2].samples.begin() + 40));
    ASSERT_EQ(d.StackedScopeData().size(), 2u);
    EXPECT_EQ(d.StackedScopeData()[1].samples, c->StackedScopeData()[1].samples);
    // Source 1 has one byte per sample, but the bytes come back in a vector of 16-bit elements, so
    // 8 bytes fill 4 of them.
    EXPECT_EQ(d.StackedScopeData()[0].samples.size(), 4u); // 8 bytes
    ASSERT_EQ(info.count(), 1);
    EXPECT_EQ(info[0][0].toString().toStdString(), ":GwInstek A scope whose name runs on and on past ");
    ASSERT_EQ(memory.count(), 1);
    // The memory depth is announced in MiB: 64 << 20 bytes arrive as 64.
    EXPECT_EQ(memory[0][0].toInt(), 64);
    ASSERT_EQ(time.count(), 1);
    EXPECT_EQ(time[0][0].toULongLong(), 1700000000000ull);
    EXPECT_EQ(pic.count(), 1);
}

// A save without data still writes a complete section and takes the progress to its full 3000. A
// ranged save includes the start and leaves out the end: 5 to 15 is 10 samples.
TEST_F(CaptureStateFile, NoDataAndRangedSaves)
{
    auto c = Filled();
    std::atomic<int> progress{0};
    Save(*c, Path("none.bin"), false, true, -1, -1, &progress);
    QJsonObject o = Read(Path("none.bin"));
    EXPECT_TRUE(o["series"].toArray().isEmpty());
    EXPECT_TRUE(o["stack"].toArray().isEmpty());
    EXPECT_TRUE(o["consumed"].toBool());
    EXPECT_EQ(progress, 3000);

    Save(*c, Path("range.bin"), false, false, 5, 15);
    o = Read(Path("range.bin"));
    EXPECT_EQ(o["series"].toArray()[1].toObject()["count"].toInt(), 10);
    // Record 1 counts up from 10, so its sample 5 is 15, the first one in the range.
    EXPECT_EQ(o["seriesSamples"].toArray()[0].toObject()["first"].toArray(), (QJsonArray{15, 16, 17, 18}));
    EXPECT_TRUE(o["consumed"].toBool());
}

TEST_F(CaptureStateFile, LongSamplesMoveInChunksOfFortyMebibytes)
{
    ZUV_LaCapture c(&window);
    auto *series = new AnalogChannelData[1];
    series[0] = Record(0, 0, 0);
    // The first chunk of 41,943,040 bytes takes 20,971,520 samples, and the remaining 28,480
    // samples make the short one.
    series[0].sampleCount = 21000000; // 42,000,000 bytes: one full chunk and a short one
    series[0].samples.assign(21000000, 7);
    c.SetSeriesAnalogData(series, 1, 25000000);
    std::atomic<int> progress{0};
    Save(c, Path("long.bin"), true, false, -1, -1, &progress);
    const QJsonObject o = Read(Path("long.bin"), "read", true);
    // The stream cuts a block after the write that passes its limit: the first chunk ends one.
    const QJsonArray blocks = o["blocks"].toArray();
    ASSERT_GE(blocks.size(), 2);
    EXPECT_EQ(I(blocks[0]) - I(o["seriesAt"]), 41943040);
    // The sum is 147,000,000, which still fits an int. A lost or repeated chunk would change it.
    EXPECT_EQ(o["seriesSamples"].toArray()[0].toObject()["sum"].toInt(), 7 * 21000000);
    // Each of the two chunks adds 30.0 / 2 * 100 = 1500, which makes 3000 in all.
    EXPECT_EQ(progress, 2 * int(30.0 / 1 / 1 / 2 * 100));
    ZUV_LaCapture d(&window);
    ASSERT_TRUE(Load(d, Path("long.bin"), true));
    int n = 0;
    ASSERT_EQ(d.GetSeriesAnalogData(&n)[0].samples.size(), 21000000u);
    EXPECT_EQ(d.GetSeriesAnalogData(&n)[0].samples.back(), 7);
    QFile::remove(Path("long.bin"));
}

// Each case loads an older layout with one series record and one stacked record. The trigger type,
// some thresholds and the series flags depend on the version, while the rate, the id and the
// samples have to come out the same.
TEST_F(CaptureStateFile, OlderSectionsLoadByTheirVersionRules)
{
    struct Case {
        const char *which;
        uint32_t trigType;
        int32_t threshold2;
        int32_t threshold5;   // 5 to 15 are kept unless the block carries all 16
        int64_t seriesFlags;  // absent before 105
    };
    for (const Case &k : {Case{"v101", 6, 1600, 2222, 0}, Case{"v102", 6, 1400, 2222, 0},
                          Case{"v103", 5, 1400, 2222, 0}, Case{"v105", 5, 902, 905, 4}}) {
        SCOPED_TRACE(k.which);
        const QString path = Path(k.which);
        Write(path, k.which);
        ZUV_LaCapture c(&window);
        // 2222 marks a threshold that the load left alone: index 5 keeps it in three of the cases
        // and becomes 905 with v105.
        for (int i = 0; i < 16; ++i)
            c.setThreshold(2222, i);
        ASSERT_TRUE(Load(c, path));
        EXPECT_EQ(c.CurrentTrigger().trigType, k.trigType);
        EXPECT_EQ(c.Thresholds()[0], std::string(k.which) == "v105" ? 900 : 1200);
        EXPECT_EQ(c.Thresholds()[2], k.threshold2);
        EXPECT_EQ(c.Thresholds()[5], k.threshold5);
        EXPECT_EQ(c.GetSampleRate(false), 100000000); // the trigger record's rate
        EXPECT_EQ(c.UniqueId(), 2740u);
        int n = 0;
        const AnalogChannelData *series = c.GetSeriesAnalogData(&n);
        ASSERT_EQ(n, 1);
        // The negative values show that samples come back as signed 16-bit numbers.
        EXPECT_EQ(series[0].samples, (std::vector<int16_t>{1, -2, 3, -4, 5, -6}));
        EXPECT_EQ(series[0].flags, k.seriesFlags);
        ASSERT_EQ(c.StackedScopeData().size(), 1u);
        EXPECT_EQ(c.StackedScopeData()[0].samples, (std::vector<int16_t>{100, 200, 300, 400}));
        EXPECT_EQ(c.StackedScopeInfo(), QByteArray("SIM-SCOPE"));
    }
}

TEST_F(CaptureStateFile, NarrowerInstrumentKeepsItsOwnChannels)
{
    // One port of eight channels leaves room for the low 8 bits of either mask.
    window.ports = 1;
    window.channelsPerPort = 8;
    struct Case {
        uint32_t la, dso, wantLa, wantDso;
    };
    // 0x0FF0 is cut to 0xF0. With 0xFF00 and 0x0300 nothing is left of either mask, so the logic
    // mask falls back to 15, its first four channels. With 0x0102 analog bit 1 survives, and the
    // logic mask may stay 0.
    for (const Case &k : {Case{0x0FF0, 0x0300, 0xF0, 0x0}, Case{0xFF00, 0x0300, 15, 0}, Case{0xFF00, 0x0102, 0, 0x2}}) {
        ZUV_LaCapture src(&window);
        LaCaptureConfig config;
        config.iLASel = k.la;
        config.iDsoSel = k.dso;
        config.i64SampleRate = 100000000;
        config.i64DsoSampleRate = 50000000;
        src.ApplyCaptureConfig(config);
        Save(src, Path("masks.bin"), false);
        ZUV_LaCapture d(&window);
        ASSERT_TRUE(Load(d, Path("masks.bin")));
        EXPECT_EQ(d.LaSel(), k.wantLa) << std::hex << k.la;
        EXPECT_EQ(d.DsoSel(), k.wantDso) << std::hex << k.dso;
    }
}

TEST_F(CaptureStateFile, DefaultSectionsForBothCallers)
{
    jx::triggers::ClauseTrigRecord trig;
    std::memset(&trig, 0, sizeof trig);
    // With tag 514 the type 2 goes into the section, but position 10 is replaced by 50. With tag
    // 257 both are written as 0.
    trig.trigType = 2;
    trig.triggerPosition = 10;
    // With tag 514 a rate of 30 MHz is raised to 50 MHz and one of 5 GHz is lowered to 200 MHz.
    // Tag 257 keeps its 30 MHz and sets the trigger flags to 128.
    for (const auto &[tag, rate, wantRate, wantFlags] :
         std::vector<std::tuple<int, int64_t, int64_t, int>>{{514, 30000000, 50000000, 0},
                                                             {514, 5000000000, 200000000, 0},
                                                             {257, 30000000, 30000000, 128}}) {
        {
            // The inner block closes the file before Python and the controller open it.
            QFile f(Path("default.bin"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            jXDataStream s(&f);
            ZUV_LaCapture::WriteDefaultState(&s, tag, tag == 514 ? 2740 : 2730, 1600, rate, &trig);
            ASSERT_TRUE(s.finish());
        }
        const QJsonObject o = Read(Path("default.bin"), "default");
        EXPECT_EQ(o["tag"].toInt(), tag);
        // A default section carries version 104, not the 106 of a normal save, so the load at the
        // end also goes through the rules for older sections.
        EXPECT_EQ(o["version"].toInt(), 104);
        const QJsonObject s = o["settings"].toObject();
        EXPECT_EQ(I(s["S15"].toObject()["rate"]), wantRate);
        EXPECT_EQ(s["S15"].toObject()["flags"].toInt(), wantFlags);
        EXPECT_EQ(s["S15"].toObject()["position"].toInt(), tag == 514 ? 50 : 0);
        EXPECT_EQ(s["S15"].toObject()["type"].toInt(), tag == 514 ? 2 : 0);
        EXPECT_EQ(s["S8"].toInt(), 0xFFFF);
        // 262,144,000 bytes are 250 MiB.
        EXPECT_EQ(I(s["S11"]), 262144000);
        EXPECT_EQ(s["S13"].toDouble(), 200.0);
        EXPECT_EQ(s["S17"].toObject()["count"].toInt(), 0);
        EXPECT_EQ(I(s["S21"]), 50000000);
        EXPECT_EQ(s["S22"].toInt(), 1);
        EXPECT_EQ(s["left"].toInt(), 0);
        EXPECT_EQ(I(o["stackRate"]), 200000000);
        EXPECT_EQ(o["marker"].toInt(), 1);
        EXPECT_TRUE(o["series"].toArray().isEmpty());
        EXPECT_EQ(o["text"].toString(), QString());
        EXPECT_TRUE(o["consumed"].toBool());
        ZUV_LaCapture c(&window);
        ASSERT_TRUE(Load(c, Path("default.bin")));
        EXPECT_EQ(c.DsoSampleRate(), 50000000);
    }
}

// A settings block that ends early is not an error: the load succeeds, and what becomes of an
// absent item depends on its kind.
TEST_F(CaptureStateFile, TruncatedSettingsBlockLoadsWithWhatItHolds)
{
    Write(Path("cut.bin"), "truncated");
    ZUV_LaCapture c(&window);
    // The values set here show what the load touches. Absent thresholds and raw blocks keep them,
    // while absent single numbers such as the memory depth turn to 0.
    for (int i = 0; i < 16; ++i)
        c.setThreshold(2222, i);
    c.GlitchFilter()[0] = 9;
    c.CurrentTrigger().triggerPosition = 33;
    ASSERT_TRUE(Load(c, Path("cut.bin")));
    EXPECT_EQ(c.Thresholds()[3], 1500);
    EXPECT_EQ(c.Thresholds()[4], 2222);     // kept
    EXPECT_EQ(c.LaSel(), 0xF0u);             // the low half; the full mask is missing
    EXPECT_EQ(c.GlitchFilter()[0], 9);       // raw blocks stay as they were
    EXPECT_EQ(c.CurrentTrigger().triggerPosition, 33u);
    EXPECT_EQ(c.MemoryDepth(), 0);           // a missing item is 0
    EXPECT_EQ(c.DsoSampleRate(), 0);
}

// These sections announce far more records or samples than the file holds. The load has to return
// false and leave the masks, the id and the records as they were, without a memory signal.
TEST_F(CaptureStateFile, CountsTheDataDoNotFillAreRefusedAndChangeNothing)
{
    for (const char *which : {"records2g", "samples2g"}) {
        SCOPED_TRACE(which);
        Write(Path(which), which);
        // Each round gets its own filled controller, so a change made by one bad file cannot carry
        // over to the next.
        auto c = Filled();
        QSignalSpy memory(c.get(), &ZUV_LaCapture::sig_UpdateMemory);
        EXPECT_FALSE(Load(*c, Path(which)));
        EXPECT_EQ(c->LaSel(), 0xF0F3u);
        // The expected id comes from a second filled controller, so this check relies on equal
        // set-ups having equal ids.
        EXPECT_EQ(c->UniqueId(), Filled()->UniqueId());
        int n = 0;
        c->GetSeriesAnalogData(&n);
        EXPECT_EQ(n, 3);
        EXPECT_EQ(memory.count(), 0);
    }
}

// The records leave the controller for a byte array and come back from it. Unlike a project
// section, this stream carries the analog records without the settings.
TEST_F(CaptureStateFile, SwapFileRecordsRoundTripAndAnEmptyCountKeepsThem)
{
    auto c = Filled();
    // A brand-3 record whose fetch filled only sample-count bytes: the file still holds twice that.
    std::vector<AnalogChannelData> stacked = c->StackedScopeData();
    // Three elements are only 6 bytes, but six samples of source 3 take 12 in the stream, so 2, 3
    // and 4 come back followed by three zeros.
    stacked[1].samples.resize(3);
    c->SetStackedScopeData(stacked, 1000000000, "scope");
    QByteArray blob;
    {
        jXDataStream s(&blob, QIODevice::WriteOnly);
        std::atomic<int> progress{0};
        c->SaveAnalogData(&s, true, &progress);
        // The full progress of this save is 4000, not the 3000 of a section.
        EXPECT_EQ(progress, 4000);
    }
    int n = 0;
    // The controller holds no records after this save, so what the next load shows can only come
    // from the stream.
    EXPECT_EQ(c->GetSeriesAnalogData(&n), nullptr);
    EXPECT_TRUE(c->StackedScopeData().empty());
    {
        jXDataStream s(&blob, QIODevice::ReadOnly);
        std::atomic<int> progress{0};
        ASSERT_TRUE(c->LoadAnalogData(&s, &progress));
    }
    ASSERT_EQ(c->StackedScopeData().size(), 2u);
    EXPECT_EQ(c->StackedScopeData()[1].samples, (std::vector<int16_t>{2, 3, 4, 0, 0, 0}));
    EXPECT_EQ(c->GetSeriesAnalogData(&n)[1].samples.size(), 40u);
    EXPECT_EQ(n, 3);

    QByteArray empty;
    {
        jXDataStream s(&empty, QIODevice::WriteOnly);
        // Both counts stand for no records, one as 0 and one as -1. The load below succeeds with a
        // null progress pointer and leaves both sets of records in place.
        s << qint32(0) << qint32(-1);
    }
    jXDataStream s(&empty, QIODevice::ReadOnly);
    ASSERT_TRUE(c->LoadAnalogData(&s, nullptr));
    EXPECT_EQ(c->StackedScopeData().size(), 2u);
    c->GetSeriesAnalogData(&n);
    EXPECT_EQ(n, 3);
}

// Settings of the older format arrive in a struct instead of a stream. They have to reach the same
// getters, and the memory depth is announced as after a load.
TEST_F(CaptureStateFile, OlderFormatSettingsAreTakenAndAnnounced)
{
    struct Case {
        int32_t channels;
        int64_t rate;
        uint32_t wantLa;
    };
    // Eight channels at 500 MHz select the mask 0xFF. Sixteen at that rate and four at 200 MHz
    // both select all 32 bits.
    for (const Case &k : {Case{8, 500000000, 0xFF}, Case{16, 500000000, 0xFFFFFFFF}, Case{4, 200000000, 0xFFFFFFFF}}) {
        ZUV_LaCapture c(&window);
        capstate::OldFileSettings f;
        f.channelCount = k.channels;
        f.sampleRate = k.rate;
        f.thresholdCount = 20; // more than the controller keeps
        // Values are set for 16 thresholds although the count says 20. The last one kept, index
        // 15, has to come back as 715.
        for (int i = 0; i < 16; ++i)
            f.thresholds[i] = 700 + i;
        f.memoryDepth = int64_t(32) << 20;
        f.trig.trigType = 2;
        f.trig.sampleRate = uint64_t(k.rate);
        f.hwGlitch[16] = 3;
        f.laWorkMode = LA_WORK_DEVICE_RAM;
        TrigSettingTable table;
        jx::triggers::ClauseTrigRecord r = f.trig;
        table.SetRecord(2, &r);
        // The struct holds only a pointer, so the table has to stay alive until
        // ApplyOldFileSettings has returned.
        f.table = &table;
        QSignalSpy memory(&c, &ZUV_LaCapture::sig_UpdateMemory);
        c.ApplyOldFileSettings(f);
        EXPECT_EQ(c.LaSel(), k.wantLa);
        EXPECT_EQ(c.DsoSel(), 0u);
        EXPECT_EQ(c.Thresholds()[15], 715);
        EXPECT_EQ(c.MemoryDepth(), int64_t(32) << 20);
        EXPECT_EQ(c.CurrentTrigger().trigType, 2u);
        EXPECT_EQ(c.GlitchFilter()[16], 3);
        EXPECT_EQ(c.TrigTable().Entry(2).trigType, 2u);
        ASSERT_EQ(memory.count(), 1);
        EXPECT_EQ(memory[0][0].toInt(), 32);
    }
}
