/*
 * Turns the positions of two sliders into scaled values, shows each value in a field beside its
 * slider and returns it on request. Both rows share the one scale that SetScale stores; until it
 * is called, maximum, offset and step are 0, so both values read 0. Slider signals end in
 * ShowPosition, which refreshes the field and emits sig_sliderMoved without a value, so a listener
 * reads GetValue1 or GetValue2 back. The remaining code paints the background, rounds the corners
 * and hides the pop-up when it loses focus.
 */
#include "apps/mixscope/logicanalyser/toolpanels/LaPopupScrollBar.h"

#include <QGridLayout>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegion>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const char kPopupStyle[] =
    "QWidget { background-color: rgb(200, 229, 255); }"
    "QLineEdit, QComboBox, QMenu {"
    "  background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(200, 229, 255), stop:1 white);"
    "  border: 1px solid gray; padding: 2px; border-radius: 3px;"
    "  selection-color: black; selection-background-color: rgb(144, 185, 183); }"
    "QPushButton, QToolButton { background-color: rgb(227, 242, 255); }"
    "QPushButton:hover, QToolButton:hover { background-color: rgb(195, 215, 234); }"
    "QPushButton:pressed, QToolButton:pressed { background-color: rgb(139, 164, 185); }"
    "QSlider::groove:horizontal { height: 8px; border: 1px solid #999999;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 rgb(200, 229, 255)); }"
    "QSlider::handle:horizontal { width: 20px; border: 1px solid #5c5c5c; border-radius: 3px; margin: -2px 0;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(144, 185, 183), stop:1 rgb(200, 229, 255)); }"
    "QProgressBar, QScrollBar { background-color: rgb(162, 193, 218); }"
    "QToolTip { background-color: rgb(255, 255, 190); }";

// Same colour as the QWidget background in kPopupStyle; change both together or the painted area
// and the child widgets no longer match.
const QColor kPopupBlue(200, 229, 255);

} // namespace

LaPopupScrollBar::LaPopupScrollBar(QWidget *parent)
    : ToolBarThresholdPopup(parent)
{
    BuildForm();
    // A widget that is not yet shown gets its resize event only on showing, so the first mask is
    // set here, after BuildForm has fixed the size.
    ApplyRoundMask();
}

void LaPopupScrollBar::BuildForm()
{
    setObjectName(QStringLiteral("LaPopupScrollBar"));
    setWindowTitle(QStringLiteral("Form"));
    resize(395, 100);
    setAutoFillBackground(false);
    setStyleSheet(QString::fromLatin1(kPopupStyle));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(5, 5, 5, 5);
    auto *gridLayout = new QGridLayout;
    gridLayout->setSpacing(3);

    QFont arial(QStringLiteral("Arial"));
    QFont arial10(QStringLiteral("Arial"), 10, QFont::Normal);
    auto makeLabel = [&](const char *name, const QString &text, const QFont &font) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setFont(font);
        return l;
    };
    auto makeSlider = [&](const char *name) {
        auto *s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QLatin1String(name));
        s->setFont(arial10);
        return s;
    };
    auto makeField = [&](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setMaximumWidth(50);
        e->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        e->setFont(arial10);
        return e;
    };

    labelPod1 = makeLabel("labelPod1", tr("Ch 00-07"), arial);
    slSlider = makeSlider("slSlider");
    edValue = makeField("edValue");
    lbUnit = makeLabel("lbUnit", QStringLiteral("TextLabel"), arial10);
    labelPod2 = makeLabel("labelPod2", tr("Ch 08-15"), arial);
    slSlider2 = makeSlider("slSlider2");
    edValue2 = makeField("edValue2");
    lbUnit2 = makeLabel("lbUnit2", QStringLiteral("TextLabel"), arial10);
    gridLayout->addWidget(labelPod1, 0, 0);
    gridLayout->addWidget(slSlider, 0, 1);
    gridLayout->addWidget(edValue, 0, 2);
    gridLayout->addWidget(lbUnit, 0, 3);
    gridLayout->addWidget(labelPod2, 1, 0);
    gridLayout->addWidget(slSlider2, 1, 1);
    gridLayout->addWidget(edValue2, 1, 2);
    gridLayout->addWidget(lbUnit2, 1, 3);
    verticalLayout->addLayout(gridLayout);

    auto *verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setContentsMargins(20, 0, 0, 0);
    label = makeLabel("label", tr("Note:  CAN, DP Aux, I2C and RS485/422 port thresholds"), arial);
    label_2 = makeLabel("label_2", tr("are fixed according to the protocol specifications."), arial);
    label_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *note : {label, label_2}) {
        // This is a copy, so the changed colours take effect only through setPalette below.
        QPalette pal = note->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
                pal.setColor(group, role, kPopupBlue);
        note->setPalette(pal);
        verticalLayout_2->addWidget(note);
    }
    verticalLayout->addLayout(verticalLayout_2);

    // The form's slots go by name, as a designer form would connect them.
    connect(slSlider, &QSlider::sliderMoved, this, &LaPopupScrollBar::on_slSlider_sliderMoved);
    // sliderMoved fires only while the handle is dragged; valueChanged also covers keys, the wheel
    // and setValue calls.
    connect(slSlider, &QSlider::valueChanged, this, &LaPopupScrollBar::on_slSlider_valueChanged);
    connect(slSlider2, &QSlider::sliderMoved, this, &LaPopupScrollBar::on_slSlider2_sliderMoved);
    connect(slSlider2, &QSlider::valueChanged, this, &LaPopupScrollBar::on_slSlider2_valueChanged);
}

