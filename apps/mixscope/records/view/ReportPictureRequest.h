#pragma once
// What the timing-check report asks of a measurement picture: the labels, the measured points
// and their texts, and the window around them. Passed by value: a picture may reorder its
// window fields without the caller seeing it.

#include <QRect>
#include <QString>

#include <cstdint>

struct ReportPictureRequest {
    bool *pfFailed = nullptr;     // set when the picture cannot be drawn (wrong label kind)
    int iLabelA = -1;             // label table indexes
    int iLabelB = -1;
    uint64_t u64TimeA = 0;        // measured points, ps
    uint64_t u64TimeB = 0;
    QRect rcPicture;              // (0,0)-(903,250), (0,0)-(903,300) or (0,0)-(903,500)
    bool fWholeCapture = false;   // no result: no markers, span or caption
    QString strValue;             // the measured value; "NONE" also suppresses markers
    int iTextPosA = 0;            // 0 left of the marker, 1 right of it, other: no text
    int iTextPosB = 0;
    QString strTextA;             // shown instead of the voltage text when not empty
    QString strTextB;
    bool fValuesGiven = false;    // marker voltages from dbValueA/B instead of the trace
    double dbValueA = 0;          // uV
    double dbValueB = 0;
    uint64_t u64WindowStart = 0;  // user window, ps
    uint64_t u64WindowEnd = 0;
    bool fStartGiven = false;
    bool fEndGiven = false;
    bool fPairWindow = false;     // timing picture: window from the two points, span bar drawn
};
