/*
 * Shows the SPI packet trigger settings in a form and writes them back to the bus struct. A load
 * rebuilds the data pin list, then turns data and mask pairs into pattern texts of 0, 1 and X,
 * with the word size taken from the bus settings. The checker then watches the eight edits, and
 * its reports are gathered in a bit mask that goes out through sig_Valid. A store runs the same
 * conversions backwards and keeps the flag and offset bits that the form does not show. Loading
 * must come before the texts are validated, because the checker gets its edits and their width
 * there.
 */
#include "apps/scopeapp/ev/spi/EVSPI_Trigger.h"

#include "apps/scopeapp/ev/spi/EVSPI_Struct.h"
#include "common/triggers/BitPattern.h"
#include "core/triggers/clause/cEditValueChecker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using jx::triggers::BitPattern;

namespace Ui {

// The object names set here are part of the behaviour: connectSlotsByName pairs the page's slots
// with cbTrigType and ckOffset by name, so renaming one silently cuts its slot off.
class EVSPI_Trigger
{
    // The form's texts are the page's: lupdate files them under its name too.
    Q_DECLARE_TR_FUNCTIONS(EVSPI_Trigger)

public:
    QLabel *lbTriggerOff, *lbOutputDelay, *lbOffsetUnit;
    QWidget *wdDataPin, *wdDataOutDelay;
    QComboBox *cbTrigType;
    QSpinBox *spOutputDelay, *spOffset;
    QCheckBox *ckOffset;
    QLabel *lbData[8];
    QLineEdit *leData[8];

    void setupUi(QWidget *page)
    {
        page->setObjectName(QStringLiteral("EVSPI_Trigger"));
        page->resize(594, 313);
        page->setFont(QFont(QStringLiteral("Arial")));
        page->setWindowTitle(tr("Form"));
        auto *top = new QVBoxLayout(page);
        lbTriggerOff = new QLabel(tr("Packet Trigger is only for CH1~CH4(Main Device)"), page);
        lbTriggerOff->setObjectName(QStringLiteral("lbTriggerOff"));
        lbTriggerOff->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        top->addWidget(lbTriggerOff);

        auto *group = new QGroupBox(tr("Trigger on"), page);
        group->setObjectName(QStringLiteral("groupBox"));
        auto *gv = new QVBoxLayout(group);
        wdDataPin = new QWidget(group);
        wdDataPin->setObjectName(QStringLiteral("wdDataPin"));
        auto *h1 = new QHBoxLayout(wdDataPin);
        h1->setContentsMargins(0, 0, 0, 0);
        auto *label10 = new QLabel(tr("Data Pin:"), wdDataPin);
        label10->setObjectName(QStringLiteral("label_10"));
        cbTrigType = new QComboBox(wdDataPin);
        cbTrigType->setObjectName(QStringLiteral("cbTrigType"));
        cbTrigType->setMinimumWidth(140);
        cbTrigType->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        h1->addWidget(label10);
        h1->addWidget(cbTrigType);
        h1->addStretch();
        gv->addWidget(wdDataPin);
        wdDataOutDelay = new QWidget(group);
        wdDataOutDelay->setObjectName(QStringLiteral("wdDataOutDelay"));
        auto *h2 = new QHBoxLayout(wdDataOutDelay);
        h2->setContentsMargins(0, 0, 0, 0);
        lbOutputDelay = new QLabel(tr("Data Output Delay:"), wdDataOutDelay);
        lbOutputDelay->setObjectName(QStringLiteral("lbOutputDelay"));
        spOutputDelay = new QSpinBox(wdDataOutDelay);
        spOutputDelay->setObjectName(QStringLiteral("spOutputDelay"));
        spOutputDelay->setRange(0, 75);
        spOutputDelay->setSuffix(tr(" ns"));
        spOutputDelay->setMinimumWidth(140);
        h2->addWidget(lbOutputDelay);
        h2->addWidget(spOutputDelay);
        h2->addStretch();
        gv->addWidget(wdDataOutDelay);
        top->addWidget(group);

        auto *data = new QGroupBox(tr("Data"), page);
        data->setObjectName(QStringLiteral("groupBox_2"));
        auto *dv = new QVBoxLayout(data);
        auto *offsetRow = new QHBoxLayout;
        ckOffset = new QCheckBox(tr("Fixed Offset"), data);
        ckOffset->setObjectName(QStringLiteral("ckOffset"));
        spOffset = new QSpinBox(data);
        spOffset->setObjectName(QStringLiteral("spOffset"));
        // The range is the 12 bits that load and store take from iFixedOffset: 4095 is 0x0FFF.
        spOffset->setRange(0, 4095);
        spOffset->setMinimumWidth(140);
        lbOffsetUnit = new QLabel(tr("Byte(s)"), data);
        lbOffsetUnit->setObjectName(QStringLiteral("lbOffsetUnit"));
        offsetRow->addWidget(ckOffset);
        offsetRow->addWidget(spOffset);
        offsetRow->addWidget(lbOffsetUnit);
        offsetRow->addStretch();
        dv->addLayout(offsetRow);
        auto *grids = new QHBoxLayout;
        grids->setSpacing(16);
        for (int g = 0; g < 2; ++g) {
            auto *grid = new QGridLayout;
            for (int r = 0; r < 4; ++r) {
                // Entries run down the left column first, then down the right: g = 1, r = 2 gives
                // index 6, labelled "Data 7".
                const int i = 4 * g + r;
                lbData[i] = new QLabel(tr("Data %1").arg(i + 1), data);
                lbData[i]->setObjectName(QStringLiteral("lbData%1").arg(i + 1));
                leData[i] = new QLineEdit(data);
                leData[i]->setObjectName(QStringLiteral("leData%1").arg(i + 1));
                leData[i]->setFixedWidth(80);
                grid->addWidget(lbData[i], r, 0);
                grid->addWidget(leData[i], r, 1);
            }
            grids->addLayout(grid);
        }
        grids->addStretch();
        dv->addLayout(grids);
        top->addWidget(data);
        top->addStretch();
    }
};

} // namespace Ui

