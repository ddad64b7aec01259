// The analysis settings dialogs as the facade opens them: the measurement picker, the measurement
// edit form, the math and the FFT dialog. The dialogs' own library registers a maker for each
// kind when it is built; until then opening a dialog does nothing. Tests register their own.
#pragma once

#include "common/scope/AnalysisSettings.h"
#include "common/scope/CtrlPanelParam.h"
#include "libs/scopecalc/ScopecalcApi.h"

#include <QFont>

class SCOPECALC_API AnalysisSettingsDialog
{
public:
    virtual ~AnalysisSettingsDialog();
    // Runs the dialog modally; the dialog reports what it applies through the callbacks it was made with.
    virtual int exec() = 0;
    virtual void close() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isHidden() const = 0;
    // The dialog's current settings of its kind (the math and FFT dialogs).
    virtual _MATH_SETTINGS GetMathSettings() const { return {}; }
    virtual _FFT_SETTINGS GetFFTSettings() const { return {}; }
    // A new settings record for the math dialog.
    virtual void SetCtrlParam(const CtrlPanelParam &param) { (void)param; }
};

enum class AnalysisDialogKind : int32_t
{
    MeasPicker = 0, // JxMeasSettings
    MeasEdit = 1,   // JxMeasEdit_UI, for the measurement at `index`
    Math = 2,       // JxMathSettings
    FFT = 3,        // JxFFTSettings
};

// What a dialog is made with; the apply callback of its kind is set, the others are null.
struct AnalysisDialogArgs
{
    QFont font;
    CtrlPanelParam param;
    int index = -1;
    void (*applyMeas)(const MEAS_SETTINGS &) = nullptr;
    void (*applyMath)(const _MATH_SETTINGS &) = nullptr;
    void (*applyFFT)(const _FFT_SETTINGS &) = nullptr;
    void (*update)() = nullptr; // re-runs the analysis with the dialog's settings
};

using AnalysisDialogMaker = AnalysisSettingsDialog *(*)(const AnalysisDialogArgs &args);

// Null removes the kind's maker.
SCOPECALC_API void RegisterAnalysisDialog(AnalysisDialogKind kind, AnalysisDialogMaker maker);
// The facade's side: a new dialog of the kind, owned by the caller; null while none is registered.
AnalysisSettingsDialog *MakeAnalysisDialog(AnalysisDialogKind kind, const AnalysisDialogArgs &args);
