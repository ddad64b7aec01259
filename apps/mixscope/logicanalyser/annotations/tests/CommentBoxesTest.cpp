// Comment boxes over a stand-in waveform area: the record's bytes as Python reads them, the
// record check, edits reaching the record (time seam), the cuts of title and description,
// pinned and unpinned boxes on zoom and scroll, drag and resize, a chosen picture, and the
// marker painted into an image.
#include "apps/mixscope/logicanalyser/annotations/LaUserComment.h"

#include "apps/mixscope/records/view/ViewSection.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// A waveform area of 1000 px showing start .. start + span.
class FakeArea : public QWidget, public CommentHost
{
public:
    // The width matches the 1000 used in both conversions below.
    FakeArea() { resize(1000, 400); }
    int64_t CommentTimeAtX(int x) const override { return start + int64_t(double(span) / 1000.0 * x); }
    // The inverse of CommentTimeAtX: with a span of 500000, time 200000 lies at x 400. Both
    // truncate, so a round trip can lose a fraction of a pixel.
    int CommentXAtTime(int64_t t) const override { return int(double(t - start) * 1000.0 / double(span)); }
    void CommentRepaint() override { ++repaints; }
    int64_t start = 0;
    int64_t span = 1000000; // 1000 ps per pixel
    int repaints = 0;
};

// Owns the data buffer through new[] and delete[], as the boxes do when they replace it. Tests
// declare the record before its box, so the box, which holds a pointer into it, is destroyed
// first.
struct Record
{
    Record(CommentKind kind)
    {
        // Clears padding bytes too, which matters because one test writes the structure out raw. A
        // picture record thereby starts with no data and length 0.
        std::memset(static_cast<void *>(&c), 0, sizeof c);
        c.dwSize = kCommentRecordSize;
        c.iType = kind;
        c.iShow = kCommentShown;
        c.iColor = 2;
        std::strcpy(c.szTitle, "Note 1");
        if (kind == kCommentText) {
            c.iDataLen = kCommentTextBytes;
            c.pData = new uint8_t[kCommentTextBytes]();
        }
    }
    ~Record() { delete[] c.pData; }
    COMMENT_INFO c;
};

class CommentBoxes : public ::testing::Test
{
protected:
    // The area's offset of (100, 50) makes window and area coordinates differ, so a forgotten
    // mapping shows up in the numbers. Members are destroyed in reverse order: the area leaves the
    // window before the window could delete it as a child.
    CommentBoxes() { window.resize(1200, 600); area.setParent(&window); area.move(100, 50); }
    QWidget window;
    FakeArea area;
};

