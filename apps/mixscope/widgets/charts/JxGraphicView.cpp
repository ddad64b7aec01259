/*
 * Draws the attached series into one plot and turns mouse input into changes of the visible x
 * window. ModeWindow picks the window and y range for the current mode; paintEvent pads and rounds
 * that range, hands both to the shown series and stores the window, except in mode 3, where the
 * window belongs to the user. Drag, fling and wheel start from that stored window, so they
 * continue from what was last painted. m_series, m_lines and m_hideButtons are parallel lists that
 * AttachSeries grows together, so one index names the same series in all three. The refresh timer
 * does nothing but ask for repaints.
 */
#include "apps/mixscope/widgets/charts/JxGraphicView.h"

#include "apps/mixscope/widgets/charts/GraphSavedRecords.h"
#include "apps/mixscope/widgets/charts/GraphSeries.h"
#include "apps/mixscope/widgets/charts/JxGraphicSettingDlg.h"
#include "core/format/TimeFormat.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// a x b / c without overflow in between, truncated toward zero and pinned to the 64-bit range.
qint64 mulDiv(qint64 a, qint64 b, qint64 c)
{
    // c must not be zero; the callers check the plot width first. The 128-bit product cannot
    // overflow, and truncation is symmetric: 7 x 2 / 4 gives 3 and -7 x 2 / 4 gives -3, so equal
    // drags left and right move by equal amounts.
    const __int128 v = __int128(a) * __int128(b) / __int128(c);
    if (v > __int128(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (v < __int128(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return qint64(v);
}

QPen linePen(const GraphLineSetting &line)
{
    return QPen(QBrush(line.color), line.iWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

quint16 wideComponent(int c)
{
    // Spreads an 8-bit component over 16 bits by repeating its byte: 255 becomes 65535 and 128
    // becomes 32896.
    return quint16(c * 257);
}

} // namespace

JxGraphicView::JxGraphicView(QWidget *parent) : QWidget(parent)
{
    // Must come before the connects, because pbSetting is created in it.
    BuildForm();
    // Without tracking, Qt sends a widget move events only while a button is held, and
    // mouseMoveEvent also has a branch for moves outside a drag.
    setMouseTracking(true);
    // Sets the interval without starting the timer. It first runs when SetRefreshInterval,
    // ShowLatestPeriod, a mouse release or an accepted settings dialog starts it.
    m_refreshTimer.setInterval(500);
    connect(&m_refreshTimer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
    connect(&m_flingTimer, &QTimer::timeout, this, &JxGraphicView::onNewtonTimer);
    connect(pbSetting, &QToolButton::clicked, this, &JxGraphicView::on_bnSettingClicked);
}

JxGraphicView::~JxGraphicView() = default;

void JxGraphicView::BuildForm()
{
    setWindowTitle(QStringLiteral("Form"));
    resize(495, 461);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(5, 5, 5, 5);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Plain);
    verticalLayout->addWidget(frame);
    verticalLayout_3 = new QVBoxLayout(frame);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));

    hboxHeader = new QHBoxLayout();
    hboxHeader->setObjectName(QStringLiteral("hboxHeader"));
    hboxCheckBox = new QHBoxLayout();
    hboxCheckBox->setObjectName(QStringLiteral("hboxCheckBox"));
    hboxCheckBox->addStretch(); // the hide buttons go in before it, packed to the left
    hboxHeader->addLayout(hboxCheckBox);
    pbSetting = new QToolButton(frame);
    pbSetting->setObjectName(QStringLiteral("pbSetting"));
    pbSetting->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BN_ADV.png")));
    pbSetting->setIconSize(QSize(15, 15));
    hboxHeader->addWidget(pbSetting);
    verticalLayout_3->addLayout(hboxHeader);

    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // A plain widget that only reserves space. The chart itself is painted by the view's
    // paintEvent in the rectangle PlotRect reads from here, and the expanding policy gives it the
    // room the labels leave over.
    wdGraphic = new QWidget(frame);
    wdGraphic->setObjectName(QStringLiteral("wdGraphic"));
    wdGraphic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout->addWidget(wdGraphic, 0, 1);
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    lbYAxisUnit_Max = new QLabel(frame);
    lbYAxisUnit_Max->setObjectName(QStringLiteral("lbYAxisUnit_Max"));
    verticalLayout_2->addWidget(lbYAxisUnit_Max, 0, Qt::AlignTop | Qt::AlignHCenter);
    lbYAxisUnit_Min = new QLabel(frame);
    lbYAxisUnit_Min->setObjectName(QStringLiteral("lbYAxisUnit_Min"));
    verticalLayout_2->addWidget(lbYAxisUnit_Min, 0, Qt::AlignBottom | Qt::AlignHCenter);
    gridLayout->addLayout(verticalLayout_2, 0, 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    lbXAxisUnit_Min = new QLabel(frame);
    lbXAxisUnit_Min->setObjectName(QStringLiteral("lbXAxisUnit_Min"));
    horizontalLayout->addWidget(lbXAxisUnit_Min, 0, Qt::AlignLeft | Qt::AlignVCenter);
    lbXAxisUnit_Max = new QLabel(frame);
    lbXAxisUnit_Max->setObjectName(QStringLiteral("lbXAxisUnit_Max"));
    horizontalLayout->addWidget(lbXAxisUnit_Max, 0, Qt::AlignRight | Qt::AlignTop);
    gridLayout->addLayout(horizontalLayout, 1, 1);
    verticalLayout_3->addLayout(gridLayout);

    wdZoomWindow = new QWidget(frame);
    wdZoomWindow->setObjectName(QStringLiteral("wdZoomWindow"));
    verticalLayout_3->addWidget(wdZoomWindow);
}

QRect JxGraphicView::PlotRect() const
{
    return wdGraphic->geometry();
}

void JxGraphicView::SetUnitTexts(const QString &yUnit, const QString &xUnit)
{
    // Only the y unit reaches the labels. The x unit is kept for XUnit() and the saved record,
    // since paintEvent formats the x labels through FormatTimeValue.
    m_strYUnit = yUnit;
    m_strXUnit = xUnit;
    update();
}

void JxGraphicView::SetRefreshInterval(int ms)
{
    m_refreshTimer.stop();
    // Starts the refresh even if it was stopped, and QTimer keeps ms as its interval, so the later
    // start() calls without an argument use it too.
    m_refreshTimer.start(ms);
}

bool JxGraphicView::AttachSeries(GraphSeries *series)
{
    // A second attach of the same series would give it two lines and two buttons, so it is refused
    // before any list changes. The list holds bare pointers, so an attached series has to outlive
    // its use here.
    if (!series || m_series.contains(series))
        return false;
    GraphLineSetting line;
    // The size before the append is the new index, so the first series gets colour 0, and the
    // table starts over once kGraphColorCount series are attached.
    line.color = GraphColorTable()[size_t(m_series.size() % kGraphColorCount)];
    m_series.append(series);
    m_lines.append(line);
    auto *button = new QPushButton(this);
    button->setCheckable(true);
    button->setText(series->GetName());
    button->setIcon(MakeLineIcon(line.color));
    // The stretch is the last item, so count() - 1 is the place just before it. With only the
    // stretch present that is 0, and later buttons line up to the right of earlier ones.
    hboxCheckBox->insertWidget(hboxCheckBox->count() - 1, button);
    // clicked comes only from the user. A setChecked call in code does not emit it, which is why
    // RestoreState asks for its own repaint.
    connect(button, &QPushButton::clicked, this, QOverload<>::of(&QWidget::update));
    m_hideButtons.append(button);
    return true;
}

bool JxGraphicView::SetLineSetting(int index, const QColor &color, int width, int flag)
{
    if (index < 0 || index >= m_lines.size())
        return false;
    m_lines[index].color = color;
    m_lines[index].iWidth = width;
    m_lines[index].iFlag = flag;
    return true;
}

void JxGraphicView::SetYRange(double yMin, double yMax)
{
    m_dbYMin = yMin;
    m_dbYMax = yMax;
    // Exact comparison: any two different values count as a range, and equal values hand the y
    // axis back to the automatic range.
    m_fUserRange = yMin != yMax;
}

void JxGraphicView::ShowLastPoints(quint64 n)
{
    m_iViewMode = 1;
    m_u64Points = n;
    update();
}

void JxGraphicView::ShowLatestPeriod()
{
    m_iViewMode = 2;
    // Takes the span the last paint, pan or zoom left behind: a window of 2000 to 5000 gives a
    // period of 3000. Later paints then keep that width and follow the newest x.
    m_u64Period = m_u64XEnd - m_u64XStart;
    m_refreshTimer.start();
}

void JxGraphicView::FillStateRecord(GraphViewRecord &record) const
{
    // Zeroing first gives padding bytes and the unused ends of the unit fields a fixed value, so
    // equal views produce equal records.
    std::memset(&record, 0, sizeof record);
    record.iViewMode = m_iViewMode;
    record.u64Points = m_u64Points;
    record.u64Period = m_u64Period;
    record.u64XStart = m_u64XStart;
    record.u64XEnd = m_u64XEnd;
    record.dbYMin = m_dbYMin;
    record.dbYMax = m_dbYMax;
    record.fUserRange = m_fUserRange ? 1 : 0;
    record.iSeriesCount = m_series.size();
    WriteLatin1Field(m_strXUnit, record.szXUnit, int(sizeof record.szXUnit));
    WriteLatin1Field(m_strYUnit, record.szYUnit, int(sizeof record.szYUnit));
}

void JxGraphicView::FillLineRecord(int index, GraphLineRecord &record) const
{
    std::memset(&record, 0, sizeof record);
    // value() returns a default line for an index outside the list, and the check on fHidden below
    // covers the same case, so a bad index yields a harmless default record.
    const GraphLineSetting line = m_lines.value(index);
    record.iColorModel = 1;
    record.u16Alpha = wideComponent(line.color.alpha());
    record.u16Red = wideComponent(line.color.red());
    record.u16Green = wideComponent(line.color.green());
    record.u16Blue = wideComponent(line.color.blue());
    record.iFlag = line.iFlag;
    record.iWidth = line.iWidth;
    record.fHidden = (index >= 0 && index < m_hideButtons.size() && m_hideButtons[index]->isChecked()) ? 1 : 0;
}

void JxGraphicView::RestoreState(const GraphViewRecord &record, const GraphLineRecord *lines, int count)
{
    m_iViewMode = record.iViewMode;
    m_u64Points = record.u64Points;
    m_u64Period = record.u64Period;
    m_u64XStart = record.u64XStart;
    m_u64XEnd = record.u64XEnd;
    m_dbYMin = record.dbYMin;
    m_dbYMax = record.dbYMax;
    m_fUserRange = record.fUserRange != 0;
    // Stops at the shorter of the two counts. Extra records are dropped, and series without a
    // record keep their present line and button state. lines is not read when count is 0.
    for (int i = 0; i < std::min(count, m_lines.size()); ++i) {
        const GraphLineRecord &line = lines[i];
        // Components as 16-bit values (c x 257 for an 8-bit c), read back exactly.
        m_lines[i].color = QColor::fromRgba64(line.u16Red, line.u16Green, line.u16Blue, line.u16Alpha);
        m_lines[i].iFlag = line.iFlag;
        m_lines[i].iWidth = line.iWidth;
        m_hideButtons[i]->setChecked(line.fHidden != 0);
    }
    // The icons carry the line colour, so they have to be redrawn after the colours above have
    // changed.
    RenewIcons();
    update();
}

void JxGraphicView::RenewIcons()
{
    for (int i = 0; i < m_hideButtons.size(); ++i)
        m_hideButtons[i]->setIcon(MakeLineIcon(m_lines[i].color));
}

bool JxGraphicView::IsShown(int index) const
{
    // The button's checked state is the only record of whether a series is hidden. The index is
    // not checked here, so callers pass one inside the lists.
    return !m_hideButtons[index]->isChecked();
}

void JxGraphicView::ModeWindow(quint64 &xStart, quint64 &xEnd, double &yMin, double &yMax)
{
    // At least one series must be attached, since several modes read m_series[0]; paintEvent
    // returns early when there is none.
    const int n = m_series.size();
    switch (m_iViewMode) {
    case 1: {
        // Mode 1 joins the ranges of the last m_u64Points points of each shown series that has
        // points. Ranges of 100 to 900 and 0 to 500 give a window of 0 to 900. The first range
        // found is copied rather than merged, so the callers' initial zeros do not stretch the
        // result.
        bool any = false;
        for (int i = 0; i < n; ++i) {
            if (!IsShown(i) || m_series[i]->TotalCount() == 0)
                continue;
            quint64 first = 0, last = 0;
            double maxY = 0.0, minY = 0.0;
            m_series[i]->RangeOfLastPoints(m_u64Points, first, last, maxY, minY);
            if (!any) {
                xStart = first;
                xEnd = last;
                yMax = maxY;
                yMin = minY;
                any = true;
            } else {
                xStart = std::min(xStart, first);
                xEnd = std::max(xEnd, last);
                yMax = std::max(yMax, maxY);
                yMin = std::min(yMin, minY);
            }
        }
        // With everything hidden or empty there is nothing to join, so the whole extent of the
        // first series stands in and the axis labels still get values.
        if (!any) {
            xStart = m_series[0]->FirstX();
            xEnd = m_series[0]->LastX();
            yMax = m_series[0]->MaxY();
            yMin = m_series[0]->MinY();
        }
        return;
    }
    case 2: {
        xEnd = m_series[0]->LastX();
        for (int i = 0; i < n; ++i) {
            if (IsShown(i))
                xEnd = std::max(xEnd, m_series[i]->LastX());
        }
        // The values are unsigned, so a period longer than the data would wrap round to a huge
        // start. With xEnd at 2000 and a period of 3000 the window starts at 0 instead.
        xStart = m_u64Period >= xEnd ? 0 : xEnd - m_u64Period;
        yMin = 0.0;
        yMax = 0.0;
        for (int i = 0; i < n; ++i) {
            if (!IsShown(i))
                continue;
            double maxY = 0.0, minY = 0.0;
            m_series[i]->RangeOfLastPeriod(m_u64Period, maxY, minY);
            if (i == 0) {
                yMax = maxY;
                yMin = minY;
            } else {
                yMax = std::max(yMax, maxY);
                yMin = std::min(yMin, minY);
            }
        }
        return;
    }
    case 3:
        // Mode 3 leaves the x window as panning, zooming or a restore set it. The y range covers
        // whole series rather than the visible part, so moving the window does not by itself
        // rescale the y axis.
        xStart = m_u64XStart;
        xEnd = m_u64XEnd;
        yMax = m_series[0]->MaxY();
        yMin = m_series[0]->MinY();
        for (int i = 0; i < n; ++i) {
            if (IsShown(i)) {
                yMax = std::max(yMax, m_series[i]->MaxY());
                yMin = std::min(yMin, m_series[i]->MinY());
            }
        }
        return;
    default: {
        bool shownSeen = false;
        bool anyShown = false;
        for (int i = 0; i < n; ++i) {
            const GraphSeries &s = *m_series[i];
            // Until a shown series has been met, each series replaces the x window instead of
            // widening it. If all are hidden, the extent of the last one therefore remains.
            if (!shownSeen) {
                xStart = s.FirstX();
                xEnd = s.LastX();
                shownSeen = IsShown(i);
            } else {
                xStart = std::min(xStart, s.FirstX());
                xEnd = std::max(xEnd, s.LastX());
            }
            if (!IsShown(i))
                continue;
            if (!anyShown) {
                yMax = s.MaxY();
                yMin = s.MinY();
                anyShown = true;
            } else {
                yMax = std::max(yMax, s.MaxY());
                yMin = std::min(yMin, s.MinY());
            }
        }
        // Equal values make paintEvent widen the range to -1 and 1, so an axis with nothing shown
        // still has a height.
        if (!anyShown) {
            yMax = 0.0;
            yMin = 0.0;
        }
        return;
    }
    }
}

void JxGraphicView::paintEvent(QPaintEvent *)
{
    if (m_series.isEmpty())
        return;
    const QRect plot = PlotRect();
    QPainter painter(this);
    painter.fillRect(plot, Qt::black);
    painter.setClipRect(plot);

    quint64 xStart = 0, xEnd = 0;
    double yMin = 0.0, yMax = 0.0;
    ModeWindow(xStart, xEnd, yMin, yMax);
    // A flat line would give a range of no height and a margin of zero. A constant 5 becomes 4 to
    // 6, and the margin below makes it 3.8 to 6.2.
    if (yMin == yMax) {
        yMin -= 1.0;
        yMax += 1.0;
    }
    const double margin = (yMax - yMin) / 10.0;
    yMax += margin;
    yMin -= margin;
    // Mode 0 rounds both ends to whole numbers whenever their size is above 1, so 3.8 to 6.2
    // becomes 3 to 7. The other modes round only a maximum above 1 and a minimum below -1, so
    // there the same range becomes 3.8 to 7.
    if (m_iViewMode == 0) {
        if (std::fabs(yMax) > 1.0)
            yMax = std::ceil(yMax);
        if (std::fabs(yMin) > 1.0)
            yMin = std::floor(yMin);
    } else {
        if (yMax > 1.0)
            yMax = std::ceil(yMax);
        if (yMin < -1.0)
            yMin = std::floor(yMin);
    }
    // Comes after the margin and the rounding, so the user's limits are shown exactly as entered.
    if (m_fUserRange) {
        yMin = m_dbYMin;
        yMax = m_dbYMax;
    }
    m_dbShownYMin = yMin;
    m_dbShownYMax = yMax;

    for (int i = 0; i < m_series.size(); ++i) {
        if (!IsShown(i))
            continue;
        painter.setPen(linePen(m_lines[i]));
        // SetWindow comes before Draw because it gives the series the ranges to draw with; when it
        // returns false the series is left out of this paint.
        if (m_series[i]->SetWindow(xStart, xEnd, yMin, yMax))
            m_series[i]->Draw(painter, plot.left(), plot.top(), plot.width(), plot.height());
    }
    painter.setClipping(false);

    lbYAxisUnit_Max->setText(QString::number(yMax, 'g', 6) + QLatin1Char(' ') + m_strYUnit);
    lbYAxisUnit_Min->setText(QString::number(yMin, 'g', 6) + QLatin1Char(' ') + m_strYUnit);
    lbXAxisUnit_Max->setText(FormatTimeValue(double(xEnd), 3, false));
    lbXAxisUnit_Min->setText(FormatTimeValue(double(xStart), 3, false));
    // Remembers the window just shown, so that a drag, a wheel turn or ShowLatestPeriod starts
    // from it. In mode 3 the members are already the source of the window.
    if (m_iViewMode != 3) {
        m_u64XStart = xStart;
        m_u64XEnd = xEnd;
    }

    painter.setPen(QPen(QBrush(QColor(0, 128, 128)), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    // When the range crosses zero the dashed line marks y = 0, otherwise the middle row. With rows
    // 0 to 199 and a range of -10 to 30 it lies at 199 - 10 / 40 x 200 = 149. A limit of exactly 0
    // makes the product 0 and so gives the middle, row 99.
    const int row = yMax * yMin < 0.0
                        ? int(plot.bottom() - (0.0 - yMin) / (yMax - yMin) * (plot.bottom() - plot.top() + 1))
                        : (plot.bottom() + plot.top()) / 2;
    painter.drawLine(plot.left(), row, plot.right(), row);
}

qint32 JxGraphicView::Elapsed() const
{
    // Milliseconds since the last press on the plot, which is where m_i64ClockStart is set.
    return qint32(programClock().elapsedMs() - m_i64ClockStart);
}

void JxGraphicView::DataExtent(qint64 &lowest, qint64 &highest) const
{
    lowest = 0;
    highest = 0;
    // Hidden series count too, so hiding a line does not change how far the user can pan. The
    // first series replaces the zeros, which would otherwise hold the lower end at 0.
    for (int i = 0; i < m_series.size(); ++i) {
        const qint64 first = qint64(m_series[i]->FirstX());
        const qint64 last = qint64(m_series[i]->LastX());
        lowest = i == 0 ? first : std::min(lowest, first);
        highest = i == 0 ? last : std::max(highest, last);
    }
}

void JxGraphicView::SetCentre(qint64 centre, qint64 half)
{
    // The members are unsigned, so a negative edge would wrap to a huge x. Each edge is cut at 0
    // on its own: centre 100 with half 300 gives 0 to 400.
    m_u64XStart = quint64(std::max<qint64>(centre - half, 0));
    m_u64XEnd = quint64(std::max<qint64>(centre + half, 0));
}

void JxGraphicView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_currentPos = event->pos();
    m_previousPos = event->pos();
    if (!PlotRect().contains(event->pos()))
        return;
    // A press takes over the window: refresh repaints stop while the user drags, and a coasting
    // fling is caught where it is.
    m_refreshTimer.stop();
    m_fDragging = true;
    setCursor(Qt::ClosedHandCursor);
    m_flingTimer.stop();
    m_pressPos = event->pos();
    m_iPressTime = 0;
    // The release and last-move times are measured from this moment, so the press itself counts as
    // time 0.
    m_i64ClockStart = programClock().elapsedMs();
}

void JxGraphicView::mouseMoveEvent(QMouseEvent *event)
{
    m_currentPos = event->pos();
    const int width = PlotRect().width();
    if (m_fDragging) {
        // A collapsed plot has no width to scale by; the move is dropped.
        const qint64 d = width > 0 ? mulDiv(qint64(m_u64XEnd - m_u64XStart),
                                            m_previousPos.x() - m_currentPos.x(), width)
                                   : 0;
        // d is the mouse step turned into x units, positive for a move to the left. In a window of
        // 0 to 1000 on 500 pixels, 10 pixels left give d = 20. If the newest x is 1010, the limit
        // for the centre is 1010 - 500 = 510, so it moves from 500 to 510 instead of 520.
        if (d != 0) {
            const qint64 centre = (qint64(m_u64XStart) + qint64(m_u64XEnd)) / 2;
            const qint64 half = (qint64(m_u64XEnd) - qint64(m_u64XStart)) / 2;
            qint64 lowest = 0, highest = 0;
            DataExtent(lowest, highest);
            // A shift stops at the data's end, and never moves the window against the drag.
            const qint64 target = d < 0 ? std::max(centre + d, std::min(centre, lowest + half))
                                        : std::min(centre + d, std::max(centre, highest - half));
            SetCentre(target, half);
            m_iLastMoveTime = Elapsed();
            setCursor(Qt::ClosedHandCursor);
            // From here on paintEvent must take the window as it is; in another mode the next
            // paint would compute its own and undo the drag.
            m_iViewMode = 3;
            update();
        }
    } else if (PlotRect().contains(m_currentPos)) {
        setCursor(Qt::OpenHandCursor);
    }
    // Each move is measured from the one before it, not from the press, because the window has
    // already taken up the earlier steps.
    m_previousPos = m_currentPos;
}

void JxGraphicView::mouseReleaseEvent(QMouseEvent *event)
{
    // This release ends no drag on the plot. The refresh starts again unless the user's own window
    // is on show.
    if (!m_fDragging) {
        if (m_iViewMode != 3)
            m_refreshTimer.start();
        return;
    }
    m_fDragging = false;
    setCursor(Qt::OpenHandCursor);
    m_releasePos = event->pos();
    m_iReleaseTime = Elapsed();
    const qint32 elapsed = m_iReleaseTime;
    const int dx = m_releasePos.x() - m_pressPos.x();
    // Only a long, lively drag coasts: at least 100 ms and 100 pixels overall, with the last shift
    // no more than 200 ms before the release. Pausing before letting go therefore leaves the
    // window where it is.
    if (elapsed >= 100 && std::abs(dx) >= 100 && elapsed - m_iLastMoveTime <= 200) {
        const double v = double(dx) / double(elapsed);
        m_dbFlingDirection = v < 0.0 ? 1.0 : 0.0;
        m_dbFlingSpeed = std::fabs(v) * 0.5;
        // For 200 pixels in 400 ms the speed is 0.25 and the term 0.25 x 5 / 400 = 0.003125. The
        // first tick then moves 0.003125 x 5000 + 0.25 = 15.875 pixels, and each later one 0.0005
        // x 5000 = 2.5 fewer, so after seven moving ticks the eighth turns negative and stops the
        // timer.
        m_dbFlingTerm = m_dbFlingSpeed * 5.0 / double(elapsed);
        m_dbFlingDecrement = 0.0005;
        m_flingTimer.start(50);
    }
}

void JxGraphicView::onNewtonTimer()
{
    const int width = PlotRect().width();
    if (width <= 0)
        return; // collapsed or hidden: no step until the plot has a width again
    // The step in pixels, scaled to x units by the present window, so the coasting looks the same
    // at any zoom.
    const double s = (m_dbFlingTerm * 5000.0 + m_dbFlingSpeed) * double(m_u64XEnd - m_u64XStart) / double(width);
    m_dbFlingTerm -= m_dbFlingDecrement;
    if (s < 0.0) {
        m_flingTimer.stop();
        return;
    }
    // Converting a double outside the 64-bit range is undefined in C++, so steps close to the
    // limit are pinned before the cast.
    qint64 d = s >= 9.2e18 ? std::numeric_limits<qint64>::max() : qint64(s);
    // Direction 0.0 stands for a drag to the right, which brings earlier x values into view, so
    // the window has to move down.
    if (m_dbFlingDirection == 0.0)
        d = -d;
    const qint64 centre = (qint64(m_u64XStart) + qint64(m_u64XEnd)) / 2;
    const qint64 half = (qint64(m_u64XEnd) - qint64(m_u64XStart)) / 2;
    qint64 lowest = 0, highest = 0;
    DataExtent(lowest, highest);
    // Reaching the data's end puts the centre there (never back against the fling) and ends it.
    const __int128 moved = __int128(centre) + d;
    // The furthest centre that keeps the leading edge on the data. With centre 5000, half 500,
    // newest x 5600 and d = 300, the bound is 5100; 5300 passes it, so the window ends at 4600 to
    // 5600 and the fling stops.
    const qint64 bound = d > 0 ? highest - half : lowest + half;
    const bool reached = d > 0 ? moved >= bound : moved <= bound;
    const qint64 target = !reached ? qint64(moved) : d > 0 ? std::max(centre, bound) : std::min(centre, bound);
    if (reached)
        m_flingTimer.stop();
    SetCentre(target, half);
    update();
}

void JxGraphicView::wheelEvent(QWheelEvent *event)
{
    const QRect plot = PlotRect();
    const QPoint pos = event->position().toPoint();
    if (!plot.contains(pos) || plot.width() <= 0) {
        // An ignored wheel event goes on to the parent widget, so scrolling outside the plot can
        // still act there.
        event->ignore();
        return;
    }
    event->accept();
    m_refreshTimer.stop();
    m_flingTimer.stop();
    const int width = plot.width();
    const int delta = event->angleDelta().y();
    // Qt reports 120 per step of an ordinary wheel. Smaller deltas give 0 notches and leave the
    // width as it is, apart from the minimum below.
    const int notches = delta / 120;
    const qint64 m = pos.x() - plot.left() - width / 2;
    const qint64 a = mulDiv(qint64(m_u64XEnd - m_u64XStart), m, width);
    const qint64 centre = (qint64(m_u64XStart) + qint64(m_u64XEnd)) / 2;
    const qint64 half = (qint64(m_u64XEnd) - qint64(m_u64XStart)) / 2;
    qint64 D = half;
    if (delta < 0) {
        const int shift = std::min(-notches, 62);
        // Each notch back doubles the half width, so 500 becomes 2000 after two. A result above a
        // quarter of the 64-bit range is pinned to that quarter.
        D = D > (std::numeric_limits<qint64>::max() >> (shift + 2)) ? std::numeric_limits<qint64>::max() / 4 : D << shift;
    } else {
        // Each notch forward halves the half width, and 10 is the smallest result, which keeps the
        // window from shrinking to nothing.
        D = std::max<qint64>(D >> std::min(notches, 62), 10);
    }
    qint64 lowest = 0, highest = 0;
    DataExtent(lowest, highest);
    // Window 0 to 1000 on 500 pixels, mouse 125 pixels right of the middle: a = 250, so the mouse
    // is over 750. One notch in makes D = 250 and E = 500 + 250 - 125 = 625, and in the new window
    // of 375 to 875 the mouse is still over 750.
    const qint64 E = centre + a - mulDiv(m * 2, D, width); // keeps the x under the mouse in place
    // Each edge is cut at the data on its own, so zooming far out ends at the full extent of the
    // data instead of showing empty space on either side.
    const qint64 start = E < lowest + D ? lowest : E - D;
    // A window that lay past the newest data must not come out reversed.
    const qint64 end = std::max(std::min(E + D, highest), start);
    m_u64XStart = quint64(std::max<qint64>(start, 0));
    m_u64XEnd = quint64(std::max<qint64>(end, 0));
    m_iViewMode = 3;
    update();
}

void JxGraphicView::on_bnSettingClicked()
{
    QStringList names;
    for (GraphSeries *series : qAsConst(m_series))
        names.append(series->GetName());
    GraphViewSettings settings;
    settings.iViewMode = m_iViewMode;
    settings.u64Period = m_u64Period;
    settings.u64Points = m_u64Points;
    settings.iYChoice = m_fUserRange ? 1 : 0;
    settings.dbYMax = m_dbYMax;
    settings.dbYMin = m_dbYMin;

    // The dialog edits copies, so leaving it without accepting changes nothing in the view. It is
    // deleted on every return, and Qt then takes it off this view's list of children.
    std::unique_ptr<JxGraphicSettingDlg> dialog(
        new JxGraphicSettingDlg(m_lines.toVector(), names, m_strYUnit, settings, this));
    if (modalDialogs().execDialog(*dialog) != QDialog::Accepted)
        return;
    for (int j = 0; j < m_lines.size(); ++j)
        m_lines[j] = dialog->GetLineSetting(j);
    const GraphViewSettings &edited = dialog->Settings();
    m_iViewMode = edited.iViewMode;
    m_u64Period = edited.u64Period;
    m_u64Points = edited.u64Points;
    m_fUserRange = edited.iYChoice != 0;
    // When the user range is switched off, the old limits stay stored and are offered again the
    // next time the dialog opens.
    if (m_fUserRange) {
        m_dbYMax = edited.dbYMax;
        m_dbYMin = edited.dbYMin;
    }
    RenewIcons();
    // Panning and zooming stop the refresh, so choosing another mode here brings it back. A
    // running timer is left alone, since start() would begin its interval anew.
    if (m_iViewMode != 3 && !m_refreshTimer.isActive())
        m_refreshTimer.start();
    update();
}
