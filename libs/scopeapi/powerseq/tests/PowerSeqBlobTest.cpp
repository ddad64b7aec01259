// The power-sequence result blob: written by the test, read back by an independent reader of its
// layout (pseq_blob.py), loaded into a fresh test; cut and foreign blobs change nothing.
#include "libs/scopeapi/powerseq/PowerSeqDetailReport.h"
#include "libs/scopeapi/powerseq/PowerSeqTest.h"
#include "libs/scopeapi/powerseq/tests/PowerSeqFixtures.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using namespace pstest;

namespace {

// A test with two analysed acquisitions: a measured delay that passes, one on a missing label.
struct Filled
{
    PowerSeqTest test;
    Filled()
    {
        // The rows are chosen so that the blob carries set and unset fields: limits in picoseconds
        // around the 2 ms delay (2e9), a name outside ASCII, and a last row with neither a lower
        // limit nor threshold rules but with edge indices 0 and 2.
        EXPECT_TRUE(test.SetSettings(RailSettings({Spec("delay", "VCC1", "VCC2", 0, 1.9e9, 2.1e9, Rule(1, 0.5), Rule(1, 0.5)),
                                                   Spec(QStringLiteral("gh\u00f6st"), "VCC1", "NONE", 0, 1.0, 2.0),
                                                   Spec("late", "VCC1", "VCC2", 21, QVariant(), 1.0, QVariant(),
                                                        QVariant(), 0, 2)})));
        // The labels have to be in `ctrl` before Analyse is given it, or VCC1 and VCC2 could not
        // be found as channels.
        CtrlPanelParam ctrl = Device();
        EXPECT_TRUE(test.ApplyToCtrlPanel(ctrl));
        WAVE_DATA w = RailWave();
        // The same wave twice gives two acquisitions, so the readers below can look past the first
        // one.
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(test.Analyse(&w, &ctrl, QString(), nullptr, nullptr));
    }
};

// Uses EXPECT throughout, so one run reports each field that differs; the caller's SCOPED_TRACE
// tells which spec it was.
void ExpectSameSpec(const PowerSeqSpec &a, const PowerSeqSpec &b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.labelA, b.labelA);
    EXPECT_EQ(a.labelB, b.labelB);
    // QString's == takes a null and an empty text as equal, so a null label that came back empty
    // would slip through the line above.
    EXPECT_EQ(a.labelB.isNull(), b.labelB.isNull());
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.minLimit, b.minLimit);
    EXPECT_EQ(a.maxLimit, b.maxLimit);
    EXPECT_EQ(a.hasMin, b.hasMin);
    EXPECT_EQ(a.hasMax, b.hasMax);
    EXPECT_EQ(a.minText, b.minText);
    EXPECT_EQ(a.maxText, b.maxText);
    EXPECT_EQ(a.ruleKindA, b.ruleKindA);
    EXPECT_EQ(a.ruleKindB, b.ruleKindB);
    EXPECT_EQ(a.ruleValueA, b.ruleValueA);
    EXPECT_EQ(a.ruleValueB, b.ruleValueB);
    EXPECT_EQ(a.ruleTextA, b.ruleTextA);
    EXPECT_EQ(a.ruleTextB, b.ruleTextB);
    EXPECT_EQ(a.edgeIndexA, b.edgeIndexA);
    EXPECT_EQ(a.edgeIndexB, b.edgeIndexB);
    EXPECT_EQ(a.rangeStart, b.rangeStart);
    EXPECT_EQ(a.rangeEnd, b.rangeEnd);
    EXPECT_EQ(a.measured, b.measured);
    EXPECT_EQ(a.failed, b.failed);
    EXPECT_EQ(a.valueText, b.valueText);
    // Exact on purpose: a stored double has to come back bit for bit, with no tolerance.
    EXPECT_EQ(a.value, b.value);
    EXPECT_EQ(a.position1, b.position1);
    EXPECT_EQ(a.position2, b.position2);
    EXPECT_EQ(a.level1, b.level1);
    EXPECT_EQ(a.level2, b.level2);
    EXPECT_EQ(a.channelA, b.channelA);
    EXPECT_EQ(a.channelB, b.channelB);
}