TEST_F(CommentBoxes, TheRecordAsPythonReadsIt)
{
    Record r(kCommentText);
    r.c.fPinned = 1;
    // Eight different bytes, so a wrong byte order or a shifted offset would change the printed
    // value. The negative values below do the same for the sign of their fields.
    r.c.i64MarkStartTS = 0x1122334455667788ull;
    r.c.i64MarkEndTS = 5000;
    r.c.iMarkTop = -7;
    r.c.iMarkHeight = 30;
    r.c.i64BoxTS = -250000;
    r.c.iBoxX = 11, r.c.iBoxY = 12, r.c.iBoxWidth = 250, r.c.iBoxHeight = 200;
    r.c.iColor = 15;
    QTemporaryDir dir;
    const QString path = dir.filePath("c.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(&r.c), sizeof r.c);
    // Closing flushes the bytes to disk before Python opens the file.
    f.close();
    // The '<' prefix switches off Python's own padding, so the format must spell out each byte: 8
    // + 16 + 8 + 8 + 28 + 4 + 32 + 16 + 4 + 4 + 8 = 136. A field that moved or changed size in the
    // C++ structure would shift the values after it.
    const jxtest::PythonRun run = jxtest::RunPython(
        {"-c",
         "import struct, sys\n"
         "b = open(sys.argv[1], 'rb').read()\n"
         "assert len(b) == 136\n"
         "f = struct.unpack('<iiQQiiqiiiiiii4s32s16si4sQ', b)\n"
         "print(f[0], f[1], hex(f[2]), f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13],"
         " f[15].split(b'\\0')[0].decode(), f[17])\n",
         path});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(run.out.trimmed(), "136 1 0x1122334455667788 5000 -7 30 -250000 11 12 250 200 0 15 100 Note 1 1024");
}

TEST(CommentRecordCheck, RefusesDamagedRecords)
{
    // The present column is the number of data bytes the source really has; -1 means that it
    // cannot tell. So a length of 2000 is refused against 1999 but accepted against -1.
    struct Case { const char *what; void (*damage)(COMMENT_INFO &); int64_t present; bool refused; };
    const Case cases[] = {
        {"whole", [](COMMENT_INFO &) {}, 1024, false},
        {"colour -1", [](COMMENT_INFO &c) { c.iColor = -1; }, 1024, true},
        {"colour 16", [](COMMENT_INFO &c) { c.iColor = 16; }, 1024, true},
        {"colour 15", [](COMMENT_INFO &c) { c.iColor = 15; }, 1024, false},
        {"title unterminated", [](COMMENT_INFO &c) { std::memset(c.szTitle, 'x', 32); }, 1024, true},
        {"negative size", [](COMMENT_INFO &c) { c.iDataLen = -1; }, 1024, true},
        {"data past the bytes present", [](COMMENT_INFO &c) { c.iDataLen = 2000; }, 1999, true},
        {"source cannot tell", [](COMMENT_INFO &c) { c.iDataLen = 2000; }, -1, false},
    };
    for (const Case &k : cases) {
        // Each case starts from a fresh whole record, so damage does not add up. Only the check
        // sees the false lengths; the buffer itself keeps its size.
        Record r(kCommentText);
        k.damage(r.c);
        // The check returns null for a record it accepts.
        EXPECT_EQ(jx::section::CommentRecordFault(r.c, k.present) != nullptr, k.refused) << k.what;
    }
    // Ten comments are the most that pass.
    EXPECT_NE(jx::section::CommentCountFault(11), nullptr);
    EXPECT_EQ(jx::section::CommentCountFault(10), nullptr);
}

TEST_F(CommentBoxes, EditsReachTheRecordAfterTheDelayOrOnReturn)
{
    ScriptedClock clock;
    Record r(kCommentText);
    LaUserComment_Text box(&r.c, QRect(10, 10, 250, 200), area, &window);
    int changes = 0;
    QObject::connect(&box, &LaUserComment::sig_DataChanged, [&] { ++changes; });
    auto *title = box.findChild<QLineEdit *>("edTitle");
    ASSERT_TRUE(title);
    // Clearing is an edit too and starts a delay, as each typed key does. All but the last of
    // these delays must end without a commit.
    title->clear();
    QTest::keyClicks(title, "Bus");
    clock.advance(300);
    QTest::keyClicks(title, " idle");
    // The last key came at 300 ms, so the commit is due at 800. This stops at 799, where the old
    // title must still stand, and one more millisecond brings the change.
    clock.advance(499);
    EXPECT_STREQ(r.c.szTitle, "Note 1");
    clock.advance(1);
    EXPECT_STREQ(r.c.szTitle, "Bus idle");
    // A single signal shows that the delays from the earlier keys expired unused.
    EXPECT_EQ(changes, 1);
    QTest::keyClicks(title, "!");
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_STREQ(r.c.szTitle, "Bus idle!");
    const int afterReturn = changes; // Return also ends the editing: both commit
    EXPECT_GE(afterReturn, 2);
    clock.advance(1000);
    EXPECT_EQ(changes, afterReturn); // the pending delay ended with the commit

    auto *text = box.findChild<QPlainTextEdit *>("edDescription");
    // Setting the text fires textChanged, so the description goes through the same delay as typed
    // input. Of the 1500 letters, 1023 are kept and the last byte stays zero.
    text->setPlainText(QString(1500, 'd'));
    clock.advance(500);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char *>(r.c.pData)), 1023u);
}

