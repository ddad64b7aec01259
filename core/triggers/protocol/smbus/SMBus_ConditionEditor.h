#pragma once
// What the SMBus family's condition editors (SMBus, and PMBus on top of it) share: the address
// group (read/write and acknowledge choices and a 7-bit pattern), the command group's
// acknowledge and list, the four data bytes with their acknowledges at any or a fixed offset,
// the value checker over the pattern entries, and the address and data read from the entries
// and shown in them. Each editor builds its own command row and keeps its condition's fields.

#include <QWidget>

#include <cstdint>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class cEditValueChecker;
class cTrigObj;

class SMBus_ConditionEditor : public QWidget
{
    Q_OBJECT

public:
    ~SMBus_ConditionEditor() override;

    QGroupBox *gbAddr = nullptr;
    QComboBox *cbAddrStatus = nullptr;
    QComboBox *cbAddrAck = nullptr;
    QLineEdit *leAddr = nullptr;
    QGroupBox *gbCmd = nullptr;
    QComboBox *cbCmdAck = nullptr;
    QComboBox *cbCmd = nullptr;
    QGroupBox *gbData = nullptr;
    QRadioButton *raAnyPos = nullptr;
    QRadioButton *raFixOfs = nullptr;
    QSpinBox *spOffset = nullptr;
    QLabel *lbOffset = nullptr;
    QLineEdit *edData_Value[4] = {};
    QComboBox *cbData_ACK[4] = {};

public slots:
    void on_raAnyPos_clicked();
    void on_raFixOfs_clicked();

protected:
    explicit SMBus_ConditionEditor(QWidget *parent);

    // The offset choice changed: the editor's controls enabled to match.
    virtual void OffsetChoiceChanged() = 0;

    // The checker over the 7-bit address, the 8-bit command entry and the data entries, its
    // verdicts to the condition (when there is one).
    void CheckEntries(QLineEdit *command, cTrigObj *condition);
    cEditValueChecker &Checker() const { return *m_pChecker; }

    // The address byte (the 7-bit pattern above the read/write bit) and its acknowledge: nack
    // set when NACK is chosen, care when either is.
    void ReadAddress(uint8_t &value, uint8_t &mask, uint8_t &nack, uint8_t &care) const;
    void ShowAddress(uint8_t value, uint8_t mask);
    // The four data bytes and their acknowledges (bit 3 - j for byte j).
    void ReadDataBytes(uint8_t values[4], uint8_t masks[4], uint8_t &nacks, uint8_t &cares) const;
    void ShowDataBytes(const uint8_t values[4], const uint8_t masks[4], uint8_t nacks, uint8_t cares);

private:
    std::unique_ptr<cEditValueChecker> m_pChecker;
};
