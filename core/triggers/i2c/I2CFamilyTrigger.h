#pragma once
// What the I2C and HID over I2C trigger dialogs share: the SCL and SDA channel pickers in
// place of the forms' spin boxes, the port choice, the simple events, the clause diagram, the
// record's reset and default forms, and the 307-byte firmware block in the I2C trigger's
// layout. Each dialog builds its own form and hands its shared controls in as an
// I2CFamilyTriggerForm; it adds its own controls through the Exchange and Default steps.

#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"

#include <memory>

class I2CFamilyClauseStruct;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The controls of a family dialog's form that the shared code drives.
struct I2CFamilyTriggerForm
{
    QGroupBox *gbClauseTrig = nullptr;
    QRadioButton *raI2CPort = nullptr;
    QRadioButton *raLaPort = nullptr;
    QLabel *lbSCK = nullptr;
    QLabel *lbSDA = nullptr;
    QSpinBox *spSCK = nullptr;
    QSpinBox *spSDA = nullptr;
    QHBoxLayout *hlSCK = nullptr;
    QHBoxLayout *hlSDA = nullptr;
    QCheckBox *ckStart = nullptr;
    QCheckBox *ckRStart = nullptr;
    QCheckBox *ckStop = nullptr;
    QCheckBox *ckACK = nullptr;
    QCheckBox *ckNACK = nullptr;
};

// The shared controls of a uic form that names them as both family forms do.
template <typename Form>
I2CFamilyTriggerForm I2CFamilyTriggerFormOf(const Form &ui)
{
    I2CFamilyTriggerForm form;
    form.gbClauseTrig = ui.gbClauseTrig;
    form.raI2CPort = ui.raI2CPort;
    form.raLaPort = ui.raLaPort;
    form.lbSCK = ui.lbSCK;
    form.lbSDA = ui.lbSDA;
    form.spSCK = ui.spSCK;
    form.spSDA = ui.spSDA;
    form.hlSCK = ui.hlSCK;
    form.hlSDA = ui.hlSDA;
    form.ckStart = ui.ckStart;
    form.ckRStart = ui.ckRStart;
    form.ckStop = ui.ckStop;
    form.ckACK = ui.ckACK;
    form.ckNACK = ui.ckNACK;
    return form;
}

class I2CFamilyTrigger : public VirtualClauseTrig_UI
{
    Q_OBJECT

public:
    static constexpr int kFwBlockSize = 307;

    int GetFwBlockSize() override { return kFwBlockSize; }
    // The block from the record; usedChannels becomes (SCL, SDA) in the analyser's layout.
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    // SCL, SDA of the caller's record (the oscilloscope program asks for them apart).
    QList<int> GetUsedChannels() override;
    bool ExchangeSettings(bool toRecord) override;
    // portMapping: the "I2C Port" byte the reset record keeps.
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool portMapping) override;
    void UpdateTiming() override {}
    bool IsPortMapping() override;
    QStringList GetMappingNames() override;
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override;
    // The default record with these two channels (SCL, SDA) and port-mapping byte.
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t channels[2], bool portMapping);

    QSpinBox *SclPicker() const { return m_pSclPicker; }
    QSpinBox *SdaPicker() const { return m_pSdaPicker; }

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_raLaPort_clicked();
    void on_raI2CPort_clicked();

protected:
    // value is not used by these dialogs.
    I2CFamilyTrigger(jx::triggers::LPTRIG record, int channelCount, QWidget *parent,
                     ClauseDialogLayout layout = ClauseDialogLayout::Analyser, int scopeExtraWidth = 0);

    // After the form's setupUi: the family's clause structure, the channel pickers (in
    // pickerFont) in place of the form's spin boxes, and the diagram in the clause group box.
    void SetupFamilyForm(const I2CFamilyTriggerForm &form, std::unique_ptr<I2CFamilyClauseStruct> structure,
                         const QFont &pickerFont);
    I2CFamilyClauseStruct *FamilyStruct() const;
    // The family's own controls, exchanged after the simple events (before the record is
    // encoded when storing).
    virtual void ExchangeFamilyControls(bool toRecord) { (void)toRecord; }
    // LA port, channels 0 and 1, no simple event; the caller resets its own controls, then
    // calls UpdatePortState and ResetClauses.
    void DefaultFamilyControls();
    void UpdatePortState();
    std::unique_ptr<uint8_t[]> PackFamilyFwBlock();
    // The caller's record's timeout count again for the structure's sample rate when the
    // nanoseconds and the stored count no longer agree (a new rate, or a count rounded down).
    void RefreshTimeoutCount(uint32_t timeoutNs);

    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    I2CFamilyTriggerForm m_form;
    QSpinBox *m_pSclPicker = nullptr;
    QSpinBox *m_pSdaPicker = nullptr;
    int m_iChannelCount;
};
