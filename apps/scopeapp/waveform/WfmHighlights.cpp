/*
 * Cuts a measurement cell's bytes into fixed-size records and decodes one record into a marker
 * pair.
 */
#include "apps/scopeapp/waveform/WfmHighlights.h"

#include <QDataStream>

#include <algorithm>
#include <cmath>

QList<QByteArray> WfmHighlightRecords(const QVariant &count, const QByteArray &blob)
{
    QList<QByteArray> records;
    bool ok = false;
    int n = count.isValid() ? count.toInt(&ok) : 0;
    int offset = 0;
    // Without a usable count from the cell, the count is taken from the first 4 bytes, and the
    // records then start behind it.
    if (!ok) {
        if (blob.size() < 4)
            return records;
        QDataStream in(blob);
        qint32 stated = 0;
        in >> stated;
        n = stated;
        offset = 4;
    }
    if (n <= 0)
        return records;
    const int whole = (blob.size() - offset) / kHighlightRecordBytes;
    // A stated count of 5 with 100 bytes and offset 4 yields (100 - 4) / 48 = 2 records.
    n = std::min(n, whole);
    for (int k = 0; k < n; ++k)
        records << blob.mid(offset + k * kHighlightRecordBytes, kHighlightRecordBytes);
    return records;
}

bool WfmHighlightToPair(const QByteArray &record, RefPointPair *pair)
{
    if (!pair || record.size() != kHighlightRecordBytes)
        return false;
    QDataStream in(record);
    qint32 ch1 = 0, ch2 = 0, kind = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    qint8 flag = 0, style = 0, pad1 = 0, pad2 = 0;
    in >> ch1 >> ch2 >> x1 >> x2 >> y1 >> y2 >> kind >> flag >> style >> pad1 >> pad2;
    if (in.status() != QDataStream::Ok)
        return false;
    RefPointPair p;
    p.channel[0] = ch1;
    p.channel[1] = ch2;
    // Infinite or NaN coordinates become 0, so the pair holds finite numbers only.
    p.index[0] = std::isfinite(x1) ? x1 : 0.0;
    p.index[1] = std::isfinite(x2) ? x2 : 0.0;
    p.value[0] = std::isfinite(y1) ? y1 * 1e6 : 0.0;
    p.value[1] = std::isfinite(y2) ? y2 * 1e6 : 0.0;
    const uint32_t k = uint32_t(kind);
    // Splits the kind into bytes, lowest first: 0x04030201 becomes 1, 2, 3, 4.
    for (int i = 0; i < 4; ++i)
        p.unread[i] = uint8_t(k >> (8 * i));
    p.shown = flag != 0 ? 1 : 0;
    p.selected = 0;
    *pair = p;
    return true;
}
