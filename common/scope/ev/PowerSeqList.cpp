/*
 * Stores a list of items behind a magic word and a count, each item as a byte array of its own.
 * Reading unpacks each array in a separate stream, so a wrong value count in one item cannot
 * consume bytes of the next. Items reach the caller's list only when all have been read.
 */
#include "common/scope/ev/PowerSeqList.h"
#include "common/stream/jXDataStream.h"

QByteArray SerializePowerSeqItem(const PowerSeqItem &item)
{
    QByteArray out;
    jXDataStream s(&out, QIODevice::WriteOnly);
    s << qint32(item.firstCode) << qint32(item.secondCode) << qint32(item.values.size());
    for (const QVariant &v : item.values)
        s << v;
    return out;
}

QByteArray SerializePowerSeqList(const QList<PowerSeqItem> &items)
{
    QByteArray out;
    jXDataStream s(&out, QIODevice::WriteOnly);
    s << qint32(kPowerSeqMagic) << qint32(items.size());
    for (const PowerSeqItem &item : items)
        s << SerializePowerSeqItem(item);
    return out;
}

namespace {

// Takes the bytes by value because the stream needs a buffer it can point to. A failure may leave
// the item partly filled; the caller then discards it.
bool readItem(QByteArray bytes, PowerSeqItem *item)
{
    jXDataStream s(&bytes, QIODevice::ReadOnly);
    qint32 count = 0;
    s >> item->firstCode >> item->secondCode >> count;
    if (s.status() != jXDataStream::Ok || count < 0)
        return false;
    // Value by value: a count the item cannot hold ends at its end.
    for (qint32 i = 0; i < count; ++i) {
        QVariant v;
        s >> v;
        if (s.status() != jXDataStream::Ok)
            return false;
        item->values.append(v);
    }
    return true;
}

} // namespace

bool DeserializePowerSeqList(QList<PowerSeqItem> &out, const QByteArray &blob)
{
    QByteArray data = blob;
    jXDataStream s(&data, QIODevice::ReadOnly);
    qint32 magic = 0, count = 0;
    s >> magic;
    if (s.status() != jXDataStream::Ok || magic != kPowerSeqMagic)
        return false;
    s >> count;
    if (s.status() != jXDataStream::Ok || count < 0)
        return false;
    // Gathered apart from the output: if item 3 of 5 is broken, the two already read are dropped.
    // A count of 0 succeeds and appends nothing.
    QList<PowerSeqItem> items;
    for (qint32 i = 0; i < count; ++i) {
        QByteArray bytes;
        s >> bytes;
        PowerSeqItem item;
        if (s.status() != jXDataStream::Ok || !readItem(bytes, &item))
            return false;
        items.append(item);
    }
    out.append(items);
    return true;
}
