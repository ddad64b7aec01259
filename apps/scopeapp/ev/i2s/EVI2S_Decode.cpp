/*
 * Builds a settings page with two fields, the bit order and the word length, and moves them
 * between the widgets and the decode block that the EVI2S_Struct points to. Loading fills the
 * widgets from the block and storing writes them back. The defaults touch only the widgets, so
 * they reach the block with the next store.
 */
#include "apps/scopeapp/ev/i2s/EVI2S_Decode.h"

#include "apps/scopeapp/ev/i2s/EVI2S_Struct.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Texts of the EVI2S_Decode context: lupdate reads the calls made through this class.
struct I2SDecodeText {
    Q_DECLARE_TR_FUNCTIONS(EVI2S_Decode)
};
} // namespace

EVI2S_Decode::EVI2S_Decode(VirtualEVStruct *data, QWidget *parent) : EVPromptedDecode(data, parent)
{
    setObjectName(QStringLiteral("EVI2S_Decode"));
    resize(620, 157);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowTitle(I2SDecodeText::tr("Form"));
    auto *top = new QVBoxLayout(this);
    // The form's overwrite row, which this page hides and gives no action.
    addPrompt(top, EVOverwriteRow(this, "EVI2S_Decode"));
    auto *box = new QGroupBox(I2SDecodeText::tr("Data Format"), this);
    box->setObjectName(QStringLiteral("gbDataFormat"));
    auto *grid = new QGridLayout(box);
    auto *lbBitOrder = new QLabel(I2SDecodeText::tr("Bit Order"), box);
    lbBitOrder->setObjectName(QStringLiteral("lbBitOrder"));
    lbBitOrder->setFixedWidth(80);
    m_bitOrder = new QComboBox(box);
    m_bitOrder->setObjectName(QStringLiteral("cbBitOrder"));
    m_bitOrder->setMinimumWidth(100);
    // The order of the items matters: loading and storing work with the index, where 0 is MSB
    // first and 1 is LSB first.
    m_bitOrder->addItem(I2SDecodeText::tr("MSB First"), 0);
    m_bitOrder->addItem(I2SDecodeText::tr("LSB First"), 1);
    auto *lbDataBits = new QLabel(I2SDecodeText::tr("Data Bits"), box);
    lbDataBits->setObjectName(QStringLiteral("lbDataBits"));
    lbDataBits->setFixedWidth(80);
    m_dataBits = new QSpinBox(box);
    m_dataBits->setObjectName(QStringLiteral("spDataBits"));
    m_dataBits->setRange(1, 32);
    m_dataBits->setValue(8);
    m_dataBits->setSuffix(I2SDecodeText::tr(" bits"));
    m_dataBits->setMinimumWidth(100);
    grid->addWidget(lbBitOrder, 0, 0);
    grid->addWidget(m_bitOrder, 0, 1);
    grid->addWidget(lbDataBits, 1, 0);
    grid->addWidget(m_dataBits, 1, 1);
    // The empty third column takes the spare width, so the two fields stay at the left.
    grid->setColumnStretch(2, 1);
    top->addWidget(box);
    top->addStretch();
}

void EVI2S_Decode::LoadFromStruct(VirtualEVStruct *data)
{
    const EV_I2S_DECODE &d = *static_cast<EVI2S_Struct *>(data)->pDecode;
    m_prompt->hide();
    m_bitOrder->setCurrentIndex((d.ucFlags & i2sev::kLsbFirst) ? 1 : 0);
    // The spin box holds 1 to 32 bits: a wider count from a file shows as 32.
    m_dataBits->setValue(int(d.dataBitsMinus1) + 1);
}

void EVI2S_Decode::StoreToStruct(VirtualEVStruct *data)
{
    EV_I2S_DECODE &d = *static_cast<EVI2S_Struct *>(data)->pDecode;
    const bool lsb = m_bitOrder->currentIndex() & 1;
    // Only the bit order flag is replaced, since the General page keeps its frame mode flag in the
    // same byte.
    d.ucFlags = uint8_t((d.ucFlags & ~i2sev::kLsbFirst) | (lsb ? i2sev::kLsbFirst : 0));
    // The block holds the count less one: 16 bits are stored as 15. The spin box range of 1 to 32
    // gives 0 to 31, so the subtraction can't go below zero.
    d.dataBitsMinus1 = uint8_t(m_dataBits->value() - 1);
}

void EVI2S_Decode::SetDefaults()
{
    m_bitOrder->setCurrentIndex(0);
    m_dataBits->setValue(16);
}
