#pragma once
// The window's conversion jobs: the data-generator pattern export and the batch conversion.
// Their dialogs and the conversion thread belong to a later part of the program, which installs
// them here at start-up; until then the commands say that they are unavailable.

#include <QString>

#include <functional>

class LaSubWindow;

struct LaConversionParts {
    // Runs the pattern-export wizard and its conversion for the window (its capture holds
    // samples and its sample rate is not 0).
    std::function<void(LaSubWindow &window)> runPatternExport;
    // Runs the batch conversion dialog modally with the window as parent.
    std::function<void(LaSubWindow &window)> runBatchConvert;
};

LaConversionParts &laConversionParts();

// The summary shown when a conversion ends: the source capture's time-stamp range and count,
// the converted range and indexes, and the share converted.
QString ConvertFinishedText(quint64 firstTS, quint64 lastTS, quint64 sampleCount, quint64 startTS, quint64 endTS,
                            quint64 startIndex, quint64 endIndex);
