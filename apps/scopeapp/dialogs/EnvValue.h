#pragma once
// The oscilloscope program's environment values by numeric key, kept in the document folder's
// "Mirel/ZUV/EnvSettings.kzr": the seven rows of the environment table (0 working folder,
// 1 digital label height, 2 voltage scale on the right, 3 time scale at the bottom, 4 default
// settings on start-up, 5 captured time shown, 6 no exit hint), the last-settings marker and
// the user-interface language. Library worker threads call EnvValue too.

#include <QString>
#include <QVariant>

// Keys beside the table rows.
constexpr int kEnvLoadLastEnv = 0x133064; // "DSO_LOAD_LAST_ENV", int: 0 idle, 1 loading, 2 skipped
constexpr int kEnvLanguage = 0x1234567;   // "DSO_ENV_LANG", text, default "en"
constexpr int kEnvRowCount = 7;

// Rows give QString (0), int (1) or bool (2-6), their default when the file lacks them; the
// two keys an int and a text; an invalid value for any other key.
QVariant EnvValue(int key);
// False for an unknown key, a value the file cannot hold, or a file that cannot be written.
bool SetEnvValue(int key, const QVariant &value);

// On the GUI thread a read of a row 0-6 also keeps EnvValues: the first fills it with every row,
// later ones refresh their entry; a write replaces the entry of a filled list. Other keys leave it
// as it is. ReloadEnvValues refills it from the file (the options dialog, after storing all rows).
void ReloadEnvValues();

// The settings file; empty without a document folder.
QString EnvSettingsPath();

namespace dso {

// Row 0 with a trailing "/", created when missing; the settings folder when the stored folder
// is empty or gone, the system's temporary folder + "/Mirel/ZUV/" without a document folder.
QString WorkingFolder();
// WorkingFolder() + "Temp/", created when missing.
QString TempFolder();

} // namespace dso
