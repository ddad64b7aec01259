#pragma once
// The system environment the analyser program keeps from one run to the next in
// "SystemEnv.kzr" (document folder + "/Mirel/ZUV/"): memory share, language, transfer sizes, the
// logger folder, the windows that were open, and the system recent-file list.

#include "core/settings/EnvSettingsFile.h"

#include <QString>
#include <QStringList>

class cSysEnv
{
public:
    static constexpr int kMaxWindows = 32;
    static constexpr int kMaxRecentFiles = 20;

    cSysEnv();
    virtual ~cSysEnv();

    // False when the document folder is missing or the file cannot be created.
    bool load();
    bool save();

    // The file's path; empty without a document folder.
    static QString systemEnvPath();

    EnvSettingsFile sysEnvFile;
    int iMdiCount = 0;
    QString strMdiSN[kMaxWindows];
    int iMdiID[kMaxWindows] = {};
    QString strMdiFile[kMaxWindows];
    bool fMdiAct[kMaxWindows] = {};
    int iMemoryPercent = 50;
    int iLanguage = -1;
    int iU2TrSize = 0;
    int iU3TrSize = 0;
    QString strLaLogDir;
};

// The system recent list in the given store: true when the list read is not empty.
bool LoadRecentFilesFromSystemEnv(EnvSettingsFile &file, QStringList &list);
bool SaveRecentFilesToSystemEnv(EnvSettingsFile &file, const QStringList &list);
// Puts name at the front of the system recent list (exact duplicate removed, at most 20).
bool AddRecentFileToSystemEnv(const QString &name);
