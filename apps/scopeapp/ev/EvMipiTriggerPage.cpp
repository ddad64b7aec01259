/*
 * Builds the widgets of a trigger form from a Shape and its Texts, and keeps the error state of
 * the form's entries. EvMipiTriggerForm::build creates the command type, address, register and
 * data entries; EvMipiTriggerPage works on them through m_form. The checker reports each entry's
 * state to on_EditValueErr, which keeps one bit per entry in m_errorBits and passes the whole set
 * on with sig_Valid.
 */
#include "apps/scopeapp/ev/EvMipiTriggerPage.h"

#include "core/triggers/clause/cEditValueChecker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// A null name leaves the layout unnamed, so a Shape may omit it.
void nameLayout(QLayout *layout, const char *name)
{
    if (name)
        layout->setObjectName(QLatin1String(name));
}

// A row widget of the column whose horizontal layout has no margins.
std::pair<QWidget *, QHBoxLayout *> formRow(QWidget *parent, QVBoxLayout *column, const char *name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    column->addWidget(w);
    return {w, h};
}

} // namespace

void EvMipiTriggerForm::build(QWidget *page, const Shape &shape, const Texts &texts)
{
    auto *top = EVFormTop(page, shape.objectName, shape.width, shape.height, texts.form);
    auto *sequence = new QGroupBox(texts.sequence, page);
    sequence->setObjectName(QStringLiteral("groupBox"));
    auto *rows = new QVBoxLayout(sequence);
    nameLayout(rows, shape.sequenceLayout);
    auto type = formRow(sequence, rows, "wdCmdType");
    type.second->addWidget(EVNamedLabel(type.first, "lbCmdType", texts.type));
    cbCmdType = new QComboBox(type.first);
    cbCmdType->setObjectName(QStringLiteral("cbCmdType"));
    cbCmdType->setMinimumWidth(140);
    if (shape.fixedTypeHeight)
        cbCmdType->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    type.second->addWidget(cbCmdType);
    type.second->addStretch();
    // Creates one labelled entry row and hands its three widgets back through the reference
    // parameters, so the form's members can be reached later. Call order sets the order on screen:
    // the slave address, then both registers.
    const auto patternRow = [&](const char *row, const char *label, const QString &text, const char *edit,
                                QWidget *&rowOut, QLabel *&labelOut, QLineEdit *&editOut) {
        auto r = formRow(sequence, rows, row);
        rowOut = r.first;
        labelOut = EVNamedLabel(r.first, label, text);
        editOut = EVNamedPatternEdit(r.first, edit);
        r.second->addWidget(labelOut);
        r.second->addWidget(editOut);
        r.second->addStretch();
    };
    patternRow("wdSlaveAddr", "lbSlaveAddr", texts.slave, "leSlaveAddr", wdSlaveAddr, lbSlaveAddr, leSlaveAddr);
    for (int k = 0; k < 2; ++k)
        patternRow(shape.registers[k].row, shape.registers[k].label, texts.registers[k], shape.registers[k].edit,
                   wdRegister[k], lbRegister[k], leRegister[k]);
    top->addWidget(sequence);

    auto *dataBox = new QGroupBox(texts.data, page);
    dataBox->setObjectName(QStringLiteral("groupBox_2"));
    auto *column = new QVBoxLayout(dataBox);
    nameLayout(column, shape.dataLayout);
    raAnyOffset = new QRadioButton(texts.anyOffset, dataBox);
    raAnyOffset->setObjectName(QStringLiteral("raAnyOffset"));
    column->addWidget(raAnyOffset);
    // With a row name in the shape, the fixed-offset widgets get a row widget of their own as
    // parent; without one they sit directly in the data box.
    QWidget *fixedParent = dataBox;
    QHBoxLayout *fixed = nullptr;
    if (shape.fixedOffsetRow) {
        auto r = formRow(dataBox, column, shape.fixedOffsetRow);
        wdFixedOffset = fixedParent = r.first;
        fixed = r.second;
    } else {
        fixed = new QHBoxLayout;
    }
    raFixedOffset = new QRadioButton(texts.fixedOffset, fixedParent);
    raFixedOffset->setObjectName(QStringLiteral("raFixedOffset"));
    spOffset = new QSpinBox(fixedParent);
    spOffset->setObjectName(QStringLiteral("spOffset"));
    spOffset->setRange(0, 255);
    spOffset->setMinimumWidth(140);
    lbOffsetUnit = EVNamedLabel(fixedParent, "lbOffsetUnit", texts.bytes);
    fixed->addWidget(raFixedOffset);
    fixed->addWidget(spOffset);
    fixed->addWidget(lbOffsetUnit);
    fixed->addStretch();
    // The bare layout made above has no owner until it is added here. formRow has already placed
    // the other kind in the column.
    if (!shape.fixedOffsetRow)
        column->addLayout(fixed);
    auto *grids = new QHBoxLayout;
    nameLayout(grids, shape.gridsLayout);
    // leData and lbData are filled up to this count, so it is capped at kMaxDataBytes.
    dataBytes = std::min(shape.dataBytes, kMaxDataBytes);
    // Rounds up to grids of four bytes: 6 data bytes give (6 + 3) / 4 = 2 grids, the second
    // holding bytes 5 and 6.
    const int gridCount = (dataBytes + 3) / 4;
    for (int k = 0; k < gridCount; ++k) {
        auto *grid = new QGridLayout;
        const bool last = k == gridCount - 1;
        if (shape.gridNames)
            grid->setObjectName(QLatin1String(shape.gridNames[k]));
        if (!last && shape.gridSpacing >= 0)
            grid->setHorizontalSpacing(shape.gridSpacing);
        for (int r = 0; r < 4 && 4 * k + r < dataBytes; ++r) {
            // Index j counts from 0, while the object names and labels count from 1. In grid 1,
            // row 0 is j = 4 and gets the name leData5.
            const int j = 4 * k + r;
            const QByteArray n = QByteArray::number(j + 1);
            lbData[j] = EVNamedLabel(dataBox, ("lbData" + n).constData(), texts.dataByte.arg(j + 1));
            leData[j] = EVNamedPatternEdit(dataBox, ("leData" + n).constData());
            grid->addWidget(lbData[j], r, 0);
            grid->addWidget(leData[j], r, 1);
        }
        grids->addLayout(grid);
        if (!last && shape.gridGap > 0)
            grids->addSpacing(shape.gridGap);
    }
    grids->addStretch();
    column->addLayout(grids);
    top->addWidget(dataBox);
    top->addStretch();
}

