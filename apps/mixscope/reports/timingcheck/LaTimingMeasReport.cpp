/*
 * Turns a timing-check configuration into measurement requests and the measured values into pass
 * or fail marks. Settings pass through three steps: a Load method parses them into
 * m_loadedSections, SelectSections picks the mode and drops the other mode's rows, and ApplyConfig
 * builds m_checks and arms the timer. When the timer fires, StartCalcThread makes one record per
 * check and starts a worker, whose Done signal brings the records to onCalcFinished for judging.
 * Checks, records and marks are matched by row number alone, so their order must stay the same.
 * The computed flag of a check decides whether the next run measures it again.
 */
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"

#include "core/data/CaptureLists.h"
#include "core/measure/LA_RUNTIME_MEAS_VAR.h"
#include "core/measure/LaMeasThread.h"
#include "apps/mixscope/reports/LaMeasDataSource.h"
#include "apps/mixscope/services/dialogs/TimingFuncSelDlg.h"
#include "core/seams/ModalDialogs.h"

#include <QRegularExpression>

#include <cstring>

namespace {

constexpr int kSectionChannel = 4;
constexpr int kSectionTrigger = 5;
constexpr int kSectionTimingCheck = 6;
constexpr int kSectionRangeStart = 12;
constexpr int kSectionRangeEnd = 13;

// Two label records are the same when every byte but the channel pointer is, and the channel
// lists hold the same channels.
bool SameLabel(const CHINFO &a, const CHINFO &b)
{
    const auto *pa = reinterpret_cast<const uint8_t *>(&a), *pb = reinterpret_cast<const uint8_t *>(&b);
    if (std::memcmp(pa, pb, offsetof(CHINFO, piChannel)) != 0 ||
        std::memcmp(pa + offsetof(CHINFO, uiColor), pb + offsetof(CHINFO, uiColor),
                    sizeof(CHINFO) - offsetof(CHINFO, uiColor)) != 0)
        return false;
    for (int32_t i = 0; i < a.iChCount; ++i)
        if (a.Channel(i) != b.Channel(i))
            return false;
    return true;
}

// A rule value: its mode and level, or -1 and 0 when the cell is empty.
void ReadRule(const QVariant &cell, int32_t *mode, double *level)
{
    int m = 0;
    double v = 0;
    if (DecodeRule(cell, &m, &v)) {
        *mode = m;
        *level = v;
    } else {
        *mode = -1;
        *level = 0;
    }
}

bool IsEmpty(const QVariant &v)
{
    // A numeric 0 is not empty, so a limit of 0 still counts as given.
    return !v.isValid() || v.isNull() || (v.type() == QVariant::String && v.toString().isEmpty());
}

} // namespace

LaTimingMeasReport::LaTimingMeasReport(QObject *parent) : QAbstractTableModel(parent)
{
    // Single shot, and start() on a running timer begins the delay anew, so a burst of changes
    // ends in one calculation.
    m_recalcTimer.setSingleShot(true);
    connect(&m_recalcTimer, &QTimer::timeout, this, &LaTimingMeasReport::StartCalcThread);
}

LaTimingMeasReport::~LaTimingMeasReport()
{
    // A running worker keeps its array and frees nothing of ours; stop it.
    emit sigForceStop();
    FreeResults();
}

void LaTimingMeasReport::FreeResults()
{
    // Pointer and count are reset together, because readers test either one before they index the
    // records.
    DeleteMeasRecords(m_pResults);
    m_pResults = nullptr;
    m_iResultCount = 0;
}

int LaTimingMeasReport::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_checks.size());
}

int LaTimingMeasReport::columnCount(const QModelIndex &parent) const
{
    // Both modes show two columns more than the 9 or 11 cells that ApplyConfig reads from a row of
    // the configuration.
    return parent.isValid() ? 0 : m_fHwStrapMode ? 11 : 13;
}

