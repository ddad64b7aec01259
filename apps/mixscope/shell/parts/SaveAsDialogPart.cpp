/*
 * Asks the user how to save a window's data and hands the answer back as a SAVE_AS_OPTION. A
 * logic-analyser window with a waveform gets the dialog with cursors and size estimates, other
 * windows the one that knows only a row count. Both forms are then run and read the same way.
 */
#include "apps/mixscope/shell/parts/SaveAsDialogPart.h"

#include "apps/mixscope/files/SaveAsSettingDlg.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "apps/mixscope/services/project/SAVE_AS_OPTION.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/seams/ModalDialogs.h"

#include <memory>

// Returns false on Cancel and leaves option untouched. On OK it sets the name, type, range and
// flags; rows counts only for the form without a waveform.
bool RunSaveAsDialog(VirtualSubWindow *view, const QString &proposal, int rows, QWidget *parent,
                     SAVE_AS_OPTION &option)
{
    auto *la = qobject_cast<LaSubWindow *>(view);
    std::unique_ptr<SaveAsSettingDlg> dialog;
    if (la && la->Waveform()) {
        // Gives the dialog a size for a file type and range by asking the window's matching
        // estimator; a type without one yields 0. It holds the bare view pointer, which is enough
        // because the dialog ends with this function.
        auto estimate = [view](int type, int start, int end) -> qint64 {
            switch (type) {
            case SAVE_AS_OPTION::kTransText: return view->GetEstimateTransFileSize(start, end);
            case SAVE_AS_OPTION::kSampleText: return view->GetEstimateSampleFileSize(start, end);
            case SAVE_AS_OPTION::kMatlab: return view->GetEstimateMatlabFileSize(start, end);
            case SAVE_AS_OPTION::kBinary: return view->GetEstimateBinFileSize(start, end);
            case SAVE_AS_OPTION::kVcd: return view->GetEstimateVCDFileSize(start, end);
            default: return 0;
            }
        };
        dialog = std::make_unique<SaveAsSettingDlg>(la->Waveform()->CursorInfo().fShow, proposal, parent, estimate);
    } else {
        dialog = std::make_unique<SaveAsSettingDlg>(rows, proposal, parent);
    }
    if (modalDialogs().execDialog(*dialog) != QDialog::Accepted)
        return false;
    option.strFileName = dialog->fileName;
    option.iFileType = dialog->fileType;
    option.iRangeStart = dialog->rangeStart;
    option.iRangeEnd = dialog->rangeEnd;
    // Built from nothing, so earlier flags in option are dropped: header and time ticked alone
    // give kIncludeHeader | kIncludeTime.
    option.uiOptions = (dialog->includeHeader ? SAVE_AS_OPTION::kIncludeHeader : 0u) |
                       (dialog->includeTime ? SAVE_AS_OPTION::kIncludeTime : 0u) |
                       (dialog->useSeconds ? SAVE_AS_OPTION::kTimeInSeconds : 0u) |
                       (dialog->includeTimeUnit ? SAVE_AS_OPTION::kIncludeTimeUnit : 0u) |
                       (dialog->settingsOnly ? SAVE_AS_OPTION::kSettingsOnly : 0u);
    return true;
}

void RegisterSaveAsDialog()
{
    fileCommandParts().runSaveAsDialog = RunSaveAsDialog;
}
