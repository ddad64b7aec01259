// The serial-bus tests' per-acquisition work files: one snapshot of all results after every
// evaluated acquisition (the G x 128 record counts, then each record as a length-framed block,
// big-endian framing), and the readers of the detail records, extreme locations and histograms.
#include "libs/scopeapi/ev/serial/SerialBusEV.h"

#include "libs/scopeapi/ev/serial/SerialEvBytes.h"

#include <QDataStream>
#include <QDebug>

#include <algorithm>

namespace {

EV_DETAIL_RECORD SerialDetailOf(const EV_MEAS_RECORD &r)
{
    EV_DETAIL_RECORD d;
    d.channelA = r.firstChannel;
    d.channelB = r.secondChannel;
    d.position1 = r.firstPoint;
    d.position2 = r.secondPoint;
    d.level1 = r.firstLevel;
    d.level2 = r.secondLevel;
    d.zero = 0;
    d.valid = 1;
    d.pass = r.pass;
    return d;
}

} // namespace

QString SerialBusEV::WorkFilePath(int acquisition) const
{
    return QStringLiteral("%1EV_%2.tmp").arg(m_workFolder).arg(acquisition);
}

QByteArray SerialBusEV::SerializeWorkFile() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    for (const QList<EV_MEAS_RECORD> &list : m_aResults)
        out << qint32(list.size());
    for (const QList<EV_MEAS_RECORD> &list : m_aResults)
        for (const EV_MEAS_RECORD &r : list)
            out.writeBytes(reinterpret_cast<const char *>(&r), uint(sizeof r));
    return bytes;
}

bool SerialBusEV::WriteAcquisitionWorkFile()
{
    const QString path = WorkFilePath(m_iAcquisitionIdx);
    if (WriteFileRetry(path, SerializeWorkFile(), 3))
        return true;
    qWarning().noquote() << "[EV] capture write failed:" << path;
    return false;
}

bool SerialBusEV::ReadWorkFile(int acquisition, std::vector<QList<EV_MEAS_RECORD>> &into) const
{
    QByteArray bytes;
    if (!ReadFileRetry(WorkFilePath(acquisition), bytes, 3))
        return false;
    const int n = slotCount();
    if (int(into.size()) < n)
        into.resize(size_t(n));
    serial_ev::ByteCursor in(bytes);
    std::vector<qint32> counts(size_t(n), 0);
    for (qint32 &c : counts)
        if (!in.be(c))
            return false;
    for (int k = 0; k < n; ++k) {
        // Every record takes at least its length word: a count beyond the bytes left is damage.
        if (counts[size_t(k)] < 0 || qint64(counts[size_t(k)]) * 4 > in.left())
            return false;
        for (qint32 x = 0; x < counts[size_t(k)]; ++x) {
            quint32 length = 0;
            if (!in.be(length) || qint64(length) > in.left())
                return false;
            // A block of another length fills the record from its start; the rest stays zero.
            EV_MEAS_RECORD r;
            const qint64 take = std::min<qint64>(qint64(sizeof r), qint64(length));
            in.raw(&r, take);
            in.skip(qint64(length) - take);
            into[size_t(k)].append(r);
        }
    }
    return true;
}

bool SerialBusEV::GetParamRecords(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *out)
{
    if (!out || row < 0 || row >= m_lstParamRows.size())
        return false;
    const EV_PARAM_KEY key = m_lstParamRows[row];
    if (!validSlot(key.group, key.param))
        return false;
    const size_t k = size_t(slot(key.group, key.param));
    for (QList<EV_MEAS_RECORD> &list : m_aDetail)
        list.clear();
    if (!ReadWorkFile(acquisition, m_aDetail))
        return false;
    out->clear();
    for (const EV_MEAS_RECORD &r : m_aDetail[k])
        if (r.acquisition == acquisition && (packet == -1 || r.packet == packet))
            out->append(SerialDetailOf(r));
    return !out->isEmpty();
}

bool SerialBusEV::GetParamIndices(int which, int row, int *acquisition, int *packet, int *ordinal)
{
    int a = -1, p = -1, o = -1;
    if ((which == 0 || which == 1) && row >= 0 && row < m_lstParamRows.size() &&
        validSlot(m_lstParamRows[row].group, m_lstParamRows[row].param)) {
        const ExtremeIdx &e = m_iExtremeIdx[size_t(slot(m_lstParamRows[row].group, m_lstParamRows[row].param))];
        a = e[0][size_t(which)];
        p = e[1][size_t(which)];
        o = e[2][size_t(which)];
    }
    if (acquisition)
        *acquisition = a;
    if (packet)
        *packet = p;
    if (ordinal)
        *ordinal = o;
    if (!(which == 0 || which == 1) || row < 0 || row >= m_lstParamRows.size())
        return false;
    return ParamIndicesFound(a, p, o);
}

bool SerialBusEV::ReadAcquisitionRecords(int row, QList<int> *bins, int binCount, QList<double> *values,
                                         QList<bool> *flags)
{
    if (binCount < 1 || row < 0 || row >= m_lstParamRows.size())
        return false;
    const EV_PARAM_KEY key = m_lstParamRows[row];
    if (!validSlot(key.group, key.param))
        return false;
    const size_t k = size_t(slot(key.group, key.param));
    for (QList<EV_MEAS_RECORD> &list : m_aHistory)
        list.clear();
    for (int n = 1; n <= m_iAcquisitionIdx; ++n) {
        // A damaged file counts as unreadable: none of its records are taken.
        std::vector<QList<EV_MEAS_RECORD>> file(static_cast<size_t>(slotCount()));
        if (!ReadWorkFile(n, file)) {
            qWarning().noquote() << "[EV] detail read failed:" << WorkFilePath(n);
            continue;
        }
        // Every file is a snapshot of all results so far: only its own acquisition's records are
        // new in it, the others were counted from their own files already.
        for (size_t x = 0; x < file.size(); ++x)
            for (const EV_MEAS_RECORD &r : file[x])
                if (r.acquisition == n)
                    m_aHistory[x].append(r);
    }
    if (bins)
        bins->clear();
    if (values)
        values->clear();
    if (flags)
        flags->clear();
    std::vector<int> counts(size_t(binCount), 0);
    const double width = double(m_i64Max[k] - m_i64Min[k]) / binCount;
    for (const EV_MEAS_RECORD &r : m_aHistory[k]) {
        int bin = binCount / 2;
        if (width > 0) {
            // Clamped as a double first: a value far outside the range (or not a number) must not
            // overflow the conversion.
            const double q = (r.value - double(m_i64Min[k])) / width;
            if (!(q >= 0))
                bin = 0;
            else if (q >= double(binCount))
                bin = binCount - 1;
            else
                bin = int(q);
        }
        counts[size_t(std::clamp(bin, 0, binCount - 1))] += 1;
    }
    if (bins)
        for (int c : counts)
            bins->append(c);
    if (!m_aLimits[k].isEmpty()) {
        const EV_LIMIT_RECORD &L = m_aLimits[k].last();
        const bool has = !m_aHistory[k].isEmpty();
        if (values)
            *values << double(m_i64Max[k]) << double(m_i64Min[k]) << (L.maxEnabled ? double(L.maxLimit) : 0.0)
                    << (L.minEnabled ? double(L.minLimit) : 0.0);
        if (flags)
            *flags << has << has << (L.maxEnabled && has) << (L.minEnabled && has);
    }
    return true;
}