// Replaces the scale but keeps the slider positions where the new range allows, so the same
// position may now stand for another value. No sig_sliderMoved goes out; a caller that needs the
// new values must read them afterwards.
void LaPopupScrollBar::SetScale(double maximum, double offset, double step, int decimals, const QString &format)
{
    m_dMax = maximum;
    m_dOffset = offset;
    m_dStep = step;
    m_nDecimals = std::max(0, decimals);
    m_strValueFormat = format;
    // Enough positions to reach the maximum; the last may lie past it and is then clamped.
    int positions = 0;
    // For maximum 1, offset 0 and step 0.3 the quotient 3.33 rounds up to 4 positions, and
    // position 4 (1.2) is clamped to 1. The 1e-9 stops rounding noise just above a whole number
    // from adding a position, and the cap keeps the cast within int. A step of 0 or less, or a
    // maximum not above the offset, leaves only position 0.
    if (step > 0.0 && maximum > offset)
        positions = static_cast<int>(std::min(1.0e6, std::ceil((maximum - offset) / step - 1e-9)));
    for (QSlider *s : {slSlider, slSlider2}) {
        // A shorter range can pull the slider's value down and emit valueChanged; blocking that
        // keeps a change of scale from looking like a user's move. The fields are therefore
        // rewritten by hand below.
        QSignalBlocker block(s);
        s->setRange(0, positions);
    }
    edValue->setText(ValueText(ValueAt(slSlider->value())));
    edValue2->setText(ValueText(ValueAt(slSlider2->value())));
}

double LaPopupScrollBar::ValueAt(int position) const
{
    // Only the upper end is clamped; position 0 gives the offset, unless the maximum is lower
    // still.
    return std::min(m_dMax, position * m_dStep + m_dOffset);
}

QString LaPopupScrollBar::ValueText(double value) const
{
    // With 'g' the number counts significant digits: at 2, 1.234 shows as 1.2. At 0 the cast drops
    // the fraction towards zero, so 2.9 shows as 2.
    const QString number = m_nDecimals > 0 ? QString::number(value, 'g', m_nDecimals)
                                           : QString::number(static_cast<int64_t>(value));
    return m_strValueFormat.isEmpty() ? number : m_strValueFormat.arg(number);
}

// The field is written before the signal, so a listener already finds the new text. With Qt's
// default tracking, a drag step arrives twice, first from sliderMoved and then from valueChanged;
// the slider's own value is up to date by the second.
void LaPopupScrollBar::ShowPosition(QLineEdit *field, int position)
{
    field->setText(ValueText(ValueAt(position)));
    emit sig_sliderMoved();
}

void LaPopupScrollBar::on_slSlider_sliderMoved(int position) { ShowPosition(edValue, position); }
void LaPopupScrollBar::on_slSlider_valueChanged(int value) { ShowPosition(edValue, value); }
void LaPopupScrollBar::on_slSlider2_sliderMoved(int position) { ShowPosition(edValue2, position); }
void LaPopupScrollBar::on_slSlider2_valueChanged(int value) { ShowPosition(edValue2, value); }

void LaPopupScrollBar::ShowSecondRow(bool show)
{
    // A lone group needs no title, so both group labels go with the second row.
    for (QWidget *w : {static_cast<QWidget *>(labelPod1), static_cast<QWidget *>(labelPod2),
                       static_cast<QWidget *>(lbUnit2), static_cast<QWidget *>(edValue2),
                       static_cast<QWidget *>(slSlider2)})
        w->setVisible(show);
    // Showing or hiding children only schedules a new layout; running it now lets adjustSize work
    // from the rows that remain. A changed size then renews the mask through resizeEvent.
    layout()->activate();
    adjustSize();
}

// Computed from the slider, not from the field, so the rounding of the displayed text does not
// affect it.
double LaPopupScrollBar::GetValue1() const { return ValueAt(slSlider->value()); }
double LaPopupScrollBar::GetValue2() const { return ValueAt(slSlider2->value()); }

void LaPopupScrollBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kPopupBlue);
}

void LaPopupScrollBar::resizeEvent(QResizeEvent *event)
{
    ToolBarThresholdPopup::resizeEvent(event);
    // The mask is in pixels of the current size; an old one would cut off the part gained when the
    // pop-up grows.
    ApplyRoundMask();
}

void LaPopupScrollBar::focusOutEvent(QFocusEvent *event)
{
    ToolBarThresholdPopup::focusOutEvent(event);
    hide();
}

void LaPopupScrollBar::ApplyRoundMask()
{
    // Corners of radius 5: each 5 x 5 corner square keeps only what lies inside a circle of
    // diameter 10 placed in that corner.
    const int w = width(), h = height();
    QRegion region(0, 0, w, h);
    // At width 395 the top right square starts at x 390 and its circle at x 385, so the circle's
    // centre lies on the square's inner corner and its arc rounds the outer one.
    const QRect corners[4] = {{0, 0, 5, 5}, {w - 5, 0, 5, 5}, {0, h - 5, 5, 5}, {w - 5, h - 5, 5, 5}};
    const QRect circles[4] = {{0, 0, 10, 10}, {w - 10, 0, 10, 10}, {0, h - 10, 10, 10}, {w - 10, h - 10, 10, 10}};
    for (int i = 0; i < 4; ++i)
        region -= QRegion(corners[i]).subtracted(QRegion(circles[i], QRegion::Ellipse));
    setMask(region);
}