namespace {

// The pattern width of a stored word size: the words hold 32 bits, and a width of at least 4
// keeps the count of words within the eight entries.
int entryWidth(int wordSize)
{
    // A stored 40 becomes 32 and a stored 0 becomes 4. Without the lower bound, a size of 0 would
    // divide by zero where the load computes 128 / w.
    return std::clamp(wordSize, 4, 32);
}

} // namespace

EVSPI_Trigger::EVSPI_Trigger(VirtualEVStruct *data, QWidget *parent)
    : VirtualTriggerSettings_EV(data, parent), ui(new Ui::EVSPI_Trigger), m_checker(new cEditValueChecker)
{
    ui->setupUi(this);
    // This slot needs an explicit connection, since its name holds no object name and signal for
    // connectSlotsByName to match.
    connect(m_checker.get(), &cEditValueChecker::sig_EditValueErr, this, &EVSPI_Trigger::on_EditValueErr);
    m_errorMask = 0;
    // The delay row is hidden, yet its spin box still takes part in load, store and defaults.
    ui->wdDataOutDelay->hide();
    QMetaObject::connectSlotsByName(this);
}

EVSPI_Trigger::~EVSPI_Trigger()
{
    // The checker watches the page's edits: it goes before they do.
    m_checker.reset();
}

// Of the indexes 0 to 2 only 1, the SDO entry, is odd and enables the delay. The test for a
// negative index is needed because -1 & 1 is also 1.
void EVSPI_Trigger::on_cbTrigType_currentIndexChanged(int iIndex)
{
    const bool sdo = iIndex >= 0 && (iIndex & 1);
    ui->lbOutputDelay->setEnabled(sdo);
    ui->spOutputDelay->setEnabled(sdo);
}

// clicked comes from the user only, not from setChecked, so the load and SetDefaults set these
// enabled states themselves.
void EVSPI_Trigger::on_ckOffset_clicked()
{
    ui->spOffset->setEnabled(ui->ckOffset->isChecked());
    ui->lbOffsetUnit->setEnabled(ui->ckOffset->isChecked());
}

// The signal carries the bit mask, not a count: entry 2 alone gives 2, entries 1 and 2 together
// give 3, and 0 means that no entry is invalid. A sender outside leData changes nothing and emits
// nothing.
void EVSPI_Trigger::on_EditValueErr(QObject *edit, bool error)
{
    for (int i = 0; i < 8; ++i) {
        if (ui->leData[i] != edit)
            continue;
        m_errorMask = error ? m_errorMask | (1u << i) : m_errorMask & ~(1u << i);
        emit sig_Valid(int(m_errorMask));
        return;
    }
}

