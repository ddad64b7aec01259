/*
 * Builds widgets shared by several dialogs and turns their text into numbers or labels. The group
 * builders follow one path: create a group box as a child of the dialog, fill it through its own
 * layout, append it to the caller's column and hand back pointers. Qt's parent tree owns the
 * widgets, so callers must not delete them or use them after the dialog is gone. No signals are
 * connected here; a caller wires the controls itself, by pointer or by object name.
 */
#include "core/triggers/protocol/kit/FormGroups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace jx::triggers::kit {

// Stores each new box through its row's box pointer, so every row must point at a live member,
// whose old value is overwritten.
QGroupBox *AddCheckGroup(QWidget *dialog, QVBoxLayout *column, const QString &title, const char *objectName,
                         std::initializer_list<CheckRow> rows, CheckGroupShape shape)
{
    auto *group = new QGroupBox(title, dialog);
    group->setObjectName(QLatin1String(objectName));
    // setFont copies the font, so the caller's QFont need not outlive this call.
    if (shape.font)
        group->setFont(*shape.font);
    QGridLayout *grid = nullptr;
    // Exactly one of the two layouts is created; the other pointer stays null and steers the loop
    // below.
    QVBoxLayout *list = nullptr;
    if (shape.columns > 1)
        grid = new QGridLayout(group);
    else
        list = new QVBoxLayout(group);
    // A spacing of 0 is a real setting that packs the boxes tightly; only a negative value keeps
    // the style's.
    if (shape.spacing >= 0)
        group->layout()->setSpacing(shape.spacing);
    int at = 0;
    // The text is looked up through the meta-object of the dialog's actual class, which is what
    // selects that family's translation context.
    for (const CheckRow &row : rows) {
        *row.box = new QCheckBox(dialog->metaObject()->tr(row.text, nullptr), group);
        (*row.box)->setObjectName(QLatin1String(row.name));
        // With 3 columns, box 4 goes to row 4 / 3 = 1, column 4 % 3 = 1.
        if (grid)
            grid->addWidget(*row.box, at / shape.columns, at % shape.columns);
        else
            list->addWidget(*row.box);
        ++at;
    }
    column->addWidget(group);
    return group;
}

QGroupBox *AddSimpleTriggerGroup(QWidget *dialog, QVBoxLayout *column, const QString &title,
                                 std::initializer_list<CheckRow> rows, CheckGroupShape shape)
{
    QGroupBox *group = AddCheckGroup(dialog, column, title, "gbSimpleTrig", rows, shape);
    group->setCheckable(false);
    return group;
}

// The entry gets no validator, so its reader must cope with text that is no number, as
// TruncatedRate does.
DataRateGroup AddDataRateGroup(QWidget *dialog, QVBoxLayout *column, const QString &title, const QString &unit,
                               const QString &defaultText)
{
    DataRateGroup rate;
    rate.group = new QGroupBox(title, dialog);
    rate.group->setObjectName(QStringLiteral("groupBox"));
    auto *row = new QHBoxLayout(rate.group);
    rate.edit = new QLineEdit(defaultText, rate.group);
    rate.edit->setObjectName(QStringLiteral("leDatRate"));
    rate.edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rate.unit = new QLabel(unit, rate.group);
    rate.unit->setObjectName(QStringLiteral("label"));
    rate.unit->setAlignment(Qt::AlignCenter);
    row->addWidget(rate.edit);
    row->addWidget(rate.unit);
    column->addWidget(rate.group);
    return rate;
}

SerialLineGroup AddSerialLineGroup(QWidget *dialog, QVBoxLayout *column, const SerialLineTexts &texts,
                                   const QFont *font)
{
    SerialLineGroup line;
    line.group = new QGroupBox(texts.title, dialog);
    line.group->setObjectName(QStringLiteral("groupBox_3"));
    if (font)
        line.group->setFont(*font);
    auto *ports = new QVBoxLayout(line.group);
    // Both buttons are children of the same group box, which makes Qt keep them mutually
    // exclusive.
    line.port = new QRadioButton(texts.port, line.group);
    line.port->setObjectName(QStringLiteral("raUART_Port"));
    line.laPort = new QRadioButton(texts.laPort, line.group);
    line.laPort->setObjectName(QLatin1String(texts.laPortName));
    ports->addWidget(line.port);
    ports->addWidget(line.laPort);
    // This layout starts without a parent; addLayout on ports below takes ownership of it.
    auto *indented = new QVBoxLayout;
    indented->setContentsMargins(20, 0, 0, 0);
    line.input = new QComboBox(line.group);
    line.input->setObjectName(QStringLiteral("cbChInput"));
    indented->addWidget(line.input);
    // The label and box parameters are references to pointers, so a call fills the fields of line
    // directly. The row layout is returned so that a caller can append another widget to it later.
    const auto addRow = [&](QLabel *&label, QSpinBox *&box, const QString &text, const char *name,
                            const char *boxName) {
        auto *row = new QHBoxLayout;
        label = new QLabel(text, line.group);
        label->setObjectName(QLatin1String(name));
        box = new QSpinBox(line.group);
        box->setObjectName(QLatin1String(boxName));
        row->addWidget(label);
        row->addWidget(box);
        indented->addLayout(row);
        return row;
    };
    line.txRow = addRow(line.lbTx, line.spTx, texts.tx, "lbTx", "spTx");
    line.rxRow = addRow(line.lbRx, line.spRx, texts.rx, "lbRx", "spRx");
    ports->addLayout(indented);
    column->addWidget(line.group);
    return line;
}

// With scale 1000, "1.5" gives 1500; with scale 1, "2.7" gives 2 and "0.4" gives 0.
uint32_t TruncatedRate(const QString &text, double scale)
{
    bool ok = false;
    const double rate = text.trimmed().toDouble(&ok) * scale;
    // Written as a negated comparison so that NaN, which fails every comparison, also gives 0.
    if (!ok || !(rate > 0))
        return 0;
    // Converting a double beyond the range of uint32_t is undefined behaviour, so the limit must
    // be applied before the cast.
    if (rate >= double(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return uint32_t(std::trunc(rate));
}

// Appends to what the box already holds; in an empty box, index 6 is 9600.
void AddStandardBaudRates(QComboBox *box)
{
    for (const char *rate : {"110", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200",
                             "230400", "460800", "921600"})
        box->addItem(QString::fromLatin1(rate));
}

// An offset of 8 numbers the labels 8, 9, 10 and 11. They are renumbered even while hidden.
// Nothing here follows the offset box, so this must be called again after its value changes.
void ShowDataOffset(QLabel *const (&positions)[4], QSpinBox *offset, QLabel *label, QLabel *unit, bool fixed)
{
    for (int i = 0; i < 4; ++i) {
        positions[i]->setText(QString::number(offset->value() + i));
        positions[i]->setVisible(fixed);
    }
    label->setEnabled(fixed);
    offset->setEnabled(fixed);
    unit->setEnabled(fixed);
}

} // namespace jx::triggers::kit
