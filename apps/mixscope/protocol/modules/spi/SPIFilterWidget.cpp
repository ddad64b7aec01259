/*
 * Carries the SPI filter settings between the Qt form and the filter's parameter block. Applying
 * parses each lane's text into numeric slots with a count and a test flag, and switches the filter
 * on if a lane has patterns or is hidden. The typed texts are kept in the filter beside the
 * numbers, and updating the form puts those texts back instead of formatting the slots. The page
 * holds a plain pointer to the filter, which must outlive it.
 */
#include "apps/mixscope/protocol/modules/spi/SPIFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/spi/cSPIFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_SPIFilterWidget.h"

#include <algorithm>
#include <cstring>

namespace B = PAParamBlock;
namespace F = SPIFilterBlock;

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The values of a pattern text into the lane's slots: runs of hex digits, any other character
// ending a run. The number stored (at most 128).
int readPatterns(const QString &text, uint8_t *block, int lane)
{
    // "12 3F" stores 12h and 3Fh, while "123F" is one value that no single byte can equal. The
    // open flag tells a typed 0 from no digits at all, so repeated separators store nothing.
    int count = 0;
    uint32_t value = 0;
    bool open = false;
    auto store = [&] {
        if (open && count < F::kMaxPatterns)
            B::Put<int32_t>(block, F::Patterns(lane) + 4 * count++, int32_t(value));
        open = false;
        value = 0;
    };
    for (QChar c : text) {
        const int d = hexDigit(c);
        if (d < 0) {
            store();
            continue;
        }
        value = value * 16 + uint32_t(d);
        open = true;
    }
    // A run that reaches the end of the text has no separator to close it.
    store();
    return count;
}

} // namespace

SPIFilterWidget::SPIFilterWidget(cSPIFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::SPIFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    uint8_t *b = m_pFilter->Block();
    for (int lane = 0; lane < 2; ++lane) {
        B::Put<int32_t>(b, F::Count(lane), 0);
        b[F::Test(lane)] = 0;
        std::memset(b + F::Patterns(lane), 0, 4 * F::kMaxPatterns);
    }
    // The item index is stored as the hidden lane, and RecordPasses tests it as 1 for SDI and 2
    // for SDO, so the order must not change.
    ui->m_cbCh->addItems({tr("None"), tr("SDI"), tr("SDO")});
    B::Put<int32_t>(b, F::kHide, 0);
    WatchChildWidgets(this);
}

// Defined here because the unique_ptr needs the complete form class, which the header only
// declares.
SPIFilterWidget::~SPIFilterWidget() = default;

void SPIFilterWidget::FilterApply()
{
    uint8_t *b = m_pFilter->Block();
    // Cleared first, then raised by whichever condition below holds, so an empty page switches the
    // filter off.
    b[cProtocolFilter::kOnOffset] = 0;
    const QLineEdit *edits[2] = {ui->m_leSDI, ui->m_leSDO};
    for (int lane = 0; lane < 2; ++lane) {
        const int n = readPatterns(edits[lane]->text(), b, lane);
        B::Put<int32_t>(b, F::Count(lane), n);
        b[F::Test(lane)] = n > 0 ? 1 : 0;
        if (n > 0)
            b[cProtocolFilter::kOnOffset] = 1;
        m_pFilter->m_texts[lane] = edits[lane]->text();
    }
    // A combo box without a selection reports -1, which is stored as 0, nothing hidden.
    const int32_t hide = std::max(0, ui->m_cbCh->currentIndex());
    B::Put<int32_t>(b, F::kHide, hide);
    if (hide != 0)
        b[cProtocolFilter::kOnOffset] = 1;
    b[F::kSdiNot] = ui->m_ckNotSDI->isChecked() ? 1 : 0;
    b[F::kSdoNot] = ui->m_ckNotSDO->isChecked() ? 1 : 0;
    m_u8Changed = 0;
}

// The global qualifier is needed, as the member's own name hides the shared helper.
void SPIFilterWidget::FilterClear() { ::FilterClear(this, m_pFilter->Block()); }

void SPIFilterWidget::FilterUpdate2UI()
{
    const uint8_t *b = m_pFilter->Block();
    if (m_pFilter->IsEnabled()) {
        ClearChildWidgets(this);
        if (b[F::kSdiTest]) {
            ui->m_ckNotSDI->setChecked(b[F::kSdiNot] != 0);
            ui->m_leSDI->setText(m_pFilter->m_texts[0]);
        }
        if (b[F::kSdoTest]) {
            ui->m_ckNotSDO->setChecked(b[F::kSdoNot] != 0);
            ui->m_leSDO->setText(m_pFilter->m_texts[1]);
        }
        // A stored value outside the list is pulled to its nearest end, so 7 selects the last
        // item.
        ui->m_cbCh->setCurrentIndex(std::clamp(B::Get<int32_t>(b, F::kHide), 0, ui->m_cbCh->count() - 1));
    }
    m_u8Changed = 0;
}

void SPIFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
    const QString channels[] = {tr("None"), tr("SDI"), tr("SDO")};
    for (int i = 0; i < 3 && i < ui->m_cbCh->count(); ++i)
        ui->m_cbCh->setItemText(i, channels[i]);
}
