/*
 * Carries one setting, the channel to hide, between a combo box and the filter's parameter block.
 * The combo index is itself the stored value (0 None, 1 Tx, 2 Rx), so the item order must not
 * change.
 */
#include "apps/mixscope/protocol/modules/uart/UARTFilterWidget.h"

#include "apps/mixscope/protocol/modules/uart/cUARTFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_UARTFilterWidget.h"

#include <algorithm>

namespace F = UARTFilterBlock;

UARTFilterWidget::UARTFilterWidget(cUARTFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::UARTFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    ui->m_cbFilterCh->addItems({tr("None"), tr("Tx"), tr("Rx")});
    WatchChildWidgets(this);
}

UARTFilterWidget::~UARTFilterWidget() = default;

void UARTFilterWidget::FilterApply()
{
    uint8_t *b = m_pFilter->Block();
    // With nothing selected the index is -1, which is stored as 0 and so switches the filter off.
    const int32_t hidden = std::max(0, ui->m_cbFilterCh->currentIndex());
    PAParamBlock::Put<int32_t>(b, F::kHidden, hidden);
    b[cProtocolFilter::kOnOffset] = hidden != 0 ? 1 : 0;
    m_u8Changed = 0;
}

// The combo keeps its choice: only the filter is switched off.
void UARTFilterWidget::FilterClear()
{
    WatchChildWidgets(this);
    m_pFilter->Block()[cProtocolFilter::kOnOffset] = 0;
    m_u8Changed = 0;
}

void UARTFilterWidget::FilterUpdate2UI()
{
    if (m_pFilter->IsEnabled()) {
        WatchChildWidgets(this);
        // Clamped to the items present: a stored 7 selects index 2.
        ui->m_cbFilterCh->setCurrentIndex(std::clamp(m_pFilter->Hidden(), 0, ui->m_cbFilterCh->count() - 1));
    }
    m_u8Changed = 0;
}

void UARTFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
    const QString channels[] = {tr("None"), tr("Tx"), tr("Rx")};
    // Texts are replaced in place, since refilling the combo would lose the current choice.
    for (int i = 0; i < 3 && i < ui->m_cbFilterCh->count(); ++i)
        ui->m_cbFilterCh->setItemText(i, channels[i]);
}
