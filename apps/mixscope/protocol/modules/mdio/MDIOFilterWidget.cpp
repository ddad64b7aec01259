/*
 * Moves the MDIO filter conditions between the form's widgets and the filter's block. FilterApply
 * writes the three hexadecimal values with their invert marks and the four hide boxes into the
 * block, and FilterUpdate2UI reads the same fields back, so both must keep the same pairing of
 * widgets and offsets. Both end by setting m_u8Changed to 0.
 */
#include "apps/mixscope/protocol/modules/mdio/MDIOFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_MDIOFilterWidget.h"

namespace F = MDIOFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

namespace {

// Ties one value edit and its invert box to three offsets in the block: the value, the invert mark
// and the on byte that says whether the value counts.
struct MdioValueRow
{
    QLineEdit *edit;
    QCheckBox *invert;
    int value, inverted, on;
};

} // namespace

MDIOFilterWidget::MDIOFilterWidget(cMDIOFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::MDIOFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    WatchChildWidgets(this);
}

// Defined here and not in the header because unique_ptr needs the complete form class to delete
// it.
MDIOFilterWidget::~MDIOFilterWidget() = default;

void MDIOFilterWidget::FilterApply()
{
    uint8_t *b = m_pFilter->Block();
    const MdioValueRow rows[] = {{ui->m_edPHYAddr, ui->m_CK_NotPHYAddr, F::kPhy, F::kPhyNot, F::kPhyOn},
                                 {ui->m_edREGAddr, ui->m_CK_NotREGAddr, F::kReg, F::kRegNot, F::kRegOn},
                                 {ui->m_edDataValue, ui->m_CK_NotDataValue, F::kData, F::kDataNot, F::kDataOn}};
    // The on bytes are cleared first, so an edit that is now empty drops its old condition; the
    // stored value stays but is marked off.
    for (const MdioValueRow &r : rows)
        b[r.on] = 0;
    for (const MdioValueRow &r : rows) {
        if (r.edit->text().isEmpty())
            continue;
        // A text that is not a hexadecimal number gives 0.
        Put<uint32_t>(b, r.value, r.edit->text().toUInt(nullptr, 16));
        Put<int32_t>(b, r.inverted, r.invert->isChecked() ? 1 : 0);
        b[r.on] = 1;
        b[cProtocolFilter::kOnOffset] = 1;
    }
    const struct
    {
        QCheckBox *box;
        int field;
    } ops[] = {{ui->m_CK_Write, F::kHideWrite}, {ui->m_CK_Read, F::kHideRead}, {ui->m_CK_Addr, F::kHideAddress},
               {ui->m_CK_RdInc, F::kHideReadInc}};
    for (const auto &o : ops) {
        Put<int32_t>(b, o.field, o.box->isChecked() ? 1 : 0);
        if (o.box->isChecked())
            b[cProtocolFilter::kOnOffset] = 1;
    }
    m_u8Changed = 0;
}

// The leading :: selects the shared function, which the member's own name would otherwise hide.
void MDIOFilterWidget::FilterClear() { ::FilterClear(this, m_pFilter->Block()); }

void MDIOFilterWidget::FilterUpdate2UI()
{
    const uint8_t *b = m_pFilter->Block();
    // With the filter disabled the widgets are left as they are.
    if (m_pFilter->IsEnabled()) {
        ClearChildWidgets(this);
        const MdioValueRow rows[] = {{ui->m_edPHYAddr, ui->m_CK_NotPHYAddr, F::kPhy, F::kPhyNot, F::kPhyOn},
                                     {ui->m_edREGAddr, ui->m_CK_NotREGAddr, F::kReg, F::kRegNot, F::kRegOn},
                                     {ui->m_edDataValue, ui->m_CK_NotDataValue, F::kData, F::kDataNot, F::kDataOn}};
        for (const MdioValueRow &r : rows) {
            if (!b[r.on])
                continue;
            r.invert->setChecked(Get<int32_t>(b, r.inverted) != 0);
            // Base 16 again, as in FilterApply: a stored 31 is shown as 1f.
            r.edit->setText(QString::number(Get<uint32_t>(b, r.value), 16));
        }
        ui->m_CK_Addr->setChecked(Get<int32_t>(b, F::kHideAddress) != 0);
        ui->m_CK_Read->setChecked(Get<int32_t>(b, F::kHideRead) != 0);
        ui->m_CK_Write->setChecked(Get<int32_t>(b, F::kHideWrite) != 0);
        ui->m_CK_RdInc->setChecked(Get<int32_t>(b, F::kHideReadInc) != 0);
    }
    m_u8Changed = 0;
}

void MDIOFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
