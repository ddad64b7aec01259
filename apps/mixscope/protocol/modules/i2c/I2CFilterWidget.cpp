/*
 * Carries the I2C record filter's conditions between the form and the filter block, which holds
 * the lasting state. Applying writes each filled-in condition with its own flag and turns the
 * whole filter on. Updating reads the same offsets back into the form. The data pattern passes
 * through a pair of text converters that share the pattern count stored in the block, so the block
 * must hold that count before the pattern is shown.
 */
#include "apps/mixscope/protocol/modules/i2c/I2CFilterWidget.h"

#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CFilter.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "ui_I2CFilterWidget.h"

#include <algorithm>
#include <cstring>

namespace F = I2CFilterBlock;
using PAParamBlock::Get;
using PAParamBlock::Put;

I2CFilterWidget::I2CFilterWidget(cI2CFilter *filter, QWidget *parent)
    : ui(std::make_unique<Ui::I2CFilterWidget>()), m_pFilter(filter)
{
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
}

I2CFilterWidget::~I2CFilterWidget() = default;

void I2CFilterWidget::FilterApply()
{
    uint8_t *b = m_pFilter->Block();
    // Only the flags are reset, so an emptied field turns its condition off while its old value
    // stays in the block unused. The filter's own enable byte is not touched here: applying an
    // empty form leaves it as it was.
    b[F::kAddr7On] = b[F::kAddr10On] = b[F::kDataOn] = 0;
    if (!ui->m_edAddrValue->text().isEmpty()) {
        Put<uint32_t>(b, F::kAddr7, ui->m_edAddrValue->text().toUInt(nullptr, 16));
        b[F::kAddr7On] = 1;
        Put<int32_t>(b, F::kAddr7Not, ui->m_CK_Not7BitAddr->isChecked() ? 1 : 0);
        b[cProtocolFilter::kOnOffset] = 1;
    }
    if (!ui->m_edAddrValueEx->text().isEmpty()) {
        Put<uint32_t>(b, F::kAddr10, ui->m_edAddrValueEx->text().toUInt(nullptr, 16));
        b[F::kAddr10On] = 1;
        Put<int32_t>(b, F::kAddr10Not, ui->m_CK_Not10BitAddr->isChecked() ? 1 : 0);
        b[cProtocolFilter::kOnOffset] = 1;
    }
    if (!ui->m_edDataValue->text().isEmpty()) {
        // Zeroed so that the slots behind the parsed values overwrite what a longer earlier
        // pattern left in the block.
        uint32_t values[F::kPatternRoom] = {};
        QStr2QUI32Buf(ui->m_edDataValue->text(), values);
        for (int i = 0; i < F::kPatternRoom; ++i)
            Put<uint32_t>(b, F::kPattern + 4 * i, values[i]);
        b[F::kDataOn] = 1;
        Put<int32_t>(b, F::kDataNot, ui->m_CK_NotData->isChecked() ? 1 : 0);
        b[cProtocolFilter::kOnOffset] = 1;
    }
    Put<int32_t>(b, F::kWrite, 0);
    Put<int32_t>(b, F::kRead, 0);
    Put<int32_t>(b, F::kAcked, 0);
    Put<int32_t>(b, F::kNacked, 0);
    // The stored numbers differ per box, and FilterUpdate2UI compares Write with 3 and Read with
    // 2, so both places must change together.
    const struct
    {
        bool on;
        int offset;
        int32_t value;
    } boxes[] = {{ui->m_CK_Write->isChecked(), F::kWrite, 3},
                 {ui->m_CK_Read->isChecked(), F::kRead, 2},
                 {ui->m_CK_ACKADDR->isChecked(), F::kAcked, 1},
                 {ui->m_CK_NACKADDR->isChecked(), F::kNacked, 1}};
    for (const auto &box : boxes) {
        if (box.on) {
            Put<int32_t>(b, box.offset, box.value);
            b[cProtocolFilter::kOnOffset] = 1;
        }
    }
    m_u8Changed = 0;
}

