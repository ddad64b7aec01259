/*
 * Edits a list of up to F::kMaxConditions filter conditions, each a type index and a command
 * index, plus a choice between showing and hiding the matches. The widget edits m_copy, its own
 * copy of the filter's parameter block; the dialog supplies one new pair at a time, and the table
 * is redrawn from the copy. Added and deleted conditions stay in the copy until FilterApply writes
 * them to the filter, while FilterUpdate2UI replaces the copy with the filter's block. List 1 uses
 * message types alone; other list values pair a frame type with a command.
 */
#include "apps/mixscope/protocol/modules/mctp/MCTPFilterWidget.h"

#include "apps/mixscope/protocol/modules/mctp/MctpFilterNames.h"
#include "apps/mixscope/protocol/modules/mctp/cMCTPFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "core/seams/ModalDialogs.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace F = MCTPFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

MCTPFilterSettingDlg::MCTPFilterSettingDlg(std::pair<int, int> initial, int list, QWidget *parent)
    : QDialog(parent), m_iList(list)
{
    setObjectName(QStringLiteral("MCTPFilterSettingDlg"));
    setWindowTitle(QStringLiteral("Dialog"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(400, 300);
    auto *frame = new QGroupBox(tr("Frame"), this);
    frame->setFont(QFont(QStringLiteral("Arial"), 9));
    frame->setGeometry(10, 10, 381, 101);
    cbFrameFilter = new QComboBox(frame);
    cbFrameFilter->setObjectName(QStringLiteral("cbFrameFilter"));
    cbFrameFilter->setGeometry(10, 40, 291, 31);
    auto *command = new QGroupBox(tr("Command(h)"), this);
    command->setFont(QFont(QStringLiteral("Arial"), 9));
    command->setGeometry(10, 130, 381, 101);
    cbCmdFilter = new QComboBox(command);
    cbCmdFilter->setObjectName(QStringLiteral("cbCmdFilter"));
    cbCmdFilter->setGeometry(10, 40, 291, 31);
    auto *line = new QFrame(this);
    line->setGeometry(10, 240, 381, 16);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    bnOK = new QPushButton(tr("OK"), this);
    bnOK->setObjectName(QStringLiteral("bnOK"));
    bnOK->setGeometry(190, 261, 93, 29);
    bnCancel = new QPushButton(tr("Cancel"), this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    bnCancel->setGeometry(297, 261, 93, 29);
    connect(bnOK, &QPushButton::clicked, this, &MCTPFilterSettingDlg::on_bnOK_clicked);
    connect(bnCancel, &QPushButton::clicked, this, &MCTPFilterSettingDlg::on_bnCancel_clicked);

    // List 1 has no command, so its second box holds a single placeholder and stays hidden.
    if (list == 1) {
        for (int i = 0; i < kMctpMsgTypeCount; ++i)
            cbFrameFilter->addItem(MCTPMsgTypeName(i));
        cbCmdFilter->addItem(QStringLiteral("---"));
        cbCmdFilter->hide();
    } else {
        for (int i = 0; i < kMctpFrameTypeCount; ++i)
            cbFrameFilter->addItem(MCTPFrameTypeName(i));
        for (int i = 0; i < kMctpCccNameCount; ++i)
            cbCmdFilter->addItem(I3CCccName(i));
    }
    // The starting indexes are clamped into the filled lists, so -1 selects entry 0 and an index
    // past the end selects the last one.
    cbFrameFilter->setCurrentIndex(std::clamp(initial.first, 0, cbFrameFilter->count() - 1));
    if (list != 1)
        cbCmdFilter->setCurrentIndex(std::clamp(initial.second, 0, kMctpCccNameCount - 1));
    connect(cbFrameFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MCTPFilterSettingDlg::on_cbFrameFilter_currentIndexChanged);
    // Called by hand because the signal is connected after the index is set. This gives the
    // command box its right state from the start, and resets a starting command that doesn't go
    // with the frame type.
    on_cbFrameFilter_currentIndexChanged(cbFrameFilter->currentIndex());
}

void MCTPFilterSettingDlg::on_cbFrameFilter_currentIndexChanged(int index)
{
    if (m_iList == 1)
        return;
    const QString name = MCTPFrameTypeName(index);
    // The choice is matched by name, not by index, so these two texts must stay equal to what
    // MCTPFrameTypeName returns; otherwise the command box stays disabled.
    const bool command = name == QStringLiteral("I3C (Broadcast)") || name == QStringLiteral("I3C (Direct)");
    cbCmdFilter->setEnabled(command);
    // Back to entry 0, so that a command picked earlier for an I3C type isn't returned with a type
    // that takes none.
    if (!command)
        cbCmdFilter->setCurrentIndex(0);
}

void MCTPFilterSettingDlg::on_bnOK_clicked()
{
    // Stored before accept() ends the dialog, since the caller reads the pair afterwards.
    m_result = {cbFrameFilter->currentIndex(), m_iList == 1 ? 0 : cbCmdFilter->currentIndex()};
    accept();
}

MCTPFilterWidget::MCTPFilterWidget(cMCTPFilter *filter, int list, QWidget *parent) : m_pFilter(filter), m_iList(list)
{
    if (parent)
        setParent(parent);
    setObjectName(QStringLiteral("MCTPFilterWidget"));
    setWindowTitle(QStringLiteral("Form"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *mode = new QHBoxLayout;
    raHide = new QRadioButton(tr("Hide"), this);
    raShow = new QRadioButton(tr("Show"), this);
    mode->addWidget(raHide);
    mode->addWidget(raShow);
    mode->addWidget(new QLabel(tr("items when condition matched."), this));
    mode->addStretch();
    layout->addLayout(mode);
    tbCondition = new QTableView(this);
    layout->addWidget(tbCondition);
    auto *buttons = new QHBoxLayout;
    bnAddCondition = new QPushButton(tr("Add Condition"), this);
    bnDelete = new QPushButton(tr("Delete Select"), this);
    buttons->addWidget(bnAddCondition);
    buttons->addWidget(bnDelete);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(bnAddCondition, &QPushButton::clicked, this, &MCTPFilterWidget::on_bnAddCondition_clicked);
    connect(bnDelete, &QPushButton::clicked, this, &MCTPFilterWidget::on_bnDelete_clicked);

    m_pModel = new QStandardItemModel(0, 2, this);
    if (list == 1)
        m_pModel->setHorizontalHeaderLabels({tr("MsgType"), QString()});
    else
        m_pModel->setHorizontalHeaderLabels({tr("Type"), tr("Command")});
    tbCondition->setModel(m_pModel);
    tbCondition->verticalHeader()->hide();
    tbCondition->setSelectionBehavior(QAbstractItemView::SelectRows);
    applyColumnWidths();
    // clicked comes from the user and not from setChecked, so loading or clearing the mode in code
    // doesn't count as an edit.
    connect(raHide, &QRadioButton::clicked, this, &cCommonWidgetChange::On_WidgetChange);
    connect(raShow, &QRadioButton::clicked, this, &cCommonWidgetChange::On_WidgetChange);
    if (m_pFilter)
        std::memcpy(m_copy, m_pFilter->Block(), sizeof m_copy);
    (m_copy[F::kShow] ? raShow : raHide)->setChecked(true);
    RefreshConditionTable();
}

MCTPFilterWidget::~MCTPFilterWidget() = default;

void MCTPFilterWidget::applyColumnWidths()
{
    // With a table 430 wide, w is 400 and the two columns get 240 and 160; in list 1 the first
    // column takes all 400.
    const int w = tbCondition->width() - 30;
    if (m_iList == 1) {
        tbCondition->setColumnWidth(0, w);
        tbCondition->setColumnHidden(1, true);
    } else {
        tbCondition->setColumnWidth(0, int(w * 0.6));
        tbCondition->setColumnWidth(1, int(w * 0.4));
    }
}

void MCTPFilterWidget::showEvent(QShowEvent *event)
{
    // The table has its real width only once the page is laid out.
    cCommonFilterDlg::showEvent(event);
    applyColumnWidths();
}

// Slot i lies 4 * i bytes into both the type and the command array. Type 0 alone makes a slot
// empty in list 1; the other lists need command 0 as well, so type 0 with a command still counts
// as a condition.
bool MCTPFilterWidget::empty(int i) const
{
    const int32_t type = Get<int32_t>(m_copy, F::kTypes + 4 * i);
    const int32_t command = Get<int32_t>(m_copy, F::kCommands + 4 * i);
    return type == 0 && (m_iList == 1 || command == 0);
}

void MCTPFilterWidget::RefreshConditionTable()
{
    // Removing the rows rather than clearing the model keeps the header labels.
    m_pModel->removeRows(0, m_pModel->rowCount());
    // The stored count is clamped, so a bad value in the block can't lead the loop past the
    // condition arrays.
    const int count = std::clamp<int32_t>(Get<int32_t>(m_copy, F::kCount), 0, F::kMaxConditions);
    for (int i = 0; i < count; ++i) {
        // Empty slots get no row although they are counted, so a row number can be smaller than
        // its slot number.
        if (empty(i))
            continue;
        const int32_t type = Get<int32_t>(m_copy, F::kTypes + 4 * i);
        QList<QStandardItem *> row;
        row << new QStandardItem(m_iList == 1 ? MCTPMsgTypeName(type) : MCTPFrameTypeName(type));
        row << new QStandardItem(m_iList == 1 ? QString() : I3CCccName(Get<int32_t>(m_copy, F::kCommands + 4 * i)));
        m_pModel->appendRow(row);
    }
    bnAddCondition->setEnabled(count < F::kMaxConditions);
    bnDelete->setEnabled(count > 0);
}

// Appends the pair at slot count and returns false, changing nothing, when the list is full or the
// pair is empty. Duplicates are accepted.
bool MCTPFilterWidget::AddCondition(std::pair<int, int> c)
{
    const int32_t count = std::clamp<int32_t>(Get<int32_t>(m_copy, F::kCount), 0, F::kMaxConditions);
    const bool isEmpty = c.first == 0 && (m_iList == 1 || c.second == 0);
    if (count >= F::kMaxConditions || isEmpty)
        return false;
    Put<int32_t>(m_copy, F::kTypes + 4 * count, c.first);
    Put<int32_t>(m_copy, F::kCommands + 4 * count, m_iList == 1 ? 0 : c.second);
    Put<int32_t>(m_copy, F::kCount, count + 1);
    RefreshConditionTable();
    On_WidgetChange();
    return true;
}

void MCTPFilterWidget::on_bnAddCondition_clicked()
{
    MCTPFilterSettingDlg dlg({0, 0}, m_iList, this);
    dlg.setWindowTitle(raShow->isChecked() ? tr("Show Items Settings") : tr("Hide Items Settings"));
    if (modalDialogs().execDialog(dlg) == QDialog::Accepted)
        AddCondition(dlg.GetCondition());
}

void MCTPFilterWidget::on_bnDelete_clicked()
{
    const QModelIndex current = tbCondition->currentIndex();
    if (!current.isValid())
        return;
    const int r = current.row();
    int32_t count = std::clamp<int32_t>(Get<int32_t>(m_copy, F::kCount), 0, F::kMaxConditions);
    // Turns the table row into a slot by counting the non-empty slots. With slots 0 and 2 filled
    // and 1 empty, row 1 gives at = 2.
    int seen = 0, at = -1;
    for (int i = 0; i < count; ++i) {
        if (empty(i))
            continue;
        if (seen == r) {
            at = i;
            break;
        }
        ++seen;
    }
    if (at < 0)
        return;
    m_pModel->removeRow(r);
    // Later slots move down by one to close the gap. The last slot keeps its old values, which the
    // lowered count puts out of use.
    for (int i = at; i + 1 < count; ++i) {
        Put<int32_t>(m_copy, F::kTypes + 4 * i, Get<int32_t>(m_copy, F::kTypes + 4 * (i + 1)));
        Put<int32_t>(m_copy, F::kCommands + 4 * i, Get<int32_t>(m_copy, F::kCommands + 4 * (i + 1)));
    }
    --count;
    Put<int32_t>(m_copy, F::kCount, count);
    bnAddCondition->setEnabled(count < F::kMaxConditions);
    bnDelete->setEnabled(count > 0);
    On_WidgetChange();
}

void MCTPFilterWidget::FilterApply()
{
    if (!m_pFilter)
        return;
    // The first 40 bytes are refreshed from the filter, so the full copy back leaves its current
    // values there instead of older ones from m_copy.
    std::memcpy(m_copy, m_pFilter->Block(), 40);
    std::memcpy(m_pFilter->Block(), m_copy, sizeof m_copy);
    // Written after the copy, because m_copy holds the mode as last loaded or cleared, not the
    // button's present state.
    m_pFilter->Block()[F::kShow] = raShow->isChecked() ? 1 : 0;
    m_pFilter->Block()[cProtocolFilter::kOnOffset] = 1;
    m_u8Changed = 0;
}

// Takes effect on the filter at once, without FilterApply. Setting the count to 0 is enough to
// drop the conditions; their slots aren't wiped.
void MCTPFilterWidget::FilterClear()
{
    m_copy[F::kShow] = 0;
    Put<int32_t>(m_copy, F::kCount, 0);
    if (m_pFilter) {
        Put<int32_t>(m_pFilter->Block(), F::kCount, 0);
        m_pFilter->Block()[cProtocolFilter::kOnOffset] = 0;
    }
    m_u8Changed = 0;
    raHide->setChecked(true);
    RefreshConditionTable();
}

// Discards edits that weren't applied by reloading the whole block; without a filter the table is
// redrawn from the present copy.
void MCTPFilterWidget::FilterUpdate2UI()
{
    if (m_pFilter)
        std::memcpy(m_copy, m_pFilter->Block(), sizeof m_copy);
    (m_copy[F::kShow] ? raShow : raHide)->setChecked(true);
    RefreshConditionTable();
    m_u8Changed = 0;
}
