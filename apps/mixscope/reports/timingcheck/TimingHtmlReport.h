#pragma once
// The timing-check report as an HTML report: configuration table, user text, the waveform and
// overlap pictures of the capture, a summary row and a detail section with its picture per check.

#include "apps/mixscope/protocol/export/HtmlReportOptions.h"

#include <QString>

class LaTimingMeasReport;
class WaveformViewDoor;

struct TimingHtmlReportInput {
    QString title;
    QString userText;
    QString location;     // a folder, or the path of the HTML file
    QString fileName;     // the HTML file when the location is a folder
    int embedded = 0;     // non-zero: one self-contained file
    bool waveformPicture = false;
    bool overviewPicture = false;
    bool userLogo = false;
    QString userLogoPath;
    bool optionsInUse = false;
    bool openInBrowser = false;
    HtmlReportOptions options;
};

// Writes the report; true when the file was written. progress (may be null) grows to 1.
bool WriteTimingHtmlReport(LaTimingMeasReport &model, TimingHtmlReportInput input, WaveformViewDoor &view,
                           double *progress);
