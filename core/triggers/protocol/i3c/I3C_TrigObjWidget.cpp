/*
 * Builds the form for one match condition and moves values between its entries and the condition's
 * bytes. The CCC row steers everything: its change handler chooses the SDR or HDR group, presets
 * the address and switches ENTDAA mode. CollectValues and ShowValues are counterparts and branch
 * on the same row, so a change to the packing in one needs the matching change in the other.
 * Entries and condition are separate copies: what the user types reaches the condition only
 * through CollectValues.
 */
#include "core/triggers/protocol/i3c/I3C_TrigObjWidget.h"

#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/i3c/I3CCccNames.h"
#include "core/triggers/protocol/i3c/I3C_TrigObj.h"
#include "core/triggers/protocol/kit/PatternEntry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

using namespace jx::triggers;

namespace {

constexpr int kI3CEditorWidth = 267;
constexpr int kI3CEditorHeight = 603;
// Low-nibble values of the preamble choices "2'b00" .. "2'b11".
constexpr uint8_t kI3CPreambleNibble[4] = {0, 8, 4, 12};
// Both preamble bits are compared. The nibble holds them in reverse order, the preamble's low bit
// in bit 3 and its high bit in bit 2, so 2'b01 is 8 and 2'b10 is 4.
constexpr uint8_t kI3CPreambleCare = 0x0C;

// A row is the CCC plus one, as row 0 means no CCC; rows 33 to 35 are therefore the codes 20h to
// 22h.
bool I3CHdrRow(int row)
{
    return row >= I3C_TrigObjWidget::kHdrFirstRow && row <= I3C_TrigObjWidget::kHdrLastRow;
}

QLineEdit *I3CPatternEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

QComboBox *I3CChoice(QWidget *parent, const char *name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    // The preamble list fills all five places; QComboBox would drop a sixth item without notice.
    box->setMaxCount(5);
    box->addItems(items);
    return box;
}

} // namespace

