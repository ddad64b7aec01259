/*
 * Keeps a table of measurement items, has a worker thread compute them, and gives the texts to a
 * view, a settings stream or a CSV file. An edit in setData clears the item's calculated flag and
 * starts a timer; StartCalcThread then turns the items into records for a LaMeasThread, and
 * onCalcFinished takes over the finished array. A result counts only while the item's flag is set
 * and m_pResults reaches its row. Labels, cursors and capture lists are borrowed pointers, so
 * SetLabelsAndCursors and SetDataSource must be called again when their owner replaces them.
 */
#include "apps/mixscope/reports/LaMeasReport.h"

#include "core/data/CaptureLists.h"
#include "core/measure/LaMeasThread.h"
#include "core/measure/LaMeasTypes.h"
#include "apps/mixscope/reports/LaMeasDataSource.h"
#include "apps/mixscope/reports/LaMeasReport_Description.h"
#include "apps/mixscope/reports/LaMeasRptItemDelegate.h"
#include "apps/mixscope/reports/LaMeasThresholdDialog.h"
#include "apps/mixscope/reports/LaMeasTypeTable.h"
#include "core/seams/ModalDialogs.h"
#include "common/stream/jXDataStream.h"

#include <QColor>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSaveFile>
#include <QSize>

#include <algorithm>
#include <cstring>

namespace {

// Indexed by column. The last two columns have no width hint and no text from DisplayText; their
// texts go out through sig_EditBtnChange and sig_UserInfoBtnChange.
constexpr int kWidthHints[LaMeasReport::kColumnCount] = {270, 120, 120, 120, 120, 150, 150, 150, 200, 0, 0};
constexpr Qt::ItemFlags kEditable = Qt::ItemIsEditable | Qt::ItemIsEnabled;     // 34
constexpr Qt::ItemFlags kSelectable = Qt::ItemIsSelectable | Qt::ItemIsEnabled; // 33

// The resource picture when the program carries it, else a small drawn one.
QIcon ReportIcon(const QString &resource, bool analog)
{
    if (QFile::exists(resource))
        return QIcon(resource);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, analog);
    p.setPen(QPen(analog ? QColor(0, 150, 60) : QColor(30, 80, 200), 1.6));
    if (analog) {
        // The control points lie outside the 16 pixel square, but the curve does not: at its
        // middle the first arc reaches (8 - 6 - 6 + 8) / 8 = 0.5, and the second 15.5.
        QPainterPath path(QPointF(1, 8));
        path.cubicTo(QPointF(4, -2), QPointF(6, -2), QPointF(8, 8));
        path.cubicTo(QPointF(10, 18), QPointF(12, 18), QPointF(15, 8));
        p.drawPath(path);
    } else {
        const QPointF wave[] = {{1, 12}, {4, 12}, {4, 4}, {8, 4}, {8, 12}, {12, 12}, {12, 4}, {15, 4}};
        p.drawPolyline(wave, 8);
    }
    return QIcon(pixmap);
}

// Cursors count from 1: 1 gives "A" and 20 gives "T".
QString Letter(int32_t n) { return QString(QChar(char16_t(64 + n))); }

} // namespace

LaMeasReport::LaMeasReport(QObject *parent) : QAbstractTableModel(parent)
{
    // Filled for the whole capacity at once, so a row below m_iSlotCount has an entry to index. A
    // single space stands for "no text".
    for (int i = 0; i < kSlotCapacity; ++i)
        m_userInfo << QStringLiteral(" ");
    RetranslateHeaders();
    // The timer repeats, and StartCalcThread stops it as its first step; starting it again is how
    // that method asks for another try.
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &LaMeasReport::StartCalcThread);
    m_digitalIcon = ReportIcon(QStringLiteral(":/icon/res/WZK_LARpt.png"), false);
    m_analogIcon = ReportIcon(QStringLiteral(":/icon/res/ZUV_DS_SIG.png"), true);
    m_pDelegate = new LaMeasRptItemDelegate(this, parent);
    // Done hands over this pointer type, and a queued delivery between threads needs it registered
    // under this name.
    qRegisterMetaType<LA_RUNTIME_MEAS_VAR *>("LA_RUNTIME_MEAS_VAR*");
}

LaMeasReport::~LaMeasReport()
{
    delete m_pDelegate;
    DeleteMeasRecords(m_pResults);
    if (m_pWorker) {
        // The run reads the capture lists and analog records it was given, which their owner may
        // free as soon as the report is gone: it ends here, and its array and thread go with it.
        LaMeasThread *worker = m_pWorker;
        // Cut first, so that a Done from the ending run cannot reach an object that is being
        // destroyed.
        disconnect(worker, nullptr, this, nullptr);
        worker->onForceStop();
        // The records may be freed only after the thread has ended, since it writes into them
        // until then.
        worker->wait();
        DeleteMeasRecords(worker->Records());
        delete worker;
    }
}

// ---- Model -----------------------------------------------------------------------------------

int LaMeasReport::rowCount(const QModelIndex &parent) const
{
    // One row more than there are items. data() gives that row nothing but size hints, and flags()
    // gives it no flags.
    return parent.isValid() ? 0 : m_iSlotCount + 1;
}

