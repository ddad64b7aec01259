/*
 * Reads just enough of a project file's header to learn its window type. The checks grow with the
 * version: a magic number from 7, a recorded length from 11, and then a type string that must
 * match before the number after it is believed.
 */
#include "apps/mixscope/shell/mainwindow/ProjectFileWindowType.h"

#include "core/stream/jXDataStream.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr quint32 kMagic = 0x16118B03;
constexpr quint32 kNewestVersion = 12;
constexpr quint32 kPlainBody = 0x8000;

bool readRaw(QFile &file, char *buffer, qint64 n)
{
    return file.read(buffer, n) == n;
}

} // namespace

int ProjectFileWindowType(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    uchar word[8];
    if (!readRaw(file, reinterpret_cast<char *>(word), 4))
        return 0;
    const quint32 format = qFromBigEndian<quint32>(word);
    // The top bit of the low 16 marks an uncompressed body: 0x800C is version 12, read without
    // compression.
    const quint32 version = format & ~kPlainBody;
    if (version > kNewestVersion)
        return 0;
    if (version >= 7) {
        if (!readRaw(file, reinterpret_cast<char *>(word), 4) || qFromBigEndian<quint32>(word) != kMagic)
            return 0;
    }
    if (version >= 11) {
        if (!readRaw(file, reinterpret_cast<char *>(word), 8))
            return 0;
        // A recorded length of 0 is not checked; otherwise a file shorter than its length is
        // refused as cut off.
        const quint64 length = qFromLittleEndian<quint64>(word);
        if (length != 0 && static_cast<quint64>(file.size()) < length)
            return 0;
    }

    jXDataStream stream(&file);
    stream.setCompressMode(version >= 5 && (format & kPlainBody) == 0);
    QString type;
    stream >> type;
    if (stream.status() != jXDataStream::Ok
        || type != (version < 6 ? QStringLiteral("Ravolen files01") : QStringLiteral("Mirel PA files")))
        return 0;
    qint32 value = 0;
    if (version >= 8)
        stream >> value;   // the file kind
    stream >> value;
    return stream.status() == jXDataStream::Ok ? value : 0;
}
