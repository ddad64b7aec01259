// The I3C tests' results: the per-acquisition result files (read back by an independent
// reader), the overview and detail models, the counts, the result blob with its older versions
// and damaged copies (parsed by an independent reader), and the re-reading, histogram and trim of
// stored acquisitions.
#include "libs/scopeapi/ev/i3c/tests/I3cEvKit.h"

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

#include <memory>
#include <set>

namespace {

using namespace i3ctest;

QStringList g_warnings;
void Collect(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Cell(QStandardItemModel *m, int row, int column) { return m->index(row, column).data().toString(); }

TEST(I3cEvResultFile, AnEmptyListFileAndOneRecordFile)
{
    DecoderFolder folder;
    ASSERT_TRUE(folder.ok());
    Probe ev(folder.root());
    // No parameter tested: the walk records nothing, and the file holds 384 zero counts.
    auto s = KitSettings(true);
    std::memset(s->limitBlock, 0, 947);
    ev.SetSettings(s.get());
    auto wave = evbus::I3cWaveData(sim::BenchI3cTraffic(true), 500000000);
    ASSERT_TRUE(AnalyseAndCommit(ev, *wave, 500000000, folder.work()));
    EXPECT_EQ(ReadAll(ev.WorkFilePath(1)), QByteArray(1536, '\0'));

    ev.add(1, 10, 1636.5, 2, 0);
    ev.setAcquisition(2);
    ASSERT_TRUE(ev.WriteAcquisitionWorkFile());
    const QByteArray one = ReadAll(ev.WorkFilePath(2));
    ASSERT_EQ(one.size(), 1644);
    EXPECT_EQ(qFromBigEndian<int32_t>(one.constData() + 552), 1);
    EXPECT_EQ(one.mid(1536, 4), QByteArray("\x00\x00\x00\x68", 4));
    const EV_MEAS_RESULT &r = ev.results(1, 10).first();
    EXPECT_EQ(one.mid(1540), QByteArray(reinterpret_cast<const char *>(&r), 104));
    EXPECT_EQ(one.mid(1540 + 36, 4), QByteArray(4, '\0'));
    EXPECT_EQ(one.mid(1540 + 97, 7), QByteArray(7, '\0'));
    const jxtest::PythonRun read =
        jxtest::RunPythonScript("libs/scopeapi/ev/serial/tests/serial_work_file.py", {"3", ev.WorkFilePath(2)});
    ASSERT_TRUE(read.ok()) << read;
    EXPECT_NE(read.out.indexOf("slot=1,10 count=1 acq=2 packet=0 value=1636.5 pass=1"), -1) << read.out.constData();
}

// Three acquisitions of the kit's traffic into a fresh test of the factory's kind.
struct ThreeRuns
{
    DecoderFolder folder;
    Probe ev;
    bool ok = false;
    explicit ThreeRuns(int runs = 3, bool ddr5 = false) : ev(folder.root(), ddr5)
    {
        auto s = KitSettings(true);
        ev.SetSettings(s.get());
        auto wave = evbus::I3cWaveData(sim::BenchI3cTraffic(true), 500000000);
        ok = folder.ok();
        for (int i = 0; i < runs && ok; ++i)
            ok = AnalyseAndCommit(ev, *wave, 500000000, folder.work());
    }
};

TEST(I3cEvResultFile, EachFileHoldsTheRecordsUpToItsAcquisition)
{
    ThreeRuns t;
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.ev.GetTestCount(), 3);
    // The acquisition numbers an independent reader finds in a file.
    const auto acquisitions = [&](int n) {
        const jxtest::PythonRun run =
            jxtest::RunPythonScript("libs/scopeapi/ev/serial/tests/serial_work_file.py", {"3", t.ev.WorkFilePath(n)});
        EXPECT_TRUE(run.ok()) << run;
        std::set<int> found;
        for (const QByteArray &line : run.out.split('\n')) {
            const int at = line.indexOf("acq=");
            if (at < 0)
                continue;
            for (const QByteArray &a : line.mid(at + 4, line.indexOf(' ', at) - at - 4).split(','))
                found.insert(a.toInt());
        }
        return found;
    };
    EXPECT_EQ(acquisitions(3), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(acquisitions(1), (std::set<int>{1}));
    // The edge marks of one acquisition: all its transfers, or one of them.
    const int row = t.ev.paramRows().indexOf(EV_PARAM_KEY{1, 31});
    ASSERT_GE(row, 0);
    QList<EV_PARAM_RECORD> all, second;
    ASSERT_TRUE(t.ev.GetParamRecords(2, row, -1, &all));
    ASSERT_TRUE(t.ev.GetParamRecords(2, row, 2, &second));
    int inSecond = 0;
    for (const EV_MEAS_RESULT &r : t.ev.results(1, 31))
        inSecond += r.acquisition == 2 && r.packet == 2;
    EXPECT_EQ(second.size(), inSecond);
    EXPECT_EQ(all.size(), t.ev.results(1, 31).size() / 3);
    EXPECT_EQ(all.first().zero, 0);
    EXPECT_EQ(all.first().valid, 1);
    // A missing file leaves the list as it was.
    QList<EV_PARAM_RECORD> kept = all;
    EXPECT_FALSE(t.ev.GetParamRecords(9, row, -1, &kept));
    EXPECT_EQ(kept.size(), all.size());
    EXPECT_FALSE(t.ev.GetParamRecords(1, 999, -1, &kept));
}

TEST(I3cEvOverview, AggregatesTextsAndVerdicts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (bool ddr5 : {false, true}) {
        Probe ev(dir.path(), ddr5);
        auto s = Settings();
        s->limitBlock[947] |= 0x04;
        Enable(s->limitBlock, 1, 2, 2, -1);     // t_LOW: from 2 ps
        Enable(s->limitBlock, 1, 3);            // t_DIG_L: no limits
        Enable(s->limitBlock, 0, 1, 12000000, 13000000);
        Enable(s->limitBlock, 1, 31);
        Enable(s->limitBlock, 2, 0, -200000, -100000);
        Enable(s->limitBlock, 1, 4);            // t_HIGH: no records
        ev.SetSettings(s.get());
        ev.add(1, 2, 1, 1, 0);
        ev.add(1, 2, 2, 1, 1);
        ev.add(1, 2, 7, 1, -1); // before the first START
        ev.add(1, 3, -1, 1, 0);
        ev.add(1, 3, -2, 1, 0);
        ev.add(0, 1, 12500000, 1, 0);
        ev.add(1, 31, 35000, 1, 0);
        // A level whose mean lies inside its limits while a sample lies below them.
        ev.add(2, 0, -180000, 1, 0, -250000, -150000);
        std::unique_ptr<QStandardItemModel> m(ev.GetOverviewModel());
        ASSERT_EQ(m->columnCount(), 10);
        EXPECT_EQ(m->headerData(7, Qt::Horizontal).toString(), "Standard Deviation");
        ASSERT_EQ(m->rowCount(), 6);
        EXPECT_EQ(ev.overviewRows(), (QList<EV_PARAM_KEY>{{1, 2}, {1, 3}, {1, 4}, {0, 1}, {1, 31}, {2, 0}}));
        // t_LOW: 1 and 2 (and DDR5 also the 7 made before the first START).
        EXPECT_EQ(Cell(m.get(), 0, 0), "t<sub>LOW</sub>");
        EXPECT_EQ(m->index(0, 8).data().toLongLong(), ddr5 ? 3 : 2);
        EXPECT_EQ(Cell(m.get(), 0, 5), ddr5 ? "3.000 ps" : "1.000 ps");
        EXPECT_EQ(Cell(m.get(), 0, 7), ddr5 ? "2.000 ps" : "0.000 ps");
        EXPECT_EQ(Cell(m.get(), 0, 2), "2.000 ps");
        EXPECT_EQ(Cell(m.get(), 0, 3), "---");
        EXPECT_EQ(Cell(m.get(), 0, 9), "Fail");
        EXPECT_EQ(ev.mean(1, 3), -1);
        EXPECT_EQ(ev.sum(1, 3), -3);
        EXPECT_EQ(Cell(m.get(), 1, 9), "Pass");
        EXPECT_EQ(Cell(m.get(), 1, 2), "---");
        // No records: texts of the parameter, "---" and a count of 0.
        EXPECT_EQ(Cell(m.get(), 2, 1), "SCL Clock High Period");
        for (int c = 2; c <= 7; ++c)
            EXPECT_EQ(Cell(m.get(), 2, c), "---") << c;
        EXPECT_EQ(m->index(2, 8).data().toLongLong(), 0);
        EXPECT_EQ(Cell(m.get(), 2, 9), "---");
        EXPECT_EQ(Cell(m.get(), 3, 5), "12.500 MHz");
        EXPECT_EQ(Cell(m.get(), 3, 9), "Pass");
        EXPECT_EQ(Cell(m.get(), 4, 6), "35.000 ns");
        EXPECT_EQ(Cell(m.get(), 5, 5), "-180.000 mV");
        EXPECT_EQ(Cell(m.get(), 5, 4), "-250.000 mV");
        EXPECT_EQ(Cell(m.get(), 5, 9), "Pass");
        // A second call gives the same model and as many rows.
        std::unique_ptr<QStandardItemModel> again(ev.GetOverviewModel());
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 10; ++c)
                ASSERT_EQ(again->index(r, c).data(), m->index(r, c).data()) << r << "," << c;
        EXPECT_EQ(ev.overviewRows().size(), 6);

        // I3C replaces its extremes by those of the records at hand, DDR5 widens the stored ones.
        ev.setStored(1, 3, -100, 100);
        std::unique_ptr<QStandardItemModel> after(ev.GetOverviewModel());
        EXPECT_EQ(ev.min(1, 3), ddr5 ? -100 : -2);
        EXPECT_EQ(ev.max(1, 3), ddr5 ? 100 : -1);
    }
    // A speed mode without parameter rows in its table names no parameter.
    Probe ev(dir.path());
    auto s = Settings();
    s->busBlockA[17] = 7;
    Enable(s->limitBlock, 1, 2);
    ev.SetSettings(s.get());
    std::unique_ptr<QStandardItemModel> m(ev.GetOverviewModel());
    EXPECT_EQ(Cell(m.get(), 0, 0), "---");
    EXPECT_EQ(Cell(m.get(), 0, 1), "---");
    // No tested parameter: ten headers and no row.
    ev.ClearResult();
    std::unique_ptr<QStandardItemModel> none(ev.GetOverviewModel());
    EXPECT_EQ(none->rowCount(), 0);
    EXPECT_EQ(none->headerData(9, Qt::Horizontal).toString(), "Result");
}

TEST(I3cEvCounts, FailedAcquisitionsAreCountedOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Probe ev(dir.path());
    ev.add(1, 2, 1, 3, 0);
    ev.add(1, 2, 1, 3, 1);
    ev.add(1, 5, 1, 4, 0);
    ev.add(1, 5, 1, 6, -1);
    ev.add(1, 5, 1, 5, 0);
    ev.setPass(1, 2, 0, 0);
    ev.setPass(1, 2, 1, 0);
    ev.setPass(1, 5, 0, 0);
    ev.setPass(1, 5, 1, 0); // before the first START: not counted
    EXPECT_EQ(ev.GetTestFailCount(), 2);
    EXPECT_EQ(ev.GetTestCount(), 6);
    ev.ClearResult();
    EXPECT_EQ(ev.GetTestCount(), 0);
    EXPECT_EQ(ev.GetTestFailCount(), 0);
}

// One transfer of the kit's bus: START, 7E/W, a repeated START, a write to 0x0A of 0x0A and 0xFF.
sim::I3cLines WriteTransfer(int ccc)
{
    using Drive = sim::I3cAnalogBus::Drive;
    const sim::I3cShape shape;
    sim::I3cAnalogBus b(shape);
    b.Idle(shape.lead);
    b.Start();
    b.Address(0x7E, 0, 0, Drive::OpenDrain, shape.openDrain);
    if (ccc >= 0) {
        b.Byte(ccc);
        b.Byte(0x3C);
        b.Stop();
        b.Idle(400);
        b.Start();
        b.Address(0x7E, 0, 0, Drive::OpenDrain, shape.openDrain);
    }
    b.Restart();
    b.Address(0x0A, 0, 0, Drive::PushPull, shape.pushPull);
    b.Byte(0x0A);
    b.Byte(0xFF);
    b.Stop();
    b.Idle(400);
    return b.Lines();
}

TEST(I3cEvDetail, OneRowPerStartOrRestartWithItsAddressCommandAndData)
{
    DecoderFolder folder;
    ASSERT_TRUE(folder.ok());
    Probe ev(folder.root());
    auto s = KitSettings(true);
    ev.SetSettings(s.get());
    auto wave = evbus::I3cWaveData(WriteTransfer(-1), 1000000000);
    // Before any overview a row names no parameter.
    std::unique_ptr<QStandardItemModel> before(ev.GetDetailModel(0));
    EXPECT_EQ(before->rowCount(), 0);
    EXPECT_EQ(before->columnCount(), 13);
    int a = 0, t = 0, o = 0;
    EXPECT_FALSE(ev.GetParamIndices(0, 0, &a, &t, &o));
    EXPECT_EQ(a, -1);
    EXPECT_EQ(o, -1);

    ASSERT_TRUE(AnalyseAndCommit(ev, *wave, 1000000000, folder.work()));
    std::unique_ptr<QStandardItemModel> overview(ev.GetOverviewModel());
    const int row = ev.overviewRows().indexOf(EV_PARAM_KEY{1, 32});
    ASSERT_GE(row, 0);
    std::unique_ptr<QStandardItemModel> m(ev.GetDetailModel(row));
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString(), "D0-D7");
    EXPECT_EQ(Cell(m.get(), 0, 0), "1");
    EXPECT_EQ(Cell(m.get(), 0, 2), "I3C START");
    EXPECT_EQ(Cell(m.get(), 0, 3), "7E");
    EXPECT_EQ(Cell(m.get(), 0, 5), "");
    EXPECT_EQ(Cell(m.get(), 1, 2), "RESTART");
    EXPECT_EQ(Cell(m.get(), 1, 3), "0A");
    EXPECT_EQ(Cell(m.get(), 1, 5), "0A FF ");
    // The time stamp of the START: its sample times the decoder's sample period.
    const int start = ev.packetCode().indexOf(3);
    ASSERT_GE(start, 0);
    EXPECT_EQ(Cell(m.get(), 0, 1), FormatEVValue(1, double(ev.packetStart()[start] * 1000)));
    // The data transfer's push-pull lows: pass without limits.
    EXPECT_EQ(Cell(m.get(), 1, 12), "Pass");
    EXPECT_EQ(Cell(m.get(), 1, 6), "---");
    EXPECT_GT(m->index(1, 11).data().toInt(), 10);
    const int stats = ev.acqSummary(1, 32).size();
    EXPECT_GE(stats, 1);
    // Two calls append the statistics twice and give equal models.
    std::unique_ptr<QStandardItemModel> again(ev.GetDetailModel(row));
    EXPECT_EQ(ev.acqSummary(1, 32).size(), 2 * stats);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 13; ++c)
            EXPECT_EQ(again->index(r, c).data(), m->index(r, c).data());
    // The overall extremes were found in this acquisition.
    EXPECT_TRUE(ev.GetParamIndices(0, row, &a, &t, &o));
    EXPECT_EQ(a, 1);
    EXPECT_GE(t, 0);
    EXPECT_FALSE(ev.GetParamIndices(2, row, &a, &t, &o));
    // Row 0 counts the detail calls.
    const int32_t calls = ev.acquisitionIdxDetail();
    std::unique_ptr<QStandardItemModel> first(ev.GetDetailModel(0));
    EXPECT_EQ(ev.acquisitionIdxDetail(), calls + 1);
    std::unique_ptr<QStandardItemModel> outside(ev.GetDetailModel(99));
    EXPECT_EQ(outside->rowCount(), 0);
    EXPECT_EQ(outside->columnCount(), 13);

    // A command: its byte in the command column; after a free run the number is "---".
    auto withCcc = evbus::I3cWaveData(WriteTransfer(0x07), 1000000000);
    ASSERT_TRUE(AnalyseAndCommit(ev, *withCcc, 1000000000, folder.work(), true));
    std::unique_ptr<QStandardItemModel> ccc(ev.GetDetailModel(row));
    ASSERT_EQ(ccc->rowCount(), 3);
    EXPECT_EQ(Cell(ccc.get(), 0, 4), "07");
    EXPECT_EQ(Cell(ccc.get(), 0, 0), "---");
    EXPECT_EQ(Cell(ccc.get(), 2, 5), "0A FF ");
}

