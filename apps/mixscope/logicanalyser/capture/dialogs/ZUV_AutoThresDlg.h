#pragma once
// The automatic threshold dialog: the instrument's level-histogram mode gives 512 voltage bins
// per logic channel; per channel the dialog shows a peak-to-peak and an amplitude reading and
// per group of eight channels it recommends the threshold halfway between the lowest high level
// and the highest low level of the group's checked, toggling channels.

#include <QDialog>
#include <QFuture>
#include <QTimer>
#include <QVector>

#include <cstdint>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The histogram block the run time fills: two sets of 16 channel histograms of 512 counts.
constexpr int kZuvHistChannels = 16;
constexpr int kZuvHistBins = 512;
struct ZUV_ADC_HIST
{
    uint32_t set[2][kZuvHistChannels][kZuvHistBins];
};
static_assert(sizeof(ZUV_ADC_HIST) == 65536, "ZUV_ADC_HIST layout");

// Where the levels of one channel lie, in bins (low bins are high voltages).
struct ZuvSignalLevels
{
    int lo = 0, hi = 0, qlo = 0, qhi = 0;
    bool found = false;
};
// Set 2 first, then set 1, as the rule examines them.
ZuvSignalLevels FindSignalLevels(const uint32_t *set2, const uint32_t *set1);

// Calibration used for the bins: gains (floats 0-15) and offsets (16-31) of a 512-byte record
// after the defaults and the completion were applied.
void PrepareHistogramCalibration(uint8_t *record, bool readOk);
// Volts of bin k of channel c, in 32-bit float arithmetic widened at the end.
double HistogramBinVolts(const uint8_t *record, int channel, int bin);

class ZUV_AutoThresDlg : public QDialog
{
    Q_OBJECT
public:
    ZUV_AutoThresDlg(int32_t slot, int32_t channelCount, uint32_t channelMask, QWidget *parent = nullptr);
    ~ZUV_AutoThresDlg() override;

    // One measurement in the calling thread, then its evaluation.
    void DetectNow();
    // The repeating background measurement, polled every 200 ms.
    void StartDetection();

    bool IsChannelActive(int channel) const;
    bool GetGroupThreshold(int group, int32_t &millivolts) const;
    bool IsChannelChecked(int channel) const;

    // The background measurement has finished (tests wait on it instead of the timer).
    bool MeasurementFinished() const { return m_measurement.isFinished(); }

public slots:
    void on_bnApply_clicked();
    void on_bnCancel_clicked();
    void on_bnRefresh_clicked();
    void on_Timer();

private:
    void EvaluateHistograms();
    static bool ReadHistograms(int32_t slot, ZUV_ADC_HIST *buffer);

    QTableWidget *tbResult = nullptr;
    QLabel *lbHeaderRecThres = nullptr, *lbRecThres1 = nullptr, *lbRecThres2 = nullptr;
    QWidget *lineThres = nullptr;
    QPushButton *bnRefresh = nullptr, *bnApply = nullptr, *bnCancel = nullptr;
    QVector<QCheckBox *> m_checks;

    int32_t m_slot = 0;
    int32_t m_channels = 0;
    std::unique_ptr<ZUV_ADC_HIST> m_hist;
    bool m_closing = false;
    std::vector<int32_t> m_groupThres;
    std::vector<bool> m_groupFound;
    std::vector<bool> m_active;
    QFuture<bool> m_measurement;
    QTimer m_timer;
};