int LaMeasReport::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_titles.size();
}

QVariant LaMeasReport::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles[section];
    return QVariant();
}

void LaMeasReport::RetranslateHeaders()
{
    const QString label = tr("Label Name");
    m_titles = QStringList{tr("Measurement Type"), label + QStringLiteral(" A"), label + QStringLiteral(" B"),
                           tr("From"), tr("To"), tr("Minimum"), tr("Maximum"), tr("Average"), tr("Total"),
                           tr("Threshold Voltage"), tr("User Info")};
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

bool LaMeasReport::IsEmptySlot(int row) const
{
    // A row out of range counts as empty, which lets callers index m_items once this has answered
    // false.
    return row < 0 || row >= m_iSlotCount || m_items[size_t(row)].measType == kMeasNone;
}

bool LaMeasReport::IsResultValid(int row) const
{
    // Both halves are needed: the flag may be cleared while the old array still exists, and the
    // array may be shorter than the table after slots were added.
    return m_pResults && m_iResultCount != 0 && row >= 0 && row < m_iResultCount && row < m_iSlotCount &&
           m_items[size_t(row)].calculated == 1;
}

QString LaMeasReport::CursorText(int32_t n, bool end) const
{
    // 0 is no cursor but the edge of the capture, so its text depends on which end is asked for.
    if (n == 0)
        return end ? tr("End") : tr("Begin");
    return tr("Cursor") + QLatin1Char(' ') + Letter(n);
}

// ExportRole differs from DisplayRole in the placeholders: "Click to Add..." and "Analyzing..."
// are for the screen and stay empty in an export.
QVariant LaMeasReport::DisplayText(int row, int column, int role) const
{
    const MeasItem &item = m_items[size_t(row)];
    if (item.measType == kMeasNone)
        return column == 0 && role == Qt::DisplayRole ? QVariant(tr("Click to Add...")) : QVariant();
    switch (column) {
    case 0: return TypeName(item.measType);
    case 1: return LabelText(item.labelA, item.bitA);
    case 2: return IsTwoChannelMeasType(item.measType) ? QVariant(LabelText(item.labelB, item.bitB)) : QVariant();
    case 3: return CursorText(item.fromCursor, false);
    case 4: return CursorText(item.toCursor, true);
    case 5: case 6: case 7: case 8: {
        if (!IsResultValid(row))
            return column == 5 && role == Qt::DisplayRole ? QVariant(tr("Analyzing") + QStringLiteral("...")) : QVariant();
        const LA_RUNTIME_MEAS_VAR &r = m_pResults[row];
        // The calculation has run but found no value, which is different from a result still to
        // come.
        if (r.valid != 1)
            return QStringLiteral("---");
        const QString *texts[] = {&r.textMin, &r.textMax, &r.textAvg, &r.textTotal};
        return *texts[column - 5];
    }
    default: return QVariant();
    }
}

QVariant LaMeasReport::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row(), column = index.column();
    // Answered before the row check, so that the extra last row gets its column widths too.
    if (role == Qt::SizeHintRole)
        return column >= 0 && column < kColumnCount ? QVariant(QSize(kWidthHints[column], 0)) : QVariant();
    if (row < 0 || row >= m_iSlotCount || column < 0 || column >= kColumnCount)
        return QVariant();
    const MeasItem &item = m_items[size_t(row)];
    switch (role) {
    case Qt::DisplayRole:
    case ExportRole:
        return DisplayText(row, column, role);
    case Qt::DecorationRole:
        // The cell named by SetEditingCell shows no icon while it is being edited.
        if ((row == m_iEditRow && column == m_iEditColumn) || item.measType == kMeasNone)
            return QVariant();
        if (column == 0)
            return IsAnalogMeasType(item.measType) ? m_analogIcon : m_digitalIcon;
        if (column == 1)
            return IsAnalogLabel(item.labelA) ? m_analogIcon : m_digitalIcon;
        if (column == 2 && IsTwoChannelMeasType(item.measType))
            return IsAnalogLabel(item.labelB) ? m_analogIcon : m_digitalIcon;
        return QVariant();
    case Qt::ForegroundRole: {
        // Gray marks what cannot be relied on yet: the invitation in an empty slot, results still
        // to come, and a label name that is no longer in the label table.
        bool gray = (column == 0 && item.measType == kMeasNone) || (column >= 5 && !IsResultValid(row)) ||
                    (column == 1 && FindLabel(item.labelA) < 0) || (column == 2 && FindLabel(item.labelB) < 0);
        return QColor(gray ? Qt::gray : Qt::black);
    }
    case MarkRole:
        if ((column == 5 || column == 6) && item.measType != kMeasNone && IsResultValid(row) &&
            m_pResults[row].valid == 1)
            return QVariant::fromValue<qulonglong>(column == 5 ? m_pResults[row].markA : m_pResults[row].markB);
        return QVariant();
    case ValueRole:
        switch (column) {
        case 0: return item.measType;
        // Packs the label index into the low 16 bits and the bit into the high 16, the form
        // setData takes back: label 2, bit 3 gives 3 * 65536 + 2 = 196610. A missing label gives
        // 0xFFFF.
        case 1: return int32_t((FindLabel(item.labelA) & 0xFFFF) | (uint32_t(item.bitA) << 16));
        case 2: return int32_t((FindLabel(item.labelB) & 0xFFFF) | (uint32_t(item.bitB) << 16));
        case 3: return item.fromCursor;
        case 4: return item.toCursor;
        default: return QVariant();
        }
    default:
        return QVariant();
    }
}

