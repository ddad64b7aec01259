// scopecalcui: the analysis library's settings dialogs (Qt Widgets), kept out of the library so
// that it links no widget code. The measurement picker (JxMeasSettings) with the 29 per-type
// pages on VirtualMeasSettings_UI, the measurement edit dialog (JxMeasEdit_UI), the custom
// threshold dialog (JxMeasAdjustThresUI), and the math and FFT dialogs, all on one style sheet.
// RegisterScopecalcDialogs hands their makers to the library's dialog registry, so that
// DsoAnalysis::OpenMeasUI, EditMeasUI, OpenMathUI and OpenFFTUI open them; every dialog runs
// through the program's modal-dialog seam.
#pragma once

#include "libs/scopecalc/dialogs/JxMeasAdjustThresUI.h"
#include "libs/scopecalc/dialogs/JxMeasEdit_UI.h"
#include "libs/scopecalc/dialogs/JxFFTSettings.h"
#include "libs/scopecalc/dialogs/JxMathSettings.h"
#include "libs/scopecalc/dialogs/JxMeasSettings.h"
#include "libs/scopecalc/dialogs/VirtualMeasSettings_UI.h"

// Registers the four dialog makers with the analysis library (and the dialogs' pictures); the
// program calls it once at start-up.
void RegisterScopecalcDialogs();
