/*
 * Presents the records of a store as table rows, with the time in column 0 and the record's cells
 * after it. Views pull their data: data() fetches a record through RecordOfRow, directly or by way
 * of the filter, and turns it into text, marks or a colour. New records become visible when
 * doUpdateUI brings m_iShown up to the store's count, so rowCount can lag behind the store. Under
 * a filter, m_examinedShown also limits which rows have contents. m_fShared tells whether the
 * store belongs to someone else; this model clears and deletes a store of its own.
 */
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "common/pictures/Pictures.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/records/PACellText.h"
#include "apps/mixscope/protocol/records/PATimeText.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "core/settings/EnvProperties.h"

#include <QColor>
#include <QMutexLocker>
#include <QPainter>

namespace {

// Key of the setting from which RefreshTimeMode takes the time mode.
constexpr int kTimestampSetting = 16;
// Stands in for the time of a record that has none: TimeData shows such a record's time as empty
// text and FindRecordByTime steps over it.
constexpr uint64_t kNoTime = PAReportRecord::kNoTime;

// Indexed by the low four flag bits, 0 to 14; the value 15 has no entry here and is handled in
// Background.
const QColor kRowColours[15] = {{255, 153, 104}, {255, 204, 153}, {255, 255, 153}, {204, 255, 204}, {204, 255, 255},
                                {153, 204, 255}, {204, 153, 255}, {255, 153, 204}, {255, 255, 89},  {172, 255, 172},
                                {255, 255, 0},   {0, 255, 0},     {0, 255, 255},   {138, 243, 255}, {225, 51, 51}};
const QColor kShade(220, 242, 242), kShadeEven(208, 238, 238);

// Copies the whole table, so the result does not change with the source; null stays null.
std::shared_ptr<const PAColumnTable> copyOf(const PAColumnTable *t)
{
    return t ? std::make_shared<const PAColumnTable>(*t) : nullptr;
}

} // namespace

// A store passed in is shared and stays the caller's; otherwise the model makes a store of its
// own.
PADataModel::PADataModel(PAProtocolSession *session, QObject *parent, PARecordStore *store, int table)
    : QAbstractTableModel(parent), m_pSession(session), m_iTable(table),
      m_start(QDateTime::currentDateTime()), m_end(m_start)
{
    // A window swapped out on the busy dialog's worker lets its rows go there: the layout change
    // after the reset travels to the views on the window's thread by queued signal.
    static const bool queueable = [] {
        qRegisterMetaType<QList<QPersistentModelIndex>>("QList<QPersistentModelIndex>");
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>("QAbstractItemModel::LayoutChangeHint");
        return true;
    }();
    Q_UNUSED(queueable)
    if (store) {
        SetRecordStore(store);
    } else {
        // The first table lives in memory.
        m_pStore = new PAMemoryRecordStore;
        m_pStore->Clear();
    }
    InitPictures();
    // When these signals are emitted from another thread, Qt queues the slots to the model's
    // thread, where the row changes must be made.
    connect(this, &PADataModel::UpdateUI, this, &PADataModel::doUpdateUI);
    connect(this, &PADataModel::UpdateDisplayUI, this, &PADataModel::doUpdateDisplayUI);
    // The order matters to Decoration: bookmark, find, trigger, then the picture for a mark that
    // is not set.
    const char *const names[4] = {":/icon/res/RptIcon_bookmark.png", ":/icon/res/RptIcon_Find.png",
                                  ":/icon/res/RptIcon_Trig.png", ":/icon/res/RptIcon_NoIcon.png"};
    for (int k = 0; k < 4; ++k)
        m_icons[k].load(QString::fromLatin1(names[k]));
}

PADataModel::~PADataModel()
{
    // The slots read m_pStore, so they are cut off before the store is deleted.
    disconnect(this, &PADataModel::UpdateUI, this, &PADataModel::doUpdateUI);
    disconnect(this, &PADataModel::UpdateDisplayUI, this, &PADataModel::doUpdateDisplayUI);
    if (!m_fShared)
        delete m_pStore;
}

