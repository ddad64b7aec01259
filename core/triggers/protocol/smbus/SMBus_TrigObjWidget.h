#pragma once
// The editor of one SMBus match condition: the address (read/write and acknowledge choices and
// a 7-bit pattern), the command (acknowledge, and a pattern for plain SMBus or a pick from the
// SBS or SPD list), and four data bytes with their acknowledges at any or a fixed offset.
// Created hidden and without a parent by its condition, which owns it.

#include "core/triggers/protocol/i2c/I2CFamilyTrigObj.h"

#include "core/triggers/protocol/smbus/SMBus_ConditionEditor.h"

class SMBus_TrigObj;

class SMBus_TrigObjWidget : public SMBus_ConditionEditor, public I2CFamilyConditionEditor
{
    Q_OBJECT

public:
    explicit SMBus_TrigObjWidget(SMBus_TrigObj *condition, QWidget *parent = nullptr);
    ~SMBus_TrigObjWidget() override;

    void TakeValues();
    void ShowValues();
    void ResetValues();
    // After the dialog stored the object's main or SPD protocol: the command list it picks from.
    void SetMainProtocol();
    void SetSubProtocol();
    void UpdateOffsetControls();

    void StoreCondition() override { TakeValues(); }
    void LoadCondition() override { ShowValues(); }
    void ResetEditor() override { ResetValues(); }

    QLineEdit *leCmd = nullptr;

protected:
    void OffsetChoiceChanged() override { UpdateOffsetControls(); }

private:
    void BuildForm();
    // The row the command list should show again: the picked command while it is compared.
    int RememberedRow() const;
    void FillCommands(const char *const *names, int row);

    SMBus_TrigObj *m_pCondition;
};

namespace jx::triggers::smbus {
// The name list of the SPD memory type (0 DDR4, 1 DDR3, 2 DDR2, 3 DDR, 4 SPD SDRAM; others
// DDR4), and the SBS list; each ends with a null pointer.
const char *const *SpdNameList(int memoryType);
const char *const *SbsNameList();
} // namespace jx::triggers::smbus
