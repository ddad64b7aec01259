/*
 * Lets the user edit a DUZ3 packet filter in m_working, a private copy of the filter's block. The
 * flag controls and the condition list write to that copy; FilterApply() copies it into the filter
 * and switches the filter on, while FilterClear() restores the defaults in both and switches it
 * off. A condition is one slot across four parallel int32 arrays with a shared count, and the
 * table is rebuilt from them after a change. To add one, the dialog fills the slot at the count
 * and the page then raises the count.
 */
#include "apps/mixscope/protocol/modules/duz3/DUZ3FilterWidget.h"

#include "apps/mixscope/protocol/modules/duz3/cDUZ3Filter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "core/seams/ModalDialogs.h"
#include "ui_DUZ3FilterSettingDlg.h"
#include "ui_DUZ3FilterWidget.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>

#include <algorithm>
#include <cstring>
#include <vector>

namespace F = DUZ3FilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

namespace {

// One choice of the packet type list with the three values it stores in a condition. The values
// are rows of the record type name table; -1 means there is no command type.
struct PacketType
{
    const char *text;
    int32_t dir, type, cmd;
};
const PacketType kPacketTypes[17] = {
    {"(SVD) VID Packet", 18, 8, -1},
    {"(SVD) Address Packet", 18, 9, -1},
    {"(SVD) Change Power State", 18, 1, -1},
    {"(SVD) Register Write", 18, 2, -1},
    {"(SVD) Register Read", 18, 3, -1},
    {"(SVD) Register Reset", 18, 4, -1},
    {"(SVD) Global Command - Initialization", 18, 7, 42},
    {"(SVD) Global Command - Telemetry Request", 18, 7, 43},
    {"(SVD) Global Command - Enable CRC Verification", 18, 7, 44},
    {"(SVD) Global Command - Disable CRC Verification", 18, 7, 45},
    {"(SVD) Global Command - Return VID/PSI to Default", 18, 7, 48},
    {"(SVD) Global Command - Return All DUZ3 Registers to Default", 18, 7, 49},
    {"(SVT) Header Packet", 19, 14, -1},
    {"(SVT) Telemetry - 10-bit Telemetry", 19, 13, 15},
    {"(SVT) Telemetry - 16-bit Telemetry", 19, 13, 16},
    {"(SVT) Telemetry - Register Readback", 19, 13, 17},
    {"(SVT) Acknowledgement Packet", 19, 11, -1},
};
const char *const kAckTypes[4] = {"Incomplete ACK", "Completed ACK", "NACK: Invalid Command",
                                  "NACK: Communication Error"};
// Position of the acknowledgement entry in kPacketTypes, which has to be kept in step with the
// table's order.
constexpr int kAckPacketIndex = 16;

// -1 marks an empty field and is shown as dashes instead of being looked up.
QString valueText(int32_t v)
{
    return v == -1 ? QStringLiteral("---") : jx::pa::TableText(jx::pa::Duz3RecordTypeNames, v);
}

} // namespace

// ---- AbstractTableView ----------------------------------------------------------------------------

AbstractTableView::AbstractTableView(QWidget *parent) : QTableView(parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setFocusPolicy(Qt::ClickFocus);
}

// QTableView::setModel() installs a new selection model, so the signal has to be connected again
// after it. The unique connection prevents double delivery if the selection model stays the same.
void AbstractTableView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    if (selectionModel())
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &AbstractTableView::on_CurrentSelectionChanged, Qt::UniqueConnection);
}

void AbstractTableView::on_CurrentSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    emit currentSelectionChanged();
}

