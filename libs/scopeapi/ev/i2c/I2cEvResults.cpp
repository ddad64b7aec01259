// What the I2C test reports of its results: the counts of evaluated and failed acquisitions,
// the overview and detail tables, the occurrence records and histogram read back from the
// per-acquisition result files, the result blob of a whole run, and the clearing and trimming
// of a run's results.
#include "libs/scopeapi/ev/i2c/I2cEv.h"

#include "common/text/WholePart.h"

#include "common/stream/jXDataStream.h"
#include "common/tables/ev/EvParamSpec.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <QDataStream>
#include <QDebug>
#include <QSet>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A parameter's flat slot is group * kPerGroup + index, and the per-parameter lists and statistics
// are addressed by it. A run loaded with fewer groups uses just the leading slots, m_groupCount *
// kPerGroup of them.
constexpr int kSlots = I2C_EV::kGroups * I2C_EV::kPerGroup;

// Only the low byte is shown, padded to two upper-case digits: 0x0B gives "0B", and a whole
// decoder word loses its type bits here, so callers can pass it unmasked.
QString Hex2(uint32_t v)
{
    return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// The voltage levels and margins carry a phase's lowest and highest value; every other
// parameter's extreme is its measured value.
bool UsesPhaseExtremes(int group, int index)
{
    // Indexes 4 to 7 are the peak records, for which the walk sets value but not phaseMin and
    // phaseMax, so their value has to serve as both extremes.
    return group == 2 && (index < 4 || index > 7);
}

// The elements go out as raw memory, so the field order and size of T are part of the blob format.
// Changing such a struct changes how existing blobs are read.
template <typename T>
void WriteImages(jXDataStream &s, const QList<T> &list)
{
    s << qint32(list.size());
    for (const T &item : list)
        s.writeRawData(reinterpret_cast<const char *>(&item), int(sizeof(T)));
}

// Keys are written as two explicit 32-bit integers, group then index, instead of the memory of Key
// itself, so the blob does not depend on how Key is laid out. ReadKeys expects the same pair.
void WriteKeys(jXDataStream &s, const QList<I2C_EV::Key> &keys)
{
    s << qint32(keys.size());
    for (const I2C_EV::Key &k : keys) {
        const int32_t image[2] = {k.first, k.second};
        s.writeRawData(reinterpret_cast<const char *>(image), int(sizeof image));
    }
}

// Reads a count and that many memory images, refusing a count the bytes left cannot hold.
template <typename T>
bool ReadImages(jXDataStream &s, qint64 left, QList<T> &out)
{
    qint32 n = 0;
    s >> n;
    // The product is taken in 64 bits so that a huge count cannot wrap. With 8-byte items and 100
    // bytes, a count of 12 passes and 13 (104 bytes) is refused. LoadFromMEVFile passes the size
    // of the whole blob, so this is an upper bound; a list that still runs short is caught by the
    // read below.
    if (s.status() != jXDataStream::Ok || n < 0 || qint64(n) * qint64(sizeof(T)) > left)
        return false;
    out.clear();
    out.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        T item;
        // A short read ends the list at once. The list then holds the items read so far, so a
        // caller has to discard it on false, as the staging in LoadFromMEVFile does.
        if (s.readRawData(reinterpret_cast<char *>(&item), int(sizeof(T))) != int(sizeof(T)))
            return false;
        out.append(item);
    }
    return s.status() == jXDataStream::Ok;
}

// Reads a count and that many keys, refusing a key outside the blob's grid of `groups` groups.
bool ReadKeys(jXDataStream &s, qint64 left, int groups, QList<I2C_EV::Key> &out)
{
    // Mirrors the two integers WriteKeys puts out, which lets the keys pass through ReadImages and
    // its bound on the count.
    struct Image
    {
        int32_t group, index;
    };
    QList<Image> images;
    if (!ReadImages(s, left, images))
        return false;
    out.clear();
    for (const Image &i : images) {
        // The group is held against the blob's own group count, not the program's: group 3 is
        // refused in a blob of three groups. The slot bound then covers the index, since later
        // code uses these keys to address the per-slot arrays.
        if (i.group >= groups || I2C_EV::SlotOf(i.group, i.index) >= I2C_EV::kSlotCount)
            return false;
        out.append(I2C_EV::Key(i.group, i.index));
    }
    return true;
}

// Carries over the fields a caller needs to mark one occurrence: both channels, both positions and
// both threshold levels, with the verdict. Positions and levels keep the units of the result
// record.
EV_PARAM_RECORD ParamRecordOf(const EV_PACKET_RESULT &r)
{
    EV_PARAM_RECORD p;
    p.channelA = r.channelA;
    p.channelB = r.channelB;
    p.position1 = r.positionA;
    p.position2 = r.positionB;
    p.level1 = r.thresholdA;
    p.level2 = r.thresholdB;
    p.zero = 0;
    p.valid = 1;
    p.pass = r.pass;
    return p;
}

} // namespace

