#pragma once
// The system's sleep announcements: logind's PrepareForSleep(true) before the machine sleeps and
// PrepareForSleep(false) after it woke. The main window listens through PowerEventSource, so
// that tests drive it directly or through a bus of their own.

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

class PowerEventSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Called once the program has done what it must before sleep (the delay ends then).
    virtual void readyForSleep() {}

signals:
    void suspending();
    void resumed();
};

// logind on a bus (the system bus normally). While awake it holds a "delay" inhibitor, so that
// the machine waits for the program to release its instruments before it sleeps; the lock is
// given back in readyForSleep and taken again after the resume. Where logind cannot be reached
// nothing is announced and nothing is held.
class LogindPowerSource : public PowerEventSource
{
    Q_OBJECT

public:
    static constexpr const char *kService = "org.freedesktop.login1";
    static constexpr const char *kPath = "/org/freedesktop/login1";
    static constexpr const char *kInterface = "org.freedesktop.login1.Manager";

    explicit LogindPowerSource(const QDBusConnection &bus = QDBusConnection::systemBus(), QObject *parent = nullptr);
    ~LogindPowerSource() override;

    bool isListening() const { return m_fListening; }
    bool holdsInhibitor() const { return m_lock.isValid(); }
    void readyForSleep() override;

private slots:
    void onPrepareForSleep(bool start);

private:
    void takeInhibitor();

    QDBusConnection m_bus;
    QDBusUnixFileDescriptor m_lock;
    bool m_fListening = false;
};
