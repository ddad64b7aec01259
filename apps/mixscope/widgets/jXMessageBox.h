#pragma once
// The analyser program's own modal message box: icon, text, the caller's buttons and the check
// box "Don't show this message again for this session". Once a user ticks it and answers with a
// button, later boxes of the same parent are answered at once, without being shown, with the
// answer the user gave (the first button of the role the user clicked).

#include <QDialog>
#include <QList>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;

class jXMessageBox : public QDialog
{
    Q_OBJECT
public:
    // The toolkit's message-box button roles that a box takes (0 accept ... 8 apply).
    enum { kRoleAccept = 0, kRoleYes = 5, kRoleNo = 6, kRoleApply = 8, kRoleCount = 9 };

    explicit jXMessageBox(QWidget *parent = nullptr);

    // 0 none, 1 information, 2 warning, 3 critical, 4 question.
    void setIcon(int kind) { m_iIcon = kind; }
    void setText(const QString &text) { m_strText = text; }
    QString text() const { return m_strText; }
    // Null, and nothing added, for a role outside 0-8.
    QPushButton *addButton(const QString &text, int role);
    void addButton(QAbstractButton *button, int role);
    QAbstractButton *clickedButton() const { return m_pClicked; }
    // The check box, once the first exec has made it.
    QCheckBox *checkBox() const { return m_pCheck; }

public slots:
    // The role of the button that answered, or 1 for a box closed without a button; for a
    // suppressed parent the remembered answer, and while nobody is there to answer
    // (UnattendedScope) the affirmative one, without showing the box.
    int exec() override;
    void onBtnClicked();

private:
    void LayOut();

    int m_iIcon = 0;
    QString m_strText;
    QList<QAbstractButton *> m_Buttons;
    QList<int> m_Roles;
    QAbstractButton *m_pClicked = nullptr;
    int m_iResult = 1;
    QCheckBox *m_pCheck = nullptr;
    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pTextLabel = nullptr;
    int m_iSuppressionSlot = 0;
    bool m_fRunning = false;
};
