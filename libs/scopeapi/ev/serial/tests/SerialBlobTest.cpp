// The serial-bus tests' result blob: saved and read by an independent Python reader, restored
// and saved again byte for byte, the older versions made by Python accepted, and damaged blobs
// refused without changing the test (every count and length bounded by the bytes left).
#include "SerialTestBus.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace serialtest;

const QString kBlobScript = QStringLiteral("libs/scopeapi/ev/serial/tests/serial_blob.py");

// Reads the blob with the Python reader and returns its fields by name, such as "acq" or "slot
// 1,5"; a slot equal to a fresh one gets no field. The reader's own verdict on the blob must match
// wellFormed.
std::map<std::string, QString> ReadBlob(int groups, bool busMode, const QByteArray &blob, bool wellFormed = true)
{
    bool ok = false;
    std::map<std::string, QString> fields = BlobFields(groups, busMode, blob, &ok);
    EXPECT_EQ(ok, wellFormed);
    return fields;
}

// Lets the Python script write a blob of the given version and layout, so what the loader accepts
// does not depend on SaveToMEVFile. The bytes are read before the temporary directory goes out of
// scope and is deleted. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value.
QByteArray MadeBlob(int64_t version, int groups, bool busMode)
{
    QTemporaryDir dir;
    const QString out = dir.path() + "/made.blob";
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        kBlobScript, {"make", QString::number(version), QString::number(groups), busMode ? "1" : "0", out});
    EXPECT_TRUE(run.ok()) << run;
    QFile f(out);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// A file that cannot be opened gives a marker instead of empty bytes, so a missing work file never
// compares equal to an existing empty one.
QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Three acquisitions with records in two slots, and every other part of the result state set.
void Populate(Bench &b)
{
    b.test->m_iRefLevel_mV = 3300;
    b.test->m_iBusMode = 2;
    b.test->AddLimit(Limit(1, 5, 10, 90));
    b.test->AddLimit(Limit(2, 1, -5, 5));
    b.test->AddLevel(990);
    b.test->AddLevel(2310);
    b.test->AddLevel(990);
    // Each plan entry yields one record per acquisition, so after three of them slots (1,5) and
    // (2,1) hold three records each, numbered 1 to 3. The work files are cumulative: file 1 has 2
    // records, file 2 has 4 and file 3 has 6.
    b.test->plan.push_back({1, 5, Measured(0, 42.0)});
    b.test->plan.push_back({2, 1, Measured(0, 7.0, 3, false)});
    for (int a = 0; a < 3; ++a)
        ASSERT_TRUE(b.Acquire());
    const size_t k = size_t(b.test->slot(1, 5));
    // The aggregates are set by hand after the acquisitions, which leave them alone: slot (2,1) is
    // not touched here and is later expected to have its start values. Slot (1,5) thereby has
    // something in every block of the saved slot.
    b.test->m_i64Min[k] = 42;
    b.test->m_i64Max[k] = 43;
    b.test->m_i64Sum[k] = 126;
    b.test->m_i64Mean[k] = 42;
    b.test->m_i64Count[k] = 3;
    b.test->m_i64StdDev[k] = 1; // not in the blob
    b.test->m_iExtremeIdx[k] = {{{3, 1}, {0, 0}, {2, 5}}};
    b.test->m_aDetail[k] = b.test->m_aResults[k].mid(0, 1);
    b.test->m_aAcqSummary[k] = {EV_ACQ_SUMMARY{42, 42, 43}};
    b.test->m_iAcquisitionIdx_Detail = 2;
    b.test->m_lstOverviewRows = {{1, 5}, {2, 1}};
}

