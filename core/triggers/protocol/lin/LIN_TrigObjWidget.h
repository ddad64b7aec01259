#pragma once
// The editor of one LIN frame condition: the identifier (6-bit pattern), its two parity bits,
// the data length (LIN 2.x only) and eight data bytes, each typed as a bit pattern. Created
// hidden and without a parent by its condition, which owns it.

#include <QWidget>

#include <memory>

class LIN_TrigObj;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class cEditValueChecker;

class LIN_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LIN_TrigObjWidget(LIN_TrigObj *condition, QWidget *parent = nullptr);
    ~LIN_TrigObjWidget() override;

    // Identifier "XXh", parity "Xh", length 4, every data byte "XXh".
    void ResetFields();
    void ReadFields();
    void WriteFields();
    void UpdateEnabling();

    QLineEdit *edID_Value = nullptr;
    QLineEdit *edParity = nullptr;
    QLabel *lbDataSize = nullptr;
    QSpinBox *spDataSize = nullptr;
    QGroupBox *gbData = nullptr;
    QLineEdit *edData[8] = {};

public slots:
    void on_spDataSize_valueChanged(int value);

private:
    void BuildForm();

    std::unique_ptr<cEditValueChecker> m_pChecker;
    LIN_TrigObj *m_pCondition;
};
