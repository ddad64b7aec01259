/*
 * Edits one frame condition in a form whose byte boxes follow the selected start delimiter.
 * ApplyFrameType spreads the type's fields over a fixed pool of label and edit pairs, and
 * UpdateLabels names them. StoreCondition and LoadCondition walk the fields in that same order, so
 * a pair number means the same frame byte in each walk. m_fUpdating marks changes made by code:
 * while it is set, a type change keeps the box texts and the offset slots leave the labels alone.
 */
#include "core/triggers/protocol/profibus/ProfiBus_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/profibus/ProfiBus_FrameTypes.h"
#include "core/triggers/protocol/profibus/ProfiBus_TrigObj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::profibus;

ProfiBus_TrigObjWidget::ProfiBus_TrigObjWidget(ProfiBus_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    m_fUpdating = true;
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_iShownType = -1;
    for (int t = 0; t < kFrameTypeCount; ++t)
        cbSDSel->addItem(QString::fromLatin1(FrameTypeAt(t).name));
    kit::WatchPatternEntries(*m_pChecker, QList<QLineEdit *>(std::begin(ed), std::end(ed)), 8);
    // Runs after BuildForm, which sets the object names it searches for, and after the combo box
    // is filled, so adding the first item does not reach the slot. m_iShownType is therefore still
    // -1 when ApplyFrameType is first called, and that call does the full layout.
    QMetaObject::connectSlotsByName(this);
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    m_fUpdating = false;
}

// Defined here, where cEditValueChecker is a complete type, as deleting it through the unique_ptr
// requires.
ProfiBus_TrigObjWidget::~ProfiBus_TrigObjWidget() = default;

