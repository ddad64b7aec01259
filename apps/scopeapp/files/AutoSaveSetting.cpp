/*
 * Loads and stores the auto-save record and one save request per file-kind row, each under its own
 * key in the user settings file. Loads start from a default object and replace it only after a
 * successful read, so a missing file or key gives defaults and no error. Stores report failure
 * through their result. The versions that take a path do the reading, and the plain ones call them
 * with the user's own settings path.
 */
#include "apps/scopeapp/files/AutoSaveSetting.h"

#include "apps/scopeapp/files/ScopeSettingsFile.h"
#include "apps/scopeapp/files/UserEnv.h"

#include <QCoreApplication>

#include <cstring>

QString AUTOSAVE_SETTING::saveDir() const
{
    // The length is bounded by the array, so a folder without a closing zero is not read past its
    // end.
    return QString::fromUtf8(szSaveDir, int(strnlen(szSaveDir, sizeof szSaveDir)));
}

bool AUTOSAVE_SETTING::setSaveDir(const QString &folder)
{
    const QByteArray bytes = folder.toUtf8();
    // The limit counts UTF-8 bytes, not characters, and leaves the last of the 260 bytes for the
    // zero.
    if (bytes.size() > autosave::kMaxSaveDirBytes)
        return false;
    // Cleared in full first, because the whole record is stored and a shorter folder would
    // otherwise keep the tail of a longer one.
    std::memset(szSaveDir, 0, sizeof szSaveDir);
    std::memcpy(szSaveDir, bytes.constData(), size_t(bytes.size()));
    return true;
}

namespace autosave {

QString typeKey(int row) { return QStringLiteral("DSO_AUTO_SAVE_TYPE%1").arg(row); }

QString rowLabel(int row)
{
    // The table needs one entry for each of the kRows rows. Row 0 is null because its label is
    // built below with a translated text.
    static const char *const labels[] = {nullptr,
                                         "Text Data Files (*.txt)",
                                         "CSV (Comma Separated Values) Data Files (*.csv)",
                                         "CSV (Comma Separated Values) Report Files (*.csv)",
                                         "MATLAB Array Data Files (*.m)",
                                         "Open Document Text Report (*.odt)",
                                         "HTML Report (*.html)",
                                         "PDF Report (*.pdf)",
                                         "Waveform Images (*.bmp;*.png;*.jpg)"};
    if (row == 0)
        return QCoreApplication::translate("AutoSaveSettingDlg", "DSO Files") + QStringLiteral(" (*%1)").arg(QStringLiteral(".MOW"));
    // A row outside the table gives an empty string.
    return row > 0 && row < kRows ? QString::fromLatin1(labels[row]) : QString();
}

} // namespace autosave

namespace {

const QString kSettingKey = QStringLiteral("DSO_AUTO_SAVE_SETTING");

bool openUserEnv(ScopeSettingsFile &file)
{
    const QString path = UserEnvPath();
    return !path.isEmpty() && file.Open(path) == 0;
}

} // namespace

AUTOSAVE_SETTING loadAutoSaveSettingFrom(const QString &path)
{
    AUTOSAVE_SETTING setting;
    ScopeSettingsFile file;
    if (!path.isEmpty() && file.Open(path) == 0) {
        // Read into a separate object, so that a failed read cannot leave part of its data in the
        // result.
        AUTOSAVE_SETTING read;
        if (file.ReadData(kSettingKey, &read, int(sizeof read)) == 0)
            setting = read;
    }
    // A stored folder always ends in a zero, whatever the file held.
    setting.szSaveDir[sizeof setting.szSaveDir - 1] = 0;
    return setting;
}

AUTOSAVE_SETTING loadAutoSaveSetting() { return loadAutoSaveSettingFrom(UserEnvPath()); }

bool storeAutoSaveSetting(const AUTOSAVE_SETTING &setting)
{
    ScopeSettingsFile file;
    return openUserEnv(file) && file.WriteData(kSettingKey, &setting, int(sizeof setting)) == 0;
}

SAVEAS_SETTING loadAutoSaveTypeFrom(const QString &path, int row)
{
    SAVEAS_SETTING setting;
    ScopeSettingsFile file;
    if (path.isEmpty() || file.Open(path) != 0)
        return setting;
    // Zeroed and of fixed size, as the whole block goes to readValueBlock.
    char block[saveopt::kValueBlockSize] = {};
    if (file.ReadData(autosave::typeKey(row), block, int(sizeof block)) == 0)
        saveopt::readValueBlock(setting, QByteArray(block, int(sizeof block)));
    return setting;
}

SAVEAS_SETTING loadAutoSaveType(int row) { return loadAutoSaveTypeFrom(UserEnvPath(), row); }

bool storeAutoSaveType(int row, const SAVEAS_SETTING &setting)
{
    ScopeSettingsFile file;
    const QByteArray block = saveopt::valueBlock(setting);
    // WriteData is reached only if the file opened, and 0 is its success code.
    return openUserEnv(file) && file.WriteData(autosave::typeKey(row), block.constData(), block.size()) == 0;
}
