/*
 * Lets the user pick a voltage window by dragging two markers along a painted vertical scale, and
 * encodes such a window for the firmware. The constructor copies the caller's range and the struct
 * is never written, so results are read from the dialog after it closes. A mouse move becomes a
 * value through ValueOf; painting and the grab rectangles turn values back into heights through
 * YOf, both measured on the draw area. The markers may cross during a drag: text and painting sort
 * copies, and OK sorts the values themselves.
 */
#include "apps/mixscope/protocol/settings/cVoltChk.h"

#include "common/pictures/Pictures.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kAxisX = 70;
constexpr int kMarkerInset = 110;   // the marker pictures stand this far left of the right edge
constexpr int kRightInset = 9;
constexpr int kTopGap = 20;         // the maximum lies this far below the top edge
constexpr int kBottomGap = 19;      // the minimum this far above the bottom edge
constexpr int kTickStep = 50;       // 0.5 V
constexpr int kFullScaleReading = 4095;

} // namespace

cVoltChk::cVoltChk(VoltChkRange *range, QWidget *parent) : QDialog(parent)
{
    InitPictures();
    m_iValue[0] = range->first;
    m_iValue[1] = range->second;
    m_iExtra[0] = range->extra1;
    m_iExtra[1] = range->extra2;
    m_iMin = range->minimum;
    m_iMax = range->maximum;
    m_iRail = range->rail;
    m_iRange = m_iMax - m_iMin;
    m_pic[0] = QPixmap(QStringLiteral(":/image/res/RQT/VC1.png"));
    m_pic[1] = QPixmap(QStringLiteral(":/image/res/RQT/VC2.png"));
    BuildForm();
    // Tracking delivers moves while no button is held; without it the open hand would not show
    // when the pointer merely passes over a marker.
    setMouseTracking(true);
    PlaceGrabRects();
    UpdateRangeText();
}

cVoltChk::~cVoltChk() = default;

void cVoltChk::BuildForm()
{
    setObjectName(QStringLiteral("cVoltChk"));
    setWindowTitle(tr("Voltage Range Settings"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 11));
    resize(767, 460);
    const QFont small(QStringLiteral("Arial"), 10);

    auto *all = new QVBoxLayout(this);
    all->setSpacing(10);
    m_pDraw = new QWidget(this);
    m_pDraw->setObjectName(QStringLiteral("wdDraw"));
    // The scale is the dialog's own painting; the area only reserves the room.
    m_pDraw->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *drawLayout = new QVBoxLayout(m_pDraw);
    drawLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    all->addWidget(m_pDraw, 1);

    auto *rangeRow = new QHBoxLayout;
    auto *label = new QLabel(tr("Voltage Check Range: "), this);
    label->setFont(small);
    m_pShowRange = new QLineEdit(this);
    m_pShowRange->setObjectName(QStringLiteral("m_ShowRange"));
    m_pShowRange->setReadOnly(true);
    rangeRow->addWidget(label);
    rangeRow->addWidget(m_pShowRange);
    rangeRow->addStretch(1);
    all->addLayout(rangeRow);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    all->addWidget(line);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *name, const QString &text, const char *icon) {
        auto *b = new QPushButton(QIcon(QLatin1String(icon)), text, this);
        b->setObjectName(QLatin1String(name));
        b->setFont(small);
        // Push buttons in a QDialog are auto-default otherwise, and Enter would press one of them.
        b->setAutoDefault(false);
        return b;
    };
    m_pDefault = button("bnDefault", tr("Default"), ":/icon/res/WZK_BTN_DEFAULT.png");
    m_pOK = button("bnOK", tr("OK"), ":/icon/res/WZK_BTN_OK.png");
    m_pCancel = button("bnCancel", tr("Cancel"), ":/icon/res/WZK_BTN_CANCEL.png");
    buttons->addWidget(m_pDefault);
    buttons->addStretch(1);
    buttons->addWidget(m_pOK);
    buttons->addWidget(m_pCancel);
    all->addLayout(buttons);

    connect(m_pDefault, &QPushButton::clicked, this, &cVoltChk::on_bnDefault_clicked);
    connect(m_pOK, &QPushButton::clicked, this, &cVoltChk::on_bnOK_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &cVoltChk::on_bnCancel_clicked);
}

