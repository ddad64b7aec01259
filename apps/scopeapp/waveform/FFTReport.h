#pragma once
// One FFT report tab of a waveform window: the drawing area the window paints the spectrum on
// and, at its right, the table of the peaks the analysis found, largest first, shown while peak
// annotation is on for that FFT.

#include <QDialog>
#include <QList>

#include <cstdint>

class QHBoxLayout;
class QStandardItemModel;
class QTableView;

class FFTReport : public QDialog
{
    Q_OBJECT
public:
    explicit FFTReport(QWidget *parent = nullptr);

    QWidget *drawingArea() const { return wdWave; }
    QTableView *peakTable() const { return TablePeak; }
    void setPeakTableVisible(bool visible);
    // binWidth in millihertz; positions are bin indices, values in the base unit; prefix 0-4
    // (micro .. mega), kind 0 linear, 1 dBV, 2 dBm, 3 phase.
    void updatePeakTable(int64_t binWidth, const QList<int64_t> &positions, const QList<double> &values, int prefix,
                         int kind);
    void fitColumns();

    // The unit text of a peak value's column, empty for a kind outside 0-3.
    static QString unitText(int prefix, int kind);

private:
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *wdWave = nullptr;
    QTableView *TablePeak = nullptr;
    QStandardItemModel *m_model = nullptr;
};
