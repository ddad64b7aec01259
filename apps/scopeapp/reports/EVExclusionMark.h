#pragma once
// One exclusion mark of an EV result, as the main window keeps its list and every waveform
// window holds a copy: the detail table, the marked row (acquisition and frame) and the
// measurement of the row it leaves out (-1 the whole row), with the texts the mark panel shows.

#include <QString>

#include <cstdint>

struct EVExclusionMark
{
    int32_t iDetailIdx = 0;  // detail table (= row of the overview)
    int32_t iAcqIdx = 0;     // acquisition number: the row's EVRowValue waveform
    int32_t iFrameIdx = 0;   // the row's EVRowValue frame
    int32_t iMeasIdx = -1;   // from 0; -1 excludes the whole row
    QString strName;
    QString strText2;
    QString strText3;
};
