#pragma once
// Where the capture controller opens the capture configuration dialog: ZuvConfigDlg for the
// logic analysers and mixed-signal instruments, the series dialog (registered by the series
// dialogs at start-up) for the LP4W series. The dialog runs through the modal-dialog seam.

#include "apps/mixscope/records/capture/LaCaptureConfig.h"

#include <functional>

class QWidget;


// Builds the dialog with the record and the trigger type, runs it and gives back what the
// controller takes. Without a registered series dialog a series run is not accepted.
ConfigDialogOutcome RunCaptureConfigDialog(const LaCaptureConfig &config, int trigType, QWidget *parent,
                                           bool series);

using SeriesConfigDialogRunner =
    std::function<ConfigDialogOutcome(const LaCaptureConfig &config, int trigType, QWidget *parent)>;
// The series dialogs register their runner; an empty function removes it.
void SetSeriesConfigDialogRunner(SeriesConfigDialogRunner runner);
