/*
 * Moves a filter's settings between a form and the parameter block owned by the filter object.
 * FilterApply writes the form into the block and FilterUpdate2UI fills the form from it, so the
 * offsets and tick values used by the two must agree. Addresses pass through UIUpdate2Param and
 * ParamUpdate2UI, which turn hex text into numbers and back. Both directions end by zeroing
 * m_u8Changed.
 */
#include "apps/mixscope/protocol/modules/bissc/BissCFilterWidget.h"

#include "apps/mixscope/protocol/modules/bissc/cBissCFilter.h"
#include "apps/mixscope/protocol/modules/common/HexList.h"
#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_BissCFilterWidget.h"

#include <QCheckBox>
#include <QLineEdit>

#include <cstdio>

namespace F = BissCFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

namespace {

// The length of the field still open at the end of the text, by the hex list's rules (a blank
// closes a field, a third character drops it).
int openFieldLength(const QByteArray &chars)
{
    // For "12 3" the result is 1. For "1234" the third character resets the count and the fourth
    // starts a new field, so the result is again 1.
    int n = 0;
    for (char c : chars) {
        if (c == ' ')
            n = 0;
        else if (++n >= 3)
            n = 0;
    }
    return n;
}

} // namespace

BissCFilterWidget::BissCFilterWidget(cBissCFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::BissCFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    ui->setupUi(this);
    // This has to follow setupUi, which creates the child widgets to be watched.
    WatchChildWidgets(this);
    m_u8Changed = 0;
}

// Defined here, where the generated Ui class is complete, because unique_ptr needs the full type
// to delete it.
BissCFilterWidget::~BissCFilterWidget() = default;

// A single digit at the end counts as half typed and is cut off, so "12 3" yields only 0x12. The
// buffer must have room for every parsed value, as pQui32Size is output only; without a buffer the
// size becomes 0.
void BissCFilterWidget::UIUpdate2Param(QString Qstr, quint32 *pQui32Buf, quint32 *pQui32Size, int)
{
    QByteArray chars = Qstr.toUpper().toLatin1();
    if (openFieldLength(chars) == 1)
        chars.chop(1);
    uint32_t values[kPAHexListMax] = {};
    int n = 0;
    PAParseHexList(QString::fromLatin1(chars), values, &n);
    for (int i = 0; pQui32Buf && i < n; ++i)
        pQui32Buf[i] = values[i];
    if (pQui32Size)
        *pQui32Size = quint32(pQui32Buf ? n : 0);
}

QString BissCFilterWidget::ParamUpdate2UI(quint32 *pQui32Buf, quint32 *pQui32Size)
{
    QString text;
    const quint32 n = pQui32Size ? *pQui32Size : 0;
    for (quint32 i = 0; pQui32Buf && i < n && i < quint32(kPAHexListMax); ++i) {
        char one[16];
        // The blank after each value, as in "05 1A ", closes the last field, so UIUpdate2Param
        // reads the text back without cutting anything off.
        std::snprintf(one, sizeof one, "%02X ", unsigned(pQui32Buf[i]));
        text += QString::fromLatin1(one);
    }
    return text;
}

void BissCFilterWidget::FilterApply()
{
    if (!m_pFilter)
        return;
    uint8_t *b = m_pFilter->Block();
    b[F::kAddressOn] = 0;
    Put<int32_t>(b, F::kAddressCount, 0);
    if (!ui->m_edAddrValue->text().isEmpty()) {
        quint32 values[F::kMaxAddresses] = {};
        quint32 n = 0;
        UIUpdate2Param(ui->m_edAddrValue->text(), values, &n, 0);
        // All slots are written, the unused ones with 0, so addresses from a longer earlier list
        // do not remain.
        for (int i = 0; i < F::kMaxAddresses; ++i)
            Put<int32_t>(b, F::kAddresses + 4 * i, quint32(i) < n ? int32_t(values[i]) : 0);
        Put<int32_t>(b, F::kAddressCount, int32_t(n));
        b[F::kAddressOn] = 1;
        Put<int32_t>(b, F::kAddressNot, ui->m_CK_NotAddr->isChecked() ? 1 : 0);
        b[F::kEnabled] = 1;
    }
    // The five fields are cleared first because the loop below writes only for ticked boxes.
    Put<int32_t>(b, F::kWriteSlot, 0);
    Put<int32_t>(b, F::kReadSlot, 0);
    Put<int32_t>(b, F::kNonImplSlot, 0);
    Put<int32_t>(b, F::kHideAddressed, 0);
    Put<int32_t>(b, F::kHideBroadcast, 0);
    // The values differ by field, and FilterUpdate2UI compares with exactly these numbers, so a
    // change here has to be made there too.
    const struct
    {
        const QCheckBox *box;
        int at;
        int32_t value;
    } ticks[] = {{ui->m_CK_RegRead, F::kReadSlot, 2},
                 {ui->m_CK_RegWrite, F::kWriteSlot, 1},
                 {ui->m_CK_NonImplement, F::kNonImplSlot, 3},
                 {ui->m_CK_Cmd_Addressed, F::kHideAddressed, 1},
                 {ui->m_CK_Cmd_Broadcast, F::kHideBroadcast, 1}};
    for (const auto &t : ticks)
        if (t.box->isChecked()) {
            Put<int32_t>(b, t.at, t.value);
            b[F::kEnabled] = 1;
        }
    m_u8Changed = 0;
}

// The leading :: is needed because the member of the same name hides the free function.
void BissCFilterWidget::FilterClear() { ::FilterClear(this, m_pFilter ? m_pFilter->Block() : nullptr); }

void BissCFilterWidget::FilterUpdate2UI()
{
    if (m_pFilter && m_pFilter->IsEnabled()) {
        ClearChildWidgets(this);
        const uint8_t *b = m_pFilter->Block();
        if (b[F::kAddressOn]) {
            ui->m_CK_NotAddr->setChecked(Get<int32_t>(b, F::kAddressNot) != 0);
            quint32 values[F::kMaxAddresses] = {};
            const int32_t stored = Get<int32_t>(b, F::kAddressCount);
            // The stored count is held between 0 and kMaxAddresses, since it bounds the loop that
            // fills the fixed array; -3 is treated as 0.
            quint32 n = quint32(stored < 0 ? 0 : stored > F::kMaxAddresses ? F::kMaxAddresses : stored);
            for (quint32 i = 0; i < n; ++i)
                values[i] = quint32(Get<int32_t>(b, F::kAddresses + 4 * int(i)));
            ui->m_edAddrValue->setText(ParamUpdate2UI(values, &n));
        }
        ui->m_CK_RegRead->setChecked(Get<int32_t>(b, F::kReadSlot) == 2);
        ui->m_CK_RegWrite->setChecked(Get<int32_t>(b, F::kWriteSlot) == 1);
        ui->m_CK_NonImplement->setChecked(Get<int32_t>(b, F::kNonImplSlot) == 3);
        ui->m_CK_Cmd_Addressed->setChecked(Get<int32_t>(b, F::kHideAddressed) == 1);
        ui->m_CK_Cmd_Broadcast->setChecked(Get<int32_t>(b, F::kHideBroadcast) == 1);
    }
    // Comes last, so that any mark left by the setters above is dropped.
    m_u8Changed = 0;
}

void BissCFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
