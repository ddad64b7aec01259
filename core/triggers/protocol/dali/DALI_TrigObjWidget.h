#pragma once
// The editor of one DALI match condition: the frame type (part 102 control gear, part 103
// control devices), the kind of address, the address, data and opcode bytes picked from the
// DALI command lists, each choice writing a value and a mask into six hexadecimal entries, or
// (custom) the value bytes typed directly. Created hidden and without a parent by its
// condition, which owns it; the condition's store and load go through StoreToObject and
// LoadFromObject.
//
// The list handlers fill one another's lists, so one choice runs a cascade through them; an
// emptied list signals -1, which every handler ignores.

#include <QWidget>

class DALI_TrigObj;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class DALI_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DALI_TrigObjWidget(DALI_TrigObj *condition, QWidget *parent = nullptr);

    void StoreToObject();
    void LoadFromObject();
    // Part 102, short address 0, command 0; not custom, not arc power.
    void ResetFields();

    // The data row (list, labels and entry) and the opcode row, each as a whole.
    void SetDataRowHidden(bool hidden);
    void SetOpcodeRowHidden(bool hidden);

    QComboBox *cbDALIType = nullptr;
    QCheckBox *cbCustome = nullptr;
    QComboBox *cbDALICMDType = nullptr;
    QCheckBox *cbArc = nullptr;
    QLabel *labelAddr = nullptr;
    QComboBox *cbAddr = nullptr;
    QLabel *labelData = nullptr;
    QComboBox *cbData = nullptr;
    QLabel *labelOpcode = nullptr;
    QComboBox *cbOpcode = nullptr;
    QGroupBox *gbData = nullptr;
    QLabel *label_4 = nullptr;
    QLineEdit *editAddr = nullptr;
    QLabel *labelCData = nullptr;
    QLineEdit *editData = nullptr;
    QLabel *labelCOpcode = nullptr;
    QLineEdit *editOpcode = nullptr;
    QLabel *label = nullptr;
    QLineEdit *editAddrMask = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *editDataMask = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *editOpcodeMask = nullptr;
    QCheckBox *cbDataNot = nullptr;
    QCheckBox *cbAuxPtn = nullptr;
    QCheckBox *cbAuxMask = nullptr;
    QCheckBox *cbBackFrame = nullptr;
    QCheckBox *cbDataRange = nullptr;

public slots:
    void on_cbDALIType_currentIndexChanged(int index);
    void on_cbDALICMDType_currentIndexChanged(int index);
    void on_cbAddr_currentIndexChanged(int index);
    void on_cbData_currentIndexChanged(int index);
    void on_cbOpcode_currentIndexChanged(int index);
    void on_cbArc_toggled(bool checked);
    void on_cbCustome_toggled(bool checked);
    void on_editAddr_textChanged(const QString &text);
    void on_editData_textChanged(const QString &text);
    void on_editOpcode_textChanged(const QString &text);

private:
    void BuildForm();
    bool IsPart103() const;
    // The selector bit of a part 102 address byte: 0 for a direct arc power level.
    int SelectorBit() const;
    // The part 102 address pair of kinds 0-2 (short, group, broadcast).
    void WriteForwardAddress(int kind, int index);
    void FillCommandData();
    void FillDeviceCommands();

    DALI_TrigObj *m_pCondition;
};
