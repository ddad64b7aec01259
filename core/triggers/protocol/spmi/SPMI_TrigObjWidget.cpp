/*
 * Builds the form for one condition and converts between its text entries and the owner's value
 * and mask fields. BuildForm makes the named entries and the empty data grid, which the
 * constructor then fills with sixteen byte entries. SaveToObject and LoadFromObject are the two
 * directions of the exchange and must use the same bit widths as the checker: 4, 8, 16 and 8 per
 * data byte. Both do nothing without an owner.
 */
#include "core/triggers/protocol/spmi/SPMI_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/kit/PatternEntry.h"
#include "core/triggers/protocol/spmi/SPMI_TrigObj.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace jx::triggers;

namespace {
QLineEdit *SpmiEntry(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return edit;
}
} // namespace

SPMI_TrigObjWidget::SPMI_TrigObjWidget(SPMI_TrigObj *owner, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pOwner(owner)
{
    // Must come first: the loop below needs gbData as parent and glData as layout.
    BuildForm();
    for (int i = 0; i < kDataEntries; ++i) {
        edData[i] = SpmiEntry(gbData, "edData");
        // Replaces the shared name with a numbered one, edData0 to edData15.
        edData[i]->setObjectName(QStringLiteral("edData%1").arg(i));
        edData[i]->setFont(font());
        // Four entries to a row: entry 6 lands in row 1, column 2.
        glData->addWidget(edData[i], i / 4, i % 4);
        m_pChecker->AddEdit(edData[i], 8);
    }
    m_pChecker->AddEdit(edDevID, 4);
    m_pChecker->AddEdit(edAddress, 16);
    m_pChecker->AddEdit(edCmd, 8);
}

// Defined here because the header only declares cEditValueChecker, and unique_ptr needs the
// complete type to delete it.
SPMI_TrigObjWidget::~SPMI_TrigObjWidget() = default;

void SPMI_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("SPMI_TrigObjWidget"));
    resize(371, 364);
    setWindowTitle(tr("Form"));
    QFont arial(QStringLiteral("Arial"), 9);
    arial.setWeight(QFont::Normal);
    setFont(arial);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    label_2 = new QLabel(tr("Device Address"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    edDevID = SpmiEntry(this, "edDevID");
    label_5 = new QLabel(tr("Command"), this);
    label_5->setObjectName(QStringLiteral("label_5"));
    label_5->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edCmd = SpmiEntry(this, "edCmd");
    label = new QLabel(tr("Data Address"), this);
    label->setObjectName(QStringLiteral("label"));
    edAddress = SpmiEntry(this, "edAddress");
    gridLayout->addWidget(label_2, 0, 0);
    gridLayout->addWidget(edDevID, 0, 1);
    gridLayout->addWidget(label_5, 1, 0);
    gridLayout->addWidget(edCmd, 1, 1);
    gridLayout->addWidget(label, 2, 0);
    gridLayout->addWidget(edAddress, 2, 1);
    verticalLayout->addLayout(gridLayout);
    gbData = new QGroupBox(tr("Data"), this);
    gbData->setObjectName(QStringLiteral("gbData"));
    glData = new QGridLayout(gbData);
    glData->setObjectName(QStringLiteral("glData"));
    glData->setSpacing(0);
    glData->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(gbData);
}

// Changes the text only. The owner keeps its old values and masks until SaveToObject runs.
void SPMI_TrigObjWidget::ClearFields()
{
    edDevID->setText(kit::DontCareText(4));
    edCmd->setText(kit::DontCareText(8));
    edAddress->setText(kit::DontCareText(16));
    for (QLineEdit *entry : edData)
        entry->setText(kit::DontCareText(8));
}

void SPMI_TrigObjWidget::SaveToObject()
{
    SPMI_TrigObj *o = m_pOwner;
    if (!o)
        return;
    uint32_t value = 0, mask = 0;
    // value and mask are output arguments reused for each entry, so they must be copied out before
    // the next read. The text 3Xh in an 8-bit entry gives value 0x30 and mask 0xF0: an X digit
    // clears its mask bits.
    kit::ReadPatternEntry(edDevID, 4, value, mask);
    o->m_u8DevIdValue = uint8_t(value);
    o->m_u8DevIdMask = uint8_t(mask);
    kit::ReadPatternEntry(edCmd, 8, value, mask);
    o->m_u8CmdValue = uint8_t(value);
    o->m_u8CmdMask = uint8_t(mask);
    kit::ReadPatternEntry(edAddress, 16, value, mask);
    o->m_u16AddrValue = uint16_t(value);
    o->m_u16AddrMask = uint16_t(mask);
    for (int n = 0; n < kDataEntries; ++n) {
        kit::ReadPatternEntry(edData[n], 8, value, mask);
        o->m_DataValue[n] = uint8_t(value);
        o->m_DataMask[n] = uint8_t(mask);
    }
}

void SPMI_TrigObjWidget::LoadFromObject()
{
    const SPMI_TrigObj *o = m_pOwner;
    if (!o)
        return;
    kit::ShowPatternEntry(edDevID, o->m_u8DevIdValue, o->m_u8DevIdMask, 4);
    kit::ShowPatternEntry(edCmd, o->m_u8CmdValue, o->m_u8CmdMask, 8);
    kit::ShowPatternEntry(edAddress, o->m_u16AddrValue, o->m_u16AddrMask, 16);
    for (int n = 0; n < kDataEntries; ++n)
        kit::ShowPatternEntry(edData[n], o->m_DataValue[n], o->m_DataMask[n], 8);
    // Checked once at the end, when all the entries hold their new text.
    m_pChecker->CheckAll();
}
