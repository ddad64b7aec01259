#pragma once
// The columns the customised report can offer for the labels of a waveform view: a channel or
// bus label is one column; a decode label offers its decoder report's fields, found from the
// decoder's column string, from the view's own report of the label or, failing both, by a trial
// decode of a small two-sample capture.

#include <QStringList>
#include <QVector>

class WaveformViewDoor;

struct DiscoveredLabel {
    int label = -1;      // index in the view's label table
    bool decode = false; // a decode label with its field titles
    QStringList titles;
};

// Label entries in table order; a decode label whose fields cannot be found is left out.
QVector<DiscoveredLabel> DiscoverReportColumns(WaveformViewDoor *area);

// Field titles from a decoder's column string: "Clock," before and CR LF and a comma after are
// dropped, empty titles are kept.
QStringList SplitColumnString(QString text);
