// A protocol family's diagram encoded into the record's clause program, compared byte for byte
// with the program written out by hand from the record's layout, and decoded back.
#include "TestClauseFamily.h"

#include "common/triggers/ClauseTrigRecord.h"
#include "core/triggers/clause/cCnterObjDlg.h"
#include "core/triggers/clause/cCounterObj.h"
#include "core/triggers/clause/cTimerObj.h"
#include "core/triggers/clause/cTimerObjDlg.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace jx::triggers;

namespace {

std::vector<uint8_t> Bytes(const ClauseTrigRecord &record, size_t offset, size_t count)
{
    const uint8_t *bytes = RecordBytes(record) + offset;
    return std::vector<uint8_t>(bytes, bytes + count);
}

ClauseTrigRecord ResetRecord(uint64_t sampleRate)
{
    ClauseTrigRecord record;
    std::memset(&record, 0xA5, sizeof record);
    record.sampleRate = sampleRate;
    ResetClauseTrigRecord(record);
    return record;
}

ClauseTrigRecord RecordOut(const cClauseTrig_Virtual &clauses)
{
    ClauseTrigRecord out;
    EXPECT_TRUE(clauses.CopyRecordOut(&out));
    return out;
}

void PlaceObject(cClauseTrig_Virtual &clauses, int32_t object, int32_t state)
{
    clauses.GetObject(object)->m_iState = state;
}

void SetState(cClauseTrig_Virtual &clauses, int32_t state, int32_t next, int32_t link)
{
    clauses.GetState(state)->m_iNext = next;
    clauses.GetState(state)->m_iLink = link;
}

void TypeLoops(cClauseTrig_Virtual &clauses, int32_t counter, int loops)
{
    auto *spin = static_cast<cCounterObj *>(clauses.GetObject(counter))
                     ->CounterEditor()
                     ->findChild<QSpinBox *>(QStringLiteral("spinBox"));
    spin->setValue(loops);
}

void TypeDelay(cClauseTrig_Virtual &clauses, int32_t timer, const QString &ns)
{
    auto *edit = static_cast<cTimerObj *>(clauses.GetObject(timer))
                     ->TimerEditor()
                     ->findChild<QLineEdit *>(QStringLiteral("edTime"));
    edit->setText(ns);
}

// The diagram, as the dialog would fill the structure from five boxes:
//   state 0: events 0 and 2 with AND, timer 1 ">=", starts timer 1, resets counter 1 -> state 1
//   state 1: event 1, links to itself                                                  -> state 2
//   state 2: event 3, timer 2 "<"                                                      -> state 8
//   state 8: counter 1 (5 loops), resets counter 2                                     -> state 3
//   state 3: events 4 and 5 with OR, triggers; the last box (a stale next of 0 is dropped)
// Timer 1 1000 ns and timer 2 1500 ns at 100 MHz (tick 10 ns).
class EightStateFamily : public ::testing::Test
{
protected:
    void SetUp() override
    {
        record = ResetRecord(100000000);
        clauses = std::make_unique<Test_ClauseStruct>(&record, 8);
        clauses->EncodeProtocol(false);
        clauses->SetVersion(100);
        clauses->ResetStates();
        for (int32_t n = 0; n < 8; ++n)
            clauses->Event(n)->m_u8Condition = uint8_t(0xA0 + n);
        PlaceObject(*clauses, 0, 0);
        PlaceObject(*clauses, 2, 0);
        PlaceObject(*clauses, 1, 1);
        PlaceObject(*clauses, 3, 2);
        PlaceObject(*clauses, kCounterObject1, kCounterState1);
        PlaceObject(*clauses, 4, 3);
        PlaceObject(*clauses, 5, 3);
        SetState(*clauses, 0, 1, -1);
        SetState(*clauses, 1, 2, 1);
        SetState(*clauses, 2, kCounterState1, -1);
        SetState(*clauses, kCounterState1, 3, -1);
        SetState(*clauses, 3, 0, -1);
        clauses->GetState(0)->m_iAndFlag = 1;
        clauses->SetTriggered(3);
        clauses->m_iTimerConds[0] = kTimerCondReached;
        clauses->m_iTimerConds[2] = kTimerCondBelow << 8;
        clauses->m_iTimerResets[0] = 0x001;
        clauses->m_iCounterResets[0] = 0x001;
        clauses->m_iCounterResets[kCounterState1] = 0x100;
        clauses->SetStartAndLast(0, 3);
        TypeLoops(*clauses, kCounterObject1, 5);
        TypeDelay(*clauses, kTimerObject1, QStringLiteral("1000"));
        TypeDelay(*clauses, kTimerObject2, QStringLiteral("1500"));
        clauses->SetSignalChannel(0, 5);
        clauses->SetSignalChannel(1, 6);
        clauses->SetBoxSlot(0, true, 0, 0x005);
        clauses->SetBoxSlot(1, true, 1, 0x002);
        clauses->SetBoxSlot(2, true, 2, 0x008);
        clauses->SetBoxSlot(3, true, kCounterState1, 0x100);
        clauses->SetBoxSlot(4, true, 3, 0x030);
        clauses->SetBoxSlot(5, false, 0, 0);
        ASSERT_TRUE(clauses->EncodeProtocol(true));
        encoded = RecordOut(*clauses);
    }