// The 'g' format drops trailing zeros, so 250 reads 2.5 V and 200 reads 2 V.
QString cVoltChk::FormatVolts(int v) { return QStringLiteral("%1 V").arg(QString::number(v / 100.0, 'g')); }

bool cVoltChk::EncodeFwWindow(uint16_t *highOut, uint16_t *lowOut, uint16_t *extraOut, uint16_t high, uint16_t low,
                              bool enabled)
{
    if (!enabled) {
        *lowOut = 0;
        *highOut = 0xFFFF;
        return true;
    }
    // From 4.00 V the reading no longer fits 12 bits; it stays at full scale instead of wrapping.
    const auto reading = [](uint16_t v) {
        // 64 bits: a stored window of up to 655.35 V is read back from any block.
        const int64_t r = int64_t(v) * 40960 / 4000;
        // 360 gives 3686 (0xE66) and is stored as 0xE660; 400 gives 4096, is held at 4095 and
        // stored as 0xFFF0.
        return uint16_t(std::min<int64_t>(r, kFullScaleReading) << 4);
    };
    *highOut = reading(high);
    *lowOut = reading(low);
    *extraOut = 10000;
    return true;
}

QRect cVoltChk::DrawRect() const { return m_pDraw->geometry(); }

// Heights grow downwards, so the maximum gets the smallest y. With an area from 0 to 339 the span
// is 300 pixels; on a scale of 0 to 500, 250 then lies at 320 - 150 = 170. An empty scale counts
// as a range of 1 to avoid dividing by zero.
int cVoltChk::YOf(int v) const
{
    const QRect r = DrawRect();
    const double span = r.bottom() - r.top() - (kTopGap + kBottomGap);
    return int(r.bottom() - kBottomGap - double(v - m_iMin) / std::max(m_iRange, 1) * span);
}

// Inverse of YOf up to rounding: with 500 steps over 300 pixels, one pixel moves the value by
// about 1.67, so a drag skips some values. The result is not limited to the scale; mouseMoveEvent
// clamps the height beforehand.
int cVoltChk::ValueOf(int y) const
{
    const QRect r = DrawRect();
    const int span = std::max(r.bottom() - r.top() - (kTopGap + kBottomGap), 1);
    return int(m_iMin + double(m_iRange) * (r.bottom() - kBottomGap - y) / span);
}

QList<int> cVoltChk::TickValues() const
{
    QList<int> ticks;
    // Ticks count from the minimum, so a scale of 150 to 250 gets 150, 200 and 250. The maximum
    // has one only when the range is a multiple of the step.
    for (int v = m_iMin; v <= m_iMax; v += kTickStep)
        ticks << v;
    return ticks;
}

void cVoltChk::PlaceGrabRects()
{
    const int left = m_pDraw->width() - kMarkerInset;
    for (int m = 0; m < 2; ++m) {
        QRect r(0, 0, m_pic[m].width(), m_pic[m].height());
        r.moveLeft(left);
        r.moveCenter(QPoint(r.center().x(), YOf(m_iValue[m])));
        m_grab[m] = r;
    }
}

void cVoltChk::UpdateRangeText()
{
    const int low = std::min(m_iValue[0], m_iValue[1]);
    const int high = std::max(m_iValue[0], m_iValue[1]);
    m_pShowRange->setText(QStringLiteral(" %1 < VDD%2 < %3").arg(FormatVolts(low)).arg(m_iRail + 1).arg(FormatVolts(high)));
}

void cVoltChk::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Heights depend on the area's size, so the constructor's rectangles are provisional; without
    // new ones the markers would be drawn in one place and grabbed in another.
    PlaceGrabRects();
}

