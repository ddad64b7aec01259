#pragma once
// The batch report conversion's request, filled by its dialog and copied by the worker.

#include <QString>
#include <QStringList>

struct BatchConvertSettings {
    QStringList fileList;   // source files (projects and older waveform files), in list order
    QString separator;      // text after each block of a merged report; "\n" (two characters) and
                            // "%FileName%" are expanded
    QString templateFile;   // file whose decode labels and settings replace each file's own
    QString outputFolder;   // folder of every report, ending with "/"
    bool oneFile = false;   // one merged report per decoder
    bool timeColumn = true; // the time-stamp column is written
    bool header = true;     // the column-title line is written
    bool useTemplate = false;
    bool csv = true;        // ".CSV" reports, else ".TXT" text reports
};
