/*
 * Moves the record filter's settings between the form's controls and the byte block of a
 * cCANFilter, which later decides from that block what is hidden. FilterApply writes the controls
 * into the block, its ranges through applyRange, and works out the enable byte; FilterUpdate2UI
 * goes the other way. The widget does not own the filter: a null pointer is accepted, and any
 * other must stay valid as long as the widget is in use.
 */
#include "apps/mixscope/protocol/modules/can/CANFilterWidget.h"

#include "apps/mixscope/protocol/modules/can/cCANFilter.h"
#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_CANFilterWidget.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>

namespace F = CANFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

namespace {

// A range of two edits: active when either holds text; empty ends read as the defaults, and the
// ends are put in order. Texts that are no numbers read as 0.
bool applyRange(uint8_t *block, const QLineEdit *from, const QLineEdit *to, int base, int32_t lowDefault,
                int32_t highDefault, int activeAt, int lowAt, int highAt)
{
    const QString a = from->text().trimmed(), b = to->text().trimmed();
    if (a.isEmpty() && b.isEmpty()) {
        block[activeAt] = 0;
        return false;
    }
    block[activeAt] = 1;
    int32_t low = a.isEmpty() ? lowDefault : int32_t(a.toUInt(nullptr, base));
    int32_t high = b.isEmpty() ? highDefault : int32_t(b.toUInt(nullptr, base));
    // "7FF" to "100" is stored as 0x100 to 0x7FF. An empty end is already filled in here, so "700"
    // with no upper end gives 0x700 to 0x1FFFFFFF.
    if (high < low)
        std::swap(low, high);
    Put<int32_t>(block, lowAt, low);
    Put<int32_t>(block, highAt, high);
    return true;
}

} // namespace

CANFilterWidget::CANFilterWidget(cCANFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::CANFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    ui->setupUi(this);
    // setupUi has to come first, since it creates the child widgets.
    WatchChildWidgets(this);
    m_u8Changed = 0;
}

CANFilterWidget::~CANFilterWidget() = default;

void CANFilterWidget::FilterApply()
{
    if (!m_pFilter)
        return;
    uint8_t *b = m_pFilter->Block();
    bool on = false;
    const QLineEdit *from[2] = {ui->m_edIDFrom1, ui->m_edIDFrom2};
    const QLineEdit *to[2] = {ui->m_edIDTo1, ui->m_edIDTo2};
    const QCheckBox *negate[2] = {ui->m_cbIDNot1, ui->m_cbIDNot2};
    // Range r uses byte r of the flag arrays and the 32-bit slot r of the limits, hence the step
    // of 4. 0x1FFFFFFF is the largest 29-bit identifier.
    for (int r = 0; r < 2; ++r)
        if (applyRange(b, from[r], to[r], 16, 0, 0x1FFFFFFF, F::kIdActive + r, F::kIdLow + 4 * r, F::kIdHigh + 4 * r)) {
            b[F::kIdNot + r] = negate[r]->isChecked() ? 1 : 0;
            on = true;
        }
    if (applyRange(b, ui->m_cbLenFrom, ui->m_cbLenTo, 10, 0, 15, F::kLenActive, F::kLenLow, F::kLenHigh)) {
        b[F::kLenNot] = ui->m_cbLenNot->isChecked() ? 1 : 0;
        on = true;
    }
    const int32_t mask = (ui->m_cbStandardFrame->isChecked() ? 1 : 0) | (ui->m_cbExtendFrame->isChecked() ? 2 : 0);
    Put<int32_t>(b, F::kFormatMask, mask);
    b[F::kHideErrors] = ui->m_cbError->isChecked() ? 1 : 0;
    // One criterion is enough to turn the filter on; with none left, Apply turns it off again.
    on = on || mask != 0 || b[F::kHideErrors];
    b[F::kEnabled] = on ? 1 : 0;
    m_u8Changed = 0;
}

void CANFilterWidget::FilterClear()
{
    ::FilterClear(this, m_pFilter ? m_pFilter->Block() : nullptr);
}

void CANFilterWidget::FilterUpdate2UI()
{
    // A filter that is off leaves the controls as they are, and just the change mark is reset.
    if (m_pFilter && m_pFilter->IsEnabled()) {
        ClearChildWidgets(this);
        const uint8_t *b = m_pFilter->Block();
        QLineEdit *from[2] = {ui->m_edIDFrom1, ui->m_edIDFrom2};
        QLineEdit *to[2] = {ui->m_edIDTo1, ui->m_edIDTo2};
        QCheckBox *negate[2] = {ui->m_cbIDNot1, ui->m_cbIDNot2};
        for (int r = 0; r < 2; ++r)
            if (b[F::kIdActive + r]) {
                negate[r]->setChecked(b[F::kIdNot + r] != 0);
                // Width 4 pads with spaces, so 0x7F becomes two spaces and "7F"; applyRange trims
                // them when the text is read back.
                from[r]->setText(QStringLiteral("%1").arg(uint32_t(Get<int32_t>(b, F::kIdLow + 4 * r)), 4, 16).toUpper());
                to[r]->setText(QStringLiteral("%1").arg(uint32_t(Get<int32_t>(b, F::kIdHigh + 4 * r)), 4, 16).toUpper());
            }
        const int32_t mask = Get<int32_t>(b, F::kFormatMask);
        ui->m_cbStandardFrame->setChecked(mask & 1);
        ui->m_cbExtendFrame->setChecked(mask & 2);
        ui->m_cbError->setChecked(b[F::kHideErrors] != 0);
        if (b[F::kLenActive]) {
            ui->m_cbLenNot->setChecked(b[F::kLenNot] != 0);
            ui->m_cbLenFrom->setText(QString::number(Get<int32_t>(b, F::kLenLow)));
            ui->m_cbLenTo->setText(QString::number(Get<int32_t>(b, F::kLenHigh)));
        }
    }
    m_u8Changed = 0;
}

void CANFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
