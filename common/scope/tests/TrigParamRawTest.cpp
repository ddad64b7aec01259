// The raw protocol trigger: its defaults, the channel and level rules, the program with and
// without the channel offset, and that the settings record's bytes never carry it.
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamProtocolRaw.h"

#include <gtest/gtest.h>

#include <memory>

// Tests the raw protocol trigger as an object and inside the settings record. Its program is
// handed over as ready-made bytes, and GetProgram writes the channel numbers over it from byte 8
// on, with or without an added offset. Save gives no bytes and Load refuses them, so a program
// lives only as long as its object.
TEST(RawProtocolTrigger, ANewObjectHasNoIdNoChannelsAndDefaultLevels)
{
    TrigParam_Protocol_RAW t;
    EXPECT_EQ(t.GetTypeId(), -1);
    EXPECT_EQ(t.GetChannelCount(), 0);
    EXPECT_EQ(t.GetLevel(0), 1600000);
    EXPECT_EQ(t.GetLevel(3), 1600000);
    // There are four level rows; reading past them gives 0, not the default.
    EXPECT_EQ(t.GetLevel(4), 0);
    EXPECT_EQ(t.GetSource(0), 0);
    EXPECT_TRUE(t.HasLevel());
    EXPECT_FALSE(t.GetProtocolFlag());
    // With neither program nor channels the result stays empty rather than growing to eight zero
    // bytes.
    EXPECT_TRUE(t.GetProgram(true, 4).isEmpty());
}

TEST(RawProtocolTrigger, ChannelsGrowWithZerosAndOneLevelSetsAllFour)
{
    TrigParam_Protocol_RAW t;
    // Writing row 3 of an empty list fills rows 0 to 2 with zeros.
    t.SetSource(3, 7);
    EXPECT_EQ(t.listChannel, (QList<int32_t>{0, 0, 0, 7}));
    // A negative row is ignored, so the count stays at 4.
    t.SetSource(-1, 9);
    EXPECT_EQ(t.GetChannelCount(), 4);
    EXPECT_EQ(t.GetSource(4), 0);

    t.SetLevel(2, 800000);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.GetLevel(i), 800000) << i;
    t.SetLevel(4, 5);
    t.SetLevel(-1, 5);
    EXPECT_EQ(t.GetLevel(0), 800000);
}

TEST(RawProtocolTrigger, ProgramTakesTheChannelsAtByteEight)
{
    struct Case
    {
        int32_t id;
        bool useOffset;
        bool noOffset;
        int programBytes;
        // Empty here means the program must come back exactly as it was set.
        QByteArray tail;   // the bytes from 8 on
    };
    // With the offset of 4, channels 1 and 2 become 5 and 6; bNoOffset overrules the caller's
    // request for it.
    const Case cases[] = {
        {0x1008, true, false, 8, QByteArray("\x05\x06", 2)},
        {0x1008, true, true, 8, QByteArray("\x01\x02", 2)},
        {0x1008, false, false, 8, QByteArray("\x01\x02", 2)},
        {0x1008, true, false, 4, QByteArray("\x05\x06", 2)},           // grown with zeros
        {0x1008, true, false, 12, QByteArray("\x05\x06\xAA\xAA", 4)},  // the rest stays
        {0x3021, true, false, 8, QByteArray()},                         // 0x1021 under the mask: as set
    };
    for (const Case &c : cases) {
        TrigParam_Protocol_RAW t;
        t.setProgram(c.id, QByteArray(c.programBytes, char(0xAA)));
        t.bNoOffset = c.noOffset;
        t.SetSource(0, 1);
        t.SetSource(1, 2);
        const QByteArray p = t.GetProgram(c.useOffset, 4);
        EXPECT_EQ(t.GetTypeId(), c.id);
        if (c.tail.isEmpty()) {
            EXPECT_EQ(p, QByteArray(c.programBytes, char(0xAA)));
            continue;
        }
        ASSERT_EQ(p.size(), 8 + c.tail.size()) << c.programBytes;
        EXPECT_EQ(p.mid(8), c.tail);
        // A 4-byte program is filled with zeros up to byte 8, where the channels begin.
        const QByteArray head = c.programBytes >= 8 ? QByteArray(8, char(0xAA))
                                                    : QByteArray(4, char(0xAA)) + QByteArray(4, '\0');
        EXPECT_EQ(p.left(8), head);
    }
}

TEST(RawProtocolTrigger, SettingsBytesNeverCarryIt)
{
    auto raw = std::make_shared<TrigParam_Protocol_RAW>();
    // Eight different bytes, so that finding them in the saved settings could hardly be chance.
    raw->setProgram(0x1008, QByteArray("\x11\x22\x33\x44\x55\x66\x77\x88", 8));
    raw->SetSource(0, 3);
    EXPECT_TRUE(raw->Save().isEmpty());
    // Even bytes that spell its own id, 0x1008, are refused.
    EXPECT_FALSE(raw->Load(QByteArray("\x00\x00\x10\x08", 4)));
    EXPECT_FALSE(raw->Load(QByteArray()));
    EXPECT_EQ(raw->aProgram.size(), 8);

    CtrlPanelParam p;
    p.listTrigType = {0x1008};
    p.listTrigParam = {raw};
    const QByteArray bytes = CtrlPanelParam::Save(p);
    EXPECT_FALSE(bytes.contains(raw->aProgram));
    CtrlPanelParam back;
    // A separate object, so anything found in it after Load could only have come from the bytes.
    auto fresh = std::make_shared<TrigParam_Protocol_RAW>();
    back.listTrigType = {0x1008};
    back.listTrigParam = {fresh};
    CtrlPanelParam::Load(back, bytes);
    EXPECT_TRUE(fresh->aProgram.isEmpty());
    EXPECT_EQ(fresh->GetTypeId(), -1);
}
