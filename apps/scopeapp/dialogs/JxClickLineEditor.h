#pragma once
// A line edit laid over a clicked value button, so the user types the new value in place: it
// starts with the button's text, its leading number selected, and reports the typed text once
// with the caller's tag. Escape, a click elsewhere or leaving the field drop it.

#include <QString>
#include <QWidget>

class QLineEdit;

class JxClickLineEditor : public QWidget
{
    Q_OBJECT
public:
    JxClickLineEditor(const QString &text, int iCustData, QWidget *parent = nullptr);
    QLineEdit *lineEdit() const { return m_edit; }

signals:
    void sig_TextEditFinished(int iCustData, const QString &strText);

public slots:
    void onEditFinished();
    void onEditCanceled();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_edit;
    int iCustData;
    bool m_done = false; // reported or dropped: nothing more is reported
};
