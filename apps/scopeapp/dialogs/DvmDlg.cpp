/*
 * Shows a voltmeter and frequency counter window fed by a timer that renews itself. Each tick
 * copies one result block from the hardware into m_result and then draws from that block, so a
 * redraw can reuse the last block without a new read. Both constructors settle the hardware source
 * before Build, which creates the widgets, works out the channels per device and starts the timer.
 * Without channels or devices that number is 0, which stops the reads and puts dashes on the
 * window. The running statistics sit in one process-wide record behind a mutex, and each
 * measurement shown is counted into it.
 */
#include "apps/scopeapp/dialogs/DvmDlg.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "core/seams/ProgramClock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <mutex>

DvmHardware::~DvmHardware() = default;

namespace {

// The controller, through the program's door to it.
class ControllerDvm final : public DvmHardware
{
public:
    // A null controller is allowed: both counts are then 0 and GetDeviceData gives false, which
    // leads the window to its dashes.
    explicit ControllerDvm(DsoHwCtrl *ctrl) : m_ctrl(ctrl) {}
    int GetChannelCount() override { return m_ctrl ? ScopeHwPort(m_ctrl).GetChannelCount() : 0; }
    int GetDeviceCount() override { return m_ctrl ? ScopeHwPort(m_ctrl).GetDeviceCount() : 0; }
    bool GetDeviceData(int dev, uint32_t id, void *out) override
    {
        return m_ctrl && ScopeHwPort(m_ctrl).GetDeviceData(dev, id, out);
    }

private:
    // Borrowed and not deleted here, so the controller has to outlive the window.
    DsoHwCtrl *m_ctrl;
};

// GUI thread only; the lock keeps a test's reading of them honest all the same.
std::mutex g_statsMutex;
// Touched only under g_statsMutex. The functions below hand out copies, so a caller keeps no
// reference into it after the lock is gone.
DvmDlg::Statistics g_stats;

// The seven segments and the point of one character cell, 60 pixels wide.
struct Segments
{
    QPainterPath top, middle, bottom, upperLeft, lowerLeft, upperRight, lowerRight, point;
};

// Builds a bar with slanted ends, drawn a little inside x1 and x2 so that it does not run into the
// upright bars. For (0, 50, 0, 5) the outline runs (3,2), (5,0), (45,0), (47,2), (44,5), (6,5).
QPainterPath Horizontal(int x1, int x2, int y1, int y2)
{
    QPainterPath p;
    p.moveTo(x1 + 3, y1 + 2);
    p.lineTo(x1 + 5, y1);
    p.lineTo(x2 - 5, y1);
    p.lineTo(x2 - 3, y1 + 2);
    p.lineTo(x2 - 6, y2);
    p.lineTo(x1 + 6, y2);
    p.closeSubpath();
    return p;
}

// The upright counterpart, pointed at both ends. For (0, 5, 0, 50) the points lie at (2,3) and
// (2,47), so the upper and lower bars of one side nearly meet beside the middle bar.
QPainterPath Vertical(int x1, int x2, int y1, int y2)
{
    QPainterPath p;
    p.moveTo(x1 + 2, y1 + 3);
    p.lineTo(x1, y1 + 6);
    p.lineTo(x1, y2 - 6);
    p.lineTo(x1 + 2, y2 - 3);
    p.lineTo(x2, y2 - 6);
    p.lineTo(x2, y1 + 6);
    p.closeSubpath();
    return p;
}

const Segments &BuildSegments()
{
    // Built once, on the first call, and shared by all later drawing. The shapes end at x = 50,
    // which leaves a gap of 10 in the 60-pixel cell.
    static const Segments s = [] {
        Segments g;
        g.top = Horizontal(0, 50, 0, 5);
        g.middle = Horizontal(0, 50, 45, 50);
        g.bottom = Horizontal(0, 50, 88, 93);
        g.upperLeft = Vertical(0, 5, 0, 50);
        g.lowerLeft = Vertical(0, 5, 43, 93);
        g.upperRight = Vertical(45, 50, 0, 50);
        g.lowerRight = Vertical(45, 50, 43, 93);
        g.point.addEllipse(QRectF(20, 83, 10, 10));
        return g;
    }();
    return s;
}

// The lit segments of a digit: top, middle, bottom, upper left, lower left, upper right, lower right.
constexpr unsigned char kDigitSegments[10] = {
    0b1011111, // 0: all but the middle
    0b0000011, // 1
    0b1110110, // 2: top, middle, bottom, lower left, upper right
    0b1110011, // 3
    0b0101011, // 4: middle, upper left, upper right, lower right
    0b1111001, // 5: top, middle, bottom, upper left, lower right
    0b1111101, // 6: all but the upper right
    0b1000011, // 7
    0b1111111, // 8
    0b1111011, // 9: all but the lower left
};

// Fills the shapes of one character at the painter's current origin; the caller moves the origin
// from cell to cell.
void DrawCharacter(QPainter &painter, char c, const QColor &colour)
{
    const Segments &s = BuildSegments();
    if (c == '.') {
        painter.fillPath(s.point, colour);
        return;
    }
    if (c == '-') {
        painter.fillPath(s.middle, colour);
        return;
    }
    // Only the ten digits have segments; anything else ("nan", "inf") stays dark.
    if (c < '0' || c > '9')
        return;
    const unsigned char lit = kDigitSegments[c - '0'];
    const QPainterPath *paths[7] = {&s.top, &s.middle, &s.bottom, &s.upperLeft, &s.lowerLeft, &s.upperRight, &s.lowerRight};
    for (int i = 0; i < 7; ++i)
        if (lit & (1u << (6 - i)))
            painter.fillPath(*paths[i], colour);
}

// Sets the role in all three groups, so the text keeps its colour when the window loses focus or
// is disabled.
void SetTextColour(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, role, colour);
    w->setPalette(p);
}

