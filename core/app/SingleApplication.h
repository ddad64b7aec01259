#pragma once
// The application object that guarantees one copy of the program drives the instruments: a copy
// started while another holds the single-instance lock warns the user and runs in demo mode,
// without hardware. The lock is one the system drops with its holder, so a crashed or killed
// copy does not put every later start in demo mode.

#include <QApplication>

#include <memory>

class ProcessLock;

class SingleApplication : public QApplication
{
public:
    SingleApplication(int &argc, char **argv);
    ~SingleApplication() override;

    // True when another copy held the lock at start-up. Decided once, in the constructor.
    static bool isDemoMode();
    // The batch converter runs in demo mode while its dialog is open and restores the flag.
    static void setDemoMode(bool demo);

    // The key every copy of the program locks.
    static const char *instanceKey();

    // True in the copy that holds the lock (the primary instance), for the life of the object.
    bool isPrimary() const { return m_instanceLock != nullptr; }

protected:
    // For a program with a lock of its own: a copy that finds the key held runs on as a
    // secondary instance, without the base's warning when warnSecondary is false (the program
    // then warns in its own words).
    SingleApplication(int &argc, char **argv, const QString &key, bool warnSecondary);

private:
    std::unique_ptr<ProcessLock> m_instanceLock;  // none in demo mode
};