// Starts from the acquisition counter, not below 0, and raises it to the highest acquisition
// number found in the records. A counter of 3 with a record of acquisition 5 gives 5. It is a
// highest number, not a count of the distinct acquisitions that have records.
int I2C_EV::GetTestCount()
{
    int32_t count = std::max<int32_t>(0, m_iAcquisitionIdx);
    for (const QList<EV_PACKET_RESULT> &list : m_resultLists)
        for (const EV_PACKET_RESULT &r : list)
            count = std::max(count, int32_t(uint32_t(uint64_t(r.acquisition))));
    return count;
}

int I2C_EV::GetTestFailCount()
{
    // The set makes an acquisition count once however many of its records failed: three failures
    // in acquisition 2 and one in acquisition 4 give 2. Records with a negative packet number
    // belong to no packet and are left out.
    QSet<int32_t> failed;
    for (const QList<EV_PACKET_RESULT> &list : m_resultLists)
        for (const EV_PACKET_RESULT &r : list)
            if (r.packet >= 0 && r.pass == 0)
                failed.insert(int32_t(uint32_t(uint64_t(r.acquisition))));
    return failed.size();
}

void I2C_EV::ClearResult()
{
    const size_t G = size_t(m_groupCount) * kPerGroup;
    for (size_t k = 0; k < size_t(kSlots); ++k) {
        if (k < G) {
            // The empty range is inverted, with the minimum far above the maximum, as in the start
            // values of RecomputeStatistics, so that the first real value replaces both ends.
            m_statMin[k] = int64_t(1e12);
            m_statMax[k] = int64_t(-1e12);
            m_resultLists[k].clear();
            m_packetStats[k].clear();
            m_statValues[k].clear();
            // -1 marks an extreme whose place is not known; GetParamIndices returns false for it.
            m_extremeLocations[k].fill(-1);
        }
        // A count of 0 is what the overview tests to show "---" instead of numbers, so the count
        // has to be cleared along with the sums.
        m_statSum[k] = m_statMean[k] = m_statCount[k] = m_statDev[k] = 0;
    }
    m_paramEnabled.fill(0);
    m_snapshotTaken = false;
    m_iAcquisitionIdx = 0;
    m_detailViewCount = 0;
    m_acqMirror = -1;
    // The next records are this program's own: the present blob layout.
    m_resultVersion = uint64_t(kResultVersion);
    m_groupCount = kGroups;
    // Result files are found again by acquisition number alone, and the numbering has just
    // restarted. A failure is logged and not returned; the state in memory is already cleared by
    // then.
    if (!ClearTmpFiles())
        qWarning() << "[EV] ClearTmpFiles failed in I2C_EV::ClearResult";
}