QString ComboStyle()
{
    return QStringLiteral("QComboBox\n{\n\tbackground-color: rgb(0, 0, 0);\n}\n");
}

// The combo boxes draw under their style sheet, which the palette does not reach: the text
// colour joins the sheet.
void SetComboColour(QComboBox *c, const QColor &colour)
{
    SetTextColour(c, QPalette::Text, colour);
    SetTextColour(c, QPalette::ButtonText, colour);
    // setStyleSheet replaces the whole sheet, so the black background has to be given again with
    // the colour.
    c->setStyleSheet(ComboStyle() + QStringLiteral("QComboBox { color: %1; }\n").arg(colour.name()));
}

} // namespace

// The adapter is owned by m_ownHw, while m_hw is the plain pointer the other methods use. It must
// be set before Build, which asks for the counts.
DvmDlg::DvmDlg(DsoHwCtrl *hw, QWidget *parent) : QDialog(parent), m_ownHw(std::make_unique<ControllerDvm>(hw))
{
    m_hw = m_ownHw.get();
    Build();
}

DvmDlg::DvmDlg(DvmHardware *hw, QWidget *parent) : QDialog(parent), m_hw(hw)
{
    Build();
}

DvmDlg::~DvmDlg() = default;

// Called once, by either constructor. The fill of the combo boxes, the connections and the first
// read depend on the order they have here.
void DvmDlg::Build()
{
    setObjectName(QStringLiteral("DvmDlg"));
    // Closing deletes the dialog, so it has to be created with new and not on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(tr("Digital Voltmeter / Frequency Counter"));
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/DVMIcon.png")));
    resize(313, 171);
    QPalette black = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        black.setColor(g, QPalette::Window, Qt::black);
        black.setColor(g, QPalette::Base, Qt::black);
    }
    setPalette(black);
    setAutoFillBackground(true);

    const QFont arial(QStringLiteral("Arial"));
    auto *gridLayout_2 = new QGridLayout(this);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    auto *gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    cbChannel = new QComboBox(this);
    cbChannel->setObjectName(QStringLiteral("cbChannel"));
    cbDvmType = new QComboBox(this);
    cbDvmType->setObjectName(QStringLiteral("cbDvmType"));
    for (QComboBox *c : {cbChannel, cbDvmType}) {
        c->setFont(arial);
        c->setStyleSheet(ComboStyle());
    }
    gridLayout->addWidget(cbChannel, 1, 0);
    gridLayout->addItem(new QSpacerItem(48, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    gridLayout->addWidget(cbDvmType, 2, 0);
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(1, 1);
    gridLayout_2->addLayout(gridLayout, 0, 0);

    auto *verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(0, 10, 0, 0);
    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    lbDVM = new QLabel(tr("TextLabel"), this);
    lbDVM->setObjectName(QStringLiteral("lbDVM"));
    lbUnit = new QLabel(tr("TextLabel"), this);
    lbUnit->setObjectName(QStringLiteral("lbUnit"));
    lbUnit->setFont(arial);
    lbUnit->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    horizontalLayout_2->addWidget(lbDVM);
    horizontalLayout_2->addWidget(lbUnit);
    verticalLayout->addLayout(horizontalLayout_2);
    lbFreqCnter = new QLabel(tr("TextLabel"), this);
    lbFreqCnter->setObjectName(QStringLiteral("lbFreqCnter"));
    lbFreqCnter->setFont(arial);
    lbFreqCnter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetTextColour(lbFreqCnter, QPalette::WindowText, QColor(255, 255, 0));
    {
        QPalette p = lbFreqCnter->palette();
        // SetTextColour has just written the Disabled group too, so the grey can only be set after
        // it.
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
        lbFreqCnter->setPalette(p);
    }
    verticalLayout->addWidget(lbFreqCnter);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    gridLayout_2->addLayout(verticalLayout, 1, 0);

    auto *verticalLayout_3 = new QVBoxLayout();
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(3);
    verticalLayout_3->setContentsMargins(10, 0, 0, 0);
    lbInfo = new QLabel(tr("TextLabel"), this);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    lbInfo->setFont(arial);
    SetTextColour(lbInfo, QPalette::WindowText, Qt::white);
    {
        QPalette p = lbInfo->palette();
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
        lbInfo->setPalette(p);
    }
    verticalLayout_3->addWidget(lbInfo);
    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bnRefresh = new QToolButton(this);
    bnRefresh->setObjectName(QStringLiteral("bnRefresh"));
    bnRefresh->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    bnRefresh->setText(QStringLiteral("..."));
    bnRefresh->setIcon(QIcon(QStringLiteral(":/Pic/res/WZK_Refresh.png")));
    bnRefresh->setToolTip(tr("Refresh"));
    horizontalLayout->addWidget(bnRefresh);
    verticalLayout_3->addLayout(horizontalLayout);
    verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    bnStart = new QToolButton(this);
    bnStart->setObjectName(QStringLiteral("bnStart"));
    bnStart->setText(QStringLiteral("..."));
    verticalLayout_3->addWidget(bnStart);
    gridLayout_2->addLayout(verticalLayout_3, 1, 1);

    const int channels = m_hw ? m_hw->GetChannelCount() : 0;
    const int devices = m_hw ? m_hw->GetDeviceCount() : 0;
    for (int i = 0; i < channels; ++i) {
        // The label counts from 1, but the item data is the zero-based channel across all devices,
        // which ReadMeasurement splits into device and local channel.
        cbChannel->addItem(QStringLiteral("CH %1").arg(i + 1), i);
        cbChannel->setItemData(i, dso::ChannelColor(i), Qt::ForegroundRole);
        cbChannel->setItemData(i, QColor(Qt::black), Qt::BackgroundRole);
    }
    const char *modes[] = {"DC RMS", "AC RMS", "MEAN"};
    for (int m = 0; m < 3; ++m) {
        // The data 1, 2 and 3 is what ShowMeasurement chooses by, so the translated texts can
        // change freely but the order of this array cannot.
        cbDvmType->addItem(tr(modes[m]), m + 1);
        cbDvmType->setItemData(m, QColor(Qt::black), Qt::BackgroundRole);
    }
    for (QComboBox *c : {cbDvmType, cbChannel})
        SetComboColour(c, dso::ChannelColor(0));
    // The division is whole: 4 channels on 2 devices give 2 each. No channels also give 0, the
    // value the other methods test for "nothing to read".
    m_result = DVM_RESULT{};
    // Without an open device there is nothing to divide the channels among.
    m_channelsPerDevice = devices > 0 ? channels / devices : 0;
    // Connected after the boxes are filled, because adding the first item already changes the
    // current index. The mode box has no connection: a new mode shows up with the next tick.
    connect(cbChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DvmDlg::on_cbChannel_currentIndexChanged);
    connect(bnStart, &QToolButton::clicked, this, &DvmDlg::on_bnStart_clicked);
    connect(bnRefresh, &QToolButton::clicked, this, &DvmDlg::on_bnRefresh_clicked);
    m_fStarted = true;
    ReadMeasurement();
    StartTimer();
    bnStart->hide();
    if (m_channelsPerDevice <= 0)
        ShowNothing();
}

// Arms one single shot and makes it the only valid one. A shot left over from an earlier call
// still carries its old number, finds that m_timerGeneration has moved on and ends without reading
// or arming again, so two chains of ticks never run side by side.
void DvmDlg::StartTimer()
{
    const quint64 generation = ++m_timerGeneration;
    programClock().singleShot(kIntervalMs, this, [this, generation] {
        if (generation != m_timerGeneration)
            return;
        // The next tick is armed before the work of this one, so the time spent reading and
        // drawing is not added to the interval.
        StartTimer();
        on_UpdateTimer();
    });
}

void DvmDlg::on_UpdateTimer()
{
    ReadMeasurement();
    ShowMeasurement();
}

// Reads at once, so that a newly chosen channel need not wait for the next tick.
void DvmDlg::on_cbChannel_currentIndexChanged(int)
{
    if (!m_fStarted)
        return;
    ReadMeasurement();
    ShowMeasurement();
}

void DvmDlg::on_bnStart_clicked()
{
    m_fStarted = true;
    ReadMeasurement();
    StartTimer();
}

// Takes no new reading: the statistics start again from the block already held.
void DvmDlg::on_bnRefresh_clicked()
{
    m_fResetRequested = true;
    ShowMeasurement();
}

void DvmDlg::ReadMeasurement()
{
    // This test also covers a null m_hw, since the count per device is then 0 and the call below
    // is not reached.
    if (m_channelsPerDevice <= 0 || cbChannel->currentIndex() < 0)
        return;
    // With 2 channels per device, global channel 3 becomes device 1, local channel 1.
    const int d = cbChannel->currentData().toInt();
    m_result.iChannel = d % m_channelsPerDevice;
    // Not checked: a call that fills nothing leaves the last block.
    m_hw->GetDeviceData(d / m_channelsPerDevice, kDvmResultId, &m_result);
}

void DvmDlg::ShowNothing()
{
    lbDVM->setText(QStringLiteral("---"));
    lbUnit->setText(QStringLiteral("V"));
    lbFreqCnter->setText(tr("Frequency") + QStringLiteral(":\t---"));
    lbInfo->setText(QString());
}

// Draws everything from m_result and counts the reading. Every call adds to the statistics, so an
// extra redraw weighs in the average like a tick does.
void DvmDlg::ShowMeasurement()
{
    if (m_channelsPerDevice <= 0) {
        ShowNothing();
        return;
    }
    // The inverse of the split in ReadMeasurement: device 1 with local channel 1 gives 1 * 2 + 1 =
    // 3 again.
    const int g = m_result.iDevice * m_channelsPerDevice + m_result.iChannel;
    const QColor k = dso::ChannelColor(std::max(0, g));
    const int m = cbDvmType->currentData().toInt();
    // Mode 1, and any other value besides 2 and 3, shows the DC RMS.
    const double v = m == 2 ? m_result.dbRmsAC : m == 3 ? m_result.dbMean : m_result.dbRmsDC;

    const QPixmap digits = SevenSegmentPixmap(v, k);
    lbDVM->setPixmap(digits);
    // The label is held at the size of the picture, so changing digits cannot shift the layout.
    lbDVM->setFixedSize(digits.size());
    lbUnit->setText(QStringLiteral("V"));
    lbFreqCnter->setText(tr("Frequency") + QStringLiteral(":\t") +
                         (m_result.fFreqValid ? dso::FormatFreqValue(m_result.dbFrequency, 5, 1) : QStringLiteral("---")));
    for (QLabel *l : {lbFreqCnter, lbInfo, lbUnit})
        SetTextColour(l, QPalette::WindowText, k);
    for (QComboBox *c : {cbDvmType, cbChannel})
        SetComboColour(c, k);
    // Only the mode list is recoloured; the entries of the channel list keep the channel colours
    // they got in Build.
    for (int i = 0; i < cbDvmType->count(); ++i)
        cbDvmType->setItemData(i, k, Qt::ForegroundRole);

    // The flag is cleared right after use, so one press of Refresh restarts the statistics once.
    const Statistics st = CountReading(g, m, v, m_fResetRequested);
    m_fResetRequested = false;
    // FormatVoltage is given the volts times 1,000,000: 0.5 V goes in as 500000.
    const auto volts = [](double x) { return dso::FormatVoltage(x * 1000000.0, 1000, true); };
    lbInfo->setText(tr("Max.") + QStringLiteral("\t") + volts(st.maximum) + QStringLiteral("\r\n") + tr("Min.") +
                    QStringLiteral("\t") + volts(st.minimum) + QStringLiteral("\r\n") + tr("Avg.") +
                    QStringLiteral("\t") + volts(st.sum / st.count));
}

QPixmap DvmDlg::SevenSegmentPixmap(double value, const QColor &colour)
{
    QPixmap picture(300, 100);
    picture.fill(Qt::black);
    const double size = std::fabs(value);
    // The half step shrinks or grows with the whole part, because the text is later cut after six
    // characters. 1.23456 becomes 1.23461, whose first six characters are "1.2346"; five of them
    // fit on the picture, "1.234".
    double half = size < 10 ? 0.00005 : size < 100 ? 0.0005 : size < 1000 ? 0.005 : 0.05;
    // The step takes the sign of the value, so negative readings move away from zero as positive
    // ones do: -0.5 becomes -0.50005.
    if (value < 0)
        half = -half;
    char text[64];
    // A very long number is cut to the buffer, which does no harm as only the first six characters
    // are used.
    std::snprintf(text, sizeof text, "%.5f", value + half);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Six cells from x = 0; the sixth lies past the picture's edge.
    for (int i = 0; i < 6 && text[i]; ++i) {
        // Saving and restoring keeps the shifts from adding up: each cell is placed from x = 0.
        painter.save();
        painter.translate(60 * i, 0);
        DrawCharacter(painter, text[i], colour);
        painter.restore();
    }
    return picture;
}

DvmDlg::Statistics DvmDlg::CountReading(int channel, int mode, double v, bool reset)
{
    std::lock_guard<std::mutex> lock(g_statsMutex);
    Statistics &s = g_stats;
    // The first reading ever, another channel, another mode or a reset makes this reading the
    // whole record, so values of different sources are never mixed.
    if (!s.any || channel != s.channel || mode != s.mode || reset) {
        s.any = true;
        s.channel = channel;
        s.mode = mode;
        s.maximum = s.minimum = s.sum = v;
        s.count = 1;
        return s;
    }
    s.maximum = std::max(s.maximum, v);
    s.minimum = std::min(s.minimum, v);
    // At five readings a second the limit is reached after about 55 hours. The count then stays
    // there, and the sum is scaled down before each new value, so neither can grow without end.
    if (s.count < kMaxCount) {
        s.sum += v;
        ++s.count;
    } else {
        // From here on the average follows new values with the weight 1/1,000,000.
        s.sum = s.sum / (s.count + 1) * s.count + v;
    }
    return s;
}

DvmDlg::Statistics DvmDlg::CurrentStatistics()
{
    std::lock_guard<std::mutex> lock(g_statsMutex);
    return g_stats;
}

// The cleared record has any = false, so the next reading starts afresh whatever its channel and
// mode.
void DvmDlg::ForgetStatistics()
{
    std::lock_guard<std::mutex> lock(g_statsMutex);
    g_stats = Statistics{};
}

void DvmDlg::paintEvent(QPaintEvent *event)
{
    // The temporary painter ends with this statement, before the base class paints, as a widget
    // may have only one active painter at a time.
    QPainter(this).fillRect(rect(), Qt::black);
    QDialog::paintEvent(event);
}
