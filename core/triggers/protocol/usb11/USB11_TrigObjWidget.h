#pragma once
// The editor of one USB 1.1 packet condition: the PID, the frame number, the address with its
// comparison (one value with don't-care bits, or the two bounds of a range) and four data bytes
// at any or a fixed offset. Created hidden and without a parent by its condition, which owns it.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <QWidget>

#include <memory>

class USB11_TrigObj;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class cEditValueChecker;

class USB11_TrigObjWidget : public QWidget, public jx::triggers::timedentry::ConditionEditor
{
    Q_OBJECT

public:
    explicit USB11_TrigObjWidget(USB11_TrigObj *condition, QWidget *parent = nullptr);
    ~USB11_TrigObjWidget() override;

    void StoreCondition() override;
    void LoadCondition() override;
    // PID "Any", "=", every value don't care, any offset.
    void ResetCondition() override;

    QComboBox *cbPIDSel = nullptr;
    QLineEdit *edFrameNum = nullptr;
    QComboBox *cbAddrRange = nullptr;
    QLabel *lbAddrRange1 = nullptr;
    QLineEdit *edAddress_1 = nullptr;
    QLabel *lbAddrRange2 = nullptr;
    QLineEdit *edAddress_2 = nullptr;
    QGroupBox *gbData = nullptr;
    QLineEdit *edData[4] = {};
    QLabel *lbD[4] = {};
    QRadioButton *raAnyPos = nullptr;
    QRadioButton *raFixPos = nullptr;
    QLabel *lbOffset = nullptr;
    QSpinBox *spOffset = nullptr;
    QLabel *lbOffsetUnit = nullptr;

public slots:
    void on_raAnyPos_clicked();
    void on_raFixPos_clicked();
    void on_cbAddrRange_currentIndexChanged(int index);
    void on_spOffset_valueChanged(int value);

private:
    void BuildForm();
    void UpdateLayout();

    std::unique_ptr<cEditValueChecker> m_pChecker;
    USB11_TrigObj *m_pCondition;
};
