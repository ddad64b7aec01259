/*
 * Connects ten check boxes to the option bytes of a cProfiBusFilter. FilterApply copies the boxes
 * into the filter's block, and FilterUpdate2UI copies an enabled filter's block back into the
 * boxes. Both go through box(), which keeps the widget order and the byte order in step. The
 * filter is a borrowed pointer that must stay alive while the page is in use.
 */
#include "apps/mixscope/protocol/modules/profibus/ProfiBusFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/profibus/cProfiBusFilter.h"
#include "ui_ProfiBusFilterWidget.h"

#include <QCheckBox>

namespace F = ProfiBusFilterBlock;

ProfiBusFilterWidget::ProfiBusFilterWidget(cProfiBusFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::ProfiBusFilterWidget>()), m_pFilter(filter)
{
    // setupUi creates the boxes, so it has to run before WatchChildWidgets goes over the children.
    setParent(parent);
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    WatchChildWidgets(this);
    m_u8Changed = 0;
}

// Defaulted here because unique_ptr needs the complete Ui type, which the header only declares.
ProfiBusFilterWidget::~ProfiBusFilterWidget() = default;

QCheckBox *ProfiBusFilterWidget::box(int option) const
{
    // Even entries hide a kind and odd ones keep it: option 3 is m_CK_Not_SD2, stored in block
    // byte 40 + 3 = 43. The index is not checked, so it must be 0 to 9.
    QCheckBox *const boxes[2 * F::kKinds] = {ui->m_CK_SD1, ui->m_CK_Not_SD1, ui->m_CK_SD2, ui->m_CK_Not_SD2,
                                             ui->m_CK_SD3, ui->m_CK_Not_SD3, ui->m_CK_SD4, ui->m_CK_Not_SD4,
                                             ui->m_CK_SC,  ui->m_CK_Not_SC};
    return boxes[option];
}

void ProfiBusFilterWidget::FilterApply()
{
    if (!m_pFilter)
        return;
    uint8_t *b = m_pFilter->Block();
    for (int i = 0; i < 2 * F::kKinds; ++i) {
        b[F::kOptions + i] = 0;
        if (box(i)->isChecked()) {
            b[F::kOptions + i] = 1;
            b[F::kEnabled] = 1;
        }
    }
    m_u8Changed = 0;
}

// The leading :: reaches the shared helper; without it the name would find this method.
void ProfiBusFilterWidget::FilterClear() { ::FilterClear(this, m_pFilter ? m_pFilter->Block() : nullptr); }

void ProfiBusFilterWidget::FilterUpdate2UI()
{
    // A filter that is off leaves the boxes as they stand.
    if (m_pFilter && m_pFilter->IsEnabled()) {
        ClearChildWidgets(this);
        for (int i = 0; i < 2 * F::kKinds; ++i)
            box(i)->setChecked(m_pFilter->Block()[F::kOptions + i] != 0);
    }
    m_u8Changed = 0;
}

void ProfiBusFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
