/*
 * Names a report's columns and sets its colours, then writes the header line last, once both are
 * in place.
 */
#include "plugins/framework/audio/AudioReport.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportWriter.h"

#include <string>

void WriteAudioReportHeader(ReportWriter &w, int columns, const char *prefix, int first)
{
    // With columns 2 and first 1, columns 0 and 1 end in "1" and "2".
    for (int c = 0; c < columns; ++c)
        w.SetColumnName(c, (prefix + std::to_string(c + first)).c_str());
    w.SetColumnName(columns, "Information");
    for (int p = 0; p < 16; ++p)
        w.SetColorPair(p, CColorPicker::GetTextColor(p), CColorPicker::GetColor(p));
    w.WriteHeader();
}