// The leading :: is needed, because the plain name would find this member, which takes no
// arguments.
void I2CFilterWidget::FilterClear() { ::FilterClear(this, m_pFilter->Block()); }

void I2CFilterWidget::FilterUpdate2UI()
{
    const uint8_t *b = m_pFilter->Block();
    if (m_pFilter->IsEnabled()) {
        // Clears the form first, since a condition whose flag is off is skipped below and would
        // otherwise keep showing its old text. With the filter disabled the form is left as it is.
        ClearChildWidgets(this);
        if (b[F::kAddr7On]) {
            ui->m_CK_Not7BitAddr->setChecked(Get<int32_t>(b, F::kAddr7Not) != 0);
            ui->m_edAddrValue->setText(QString::number(Get<uint32_t>(b, F::kAddr7), 16));
        }
        if (b[F::kAddr10On]) {
            ui->m_CK_Not10BitAddr->setChecked(Get<int32_t>(b, F::kAddr10Not) != 0);
            ui->m_edAddrValueEx->setText(QString::number(Get<uint32_t>(b, F::kAddr10), 16));
        }
        if (b[F::kDataOn]) {
            ui->m_CK_NotData->setChecked(Get<int32_t>(b, F::kDataNot) != 0);
            uint32_t values[F::kPatternRoom];
            for (int i = 0; i < F::kPatternRoom; ++i)
                values[i] = Get<uint32_t>(b, F::kPattern + 4 * i);
            ui->m_edDataValue->setText(QUI32Buf2QStr(values));
        }
        ui->m_CK_Write->setChecked(Get<int32_t>(b, F::kWrite) == 3);
        ui->m_CK_Read->setChecked(Get<int32_t>(b, F::kRead) == 2);
        ui->m_CK_ACKADDR->setChecked(Get<int32_t>(b, F::kAcked) != 0);
        ui->m_CK_NACKADDR->setChecked(Get<int32_t>(b, F::kNacked) != 0);
    }
    m_u8Changed = 0;
}

// Splits the text at spaces and also stores the number of values in the block, so it is more than
// a conversion. The array must have room for F::kPatternRoom values. For "1A 2B" the space ends
// 0x1A, the code after the loop adds 0x2B, and the count becomes 2.
void I2CFilterWidget::QStr2QUI32Buf(const QString &text, uint32_t *values)
{
    const QByteArray c = text.toLatin1();
    char token[4] = {};
    int t = 0;
    int v = 0;
    for (int j = 0; j < c.size() && v < F::kPatternRoom; ++j) {
        // t counts the space too and never passes 3, so writes stay within the four-byte token.
        token[t++] = c.at(j);
        if (c.at(j) == ' ') {
            // t is 1 when the token holds nothing but the space, so leading and doubled spaces add
            // no value.
            if (j > 0 && t > 1) {
                token[t - 1] = 0;
                values[v++] = uint32_t(std::strtoul(token, nullptr, 16));
            }
            t = 0;
        } else if (t == 3) {
            // A token longer than two characters is dropped.
            t = 0;
        }
    }
    if (t >= 2 && v < F::kPatternRoom) {
        token[t] = 0;
        values[v++] = uint32_t(std::strtoul(token, nullptr, 16));
    }
    Put<int32_t>(m_pFilter->Block(), F::kPatternCount, v);
}

QString I2CFilterWidget::QUI32Buf2QStr(const uint32_t *values)
{
    // The count comes from the block, so it is clamped to keep the loop inside the array.
    const int count = std::clamp(Get<int32_t>(m_pFilter->Block(), F::kPatternCount), 0, int(F::kPatternRoom));
    QString s;
    for (int i = 0; i < count; ++i)
        s += QString::asprintf("%X ", values[i]);
    return s;
}

void I2CFilterWidget::RetranslateForm()
{
    ui->retranslateUi(this);
}
