/*
 * Measures voltage histograms of up to 16 logic channels and turns them into channel readings and
 * a recommended threshold per group of eight. StartDetection clears m_hist and lends it to a
 * worker thread; on_Timer polls that worker, evaluates in the dialog's thread and schedules the
 * next round through on_bnRefresh_clicked. EvaluateHistograms finds the level bins with
 * FindSignalLevels, converts them with HistogramBinVolts and stores the results the getters
 * return. The buffer must outlive the worker, so the destructor waits for it.
 */
#include "apps/mixscope/logicanalyser/capture/dialogs/ZUV_AutoThresDlg.h"

#include "apps/mixscope/records/capture/CaptureArithmetic.h"
#include "common/pictures/Pictures.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "core/format/UnitFormat.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kHistogramMode = 22;
constexpr int32_t kInfoHistogram = 27;
// Byte offset of the marker, directly behind the 64 floats that the defaults fill: 64 * 4 = 256.
constexpr int kMarkerOffset = 256;

float floatAt(const uint8_t *record, int index)
{
    float v;
    std::memcpy(&v, record + 4 * index, 4);
    return v;
}

void putFloats(uint8_t *record, int first, int count, float value)
{
    for (int i = first; i < first + count; ++i)
        std::memcpy(record + 4 * i, &value, 4);
}

QString volts(double v)
{
    return FormatMicroVoltsAsVolts(v * 1000000.0, 10000);
}

const QColor kLightGrey(Qt::lightGray);
const QColor kSteadyLevel(185, 122, 87);

} // namespace

// Finds the outermost filled bins (lo, hi) and the bins where 5% of the counts are reached from
// either end (qlo, qhi), which keeps rare spikes out of the amplitude. With 600 counts in bin 100,
// 390 in bin 300 and 10 in bin 400 the limit is 50, so hi is 400 but qhi is 300. If both sets are
// empty, found stays false.
ZuvSignalLevels FindSignalLevels(const uint32_t *set2, const uint32_t *set1)
{
    ZuvSignalLevels result;
    for (const uint32_t *h : {set2, set1}) {
        uint64_t sum = 0;
        int lo = -1, hi = -1;
        for (int k = 0; k < kZuvHistBins; ++k) {
            sum += h[k];
            if (h[k]) {
                if (lo < 0)
                    lo = k;
                hi = k;
            }
        }
        if (sum == 0)
            continue;
        result = {lo, hi, lo, hi, true};
        const uint64_t x = static_cast<uint64_t>(static_cast<double>(sum) * 0.05);
        uint64_t run = 0;
        for (int k = 0; k < kZuvHistBins; ++k) {
            run += h[k];
            if (run >= x) {
                result.qlo = k;
                break;
            }
        }
        run = 0;
        for (int k = kZuvHistBins - 1; k >= 0; --k) {
            run += h[k];
            if (run >= x) {
                result.qhi = k;
                break;
            }
        }
        // Trimmed bins this close do not separate two levels, so the outer bins replace them. With
        // 97% of the counts in bin 100 and 3% in bin 300, both trimmed bins are 100 and the result
        // returns to 100 and 300.
        if (result.qhi - result.qlo < 11) {
            result.qlo = lo;
            result.qhi = hi;
        }
        // A spread of more than 11 bins is accepted at once. Otherwise set 1 is examined too and
        // replaces the result if it holds any counts.
        if (hi - lo > 11)
            break;
    }
    return result;
}

void PrepareHistogramCalibration(uint8_t *record, bool readOk)
{
    // Clearing the record after a failed read makes the marker test below fail, which brings in
    // the defaults.
    if (!readOk)
        std::memset(record, 0, kAnalogCabInfoSize);
    const uint8_t marker = record[kMarkerOffset];
    if ((marker != 0xAA && marker != 0xAB) || floatAt(record, 0) == 0.0f || floatAt(record, 32) == 0.0f) {
        // The default gain and offset put bin 0 at (0 - 2039.85) * -0.01247, about +25.4 V, and
        // bin 255 close to 0 V, with about 0.1 V per bin. The negative gain is what makes low bins
        // high voltages.
        putFloats(record, 0, 16, -0.0124726547f);
        putFloats(record, 16, 16, -2039.85486f);
        putFloats(record, 32, 16, -0.00629100390f);
        putFloats(record, 48, 16, -2036.96741f);
        record[kMarkerOffset] = 0xAA;
    }
    CompleteAnalogCabInfo(record);
}

