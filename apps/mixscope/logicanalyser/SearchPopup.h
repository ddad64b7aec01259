#pragma once
// What both pop-ups of the search bar share: a frameless green window below the control that
// opened it, which applies every change at once and closes itself once the focus has left it.

#include <QTimer>
#include <QWidget>

class SearchPopup : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kExitCheckMs = 300;

    ~SearchPopup() override;

    // Top-left corner one pixel below the bottom-left corner of anchor, in screen coordinates.
    void ShowBelow(QWidget *anchor);

public slots:
    void on_ExitCheckTimer();

protected:
    explicit SearchPopup(QWidget *bar);

    void paintEvent(QPaintEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // The focus moved; the pop-up's own children pass it on without telling the pop-up.
    void OnFocusChanged(QWidget *old, QWidget *now);
    // Closes the pop-up unless the focus is still inside it; then it checks again later.
    void CheckExit();

    QTimer m_exitCheckTimer;
};
