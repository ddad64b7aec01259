#pragma once
// The modal entry of a trigger time condition: match level, condition and one or two time limits
// T1 and T2 with their units, over a preview of the pulse. Every edit is sent at once through
// sig_Update_Param; after OK the caller reads readValues and clampedResult, after Cancel it takes
// the values saved by loadValues.

#include <QDialog>

#include <cstdint>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

class TrigAdvSetting_Width : public QDialog
{
    Q_OBJECT
public:
    explicit TrigAdvSetting_Width(QWidget *parent = nullptr);

    void setLimits(int trigType, int match, int condition, double value1, int unit1, int basic1, double value2,
                   int unit2, int basic2, bool zeroMinimum);
    void loadValues();
    void readValues();
    // The condition and limits with each limit cut to 68 s.
    void clampedResult(int &condition, double &value1, int &unit1, double &value2, int &unit2) const;
    // Enables or disables one condition entry (index 6: all six).
    void setConditionEnabled(bool enable, int index);
    void setUnits(int unit1, int unit2);
    void updatePreview();
    QPixmap drawPreview(int width, int height) const;

    int match() const { return m_iMatch; }
    int condition() const { return m_iCondition; }
    double value1() const { return m_dbValue1; }
    double value2() const { return m_dbValue2; }
    int unit1() const { return m_iUnit1; }
    int unit2() const { return m_iUnit2; }
    uint64_t total1() const { return m_u64Total1; }
    uint64_t total2() const { return m_u64Total2; }
    // What loadValues found, for the caller's Cancel.
    int savedCondition = 0, savedUnit1 = 0, savedUnit2 = 0;
    double savedValue1 = 0, savedValue2 = 0;

    QComboBox *cbWidthTriggerMatch = nullptr;
    QComboBox *cbWidthTriggerType = nullptr;
    QLabel *lbT1 = nullptr;
    QDoubleSpinBox *dsbWidth = nullptr;
    QPushButton *pbUnit = nullptr;
    QLabel *lbT2 = nullptr;
    QDoubleSpinBox *dsbWidth_2 = nullptr;
    QPushButton *pbUnit_2 = nullptr;
    QLabel *lbTrigPreview = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QPushButton *pbDefault = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

signals:
    void sig_Update_Param(int iTrigType, int iIdx, int iType, double dValue, int iUnit, double dValue2, int iUnit2);

public slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_pbUnit_clicked();
    void on_pbUnit_2_clicked();
    void on_pbDefault_clicked();
    void on_dsbWidth_valueChanged(double arg1);
    void on_dsbWidth_2_valueChanged(double arg1);
    void on_cbWidthTriggerType_currentIndexChanged(int index);
    void on_cbWidthTriggerMatch_currentIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildForm();
    void Emit();
    void ApplyRange(QDoubleSpinBox *box, int unit, int basic, int64_t maximum);

    QString m_units[4];
    int m_iTrigType = 2;
    int m_iMatch = 1;
    int m_iCondition = 0;
    int m_iUnit1 = 0, m_iUnit2 = 0;
    int m_iBasic1 = 1, m_iBasic2 = 1;
    uint64_t m_u64Total1 = 0, m_u64Total2 = 0;
    double m_dbValue1 = 0, m_dbValue2 = 0;
    bool m_fZeroMinimum = false;
    int64_t m_i64Max1 = 50000000000LL, m_i64Max2 = 50000000000LL;
};
