#include "apps/scopeapp/waveform/WaveBufferStore.h"

#include "common/stream/jXDataStream.h"
#include "platform/files/PlaceFile.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <unistd.h>

WaveBufferStore::WaveBufferStore(std::function<QString()> folder, quint64 windowId)
    : m_folder(std::move(folder)), m_windowId(windowId)
{
}

QString WaveBufferStore::fileName(int number, int attempt) const
{
    QString folder = m_folder ? m_folder() : QString();
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';
    QString name = QStringLiteral("WaveBuf%1%2").arg(m_windowId).arg(number);
    if (attempt >= 0)
        name += QStringLiteral("_%1").arg(attempt);
    return folder + name + QStringLiteral(".bin");
}

bool WaveBufferStore::write(const std::function<bool(int fd)> &fill)
{
    const int number = m_files.size() + 1;
    // A name already taken (a file left by an earlier run, another window's) is never
    // overwritten: the next alternative is tried.
    for (int attempt = -1; attempt < kNameAttempts - 1; ++attempt) {
        const std::string target = QFile::encodeName(fileName(number, attempt)).toStdString();
        if (QFile::exists(QString::fromStdString(target)))
            continue;
        std::string sibling;
        const int fd = jxfiles::createSibling(target, sibling);
        if (fd < 0)
            break;   // the folder refuses new files: no other name will do better
        bool ok = fill(fd);
        std::string error;
        if (ok)
            ok = jxfiles::placeFile(fd, sibling, target, jxfiles::Place::KeepExisting, error);
        ::close(fd);
        if (ok) {
            m_files.append(QString::fromStdString(target));
            return true;
        }
        ::unlink(sibling.c_str());
        if (error.empty())
            break;   // the write itself failed (a full disk): another name fails the same
    }
    qWarning("Wave buffer %d could not be written in %s", number, qPrintable(fileName(number)));
    return false;
}

bool WaveBufferStore::store(const WAVE_DATA &wave)
{
    return write([&wave](int fd) {
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return false;
        jXDataStream stream(&file);
        const bool written = wave.WriteTo(stream, nullptr, nullptr, true, true);
        return stream.finish() && written && stream.status() == jXDataStream::Ok;
    });
}

bool WaveBufferStore::add(const QByteArray &bytes)
{
    return write([&bytes](int fd) {
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return false;
        return file.write(bytes) == bytes.size() && file.flush();
    });
}

QByteArray WaveBufferStore::bytes(int index) const
{
    if (index < 0 || index >= m_files.size())
        return QByteArray();
    QFile file(m_files.at(index));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool WaveBufferStore::load(int index, WAVE_DATA *wave) const
{
    if (!wave || index < 0 || index >= m_files.size())
        return false;
    QFile file(m_files.at(index));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    jXDataStream stream(&file);
    return wave->ReadFrom(stream);
}

void WaveBufferStore::removeAll()
{
    // On Linux a file another process holds open is removed all the same; the holder keeps its
    // open copy until it closes it.
    while (!m_files.isEmpty())
        QFile::remove(m_files.takeFirst());
}
