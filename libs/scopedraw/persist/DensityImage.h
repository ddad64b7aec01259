#pragma once
// The density image of the high-update-rate persistence mode: per-column amplitude histograms
// of the acquisitions (1024 time columns of 256 codes), summed per channel and spread through a
// small kernel into an image whose brightness follows the counts.

#include "common/scope/wave/DensitySource.h"
#include "common/scope/wave/WaveRecords.h"

#include <QColor>
#include <QImage>

#include <cstdint>

struct DensityView
{
    int width = 0, height = 0;
    int channel = 0;
    QColor colour;
    double voltsPerDivUv = 0;   // volts per division in microvolts
    double position = 0;        // vertical position in divisions
    int64_t timeA = 0, timeB = 0; // ps; their difference shifts the image
    double timePerDivPs = 0;
    double sampleRate = 0;      // samples per second
    WaveScaleRecord scale;
};

// The density image; empty when the table's counts are all equal, or the time per division,
// the sample rate or the volts per division is 0 (nothing could be placed).
QImage BuildDensityImage(const DensitySource &source, const DensityView &view);
