#pragma once
// A named lock that one process of the user holds at a time and that the system drops with the
// process, however it ends (exit, crash, SIGKILL): an flock'ed file in the user's runtime
// folder. The file itself stays; only the lock on it counts, so a killed holder leaves nothing
// that blocks the next start.

#include <QString>

class ProcessLock
{
public:
    explicit ProcessLock(const QString &key);
    ~ProcessLock();

    ProcessLock(const ProcessLock &) = delete;
    ProcessLock &operator=(const ProcessLock &) = delete;

    // True when this object now holds the lock (also when it held it already). False when
    // another holder has it or the lock file cannot be opened.
    bool tryLock();
    bool isLocked() const { return m_fd >= 0; }
    // Gives the lock back; the next tryLock of any process may take it.
    void unlock();

    // The lock file of a key: "<key>.lock" in the user's runtime folder, or "<key>-<uid>.lock"
    // in the temporary folder when there is no runtime folder.
    static QString lockFilePath(const QString &key);

private:
    QString m_key;
    int m_fd = -1;
};