Qt::ItemFlags LaMeasReport::flags(const QModelIndex &index) const
{
    const int row = index.row(), column = index.column();
    if (!index.isValid() || row < 0 || row >= m_iSlotCount)
        return Qt::NoItemFlags;
    const bool empty = m_items[size_t(row)].measType == kMeasNone;
    switch (column) {
    case 0: return kEditable;
    case 1: case 3: case 4: return empty ? Qt::NoItemFlags : kEditable;
    // Label B matters only to types that compare two channels; for the others the cell cannot be
    // edited and DisplayText leaves it blank.
    case 2: return !empty && IsTwoChannelMeasType(m_items[size_t(row)].measType) ? kEditable : Qt::NoItemFlags;
    case 5: case 6: return kSelectable;
    default: return Qt::NoItemFlags;
    }
}

void LaMeasReport::SetEditingCell(int row, int column)
{
    m_iEditRow = row;
    m_iEditColumn = column;
}

// Applies one cell's edit, then compares the item's key bytes before and after. Only a real change
// drops the result and resets levels and user info, so choosing the same cursor or label again
// keeps them.
bool LaMeasReport::setData(const QModelIndex &index, const QVariant &value, int)
{
    const int r = index.row(), c = index.column();
    if (r < 0 || r >= m_iSlotCount)
        return true;
    // Remembered because the timer is stopped here: an edit that changes nothing must still
    // restart a calculation that was already waiting.
    const bool wasPending = m_timer.isActive();
    m_timer.stop();
    MeasItem &item = m_items[size_t(r)];
    uint8_t before[kMeasItemKeyBytes], after[kMeasItemKeyBytes];
    MeasItemKey(item, before);
    const int32_t v = value.toInt();
    // Labels are stored by name and not by index, so an item still finds its label after the table
    // is reordered. The field is cleared first, and at most 31 bytes are copied, which keeps a
    // terminating zero; an index without a label leaves an empty name.
    auto setName = [this](char *field, int label) {
        std::memset(field, 0, 32);
        if (const CHINFO *l = Label(label))
            std::memcpy(field, l->szName, strnlen(l->szName, 31));
    };
    switch (c) {
    case 0: {
        // A slot filled for the first time gets the first two labels, or the same one twice when
        // there is only one.
        if (item.measType == kMeasNone && v != kMeasNone && m_iLabelCount > 0) {
            setName(item.labelA, 0);
            setName(item.labelB, m_iLabelCount > 1 ? 1 : 0);
        }
        if (IsAnalogMeasType(item.measType) != IsAnalogMeasType(v) && m_iLabelCount > 0) {
            // The first labels of the new type's kind: analog types take scope labels.
            int taken = 0;
            for (int i = 0; i < m_iLabelCount && taken < 2; ++i) {
                if ((m_pLabels[i].iType == kLabelScope) != IsAnalogMeasType(v))
                    continue;
                if (taken == 0)
                    setName(item.labelA, i);
                // The first match goes into both names and the second overwrites B, so a single
                // label of the right kind serves as A and B. With no match, both names stay as
                // they are.
                setName(item.labelB, i);
                ++taken;
            }
        }
        item.measType = v;
        emit sig_ThresValueEnable(IsThresholdMeasType(v), r);
        m_userInfo[r] = QStringLiteral(" ");
        emit sig_UserInfoEnable(v != kMeasNone, r);
        break;
    }
    // Undoes the packing of ValueRole: 196610 gives label 2 and bit 3.
    case 1: setName(item.labelA, v & 0xFFFF); item.bitA = v >> 16; break;
    case 2: setName(item.labelB, v & 0xFFFF); item.bitB = v >> 16; break;
    case 3: item.fromCursor = v; break;
    case 4: item.toCursor = v; break;
    default: break;
    }
    emit dataChanged(this->index(r, 0), this->index(r, kColumnCount - 1));
    MeasItemKey(item, after);
    const bool changed = std::memcmp(before, after, kMeasItemKeyBytes) != 0;
    if (changed) {
        QString text;
        // Any change of the key brings the type's default levels back, and the signal keeps the
        // text on the threshold button in step with them.
        if (ApplyDefaultThresholds(item, text))
            emit sig_EditBtnChange(text, r);
        item.calculated = 0;
        m_userInfo[r] = QStringLiteral(" ");
        emit sig_UserInfoBtnChange(QStringLiteral(" "), r);
    }
    // The pause of 1.5 s restarts with each edit, so several quick choices lead to one
    // calculation.
    if (item.measType != kMeasNone && (changed || wasPending))
        m_timer.start(1500);
    return true;
}

