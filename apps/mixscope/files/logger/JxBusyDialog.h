#pragma once
// A small modal box with the busy spinner while an operation runs on another thread; the
// operation's finish signal, connected to close(), ends it. Given a progress value that the
// operation raises, it shows "Copying File" with running dots while the value is still 0.0.

#include <QDialog>

class JxBusyWidget;
class QTimer;

class JxBusyDialog : public QDialog
{
    Q_OBJECT
public:
    // progress (not owned, may be null) is written by the worker thread and must outlive the
    // dialog; it is read atomically.
    explicit JxBusyDialog(const double *progress, QWidget *parent = nullptr);
    ~JxBusyDialog() override;

    JxBusyWidget *busyWidget() const { return m_pBusy; }
    QTimer *animationTimer() const { return m_pTimer; }
    const QString &busyText() const { return m_text; }

public slots:
    void on_ProgTimer();

protected:
    // Escape does not end the box: only the operation's close does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    const double *m_pProgress;
    QTimer *m_pTimer = nullptr;
    JxBusyWidget *m_pBusy;
    QString m_text;

    static int s_dots;   // one dot cycle for every busy box of the process
};
