#pragma once
// The editor of one HID over I2C match condition: address mode, address pattern, R/W and
// acknowledge as the I2C editor has them, and the list of HID descriptor patterns.

#include "core/triggers/protocol/i2c/I2CFamilyTrigObj.h"

#include <QWidget>

#include <memory>

class HIDoverI2C_TrigObj;
class I2CAddressEditors;
class cEditValueChecker;

namespace Ui {
class HIDoverI2C_TrigObjWidget;
}

class HIDoverI2C_TrigObjWidget : public QWidget, public I2CFamilyConditionEditor
{
    Q_OBJECT

public:
    HIDoverI2C_TrigObjWidget(HIDoverI2C_TrigObj *condition, QWidget *parent = nullptr);
    ~HIDoverI2C_TrigObjWidget() override;

    void StoreCondition() override;
    void LoadCondition() override;
    void ResetEditor() override;
    void UpdateEditState();

    Ui::HIDoverI2C_TrigObjWidget *Form() const { return ui.get(); }

public slots:
    void on_cbAddressMode_currentIndexChanged(int index);
    // The separator row moves on to the first item; every pattern is read from the device.
    void on_cbDescriptor_currentIndexChanged(int index);

private:
    I2CAddressEditors Address() const;

    std::unique_ptr<Ui::HIDoverI2C_TrigObjWidget> ui;
    std::unique_ptr<cEditValueChecker> m_pChecker;
    HIDoverI2C_TrigObj *m_pCondition;
};
