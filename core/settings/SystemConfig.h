#pragma once
// The machine-wide system configuration "EnvConfig.kzr", read from the process's current folder
// by its bare name (never written), and the document folder it decides.

#include <QString>

// The document folder (no trailing "/"): "DocumentFolder" of the configuration, created when
// missing; else the user's Documents folder (the home folder when there is none); else the home
// folder + "/Mirel_DocumentFolder". Empty, after a warning, when none can be reached. An
// unreachable configured folder is warned about once per process. Read anew at every call.
QString resolveDocumentFolder();

// "SystemLogFile" of the configuration when that file can be opened for writing (which empties
// it); a null text otherwise.
QString SystemLogFilePath();

// "SupportMail" of the configuration: where crash reports are mailed; the maker's support
// address when the key is missing or empty.
QString SupportMailAddress();

// Fan level from "FanCtrl": 0 to 10 (tenths of full speed) for "0%" to "100%" in steps of 10,
// 15 (automatic) for "AUTO", a missing key and every other text.
int FanControlLevel();

namespace systemconfig_detail {
// resolveDocumentFolder with the system's Documents folder and the last-resort folder given,
// so that tests can reach the fall-backs.
QString resolveDocumentFolderWith(const QString &documentsFolder, const QString &lastResortFolder);
// Lets the one-time warning about the configured folder appear again (tests).
void resetConfiguredFolderWarning();
} // namespace systemconfig_detail
