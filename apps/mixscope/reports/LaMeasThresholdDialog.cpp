/*
 * Keeps one program-wide dialog pointer, null until set; nothing here deletes it.
 */
#include "apps/mixscope/reports/LaMeasThresholdDialog.h"

namespace {
LaMeasThresholdDialog *g_pDialog = nullptr;
}

LaMeasThresholdDialog *MeasThresholdDialog() { return g_pDialog; }
void SetMeasThresholdDialog(LaMeasThresholdDialog *dialog) { g_pDialog = dialog; }
