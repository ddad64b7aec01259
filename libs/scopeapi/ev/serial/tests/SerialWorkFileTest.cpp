// The serial-bus tests' work files: one snapshot of all records per evaluated acquisition, read
// back by an independent Python reader of the framing, and the readers of detail records,
// extreme locations and histograms over them, bounded against damaged files.
#include "SerialTestBus.h"

#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using namespace serialtest;

// The Python reader over the bytes of a work file of a grid of `groups` groups.
jxtest::PythonRun ReadWorkFileBytes(int groups, const QByteArray &bytes)
{
    // RunScriptOn puts the bytes in a temporary file and passes its path last. The group count
    // goes first, as it tells the reader how many slot counts to expect.
    return RunScriptOn("libs/scopeapi/ev/serial/tests/serial_work_file.py", {QString::number(groups)}, bytes);
}

TEST(SerialWorkFiles, AnEmptyTestWritesOnlyTheCounts)
{
    for (int groups : {3, 5}) {
        Bench b(groups);
        ASSERT_TRUE(b.Acquire());
        const QString path = b.test->WorkFilePath(1);
        EXPECT_EQ(path, b.folder() + "EV_1.tmp");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Every slot has a four-byte count and 128 slots make a group, so 3 groups give 1536 bytes
        // and 5 give 2560. With no records, nothing follows the counts.
        EXPECT_EQ(bytes.size(), 4 * groups * 128);
        EXPECT_EQ(bytes, QByteArray(4 * groups * 128, '\0'));
        const jxtest::PythonRun run = ReadWorkFileBytes(groups, bytes);
        ASSERT_TRUE(run.ok()) << run;
        EXPECT_EQ(run.out.trimmed(), QByteArray("bytes=") + QByteArray::number(4 * groups * 128));
    }
}

