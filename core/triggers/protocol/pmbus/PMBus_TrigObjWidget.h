#pragma once
// The editor of one PMBus match condition: the address (read/write and acknowledge choices and
// a 7-bit pattern), the command (acknowledge and a pick from the PMBus command list, with an
// optional extended command pattern and its acknowledge), and four data bytes with their
// acknowledges at any or a fixed offset. Created hidden and without a parent by its condition,
// which owns it.

#include <QWidget>

#include <memory>

class PMBus_TrigObj;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class cEditValueChecker;

class PMBus_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PMBus_TrigObjWidget(PMBus_TrigObj *condition, QWidget *parent = nullptr);
    ~PMBus_TrigObjWidget() override;

    // The entries into the condition, the condition into the entries, the entries cleared (the
    // offset choice and value stay).
    void ReadFields();
    void WriteFields();
    void ResetFields();
    void UpdateEnabling();

    QGroupBox *gbAddr = nullptr;
    QComboBox *cbAddrStatus = nullptr;
    QComboBox *cbAddrAck = nullptr;
    QLineEdit *leAddr = nullptr;
    QGroupBox *gbCmd = nullptr;
    QComboBox *cbCmdAck = nullptr;
    QComboBox *cbCmd = nullptr;
    QCheckBox *ckExtended = nullptr;
    QComboBox *cbExtCmdAck = nullptr;
    QLineEdit *leExtCmd = nullptr;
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
    void on_ckExtended_clicked(bool checked);

private:
    void BuildForm();

    std::unique_ptr<cEditValueChecker> m_pChecker;
    PMBus_TrigObj *m_pCondition;
};