// Builds the list for a cell's editor. Each choice's value is in the form that setData expects for
// the same column.
QVector<LaMeasReport::Choice> LaMeasReport::ChoicesFor(int row, int column) const
{
    QVector<Choice> choices;
    if (column == 0) {
        for (const LaMeasTypeEntry &e : kMeasTypeChoices)
            choices.push_back({TypeName(e.id), e.id, IsAnalogMeasType(e.id) ? m_analogIcon : m_digitalIcon});
    } else if (column == 1 || column == 2) {
        const bool analog = row >= 0 && row < m_iSlotCount && IsAnalogMeasType(m_items[size_t(row)].measType);
        for (int i = 0; i < m_iLabelCount; ++i) {
            const CHINFO &l = m_pLabels[i];
            const QString name = QString::fromUtf8(l.szName);
            if (analog) {
                // An analog type is offered scope labels only.
                if (l.iType == kLabelScope)
                    choices.push_back({name, i, m_analogIcon});
                continue;
            }
            if (l.iType == kLabelSignal) {
                choices.push_back({name, i, m_digitalIcon});
            } else if (l.iType == kLabelGroup || l.iType == kLabelDecode) {
                int32_t count = 0;
                // A group carries its channels itself, while a decoder's inputs are known to the
                // data source. Without a source a decode label adds no choices.
                const int32_t *list = l.iType == kLabelGroup ? l.piChannel
                                      : m_pSource                ? m_pSource->DecodeLabelChannels(i, &count)
                                                                 : nullptr;
                if (l.iType == kLabelGroup)
                    count = list ? l.iChCount : 0;
                // The text shows the channel number, but the value keeps the position j in the
                // list. A group of channels 8 and 9 at index 1 gives "(Ch 9)" with 1 | (1 << 16) =
                // 65537.
                for (int32_t j = 0; j < count; ++j)
                    choices.push_back({name + QStringLiteral(" (Ch %1)").arg(list[j]), int32_t(i | (j << 16)),
                                       m_digitalIcon});
            }
        }
    } else if (column == 3 || column == 4) {
        choices.push_back({column == 3 ? tr("Begin") : tr("End"), 0, QIcon()});
        // Cursor T is offered whether shown or not, which is why the loop below leaves out number
        // 20.
        choices.push_back({tr("Cursor") + QStringLiteral(" T"), 20, QIcon()});
        for (int n = 1; n <= kCursorCount; ++n)
            if (n != 20 && m_pCursors && m_pCursors->fShow[n - 1])
                choices.push_back({tr("Cursor") + QLatin1Char(' ') + Letter(n), n, QIcon()});
    }
    return choices;
}

// ---- Look-ups --------------------------------------------------------------------------------

const CHINFO *LaMeasReport::Label(int index) const
{
    // The one place that checks an index against the borrowed table. Null covers a missing table,
    // -1 from FindLabel and the 0xFFFF of a packed missing label.
    return m_pLabels && index >= 0 && index < m_iLabelCount ? &m_pLabels[index] : nullptr;
}

// With duplicate names the first label wins. The comparison ends at 32 bytes, so a name that fills
// its field needs no terminating zero.
int LaMeasReport::FindLabel(const char *name) const
{
    for (int i = 0; m_pLabels && i < m_iLabelCount; ++i)
        if (std::strncmp(m_pLabels[i].szName, name, 32) == 0)
            return i;
    return -1;
}

// Turns an item's label and bit into a channel number, the form the worker's records need. -1
// stands for no channel: an unknown label, a bit beyond the list, or a label type not handled
// here.
int LaMeasReport::LabelBitChannel(int labelIndex, int bit) const
{
    const CHINFO *l = Label(labelIndex);
    if (!l || bit < 0)
        return -1;
    if (l->iType == kLabelSignal || l->iType == kLabelGroup || l->iType == kLabelScope)
        return l->piChannel && bit < l->iChCount ? l->piChannel[bit] : -1;
    if (l->iType == kLabelDecode && m_pSource) {
        int32_t count = 0;
        const int32_t *list = m_pSource->DecodeLabelChannels(labelIndex, &count);
        return list && bit < count ? list[bit] : -1;
    }
    return -1;
}

bool LaMeasReport::IsAnalogLabel(const char *name) const
{
    const CHINFO *l = Label(FindLabel(name));
    return l && (l->iType == kLabelExtScope || l->iType == kLabelScope);
}

QString LaMeasReport::LabelText(const char *name, int bit) const
{
    // Bounded by the field's size, since the name may come from a loaded file without a
    // terminating zero.
    const QString text = QString::fromUtf8(name, int(strnlen(name, 32)));
    const int index = FindLabel(name);
    const CHINFO *l = Label(index);
    if (l && (l->iType == kLabelGroup || l->iType == kLabelDecode)) {
        const int channel = LabelBitChannel(index, bit);
        // With no channel for the bit, the plain label name is shown instead of a wrong number.
        if (channel != -1)
            return text + QStringLiteral(" (Ch %1)").arg(channel);
    }
    return text;
}