// The bin is scaled by 8 before the offset is added, so bins 0 to 511 cover 0 to 4088 in the units
// of the offset. The channel must lie between 0 and 15.
double HistogramBinVolts(const uint8_t *record, int channel, int bin)
{
    const float gain = floatAt(record, channel);
    const float offset = floatAt(record, 16 + channel);
    const float v = (static_cast<float>(8 * bin) + offset) * gain;
    return static_cast<double>(v);
}

ZUV_AutoThresDlg::ZUV_AutoThresDlg(int32_t slot, int32_t channelCount, uint32_t channelMask, QWidget *parent)
    : QDialog(parent)
{
    InitPictures();
    setObjectName(QStringLiteral("ZUV_AutoThresDlg"));
    resize(504, 414);
    QFont arial = font();
    arial.setFamily(QStringLiteral("Arial"));
    setFont(arial);
    setWindowIcon(QIcon(QStringLiteral(":/icon/res/AutoThre2.png")));
    setWindowTitle(tr("Auto Detect"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSizeConstraint(QLayout::SetFixedSize);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    tbResult = new QTableWidget(this);
    tbResult->setObjectName(QStringLiteral("tbResult"));
    tbResult->setStyleSheet(QStringLiteral("font: 9pt \"Arial\";"));
    tbResult->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    tbResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    lbHeaderRecThres = new QLabel(tr("Recommended Threshold"), this);
    lbHeaderRecThres->setObjectName(QStringLiteral("lbHeaderRecThres"));
    lbRecThres1 = new QLabel(QStringLiteral("---"), this);
    lbRecThres1->setObjectName(QStringLiteral("lbRecThres1"));
    lbRecThres1->setAlignment(Qt::AlignCenter);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("lineThres"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    lineThres = line;
    lbRecThres2 = new QLabel(QStringLiteral("---"), this);
    lbRecThres2->setObjectName(QStringLiteral("lbRecThres2"));
    lbRecThres2->setAlignment(Qt::AlignCenter);
    verticalLayout_2->addWidget(lbHeaderRecThres);
    verticalLayout_2->addWidget(lbRecThres1, 1);
    verticalLayout_2->addWidget(lineThres);
    verticalLayout_2->addWidget(lbRecThres2, 1);
    horizontalLayout->addWidget(tbResult);
    horizontalLayout->addLayout(verticalLayout_2);
    auto *hlLayout = new QHBoxLayout;
    hlLayout->setObjectName(QStringLiteral("hlLayout"));
    bnRefresh = new QPushButton(tr("Refresh"), this);
    bnRefresh->setObjectName(QStringLiteral("bnRefresh"));
    auto *label = new QLabel(tr("Detectable Signal Rate: 100Hz to 40MHz"), this);
    label->setObjectName(QStringLiteral("label"));
    bnApply = new QPushButton(tr("Apply"), this);
    bnApply->setObjectName(QStringLiteral("bnApply"));
    bnApply->setMinimumWidth(80);
    bnApply->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
    bnCancel = new QPushButton(tr("Cancel"), this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    bnCancel->setMinimumWidth(80);
    bnCancel->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
    hlLayout->addWidget(bnRefresh);
    hlLayout->addWidget(label);
    hlLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    hlLayout->addWidget(bnApply);
    hlLayout->addWidget(bnCancel);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addLayout(hlLayout);
    for (QWidget *w : findChildren<QWidget *>()) {
        QFont wf = w->font();
        wf.setFamily(QStringLiteral("Arial"));
        w->setFont(wf);
    }
    // Connects the button slots by object name, so it must follow the setObjectName calls.
    QMetaObject::connectSlotsByName(this);
    // The button is hidden, but its slot stays in use: on_Timer calls it for the next round.
    bnRefresh->hide();

    m_slot = slot;
    // The block holds 16 channels per set and the form two group labels.
    m_channels = std::clamp(channelCount, 0, kZuvHistChannels);
    // Integer division: 16 channels give two groups, while 12 give one and leave channels 8 to 11
    // without a group.
    const int groups = m_channels / 8;
    m_groupThres.assign(static_cast<size_t>(groups), 0);
    m_groupFound.assign(static_cast<size_t>(groups), false);
    m_active.assign(static_cast<size_t>(m_channels), false);
    lbRecThres1->setVisible(groups >= 1);
    lineThres->setVisible(groups >= 2);
    lbRecThres2->setVisible(groups >= 2);

    tbResult->setRowCount(m_channels);
    tbResult->setColumnCount(3);
    tbResult->setHorizontalHeaderLabels({tr("V Pk-Pk"), tr("V Amplitude"), tr("On/Off")});
    lbHeaderRecThres->setFixedHeight(tbResult->horizontalHeader()->sizeHint().height());
    QStringList rowTitles;
    int widest = 0;
    for (int i = 0; i < m_channels; ++i) {
        rowTitles << QStringLiteral("CH-%1").arg(i, 2, 10, QLatin1Char('0'));
        widest = std::max(widest, fontMetrics().horizontalAdvance(rowTitles.last()));
    }
    tbResult->setVerticalHeaderLabels(rowTitles);
    tbResult->verticalHeader()->setMinimumWidth(widest + 5);
    for (int i = 0; i < m_channels; ++i) {
        tbResult->setItem(i, 0, new QTableWidgetItem(QStringLiteral("---")));
        tbResult->setItem(i, 1, new QTableWidgetItem(QStringLiteral("---")));
        auto *check = new QCheckBox(QString(), tbResult);
        check->setStyleSheet(QStringLiteral("margin-left:25%;"));
        check->setFixedWidth(70);
        check->setChecked((channelMask >> i) & 1u);
        tbResult->setCellWidget(i, 2, check);
        m_checks.append(check);
    }
    tbResult->resizeColumnsToContents();
    adjustSize();
    connect(&m_timer, &QTimer::timeout, this, &ZUV_AutoThresDlg::on_Timer);
    // Locked until on_Timer has evaluated the first background measurement.
    setEnabled(false);
}

// The worker holds a raw pointer into m_hist, which is freed right after this body, so the wait
// prevents writes into freed memory. The flag keeps StartDetection from launching another run.
ZUV_AutoThresDlg::~ZUV_AutoThresDlg()
{
    m_closing = true;
    m_timer.stop();
    m_measurement.waitForFinished();
}

// Static, so the worker is given just the slot and the buffer. The histogram mode is selected
// before the block is requested.
bool ZUV_AutoThresDlg::ReadHistograms(int32_t slot, ZUV_ADC_HIST *buffer)
{
    AnalyserPort::selectProtocol(slot, kHistogramMode);
    return AnalyserPort::paGetInfo(slot, kInfoHistogram, buffer) != 0;
}

// Blocks until the read returns and evaluates whatever its result. The buffer is cleared first, so
// counts of an earlier measurement cannot pass for new ones.
void ZUV_AutoThresDlg::DetectNow()
{
    if (!m_hist)
        m_hist = std::make_unique<ZUV_ADC_HIST>();
    std::memset(m_hist.get(), 0, sizeof(ZUV_ADC_HIST));
    ReadHistograms(m_slot, m_hist.get());
    EvaluateHistograms();
}

void ZUV_AutoThresDlg::StartDetection()
{
    // One measurement at a time: the worker writes into the buffer until it has finished.
    if (m_closing || m_measurement.isRunning())
        return;
    if (!m_hist)
        m_hist = std::make_unique<ZUV_ADC_HIST>();
    std::memset(m_hist.get(), 0, sizeof(ZUV_ADC_HIST));
    m_measurement = QtConcurrent::run(&ZUV_AutoThresDlg::ReadHistograms, m_slot, m_hist.get());
    m_timer.start(200);
}

// Returns at each tick until the worker is done. Then the timer stops, and a pause of 500 ms
// follows the evaluation before the next measurement.
void ZUV_AutoThresDlg::on_Timer()
{
    if (!m_measurement.isFinished())
        return;
    m_timer.stop();
    EvaluateHistograms();
    setEnabled(true);
    repaint();
    QTimer::singleShot(500, this, &ZUV_AutoThresDlg::on_bnRefresh_clicked);
}

void ZUV_AutoThresDlg::on_bnApply_clicked()
{
    accept();
}

void ZUV_AutoThresDlg::on_bnCancel_clicked()
{
    reject();
}

void ZUV_AutoThresDlg::on_bnRefresh_clicked()
{
    StartDetection();
}

bool ZUV_AutoThresDlg::IsChannelActive(int channel) const
{
    return channel >= 0 && channel < m_channels && m_active[static_cast<size_t>(channel)];
}

// Gives the threshold and returns whether one was found. A group out of range, not yet evaluated
// or without a recommendation yields 0 and false, so the return value tells a real 0 mV from none.
bool ZUV_AutoThresDlg::GetGroupThreshold(int group, int32_t &millivolts) const
{
    if (group < 0 || static_cast<size_t>(group) >= m_groupThres.size()) {
        millivolts = 0;
        return false;
    }
    millivolts = m_groupThres[static_cast<size_t>(group)];
    return m_groupFound[static_cast<size_t>(group)];
}

bool ZUV_AutoThresDlg::IsChannelChecked(int channel) const
{
    return channel >= 0 && channel < m_checks.size() && m_checks[channel]->isChecked();
}

void ZUV_AutoThresDlg::EvaluateHistograms()
{
    if (!m_hist)
        return;
    uint8_t record[kAnalogCabInfoSize] = {};
    const bool read = AnalyserPort::laReadEEPAnalogCabInfo(m_slot, record, kAnalogCabInfoSize) != 0;
    PrepareHistogramCalibration(record, read);

    const int groups = m_channels / 8;
    // Start values meaning that no channel has contributed yet. A group left at them gives -100 -
    // 100 = -200 and fails the 0.3 V test below.
    std::vector<double> hMin(static_cast<size_t>(groups), -100.0), lMax(static_cast<size_t>(groups), 100.0);
    for (int i = 0; i < m_channels; ++i) {
        // Index 1 holds set 2, which FindSignalLevels examines first.
        const ZuvSignalLevels l = FindSignalLevels(m_hist->set[1][i], m_hist->set[0][i]);
        // Low bins are high voltages, so a is the top and b the bottom of the signal; q1 and q2
        // follow the same order.
        const double a = HistogramBinVolts(record, i, l.lo), b = HistogramBinVolts(record, i, l.hi);
        const double q1 = HistogramBinVolts(record, i, l.qlo), q2 = HistogramBinVolts(record, i, l.qhi);
        QTableWidgetItem *pkpk = tbResult->item(i, 0);
        QTableWidgetItem *amplitude = tbResult->item(i, 1);
        if (l.found) {
            pkpk->setText(volts(a - b) + QStringLiteral("\t(") + volts(b) + QStringLiteral(", ") + volts(a) +
                          QLatin1Char(')'));
            amplitude->setText(volts(q1 - q2) + QStringLiteral("\t(") + volts(q2) + QStringLiteral(", ") + volts(q1) +
                               QLatin1Char(')'));
        } else {
            pkpk->setText(QStringLiteral("---"));
            amplitude->setText(QStringLiteral("---"));
        }
        const bool checked = m_checks[i]->isChecked();
        QColor colour;
        // Levels at least 11 bins apart count as toggling, about 1.1 V with the default gain. A
        // channel without counts has all its bins at 0 and takes the other branch.
        if (l.qhi - l.qlo >= 11) {
            if (checked) {
                const size_t j = static_cast<size_t>(i / 8);
                // Channels behind the last whole group have no entry, such as channel 9 of 12.
                if (j < hMin.size()) {
                    if (q1 < hMin[j] || hMin[j] == -100.0)
                        hMin[j] = q1;
                    if (q2 > lMax[j] || lMax[j] == 100.0)
                        lMax[j] = q2;
                }
            }
            colour = Qt::black;
            m_active[static_cast<size_t>(i)] = true;
        } else {
            // A steady level more than 0.3 V from zero gets its own colour, apart from lines near
            // zero or without counts.
            const bool steady = l.found && (q1 > 0.3 || q1 < -0.3 || q2 > 0.3 || q2 < -0.3);
            colour = steady ? kSteadyLevel : kLightGrey;
            m_active[static_cast<size_t>(i)] = false;
        }
        const QBrush background = checked ? QBrush(Qt::transparent) : QBrush(kLightGrey, Qt::Dense4Pattern);
        for (QTableWidgetItem *item : {pkpk, amplitude}) {
            item->setForeground(colour);
            item->setBackground(background);
        }
    }
    bool any = false;
    for (int j = 0; j < groups; ++j) {
        QLabel *label = j == 0 ? lbRecThres1 : lbRecThres2;
        const size_t g = static_cast<size_t>(j);
        // Also catches overlapping levels, where the lowest high lies under the highest low and
        // the difference is negative.
        if (hMin[g] - lMax[g] < 0.3) {
            if (label) {
                label->setText(QStringLiteral("---"));
                label->setStyleSheet(QStringLiteral("color: rgb(192, 192, 192);"));
            }
            m_groupFound[g] = false;
            m_groupThres[g] = 0;
        } else {
            // With high levels of 3.0 and 5.0 V and low levels of 0.25 and 0.5 V, the midpoint of
            // 3.0 and 0.5 is 1.75 V, stored as 1750 mV.
            const double t = (hMin[g] + lMax[g]) * 0.5;
            if (label) {
                label->setText(volts(t));
                label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0);"));
            }
            m_groupFound[g] = true;
            m_groupThres[g] = static_cast<int32_t>(t * 1000.0);
            any = true;
        }
    }
    bnApply->setEnabled(any);
    tbResult->resizeColumnsToContents();
    adjustSize();
}
