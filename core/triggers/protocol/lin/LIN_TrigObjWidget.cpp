/*
 * Shows one LIN condition as text patterns and converts between those fields and the condition's
 * members. ReadFields and WriteFields are the two directions, and both leave at once when there is
 * no condition. Whatever changes the length or the LIN version ends in UpdateEnabling, which sets
 * the usable fields and has the checker look at all entries again.
 */
#include "core/triggers/protocol/lin/LIN_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/lin/LIN_TrigObj.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace jx::triggers;

LIN_TrigObjWidget::LIN_TrigObjWidget(LIN_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    // The form has to exist first, because connectSlotsByName finds the spin box by its object
    // name. The checker gets its entries before ResetFields, which ends in a check of all of them.
    BuildForm();
    QMetaObject::connectSlotsByName(this);
    m_pChecker->AddEdit(edID_Value, 6);
    m_pChecker->AddEdit(edParity, 2);
    for (QLineEdit *edit : edData)
        m_pChecker->AddEdit(edit, 8);
    if (m_pCondition)
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    ResetFields();
}

// Defined here, where cEditValueChecker is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
LIN_TrigObjWidget::~LIN_TrigObjWidget() = default;

void LIN_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("LIN_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    auto entry = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(8);
        edit->setAlignment(Qt::AlignCenter);
        return edit;
    };
    grid->addWidget(new QLabel(tr("ID"), this), 0, 0);
    edID_Value = entry("edID_Value");
    grid->addWidget(edID_Value, 0, 1);
    grid->addWidget(new QLabel(tr("Parity"), this), 1, 0);
    edParity = entry("edParity");
    grid->addWidget(edParity, 1, 1);
    lbDataSize = new QLabel(tr("Data Length"), this);
    lbDataSize->setObjectName(QStringLiteral("lbDataSize"));
    spDataSize = new QSpinBox(this);
    spDataSize->setObjectName(QStringLiteral("spDataSize"));
    spDataSize->setRange(1, 8);
    grid->addWidget(lbDataSize, 2, 0);
    grid->addWidget(spDataSize, 2, 1);
    top->addLayout(grid);
    gbData = new QGroupBox(tr("Data"), this);
    gbData->setObjectName(QStringLiteral("gbData"));
    auto *data = new QGridLayout(gbData);
    for (int k = 0; k < 8; ++k) {
        // Two bytes share a row, each as a label and an entry: byte 6 (k = 5) lands in row 2,
        // label in column 2 and entry in column 3.
        data->addWidget(new QLabel(tr("Byte %1").arg(k + 1), gbData), k / 2, (k % 2) * 2);
        // The temporary byte array lives until the end of this statement, long enough for entry to
        // copy the name.
        edData[k] = entry(QStringLiteral("edData_Value%1").arg(k + 1).toLatin1().constData());
        edData[k]->setParent(gbData);
        data->addWidget(edData[k], k / 2, (k % 2) * 2 + 1);
    }
    top->addWidget(gbData);
    top->addStretch();
}

void LIN_TrigObjWidget::UpdateEnabling()
{
    const bool lin2x = m_pCondition && m_pCondition->m_fLin2x;
    lbDataSize->setEnabled(lin2x);
    spDataSize->setEnabled(lin2x);
    // In LIN 2.x a length of 2 leaves bytes 1 and 2 enabled and disables bytes 3 to 8. In LIN 1.3,
    // or without a condition, all eight stay enabled and the length itself is locked.
    for (int k = 0; k < 8; ++k)
        edData[k]->setEnabled(!(lin2x && k + 1 > spDataSize->value()));
    m_pChecker->CheckAll();
}

void LIN_TrigObjWidget::on_spDataSize_valueChanged(int) { UpdateEnabling(); }

void LIN_TrigObjWidget::ResetFields()
{
    edID_Value->setText(QStringLiteral("XXh"));
    edParity->setText(QStringLiteral("Xh"));
    spDataSize->setValue(4);
    for (QLineEdit *edit : edData)
        edit->setText(QStringLiteral("XXh"));
    // Setting the length signals only when the value changes, so this call is needed when it was 4
    // already, and it checks the new texts too.
    UpdateEnabling();
}

void LIN_TrigObjWidget::ReadFields()
{
    if (!m_pCondition)
        return;
    LIN_TrigObj &c = *m_pCondition;
    uint32_t value = 0, mask = 0;
    kit::ReadPatternEntry(edID_Value, 6, value, mask);
    // Identifier and parity share one byte, so each step replaces its own bits and keeps the
    // other's. Identifier 111100b gives 0x3C and parity 1Xb gives value 2 with mask 2, so the byte
    // becomes 0xBC and its mask 0xBF.
    c.m_u8IdValue = uint8_t((c.m_u8IdValue & 0xC0) | (value & 0x3F));
    c.m_u8IdMask = uint8_t((c.m_u8IdMask & 0xC0) | (mask & 0x3F));
    kit::ReadPatternEntry(edParity, 2, value, mask);
    c.m_u8IdValue = uint8_t((c.m_u8IdValue & 0x3F) | ((value & 3) << 6));
    c.m_u8IdMask = uint8_t((c.m_u8IdMask & 0x3F) | ((mask & 3) << 6));
    c.m_iLength = spDataSize->value();
    for (int k = 0; k < 8; ++k) {
        kit::ReadPatternEntry(edData[k], 8, value, mask);
        c.m_Data[k] = uint8_t(value);
        c.m_DataMask[k] = uint8_t(mask);
    }
}

void LIN_TrigObjWidget::WriteFields()
{
    if (!m_pCondition)
        return;
    const LIN_TrigObj &c = *m_pCondition;
    kit::ShowPatternEntry(edID_Value, c.m_u8IdValue & 0x3F, c.m_u8IdMask & 0x3F, 6);
    kit::ShowPatternEntry(edParity, (c.m_u8IdValue >> 6) & 3, (c.m_u8IdMask >> 6) & 3, 2);
    spDataSize->setValue(c.m_iLength);
    for (int k = 0; k < 8; ++k)
        kit::ShowPatternEntry(edData[k], c.m_Data[k], c.m_DataMask[k], 8);
    // Runs after all texts are in place, and also covers a length equal to the one shown, for
    // which the spin box sends no signal.
    UpdateEnabling();
}
