#pragma once
// The about box's background update check. No update source exists: after its wait it reports
// that there is no update. It deletes itself when done, whether or not the box is still open.

#include <QString>
#include <QThread>

#include <atomic>

class JxUpdateChecker : public QThread
{
    Q_OBJECT
public:
    static constexpr int kWaitMs = 10000;

    explicit JxUpdateChecker(const QString &currentVersion);

    QString currentVersion() const { return m_currentVersion; }

signals:
    void Done(bool fHasUpdate, QString strNewVersion);

public slots:
    // Recorded only: the wait is short and holds nothing.
    void ForceStop();

protected:
    void run() override;

private:
    QString m_currentVersion;
    std::atomic<bool> m_fStop{false};
};