TEST(SerialWorkFiles, EveryFileIsASnapshotOfAllRecordsSoFar)
{
    Bench b;
    // The bus appends planned records to enabled slots only, so both slots need a limit first.
    // Parameter 127 of group 2 is the last slot of the three-group grid, which checks the far end
    // of the counts.
    b.test->AddLimit(Limit(1, 5, 0, 100));
    b.test->AddLimit(Limit(2, 127, 0, 100));
    // The acquisition 0 given here is a placeholder: EvaluateAcquisition overwrites it with the
    // running index, which is why the files show acq=1,2,3.
    b.test->plan.push_back({1, 5, Measured(0, 7.5, 0)});
    b.test->plan.push_back({2, 127, Measured(0, -3.0, 4, false)});
    // The bus keeps appending to the same result lists, so file n holds n records for each of the
    // two slots.
    for (int a = 0; a < 3; ++a)
        ASSERT_TRUE(b.Acquire());
    const struct Case
    {
        int file;
        const char *slot15, *slot2127;
    } cases[] = {
        {1, "slot=1,5 count=1 acq=1 packet=0 value=7.5 pass=1", "slot=2,127 count=1 acq=1 packet=4 value=-3 pass=0"},
        {3, "slot=1,5 count=3 acq=1,2,3 packet=0,0,0 value=7.5,7.5,7.5 pass=1,1,1",
         "slot=2,127 count=3 acq=1,2,3 packet=4,4,4 value=-3,-3,-3 pass=0,0,0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        QFile f(b.test->WorkFilePath(c.file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // A record takes 108 bytes: a four-byte length and a 104-byte block. File 1 has 1536 + 216
        // = 1752 bytes and file 3 has 1536 + 648 = 2184.
        EXPECT_EQ(bytes.size(), 4 * 384 + 108 * 2 * c.file);
        const jxtest::PythonRun run = ReadWorkFileBytes(3, bytes);
        ASSERT_TRUE(run.ok()) << run;
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        // The reader prints the byte total first and then one line for each slot that has records.
        ASSERT_EQ(lines.size(), 3) << run.out.constData();
        EXPECT_EQ(lines[1], c.slot15);
        EXPECT_EQ(lines[2], c.slot2127);
    }
    // Nothing was appended after the third acquisition, so serializing the records in memory again
    // must give the last file byte for byte.
    QFile last(b.test->WorkFilePath(3));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    EXPECT_EQ(last.readAll(), b.test->SerializeWorkFile());
}

// Three acquisitions with records of packets 0 and 4 in the row-0 slot (1, 5).
void ThreeAcquisitions(Bench &b)
{
    // This is the only limit added, so its slot becomes parameter row 0, the row the readers are
    // asked for.
    b.test->AddLimit(Limit(1, 5, 0, 100));
    b.test->plan.push_back({1, 5, Measured(0, 10.0, 0)});
    b.test->plan.push_back({1, 5, Measured(0, 20.0, 4, false)});
    for (int a = 0; a < 3; ++a)
        ASSERT_TRUE(b.Acquire());
}

TEST(SerialWorkFiles, ParamRecordsAreTheRowsRecordsOfOneAcquisitionAndPacket)
{
    Bench b;
    ThreeAcquisitions(b);
    // Packet -1 matches any packet. File 2 also holds the two records of acquisition 1, yet only
    // the two of acquisition 2 may come back. Packet 3 has no record, and acquisitions 4 and 0
    // have no file.
    const struct Case
    {
        int acquisition, packet;
        bool found;
        int count;
    } cases[] = {{2, -1, true, 2}, {2, 4, true, 1}, {2, 0, true, 1}, {2, 3, false, 0}, {4, -1, false, 0}, {0, -1, false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("acq %1 packet %2").arg(c.acquisition).arg(c.packet).toStdString());
        // The list starts with one blank record, so the exact counts below also show that a
        // successful read replaces the contents instead of appending.
        QList<EV_PARAM_RECORD> out = {EV_PARAM_RECORD()};
        EXPECT_EQ(b.test->GetParamRecords(c.acquisition, 0, c.packet, &out), c.found);
        if (c.found) {
            ASSERT_EQ(out.size(), c.count);
            const EV_PARAM_RECORD &r = out.last();
            EXPECT_EQ(r.channelA, 1);
            EXPECT_EQ(r.channelB, 2);
            EXPECT_EQ(r.position1, 10.5);
            EXPECT_EQ(r.position2, 20.25);
            EXPECT_EQ(r.level1, 990000);
            EXPECT_EQ(r.level2, 2310000);
            EXPECT_EQ(r.zero, 0);
            EXPECT_EQ(r.valid, 1);
            // With packet -1 the last record is the one of packet 4, which was planned as failing.
            // Only the query for packet 0 ends on a passing record.
            EXPECT_EQ(r.pass, c.packet == 4 || c.packet == -1 ? 0 : 1);
        }
    }
    // The detail cache holds every record of the file read last.
    QList<EV_PARAM_RECORD> out;
    ASSERT_TRUE(b.test->GetParamRecords(3, 0, -1, &out));
    // The cache is not narrowed to the acquisition asked for: file 3 holds three acquisitions of
    // two records, so 6.
    EXPECT_EQ(b.test->detail(1, 5).size(), 6);
    EXPECT_FALSE(b.test->GetParamRecords(3, 1, -1, &out)) << "no row 1";
    EXPECT_FALSE(b.test->GetParamRecords(3, 0, -1, nullptr));
}

TEST(SerialWorkFiles, DamagedFilesAreRefusedWithoutReadingPastTheirEnd)
{
    Bench b;
    ThreeAcquisitions(b);
    QFile f(b.test->WorkFilePath(2));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    // The counts lead the file in slot order, four big-endian bytes each, so this is the offset of
    // the count of slot (1, 5).
    const int countAt = 4 * b.test->slot(1, 5);
    auto withCount = [&](qint32 n) {
        QByteArray d = whole;
        qToBigEndian<qint32>(n, reinterpret_cast<uchar *>(d.data()) + countAt);
        return d;
    };
    // The first block length comes right after the 384 counts. No other slot has records, so it
    // belongs to the first record of slot (1, 5).
    auto withLength = [&](quint32 n) {
        QByteArray d = whole;
        qToBigEndian<quint32>(n, reinterpret_cast<uchar *>(d.data()) + 4 * 384);
        return d;
    };
    // The whole file has 1536 + 4 * 108 = 1968 bytes. Cutting 50 leaves 58 bytes of the last 108,
    // and a count of 5 makes the reader look for a fifth block exactly at the end of the file.
    const struct Case
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"cut inside the counts", whole.left(100)},
        {"cut inside a record", whole.left(whole.size() - 50)},
        {"negative count", withCount(-1)},
        {"huge count", withCount(0x7FFFFFFF)},
        {"one more record announced", withCount(5)},
        {"block length past the end", withLength(0x7FFFFFFF)},
        {"empty file", QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites file 2 completely, so no damage carries over to the next one. Closing
        // it flushes the bytes before the readers open it.
        QFile w(b.test->WorkFilePath(2));
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(c.bytes);
        w.close();
        QList<EV_PARAM_RECORD> out = {EV_PARAM_RECORD()};
        EXPECT_FALSE(b.test->GetParamRecords(2, 0, -1, &out));
        EXPECT_EQ(out.size(), 1) << "out stays as it was";
        // The histogram walk passes the damaged file over: files 1 and 3 give their own
        // acquisitions' two records each.
        Warnings warn;
        QList<int> bins;
        ASSERT_TRUE(b.test->ReadAcquisitionRecords(0, &bins, 10, nullptr, nullptr));
        EXPECT_EQ(b.test->history(1, 5).size(), 4);
        // Constructing Warnings emptied the shared list, so just the messages of the histogram
        // walk are counted: one, for file 2.
        EXPECT_EQ(Warnings::list().filter("[EV] detail read failed:").size(), 1);
    }
}

