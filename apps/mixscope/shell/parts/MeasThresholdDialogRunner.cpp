/*
 * Runs the capture side's threshold dialog for the report, one fresh dialog per request, through a
 * single adapter object.
 */
#include "apps/mixscope/shell/parts/MeasThresholdDialogRunner.h"

#include "apps/mixscope/logicanalyser/capture/dialogs/ZUV_MeasThresDlg.h"
#include "apps/mixscope/reports/LaMeasThresholdDialog.h"
#include "core/seams/ModalDialogs.h"

namespace {

class CaptureMeasThresholdDialog final : public LaMeasThresholdDialog
{
public:
    // The result goes into locals first, so Cancel or a failed GetThresholds() leaves the caller's
    // four values as they were.
    bool Run(int kind, double &levelA, int &modeA, double &levelB, int &modeB) override
    {
        ZUV_MeasThresDlg dialog(uint8_t(kind), levelA, modeA, levelB, modeB, nullptr);
        if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
            return false;
        double a = 0, b = 0;
        int32_t unitA = 0, unitB = 0;
        if (!dialog.GetThresholds(a, unitA, b, unitB))
            return false;
        levelA = a;
        modeA = unitA;
        // One level: the second comes back empty.
        levelB = kind == 1 ? 0.0 : b;
        modeB = kind == 1 ? 0 : unitB;
        return true;
    }
};

} // namespace

void InstallMeasThresholdDialog()
{
    // Static because only its address is handed over; it must outlive this call.
    static CaptureMeasThresholdDialog dialog;
    SetMeasThresholdDialog(&dialog);
}
