#pragma once
// The multi-level trigger dialog: up to sixteen channel patterns ("P1" to "P16") arranged in
// OR-ed branches of steps (IF, then "Next IF" on the next clock or "Then IF" on any later
// clock), clocked by the sample clock or a channel edge, with a trigger delay and a pass
// count. The rows are kept as a list that mirrors the row layout; on OK they are encoded into
// the LaTrigRecord and a sequence block, from which the rows are rebuilt on the next opening.

#include "core/triggers/channel/VirtualMultiTrig_UI.h"
#include "core/triggers/channel/multi/SeqRow.h"

#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace Ui {
class MultiTrigDlg;
}

class MultiTrigDlg : public VirtualMultiTrig_UI
{
    Q_OBJECT
public:
    static constexpr int kDialogWidth = 990;

    // channelCount: the window's channels (ports times channels per port); groupFlag as the
    // channel grids take it.
    MultiTrigDlg(jx::triggers::LPTRIG trig, int channelCount, bool groupFlag, QWidget *parent = nullptr);
    ~MultiTrigDlg() override;

    void SetTrigRecord(const jx::triggers::LaTrigRecord *record) override;
    jx::triggers::LaTrigRecord *GetTrigRecord(jx::triggers::LaTrigRecord *out) override;
    void SetLabelSource(LaLabelSource *labels) override;
    // The clock qualifier and the state mode: outside state mode and below 2 GHz the clock
    // channel can be chosen from the channel menu; otherwise the sample clock clocks the steps.
    void SetStateClock(const jx::triggers::StateClockRecord *clock, int32_t clockMode) override;

    // --- The row list ---
    // An IF row and its gap at the end of the branches, on slot (-1: the lowest free one).
    void AddBranch(int slot);
    // A Next row (next) or a Then row at position, on slot (-1: the lowest free one).
    void AddStep(int position, bool next, int slot);
    // Where a further step of branch (from 0) goes; -1 when nothing closes it.
    int BranchEndPosition(int branch) const;
    void RemoveRow(int position);
    // Removes the step of slot, and its gap when it was its branch's only step.
    void DeletePattern(int slot);
    // One branch on P1.
    void ResetRows();
    void SelectPattern(int slot);

    const std::vector<SeqRow> &Rows() const { return m_rows; }
    int UsedSlotMask() const { return m_iUsedSlots; }
    int SelectedSlot() const { return m_iSelectedSlot; }
    int ClockChannel() const { return m_iClockChannel; }
    const jx::triggers::MultiTrigSeqBlock &SeqBlock() const { return m_SeqBlock; }
    const jx::triggers::StateClockRecord &StateClock() const { return m_StateClock; }
    QMenu *ChannelMenu() const { return m_pChannelMenu; }
    QMenu *AddMenu() const { return m_pAddMenu; }
    Ui::MultiTrigDlg *Form() const { return ui.get(); }

public slots:
    void on_bnAddNewOrIf_clicked();
    void on_bnAddBtnClicked();
    void on_bnDelBtnClicked();
    void onActionAddNewSubIf_clicked(QAction *action);
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnDefault_clicked();
    void onReloadVar();
    void onActionSeqChannelSelected(QAction *action);
    void on_cbSeqCond_currentIndexChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The lowest free slot for -1, the slot itself when it is 0-15 (marked used); -1 when none.
    int AllocateSlot(int slot);
    // Every row but the end stretch and the OR-button row.
    void ClearRows();
    void InsertStepRow(int position, int kind, int slot, const QString &caption);
    void UpdateControls();
    void UpdateDiagram();
    std::vector<jx::triggers::MultiTrigStep> Steps() const;
    bool StateMode() const { return m_iClockMode != 0; }

    std::unique_ptr<Ui::MultiTrigDlg> ui;
    jx::triggers::MultiTrigSeqBlock m_SeqBlock;
    int m_iChannelCount;
    bool m_bGroupFlag;
    int m_iSelectedSlot = -1;
    QMenu *m_pChannelMenu = nullptr;
    QMenu *m_pAddMenu = nullptr;
    int m_iClockChannel = 0;
    int m_iUsedSlots = 0;
    std::vector<SeqRow> m_rows;
};

// The delay field read in a unit of the unit list ("ns" first), rounded to the nearest
// picosecond; unreadable text, a negative or not finite value gives 0. False for 2^64 ps or more.
bool MultiTrigDelayPs(const QString &text, int unitIndex, uint64_t &ps);
// How a stored delay is shown: whole values in the largest unit that keeps them whole, a part
// below a nanosecond in nanoseconds with the decimals it needs.
void MultiTrigDelayText(uint64_t ps, QString &text, int &unitIndex);
