// The UART test's walk over generated analog lines with hand-made decoder records: a frame's
// rate, bit rate and bit time from its START and STOP records, the edge and phase times and the
// levels at the Schmitt flips where their state holds, a phase measured twice at one flip, the
// overview's statistics, and the timing trace.
#include "libs/scopeapi/ev/serial/uart/tests/UartEvKit.h"

#include "libs/scopeapi/ev/serial/tests/SerialTestBus.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace uarttest;

constexpr int kBit = 1000;  // samples a bit
constexpr int kRamp = 100;  // samples an edge
constexpr int64_t kRate = 1000000000; // 1,000 ps a sample

// A line of millivolt samples: every level change a straight ramp over kRamp samples beginning at
// a bit boundary, k / kRamp of the way at the ramp's k-th sample.
struct Line
{
    std::vector<int16_t> mv;
    int16_t level = 5000;

    void Hold(int n)
    {
        for (int i = 0; i < n; ++i)
            mv.push_back(level);
    }
    void Bit(bool mark)
    {
        const int16_t to = mark ? 5000 : -5000;
        int n = kBit;
        if (to != level) {
            const int from = level;
            for (int k = 1; k <= kRamp; ++k)
                mv.push_back(int16_t(from + (to - from) * k / kRamp));
            level = to;
            n -= kRamp;
        }
        Hold(n);
    }
};

// An 8N1 frame of `byte` after `lead` idle samples, and its records: IDLE at 0, START at the frame,
// DATA after the start bit, STOP at the stop bit, IDLE after it.
struct Frame
{
    Line line;
    QList<int64_t> positions;
    QList<int32_t> states;

    Frame(uint8_t byte, int lead)
    {
        line.Hold(lead);
        positions = {0, lead, lead + kBit, lead + 9 * kBit, lead + 10 * kBit};
        states = {UART_EV::kIdle, UART_EV::kStart, UART_EV::kData, UART_EV::kStop, UART_EV::kIdle};
        line.Bit(false);
        for (int b = 0; b < 8; ++b)
            line.Bit((byte >> b) & 1);
        line.Bit(true);
        line.Hold(2 * kBit);
    }
};

struct Walk
{
    QTemporaryDir dir;
    ScriptedClock clock;
    std::unique_ptr<UART_EV> ev;
    CtrlPanelParam param = Instrument();
    std::unique_ptr<WAVE_DATA> wave;

    explicit Walk(const EV_SETTINGS &settings)
    {
        clock.setAutoAdvance(true);
        RegisterUARTEV();
        ev.reset(static_cast<UART_EV *>(VirtualEV::Create(QStringLiteral("UART(RS232)"), dir.path() + "/")));
        EV_SETTINGS copy = settings;
        ev->SetSettings(&copy);
        param.i64SampleRate = kRate;
    }
    bool Commit(const Frame &f)
    {
        ev->SetRecords(f.positions, f.states);
        wave = MillivoltWave(f.line.mv);
        return ev->CommitAcquisition(wave.get(), &param, false);
    }
    std::vector<double> Values(int g, int p) const
    {
        std::vector<double> out;
        for (const EV_MEAS_RECORD &r : ev->results(g, p))
            out.push_back(r.value);
        return out;
    }
};

TEST(UartEvWalk, AFramesRatesComeFromItsStartAndStopRecords)
{
    // Nominal 990,000 bit/s: the frame of 9 bits in 9,000 samples runs at 1,000,000, 1.0101 %
    // fast, truncated to 10 tenths of a percent.
    auto s = Settings(990000);
    Walk w(*s);
    ASSERT_TRUE(w.Commit(Frame(0x55, 500)));
    EXPECT_EQ(w.Values(4, 0), std::vector<double>{10});
    EXPECT_EQ(w.Values(0, 0), std::vector<double>{1000000});
    EXPECT_EQ(w.Values(1, 4), std::vector<double>{1000000});
    const EV_MEAS_RECORD &f = w.ev->results(4, 0)[0];
    EXPECT_EQ(f.packet, 0);
    EXPECT_EQ(f.acquisition, 1);
    EXPECT_EQ(f.start, 500);              // the START's time as a sample position
    EXPECT_EQ(f.firstPoint, 500);
    EXPECT_EQ(f.secondPoint, 500 + 10 * kBit); // the frame ends where the IDLE record begins
    EXPECT_EQ(f.firstLevel, 0);           // the 50 % level, 0 mV
    EXPECT_EQ(f.pass, 1);

    // Without a nominal rate there is no deviation; the bit rate and bit time stay.
    auto zero = Settings(0);
    Walk z(*zero);
    ASSERT_TRUE(z.Commit(Frame(0x55, 500)));
    EXPECT_TRUE(z.ev->results(4, 0).isEmpty());
    EXPECT_EQ(z.Values(0, 0), std::vector<double>{1000000});

    // With f_UART off, neither bit rate nor bit time is measured.
    auto off = Settings(1000000);
    off->limitBlock[kDevMasks + 2] = 0;
    Walk o(*off);
    ASSERT_TRUE(o.Commit(Frame(0x55, 500)));
    EXPECT_TRUE(o.ev->results(0, 0).isEmpty());
    EXPECT_TRUE(o.ev->results(1, 4).isEmpty());
}

