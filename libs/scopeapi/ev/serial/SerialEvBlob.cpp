// The serial-bus tests' result blob: the header, the limit and key lists, one block per grid
// slot and the bytes of every work file, written through the suite's data stream (big-endian,
// uncompressed; records as raw little-endian images). Reading checks every count and length
// against the bytes left and stages everything before it changes the test, so a damaged blob
// is refused and changes nothing.
#include "libs/scopeapi/ev/serial/SerialBusEV.h"

#include "common/stream/jXDataStream.h"
#include "libs/scopeapi/ev/serial/SerialEvBytes.h"

#include <algorithm>

namespace {

template <typename T>
void SerialWriteImages(jXDataStream &s, const QList<T> &list)
{
    s << qint32(list.size());
    for (const T &item : list)
        s.writeRawData(reinterpret_cast<const char *>(&item), int(sizeof(T)));
}

// A count and that many raw images; false for a negative count or one the bytes left cannot hold.
template <typename T>
bool SerialReadImages(serial_ev::ByteCursor &in, QList<T> &out)
{
    qint32 n = 0;
    if (!in.be(n) || n < 0 || qint64(n) * qint64(sizeof(T)) > in.left())
        return false;
    out.clear();
    out.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        T item;
        in.raw(&item, qint64(sizeof(T)));
        out.append(item);
    }
    return true;
}

// The greatest acquisition number (its low 32 bits) among the records, 0 for none.
int32_t SerialGreatestAcquisition(const std::vector<QList<EV_MEAS_RECORD>> &lists)
{
    int32_t greatest = 0;
    for (const QList<EV_MEAS_RECORD> &list : lists)
        for (const EV_MEAS_RECORD &r : list)
            greatest = std::max(greatest, int32_t(uint32_t(uint64_t(r.acquisition))));
    return greatest;
}

} // namespace

QByteArray SerialBusEV::SaveToMEVFile()
{
    OnBlobSaving();
    QByteArray out;
    jXDataStream s(&out, QIODevice::WriteOnly);
    s.setCompressMode(false);
    s << kBlobTag << qint64(kBlobVersion) << qint32(m_iRefLevel_mV) << qint32(m_iRefLevel_mV);
    if (BlobCarriesBusMode())
        s << qint32(m_iBusMode);
    s << qint32(m_iAcquisitionIdx) << qint32(m_iAcquisitionIdx_Detail);
    SerialWriteImages(s, m_lstLevels);
    SerialWriteImages(s, m_lstLimits);
    SerialWriteImages(s, m_lstEnabledKeys);
    SerialWriteImages(s, m_lstParamRows);
    SerialWriteImages(s, m_lstOverviewRows);
    for (size_t k = 0; k < size_t(slotCount()); ++k) {
        s << qint64(m_i64Min[k]) << qint64(m_i64Max[k]) << qint64(m_i64Sum[k]) << qint64(m_i64Mean[k])
          << qint64(m_i64Count[k]) << qint8(m_bEnabled[k] ? 1 : 0);
        const ExtremeIdx &e = m_iExtremeIdx[k];
        for (const auto &row : e)
            for (int32_t v : row)
                s << qint32(v);
        SerialWriteImages(s, m_aLimits[k]);
        SerialWriteImages(s, m_aResults[k]);
        SerialWriteImages(s, m_aDetail[k]);
        SerialWriteImages(s, m_aAcqSummary[k]);
    }
    for (int n = 1; n <= m_iAcquisitionIdx; ++n) {
        QByteArray file;
        if (!ReadFileRetry(WorkFilePath(n), file, 3))
            file = QByteArray(); // null: stored with the length 0xFFFFFFFF
        s << file;
    }
    s.finish();
    return out;
}