TEST(SerialWorkFiles, ABlockOfAnotherLengthFillsTheRecordFromItsStart)
{
    Bench b;
    // One slot (0, 0) holding a 16-byte block (start and value) and a 120-byte one.
    QByteArray bytes(4 * 384, '\0');
    // The first four bytes are the count of slot (0, 0). The other 383 counts stay zero, so both
    // blocks belong to that slot.
    qToBigEndian<qint32>(2, reinterpret_cast<uchar *>(bytes.data()));
    // Inside a block the value is at byte 8 and the acquisition at byte 16, both in the machine's
    // own byte order, while the length in front is big-endian. A 16-byte block ends before the
    // acquisition, hence the check for 24.
    auto block = [&](int length, double value, int64_t acquisition) {
        QByteArray rec(length, '\0');
        std::memcpy(rec.data() + 8, &value, 8);
        if (length >= 24)
            std::memcpy(rec.data() + 16, &acquisition, 8);
        QByteArray framed(4, '\0');
        qToBigEndian<quint32>(quint32(length), reinterpret_cast<uchar *>(framed.data()));
        return framed + rec;
    };
    bytes += block(16, 1.5, 0) + block(120, 2.5, 1);
    ASSERT_TRUE(WriteFileRetry(b.test->WorkFilePath(1), bytes, 1));
    std::vector<QList<EV_MEAS_RECORD>> lists;
    ASSERT_TRUE(b.test->ReadWorkFile(1, lists));
    ASSERT_EQ(lists[0].size(), 2);
    EXPECT_EQ(lists[0][0].value, 1.5);
    // The short block carries no acquisition, so the field must read 0. The second record can only
    // come out right if the reader advances by the stored length and drops the bytes beyond its
    // own record size.
    EXPECT_EQ(lists[0][0].acquisition, 0);
    EXPECT_EQ(lists[0][1].value, 2.5);
    EXPECT_EQ(lists[0][1].acquisition, 1);
}

// What the Python reader of the work files says a run's histogram of slot (g, p) counts.
QByteArray PythonHistory(const SerialBusEV &test, int g, int p)
{
    QStringList arguments = {QStringLiteral("history"), QString::number(test.groups()), QString::number(g),
                             QString::number(p)};
    // The files go in acquisition order, because the script lists the values in the order it meets
    // them. EXPECT is used below since ASSERT cannot return from a function with a result.
    for (int n = 1; n <= test.acquisitionIdx(); ++n)
        arguments << test.WorkFilePath(n);
    const jxtest::PythonRun run = jxtest::RunPythonScript("libs/scopeapi/ev/serial/tests/serial_work_file.py", arguments);
    EXPECT_TRUE(run.ok()) << run;
    return run.out.trimmed();
}

