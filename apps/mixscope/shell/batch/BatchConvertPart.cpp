/*
 * Connects the batch dialog to the conversion registry's runBatchConvert entry, which
 * RegisterBatchConvert fills; a dialog is built for one call and destroyed when it returns.
 */
#include "apps/mixscope/shell/batch/BatchConvertPart.h"

#include "apps/mixscope/shell/batch/BatchConvertDlg.h"
#include "apps/mixscope/logicanalyser/window/LaConversions.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "core/seams/ModalDialogs.h"

#include <memory>

void RunBatchConvert(LaSubWindow &window)
{
    auto dialog = std::make_unique<BatchConvertDlg>(&window);
    modalDialogs().execDialog(*dialog);
}

void RegisterBatchConvert()
{
    laConversionParts().runBatchConvert = RunBatchConvert;
}
