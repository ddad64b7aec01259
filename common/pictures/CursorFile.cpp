#include "common/pictures/CursorFile.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QtEndian>

namespace {

// The file head (reserved 0, type 2 for a cursor, entry count) and the first 16-byte entry:
// width, height, colours, reserved, hot spot x, hot spot y, image size, image offset.
constexpr int kHeadBytes = 6, kEntryBytes = 16;
constexpr uint16_t kCursorType = 2;

} // namespace

QCursor CursorFromFile(const QString &path, Qt::CursorShape fallback)
{
    QFile file(path);
    // A cursor file of the pictures is a few kilobytes; anything far larger is no pointer.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1 << 20)
        return QCursor(fallback);
    const QByteArray bytes = file.readAll();
    if (bytes.size() < kHeadBytes + kEntryBytes)
        return QCursor(fallback);
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    if (qFromLittleEndian<quint16>(p) != 0 || qFromLittleEndian<quint16>(p + 2) != kCursorType ||
        qFromLittleEndian<quint16>(p + 4) < 1)
        return QCursor(fallback);
    const int hotX = qFromLittleEndian<quint16>(p + kHeadBytes + 4);
    const int hotY = qFromLittleEndian<quint16>(p + kHeadBytes + 6);
    const QImage image = QImage::fromData(bytes, "CUR");
    if (image.isNull() || hotX >= image.width() || hotY >= image.height())
        return QCursor(fallback);
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}