TEST(SerialWorkFiles, TheHistogramCountsEachAcquisitionOnceWithTheLimits)
{
    Bench b;
    b.test->AddLimit(Limit(1, 5, 5, 50));
    b.test->plan.push_back({1, 5, Measured(0, 10.0)});
    for (int a = 0; a < 3; ++a)
        ASSERT_TRUE(b.Acquire());
    const size_t k = size_t(b.test->slot(1, 5));

    // Never computed aggregates: everything in bin bins / 2. File 3 holds all three records, yet
    // each acquisition counts once: one record each.
    QList<int> bins = {99};
    QList<double> values = {1};
    QList<bool> flags = {true};
    ASSERT_TRUE(b.test->ReadAcquisitionRecords(0, &bins, 10, &values, &flags));
    EXPECT_EQ(bins, (QList<int>{0, 0, 0, 0, 0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(b.test->history(1, 5).size(), 3);
    EXPECT_EQ(PythonHistory(*b.test, 1, 5), QByteArray("records=3 values=10,10,10"));
    // The order is maximum, minimum, upper limit, lower limit, and the flags follow it. The test
    // bus never updates the aggregates, so the first two are still the reset values.
    EXPECT_EQ(values, (QList<double>{double(SerialBusEV::kMaxReset), double(SerialBusEV::kMinReset), 50, 5}));
    EXPECT_EQ(flags, (QList<bool>{true, true, true, true}));

    // Equal minimum and maximum: bin bins / 2 again (3 bins: bin 1).
    b.test->m_i64Min[k] = b.test->m_i64Max[k] = 10;
    ASSERT_TRUE(b.test->ReadAcquisitionRecords(0, &bins, 3, &values, &flags));
    EXPECT_EQ(bins, (QList<int>{0, 3, 0}));

    // A range: 0 .. 20 in 4 bins of 5: value 10 in bin 2; the maximum lands in the last bin.
    b.test->m_i64Min[k] = 0;
    // The aggregates are set by hand, and the extra records join acquisition 3, which is still the
    // current one. Writing again replaces file 3, the file that supplies that acquisition.
    b.test->m_i64Max[k] = 20;
    b.test->m_aResults[k].append(Measured(3, 20.0));
    b.test->m_aResults[k].append(Measured(3, -1e300));
    b.test->m_aResults[k].append(Measured(3, 1e300));
    ASSERT_TRUE(b.test->WriteAcquisitionWorkFile());
    ASSERT_TRUE(b.test->ReadAcquisitionRecords(0, &bins, 4, &values, &flags));
    // Bin 0 holds -1e300, clamped up; bin 2 holds the three tens (10 / 5 = 2); bin 3 holds 20,
    // whose computed bin 4 is clamped down, and 1e300.
    EXPECT_EQ(bins, (QList<int>{1, 0, 3, 2}));
    EXPECT_EQ(PythonHistory(*b.test, 1, 5), QByteArray("records=6 values=10,10,10,20,-1e+300,1e+300"));

    // A switched-off maximum check: value 0 and flag false.
    b.test->AddLimit([] {
        EV_LIMIT_RECORD l = Limit(1, 5, 7, 70);
        l.maxEnabled = 0;
        return l;
    }());
    ASSERT_TRUE(b.test->ReadAcquisitionRecords(0, &bins, 4, &values, &flags));
    // The lower limit reads 7 and no longer 5, so the record added last for the slot is the one
    // reported.
    EXPECT_EQ(values, (QList<double>{20, 0, 0, 7}));
    EXPECT_EQ(flags, (QList<bool>{true, true, false, true}));
}

TEST(SerialWorkFiles, HistogramEdgeCases)
{
    Bench b;
    b.test->AddLimit(Limit(1, 5, 5, 50));
    ASSERT_TRUE(b.Acquire()); // nothing planned: no records
    QList<int> bins = {7};
    QList<double> values;
    QList<bool> flags;
    EXPECT_FALSE(b.test->ReadAcquisitionRecords(0, &bins, 0, &values, &flags));
    EXPECT_EQ(bins, QList<int>{7}) << "bins 0 changes nothing";
    EXPECT_FALSE(b.test->ReadAcquisitionRecords(1, &bins, 4, &values, &flags)) << "no row 1";
    // No records: the limits are there but nothing is available.
    ASSERT_TRUE(b.test->ReadAcquisitionRecords(0, &bins, 4, &values, &flags));
    EXPECT_EQ(flags, (QList<bool>{false, false, false, false}));

    // A row whose slot has no limit records: only the histogram.
    Bench c;
    c.test->m_aResults[size_t(c.test->slot(0, 3))].append(Measured(1, 1.0));
    // The index is set before writing because it numbers the file and tells the histogram walk how
    // many files there are. The row is entered by hand below, as no limit was added to create it.
    c.test->SetAcquisitionIdx(1);
    ASSERT_TRUE(c.test->WriteAcquisitionWorkFile());
    c.test->m_lstParamRows = {{0, 3}};
    values = {1.0};
    flags = {true};
    ASSERT_TRUE(c.test->ReadAcquisitionRecords(0, &bins, 2, &values, &flags));
    // The aggregates were not computed here either, so the single record goes to bin 2 / 2 = 1.
    EXPECT_EQ(bins, (QList<int>{0, 1}));
    EXPECT_TRUE(values.isEmpty());
    EXPECT_TRUE(flags.isEmpty());
}

TEST(SerialWorkFiles, ExtremeIndicesComeFromTheDetailModelsNotes)
{
    Bench b;
    b.test->AddLimit(Limit(1, 5, 5, 50));
    // The nines show that a failed lookup still writes all three outputs, setting them to -1.
    int a = 9, p = 9, o = 9;
    EXPECT_FALSE(b.test->GetParamIndices(0, 0, &a, &p, &o));
    EXPECT_EQ(std::vector<int>({a, p, o}), std::vector<int>({-1, -1, -1}));
    const size_t k = size_t(b.test->slot(1, 5));
    // Each pair holds the entry for extreme 0 and then for extreme 1, so the calls below pick the
    // first or second number of every pair. A -1 within a noted set does not make the call fail.
    b.test->m_iExtremeIdx[k] = {{{3, 4}, {-1, 6}, {1, 2}}};
    EXPECT_TRUE(b.test->GetParamIndices(0, 0, &a, &p, &o));
    EXPECT_EQ(std::vector<int>({a, p, o}), std::vector<int>({3, -1, 1}));
    EXPECT_TRUE(b.test->GetParamIndices(1, 0, &a, &p, &o));
    EXPECT_EQ(std::vector<int>({a, p, o}), std::vector<int>({4, 6, 2}));
    EXPECT_FALSE(b.test->GetParamIndices(2, 0, &a, &p, &o));
    EXPECT_FALSE(b.test->GetParamIndices(0, 1, &a, &p, &o));
}

TEST(SerialWorkFiles, AnUnwritableFileIsLoggedAndTheRecordsStay)
{
    Bench b;
    b.test->AddLimit(Limit(1, 5, 5, 50));
    b.test->plan.push_back({1, 5, Measured(0, 10.0)});
    // A directory at the path of the work file makes every attempt to open it for writing fail.
    ASSERT_TRUE(QDir().mkpath(b.test->WorkFilePath(1)));
    Warnings w;
    // The acquisition still succeeds: a failed write costs only the file, and is logged once
    // however often it was tried.
    ASSERT_TRUE(b.Acquire());
    EXPECT_EQ(Warnings::list().filter("[EV] capture write failed:").size(), 1);
    EXPECT_TRUE(Warnings::list().filter("[EV] capture write failed:").value(0).endsWith("EV_1.tmp"));
    EXPECT_EQ(b.test->results(1, 5).size(), 1);
}

} // namespace
