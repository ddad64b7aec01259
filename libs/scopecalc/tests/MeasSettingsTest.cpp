// Building measurement entries for the remote commands, and the reference points' blobs as an
// independent reader sees them.
#include "libs/scopecalc/tests/ByteReader.h"
#include "libs/scopecalc/tests/MeasurementAccess.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Exercises how measurement entries are written, compared and how reference points are packed.
// Build calls BuildMeasSettings with one fixed set of arguments, so a test varies only the record,
// index, name and type, and the expected fields can be read off that one call. The index decides
// between appending, overwriting and refusing. The later tests reach the engine's private members
// through JxMeasurementTest and have a Python reader decode the blobs, so the packing is not
// checked by the code that wrote it.
bool Build(MEAS_SETTINGS *s, int index, const QString &name = "m", int type = 21)
{
    // The arguments are positional and mostly plain numbers. In order they fill source 1 with its
    // three levels, three modes and edge, then the same for source 2 starting at 3, then the range
    // 100 to 900; the last two are direction and edge pass count. Neighbouring values differ where
    // possible so that a swap shows up.
    return JxMeasurement::BuildMeasSettings(s, index, name, type, true, 1, 0.8, 0.2, 0.4, 1, 0, 1, 1, 3, 0.7, 0.3,
                                            0.45, 0, 1, 0, 0, 100, 900, 12345, 1, 4);
}

TEST(BuildMeasSettings, ANewEntryHoldsTheDefaults)
{
    const _OneMeasureSettings e;
    EXPECT_TRUE(e.name.isEmpty());
    EXPECT_EQ(e.rangeStart, -1);
    EXPECT_EQ(e.rangeEnd, -1);
    EXPECT_EQ(e.source1, -1);
    EXPECT_EQ(e.source2, -1);
    EXPECT_EQ(e.type, -1);
    // Both sources share the same starting levels, in the order high, low, middle.
    for (const double *levels : {e.levels1, e.levels2}) {
        EXPECT_EQ(levels[0], 0.9);
        EXPECT_EQ(levels[1], 0.1);
        EXPECT_EQ(levels[2], 0.5);
    }
    for (const int32_t *modes : {e.levelModes1, e.levelModes2})
        EXPECT_TRUE(modes[0] == 0 && modes[1] == 0 && modes[2] == 0);
    EXPECT_EQ(e.edge1, 2);
    EXPECT_EQ(e.edge2, 2);
    EXPECT_EQ(e.edgePassCount, -1);
    EXPECT_EQ(e.allEdges, 0);
    EXPECT_EQ(e.slewVoltUnit, 0);
    EXPECT_EQ(e.slewTimeUnit, 2);
}

TEST(BuildMeasSettings, AnIndexEqualToTheCountAppendsAnAddedEntry)
{
    MEAS_SETTINGS s;
    ASSERT_TRUE(Build(&s, 0, "Delay A"));
    // State 1 marks an entry as added.
    ASSERT_EQ(s.listMeasState, QList<int32_t>{1});
    ASSERT_EQ(s.listMeasItem.size(), 1);
    const _OneMeasureSettings &e = s.listMeasItem[0];
    EXPECT_EQ(e.name, "Delay A");
    EXPECT_EQ(e.type, 21);
    EXPECT_TRUE(e.twoSources);
    EXPECT_EQ(e.source1, 1);
    EXPECT_EQ(e.source2, 3);
    EXPECT_EQ(e.levels1[0], 0.8);
    EXPECT_EQ(e.levels1[1], 0.2);
    EXPECT_EQ(e.levels1[2], 0.4);
    EXPECT_EQ(e.levelModes1[0], 1);
    EXPECT_EQ(e.levelModes1[1], 0);
    EXPECT_EQ(e.levelModes1[2], 1);
    EXPECT_EQ(e.edge1, 1);
    EXPECT_EQ(e.levels2[0], 0.7);
    EXPECT_EQ(e.levels2[2], 0.45);
    EXPECT_EQ(e.levelModes2[1], 1);
    EXPECT_EQ(e.edge2, 0);
    EXPECT_EQ(e.rangeStart, 100);
    EXPECT_EQ(e.rangeEnd, 900);
    EXPECT_EQ(e.direction, 1);
    EXPECT_EQ(e.edgePassCount, 4);
    EXPECT_FALSE(e.usePosition);
    // The 12345 given to Build does not end up here; position stays 0 and unused.
    EXPECT_EQ(e.position, 0);
    EXPECT_EQ(e.allEdges, 0);
    EXPECT_EQ(e.slewTimeUnit, 2);
}

