#pragma once
// The oscilloscope program's environment values by numeric key, kept in the document folder's
// "Mirel/ZUV/EnvSettings.kzr": the seven rows of the environment table (0 working folder,
// 1 digital label height, 2 voltage scale on the right, 3 time scale at the bottom, 4 default
// settings on start-up, 5 captured time shown, 6 no exit hint), the last-settings marker and
// the user-interface language. Library worker threads call EnvValue too.

#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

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
// The same refill under the name the options dialog uses: the list is built aside from the file
// and put in place whole.
void LoadEnvValues();
// Stores the user-interface language (kEnvLanguage only); false for any other key, without a
// document folder, or when the file cannot be written.
bool SetEnvText(int key, const QString &text);

// The settings file; empty without a document folder.
QString EnvSettingsPath();

namespace dso {

// Editor kinds of the environment table, and how each stores its value: 0 check box (0/1),
// 1 spin box, 2 list index, 4 slider (integers), 3 font family and 5 folder (texts).
enum class EnvEditorKind { CheckBox = 0, SpinBox = 1, ComboBox = 2, FontComboBox = 3, Slider = 4, Folder = 5 };
struct EnvTableRow
{
    const char *name; // the label shown (translated) and, as written, the settings key
    EnvEditorKind kind;
    int defaultValue;
    int minimum; // values read are clamped to minimum..maximum when the two differ
    int maximum;
};
// The seven rows, by key 0..6.
const EnvTableRow *EnvTableRows();

// Row 0 with a trailing "/", created when missing; the settings folder when the stored folder
// is empty or gone, the system's temporary folder + "/Mirel/ZUV/" without a document folder.
QString WorkingFolder();
// WorkingFolder() + "Temp/", created when missing.
QString TempFolder();
// The settings folder (document folder + "/Mirel/ZUV/"), the working folder's default.
QString DefaultWorkingFolder();
// A name for a temporary file: TempFolder() + "Ds" + process id + counter + ".tmp", the counter
// process-wide from 0 and safe to call from any thread.
QString TempFileName();

// Asks the user for a working folder, starting at current; empty when the user cancelled. The
// working-folder dialog installs itself here at start-up; until then the platform's folder
// chooser of the modal-dialog seam is asked.
QString BrowseWorkingFolder(const QString &current, QWidget *parent);
using WorkingFolderBrowser = std::function<QString(const QString &current, QWidget *parent)>;
// Installs the browser (an empty function restores the folder chooser).
void SetWorkingFolderBrowser(WorkingFolderBrowser browser);

} // namespace dso
