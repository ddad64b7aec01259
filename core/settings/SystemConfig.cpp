/*
 * Answers each query by opening the configuration anew, and falls back to a default when the file
 * or the key is missing. The document folder is settled in steps: the configured folder, then the
 * documents folder handed in, then the last resort. An atomic flag, kept between calls, limits the
 * warning about the configured folder.
 */
#include "core/settings/SystemConfig.h"

#include "common/text/PathText.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/seams/UserWarnings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>

namespace {

const QString kConfigFile = QStringLiteral("EnvConfig.kzr");

std::atomic<bool> g_configuredFolderWarned{false};

// Opens the configuration when it exists; false without one.
bool openConfig(EnvSettingsFile &config)
{
    // The 1 keeps preparePath from creating a missing file, and 0 is its success result.
    return QFileInfo::exists(kConfigFile) && config.preparePath(kConfigFile, 1) == 0;
}

bool ensureFolder(const QString &folder)
{
    return QFileInfo(folder).isDir() || QDir().mkpath(folder);
}

// An empty result sends the caller on to its next choice. It covers no file, no key, a text of
// separators alone and a folder that cannot be made.
QString configuredFolder()
{
    EnvSettingsFile config;
    if (!openConfig(config))
        return {};
    QString folder;
    const bool present = config.readString(QStringLiteral("DocumentFolder"), folder, QString()) == 0;
    // exchange reads and sets the flag in one step, so of several threads arriving together just
    // one sees firstRead true.
    const bool firstRead = !g_configuredFolderWarned.exchange(true);
    if (!present)
        return {};
    // "/data//" becomes "/data", while "/" alone ends up empty and counts as not configured.
    while (!folder.isEmpty() && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))))
        folder.chop(1);
    if (folder.isEmpty())
        return {};
    // A folder written in the "\" form names the same folder here.
    folder = NativePath(folder);
    if (ensureFolder(folder))
        return folder;
    if (firstRead)
        WarnUser(QCoreApplication::translate("SystemConfig", "Config File Read Failed!"),
             QCoreApplication::translate("SystemConfig", "Assigned directory not reachable!!"));
    return {};
}

} // namespace

namespace systemconfig_detail {

QString resolveDocumentFolderWith(const QString &documentsFolder, const QString &lastResortFolder)
{
    QString folder = configuredFolder();
    if (folder.isEmpty())
        folder = documentsFolder;
    // A documents folder that was handed in is taken as it comes; the last resort is the one
    // created and checked here.
    if (folder.isEmpty()) {
        folder = lastResortFolder;
        if (!ensureFolder(folder)) {
            WarnUser(QCoreApplication::translate("SystemConfig", "Directory not found"),
                 QCoreApplication::translate("SystemConfig", "Unable to access doucment folder, software environment settings might fail or not working normally"));
            return {};
        }
    }
    return NativePath(folder);
}

void resetConfiguredFolderWarning()
{
    g_configuredFolderWarned.store(false);
}

} // namespace systemconfig_detail

QString resolveDocumentFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return systemconfig_detail::resolveDocumentFolderWith(
        documents, QDir::homePath() + QStringLiteral("/Mirel_DocumentFolder"));
}

QString SystemLogFilePath()
{
    EnvSettingsFile config;
    if (!openConfig(config))
        return QString();
    QString path;
    if (config.readString(QStringLiteral("SystemLogFile"), path, QString()) != 0)
        return QString();
    // Opening is the test for a usable log file, and it creates the file when it is missing.
    QFile log(path);
    if (path.isEmpty() || !log.open(QIODevice::WriteOnly))
        return QString();
    log.close();
    return path;
}

int FanControlLevel()
{
    constexpr int kAutomatic = 15;
    EnvSettingsFile config;
    if (!openConfig(config))
        return kAutomatic;
    QString value;
    if (config.readString(QStringLiteral("FanCtrl"), value, QString()) != 0)
        return kAutomatic;
    if (value.compare(QLatin1String("AUTO"), Qt::CaseInsensitive) == 0)
        return kAutomatic;
    value = value.trimmed();
    // " 70 % " ends as "70" and gives 7; "75", "110" and "fast" all give 15.
    value.remove(QLatin1Char('%'));
    value.remove(QLatin1Char(' '));
    value = value.trimmed();
    bool ok = false;
    const int percent = value.toInt(&ok, 10);
    if (!ok || percent < 0 || percent > 100 || percent % 10 != 0)
        return kAutomatic;
    return percent / 10;
}

QString SupportMailAddress()
{
    const QString fallback = QStringLiteral("support@example.com");
    EnvSettingsFile config;
    QString address;
    if (openConfig(config))
        config.readString(QStringLiteral("SupportMail"), address, QString());
    // The result of readString need not be looked at: without a file or key the address stays
    // empty, and a text of blanks is emptied here, so each case ends in the fallback.
    address = address.trimmed();
    return address.isEmpty() ? fallback : address;
}
