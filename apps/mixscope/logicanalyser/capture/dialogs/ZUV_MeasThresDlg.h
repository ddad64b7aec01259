#pragma once
// The threshold levels of the measurement report: one level on source A, a high and a low level
// on source A, or one level on each source, each as a percentage of the signal or a voltage,
// chosen from a preset menu or typed in the small input dialog behind "Customized".

#include <QDialog>
#include <QString>

#include <cstdint>

class QAction;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

// Unit codes of a level: 1 a fraction of the signal, 2 volts, 3 millivolts (initial levels only).
enum MeasThresUnit : int32_t { kMeasThresFraction = 1, kMeasThresVolts = 2, kMeasThresMillivolts = 3 };

// "50%", "1.25V", "1.5mV" with at most three significant digits; empty for other codes.
QString MeasThresLevelText(double value, int32_t unit);

class ZUV_MeasThresDlg : public QDialog
{
    Q_OBJECT
public:
    ZUV_MeasThresDlg(uint8_t mode, double valueA, int32_t unitA, double valueB, int32_t unitB,
                     QWidget *parent = nullptr);

    bool GetThresholds(double &valueA, int32_t &unitA, double &valueB, int32_t &unitB) const;

public slots:
    void on_StdThresMenuTriggered_A(QAction *pAction);
    void on_StdThresMenuTriggered_B(QAction *pAction);
    void on_btnOKCancel_accepted();
    void on_btnOKCancel_rejected();

private:
    QMenu *BuildPresetMenu(QToolButton *button);
    void PresetTriggered(QToolButton *button, QAction *action);
    static void ParseLevel(const QString &text, double &value, int32_t &unit);

    QGroupBox *gbSourceA = nullptr, *gbSourceB = nullptr;
    QLabel *lbThresA = nullptr, *lbThresB = nullptr;
    QToolButton *btnThresA = nullptr, *btnThresB = nullptr;
    QDialogButtonBox *btnOKCancel = nullptr;
    QMenu *m_menuA = nullptr, *m_menuB = nullptr;
    double m_valueA = 0.0, m_valueB = 0.0;
    int32_t m_unitA = 0, m_unitB = 0;
    bool m_shownA = false, m_shownB = false;
    uint8_t m_mode = 0;
};

class ZUV_ThresInputDlg : public QDialog
{
    Q_OBJECT
public:
    explicit ZUV_ThresInputDlg(const QString &initialText, QWidget *parent = nullptr);

    QString GetValueText() const { return m_valueText; }

public slots:
    void on_edValue_textChanged(const QString &arg1);
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    QLineEdit *edValue = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr;
    QString m_valueText;
};