void PADataModel::SetRecordStore(PARecordStore *store)
{
    // Read before the old store is deleted, because a new file store takes this context over
    // below.
    const PARecordContext context = m_pStore ? PAStoreContext(m_pStore) : PARecordContext();
    if (!m_fShared)
        delete m_pStore;
    m_pStore = nullptr;
    m_u64LastTime = 0;
    if (store) {
        // The caller keeps ownership of the store, and its records stay as they are.
        m_pStore = store;
        m_fShared = true;
        const uint64_t n = store->GetCount();
        // On an empty store n - 1 would wrap round to the largest index.
        if (n > 0)
            m_u64LastTime = store->GetAt(n - 1)->m_u64Time;
    } else {
        m_pStore = new PAFileRecordStore;
        m_fShared = false;
        PASetStoreContext(m_pStore, context);
        m_pStore->Clear();
    }
    // Lets a failure of the new store be reported once again.
    m_fFailureReported = false;
}

void PADataModel::SetColumns(const QStringList &titles, const QList<int> &valueTypes)
{
    m_titles = titles;
    m_types = valueTypes;
    // Missing types become 0: five titles with three types get two zeros. data() centres such
    // columns.
    while (m_types.size() < m_titles.size())
        m_types.append(0);
}

// Besides filling the lists, either of which may be null, this installs the session's column table
// for the model's own table and renews the context of its own store. Callers who want just the
// titles get these effects too.
int PADataModel::RowLists(QStringList *titles, QList<int> *valueTypes)
{
    if (titles)
        *titles = m_titles;
    if (valueTypes)
        *valueTypes = m_types;
    if (m_pSession) {
        const PAColumnTable *first = m_pSession->ColumnTableOf(false);
        const PAColumnTable *second = m_pSession->ColumnTableOf(true);
        // Table 0 uses the first column table and any other the second. Without a second one, a
        // model on a shared store installs the first under index 1.
        if (m_iTable == 0)
            PASetColumnTable(first, 0);
        else if (second)
            PASetColumnTable(second, 1);
        else if (m_fShared)
            PASetColumnTable(first, 1);
        // The store keeps copies of its own, whatever another window installs later.
        PARecordContext context;
        context.tables[0] = copyOf(first);
        context.tables[1] = second ? copyOf(second) : context.tables[0];
        context.session = m_pSession;
        // A shared store's context is left alone, because it belongs to the store's owner.
        if (!m_fShared)
            PASetStoreContext(m_pStore, context);
    }
    return m_titles.size();
}

int PADataModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_iShown; }

int PADataModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_titles.size(); }

QVariant PADataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    // Row headings count from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < m_titles.size() ? QVariant(m_titles[section]) : QVariant();
}

bool PADataModel::Filtering() const { return m_pFilter && m_pFilter->IsFilterActive(); }

// Returns a copy of the row's record, and false if there is none to show. With a filter, position
// is what MapFromSource gives for the row; without one it is the row itself. It may be set even
// when the result is false.
bool PADataModel::RecordOfRow(int row, PAReportRecord &out, int64_t *position) const
{
    if (Filtering()) {
        // Rows the filter had not examined at the last SyncFilterProgress stay empty, so their
        // contents change together with the dataChanged signal.
        if (uint64_t(row) >= m_examinedShown)
            return false;
        const int64_t pos = m_pFilter->MapFromSource(row);
        if (position)
            *position = pos;
        return pos >= 0 && m_pFilter->FilteredRecord(pos, out);
    }
    if (position)
        *position = row;
    {
        // The cast is needed because the method is const and locking changes the mutex.
        QMutexLocker lock(const_cast<QMutex *>(&m_tableLock));
        if (uint64_t(row) >= m_pStore->GetCount())
            return false;
    }
    out = *m_pStore->GetAt(uint64_t(row));
    return true;
}

