#pragma once
// What the I2C bus family's trigger dialogs (I2C, HID over I2C, SMBus, PMBus, I3C) share, on
// the protocol kit's dialog: the SCL and SDA channel pickers in place of the forms' spin boxes,
// the port choice, the simple events, the record's reset and default forms, and the 307-byte
// firmware block in the I2C trigger's layout. Each dialog builds its own form (the coded ones
// with the port group below) and hands its shared controls in as an I2CFamilyTriggerForm; it
// adds its own controls through the Exchange and Default steps.

#include "common/triggers/I2CFamilyRecord.h"
#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"

#include <memory>

class I2CFamilyClauseStruct;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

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

class I2CFamilyTrigger : public jx::triggers::kit::ProtocolTriggerDialog
{
    Q_OBJECT

public:
    static constexpr int kFwBlockSize = 307;
    static constexpr int kPortRowIndent = 5;

    // The program's channel spin box for the family's dialogs; empty: a plain spin box.
    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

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
    // The coded forms' "Channel" group (groupBox_3): the port choice and the clock and data rows
    // (lbSCK/spSCK, lbSDA/spSDA in hlSCK/hlSDA, indented by rowIndent), added to column. The
    // texts come translated (or not) as each family shows them.
    QGroupBox *AddPortChannelGroup(QVBoxLayout *column, I2CFamilyTriggerForm &form, const QString &title,
                                   const QString &portText, const QString &laPortText, const QString &sclText,
                                   const QString &sdaText, int rowIndent = kPortRowIndent);
    // The same, the controls kept in the dialog's members of those names.
    template <typename Dialog>
    QGroupBox *AddPortChannelGroup(QVBoxLayout *column, Dialog &dialog, const QString &title, const QString &portText,
                                   const QString &laPortText, const QString &sclText, const QString &sdaText)
    {
        I2CFamilyTriggerForm form;
        QGroupBox *group = AddPortChannelGroup(column, form, title, portText, laPortText, sclText, sdaText);
        dialog.raI2CPort = form.raI2CPort;
        dialog.raLaPort = form.raLaPort;
        dialog.lbSCK = form.lbSCK;
        dialog.spSCK = form.spSCK;
        dialog.lbSDA = form.lbSDA;
        dialog.spSDA = form.spSDA;
        dialog.hlSCK = form.hlSCK;
        dialog.hlSDA = form.hlSDA;
        return group;
    }
    // The oscilloscope program's icons on Default, OK and Cancel (the coded form's, or a uic
    // form's own buttons).
    void UseScopeButtonIcons();
    static void UseScopeButtonIcons(QPushButton *defaults, QPushButton *ok, QPushButton *cancel);
    // A uic form in the oscilloscope program: its buttons' icons, and the coded forms' Arial 9
    // in place of that program's larger face, in which the diagram's legend would not fit.
    void UseScopeLook(QPushButton *defaults, QPushButton *ok, QPushButton *cancel);
    // The end of a coded form's construction for a family with clock stretching: slots by
    // name, the record decoded once, the defaults (with the stretching checks cleared) when it
    // held none of the family's settings, the settings button only while stretching is on (the
    // checks cleared when it is off), and OK kept to a valid program.
    void FinishStretchingForm(QAbstractButton *settings, jx::triggers::ClockStretchSettings &checks,
                              const bool &stretchingOn, bool connectSlots = true);
    // The "Clock Stretching" box turned on or off: its settings button follows, and off clears
    // the checks.
    static void EnableStretchingSettings(QAbstractButton *settings, bool on, jx::triggers::ClockStretchSettings &checks);
    static void ClearClockStretchChecks(jx::triggers::ClockStretchSettings &checks);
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

private:
    I2CFamilyTriggerForm m_form;
    QSpinBox *m_pSclPicker = nullptr;
    QSpinBox *m_pSdaPicker = nullptr;
    int m_iChannelCount;
};
