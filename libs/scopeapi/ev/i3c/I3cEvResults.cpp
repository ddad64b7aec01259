// The I3C tests' result tables and histogram: one overview row per tested parameter with its
// aggregates recomputed from all records, one detail row per START or RESTART of the latest
// packet decode with the statistics of the matching transfer of the current acquisition, and
// a parameter's histogram over the stored acquisitions.
#include "libs/scopeapi/ev/i3c/I3cEv.h"

#include "common/scope/ScopeArithmetic.h"
#include "common/tables/ev/EvParamSpec.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <QDebug>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>

namespace {

using jx::scope::TruncToI64;

// Running minima and maxima start here and give way only to a record strictly below or above them.
constexpr int64_t kMinStart = SerialBusEV::kMinReset;
constexpr int64_t kMaxStart = SerialBusEV::kMaxReset;

const QString &None()
{
    static const QString none = QStringLiteral("---");
    return none;
}

void SetHeaders(QStandardItemModel *model, const QStringList &texts)
{
    for (int c = 0; c < texts.size(); ++c)
        model->setHeaderData(c, Qt::Horizontal, texts[c], Qt::EditRole);
}

// The lowest and highest value a record counts with: the measured value, for voltages the
// lowest and highest kept sample.
void RecordExtremes(int cls, const EV_MEAS_RESULT &r, double *a, double *b)
{
    *a = cls == 2 ? r.packetMin : r.value;
    *b = cls == 2 ? r.packetMax : r.value;
}

// Formats the low byte alone as two upper-case digits: 0x5 gives "05", 0x1A3 gives "A3".
QString Hex2(uint32_t v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

// Mode numbers whose field records GetDetailModel appends to a row's data text. Modes 10 to 13 and
// 17 are left out because their fields go to the address and command columns.
bool IsDataMode(uint32_t m)
{
    return m == 14 || m == 15 || (m >= 18 && m <= 21) || (m >= 24 && m <= 31) || (m >= 33 && m <= 38);
}

} // namespace

// Recomputes each valid parameter's aggregates from its records, then fills one row per enabled
// parameter. GetDetailModel and ReadAcquisitionRecords read the row list, minima and maxima set
// here, so this has to run before them.
QStandardItemModel *I3C_EV::GetOverviewModel()
{
    m_lstOverviewRows.clear();
    auto *model = new QStandardItemModel(m_lstParamRows.size(), 10);
    SetHeaders(model, {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Limit Min"),
                       QStringLiteral("Limit Max"), QStringLiteral("Min"), QStringLiteral("Mean"), QStringLiteral("Max"),
                       QStringLiteral("Standard Deviation"), QStringLiteral("Count"), QStringLiteral("Result")});
    // Indexed by the key's group: 0 frequency, 1 time, 2 voltage.
    const EVSpecTable specs[3] = {EVSpec_I3C_Freq(), EVSpec_I3C_Time(), EVSpec_I3C_Volt()};
    int row = 0;
    for (const EV_PARAM_KEY &key : m_lstParamRows) {
        const int c = key.group;
        if (!validSlot(c, key.param))
            continue;
        const size_t k = size_t(slot(c, key.param));
        const QList<EV_MEAS_RESULT> &R = m_aResults[k];
        // With no records the stored aggregates stay as they are. If records exist but none is
        // counted, the count becomes 0 and the value columns show dashes.
        if (!R.isEmpty()) {
            QList<int64_t> &values = m_aValues[k];
            values.clear();
            // Single values are kept only for the standard deviation. From kKeepValuesBelow
            // records on, the list stays empty and the deviation remains 0, which bounds the
            // memory used.
            const bool keep = double(R.size()) < double(kKeepValuesBelow);
            int64_t n = 0, sum = 0, lo = kMinStart, hi = kMaxStart;
            for (const EV_MEAS_RESULT &r : R) {
                // A measurement before the first START or RESTART is not counted (DDR5: it is).
                if (!m_bDdr5 && r.packet < 0)
                    continue;
                const double v = r.value;
                if (keep)
                    values.append(TruncToI64(v));
                double a = 0, b = 0;
                RecordExtremes(c, r, &a, &b);
                if (double(lo) > a)
                    lo = TruncToI64(a);
                if (b > double(hi))
                    hi = TruncToI64(b);
                // The sum returns to a whole number after each record, since sum and mean are held
                // as 64-bit integers.
                sum = TruncToI64(double(sum) + v);
                ++n;
            }
            m_i64Sum[k] = sum;
            m_i64Count[k] = n;
            if (n > 0) {
                // Integer division, so the mean loses its fraction. Values 10, 11 and 13 give sum
                // 34 and mean 11; the squared distances 1 + 0 + 4 = 5 divided by 3 give 1, so the
                // deviation is 1.
                const int64_t mean = sum / n;
                m_i64Mean[k] = mean;
                // For DDR5 the new extremes are merged with the stored ones, so the range can only
                // widen here; otherwise the records alone decide it.
                m_i64Min[k] = m_bDdr5 ? std::min(m_i64Min[k], lo) : lo;
                m_i64Max[k] = m_bDdr5 ? std::max(m_i64Max[k], hi) : hi;
                m_i64StdDev[k] = 0;
                // The squares in 128 bits: values far apart must not wrap.
                __int128 squares = 0;
                for (int64_t x : values) {
                    const __int128 d = __int128(x) - mean;
                    squares += d * d;
                }
                // The list is empty when the values were not kept; the test avoids a division by
                // zero.
                if (!values.isEmpty())
                    m_i64StdDev[k] = TruncToI64(
                        std::sqrt(double(jx::scope::Saturate(squares / __int128(values.size())))));
            }
        }
        // Tested only after the aggregates are updated, so a disabled parameter has current
        // figures but gets no row.
        if (!m_bEnabled[k])
            continue;
        // Captures row by reference, so each call writes to the row being filled at that moment.
        const auto set = [&](int column, const QVariant &v) { model->setData(model->index(row, column), v, Qt::EditRole); };
        // A bus mode outside 0 to 5 has no specification row; name and description then show
        // dashes.
        const EV_PARAM_SPEC *spec =
            m_iBusMode >= 0 && m_iBusMode <= 5 && c >= 0 && c < 3 ? specs[c].row(m_iBusMode, key.param) : nullptr;
        set(0, spec ? spec->strSymbol : None());
        set(1, spec ? spec->strDescription : None());
        const QList<EV_LIMIT_RECORD> &defs = m_aLimits[k];
        const int64_t count = m_i64Count[k];
        // Limits and verdict appear only when a definition exists and at least one record was
        // counted.
        const bool limited = !defs.isEmpty() && count != 0;
        // When a parameter has several definitions, the last one supplies the limits.
        const EV_LIMIT_RECORD D = defs.isEmpty() ? EV_LIMIT_RECORD() : defs.last();
        set(2, limited && D.minEnabled ? FormatEVValue(c, double(D.minLimit)) : None());
        set(3, limited && D.maxEnabled ? FormatEVValue(c, double(D.maxLimit)) : None());
        const bool counted = count != 0;
        set(4, counted ? FormatEVValue(c, double(m_i64Min[k])) : None());
        set(5, counted ? FormatEVValue(c, double(m_i64Mean[k])) : None());
        set(6, counted ? FormatEVValue(c, double(m_i64Max[k])) : None());
        set(7, counted ? FormatEVValue(c, double(m_i64StdDev[k])) : None());
        set(8, qlonglong(count));
        QString verdict = None();
        if (limited) {
            // A voltage row is judged by its mean, the others by their extremes.
            const int64_t low = c == 2 ? m_i64Mean[k] : m_i64Min[k];
            const int64_t high = c == 2 ? m_i64Mean[k] : m_i64Max[k];
            // Both limits are inclusive: with a minimum of 100, a low of 100 passes and 99 fails.
            // A limit that is switched off is not tested, so with both off the verdict is Pass.
            const bool fail = (D.minEnabled && low < D.minLimit) || (D.maxEnabled && high > D.maxLimit);
            verdict = fail ? QStringLiteral("Fail") : QStringLiteral("Pass");
        }
        set(9, verdict);
        // Appended together with the row advance, so index r in this list names the parameter
        // shown in row r even when others were skipped.
        m_lstOverviewRows.append(key);
        ++row;
    }
    return model;
}

// Walks the decoder's records once, opening a row at each START or RESTART and filling in address,
// command and data as their fields arrive. The row index refers to the list left by the last
// GetOverviewModel call; an index outside it gives an empty model.
QStandardItemModel *I3C_EV::GetDetailModel(int overviewRow)
{
    constexpr int kColumns = 13;
    if (overviewRow < 0 || overviewRow >= m_lstOverviewRows.size())
        return new QStandardItemModel(0, kColumns);
    const EV_PARAM_KEY key = m_lstOverviewRows[overviewRow];
    // Counts once per pass over the overview, at its first row, and before the decoder is checked,
    // so it advances even when there is nothing to show.
    if (overviewRow == 0)
        ++m_iAcquisitionIdx_Detail;
    const dso::LaDecodeHandler *decoder = m_pActiveDecoder;
    // Zero unless both the code and the position arrays exist; both are indexed by the same record
    // number below.
    const uint32_t records = decoder && decoder->GetEVPData() && decoder->GetEVPBoundary() ? decoder->GetEVPSize() : 0;
    if (!records || !validSlot(key.group, key.param))
        return new QStandardItemModel(0, kColumns);
    const uint32_t *codes = decoder->GetEVPData();
    const int64_t *positions = decoder->GetEVPBoundary();
    int packets = 0;
    // Counts the rows in advance to size the model. The condition must match the one that advances
    // the row in the main loop, or rows would be missing or left blank.
    for (uint32_t i = 0; i < records; ++i)
        if ((codes[i] & kI3cModeRecord) && ((codes[i] & kI3cLow24) == 2 || (codes[i] & kI3cLow24) == 3))
            ++packets;
    auto *model = new QStandardItemModel(packets, kColumns);
    SetHeaders(model, {QStringLiteral("Waveform No."), QStringLiteral("TimeStamp"), QStringLiteral("Status"),
                       QStringLiteral("Address"), QStringLiteral("Command"), QStringLiteral("D0-D7"),
                       QStringLiteral("Limit Min"), QStringLiteral("Limit Max"), QStringLiteral("Min"),
                       QStringLiteral("Mean"), QStringLiteral("Max"), QStringLiteral("Count"), QStringLiteral("Result")});

    const int c = key.group;
    const size_t k = size_t(slot(c, key.param));
    const QList<EV_LIMIT_RECORD> &defs = m_aLimits[k];
    const EV_LIMIT_RECORD D = defs.isEmpty() ? EV_LIMIT_RECORD() : defs.last();
    const QList<EV_MEAS_RESULT> &R = m_aResults[k];
    const int64_t period = decoder->GetSRMul();
    int row = -1;
    // Numbers the packets from 0, to be compared with the transfer stored in each measurement.
    // While it is -1 no record matches, so measurements before the first START are left out.
    int32_t transfer = -1;
    // Position of a record among the matching ones of its transfer; reset at each START or
    // RESTART.
    int32_t ordinal = 0;
    // Writes outside the model are dropped, which covers fields decoded before the first START,
    // while row is still -1.
    const auto set = [&](int column, const QVariant &v) {
        if (row >= 0 && row < packets)
            model->setData(model->index(row, column), v, Qt::EditRole);
    };
    // The statistics of the row's transfer in the current acquisition.
    const auto statistics = [&]() {
        int64_t n = 0, sum = 0, lo = kMinStart, hi = kMaxStart;
        for (const EV_MEAS_RESULT &r : R) {
            // The list also holds earlier acquisitions, whose transfer numbers start again, so
            // both numbers must match.
            if (transfer < 0 || r.packet != transfer || r.acquisition != m_iAcquisitionIdx)
                continue;
            double a = 0, b = 0;
            RecordExtremes(c, r, &a, &b);
            ExtremeIdx &e = m_iExtremeIdx[k];
            if (double(lo) > a) {
                lo = TruncToI64(a);
                // When this transfer reaches the overall minimum, its position is stored under
                // index 1; the maximum goes under index 0. Within a transfer the first record to
                // reach the value counts, but a later transfer reaching the same value replaces
                // it.
                if (lo == m_i64Min[k]) {
                    e[0][1] = m_iAcquisitionIdx;
                    e[1][1] = transfer;
                    e[2][1] = ordinal;
                }
            }
            if (b > double(hi)) {
                hi = TruncToI64(b);
                if (hi == m_i64Max[k]) {
                    e[0][0] = m_iAcquisitionIdx;
                    e[1][0] = transfer;
                    e[2][0] = ordinal;
                }
            }
            sum = TruncToI64(double(sum) + r.value);
            ++n;
            ++ordinal;
        }
        set(6, D.minEnabled ? FormatEVValue(c, double(D.minLimit)) : None());
        set(7, D.maxEnabled ? FormatEVValue(c, double(D.maxLimit)) : None());
        if (n > 0) {
            const EV_PACKET_STATS stats{lo, sum / n, hi};
            // Only transfers with measurements add an entry, so the position in this list is not a
            // row number.
            m_aAcqSummary[k].append(stats);
            set(8, FormatEVValue(c, double(stats.minimum)));
            set(9, FormatEVValue(c, double(stats.mean)));
            set(10, FormatEVValue(c, double(stats.maximum)));
            // A detail row is judged by its extremes for voltages too, unlike the overview row,
            // which uses the mean.
            const bool fail = (D.minEnabled && lo < D.minLimit) || (D.maxEnabled && hi > D.maxLimit);
            set(11, int(n));
            set(12, fail ? QStringLiteral("Fail") : QStringLiteral("Pass"));
        } else {
            // Without a measurement the limits stay visible, while results, count and verdict show
            // dashes.
            for (int column = 8; column <= 12; ++column)
                set(column, None());
        }
    };

    uint32_t mode = 1;
    QString data;
    // Data bytes collected but not yet written to the data column.
    int pending = 0;
    // Set at a START or RESTART and served at the next record, when row and transfer already name
    // the new packet.
    bool newPacket = false;
    for (uint32_t i = 0; i < records; ++i) {
        if (newPacket) {
            statistics();
            newPacket = false;
        }
        const uint32_t code = codes[i];
        if (code & kI3cModeRecord) {
            mode = code & kI3cLow24;
            if (mode == 2 || mode == 3) {
                newPacket = true;
                // The collected bytes belong to the previous packet and must be written before the
                // row advances.
                if (pending) {
                    set(5, data);
                    pending = 0;
                }
                ++transfer;
                ordinal = 0;
                ++row;
                set(0, m_bLastFreeRun ? None() : QStringLiteral("%1").arg(m_iAcquisitionIdx));
                // Positions count samples of the decoder's period.
                set(1, FormatEVValue(1, double(positions[i] * period)));
                set(2, mode == 2 ? QStringLiteral("I3C START") : QStringLiteral("RESTART"));
            } else if (mode == 4 && pending) {
                set(5, data);
                pending = 0;
            }
        } else if (code & kI3cFieldRecord) {
            const uint32_t v = code & 0xFF;
            // The low bit of an address byte is the read/write bit, so it is shifted out: 0xFC is
            // shown as 7E.
            if (mode >= 10 && mode <= 13) {
                set(3, Hex2(v >> 1));
                // A new address or command starts the data text afresh, so the column holds only
                // the bytes that followed the last one.
                data.clear();
                pending = 0;
            } else if (mode == 17) {
                set(4, Hex2(v));
                data.clear();
                pending = 0;
            } else if (IsDataMode(mode)) {
                // Bytes 0x01 and 0xA5 build the text "01 A5 ".
                data += Hex2(v) + QLatin1Char(' ');
                ++pending;
            }
        }
    }
    // Writes the data of a last packet that no further START or mode 4 record has closed.
    if (pending)
        set(5, data);
    return model;
}

// Rereads the stored acquisitions into the history and sorts one parameter's values into equal
// bins between its overall minimum and maximum. The row counts in m_lstParamRows, disabled
// parameters included, not in the overview's rows. An unknown row still returns true, with all
// bins 0.
bool I3C_EV::ReadAcquisitionRecords(int row, QList<int> *bins, int binCount, QList<double> *values, QList<bool> *flags)
{
    // The bin width is divided by this number, and one bin is the least that can hold a value.
    if (binCount < 1)
        return false;
    const bool known = row >= 0 && row < m_lstParamRows.size() &&
                       validSlot(m_lstParamRows[row].group, m_lstParamRows[row].param);
    for (QList<EV_MEAS_RESULT> &list : m_aHistory)
        list.clear();
    // Each work file holds every record up to its own acquisition: a record is taken once, from
    // the file of the acquisition it belongs to.
    for (int a = 1; known && a <= m_iAcquisitionIdx; ++a) {
        std::vector<QList<EV_MEAS_RESULT>> file(static_cast<size_t>(slotCount()));
        // An unreadable file is logged and skipped; the histogram then lacks that acquisition's
        // records.
        if (!ReadWorkFile(a, file)) {
            qWarning().noquote() << "[EV] detail read failed:" << WorkFilePath(a);
            continue;
        }
        for (size_t x = 0; x < file.size(); ++x)
            for (const EV_MEAS_RESULT &r : file[x])
                if (r.acquisition == a)
                    m_aHistory[x].append(r);
    }
    if (bins)
        bins->clear();
    if (values)
        values->clear();
    if (flags)
        flags->clear();
    std::vector<int> counts(size_t(binCount), 0);
    const size_t k = known ? size_t(slot(m_lstParamRows[row].group, m_lstParamRows[row].param)) : 0;
    const double lo = known ? double(m_i64Min[k]) : 0.0;
    // The difference is taken in 128 bits because extremes far apart could overflow 64. A range of
    // 100 to 200 in 10 bins gives a width of 10.
    const double width = known ? double(__int128(m_i64Max[k]) - m_i64Min[k]) / binCount : 0.0;
    const QList<EV_MEAS_RESULT> none;
    const QList<EV_MEAS_RESULT> &records = known ? m_aHistory[k] : none;
    for (const EV_MEAS_RESULT &r : records) {
        // With equal extremes the width is 0, and every record goes to the middle bin.
        int bin = binCount / 2;
        if (width > 0) {
            // Placed as a double first, so that no value overflows the bin's integer.
            const double place = std::trunc((r.value - lo) / width);
            // With minimum 100 and width 10, 155 falls in bin 5. The maximum 200 gives place 10,
            // one past the end, and goes to bin 9; values below the minimum go to bin 0.
            bin = place >= double(binCount) ? binCount - 1 : place > 0 ? int(place) : 0;
        }
        ++counts[size_t(bin)];
    }
    if (bins)
        for (int n : counts)
            bins->append(n);
    // Values and flags share one order: maximum, minimum, upper limit, lower limit. Without a
    // definition both lists stay empty.
    if (known && !m_aLimits[k].isEmpty()) {
        const EV_LIMIT_RECORD &D = m_aLimits[k].last();
        // No flag is set without records, not even for a limit that is switched on.
        const bool p = !records.isEmpty();
        if (values)
            *values << double(m_i64Max[k]) << double(m_i64Min[k]) << (D.maxEnabled ? double(D.maxLimit) : 0.0)
                    << (D.minEnabled ? double(D.minLimit) : 0.0);
        if (flags)
            *flags << p << p << (D.maxEnabled && p) << (D.minEnabled && p);
    }
    return true;
}
