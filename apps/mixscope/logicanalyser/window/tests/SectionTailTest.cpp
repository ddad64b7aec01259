// The tail of the window's section: the report kind, the tagged blocks and the end tag, and the
// 96-byte layout record at its offsets.
#include "apps/mixscope/logicanalyser/window/WindowLayoutRecord.h"
#include "common/stream/jXDataStream.h"

#include <QSplitter>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Checks that the tail of a window's section survives a round trip and that its reader copes with
// tags and lengths it does not expect. A callback writes the tail into a byte array, either
// through the real writer or tag by tag, and ReadSectionTail parses those bytes back. Whole
// layouts are compared through LayoutBytes, so one comparison covers the full record. The last
// test builds its record from a live splitter instead of from bytes.
WindowLayoutRecord Sample()
{
    WindowLayoutRecord r;
    r.left = 10;
    r.top = 20;
    r.right = 809;
    r.bottom = 619;
    r.flags = WindowLayoutRecord::kToolbarVisible;
    r.paneCount = 2;
    r.panes[0] = 400;
    r.panes[1] = 150;
    r.version = WindowLayoutRecord::kVersion;
    return r;
}

// The stream is finished before the bytes are handed back. A failing finish() marks the test as
// failed, but the bytes are still returned, so the caller's own checks run too.
QByteArray Tail(const std::function<void(jXDataStream &)> &write)
{
    QByteArray bytes;
    jXDataStream out(&bytes, QIODevice::WriteOnly);
    write(out);
    EXPECT_TRUE(out.finish());
    return bytes;
}

} // namespace

TEST(SectionTail, TheLayoutRecordHoldsItsFieldsAtTheirOffsets)
{
    const QByteArray b = LayoutBytes(Sample());
    ASSERT_EQ(b.size(), 96);
    EXPECT_EQ(qFromLittleEndian<int32_t>(b.constData() + 8), 809);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(b.constData() + 16), 1u);
    EXPECT_EQ(qFromLittleEndian<int32_t>(b.constData() + 20), 2);
    // The pane sizes take four bytes each after the count at 20: panes[0] at 24, panes[1] at 28.
    EXPECT_EQ(qFromLittleEndian<int32_t>(b.constData() + 28), 150);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(b.constData() + 64), 0x20240219u);
    // The version ends at 64 + 4 = 68, and 68 + 28 = 96, so this covers the record's whole
    // remainder.
    EXPECT_EQ(b.mid(68), QByteArray(28, '\0'));
}

TEST(SectionTail, WrittenAndReadBackWithTheTimingBlock)
{
    const QByteArray timing("timing settings");
    QByteArray bytes = Tail([&](jXDataStream &s) { WriteSectionTail(s, 2, &timing, Sample()); });
    jXDataStream in(&bytes, QIODevice::ReadOnly);
    SectionTail tail;
    ASSERT_TRUE(ReadSectionTail(in, &tail));
    EXPECT_EQ(tail.reportKind, 2);
    EXPECT_TRUE(tail.hasTimingSettings);
    EXPECT_EQ(tail.timingSettings, timing);
    ASSERT_NE(tail.layout, nullptr);
    EXPECT_EQ(LayoutBytes(*tail.layout), LayoutBytes(Sample()));
}

TEST(SectionTail, AnUnknownTagIsSkippedAndTheLayoutStillLoads)
{
    QByteArray bytes = Tail([](jXDataStream &s) {
        // Each block is a tag, a length and that many bytes. To reach tag 258 the reader has to
        // step over exactly the five bytes of "other".
        s << qint32(3) << qint32(257) << qint32(2) << QByteArray("ab") << qint32(300) << qint32(5)
          << QByteArray("other") << qint32(258) << qint32(96) << LayoutBytes(Sample()) << qint32(65536);
    });
    jXDataStream in(&bytes, QIODevice::ReadOnly);
    SectionTail tail;
    ASSERT_TRUE(ReadSectionTail(in, &tail));
    EXPECT_EQ(tail.reportKind, 3);
    ASSERT_NE(tail.layout, nullptr);
    EXPECT_EQ(tail.layout->panes[0], 400);
}

TEST(SectionTail, AShortLayoutBlockFillsOnlyItsFirstFields)
{
    QByteArray bytes = Tail([](jXDataStream &s) {
        // Eight bytes hold just left and top, two 32-bit values.
        s << qint32(1) << qint32(258) << qint32(8) << LayoutBytes(Sample()).left(8) << qint32(65536);
    });
    jXDataStream in(&bytes, QIODevice::ReadOnly);
    SectionTail tail;
    ASSERT_TRUE(ReadSectionTail(in, &tail));
    ASSERT_NE(tail.layout, nullptr);
    EXPECT_EQ(tail.layout->left, 10);
    EXPECT_EQ(tail.layout->top, 20);
    EXPECT_EQ(tail.layout->right, -1); // the null geometry's
    EXPECT_EQ(tail.layout->version, 0u);
}

TEST(SectionTail, TheCurrentLayoutTakesTheSplitterPanes)
{
    QSplitter splitter(Qt::Vertical);
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.resize(200, 300);
    splitter.setSizes({200, 96});
    const WindowLayoutRecord r = CurrentLayout(nullptr, true, &splitter);
    EXPECT_EQ(r.paneCount, 2);
    // The splitter fits the requested 200 and 96 to its height and handle, so the sum is compared
    // with its actual sizes.
    EXPECT_EQ(r.panes[0] + r.panes[1], splitter.sizes()[0] + splitter.sizes()[1]);
    EXPECT_EQ(r.flags, WindowLayoutRecord::kToolbarVisible);
    EXPECT_EQ(r.version, WindowLayoutRecord::kVersion);
}