const LA_RUNTIME_MEAS_VAR *LaTimingMeasReport::Results(int *count) const
{
    // The model keeps ownership, and the next onCalcFinished or ApplyConfig may delete the array.
    // After RegisterCapture the pointer can still be set while the count is 0, so callers must go
    // by the count.
    if (count)
        *count = m_iResultCount;
    return m_pResults;
}

void LaTimingMeasReport::SetDataSource(CaptureLists *lists, LaMeasDataSource *source)
{
    // Both pointers are borrowed and must outlive their use here. No calculation is started; the
    // checks are only marked for the next one.
    m_pLists = lists;
    m_pSource = source;
    MarkAllUncomputed();
}

void LaTimingMeasReport::SetLabels(LPCHINFO labels, int count, const CURSOR_INFO *cursors)
{
    // The label array and the cursors are kept by pointer, not copied, so the caller must keep
    // them alive until the next call.
    m_pLabels = labels;
    m_iLabelCount = labels ? count : 0;
    m_pCursors = cursors;
    // The comparison is with the snapshot StartCalcThread took, not with the previous call, so
    // results stay valid only for the state they were measured in. Without cursors it never counts
    // as the same and a recalculation follows.
    bool same = m_pCalcCursors && int(m_calcLabels.size()) == m_iLabelCount &&
                (cursors ? std::memcmp(cursors, m_pCalcCursors.get(), sizeof(CURSOR_INFO)) == 0 : false);
    for (int i = 0; same && i < m_iLabelCount; ++i)
        same = SameLabel(labels[i], m_calcLabels[size_t(i)]);
    if (same)
        return;
    MarkAllUncomputed();
    m_recalcTimer.start(kRecalcDelayMs);
}

void LaTimingMeasReport::StartCalcTimer()
{
    m_recalcTimer.start(kRecalcDelayMs);
}

void LaTimingMeasReport::MarkAllUncomputed()
{
    // A cleared flag makes StartCalcThread build a fresh request for the row instead of copying
    // its old record.
    for (TimingCheckItem &c : m_checks)
        c.computed = false;
}

void LaTimingMeasReport::RegisterCapture(bool newCapture, const QString &serialNumber, const QString &modelName)
{
    if (!newCapture)
        return;
    m_recalcTimer.stop();
    // A count of 0 keeps StartCalcThread from carrying over records of the previous capture, even
    // for checks still flagged as computed. The array itself stays until onCalcFinished or
    // FreeResults deletes it.
    m_iResultCount = 0;
    m_fCalculating = false;
    const auto add = [](QString &list, const QString &name) {
        if (list.isEmpty())
            list = name;
        else if (!list.split(QStringLiteral("; ")).contains(name))
            list += QStringLiteral("; ") + name;
    };
    add(m_strSerialNumbers, serialNumber);
    add(m_strModelNames, modelName);
    emit sigForceStop();
}

bool LaTimingMeasReport::LoadConfigFile(const QString &path, QString *errorText)
{
    if (path.isEmpty())
        return false;
    QList<SettingSection> sections;
    QString message;
    if (!ReadSettingsFile(path, sections, &message)) {
        if (errorText)
            *errorText = message;
        return false;
    }
    // Replaced only after a successful read, so a failed load leaves the earlier sections in
    // place. The table itself does not change before ApplyConfig.
    m_loadedSections = sections;
    if (errorText)
        errorText->clear();
    // The backslash is tried only when there is no slash. With neither, cut is -1 and mid(0)
    // returns the whole path.
    int cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        cut = path.lastIndexOf(QLatin1Char('\\'));
    m_strConfigFileName = path.mid(cut + 1);
    return true;
}

bool LaTimingMeasReport::LoadConfigJson(const QByteArray &json, QString *errorText)
{
    if (json.isEmpty())
        return false;
    QList<SettingSection> sections;
    if (!ReadSettingsJson(json, sections)) {
        // There is no message for bad JSON, so the caller has to go by the return value.
        if (errorText)
            errorText->clear();
        return false;
    }
    m_loadedSections = sections;
    if (errorText)
        errorText->clear();
    m_strConfigFileName = QStringLiteral("TimingCheckFile");
    return true;
}

