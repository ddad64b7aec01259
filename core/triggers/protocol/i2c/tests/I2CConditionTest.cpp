// The I2C match condition through its editor: each case typed into the editor as a user would,
// stored into a record, checked byte for byte in its 18-byte entry, then loaded into a fresh
// structure whose editor must show the same texts again.
#include "core/triggers/clause/cClauseTrig_Virtual.h"
#include "core/triggers/protocol/i2c/I2C_ClauseStruct.h"
#include "core/triggers/protocol/i2c/I2C_TrigObj.h"
#include "core/triggers/protocol/i2c/I2C_TrigObjWidget.h"
#include "core/triggers/protocol/i2c/tests/I2CTestRecords.h"
#include "ui_I2C_TrigObjWidget.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace jx::triggers;

namespace i2ccondtest {

// What a user sets in one editor.
struct Typed
{
    // The defaults describe an untouched editor, so a case lists its members just as far as the
    // last one it changes. Mode 0, 1, 2 is 7-bit, 8-bit, 10-bit; rw is any, Read, Write; ack is
    // unchecked, ACK, NACK.
    int mode = 0;
    const char *address = "XXh";
    int rw = 0;
    int ack = 0;
    const char *data[4] = {"XXh", "XXh", "XXh", "XXh"};
    int dataAck[4] = {};
    bool fixed = false;
    int offset = 0;
    // A press flips the comparison, so two presses end where they began.
    int addrEquPresses = 0;
    int dataEquPresses = 0;
};

struct Case
{
    const char *name;
    Typed typed;
    // Byte 0 is the number of address bytes, plus 0x04 or 0x08 for a flipped address or data
    // comparison and 0x80 for a fixed offset. The address starts at byte 1 and its mask at byte 4;
    // byte 7 is the address ACK (0x10 ACK, 0x11 NACK). Byte 8 is the offset plus the number of
    // data bytes. Data is aligned to end at byte 12 and its mask at byte 16; byte 17 uses the ACK
    // codes for data.
    std::map<int, uint8_t> entry; // entry bytes that must hold these values; every other is 0
    const char *shownAddress;     // the address text after a reload
};

void Type(I2C_TrigObjWidget &w, const Typed &t)
{
    Ui::I2C_TrigObjWidget &f = *w.Form();
    // The mode goes first because changing it can rewrite an untouched address and switches the
    // R/W box on or off.
    f.cbAddressMode->setCurrentIndex(t.mode);
    f.edAddr_Value->setText(QString::fromLatin1(t.address));
    f.cbAddr_RW->setCurrentIndex(t.rw);
    f.cbAddr_ACK->setCurrentIndex(t.ack);
    QLineEdit *edits[4] = {f.edData_Value1, f.edData_Value2, f.edData_Value3, f.edData_Value4};
    QComboBox *acks[4] = {f.cbData_ACK1, f.cbData_ACK2, f.cbData_ACK3, f.cbData_ACK4};
    for (int k = 0; k < 4; ++k) {
        edits[k]->setText(QString::fromLatin1(t.data[k]));
        acks[k]->setCurrentIndex(t.dataAck[k]);
    }
    if (t.fixed)
        QTest::mouseClick(f.raFixOfs, Qt::LeftButton);
    // The offset follows the data rows because its maximum depends on how many of them are in use.
    f.spOffset->setValue(t.offset);
    for (int i = 0; i < t.addrEquPresses; ++i)
        QTest::mouseClick(f.bnAddrEqu, Qt::LeftButton);
    for (int i = 0; i < t.dataEquPresses; ++i)
        QTest::mouseClick(f.bnDataEqu, Qt::LeftButton);
}

QStringList Texts(I2C_TrigObjWidget &w)
{
    // In 8-bit mode the direction is part of the typed address and the R/W choice is not stored,
    // so comparing its index would fail after a reload.
    Ui::I2C_TrigObjWidget &f = *w.Form();
    // R/W counts only where the mode lets it be chosen.
    return {QString::number(f.cbAddressMode->currentIndex()), f.edAddr_Value->text(),
            f.cbAddr_RW->isEnabled() ? QString::number(f.cbAddr_RW->currentIndex()) : QString("-"), QString::number(f.cbAddr_ACK->currentIndex()),
            f.edData_Value1->text(), f.edData_Value2->text(), f.edData_Value3->text(), f.edData_Value4->text(),
            QString::number(f.cbData_ACK1->currentIndex()), QString::number(f.cbData_ACK2->currentIndex()),
            QString::number(f.cbData_ACK3->currentIndex()), QString::number(f.cbData_ACK4->currentIndex()),
            QString::number(f.raFixOfs->isChecked()), QString::number(f.spOffset->value()),
            QString::number(w.AddressEqual()), QString::number(w.DataEqual())};
}

// A 7-bit address is shifted left over the R/W bit: 50h with Read is 0x50 << 1 | 1 = 0xA1, and 5Xh
// with Write has mask 0xF0 << 1 = 0xE0 in eight bits, plus 1 for the direction, 0xE1. In 10-bit
// mode the top two address bits go into 0xF0 at bits 1 and 2, so 3FFh Write starts with 0xF6; any
// direction drops bit 0 from the mask (0xFE), and XXXh drops the two address bits (0xF9). Two data
// rows at offset 3 end at 3 + 2 = 5.
const Case kCases[] = {
    {"empty condition", {}, {{0, 0x01}}, "XXh"},
    {"7-bit 50h Read ACK", {0, "50h", 1, 1}, {{0, 0x01}, {1, 0xA1}, {4, 0xFF}, {7, 0x10}}, "50h"},
    {"8-bit A0h ignores Write", {1, "A0h", 2, 0}, {{0, 0x01}, {1, 0xA0}, {4, 0xFF}}, "A0h"},
    {"10-bit 3FFh Write", {2, "3FFh", 2, 0}, {{0, 0x02}, {1, 0xF6}, {2, 0xFF}, {4, 0xFF}, {5, 0xFF}}, "3FFh"},
    {"10-bit 3FFh any direction", {2, "3FFh", 0, 0}, {{0, 0x02}, {1, 0xF6}, {2, 0xFF}, {4, 0xFE}, {5, 0xFF}}, "3FFh"},
    {"10-bit XXXh Read", {2, "XXXh", 1, 0}, {{0, 0x02}, {1, 0xF1}, {4, 0xF9}}, "XXXh"},
    {"data 12h in row 1 at any offset",
     {0, "XXh", 0, 0, {"12h", "XXh", "XXh", "XXh"}},
     {{0, 0x01}, {8, 1}, {12, 0x12}, {16, 0xFF}},
     "XXh"},
    {"two rows, ACK on the second, fixed offset 3",
     {0, "XXh", 0, 0, {"12h", "34h", "XXh", "XXh"}, {0, 1, 0, 0}, true, 3},
     {{0, 0x81}, {8, 5}, {11, 0x12}, {12, 0x34}, {15, 0xFF}, {16, 0xFF}, {17, 0x10}},
     "XXh"},
    {"NACK on data row 4 counts four bytes",
     {0, "XXh", 0, 0, {"XXh", "XXh", "XXh", "XXh"}, {0, 0, 0, 2}},
     {{0, 0x01}, {8, 4}, {17, 0x11}},
     "XXh"},
    {"address = pressed twice", {0, "XXh", 0, 0, {"XXh", "XXh", "XXh", "XXh"}, {}, false, 0, 2}, {{0, 0x01}}, "XXh"},
    {"address = pressed once", {0, "XXh", 0, 0, {"XXh", "XXh", "XXh", "XXh"}, {}, false, 0, 1}, {{0, 0x05}}, "XXh"},
    {"data = pressed once", {0, "XXh", 0, 0, {"XXh", "XXh", "XXh", "XXh"}, {}, false, 0, 0, 1}, {{0, 0x09}}, "XXh"},
    {"7-bit with don't-care nibble and NACK", {0, "5Xh", 2, 2}, {{0, 0x01}, {1, 0xA0}, {4, 0xE1}, {7, 0x11}}, "5Xh"},
};

} // namespace i2ccondtest

