#include "core/remote/RemoteFileAccess.h"

#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace RemoteFileAccess {

namespace {

FolderSource &folderSource()
{
    static FolderSource source;
    return source;
}

// The innermost command being run, or none.
CommandScope *s_current = nullptr;

bool networkHost(unsigned kind)
{
    return kind == JxVISAHostTCP || kind == JxVISAHostRPC;
}

// The canonical form of an absolute, cleaned path that need not exist yet: its deepest existing
// part made canonical and the rest appended. Null when a part is a link that leads nowhere, which
// a write would follow to wherever it points.
QString canonicalOf(const QString &cleaned)
{
    QString head = cleaned;
    QString tail;
    for (;;) {
        const QFileInfo info(head);
        if (info.exists()) {
            const QString canonical = info.canonicalFilePath();
            if (canonical.isEmpty())
                return QString();
            if (tail.isEmpty())
                return canonical;
            return canonical.endsWith(QLatin1Char('/')) ? canonical + tail : canonical + QLatin1Char('/') + tail;
        }
        if (info.isSymLink())
            return QString();
        const int slash = head.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return QString();
        const QString name = head.mid(slash + 1);
        tail = tail.isEmpty() ? name : name + QLatin1Char('/') + tail;
        head = slash == 0 ? QStringLiteral("/") : head.left(slash);
    }
}

// The folder itself counts: some commands name a folder to write into.
bool lies(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    if (path == folder)
        return true;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

} // namespace

void setFolderSource(FolderSource source)
{
    folderSource() = std::move(source);
}

CommandScope::CommandScope(uint32_t jobId) : m_confined(false), m_outer(s_current)
{
    // Without a server no client sent the command; a job the server does not know came in
    // through no network host.
    if (const JxVISAPrivate *server = JxVISAPrivate::instance())
        m_confined = networkHost(server->jobHost(jobId));
    s_current = this;
}

CommandScope::~CommandScope()
{
    s_current = m_outer;
}

bool usablePath(const QString &path, QString *usable)
{
    QString checked = path;
    if (s_current && s_current->confined()) {
        const FolderSource &source = folderSource();
        checked = insideFolders(path, source ? source() : QStringList());
        if (checked.isNull())
            return false;
    }
    if (usable)
        *usable = checked;
    return true;
}

QString insideFolders(const QString &path, const QStringList &folders)
{
    QString name = path;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || folders.isEmpty())
        return QString();
    // A ".." step is refused outright, wherever it would lead.
    if (name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QString();
    if (QDir::isRelativePath(name)) {
        QString first = folders.first();
        first.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (first.isEmpty() || QDir::isRelativePath(first))
            return QString();
        name = first + QLatin1Char('/') + name;
    }
    const QString canonical = canonicalOf(QDir::cleanPath(name));
    if (canonical.isEmpty())
        return QString();
    for (QString folder : folders) {
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // A folder that does not exist holds nothing yet; a relative one names no fixed place.
        if (folder.isEmpty() || QDir::isRelativePath(folder))
            continue;
        if (lies(canonical, QFileInfo(folder).canonicalFilePath()))
            return canonical;
    }
    return QString();
}

} // namespace RemoteFileAccess
