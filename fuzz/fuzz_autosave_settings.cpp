// The auto-save record and the nine rows' save-request blocks as read from the user settings
// file, from any bytes: the record always ends its folder in a zero and reads the same twice;
// a row's block that was read stores back to the same 40 bytes.
#include "apps/scopeapp/files/AutoSaveSetting.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = fuzz::ScratchPath("UserEnv_DSO.kzr");
    fuzz::WriteFile(path, data, size);
    const QString file = QString::fromStdString(path);
    const AUTOSAVE_SETTING a = loadAutoSaveSettingFrom(file);
    const AUTOSAVE_SETTING b = loadAutoSaveSettingFrom(file);
    if (std::memcmp(&a, &b, sizeof a) != 0 || a.szSaveDir[sizeof a.szSaveDir - 1] != 0)
        std::abort();
    // Bytes that are no UTF-8 read as replacement characters: the text may grow, the record not.
    if (strnlen(a.szSaveDir, sizeof a.szSaveDir) > size_t(autosave::kMaxSaveDirBytes))
        std::abort();
    (void)a.saveDir();
    for (int row = 0; row < autosave::kRows; ++row) {
        const SAVEAS_SETTING s = loadAutoSaveTypeFrom(file, row);
        SAVEAS_SETTING again;
        if (!saveopt::readValueBlock(again, saveopt::valueBlock(s)) || saveopt::valueBlock(again) != saveopt::valueBlock(s))
            std::abort();
    }
    return 0;
}
