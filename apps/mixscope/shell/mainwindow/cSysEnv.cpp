#include "apps/mixscope/shell/mainwindow/cSysEnv.h"

#include "common/text/PathText.h"
#include "core/settings/SystemConfig.h"
#include "platform/files/PlaceFile.h"

#include <QFile>

#include <algorithm>
#include <string>

namespace {

// Opens the system environment file with creation allowed; false without a document folder.
bool prepare(EnvSettingsFile &file)
{
    const QString path = cSysEnv::systemEnvPath();
    return !path.isEmpty() && file.preparePath(path, 0) == 0;
}

// The recent-file list into a file already opened.
bool WriteRecentFiles(EnvSettingsFile &file, const QStringList &list)
{
    bool ok = file.writeInt(QStringLiteral("Recent File Count"), list.size());
    for (int k = 1; k <= list.size(); ++k)
        ok &= file.writeString(QStringLiteral("Recent Files#%1").arg(k), list[k - 1]);
    return ok;
}

QString key(const char *name, int i)
{
    return QString::fromLatin1(name).arg(i);
}

} // namespace

cSysEnv::cSysEnv() = default;
cSysEnv::~cSysEnv() = default;

QString cSysEnv::systemEnvPath()
{
    const QString documents = resolveDocumentFolder();
    return documents.isEmpty() ? QString() : documents + QStringLiteral("/Mirel/ZUV/SystemEnv.kzr");
}

bool cSysEnv::load()
{
    if (!prepare(sysEnvFile))
        return false;
    sysEnvFile.readInt(QStringLiteral("Memory Percent"), iMemoryPercent, 50);
    sysEnvFile.readInt(QStringLiteral("Language"), iLanguage, -1);
    sysEnvFile.readInt(QStringLiteral("U2TrSize"), iU2TrSize, 0);
    sysEnvFile.readInt(QStringLiteral("U3TrSize"), iU3TrSize, 0);
    sysEnvFile.readString(QStringLiteral("LA_LOG_DIR"), strLaLogDir, QString());

    int count = 0;
    if (sysEnvFile.readInt(QStringLiteral("MDI Count"), count, 0) == 0 && count > 0) {
        // The lists hold as many windows as can be open; a larger stored count reads 32.
        count = std::min(count, kMaxWindows);
        iMdiCount = count;
        for (int i = 0; i < count; ++i) {
            int act = 0;
            sysEnvFile.readString(key("MDI_SN %1", i), strMdiSN[i], QString());
            sysEnvFile.readInt(key("MDI_ID %1", i), iMdiID[i], 0);
            sysEnvFile.readString(key("MDI_FILE %1", i), strMdiFile[i], QString());
            sysEnvFile.readInt(key("MDI_ACT %1", i), act, 0);
            fMdiAct[i] = act != 0;
        }
    }
    return true;
}

bool cSysEnv::save()
{
    if (!prepare(sysEnvFile))
        return false;
    QStringList recent;
    const bool hadRecent = LoadRecentFilesFromSystemEnv(sysEnvFile, recent);

    // The new file is composed whole and saved beside the old one, then moved over it, so that a
    // program ended while saving leaves the old settings whole rather than an empty or
    // half-written file; what such an end left beside them goes with the next save.
    const QString path = sysEnvFile.path();
    EnvSettingsFile out;
    out.prepareMemory();
    bool ok = out.writeInt(QStringLiteral("Memory Percent"), iMemoryPercent);
    ok &= out.writeInt(QStringLiteral("Language"), iLanguage);
    ok &= out.writeInt(QStringLiteral("U2TrSize"), iU2TrSize);
    ok &= out.writeInt(QStringLiteral("U3TrSize"), iU3TrSize);
    ok &= out.writeString(QStringLiteral("LA_LOG_DIR"), strLaLogDir);
    const int count = std::clamp(iMdiCount, 0, kMaxWindows);
    if (count != 0) {
        ok &= out.writeInt(QStringLiteral("MDI Count"), count);
        for (int i = 0; i < count; ++i) {
            ok &= out.writeString(key("MDI_SN %1", i), strMdiSN[i]);
            ok &= out.writeUInt(key("MDI_ID %1", i), static_cast<unsigned>(iMdiID[i]));
            ok &= out.writeString(key("MDI_FILE %1", i), strMdiFile[i]);
            ok &= out.writeInt(key("MDI_ACT %1", i), fMdiAct[i] ? 1 : 0);
        }
    }
    if (hadRecent)
        ok &= WriteRecentFiles(out, recent);
    if (!ok)
        return false;
    // Earlier saves staged the file under this name.
    QFile::remove(path + QStringLiteral(".saving"));
    const QByteArray &bytes = out.memoryBytes();
    std::string error;
    return jxfiles::writeWholeFile(QFile::encodeName(path).toStdString(), bytes.constData(), size_t(bytes.size()), error);
}

bool LoadRecentFilesFromSystemEnv(EnvSettingsFile &file, QStringList &list)
{
    if (!prepare(file))
        return false;
    int count = 0;
    file.readInt(QStringLiteral("Recent File Count"), count, 0);
    list.clear();
    for (int k = 1; k <= count; ++k) {
        QString name;
        file.readString(QStringLiteral("Recent Files#%1").arg(k), name, QString());
        list.append(NativePath(name));
    }
    return count != 0;
}

bool SaveRecentFilesToSystemEnv(EnvSettingsFile &file, const QStringList &list)
{
    return prepare(file) && WriteRecentFiles(file, list);
}

bool AddRecentFileToSystemEnv(const QString &name)
{
    EnvSettingsFile file;
    QStringList list;
    LoadRecentFilesFromSystemEnv(file, list);
    list.removeOne(name);
    if (list.size() >= cSysEnv::kMaxRecentFiles)
        list.removeLast();
    list.prepend(name);
    return SaveRecentFilesToSystemEnv(file, list);
}
