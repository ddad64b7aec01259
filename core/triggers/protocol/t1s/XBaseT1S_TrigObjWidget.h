#pragma once
// The editor of one 10BASE-T1S match condition: destination and source address, the
// EtherType/Length bytes and eight data bytes (raw at an optional offset, or the IPv4 source and
// destination addresses), each byte a pattern with don't-care bits. Created hidden and without a
// parent by its condition, which owns it; it keeps nothing of its own between the condition's
// store (StoreToObject) and load (LoadFromObject).

#include <QWidget>

#include <memory>

class XBaseT1S_TrigObj;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class cEditValueChecker;

class XBaseT1S_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit XBaseT1S_TrigObjWidget(XBaseT1S_TrigObj *condition, QWidget *parent = nullptr);
    ~XBaseT1S_TrigObjWidget() override;

    // Every byte don't care, IP bytes "0", raw data without offset.
    void ResetFields();
    // Entries into the condition's fields, and back.
    void StoreToObject();
    void LoadFromObject();

    QLabel *label_DA = nullptr;
    QLineEdit *in_DA[6] = {};
    QLabel *label_SA = nullptr;
    QLineEdit *in_SA[6] = {};
    QLabel *label_ET = nullptr;
    QLineEdit *in_ET1 = nullptr;
    QLineEdit *in_ET2 = nullptr;
    QLabel *label_D = nullptr;
    QComboBox *cbDataType = nullptr;
    QGroupBox *cbOffset = nullptr;
    QSpinBox *spOfs = nullptr;
    QGroupBox *gbIPv4 = nullptr;
    QLineEdit *Input_D_IP[8] = {};
    QGroupBox *gbRaw = nullptr;
    QLabel *label_Dn[8] = {};
    QLineEdit *Input_D[8] = {};

public slots:
    void on_cbOffset_clicked(bool on);
    void on_spOfs_valueChanged(int value);
    void on_cbDataType_currentIndexChanged(int index);

private:
    void BuildForm();
    void ShowDataType(int index);

    std::unique_ptr<cEditValueChecker> m_pChecker;
    XBaseT1S_TrigObj *m_pCondition;
};
