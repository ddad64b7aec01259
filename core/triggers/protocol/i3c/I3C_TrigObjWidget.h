#pragma once
// The editor of one MIPI I3C match condition: the address (7-bit pattern, R/W, acknowledge), the
// common command code (CCC) with its T bit, and either four SDR data bytes with their T bits, the
// ENTDAA bit stream in the same four entries (conditions 2 to 8 with CCC 07h), or one HDR data
// word with its preamble (ENTHDR0 to ENTHDR2). Created hidden and without a parent by its
// condition, which owns it; its entries report value errors through the condition.

#include <QWidget>

#include <memory>

class I3C_TrigObj;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class cEditValueChecker;

class I3C_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHdrFirstRow = 33;   // ENTHDR0 .. ENTHDR2: the HDR data group
    static constexpr int kHdrLastRow = 35;
    static constexpr int kDisabledHdrLastRow = 40;   // ENTHDR3 .. ENTHDR7: data group off
    static constexpr int kRstdaaRow = 7;
    static constexpr int kEntdaaRow = 8;

    explicit I3C_TrigObjWidget(I3C_TrigObj *condition, QWidget *parent = nullptr);
    ~I3C_TrigObjWidget() override;

    // Editor into the condition, the condition shown, and the editor's defaults.
    void CollectValues();
    void ShowValues();
    void ResetValues();
    void UpdateOffsetEnable();
    void SetEntdaaMode(bool on);
    void CollectEntdaaData();
    void ShowEntdaaData();
    bool EntdaaMode() const { return m_fEntdaaMode; }

    QGroupBox *gbAddress = nullptr;
    QLineEdit *edAddr_Value = nullptr;
    QComboBox *cbAddr_ACK = nullptr;
    QComboBox *cbAddr_RW = nullptr;
    QGroupBox *gbCommand = nullptr;
    QComboBox *cbCCC = nullptr;
    QComboBox *cbT = nullptr;
    QGroupBox *gbData = nullptr;
    QRadioButton *raAnyPos = nullptr;
    QRadioButton *raFixOfs = nullptr;
    QSpinBox *spOffset = nullptr;
    QLabel *lbOffset = nullptr;
    QLineEdit *edData_Value[4] = {};
    QComboBox *cbData_ACK[4] = {};
    QGroupBox *gbHDRData = nullptr;
    QRadioButton *raAnyPos_HDR = nullptr;
    QRadioButton *raFixOfs_HDR = nullptr;
    QSpinBox *spOffset_HDR = nullptr;
    QLabel *lbOffset_HDR = nullptr;
    QLabel *lbPreamble_HDR = nullptr;
    QComboBox *cbPreamble_HDR = nullptr;
    QLabel *lbData_HDR = nullptr;
    QLineEdit *edData_HDR = nullptr;
    QLabel *lbP1_HDR = nullptr;
    QComboBox *cbP1_HDR = nullptr;
    QLabel *lbP0_HDR = nullptr;
    QComboBox *cbP0_HDR = nullptr;

public slots:
    void on_raAnyPos_clicked();
    void on_raFixOfs_clicked();
    void on_raAnyPos_HDR_clicked();
    void on_raFixOfs_HDR_clicked();
    void on_cbCCC_currentIndexChanged(int index);
    void on_spOffset_valueChanged(int value);

private:
    void BuildForm();
    void FillDataTChoices();
    bool EntdaaWanted() const;

    std::unique_ptr<cEditValueChecker> m_pChecker;
    std::unique_ptr<cEditValueChecker> m_pHdrChecker;
    I3C_TrigObj *m_pCondition;
    bool m_fEntdaaMode = false;
};