TEST(PowerSeqBlob, AnIndependentReaderFindsEveryField)
{
    Filled f;
    const QByteArray blob = f.test.SaveToMEVFile();
    // The magic is stored with its high byte first, 0x50 0x53 0x65 0x71, which is why the same
    // four bytes also read as "PSeq".
    ASSERT_EQ(qFromBigEndian<quint32>(blob.constData()), 0x50536571u);
    EXPECT_EQ(blob.left(4), QByteArray("PSeq"));
    // A round trip through Save and Load cannot show a mistake made alike in both. The script
    // shares no code with them and prints what it read as JSON.
    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles("libs/scopeapi/powerseq/tests/pseq_blob.py", {{"result.bin", blob}});
    ASSERT_TRUE(run.ok()) << run;
    const QJsonObject o = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(o["magic"].toInt(), 0x50536571);
    EXPECT_EQ(o["version"].toInt(), 20240624);
    const QJsonArray overview = o["overview"].toArray();
    ASSERT_EQ(overview.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // JSON numbers arrive as doubles, hence the cast back; integers stay exact up to 2^53.
        EXPECT_EQ(qint64(overview[i].toObject()["time"].toDouble()), f.test.Overview()[i].time);
        EXPECT_EQ(overview[i].toObject()["result"].toInt(), f.test.Overview()[i].result);
        EXPECT_EQ(overview[i].toObject()["failedSpecs"].toString(), f.test.Overview()[i].failedSpecs);
    }
    const QJsonArray counts = o["specCounts"].toArray();
    ASSERT_EQ(counts.size(), 3);
    EXPECT_EQ(counts[1].toObject()["name"].toString(), QStringLiteral("gh\u00f6st"));
    // One pass for each of the two acquisitions.
    EXPECT_EQ(counts[0].toObject()["pass"].toInt(), 2);
    const QJsonArray acquisitions = o["acquisitions"].toArray();
    ASSERT_EQ(acquisitions.size(), 2);
    // The second acquisition is the stricter check: a reader that took a wrong length anywhere in
    // the first would be out of step here.
    const QJsonArray specs = acquisitions[1].toArray();
    ASSERT_EQ(specs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject s = specs[i].toObject();
        const PowerSeqSpec &p = f.test.Acquisitions()[1][i];
        EXPECT_EQ(s["name"].toString(), p.name);
        EXPECT_EQ(s["type"].toInt(), p.type);
        EXPECT_EQ(s["measured"].toBool(), p.measured);
        EXPECT_EQ(s["value"].toDouble(), p.value);
        EXPECT_EQ(s["valueText"].toString(), p.valueText);
        EXPECT_EQ(qint64(s["position2"].toDouble()), p.position2);
        EXPECT_EQ(s["ruleKindA"].toInt(), p.ruleKindA);
        EXPECT_EQ(s["edgeIndexB"].toInt(), p.edgeIndexB);
        EXPECT_EQ(s["channelB"].toInt(), p.channelB);
        // A text never set is written as the null text.
        EXPECT_EQ(s["ruleTextB"].isNull(), p.ruleTextB.isNull()) << i;
    }
}

