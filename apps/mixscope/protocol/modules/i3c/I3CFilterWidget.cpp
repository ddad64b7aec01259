/*
 * Edits the list of frame and command conditions of an I3C filter. The page works on m_work, a
 * private copy of the filter's block: adding and deleting change that copy and rebuild or trim the
 * table, and FilterApply writes it to the filter. FilterClear is the exception, as it also empties
 * the filter's own block at once. The Show and Hide buttons hold their state in the widgets until
 * FilterApply reads them. The small dialog returns one pair of combo box indexes, which are stored
 * as the condition's codes.
 */
#include "apps/mixscope/protocol/modules/i3c/I3CFilterWidget.h"

#include "apps/mixscope/protocol/modules/i3c/I3CTables.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "core/seams/ModalDialogs.h"

#include <QComboBox>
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
#include <memory>

namespace F = I3CFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

// Copies the pair, so the caller's object need not outlive the constructor. A null pair leaves
// frame and command at 0.
I3CFilterSettingDlg::I3CFilterSettingDlg(const Pair *pair, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("I3CFilterSettingDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Frame"), this);
    auto *frameLayout = new QVBoxLayout(frame);
    cbFrameFilter = new QComboBox(frame);
    cbFrameFilter->setObjectName(QStringLiteral("cbFrameFilter"));
    frameLayout->addWidget(cbFrameFilter);
    auto *command = new QGroupBox(QStringLiteral("Command(h)"), this);
    auto *commandLayout = new QVBoxLayout(command);
    cbCmdFilter = new QComboBox(command);
    cbCmdFilter->setObjectName(QStringLiteral("cbCmdFilter"));
    commandLayout->addWidget(cbCmdFilter);
    auto *buttons = new QHBoxLayout();
    bnOK = new QPushButton(QStringLiteral("OK"), this);
    bnOK->setObjectName(QStringLiteral("bnOK"));
    bnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    buttons->addStretch();
    buttons->addWidget(bnOK);
    buttons->addWidget(bnCancel);
    layout->addWidget(frame);
    layout->addWidget(command);
    layout->addLayout(buttons);
    // Items go in by ascending code from 0, so a combo box index is itself the code that
    // on_bnOK_clicked stores. Sorting or inserting an item would change the meaning of stored
    // conditions.
    for (int i = 0; i < kI3CFilterFrameCount; ++i)
        cbFrameFilter->addItem(I3CFilterFrameText(i));
    for (int i = 0; i < kI3CFilterCommandCount; ++i)
        cbCmdFilter->addItem(I3CFilterCommandText(i));
    if (pair)
        m_pair = *pair;
    // Qt links the on_<object name>_<signal> slots by the object names of existing children, so
    // this must follow the creation and naming of the widgets. Renaming one silently cuts its slot
    // off.
    QMetaObject::connectSlotsByName(this);
}

// m_pair takes the choice here and nowhere else after construction, so after a cancel Picked()
// still gives the starting pair.
void I3CFilterSettingDlg::on_bnOK_clicked()
{
    m_pair.frame = cbFrameFilter->currentIndex();
    m_pair.command = cbCmdFilter->currentIndex();
    accept();
}

void I3CFilterSettingDlg::on_bnCancel_clicked() { reject(); }

// The filter is kept as a plain pointer and is not owned. With a null filter the working copy
// stays all zero, which gives an empty list with Hide checked.
I3CFilterWidget::I3CFilterWidget(cI3CFilter *filter, QWidget *parent) : m_pFilter(filter)
{
    setParent(parent);
    setObjectName(QStringLiteral("Form"));
    auto *layout = new QVBoxLayout(this);
    auto *radios = new QHBoxLayout();
    raShow = new QRadioButton(QStringLiteral("Show"), this);
    raShow->setObjectName(QStringLiteral("raShow"));
    raHide = new QRadioButton(QStringLiteral("Hide"), this);
    raHide->setObjectName(QStringLiteral("raHide"));
    radios->addWidget(raShow);
    radios->addWidget(raHide);
    radios->addStretch();
    layout->addLayout(radios);
    layout->addWidget(new QLabel(QStringLiteral("items when condition matched."), this));
    tbCondition = new QTableView(this);
    tbCondition->setObjectName(QStringLiteral("tbCondition"));
    m_pModel = new QStandardItemModel(0, 2, this);
    m_pModel->setHorizontalHeaderLabels({QStringLiteral("Frame"), QStringLiteral("Command")});
    tbCondition->setModel(m_pModel);
    tbCondition->verticalHeader()->hide();
    tbCondition->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tbCondition->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(tbCondition);
    auto *buttons = new QHBoxLayout();
    bnAddCondition = new QPushButton(QIcon::fromTheme(QStringLiteral("list-add")), QStringLiteral("Add Condition"), this);
    bnAddCondition->setObjectName(QStringLiteral("bnAddCondition"));
    bnDelete = new QPushButton(QStringLiteral("Delete Select"), this);
    bnDelete->setObjectName(QStringLiteral("bnDelete"));
    buttons->addWidget(bnAddCondition);
    buttons->addWidget(bnDelete);
    buttons->addStretch();
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    // clicked comes from the user and not from setChecked, so loading the page in code does not
    // report a change.
    connect(raShow, &QRadioButton::clicked, this, &cCommonWidgetChange::On_WidgetChange);
    connect(raHide, &QRadioButton::clicked, this, &cCommonWidgetChange::On_WidgetChange);
    // Copies sizeof m_work bytes, so the filter's block must be at least that long.
    if (m_pFilter)
        std::memcpy(m_work, m_pFilter->Block(), sizeof m_work);
    (m_work[F::kShow] ? raShow : raHide)->setChecked(true);
    RefreshList();
}

