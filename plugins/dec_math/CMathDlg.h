#pragma once
// The math plug-in's settings dialog: expressions composed from the capture's labels and earlier
// items into a math list, kept under a name in the configure file; the expression to evaluate,
// the shift mode, the result format, the range, the colours and a condition on the result. OK
// writes the configure file first and then the block's words, so that a file that cannot be
// written leaves the block as it was.

#include "plugins/dec_math/MathConfigFile.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <string>
#include <vector>

class CColorPicker;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class CMathDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CMathDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QComboBox *Operand1() const { return m_operand1; }
    QComboBox *Operand2() const { return m_operand2; }
    QPushButton *OperatorButton() const { return m_operator; }
    QPushButton *EqualsButton() const { return m_equals; }
    QListWidget *MathList() const { return m_list; }
    QPushButton *AddToOperandButton() const { return m_addToOperand; }
    QPushButton *DeleteItemButton() const { return m_deleteItem; }
    QListWidget *ConfigureList() const { return m_configureList; }
    QLineEdit *ConfigureName() const { return m_name; }
    QPushButton *ImportButton() const { return m_import; }
    QPushButton *DeleteConfigureButton() const { return m_deleteConfigure; }
    QCheckBox *InvertBits() const { return m_invert; }
    QComboBox *ShiftMode() const { return m_shift; }
    QRadioButton *Hex() const { return m_hex; }
    QRadioButton *Decimal() const { return m_decimal; }
    QRadioButton *Binary() const { return m_binary; }
    CColorPicker *ResultColour() const { return m_resultColour; }
    CColorPicker *ConditionColour() const { return m_conditionColour; }
    DecodeRangeBox *Range() const { return m_range; }
    QPushButton *ConditionButton() const { return m_condition; }
    QLineEdit *Constant() const { return m_constant; }
    const std::vector<MathConfigure> &Configures() const { return m_configures; }

public slots:
    void OnDefault() override;
    void OnNextOperator();
    void OnNextCondition();
    void OnEquals();
    void OnAddItemToOperands();
    void OnDeleteItem();
    void OnImport();
    void OnDeleteConfigure();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void readBlock(_PLUGINCFG *cfg);
    void fillConfigureList();
    void showItems(const std::vector<std::string> &items);
    void enableItemButtons(bool on);
    bool saveConfigure();

    QComboBox *m_operand1, *m_operand2;
    QPushButton *m_operator, *m_equals;
    QListWidget *m_list;
    QPushButton *m_addToOperand, *m_deleteItem;
    QListWidget *m_configureList;
    QLineEdit *m_name;
    QPushButton *m_import, *m_deleteConfigure;
    QCheckBox *m_invert;
    QComboBox *m_shift;
    QRadioButton *m_hex, *m_decimal, *m_binary;
    CColorPicker *m_resultColour, *m_conditionColour;
    DecodeRangeBox *m_range;
    QPushButton *m_condition;
    QLineEdit *m_constant;

    std::vector<MathConfigure> m_configures;
    int m_selectedConfigure = -1;
    int m_operatorIndex = 0;
    int m_conditionIndex = 0;
};
