#pragma once
// The single-level trigger dialog: one level of per-channel conditions entered on the channel
// panel or label by label in a table, and a pass count. Its settings block is one byte, the tab
// that was shown on OK.

#include "core/triggers/channel/VirtualMultiTrig_UI.h"

#include <QModelIndex>

#include <array>
#include <memory>

class LaChannelTrigger;
class LaLabelModel;
class LaLabelModelItemDelegate;

namespace Ui {
class LaTrigSingle;
}

class LaTrigSingle : public VirtualMultiTrig_UI
{
    Q_OBJECT
public:
    // panelOption is handed on to the channel panel.
    LaTrigSingle(jx::triggers::LPTRIG trig, int channelCount, int panelOption, QWidget *parent = nullptr,
                 ChannelTrigHost host = ChannelTrigHost::Analyser);
    ~LaTrigSingle() override;

    void SetTrigRecord(const jx::triggers::LaTrigRecord *record) override;
    jx::triggers::LaTrigRecord *GetTrigRecord(jx::triggers::LaTrigRecord *out) override;
    void SetLabelSource(LaLabelSource *labels) override;
    void SetTypeSetting(void *block) override;

    Ui::LaTrigSingle *Form() const { return ui.get(); }
    LaChannelTrigger *ChannelPanel() const { return m_pChannel[0]; }
    LaLabelModel *LabelModel() const { return m_pLabelModel; }

public slots:
    void on_bnCancel_clicked();
    void on_bnOK_clicked();
    void on_bnDefault_clicked();
    void on_tbSelectType_currentChanged(int index);
    void on_tbLabelSetting_clicked(const QModelIndex &index);
    void on_SelEdgeTrig();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FitPanel();

    std::unique_ptr<Ui::LaTrigSingle> ui;
    std::array<LaChannelTrigger *, 4> m_pChannel{};
    LaLabelModel *m_pLabelModel = nullptr;
    LaLabelModelItemDelegate *m_pLabelDelegate = nullptr;
    bool m_fLoading = false;
};

// The delay text read in a unit of the delay list ("ns" first) as picoseconds, rounded to the
// nearest; unreadable, negative or not finite gives 0, beyond 64 bits the largest count.
uint64_t DelayTextToPs(const QString &text, int unitIndex);
