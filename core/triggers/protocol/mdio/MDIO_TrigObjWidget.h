#pragma once
// The editor of one MDIO frame condition: the start code (Any, Clause 45, Clause 22), the
// operation codes of that start code, the PHY and register address comparisons (=, !=, >=, <=,
// in range, not in range) and the 16-bit data pattern. Created hidden and without a parent by
// its condition, which owns it.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <QWidget>

#include <memory>

class MDIO_TrigObj;
class QComboBox;
class QLabel;
class QLineEdit;
class cEditValueChecker;

class MDIO_TrigObjWidget : public QWidget, public jx::triggers::timedentry::ConditionEditor
{
    Q_OBJECT

public:
    explicit MDIO_TrigObjWidget(MDIO_TrigObj *condition, QWidget *parent = nullptr);
    ~MDIO_TrigObjWidget() override;

    void StoreCondition() override;
    void LoadCondition() override;
    // Every choice on its first item, "XXh" in the address entries, "XXXXh" in the data.
    void ResetCondition() override;
    void UpdateRangeFields();

    QComboBox *cbST = nullptr;
    QComboBox *cbOP = nullptr;
    QComboBox *cbPhyAdrRange = nullptr;
    QLabel *lbPhyAdrRange1 = nullptr;
    QLineEdit *edPhyAdr1 = nullptr;
    QLabel *lbPhyAdrRange2 = nullptr;
    QLineEdit *edPhyAdr2 = nullptr;
    QComboBox *cbRegAdrRange = nullptr;
    QLabel *lbRegAdrRange1 = nullptr;
    QLineEdit *edRegAdr1 = nullptr;
    QLabel *lbRegAdrRange2 = nullptr;
    QLineEdit *edRegAdr2 = nullptr;
    QLineEdit *edData_Value1 = nullptr;

public slots:
    void on_cbST_currentIndexChanged(int index);
    void on_cbPhyAdrRange_currentIndexChanged(int index);
    void on_cbRegAdrRange_currentIndexChanged(int index);

private:
    void BuildForm();

    std::unique_ptr<cEditValueChecker> m_pChecker;
    MDIO_TrigObj *m_pCondition;
};