TEST(PowerSeqBlob, AFreshTestLoadsTheSameListsAndKeepsItsCounts)
{
    Filled f;
    const QByteArray blob = f.test.SaveToMEVFile();
    PowerSeqTest fresh;
    ASSERT_TRUE(fresh.LoadFromMEVFile(blob));
    // Loading fills the lists and leaves the counts alone, so this test reports 0 although it now
    // holds two acquisitions.
    EXPECT_EQ(fresh.GetTestCount(), 0);
    EXPECT_EQ(fresh.GetTestFailCount(), 0);
    ASSERT_EQ(fresh.Overview().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(fresh.Overview()[i].time, f.test.Overview()[i].time);
        EXPECT_EQ(fresh.Overview()[i].result, f.test.Overview()[i].result);
        EXPECT_EQ(fresh.Overview()[i].failedSpecs, f.test.Overview()[i].failedSpecs);
    }
    ASSERT_EQ(fresh.SpecCounts().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fresh.SpecCounts()[i].name, f.test.SpecCounts()[i].name);
        EXPECT_EQ(fresh.SpecCounts()[i].pass, f.test.SpecCounts()[i].pass);
        EXPECT_EQ(fresh.SpecCounts()[i].fail, f.test.SpecCounts()[i].fail);
    }
    ASSERT_EQ(fresh.Acquisitions().size(), 2);
    for (int a = 0; a < 2; ++a) {
        ASSERT_EQ(fresh.Acquisitions()[a].size(), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // Covers fields the Python check above does not compare, such as the limits, levels
            // and range.
            ExpectSameSpec(fresh.Acquisitions()[a][i], f.test.Acquisitions()[a][i]);
        }
    }
    // The loaded test writes the same blob again.
    EXPECT_EQ(fresh.SaveToMEVFile(), blob);
    // And the counts of a test that had its own stay as they were.
    EXPECT_TRUE(f.test.LoadFromMEVFile(PowerSeqTest().SaveToMEVFile()));
    // The 2 comes from the Analyse calls in Filled. The blob of an empty test is a valid one, so
    // it does replace the lists, with empty ones.
    EXPECT_EQ(f.test.GetTestCount(), 2);
    EXPECT_TRUE(f.test.Overview().isEmpty());
}

TEST(PowerSeqBlob, CutForeignAndOtherVersionBlobsChangeNothing)
{
    Filled f;
    const QByteArray blob = f.test.SaveToMEVFile();
    PowerSeqTest target;
    ASSERT_TRUE(target.LoadFromMEVFile(blob));
    // The target starts with real content, so a load that gave up halfway would leave bytes that
    // differ from this snapshot.
    const QByteArray before = target.SaveToMEVFile();
    QByteArray magic = blob, version = blob, hugeCount = blob;
    // Each variant is its own copy, as QByteArray detaches on write, so a blob here is wrong in
    // one place only.
    magic[0] = 'Q';
    // The version takes bytes 4 to 11, after the four of the magic; this changes the last of them.
    version[11] = char(version[11] + 1);
    // The overview count (after magic and version) claiming more records than the blob holds.
    qToBigEndian<qint32>(0x7FFFFFFF, hugeCount.data() + 12);
    QByteArray negative = blob;
    // A negative count must be refused by itself: a check that only asks whether the count is too
    // large would let it through.
    qToBigEndian<qint32>(-1, negative.data() + 12);
    const std::pair<const char *, QByteArray> bad[] = {
        {"empty", QByteArray()},
        {"magic only", blob.left(4)},
        {"another magic", magic},
        {"another version", version},
        {"a huge count", hugeCount},
        {"a negative count", negative},
        {"cut in the overview", blob.left(30)},
        {"cut in the last spec", blob.left(blob.size() - 3)},
        {"cut one byte short", blob.left(blob.size() - 1)},
    };
    for (const auto &b : bad) {
        EXPECT_FALSE(target.LoadFromMEVFile(b.second)) << b.first;
        // The return value is not enough, since a load could report failure after it had already
        // replaced a list.
        EXPECT_EQ(target.SaveToMEVFile(), before) << b.first;
    }
}

