#pragma once
// The three clock-cycle checks of the DUZ3 bus (ACK wait, TLM wait, N SVC_INIT) with the
// startup slave count and the interface-disable timeout (400, 500 or 600 ns). It edits the
// caller's ChkClkCyclesSetting in place: read when built, written only by OK. The DUZ3 trigger
// dialog and the protocol analyser's DUZ3 settings page open it.

#include <QDialog>

#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

struct ChkClkCyclesSetting
{
    bool fChkInitClk = false; // N SVC_INIT cycles below 8 at the timeout
    bool fChkAckClk = false;  // cycles from SVD end to ACK equal 2 x slave count
    bool fChkTLMClk = false;  // cycles from ACK to telemetry below 8
    int32_t iTimeoutIndex = 0; // (index + 4) x 100 ns
    int8_t i8SlaveCount = 1;   // 1 ... 63
    uint8_t u8TimeoutTicks = 0; // the caller's copy in sample ticks
};

class cChkClkCyclesDlg : public QDialog
{
    Q_OBJECT

public:
    cChkClkCyclesDlg(ChkClkCyclesSetting *setting, QWidget *parent = nullptr);

    QGroupBox *ckAckClk = nullptr;
    QGroupBox *ckTLMClk = nullptr;
    QGroupBox *ckInitClk = nullptr;
    QSpinBox *spSlaveCnt = nullptr;
    QSlider *SlidTimeout = nullptr;
    QLabel *lb400 = nullptr;
    QLabel *lb500 = nullptr;
    QLabel *lb600 = nullptr;
    QLabel *lbUnit = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_ckAckClk_clicked(bool checked);
    void on_ckInitClk_clicked(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void BuildForm();

    ChkClkCyclesSetting *m_pSetting;
};
