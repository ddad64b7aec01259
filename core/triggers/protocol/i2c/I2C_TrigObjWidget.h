#pragma once
// The editor of one I2C match condition: address mode, address pattern with its = / not-equal
// button, R/W and acknowledge; data at any or at a fixed offset, four data patterns with their
// acknowledges and the data's = / not-equal button. Created hidden by its condition, which owns
// it; the condition's store and load go through StoreCondition and LoadCondition.

#include "core/triggers/protocol/i2c/I2CFamilyTrigObj.h"

#include <QWidget>

#include <memory>

class I2C_TrigObj;
class QComboBox;
class QLineEdit;
class I2CAddressEditors;
class cEditValueChecker;

namespace Ui {
class I2C_TrigObjWidget;
}

class I2C_TrigObjWidget : public QWidget, public I2CFamilyConditionEditor
{
    Q_OBJECT

public:
    I2C_TrigObjWidget(I2C_TrigObj *condition, QWidget *parent = nullptr);
    ~I2C_TrigObjWidget() override;

    // Editor into the condition's fields, and back.
    void StoreCondition() override;
    void LoadCondition() override;
    // Every entry don't-care, every choice "---", both equal flags set; the offset choice stays.
    void ResetEditor() override;
    // Enables what the mode and offset choice allow, re-registers the address entry for its
    // width and judges every entry.
    void UpdateEditState();
    void UpdateEquIcons();

    Ui::I2C_TrigObjWidget *Form() const { return ui.get(); }
    bool AddressEqual() const { return m_fAddrEqual; }
    bool DataEqual() const { return m_fDataEqual; }

public slots:
    void on_cbAddressMode_currentIndexChanged(int index);
    void on_raAnyPos_clicked();
    void on_raFixOfs_clicked();
    void on_bnAddrEqu_clicked();
    void on_bnDataEqu_clicked();

private:
    I2CAddressEditors Address() const;
    QLineEdit *DataEdit(int k) const;
    QComboBox *DataAck(int k) const;
    // Offset + significant data bytes is one byte in the entry: the offset stops where the sum
    // would pass 255.
    void UpdateOffsetLimit();

    std::unique_ptr<Ui::I2C_TrigObjWidget> ui;
    std::unique_ptr<cEditValueChecker> m_pChecker;
    I2C_TrigObj *m_pCondition;
    bool m_fAddrEqual = true;
    bool m_fDataEqual = true;
};