// A left or right click on a row toggles it without a modifier key. This goes straight to the
// selection model, past the contiguous selection mode, so the selected rows can have gaps. Clicks
// on empty space go to the base class.
void AbstractTableView::mousePressEvent(QMouseEvent *event)
{
    if ((event->button() == Qt::LeftButton || event->button() == Qt::RightButton) && selectionModel()) {
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid()) {
            const auto rows = QItemSelectionModel::Rows;
            if (selectionModel()->isRowSelected(index.row(), index.parent()))
                selectionModel()->select(index, QItemSelectionModel::Deselect | rows);
            else
                selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | rows);
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

// The first press of a double click has already toggled the row. If that selected it,
// doubleClicked is emitted; if it deselected it, a made-up release event is handled instead.
void AbstractTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    if (selectionModel() && selectionModel()->isSelected(index)) {
        emit doubleClicked(index);
        return;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, event->localPos(), event->windowPos(), event->screenPos(),
                        event->button(), event->buttons(), event->modifiers());
    mouseReleaseEvent(&release);
}

// ---- The condition dialog ---------------------------------------------------------------------------

DUZ3FilterSettingDlg::DUZ3FilterSettingDlg(uint8_t *settings, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DUZ3FilterSettingDlg>()), m_pSettings(settings)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Added in table order, because the OK handler uses the combo index as the index into
    // kPacketTypes.
    for (const PacketType &p : kPacketTypes)
        ui->cbPacketType->addItem(QString::fromLatin1(p.text));
    for (const char *a : kAckTypes)
        ui->cbAcknowledgementType->addItem(QString::fromLatin1(a));
    ui->gbAcknowledgement->setEnabled(false);
}

DUZ3FilterSettingDlg::~DUZ3FilterSettingDlg() = default;

void DUZ3FilterSettingDlg::on_cbPacketType_currentIndexChanged(int index)
{
    ui->gbAcknowledgement->setEnabled(index == kAckPacketIndex);
}

// Writes the condition into the slot at the current count and leaves raising the count to the
// caller. Slot n lies 4 * n bytes into each array, so with two conditions present the new one goes
// to offset 8.
void DUZ3FilterSettingDlg::on_bnOK_clicked()
{
    const int32_t n = Get<int32_t>(m_pSettings, F::kCount);
    const int index = ui->cbPacketType->currentIndex();
    if (n >= 0 && n < F::kMaxConditions && index >= 0 && index < 17) {
        const PacketType &p = kPacketTypes[index];
        Put<int32_t>(m_pSettings, F::kDir + 4 * n, p.dir);
        Put<int32_t>(m_pSettings, F::kPacketType + 4 * n, p.type);
        Put<int32_t>(m_pSettings, F::kCmdType + 4 * n, p.cmd);
        const int ack = ui->cbAcknowledgementType->currentIndex();
        // ACK choices 0 to 3 are stored as name table rows 20 to 23, so the third choice becomes
        // 22. A disabled group or an empty choice stores -1.
        Put<int32_t>(m_pSettings, F::kAck + 4 * n, ui->gbAcknowledgement->isEnabled() && ack >= 0 ? 20 + ack : -1);
    }
    accept();
}

void DUZ3FilterSettingDlg::on_bnCancel_clicked() { reject(); }

// ---- The filter page ------------------------------------------------------------------------------

DUZ3FilterWidget::DUZ3FilterWidget(cDUZ3Filter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::DUZ3FilterWidget>()), m_pModel(std::make_unique<QStandardItemModel>()), m_pFilter(filter)
{
    setParent(parent);
    // Editing starts from the filter's present settings; the filter's own block changes only on
    // apply or clear.
    std::memcpy(m_working, m_pFilter->Block(), F::kSize);
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_pModel->setColumnCount(4);
    const char *const titles[4] = {"DIR", "PACKET TYPE", "CMD(TEL) TYPE", "ACK"};
    for (int c = 0; c < 4; ++c)
        m_pModel->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(titles[c]), Qt::EditRole);
    m_pTable = new DUZ3FilterTableView(this);
    m_pTable->setModel(m_pModel.get());
    m_pTable->setColumnWidth(0, 45);
    ui->vlCondition->addWidget(m_pTable);
    ui->bnDelete->setEnabled(false);
    // The casts to the common base give the initializer list a single element type.
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(ui->raHide), static_cast<QAbstractButton *>(ui->raShow),
                               static_cast<QAbstractButton *>(ui->ckShowAllError),
                               static_cast<QAbstractButton *>(ui->ckOnlyShowCRCErr)})
        connect(b, &QAbstractButton::clicked, this, &DUZ3FilterWidget::On_WidgetChange);
    connect(m_pTable, &AbstractTableView::currentSelectionChanged, this, &DUZ3FilterWidget::onCurrentSelectionChanged);
    // Needs the table and model created above. It ends in On_WidgetChange(), so the changed mark
    // is cleared after it.
    UpdateFilterUI();
    m_u8Changed = 0;
}

