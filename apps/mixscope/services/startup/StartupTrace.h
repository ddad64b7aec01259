#pragma once

#include <QString>
#include <QtGlobal>

// How far start-up got: one short scrambled record "File <file> <step>\r\n" per step, appended to
// the trace file named in the system configuration. Each record opens and closes the file, so the
// trace is whole up to the last step reached even when the program stops there.
//
// File numbers: 1 program entry, 2 run-time binding, 3 main window and device start-up.
class StartupTrace
{
public:
    // The scrambler: each byte is XORed with the next key byte (wrapping) and with the previous
    // output byte, kChainStart before the first byte of a run. A reader uses the same two values.
    static constexpr char kScramblerKey[] = "ZUV:startup/trace";
    static constexpr quint8 kChainStart = 0xA7;

    // Active when the path is not empty; an existing file from an earlier run is emptied.
    explicit StartupTrace(const QString &path);

    bool isActive() const { return m_fActive; }
    QString path() const { return m_strPath; }

    // Appends one record when active. A record whose file cannot be opened is lost silently
    // and leaves the scrambler where it was.
    void record(int file, int step);

    // The process-wide trace that the program entry publishes while it runs (not owned);
    // null before it is published and after it is withdrawn.
    static StartupTrace *current();
    static void setCurrent(StartupTrace *trace);
    // Records through the published trace; nothing when none is published.
    static void recordCurrent(int file, int step);

private:
    Q_DISABLE_COPY(StartupTrace)

    bool m_fActive;
    QString m_strPath;
    int m_iKeyPos = 0;
    int m_iKeyLength;
    quint8 m_uChain = kChainStart;
};
