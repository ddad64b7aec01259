/*
 * Runs a notice that ends itself. Showing it takes the focus and starts a timer whose ticks count
 * the fade down; the last tick, a lost focus or a deactivated window all lead to CloseNow, which
 * also schedules the object's deletion. It must therefore be created with new, and its pointer
 * must not be used once it has closed. Callers set the texts before placing it, since the texts
 * decide its size.
 */
#include "apps/mixscope/widgets/HintMsgWidget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QTimer>

HintMsgWidget::HintMsgWidget(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen), m_pTimer(new QTimer(this))
{
    auto *layout = new QHBoxLayout(this);
    const QFont font("Arial", 9);
    m_pMessage = new QLabel(this);
    m_pMessage->setAlignment(Qt::AlignCenter);
    m_pMessage->setFont(font);
    layout->addWidget(m_pMessage);
    for (QPushButton *&button : m_pText) {
        button = new QPushButton(this);
        button->setFont(font);
        button->hide();
        layout->addWidget(button);
    }
    connect(m_pText[0], &QPushButton::clicked, this, &HintMsgWidget::on_Text1Clicked);
    connect(m_pText[1], &QPushButton::clicked, this, &HintMsgWidget::on_Text2Clicked);
    connect(m_pText[2], &QPushButton::clicked, this, &HintMsgWidget::on_Text3Clicked);
    connect(m_pTimer, &QTimer::timeout, this, &HintMsgWidget::onTimer);
}

void HintMsgWidget::setTexts(const QString &message, const QString &text1, const QString &text2,
                             const QString &text3)
{
    m_pMessage->setText(message);
    const QString texts[3] = {text1, text2, text3};
    for (int i = 0; i < 3; ++i) {
        m_pText[i]->setText(texts[i]);
        m_pText[i]->setVisible(!texts[i].isEmpty());
    }
    // The mask is cut from the new size, so the resize comes first: rounded corners, with the
    // lowest 4 pixel rows left out. moveCenterTo relies on this size too.
    resize(sizeHint());
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, width(), height() - 4), 4, 4);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void HintMsgWidget::setColors(const QColor &text, const QColor &background)
{
    setStyleSheet(QString("background-color: rgb(%1,%2,%3);color: rgb(%4,%5,%6)")
                      .arg(background.red())
                      .arg(background.green())
                      .arg(background.blue())
                      .arg(text.red())
                      .arg(text.green())
                      .arg(text.blue()));
}

void HintMsgWidget::moveCenterTo(const QPoint &point)
{
    move(point.x() - width() / 2, point.y() - height() / 2);
}

void HintMsgWidget::on_Text1Clicked() { emit sig_Text1Clicked(); }
void HintMsgWidget::on_Text2Clicked() { emit sig_Text2Clicked(); }
void HintMsgWidget::on_Text3Clicked() { emit sig_Text3Clicked(); }

void HintMsgWidget::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setWindowOpacity(1.0);
    // 20 ticks of 150 ms make 3 seconds. The focus is taken below so that losing it later can
    // close the notice.
    m_iFadeCounter = 20;
    m_pTimer->start(150);
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void HintMsgWidget::onTimer()
{
    if (--m_iFadeCounter > 0) {
        // Opacity is capped at 1.0, so counts 19 to 10 show no change; the visible fade runs from
        // 0.9 at count 9 to 0.1 at count 1.
        setWindowOpacity(m_iFadeCounter / 10.0);
        update();
        return;
    }
    CloseNow();
}

void HintMsgWidget::CloseNow()
{
    // hide() can bring focus and deactivation events back here, so the flag lets only the first
    // call through.
    if (m_fClosing)
        return;
    m_fClosing = true;
    m_pTimer->stop();
    hide();
    // Deletion waits for the event loop, because event() and the other handlers still use the
    // object after this returns.
    deleteLater();
    close();
}

bool HintMsgWidget::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        CloseNow();
    return QDialog::event(event);
}

void HintMsgWidget::focusOutEvent(QFocusEvent *event)
{
    QDialog::focusOutEvent(event);
    // Focus moving to one of its own text buttons is no loss of focus.
    QWidget *now = QApplication::focusWidget();
    if (isVisible() && !(now && isAncestorOf(now)))
        CloseNow();
}

bool HintMsgWidget::OffersTexts() const
{
    // Asks for the button's own hidden state, which does not depend on whether the notice itself
    // is on screen.
    return !m_pText[0]->isHidden();
}

void HintMsgWidget::enterEvent(QEvent *event)
{
    QDialog::enterEvent(event);
    if (!OffersTexts())
        return;
    setWindowOpacity(1.0);
    // When the mouse leaves, the count starts from 20 again at 100 ms a tick, which gives 2 more
    // seconds.
    m_iFadeCounter = 20;
    m_pTimer->stop();
}

void HintMsgWidget::leaveEvent(QEvent *event)
{
    QDialog::leaveEvent(event);
    if (OffersTexts())
        m_pTimer->start(100);
}
