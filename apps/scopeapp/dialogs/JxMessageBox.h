#pragma once
// The program's modal message box: a standard icon (kind 1 information, 2 warning, 3 critical,
// 4 question, else none) at 48 x 48, a word-wrapped text, up to two buttons whose texts the
// caller gives (an empty text hides the button) and, when the caller passes a flag, a
// do-not-remind check box that writes its state into that flag at each click.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

class JxMessageBox : public QDialog
{
    Q_OBJECT
public:
    JxMessageBox(const QString &title, const QString &text, int icon, const QString &acceptText,
                 const QString &rejectText, QWidget *parent = nullptr, bool *dontShow = nullptr);

    // Runs the box modally through the program's modal seam: 1 after the accept (first) button,
    // 0 after the reject (second) button, Escape or the close button.
    int run();

    QLabel *lbIcon = nullptr;
    QLabel *lbMsg = nullptr;
    QCheckBox *ckDontShow = nullptr;
    QPushButton *btnAccept = nullptr;
    QPushButton *btnReject = nullptr;

public slots:
    void on_btnAccept_clicked();
    void on_btnReject_clicked();
    void on_ckDontShow_clicked();

private:
    bool *m_dontShow; // the caller's; null without the check box
};

// Builds and runs a box at once; its answer as run() gives it.
int ShowJxMessageBox(const QString &title, const QString &text, int icon, const QString &acceptText,
                     const QString &rejectText, QWidget *parent = nullptr, bool *dontShow = nullptr);
