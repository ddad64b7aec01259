#pragma once
// The timing-violation settings of the I2C trigger: eight bus-timing checks, each switched on
// by its box with a limit in ns (5 ns to 286.7 us, kept in 5-ns units). It edits the limits of
// the trigger's clause structure: OK writes them and accepts, Default only refills the form,
// Cancel writes nothing.

#include <QDialog>

#include <memory>

class I2C_ClauseStruct;
class QCheckBox;
class QLineEdit;

namespace Ui {
class SetI2CTimingViolationDlg;
}

class SetI2CTimingViolationDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kRows = 8;
    static constexpr int kMinNs = 5;
    static constexpr int kMaxNs = 286700;

    SetI2CTimingViolationDlg(I2C_ClauseStruct *structure, QWidget *parent = nullptr);
    ~SetI2CTimingViolationDlg() override;

    Ui::SetI2CTimingViolationDlg *Form() const { return ui.get(); }
    // Row r of the form (the dialog's order: tSU;STA, tSU;DAT, tSU;STO, tLOW, tHD;STA, tHD;DAT,
    // tBUF, tHIGH) and the structure's limit it edits.
    QCheckBox *Check(int row) const;
    QLineEdit *Entry(int row) const;
    static int LimitIndex(int row);

public slots:
    void on_ckSTAtSU_clicked(bool checked);
    void on_ckDATtSU_clicked(bool checked);
    void on_ckSTOtSU_clicked(bool checked);
    void on_cktLow_clicked(bool checked);
    void on_ckSTAtHD_clicked(bool checked);
    void on_ckDATtHD_clicked(bool checked);
    void on_cktBuf_clicked(bool checked);
    void on_cktHigh_clicked(bool checked);
    void on_bnDefault_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();

private:
    void ApplyDefault();

    std::unique_ptr<Ui::SetI2CTimingViolationDlg> ui;
    I2C_ClauseStruct *m_pStruct;
};
