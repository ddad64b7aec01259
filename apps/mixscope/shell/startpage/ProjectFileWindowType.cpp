/*
 * Reads just enough of a project's head to tell which window type it was saved from. Fields are
 * read in file order, each only from the format version that brought it in, and 0 stands for a
 * file that cannot be opened or does not fit.
 */
#include "apps/mixscope/shell/startpage/ProjectFileWindowType.h"

#include "core/stream/jXDataStream.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr quint32 kNewestFormat = 12;
constexpr quint32 kPlainBody = 0x8000;
constexpr quint32 kMagic = 0x16118B03u;

} // namespace

int ProjectFileWindowType(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    jXDataStream stream(&file);
    quint32 word = 0;
    stream >> word;
    // The top flag shares the word with the version: 0x800C is version 12 with a plain body.
    const quint32 version = word & ~kPlainBody;
    if (stream.status() != jXDataStream::Ok || version > kNewestFormat)
        return 0;
    if (version >= 7) {
        quint32 magic = 0;
        stream >> magic;
        if (stream.status() != jXDataStream::Ok || magic != kMagic)
            return 0;
    }
    if (version >= 11) {
        // Little-endian, unlike the rest of the header: it is patched in after the file is closed.
        uchar bytes[8];
        if (stream.readRawData(reinterpret_cast<char *>(bytes), 8) != 8)
            return 0;
        const quint64 length = qFromLittleEndian<quint64>(bytes);
        // A file shorter than its recorded length is cut off; a length of 0 was never filled in
        // and is let through.
        if (length != 0 && quint64(file.size()) < length)
            return 0;
    }
    // Switched only here, as the fields above are stored uncompressed in all versions.
    stream.setCompressMode(version >= 5 && !(word & kPlainBody));
    QString type;
    stream >> type;
    if (stream.status() != jXDataStream::Ok
        || type != QLatin1String(version < 6 ? "Ravolen files01" : "Mirel PA files"))
        return 0;
    qint32 value = 0;
    if (version >= 8)
        stream >> value;   // the file kind, not needed here
    stream >> value;
    return stream.status() == jXDataStream::Ok ? value : 0;
}
