#pragma once
// The I3C trigger's "Timing Violation" settings: eight bus timings, each switched on with its
// box and given in ns (5 ns to 286.7 us), drawn on a picture of the bus with a frame around
// every timing that is on. It edits the clause structure's thresholds (units of 5 ns) only on
// OK; Default also clears the thresholds and the check in the structure's working copy.

#include "common/triggers/ClauseTrigRecord.h"
#include "core/triggers/protocol/i3c/I3CTimingSettings.h"

#include <QDialog>
#include <QPen>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class cSetI3CTimingViolationDlg : public QDialog
{
    Q_OBJECT

public:
    // settings: the clause structure's thresholds; workingCopy: its record copy (may be null).
    cSetI3CTimingViolationDlg(jx::triggers::i3c::I3CTimingSettings &settings,
                              jx::triggers::ClauseTrigRecord *workingCopy, QWidget *parent = nullptr);
    ~cSetI3CTimingViolationDlg() override;

    void SetDefaults();

    QCheckBox *Check(int k) const { return m_pCheck[k]; }
    QLineEdit *Entry(int k) const { return m_pEntry[k]; }

public slots:
    void on_bnDefault_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_ckSTAtSU_clicked(bool checked);
    void on_ckSTAtHD_clicked(bool checked);
    void on_ckDATtSU_clicked(bool checked);
    void on_ckDATtHD_clicked(bool checked);
    void on_ckSTOtSU_clicked(bool checked);
    void on_cktBuf_clicked(bool checked);
    void on_cktLow_clicked(bool checked);
    void on_cktHigh_clicked(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void BuildForm();
    void RowClicked(int k, bool checked);

    jx::triggers::i3c::I3CTimingSettings &m_Settings;
    jx::triggers::ClauseTrigRecord *m_pWorkingCopy;
    QPen m_FramePen;
    QCheckBox *m_pCheck[jx::triggers::i3c::kThresholdCount] = {};
    QLineEdit *m_pEntry[jx::triggers::i3c::kThresholdCount] = {};
    QLabel *m_pPicture = nullptr;
};
