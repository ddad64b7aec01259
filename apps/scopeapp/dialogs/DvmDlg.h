#pragma once
// The bench-meter window: one channel's DC RMS, AC RMS or mean voltage in seven-segment digits in
// the channel's colour on black, its frequency, and the maximum, minimum and average of the
// readings since the last reset. It reads the instrument five times a second through the
// program's clock, and deletes itself when closed. The statistics belong to the process: a
// window opened again on the same channel and mode continues them.

#include "common/scope/DvmResult.h"

#include <QColor>
#include <QDialog>
#include <QPainterPath>
#include <QPixmap>

#include <memory>

class DsoHwCtrl;
class QComboBox;
class QLabel;
class QToolButton;

// The three controller operations the window calls. The program asks the controller through
// its door (acquisition/AcqPorts.h); tests script the instruments.
class DvmHardware
{
public:
    virtual ~DvmHardware();
    virtual int GetChannelCount() = 0;
    virtual int GetDeviceCount() = 0;
    virtual bool GetDeviceData(int dev, uint32_t id, void *out) = 0;
};

class DvmDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 200;
    static constexpr int kMaxCount = 1000000;

    DvmDlg(DsoHwCtrl *hw, QWidget *parent = nullptr);
    // Over another source of readings (not owned).
    DvmDlg(DvmHardware *hw, QWidget *parent = nullptr);
    ~DvmDlg() override;

    // The value in seven-segment digits on a 300 x 100 black picture: five digits of it with
    // the sign and the point ("1.234" for 1.23456, "-0.50" for -0.5).
    static QPixmap SevenSegmentPixmap(double value, const QColor &colour);
    // The process-wide statistics, for the tests: count, maximum, minimum, average.
    struct Statistics
    {
        bool any = false;
        int channel = -1;
        int mode = 0;
        double maximum = 0;
        double minimum = 0;
        double sum = 0;
        int count = 0;
    };
    static Statistics CurrentStatistics();
    // Counts one shown reading of a global channel and mode; a new channel or mode, or reset,
    // starts the statistics again from it. Gives them after the reading.
    static Statistics CountReading(int channel, int mode, double v, bool reset);
    static void ForgetStatistics();

    QComboBox *cbChannel = nullptr;
    QComboBox *cbDvmType = nullptr;
    QLabel *lbDVM = nullptr;
    QLabel *lbUnit = nullptr;
    QLabel *lbFreqCnter = nullptr;
    QLabel *lbInfo = nullptr;
    QToolButton *bnRefresh = nullptr;
    QToolButton *bnStart = nullptr;

signals:
    void sig_Close();

public slots:
    void on_UpdateTimer();
    void on_cbChannel_currentIndexChanged(int index);
    void on_bnStart_clicked();
    void on_bnRefresh_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Build();
    void ReadMeasurement();
    void ShowMeasurement();
    void ShowNothing();
    // (Re)starts the 200 ms reading: earlier pending ticks are dropped.
    void StartTimer();

    std::unique_ptr<DvmHardware> m_ownHw; // the bound controller, when given one
    DvmHardware *m_hw = nullptr;
    int m_channelsPerDevice = 0;
    DVM_RESULT m_result{};
    quint64 m_timerGeneration = 0;
    bool m_fStarted = false;
    bool m_fResetRequested = false;
};