TEST(I3cEvBlob, AFreshBlobARoundTripAndTheAcceptedVersions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    I3C_EV fresh;
    const QByteArray empty = fresh.SaveToMEVFile();
    ASSERT_EQ(empty.size(), 31156);
    EXPECT_EQ(empty.left(12), QByteArray("\x00\x49\x32\x43\x00\x00\x00\x00\x01\x34\xB0\xB0", 12));

    ThreeRuns t(2);
    ASSERT_TRUE(t.ok);
    std::unique_ptr<QStandardItemModel> overview(t.ev.GetOverviewModel());
    const QByteArray blob = t.ev.SaveToMEVFile();
    QFile f(dir.path() + "/blob.bin");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(blob);
    f.close();
    const jxtest::PythonRun read =
        jxtest::RunPythonScript("libs/scopeapi/ev/serial/tests/serial_blob.py", {"read", "3", "1", f.fileName()});
    ASSERT_TRUE(read.ok()) << read;
    const auto fields = jxtest::NameValueLines<long long>(read.out);
    EXPECT_EQ(fields.at("ref1"), 1800);
    EXPECT_EQ(fields.at("ref2"), 1800);
    EXPECT_EQ(fields.at("busmode"), 0);
    EXPECT_EQ(fields.at("acq"), 2);
    EXPECT_EQ(fields.at("bytes"), blob.size());
    EXPECT_EQ(fields.at("limits"), t.ev.limitList().size());

    // Cleared and loaded again: the same blob, the same overview, the files back.
    t.ev.ClearResult();
    EXPECT_FALSE(QFile::exists(t.ev.WorkFilePath(1)));
    EXPECT_EQ(t.ev.GetTestCount(), 0);
    ASSERT_TRUE(t.ev.LoadFromMEVFile(blob));
    EXPECT_EQ(t.ev.SaveToMEVFile(), blob);
    EXPECT_EQ(t.ev.GetTestCount(), 2);
    EXPECT_EQ(t.ev.acquisitionMirror(), 2);
    EXPECT_TRUE(QFile::exists(t.ev.WorkFilePath(2)));
    std::unique_ptr<QStandardItemModel> restored(t.ev.GetOverviewModel());
    ASSERT_EQ(restored->rowCount(), overview->rowCount());
    for (int r = 0; r < overview->rowCount(); ++r)
        for (int c = 0; c < 10; ++c)
            ASSERT_EQ(restored->index(r, c).data(), overview->index(r, c).data()) << r << "," << c;

    // A newer version, another magic or a cut copy changes nothing.
    QByteArray newer = blob, other = blob;
    qToBigEndian<qint64>(20230321, newer.data() + 4);
    other[3] = 0x44;
    for (const QByteArray &bad : {newer, other, blob.left(blob.size() / 2), blob.left(40)}) {
        EXPECT_FALSE(t.ev.LoadFromMEVFile(bad)) << bad.size();
        EXPECT_EQ(t.ev.SaveToMEVFile(), blob);
    }

    // The oldest accepted version: its extra values are dropped and the extremes stay.
    const QString old = dir.path() + "/old.bin";
    ASSERT_TRUE(jxtest::RunPythonScript("libs/scopeapi/ev/serial/tests/serial_blob.py", {"make", "20230201", "3", "1", old}).ok());
    Probe target(dir.path() + "/old");
    ASSERT_TRUE(target.LoadFromMEVFile(ReadAll(old)));
    EXPECT_EQ(target.acquisitionIdx(), 2);
    EXPECT_EQ(target.results(1, 5).size(), 2);
    EXPECT_EQ(target.extremeIdx(1, 5)[0][0], -1);
    EXPECT_EQ(target.levels(), (QList<int32_t>{990, 2310}));
}

