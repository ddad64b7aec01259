#pragma once
// Shown before a decoder's quick-set settings are applied: row by row the recommended value
// beside the current one. The user keeps one of each pair, chooses whether the decoder's labels
// replace or join the window's labels, and may switch on analog recording. The dialog changes
// nothing; the window merges the two records by the result flags.

#include <QDialog>
#include <QList>

#include <cstdint>

class QPushButton;
class Ui_QuickSetConfirmDialog;

struct QuickSetCaptureParam
{
    int64_t i64SampleRate;        // Hz; 0 means the highest rate ("Maximum")
    int64_t i64AnalogMaxRate;     // highest rate allowed with analog recording, Hz
    int64_t i64Threshold[16];     // millivolts, one per port
    int32_t iTrigType;            // trigger type (index of the trigger-type names)
    int32_t iSlot;
};

class QuickSetConfirmDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kFlagSampleRate = 0x01;
    static constexpr int kFlagThreshold = 0x02;
    static constexpr int kFlagSlot = 0x04;
    static constexpr int kFlagTrigger = 0x08;
    static constexpr int kFlagOverwriteLabels = 0x100;
    static constexpr int kFlagTransitional = 0x200;
    static constexpr int kFlagAnalog = 0x400;

    QuickSetConfirmDialog(const QString &strDecoderName, QuickSetCaptureParam *pRecommended,
                          QuickSetCaptureParam *pCurrent, int iThresholdCount, QWidget *pParent = nullptr);
    ~QuickSetConfirmDialog() override;

    int GetResultFlags() const { return m_iFlags; }

    // The option buttons in row order (trigger, rate, threshold, slot, labels), for the tests.
    const QList<QPushButton *> &RecommendedButtons() const { return m_lstRecommended; }
    const QList<QPushButton *> &CurrentButtons() const { return m_lstCurrent; }
    Ui_QuickSetConfirmDialog *Ui() const { return m_pUi; }

private slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_ckAnalogCh_clicked();
    void on_OptionBtnClicked();

private:
    void FillColumn(const QList<QPushButton *> &lstButtons, const QuickSetCaptureParam *pParam);
    void UpdateCheckIcons();
    QString RateText(int64_t rate) const;

    Ui_QuickSetConfirmDialog *m_pUi;
    QuickSetCaptureParam *m_pRecommended;
    QList<QPushButton *> m_lstRecommended;
    QList<QPushButton *> m_lstCurrent;
    int m_iThresholdCount;
    int m_iFlags = 0;
};