QList<SettingSection> LaTimingMeasReport::SelectSections(bool interactive)
{
    // Only the interactive call may change the mode; otherwise the current mode filters the
    // sections. An empty list means that there is no usable table or that the dialog was
    // cancelled, and in both cases the mode stays as it was.
    if (interactive) {
        bool timing = false, strap = false;
        for (const SettingSection &s : m_loadedSections) {
            timing |= s.entryId == kSectionTimingCheck;
            strap |= s.entryId == kSectionHwStrap;
        }
        if (!timing && !strap)
            return {};
        if (timing && strap) {
            TimingFuncSelDlg dialog(!m_fHwStrapMode);
            if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
                return {};
            m_fHwStrapMode = !dialog.timingCheckSelected();
        } else {
            // With a single table in the file there is nothing to ask: the mode follows the table.
            m_fHwStrapMode = strap;
        }
    }
    QList<SettingSection> out;
    for (const SettingSection &s : m_loadedSections) {
        if ((s.entryId == kSectionHwStrap && !m_fHwStrapMode) || (s.entryId == kSectionTimingCheck && m_fHwStrapMode))
            continue;
        if (s.entryId != kSectionChannel && s.entryId != kSectionTrigger) {
            out << s;
            continue;
        }
        // Rows for the other mode's function go; rows for both, or without one, stay.
        const int columns = std::max(1, s.valuesPerItem);
        SettingSection kept;
        kept.entryId = s.entryId;
        kept.valuesPerItem = s.valuesPerItem;
        // A short last row is kept too: 7 values in rows of 3 give two full rows and one of a
        // single cell, which has no function cell and so passes the filter.
        for (int r = 0; r * columns < s.values.size(); ++r) {
            const QList<QVariant> row = s.values.mid(r * columns, columns);
            if (row.size() >= 3 && !IsEmpty(row[2])) {
                const int function = row[2].toInt();
                if ((function == 0 && m_fHwStrapMode) || (function == 1 && !m_fHwStrapMode))
                    continue;
            }
            kept.values << row;
        }
        if (!kept.values.isEmpty())
            out << kept;
    }
    return out;
}