// Rebuilds the slot's statistics from its records in two passes: the first takes sum, count,
// extremes and a whole-number copy of the values, the second takes the deviation from those
// copies, because it needs the finished mean.
void I2C_EV::RecomputeStatistics(size_t k)
{
    const QList<EV_PACKET_RESULT> &list = m_resultLists[k];
    const int group = int(k) / kPerGroup, index = int(k) % kPerGroup;
    m_statValues[k].clear();
    // The copies cost 8 bytes each, about 136 MB at this limit. A longer list is not copied; its
    // sum, count, mean and extremes are still computed, but its deviation is reported as 0 because
    // the value list stays empty.
    const bool collect = list.size() < 17000000;
    double sum = 0.0, lo = 1e12, hi = -1e12;
    int64_t count = 0;
    for (const EV_PACKET_RESULT &r : list) {
        const double v = r.value;
        // A value read back from a result file may be anything: it saturates, NaN as 0.
        if (collect)
            m_statValues[k].append(WholePart64(v));
        sum += v;
        ++count;
        if (UsesPhaseExtremes(group, index)) {
            lo = std::min(lo, r.phaseMin);
            hi = std::max(hi, r.phaseMax);
        } else {
            // The running extreme has to stay the first argument: when v is not a number the
            // comparison is false and std::min and std::max return their first argument, so such a
            // value leaves the extremes alone.
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    m_statSum[k] = WholePart64(sum);
    m_statCount[k] = count;
    // Whole-number division, which drops the fraction: a sum of 7 over 2 records gives 3. The test
    // on count keeps an empty list from dividing by zero.
    m_statMean[k] = count ? m_statSum[k] / count : 0;
    m_statMin[k] = WholePart64(lo);
    m_statMax[k] = WholePart64(hi);
    const QList<int64_t> &values = m_statValues[k];
    if (values.isEmpty()) {
        m_statDev[k] = 0;
    } else {
        double squares = 0.0;
        for (int64_t v : values) {
            // The deviation is taken around the whole-number mean and divides by the number of
            // values, not by one less. For 2, 4 and 6 the mean is 4, the squares sum to 8, 8 / 3
            // gives 2 in whole numbers, and the root 1.41 is stored as 1.
            const double d = double(v) - double(m_statMean[k]);
            squares += d * d;
        }
        m_statDev[k] = WholePart64(std::sqrt(double(WholePart64(squares) / int64_t(values.size()))));
    }
}

QString I2C_EV::LimitText(size_t k, bool maximum) const
{
    const QList<EV_MEASURE_DEF> &defs = m_paramDefs[k];
    if (defs.isEmpty())
        return QStringLiteral("---");
    // A slot may hold several definitions; the last one is the one in force. The overview, the
    // detail table and the histogram follow the same rule, so a change here has to be made in them
    // too.
    const EV_MEASURE_DEF &d = defs.last();
    const bool enabled = maximum ? d.maxEnabled : d.minEnabled;
    // A limit is hidden when it is switched off and also when nothing was measured, so a row
    // without results shows dashes throughout its value columns.
    if (!enabled || m_statCount[k] == 0)
        return QStringLiteral("---");
    return FormatEVValue(int(k) / kPerGroup, double(maximum ? d.maxLimit : d.minLimit));
}

// Builds one row for each enabled parameter and at the same time rebuilds m_shownRows and the
// statistics. GetDetailModel relies on both, so it has to be called after this. The returned model
// has no parent, and the caller has to delete it.
QStandardItemModel *I2C_EV::GetOverviewModel()
{
    m_shownRows.clear();
    auto *model = new QStandardItemModel(m_paramRows.size(), 10);
    const QStringList headers = {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Limit Min"),
                                 QStringLiteral("Limit Max"), QStringLiteral("Min"), QStringLiteral("Mean"),
                                 QStringLiteral("Max"), QStringLiteral("Standard Deviation"), QStringLiteral("Count"),
                                 QStringLiteral("Result")};
    model->setHorizontalHeaderLabels(headers);
    const EVSpecTable freq = EVSpec_I2C_Freq(), time = EVSpec_I2C_Time(), volt = EVSpec_I2C_Volt();
    int r = 0;
    for (const Key &key : m_paramRows) {
        const int g = key.first, p = key.second;
        // Rows can come from a loaded blob, so the key is checked before it is turned into a flat
        // slot; a bad one is passed over without taking a table row.
        if (g < 0 || g >= kGroups || p < 0 || p >= kPerGroup)
            continue;
        const size_t k = size_t(g * kPerGroup + p);
        // Only a slot with records is recomputed. A slot whose statistics were restored from a
        // blob without any records keeps the restored numbers instead of having them overwritten
        // by empty ones.
        if (!m_resultLists[k].isEmpty())
            RecomputeStatistics(k);
        if (!m_paramEnabled[k])
            continue;
        const EVSpecTable &table = g == 0 ? freq : g == 1 ? time : volt;
        // The specification tables hold one block of rows for each speed mode, 22 rows for times
        // and 16 for voltages, while frequency has one row a mode. Speed mode 2 with index 5 gives
        // time row 49 and voltage row 37.
        const int specRow = g == 0 ? m_speedMode + p : g == 1 ? m_speedMode * 22 + p : m_speedMode * 16 + p;
        QString name, description;
        // A group without a table, or a speed mode that points past its end, leaves name and
        // description empty; the measured columns are filled all the same.
        if (g < 3 && specRow >= 0 && specRow < table.rowCount) {
            name = table.rows[specRow].strSymbol;
            description = table.rows[specRow].strDescription;
        }
        // The symbols of these four time parameters carry a placeholder. With test scope 3 and
        // address 0x50 it becomes "(0x50)", otherwise "(Targets)".
        if (g == 1 && p >= 16 && p <= 19) {
            const QString target = m_testScope == 3 ? QStringLiteral("(0x%1)").arg(Hex2(m_targetAddress))
                                                    : QStringLiteral("(Targets)");
            name.replace(QLatin1String("(Target)"), target);
            description.replace(QLatin1String("(Target)"), target);
        }
        auto set = [&](int column, const QVariant &v) { model->setData(model->index(r, column), v, Qt::EditRole); };
        set(0, name);
        set(1, description);
        set(2, LimitText(k, false));
        set(3, LimitText(k, true));
        const bool counted = m_statCount[k] != 0;
        const QString none = QStringLiteral("---");
        set(4, counted ? FormatEVValue(g, double(m_statMin[k])) : none);
        set(5, counted ? FormatEVValue(g, double(m_statMean[k])) : none);
        set(6, counted ? FormatEVValue(g, double(m_statMax[k])) : none);
        set(7, counted ? FormatEVValue(g, double(m_statDev[k])) : none);
        set(8, qlonglong(m_statCount[k]));
        QString result = none;
        if (!m_paramDefs[k].isEmpty() && counted) {
            const EV_MEASURE_DEF &d = m_paramDefs[k].last();
            // The verdict comes from the lowest and highest value, so a single record outside a
            // limit fails the whole row. A value equal to the limit still passes.
            const bool fail = (d.minEnabled && m_statMin[k] < d.minLimit) || (d.maxEnabled && m_statMax[k] > d.maxLimit);
            result = fail ? QStringLiteral("Fail") : QStringLiteral("Pass");
        }
        set(9, result);
        // Appended in step with r, so that row r of the model and m_shownRows[r] name the same
        // parameter. GetDetailModel takes its argument as an index into this list.
        m_shownRows.append(key);
        ++r;
    }
    return model;
}

// Walks the active decoder's packet words, opens a row at each start condition and joins to it the
// records of the current acquisition that carry the same packet number. A row number that does not
// fit m_shownRows gives an empty table of twelve columns.
QStandardItemModel *I2C_EV::GetDetailModel(int s)
{
    if (s < 0 || s >= m_shownRows.size())
        return new QStandardItemModel(0, 12);
    const int g = m_shownRows[s].first, p = m_shownRows[s].second;
    if (g < 0 || g >= kGroups || p < 0 || p >= kPerGroup)
        return new QStandardItemModel(0, 12);
    const size_t k = size_t(g * kPerGroup + p);
    // Only the first shown row counts, so a caller that goes through all the rows once adds one
    // view and not one for each parameter.
    if (s == 0)
        ++m_detailViewCount;
    // Without a decoder, or without its words or time stamps, the count stays 0 and the result is
    // a table with headers and no rows. Words and stamps are parallel arrays that share the index
    // w.
    const uint32_t *words = m_pActiveDecoder ? m_pActiveDecoder->GetEVPData() : nullptr;
    const int64_t *stamps = m_pActiveDecoder ? m_pActiveDecoder->GetEVPBoundary() : nullptr;
    const uint32_t count = words && stamps ? m_pActiveDecoder->GetEVPSize() : 0;
    int rows = 0;
    // The start words are counted first because the model is created with its final number of
    // rows. The top four bits of a word are its type.
    for (uint32_t w = 0; w < count; ++w)
        if (words[w] >> 28 == 0xE)
            ++rows;
    auto *model = new QStandardItemModel(rows, 12);
    model->setHorizontalHeaderLabels({QStringLiteral("Waveform No."), QStringLiteral("TimeStamp"),
                                      QStringLiteral("Status"), QStringLiteral("Address"), QStringLiteral("D0-D7"),
                                      QStringLiteral("Limit Min"), QStringLiteral("Limit Max"), QStringLiteral("Min"),
                                      QStringLiteral("Mean"), QStringLiteral("Max"), QStringLiteral("Count"),
                                      QStringLiteral("Result")});
    // Words that come before the first start condition are handled with i still at -1; the range
    // test drops what they would write.
    auto set = [&](int row, int column, const QVariant &v) {
        if (row >= 0 && row < rows)
            model->setData(model->index(row, column), v, Qt::EditRole);
    };
    const QString none = QStringLiteral("---");
    const EV_MEASURE_DEF *def = m_paramDefs[k].isEmpty() ? nullptr : &m_paramDefs[k].last();
    auto limit = [&](bool maximum) {
        if (!def || !(maximum ? def->maxEnabled : def->minEnabled))
            return none;
        return FormatEVValue(g, double(maximum ? def->maxLimit : def->minLimit));
    };
    // i is the table row and packet number, -1 until a start word is met. D gathers the data bytes
    // of the current packet, and nD tells how many of them have not yet been written to the table.
    int i = -1, nD = 0;
    QString A, D;
    for (uint32_t w = 0; w < count; ++w) {
        const uint32_t word = words[w];
        switch (word >> 28) {
        case 0xE: {
            // A packet that ended without a word of type 0x8 still has bytes pending. They have to
            // be written before i moves on, or they would land in the next packet's row.
            if (nD > 0) {
                set(i, 4, D);
                nD = 0;
            }
            ++i;
            const QString status = (word & 1) ? QStringLiteral("RESTART") : QStringLiteral("START");
            A = status;
            set(i, 0, QString::number(m_iAcquisitionIdx));
            set(i, 1, FormatEVValue(1, double(stamps[w]) * double(m_samplePeriodPs)));
            set(i, 2, status);
            double lo = 1e12, hi = -1e12, sum = 0.0;
            int n = 0, o = 0;
            for (const EV_PACKET_RESULT &r : m_resultLists[k]) {
                // The lists hold the records of the whole run, so both the packet and the
                // acquisition have to match.
                if (r.packet != i || r.acquisition != m_iAcquisitionIdx)
                    continue;
                const double rl = UsesPhaseExtremes(g, p) ? r.phaseMin : r.value;
                const double rh = UsesPhaseExtremes(g, p) ? r.phaseMax : r.value;
                if (rl < lo) {
                    lo = rl;
                    // If this packet holds the overall minimum, its place is noted: elements 1, 3
                    // and 5 take acquisition, packet and occurrence for the minimum, elements 0, 2
                    // and 4 the same for the maximum. This depends on the statistics
                    // GetOverviewModel has just computed. Since o advances with each matching
                    // record, it is the occurrence within the packet.
                    if (WholePart64(lo) == m_statMin[k])
                        m_extremeLocations[k][1] = m_iAcquisitionIdx, m_extremeLocations[k][3] = i,
                        m_extremeLocations[k][5] = o;
                }
                if (rh > hi) {
                    hi = rh;
                    if (WholePart64(hi) == m_statMax[k])
                        m_extremeLocations[k][0] = m_iAcquisitionIdx, m_extremeLocations[k][2] = i,
                        m_extremeLocations[k][4] = o;
                }
                sum += r.value;
                ++n;
                ++o;
            }
            set(i, 5, limit(false));
            set(i, 6, limit(true));
            if (n > 0) {
                PacketStat st;
                st.minimum = WholePart64(lo);
                st.mean = WholePart64(sum / n);
                st.maximum = WholePart64(hi);
                m_packetStats[k].append(st);
                set(i, 7, FormatEVValue(g, lo));
                set(i, 8, FormatEVValue(g, sum / n));
                set(i, 9, FormatEVValue(g, hi));
                set(i, 10, n);
                // Judged from the packet's own lowest and highest value rather than its mean.
                // Without a definition there is no limit to break, and the row reads "Pass".
                const bool fail = def && ((def->minEnabled && double(def->minLimit) > lo) ||
                                          (def->maxEnabled && double(def->maxLimit) < hi));
                set(i, 11, fail ? QStringLiteral("Fail") : QStringLiteral("Pass"));
            } else {
                // A packet in which this parameter was not measured keeps its row, with dashes
                // from the minimum to the result column.
                for (int c = 7; c <= 11; ++c)
                    set(i, c, none);
            }
            break;
        }
        case 0x5: case 0x6: case 0x7: case 0xD:
            // The address takes the place of the status text put into A at the start word, and
            // data gathered before it is dropped, so that the data column begins after the latest
            // address.
            A = Hex2(word);
            D.clear();
            nD = 0;
            break;
        case 0xC:
            // The direction follows the address word, so the cell is written here, when the text
            // is complete: address byte 3A with the low bit set gives "3A(Rd)".
            A += (word & 1) ? QStringLiteral("(Rd)") : QStringLiteral("(Wr)");
            set(i, 3, A);
            break;
        case 0x9: case 0xA:
            D += Hex2(word) + QLatin1Char(' ');
            ++nD;
            break;
        case 0x8:
            if (nD > 0) {
                set(i, 4, D);
                // Clearing the counter marks the bytes as written, so the next start word and the
                // end of the loop do not write them a second time.
                nD = 0;
            }
            break;
        default:
            break;
        }
    }
    // The words may end in the middle of a packet; its bytes are written here.
    if (nD > 0)
        set(i, 4, D);
    return model;
}

// Reads back the layout of SerializeResultLists: the size of each slot's list first, then the
// records in slot order, each behind its length word. Records are appended, so the caller has to
// pass empty lists, and after false the lists may be partly filled.
bool I2C_EV::ReadResultFile(int acquisition, std::array<QList<EV_PACKET_RESULT>, kSlots> &lists) const
{
    QByteArray bytes;
    if (!ReadFileRetry(AcquisitionFilePath(acquisition), bytes, 3))
        return false;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    // The number of sizes to read follows the run's own group count, because the files of a run
    // with three groups hold only that many lists.
    const int G = m_groupCount;
    QVector<int32_t> sizes(G * kPerGroup);
    for (int32_t &n : sizes)
        in >> n;
    if (in.status() != QDataStream::Ok)
        return false;
    for (int k = 0; k < G * kPerGroup; ++k) {
        // Every record takes at least its length word: a size beyond the bytes left is damage.
        if (sizes[k] < 0 || qint64(sizes[k]) * 4 > qint64(bytes.size()))
            return false;
        for (int32_t x = 0; x < sizes[k]; ++x) {
            uint32_t length = 0;
            in >> length;
            // The length is checked before a buffer of that size is made, so a damaged length word
            // cannot ask for more memory than the file itself has bytes.
            if (in.status() != QDataStream::Ok || qint64(length) > qint64(bytes.size()))
                return false;
            QByteArray record(int(length), '\0');
            if (length && in.readRawData(record.data(), int(length)) != int(length))
                return false;
            EV_PACKET_RESULT r;
            // A record shorter than the present struct fills just its leading fields, and a longer
            // one loses its tail. This works as long as new fields are added at the end of the
            // struct.
            std::memcpy(&r, record.constData(), std::min<size_t>(sizeof r, size_t(length)));
            lists[size_t(k)].append(r);
        }
    }
    return in.status() == QDataStream::Ok;
}

// Looks up one parameter's occurrences in the result file of the given acquisition, not in the
// lists in memory. It returns false for a bad row, an unreadable file and also when no record
// matches.
bool I2C_EV::GetParamRecords(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *out)
{
    if (row < 0 || row >= m_paramRows.size() || !out)
        return false;
    const size_t k = SlotOf(m_paramRows[row].first, m_paramRows[row].second);
    if (k >= size_t(kSlots))
        return false;
    // ReadResultFile appends, so the lists are emptied first. SaveToMEVFile stores these lists as
    // well, so the latest lookup becomes part of a saved run.
    for (int x = 0; x < m_groupCount * kPerGroup; ++x)
        m_detailRecords[size_t(x)].clear();
    if (!ReadResultFile(acquisition, m_detailRecords))
        return false;
    // Emptied only after the file was read, so a failed read leaves the caller's list as it was.
    out->clear();
    const uint64_t v = m_resultVersion;
    // Blobs of the versions from 20250917 to before 20260519 counted packets from 1.
    const bool fromOne = v >= 20250917 && v < 20260519;
    for (const EV_PACKET_RESULT &r : m_detailRecords[k]) {
        if (r.acquisition != acquisition)
            continue;
        // In the versions that count from 1 a request for packet 0 matches stored number 1. In the
        // others the numbers match directly, and -1 asks for every packet of the acquisition.
        if (fromOne ? r.packet == packet + 1 : (r.packet == packet || packet == -1))
            out->append(ParamRecordOf(r));
    }
    return !out->isEmpty();
}

// Tells where a parameter's maximum (which 0) or minimum (which 1) occurred, as noted by
// GetDetailModel or restored from a blob. Each output pointer may be null, and a bad row or a bad
// selector sets the outputs to -1.
bool I2C_EV::GetParamIndices(int which, int row, int *acquisition, int *packet, int *occurrence)
{
    auto put = [](int *to, int v) {
        if (to)
            *to = v;
    };
    if (row < 0 || row >= m_paramRows.size() || (which != 0 && which != 1)) {
        put(acquisition, -1);
        put(packet, -1);
        put(occurrence, -1);
        return false;
    }
    const size_t k = SlotOf(m_paramRows[row].first, m_paramRows[row].second);
    if (k >= size_t(kSlots)) {
        put(acquisition, -1);
        put(packet, -1);
        put(occurrence, -1);
        return false;
    }
    const auto &e = m_extremeLocations[k];
    const int a = e[size_t(which)];
    int p = e[size_t(2 + which)];
    // Brings the packet number of a blob that counts from 1 to the numbering from 0: stored 4
    // becomes 3. An unknown -1 becomes -2, which is still negative and still gives false below.
    if (m_resultVersion >= 20250917 && m_resultVersion < 20260519)
        p -= 1;
    const int o = e[size_t(4 + which)];
    put(acquisition, a);
    put(packet, p);
    put(occurrence, o);
    return a >= 0 && p >= 0 && o >= 0;
}

// Builds a histogram of one parameter over the run from the result files. The bin edges come from
// m_statMin and m_statMax, so the statistics have to be current when this is called.
bool I2C_EV::ReadAcquisitionRecords(int row, QList<int> *bins, int N, QList<double> *values, QList<bool> *flags)
{
    if (N < 1 || row < 0 || row >= m_paramRows.size())
        return false;
    const size_t k = SlotOf(m_paramRows[row].first, m_paramRows[row].second);
    if (k >= size_t(kSlots))
        return false;
    for (int x = 0; x < m_groupCount * kPerGroup; ++x)
        m_histogramRecords[size_t(x)].clear();
    for (int a = 1; a <= m_iAcquisitionIdx; ++a) {
        // Fresh lists for each file, because ReadResultFile appends and a failed read may leave
        // some records behind. A file that cannot be read is logged, and the histogram is built
        // from the rest.
        std::array<QList<EV_PACKET_RESULT>, kSlots> lists;
        if (!ReadResultFile(a, lists)) {
            qWarning().noquote() << "[EV] detail read failed:" << AcquisitionFilePath(a);
            continue;
        }
        // The files are cumulative: file a adds only the records of acquisition a.
        for (int x = 0; x < m_groupCount * kPerGroup; ++x)
            for (const EV_PACKET_RESULT &r : lists[size_t(x)])
                if (r.acquisition == a)
                    m_histogramRecords[size_t(x)].append(r);
    }
    QVector<int> counts(N, 0);
    // Restored statistics may lie anywhere in 64 bits: their span is taken as a double.
    const double width = (double(m_statMax[k]) - double(m_statMin[k])) / N;
    for (const EV_PACKET_RESULT &r : m_histogramRecords[k]) {
        // With no width, as when all values are equal, there is no scale to place them on, and the
        // records go to the middle bin: bin 5 of 10.
        int bin = N / 2;
        if (width > 0) {
            // A restored value outside the statistics' range, or not a number, counts in the
            // nearest end bin.
            const double at = (r.value - double(m_statMin[k])) / width;
            // With a range of 100 to 200 and 10 bins the width is 10: 157 gives 5.7 and bin 5, and
            // 200 gives 10.0 and the last bin, 9. The comparisons come before the conversion
            // because a double outside the range of int must not be converted; one that is not a
            // number fails both tests and lands in bin 0.
            bin = at >= double(N - 1) ? N - 1 : at > 0 ? int(at) : 0;
        }
        counts[bin] += 1;
    }
    if (bins) {
        bins->clear();
        for (int c : counts)
            bins->append(c);
    }
    if (values)
        values->clear();
    if (flags)
        flags->clear();
    if (!m_paramDefs[k].isEmpty()) {
        const EV_MEASURE_DEF &L = m_paramDefs[k].last();
        // The order is maximum, minimum, upper limit, lower limit, and the flags tell in the same
        // order which of them are to be used. A limit that is switched off is given as 0.0 with a
        // false flag. Without a definition both lists stay empty.
        const bool h = !m_histogramRecords[k].isEmpty();
        if (values)
            *values << double(m_statMax[k]) << double(m_statMin[k]) << (L.maxEnabled ? double(L.maxLimit) : 0.0)
                    << (L.minEnabled ? double(L.minLimit) : 0.0);
        if (flags)
            *flags << h << h << (L.maxEnabled && h) << (L.minEnabled && h);
    }
    return true;
}

// Writes the run as one blob: a header, the definition and key lists, the slots and then the
// result files. LoadFromMEVFile reads the fields in exactly this order, so any change has to be
// made in both and tied to a version.
QByteArray I2C_EV::SaveToMEVFile()
{
    // A run loaded from an older blob is saved in that blob's layout and version (its group
    // count, its packet numbering and its result files' layout belong together); a run of this
    // program in the present one.
    const uint64_t version = m_resultVersion;
    QByteArray out;
    jXDataStream s(&out, QIODevice::WriteOnly);
    s << kResultTag << qint64(version) << qint32(m_workingVoltageMv) << qint32(m_workingVoltageMv)
      << qint32(m_speedMode) << qint32(m_iAcquisitionIdx) << qint32(m_detailViewCount);
    WriteImages(s, m_thresholdLevels);
    WriteImages(s, m_measureDefs);
    WriteKeys(s, m_enabledKeys);
    WriteKeys(s, m_paramRows);
    WriteKeys(s, m_shownRows);
    for (size_t k = 0; k < size_t(m_groupCount) * kPerGroup; ++k) {
        s << qint64(m_statMin[k]) << qint64(m_statMax[k]) << qint64(m_statSum[k]) << qint64(m_statMean[k])
          << qint64(m_statCount[k]);
        // Blobs of version 20230201 have one extra 64-bit word before the enabled flag and four
        // after it. The loader skips them, so zeros serve to keep the following fields in place.
        if (version == 20230201)
            s << qint64(0);
        s << qint8(m_paramEnabled[k]);
        if (version == 20230201)
            s << qint64(0) << qint64(0) << qint64(0) << qint64(0);
        if (version >= 20230320)
            for (int32_t v : m_extremeLocations[k])
                s << qint32(v);
        WriteImages(s, m_paramDefs[k]);
        WriteImages(s, m_resultLists[k]);
        WriteImages(s, m_detailRecords[k]);
        WriteImages(s, m_packetStats[k]);
    }
    // The files follow in acquisition order without a number of their own. One that cannot be read
    // is stored as an empty array, so that the later ones keep their position.
    for (int a = 1; a <= m_iAcquisitionIdx; ++a) {
        QByteArray file;
        if (!ReadFileRetry(AcquisitionFilePath(a), file, 3))
            file = QByteArray();
        s << file;
    }
    s.finish();
    return out;
}

bool I2C_EV::LoadFromMEVFile(const QByteArray &blob)
{
    QByteArray bytes = blob;
    jXDataStream s(&bytes, QIODevice::ReadOnly);
    qint32 tag = 0;
    qint64 version = 0;
    s >> tag >> version;
    if (s.status() != jXDataStream::Ok || tag != kResultTag || version < 20230201 || version > kResultVersion)
        return false;
    // The group count is not stored; it follows from the version, 4 groups from 20250917 on and 3
    // before. ReadKeys and the slot loop below both depend on it.
    const int G = version >= 20250917 ? 4 : 3;
    const qint64 total = bytes.size();
    qint32 mv = 0, speed = 0, acq = 0, views = 0;
    // The voltage stands twice in the header, and the second reading replaces the first.
    s >> mv >> mv >> speed >> acq >> views;
    // A header with an acquisition count of 0 takes the view count in its place, and this number
    // then decides how many result files are read below.
    if (acq == 0)
        acq = views;

    // Everything is read into staging first: a damaged blob changes nothing.
    QList<int32_t> thresholds;
    QList<EV_MEASURE_DEF> defs;
    QList<Key> enabled, rows, shown;
    if (!ReadImages(s, total, thresholds) || !ReadImages(s, total, defs) || !ReadKeys(s, total, G, enabled) ||
        !ReadKeys(s, total, G, rows) || !ReadKeys(s, total, G, shown))
        return false;
    // Staging for one slot. The five statistics are minimum, maximum, sum, mean and count, in the
    // order SaveToMEVFile writes them; the deviation is not stored.
    struct Slot
    {
        qint64 stats[5] = {};
        qint8 enabled = 0;
        bool hasExtremes = false;
        std::array<int32_t, 6> extremes{};
        QList<EV_MEASURE_DEF> defs;
        QList<EV_PACKET_RESULT> results, details;
        QList<PacketStat> packets;
    };
    std::vector<Slot> staged(size_t(G) * kPerGroup);
    for (Slot &slot : staged) {
        for (qint64 &v : slot.stats)
            s >> v;
        qint64 spare = 0;
        if (version == 20230201)
            s >> spare;
        s >> slot.enabled;
        if (version == 20230201)
            s >> spare >> spare >> spare >> spare;
        if (version >= 20230320) {
            slot.hasExtremes = true;
            for (int32_t &v : slot.extremes) {
                qint32 x = 0;
                s >> x;
                v = x;
            }
        }
        if (s.status() != jXDataStream::Ok || !ReadImages(s, total, slot.defs) || !ReadImages(s, total, slot.results) ||
            !ReadImages(s, total, slot.details) || !ReadImages(s, total, slot.packets))
            return false;
    }
    // Each saved file takes at least its length word.
    if (acq < 0 || qint64(acq) * 4 > total)
        return false;
    // A record of an acquisition no run reaches is damage, not a stale count to rebuild from:
    // the rebuilt count would make every later save and histogram walk that many work files.
    for (const Slot &slot : staged)
        for (const EV_PACKET_RESULT &r : slot.results)
            if (r.acquisition > kMostAcquisitionsOfARun)
                return false;
    QList<QByteArray> files;
    for (qint32 a = 1; a <= acq; ++a) {
        QByteArray file;
        s >> file;
        if (s.status() != jXDataStream::Ok)
            return false;
        files.append(file);
    }

    // From here on the staged data replaces the run. Version and group count are taken over
    // together, because ReadResultFile and SaveToMEVFile choose the layout of files and blob by
    // them.
    m_resultVersion = uint64_t(version);
    m_groupCount = G;
    m_workingVoltageMv = mv;
    m_speedMode = speed;
    m_iAcquisitionIdx = acq;
    m_detailViewCount = views;
    m_acqMirror = acq;
    m_thresholdLevels = thresholds;
    m_measureDefs = defs;
    m_enabledKeys = enabled;
    m_paramRows = rows;
    m_shownRows = shown;
    for (size_t k = 0; k < staged.size(); ++k) {
        Slot &slot = staged[k];
        m_statMin[k] = slot.stats[0];
        m_statMax[k] = slot.stats[1];
        m_statSum[k] = slot.stats[2];
        m_statMean[k] = slot.stats[3];
        m_statCount[k] = slot.stats[4];
        m_paramEnabled[k] = uint8_t(slot.enabled);
        if (slot.hasExtremes)
            m_extremeLocations[k] = slot.extremes;
        m_paramDefs[k] = slot.defs;
        m_resultLists[k] = slot.results;
        m_detailRecords[k] = slot.details;
        m_packetStats[k] = slot.packets;
    }
    // The result files go back to the work folder under their numbers from 1, because
    // GetParamRecords and the histogram read from there and not from the blob.
    for (int a = 1; a <= files.size(); ++a)
        if (!WriteFileRetry(AcquisitionFilePath(a), files[a - 1], 3))
            return false;

    // The records can reach further than the saved count. With a count of 3 and a record of
    // acquisition 5 the count becomes 5; the readers log and pass over the numbers for which no
    // file exists.
    int64_t e = -1;
    for (size_t k = 0; k < staged.size(); ++k)
        for (const EV_PACKET_RESULT &r : m_resultLists[k])
            e = std::max<int64_t>(e, r.acquisition);
    if (e > m_iAcquisitionIdx) {
        qWarning().nospace() << "[I2C_EV::LoadFromMEVFile] REPAIR: entries contain" << " iAcqIdx=" << e
                             << " > saved m_iAcquisitionIdx=" << m_iAcquisitionIdx << " -> rebuilding count from data";
        m_iAcquisitionIdx = int32_t(e);
        m_acqMirror = int32_t(e);
    }
    return true;
}

// Drops the acquisitions after number n from the run in memory. A negative n is refused with a
// warning, and an n at or above the present count changes nothing.
void I2C_EV::TrimToAcqCount(int n)
{
    if (n < 0) {
        qWarning() << "[I2C_EV::TrimToAcqCount] iVisibleCount < 0, skipping";
        return;
    }
    if (n >= m_iAcquisitionIdx)
        return;
    for (size_t k = 0; k < size_t(m_groupCount) * kPerGroup; ++k)
        for (QList<EV_PACKET_RESULT> *list : {&m_resultLists[k], &m_detailRecords[k], &m_histogramRecords[k]})
            for (int x = list->size() - 1; x >= 0; --x)
                if ((*list)[x].acquisition > n)
                    list->removeAt(x);
    m_iAcquisitionIdx = n;
    // Columns 0 and 1 are the maximum and the minimum, treated apart. With n = 3 and the maximum
    // in acquisition 5, elements 0, 2 and 4 become -1 while a minimum found in acquisition 2 keeps
    // its place.
    for (auto &e : m_extremeLocations)
        for (int j = 0; j < 2; ++j)
            if (e[size_t(j)] > n)
                e[size_t(j)] = e[size_t(2 + j)] = e[size_t(4 + j)] = -1;
    // The statistics still describe the longer run at this point; GetOverviewModel computes them
    // again from the records that are left.
    ResetDerivedAggregates();
}

// Clears what is computed from the records but leaves the records themselves. With m_shownRows
// empty, GetDetailModel returns empty tables until GetOverviewModel has been called again.
void I2C_EV::ResetDerivedAggregates()
{
    for (size_t k = 0; k < size_t(m_groupCount) * kPerGroup; ++k) {
        m_packetStats[k].clear();
        m_statMin[k] = int64_t(1e12);
        m_statMax[k] = int64_t(-1e12);
        m_statSum[k] = m_statMean[k] = m_statCount[k] = m_statDev[k] = 0;
        m_statValues[k].clear();
    }
    m_detailViewCount = 0;
    m_shownRows.clear();
}
