/*
 * Moves three text fields, an identifier, a protected identifier and a data byte, into the block
 * of a cLINFilter and back. FilterApply() parses each field, stores its value and on flag in the
 * block and its text in m_texts, and turns the whole filter on if at least one field was usable.
 * FilterUpdate2UI() refills the fields from those texts, not from the parsed values.
 */
#include "apps/mixscope/protocol/modules/lin/LINFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/lin/cLINFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_LINFilterWidget.h"

namespace F = LINFilterBlock;
using PAParamBlock::Put;

namespace {

int linHexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The value of the first two characters, -1 unless both are hexadecimal digits.
int linTextValue(const QString &text)
{
    if (text.size() < 2)
        return -1;
    // Text after the second character is ignored: "3C" and "3Cx" both give 3 * 16 + 12 = 60.
    const int hi = linHexDigit(text.at(0)), lo = linHexDigit(text.at(1));
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

} // namespace

LINFilterWidget::LINFilterWidget(cLINFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::LINFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    // Comes after setupUi(), which creates the child widgets to be watched.
    WatchChildWidgets(this);
}

LINFilterWidget::~LINFilterWidget() = default;

void LINFilterWidget::FilterApply()
{
    uint8_t *b = m_pFilter->Block();
    const struct
    {
        QLineEdit *edit;
        int text, on, value;
    } fields[] = {{ui->m_edIDValue, cLINFilter::kIdText, F::kIdOn, F::kId},
                  {ui->m_edPIDValue, cLINFilter::kPidText, F::kPidOn, F::kPid},
                  {ui->m_edDataValue, cLINFilter::kDataText, F::kDataOn, F::kData}};
    bool any = false;
    for (const auto &f : fields) {
        // Cleared first, so an empty or unreadable field ends up off while its old value stays in
        // the block.
        b[f.on] = 0;
        const QString text = f.edit->text();
        if (text.isEmpty())
            continue;
        // Kept even if the parsing below fails; the on flag decides whether it is shown again.
        m_pFilter->m_texts[f.text] = text;
        const int value = linTextValue(text);
        if (value < 0)
            continue;
        Put<int32_t>(b, f.value, value);
        b[f.on] = 1;
        any = true;
    }
    b[cProtocolFilter::kOnOffset] = any ? 1 : 0;
    m_u8Changed = 0;
}

void LINFilterWidget::FilterClear() { ::FilterClear(this, m_pFilter->Block()); }

void LINFilterWidget::FilterUpdate2UI()
{
    const uint8_t *b = m_pFilter->Block();
    if (m_pFilter->IsEnabled()) {
        // Empties all fields first, so one whose flag is off does not keep old text.
        ClearChildWidgets(this);
        if (b[F::kIdOn])
            ui->m_edIDValue->setText(m_pFilter->m_texts[cLINFilter::kIdText]);
        if (b[F::kPidOn])
            ui->m_edPIDValue->setText(m_pFilter->m_texts[cLINFilter::kPidText]);
        if (b[F::kDataOn])
            ui->m_edDataValue->setText(m_pFilter->m_texts[cLINFilter::kDataText]);
    }
    m_u8Changed = 0;
}

void LINFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
