#include "core/settings/Folders.h"

#include "common/text/PathText.h"
#include "core/seams/FileOperations.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvPropertyTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Creates the last level of folder only, as the callers expect a missing parent to fail.
void makeLastLevel(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
}

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString WorkingFolder()
{
    const QString folder = withSlash(NativePath(EnvSettingValue(kEnvWorkingDirectory).toString()));
    makeLastLevel(folder);
    return folder;
}

QString TempFolder()
{
    const QString folder = WorkingFolder() + QStringLiteral("Temp/");
    makeLastLevel(folder);
    return folder;
}

QString TempFileName()
{
    static const qint64 pid = qint64(::getpid());
    static std::atomic<quint64> counter{0};
    // Names left by an earlier process with the same id are skipped, up to this many.
    constexpr int kMaxAttempts = 1 << 20;

    const QString folder = TempFolder();
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const quint64 n = counter.fetch_add(1);
        const QString name = folder + QStringLiteral("Jx%1_%2.tmp").arg(pid).arg(n);
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST)
            return name; // the folder is unusable; the caller's own open reports it
    }
    return QString();
}

bool IsFolderWritable(const QString &folder)
{
    QFile probe(folder + QStringLiteral("Test.kzr"));
    const bool ok = fileOperations().open(probe, QIODevice::WriteOnly);
    probe.close();
    return ok;
}

namespace {

// keptAny: set when a kept file stays somewhere below folder.
bool removeContents(const QString &folder, const std::function<bool(const QString &)> &keep, bool &keptAny)
{
    const QDir dir(folder);
    bool ok = true;
    // Sub-folders first, then files. Broken links are listed as system entries; other system
    // entries (sockets, pipes, devices) are left alone.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        const QString path = entry.filePath();
        if (keep && (entry.isSymLink() || !entry.isDir()) && keep(path)) {
            keptAny = true;
        } else if (entry.isSymLink()) {
            // The link itself goes; what it points to may lie outside this folder.
            ok = fileOperations().remove(path) && ok;
        } else if (entry.isDir()) {
            bool keptBelow = false;
            const bool cleared = removeContents(path + QLatin1Char('/'), keep, keptBelow);
            // A folder around a kept file stays without counting as a failure.
            if (keptBelow)
                keptAny = true;
            else
                ok = dir.rmdir(entry.fileName()) && ok;
            ok = cleared && ok;
        } else if (entry.isFile()) {
            ok = fileOperations().remove(path) && ok;
        }
    }
    return ok;
}

} // namespace

bool RemoveFolderContents(const QString &folder)
{
    return RemoveFolderContents(folder, {});
}

bool RemoveFolderContents(const QString &folder, const std::function<bool(const QString &path)> &keep)
{
    bool keptAny = false;
    return removeContents(folder, keep, keptAny);
}

bool ClearFolder(const QString &folder)
{
    const QDir dir(folder);
    bool ok = true;
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (entry.isSymLink() || entry.isFile())
            ok = fileOperations().remove(entry.filePath()) && ok;
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isSymLink())
            ok = fileOperations().remove(entry.filePath()) && ok; // the link, never its target
        else
            ok = dir.rmdir(entry.fileName()) && ok;
    }
    return ok;
}

bool FolderOfPathExists(const QString &path)
{
    int cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        cut = path.lastIndexOf(QLatin1Char('\\'));
    if (cut < 0)
        return false;
    // "/file.txt" lies in the root folder.
    const QString folder = cut == 0 ? path.left(1) : path.left(cut);
    return QFileInfo(folder).isDir();
}

FILE *OpenFileUtf8(const char *path, const char *mode)
{
    if (!path || !mode)
        return nullptr;
    return std::fopen(path, mode);
}

QString ExampleFolder(const QString &name)
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../examples/") + name);
    return folder.exists() ? folder.canonicalPath() + QLatin1Char('/') : QString();
}

namespace {

QString &LastTimingConfigFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString TimingConfigChooserFolder(const QString &fallback)
{
    if (!LastTimingConfigFolder().isEmpty() && QDir(LastTimingConfigFolder()).exists())
        return LastTimingConfigFolder();
    const QString examples = ExampleFolder(QStringLiteral("timing-check"));
    return examples.isEmpty() ? fallback : examples;
}

void NoteTimingConfigChosen(const QString &path)
{
    if (!path.isEmpty())
        LastTimingConfigFolder() = QFileInfo(path).absolutePath() + QLatin1Char('/');
}
