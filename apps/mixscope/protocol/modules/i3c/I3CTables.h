#pragma once
// The constant texts of the I3C module: the CCC mnemonics, the record-kind names, the colours of
// the record kinds, the error texts, the CCC names of the Information column, the data lengths
// of the CCCs with a fixed length, and the frame-type and command lists of the filter widget.
// All are built once and never change.

#include <QColor>
#include <QString>

#include <cstdint>

// Code 0-255 (low byte taken).
const char *I3CCccMnemonics(int code);
// Index 0-65; an empty text for the unnamed indexes and outside.
const char *I3CRecordKindNames(int index);
constexpr int kI3CRecordKindCount = 66;
// The title colour of a record's frame type in the detail text.
QColor I3CTypeColor(int type);
// Error code 0-15; code 0, 15 and outside give an empty text.
const char *I3CErrorTexts(int code);
// The Information text of a CCC code (low byte taken).
const char *I3CCccDescriptions(int code);
// Data bytes a CCC carries, or -1 when its length is not checked.
int I3CExpectedCccLength(int code);

// The filter widget's lists: 257 command texts ("---", then "00h ENEC" ... "FFh ..."), then the
// 6 frame-type texts.
constexpr int kI3CFilterCommandCount = 257;
constexpr int kI3CFilterFrameCount = 6;
QString I3CFilterCommandText(int index);
QString I3CFilterFrameText(int index);
