#pragma once
// The clock-stretching settings of an I2C-family trigger (I2C, SMBus, PMBus): whether clock
// stretching, a stretching timeout (with its limit in ns) and a stretching violation are
// checked. It edits the settings held by the bus's clause structure: OK writes them and
// accepts, Cancel writes nothing.

#include <QDialog>

#include <memory>

class ClockStretchHolder;
class cClauseTrig_Virtual;

namespace Ui {
class cSetClkStretchingDlg;
}

class cSetClkStretchingDlg : public QDialog
{
    Q_OBJECT

public:
    enum BusKind
    {
        kBusI2C = 0,
        kBusSMBus = 1,
        kBusPMBus = 2,
    };

    // structure: an I2C_ClauseStruct (kind 0), SMBus_ClauseStruct (1) or PMBus_ClauseStruct (2);
    // one that holds no clock-stretching settings leaves the dialog in its default state and
    // OK stores nothing.
    cSetClkStretchingDlg(cClauseTrig_Virtual *structure, int busKind, QWidget *parent = nullptr);
    ~cSetClkStretchingDlg() override;

    Ui::cSetClkStretchingDlg *Form() const { return ui.get(); }
    int BusKind() const { return m_iBusKind; }

public slots:
    void on_ckTrigTimeout_clicked(bool checked);
    void on_bnDefault_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();

private:
    void ApplyDefault();

    std::unique_ptr<Ui::cSetClkStretchingDlg> ui;
    ClockStretchHolder *m_pSettings;
    int m_iBusKind;
};
