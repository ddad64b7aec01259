/*
 * Lets the user set one or two measurement levels, with the button texts as the working state. The
 * constructor writes the given levels onto the buttons; a menu choice goes through
 * PresetTriggered, which replaces the text with a preset or with checked input from
 * ZUV_ThresInputDlg. On OK, on_btnOKCancel_accepted has ParseLevel turn the texts back into
 * numbers and units, which GetThresholds hands out. The input dialog checks its text at each
 * change and enables its own OK button for valid text.
 */
#include "apps/mixscope/logicanalyser/capture/dialogs/ZUV_MeasThresDlg.h"

#include "core/seams/ModalDialogs.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Removes spaces at any position, so "1.25 V" becomes "1.25V"; tabs stay.
QString withoutBlanks(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

// The number before a unit, C locale, sign and exponent allowed.
bool parseNumber(const QString &text, double &value)
{
    bool ok = false;
    value = QLocale::c().toDouble(text, &ok);
    return ok;
}

void applyFonts(QWidget *dialog)
{
    QFont arial = dialog->font();
    arial.setFamily(QStringLiteral("Arial"));
    dialog->setFont(arial);
}

// CustomizeWindowHint drops the default title bar buttons and leaves the bare title.
const Qt::WindowFlags kTitleOnly = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
// The position in this list is the number stored in the menu action, so BuildPresetMenu and
// PresetTriggered depend on its order and length; 5 is taken by Customized.
const char *const kPresets[] = {"90%", "80%", "50%", "20%", "10%"};

} // namespace

// A fraction is shown as a percentage, 0.5 as 50%. Three significant digits turn 1.234 V into
// 1.23V and 1234 mV into 1.23e+03mV, an exponent form that parseNumber can read back.
QString MeasThresLevelText(double value, int32_t unit)
{
    switch (unit) {
    case kMeasThresFraction:
        return QString::number(value * 100.0, 'g', 3) + QLatin1Char('%');
    case kMeasThresVolts:
        return QString::number(value, 'g', 3) + QLatin1Char('V');
    case kMeasThresMillivolts:
        return QString::number(value, 'g', 3) + QStringLiteral("mV");
    default:
        return QString();
    }
}

// ---- ZUV_MeasThresDlg --------------------------------------------------------------------------

