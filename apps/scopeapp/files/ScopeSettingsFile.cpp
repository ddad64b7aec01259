#include "apps/scopeapp/files/ScopeSettingsFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

int ScopeSettingsFile::Open(const QString &path)
{
    return m_store.preparePath(path, 0);
}

void ScopeSettingsFile::createWhenMissing()
{
    // A reader finding no file leaves an empty one where its folder exists, so that the next
    // write has a file to go into. NewOnly: an existing file is never emptied.
    const QString &p = m_store.path();
    if (p.isEmpty() || QFileInfo::exists(p))
        return;
    QFile file(p);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.close();
}

int ScopeSettingsFile::ReadInt(const QString &key, int &value, int defaultValue)
{
    createWhenMissing();
    return m_store.readInt(key, value, defaultValue);
}

int ScopeSettingsFile::ReadString(const QString &key, QString &value, const QString &defaultValue)
{
    createWhenMissing();
    return m_store.readStringPastBreak(key, value, defaultValue);
}

int ScopeSettingsFile::ReadData(const QString &key, void *buffer, int n)
{
    createWhenMissing();
    QByteArray parsed;
    if (m_store.readBlock(key, parsed, n) != 0)
        return 1;
    if (!parsed.isEmpty())
        std::memcpy(buffer, parsed.constData(), size_t(parsed.size()));
    return 0;
}

bool ScopeSettingsFile::WriteString(const QString &key, const QString &value)
{
    return m_store.writeString(key, value);
}

bool ScopeSettingsFile::WriteInt(const QString &key, int32_t value)
{
    return m_store.writeInt(key, value);
}

int ScopeSettingsFile::WriteData(const QString &key, const void *bytes, int n)
{
    return m_store.writeBytes(key, bytes, n) ? 0 : 1;
}