TEST_F(CommentBoxes, TitlesAndTextsAreCutOnCharacterBoundaries)
{
    Record r(kCommentText);
    LaUserComment_Text box(&r.c, QRect(10, 10, 250, 200), area, &window);
    auto *title = box.findChild<QLineEdit *>("edTitle");
    title->setText(QString(40, 'a'));
    // Calling Commit directly skips the delay, so this test needs no clock.
    box.Commit();
    // The edit itself limits the 40 letters to 32, and Commit then cuts them to 31 bytes.
    EXPECT_EQ(std::strlen(r.c.szTitle), 31u);
    // Twenty two-byte letters: 15 fit in 31 bytes, the 16th is not split.
    title->setText(QString(20, QChar(0x00E9)));
    box.Commit();
    // The cut at byte 31 falls on the second byte of the 16th letter, so it steps back to 30,
    // which is 15 whole letters.
    EXPECT_EQ(QString::fromUtf8(r.c.szTitle), QString(15, QChar(0x00E9)));
    EXPECT_EQ(CutUtf8(QString::fromUtf8("ab\xE2\x82\xAC").toUtf8(), 4), QByteArray("ab"));
    box.findChild<QPlainTextEdit *>("edDescription")->setPlainText(QString(600, QChar(0x20AC)));
    box.Commit();
    // The 600 signs need 1800 bytes. Byte 1023 happens to begin a new sign, since 341 times 3 is
    // 1023, so nothing has to be stepped back.
    EXPECT_EQ(std::strlen(reinterpret_cast<const char *>(r.c.pData)), 1023u); // 341 three-byte signs
}

TEST_F(CommentBoxes, ANoteOfAnotherDataSizeGetsA1024ByteBuffer)
{
    // Made as a picture so that no buffer is allocated; the type is then switched, and the test
    // supplies its own short buffer. It must come from new[], because the box releases it with
    // delete[].
    Record r(kCommentPicture);
    r.c.iType = kCommentText;
    r.c.iDataLen = 5;
    // Five bytes without a terminating zero: reading them as a string is possible only after the
    // box has copied them into the larger buffer.
    r.c.pData = new uint8_t[5]{'h', 'e', 'l', 'l', 'o'};
    LaUserComment_Text box(&r.c, QRect(10, 10, 250, 200), area, &window);
    EXPECT_EQ(r.c.iDataLen, 1024);
    EXPECT_EQ(box.findChild<QPlainTextEdit *>("edDescription")->toPlainText(), "hello");
    box.findChild<QPlainTextEdit *>("edDescription")->setPlainText(QString(1100, 'x'));
    box.Commit();
    // A text longer than the buffer must still leave the terminator in the last byte.
    EXPECT_EQ(r.c.pData[1023], 0);
}

TEST_F(CommentBoxes, PinnedBoxesFollowTheirTimeUnpinnedTheirPlace)
{
    Record pinned(kCommentText), loose(kCommentText);
    pinned.c.fPinned = 1;
    LaUserComment_Text a(&pinned.c, QRect(300, 80, 250, 200), area, &window);
    LaUserComment_Text b(&loose.c, QRect(300, 300, 250, 200), area, &window);
    // Box x 300 in the window is area x 200: 200000 ps.
    a.onWfmAreaTSChanged();
    // The constructor does not derive a time from the rectangle. The time was still 0 in the call
    // above, which therefore moved the box to area x 0; the time that belongs to x 200 is set here
    // by hand.
    pinned.c.i64BoxTS = 200000;
    area.span = 500000; // zoom in twice
    a.onWfmAreaTSChanged();
    b.onWfmAreaTSChanged();
    // 200000 ps at 500 ps per pixel is area x 400, and the area's offset of 100 makes it 500 in
    // the window. The height does not change.
    EXPECT_EQ(a.geometry().topLeft(), QPoint(100 + 400, 80));
    EXPECT_EQ(pinned.c.iBoxX, 500);
    EXPECT_EQ(b.geometry().topLeft(), QPoint(300, 300));
    // The unpinned box stays at area x 200, which now stands for 200 times 500 ps.
    EXPECT_EQ(loose.c.i64BoxTS, 100000);
    area.start = 50000; // scroll
    a.onWfmAreaTSChanged();
    b.onWfmAreaTSChanged();
    // (200000 - 50000) / 500 gives area x 300.
    EXPECT_EQ(a.x(), 100 + 300);
    EXPECT_EQ(a.y(), 80);
    // The scroll adds its 50000 ps to the time under the unmoved box.
    EXPECT_EQ(loose.c.i64BoxTS, 150000);
    // The pin button toggles.
    QTest::mouseClick(b.findChild<QToolButton *>("bnDock"), Qt::LeftButton);
    EXPECT_EQ(loose.c.fPinned, 1);
}

