#pragma once
// Which feature set the timing-measurement report uses: timing checks or hardware straps.

#include <QDialog>

class QPushButton;
class QRadioButton;

class TimingFuncSelDlg : public QDialog
{
    Q_OBJECT
public:
    // timingCheck: the timing-check features are selected at first.
    TimingFuncSelDlg(bool timingCheck, QWidget *parent = nullptr);

    // True for the timing-check features; changed only by OK.
    bool timingCheckSelected() const { return m_fTimingCheck; }

    QRadioButton *timingCheckButton() const { return m_timingCheck; }
    QRadioButton *strapButton() const { return m_strap; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

public slots:
    void onOK();
    void onCancel();

private:
    QRadioButton *m_timingCheck;
    QRadioButton *m_strap;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    bool m_fTimingCheck;
};