ZUV_MeasThresDlg::ZUV_MeasThresDlg(uint8_t mode, double valueA, int32_t unitA, double valueB, int32_t unitB,
                                   QWidget *parent)
    : QDialog(parent, kTitleOnly)
{
    setObjectName(QStringLiteral("ZUV_MeasThresDlg"));
    resize(400, 109);
    applyFonts(this);
    setWindowTitle(tr("Threshold Settings"));
    auto *layout = new QVBoxLayout(this);
    auto *groups = new QHBoxLayout;
    // Builds one source box and stores its widgets in the members passed by reference; label and
    // button are children of the box.
    const auto group = [&](QGroupBox *&box, const char *boxName, QLabel *&label, const char *labelName,
                           QToolButton *&button, const char *buttonName, const QString &title) {
        box = new QGroupBox(title, this);
        box->setObjectName(QLatin1String(boxName));
        auto *row = new QHBoxLayout(box);
        label = new QLabel(tr("Threshold:"), box);
        label->setObjectName(QLatin1String(labelName));
        button = new QToolButton(box);
        button->setObjectName(QLatin1String(buttonName));
        button->setText(QStringLiteral("..."));
        button->setPopupMode(QToolButton::InstantPopup);
        row->addWidget(label);
        row->addWidget(button, 1);
        groups->addWidget(box);
    };
    group(gbSourceA, "gbSourceA", lbThresA, "lbThresA", btnThresA, "btnThresA", tr("Source A"));
    group(gbSourceB, "gbSourceB", lbThresB, "lbThresB", btnThresB, "btnThresB", tr("Source B"));
    layout->addLayout(groups);
    btnOKCancel = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    btnOKCancel->setObjectName(QStringLiteral("btnOKCancel"));
    layout->addWidget(btnOKCancel);
    connect(btnOKCancel, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(btnOKCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Finds the two on_btnOKCancel slots through the object name, which must be set by now.
    QMetaObject::connectSlotsByName(this);

    m_mode = mode;
    m_valueA = valueA;
    m_unitA = unitA;
    m_valueB = valueB;
    m_unitB = unitB;
    // In mode 0 both boxes belong to source A, and the B fields carry its low level. A mode above
    // 2 shows neither box, and GetThresholds returns false for it.
    switch (mode) {
    case 0:
        gbSourceA->setTitle(tr("Source A High:"));
        gbSourceB->setTitle(tr("Source A Low:"));
        m_shownA = m_shownB = true;
        break;
    case 1:
        gbSourceA->setTitle(tr("Source A:"));
        m_shownA = true;
        break;
    case 2:
        gbSourceA->setTitle(tr("Source A:"));
        gbSourceB->setTitle(tr("Source B:"));
        m_shownA = m_shownB = true;
        break;
    default:
        break;
    }
    // A source that is not shown gets no menu, and OK leaves its value as it was given.
    if (m_shownA) {
        m_menuA = BuildPresetMenu(btnThresA);
        btnThresA->setText(MeasThresLevelText(m_valueA, m_unitA));
        connect(m_menuA, &QMenu::triggered, this, &ZUV_MeasThresDlg::on_StdThresMenuTriggered_A);
    }
    if (m_shownB) {
        m_menuB = BuildPresetMenu(btnThresB);
        btnThresB->setText(MeasThresLevelText(m_valueB, m_unitB));
        connect(m_menuB, &QMenu::triggered, this, &ZUV_MeasThresDlg::on_StdThresMenuTriggered_B);
    }
    gbSourceA->setVisible(m_shownA);
    gbSourceB->setVisible(m_shownB);
}

QMenu *ZUV_MeasThresDlg::BuildPresetMenu(QToolButton *button)
{
    // setMenu does not pass ownership to the button; as the parent, the button deletes the menu
    // with itself.
    auto *menu = new QMenu(button);
    for (int i = 0; i < 5; ++i)
        menu->addAction(QLatin1String(kPresets[i]))->setData(i);
    menu->addAction(QStringLiteral("Customized"))->setData(5);
    button->setMenu(menu);
    return menu;
}

// All four outputs are cleared first, so they are defined even when the result is false; mode 1
// leaves B at 0 with unit 0.
bool ZUV_MeasThresDlg::GetThresholds(double &valueA, int32_t &unitA, double &valueB, int32_t &unitB) const
{
    valueA = valueB = 0.0;
    unitA = unitB = 0;
    if (m_mode > 2)
        return false;
    valueA = m_valueA;
    unitA = m_unitA;
    if (m_mode != 1) {
        valueB = m_valueB;
        unitB = m_unitB;
    }
    return true;
}

void ZUV_MeasThresDlg::on_StdThresMenuTriggered_A(QAction *pAction)
{
    PresetTriggered(btnThresA, pAction);
}

void ZUV_MeasThresDlg::on_StdThresMenuTriggered_B(QAction *pAction)
{
    PresetTriggered(btnThresB, pAction);
}

// Changes just the button text. The stored levels follow on OK, so Cancel keeps the initial ones.
void ZUV_MeasThresDlg::PresetTriggered(QToolButton *button, QAction *action)
{
    if (!action || action->data().type() != QVariant::Int)
        return;
    const int choice = action->data().toInt();
    if (choice >= 0 && choice <= 4) {
        button->setText(QLatin1String(kPresets[choice]));
        return;
    }
    if (choice != 5)
        return;
    // Starts from the present text, so after a cancelled input that text goes through the same
    // checks.
    QString text = button->text();
    {
        ZUV_ThresInputDlg input(button->text());
        if (modalDialogs().execDialog(input) == QDialog::Accepted)
            text = input.GetValueText();
    }
    text = withoutBlanks(text);
    if (text.isEmpty())
        return;

    bool passed = false;
    // Tested before V, because mV ends in the same letter. Millivolts allow no decimal point, so
    // 1250mV passes and 12.5mV is refused; volts and percentages allow one, and a percentage must
    // not exceed 100.
    if (text.endsWith(QStringLiteral("mV"), Qt::CaseInsensitive)) {
        passed = !text.left(text.size() - 2).contains(QLatin1Char('.'));
    } else if (text.endsWith(QLatin1Char('V'), Qt::CaseInsensitive)) {
        passed = text.left(text.size() - 1).count(QLatin1Char('.')) <= 1;
    } else if (text.endsWith(QLatin1Char('%'))) {
        const QString number = text.left(text.size() - 1);
        double v = 0.0;
        parseNumber(number, v);
        passed = number.count(QLatin1Char('.')) <= 1 && v <= 100.0;
    }
    if (passed) {
        button->setText(text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, tr("Error"), tr("Input Threshold is Invalid") + QStringLiteral("!!"),
                    QMessageBox::Ok, this);
    modalDialogs().execMessageBox(box);
}

// Turns "50%" into the fraction 0.5 and "1250mV" into 1.25 with the unit volts, so the millivolt
// code is not produced here. A known unit behind an unreadable number gives 0.0, while text
// without a known unit leaves value and unit untouched.
void ZUV_MeasThresDlg::ParseLevel(const QString &text, double &value, int32_t &unit)
{
    double v = 0.0;
    if (text.endsWith(QLatin1Char('%'))) {
        unit = kMeasThresFraction;
        value = parseNumber(text.left(text.size() - 1), v) ? v / 100.0 : 0.0;
    } else if (text.endsWith(QStringLiteral("mV"), Qt::CaseInsensitive)) {
        unit = kMeasThresVolts;
        value = parseNumber(text.left(text.size() - 2), v) ? v / 1000.0 : 0.0;
    } else if (text.endsWith(QLatin1Char('V'), Qt::CaseInsensitive)) {
        unit = kMeasThresVolts;
        value = parseNumber(text.left(text.size() - 1), v) ? v : 0.0;
    }
}

// Reads back the levels that are shown. An untouched level passes through its text as well, so
// 1.234 V comes back as 1.23 V.
void ZUV_MeasThresDlg::on_btnOKCancel_accepted()
{
    if (m_shownA)
        ParseLevel(btnThresA->text(), m_valueA, m_unitA);
    if (m_shownB)
        ParseLevel(btnThresB->text(), m_valueB, m_unitB);
    accept();
}

void ZUV_MeasThresDlg::on_btnOKCancel_rejected()
{
    reject();
}

// ---- ZUV_ThresInputDlg -------------------------------------------------------------------------

ZUV_ThresInputDlg::ZUV_ThresInputDlg(const QString &initialText, QWidget *parent) : QDialog(parent, kTitleOnly)
{
    setObjectName(QStringLiteral("ZUV_ThresInputDlg"));
    resize(400, 162);
    applyFonts(this);
    setWindowTitle(tr("Threshold Voltage"));
    auto *layout = new QVBoxLayout(this);
    const auto text = [&](const char *name, const QString &s, int indent) {
        auto *l = new QLabel(s, this);
        l->setObjectName(QLatin1String(name));
        if (indent) {
            auto *row = new QHBoxLayout;
            row->setContentsMargins(indent, 0, 0, 0);
            row->addWidget(l);
            layout->addLayout(row);
        } else {
            layout->addWidget(l);
        }
    };
    text("label_2", tr("Support Format:"), 0);
    text("label_3", tr("Percentage: 1~99% (Ex: 10%, 90%)"), 20);
    text("label_5", tr("Voltage:  +50V ~ -50V (Ex: 1V, 1.25V)"), 20);
    auto *valueRow = new QHBoxLayout;
    auto *label = new QLabel(tr("Value:"), this);
    label->setObjectName(QStringLiteral("label"));
    edValue = new QLineEdit(this);
    edValue->setObjectName(QStringLiteral("edValue"));
    valueRow->addWidget(label, 1);
    valueRow->addWidget(edValue, 2);
    valueRow->addStretch(5);
    layout->addLayout(valueRow);
    auto *buttons = new QHBoxLayout;
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // Must precede the setText below, so that the initial text already reaches
    // on_edValue_textChanged, and follow the creation of btnOK, which that slot uses.
    QMetaObject::connectSlotsByName(this);

    // This value remains if the initial text has no known unit, as the slot then leaves
    // m_valueText alone.
    m_valueText = withoutBlanks(initialText);
    edValue->setText(initialText);
    // An unchanged text raises no change signal; the check runs once all the same.
    if (initialText.isEmpty())
        on_edValue_textChanged(initialText);
}

// m_valueText follows any text that ends in a known unit, valid or not. The OK button is enabled
// for valid text alone, so accepting through it returns exactly the text that was checked.
void ZUV_ThresInputDlg::on_edValue_textChanged(const QString &arg1)
{
    const QString text = withoutBlanks(arg1);
    bool valid = false;
    double v = 0.0;
    if (text.endsWith(QLatin1Char('%'))) {
        m_valueText = text;
        // Both limits are exclusive: 0% and 100% are refused, 0.5% passes.
        valid = parseNumber(text.left(text.size() - 1), v) && v > 0.0 && v < 100.0;
    } else if (text.endsWith(QStringLiteral("mV"), Qt::CaseInsensitive)) {
        m_valueText = text;
        valid = parseNumber(text.left(text.size() - 2), v);
    } else if (text.endsWith(QLatin1Char('V'), Qt::CaseInsensitive)) {
        m_valueText = text;
        valid = parseNumber(text.left(text.size() - 1), v);
    }
    edValue->setStyleSheet(valid ? QStringLiteral("color: black;") : QStringLiteral("color: red;"));
    btnOK->setEnabled(valid);
}

void ZUV_ThresInputDlg::on_btnOK_clicked()
{
    accept();
}

void ZUV_ThresInputDlg::on_btnCancel_clicked()
{
    reject();
}