bool SerialBusEV::LoadFromMEVFile(const QByteArray &blob)
{
    serial_ev::ByteCursor in(blob);
    qint32 tag = 0;
    qint64 version = 0;
    if (!in.be(tag) || !in.be(version))
        tag = 0;
    OnBlobHeaderRead(tag, version, blob.size());
    if (tag != kBlobTag || version < kOldestBlobVersion || version > kBlobVersion)
        return false;

    // Everything is staged first: a damaged blob changes nothing.
    qint32 ref = 0, mode = m_iBusMode, acquisitions = 0, details = 0;
    if (!in.be(ref) || !in.be(ref))
        return false;
    if (BlobCarriesBusMode() && !in.be(mode))
        return false;
    if (!in.be(acquisitions) || !in.be(details))
        return false;
    QList<int32_t> levels;
    QList<EV_LIMIT_RECORD> limits;
    QList<EV_PARAM_KEY> keys, rows, overview;
    if (!SerialReadImages(in, levels) || !SerialReadImages(in, limits) || !SerialReadImages(in, keys) ||
        !SerialReadImages(in, rows) || !SerialReadImages(in, overview))
        return false;
    const size_t n = size_t(slotCount());
    std::vector<int64_t> aggregates[5];
    for (auto &a : aggregates)
        a.assign(n, 0);
    std::vector<uint8_t> enabledFlags(n, 0);
    std::vector<ExtremeIdx> extremes = m_iExtremeIdx;
    std::vector<QList<EV_LIMIT_RECORD>> slotLimits(n);
    std::vector<QList<EV_MEAS_RECORD>> results(n), detail(n);
    std::vector<QList<EV_ACQ_SUMMARY>> summaries(n);
    for (size_t k = 0; k < n; ++k) {
        for (int i = 0; i < 5; ++i) {
            qint64 v = 0;
            if (!in.be(v))
                return false;
            aggregates[i][k] = v;
        }
        // The first accepted version holds one spare value after the count and four after the
        // enabled byte.
        if (version == kOldestBlobVersion && !in.skip(8))
            return false;
        qint8 on = 0;
        if (!in.be(on))
            return false;
        enabledFlags[k] = on != 0 ? 1 : 0;
        if (version == kOldestBlobVersion && !in.skip(32))
            return false;
        if (version >= kBlobVersion)
            for (auto &row : extremes[k])
                for (int32_t &v : row) {
                    qint32 x = 0;
                    if (!in.be(x))
                        return false;
                    v = x;
                }
        if (!SerialReadImages(in, slotLimits[k]) || !SerialReadImages(in, results[k]) ||
            !SerialReadImages(in, detail[k]) || !SerialReadImages(in, summaries[k]))
            return false;
    }
    // Every acquisition of a whole blob holds at least the 4-byte length of its work file, so a
    // count (stored, or rebuilt from the records' numbers) beyond a quarter of the blob is
    // damage: honouring it would make the restore, every later save and every histogram walk
    // that many work files.
    const int32_t greatest = SerialGreatestAcquisition(results);
    const qint64 bound = qint64(blob.size()) / 4;
    if (acquisitions < 0 || qint64(acquisitions) > bound || qint64(greatest) > bound)
        return false;
    // A blob that ends early (a cut copy) gives null arrays for the files it no longer holds.
    QList<QByteArray> files;
    bool ended = false;
    for (qint32 a = 1; a <= acquisitions; ++a) {
        QByteArray file;
        quint32 length = 0;
        if (!ended && in.be(length)) {
            if (length != 0xFFFFFFFFu) {
                if (qint64(length) > in.left()) {
                    ended = true;
                } else {
                    file.resize(int(length));
                    in.raw(file.data(), qint64(length));
                }
            }
        } else {
            ended = true;
        }
        files.append(file);
    }
    if (ended && !TakesCutBlob())
        return false;

    m_iRefLevel_mV = ref;
    m_iBusMode = mode;
    m_iAcquisitionIdx = acquisitions;
    m_iAcquisitionIdx_Detail = details;
    m_acqMirror = acquisitions;
    m_lstLevels = levels;
    m_lstLimits = limits;
    m_lstEnabledKeys = keys;
    m_lstParamRows = rows;
    m_lstOverviewRows = overview;
    m_i64Min = aggregates[0];
    m_i64Max = aggregates[1];
    m_i64Sum = aggregates[2];
    m_i64Mean = aggregates[3];
    m_i64Count = aggregates[4];
    m_bEnabled = enabledFlags;
    m_iExtremeIdx = extremes;
    m_aLimits = std::move(slotLimits);
    m_aResults = std::move(results);
    m_aDetail = std::move(detail);
    m_aAcqSummary = std::move(summaries);
    for (int a = 1; a <= files.size(); ++a)
        if (!WriteFileRetry(WorkFilePath(a), files[a - 1], 3))
            return false;
    const int32_t stored = m_iAcquisitionIdx;
    if (stored < greatest) {
        m_iAcquisitionIdx = greatest;
        m_acqMirror = greatest;
    }
    OnBlobLoaded(version, stored, greatest);
    return true;
}