TEST(BuildMeasSettings, ASmallerIndexOverwritesButKeepsEveryEdgeAndTheSlewUnits)
{
    MEAS_SETTINGS s;
    ASSERT_TRUE(Build(&s, 0));
    ASSERT_TRUE(Build(&s, 1));
    // Taken only after both appends, since a growing list may move its items and leave an earlier
    // reference dangling.
    _OneMeasureSettings &e = s.listMeasItem[0];
    // Each value differs from its default, so a field that is kept can be told from one that is
    // reset.
    e.allEdges = 1;
    e.slewVoltUnit = 1;
    e.slewTimeUnit = 3;
    e.usePosition = true;
    e.position = 77;
    e.flag0 = true;
    // Clears the added mark so that the state written by the overwrite is visible.
    s.listMeasState[0] = 0;
    ASSERT_TRUE(JxMeasurement::BuildMeasSettings(&s, 0, "Freq", 0, false, 2, 0.9, 0.1, 0.5, 0, 0, 0, 2, -1, 0.9,
                                                 0.1, 0.5, 0, 0, 0, 2, 0, 50, 0, 0, -1));
    // The overwritten entry goes from 0 to 3, while its neighbour keeps the 1 from its own append.
    EXPECT_EQ(s.listMeasState, (QList<int32_t>{3, 1}));
    EXPECT_EQ(e.name, "Freq");
    EXPECT_EQ(e.type, 0);
    EXPECT_EQ(e.source1, 2);
    EXPECT_EQ(e.rangeEnd, 50);
    // These three are reset by an overwrite, unlike the every-edge setting and the slew units
    // checked below.
    EXPECT_FALSE(e.usePosition);
    EXPECT_EQ(e.position, 0);
    EXPECT_FALSE(e.flag0);
    EXPECT_EQ(e.allEdges, 1);
    EXPECT_EQ(e.slewVoltUnit, 1);
    EXPECT_EQ(e.slewTimeUnit, 3);
}

TEST(BuildMeasSettings, AnIndexPastTheCountOrANullRecordWritesNothing)
{
    MEAS_SETTINGS s;
    ASSERT_TRUE(Build(&s, 0));
    const MEAS_SETTINGS before = s;
    // With one entry stored, 0 would overwrite and 1 would append. So 2 is the first index past
    // the end, 5 lies further out and -1 tests the lower side.
    for (int index : {2, 5, -1}) {
        EXPECT_FALSE(Build(&s, index)) << index;
        EXPECT_EQ(s.listMeasState, before.listMeasState);
        ASSERT_EQ(s.listMeasItem.size(), 1);
        EXPECT_EQ(s.listMeasItem[0].name, before.listMeasItem[0].name);
    }
    EXPECT_FALSE(Build(nullptr, 0));
}

