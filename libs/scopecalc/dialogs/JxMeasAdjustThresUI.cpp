/*
 * Turns a threshold text such as "50%" or "1.25V" into a number and a unit for editing, and back
 * into text. The unit box drives the spin box: a change of unit replaces suffix, range, decimals,
 * value and step together. Each change of the spin box's value is caught as text in m_text, which
 * GetThresText returns. The constructor relies on these same slots for its starting state, so they
 * are connected before the incoming text is parsed.
 */
#include "libs/scopecalc/dialogs/JxMeasAdjustThresUI.h"

#include "libs/scopecalc/dialogs/DialogStyle.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

JxMeasAdjustThresUI::JxMeasAdjustThresUI(QFont font, QString text, QWidget *parent) : QDialog(parent), m_font(font)
{
    setObjectName(QStringLiteral("JxMeasAdjustThresUI"));
    resize(346, 73);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowIcon(QIcon(QStringLiteral(":/Pic/res/Edit_Btn.png")));
    setWindowTitle(tr("Threshold Settings"));
    setStyleSheet(DialogStyleSheet(DialogSheet::WithSpinBox));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(10, 5, 5, 5);
    auto *horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    lbTitle = new QLabel(tr("Threshold Value: "), this);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    lbTitle->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    spValue = new QDoubleSpinBox(this);
    spValue->setObjectName(QStringLiteral("spValue"));
    spValue->setLocale(QLocale::c()); // the returned text is parsed as a C-locale number
    spValue->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    spValue->setMinimumSize(20, 20);
    spValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spValue->setDecimals(0);
    spValue->setRange(1, 99);
    spValue->setSuffix(QStringLiteral("%"));
    label = new QLabel(tr("Unit: "), this);
    label->setObjectName(QStringLiteral("label"));
    cbUnit = new QComboBox(this);
    cbUnit->setObjectName(QStringLiteral("cbUnit"));
    cbUnit->setMinimumSize(20, 23);
    cbUnit->addItem(QStringLiteral("%"));
    cbUnit->addItem(QStringLiteral("V"));
    horizontalLayout_3->addWidget(lbTitle);
    horizontalLayout_3->addWidget(spValue);
    horizontalLayout_3->addWidget(label);
    horizontalLayout_3->addWidget(cbUnit);
    horizontalLayout_3->setStretch(0, 1);
    verticalLayout_2->addLayout(horizontalLayout_3);
    verticalLayout_2->addItem(new QSpacerItem(12, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnOK = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")), tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setMinimumWidth(80);
    btnCancel = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")), tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setMinimumWidth(80);
    horizontalLayout_2->addWidget(btnOK);
    horizontalLayout_2->addWidget(btnCancel);
    verticalLayout_2->addLayout(horizontalLayout_2);
    verticalLayout->addLayout(verticalLayout_2);
    // Slots are bound by object name, so a renamed widget loses its slot without a compile error.
    // The call comes after the addItem calls, because the first item moves the index to 0 and
    // would run the unit slot, and before the parsing below, which needs that slot.
    QMetaObject::connectSlotsByName(this);

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // A text with neither unit leaves 0.0 here, which the spin box clamps to the percent minimum
    // of 1.
    double value = 0.0;
    if (text.endsWith(QLatin1Char('%'))) {
        text.remove(QLatin1Char(' '));
        text.remove(QLatin1Char('%'));
        // The index is 0 already, so no signal fires and the percent setup made above stays in
        // force.
        cbUnit->setCurrentIndex(0);
        value = text.toDouble();
    }
    if (text.endsWith(QLatin1Char('V'))) {
        text.remove(QLatin1Char(' '));
        text.remove(QLatin1Char('V'));
        // This runs the unit slot at once, which opens the volt range with three decimals and puts
        // in 1.6; setValue below then replaces that. For "0.25 V" the box goes from 1.6 to 0.25,
        // where the percent range would have clamped it to 1.
        cbUnit->setCurrentIndex(1);
        value = text.toDouble();
    }
    spValue->setValue(value);

    for (QWidget *w : {static_cast<QWidget *>(lbTitle), static_cast<QWidget *>(spValue),
                       static_cast<QWidget *>(btnOK), static_cast<QWidget *>(btnCancel)})
        w->setFont(m_font);
}

void JxMeasAdjustThresUI::on_btnOK_clicked()
{
    accept();
}

void JxMeasAdjustThresUI::on_btnCancel_clicked()
{
    reject();
}

// The number is not converted between units: a switch starts again from a default, 1.6 for volts
// or 50 for percent.
void JxMeasAdjustThresUI::on_cbUnit_currentIndexChanged(int index)
{
    if (index == 1) {
        spValue->setSuffix(QStringLiteral("V"));
        spValue->setRange(-1000000, 1000000);
        // Decimals are raised before the value is set because the spin box rounds to them: with 0
        // decimals, 1.6 would become 2.
        spValue->setDecimals(3);
        spValue->setValue(1.6);
        spValue->setSingleStep(0.5);
    } else if (index == 0) {
        spValue->setSuffix(QStringLiteral("%"));
        spValue->setRange(1, 99);
        spValue->setDecimals(0);
        spValue->setValue(50);
        spValue->setSingleStep(1);
    }
}

void JxMeasAdjustThresUI::on_spValue_valueChanged(double)
{
    // text() includes the suffix, as in "50%" or "1.600V". That is why the unit slot sets the
    // suffix before the value.
    m_text = spValue->text();
}