void cVoltChk::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect area = DrawRect();
    const int right = m_pDraw->width() - kRightInset;
    const int markerX = m_pDraw->width() - kMarkerInset;
    p.fillRect(area, Qt::black);

    const int yMax = YOf(m_iMax);
    const int yMin = YOf(m_iMin);
    const int low = std::min(m_iValue[0], m_iValue[1]);
    const int high = std::max(m_iValue[0], m_iValue[1]);
    const QBrush hatch(Qt::red, Qt::FDiagPattern);
    p.fillRect(QRect(QPoint(kAxisX, yMax), QPoint(right, YOf(high))), hatch);
    p.fillRect(QRect(QPoint(kAxisX, YOf(low)), QPoint(right, yMin)), hatch);

    p.setPen(QPen(Qt::white, 2));
    p.drawLine(kAxisX, yMax, kAxisX, yMin);
    p.drawLine(kAxisX, yMin, right, yMin);

    p.setPen(QPen(Qt::green, 1));
    for (int v : TickValues()) {
        const int y = YOf(v);
        p.drawLine(65, y, 75, y);
        p.drawText(20, y, FormatVolts(v));
    }

    // The first marker is drawn last and so lies on top, matching mousePressEvent, which tests it
    // first where the two overlap.
    for (int m : {1, 0}) {
        const int y = YOf(m_iValue[m]);
        p.setPen(QPen(QColor(204, 255, 204), 1));
        p.drawLine(kAxisX, y, markerX, y);
        p.drawPixmap(markerX, y - 16, m_pic[m]);
        p.setPen(Qt::black);
        p.drawText(m_pDraw->width() - 100, y + 7, FormatVolts(m_iValue[m]));
    }
    UpdateRangeText();
}

void cVoltChk::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(e);
        return;
    }
    if (m_grab[0].contains(e->pos()))
        m_iDrag = 0;
    else if (m_grab[1].contains(e->pos()))
        m_iDrag = 1;
    else
        m_iDrag = kNoMarker;
    if (m_iDrag != kNoMarker)
        setCursor(Qt::ClosedHandCursor);
}

void cVoltChk::mouseMoveEvent(QMouseEvent *e)
{
    if (m_iDrag == kNoMarker) {
        const bool over = m_grab[0].contains(e->pos()) || m_grab[1].contains(e->pos());
        setCursor(over ? Qt::OpenHandCursor : Qt::ArrowCursor);
        return;
    }
    // The maximum has the smaller y, hence the lower bound. Clamping before ValueOf makes a
    // pointer beyond an end give exactly the minimum or maximum.
    const int y = std::clamp(e->pos().y(), YOf(m_iMax), YOf(m_iMin));
    QRect &r = m_grab[m_iDrag];
    r.moveCenter(QPoint(r.center().x(), y));
    m_iValue[m_iDrag] = ValueOf(r.center().y());
    UpdateRangeText();
    update();
}

void cVoltChk::mouseReleaseEvent(QMouseEvent *e)
{
    // Releasing another button must not end a drag that the left one still holds.
    if (e->button() == Qt::LeftButton) {
        m_iDrag = kNoMarker;
        setCursor(Qt::ArrowCursor);
    }
    QDialog::mouseReleaseEvent(e);
}

void cVoltChk::on_bnDefault_clicked()
{
    // The first marker gets the higher value: on a scale of 150 to 250 it goes to 220 and the
    // second to 180, and they stay that way round until OK.
    m_iValue[0] = m_iExtra[0] = int(m_iMin + 0.7 * m_iRange);
    m_iValue[1] = m_iExtra[1] = int(m_iMin + 0.3 * m_iRange);
    PlaceGrabRects();
    UpdateRangeText();
    update();
}

void cVoltChk::on_bnOK_clicked()
{
    // Callers take the first value as the lower one. Just these two trade places; the extras stay
    // as they are.
    if (m_iValue[0] > m_iValue[1])
        std::swap(m_iValue[0], m_iValue[1]);
    accept();
}
