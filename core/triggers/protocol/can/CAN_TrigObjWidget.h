#pragma once
// The editor of one CAN match condition: what it triggers on (an 11-bit or 29-bit identifier,
// data, or both), the identifier pattern, eight data patterns and the data offset. Created
// hidden and without a parent by its condition, which owns it; the condition's store and load
// go through StoreToObject and LoadFromObject.

#include <QWidget>

#include <memory>

class CAN_TrigObj;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class cEditValueChecker;

class CAN_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CAN_TrigObjWidget(CAN_TrigObj *condition, QWidget *parent = nullptr);
    ~CAN_TrigObjWidget() override;

    void StoreToObject();
    void LoadFromObject();
    // "11 Bits ID", every entry don't care, offset 0.
    void ResetFields();
    void UpdateEnables();

    QLineEdit *DataEdit(int k) const { return m_pData[k]; }
    int RememberedMode() const { return m_iLastMode; }

    QLabel *label_2 = nullptr;
    QComboBox *cbTrigMode = nullptr;
    QLabel *label_5 = nullptr;
    QLineEdit *edID_Value = nullptr;
    QGroupBox *gbData = nullptr;
    QGroupBox *groupBox = nullptr;
    QLabel *lbDataOfs = nullptr;
    QSpinBox *spDataOfs = nullptr;
    QLabel *lbDataOfsByte = nullptr;

public slots:
    void on_cbTrigMode_currentIndexChanged(int index);

private:
    void BuildForm();

    QLineEdit *m_pData[8] = {};
    QLabel *m_pByteLabels[8] = {};
    std::unique_ptr<cEditValueChecker> m_pChecker;
    CAN_TrigObj *m_pCondition;
    int m_iLastMode = -2;   // -2 while the list fills, -1 before a mode was shown
};
