#pragma once
// The editor of one UART data condition: Tx or Rx, hexadecimal values or ASCII text, skipping
// bytes after a break, and up to sixteen values typed as bit patterns of the line's data width.
// Created hidden and without a parent by its condition, which owns it.

#include <QWidget>

#include <memory>

class UART_TrigObj;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class cEditValueChecker;

class UART_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit UART_TrigObjWidget(UART_TrigObj *condition, QWidget *parent = nullptr);
    ~UART_TrigObjWidget() override;

    void StoreToObject();
    void LoadFromObject();
    // Every value don't care, data size 8, hexadecimal on Tx, no skipping.
    void ResetFields();
    void UpdateEnables();
    int DataWidth() const { return m_iDataWidth; }

    QRadioButton *raRx = nullptr;
    QRadioButton *raTx = nullptr;
    QRadioButton *raHex = nullptr;
    QRadioButton *raASCII = nullptr;
    QCheckBox *cbByPass = nullptr;
    QSpinBox *spBypass = nullptr;
    QLabel *lbBypass = nullptr;
    QGroupBox *gbDataAscii = nullptr;
    QLineEdit *edDataASCII = nullptr;
    QGroupBox *gbDataHex = nullptr;
    QComboBox *cbDataSize = nullptr;
    QLineEdit *edData[16] = {};

public slots:
    void setDataWidth(int iDataWidth);
    void on_cbDataSize_currentIndexChanged(int index);
    void on_raHex_clicked();
    void on_raASCII_clicked();
    void on_cbByPass_clicked();

private:
    void BuildForm();

    std::unique_ptr<cEditValueChecker> m_pChecker;
    UART_TrigObj *m_pCondition;
    int m_iDataWidth = 8;
};