bool LaTimingMeasReport::ApplyConfig(const QList<SettingSection> &sections, int *errorCode, const QString &fileName)
{
    // Name and sections are stored before the table is looked up, so they change even when the
    // current mode has no table; the checks then stay as they are and the call succeeds. On a
    // false return errorCode holds 6 or 7 and must not be null; on success it is not written.
    m_strConfigFileName = fileName;
    m_appliedSections = sections;
    const SettingSection *timing = nullptr, *strap = nullptr, *rangeStart = nullptr, *rangeEnd = nullptr;
    for (const SettingSection &s : sections) {
        if (s.entryId == kSectionTimingCheck)
            timing = &s;
        else if (s.entryId == kSectionHwStrap)
            strap = &s;
        else if (s.entryId == kSectionRangeStart && !s.values.isEmpty())
            rangeStart = &s;
        else if (s.entryId == kSectionRangeEnd && !s.values.isEmpty())
            rangeEnd = &s;
    }
    const SettingSection *table = m_fHwStrapMode ? strap : timing;
    if (!table)
        return true;
    beginResetModel();
    FreeResults();
    m_checks.clear();
    const int columns = m_fHwStrapMode ? 9 : 11;
    const int stride = std::max(1, table->valuesPerItem);
    // Whole rows only: 25 values at a stride of 11 give 2 rows, and the last 3 values are ignored.
    m_iConfigRowCount = int(table->values.size()) / stride;
    const auto cursor = [](const SettingSection *s) {
        // 0 means no cursor, and StartCalcThread then uses the capture's own start or end. Codes
        // from 256 up are treated the same way.
        const int code = s ? s->values[0].toInt() : 0;
        return code < 256 ? code : 0;
    };
    bool ok = true;
    for (int r = 0; r < m_iConfigRowCount && ok; ++r) {
        QList<QVariant> v = table->values.mid(r * stride, stride);
        // Shorter rows are padded with invalid cells, so the fixed indexes below stay in range
        // whatever the stride is.
        while (v.size() < columns)
            v << QVariant();
        TimingCheckItem c;
        if (m_fHwStrapMode) {
            c.labelA = v[1].toString();
            c.labelB = v[2].toString();
            const int e = v[3].toInt();
            if (e > 5 || e < 0) {
                *errorCode = 7;
                // Leaves the loop instead of returning, because endResetModel must still run to
                // match beginResetModel. The rows before the bad one stay in the table, and no
                // calculation is started.
                ok = false;
                break;
            }
            c.type = kSampleEdgeBase + e;
            // In strap mode minLimit holds the design value, a whole number that onCalcFinished
            // compares for equality.
            c.minLimit = double(v[4].toInt());
            c.hasMin = true;
            ReadRule(v[5], &c.ruleModeA, &c.ruleLevelA);
            ReadRule(v[6], &c.ruleModeB, &c.ruleLevelB);
            c.passCountA = v[7].toInt();
            c.passCountB = v[8].toInt();
        } else {
            c.specName = v[0].toString();
            c.description = v[1].toString();
            c.labelA = v[2].toString();
            c.labelB = v[3].toString();
            const int n = v[4].toInt();
            // The test for an empty cell is needed because toInt turns such a cell into 0, which
            // is a valid type number.
            if (n > 32 || n < 0 || IsEmpty(v[4])) {
                *errorCode = 6;
                ok = false;
                break;
            }
            c.type = kTimingTypeBase + n;
            if (IsOneLabelType(c.type))
                c.labelB.clear();
            c.hasMin = !IsEmpty(v[5]);
            c.minLimit = v[5].toDouble();
            c.hasMax = !IsEmpty(v[6]);
            c.maxLimit = v[6].toDouble();
            c.minText = c.hasMin ? FormatLimitText(c.type, c.minLimit) : QStringLiteral("---");
            c.maxText = c.hasMax ? FormatLimitText(c.type, c.maxLimit) : QStringLiteral("---");
            ReadRule(v[7], &c.ruleModeA, &c.ruleLevelA);
            ReadRule(v[8], &c.ruleModeB, &c.ruleLevelB);
            c.passCountA = v[9].toInt();
            c.passCountB = v[10].toInt();
            c.rangeStartCursor = cursor(rangeStart);
            c.rangeEndCursor = cursor(rangeEnd);
        }
        m_checks << c;
    }
    endResetModel();
    if (!ok)
        return false;
    m_recalcTimer.start(kRecalcDelayMs);
    return true;
}

QString LaTimingMeasReport::GetConfigName() const
{
    static const QRegularExpression extension(QStringLiteral("\\.(json|csv|txt)"));
    int cut = m_strConfigFileName.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        cut = m_strConfigFileName.lastIndexOf(QLatin1Char('\\'));
    const QString component = m_strConfigFileName.mid(cut + 1);
    // The pattern has no end anchor and the last match counts: "checks.v2.csv" gives "checks.v2",
    // and "rules.json.bak" gives "rules".
    const int at = component.lastIndexOf(extension);
    return at < 0 ? component : component.left(at);
}

int LaTimingMeasReport::FindLabelIndex(const QString &name) const
{
    const auto trimEnd = [](QString s) {
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    };
    // Trailing spaces are ignored on both sides and the first match wins. A stored name may fill
    // all 32 bytes without a terminator, hence the bounded length.
    const QString wanted = trimEnd(name);
    for (int i = 0; i < m_iLabelCount; ++i)
        if (trimEnd(QString::fromLocal8Bit(m_pLabels[i].szName, int(qstrnlen(m_pLabels[i].szName, 32)))) == wanted)
            return i;
    return -1;
}

