#include "apps/scopeapp/triggers/MINILED_ClauseStruct.h"
#include "apps/scopeapp/triggers/MINILED_TrigObj.h"
#include "apps/scopeapp/triggers/MINILED_TrigObjWidget.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace jx::triggers;
using namespace scopeapp::triggers::miniled;

namespace {

// The structure's own encode keeps the bits of the record that the trigger does not own.
TEST(MiniLedRecord, EncodeWritesItsBitsAndKeepsTheOthers)
{
    ClauseTrigRecord record{};
    ResetClauseTrigRecord(record);
    uint8_t *bytes = RecordBytes(record);
    bytes[kModeByteOffset] = 0x7F;           // low six bits are not the trigger's
    bytes[kClockByteOffset] = 0xFE;          // bits 2..5 are kept
    bytes[kConditionOffset] = 0xF7;          // condition 0: bits 4, 5 and 3 are written
    bytes[kConditionOffset + 3] = 0xFF;      // bits 7..6 are kept
    bytes[kEnabledBitsOffset] = 0x80;        // condition 7's bit, not in a state below

    MINILED_ClauseStruct family(&record);
    family.m_iSampleRate = 250000000;
    family.m_iDclkRate = 20000000;
    family.m_fDdr = 1;
    family.m_iDelay = -5;
    MINILED_TrigObjWidget *editor = family.Condition(0)->EditorWidget();
    ASSERT_NE(editor, nullptr);
    family.SetVersion(kClauseLayoutVersionEncoded);
    for (int n = 1; n < kConditionCount; ++n)
        family.Condition(n)->m_iState = -1;
    ASSERT_TRUE(family.EncodeProtocol(true));

    const ClauseTrigRecord &out = family.m_Record;
    const uint8_t *o = RecordBytes(out);
    EXPECT_EQ(out.version, 100);
    EXPECT_EQ(out.captureFlags & 1u, 1u);
    EXPECT_EQ(o[kModeByteOffset], 0xBF);
    EXPECT_EQ(o[kClockByteOffset], 0x7D);        // 0x3C kept, bit 6 for DDR, bit 0 set, bit 1 clear
    EXPECT_EQ(o[kPhaseCopyOffset], 0x1B);
    EXPECT_EQ(o[kPhaseOffset], 0x1B);
    EXPECT_EQ(o[kPhaseOffset + 1], 0x01);
    for (int k = 2; k < kPhaseByteCount; ++k)
        EXPECT_EQ(o[kPhaseOffset + k], 0) << k;
    EXPECT_EQ(o[kConditionOffset], 0xC7);        // shift off: bits 3, 4, 5 clear
    EXPECT_EQ(o[kConditionOffset + 3], 0xC0);    // command off: no edges
    EXPECT_EQ(o[kEnabledBitsOffset], 0x01);      // condition 0 sits in state 0; 7 is in none
    int32_t delay = 0;
    std::memcpy(&delay, o + kDelayOffset, 4);
    EXPECT_EQ(delay, -5);

    // Read back by a fresh structure.
    MINILED_ClauseStruct back(&out);
    ASSERT_TRUE(back.EncodeProtocol(false));
    EXPECT_TRUE(back.m_fStored);
    EXPECT_EQ(back.m_iDclkRate, 20000000);
    EXPECT_EQ(back.m_fDdr, 1);
    EXPECT_EQ(back.m_iDelay, -5);
    EXPECT_EQ(back.Condition(0)->m_fEnabled, 1);
    EXPECT_EQ(back.Condition(7)->m_fEnabled, 0);
    EXPECT_EQ(back.Condition(0)->m_fFilled, 1);
}

TEST(MiniLedRecord, DecodeClearsConditionBitFourAndReadsTheEndBitAsTheShift)
{
    ClauseTrigRecord record{};
    ResetClauseTrigRecord(record);
    uint8_t *condition = RecordBytes(record) + kConditionOffset + 2 * kConditionSize;
    condition[0] = 0x18;
    condition[1] = 0x0F;
    condition[2] = 0x10;  // end bit 4111
    condition[3] = 0xC0 | 45;
    MINILED_ClauseStruct family(&record);
    family.EncodeProtocol(false);
    const MINILED_TrigObj *object = family.Condition(2);
    EXPECT_EQ(object->m_fShift, 1);
    EXPECT_EQ(object->m_iShift, 4111);
    EXPECT_EQ(object->m_iDclkEdges, 45);
    EXPECT_EQ(family.m_Record.options[kConditionOffset - kProtocolOptionsOffset + 2 * kConditionSize], 0x08);
}

} // namespace