TEST_F(CommentBoxes, DragAndResizeStoreTheGeometry)
{
    // The window is shown first, because a child becomes visible, and gets its resize events at
    // once, only inside a visible parent.
    window.show();
    Record r(kCommentText);
    LaUserComment_Text box(&r.c, QRect(300, 80, 250, 200), area, &window);
    box.show();
    // The point lies in the layout's top margin of 5 px, where no child widget covers the box.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(20, 3));
    // Built by hand so that the event carries the held left button and an exact position within
    // the box. The shift from (20, 3) to (70, 23) moves the box by (50, 20).
    QMouseEvent move(QEvent::MouseMove, QPointF(70, 23), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(70, 23));
    EXPECT_EQ(box.pos(), QPoint(350, 100));
    EXPECT_EQ(r.c.iBoxX, 350);
    EXPECT_EQ(r.c.iBoxY, 100);
    // Window x 350 less the area's offset of 100 is area x 250, at 1000 ps per pixel.
    EXPECT_EQ(r.c.i64BoxTS, 250000); // area x 250
    EXPECT_GT(area.repaints, 0);
    // The size reaches the record through resizeEvent, with no mouse involved.
    box.resize(300, 220);
    EXPECT_EQ(r.c.iBoxWidth, 300);
    EXPECT_EQ(r.c.iBoxHeight, 220);
    // Minimizing hides the box and its arrow.
    int changes = 0;
    // Connected only now, so the count covers the minimize button alone.
    QObject::connect(&box, &LaUserComment::sig_DataChanged, [&] { ++changes; });
    QTest::mouseClick(box.findChild<QToolButton *>("bnMinimize"), Qt::LeftButton);
    EXPECT_EQ(r.c.iShow, 0);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(changes, 1);
}

TEST_F(CommentBoxes, AChosenPictureIsKeptAsPng)
{
    QTemporaryDir dir;
    QImage picture(40, 30, QImage::Format_RGB32);
    // A gradient without repeated pixels, so a shifted or scaled picture would not compare equal.
    // The largest values, 39 * 6 = 234 and 29 * 8 = 232, stay below 256.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 8, 77));
    ASSERT_TRUE(picture.save(dir.filePath("p.jpg.png"), "PNG"));
    Record r(kCommentPicture);
    LaUserComment_Pic box(&r.c, QRect(300, 80, 250, 200), area, &window);
    EXPECT_FALSE(box.HasPicture());
    ScriptedModalDialogs dialogs;
    // A path that cannot be read must leave the record without data.
    dialogs.chooseNext(dir.filePath("missing.png"));
    box.ChoosePicture();
    EXPECT_EQ(r.c.iDataLen, 0);
    dialogs.chooseNext(dir.filePath("p.jpg.png"));
    // The second choice goes through the button, which also covers its connection to
    // ChoosePicture.
    QTest::mouseClick(box.findChild<QToolButton *>("bnOpenFile"), Qt::LeftButton);
    ASSERT_GT(r.c.iDataLen, 8);
    // These eight bytes are the signature that begins every PNG file.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(r.c.pData), 8), QByteArray("\x89PNG\r\n\x1a\n"));
    QImage back;
    ASSERT_TRUE(back.loadFromData(r.c.pData, r.c.iDataLen, "PNG"));
    // PNG is lossless, so the pixels must match exactly once both images have the same format.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_TRUE(box.HasPicture());
    // A box made from the record shows the same picture.
    LaUserComment_Pic again(&r.c, QRect(300, 80, 250, 200), area, &window);
    EXPECT_EQ(again.Picture().toImage().convertToFormat(QImage::Format_RGB32), picture);
}