QString LaMeasReport::TypeName(int32_t id)
{
    return MeasTypeTitle(id);
}

// ---- Thresholds and user info ----------------------------------------------------------------

QString LaMeasReport::LevelText(double value, int mode)
{
    // Mode 1 holds a fraction of the swing, other modes hold volts, both with three significant
    // digits: 0.9 gives "90%" and 1.234 gives "1.23V".
    return mode == 1 ? QString::number(value * 100, 'g', 3) + QLatin1Char('%')
                     : QString::number(value, 'g', 3) + QLatin1Char('V');
}

QString LaMeasReport::ThresholdText(int32_t type, double a, int modeA, double b, int modeB) const
{
    if (MeasThresholdKind(type) == 1)
        return QStringLiteral("(%1)").arg(LevelText(a, modeA));
    return QStringLiteral("(%1, %2)").arg(LevelText(a, modeA), LevelText(b, modeB));
}

bool LaMeasReport::ApplyDefaultThresholds(MeasItem &item, QString &text) const
{
    // Kind 1 uses a single level at 50 %, other kinds a high one at 90 % and a low one at 10 %. A
    // negative kind means a type without thresholds, and the item stays untouched.
    const int kind = MeasThresholdKind(item.measType);
    if (kind < 0)
        return false;
    item.useThresA = 1;
    item.thresA = kind == 1 ? 0.5 : 0.9;
    item.thresModeA = 1;
    item.useThresB = kind == 1 ? 0 : 1;
    item.thresB = kind == 1 ? 0.5 : 0.1;
    item.thresModeB = 1;
    text = ThresholdText(item.measType, item.thresA, 1, item.thresB, 1);
    return true;
}

bool LaMeasReport::IsThresholdType(int row) const
{
    return !IsEmptySlot(row) && IsThresholdMeasType(m_items[size_t(row)].measType);
}

QString LaMeasReport::GetThresholdText(int row) const
{
    if (row < 0 || row >= m_iSlotCount)
        return QString();
    const MeasItem &item = m_items[size_t(row)];
    return ThresholdText(item.measType, item.thresA, item.thresModeA, item.thresB, item.thresModeB);
}

// Lets the user edit a row's levels and returns their new text, or an empty string when the row is
// out of range or the dialog is cancelled.
QString LaMeasReport::OpenThresholdDialog(int row)
{
    if (row < 0 || row >= m_iSlotCount)
        return QString();
    MeasItem &item = m_items[size_t(row)];
    int kind = MeasThresholdKind(item.measType);
    if (kind >= 0) {
        // Mode 0 means that no level was ever set; the defaults are filled in so that the dialog
        // opens with usable numbers.
        if (item.thresModeA == 0) {
            item.thresModeA = 1;
            item.thresA = kind == 1 ? 0.5 : 0.9;
        }
        if (item.thresModeB == 0) {
            item.thresModeB = 1;
            item.thresB = 0.1;
        }
    } else {
        kind = 0;
    }
    // A dialog set in m_pThresholdDialog takes precedence over the shared one.
    LaMeasThresholdDialog *dialog = m_pThresholdDialog ? m_pThresholdDialog : MeasThresholdDialog();
    // The dialog works on copies, so a cancel leaves the item's levels and its result alone.
    double a = item.thresA, b = item.thresB;
    int modeA = item.thresModeA, modeB = item.thresModeB;
    if (!dialog || !dialog->Run(kind, a, modeA, b, modeB))
        return QString();
    const QString text = kind == 1 ? QStringLiteral("(%1)").arg(LevelText(a, modeA))
                                   : QStringLiteral("(%1, %2)").arg(LevelText(a, modeA), LevelText(b, modeB));
    item.thresA = a;
    item.thresModeA = modeA;
    item.thresB = b;
    item.thresModeB = modeB;
    emit sig_EditBtnChange(text, row);
    item.calculated = 0;
    emit dataChanged(index(row, 5), index(row, 8));
    // Without an argument the timer keeps the interval it was last given.
    m_timer.start();
    return text;
}

QString LaMeasReport::GetUserInfo(int row) const
{
    return row >= 0 && row < m_userInfo.size() ? m_userInfo[row] : QString();
}

void LaMeasReport::EditUserInfo(int row, QString text)
{
    if (row < 0 || row >= kSlotCapacity)
        return;
    // An empty text means "start from what is stored", so the user edits the present entry.
    if (text.isEmpty())
        text = GetUserInfo(row);
    LaMeasReport_Description dialog(text, nullptr);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    while (m_userInfo.size() <= row)
        m_userInfo << QStringLiteral(" ");
    m_userInfo[row] = dialog.GetText();
    emit sig_UserInfoBtnChange(m_userInfo[row], row);
}

