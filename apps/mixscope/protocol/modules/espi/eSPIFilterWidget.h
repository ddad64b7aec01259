#pragma once
// The eSPI filter widget: hide detail rows, hide Alert rows, show or hide the rows matching a
// condition, and the condition table (command or cycle type with an address condition) over a
// working copy of the filter block.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <QDialog>

#include <cstdint>

class ceSPIFilter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

// The 34 command selector names and the 7 address operator names of the filter.
QString eSPIFilterSelectorName(int selector);
QString eSPIFilterOperatorName(int op);
// The condition text of an operator with its values.
QString eSPIFilterConditionText(int op, uint64_t a, uint64_t b);

struct eSPIFilterCondition
{
    int32_t selector = 0;
    int32_t op = 0;
    uint64_t a = 0, b = 0;
};

class eSPIFilterSettingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit eSPIFilterSettingDlg(const eSPIFilterCondition &condition, QWidget *parent = nullptr);
    const eSPIFilterCondition &Condition() const { return m_condition; }

    QComboBox *m_pCommand;
    QComboBox *m_pAddressCond;
    QLineEdit *m_pValue;
    QLineEdit *m_pValue2;

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked() { reject(); }
    void on_cbAddressCond_currentIndexChanged(int index);

private:
    QLabel *m_pText;
    QLabel *m_pText2;
    QWidget *m_pAddr;
    eSPIFilterCondition m_condition;
};

class eSPIFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit eSPIFilterWidget(ceSPIFilter *filter, QWidget *parent = nullptr);

    // Appends a condition as an accepted dialog would (nothing at ten).
    bool AddCondition(const eSPIFilterCondition &c);
    int ConditionCount() const;
    eSPIFilterCondition ConditionAt(int i) const;
    const uint8_t *Copy() const { return m_copy; }

    QCheckBox *m_pHideDetail;
    QCheckBox *m_pHideAlert;
    QRadioButton *m_pShow;
    QRadioButton *m_pHide;
    QTableView *m_pTable;
    QPushButton *m_pAdd;
    QPushButton *m_pDelete;

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;
    void on_bnAddCondition_clicked();
    void on_bnDelete_clicked();

private:
    void loadControls();
    void fillTable();

    ceSPIFilter *m_pFilter;
    QStandardItemModel *m_pModel;
    uint8_t m_copy[288] = {};
    bool m_bChanged = false;
};
