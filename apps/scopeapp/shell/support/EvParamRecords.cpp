/*
 * Turns parameter records into what the waveform window takes: serialized marker records, one for
 * each input record in the same order, and a time range widened around its middle.
 */
#include "apps/scopeapp/shell/support/EvParamRecords.h"

#include <QDataStream>
#include <QIODevice>

#include <cmath>

QList<QByteArray> EvHighlightRecords(const QList<EV_PARAM_RECORD> &records, int shown)
{
    QList<QByteArray> out;
    out.reserve(records.size());
    for (int k = 0; k < records.size(); ++k) {
        const EV_PARAM_RECORD &r = records.at(k);
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        const bool highlighted = shown < 0 ? r.valid != 0 : k == shown;
        // Three 4-byte integers, four 8-byte doubles and four single bytes make the 48.
        s << qint32(r.channelA) << qint32(r.channelB) << r.position1 << r.position2 << r.level1 << r.level2
          << qint32(r.zero) << qint8(highlighted ? 1 : 0) << qint8(r.pass) << qint8(0) << qint8(0);
        out << bytes;
    }
    return out;
}

QPair<double, double> EvZoomedRange(const EV_PARAM_RECORD &record, int zoom)
{
    double t1 = record.position1, t2 = record.position2;
    if (zoom > 1) {
        const double mid = (t1 + t2) * 0.5;
        // From 2 to 4 with zoom 3 becomes 0 to 6.
        const double half = std::fabs(t2 - t1) * 0.5 * zoom;
        t1 = mid - half;
        t2 = mid + half;
    }
    return {t1, t2};
}