// Settles which levels the worker gets. A level counts as stored with mode 1 (fraction) or 2
// (volts); any other mode falls back to the defaults, as for an item whose levels were never set.
LaMeasReport::CalcLevels LaMeasReport::GetCalcThresholds(const MeasItem &item)
{
    CalcLevels lv;
    const int kind = MeasThresholdKind(item.measType);
    auto stored = [](int mode) { return mode == 1 || mode == 2; };
    if (kind == 1) {
        lv.useA = true;
        lv.levelA = stored(item.thresModeA) ? item.thresA : 0.5;
        lv.modeA = stored(item.thresModeA) ? item.thresModeA : 1;
        if (!stored(item.thresModeB)) {
            lv.useB = true;
            lv.levelB = 0.5;
            lv.modeB = 1;
        }
    } else if (kind == 0 || kind == 2) {
        lv.useA = lv.useB = true;
        lv.levelA = stored(item.thresModeA) ? item.thresA : 0.9;
        lv.modeA = stored(item.thresModeA) ? item.thresModeA : 1;
        lv.levelB = stored(item.thresModeB) ? item.thresB : 0.1;
        lv.modeB = stored(item.thresModeB) ? item.thresModeB : 1;
    }
    return lv;
}

// ---- Calculation -----------------------------------------------------------------------------

void LaMeasReport::ScheduleCalc()
{
    // Each call restarts the second, so a cursor being dragged triggers one run after it has come
    // to rest.
    m_timer.start(1000);
}

void LaMeasReport::ClearCalculated()
{
    for (MeasItem &item : m_items)
        item.calculated = 0;
}

void LaMeasReport::EmitResultsChanged(int rows)
{
    // Covers the columns Minimum to Total. The row given is itself included, so passing
    // m_iSlotCount reaches the extra last row as well.
    if (rows > 0)
        emit dataChanged(index(0, 5), index(std::min(rows, m_iSlotCount), 8));
}

// Takes over the borrowed tables and drops the results if they differ from the last ones. The
// comparison uses kept copies and not the old pointers, because the owner may have changed the
// same memory in place or freed it.
void LaMeasReport::SetLabelsAndCursors(LPCHINFO labels, int count, LPCURSOR_INFO cursors)
{
    bool changed = count != m_iLabelCount;
    if (!changed && m_pKeptLabel && labels && count > 0) {
        const CHINFO &a = *m_pKeptLabel, &b = labels[0];
        changed = std::strncmp(a.szName, b.szName, 32) != 0 || a.iType != b.iType || a.iChCount != b.iChCount ||
                  a.uiColor != b.uiColor || a.iDecodeIndex != b.iDecodeIndex || a.uiValueType != b.uiValueType ||
                  a.uiFlags != b.uiFlags || std::memcmp(a.szDecodeName, b.szDecodeName, 16) != 0;
        // Reached with equal channel counts only, so both lists can be read up to a.iChCount.
        for (int32_t i = 0; !changed && i < a.iChCount; ++i)
            changed = a.Channel(i) != b.Channel(i);
    }
    if (!changed && m_pKeptCursors && cursors)
        changed = std::memcmp(m_pKeptCursors.get(), cursors, sizeof(CURSOR_INFO)) != 0;
    if (changed)
        ClearCalculated();
    m_pLabels = labels;
    m_iLabelCount = labels ? std::max(count, 0) : 0;
    m_pCursors = cursors;
    // The copies are renewed on each call, so the next comparison is with what was last seen.
    m_pKeptLabel.reset(labels && count > 0 ? new CHINFO(labels[0]) : nullptr);
    m_pKeptCursors.reset(cursors ? new CURSOR_INFO(*cursors) : nullptr);
}

void LaMeasReport::SetDataSource(CaptureLists *lists, LaMeasDataSource *source)
{
    // The time stamp buffer identifies the capture: the same lists object filled anew has another
    // buffer, and the results of the old capture are dropped.
    const void *identity = lists ? static_cast<const void *>(lists->m_pTimeStamps.get()) : nullptr;
    if (m_pLists && identity != m_pListsIdentity)
        ClearCalculated();
    m_pLists = lists;
    m_pListsIdentity = identity;
    m_pSource = source;
}

void LaMeasReport::OnCursorsMoved()
{
    for (int r = 0; r < m_iSlotCount; ++r) {
        MeasItem &item = m_items[size_t(r)];
        // Items measured from Begin to End do not depend on any cursor and keep their results.
        if (item.fromCursor || item.toCursor) {
            item.calculated = 0;
            emit dataChanged(index(r, 5), index(r, 8));
        }
    }
    ScheduleCalc();
}

void LaMeasReport::InvalidateAll()
{
    ClearCalculated();
    EmitResultsChanged(m_iSlotCount - 1);
}

// With true, stops a waiting or running calculation; with false, only has the views read the
// results again.
void LaMeasReport::StopCalc(bool stop)
{
    if (stop) {
        m_timer.stop();
        // Cleared without waiting for the worker, so the next run can start at once. If it does,
        // the old worker is no longer m_pWorker and onCalcFinished discards its array.
        m_fCalculating = false;
        emit sigForceStop();
    } else {
        EmitResultsChanged(m_iSlotCount);
    }
}

