/*
 * Lets the user enter a pulse width condition: a match level, a comparison and one or two times
 * with their own units, with a drawn preview. A caller first hands everything to setLimits, then
 * calls loadValues to fill the widgets, and finally readValues and clampedResult to fetch the
 * outcome. The members hold the current condition and are what Emit sends, so a slot updates its
 * member before it emits. The preview is drawn from the widgets instead, so they must be set
 * before updatePreview runs. Programmatic widget changes are made under signal blockers, so that
 * loading or resetting does not look like typing.
 */
#include "apps/scopeapp/dialogs/TrigAdvSetting_Width.h"

#include "apps/scopeapp/dialogs/UserFont.h"
#include "common/format/ScopeFormat.h"
#include "libs/scopecalc/dialogs/JxInputDialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kUnitFactor[4] = {1, 1000, 1000000, 1000000000};      // shown unit -> ns
constexpr double kToUnit[4] = {1, 0.001, 0.000001, 0.000000001};      // ns -> shown unit
// Limit for the value sent during editing and for the preview; the tighter one below is applied in
// clampedResult.
constexpr double kLiveMostNs = 100000000000.0;                        // 100 s
constexpr double kFinalMostNs = 68000000000.0;                        // 68 s

int Unit(int unit)
{
    // Keeps a unit index from a caller inside the four-entry factor tables.
    return qBound(0, unit, 3);
}

// The spin box maximum for a basic unit; other basic units keep the one before.
int64_t MaximumFor(int basic, int64_t before)
{
    // The result is a bare spin box number that ApplyRange uses unscaled in whichever unit is
    // shown. The limits in real time come from LiveValue and clampedResult.
    switch (basic) {
    case 1: return 680000000000LL;
    case 2: return 1360000000000LL;
    case 10: return 6800000000000LL;
    default: return before;
    }
}

// A whole total in ns and the value and unit it reads best in.
void Rescale(double spin, int unit, uint64_t &total, double &value, int &outUnit)
{
    // spin and unit are taken by value, so a caller may pass the same variables as outputs, as
    // loadValues does. Fractions of a ns are dropped and negative input gives 0. For example 2500
    // in unit 0 gives total 2500, value 2.5 and unit 1, while 999 stays in ns. Seconds are the
    // last step, so larger values simply grow there.
    const double ns = spin * kUnitFactor[Unit(unit)];
    total = ns > 0 ? uint64_t(ns) : 0;
    value = double(total);
    outUnit = 0;
    while (value >= 1000 && outUnit < 3) {
        value /= 1000;
        ++outUnit;
    }
}

