/*
 * Moves filter conditions between the form's widgets and the byte block owned by the module's
 * filter object. FilterApply parses the texts into the block and FilterUpdate2UI formats the block
 * back into texts, both addressing fields by the MIIFilterBlock offsets. The data pattern travels
 * through a local array, but its count is written and read directly in the block, so values and
 * count must be kept together.
 */
#include "apps/mixscope/protocol/modules/mii/MIIFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/mii/cMIIFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_MIIFilterWidget.h"

#include <cstring>

namespace F = MIIFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

namespace {

// Ties one address row's widgets to its block offsets (value, match word, on byte), so destination
// and source share one loop.
struct MiiValueRow
{
    QLineEdit *edit;
    QCheckBox *invert;
    int value, match, on;
};

// The longest valid leading part of a token of one or two characters, as a signed hexadecimal
// number (strtol's reading); 0 when there is none.
int32_t miiTokenValue(const QByteArray &token)
{
    // Letters are accepted in upper case only, as the caller has upper-cased the text. "1G" gives
    // 1, "G1" gives 0 and "-1" gives -1, which the caller stores as 0xFFFFFFFF, a value no data
    // byte equals.
    int i = 0, sign = 1;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        sign = token[i] == '-' ? -1 : 1;
        ++i;
    }
    int32_t v = 0;
    bool any = false;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        v = v * 16 + d;
        any = true;
    }
    return any ? sign * v : 0;
}

} // namespace

MIIFilterWidget::MIIFilterWidget(cMIIFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::MIIFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    WatchChildWidgets(this);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
MIIFilterWidget::~MIIFilterWidget() = default;

// For example, "00-1A-2B" gives 0x1A2B. More than 64 bits fails the conversion and so gives 0.
uint64_t MIIFilterWidget::ReadHexText(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char(' ')).remove(QLatin1Char(',')).remove(QLatin1Char('-'));
    bool ok = false;
    const uint64_t v = digits.toULongLong(&ok, 16);
    return ok ? v : 0;
}

// Splits the text at blanks and writes one value per token, eight at most; entries beyond the
// count keep what the caller put there. "12 345 AB" stores 0x12 and 0xAB with count 2, as 345 is
// dropped. The count goes straight into the block.
void MIIFilterWidget::QStr2QUI32Buf(QString Qstr, quint32 *pQui32)
{
    uint8_t *b = m_pFilter->Block();
    const QByteArray text = Qstr.toUpper().toLatin1();
    int count = 0;
    QByteArray token;
    const auto append = [&] {
        pQui32[count] = quint32(miiTokenValue(token));
        ++count;
    };
    for (int i = 0; i < text.size() && count < F::kDataMax; ++i) {
        const char c = text[i];
        if (c != ' ') {
            token += c;
            // Three characters without a blank are no byte: dropped, and collecting starts anew.
            if (token.size() == 3)
                token.clear();
            continue;
        }
        if (!token.isEmpty())
            append();
        token.clear();
    }
    if (count < F::kDataMax && token.size() == 2)
        append();
    Put<int32_t>(b, F::kDataCount, count);
}

// Takes the count from the block, not from the caller, so pQui32 must hold that same block's
// values. The blank after the last value matters: QStr2QUI32Buf accepts a one-digit final value
// only when a blank ends it.
QString MIIFilterWidget::QUI32Buf2QStr(quint32 *pQui32)
{
    const int32_t count = Get<int32_t>(m_pFilter->Block(), F::kDataCount);
    QString out;
    // The second bound protects the eight-entry array when a loaded block carries a larger count.
    for (int i = 0; i < count && i < F::kDataMax; ++i)
        out += QString::number(pQui32[i], 16).toUpper() + QLatin1Char(' ');
    return out;
}