TEST(PowerSeqBlob, CodesAndChannelWordsTheTestNeverWritesRefuseTheBlob)
{
    // One spec whose code is INT_MIN and whose channel words lie just above it: the views would
    // subtract 256 and 8192 from them.
    QFile fixture(QStringLiteral(JX_SOURCE_DIR "/libs/scopeapi/powerseq/tests/fixtures/type-and-channel-near-int-min.bin"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray nearMin = fixture.readAll();
    PowerSeqTest target;
    const QByteArray before = target.SaveToMEVFile();
    EXPECT_FALSE(target.LoadFromMEVFile(nearMin));
    EXPECT_EQ(target.SaveToMEVFile(), before);

    // The spec's code follows its four texts (at byte 106 of this blob), its channel words are
    // the blob's last eight bytes.
    const int code = 106, channels = nearMin.size() - 8;
    // Guards the fixed offset: if the fixture were made again with texts of another length, byte
    // 106 would no longer be the code and the cases below would patch the wrong field.
    ASSERT_EQ(qFromBigEndian<qint32>(nearMin.constData() + code), INT32_MIN);
    // Patches the code and both channel words in a copy of the fixture. Channel A comes first and
    // B four bytes later; the other bytes stay as they are.
    auto with = [&](qint32 type, qint32 a, qint32 b) {
        QByteArray blob = nearMin;
        qToBigEndian<qint32>(type, blob.data() + code);
        qToBigEndian<qint32>(a, blob.data() + channels);
        qToBigEndian<qint32>(b, blob.data() + channels + 4);
        return blob;
    };
    // Codes 256 to 288 load, which is 256 + n for n from 0 to 32, and so do channel words of -1 or
    // 8192 to 8447. The cases sit on these edges and one step beyond them: 255 and 289, 8191 and
    // 8448, and -2.
    const struct
    {
        qint32 type, a, b;
        bool loads;
    } cases[] = {{256, -1, -1, true},       {288, 8192, 8192 + 255, true}, {255, 8192, -1, false},
                 {289, 8192, -1, false},    {256, 8191, -1, false},       {256, -1, 8192 + 256, false},
                 {256, INT32_MIN, -1, false}, {256, -2, -1, false},         {INT32_MAX, -1, -1, false}};
    for (const auto &c : cases) {
        // A new test for each case, so nothing loaded by an earlier one can answer for it.
        PowerSeqTest test;
        EXPECT_EQ(test.LoadFromMEVFile(with(c.type, c.a, c.b)), c.loads) << c.type << " " << c.a << " " << c.b;
        if (!c.loads)
            continue;
        std::unique_ptr<QAbstractItemModel> detail(test.GetDetailModel(0));
        // The user role gives the channel word less 8192, so 8192 reads as 0 and -1 as -8193.
        EXPECT_EQ(detail->index(0, 2).data(Qt::UserRole), QVariant(c.a - 8192));
        EXPECT_EQ(detail->index(0, 4).data().toString(), PowerSeqDetailReport::TypeName(c.type));
    }

    // The table itself, over specs from anywhere, compares before it subtracts.
    PowerSeqSpec odd;
    odd.labelB = QStringLiteral("B");
    odd.type = INT32_MIN;
    odd.channelA = INT32_MIN;
    PowerSeqSpecList list{odd};
    list[0].type = 256;
    // One below the lowest word from which 8192 can be taken: INT32_MIN + 8191 - 8192 would be
    // INT32_MIN - 1, a signed overflow.
    list[0].channelB = INT32_MIN + 8191;
    list.append(odd);
    const PowerSeqDetailReport report(&list, 0);
    EXPECT_FALSE(report.index(0, 2).data(Qt::UserRole).isValid());
    EXPECT_FALSE(report.index(0, 3).data(Qt::UserRole).isValid());
    for (int role : {int(Qt::DisplayRole), int(Qt::UserRole), int(Qt::SizeHintRole)})
        EXPECT_FALSE(report.index(1, 2).data(role).isValid()) << role;
    // Taking 256 from INT32_MIN would overflow too; codes outside the known range give an empty
    // text.
    EXPECT_EQ(PowerSeqDetailReport::TypeName(INT32_MIN), QString());
    EXPECT_EQ(PowerSeqDetailReport::TypeName(INT32_MAX), QString());
}

} // namespace
