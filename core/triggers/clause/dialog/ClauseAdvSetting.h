#pragma once
// The advanced panel of the clause-trigger dialog: the timer conditions of one state (">=" or
// "<" for each timer, shown with the timer's value) and what the state does when its
// condition holds (reset a counter, restart a timer). It edits nothing itself: every change is
// reported through sigUpdateAdvSetting and the dialog writes it.

#include "common/triggers/ClauseTrigRecord.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class ClauseAdvSetting;
}

class ClauseAdvSetting : public QWidget
{
    Q_OBJECT

public:
    ClauseAdvSetting(const jx::triggers::ClauseProgram *program, int state, uint64_t sampleRate,
                     QWidget *parent = nullptr);
    ~ClauseAdvSetting() override;

    // Branch A of the state into the panel, without a signal. A state outside 0-7 (or no
    // program) loads as an empty control word.
    void LoadState(const jx::triggers::ClauseProgram *program, int state);

    int64_t TimerTickPs() const { return m_i64TickPs; }

signals:
    void sigUpdateAdvSetting(int iTimer1Cond, int iTimer2Cond, int iResetCond);

private slots:
    void on_ckTimer1_clicked();
    void on_ckTimer2_clicked();
    void on_cbTimer1Cond_currentIndexChanged(int index);
    void on_cbTimer2Cond_currentIndexChanged(int index);
    void on_ckRstCnt1_clicked();
    void on_ckRstCnt2_clicked();
    void on_ckRstTimer1_clicked();
    void on_ckRstTimer2_clicked();

private:
    void EmitUpdate();
    void RefreshTimerRows();

    std::unique_ptr<Ui::ClauseAdvSetting> m_ui;
    bool m_fUpdating = false;
    int64_t m_i64TickPs;
};
