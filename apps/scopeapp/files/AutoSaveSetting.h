// The auto-save settings of a waveform window: when to save (after every acquisition or at
// most once per interval), where, and which file kinds. The record is kept byte for byte in the
// user settings file, so its layout is a stored format.
#pragma once

#include "apps/scopeapp/files/SaveAsSetting.h"

#include <QList>
#include <QString>

#include <cstdint>

#pragma pack(push, 1)
struct AUTOSAVE_SETTING
{
    uint16_t fStart = 0;           // 1 while auto save is started
    uint16_t fExcludeTimeout = 0;  // 1: acquisitions ended by the auto trigger's time-out are not saved
    int32_t iSaveMode = 0;         // 0 on every trigger, 1 by time interval
    uint64_t ui64Interval = 0;     // ps
    uint8_t ucTypeMask[16] = {};   // bit k: file-kind row k selected
    char szSaveDir[260] = {};      // UTF-8, zero-terminated and zero-filled; empty: no folder
    uint8_t padding[4] = {};       // left as read

    bool selectsRow(int k) const { return k >= 0 && k < 128 && (ucTypeMask[k / 8] >> (k % 8)) & 1; }
    void selectRow(int k) { if (k >= 0 && k < 128) ucTypeMask[k / 8] |= uint8_t(1u << (k % 8)); }
    QString saveDir() const;
    // False, nothing changed, for a folder of more than 259 bytes of UTF-8.
    bool setSaveDir(const QString &folder);
};
#pragma pack(pop)
static_assert(sizeof(AUTOSAVE_SETTING) == 296, "stored byte for byte");

namespace autosave {

constexpr int kRows = 9;                       // file-kind rows of the dialog, row k saves type k
constexpr int kMaxSaveDirBytes = 259;
constexpr uint64_t kPicoPerSecond = 1000000000000ull;

// "DSO_AUTO_SAVE_TYPE%1"
QString typeKey(int row);
// The dialog's row labels.
QString rowLabel(int row);

} // namespace autosave

// The record stored under "DSO_AUTO_SAVE_SETTING" of the user settings file; all zeros when the
// file cannot be opened or the key is absent.
AUTOSAVE_SETTING loadAutoSaveSetting();
bool storeAutoSaveSetting(const AUTOSAVE_SETTING &setting);
// The same from the settings file at `path` (the readers of outside bytes).
AUTOSAVE_SETTING loadAutoSaveSettingFrom(const QString &path);
SAVEAS_SETTING loadAutoSaveTypeFrom(const QString &path, int row);
// A row's save request: an empty path and the value block stored under the row's key (zeros
// when absent or unreadable).
SAVEAS_SETTING loadAutoSaveType(int row);
// The value block of `setting` under the key of `row`.
bool storeAutoSaveType(int row, const SAVEAS_SETTING &setting);