// Members are destroyed before the QWidget base deletes its children, so without the explicit
// delete m_pModel would go first.
DUZ3FilterWidget::~DUZ3FilterWidget()
{
    // The view goes before the model it shows.
    delete m_pTable;
    m_pTable = nullptr;
}

void DUZ3FilterWidget::FilterApply()
{
    std::memcpy(m_pFilter->Block(), m_working, F::kSize);
    // Set after the copy, so that the copied block cannot undo it.
    m_pFilter->Block()[cProtocolFilter::kOnOffset] = 1;
    m_u8Changed = 0;
}

// Takes effect on the filter at once, without FilterApply(). Only the settings part of the block
// is copied; the on byte is written separately.
void DUZ3FilterWidget::FilterClear()
{
    F::DefaultSettings(m_working);
    std::memcpy(m_pFilter->Block() + F::kSettings, m_working + F::kSettings, F::kSettingsSize);
    m_pFilter->Block()[cProtocolFilter::kOnOffset] = 0;
    UpdateFilterUI();
    m_u8Changed = 0;
}

// Reloads from the filter and drops edits that were not applied.
void DUZ3FilterWidget::FilterUpdate2UI()
{
    std::memcpy(m_working, m_pFilter->Block(), F::kSize);
    UpdateFilterUI();
    m_u8Changed = 0;
}

void DUZ3FilterWidget::UpdateFilterUI()
{
    // Bit 1 chooses show over hide, bit 2 is the CRC error box and bit 4 the all errors box. Flags
    // of 5 check raShow and ckShowAllError.
    const uint16_t flags = Get<uint16_t>(m_working, F::kFlags);
    if (flags & 1)
        ui->raShow->setChecked(true);
    else
        ui->raHide->setChecked(true);
    // setChecked() on a check box emits stateChanged, whose slots write m_working, so both boxes
    // are silenced. The radio buttons need no blocker for theirs, since clicked is not emitted by
    // setChecked().
    const QSignalBlocker crc(ui->ckOnlyShowCRCErr), all(ui->ckShowAllError);
    ui->ckOnlyShowCRCErr->setChecked(flags & 2);
    ui->ckShowAllError->setChecked(flags & 4);
    RebuildConditionList();
}

void DUZ3FilterWidget::RebuildConditionList()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    // Clamped so that a count outside the range cannot lead the loop past the arrays.
    const int32_t count = std::clamp(Get<int32_t>(m_working, F::kCount), 0, int32_t(F::kMaxConditions));
    for (int i = 0; i < count; ++i) {
        QList<QStandardItem *> row;
        for (int at : {F::kDir, F::kPacketType, F::kCmdType, F::kAck})
            row << new QStandardItem(valueText(Get<int32_t>(m_working, at + 4 * i)));
        // The model takes ownership of the items.
        m_pModel->appendRow(row);
    }
    ui->bnAddCondition->setEnabled(Get<int32_t>(m_working, F::kCount) < F::kMaxConditions);
    On_WidgetChange();
}

void DUZ3FilterWidget::setFlag(uint16_t bit, bool on)
{
    uint16_t flags = Get<uint16_t>(m_working, F::kFlags);
    flags = on ? uint16_t(flags | bit) : uint16_t(flags & ~bit);
    Put<uint16_t>(m_working, F::kFlags, flags);
}