void ProfiBus_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("ProfiBus_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(330, 324);
    setFont(QFont(QStringLiteral("Arial"), 9));
    auto *verticalLayout = new QVBoxLayout(this);
    auto *sdRow = new QHBoxLayout;
    auto *label_2 = new QLabel(tr("Start Delimiter (SD)"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    cbSDSel = new QComboBox(this);
    // The names cbSDSel, ckAnyOfs and spOffset must match the on_name_signal slots below, or
    // connectSlotsByName leaves those slots unconnected.
    cbSDSel->setObjectName(QStringLiteral("cbSDSel"));
    // Must not be below kFrameTypeCount, since a combo box ignores items added beyond its maximum.
    cbSDSel->setMaxCount(5);
    sdRow->addWidget(label_2);
    sdRow->addWidget(cbSDSel);
    verticalLayout->addLayout(sdRow);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(line);
    auto *grid = new QGridLayout;
    for (int i = 0; i < kPairs; ++i) {
        lb[i] = new QLabel(i % 2 == 0 ? tr("Byte 1") : tr("Byte 2"), this);
        lb[i]->setObjectName(QStringLiteral("lb_%1").arg(i + 1));
        lb[i]->setAlignment(Qt::AlignCenter);
        ed[i] = new QLineEdit(this);
        ed[i]->setObjectName(QStringLiteral("ed_%1").arg(i + 1));
        ed[i]->setAlignment(Qt::AlignCenter);
        // Two pairs to a row, each taking two columns: pair 5 has its label at row 2, column 2 and
        // its edit at column 3.
        grid->addWidget(lb[i], i / 2, (i % 2) * 2);
        grid->addWidget(ed[i], i / 2, (i % 2) * 2 + 1);
    }
    verticalLayout->addLayout(grid);
    auto *offsetRow = new QHBoxLayout;
    ckAnyOfs = new QCheckBox(tr("Any Offset"), this);
    ckAnyOfs->setObjectName(QStringLiteral("ckAnyOfs"));
    spOffset = new QSpinBox(this);
    spOffset->setObjectName(QStringLiteral("spOffset"));
    spOffset->setRange(0, 99);
    offsetRow->addWidget(ckAnyOfs);
    offsetRow->addWidget(spOffset);
    offsetRow->addStretch();
    verticalLayout->addLayout(offsetRow);
    verticalLayout->addStretch();
}

void ProfiBus_TrigObjWidget::ApplyFrameType(bool resetValues)
{
    const int index = cbSDSel->currentIndex();
    // A repeated call for the type already shown changes nothing, so callers may call again after
    // the combo box slot has run.
    if (index == m_iShownType)
        return;
    // The earlier value is restored at the end, so a call made during LoadCondition does not clear
    // the flag too soon.
    const bool wasUpdating = m_fUpdating;
    m_fUpdating = true;
    m_iShownType = index;
    const FrameType &type = FrameTypeAt(index);
    int pair = 0;
    for (int f = 0; f < type.fieldCount; ++f) {
        const FrameField &field = type.fields[f];
        for (int b = 0; b < field.bytes && pair < kPairs; ++b, ++pair) {
            // Fixed bytes such as the 16h end delimiter are written even when values are kept,
            // because the same box may have held another field before.
            if (field.fixedText)
                ed[pair]->setText(QString::fromLatin1(field.fixedText));
            else if (resetValues)
                ed[pair]->setText(kit::DontCareText(8));
            ed[pair]->setEnabled(field.kind != FieldKind::Display);
            lb[pair]->show();
            ed[pair]->show();
        }
    }
    m_iHeaderFields = type.headerFields;
    ckAnyOfs->setVisible(type.hasData);
    spOffset->setVisible(type.hasData);
    // SD4 uses three pairs and hides the rest; SC has no fields, so every pair is hidden.
    for (; pair < kPairs; ++pair) {
        lb[pair]->hide();
        ed[pair]->hide();
    }
    UpdateLabels();
    m_pChecker->CheckAll();
    m_fUpdating = wasUpdating;
}

void ProfiBus_TrigObjWidget::UpdateLabels()
{
    const FrameType &type = FrameTypeAt(std::max(0, m_iShownType));
    int pair = 0;
    for (int f = 0; f < type.fieldCount; ++f) {
        const FrameField &field = type.fields[f];
        for (int b = 0; b < field.bytes && pair < kPairs; ++b, ++pair) {
            QString text = QString::fromLatin1(field.name);
            if (field.kind == FieldKind::Data) {
                // Data bytes are numbered from the offset: at offset 4 the boxes read DU 4 to DU
                // 11, or DU 4+ to DU 11+ with Any Offset checked.
                text += QLatin1Char(' ') + QString::number(spOffset->value() + b);
                if (ckAnyOfs->isChecked())
                    text += QLatin1Char('+');
            }
            lb[pair]->setText(text);
        }
    }
}

void ProfiBus_TrigObjWidget::on_cbSDSel_currentIndexChanged(int)
{
    // A type picked by the user resets the boxes to don't-care; one set by LoadCondition leaves
    // the texts, which it then fills itself.
    ApplyFrameType(!m_fUpdating);
}

void ProfiBus_TrigObjWidget::on_ckAnyOfs_clicked()
{
    if (!m_fUpdating)
        UpdateLabels();
}

void ProfiBus_TrigObjWidget::on_spOffset_valueChanged(int)
{
    if (!m_fUpdating)
        UpdateLabels();
}

void ProfiBus_TrigObjWidget::ResetCondition()
{
    cbSDSel->setCurrentIndex(0);
    ckAnyOfs->setChecked(true);
    spOffset->setValue(0);
    ApplyFrameType(true);
    // setChecked does not emit clicked, and setValue emits nothing if the value was already 0, so
    // the labels are refreshed explicitly.
    UpdateLabels();
}

void ProfiBus_TrigObjWidget::StoreCondition()
{
    if (!m_pCondition)
        return;
    ProfiBus_TrigObj &c = *m_pCondition;
    const int index = ValidFrameType(cbSDSel->currentIndex());
    const FrameType &type = FrameTypeAt(index);
    c.m_uFrameType = uint8_t(index);
    c.m_uCode = type.code;
    c.m_uConstant = 0xFF;
    int pair = 0;
    for (int f = 0; f < type.fieldCount; ++f) {
        const FrameField &field = type.fields[f];
        for (int b = 0; b < field.bytes && pair < kPairs; ++b, ++pair) {
            // The loop still advances the pair number, so the boxes after a display byte stay
            // aligned with their fields.
            if (field.kind == FieldKind::Display)
                continue;
            uint32_t value, mask;
            kit::ReadPatternEntry(ed[pair], 8, value, mask);
            if (field.kind == FieldKind::Header) {
                const int shift = 8 * field.valueIndex;
                // Replaces one byte and keeps the other bits: SA has valueIndex 1, so its value
                // goes to bits 8-15.
                c.m_u64HeaderValues = (c.m_u64HeaderValues & ~(uint64_t(0xFF) << shift)) | (uint64_t(value) << shift);
                c.m_u64HeaderMasks = (c.m_u64HeaderMasks & ~(uint64_t(0xFF) << shift)) | (uint64_t(mask) << shift);
            } else if (b < kDataBytes) {
                c.m_DataValues[b] = uint8_t(value);
                c.m_DataMasks[b] = uint8_t(mask);
            }
        }
    }
    c.m_uHeaderCount = uint8_t(type.headerFields);
    c.m_uDataLength = 0;
    // Searches from the end for the last byte with a non-zero mask. Masks set on bytes 0 and 2
    // give length 3, counting the don't-care byte between them; no mask at all gives 0.
    for (int b = kDataBytes; b > 0; --b)
        if (c.m_DataMasks[b - 1] != 0) {
            c.m_uDataLength = uint8_t(b);
            break;
        }
    c.m_fFixedOffset = !ckAnyOfs->isChecked();
    c.m_uDataOffset = uint8_t(spOffset->value());
}

void ProfiBus_TrigObjWidget::LoadCondition()
{
    if (!m_pCondition)
        return;
    // Header count, data length and constant are not read here, because StoreCondition works them
    // out again.
    const ProfiBus_TrigObj &c = *m_pCondition;
    m_fUpdating = true;
    cbSDSel->setCurrentIndex(ValidFrameType(c.m_uFrameType));
    // On a new form the combo box already stands at 0, so selecting type 0 emits no signal and
    // this call does the layout. After a real change the slot has done it and this returns at
    // once.
    ApplyFrameType(true);
    const FrameType &type = FrameTypeAt(c.m_uFrameType);
    int pair = 0;
    for (int f = 0; f < type.fieldCount; ++f) {
        const FrameField &field = type.fields[f];
        for (int b = 0; b < field.bytes && pair < kPairs; ++b, ++pair) {
            if (field.kind == FieldKind::Header) {
                const int shift = 8 * field.valueIndex;
                kit::ShowPatternEntry(ed[pair], uint32_t((c.m_u64HeaderValues >> shift) & 0xFF),
                                      uint32_t((c.m_u64HeaderMasks >> shift) & 0xFF), 8);
            } else if (field.kind == FieldKind::Data && b < kDataBytes) {
                kit::ShowPatternEntry(ed[pair], c.m_DataValues[b], c.m_DataMasks[b], 8);
            }
        }
    }
    ckAnyOfs->setChecked(!c.m_fFixedOffset);
    // The record byte can hold up to 255 but the spin box stops at 99, so a stored 150 is shown as
    // 99.
    spOffset->setValue(std::min<int>(c.m_uDataOffset, spOffset->maximum()));
    UpdateLabels();
    m_pChecker->CheckAll();
    m_fUpdating = false;
}
