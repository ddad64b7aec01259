#include "libs/scopehw/core/CabImageStore.h"

#include <QFile>

#include <zlib.h>

#include <cstring>

namespace scopehw {

namespace {
// A payload's stated size is refused past this: no image of the instruments comes near it, and a
// damaged pack must not make us allocate gigabytes.
constexpr uint32_t kMaxPayloadSize = 64u << 20;
} // namespace

CabImageStore::CabImageStore(const QString &fileName) : fileName_(fileName)
{
    QFile f(fileName_);
    if (!f.open(QIODevice::ReadOnly))
        return;
    for (;;) {
        CabDirRecord r;
        if (f.read(reinterpret_cast<char *>(&r), sizeof r) != static_cast<qint64>(sizeof r))
            break;
        if (r.check != CabRecordCheck(r))
            break;
        records_.push_back(r);
    }
}

QByteArray CabImageStore::Lookup(const QString &name) const
{
    const QByteArray latin1 = name.toLatin1();
    // Names longer than the field cannot be stored: refused rather than matched on a prefix.
    if (latin1.isEmpty() || latin1.size() > static_cast<int>(kCabNameField))
        return {};
    uint8_t scrambled[kCabNameField];
    ScrambleCabName(latin1.toStdString(), scrambled);
    for (const CabDirRecord &r : records_) {
        if (std::memcmp(r.name, scrambled, static_cast<size_t>(latin1.size())) != 0)
            continue;
        QFile f(fileName_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const qint64 size = f.size();
        if (r.offset < 0 || r.length < 4 || r.offset > size || r.length > size - r.offset)
            return {};
        if (!f.seek(r.offset))
            return {};
        const QByteArray payload = f.read(r.length);
        if (payload.size() != r.length)
            return {};
        const auto *p = reinterpret_cast<const uint8_t *>(payload.constData());
        const uint32_t stated = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        if (stated == 0 || stated > kMaxPayloadSize)
            return {};
        QByteArray out(static_cast<int>(stated), Qt::Uninitialized);
        uLongf outLength = stated;
        if (uncompress(reinterpret_cast<Bytef *>(out.data()), &outLength, p + 4, static_cast<uLong>(r.length - 4)) != Z_OK
            || outLength != stated)
            return {};
        return out;
    }
    return {};
}

} // namespace scopehw
