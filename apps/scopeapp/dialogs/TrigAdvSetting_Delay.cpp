/*
 * Runs a small modal dialog around one spin box whose number, together with a unit index, forms a
 * time, or a bare count once configured so. A caller stores a value and its unit, calls loadValue
 * to show it in ns, and calls readValue at the end for the whole total and a rescaled value and
 * unit. In between, changes of the number go out through sig_Update_TrigCount. configureEventCount
 * has to run before loadValue, which reads the minimum flag it clears.
 */
#include "apps/scopeapp/dialogs/TrigAdvSetting_Delay.h"

#include "apps/scopeapp/dialogs/UserFont.h"
#include "libs/scopecalc/dialogs/JxInputDialog.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

#include <cmath>

namespace {

constexpr double kUnitFactor[4] = {1, 1000, 1000000, 1000000000};
constexpr double kMostTime = 50000000000.0;

QPushButton *DialogButton(QWidget *parent, const char *name, const QString &text, const char *icon)
{
    auto *b = new QPushButton(QIcon(QLatin1String(icon)), text, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(80);
    // Push buttons in a QDialog are autoDefault unless told otherwise, so Enter in the spin box
    // could press one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TrigAdvSetting_Delay::TrigAdvSetting_Delay(QWidget *parent)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      m_units{QStringLiteral("ns"), QStringLiteral("us"), QStringLiteral("ms"), QStringLiteral("s")}
{
    BuildForm();
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/Edit_Btn.png")));
    setStyleSheet(dso::InputDialogStyleSheet());
    const QFont font = UserFont(-1);
    for (QWidget *w : std::initializer_list<QWidget *>{lbMain, dsbTime, pbUnit, lbNote, pbReset, btnOK, btnCancel})
        w->setFont(font);
    // Connected after BuildForm, so setting up the spin box there sends nothing.
    connect(btnOK, &QPushButton::clicked, this, &TrigAdvSetting_Delay::on_btnOK_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &TrigAdvSetting_Delay::on_btnCancel_clicked);
    connect(pbReset, &QPushButton::clicked, this, &TrigAdvSetting_Delay::on_pbReset_clicked);
    connect(pbUnit, &QPushButton::clicked, this, &TrigAdvSetting_Delay::on_pbUnit_clicked);
    connect(dsbTime, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &TrigAdvSetting_Delay::on_dsbTime_valueChanged);
}

void TrigAdvSetting_Delay::BuildForm()
{
    setObjectName(QStringLiteral("TrigAdvSetting_Delay"));
    resize(476, 130);
    setWindowTitle(tr("Event Count"));
    setFont(QFont(QStringLiteral("Arial"), 10));
    auto *gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(8);
    gridLayout->setContentsMargins(16, 12, 16, 12);
    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    lbMain = new QLabel(tr("Delay Time:"), this);
    lbMain->setObjectName(QStringLiteral("lbMain"));
    horizontalLayout->addWidget(lbMain);
    dsbTime = new QDoubleSpinBox(this);
    dsbTime->setObjectName(QStringLiteral("dsbTime"));
    dsbTime->setDecimals(0);
    // Holds until loadValue sets the range up to 50 s in ns.
    dsbTime->setMaximum(5000000000.0);
    dsbTime->setSingleStep(2);
    horizontalLayout->addWidget(dsbTime, 1);
    pbUnit = new QPushButton(QStringLiteral("ns"), this);
    pbUnit->setObjectName(QStringLiteral("pbUnit"));
    pbUnit->setAutoDefault(false);
    horizontalLayout->addWidget(pbUnit);
    gridLayout->addLayout(horizontalLayout, 0, 0);
    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    lbNote = new QLabel(tr("The Max. Delay : 50 S"), this);
    lbNote->setObjectName(QStringLiteral("lbNote"));
    horizontalLayout_2->addWidget(lbNote);
    gridLayout->addLayout(horizontalLayout_2, 1, 0);
    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    auto *horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    pbReset = DialogButton(this, "pbReset", tr("Reset"), ":/Pic/res/BtnDefault.png");
    horizontalLayout_3->addWidget(pbReset);
    horizontalLayout_3->addStretch(1);
    btnOK = DialogButton(this, "btnOK", tr("OK"), ":/Pic/res/BtnOK.png");
    horizontalLayout_3->addWidget(btnOK);
    btnCancel = DialogButton(this, "btnCancel", tr("Cancel"), ":/Pic/res/BtnCancel.png");
    horizontalLayout_3->addWidget(btnCancel);
    gridLayout->addLayout(horizontalLayout_3, 3, 0);
}

// With the unit button hidden the unit stays at index 0, so total is the plain count after
// readValue. Take the count from total: for 1024 the rescaling leaves shownValue at 1.024 and
// unitIndex at 1.
void TrigAdvSetting_Delay::configureEventCount()
{
    lbMain->setText(tr("Event Count:"));
    dsbTime->setSingleStep(1);
    lbNote->setText(tr("The Max. Event Count is 1024."));
    pbUnit->hide();
    minimumFlag = false;
}

void TrigAdvSetting_Delay::loadValue()
{
    // Converts to ns in place: 1.5 with unit 1 becomes 1500. The factor needs the old unit, so
    // unitIndex is reset only at the end.
    shownValue *= kUnitFactor[qBound(0, unitIndex, 3)];
    valueBefore = shownValue;
    const QSignalBlocker quiet(dsbTime);
    // The range comes before the value, because setValue clamps to the range in force. The blocker
    // keeps both steps from being sent as an edit.
    dsbTime->setRange(minimumFlag ? 2 : 0, kMostTime);
    dsbTime->setValue(shownValue);
    unitIndex = 0;
    pbUnit->setText(m_units[0]);
}

void TrigAdvSetting_Delay::readValue()
{
    // The integer total is built first and the shown pair derived from it: 2500 with unit 1 gives
    // total 2500000, then 2.5 with unit 2. The spin box and button keep their old contents, so a
    // second call would apply the new unit to the old number.
    const double spin = dsbTime->value();
    total = spin > 0 ? uint64_t(spin) : 0;
    for (int i = 0; i < qBound(0, unitIndex, 3); ++i)
        total *= 1000;
    double value = double(total);
    int unit = 0;
    while (value >= 1000 && unit < 3) {
        value /= 1000;
        ++unit;
    }
    shownValue = value;
    unitIndex = unit;
}

void TrigAdvSetting_Delay::on_btnOK_clicked()
{
    accept();
}

void TrigAdvSetting_Delay::on_btnCancel_clicked()
{
    reject();
}

void TrigAdvSetting_Delay::on_pbReset_clicked()
{
    unitIndex = 0;
    pbUnit->setText(m_units[0]);
    {
        // Blocked so that the emit below is the one signal sent, even if the box already shows 1.
        const QSignalBlocker quiet(dsbTime);
        dsbTime->setValue(1);
    }
    emit sig_Update_TrigCount(1);
}

void TrigAdvSetting_Delay::on_pbUnit_clicked()
{
    // The number stays as it is, so 500 ns turns into 500 us; after s the unit wraps to ns.
    unitIndex = (unitIndex + 1) % 4;
    pbUnit->setText(m_units[unitIndex]);
}

void TrigAdvSetting_Delay::on_dsbTime_valueChanged(double arg1)
{
    // Sends the number as shown, not scaled to ns; its unit is in unitIndex.
    emit sig_Update_TrigCount(arg1);
}
