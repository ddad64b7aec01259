#pragma once
// Installs the capture dialogs' measurement threshold dialog as the one the measurement report
// runs (through the modal-dialog seam).

void InstallMeasThresholdDialog();