    ClauseTrigRecord record;
    std::unique_ptr<Test_ClauseStruct> clauses;
    ClauseTrigRecord encoded;
};

TEST_F(EightStateFamily, EncodesTheProgramWrittenOutByHand)
{
    const std::vector<uint8_t> program = {
        0x00, 0x00, 0x00, 0x01,                   // 240: reserved, start state 0 + 1
        0x05, 0x22, 0x75, 0x00, 0x00, 0x00, 0x00, // 244: state 0: objects 0+2, >= T1, next 1, AND, start T1, in use, reset C1
        0x02, 0x30, 0x30, 0x00, 0x00, 0x00, 0x02, // 251: state 1: object 1, next 2, in use; link 1
        0x08, 0x9C, 0x30, 0x02, 0x30, 0x30, 0x00, // 258: state 2: object 3, < T2, next 8; branch B from state 1 -> 2
        0x30, 0x00, 0x32, 0x00, 0x00, 0x00, 0x00, // 265: state 3: objects 4+5, no next, trigger
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 272: states 4-7 unused
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
        0x04, 0x58,                               // 300: state 8: next 3; in use, reset C2
        0x00, 0x00,                               // 302: state 9 unused
        0x04, 0x00, 0x00, 0x00,                   // 304: counter 1: 5 loops
        0x00, 0x00, 0x00, 0x00,                   // 308: counter 2: 1 loop
        0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 312: timer 1: 100 ticks
        0x96, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 320: timer 2: 150 ticks
    };
    ASSERT_EQ(program.size(), sizeof(ClauseProgram));
    EXPECT_EQ(Bytes(encoded, 240, 88), program);

    EXPECT_EQ(Bytes(encoded, 0, 4), (std::vector<uint8_t>{0xF0, 0x08, 0x64, 0x00}));
    EXPECT_EQ(encoded.valueSetFlags, 0x03) << "both counters stored a value";
    EXPECT_EQ(Value(encoded.sampleRate), 100000000u);
    const std::vector<uint8_t> boxes = {
        0x05, 0x00, 0x00, 0x80, 0x02, 0x00, 0x01, 0x80, 0x08, 0x00, 0x02, 0x80,
        0x00, 0x01, 0x08, 0x80, 0x30, 0x00, 0x03, 0x80, 0xFF, 0xFF, 0xFF, 0xFF,
    };
    EXPECT_EQ(Bytes(encoded, 48, boxes.size()), boxes);
    EXPECT_EQ(Bytes(encoded, 329, 8), (std::vector<uint8_t>{5, 0, 0, 0, 6, 0, 0, 0}));
    EXPECT_EQ(Bytes(encoded, 344, 8), (std::vector<uint8_t>{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7}));
}

TEST_F(EightStateFamily, DecodesTheDiagramBack)
{
    Test_ClauseStruct decoded(&encoded, 8, 0);
    ASSERT_TRUE(decoded.EncodeProtocol(false));
    EXPECT_EQ(decoded.m_iVersion, 100);
    const struct
    {
        int32_t state, next, link;
        bool triggered;
        int32_t andFlag;
    } states[] = {
        {0, 1, -1, false, 1}, {1, 2, 1, false, 0}, {2, kCounterState1, -1, false, 0},
        {3, -1, -1, true, 0}, {kCounterState1, 3, -1, false, 0}, {kCounterState2, -1, -1, false, 0},
    };
    for (const auto &s : states) {
        const cTrigState *state = decoded.GetState(s.state);
        EXPECT_EQ(state->m_iNext, s.next) << "state " << s.state;
        EXPECT_EQ(state->m_iLink, s.link) << "state " << s.state;
        EXPECT_EQ(decoded.IsTriggered(s.state), s.triggered ? 1 : 0) << "state " << s.state;
        EXPECT_EQ(state->m_iAndFlag, s.andFlag) << "state " << s.state;
    }
    EXPECT_EQ(decoded.m_iTimerConds[0], kTimerCondReached);
    EXPECT_EQ(decoded.m_iTimerConds[2], kTimerCondBelow << 8);
    EXPECT_EQ(decoded.m_iTimerResets[0], 0x001);
    EXPECT_EQ(decoded.m_iCounterResets[0], 0x001);
    EXPECT_EQ(decoded.m_iCounterResets[kCounterState1], 0x100);
    for (int32_t n = 0; n < 8; ++n)
        EXPECT_EQ(decoded.Event(n)->m_u8Condition, 0xA0 + n);
    EXPECT_EQ(decoded.GetSignalChannel(0), 5);
    EXPECT_EQ(decoded.GetSignalChannel(1), 6);

    auto *counter = static_cast<cCounterObj *>(decoded.GetObject(kCounterObject1));
    EXPECT_EQ(counter->m_u32Count, 4u);
    EXPECT_TRUE(counter->m_fValueSet);
    EXPECT_EQ(counter->CounterEditor()->findChild<QSpinBox *>(QStringLiteral("spinBox"))->value(), 5);
    auto *timer2 = static_cast<cTimerObj *>(decoded.GetObject(kTimerObject2));
    EXPECT_EQ(timer2->m_u64Value, 1500u);
    EXPECT_DOUBLE_EQ(timer2->m_dbTickPeriod, 10.0);
    EXPECT_EQ(timer2->TimerEditor()->findChild<QLineEdit *>(QStringLiteral("edTime"))->text(), QStringLiteral("1.500"));

    int state = -1;
    uint32_t mask = 0;
    ASSERT_TRUE(decoded.GetBoxSlot(3, state, mask));
    EXPECT_EQ(state, kCounterState1);
    EXPECT_EQ(mask, 0x100u);
    EXPECT_FALSE(decoded.GetBoxSlot(5, state, mask));

    // The dialog places the objects from the boxes again and names the chain's ends (the start
    // state is not read back); encoding then gives the same record.
    for (int32_t n = 0; n < kTrigObjectCount; ++n)
        decoded.GetObject(n)->m_iState = -1;
    for (int slot = 0; decoded.GetBoxSlot(slot, state, mask); ++slot)
        for (int32_t n = 0; n < kTrigObjectCount; ++n)
            if (mask & (1u << n))
                decoded.GetObject(n)->m_iState = state;
    decoded.SetStartAndLast(0, 3);
    ASSERT_TRUE(decoded.EncodeProtocol(true));
    EXPECT_EQ(Bytes(RecordOut(decoded), 0, sizeof encoded), Bytes(encoded, 0, sizeof encoded));
}

TEST(ClauseFamily, AStateWithoutObjectsKeepsItsBytes)
{
    ClauseTrigRecord record = ResetRecord(100000000);
    std::memset(&record.program.states[5], 0x5A, sizeof(ClauseStateEntry));
    Test_ClauseStruct clauses(&record, 8);
    clauses.ResetStates();
    PlaceObject(clauses, 0, 0);
    SetState(clauses, 5, 6, 7);
    ASSERT_TRUE(clauses.EncodeProtocol(true));
    const ClauseTrigRecord out = RecordOut(clauses);
    // States 0-7 all take their flags; only the entry bytes of an empty state stay.
    const uint8_t *entry = reinterpret_cast<const uint8_t *>(&out.program.states[5]);
    EXPECT_EQ(entry[0], 0x5A);
    EXPECT_EQ(entry[3], 0x5A);
    EXPECT_EQ(entry[4], 0x5A);
    EXPECT_EQ(entry[5], 0x5A);
    EXPECT_EQ(entry[6], 0x5A);
}

TEST(ClauseFamily, TwoBoxesOfOneStateShareItsMask)
{
    ClauseTrigRecord record = ResetRecord(100000000);
    Test_ClauseStruct clauses(&record, 8);
    clauses.ResetStates();
    PlaceObject(clauses, 1, 2);
    PlaceObject(clauses, 6, 2);
    SetState(clauses, 2, -1, -1);
    ASSERT_TRUE(clauses.EncodeProtocol(true));
    EXPECT_EQ(clauses.GetState(2)->m_u32Mask, 0x42u);
    EXPECT_EQ(RecordOut(clauses).program.states[2].a.mask, 0x42);
}

struct PropagationCase
{
    const char *name;
    int32_t targetLink;       // link of the next state
    uint16_t presetControl;   // branch A control word already in the next state's entry
    uint8_t presetBranchB;    // branch B mask already there
    int32_t next;             // next state of the self-linked state
    bool copied;
};

// State 1 holds event 1 with AND, timer 2 "<", starts timer 2 and resets counter 2, links to
// itself; its next state holds event 4.
TEST(ClauseFamily, SelfLinkedStateHandsItsConditionToTheNextState)
{
    const PropagationCase cases[] = {
        {"plain next state", -1, 0x0000, 0x00, 4, true},
        {"next state triggers", -1, ctl::kTrigger, 0x00, 4, true},
        {"next has a branch B", -1, 0x0000, 0x80, 4, false},
        {"next has a timer 1 condition", -1, kTimerCondBelow, 0x00, 4, false},
        {"next links to itself", 4, 0x0000, 0x00, 4, false},
        {"next is a counter state", -1, 0x0000, 0x00, kCounterState1, false},
    };
    for (const PropagationCase &c : cases) {
        ClauseTrigRecord record = ResetRecord(100000000);
        const int32_t n = c.next;
        if (n < 8) {
            record.program.states[n].a.control = c.presetControl;
            record.program.states[n].b.mask = c.presetBranchB;
        }
        Test_ClauseStruct clauses(&record, 8);
        clauses.ResetStates();
        PlaceObject(clauses, 1, 1);
        if (n < 8)
            PlaceObject(clauses, 4, n);
        else
            PlaceObject(clauses, kCounterObject1, n);
        SetState(clauses, 1, n, 1);
        SetState(clauses, n, -1, c.targetLink);
        clauses.GetState(1)->m_iAndFlag = 1;
        clauses.m_iTimerConds[1] = kTimerCondBelow << 8;
        clauses.m_iTimerResets[1] = 0x100;
        clauses.m_iCounterResets[1] = 0x100;
        if (n < 8) {
            clauses.m_iTimerConds[n] = c.presetControl & ctl::kTimer1CondMask;
            if (c.presetControl & ctl::kTrigger)
                clauses.SetTriggered(n);
        }
        clauses.SetStartAndLast(1, n);
        ASSERT_TRUE(clauses.EncodeProtocol(true)) << c.name;
        const ClauseProgram program = RecordOut(clauses).program;
        if (n >= 8) {
            for (const ClauseStateEntry &entry : program.states)
                EXPECT_EQ(entry.b.mask, 0) << c.name;
            continue;
        }
        const ClauseBranch b = program.states[n].b;
        if (c.copied) {
            // Timer 2 "<" (0x0C), next n + 1, AND, start timer 2, in use, reset counter 2; the
            // next state's own trigger bit stays where it was, in branch A.
            EXPECT_EQ(b.mask, 0x02) << c.name;
            EXPECT_EQ(Value(b.control), 0xB90C | ((n + 1) << 4)) << c.name;
        } else {
            EXPECT_EQ(b.mask, c.presetBranchB) << c.name;
            EXPECT_EQ(Value(b.control), 0) << c.name;
        }
    }
}

// Families with four ordinary states: states 4-7 take nothing, the counter states keep their
// entries at 300 and 302.
TEST(ClauseFamily, FourStateFamilyUsesFixedCounterEntries)
{
    ClauseTrigRecord record = ResetRecord(200000000);
    Test_ClauseStruct clauses(&record, 4);
    clauses.ResetStates();
    PlaceObject(clauses, 0, 0);
    PlaceObject(clauses, 3, 3);
    PlaceObject(clauses, kCounterObject2, kCounterState2);
    SetState(clauses, 0, 3, -1);
    SetState(clauses, 3, kCounterState2, -1);
    SetState(clauses, kCounterState2, 0, 3);
    clauses.SetTriggered(kCounterState2);
    clauses.SetTriggered(5); // no such state in this family
    clauses.GetState(5)->m_iAndFlag = 1;
    clauses.m_iTimerConds[6] = kTimerCondReached;
    clauses.m_iCounterResets[kCounterState2] = 0x001;
    clauses.SetStartAndLast(0, kCounterState2);
    TypeLoops(clauses, kCounterObject2, 3);
    ASSERT_TRUE(clauses.EncodeProtocol(true));
    const ClauseTrigRecord out = RecordOut(clauses);

    EXPECT_EQ(Bytes(out, 243, 1), std::vector<uint8_t>{0x01});
    EXPECT_EQ(Bytes(out, 244, 7), (std::vector<uint8_t>{0x01, 0x40, 0x30, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(out, 265, 7), (std::vector<uint8_t>{0x08, 0xA0, 0x30, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(out, 272, 28), std::vector<uint8_t>(28, 0)) << "states 4-7";
    // State 9: the last box, so no next; link 3; triggers, in use, resets counter 1.
    EXPECT_EQ(Bytes(out, 300, 4), (std::vector<uint8_t>{0x00, 0x00, 0x40, 0x39}));
    EXPECT_EQ(Bytes(out, 308, 4), (std::vector<uint8_t>{0x02, 0, 0, 0}));

    Test_ClauseStruct decoded(&out, 4);
    ASSERT_TRUE(decoded.EncodeProtocol(false));
    EXPECT_EQ(decoded.GetState(kCounterState2)->m_iLink, 3);
    EXPECT_EQ(decoded.GetState(kCounterState2)->m_iNext, -1);
    EXPECT_EQ(decoded.IsTriggered(kCounterState2), 1);
    EXPECT_EQ(decoded.IsTriggered(5), 0);
    EXPECT_EQ(decoded.m_iCounterResets[kCounterState2], 0x001);
    EXPECT_EQ(decoded.GetState(3)->m_iNext, kCounterState2);
}

} // namespace
