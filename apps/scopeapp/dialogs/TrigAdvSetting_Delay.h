#pragma once
// The modal entry of one trigger value: a delay time with its unit, or (configured so) the event
// count of the B-event trigger. Every edit is sent at once, so the main window applies it while
// the dialog runs; after OK the caller reads the final value with readValue.

#include <QDialog>

#include <cstdint>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

class TrigAdvSetting_Delay : public QDialog
{
    Q_OBJECT
public:
    explicit TrigAdvSetting_Delay(QWidget *parent = nullptr);

    // Event-count entry: step 1, the count note, no unit button, minimum 0.
    void configureEventCount();
    // Shows the value the caller stored in shownValue (in the current unit) and returns to "ns".
    void loadValue();
    // After OK: the entered total in base units and the shown value and unit rescaled from it.
    void readValue();

    double shownValue = 0;       // in the unit of unitIndex
    int unitIndex = 0;           // 0 ns, 1 us, 2 ms, 3 s
    uint64_t total = 0;          // base units, after readValue
    double valueBefore = 0;      // base units, for the caller's Cancel
    bool minimumFlag = true;     // the spin box starts at 2 rather than 0

    QLabel *lbMain = nullptr;
    QDoubleSpinBox *dsbTime = nullptr;
    QPushButton *pbUnit = nullptr;
    QLabel *lbNote = nullptr;
    QPushButton *pbReset = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

signals:
    void sig_Update_TrigCount(double dValue);

public slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_pbReset_clicked();
    void on_pbUnit_clicked();
    void on_dsbTime_valueChanged(double arg1);

private:
    void BuildForm();
    QString m_units[4];
};
