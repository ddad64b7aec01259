#pragma once
// The editor of one pattern of the multi-level trigger: the pattern's channels in groups of 32
// on the Channel tab, or the waveform view's labels on the Label tab. It writes the pattern into
// its slot of the dialog's record and notes its tab in the dialog's sequence block.

#include "common/triggers/MultiTrigSeqBlock.h"

#include <QModelIndex>
#include <QWidget>

#include <array>
#include <memory>

class LaChannelTrigger;
class LaLabelModel;
class LaLabelModelItemDelegate;
class LaLabelSource;

namespace Ui {
class TrStateWidget;
}

class TrStateWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGroupSize = 32;
    static constexpr int kMaxGroups = 4;

    // record and block belong to the dialog and outlive the widget.
    TrStateWidget(int slot, jx::triggers::LaTrigRecord *record, jx::triggers::MultiTrigSeqBlock *block,
                  int channelCount, bool groupFlag, QWidget *parent = nullptr);
    ~TrStateWidget() override;

    void AttachLabelSource(LaLabelSource *labels);
    void StorePattern(jx::triggers::LaTrigRecord *record);

    int Slot() const { return m_iSlot; }
    int ChannelCount() const { return m_iChannelCount; }
    int GroupCount() const;
    LaChannelTrigger *Group(int g) const;
    LaLabelModel *LabelModel() const { return m_pLabelModel; }
    Ui::TrStateWidget *Form() const { return ui.get(); }

public slots:
    void on_tabChannelSel_currentChanged(int index);
    void on_tbLabelSetting_clicked(const QModelIndex &index);
    void on_bnDefault_clicked();

private:
    std::unique_ptr<Ui::TrStateWidget> ui;
    int m_iSlot;
    jx::triggers::LaTrigRecord *m_pRecord;
    jx::triggers::MultiTrigSeqBlock *m_pBlock;
    int m_iChannelCount;
    bool m_bGroupFlag;
    std::array<LaChannelTrigger *, kMaxGroups> m_pGroups{};
    LaLabelModel *m_pLabelModel = nullptr;
    LaLabelModelItemDelegate *m_pLabelDelegate = nullptr;
    LaLabelSource *m_pLabels = nullptr;
};
