/*
 * Moves the channel choice between a combo box and the filter's parameter block. Applying writes
 * the selection and the on flag derived from it, and updating reads them back into the form. The
 * combo box index is itself the stored selection, so the item order is part of the block's format.
 */
#include "apps/mixscope/protocol/modules/i2s/I2SFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/i2s/cI2SFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_I2SFilterWidget.h"

#include <algorithm>

namespace F = I2SFilterBlock;

I2SFilterWidget::I2SFilterWidget(cI2SFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::I2SFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    ui->m_cbFilterCh->addItems({tr("None"), tr("Right"), tr("Left")});
    WatchChildWidgets(this);
}

I2SFilterWidget::~I2SFilterWidget() = default;

void I2SFilterWidget::FilterApply()
{
    uint8_t *b = m_pFilter->Block();
    // An empty combo box selection is index -1 and is stored as 0, "None".
    const int32_t selection = std::max(0, ui->m_cbFilterCh->currentIndex());
    PAParamBlock::Put<int32_t>(b, F::kSelection, selection);
    // "None" also switches the filter off, so IsEnabled and the selection stay in step.
    b[cProtocolFilter::kOnOffset] = selection != 0 ? 1 : 0;
    m_u8Changed = 0;
}

void I2SFilterWidget::FilterClear() { ::FilterClear(this, m_pFilter->Block()); }

void I2SFilterWidget::FilterUpdate2UI()
{
    if (m_pFilter->IsEnabled()) {
        ClearChildWidgets(this);
        ui->m_cbFilterCh->setCurrentIndex(std::clamp(m_pFilter->Selection(), 0, ui->m_cbFilterCh->count() - 1));
    }
    m_u8Changed = 0;
}

void I2SFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
    const QString channels[] = {tr("None"), tr("Right"), tr("Left")};
    // Texts are replaced in place, which keeps the current index.
    for (int i = 0; i < 3 && i < ui->m_cbFilterCh->count(); ++i)
        ui->m_cbFilterCh->setItemText(i, channels[i]);
}