EvMipiTriggerPage::EvMipiTriggerPage(VirtualEVStruct *data, QWidget *parent)
    : VirtualTriggerSettings_EV(data, parent), m_checker(new cEditValueChecker)
{
    connect(m_checker.get(), &cEditValueChecker::sig_EditValueErr, this, &EvMipiTriggerPage::on_EditValueErr);
}

EvMipiTriggerPage::~EvMipiTriggerPage()
{
    // The checker watches the page's entries: it goes before they do.
    m_checker.reset();
}

// Needs m_form to be set and built. CheckAll comes last, so that the error state is worked out
// from the new texts and not from the old ones.
void EvMipiTriggerPage::setDataDefaults()
{
    for (QLineEdit *e : m_form->dataEntries())
        e->setText(QStringLiteral("XXh"));
    m_form->raAnyOffset->setChecked(true);
    m_form->spOffset->setValue(0);
    m_form->spOffset->setEnabled(false);
    m_form->lbOffsetUnit->setEnabled(false);
    m_form->cbCmdType->setCurrentIndex(0);
    m_checker->CheckAll();
}

// Turns one entry's report into a bit and emits the full set, so the value stays non-zero until
// the last faulty entry is corrected. Reports that arrive before the form exists, or from an
// object outside the list, change nothing and emit nothing.
void EvMipiTriggerPage::on_EditValueErr(QObject *edit, bool error)
{
    if (!m_form)
        return;
    const EvMipiTriggerForm &f = *m_form;
    // The position in this array is the entry's bit number: 0 and 1 for the registers, 2 for the
    // slave address, and from 3 on the data bytes. Reordering it while bits are set would attach
    // them to the wrong entries.
    QLineEdit *order[3 + EvMipiTriggerForm::kMaxDataBytes] = {f.leRegister[0], f.leRegister[1], f.leSlaveAddr};
    std::copy(f.leData, f.leData + f.dataBytes, order + 3);
    for (int b = 0; b < 3 + f.dataBytes; ++b) {
        if (order[b] != edit)
            continue;
        // An error in leData[1] is found at b = 4 and adds 16; its correction removes just that
        // bit.
        m_errorBits = error ? m_errorBits | (1u << b) : m_errorBits & ~(1u << b);
        emit sig_Valid(int(m_errorBits));
        return;
    }
}