QVariant PADataModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.model() != this || !m_pStore ||
        m_pStore->IsEmpty())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case kRawRole:
    case kDetailRole:
    case kFullTextRole: return index.column() == 0 ? TimeData(index.row(), role) : CellData(index, role);
    case Qt::DecorationRole: return Decoration(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        if (index.column() == 0)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        // value() gives 0 for a column without a type, which falls through to centring.
        const int t = m_types.value(index.column());
        if (t == 1)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (t == 2 || t == 3 || t == 10)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignCenter);
    }
    case Qt::BackgroundRole: return Background(index.row(), index.column());
    default: return QVariant();
    }
}

// Builds the time cell from the record's time, the duration since the previous record and, in date
// mode, the date. Times are in picoseconds: dividing by 1000000000 gives the milliseconds that
// addMSecs takes.
QVariant PADataModel::TimeData(int row, int role) const
{
    uint64_t last = m_u64LastTime;
    if (last == 0) {
        const uint64_t n = m_pStore->GetCount();
        last = n ? m_pStore->GetAt(n - 1)->m_u64Time : 0;
    }
    uint64_t base = 0, previousBase = 0;
    // Counting from zero subtracts record 1's time from row 1 onwards. With times 100, 400 and
    // 1000, row 0 keeps 100, row 1 becomes 0 and row 2 becomes 600. Row 2's previous time is 400
    // less the same base, so 0, and the duration stays right.
    if (m_fBeginAtZero && row >= 1 && m_pStore->GetCount() > 1) {
        base = m_pStore->GetAt(1)->m_u64Time;
        previousBase = row == 1 ? 0 : base;
    }
    PAReportRecord record;
    int64_t position = -1;
    if (!RecordOfRow(row, record, &position))
        return QVariant();
    if (record.m_u64Time == kNoTime)
        return QString();
    const uint64_t time = record.m_u64Time - base;
    // These callers get the number itself, already reduced by the base.
    if (m_fSampleCount || role == kRawRole)
        return qulonglong(time);

    bool hasPrevious = false;
    uint64_t previous = 0;
    if (row >= 1) {
        PAReportRecord before;
        // Under a filter the record before is the one at the previous filter position, not the one
        // in the previous row.
        if (Filtering()) {
            hasPrevious = position >= 1 && m_pFilter->FilteredRecord(position - 1, before);
        } else {
            before = *m_pStore->GetAt(uint64_t(row - 1));
            hasPrevious = true;
        }
        if (hasPrevious)
            previous = before.m_u64Time - previousBase;
    }
    // Begin at zero: row 1 is the origin, so it shows its time alone.
    const bool withDuration = row >= 1 && !(m_fBeginAtZero && row == 1);
    const QString duration = withDuration ? PAFormatDuration(previous, time) : QString();
    if (withDuration && duration.isEmpty())
        return QVariant();
    if (m_fDateTime && m_start.isValid()) {
        // If the recording runs past midnight, the date is forced on every twentieth row as well
        // as on rows 0 and 1. A start at 23:00 with a last time two hours later gives rows 0, 1,
        // 20, 40 and so on.
        const bool daysDiffer = m_start.date() != m_start.addMSecs(qint64(last / 1000000000ull)).date();
        const bool force = row <= 1 || (daysDiffer && row % 20 == 0);
        QString date, text;
        PAFormatDateTime(m_start, time, previous, force, date, text);
        return text + duration + date;
    }
    return PAFormatRelativeTime(time) + duration;
}

