#pragma once
// The instructions shown before a signal-path compensation: OK (1) lets the calibration start,
// Cancel, Escape or the close button (0) leave everything as it was. Run through the modal seam.

#include <QDialog>

class QPushButton;

class SPCSetupDlg : public QDialog
{
    Q_OBJECT
public:
    explicit SPCSetupDlg(QWidget *parent = nullptr);
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;

private slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
};