void MIIFilterWidget::FilterApply()
{
    uint8_t *b = m_pFilter->Block();
    // All conditions are switched off first, so a field left empty ends up inactive even if an
    // earlier apply had set it.
    b[F::kSrcOn] = b[F::kDstOn] = b[F::kTypeOn] = b[F::kDataOn] = 0;
    const MiiValueRow addresses[] = {{ui->m_edDesAddrValue, ui->m_CK_NotDesAddr, F::kDstAddr, F::kDstMatch, F::kDstOn},
                                     {ui->m_edSouAddrValue, ui->m_CK_NotSouAddr, F::kSrcAddr, F::kSrcMatch, F::kSrcOn}};
    for (const MiiValueRow &r : addresses) {
        if (r.edit->text().isEmpty())
            continue;
        Put<uint64_t>(b, r.value, ReadHexText(r.edit->text()));
        b[r.on] = 1;
        Put<uint32_t>(b, r.match, r.invert->isChecked() ? 1 : 0);
        b[cProtocolFilter::kOnOffset] = 1;
    }
    if (!ui->m_edEtherValue->text().isEmpty()) {
        // Only the low 32 bits are kept. The record side compares a 16-bit type, so an entry above
        // FFFF equals no record.
        Put<int32_t>(b, F::kEtherType, int32_t(uint32_t(ReadHexText(ui->m_edEtherValue->text()))));
        b[F::kTypeOn] = 1;
        Put<uint32_t>(b, F::kTypeMatch, ui->m_CK_NotEther->isChecked() ? 1 : 0);
        b[cProtocolFilter::kOnOffset] = 1;
    }
    if (!ui->m_edDataValue->text().isEmpty()) {
        quint32 values[F::kDataMax];
        // Preloaded from the block because the parser fills only the first count entries; without
        // this, the copy back would store uninitialised values in the rest.
        std::memcpy(values, b + F::kDataBytes, sizeof values);
        QStr2QUI32Buf(ui->m_edDataValue->text(), values);
        std::memcpy(b + F::kDataBytes, values, sizeof values);
        b[F::kDataOn] = 1;
        Put<uint32_t>(b, F::kDataMatch, ui->m_CK_NotData->isChecked() ? 1 : 0);
        b[cProtocolFilter::kOnOffset] = 1;
    }
    Put<uint32_t>(b, F::kWantRx, 0);
    Put<uint32_t>(b, F::kWantTx, 0);
    if (ui->m_CK_TX->isChecked()) {
        Put<uint32_t>(b, F::kWantRx, 1);
        b[cProtocolFilter::kOnOffset] = 1;
    }
    if (ui->m_CK_RX->isChecked()) {
        Put<uint32_t>(b, F::kWantTx, 1);
        b[cProtocolFilter::kOnOffset] = 1;
    }
    // Cleared last, once the page's input is in the block.
    m_u8Changed = 0;
}

void MIIFilterWidget::FilterClear() { ::FilterClear(this, m_pFilter->Block()); }

// Fills the widgets only from an enabled filter; otherwise the page keeps its contents. Clearing
// comes first because conditions that are off are skipped below and would leave old text standing.
void MIIFilterWidget::FilterUpdate2UI()
{
    uint8_t *b = m_pFilter->Block();
    if (m_pFilter->IsEnabled()) {
        ClearChildWidgets(this);
        const MiiValueRow addresses[] = {
            {ui->m_edDesAddrValue, ui->m_CK_NotDesAddr, F::kDstAddr, F::kDstMatch, F::kDstOn},
            {ui->m_edSouAddrValue, ui->m_CK_NotSouAddr, F::kSrcAddr, F::kSrcMatch, F::kSrcOn}};
        for (const MiiValueRow &r : addresses) {
            if (!b[r.on])
                continue;
            r.invert->setChecked(Get<uint32_t>(b, r.match) != 0);
            // Leading zeros are lost: an address entered as 00-1A-2B returns as 1A2B, which reads
            // back as the same number.
            r.edit->setText(QString::number(Get<uint64_t>(b, r.value), 16).toUpper());
        }
        if (b[F::kTypeOn]) {
            ui->m_CK_NotEther->setChecked(Get<uint32_t>(b, F::kTypeMatch) != 0);
            ui->m_edEtherValue->setText(QString::number(Get<uint32_t>(b, F::kEtherType), 16).toUpper());
        }
        if (b[F::kDataOn]) {
            ui->m_CK_NotData->setChecked(Get<uint32_t>(b, F::kDataMatch) != 0);
            quint32 values[F::kDataMax];
            std::memcpy(values, b + F::kDataBytes, sizeof values);
            ui->m_edDataValue->setText(QUI32Buf2QStr(values));
        }
        ui->m_CK_TX->setChecked(Get<uint32_t>(b, F::kWantRx) != 0);
        ui->m_CK_RX->setChecked(Get<uint32_t>(b, F::kWantTx) != 0);
    }
    m_u8Changed = 0;
}

void MIIFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
