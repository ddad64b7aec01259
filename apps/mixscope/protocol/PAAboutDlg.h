#pragma once
// The protocol analyser's about box: the maker's logo, the product name, its version and the
// notice, and a Close button.

#include <QDialog>

class QLabel;
class QPushButton;

class PAAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit PAAboutDlg(QWidget *parent = nullptr);

private:
    QPushButton *pushButton;
    QLabel *imageLabel;
    QLabel *nameLabel;
    QLabel *verLabel;
};