using namespace i2ccondtest;
using i2ctest::ZeroRecord;

TEST(I2CCondition, EachCaseStoresItsEntryAndLoadsBackToTheSameTexts)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        ClauseTrigRecord zero = ZeroRecord();
        I2C_ClauseStruct family(&zero);
        // With condition 3, entry and per-condition bytes lie away from the start of their arrays,
        // so an index that is ignored shows up as a wrong byte.
        I2C_TrigObj *condition = family.Condition(3);
        I2C_TrigObjWidget &editor = *condition->EditorWidget();
        Type(editor, c.typed);
        const QStringList typed = Texts(editor);
        // The target record is a fresh zeroed one, which lets the loops below treat a nonzero byte
        // outside the expected ones as a stray write.
        ClauseTrigRecord record = ZeroRecord();
        ASSERT_TRUE(condition->Encode(true, &record));

        const uint8_t *entry = reinterpret_cast<const uint8_t *>(ConditionEntryOf(record, 3));
        for (int b = 0; b < kI2CFamilyConditionSize; ++b) {
            const auto it = c.entry.find(b);
            EXPECT_EQ(entry[b], it == c.entry.end() ? 0 : it->second) << "entry byte " << b;
        }
        // Only entry 3 and the condition's own record bytes were written.
        const uint8_t *bytes = RecordBytes(record);
        for (int b = 0; b < int(sizeof record); ++b) {
            // Entries are 18 bytes from byte 363, so entry 3 starts at 363 + 54. The arrays at
            // 118, 126, 134 and 142 have one byte for each of eight conditions, while byte 231 is
            // shared, with one in-use bit per condition.
            const bool own = (b >= 363 + 54 && b < 363 + 72) || b == 118 + 3 || b == 126 + 3 || b == 134 + 3
                             || b == 142 + 3 || b == 231;
            if (!own) {
                ASSERT_EQ(bytes[b], 0) << "record byte " << b;
            }
        }
        // The mode needs its own byte, since the entry cannot tell 7-bit 50h Read from 8-bit A1h:
        // both store 0xA1 with an address count of 1.
        EXPECT_EQ(bytes[118 + 3], c.typed.mode);

        I2C_ClauseStruct reloaded(&record);
        // Loading fills the condition, and UpdateEditor then carries it into the widgets; the
        // texts are compared after both steps.
        reloaded.Condition(3)->Encode(false, &reloaded.m_Record);
        reloaded.Condition(3)->UpdateEditor();
        I2C_TrigObjWidget &shown = *reloaded.Condition(3)->EditorWidget();
        EXPECT_EQ(shown.Form()->edAddr_Value->text().toStdString(), c.shownAddress);
        EXPECT_EQ(Texts(shown), typed);
    }
}

