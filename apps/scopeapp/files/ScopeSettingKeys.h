#pragma once
// Every file and key of the oscilloscope program's settings files, with the defaults the
// program falls back on when a key is absent. The rest of the program names keys only
// through this header.

#include <cstdint>

namespace dso {
namespace keys {

// Files: the document folder followed by the suffix (EnvConfig.kzr lies in the current folder).
constexpr const char *kSettingsFolderSuffix = "/Mirel/ZUV/";
constexpr const char *kEnvSettingsFile = "/Mirel/ZUV/EnvSettings.kzr";
constexpr const char *kUserEnvFile = "/Mirel/ZUV/UserEnv_DSO.kzr";
constexpr const char *kRecentFile = "/Mirel/ZUV/RecentFile.kzr";
constexpr const char *kShortcutSettingsFile = "/Mirel/ZUV/ShortcutSettings.kzr";
constexpr const char *kEnvConfigFile = "EnvConfig.kzr";

// EnvSettings.kzr
constexpr const char *kEnvLang = "DSO_ENV_LANG";             // text
constexpr const char *kEnvLangDefault = "en";
constexpr const char *kLoadLastEnv = "DSO_LOAD_LAST_ENV";     // int: 0 idle, 1 loading, 2 skipped
constexpr int kLoadLastEnvDefault = 0;
// The environment table's rows, in table order.
constexpr const char *kWorkingDirectory = "Working Directory"; // text, folder
constexpr const char *kDigitalLabelHeight = "Default Digital Label Height";
constexpr int kDigitalLabelHeightDefault = 15;
constexpr int kDigitalLabelHeightMin = 15;
constexpr int kDigitalLabelHeightMax = 100;
constexpr const char *kVoltageScaleRight = "Show Voltage Scale on The Right Side";
constexpr const char *kTimeScaleBottom = "Show Time Scale on The Bottom Side";
constexpr const char *kDefaultSettingsOnStartup = "Use Default Settings on Startup";
constexpr const char *kShowCapturedTime = "Show Waveform Captured Time";
constexpr int kShowCapturedTimeDefault = 1;
constexpr const char *kDisableExitHint = "Disable Exit Hint MessageBox";
// Fonts: the role names of FontRoleNames() (tables/SettingDefaults.h) are the keys, each
// holding the font's text description; Arial 10 when absent.

// UserEnv_DSO.kzr
constexpr const char *kJxVisaHost = "DSO_JXVISA_HOST"; // "TCP" or "gRPC"
constexpr const char *kJxVisaHostTcp = "TCP";
constexpr const char *kJxVisaHostRpc = "gRPC";
constexpr const char *kJxVisaIp = "DSO_JXVISA_IP";
constexpr const char *kJxVisaIpDefault = "0.0.0.0";
constexpr const char *kJxVisaPort = "DSO_JXVISA_PORT";
constexpr int kJxVisaPortDefault = 5025;
constexpr const char *kJxVisaCmdCount = "DSO_JXVISA_CMD_COUNT";
constexpr const char *kJxVisaCmdItem = "DSO_JXVISA_CMD_ITEM"; // "%1#%2" with the number from 1
constexpr const char *kDeviceStackOrder = "LP4W_Device_Stack_Order";
constexpr const char *kAutoSaveSetting = "DSO_AUTO_SAVE_SETTING"; // 296 bytes
constexpr int kAutoSaveSettingBytes = 296;
constexpr const char *kAutoSaveType = "DSO_AUTO_SAVE_TYPE%1"; // 40 bytes, %1 the file type
constexpr int kAutoSaveTypeBytes = 40;
// The save-as dialog's choices, in the order it reads and writes them; 0 when absent.
constexpr int kSaveAsKeyCount = 12;
constexpr const char *const kSaveAsKeys[kSaveAsKeyCount] = {
    "DSO_SAVEAS_FILESEL",     "DSO_SAVEAS_RANGE",       "DSO_SAVEAS_CHSEL",
    "DSO_SAVEAS_NINCHEADER",  "DSO_SAVEAS_NINCTIMECOL", "DSO_SAVEAS_UNITTEXT",
    "DSO_SAVEAS_SETTINGONLY", "DSO_SAVEAS_TIMEUNIT",    "DSO_SAVEAS_VOLTUNIT",
    "DSO_SAVEAS_IMGWFMONLY",  "DSO_SAVEAS_IMGINVERTED", "DSO_SAVEAS_REPORTOPTION",
};

// RecentFile.kzr: one list per file kind, prefix + "Count" and prefix + "#" + n from 1.
constexpr int kRecentFileLimit = 20;
constexpr int kRecentPrefixCount = 9;
constexpr const char *const kRecentPrefixes[kRecentPrefixCount] = {
    "DSO_WFM_FILE", "DSO_TXT_FILE", "DSO_CSV_FILE", "DSO_CSV_REPORT_FILE", "DSO_MATLAB_FILE",
    "DSO_ODT_FILE", "DSO_HTML_FILE", "DSO_PDF_FILE", "DSO_IMG_FILE",
};

// ShortcutSettings.kzr: the action names of ShortcutTable() (tables/SettingDefaults.h) are
// the keys; a present key wins over the built-in one, also when it is empty (no shortcut).

// EnvConfig.kzr
constexpr const char *kDocumentFolder = "DocumentFolder";

} // namespace keys
} // namespace dso