// A frame of 9 bits at 1200 bit/s, 7,500,000,000 ps from its START to its STOP record at 2 MS/s:
// 1200 bit/s and a bit of 833,333,333 ps; 8N1 at 9600 in 937,500,000 ps: no deviation.
TEST(UartEvWalk, TheRatesOfTheSpecifiedFrames)
{
    const struct
    {
        int64_t baud, samples;
        double rate, bit;
    } cases[] = {{1200, 15000, 1200, 833333333}, {9600, 1875, 9600, 104166666}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.baud);
        auto s = Settings(c.baud);
        Walk w(*s);
        w.param.i64SampleRate = 2000000;
        Frame f(0x00, 100);
        f.positions = {0, 100, 300, 100 + c.samples, 200 + c.samples};
        f.line.mv.resize(size_t(c.samples + 400), 5000);
        ASSERT_TRUE(w.Commit(f));
        EXPECT_EQ(w.Values(0, 0), std::vector<double>{c.rate});
        EXPECT_EQ(w.Values(1, 4), std::vector<double>{c.bit});
        EXPECT_EQ(w.Values(4, 0), std::vector<double>{0});
    }
}

TEST(UartEvWalk, EdgeAndPhaseTimesAtTheFlipsOfTheirStates)
{
    auto s = Settings(1000000);
    Walk w(*s);
    ASSERT_TRUE(w.Commit(Frame(0x55, 500)));
    // 0x55 least significant bit first: a rise at data bits 0, 2, 4, 6 and at the stop bit, a fall
    // at the start bit and data bits 1, 3, 5, 7. 10 % to 90 % of a 100-sample ramp: 80 samples.
    EXPECT_EQ(w.Values(1, 0), std::vector<double>(5, 80000));
    EXPECT_EQ(w.Values(1, 1), std::vector<double>(5, 80000));
    // Low from each fall to the next rise, the start bit's included; high from each rise within
    // the data to the next fall.
    EXPECT_EQ(w.Values(1, 3), std::vector<double>(5, 1000000));
    EXPECT_EQ(w.Values(1, 2), std::vector<double>(4, 1000000));
    for (const EV_MEAS_RECORD &r : w.ev->results(1, 0)) {
        EXPECT_EQ(r.firstLevel, -4000000);
        EXPECT_EQ(r.secondLevel, 4000000);
        EXPECT_EQ(r.secondPoint - r.firstPoint, 80);
        EXPECT_EQ(r.packet, 0);
        EXPECT_EQ(r.pass, 1);
    }
}

TEST(UartEvWalk, LevelsFromTheEndedPhasesEachMeasuredOnce)
{
    auto s = Settings(1000000);
    Walk w(*s);
    ASSERT_TRUE(w.Commit(Frame(0x55, 500)));
    // The first rise after the START belongs to both the START's record (one flip of grace) and
    // the DATA's: the first takes the low phase, and the second finds it empty and measures
    // nothing. Five lows (the start bit's once), four highs (the idle before the frame is no
    // phase: the line had not flipped yet).
    const QList<EV_MEAS_RECORD> &lows = w.ev->results(2, 0);
    ASSERT_EQ(lows.size(), 5);
    for (const EV_MEAS_RECORD &r : lows) {
        EXPECT_EQ(r.packetMin, -5000000);
        EXPECT_LT(r.value, -4500000);
        EXPECT_GE(r.packetMax, r.value);
    }
    ASSERT_EQ(w.ev->results(2, 1).size(), 4);
    for (const EV_MEAS_RECORD &r : w.ev->results(2, 1))
        EXPECT_EQ(r.packetMax, 5000000);
    // The peaks: each level's kept extreme.
    EXPECT_EQ(w.Values(2, 2), std::vector<double>(4, 5000000));
    EXPECT_EQ(w.Values(2, 3), std::vector<double>(5, -5000000));

    // Against limits either side of the kept extremes.
    // A low phase keeps, besides its plateau, the rise up to some 1.5 sigma above its mean (about
    // -3.2 V here); a high phase's plateau is its kept maximum.
    SetLimits(*s, 2, 0, -5000000, -3000000);
    SetLimits(*s, 2, 1, 4000000, 4999999);
    Walk limited(*s);
    ASSERT_TRUE(limited.Commit(Frame(0x55, 500)));
    for (const EV_MEAS_RECORD &r : limited.ev->results(2, 0))
        EXPECT_EQ(r.pass, 1);
    for (const EV_MEAS_RECORD &r : limited.ev->results(2, 1))
        EXPECT_EQ(r.pass, 0);
}

