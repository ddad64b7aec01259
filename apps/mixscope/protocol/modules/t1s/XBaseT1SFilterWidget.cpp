/*
 * Moves four filter conditions (two addresses, a type and the data bytes) between the form and the
 * parameter block of the filter. `FilterApply()` turns the texts into numbers and raises a flag
 * for each field in use; `FilterUpdate2UI()` goes the other way and fills in only the flagged
 * fields. The widget does not own the filter, which must outlive it or be null. Construction,
 * apply and update all end by clearing the changed mark.
 */
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/HexList.h"
#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_XBaseT1SFilterWidget.h"

#include <QCheckBox>
#include <QLineEdit>

namespace F = XBaseT1SFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

namespace {

// An address or EtherType text without its separators, as one hexadecimal number.
uint64_t hexValue(QString text)
{
    // For example "00-1B-21" becomes "001B21" and gives 0x1B21. Text that is not hexadecimal or
    // exceeds 64 bits gives 0, the same as a typed zero.
    text.remove(QLatin1Char(' ')).remove(QLatin1Char(',')).remove(QLatin1Char('-'));
    bool ok = false;
    const uint64_t v = text.toULongLong(&ok, 16);
    return ok ? v : 0;
}

} // namespace

XBaseT1SFilterWidget::XBaseT1SFilterWidget(cXBaseT1SFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::XBaseT1SFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    ui->setupUi(this);
    WatchChildWidgets(this);
    // Cleared last, after the form is set up and watched, so the page starts out as unchanged.
    m_u8Changed = 0;
}

// Defined here because the header only declares the form class, and `unique_ptr` needs the full
// type to delete it.
XBaseT1SFilterWidget::~XBaseT1SFilterWidget() = default;

// For example "3 1A 2B" gives 3, 1A and 2B, while "1A 2B 3" gives only two values, because the
// final 3 has neither a second digit nor a blank after it.
int XBaseT1SFilterWidget::QStr2QUI32Buf(const QString &text, uint8_t *b)
{
    const QByteArray chars = text.toUpper().toLatin1();
    int n = 0;
    QByteArray token;
    uint32_t values[8] = {};
    for (int i = 0; i < chars.size() && n < 8; ++i) {
        if (chars[i] == ' ') {
            if (!token.isEmpty())
                values[n++] = token.toUInt(nullptr, 16);
            token.clear();
            continue;
        }
        token.append(chars[i]);
        if (token.size() >= 3)
            token.clear();
    }
    if (n < 8 && token.size() == 2)
        values[n++] = token.toUInt(nullptr, 16);
    // A null block only counts the values. Otherwise all eight places are written, so no value of
    // a longer earlier list remains.
    if (b) {
        for (int i = 0; i < 8; ++i)
            Put<uint32_t>(b, F::kData + 4 * i, i < n ? values[i] : 0);
        Put<int32_t>(b, F::kDataCount, n);
    }
    return n;
}

// The blank after each value matters: it lets `QStr2QUI32Buf()` read back a last value of one
// digit, such as "5 ".
QString XBaseT1SFilterWidget::QUI32Buf2QStr(const uint8_t *b)
{
    uint32_t values[8];
    const int32_t n = Get<int32_t>(b, F::kDataCount);
    // The count comes from the block, so it is limited to 0 to 8 before it indexes the local
    // array.
    const int count = n < 0 ? 0 : n > 8 ? 8 : n;
    for (int i = 0; i < count; ++i)
        values[i] = Get<uint32_t>(b, F::kData + 4 * i);
    return PAFormatHexList(values, count);
}

void XBaseT1SFilterWidget::FilterApply()
{
    if (!m_pFilter)
        return;
    uint8_t *b = m_pFilter->Block();
    // All conditions go off first, so a field the user has emptied stops filtering.
    b[F::kDestOn] = b[F::kSrcOn] = b[F::kTypeOn] = b[F::kDataOn] = 0;
    struct Row
    {
        QLineEdit *edit;
        QCheckBox *negate;
        int value, notAt, onAt;
        bool wide;
    } rows[] = {{ui->m_edDesAddrValue, ui->m_CK_NotDesAddr, F::kDestValue, F::kDestNot, F::kDestOn, true},
                {ui->m_edSouAddrValue, ui->m_CK_NotSouAddr, F::kSrcValue, F::kSrcNot, F::kSrcOn, true},
                {ui->m_edEtherValue, ui->m_CK_NotEther, F::kTypeValue, F::kTypeNot, F::kTypeOn, false}};
    for (const Row &r : rows) {
        if (r.edit->text().isEmpty())
            continue;
        const uint64_t v = hexValue(r.edit->text());
        // Addresses are stored in 64 bits, the type in 32, matching the reads in
        // `FilterUpdate2UI()`.
        if (r.wide)
            Put<uint64_t>(b, r.value, v);
        else
            Put<uint32_t>(b, r.value, uint32_t(v));
        b[r.onAt] = 1;
        Put<int32_t>(b, r.notAt, r.negate->isChecked() ? 1 : 0);
        b[F::kEnabled] = 1;
    }
    if (!ui->m_edDataValue->text().isEmpty()) {
        QStr2QUI32Buf(ui->m_edDataValue->text(), b);
        b[F::kDataOn] = 1;
        Put<int32_t>(b, F::kDataNot, ui->m_CK_NotData->isChecked() ? 1 : 0);
        b[F::kEnabled] = 1;
    }
    m_u8Changed = 0;
}

// The global function of the same name does the work; without the leading `::` the call would find
// this method instead.
void XBaseT1SFilterWidget::FilterClear()
{
    ::FilterClear(this, m_pFilter ? m_pFilter->Block() : nullptr);
}

void XBaseT1SFilterWidget::FilterUpdate2UI()
{
    if (m_pFilter && m_pFilter->IsEnabled()) {
        // Only flagged fields are filled in below, so the rest must be emptied first. With the
        // filter disabled the controls stay as they are.
        ClearChildWidgets(this);
        const uint8_t *b = m_pFilter->Block();
        const auto hex = [](uint64_t v) { return QString::number(v, 16).toUpper(); };
        if (b[F::kDestOn]) {
            ui->m_CK_NotDesAddr->setChecked(Get<int32_t>(b, F::kDestNot) != 0);
            ui->m_edDesAddrValue->setText(hex(Get<uint64_t>(b, F::kDestValue)));
        }
        if (b[F::kSrcOn]) {
            ui->m_CK_NotSouAddr->setChecked(Get<int32_t>(b, F::kSrcNot) != 0);
            ui->m_edSouAddrValue->setText(hex(Get<uint64_t>(b, F::kSrcValue)));
        }
        if (b[F::kTypeOn]) {
            ui->m_CK_NotEther->setChecked(Get<int32_t>(b, F::kTypeNot) != 0);
            ui->m_edEtherValue->setText(hex(Get<uint32_t>(b, F::kTypeValue)));
        }
        if (b[F::kDataOn]) {
            ui->m_CK_NotData->setChecked(Get<int32_t>(b, F::kDataNot) != 0);
            ui->m_edDataValue->setText(QUI32Buf2QStr(b));
        }
    }
    m_u8Changed = 0;
}

void XBaseT1SFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
