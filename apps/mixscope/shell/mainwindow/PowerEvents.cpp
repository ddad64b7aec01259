/*
 * Turns logind's sleep signal into suspending and resumed, and holds a delay lock in between. The
 * lock is requested only once the signal subscription has succeeded, and it is taken again before
 * resumed is emitted.
 */
#include "apps/mixscope/shell/mainwindow/PowerEvents.h"

#include <QDBusMessage>
#include <QDBusReply>

LogindPowerSource::LogindPowerSource(const QDBusConnection &bus, QObject *parent)
    : PowerEventSource(parent), m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    m_fListening = m_bus.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                 QString::fromLatin1(kInterface), QStringLiteral("PrepareForSleep"), this,
                                 SLOT(onPrepareForSleep(bool)));
    if (m_fListening)
        takeInhibitor();
}

LogindPowerSource::~LogindPowerSource() = default;

void LogindPowerSource::takeInhibitor()
{
    if (m_lock.isValid())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("ZUV")
         << QStringLiteral("Releasing the analyser instruments before sleep") << QStringLiteral("delay");
    // The call blocks for at most two seconds. If it fails, m_lock stays empty and the signals
    // still arrive, but sleep is not delayed.
    const QDBusReply<QDBusUnixFileDescriptor> reply = m_bus.call(call, QDBus::Block, 2000);
    if (reply.isValid())
        m_lock = reply.value();
}

void LogindPowerSource::readyForSleep()
{
    // Closing the descriptor ends the delay.
    m_lock = QDBusUnixFileDescriptor();
}

void LogindPowerSource::onPrepareForSleep(bool start)
{
    if (start) {
        emit suspending();
        // Directly connected slots of suspending have returned by now, so their work ran under the
        // lock.
        readyForSleep();
    } else {
        takeInhibitor();
        emit resumed();
    }
}