TEST(I3cEvBlob, AStaleAcquisitionNumberIsRepairedFromTheRecords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Probe source(dir.path() + "/a");
    source.add(1, 2, 10, 5, 0);
    source.setAcquisition(2);
    const QByteArray blob = source.SaveToMEVFile();
    Probe target(dir.path() + "/b");
    ASSERT_TRUE(target.LoadFromMEVFile(blob));
    EXPECT_EQ(target.acquisitionIdx(), 5);
    EXPECT_EQ(target.acquisitionMirror(), 5);
    // The files of acquisitions 1 and 2 were null in the blob: they come back empty.
    EXPECT_TRUE(QFile::exists(target.WorkFilePath(2)));
    EXPECT_EQ(ReadAll(target.WorkFilePath(2)).size(), 0);
    EXPECT_FALSE(QFile::exists(target.WorkFilePath(5)));
}

TEST(I3cEvReread, HistogramEachRecordOnceAndTrim)
{
    ThreeRuns t(5);
    ASSERT_TRUE(t.ok);
    std::unique_ptr<QStandardItemModel> overview(t.ev.GetOverviewModel());
    const int row = t.ev.paramRows().indexOf(EV_PARAM_KEY{1, 32});
    ASSERT_GE(row, 0);
    // Push-pull lows of one value: min = max, every record in bin 5 of 10, each record once.
    QList<int> bins;
    QList<double> values;
    QList<bool> flags;
    EXPECT_FALSE(t.ev.ReadAcquisitionRecords(row, &bins, 0, &values, &flags));
    ASSERT_TRUE(t.ev.ReadAcquisitionRecords(row, &bins, 10, &values, &flags));
    ASSERT_EQ(bins.size(), 10);
    EXPECT_EQ(bins[5], t.ev.results(1, 32).size());
    EXPECT_EQ(t.ev.min(1, 32), t.ev.max(1, 32));
    EXPECT_EQ(values, (QList<double>{40000.0, 40000.0, 0.0, 0.0}));
    EXPECT_EQ(flags, (QList<bool>{true, true, false, false}));

    std::unique_ptr<QStandardItemModel> detail(t.ev.GetDetailModel(t.ev.overviewRows().indexOf(EV_PARAM_KEY{1, 32})));
    int a = 0, p = 0, o = 0;
    ASSERT_TRUE(t.ev.GetParamIndices(1, row, &a, &p, &o));
    EXPECT_EQ(a, 5);
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    t.ev.TrimToAcqCount(-1);
    t.ev.TrimToAcqCount(7);
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_warnings, QStringList{"[I3C_EV::TrimToAcqCount] iVisibleCount < 0, skipping"});
    EXPECT_EQ(t.ev.acquisitionIdx(), 5);
    const int all = t.ev.results(1, 32).size();
    t.ev.TrimToAcqCount(2);
    EXPECT_EQ(t.ev.acquisitionIdx(), 2);
    EXPECT_EQ(t.ev.results(1, 32).size(), all * 2 / 5);
    for (const EV_MEAS_RESULT &r : t.ev.results(1, 32))
        EXPECT_LE(r.acquisition, 2);
    EXPECT_FALSE(t.ev.GetParamIndices(1, row, &a, &p, &o));
    EXPECT_EQ(a, -1);
    EXPECT_EQ(p, -1);
    EXPECT_TRUE(QFile::exists(t.ev.WorkFilePath(5)));
    // The aggregates start again: every record in bin 5 until the next overview.
    EXPECT_EQ(t.ev.min(1, 32), SerialBusEV::kMinReset);
    ASSERT_TRUE(t.ev.ReadAcquisitionRecords(row, &bins, 10, &values, &flags));
    EXPECT_EQ(bins[5], all * 2 / 5);
    EXPECT_EQ(t.ev.GetTestCount(), 2);
}

} // namespace