// Both radio buttons write the same bit, so the hide button stores the inverse of its state.
void DUZ3FilterWidget::on_raShow_clicked(bool checked) { setFlag(1, checked); }
void DUZ3FilterWidget::on_raHide_clicked(bool checked) { setFlag(1, !checked); }
void DUZ3FilterWidget::on_ckOnlyShowCRCErr_stateChanged(int state) { setFlag(2, state == Qt::Checked); }
void DUZ3FilterWidget::on_ckShowAllError_stateChanged(int state) { setFlag(4, state == Qt::Checked); }

void DUZ3FilterWidget::on_bnAddCondition_clicked()
{
    if (Get<int32_t>(m_working, F::kCount) >= F::kMaxConditions)
        return;
    // The dialog edits a copy, so cancelling leaves m_working as it was.
    uint8_t copy[F::kSize];
    std::memcpy(copy, m_working, F::kSize);
    DUZ3FilterSettingDlg dlg(copy, this);
    if (modalDialogs().execDialog(dlg) != QDialog::Accepted)
        return;
    std::memcpy(m_working, copy, F::kSize);
    // The dialog has filled the slot at the old count; raising the count makes it part of the
    // list.
    Put<int32_t>(m_working, F::kCount, Get<int32_t>(m_working, F::kCount) + 1);
    RebuildConditionList();
    On_WidgetChange();
}

// Deletes the selected conditions in three steps: clear their slots, move the remaining ones up,
// then store the new count. Example: with four conditions and rows 1 and 3 selected, slots 0 and 2
// are kept, slot 2 moves to slot 1, and the count becomes 2.
void DUZ3FilterWidget::on_bnDelete_clicked()
{
    if (!m_pTable->selectionModel())
        return;
    QModelIndexList rows = m_pTable->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    const int arrays[4] = {F::kDir, F::kPacketType, F::kCmdType, F::kAck};
    int k = 0;
    for (const QModelIndex &index : rows) {
        // The rows are in ascending order and the saved indexes keep their old numbers, so k
        // corrects for the rows already removed: rows 1 and 3 are removed at 1 and then at 2.
        m_pModel->removeRow(index.row() - k);
        if (index.row() < F::kMaxConditions)
            for (int at : arrays)
                Put<int32_t>(m_working, at + 4 * index.row(), -1);
        ++k;
    }
    const int32_t before = Get<int32_t>(m_working, F::kCount);
    const int32_t count = std::max<int32_t>(0, before - int32_t(rows.size()));
    // The conditions that remain move up in their order.
    std::vector<int> kept;
    // A slot whose direction and packet type are both -1 counts as deleted.
    for (int i = 0; i < before && i < F::kMaxConditions; ++i)
        if (Get<int32_t>(m_working, F::kDir + 4 * i) != -1 || Get<int32_t>(m_working, F::kPacketType + 4 * i) != -1)
            kept.push_back(i);
    int slot = 0;
    // Kept slots are visited in ascending order and never move to a higher slot, so copying in
    // place does not overwrite one still to be read.
    for (int from : kept) {
        if (slot >= count)
            break;
        for (int at : arrays)
            Put<int32_t>(m_working, at + 4 * slot, Get<int32_t>(m_working, at + 4 * from));
        ++slot;
    }
    // Clears the first slot after the list; with a full list there is no such slot.
    if (count < F::kMaxConditions)
        for (int at : arrays)
            Put<int32_t>(m_working, at + 4 * count, -1);
    Put<int32_t>(m_working, F::kCount, count);
    RebuildConditionList();
    On_WidgetChange();
}

void DUZ3FilterWidget::onCurrentSelectionChanged()
{
    // Delete is offered only while at least one whole row is selected.
    ui->bnDelete->setEnabled(m_pTable->selectionModel() && !m_pTable->selectionModel()->selectedRows().isEmpty());
}

void DUZ3FilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
