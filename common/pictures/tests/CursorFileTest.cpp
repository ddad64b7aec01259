// Mouse pointers from cursor files: the up-down pointer the pictures build, and a cursor file
// that Python writes on its own with a hot spot away from the centre; files that are no cursor
// give the fallback shape.

#include "common/pictures/CursorFile.h"
#include "common/pictures/Pictures.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 16 x 16 cursor with one opaque column at x 3 and its hot spot at (3, 11).
const char *const kWriter = R"(
import struct, sys
w = h = 16
colour = b''.join(bytes((0, 0, 255, 255)) if x == 3 else bytes(4) for y in range(h) for x in range(w))
mask = bytes(4 * h)
info = struct.pack('<IiiHHIIiiII', 40, w, 2 * h, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
image = info + colour + mask
entry = struct.pack('<BBBBHHII', w, h, 0, 0, 3, 11, len(image), 6 + 16)
open(sys.argv[1], 'wb').write(struct.pack('<HHH', 0, 2, 1) + entry + image)
)";

// A pointer made from its picture, with its hot spot, of that size, opaque at `opaque` and clear
// at `clear`.
void ExpectPointer(const QCursor &pointer, QPoint hotSpot, QSize size, QPoint opaque, QPoint clear)
{
    EXPECT_EQ(pointer.shape(), Qt::BitmapCursor);
    EXPECT_EQ(pointer.hotSpot(), hotSpot);
    const QImage picture = pointer.pixmap().toImage();
    ASSERT_EQ(picture.size(), size);
    EXPECT_EQ(picture.pixelColor(opaque).alpha(), 255);
    EXPECT_EQ(picture.pixelColor(clear).alpha(), 0);
}

bool Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TEST(CursorFile, TheUpDownPointerIsACursorFileWithItsHotSpotAtTheCentre)
{
    InitPictures();
    const QString path = QStringLiteral("://Cursor//res//Cursor//curud.cur");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the cursor file is not built in";
    const QByteArray head = file.read(22);
    ASSERT_EQ(head.size(), 22);
    EXPECT_EQ(head.mid(0, 6), QByteArray("\0\0\2\0\1\0", 6)) << "not a cursor file of one entry";

    // The drawn arrow runs down the middle column; the corners stay clear.
    const QCursor pointer = CursorFromFile(path, Qt::ArrowCursor);
    ExpectPointer(pointer, QPoint(16, 16), QSize(32, 32), QPoint(16, 4), QPoint(1, 1));
    EXPECT_EQ(pointer.pixmap().toImage().pixelColor(16, 27).alpha(), 255);
}

TEST(CursorFile, AnIndependentCursorFileGivesItsPictureAndHotSpotAndOthersTheFallback)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pointer.cur"));
    const jxtest::PythonRun run = jxtest::RunPython({QStringLiteral("-c"), QString::fromLatin1(kWriter), path});
    ASSERT_TRUE(run.ok()) << run;
    ExpectPointer(CursorFromFile(path, Qt::ArrowCursor), QPoint(3, 11), QSize(16, 16), QPoint(3, 5), QPoint(10, 5));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    QByteArray icon = good, far = good;
    icon[2] = 1;       // an icon file: no hot spot
    far[10] = 40;      // a hot spot right of the picture
    const Case cases[] = {{"an icon", icon}, {"a hot spot outside the picture", far}, {"a cut file", good.left(20)},
                          {"an empty file", QByteArray()}};
    for (const Case &c : cases) {
        const QString bad = dir.filePath(QStringLiteral("bad.cur"));
        ASSERT_TRUE(Write(bad, c.bytes));
        EXPECT_EQ(CursorFromFile(bad, Qt::SizeVerCursor).shape(), Qt::SizeVerCursor) << c.what;
    }
    EXPECT_EQ(CursorFromFile(dir.filePath(QStringLiteral("none.cur")), Qt::SizeVerCursor).shape(), Qt::SizeVerCursor);
}

} // namespace