// Builds one record per slot and starts a worker on them. Rows that still have a result are
// carried over, so a single edit does not recompute the whole table.
void LaMeasReport::StartCalcThread()
{
    m_timer.stop();
    // One run at a time: the current one is told to stop, and the timer tries again until
    // onCalcFinished has cleared the flag.
    if (m_fCalculating) {
        emit sigForceStop();
        m_timer.start();
        return;
    }
    if (m_iSlotCount == 0 || !m_pLists)
        return;
    const uint64_t entries = m_pLists->EntryCount();
    // Without samples there is no first or last time stamp to read; the views are refreshed and no
    // worker starts.
    if (!entries) {
        EmitResultsChanged(m_iSlotCount);
        return;
    }
    m_fCalculating = true;
    LA_RUNTIME_MEAS_VAR *records = NewMeasRecords(m_iSlotCount);
    const uint64_t first = m_pLists->TimeStamp(0), last = m_pLists->TimeStamp(entries - 1);
    // Cursor 0 takes the capture's edge, as does any number out of range. Positions are signed but
    // record times are not, so a cursor at -500 ps counts as 0 instead of wrapping to a huge time.
    auto cursorTime = [this](int32_t n, uint64_t otherwise) {
        if (n < 1 || n > kCursorCount || !m_pCursors)
            return otherwise;
        const int64_t t = m_pCursors->i64Position[n - 1];
        return t < 0 ? uint64_t(0) : uint64_t(t);
    };
    for (int j = 0; j < m_iSlotCount; ++j) {
        const MeasItem &item = m_items[size_t(j)];
        LA_RUNTIME_MEAS_VAR &r = records[j];
        if (item.calculated && m_pResults && j < m_iResultCount) {
            // Copied and not referred to, since onCalcFinished frees the old array when the new
            // one arrives.
            r = m_pResults[j];
            r.type = kMeasNone; // kept as it is by the worker
            continue;
        }
        r.type = item.measType;
        const int a = FindLabel(item.labelA), b = FindLabel(item.labelB);
        r.chA = LabelBitChannel(a, item.bitA);
        // An unknown label B falls back to channel A, so a type with one channel has the same
        // channel in both places.
        r.chB = b >= 0 ? LabelBitChannel(b, item.bitB) : r.chA;
        const CalcLevels lv = GetCalcThresholds(item);
        // Volts are stored, millivolts are sent.
        if (lv.useA) {
            // 1.5 V is sent as 1500, while a fraction such as 0.9 goes through unscaled.
            r.thresA1 = r.thresA2 = lv.modeA == 2 ? lv.levelA * 1000 : lv.levelA;
            r.thresModeA = lv.modeA;
        }
        if (lv.useB) {
            r.thresB1 = r.thresB2 = lv.modeB == 2 ? lv.levelB * 1000 : lv.levelB;
            r.thresModeB = lv.modeB;
        }
        r.start = cursorTime(item.fromCursor, first);
        r.end = cursorTime(item.toCursor, last);
        // The user may place the "from" cursor after the "to" cursor; the worker gets the range in
        // rising order.
        if (r.end < r.start)
            std::swap(r.start, r.end);
        r.row = j;
    }
    auto *worker = new LaMeasThread;
    worker->SetRecords(records, m_iSlotCount);
    worker->SetCaptureLists(m_pLists);
    int analogCount = 0;
    const AnalogChannelData *analog = m_pSource ? m_pSource->AnalogRecords(&analogCount) : nullptr;
    worker->SetAnalogData(analog, analogCount, m_pSource ? m_pSource->AnalogTimeOffset() : 0);
    worker->SetTriggerTimestamp(m_pSource ? m_pSource->TriggerTimestamp() : 0);
    connect(worker, &LaMeasThread::Done, this, &LaMeasReport::onCalcFinished);
    // The worker frees itself once its thread has ended. Its records do not go with it: they are
    // handed over with Done.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // The thread object belongs to the thread that created it, not to the one it runs, so a stop
    // sent from here calls the slot at once.
    connect(this, &LaMeasReport::sigForceStop, worker, &LaMeasThread::onForceStop);
    m_pWorker = worker;
    worker->start(QThread::InheritPriority);
}

// Takes ownership of the array that StartCalcThread allocated, either to show it or to free it.
void LaMeasReport::onCalcFinished(LA_RUNTIME_MEAS_VAR *pRunTimeVar, int iMeasCount)
{
    // A run stopped and replaced before its end hands back an array nobody shows.
    if (sender() && sender() != m_pWorker.data()) {
        DeleteMeasRecords(pRunTimeVar);
        return;
    }
    // Forgotten here, so that the destructor does not free the records a second time through the
    // worker.
    m_pWorker = nullptr;
    DeleteMeasRecords(m_pResults);
    m_pResults = pRunTimeVar;
    m_iResultCount = iMeasCount;
    m_fCalculating = false;
    for (int j = 0; j < std::min(m_iSlotCount, iMeasCount); ++j)
        m_items[size_t(j)].calculated = 1;
    EmitResultsChanged(m_iSlotCount);
}

// ---- Files -----------------------------------------------------------------------------------

