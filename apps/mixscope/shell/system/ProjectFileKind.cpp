#include "apps/mixscope/shell/system/ProjectFileKind.h"

#include "core/stream/jXDataStream.h"

#include <QFile>

#include <cstring>

namespace {

constexpr quint32 kMagic = 0x16118B03u;
constexpr quint32 kPlainBit = 0x8000u;
constexpr quint32 kNewestVersion = 12;

} // namespace

int GetProjectFileKind(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    jXDataStream s(&file);
    qint32 word = 0;
    s >> word;
    const quint32 version = quint32(word) & ~kPlainBit;
    if (s.status() != jXDataStream::Ok || version > kNewestVersion)
        return 0;
    if (version >= 7) {
        qint32 magic = 0;
        s >> magic;
        if (s.status() != jXDataStream::Ok || quint32(magic) != kMagic)
            return 0;
    }
    if (version >= 11) {
        char bytes[8] = {};
        if (s.readRawData(bytes, 8) != 8)
            return 0;
        quint64 length = 0;
        for (int i = 7; i >= 0; --i)
            length = (length << 8) | quint8(bytes[i]);
        // A length of 0 is a save that stopped half-way, which still opens.
        if (length != 0 && quint64(file.size()) < length)
            return 0;
    }
    s.setCompressMode(version >= 5 && !(quint32(word) & kPlainBit));
    QString type;
    s >> type;
    const QString expected = version < 6 ? QStringLiteral("Ravolen files01") : QStringLiteral("Mirel PA files");
    if (s.status() != jXDataStream::Ok || type != expected)
        return 0;
    qint32 value = 0;
    if (version >= 8)
        s >> value;   // the file kind, not needed here
    s >> value;
    if (s.status() != jXDataStream::Ok)
        return 0;
    return value;
}
