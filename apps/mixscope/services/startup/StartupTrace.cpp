#include "apps/mixscope/services/startup/StartupTrace.h"

#include <QByteArray>
#include <QFile>

#include <atomic>
#include <cstring>

namespace {

std::atomic<StartupTrace *> g_current{nullptr};

} // namespace

StartupTrace::StartupTrace(const QString &path)
    : m_fActive(!path.isEmpty()),
      m_strPath(path),
      m_iKeyLength(static_cast<int>(std::strlen(kScramblerKey)))
{
    if (m_fActive && QFile::exists(m_strPath)) {
        QFile file(m_strPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.close();
    }
}

void StartupTrace::record(int file, int step)
{
    if (!m_fActive)
        return;
    QFile out(m_strPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return;

    QByteArray bytes = "File " + QByteArray::number(file) + ' ' + QByteArray::number(step) + "\r\n";
    for (char &c : bytes) {
        const quint8 scrambled = static_cast<quint8>(c) ^ static_cast<quint8>(kScramblerKey[m_iKeyPos])
                                 ^ m_uChain;
        m_iKeyPos = (m_iKeyPos + 1) % m_iKeyLength;
        m_uChain = scrambled;
        c = static_cast<char>(scrambled);
    }
    out.write(bytes);
    out.close();
}

StartupTrace *StartupTrace::current()
{
    return g_current.load();
}

void StartupTrace::setCurrent(StartupTrace *trace)
{
    g_current.store(trace);
}

void StartupTrace::recordCurrent(int file, int step)
{
    if (StartupTrace *trace = current())
        trace->record(file, step);
}
