/*
 * Keeps the table from standard type to factory, makes test objects from it and clears their work
 * folder. Register stores a factory under a type; Create finds the type by name, calls the factory
 * and gives the new object its folder. A type has to be registered before Create can return an
 * object for it. ClearTmpFiles first checks the path, then removes the tree with growing effort,
 * and ends by making the folder again.
 */
#include "libs/scopeapi/ev/VirtualEV.h"

#include "core/seams/ProgramClock.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <sys/stat.h>
#include <dirent.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace {

// Indexed by StandardType, so the order has to follow the enum. Create compares against these
// words, which makes them lookup keys as well as labels.
const char *const kStandardNames[VirtualEV::kStandardCount] = {
    "I2C", "MIPI I3C", "MIPI RFFE", "SPI", "UART(RS232)", "I2S", "PDM", "MIPI SPMI", "SMBus", "JEDEC I3C (DDR5)"};

// The table is a function-local static, built on first use, so Register also works when called
// while other globals are still being initialised. The entries are atomic and start as null, which
// means unregistered.
std::array<std::atomic<VirtualEV::Factory>, VirtualEV::kStandardCount> &factories()
{
    static std::array<std::atomic<VirtualEV::Factory>, VirtualEV::kStandardCount> table{};
    return table;
}

constexpr QFileDevice::Permissions kUserWrite = QFileDevice::WriteOwner | QFileDevice::WriteUser;

// Removes a tree through the file system, links as links (never followed).
bool removeTree(const QByteArray &path)
{
    struct stat st;
    // A path that cannot be examined counts as removed, so a missing entry is no failure.
    if (::lstat(path.constData(), &st) != 0)
        return true;
    // lstat reports a link as a link, so a link to a folder is unlinked here and its target is not
    // entered.
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.constData()) == 0;
    ::chmod(path.constData(), st.st_mode | S_IRWXU);
    if (DIR *dir = ::opendir(path.constData())) {
        while (dirent *e = ::readdir(dir)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
                continue;
            // The result is not needed: an entry that stays behind makes the rmdir below fail, and
            // that is what the caller sees.
            removeTree(QByteArray(path).append('/').append(e->d_name));
        }
        ::closedir(dir);
    }
    return ::rmdir(path.constData()) == 0;
}

} // namespace

EvAnalysisInput::~EvAnalysisInput() = default;

const char *VirtualEV::StandardName(int type)
{
    return type >= 0 && type < kStandardCount ? kStandardNames[type] : "";
}

bool VirtualEV::Register(int type, Factory factory)
{
    if (type < 0 || type >= kStandardCount)
        return false;
    factories()[size_t(type)].store(factory);
    return true;
}

VirtualEV *VirtualEV::Create(const QString &name, const QString &workFolder)
{
    int type = -1;
    for (int t = 0; t < kStandardCount && type < 0; ++t)
        if (name.compare(QLatin1String(kStandardNames[t]), Qt::CaseInsensitive) == 0)
            type = t;
    if (type < 0)
        return nullptr;
    const Factory factory = factories()[size_t(type)].load();
    if (!factory)
        return nullptr;
    QString base = workFolder;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // cleanPath drops the trailing slash, so the separator is added again: "/data/run" gives
    // "/data/run/Temp/EV/". An empty work folder gives a relative path.
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(base + QLatin1String("Temp/EV/"))) + QDir::separator();
    VirtualEV *test = factory();
    if (!test)
        return nullptr;
    // The folder is set after construction, so a test's constructor still sees an empty work
    // folder.
    test->m_workFolder = folder;
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return test;
}

VirtualEV::VirtualEV() : m_settings(new EV_SETTINGS()) {}

VirtualEV::~VirtualEV()
{
    delete m_settings;
}

// Works on the path text first and touches the disk only after the checks have passed. Returns
// true when the old content is gone and the folder exists again.
bool VirtualEV::ClearTmpFiles()
{
    const QString &p = m_workFolder;
    QString s = QDir::fromNativeSeparators(p).trimmed();
    if (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    // The lower-case copy is for comparing only; the base path is cut from s, which keeps its case
    // for the file system.
    const QString l = s.toLower();
    if (!l.endsWith(QLatin1String("temp/ev"))) {
        qWarning() << "[EV] ClearTmpFiles aborted: path does not end with Temp/EV:" << p;
        return false;
    }
    const int i = l.lastIndexOf(QLatin1String("temp/ev"));
    // Position 0 means a bare "Temp/EV" without a base folder before it, which is refused.
    if (i <= 0) {
        qWarning() << "[EV] ClearTmpFiles aborted: no valid base path before Temp/EV:" << p;
        return false;
    }
    const QString base = s.left(i);
    if (!QFileInfo(base).isDir()) {
        qWarning() << "[EV] ClearTmpFiles aborted: base path does not exist:" << base;
        return false;
    }
    // The canonical path has its links resolved, so a Temp/EV that leads to a folder of another
    // name is refused. It is empty when the folder does not exist; then there is nothing to
    // compare.
    QString c = QDir::fromNativeSeparators(QFileInfo(p).canonicalFilePath()).toLower();
    if (!c.isEmpty()) {
        if (c.endsWith(QLatin1Char('/')))
            c.chop(1);
        if (!c.endsWith(QLatin1String("temp/ev"))) {
            qWarning() << "[EV] ClearTmpFiles aborted: canonical path does not end with Temp/EV:" << c;
            return false;
        }
    }
    bool removed = true;
    if (!p.isEmpty() && QFileInfo::exists(p)) {
        // Entries the user may not write are made writable, so that they can go; a link is
        // left as it is (its target lies elsewhere).
        QDirIterator it(p, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            if (info.isSymLink())
                continue;
            if (!(info.permissions() & QFileDevice::WriteUser))
                QFile::setPermissions(info.filePath(), info.permissions() | kUserWrite);
        }
        bool gone = QDir(p).removeRecursively();
        // Up to 50 waits of 100 ms give a file held by someone else about five seconds to come
        // free.
        for (int retry = 0; retry < 50 && !gone; ++retry) {
            programClock().sleepMs(100);
            gone = !QFileInfo::exists(p) || QDir(p).removeRecursively();
        }
        if (!gone && QFileInfo::exists(p)) {
            removeTree(QFile::encodeName(QDir::fromNativeSeparators(p)));
            programClock().sleepMs(200);
            removed = !QFileInfo::exists(p);
        }
    }
    // The folder is made again even when the removal stayed incomplete, so later writes have a
    // place; the result is still false in that case.
    bool exists = QFileInfo(p).isDir();
    if (!exists) {
        if (!QDir().mkpath(p))
            qWarning() << "[EV] ClearTmpFiles: mkpath failed for" << p;
        exists = QFileInfo(p).isDir();
    }
    if (!removed) {
        qWarning() << "[EV] ClearTmpFiles: removal incomplete for" << p;
        return false;
    }
    return exists;
}