TEST(MeasureSettingsCompare, OnlyTheNameAndTheSlewUnitsMayDifferToKeepStatistics)
{
    auto m = JxMeasurementTest::Make();
    _OneMeasureSettings a;
    a.type = 1;
    _OneMeasureSettings b = a;
    b.name = "renamed";
    b.slewVoltUnit = 2;
    b.slewTimeUnit = 0;
    EXPECT_TRUE(JxMeasurementTest::OnlyName(*m, a, b));
    // Each change is applied to a fresh copy of a, so every check rests on a single differing
    // field. The level moved from 0.5 to 0.5000001 shows that even a difference of 1e-7 counts as
    // a change.
    for (auto change : std::initializer_list<void (*)(_OneMeasureSettings &)>{
             [](_OneMeasureSettings &e) { e.flag0 = true; }, [](_OneMeasureSettings &e) { e.rangeEnd = 9; },
             [](_OneMeasureSettings &e) { e.levels2[2] = 0.5000001; },
             [](_OneMeasureSettings &e) { e.levelModes1[1] = 1; }, [](_OneMeasureSettings &e) { e.allEdges = 1; },
             [](_OneMeasureSettings &e) { e.edgePassCount = 0; }}) {
        _OneMeasureSettings c = a;
        change(c);
        EXPECT_FALSE(JxMeasurementTest::OnlyName(*m, a, c));
    }
}

TEST(ReferencePoints, EachFlushLeavesOneBlobThatAnIndependentReaderReads)
{
    auto m = JxMeasurementTest::Make();
    EXPECT_TRUE(m->AddWfmRefPoint(1, 2, 10.5, 20.25, -0.125, 3.5, 0, true, 2, false));
    EXPECT_TRUE(JxMeasurementTest::Blobs(*m).isEmpty()); // pending until a flush
    // The final true flushes, packing this point and the pending one into a single blob.
    EXPECT_TRUE(m->AddWfmRefPoint(3, -1, 1e9, -7.0, 0.0, 1.0 / 3.0, 5, false, 258, true));
    EXPECT_TRUE(m->BuildWfmRefPoint()); // nothing pending: the count alone
    const QList<QByteArray> blobs = JxMeasurementTest::Blobs(*m);
    ASSERT_EQ(blobs.size(), 2);
    // A 4-byte count followed by 48 bytes for each point: 4 + 2 x 48 = 100.
    EXPECT_EQ(blobs[0].size(), 4 + 2 * 48);
    // A flush with nothing pending still appends a blob, whose count of zero is its whole content.
    EXPECT_EQ(blobs[1], QByteArray(4, '\0'));

    const QJsonArray read = ReadWithPython("points", blobs);
    ASSERT_EQ(read.size(), 2);
    const QJsonArray points = read[0].toArray();
    ASSERT_EQ(points.size(), 2);
    const QJsonObject p0 = points[0].toObject(), p1 = points[1].toObject();
    EXPECT_EQ(p0["channel1"].toInt(), 1);
    EXPECT_EQ(p0["channel2"].toInt(), 2);
    EXPECT_EQ(p0["x1"].toDouble(), 10.5);
    EXPECT_EQ(p0["x2"].toDouble(), 20.25);
    EXPECT_EQ(p0["y1"].toDouble(), -0.125);
    EXPECT_EQ(p0["y2"].toDouble(), 3.5);
    EXPECT_EQ(p0["flag"].toInt(), 1);
    EXPECT_EQ(p0["style"].toInt(), 2);
    // The absent second channel must come back as -1, so the field has to be read as signed.
    EXPECT_EQ(p1["channel2"].toInt(), -1);
    EXPECT_EQ(p1["x1"].toDouble(), 1e9);
    // A third has no exact binary form, so exact equality shows the value was stored at full
    // double precision.
    EXPECT_EQ(p1["y2"].toDouble(), 1.0 / 3.0);
    EXPECT_EQ(p1["kind"].toInt(), 5);
    EXPECT_EQ(p1["flag"].toInt(), 0);
    EXPECT_EQ(p1["style"].toInt(), 2); // kept as one byte: 258 & 0xFF
    EXPECT_EQ(p1["zero"].toArray(), (QJsonArray{0, 0}));
    EXPECT_TRUE(read[1].toArray().isEmpty());
}

} // namespace