// The edges between the plateaus take a tenth of a bit: the samples on them, up to the far level
// where the line flips, are no part of the level of the phase they end, which is its plateau's
// (within the last tenth of a volt of the edge that began it), inside the default limits of
// +-5 V lines.
TEST(UartEvWalk, ThePhasesLevelsAreTheirPlateausNotTheEdgesThatEndThem)
{
    auto s = Settings(1000000);
    SetLimits(*s, 2, 0, -5500000, -4500000);
    SetLimits(*s, 2, 1, 4500000, 5500000);
    Walk w(*s);
    ASSERT_TRUE(w.Commit(Frame(0x55, 500)));
    ASSERT_FALSE(w.ev->results(2, 0).isEmpty());
    ASSERT_FALSE(w.ev->results(2, 1).isEmpty());
    for (const EV_MEAS_RECORD &r : w.ev->results(2, 0)) {
        EXPECT_NEAR(r.packetMax, -5000000, 100000) << "a low phase keeps samples of the rise that ends it";
        EXPECT_EQ(r.pass, 1);
    }
    for (const EV_MEAS_RECORD &r : w.ev->results(2, 1)) {
        EXPECT_NEAR(r.packetMin, 5000000, 100000) << "a high phase keeps samples of the fall that ends it";
        EXPECT_EQ(r.pass, 1);
    }
}