// Column c reads m_cells[c - 1], because column 0 is the time. The column format splits the work:
// every format but 4 goes through PACellText, while format 4 holds bytes whose layout
// PASplitCellBytes reads.
QVariant PADataModel::CellData(const QModelIndex &index, int role) const
{
    PAReportRecord record;
    int64_t position = -1;
    if (!RecordOfRow(index.row(), record, &position))
        return QVariant();
    const int c = index.column();
    if (c - 1 >= PAReportRecord::kCells)
        return QVariant();
    const QVariant &cell = record.m_cells[c - 1];
    if (!cell.isValid())
        return QVariant();
    const int32_t f = m_pSession ? m_pSession->ColumnFormat(c, m_iTable == 1) : -1;
    const int32_t t = m_types.value(c);
    if (f != 4) {
        if (role == kDetailRole && m_pSession && cell.type() == QVariant::String) {
            // A module whose data column is a text (Modbus's hex rows) gives its detail from the
            // bytes the text shows; one without a detail of its own shows the text.
            // The module finds the record by its place in the store, also through a filter.
            QString out;
            m_pSession->GetCellText(m_pStore, 0, PAHexTextBytes(cell.toString()), createIndex(int(position), c),
                                    out);
            if (!out.isEmpty())
                return out;
        }
        // The display role passes the limit m_iBytesPerCell and the others pass 0. A cell that
        // PACellText cannot turn into text is returned as it is.
        const QVariant text = PACellText(cell, t, f, m_pSession, role == Qt::DisplayRole ? m_iBytesPerCell : 0,
                                         m_fLineBreak);
        return text.isValid() ? text : cell;
    }
    const QByteArray bytes = cell.toByteArray();
    const PACellBytes split = PASplitCellBytes(bytes);
    // Comes before the role checks, so this layout gives the same dump for all four text roles.
    if (split.valid && split.layout == 5)
        return PAByteDumpText(bytes, 0, false);
    if (role == Qt::DisplayRole || role == kFullTextRole)
        return PAByteDumpText(bytes, role == Qt::DisplayRole ? m_iBytesPerCell : 0, m_fLineBreak);
    if (!split.valid)
        return QStringLiteral("Exception");
    if (role == kDetailRole && (split.layout == 3 || split.layout == 4) && m_pSession) {
        QString out;
        if (split.layout == 3) {
            const uint8_t *b = reinterpret_cast<const uint8_t *>(bytes.constData());
            // Bytes 1 to 4 form the number, highest byte first: 0, 0, 1, 2 give 258. The data
            // handed on starts at byte 6.
            const uint32_t number = uint32_t(b[1]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 8 | b[4];
            m_pSession->GetCellText(m_pStore, number, bytes.mid(6), index, out);
        } else {
            m_pSession->GetCellText(m_pStore, 4, QByteArray(), index, out);
        }
        return out;
    }
    if (!record.m_cells[0].isValid())
        return QString();
    return PAWrapCourierHtml(PAHexDumpText(split.data, 8, 0, QStringLiteral("[Raw Data]"), true, 0));
}

// Gathers marks from the record's flags, the search hits and the bookmark set. Column 0 gets a 48
// by 16 picture with three slots of 16 pixels; other columns get an empty pixmap.
QVariant PADataModel::Decoration(int row, int column) const
{
    PAReportRecord record;
    uint32_t flags = RecordOfRow(row, record) ? record.m_u8Flags : 0;
    if (m_pHits && m_pHitLock) {
        // The hit list belongs to the caller of SetSearchMarks, so it is read under the lock that
        // came with it.
        QMutexLocker lock(m_pHitLock);
        if (!m_pHits->empty()) {
            // Hits are indexed by filter position if a filter came with them, otherwise by row. A
            // position beyond the list counts as no hit.
            const int64_t pos = m_pHitFilter ? m_pHitFilter->MapFromSource(row) : row;
            if (pos >= 0 && uint64_t(pos) < m_pHits->size() && (*m_pHits)[size_t(pos)])
                flags |= PAReportRecord::kFindMark;
        }
    }
    if (m_pBookmarks && m_pBookmarks->contains(qint64(row)))
        flags |= PAReportRecord::kBookmarkMark;
    if (column != 0)
        return QPixmap();
    QPixmap picture(48, 16);
    picture.fill(Qt::transparent);
    // Below 16 just the four colour bits are set, so there is no mark to draw and the picture
    // stays transparent.
    if (flags >= 16) {
        QPainter painter(&picture);
        const uint32_t masks[3] = {PAReportRecord::kBookmarkMark, PAReportRecord::kFindMark,
                                   PAReportRecord::kTriggerMark};
        for (int k = 0; k < 3; ++k)
            painter.drawPixmap(16 * k, 0, (flags & masks[k]) ? m_icons[k] : m_icons[3]);
    }
    return picture;
}

QVariant PADataModel::Background(int row, int column) const
{
    PAReportRecord record;
    if (!RecordOfRow(row, record))
        return QVariant();
    const uint8_t flags = record.m_u8Flags;
    // Flag 0x10 shades the time column and the cells without a value; filled cells keep the row
    // colour. The test against kCells comes before the array access and keeps it in range.
    if ((flags & 0x10) && (column == 0 || (column - 1 < PAReportRecord::kCells && !record.m_cells[column - 1].isValid())))
        return kShade;
    const int colour = flags & 0x0F;
    // Must come before the table lookup, which has no entry 15.
    if (colour == 15)
        return (row % 2) ? kShade : kShadeEven;
    return kRowColours[colour];
}

// Moves m_examinedShown to the filter's present count and repaints the rows between the old and
// new values. Going from 100 to 250 with 200 rows shown repaints rows 100 to 199.
void PADataModel::SyncFilterProgress()
{
    const uint32_t examined = Filtering() ? m_pFilter->ExaminedCount() : 0;
    if (examined == m_examinedShown)
        return;
    // A restarted filter takes rows back as well as giving new ones.
    const uint32_t first = std::min(examined, m_examinedShown);
    const uint32_t last = std::max(examined, m_examinedShown);
    m_examinedShown = examined;
    if (first < uint32_t(m_iShown) && columnCount() > 0)
        emit dataChanged(index(int(first), 0),
                         index(int(std::min<uint32_t>(last, uint32_t(m_iShown))) - 1, columnCount() - 1));
}

// Brings the views level with the store. It reads the whole count each time, so calls skipped
// while m_fUpdates is off are made up by the next one that runs.
void PADataModel::doUpdateUI()
{
    if (!m_fUpdates || !m_pStore)
        return;
    // Done before rows are added, so that inserted rows already see the new filter limit when a
    // view reads them.
    SyncFilterProgress();
    uint64_t count;
    {
        QMutexLocker lock(&m_tableLock);
        count = m_pStore->GetCount();
        if (count > 0)
            m_u64LastTime = m_pStore->GetAt(count - 1)->m_u64Time;
    }
    // Qt counts rows in int, so a larger store is shown up to INT32_MAX rows.
    const int rows = int(std::min<uint64_t>(count, uint64_t(INT32_MAX)));
    if (rows > m_iShown) {
        beginInsertRows(QModelIndex(), m_iShown, rows - 1);
        // Changed between begin and end, because rowCount returns it and views must see the old
        // count before and the new one after. Going from 100 to 150 announces rows 100 to 149.
        m_iShown = rows;
        endInsertRows();
    } else if (rows < m_iShown) {
        // The views must not keep rows that are gone.
        beginResetModel();
        m_iShown = rows;
        endResetModel();
    }
    // Reported once; SetRecordStore and ResetRows arm the report again.
    if (!m_fFailureReported && m_pStore->HasFailed()) {
        m_fFailureReported = true;
        emit sig_StoreFailed();
    }
}

void PADataModel::doUpdateDisplayUI(int iCurrIdx, int iUpdateCnt)
{
    SyncFilterProgress();
    if (iCurrIdx == -1 || m_iShown == 0 || iCurrIdx >= m_iShown || iCurrIdx < 0)
        return;
    // The last row is included, so a count of 0 still repaints row iCurrIdx. Column 0 alone is
    // announced, which holds the time and the marks.
    const int last = std::min(m_iShown - 1, iCurrIdx + iUpdateCnt);
    emit dataChanged(index(iCurrIdx, 0), index(last, 0));
}

// Makes the views lay themselves out again without any change to rows or indexes. These are the
// signals whose argument types the constructor registers for queued delivery.
void PADataModel::BeginDataChange()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

// Either pointer may be null if the caller does not want that count.
void PADataModel::GetWfmDecodeCnt(quint64 *i64WfmCnt, quint64 *i64DecodeCnt)
{
    if (i64WfmCnt)
        *i64WfmCnt = m_u64Wfm;
    if (i64DecodeCnt)
        *i64DecodeCnt = m_u64Decode;
}

// Takes all rows from the views and empties the model's own store. A shared store keeps its
// records, so the next doUpdateUI can show them again.
void PADataModel::ResetRows()
{
    // A shrinking row count is a reset for the views.
    beginResetModel();
    m_iShown = 0;
    m_examinedShown = 0;
    if (!m_fShared) {
        // Held while clearing, because RecordOfRow, doUpdateUI and RecordCount read the count
        // under the same lock.
        QMutexLocker lock(&m_tableLock);
        m_pStore->Clear();
        m_u64LastTime = 0;
    }
    m_fFailureReported = false;
    endResetModel();
    BeginDataChange();
}

// Changes no data of its own; it makes the views read everything again, for example after
// SetColumns, which emits nothing.
void PADataModel::ResetModel()
{
    beginResetModel();
    endResetModel();
}

void PADataModel::SetStartTime(const QDateTime &start)
{
    m_start = start;
    RefreshTimeMode();
}

// Counts back from m_end, which the constructor set to the time of creation: 5000000000000 ps puts
// the start 5000 ms earlier. No repaint follows from here.
void PADataModel::SetTotalTime(quint64 ps) { m_start = m_end.addMSecs(-qint64(ps / 1000000000ull)); }

void PADataModel::RefreshTimeMode() { ApplyTimeMode(EnvSettingValue(kTimestampSetting).toInt()); }

// The modes exclude each other: 1 is date and time, 2 the plain number, 3 counting from record 1.
// Any other value, including 0 from a setting that is not a number, leaves relative time. The mode
// affects the time texts, so just column 0 is repainted.
void PADataModel::ApplyTimeMode(int choice)
{
    m_fDateTime = choice == 1;
    m_fSampleCount = choice == 2;
    m_fBeginAtZero = choice == 3;
    if (m_iShown > 0)
        emit dataChanged(index(0, 0), index(m_iShown - 1, 0));
}

uint64_t PADataModel::RecordCount()
{
    QMutexLocker lock(&m_tableLock);
    return m_pStore ? m_pStore->GetCount() : 0;
}

// The index is not checked here; the caller must keep it below RecordCount.
uint64_t PADataModel::RecordTime(uint64_t i) const { return m_pStore->GetAt(i)->m_u64Time; }

// Binary search, so times must ascend. Without an exact match it returns the last earlier record:
// for 10, 20, 30 a search for 25 gives 1. A time before the first record, or an empty store, gives
// -1.
int64_t PADataModel::FindRecordByTime(uint64_t t) const
{
    int64_t lo = 0, hi = int64_t(m_pStore->GetCount()) - 1;
    while (lo <= hi) {
        const int64_t mid = (lo + hi) / 2;
        const uint64_t v = m_pStore->GetAt(uint64_t(mid))->m_u64Time;
        if (v == t)
            return mid;
        // A record without a time has nothing to compare, so the search goes on to its right.
        if (v < t || v == kNoTime)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return hi;
}

// Keeps the pointers without copying, so the hit list, filter and mutex must outlive their use
// here. Decoration needs both the list and the lock; a null list turns the search marks off. The
// filter may be null.
void PADataModel::SetSearchMarks(const std::vector<uint8_t> *hits, PAFilterModel *filter, QMutex *lock)
{
    m_pHits = hits;
    m_pHitFilter = filter;
    m_pHitLock = lock;
}
