#pragma once
// The export the window starts from the wizard's answers: the writer kind, the file name with
// its extension, and the settings with the range clamped into the capture.

#include "apps/mixscope/files/pattern/PatternExport.h"

#include <QString>

class CaptureLists;
class PGVExpWizard;

struct PatternExportRequest
{
    int kind = 0;          // LaFileConvertThread's kind
    QString fileName;      // ".PGV", ".DGV" or ".DGW" appended unless present (any case)
    PatternExportSettings settings;
};

// channels: the capture's channel count; the export takes the smaller of it and the model's.
PatternExportRequest MakePatternExportRequest(const PGVExpWizard &wizard, const CaptureLists &lists,
                                              qint64 sampleRate, int channels);
