/*
 * Routes a request to the registered runner for a series, or to a ZuvConfigDlg run modally. If no
 * runner is set or the ZuvConfigDlg is not accepted, the outcome carries the caller's
 * configuration unchanged.
 */
#include "apps/mixscope/logicanalyser/capture/dialogs/CaptureConfigDialogDoor.h"

#include "apps/mixscope/logicanalyser/capture/dialogs/ZuvConfigDlg.h"
#include "core/seams/ModalDialogs.h"

namespace {

SeriesConfigDialogRunner &seriesRunner()
{
    // Local to the function, so it is constructed on first use, even when a registration runs
    // during static initialisation.
    static SeriesConfigDialogRunner runner;
    return runner;
}

} // namespace

ConfigDialogOutcome RunCaptureConfigDialog(const LaCaptureConfig &config, int trigType, QWidget *parent, bool series)
{
    if (series) {
        if (seriesRunner())
            return seriesRunner()(config, trigType, parent);
        ConfigDialogOutcome none;
        none.config = config;
        return none;
    }
    ZuvConfigDlg dialog(config, trigType, parent);
    ConfigDialogOutcome outcome;
    outcome.accepted = modalDialogs().execDialog(dialog) == QDialog::Accepted;
    outcome.config = outcome.accepted ? dialog.GetCaptureConfig() : config;
    outcome.updateChInfo = ZuvConfigDlg::fUpdateChInfo;
    return outcome;
}

void SetSeriesConfigDialogRunner(SeriesConfigDialogRunner runner)
{
    seriesRunner() = std::move(runner);
}
