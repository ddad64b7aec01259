/*
 * Edits one pattern slot through two views of the same conditions, a channel grid and a label
 * table. The tab in front holds the current edits: switching tabs carries them to the other view
 * through a scratch copy of the record, and StorePattern writes out the view that is in front. The
 * label side works only once AttachLabelSource has built its model, so until then a tab change
 * converts nothing.
 */
#include "core/triggers/channel/multi/TrStateWidget.h"

#include "common/pictures/Pictures.h"
#include "core/triggers/channel/LaChannelTrigger.h"
#include "core/triggers/channel/LaLabelModel.h"
#include "core/triggers/channel/LaLabelModelItemDelegate.h"
#include "ui_TrStateWidget.h"

#include <algorithm>

using namespace jx::triggers;

TrStateWidget::TrStateWidget(int slot, LaTrigRecord *record, MultiTrigSeqBlock *block, int channelCount,
                             bool groupFlag, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TrStateWidget>()), m_iSlot(std::clamp(slot, 0, kMultiTrigSlotCount - 1)),
      m_pRecord(record), m_pBlock(block), m_bGroupFlag(groupFlag)
{
    InitPictures();
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // With groupFlag there is one full group whatever the count; otherwise 40 channels give a
    // group of 32 from channel 0 and one of 8 from channel 32. A count of 0 makes no group, hence
    // the null tests on m_pGroups[0] below.
    m_iChannelCount = groupFlag ? kGroupSize : std::clamp(channelCount, 0, kMaxGroups * kGroupSize);
    for (int g = 0; g * kGroupSize < m_iChannelCount; ++g) {
        const int count = std::min(m_iChannelCount - g * kGroupSize, kGroupSize);
        auto *group = new LaChannelTrigger(count, g * kGroupSize, groupFlag, ui->tab);
        if (m_pRecord)
            group->loadConditionMasks(m_iSlot, *m_pRecord, groupFlag);
        ui->hlChTab->addWidget(group);
        m_pGroups[size_t(g)] = group;
    }

    if (m_pBlock && m_pBlock->editorTabs[m_iSlot] < ui->tabChannelSel->count()) {
        // Opening on the stored tab converts nothing: there is no label model yet.
        ui->tabChannelSel->setCurrentIndex(m_pBlock->editorTabs[m_iSlot]);
    }
    ui->lbStateNum->setText(QStringLiteral("P%1").arg(m_iSlot + 1));
}

TrStateWidget::~TrStateWidget()
{
    // The table must let go of its model and delegate before they go.
    ui->tbLabelSetting->setModel(nullptr);
    ui->tbLabelSetting->setItemDelegate(nullptr);
    // Both were created without a parent, so Qt does not delete them. The delegate was given the
    // model and therefore goes first.
    delete m_pLabelDelegate;
    delete m_pLabelModel;
}

int TrStateWidget::GroupCount() const
{
    return int(std::count_if(m_pGroups.begin(), m_pGroups.end(), [](const LaChannelTrigger *g) { return g; }));
}

LaChannelTrigger *TrStateWidget::Group(int g) const
{
    return g >= 0 && g < kMaxGroups ? m_pGroups[size_t(g)] : nullptr;
}

void TrStateWidget::AttachLabelSource(LaLabelSource *labels)
{
    m_pLabels = labels;
    ui->tbLabelSetting->setModel(nullptr);
    ui->tbLabelSetting->setItemDelegate(nullptr);
    delete m_pLabelDelegate;
    delete m_pLabelModel;
    m_pLabelModel = new LaLabelModel(labels, m_pRecord, m_iSlot, m_bGroupFlag, nullptr);
    m_pLabelDelegate = new LaLabelModelItemDelegate(m_pLabelModel, ui->tbLabelSetting, nullptr);
    ui->tbLabelSetting->setModel(m_pLabelModel);
    ui->tbLabelSetting->setItemDelegate(m_pLabelDelegate);
    FitLabelColumns(ui->tbLabelSetting, font());
}

void TrStateWidget::StorePattern(LaTrigRecord *record)
{
    if (!record)
        return;
    // Only the tab in front is up to date, so it alone decides what is written; the hidden view
    // may still hold older conditions.
    const int tab = ui->tabChannelSel->currentIndex();
    if (tab == 0) {
        if (m_pGroups[0])
            m_pGroups[0]->buildConditionMasks(m_iSlot, *record, m_bGroupFlag);
    } else if (m_pLabelModel) {
        m_pLabelModel->CopyLevelOut(record);
    }
    if (m_pBlock)
        m_pBlock->editorTabs[m_iSlot] = uint8_t(tab);
}

void TrStateWidget::on_tabChannelSel_currentChanged(int index)
{
    if (!m_pLabelModel || !m_pLabels || !m_pRecord)
        return;
    // Converting through a copy leaves the dialog's record as it was, so looking at the other tab
    // does not commit anything.
    LaTrigRecord scratch = *m_pRecord;
    if (index != 0) {
        if (m_pGroups[0])
            m_pGroups[0]->buildConditionMasks(m_iSlot, scratch, m_bGroupFlag);
        m_pLabelModel->LoadTrigRecord(&scratch);
    } else {
        m_pLabelModel->CopyLevelOut(&scratch);
        if (m_pGroups[0])
            m_pGroups[0]->loadConditionMasks(m_iSlot, scratch, m_bGroupFlag);
    }
}

void TrStateWidget::on_tbLabelSetting_clicked(const QModelIndex &index)
{
    // A click in any column opens the editor of column 2 in the same row.
    if (index.isValid())
        ui->tbLabelSetting->edit(index.column() == 2 ? index : index.sibling(index.row(), 2));
}

void TrStateWidget::on_bnDefault_clicked()
{
    if (m_pGroups[0])
        m_pGroups[0]->resetConditions();
    if (m_pLabelModel)
        m_pLabelModel->ResetTrigRecord();
}