QPushButton *DialogButton(QWidget *parent, const char *name, const QString &text, const char *icon)
{
    auto *b = new QPushButton(QIcon(QLatin1String(icon)), text, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(80);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TrigAdvSetting_Width::TrigAdvSetting_Width(QWidget *parent)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      m_units{QStringLiteral("ns"), QStringLiteral("us"), QStringLiteral("ms"), QStringLiteral("s")}
{
    // The form is built before the signals are connected. Filling an empty combo box moves its
    // index from -1 to 0, and the slot for that would touch the T1 and T2 widgets before they are
    // created.
    BuildForm();
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/Edit_Btn.png")));
    setStyleSheet(dso::InputDialogStyleSheet());
    const QFont font = UserFont(-1);
    for (QWidget *w : std::initializer_list<QWidget *>{cbWidthTriggerMatch, cbWidthTriggerType, lbT1, dsbWidth, pbUnit,
                                                       lbT2, dsbWidth_2, pbUnit_2, label_2, label_3, pbDefault, btnOK,
                                                       btnCancel})
        w->setFont(font);
    connect(btnOK, &QPushButton::clicked, this, &TrigAdvSetting_Width::on_btnOK_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &TrigAdvSetting_Width::on_btnCancel_clicked);
    connect(pbUnit, &QPushButton::clicked, this, &TrigAdvSetting_Width::on_pbUnit_clicked);
    connect(pbUnit_2, &QPushButton::clicked, this, &TrigAdvSetting_Width::on_pbUnit_2_clicked);
    connect(pbDefault, &QPushButton::clicked, this, &TrigAdvSetting_Width::on_pbDefault_clicked);
    connect(dsbWidth, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &TrigAdvSetting_Width::on_dsbWidth_valueChanged);
    connect(dsbWidth_2, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &TrigAdvSetting_Width::on_dsbWidth_2_valueChanged);
    connect(cbWidthTriggerType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TrigAdvSetting_Width::on_cbWidthTriggerType_currentIndexChanged);
    connect(cbWidthTriggerMatch, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TrigAdvSetting_Width::on_cbWidthTriggerMatch_currentIndexChanged);
    // The combo box starts at its first condition, which needs one time, so the second row and the
    // T1 label start hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{lbT2, dsbWidth_2, pbUnit_2, lbT1})
        w->setVisible(false);
    updatePreview();
}

void TrigAdvSetting_Width::BuildForm()
{
    setObjectName(QStringLiteral("TrigAdvSetting_Width"));
    resize(419, 372);
    setWindowTitle(tr("Pulse Width Settings"));
    setFont(QFont(QStringLiteral("Arial"), 10));
    auto *gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    auto *label_4 = new QLabel(tr("Match"), this);
    label_4->setObjectName(QStringLiteral("label_4"));
    gridLayout->addWidget(label_4, 0, 0);
    cbWidthTriggerMatch = new QComboBox(this);
    cbWidthTriggerMatch->setObjectName(QStringLiteral("cbWidthTriggerMatch"));
    // The item order matters: indexes 0, 1 and 2 stand for match values 1, 0 and 2. setLimits and
    // the index slot translate between the two, and drawPreview tests the index.
    cbWidthTriggerMatch->addItems({QStringLiteral("0"), QStringLiteral("1"), tr("Either")});
    gridLayout->addWidget(cbWidthTriggerMatch, 0, 3);
    auto *label_5 = new QLabel(tr("Match Time"), this);
    label_5->setObjectName(QStringLiteral("label_5"));
    gridLayout->addWidget(label_5, 1, 0, 1, 2);
    cbWidthTriggerType = new QComboBox(this);
    cbWidthTriggerType->setObjectName(QStringLiteral("cbWidthTriggerType"));
    // The item index is the condition number itself. Items 4 and 5 are the ones with two times,
    // and drawPreview picks its text by the same order, so a new item has to be fitted in at those
    // places too.
    cbWidthTriggerType->addItems({tr("Time <="), tr("Time >"), tr("Time ="), tr("Time !="), tr("T1 < Time <= T2"),
                                  tr("Time <= T1 or Time > T2")});
    gridLayout->addWidget(cbWidthTriggerType, 1, 3);
    auto spin = [this](const char *name) {
        auto *box = new QDoubleSpinBox(this);
        box->setObjectName(QLatin1String(name));
        // Nine decimals let a single ns be entered while the unit is s, as 0.000000001.
        box->setDecimals(9);
        box->setRange(2, 50000000000.0);
        box->setSingleStep(2);
        return box;
    };
    auto unitButton = [this](const char *name) {
        auto *b = new QPushButton(QStringLiteral("ns"), this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(60);
        b->setAutoDefault(false);
        return b;
    };
    lbT1 = new QLabel(QStringLiteral("T1"), this);
    lbT1->setObjectName(QStringLiteral("lbT1"));
    lbT1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(lbT1, 2, 0, 1, 2);
    dsbWidth = spin("dsbWidth");
    gridLayout->addWidget(dsbWidth, 2, 3);
    pbUnit = unitButton("pbUnit");
    gridLayout->addWidget(pbUnit, 2, 4);
    lbT2 = new QLabel(QStringLiteral("T2"), this);
    lbT2->setObjectName(QStringLiteral("lbT2"));
    lbT2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(lbT2, 3, 0, 1, 2);
    dsbWidth_2 = spin("dsbWidth_2");
    gridLayout->addWidget(dsbWidth_2, 3, 3);
    pbUnit_2 = unitButton("pbUnit_2");
    gridLayout->addWidget(pbUnit_2, 3, 4);
    auto *gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    lbTrigPreview = new QLabel(this);
    lbTrigPreview->setObjectName(QStringLiteral("lbTrigPreview"));
    lbTrigPreview->setMinimumHeight(75);
    // The pixmap is made at the label's own size. Without the Ignored policy its size would feed
    // back into the layout as the label's minimum and keep the dialog from being made smaller
    // again.
    lbTrigPreview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    gridLayout_2->addWidget(lbTrigPreview, 0, 0);
    gridLayout->addLayout(gridLayout_2, 5, 0, 1, 5);
    auto *horizontalLayout_6 = new QHBoxLayout();
    label_2 = new QLabel(tr("Basic Unit: 2 ns"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    horizontalLayout_6->addWidget(label_2);
    horizontalLayout_6->addStretch(1);
    gridLayout->addLayout(horizontalLayout_6, 6, 0, 1, 5);
    auto *horizontalLayout_7 = new QHBoxLayout();
    label_3 = new QLabel(tr("Maximum Pulse Width: 10 s"), this);
    label_3->setObjectName(QStringLiteral("label_3"));
    horizontalLayout_7->addWidget(label_3);
    horizontalLayout_7->addStretch(1);
    gridLayout->addLayout(horizontalLayout_7, 7, 0, 1, 5);
    gridLayout->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed), 8, 0, 1, 5);
    auto *horizontalLayout_5 = new QHBoxLayout();
    pbDefault = DialogButton(this, "pbDefault", tr("Default"), ":/Pic/res/BtnDefault.png");
    horizontalLayout_5->addWidget(pbDefault);
    horizontalLayout_5->addStretch(1);
    btnOK = DialogButton(this, "btnOK", tr("OK"), ":/Pic/res/BtnOK.png");
    horizontalLayout_5->addWidget(btnOK);
    btnCancel = DialogButton(this, "btnCancel", tr("Cancel"), ":/Pic/res/BtnCancel.png");
    horizontalLayout_5->addWidget(btnCancel);
    gridLayout->addLayout(horizontalLayout_5, 9, 0, 1, 5);
}

// Callers block the box's signals first, because a new range can move the current value and would
// then report it as an edit.
void TrigAdvSetting_Width::ApplyRange(QDoubleSpinBox *box, int unit, int basic, int64_t maximum)
{
    // The basic unit is in ns and is converted to the shown unit: 2 ns with unit 1 gives a step
    // and minimum of 0.002.
    const double least = double(basic) * kToUnit[Unit(unit)];
    box->setSingleStep(least);
    box->setRange(m_fZeroMinimum ? 0.0 : least, double(maximum));
}

// Stores the values and sets the limits but does not put the times or the condition into the
// widgets; loadValues does that and therefore has to follow.
void TrigAdvSetting_Width::setLimits(int trigType, int match, int condition, double value1, int unit1, int basic1,
                                     double value2, int unit2, int basic2, bool zeroMinimum)
{
    m_iTrigType = trigType;
    m_iMatch = match;
    // An unknown condition is pulled to the nearest valid item, so it can serve as a combo box
    // index.
    m_iCondition = qBound(0, condition, 5);
    m_dbValue1 = value1;
    m_iUnit1 = Unit(unit1);
    m_iBasic1 = basic1;
    m_dbValue2 = value2;
    m_iUnit2 = Unit(unit2);
    m_iBasic2 = basic2;
    m_fZeroMinimum = zeroMinimum;
    {
        // The caller's match shows in its item ("0" is match 1, "1" match 0).
        const QSignalBlocker quiet(cbWidthTriggerMatch);
        cbWidthTriggerMatch->setCurrentIndex(match == 1 ? 0 : match == 0 ? 1 : 2);
    }
    // Changing the range may clamp what the boxes hold, which must not go out as user input.
    const QSignalBlocker quiet1(dsbWidth), quiet2(dsbWidth_2);
    dsbWidth->setSingleStep(basic1);
    dsbWidth_2->setSingleStep(basic2);
    label_2->setText(tr("Basic Unit : %1 ns").arg(basic1));
    // The previous maximum is passed in because a basic unit other than 1, 2 or 10 leaves it
    // unchanged.
    m_i64Max1 = MaximumFor(basic1, m_i64Max1);
    m_i64Max2 = MaximumFor(basic2, m_i64Max2);
    if (zeroMinimum) {
        dsbWidth->setRange(0, double(m_i64Max1));
        dsbWidth_2->setRange(0, double(m_i64Max2));
    } else {
        dsbWidth->setRange(basic1 * kToUnit[m_iUnit1], double(m_i64Max1));
        dsbWidth_2->setRange(basic2 * kToUnit[m_iUnit2], double(m_i64Max2));
    }
    label_3->setText(tr("Max Pulse Width : %1 s").arg(QStringLiteral("68")));
    updatePreview();
}

void TrigAdvSetting_Width::loadValues()
{
    {
        const QSignalBlocker quiet(cbWidthTriggerType);
        cbWidthTriggerType->setCurrentIndex(m_iCondition);
    }
    // Called directly because the change above was blocked, and an unchanged index would give no
    // signal anyway. It shows or hides the T2 row and sends the parameters once.
    on_cbWidthTriggerType_currentIndexChanged(m_iCondition);
    uint64_t total = 0;
    // Brings each value into its most readable unit, so 2500 ns is shown as 2.5 us. The total is
    // not needed here.
    Rescale(m_dbValue1, m_iUnit1, total, m_dbValue1, m_iUnit1);
    Rescale(m_dbValue2, m_iUnit2, total, m_dbValue2, m_iUnit2);
    // The range for the new units must be in place before setValue below, which would otherwise
    // clamp to the old one.
    setUnits(m_iUnit1, m_iUnit2);
    // Saved after rescaling, so each saved value belongs to its saved unit.
    savedCondition = m_iCondition;
    savedUnit1 = m_iUnit1;
    savedUnit2 = m_iUnit2;
    savedValue1 = m_dbValue1;
    savedValue2 = m_dbValue2;
    const QSignalBlocker quiet1(dsbWidth), quiet2(dsbWidth_2);
    dsbWidth->setValue(m_dbValue1);
    dsbWidth_2->setValue(m_dbValue2);
    // Needed again although setUnits has drawn already: at that point the boxes still held their
    // old numbers.
    updatePreview();
}

void TrigAdvSetting_Width::readValues()
{
    // The match is not read here, as its slot keeps m_iMatch current.
    m_iCondition = cbWidthTriggerType->currentIndex();
    // Replaces value and unit together. The box keeps its number while the button gets the new
    // unit, so 2500 ns leaves 2500 beside "us". Call this once when the entry is finished; another
    // call would read that as 2500 us.
    Rescale(dsbWidth->value(), m_iUnit1, m_u64Total1, m_dbValue1, m_iUnit1);
    Rescale(dsbWidth_2->value(), m_iUnit2, m_u64Total2, m_dbValue2, m_iUnit2);
    setUnits(m_iUnit1, m_iUnit2);
}

void TrigAdvSetting_Width::clampedResult(int &condition, double &value1, int &unit1, double &value2, int &unit2) const
{
    // Works on the stored members, so readValues should run first. The members themselves are not
    // changed by the limit.
    condition = m_iCondition;
    value1 = m_dbValue1;
    unit1 = m_iUnit1;
    value2 = m_dbValue2;
    unit2 = m_iUnit2;
    // Compared in ns so that the unit does not matter: 90 s and 90000 ms both become 68 with unit
    // 3, while exactly 68 s passes unchanged.
    if (value1 * kUnitFactor[Unit(unit1)] > kFinalMostNs) {
        value1 = 68;
        unit1 = 3;
    }
    if (value2 * kUnitFactor[Unit(unit2)] > kFinalMostNs) {
        value2 = 68;
        unit2 = 3;
    }
}

void TrigAdvSetting_Width::setConditionEnabled(bool enable, int index)
{
    // Index 6 is one past the last condition and addresses all six at once.
    const int first = index == 6 ? 0 : index, last = index == 6 ? 5 : index;
    // The combo box's standard item model keeps the item flags under Qt::UserRole - 1. The value
    // 33 is selectable (1) plus enabled (32), and 0 greys the item out. An item that is currently
    // chosen stays chosen.
    for (int i = first; i <= last && i < cbWidthTriggerType->count(); ++i)
        cbWidthTriggerType->setItemData(i, enable ? 33 : 0, Qt::UserRole - 1);
    updatePreview();
}

void TrigAdvSetting_Width::setUnits(int unit1, int unit2)
{
    // Changes the unit and the limits but does not convert the number in the box. Both rows are
    // always refreshed, so a caller changing one unit passes the other as it is.
    m_iUnit1 = Unit(unit1);
    m_iUnit2 = Unit(unit2);
    const QSignalBlocker quiet1(dsbWidth), quiet2(dsbWidth_2);
    pbUnit->setText(m_units[m_iUnit1]);
    ApplyRange(dsbWidth, m_iUnit1, m_iBasic1, m_i64Max1);
    pbUnit_2->setText(m_units[m_iUnit2]);
    ApplyRange(dsbWidth_2, m_iUnit2, m_iBasic2, m_i64Max2);
    updatePreview();
}

void TrigAdvSetting_Width::Emit()
{
    // Sends the members, not the widget contents. Each value goes out in the unit that follows it,
    // not in ns.
    emit sig_Update_Param(m_iTrigType, m_iMatch, m_iCondition, m_dbValue1, m_iUnit1, m_dbValue2, m_iUnit2);
}

void TrigAdvSetting_Width::on_btnOK_clicked()
{
    accept();
}

void TrigAdvSetting_Width::on_btnCancel_clicked()
{
    reject();
}

void TrigAdvSetting_Width::on_cbWidthTriggerType_currentIndexChanged(int index)
{
    m_iCondition = index;
    // Conditions 4 and 5 compare against two times. T1 gets its label only then, since a single
    // time needs no name.
    const bool two = index == 4 || index == 5;
    for (QWidget *w : std::initializer_list<QWidget *>{lbT1, lbT2, dsbWidth_2, pbUnit_2})
        w->setVisible(two);
    Emit();
    updatePreview();
}

void TrigAdvSetting_Width::on_cbWidthTriggerMatch_currentIndexChanged(int index)
{
    // The inverse of the mapping in setLimits: item "0" at index 0 is sent as match 1, and item
    // "1" as match 0.
    m_iMatch = index == 0 ? 1 : index == 1 ? 0 : 2;
    Emit();
    updatePreview();
}

namespace {

// The value kept at whole nanoseconds and at most 100 s, in its unit.
double LiveValue(double shown, int unit)
{
    // Works in ns and converts back: 1.2345 in us is 1234.5 ns, is cut to 1234 and returns 1.234.
    // An entry of 200 in s returns 100.
    const double factor = kUnitFactor[Unit(unit)];
    return std::min(std::trunc(shown * factor), kLiveMostNs) / factor;
}

} // namespace

void TrigAdvSetting_Width::on_dsbWidth_valueChanged(double arg1)
{
    // Only the stored value is limited. The box is not rewritten, which would disturb the user
    // while typing.
    m_dbValue1 = LiveValue(arg1, m_iUnit1);
    Emit();
    updatePreview();
}

void TrigAdvSetting_Width::on_dsbWidth_2_valueChanged(double arg1)
{
    m_dbValue2 = LiveValue(arg1, m_iUnit2);
    Emit();
    updatePreview();
}

void TrigAdvSetting_Width::on_pbUnit_clicked()
{
    // The number stays and the unit moves on, so 500 ns becomes 500 us. After s it wraps to ns,
    // where a fraction has no meaning, so 3.5 s becomes 3 ns before the new range is applied.
    if (++m_iUnit1 > 3) {
        m_iUnit1 = 0;
        m_dbValue1 = std::trunc(m_dbValue1);
        // Blocked because the value slot would emit as well; the single Emit below comes after the
        // unit and range are updated.
        const QSignalBlocker quiet(dsbWidth);
        dsbWidth->setValue(m_dbValue1);
    }
    setUnits(m_iUnit1, m_iUnit2);
    Emit();
    updatePreview();
}

void TrigAdvSetting_Width::on_pbUnit_2_clicked()
{
    // Same steps as for T1, applied to the second time alone; the first unit is passed on
    // unchanged.
    if (++m_iUnit2 > 3) {
        m_iUnit2 = 0;
        m_dbValue2 = std::trunc(m_dbValue2);
        const QSignalBlocker quiet(dsbWidth_2);
        dsbWidth_2->setValue(m_dbValue2);
    }
    setUnits(m_iUnit1, m_iUnit2);
    Emit();
    updatePreview();
}

void TrigAdvSetting_Width::on_pbDefault_clicked()
{
    m_iCondition = 0;
    {
        // With the slot blocked, the T2 row has to be hidden by hand below. In return the reset is
        // sent as one update rather than several. The match level is left as chosen.
        const QSignalBlocker quiet(cbWidthTriggerType);
        cbWidthTriggerType->setCurrentIndex(0);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{lbT1, lbT2, dsbWidth_2, pbUnit_2})
        w->setVisible(false);
    // The ns range has to be active before the start values are set, since it decides what they
    // are clamped to.
    setUnits(0, 0);
    // A wish rather than the final value: with a basic unit of 2 and no zero minimum, both 0 and 1
    // are raised to 2 by the range.
    const double start = m_iTrigType == 2 ? 1 : 0;
    {
        const QSignalBlocker quiet1(dsbWidth), quiet2(dsbWidth_2);
        dsbWidth->setValue(start);
        dsbWidth_2->setValue(start);
    }
    // The range minimum applies: the shown value is what the limit becomes.
    m_dbValue1 = dsbWidth->value();
    m_dbValue2 = dsbWidth_2->value();
    Emit();
    updatePreview();
}

void TrigAdvSetting_Width::resizeEvent(QResizeEvent *event)
{
    // The label does not scale its pixmap, so the picture is drawn anew for the new size.
    QDialog::resizeEvent(event);
    updatePreview();
}

void TrigAdvSetting_Width::updatePreview()
{
    // The floor covers calls made before the layout has sized the label, as from the constructor,
    // and leaves the drawing enough room.
    lbTrigPreview->setPixmap(drawPreview(std::max(lbTrigPreview->width(), 389), std::max(lbTrigPreview->height(), 75)));
}

QPixmap TrigAdvSetting_Width::drawPreview(int width, int height) const
{
    // Limits the time to 1 ns up to 100 s for the text, so an entry of 0 is shown as 1 ns.
    auto ns = [](double shown, int unit) {
        return std::clamp(std::trunc(shown * kUnitFactor[Unit(unit)]), 1.0, kLiveMostNs);
    };
    const double t1 = ns(dsbWidth->value(), m_iUnit1), t2 = ns(dsbWidth_2->value(), m_iUnit2);
    QPixmap picture(width, height);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::yellow, 1));
    // At the smallest size, 389 by 75, the pulse runs from x 38 to 350 between y 7 and 37, and the
    // marks below it from y 42 to 64.
    const int left = width / 10, right = width * 9 / 10, top = height / 10, middle = height / 2;
    // Item "0" draws a dip from the upper line; the other two items draw a raised pulse. Swapping
    // base and peak lets the same five lines serve both shapes.
    const bool low = cbWidthTriggerMatch->currentIndex() == 0;
    const int base = low ? top : middle, peak = low ? middle : top;
    painter.drawLine(5, base, left, base);
    painter.drawLine(left, base, left, peak);
    painter.drawLine(left, peak, right, peak);
    painter.drawLine(right, peak, right, base);
    painter.drawLine(right, base, width - 5, base);
    const int markTop = middle + 5, markBottom = middle + 5 + height * 3 / 10;
    painter.drawLine(left, markTop, left, markBottom);
    painter.drawLine(right, markTop, right, markBottom);
    const QFont small(QStringLiteral("Arial"), 9);
    painter.setFont(small);
    const QFontMetrics metrics(small);
    const QString level = QString::number(cbWidthTriggerMatch->currentIndex(), 16);
    painter.drawText(QRect(left, 0, right - left, peak == top ? top : middle - 2).adjusted(0, 0, 0, 0),
                     Qt::AlignHCenter | Qt::AlignBottom, level);
    const QString a = dso::FormatTimeValue(t1 * 1000, 3, false), b = dso::FormatTimeValue(t2 * 1000, 3, false);
    QString text;
    // The cases follow the item order set in BuildForm; the default covers item 0 and an empty
    // selection.
    switch (cbWidthTriggerType->currentIndex()) {
    case 1: text = QStringLiteral("Time > ") + a; break;
    case 2: text = QStringLiteral("Time = ") + a; break;
    case 3: text = QStringLiteral("Time != ") + a; break;
    case 4: text = a + QStringLiteral(" < Time < ") + b; break;
    case 5: text = QStringLiteral("(Time < ") + a + QStringLiteral(") OR (") + QStringLiteral("Time > ") + b + QStringLiteral(")"); break;
    default: text = QStringLiteral("Time <= ") + a; break;
    }
    const int arrowY = (markTop + markBottom) / 2;
    const int textWidth = metrics.horizontalAdvance(text);
    // Half the space beside the text, less 30 pixels. With 312 pixels between the marks, a text of
    // 100 leaves arrows of 76, and from 252 on nothing is left and they are skipped.
    const int arrow = (right - left - textWidth) / 2 - 30;
    if (arrow > 0) {
        // Outward arrows from the text to the marks.
        painter.drawLine(left, arrowY, left + arrow, arrowY);
        painter.drawLine(left, arrowY, left + 5, arrowY - 5);
        painter.drawLine(left, arrowY, left + 5, arrowY + 5);
        painter.drawLine(right - arrow, arrowY, right, arrowY);
        painter.drawLine(right, arrowY, right - 5, arrowY - 5);
        painter.drawLine(right, arrowY, right - 5, arrowY + 5);
    }
    // Centred in the same span the arrow length was computed from, so the gaps on both sides
    // match. The text is drawn even when the arrows are not.
    painter.drawText(QRect(left, markTop, right - left, markBottom - markTop), Qt::AlignCenter, text);
    return picture;
}
