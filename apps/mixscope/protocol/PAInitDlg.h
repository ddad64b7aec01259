#pragma once
// The frameless start-up picture with one line of progress text that the program updates while
// it starts; each line stays readable for 300 ms. Escape does not close it.

#include <QDialog>

class QGraphicsView;
class QLabel;

class PAInitDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kLineShownMs = 300;

    explicit PAInitDlg(QWidget *parent = nullptr);

    QString startupText() const;

public slots:
    int exec() override;
    void ShowStartupText(QString text);

signals:
    void sig_OnMsgChange(QString text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QGraphicsView *m_StartupImg;
    QLabel *m_StartupMsg;
};
