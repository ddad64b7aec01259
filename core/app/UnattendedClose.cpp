/*
 * Drives the close from a repeating timer. start() swaps in the answering dialog door, and each
 * step() then either deals with one pop-up or modal window or, with none open, calls the stored
 * close function. The timer stops once that function returns true; until then each tick tries
 * again.
 */
#include "core/app/UnattendedClose.h"

#include "core/seams/UnattendedCloseDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QWidget>

namespace {

// Short: the close waits only for what the program is finishing.
constexpr int kRetryMs = 50;

bool offersAButton(const QWidget &window)
{
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (button->isVisible() && button->isEnabled())
            return true;
    return false;
}

} // namespace

UnattendedClose::UnattendedClose(QObject *parent) : QObject(parent)
{
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &UnattendedClose::step);
}

UnattendedClose::~UnattendedClose()
{
    // Puts the earlier door back only while ours is in force, so one set later is not overwritten.
    if (m_dialogs && &modalDialogs() == m_dialogs.get())
        setModalDialogs(m_before);
}

void UnattendedClose::setClose(std::function<bool()> close)
{
    m_close = std::move(close);
}

void UnattendedClose::start()
{
    if (m_started)
        return;
    m_started = true;
    m_before = &modalDialogs();
    m_dialogs = std::make_unique<UnattendedCloseDialogs>();
    setModalDialogs(m_dialogs.get());
    m_retry.start();
    // The first try comes from the event loop, not from inside whoever started the close.
    QTimer::singleShot(0, this, &UnattendedClose::step);
}

bool UnattendedClose::dismissTopModal()
{
    if (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        return true;
    }
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    // Tested before the button check, since a box needs a chosen answer; with none, it is
    // rejected.
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        if (QAbstractButton *answer = UnattendedCloseAnswer(*box))
            answer->click();
        else
            box->reject();
    } else if (offersAButton(*modal)) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }
    // True even when a window without buttons was left alone, so step() holds the close back until
    // a later tick.
    return true;
}

void UnattendedClose::step()
{
    // The close may run an event loop in which the timer still fires; m_closing keeps such a tick
    // from entering it again.
    if (m_closed || m_closing)
        return;
    if (dismissTopModal() || !m_close)
        return;
    m_closing = true;
    const bool done = m_close();
    m_closing = false;
    if (done) {
        m_closed = true;
        m_retry.stop();
    }
}
