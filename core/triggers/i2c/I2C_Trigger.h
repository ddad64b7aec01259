#pragma once
// The I2C trigger dialog (TrigType 9): SCL and SDA channels, the simple events (start,
// repeated start, stop, ACK, NACK), the error triggers (timing violation, clock stretching)
// and a clause program of up to eight I2C match conditions. It edits a working copy: OK stores
// it into the caller's record, Cancel leaves that record untouched. BuildFwBlock gives the
// 307-byte firmware block of the stored record.

#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"

#include <memory>

class I2C_ClauseStruct;
class QSpinBox;

namespace Ui {
class I2C_Trigger;
}

class I2C_Trigger : public VirtualClauseTrig_UI
{
    Q_OBJECT

public:
    static constexpr int kFwBlockSize = 307;
    static constexpr int kChMapBegin = 14;

    // value is not used by this dialog.
    I2C_Trigger(jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent = nullptr);
    ~I2C_Trigger() override;

    int GetFwBlockSize() override { return kFwBlockSize; }
    // Refreshes the record's timeout count for its sample rate when that changed, then builds
    // the block from the record; usedChannels becomes (SCL, SDA).
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    bool ExchangeSettings(bool toRecord) override;
    // portMapping: the "I2C Port" byte the reset record keeps.
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool portMapping) override;
    void UpdateTiming() override {}
    bool IsPortMapping() override;
    QStringList GetMappingNames() override;
    int GetChMapBegin() override { return kChMapBegin; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override;
    // The default record with these two channels (SCL, SDA) and port-mapping byte.
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t channels[2], bool portMapping);

    I2C_ClauseStruct *ClauseStruct() const;
    Ui::I2C_Trigger *Form() const { return ui.get(); }
    QSpinBox *SclPicker() const { return m_pSclPicker; }
    QSpinBox *SdaPicker() const { return m_pSdaPicker; }

public slots:
    void on_bnDefault_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_raLaPort_clicked();
    void on_raI2CPort_clicked();
    void on_bnTimingViolation_clicked();
    void on_ckClkStretching_clicked(bool checked);
    void on_bnClkStretching_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdatePortState();
    void ClearClockStretchChecks();

    std::unique_ptr<Ui::I2C_Trigger> ui;
    QSpinBox *m_pSclPicker = nullptr;
    QSpinBox *m_pSdaPicker = nullptr;
    int m_iChannelCount;
};
