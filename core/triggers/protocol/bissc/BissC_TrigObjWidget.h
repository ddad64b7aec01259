#pragma once
// The editor of one BiSS-C match condition: the CTS choice, the command fields (IDS and CMD)
// or the register fields (ADR and ID), the IDL pattern, the bypass count and up to eight data
// bytes. Created hidden and without a parent by its condition, which owns it; the condition's
// store and load go through StoreToObject and LoadFromObject.

#include <QWidget>

#include <memory>

class BissC_TrigObj;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class cEditValueChecker;

class BissC_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BissC_TrigObjWidget(BissC_TrigObj *condition, QWidget *parent = nullptr);
    ~BissC_TrigObjWidget() override;

    // Editor into the condition's fields, and back.
    void StoreToObject();
    void LoadFromObject();
    // Every field don't care, no data, no bypass; the type of data stays.
    void ResetFields();
    // Enables what the condition's type of data (CDM or CDS) allows.
    void ApplyDataType();
    // Retitles the command group for the CTS choice and refills the CMD / ID list.
    void ApplyCtsMode();
    void UpdateEnables();

    QLineEdit *DataEdit(int k) const { return m_pData[k]; }

    QGroupBox *gbCTS = nullptr;
    QComboBox *cbCTS = nullptr;
    QGroupBox *gbCommands = nullptr;
    QLabel *lbIDS = nullptr;
    QLineEdit *leIDS = nullptr;
    QLabel *lbCMD = nullptr;
    QComboBox *cbCMD = nullptr;
    QGroupBox *gbIDL = nullptr;
    QLineEdit *leIDL = nullptr;
    QCheckBox *cbByPass = nullptr;
    QSpinBox *spBypass = nullptr;
    QLabel *lbBypass = nullptr;
    QGroupBox *gbDataHex = nullptr;
    QLabel *label_10 = nullptr;
    QComboBox *cbDataSize = nullptr;
    QFrame *frData0 = nullptr;
    QFrame *frData4 = nullptr;

public slots:
    void on_cbByPass_clicked();
    void on_cbCTS_currentIndexChanged(int index);
    void on_cbDataSize_currentIndexChanged(int index);

private:
    void BuildForm();
    bool IsCds() const;

    QLineEdit *m_pData[8] = {};
    std::unique_ptr<cEditValueChecker> m_pChecker;
    BissC_TrigObj *m_pCondition;
};
