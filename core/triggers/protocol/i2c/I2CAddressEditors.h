#pragma once
// The address row both I2C-family condition editors carry: address mode, address pattern,
// R/W and acknowledge. The editor widget owns the four controls; this fills, stores, loads and
// resets them the one way both families do.

#include "core/triggers/protocol/i2c/I2CConditionFields.h"

#include <QCoreApplication>

class QComboBox;
class QLineEdit;
class cEditValueChecker;

class I2CAddressEditors
{
    Q_DECLARE_TR_FUNCTIONS(I2CAddressEditors)

public:
    I2CAddressEditors(QComboBox *mode, QLineEdit *value, QComboBox *rw, QComboBox *ack);

    // The three modes (without a mode-change signal), and the R/W and acknowledge choices.
    void FillChoices() const;
    // The row into the fields' address, R/W, acknowledge and address mode.
    void Store(jx::triggers::I2CConditionFields &fields) const;
    // The stored text stands as it is: no "XXh"/"XXXh" swap while loading.
    void Load(const jx::triggers::I2CConditionFields &fields) const;
    // 7-bit, "XXh", both choices "---".
    void Reset() const;
    // A mode change swaps the all-don't-care text for the new width's.
    void SwapDontCareText(int mode) const;
    // R/W where the mode has it, and the pattern registered with the checker for its width.
    void UpdateEditState(cEditValueChecker &checker) const;

private:
    QComboBox *m_pMode;
    QLineEdit *m_pValue;
    QComboBox *m_pRw;
    QComboBox *m_pAck;
};

// The row of a uic form that names its controls as both family editors do.
template <typename Form>
I2CAddressEditors I2CAddressEditorsOf(const Form &ui)
{
    return {ui.cbAddressMode, ui.edAddr_Value, ui.cbAddr_RW, ui.cbAddr_ACK};
}