void LaMeasReport::SaveItems(jXDataStream &stream, bool withResults) const
{
    // Writes the tag, the count and the items, then the count again and the user infos. LoadItems
    // reads the first part and LoadUserInfo the second, so they must be called in that order on
    // such a stream.
    stream << qint32(kTagCurrent) << qint32(m_iSlotCount);
    uint8_t bytes[kMeasItemBytes];
    for (int j = 0; j < m_iSlotCount; ++j) {
        MeasItem item = m_items[size_t(j)];
        // Changed on a copy: saving must not make the table lose its own results.
        if (!withResults)
            item.calculated = 0;
        MeasItemToBytes(item, bytes);
        stream.writeRawData(reinterpret_cast<const char *>(bytes), kMeasItemBytes);
    }
    stream << qint32(m_iSlotCount);
    for (int j = 0; j < m_iSlotCount; ++j)
        stream << GetUserInfo(j);
}

// Reads the item section in its current or its old layout. An unknown tag consumes nothing more
// and leaves the slots as they were, apart from their calculated flags.
void LaMeasReport::LoadItems(jXDataStream &stream)
{
    qint32 tag = 0;
    stream >> tag;
    m_iLoadedTag = tag;
    const bool current = tag == kTagCurrent || tag == kTagLevels;
    if (current || tag == kTagOld) {
        qint32 n = 0;
        stream >> n;
        // Old items have another size, and the buffer is made for the current one. Each step must
        // read exactly this many bytes to stay on the item borders.
        const int size = current ? kMeasItemBytes : kOldMeasItemBytes;
        // Slots past the capacity are read past, so the next section stays in step.
        uint8_t bytes[kMeasItemBytes];
        // The stream's status is checked on each round, so a damaged count cannot keep the loop
        // running past the end of the data.
        for (qint32 j = 0; j < n && stream.status() == jXDataStream::Ok; ++j) {
            if (stream.readRawData(reinterpret_cast<char *>(bytes), size) != size)
                break;
            if (j >= kSlotCapacity)
                continue;
            if (current)
                m_items[size_t(j)] = MeasItemFromBytes(bytes);
            else
                MeasItemFromOldBytes(m_items[size_t(j)], bytes);
        }
        if (n >= 0)
            m_iSlotCount = std::min<int>(n, kSlotCapacity);
    }
    // Flags read from the file have no result array behind them here, so each item is computed
    // anew.
    ClearCalculated();
}

void LaMeasReport::LoadUserInfo(jXDataStream &stream)
{
    qint32 n = 0;
    stream >> n;
    for (qint32 j = 0; j < n && stream.status() == jXDataStream::Ok; ++j) {
        QString text;
        stream >> text;
        // Surplus texts are still read from the stream but not kept, which leaves it at the end of
        // the section.
        if (j < m_userInfo.size())
            m_userInfo[j] = text;
    }
    if (n >= 0)
        m_iSlotCount = std::min<int>(n, kSlotCapacity);
    ClearCalculated();
}

namespace {

// RFC 4180: a cell with a comma, a double quote or a line break is quoted, inner quotes doubled.
QString CsvCell(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // For example, a"b,c becomes "a""b,c" with the outer quotes added afterwards; adding them
    // first would double them too.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

// Writes the rows first to last, a negative last meaning up to the end. m_iSaveStatus is 0 after a
// success, 1 when the file cannot be written and 2 when there is nothing to save.
bool LaMeasReport::SaveCsv(const QString &fileName, double *progress, int first, int last, bool header)
{
    m_iSaveStatus = 0;
    if (m_iSlotCount < 1 || m_titles.isEmpty()) {
        m_iSaveStatus = 2;
        return false;
    }
    // Unbuffered: a short write on a full disk shows in write()'s count, where the buffered flush
    // inside commit() would let it pass as a success.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_iSaveStatus = 1;
        return false;
    }
    QStringList cells;
    QByteArray out;
    if (header) {
        for (const QString &t : m_titles)
            cells << CsvCell(t);
        out = cells.join(QLatin1Char(',')).toLocal8Bit();
    }
    // With 5 slots, first 1 and last -1 give the rows 1 to 4, and a last of 99 is cut to 4.
    const int from = std::max(0, first), to = last < 0 ? m_iSlotCount - 1 : std::min(last, m_iSlotCount - 1);
    for (int j = from; j <= to; ++j) {
        // The step is a share of the whole table: with 4 slots each row adds 0.25, so a partial
        // export ends below 1.
        if (progress)
            *progress += 1.0 / m_iSlotCount;
        cells.clear();
        for (int c = 0; c < kColumnCount; ++c)
            cells << CsvCell(data(index(j, c), ExportRole).toString());
        // The line break goes before a row, not after it, so the file has no empty line at its
        // start without a header and none at its end.
        if (!out.isEmpty())
            out += "\r\n";
        out += cells.join(QLatin1Char(',')).toLocal8Bit();
    }
    // QSaveFile replaces the target only in commit(), so an earlier file of that name survives a
    // failed write.
    if (file.write(out) != out.size() || !file.commit()) {
        m_iSaveStatus = 1;
        return false;
    }
    return true;
}