class Marker : public CommentBoxes
{
protected:
    // The marker of r over a 600 x 300 area from x 100, the view showing 0 .. 600000 ps.
    QImage Paint(LaUserComment &box, COMMENT_INFO &r, quint64 start = 0, quint64 end = 600000)
    {
        // The image is wider than the 600 px drawing area on both sides, so points that the marker
        // places outside the area can be examined too.
        QImage img(800, 300, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        // 600000 ps over 600 px gives 1000 ps per pixel, and the area starts at x 100, so a time t
        // lies at 100 + t / 1000.
        box.DrawMarker(&p, &r, start, end, 0, QRect(100, 0, 600, 300), &area);
        return img;
    }
    static bool Lit(const QImage &img, int x, int y) { return img.pixel(x, y) != qRgb(0, 0, 0); }
};

TEST_F(Marker, OutlineAndArrowHeadWhereTheRangeLies)
{
    window.show();
    Record r(kCommentText);
    r.c.i64MarkStartTS = 100000; // x 200
    r.c.i64MarkEndTS = 300000;   // x 400
    r.c.iMarkTop = 50;
    r.c.iMarkHeight = 40;
    // The sums are the area's offset plus area coordinates. The box spans (250, 200) to (350, 260)
    // there, which puts its centre at (300, 230).
    LaUserComment_Text box(&r.c, QRect(100 + 250, 50 + 200, 100, 60), area, &window);
    box.show();
    const QImage img = Paint(box, r.c);
    const QRgb red = CommentColor(2).rgb();
    EXPECT_EQ(img.pixel(200, 70), red); // left edge
    // The outline's right line is at x 400, and the 2 px pen also covers 399.
    EXPECT_EQ(img.pixel(399, 70), red); // right edge
    EXPECT_EQ(img.pixel(300, 50), red); // top
    EXPECT_FALSE(Lit(img, 250, 60));    // inside stays open
    // Arrow from the band's middle (300, 70) to the box centre (300, 230): its head beside the start.
    EXPECT_TRUE(Lit(img, 300, 150));
    // The arrow points straight down, so each arm leaves it at 15 degrees. At 13 px down, an arm
    // is 13 * tan(15°), about 3.5 px, to the side; either neighbouring pixel may be lit.
    EXPECT_TRUE(Lit(img, 300 + 3, 70 + 13) || Lit(img, 300 + 4, 70 + 13));
    EXPECT_TRUE(Lit(img, 300 - 3, 70 + 13) || Lit(img, 300 - 4, 70 + 13));

    // Minimized: the rectangle stays, the arrow goes.
    r.c.iShow = 0;
    const QImage hidden = Paint(box, r.c);
    EXPECT_EQ(hidden.pixel(200, 70), red);
    EXPECT_FALSE(Lit(hidden, 300, 150));
}

TEST_F(Marker, EdgeCasesDrawLittleOrNothing)
{
    window.show();
    Record r(kCommentText);
    r.c.iMarkTop = 50;
    r.c.iMarkHeight = 40;
    // The box centre is at (350, 230) in area coordinates.
    LaUserComment_Text box(&r.c, QRect(100 + 300, 50 + 200, 100, 60), area, &window);
    box.show();
    // Entirely left of the view: no rectangle, the arrow starts at the left limit (100 - 120).
    r.c.i64MarkStartTS = 1000000;
    // The range would lie at x -900 to -800, so the limit puts both its ends and its middle at
    // -20.
    r.c.i64MarkEndTS = 1100000;
    QImage img = Paint(box, r.c, 2000000, 2600000);
    EXPECT_FALSE(Lit(img, 100, 70));
    // From (-20, 70) to the box centre (350, 230): at x 0 the line is near y 79.
    EXPECT_TRUE(Lit(img, 0, 78) || Lit(img, 0, 79) || Lit(img, 0, 80));
    // The head's arms are 15 px long and start at x -20, so they end before the image begins.
    EXPECT_FALSE(Lit(img, 0, 70));
    // Narrower than a pixel: no rectangle.
    r.c.iShow = 0;
    r.c.i64MarkStartTS = 100000;
    // 100000 and 100400 both truncate to x 200, which leaves no width. The arrow is switched off
    // above, so the image must stay wholly black.
    r.c.i64MarkEndTS = 100400;
    img = Paint(box, r.c);
    EXPECT_EQ(img, [] { QImage b(800, 300, QImage::Format_RGB32); b.fill(Qt::black); return b; }());
    // An empty span or area, or a damaged colour, draws nothing.
    r.c.iShow = kCommentShown;
    // The range and the arrow are visible again, so a blank image below can only come from the
    // empty span or the colour.
    r.c.i64MarkEndTS = 300000;
    QImage blank(800, 300, QImage::Format_RGB32);
    blank.fill(Qt::black);
    EXPECT_EQ(Paint(box, r.c, 5000, 5000), blank);
    r.c.iColor = 99;
    // The record check refuses the colour, so it is not clamped to the last palette entry and
    // drawn.
    EXPECT_EQ(Paint(box, r.c), blank);
}

TEST_F(Marker, NoHeadWhenTheBoxIsClose)
{
    window.show();
    Record r(kCommentText);
    r.c.i64MarkStartTS = 100000;
    r.c.i64MarkEndTS = 300000;
    r.c.iMarkTop = 50;
    r.c.iMarkHeight = 40;
    // Box centre (300 + 5, 70) in the area: 5 px from the arrow's start.
    LaUserComment_Text box(&r.c, QRect(100 + 255 - 50, 50 + 70 - 30, 100, 60), area, &window);
    box.show();
    const QImage img = Paint(box, r.c);
    EXPECT_FALSE(Lit(img, 300 + 3, 70 + 13));
    EXPECT_FALSE(Lit(img, 300 + 13, 70 + 3));
}

TEST_F(CommentBoxes, GrabsOfANoteAndAPictureOverAPaintedArea)
{
    QPalette dark = window.palette();
    dark.setColor(QPalette::Window, QColor(32, 32, 32));
    window.setPalette(dark);
    window.setAutoFillBackground(true);
    Record note(kCommentText), pic(kCommentPicture);
    // Written before the box exists, because its constructor loads the text from the record. The
    // buffer is zeroed, so the copied string is followed by zeros.
    std::strcpy(reinterpret_cast<char *>(note.c.pData), "SDA held low\nfor 12 us");
    note.c.i64MarkStartTS = 100000;
    note.c.i64MarkEndTS = 250000;
    note.c.iMarkTop = 40;
    note.c.iMarkHeight = 50;
    LaUserComment_Text a(&note.c, QRect(100 + 300, 50 + 150, 250, 200), area, &window);
    // This record has no data, so the grab shows the placeholder.
    LaUserComment_Pic b(&pic.c, QRect(100 + 620, 50 + 40, 253, 283), area, &window);
    window.show();
    a.show();
    b.show();
    QImage img = window.grab().toImage();
    QPainter p(&img);
    // DrawMarker works in area coordinates, but the grab shows the whole window, so the painter is
    // moved to the area's corner. The marker is painted after the grab and so lies over the boxes.
    p.translate(area.pos());
    a.DrawMarker(&p, &note.c, 0, 1000000, 0, QRect(0, 0, 1000, 400), &area);
    p.end();
    const QString out = QString(JX_BUILD_DIR) + "/grabs";
    QDir().mkpath(out);
    // Only the saving is checked; the pictures are left in the build directory to be looked at.
    EXPECT_TRUE(img.save(out + "/comment_boxes.png"));
    EXPECT_TRUE(a.grab().save(out + "/comment_note.png"));
    EXPECT_TRUE(b.grab().save(out + "/comment_picture.png"));
}

} // namespace