TEST(UartEvWalk, TheOverviewCountsTheFramesOfEveryAcquisition)
{
    auto s = Settings(990000);
    SetLimits(*s, 4, 0, -5, 5);
    Walk w(*s);
    for (int a = 0; a < 3; ++a)
        ASSERT_TRUE(w.Commit(Frame(0x55, 500)));
    std::unique_ptr<QStandardItemModel> model(w.ev->GetOverviewModel());
    ASSERT_EQ(model->rowCount(), 11);
    EXPECT_EQ(model->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Standard Deviation"));
    EXPECT_EQ(Cell(model.get(), 0, 0), QStringLiteral("f<sub>UART</sub>"));
    EXPECT_EQ(Cell(model.get(), 0, 1), QStringLiteral("Baud rate for UART"));
    EXPECT_EQ(Cell(model.get(), 0, 2), QStringLiteral("-0.5 %"));
    EXPECT_EQ(Cell(model.get(), 0, 4), QStringLiteral("1.0 %"));
    EXPECT_EQ(Cell(model.get(), 0, 8), QStringLiteral("3"));
    EXPECT_EQ(Cell(model.get(), 0, 9), QStringLiteral("Fail"));
    EXPECT_EQ(Cell(model.get(), 1, 0), QStringLiteral("f<sub>Baud</sub>"));
    EXPECT_EQ(Cell(model.get(), 1, 5), QStringLiteral("1.000 Mbps"));
    EXPECT_EQ(Cell(model.get(), 1, 2), QStringLiteral("---")) << "a limit switched off";
    EXPECT_EQ(Cell(model.get(), 1, 9), QStringLiteral("Pass")) << "no limit to break";
    EXPECT_EQ(w.ev->GetTestCount(), 3);
    EXPECT_EQ(w.ev->GetTestFailCount(), 3);

    // The histogram of f_UART: one frame each acquisition.
    QList<int> bins;
    QList<double> values;
    QList<bool> flags;
    ASSERT_TRUE(w.ev->ReadAcquisitionRecords(0, &bins, 10, &values, &flags));
    EXPECT_EQ(bins, (QList<int>{0, 0, 0, 0, 0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(values, (QList<double>{10, 10, 5, -5}));

    // No decoder behind the records: the detail table is empty, as for a row no overview gave.
    std::unique_ptr<QStandardItemModel> detail(w.ev->GetDetailModel(0));
    EXPECT_EQ(detail->rowCount(), 0);
    EXPECT_EQ(detail->columnCount(), 10);
    std::unique_ptr<QStandardItemModel> outside(w.ev->GetDetailModel(11));
    EXPECT_EQ(outside->rowCount(), 0);
}

TEST(UartEvWalk, TheTimingTraceGrowsOnlyWhereItsFileIs)
{
    auto s = Settings(1000000);
    Walk w(*s);
    const QString trace = QDir::cleanPath(w.ev->workFolder() + QStringLiteral("../EV_TimeRec.txt"));
    ASSERT_TRUE(w.Commit(Frame(0x55, 500)));
    EXPECT_FALSE(QFile::exists(trace));
    {
        QFile f(trace);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(w.Commit(Frame(0x55, 500)));
    ASSERT_TRUE(w.Commit(Frame(0x55, 500)));
    QFile f(trace);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(lines[i].endsWith(" ms\r")) << lines[i].constData();
        bool ok = false;
        EXPECT_GE(lines[i].left(lines[i].indexOf(' ')).toDouble(&ok), 0.0);
        EXPECT_TRUE(ok);
        EXPECT_FALSE(lines[i].contains(',')) << "the C locale's point";
    }
}

TEST(UartEvWalk, AnAcquisitionWithoutTheLinesWaveMeasuresNothing)
{
    auto s = Settings(1000000);
    Walk w(*s);
    WAVE_DATA empty;
    EXPECT_FALSE(w.ev->CommitAcquisition(&empty, &w.param, false));
    EXPECT_EQ(w.ev->acquisitionIdx(), 1) << "counted before its evaluation";
    EXPECT_FALSE(QFile::exists(w.ev->WorkFilePath(1)));
}

// The texts of every cell of a model, row by row.
QStringList Cells(QStandardItemModel *model)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            out << Cell(model, r, c);
    return out;
}

TEST(UartEvWalk, WorkFilesAndBlobsAreReadByTheirPythonReaders)
{
    // A fresh test's blob: no bus mode in its header, 640 empty slot blocks.
    const QByteArray fresh = UART_EV().SaveToMEVFile();
    EXPECT_EQ(fresh.size(), 51888);
    bool ok = false;
    std::map<std::string, QString> f = serialtest::BlobFields(5, false, fresh, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(f["version"], "20230320");
    EXPECT_EQ(f["slots_at"], "48");
    EXPECT_EQ(f["acq"], "0");

    // An acquisition without records writes only the 640 counts.
    Frame quiet(0x55, 500);
    quiet.positions.clear();
    quiet.states.clear();
    auto nothing = Settings(990000);
    std::memset(nothing->limitBlock + 4, 0, 4092);
    Walk empty(*nothing);
    ASSERT_TRUE(empty.Commit(quiet));
    auto s = Settings(990000);
    Walk w(*s);
    QFile file(empty.ev->WorkFilePath(1));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.size(), 2560);
    const jxtest::PythonRun read =
        serialtest::RunScriptOn(QStringLiteral("libs/scopeapi/ev/serial/tests/serial_work_file.py"), {"5"}, bytes);
    ASSERT_TRUE(read.ok()) << read;
    EXPECT_EQ(read.out.trimmed(), QByteArray("bytes=2560"));

    // Two acquisitions: the blob's work files and records as the reader sees them, and a fresh
    // test restored from it tabulates the same overview.
    ASSERT_TRUE(w.Commit(Frame(0x55, 500)));
    ASSERT_TRUE(w.Commit(Frame(0x55, 500)));
    std::unique_ptr<QStandardItemModel> before(w.ev->GetOverviewModel());
    const QByteArray blob = w.ev->SaveToMEVFile();
    f = serialtest::BlobFields(5, false, blob, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(f["acq"], "2");
    EXPECT_EQ(f["files"].split(',').size(), 2);
    EXPECT_TRUE(f["slot 4,0"].contains("results=1:10,2:10")) << f["slot 4,0"].toStdString();
    Walk restored(*s);
    ASSERT_TRUE(restored.ev->LoadFromMEVFile(blob));
    EXPECT_EQ(restored.ev->acquisitionIdx(), 2);
    std::unique_ptr<QStandardItemModel> after(restored.ev->GetOverviewModel());
    EXPECT_EQ(Cells(after.get()), Cells(before.get()));
}

} // namespace