// The cast is unchecked, so data must really be an EVSPI_Struct.
void EVSPI_Trigger::LoadFromStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVSPI_Struct *>(data);
    const EV_SPI_TRIGGER &t = *s->pTrigger;
    const EV_SPI_BUS &b = *s->pBus;
    const bool ok = validCodes(s->stLines, 4);
    ui->lbTriggerOff->setVisible(!ok);
    setEnabled(ok);

    // The page can be loaded repeatedly, so old entries go first. Refilling also fires the index
    // slot, which is why the pin and delay states are set after it.
    ui->cbTrigType->clear();
    if (b.iSpiType == 1 || b.iSpiType == 3)
        ui->cbTrigType->addItem(QStringLiteral("Data - SDA"));
    else
        ui->cbTrigType->addItems(
            {QStringLiteral("Data In - SDI"), QStringLiteral("Data Out - SDO"), QStringLiteral("Dual Data")});
    // The two flag bits are swapped to form the list index: flags 2 give 1 (SDO) and flags 1 give
    // 2 (dual). Flags 3 give 3, which has no entry and selects nothing, as does a code above 0 in
    // the one-entry SDA list.
    const int code = ((t.iTrigFlags >> 1) & 1) + 2 * (t.iTrigFlags & 1);
    ui->cbTrigType->setCurrentIndex(code < ui->cbTrigType->count() ? code : -1);
    ui->lbOutputDelay->setEnabled(t.iTrigFlags & 2);
    ui->spOutputDelay->setValue((t.iTrigFlags & 2) ? t.iOutputDelay : 0);
    const bool offset = t.iTrigFlags & 4;
    ui->ckOffset->setChecked(offset);
    ui->spOffset->setEnabled(offset);
    ui->lbOffsetUnit->setEnabled(offset);
    ui->spOffset->setValue(t.iFixedOffset & 0x0FFF);

    const int w = entryWidth(b.iWordSize);
    // The words share 128 bits: 24-bit words enable five entries, 32-bit words four, and 8-bit
    // words the full eight rather than sixteen.
    const int count = std::min(128 / w, 8);
    for (int j = 0; j < 8; ++j) {
        BitPattern p;
        p.length = w;
        for (int i = 0; i < w; ++i) {
            const int bit = w - 1 - i;
            // Characters run from the highest bit down, and the mask is tested first, so data
            // under a cleared mask bit does not matter. Data 0x55 with mask 0xF0 gives 0101XXXX.
            p.characters[i] = !((t.iMask[j] >> bit) & 1) ? 'X' : ((t.iData[j] >> bit) & 1) ? '1' : '0';
        }
        // Binary text is the longest form: one digit for each bit, then the base letter and the
        // terminating zero.
        char text[BitPattern::kMaxLength + 2] = {};
        p.toText(text, 16);
        ui->leData[j]->setText(QLatin1String(text));
    }
    // The edits are registered afresh because the width may have changed since the last load. The
    // mask is cleared with them, so errors of the previous data do not linger, and the closing
    // emit reports the state even when no edit is wrong.
    m_checker->RemoveAll();
    m_errorMask = 0;
    for (QLineEdit *edit : ui->leData)
        m_checker->AddEdit(edit, uint8_t(w));
    for (int j = 0; j < 8; ++j) {
        ui->leData[j]->setEnabled(j < count);
        ui->lbData[j]->setEnabled(j < count);
    }
    m_checker->CheckAll();
    emit sig_Valid(int(m_errorMask));
}

void EVSPI_Trigger::StoreToStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVSPI_Struct *>(data);
    EV_SPI_TRIGGER &t = *s->pTrigger;
    // A pin code with no entry (a 3-wire type after SDO was stored) stores the data line.
    const int k = std::max(ui->cbTrigType->currentIndex(), 0);
    // Only the low three bits belong to this page; the other flag bits pass through unchanged.
    uint8_t flags = uint8_t(t.iTrigFlags & ~0x07u);
    // Reverses the swap made by the load: index 1 stores flag 2, index 2 stores flag 1.
    flags |= uint8_t((k & 1) << 1 | ((k >> 1) & 1));
    t.iOutputDelay = uint8_t(ui->spOutputDelay->value());
    if (ui->ckOffset->isChecked())
        flags |= 0x04;
    t.iTrigFlags = flags;
    // The top four bits are kept: 0xF123 with a new offset of 0 becomes 0xF000.
    t.iFixedOffset = uint16_t((t.iFixedOffset & 0xF000) | (ui->spOffset->value() & 0x0FFF));
    const int w = entryWidth(s->pBus->iWordSize);
    for (int j = 0; j < 8; ++j) {
        BitPattern p;
        p.length = w;
        // An empty edit keeps these X characters and so stores mask 0 and data 0, which matches
        // any word.
        std::memset(p.characters, 'X', sizeof p.characters);
        const QByteArray text = ui->leData[j]->text().toLatin1();
        if (!text.isEmpty())
            p.fromText(text.constData());
        uint32_t value = 0, mask = 0;
        // Rebuilds both words from the highest bit down. "5Xh" at width 8 gives data 0x50 and mask
        // 0xF0: don't-care bits always store as 0 in the data.
        for (int i = 0; i < w; ++i) {
            const char c = p.characters[i];
            value = value << 1 | (c == '1' ? 1u : 0u);
            mask = mask << 1 | (c == 'X' ? 0u : 1u);
        }
        t.iData[j] = value;
        t.iMask[j] = mask;
    }
}

// Changes only the controls, so the struct stays as it is until a store. The eight word texts are
// left alone.
void EVSPI_Trigger::SetDefaults()
{
    ui->cbTrigType->setCurrentIndex(0);
    ui->spOffset->setValue(0);
    ui->ckOffset->setChecked(false);
    ui->spOffset->setEnabled(false);
    ui->lbOffsetUnit->setEnabled(false);
    ui->spOutputDelay->setValue(0);
}