TEST(SerialBlob, AFreshBlobHasTheHeaderAndEmptySlotBlocks)
{
    // A fresh slot takes 81 bytes: five 8-byte aggregates, 1 byte for enabled, 24 for the extremes
    // and four empty lists of a 4-byte count each (40 + 1 + 24 + 16). There are 128 slots to a
    // group, so 3 groups give 384. The bus mode adds 4 bytes, which makes the part before the
    // slots 52 instead of 48.
    const struct Case
    {
        int groups;
        bool busMode;
        int size;
    } cases[] = {{3, true, 52 + 384 * 81}, {5, false, 48 + 640 * 81}, {3, false, 48 + 384 * 81}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.groups);
        Bench b(c.groups, c.busMode);
        b.test->m_iRefLevel_mV = 1800;
        const QByteArray blob = b.test->SaveToMEVFile();
        EXPECT_EQ(blob.size(), c.size);
        EXPECT_EQ(blob.left(4), QByteArray::fromHex("00493243"));
        auto f = ReadBlob(c.groups, c.busMode, blob);
        EXPECT_EQ(f["version"], "20230320");
        EXPECT_EQ(f["ref1"], "1800");
        EXPECT_EQ(f["ref2"], "1800");
        EXPECT_EQ(f.count("busmode"), c.busMode ? 1u : 0u);
        EXPECT_EQ(f["acq"], "0");
        EXPECT_EQ(f["detail"], "0");
        EXPECT_EQ(f["levels"], "");
        EXPECT_EQ(f["limits"], "0");
        EXPECT_EQ(f["files"], "");
        EXPECT_EQ(f["slots_at"], c.busMode ? "52" : "48");
        // The blank in the prefix matters: it keeps the field "slots_at", which is always
        // expected, from being taken for a slot.
        for (const auto &field : f)
            EXPECT_NE(field.first.rfind("slot ", 0), 0u) << "a slot differs from a fresh one: " << field.first;
    }
}

TEST(SerialBlob, ABlobIsReadByPythonAndRestoredByteForByte)
{
    Bench b;
    Populate(b);
    const QByteArray blob = b.test->SaveToMEVFile();
    auto f = ReadBlob(3, true, blob);
    EXPECT_EQ(f["ref1"], "3300");
    EXPECT_EQ(f["busmode"], "2");
    EXPECT_EQ(f["acq"], "3");
    EXPECT_EQ(f["detail"], "2");
    EXPECT_EQ(f["levels"], "990,2310");
    EXPECT_EQ(f["limits"], "2");
    EXPECT_EQ(f["keys"], "1,5;2,1");
    EXPECT_EQ(f["rows"], "1,5;2,1");
    EXPECT_EQ(f["overview"], "1,5;2,1");
    EXPECT_EQ(f["slot 1,5"], "agg=42,43,126,42,3 enabled=1 extremes=3,1,0,0,2,5 limits=1 results=1:42,2:42,3:42 "
                             "detail=1 summaries=42,42,43");
    EXPECT_EQ(f["slot 2,1"], "agg=1000000000000,-1000000000000,0,0,0 enabled=1 extremes=-1,-1,-1,-1,-1,-1 limits=1 "
                             "results=1:7,2:7,3:7 detail=0 summaries=");
    // A work file starts with one 4-byte count for each of the 384 slots, followed by its records
    // of 108 bytes. The first file is therefore 1536 + 2 * 108 = 1752 bytes, and each later one
    // grows by the two records of its acquisition.
    const int perFile = 4 * 384;
    EXPECT_EQ(f["files"], QString("%1,%2,%3").arg(perFile + 2 * 108).arg(perFile + 4 * 108).arg(perFile + 6 * 108));

    Bench other;
    ASSERT_TRUE(other.test->LoadFromMEVFile(blob));
    EXPECT_EQ(other.test->acquisitionIdx(), 3);
    EXPECT_EQ(other.test->acquisitionMirror(), 3);
    EXPECT_EQ(other.test->refLevelMv(), 3300);
    EXPECT_EQ(other.test->busMode(), 2);
    EXPECT_EQ(other.test->levels(), (QList<int32_t>{990, 2310}));
    EXPECT_EQ(other.test->results(2, 1).size(), 3);
    EXPECT_EQ(other.test->stdDev(1, 5), 0) << "the deviation is not in the blob";
    for (int a = 1; a <= 3; ++a)
        EXPECT_EQ(FileBytes(other.test->WorkFilePath(a)), FileBytes(b.test->WorkFilePath(a))) << a;
    EXPECT_EQ(other.test->SaveToMEVFile(), blob);
    // The restored work files serve the readers.
    QList<EV_PARAM_RECORD> out;
    EXPECT_TRUE(other.test->GetParamRecords(2, 1, 3, &out));
    EXPECT_EQ(out.size(), 1);
}