int32_t I3CFilterWidget::Count() const
{
    // A stored block may name more conditions than it has room for.
    return std::clamp(Get<int32_t>(m_work, F::kCount), 0, F::kRoom);
}

// Rebuilds the table from the working copy. A pair of two zeros gets no row, so a row number can
// be lower than the index of the stored condition; on_bnDelete_clicked maps it back.
void I3CFilterWidget::RefreshList()
{
    m_pModel->setRowCount(0);
    const int32_t count = Count();
    for (int i = 0; i < count; ++i) {
        // Frames and commands lie in two parallel arrays of 4-byte integers, so condition i is at
        // offset 4 * i in both.
        const int32_t frame = Get<int32_t>(m_work, F::kFrame + 4 * i);
        const int32_t command = Get<int32_t>(m_work, F::kCommand + 4 * i);
        if (frame == 0 && command == 0)
            continue;
        m_pModel->appendRow({new QStandardItem(I3CFilterFrameText(frame)), new QStandardItem(I3CFilterCommandText(command))});
    }
    // The buttons follow the stored count and not the visible rows: a full block disables adding
    // even when some of its pairs are hidden.
    bnAddCondition->setEnabled(count < F::kRoom);
    bnDelete->setEnabled(count > 0);
}

void I3CFilterWidget::on_bnAddCondition_clicked()
{
    const I3CFilterSettingDlg::Pair zero;
    auto dlg = std::make_unique<I3CFilterSettingDlg>(&zero, this);
    dlg->setWindowTitle(QStringLiteral("Hide Items Settings"));
    const int result = modalDialogs().execDialog(*dlg);
    // The count is read after the dialog has closed, so the new pair goes into the first free slot
    // of the copy as it is then. A full list drops the pair.
    const int32_t count = Count();
    if (result == QDialog::Accepted && count < F::kRoom) {
        const I3CFilterSettingDlg::Pair p = dlg->Picked();
        Put<int32_t>(m_work, F::kFrame + 4 * count, p.frame);
        Put<int32_t>(m_work, F::kCommand + 4 * count, p.command);
        // Raised after both halves of the pair are written; RefreshList then reads the new count.
        Put<int32_t>(m_work, F::kCount, count + 1);
        RefreshList();
        On_WidgetChange();
    }
}

// Removes the row of the current cell and the condition behind it. Without a current cell nothing
// changes.
void I3CFilterWidget::on_bnDelete_clicked()
{
    const QModelIndex current = tbCondition->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const int32_t count = Count();
    m_pModel->removeRow(row);
    // Rows show only the conditions that name something: row r is the r-th of those, so that
    // the condition deleted is the one the user selected.
    int r = -1;
    // With stored pairs (0,0), (1,2), (3,0) and row 1 selected, index 0 is passed over, index 1 is
    // shown row 0 and index 2 is shown row 1, so r becomes 2.
    for (int i = 0, shown = 0; i < count; ++i) {
        if (Get<int32_t>(m_work, F::kFrame + 4 * i) == 0 && Get<int32_t>(m_work, F::kCommand + 4 * i) == 0)
            continue;
        if (shown++ == row) {
            r = i;
            break;
        }
    }
    if (r >= 0) {
        // Moves the later conditions down one place to keep the list without gaps. The old last
        // pair stays in memory beyond the new count, where it is not read.
        for (int i = r; i + 1 < count; ++i) {
            Put<int32_t>(m_work, F::kFrame + 4 * i, Get<int32_t>(m_work, F::kFrame + 4 * (i + 1)));
            Put<int32_t>(m_work, F::kCommand + 4 * i, Get<int32_t>(m_work, F::kCommand + 4 * (i + 1)));
        }
        Put<int32_t>(m_work, F::kCount, count - 1);
    }
    // Count() is called again because the local count is the one from before the deletion.
    bnAddCondition->setEnabled(Count() < F::kRoom);
    bnDelete->setEnabled(Count() > 0);
    On_WidgetChange();
}

void I3CFilterWidget::FilterApply()
{
    if (!m_pFilter)
        return;
    uint8_t *b = m_pFilter->Block();
    // The first 40 bytes are refreshed from the live block before the whole copy goes back, so
    // what the filter holds there is kept and the rest comes from the working copy.
    std::memcpy(m_work, b, 40);
    std::memcpy(b, m_work, sizeof m_work);
    // Both bytes are set after the copy, which would otherwise overwrite them with older values.
    b[F::kShow] = raShow->isChecked() ? 1 : 0;
    b[cProtocolFilter::kOnOffset] = 1;
    m_u8Changed = m_u8Changed2 = 0;
}

// Takes effect on the filter without an Apply: its count becomes 0 and it is switched off.
void I3CFilterWidget::FilterClear()
{
    m_work[F::kShow] = 0;
    Put<int32_t>(m_work, F::kCount, 0);
    if (m_pFilter) {
        Put<int32_t>(m_pFilter->Block(), F::kCount, 0);
        m_pFilter->Block()[cProtocolFilter::kOnOffset] = 0;
    }
    m_u8Changed = m_u8Changed2 = 0;
    raHide->setChecked(true);
    RefreshList();
}

// Drops unapplied edits by loading the filter's block again. The change marks are cleared last, as
// the page then matches the filter.
void I3CFilterWidget::FilterUpdate2UI()
{
    if (m_pFilter)
        std::memcpy(m_work, m_pFilter->Block(), sizeof m_work);
    (m_work[F::kShow] ? raShow : raHide)->setChecked(true);
    RefreshList();
    m_u8Changed = m_u8Changed2 = 0;
}
