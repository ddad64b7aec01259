#pragma once
// The CSV label import of one waveform view: the rows read from the chosen file, checked and
// added as labels, with the report of the rows refused. The view owns it and keeps the labels.

#include "apps/mixscope/waveform/view/WaveformPart.h"

class WaveformCsvImport : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    void onLableBtnImportFromCSVClicked();
    void onLableBtnImportFromCSVCheck();
};
