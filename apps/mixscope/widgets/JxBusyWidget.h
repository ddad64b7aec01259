#pragma once
// Translucent overlay over a small dialog while a long operation runs: darkened area, a
// spinner in the middle, an optional status text at the bottom.

#include <QString>
#include <QWidget>

class QtWaitingSpinner;

class JxBusyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit JxBusyWidget(QWidget *dialog);
    ~JxBusyWidget() override;

    void SetBusyText(const QString &text);
    void CenterSpinnerIn(const QRect &area);
    QtWaitingSpinner *Spinner() const { return m_pSpinner; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QtWaitingSpinner *m_pSpinner;
    QString m_strText;
};