namespace {

TEST(CommentBoxRegistration, TheViewMakesTheseBoxes)
{
    RegisterCommentBoxes();
    const WaveformCommentBoxes &boxes = GetWaveformCommentBoxes();
    ASSERT_TRUE(boxes.makeText && boxes.makePicture);
    FakeArea area;
    Record note(kCommentText), pic(kCommentPicture);
    // The area is also the boxes' parent. The pointers are declared after it and are destroyed
    // first, which takes the boxes out of the area before it could delete them a second time.
    std::unique_ptr<QWidget> a(boxes.makeText(&note.c, QRect(0, 0, 250, 200), area, &area));
    std::unique_ptr<QWidget> b(boxes.makePicture(&pic.c, QRect(0, 0, 250, 200), area, &area));
    EXPECT_TRUE(qobject_cast<LaUserComment_Text *>(a.get()));
    EXPECT_TRUE(qobject_cast<LaUserComment_Pic *>(b.get()));

    // The view's painting reaches the box's own marker: the same pixels as a direct call.
    ASSERT_TRUE(boxes.drawMarker);
    note.c.i64MarkStartTS = 100000;
    note.c.i64MarkEndTS = 300000;
    note.c.iMarkTop = 50;
    note.c.iMarkHeight = 40;
    // Both ways use the same arguments, so any difference between the images comes from the
    // registered function. The boxes are not shown; the marker needs only their geometry and the
    // record.
    auto paint = [&](bool throughRegistry, QWidget *box) {
        QImage img(800, 300, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        if (throughRegistry)
            boxes.drawMarker(box, p, &note.c, 0, 600000, 0, QRect(100, 0, 600, 300), &area);
        else
            static_cast<LaUserComment *>(box)->DrawMarker(&p, &note.c, 0, 600000, 0, QRect(100, 0, 600, 300), &area);
        return img;
    };
    const QImage direct = paint(false, a.get());
    EXPECT_EQ(paint(true, a.get()), direct);
    // Guards against two equal but empty images: 100000 ps must show as the outline's left edge at
    // x 200.
    EXPECT_EQ(direct.pixel(200, 70), CommentColor(2).rgb());
    // A widget that is no comment box paints nothing.
    QWidget stranger;
    QImage blank(800, 300, QImage::Format_RGB32);
    blank.fill(Qt::black);
    EXPECT_EQ(paint(true, &stranger), blank);
    // The registration is shared by the program, so it is emptied again to keep later tests from
    // getting these makers.
    SetWaveformCommentBoxes({});
}

} // namespace

// ---- In a real waveform view ---------------------------------------------------------------------

#include "apps/mixscope/waveform/tests/InteractionFixture.h"

namespace {

class CommentsInTheView : public InteractionTest
{
};

TEST_F(CommentsInTheView, TheViewPaintsANoteBoxsMarkerWhereItsMarkWasDragged)
{
    // Registered before the mark is dragged, so the makers are in place when the view needs a box
    // for the new comment.
    RegisterCommentBoxes();
    MakeOwnedView();
    // The samples alternate between 0 and 1, which gives the view a waveform to paint under the
    // mark.
    for (int k = 0; k < 2000; ++k)
        Append(T(k), uint16_t(k & 1));
    Prepare();
    m_view->onDelCursor(-1);
    const QRect rows = m_view->WaveformRect();
    // Two opposite corners of the mark, 120 px apart in x and 30 px in y, taken from the waveform
    // rectangle so that they do not depend on the view's layout.
    const QPoint a(rows.left() + 300, rows.top() + 10), b(rows.left() + 420, rows.top() + 40);
    // The press, move and release that follow drag out the range of the new comment.
    m_view->onCommentAdd();
    Press(a);
    Move(b);
    Release(b);
    ASSERT_EQ(m_view->CommentCount(), 1);
    const QImage shot = m_view->grab().toImage();
    // The colour is read from the record the view made, so the test does not assume which one a
    // new comment gets.
    const QRgb colour = CommentColor(m_view->CommentRecord(0)->iColor).rgb();
    // The mark's outline: its left edge and its top edge.
    EXPECT_EQ(shot.pixel(a.x(), (a.y() + b.y()) / 2), colour);
    EXPECT_EQ(shot.pixel((a.x() + b.x()) / 2, a.y()), colour);
    const QString out = QString(JX_BUILD_DIR) + "/grabs";
    QDir().mkpath(out);
    EXPECT_TRUE(m_main->grab().save(out + "/comment_in_view.png"));
    SetWaveformCommentBoxes({});
}

} // namespace
