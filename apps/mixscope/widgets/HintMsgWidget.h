#pragma once
// A frameless one-line notice over the main window that fades out after about three seconds,
// with up to three clickable texts; while texts are offered it stays as long as the mouse is on it.

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class HintMsgWidget : public QDialog
{
    Q_OBJECT
public:
    explicit HintMsgWidget(QWidget *parent = nullptr);

    void setTexts(const QString &message, const QString &text1 = QString(), const QString &text2 = QString(),
                  const QString &text3 = QString());
    void setColors(const QColor &text, const QColor &background);
    void moveCenterTo(const QPoint &point);

signals:
    void sig_Text1Clicked();
    void sig_Text2Clicked();
    void sig_Text3Clicked();

public slots:
    void on_Text1Clicked();
    void on_Text2Clicked();
    void on_Text3Clicked();
    void onTimer();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void CloseNow();
    bool OffersTexts() const;

    QLabel *m_pMessage;
    QPushButton *m_pText[3];
    int32_t m_iFadeCounter = 20;
    QTimer *m_pTimer;
    bool m_fClosing = false;
};
