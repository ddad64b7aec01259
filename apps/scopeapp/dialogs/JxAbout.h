#pragma once
// The program's about box: logo, name, version, the rights line of the current year and the
// device information the main window writes (one paragraph per instrument). Modeless; it
// deletes itself when closed.

#include <QDialog>

class QLabel;
class QPushButton;

class JxAbout : public QDialog
{
    Q_OBJECT
public:
    explicit JxAbout(const QString &deviceInfo, QWidget *parent = nullptr);

    QLabel *lbLogo = nullptr;
    QLabel *lbName = nullptr;
    QLabel *lbVersion = nullptr;
    QLabel *lbCopyRight = nullptr;
    QLabel *lbDevInfoTitle = nullptr;
    QLabel *lbDevInfo = nullptr;
    QPushButton *bnClose = nullptr;

private slots:
    void on_bnClose_clicked();
};