// The accepted versions run from 20230201 to 20230320, and the cases just outside, 20230200 and
// 20230321, are refused. Only the newest of the tested versions carries the extreme indices, and
// only the bus-mode layout carries the bus mode; a field the blob lacks must leave the test's own
// value in place.
TEST(SerialBlob, OlderVersionsAreRestoredAndTheRangeEndsAreKept)
{
    const struct Case
    {
        int64_t version;
        int groups;
        bool busMode;
        bool accepted, hasExtremes;
    } cases[] = {
        {20230201, 3, true, true, false}, {20230300, 3, true, true, false}, {20230320, 3, true, true, true},
        {20230201, 5, false, true, false}, {20230320, 5, false, true, true},
        {20230200, 3, true, false, false}, {20230321, 3, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 G%2").arg(c.version).arg(c.groups).toStdString());
        const QByteArray blob = MadeBlob(c.version, c.groups, c.busMode);
        Bench b(c.groups, c.busMode);
        const size_t k = size_t(b.test->slot(1, 5));
        // These 7s and the bus mode 9 occur nowhere in the made blobs, so after the load they show
        // whether a field was overwritten or kept. They have to be set before the state is saved
        // for the comparison below.
        b.test->m_iExtremeIdx[k] = {{{7, 7}, {7, 7}, {7, 7}}};
        b.test->m_iBusMode = 9;
        const QByteArray before = b.test->SaveToMEVFile();
        ASSERT_EQ(b.test->LoadFromMEVFile(blob), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(b.test->SaveToMEVFile(), before) << "a refused blob changes nothing";
            continue;
        }
        EXPECT_EQ(b.test->refLevelMv(), 3300);
        EXPECT_EQ(b.test->busMode(), c.busMode ? 2 : 9);
        EXPECT_EQ(b.test->acquisitionIdx(), 2);
        EXPECT_EQ(b.test->acquisitionIdxDetail(), 1);
        EXPECT_EQ(b.test->levels(), (QList<int32_t>{990, 2310}));
        ASSERT_EQ(b.test->limitList().size(), 1);
        // Byte 79 holding 79, together with the limit value after it, shows that the limit entry
        // was read at the right offsets and not shifted.
        EXPECT_EQ(b.test->limitList()[0].busBytes[79], 79);
        EXPECT_EQ(b.test->limitList()[0].maxLimit, 900);
        EXPECT_EQ(b.test->paramRows(), (QList<EV_PARAM_KEY>{{1, 5}}));
        EXPECT_EQ(b.test->min(1, 5), 10);
        EXPECT_EQ(b.test->max(1, 5), 20);
        EXPECT_EQ(b.test->sum(1, 5), 30);
        EXPECT_EQ(b.test->mean(1, 5), 15);
        EXPECT_EQ(b.test->count(1, 5), 2);
        EXPECT_TRUE(b.test->enabled(1, 5));
        EXPECT_EQ(b.test->limits(1, 5).size(), 1);
        ASSERT_EQ(b.test->results(1, 5).size(), 2);
        EXPECT_EQ(b.test->results(1, 5)[1].value, 20);
        EXPECT_EQ(b.test->detail(1, 5).size(), 1);
        ASSERT_EQ(b.test->acqSummary(1, 5).size(), 1);
        EXPECT_EQ(b.test->acqSummary(1, 5)[0].maximum, 20);
        const SerialBusEV::ExtremeIdx expected =
            c.hasExtremes ? SerialBusEV::ExtremeIdx{{{2, 1}, {0, 0}, {3, 4}}} : SerialBusEV::ExtremeIdx{{{7, 7}, {7, 7}, {7, 7}}};
        EXPECT_EQ(b.test->extremeIdx(1, 5), expected);
        QList<EV_PARAM_RECORD> out;
        EXPECT_TRUE(b.test->GetParamRecords(2, 0, -1, &out));
        EXPECT_EQ(out.size(), 1);
        // One 4-byte count per slot and a single record: 1536 + 108 = 1644 bytes with 3 groups,
        // 2560 + 108 = 2668 with 5.
        EXPECT_EQ(QFileInfo(b.test->WorkFilePath(1)).size(), 4 * 128 * c.groups + 108);
    }
}

// With the count set to 0 the blob stores no work files, but its slots still hold records numbered
// 1 to 3. The load must take the count 3 from those records, and it must not create files for
// acquisitions whose files the blob did not bring.
TEST(SerialBlob, AStaleAcquisitionCountIsRebuiltFromTheRecords)
{
    Bench b;
    Populate(b);
    b.test->SetAcquisitionIdx(0);
    const QByteArray blob = b.test->SaveToMEVFile();
    EXPECT_EQ(ReadBlob(3, true, blob)["files"], "");
    Bench other;
    ASSERT_TRUE(other.test->LoadFromMEVFile(blob));
    EXPECT_EQ(other.test->acquisitionIdx(), 3);
    EXPECT_EQ(other.test->acquisitionMirror(), 3);
    EXPECT_TRUE(QDir(other.folder()).entryList(QDir::Files).isEmpty()) << "no work file was written";
}

TEST(SerialBlob, ABlobCutInItsWorkFilesRestoresTheMissingOnesEmpty)
{
    Bench b;
    Populate(b);
    const QByteArray blob = b.test->SaveToMEVFile();
    // Sizes of the second and third file as stored in the blob: a 4-byte length, 1536 bytes of
    // slot counts, then 4 or 6 records, giving 1972 and 2188. As the files are the last part of
    // the blob, cutting f2 + f3 ends it right behind file 1, and cutting 2 bytes less leaves half
    // of the length of file 2.
    const int f2 = 4 + 4 * 384 + 4 * 108, f3 = 4 + 4 * 384 + 6 * 108;
    const struct Case
    {
        const char *name;
        int cut; // bytes cut from the end
    } cases[] = {{"after the first file", f2 + f3}, {"inside the second file", f3 + 100}, {"inside a length", f3 + f2 - 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bench other;
        ASSERT_TRUE(other.test->LoadFromMEVFile(blob.left(blob.size() - c.cut)));
        EXPECT_EQ(FileBytes(other.test->WorkFilePath(1)), FileBytes(b.test->WorkFilePath(1)));
        // File 2 is restored empty even when part of its bytes was there: a partial file is
        // dropped, not written short.
        for (int a : {2, 3}) {
            EXPECT_TRUE(QFile::exists(other.test->WorkFilePath(a)));
            EXPECT_EQ(QFileInfo(other.test->WorkFilePath(a)).size(), 0);
        }
        EXPECT_EQ(other.test->acquisitionIdx(), 3);
    }
}

TEST(SerialBlob, AMissingWorkFileIsSavedAsANullArray)
{
    Bench b;
    Populate(b);
    ASSERT_TRUE(QFile::remove(b.test->WorkFilePath(2)));
    const QByteArray blob = b.test->SaveToMEVFile();
    EXPECT_EQ(ReadBlob(3, true, blob)["files"], QString("%1,null,%2").arg(4 * 384 + 2 * 108).arg(4 * 384 + 6 * 108));
    Bench other;
    ASSERT_TRUE(other.test->LoadFromMEVFile(blob));
    EXPECT_TRUE(QFile::exists(other.test->WorkFilePath(2)));
    EXPECT_EQ(QFileInfo(other.test->WorkFilePath(2)).size(), 0);
    // Saving again stores it as null again; the readers find the empty file unreadable.
    EXPECT_EQ(other.test->SaveToMEVFile(), blob);
    QList<EV_PARAM_RECORD> out;
    EXPECT_FALSE(other.test->GetParamRecords(2, 0, -1, &out));
}

TEST(SerialBlob, AWorkFileThatCannotBeWrittenEndsTheRestore)
{
    Bench b;
    Populate(b);
    const QByteArray blob = b.test->SaveToMEVFile();
    Bench other;
    // A directory at the path of work file 2 makes opening that file for writing fail, whatever
    // rights the test runs with. File 1 and the slots are restored by then, so unlike a damaged
    // header or slot this failure does not leave the test as it was.
    ASSERT_TRUE(QDir().mkpath(other.test->WorkFilePath(2)));
    EXPECT_FALSE(other.test->LoadFromMEVFile(blob));
    // What was restored up to then stays.
    EXPECT_EQ(other.test->results(1, 5).size(), 3);
    EXPECT_EQ(FileBytes(other.test->WorkFilePath(1)), FileBytes(b.test->WorkFilePath(1)));
}

// A state with records whose blob carries no work files: every cut lies in the header or slots.
QByteArray RecordsOnlyBlob()
{
    Bench b;
    Populate(b);
    b.test->SetAcquisitionIdx(0);
    return b.test->SaveToMEVFile();
}

TEST(SerialBlob, EveryCutBlobIsRefusedAndChangesNothing)
{
    const QByteArray blob = RecordsOnlyBlob();
    Bench target;
    // The target starts from a different, non-empty state with work files of its own, so anything
    // a refused blob managed to write would show up in the comparison at the end.
    ASSERT_TRUE(target.test->LoadFromMEVFile(MadeBlob(20230320, 3, true)));
    const QByteArray before = target.test->SaveToMEVFile();
    int tried = 0;
    // Every length below 400 is tried, which covers the header, the lists and most of slot 0
    // (bytes 332 to 412); after that steps of 37 keep the run short. The slots alone take 31104
    // bytes, so well over 1000 cuts are tried, and the check on that number fails if the blob ever
    // becomes too short to test much.
    for (int n = 0; n < blob.size(); n += n < 400 ? 1 : 37) {
        ++tried;
        ASSERT_FALSE(target.test->LoadFromMEVFile(blob.left(n))) << "cut at " << n;
    }
    EXPECT_GT(tried, 1000);
    EXPECT_EQ(target.test->SaveToMEVFile(), before);
    EXPECT_TRUE(target.test->LoadFromMEVFile(blob));
}

TEST(SerialBlob, DamagedCountsAreRefusedAndChangeNothing)
{
    const QByteArray blob = RecordsOnlyBlob();
    // Returns a copy of the blob with one big-endian 32-bit number overwritten, so the cases do
    // not affect each other.
    auto patched = [&](int at, qint32 v) {
        QByteArray d = blob;
        qToBigEndian<qint32>(v, reinterpret_cast<uchar *>(d.data()) + at);
        return d;
    };
    // The acquisition count follows the tag (4 bytes), the version (8), two reference levels and
    // the bus mode (4 each), hence 24. The limit count follows the level count and two levels, not
    // three, since the repeated 990 is stored once: 32 + 4 + 8 = 44.
    constexpr int kAcqAt = 24, kLevelsAt = 32, kLimitsAt = 32 + 4 + 2 * 4;
    // Comes to 332: the two limits take 112 bytes each, and the three lists of slot keys have two
    // 8-byte entries each. The limit count of slot 0 lies behind its aggregates, enabled byte and
    // extremes, at 332 + 65 = 397.
    const int slot0 = 32 + (4 + 2 * 4) + (4 + 2 * 112) + 3 * (4 + 2 * 8); // header, lists
    // A record of an acquisition no blob of this size can hold.
    QByteArray farRecord;
    {
        Bench b;
        b.test->m_aResults[0].append(Measured(0x7FFFFFFF, 1.0));
        farRecord = b.test->SaveToMEVFile();
    }
    QByteArray wideRecord;
    {
        Bench b;
        // Cut to 32 bits this number would still be positive, so a test for a negative value after
        // narrowing would not notice it.
        b.test->m_aResults[0].append(Measured(5000000000LL, 1.0)); // low 32 bits: 705,032,704
        wideRecord = b.test->SaveToMEVFile();
    }
    // The huge counts are chosen so that count times entry size does not fit 32 bits. For the
    // limits, 0x10000000 * 112 is 7 * 2^32, whose low 32 bits are 0, so a bound computed in 32
    // bits would find that the list fits.
    const struct Case
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"too short for the version", blob.left(11)},
        {"another tag", patched(0, 0x00493244)},
        {"huge acquisition count", patched(kAcqAt, 0x7FFFFFFF)},
        {"negative acquisition count", patched(kAcqAt, -5)},
        {"huge level count", patched(kLevelsAt, 0x7FFFFFFF)},
        {"negative level count", patched(kLevelsAt, -1)},
        {"huge limit count", patched(kLimitsAt, 0x10000000)},
        {"huge limit count of slot 0", patched(slot0 + 5 * 8 + 1 + 24, 0x7FFFFFF0)},
        {"a record of acquisition 2^31 - 1", farRecord},
        {"a record of a number beyond 32 bits", wideRecord},
    };
    Bench target;
    ASSERT_TRUE(target.test->LoadFromMEVFile(MadeBlob(20230320, 3, true)));
    const QByteArray before = target.test->SaveToMEVFile();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(target.test->LoadFromMEVFile(c.bytes));
    }

    EXPECT_EQ(target.test->SaveToMEVFile(), before);
    EXPECT_EQ(target.test->acquisitionIdx(), 2);
    // The unpatched blob and the slot offset are right: zero limits in slot 0 is what it holds.
    EXPECT_TRUE(target.test->LoadFromMEVFile(patched(slot0 + 5 * 8 + 1 + 24, 0)));
}

} // namespace