int LaTimingMeasReport::LabelChannel(const QString &name) const
{
    const int i = FindLabelIndex(name);
    // Only the first channel of a label is measured; -1 stands for a name that matches no label.
    return i >= 0 ? m_pLabels[i].Channel(0) : -1;
}

void LaTimingMeasReport::StartCalcThread()
{
    m_recalcTimer.stop();
    if (m_fCalculating || m_checks.isEmpty() || !m_pLists)
        return;
    const uint64_t entries = m_pLists->EntryCount();
    // Must come before the time stamps are read: with no entries, entries - 1 would wrap around.
    // The check list is known not to be empty here, so the index of the last row is valid.
    if (entries == 0) {
        m_fCalculating = false;
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    // The snapshot that SetLabels compares against; it has to show the labels and cursors this run
    // measures with.
    m_calcLabels.assign(m_pLabels, m_pLabels + m_iLabelCount);
    m_pCalcCursors = std::make_unique<CURSOR_INFO>();
    if (m_pCursors)
        *m_pCalcCursors = *m_pCursors;
    m_marks.assign(size_t(m_checks.size()), TimingCheckMark());

    const int n = int(m_checks.size());
    LA_RUNTIME_MEAS_VAR *records = NewMeasRecords(n);
    const uint64_t first = m_pLists->TimeStamp(0), last = m_pLists->TimeStamp(entries - 1);
    const auto cursorTime = [&](int code, uint64_t fallback) {
        // Cursor codes are letters: 65 ('A') gives index 0, 67 ('C') gives 2. A code outside the
        // cursors, or a missing cursor set, falls back to the capture's edge.
        const int k = code - 'A';
        return code != 0 && m_pCursors && k >= 0 && k < kCursorCount ? uint64_t(m_pCursors->i64Position[k]) : fallback;
    };
    for (int i = 0; i < n; ++i) {
        const TimingCheckItem &c = m_checks[i];
        LA_RUNTIME_MEAS_VAR &r = records[i];
        // A row that is still valid keeps its record. It is copied into the new array because
        // onCalcFinished deletes the old one.
        if (c.computed && m_pResults && i < m_iResultCount) {
            r = m_pResults[i];
            r.type = 0; // carried over
            continue;
        }
        r.Reset();
        r.chA = LabelChannel(c.labelA);
        r.chB = LabelChannel(c.labelB);
        r.type = c.type;
        r.start = c.rangeStartCursor == 0 ? first : cursorTime(c.rangeStartCursor, first);
        r.end = c.rangeEndCursor == 0 ? last : cursorTime(c.rangeEndCursor, last);
        r.row = i;
        // Mode -1 means the cell held no rule, so the thresholds stay as Reset left them.
        if (c.ruleModeA != -1) {
            r.thresModeA = c.ruleModeA;
            r.thresA1 = r.thresA2 = c.ruleLevelA;
        }
        if (c.ruleModeB != -1) {
            r.thresModeB = c.ruleModeB;
            r.thresB1 = r.thresB2 = c.ruleLevelB;
        }
        r.edgeA = c.passCountA;
        r.edgeB = c.passCountB;
    }
    auto *worker = new LaMeasThread;
    worker->SetCaptureLists(m_pLists);
    if (m_pSource) {
        int count = 0;
        const AnalogChannelData *analog = m_pSource->AnalogRecords(&count);
        worker->SetAnalogData(analog, count, m_pSource->AnalogTimeOffset());
        worker->SetTriggerTimestamp(m_pSource->TriggerTimestamp());
    }
    worker->SetRecords(records, n);
    worker->SetMinLevelTime(10000);
    // Queued, so that the slot runs in the model's thread and not in the worker's, since it
    // changes the rows and emits dataChanged.
    connect(worker, &LaMeasThread::Done, this, &LaTimingMeasReport::onCalcFinished, Qt::QueuedConnection);
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // Direct, so the stop request is made inside the emit itself, before the destructor or
    // RegisterCapture goes on.
    connect(this, &LaTimingMeasReport::sigForceStop, worker, &LaMeasThread::onForceStop, Qt::DirectConnection);
    m_fCalculating = true;
    worker->start(QThread::InheritPriority);
}

void LaTimingMeasReport::onCalcFinished(LA_RUNTIME_MEAS_VAR *pRunTimeVar, int iMeasCount)
{
    LA_RUNTIME_MEAS_VAR *old = m_pResults;
    // The model owns the new array from here on. A null array gives a count of 0, and then no row
    // is judged.
    m_pResults = pRunTimeVar;
    m_iResultCount = pRunTimeVar ? iMeasCount : 0;
    m_fCalculating = false;
    // ApplyConfig can load more rows than the marks were sized for, so they are extended before
    // they are indexed.
    if (m_marks.size() < size_t(m_checks.size()))
        m_marks.resize(size_t(m_checks.size()));
    for (int i = 0; i < m_checks.size() && i < m_iResultCount; ++i) {
        TimingCheckItem &c = m_checks[i];
        const LA_RUNTIME_MEAS_VAR &r = m_pResults[i];
        TimingCheckMark &m = m_marks[size_t(i)];
        m = TimingCheckMark();
        m.markA = 1;
        c.computed = true;
        if (m_fHwStrapMode) {
            // Both sides are cut to whole numbers first: a measured 5.9 matches a design value of
            // 5.
            c.failed = qint64(r.value) != qint64(c.minLimit);
            m.markFailed = c.failed;
            m.strapMark = int64_t(r.markB);
        } else {
            // With limits 10 and 20, a value of 10 fails and 10.5 passes. A missing limit does not
            // restrict its side, and with neither limit the flag is left alone.
            if (c.hasMin || c.hasMax) {
                // Strictly inside: a value on a limit, or not a number, fails.
                const bool pass = (!c.hasMin || r.value > c.minLimit) && (!c.hasMax || c.maxLimit > r.value);
                c.failed = !pass;
            }
            m.value = c.storedValue;
            m.markB = int64_t(r.markB);
            m.markA = int64_t(r.markA);
            if (r.levelsValid) {
                m.levelsValid = r.levelsValid;
                m.levelA = r.levelA;
                m.levelB = r.levelB;
            }
        }
        // The edge types come in blocks of four, starting at 256, 277, 281 and 285. Within a
        // block, offset 2 makes edge A falling and offset 1 edge B: 282 is offset 1, so A rises
        // and B falls. Types 267, 275 and 276 depend on the order of the thresholds instead.
        // RenderCheckSnapshot places its texts by these flags.
        switch (r.type) {
        case 256: case 277: case 281: case 285: m.fallingA = 0, m.fallingB = 0; break;
        case 257: case 278: case 282: case 286: m.fallingA = 0, m.fallingB = 1; break;
        case 258: case 279: case 283: case 287: m.fallingA = 1, m.fallingB = 0; break;
        case 259: case 280: case 284: case 288: m.fallingA = 1, m.fallingB = 1; break;
        case 267: case 275: case 276:
            if (r.thresA1 > r.thresB1)
                m.fallingA = 1, m.fallingB = 0;
            else
                m.fallingA = 0, m.fallingB = 1;
            break;
        default: break;
        }
    }
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    DeleteMeasRecords(old);
}

bool LaTimingMeasReport::IsAllPass() const
{
    if (!m_pResults || m_iResultCount == 0)
        return false;
    // The verdict is read back from the displayed text, so this depends on the column positions
    // and on the exact word "Pass". One row with another text makes the whole answer false.
    const int column = m_fHwStrapMode ? 6 : 8;
    for (int i = 0; i < m_checks.size(); ++i)
        if (data(index(i, column)).toString() != QLatin1String("Pass"))
            return false;
    return true;
}