I3C_TrigObjWidget::I3C_TrigObjWidget(I3C_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pChecker(std::make_unique<cEditValueChecker>())
    , m_pHdrChecker(std::make_unique<cEditValueChecker>())
    , m_pCondition(condition)
{
    // The form must exist before the slots are connected, as connectSlotsByName looks up the
    // children by object name, and both must come before the CCC list is filled so that the first
    // selection reaches its handler.
    BuildForm();
    QMetaObject::connectSlotsByName(this);
    // Filling the list selects row 0, which sets the rows up as "no CCC".
    cbCCC->addItems(jx::triggers::i3c::I3CCccNames());
    // The numbers are pattern widths in bits and must agree with the widths given to
    // ReadPatternEntry and ShowPatternEntry for the same entries.
    m_pChecker->AddEdit(edAddr_Value, 7);
    for (QLineEdit *edit : edData_Value)
        m_pChecker->AddEdit(edit, 8);
    m_pHdrChecker->AddEdit(edData_HDR, 16);
    if (m_pCondition) {
        connect(m_pChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
        connect(m_pHdrChecker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition,
                &cTrigObj::on_EditValueErr);
    }
    // BuildForm leaves the radio buttons unchecked; this selects "Any Offset" in both groups and
    // sets the spin boxes' enabled state to match.
    ResetValues();
}

// Defined here because the header only forward-declares cEditValueChecker, and unique_ptr needs
// the complete type to delete it.
I3C_TrigObjWidget::~I3C_TrigObjWidget() = default;

// The object names are part of the wiring: a slot such as on_cbCCC_currentIndexChanged is
// connected only while a child is named cbCCC, so renaming one side alone silences the handler.
void I3C_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("I3C_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(kI3CEditorWidth, kI3CEditorHeight);
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);

    gbAddress = new QGroupBox(tr("Address"), this);
    gbAddress->setObjectName(QStringLiteral("gbAddress"));
    auto *address = new QGridLayout(gbAddress);
    auto *label = new QLabel(tr("Value"), gbAddress);
    label->setObjectName(QStringLiteral("label"));
    edAddr_Value = I3CPatternEdit(gbAddress, "edAddr_Value");
    auto *label_3 = new QLabel(tr("ACK"), gbAddress);
    label_3->setObjectName(QStringLiteral("label_3"));
    cbAddr_ACK = I3CChoice(gbAddress, "cbAddr_ACK", {QStringLiteral("---"), tr("ACK"), tr("NACK")});
    auto *label_2 = new QLabel(tr("R/W"), gbAddress);
    label_2->setObjectName(QStringLiteral("label_2"));
    cbAddr_RW = I3CChoice(gbAddress, "cbAddr_RW", {QStringLiteral("---"), tr("Read"), tr("Write")});
    address->addWidget(label, 0, 0);
    address->addWidget(edAddr_Value, 0, 1);
    address->addWidget(label_2, 1, 0);
    address->addWidget(cbAddr_RW, 1, 1);
    address->addWidget(label_3, 2, 0);
    address->addWidget(cbAddr_ACK, 2, 1);
    top->addWidget(gbAddress);

    gbCommand = new QGroupBox(tr("Common Command Code / Transition Bit "), this);
    gbCommand->setObjectName(QStringLiteral("gbCommand"));
    auto *command = new QHBoxLayout(gbCommand);
    cbCCC = new QComboBox(gbCommand);
    cbCCC->setObjectName(QStringLiteral("cbCCC"));
    cbCCC->setMaxVisibleItems(20);
    cbT = new QComboBox(gbCommand);
    cbT->setObjectName(QStringLiteral("cbT"));
    cbT->addItems({QStringLiteral("--"), QStringLiteral("0 "), QStringLiteral("1 ")});
    command->addWidget(cbCCC, 1);
    command->addWidget(cbT);
    top->addWidget(gbCommand);

    gbData = new QGroupBox(tr("Data"), this);
    gbData->setObjectName(QStringLiteral("gbData"));
    auto *data = new QGridLayout(gbData);
    // Radio buttons exclude each other within one parent, so this pair and the HDR pair in
    // gbHDRData keep separate choices.
    raAnyPos = new QRadioButton(tr("Any Offset"), gbData);
    raAnyPos->setObjectName(QStringLiteral("raAnyPos"));
    raFixOfs = new QRadioButton(tr("Fixed Offset"), gbData);
    raFixOfs->setObjectName(QStringLiteral("raFixOfs"));
    spOffset = new QSpinBox(gbData);
    spOffset->setObjectName(QStringLiteral("spOffset"));
    spOffset->setRange(0, 255);
    lbOffset = new QLabel(tr("Byte(s)"), gbData);
    lbOffset->setObjectName(QStringLiteral("lbOffset"));
    data->addWidget(raAnyPos, 0, 0, 1, 3);
    data->addWidget(raFixOfs, 1, 0);
    data->addWidget(spOffset, 1, 1);
    data->addWidget(lbOffset, 1, 2);
    for (int j = 0; j < 4; ++j) {
        // Object names count from 1 and the arrays from 0: edData_Value[0] is named edData_Value1.
        edData_Value[j] = I3CPatternEdit(gbData, QStringLiteral("edData_Value%1").arg(j + 1).toLatin1().constData());
        cbData_ACK[j] = I3CChoice(gbData, QStringLiteral("cbData_ACK%1").arg(j + 1).toLatin1().constData(), {});
        data->addWidget(edData_Value[j], 2 + j, 0, 1, 2);
        data->addWidget(cbData_ACK[j], 2 + j, 2);
    }
    FillDataTChoices();
    top->addWidget(gbData);

    gbHDRData = new QGroupBox(tr("HDR Data"), this);
    gbHDRData->setObjectName(QStringLiteral("gbHDRData"));
    auto *hdr = new QGridLayout(gbHDRData);
    raAnyPos_HDR = new QRadioButton(tr("Any Offset"), gbHDRData);
    raAnyPos_HDR->setObjectName(QStringLiteral("raAnyPos_HDR"));
    raFixOfs_HDR = new QRadioButton(tr("Fixed Offset"), gbHDRData);
    raFixOfs_HDR->setObjectName(QStringLiteral("raFixOfs_HDR"));
    spOffset_HDR = new QSpinBox(gbHDRData);
    spOffset_HDR->setObjectName(QStringLiteral("spOffset_HDR"));
    // HDR offsets count 16-bit words. CollectValues doubles them, so the stored byte offset
    // reaches 126 at most.
    spOffset_HDR->setRange(0, 63);
    lbOffset_HDR = new QLabel(tr("Word(s)"), gbHDRData);
    lbOffset_HDR->setObjectName(QStringLiteral("lbOffset_HDR"));
    lbPreamble_HDR = new QLabel(tr("Preamble"), gbHDRData);
    lbPreamble_HDR->setObjectName(QStringLiteral("lbPreamble_HDR"));
    cbPreamble_HDR = I3CChoice(gbHDRData, "cbPreamble_HDR",
                               {QStringLiteral("--"), QStringLiteral("2'b00"), QStringLiteral("2'b01"),
                                QStringLiteral("2'b10"), QStringLiteral("2'b11")});
    lbData_HDR = new QLabel(tr("Payload"), gbHDRData);
    lbData_HDR->setObjectName(QStringLiteral("lbData_HDR"));
    edData_HDR = I3CPatternEdit(gbHDRData, "edData_HDR");
    lbP1_HDR = new QLabel(QStringLiteral("P1"), gbHDRData);
    lbP1_HDR->setObjectName(QStringLiteral("lbP1_HDR"));
    lbP0_HDR = new QLabel(QStringLiteral("P0"), gbHDRData);
    lbP0_HDR->setObjectName(QStringLiteral("lbP0_HDR"));
    const QStringList bits{QStringLiteral("---"), QStringLiteral("0"), QStringLiteral("1")};
    cbP1_HDR = I3CChoice(gbHDRData, "cbP1_HDR", bits);
    cbP0_HDR = I3CChoice(gbHDRData, "cbP0_HDR", bits);
    hdr->addWidget(raAnyPos_HDR, 0, 0, 1, 3);
    hdr->addWidget(raFixOfs_HDR, 1, 0);
    hdr->addWidget(spOffset_HDR, 1, 1);
    hdr->addWidget(lbOffset_HDR, 1, 2);
    hdr->addWidget(lbPreamble_HDR, 2, 0);
    hdr->addWidget(cbPreamble_HDR, 2, 1, 1, 2);
    hdr->addWidget(lbData_HDR, 3, 0);
    hdr->addWidget(edData_HDR, 3, 1, 1, 2);
    hdr->addWidget(lbP1_HDR, 4, 0);
    hdr->addWidget(cbP1_HDR, 4, 1, 1, 2);
    hdr->addWidget(lbP0_HDR, 5, 0);
    hdr->addWidget(cbP0_HDR, 5, 1, 1, 2);
    for (QWidget *w : std::initializer_list<QWidget *>{lbP1_HDR, cbP1_HDR, lbP0_HDR, cbP0_HDR})
        w->hide();
    gbHDRData->hide();
    top->addWidget(gbHDRData);
    top->addStretch();
}

// Refilling also puts each box back to "---". CollectValues and ShowValues rely on the order of
// the items: index 0 is don't care, 1 is T(0) and 2 is T(1).
void I3C_TrigObjWidget::FillDataTChoices()
{
    for (QComboBox *box : cbData_ACK) {
        box->clear();
        box->addItems({QStringLiteral("---"), QStringLiteral("T(0)"), QStringLiteral("T(1)")});
    }
}

// The first condition, number 0, never qualifies, nor does an editor without a condition; for
// these the four entries stay plain data bytes.
bool I3C_TrigObjWidget::EntdaaWanted() const
{
    return cbCCC->currentIndex() == kEntdaaRow && m_pCondition && m_pCondition->m_iNumber != 0;
}

// These slots run on clicks only. setChecked does not emit clicked, so ShowValues and ResetValues
// call UpdateOffsetEnable themselves.
void I3C_TrigObjWidget::on_raAnyPos_clicked() { UpdateOffsetEnable(); }
void I3C_TrigObjWidget::on_raFixOfs_clicked() { UpdateOffsetEnable(); }
void I3C_TrigObjWidget::on_raAnyPos_HDR_clicked() { UpdateOffsetEnable(); }
void I3C_TrigObjWidget::on_raFixOfs_HDR_clicked() { UpdateOffsetEnable(); }

void I3C_TrigObjWidget::on_spOffset_valueChanged(int)
{
    SetEntdaaMode(EntdaaWanted());
}

// Runs for changes made by code as well as by the user, but only when the index really changes. It
// empties the SDR entries first, so a caller that wants to show decoded data must write it after
// setting the row.
void I3C_TrigObjWidget::on_cbCCC_currentIndexChanged(int row)
{
    for (int j = 0; j < 4; ++j) {
        edData_Value[j]->setText(QStringLiteral("XXh"));
        cbData_ACK[j]->setCurrentIndex(0);
        cbData_ACK[j]->setEnabled(true);
    }
    if (I3CHdrRow(row)) {
        gbData->hide();
        gbHDRData->show();
        // Must follow the hide and show above, because UpdateOffsetEnable picks the group by
        // whether gbData is hidden.
        UpdateOffsetEnable();
        // Only ENTHDR0, row 33, takes a preamble; CollectValues reads the box for that row alone.
        lbPreamble_HDR->setEnabled(row == kHdrFirstRow);
        cbPreamble_HDR->setEnabled(row == kHdrFirstRow);
    } else if (row > kHdrLastRow && row <= kDisabledHdrLastRow) {
        // ENTHDR3 to ENTHDR7 keep the SDR group in view but greyed out.
        gbData->show();
        gbData->setEnabled(false);
        gbHDRData->hide();
    } else {
        gbData->setEnabled(true);
        gbData->show();
        gbHDRData->hide();
        // RSTDAA takes no data here, and ENTDAA takes none in the first condition.
        if (row == kRstdaaRow || (row == kEntdaaRow && m_pCondition && m_pCondition->m_iNumber == 0))
            gbData->setEnabled(false);
    }
    if (row == kRstdaaRow || row == kEntdaaRow) {
        // 7Eh is the I3C broadcast address, and index 2 is Write.
        edAddr_Value->setText(QStringLiteral("7Eh"));
        cbAddr_RW->setCurrentIndex(2);
        if (m_pCondition) {
            // Cleared before SetEntdaaMode below, which on entering the mode refills the entries
            // from these bytes; otherwise the data of the previous command would appear as an
            // ENTDAA stream.
            std::memset(m_pCondition->m_Data, 0, sizeof m_pCondition->m_Data);
            std::memset(m_pCondition->m_DataMask, 0, sizeof m_pCondition->m_DataMask);
            m_pCondition->m_u8LowNibble = 0;
            m_pCondition->m_u8HighNibble = 0;
        }
    } else if (row <= 0) {
        // Row 0 is "no CCC"; -1, which Qt reports when nothing is selected, is treated alike.
        edAddr_Value->setText(QStringLiteral("XXh"));
        cbAddr_RW->setCurrentIndex(0);
    } else {
        edAddr_Value->setText(QStringLiteral("7Eh"));
        cbAddr_RW->setCurrentIndex(2);
    }
    FillDataTChoices();
    SetEntdaaMode(EntdaaWanted());
}

void I3C_TrigObjWidget::UpdateOffsetEnable()
{
    // isHidden reads the state that the CCC handler gave the group itself. isVisible would be
    // false for both groups as long as the whole editor is hidden, which is how the condition
    // creates it.
    const bool hdr = gbData->isHidden();
    QRadioButton *any = hdr ? raAnyPos_HDR : raAnyPos;
    QSpinBox *offset = hdr ? spOffset_HDR : spOffset;
    QLabel *unit = hdr ? lbOffset_HDR : lbOffset;
    offset->setEnabled(!any->isChecked());
    unit->setEnabled(!any->isChecked());
    SetEntdaaMode(EntdaaWanted());
}

// In ENTDAA mode the T positions carry bits of the stream, so the separate T boxes are set to
// "---" and hidden.
void I3C_TrigObjWidget::SetEntdaaMode(bool on)
{
    for (QComboBox *box : cbData_ACK) {
        if (on) {
            box->setCurrentIndex(0);
            box->hide();
        } else {
            box->show();
        }
    }
    gbData->setTitle(on ? tr("Data (ENTDAA)") : tr("Data"));
    // Only on entering the mode are the entries refilled from the condition: an offset or a
    // position change in ENTDAA mode keeps what the user has typed.
    const bool entering = on && !m_fEntdaaMode;
    m_fEntdaaMode = on;
    if (entering)
        ShowEntdaaData();
}

void I3C_TrigObjWidget::CollectEntdaaData()
{
    if (!m_pCondition)
        return;
    uint32_t v = 0, m = 0;
    for (int j = 0; j < 4; ++j) {
        uint32_t value = 0, mask = 0;
        kit::ReadPatternEntry(edData_Value[j], 8, value, mask);
        // The first entry becomes the top byte, so the four entries read as one 32-bit number,
        // first bit on the wire side highest.
        v |= (value & 0xFF) << (24 - 8 * j);
        m |= (mask & 0xFF) << (24 - 8 * j);
    }
    I3C_TrigObj &c = *m_pCondition;
    // Frames of eight data bits and a T bit, one continuous stream over the four entries.
    const auto split = [](uint32_t w, uint8_t *bytes, uint8_t &nibble) {
        // Bits 31-24, 22-15 and 13-6 fill three bytes, bits 23, 14 and 5 fall on T positions and
        // go to the nibble as 8, 4 and 2, and the last five bits sit at the top of the fourth
        // byte. The entries 12h 34h 56h 78h become 12h 68h 59h C0h with nibble 6.
        bytes[0] = uint8_t(w >> 24);
        bytes[1] = uint8_t(w >> 15);
        bytes[2] = uint8_t(w >> 6);
        bytes[3] = uint8_t((w & 0x1F) << 3);
        nibble = uint8_t(((w >> 23) & 1) * 8 + ((w >> 14) & 1) * 4 + ((w >> 5) & 1) * 2);
    };
    split(v, c.m_Data, c.m_u8LowNibble);
    // The mask is cut at the same places, so the high nibble says which of the low nibble's T
    // positions are compared.
    split(m, c.m_DataMask, c.m_u8HighNibble);
    c.m_u8DataTValues = 0;
    c.m_u8DataTCare = 0;
}

// Reverses the split of CollectEntdaaData: 12h 68h 59h C0h with nibble 6 shows 12h 34h 56h 78h
// again. Bit 0 of the nibble and the low three bits of the last byte are not part of the stream
// and are ignored.
void I3C_TrigObjWidget::ShowEntdaaData()
{
    if (!m_pCondition)
        return;
    const I3C_TrigObj &c = *m_pCondition;
    const auto join = [](const uint8_t *bytes, uint8_t nibble) {
        return uint32_t(bytes[0]) << 24 | uint32_t((nibble >> 3) & 1) << 23 | uint32_t(bytes[1]) << 15 |
               uint32_t((nibble >> 2) & 1) << 14 | uint32_t(bytes[2]) << 6 | uint32_t((nibble >> 1) & 1) << 5 |
               uint32_t(bytes[3] >> 3);
    };
    const uint32_t v = join(c.m_Data, c.m_u8LowNibble);
    const uint32_t m = join(c.m_DataMask, c.m_u8HighNibble);
    for (int j = 0; j < 4; ++j)
        kit::ShowPatternEntry(edData_Value[j], (v >> (24 - 8 * j)) & 0xFF, (m >> (24 - 8 * j)) & 0xFF, 8);
}

// Rebuilds the match fields from the entries. The reserved bytes and m_u8PerCondition are not
// touched, so values decoded from a record survive an edit.
void I3C_TrigObjWidget::CollectValues()
{
    if (!m_pCondition)
        return;
    I3C_TrigObj &c = *m_pCondition;
    uint32_t value = 0, mask = 0;
    kit::ReadPatternEntry(edAddr_Value, 7, value, mask);
    const int rw = cbAddr_RW->currentIndex();
    const int ack = cbAddr_ACK->currentIndex();
    c.m_u8Kind = jx::triggers::i3c::kKindAddress;
    // The address is stored as on the bus, seven bits above the R/W bit, with 1 for Read: 50h with
    // Read gives A1h. The mask has the same layout, its bit 0 set once Read or Write is chosen.
    c.m_u8Address = uint8_t((rw == 1 ? 1 : 0) + 2 * (value & 0x7F));
    c.m_u8AddressMask = uint8_t((rw > 0 ? 1 : 0) + 2 * (mask & 0x7F));
    // Bit 0 is the acknowledge level, 1 for NACK; the T bit of the command joins it as bit 1
    // below.
    c.m_u8AckValues = ack == 2 ? 1 : 0;
    c.m_u8AckCare = ack > 0 ? 1 : 0;

    const int row = cbCCC->currentIndex();
    if (row > 0) {
        c.m_u8Kind = jx::triggers::i3c::kKindCcc;
        // Row 8, ENTDAA, stores code 07h. The full mask is also what lets ShowValues tell code
        // 00h, row 1, from no CCC.
        c.m_u8Ccc = uint8_t(row - 1);
        c.m_u8CccMask = 0xFF;
        c.m_u16CccSelection = uint16_t(row - 1);
    } else {
        c.m_u8Ccc = 0;
        c.m_u8CccMask = 0;
        c.m_u16CccSelection = 0;
    }
    const int t = cbT->currentIndex();
    if (t > 0) {
        c.m_u8AckValues = uint8_t(c.m_u8AckValues | (t - 1) << 1);
        c.m_u8AckCare = uint8_t(c.m_u8AckCare | 2);
    }
    // The branches below add to the low nibble, so it has to start from zero on each collection.
    c.m_u8LowNibble = 0;
    c.m_u8HighNibble = 0;
    c.m_u8DataTValues = 0;
    c.m_u8DataTCare = 0;

    if (I3CHdrRow(row)) {
        kit::ReadPatternEntry(edData_HDR, 16, value, mask);
        // An HDR word fills two bytes, high byte first: 1234h is stored as 12h 34h. The other two
        // bytes must not keep SDR data.
        std::memset(c.m_Data, 0, sizeof c.m_Data);
        std::memset(c.m_DataMask, 0, sizeof c.m_DataMask);
        c.m_Data[0] = uint8_t(value >> 8);
        c.m_Data[1] = uint8_t(value);
        c.m_DataMask[0] = uint8_t(mask >> 8);
        c.m_DataMask[1] = uint8_t(mask);
        if (row == kHdrFirstRow) {
            const int p = cbPreamble_HDR->currentIndex();
            if (p > 0) {
                // The choice "2'b10" has index 3 and takes table entry 2, so the nibble becomes 4.
                c.m_u8LowNibble = uint8_t(c.m_u8LowNibble + kI3CPreambleNibble[(p - 1) & 3]);
                c.m_u8HighNibble = kI3CPreambleCare;
            }
        } else {
            const int p1 = cbP1_HDR->currentIndex();
            const int p0 = cbP0_HDR->currentIndex();
            // In the other HDR rows P1 uses bit 0 and P0 bit 1; index 0 leaves the bit out of the
            // comparison.
            if (p1 > 0) {
                c.m_u8LowNibble = uint8_t(c.m_u8LowNibble + (p1 - 1));
                c.m_u8HighNibble |= 1;
            }
            if (p0 > 0) {
                c.m_u8LowNibble = uint8_t(c.m_u8LowNibble + 2 * (p0 - 1));
                c.m_u8HighNibble |= 2;
            }
        }
        c.m_fFixedOffset = raFixOfs_HDR->isChecked();
        // Words are turned into bytes, so word 5 is stored as 10; ShowValues halves it again.
        c.m_u8Offset = c.m_fFixedOffset ? uint8_t(2 * spOffset_HDR->value()) : 0;
    } else {
        if (EntdaaWanted()) {
            CollectEntdaaData();
        } else {
            for (int j = 0; j < 4; ++j) {
                kit::ReadPatternEntry(edData_Value[j], 8, value, mask);
                c.m_Data[j] = uint8_t(value);
                c.m_DataMask[j] = uint8_t(mask);
                // The first entry owns bit 3 and the fourth bit 0. T(1) on the first and T(0) on
                // the third give values 8 and care 10.
                const int tj = cbData_ACK[j]->currentIndex();
                if (tj == 2)
                    c.m_u8DataTValues |= uint8_t(1u << (3 - j));
                if (tj > 0)
                    c.m_u8DataTCare |= uint8_t(1u << (3 - j));
            }
            // The T(1) bytes, last first, take the bits 8, 4, 2, 1 in turn.
            uint8_t bit = 8;
            for (int j = 3; j >= 0; --j)
                if (cbData_ACK[j]->currentIndex() == 2) {
                    // The nibble packs the T(1) choices without gaps: T(1) on entries 1 and 4
                    // gives 8 + 4 = 12, while m_u8DataTValues holds 9. Positions can be read back
                    // only from the m_u8DataT fields, which is why ShowValues uses those.
                    c.m_u8LowNibble = uint8_t(c.m_u8LowNibble + bit);
                    bit = uint8_t(bit >> 1);
                }
            c.m_u8HighNibble = c.m_u8LowNibble;
        }
        c.m_fFixedOffset = raFixOfs->isChecked();
        c.m_u8Offset = c.m_fFixedOffset ? uint8_t(spOffset->value()) : 0;
    }
    // Stored with the condition so that ShowValues knows whether the bytes hold a split stream or
    // plain data.
    c.m_fEntdaaData = EntdaaWanted();
}

void I3C_TrigObjWidget::ShowValues()
{
    if (!m_pCondition)
        return;
    I3C_TrigObj &c = *m_pCondition;
    // The CCC row first: its change sets the address rows and clears the data of RSTDAA and
    // ENTDAA, which must not undo what was decoded.
    const int row = (c.m_u8CccMask != 0 || c.m_u8Reserved6 != 0) ? jx::triggers::i3c::CccRow(c.m_u8Ccc) : 0;
    // Only an index change runs the handler. The bytes, masks and nibbles saved here are the
    // condition fields it may clear; the T fields need no copy.
    if (row != cbCCC->currentIndex()) {
        uint8_t data[4], masks[4];
        std::memcpy(data, c.m_Data, 4);
        std::memcpy(masks, c.m_DataMask, 4);
        const uint8_t low = c.m_u8LowNibble, high = c.m_u8HighNibble;
        m_fEntdaaMode = false;
        cbCCC->setCurrentIndex(row);
        std::memcpy(c.m_Data, data, 4);
        std::memcpy(c.m_DataMask, masks, 4);
        c.m_u8LowNibble = low;
        c.m_u8HighNibble = high;
    }
    const uint8_t rwCare = c.m_u8AddressMask & 1u;
    // Mirrors CollectValues: address A1h with mask bit 0 set selects Read and shows 50h. With that
    // mask bit clear the box shows "---", whatever the address bit says.
    cbAddr_RW->setCurrentIndex(rwCare ? ((c.m_u8Address & 1u) ? 1 : 2) : 0);
    kit::ShowPatternEntry(edAddr_Value, c.m_u8Address >> 1, c.m_u8AddressMask >> 1, 7);
    cbAddr_ACK->setCurrentIndex((c.m_u8AckCare & 1u) ? ((c.m_u8AckValues & 1u) ? 2 : 1) : 0);
    cbT->setCurrentIndex((c.m_u8AckCare & 2u) ? ((c.m_u8AckValues & 2u) ? 2 : 1) : 0);

    if (!I3CHdrRow(row)) {
        // Both the stored flag and the present row and condition number must call for ENTDAA;
        // otherwise the four bytes are shown unsplit.
        if (c.m_fEntdaaData && EntdaaWanted()) {
            ShowEntdaaData();
        } else {
            for (int j = 0; j < 4; ++j) {
                kit::ShowPatternEntry(edData_Value[j], c.m_Data[j], c.m_DataMask[j], 8);
                const int bit = 3 - j;
                cbData_ACK[j]->setCurrentIndex(((c.m_u8DataTCare >> bit) & 1u) ? ((c.m_u8DataTValues >> bit) & 1u) + 1
                                                                                 : 0);
            }
        }
    } else {
        kit::ShowPatternEntry(edData_HDR, uint32_t(c.m_Data[0]) << 8 | c.m_Data[1],
                              uint32_t(c.m_DataMask[0]) << 8 | c.m_DataMask[1], 16);
        // The table is searched backwards: low nibble 4 matches entry 2 and selects "2'b10".
        if (c.m_u8HighNibble != 0) {
            for (int p = 0; p < 4; ++p)
                if (kI3CPreambleNibble[p] == (c.m_u8LowNibble & 15u))
                    cbPreamble_HDR->setCurrentIndex(p + 1);
        }
    }
    {
        // The offset rows show the condition; their signals would refill the ENTDAA entries.
        const QSignalBlocker blockOffset(spOffset);
        (c.m_fFixedOffset ? raFixOfs : raAnyPos)->setChecked(true);
        spOffset->setValue(c.m_u8Offset);
        (c.m_fFixedOffset ? raFixOfs_HDR : raAnyPos_HDR)->setChecked(true);
        // Both groups are filled whichever one is in view. The spin box clamps to its range, so a
        // byte offset above 127 shows as 63 words.
        spOffset_HDR->setValue(c.m_u8Offset / 2);
    }
    UpdateOffsetEnable();
}

void I3C_TrigObjWidget::ResetValues()
{
    edAddr_Value->setText(QStringLiteral("XXh"));
    cbAddr_RW->setCurrentIndex(0);
    cbAddr_ACK->setCurrentIndex(0);
    // Leaving another row runs the CCC handler, which brings the SDR group back;
    // UpdateOffsetEnable below depends on that to pick the right spin box.
    cbCCC->setCurrentIndex(0);
    cbT->setCurrentIndex(0);
    raAnyPos->setChecked(true);
    spOffset->setValue(0);
    edData_HDR->setText(QStringLiteral("XXXXh"));
    cbPreamble_HDR->setCurrentIndex(0);
    cbP1_HDR->setCurrentIndex(0);
    cbP0_HDR->setCurrentIndex(0);
    raAnyPos_HDR->setChecked(true);
    spOffset_HDR->setValue(0);
    UpdateOffsetEnable();
    for (int j = 0; j < 4; ++j) {
        if (m_pCondition) {
            // The condition's data is cleared along with the entries because ShowEntdaaData reads
            // it from there. Its address, CCC and T fields change only at the next CollectValues.
            m_pCondition->m_Data[j] = 0;
            m_pCondition->m_DataMask[j] = 0;
        }
        edData_Value[j]->setText(QStringLiteral("XXh"));
        cbData_ACK[j]->setCurrentIndex(0);
    }
    if (m_pCondition) {
        m_pCondition->m_u8LowNibble = 0;
        m_pCondition->m_u8HighNibble = 0;
    }
}