// The text changes between XXh and XXXh with the mode as long as nothing was typed. A typed A2h is
// kept as it stands, without a third digit. The R/W box is enabled in 10-bit mode and disabled in
// 8-bit mode.
TEST(I2CCondition, SwitchingTo10BitWidensAnUntouchedAddressOnly)
{
    ClauseTrigRecord zero = ZeroRecord();
    I2C_ClauseStruct family(&zero);
    Ui::I2C_TrigObjWidget &f = *family.Condition(0)->EditorWidget()->Form();
    f.cbAddressMode->setCurrentIndex(1);
    f.cbAddressMode->setCurrentIndex(2);
    EXPECT_EQ(f.edAddr_Value->text(), "XXXh");
    EXPECT_TRUE(f.cbAddr_RW->isEnabled());
    f.cbAddressMode->setCurrentIndex(1);
    EXPECT_EQ(f.edAddr_Value->text(), "XXh");
    EXPECT_FALSE(f.cbAddr_RW->isEnabled());
    f.edAddr_Value->setText("A2h");
    f.cbAddressMode->setCurrentIndex(2);
    EXPECT_EQ(f.edAddr_Value->text(), "A2h");
}

// The number of data bytes runs up to the last row in use, and a partly don't-care value such as
// X4h or an ACK choice alone puts a row in use. An ACK on row 4 therefore counts four bytes and
// leaves 255 - 4 = 251 as the largest offset.
TEST(I2CCondition, TheOffsetStopsWhereOffsetAndDataBytesWouldPassOneByte)
{
    const struct { const char *data[4]; int ack4; int maximum; } cases[] = {
        {{"XXh", "XXh", "XXh", "XXh"}, 0, 255},
        {{"12h", "XXh", "XXh", "XXh"}, 0, 254},
        {{"12h", "X4h", "XXh", "XXh"}, 0, 253},
        {{"XXh", "XXh", "XXh", "XXh"}, 1, 251},
        {{"1h", "2h", "3h", "4h"}, 0, 251},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord zero = ZeroRecord();
        I2C_ClauseStruct family(&zero);
        I2C_TrigObj *condition = family.Condition(0);
        Ui::I2C_TrigObjWidget &f = *condition->EditorWidget()->Form();
        QTest::mouseClick(f.raFixOfs, Qt::LeftButton);
        QLineEdit *edits[4] = {f.edData_Value1, f.edData_Value2, f.edData_Value3, f.edData_Value4};
        for (int k = 0; k < 4; ++k)
            edits[k]->setText(c.data[k]);
        f.cbData_ACK4->setCurrentIndex(c.ack4);
        EXPECT_EQ(f.spOffset->maximum(), c.maximum) << c.data[0] << " " << c.data[1];
        // The box cannot go past it, and what is stored does not wrap.
        f.spOffset->setValue(255);
        EXPECT_EQ(f.spOffset->value(), c.maximum);
        ClauseTrigRecord record = ZeroRecord();
        condition->Encode(true, &record);
        // The stored end is offset plus byte count, for example 253 + 2, so at the maximum it
        // comes to 255 in each case.
        EXPECT_EQ(ConditionEntryOf(record, 0)->offsetEnd, 255);
    }
}

TEST(I2CCondition, InUseBitFollowsTheConditionsState)
{
    ClauseTrigRecord zero = ZeroRecord();
    I2C_ClauseStruct family(&zero, false);
    // Conditions 0, 3 and 6 get a state and the others -1, which means none. Their bits make 0x01
    // + 0x08 + 0x40 = 0x49. The eight encodes share one record, so each must leave its neighbours'
    // bits alone.
    for (int n = 0; n < 8; ++n)
        family.Condition(n)->m_iState = n % 3 == 0 ? 1 : -1;
    ClauseTrigRecord record = ZeroRecord();
    for (int n = 0; n < 8; ++n)
        family.Condition(n)->Encode(true, &record);
    EXPECT_EQ(record.protocolByte231, 0x49);
    I2C_ClauseStruct loaded(&record, false);
    // Loading turns the in-use bit back into m_fValueSet: set for condition 3, clear for condition
    // 4.
    loaded.Condition(3)->Encode(false, &record);
    EXPECT_TRUE(loaded.Condition(3)->m_fValueSet);
    loaded.Condition(4)->Encode(false, &record);
    EXPECT_FALSE(loaded.Condition(4)->m_fValueSet);
}
