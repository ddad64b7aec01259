// The MII trigger family's record side: options, phase delay and 300 ns codes, default and
// reset records and the block, read back by a Python reader written from their byte tables, in
// both programs' encodings; the signal map; the frame condition's entry; decode and encode
// again byte for byte; the channel settings dialog; the trigger dialog in both programs' forms.
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/mii/MII_ChSetting.h"
#include "core/triggers/protocol/mii/MII_ClauseStruct.h"
#include "core/triggers/protocol/mii/MII_Record.h"
#include "core/triggers/protocol/mii/MII_SingleTrigDlg.h"
#include "core/triggers/protocol/mii/MII_Trigger.h"
#include "core/triggers/protocol/mii/MII_TrigObj.h"
#include "core/triggers/protocol/mii/MII_TrigObjWidget.h"
#include "core/triggers/clause/RecordField.h"
#include "testing/python/TriggerBlockReader.h"
#include "testing/ScriptedModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::mii;

namespace miitest {

using Fields = std::map<std::string, long long>;

// The rate goes into the record itself. 200 MHz has a 5 ns period, so 300 ns is 60 whole periods.
ClauseTrigRecord ZeroRecord(uint64_t rate = 200000000) { return jxtest::ZeroTriggerRecord(rate); }

// Pass a null block and length 0 to read the record alone. A reader failure is recorded without
// stopping the test, and its missing fields then show up in ExpectFields as absent keys.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length)
{
    std::string error;
    // Values are read as long long because the widest fields are 48-bit addresses, such as c5_dst
    // = 0xA50000000000, which an int would not hold.
    Fields f = jxtest::ReadTriggerBlock<long long>("core/triggers/protocol/mii/tests/read_mii_block.py", record, block,
                                                   length, error);
    EXPECT_EQ(error, "");
    return f;
}

// Compares just the listed fields, so a case names what it cares about and anything else in the
// record goes unchecked.
void ExpectFields(const Fields &got, const Fields &expected, const std::string &what)
{
    for (const auto &[key, value] : expected) {
        const auto it = got.find(key);
        // ASSERT leaves this helper, not the calling test. A missing key ends the comparison here
        // before the iterator is dereferenced, and the test carries on with its next statement.
        ASSERT_NE(it, got.end()) << what << ": no " << key;
        EXPECT_EQ(it->second, value) << what << ": " << key;
    }
}

// Decodes a record, changes the decoded fields and encodes again, which is the route a dialog
// takes. older selects the oscilloscope program's encoding. When start is given, rate reaches the
// encoder's field but not the record's own sampleRate, so callers pass the rate that start already
// has.
ClauseTrigRecord Encoded(uint64_t rate, int64_t phase, bool older, const std::function<void(MII_ClauseStruct &)> &set = {},
                         const ClauseTrigRecord *start = nullptr)
{
    ClauseTrigRecord r = start ? *start : ZeroRecord(rate);
    MII_ClauseStruct family(&r, false, older);
    // The decode has to come first: it loads the options and the phase delay from the record and
    // would overwrite values assigned before it.
    family.EncodeProtocol(false);
    family.m_u64SampleRate = rate;
    family.m_i64PhaseDelay = phase;
    // The callback runs last, so it can also override the rate and the phase delay set just above.
    if (set)
        set(family);
    family.EncodeProtocol(true);
    // The result is taken from the encoder's own m_Record; the local r is its input.
    return family.m_Record;
}

} // namespace miitest

using namespace miitest;

TEST(MIITrigger, PhaseDelayPeriodsAndOptionsReadBack)
{
    // phase counts sampling periods. The expected p3 holds a coarse part in bits 5 to 7 and a fine
    // part below. At 1 GHz, 10 periods are 2 groups of 4 and 2 over, giving 2 << 5 | 2 = 0x42; at
    // 2 GHz they are 1 group of 8 and 2 over, giving 0x22. At 250 MHz the coarse part is 10, whose
    // low three bits are 2, hence 0x40.
    const struct
    {
        const char *name;
        uint64_t rate;
        int64_t phase;
        // periods300 is the length of 300 ns. At 100, 200 and 250 MHz it is the plain period
        // count: 30, 60 and 75. At higher rates it is counted in groups: 150 periods at 500 MHz by
        // 2, 300 at 1 GHz by 4 and 600 at 2 GHz by 8 all give 75, and 720 at 2.4 GHz by 8 gives
        // 90.
        Fields expected;
    } cases[] = {
        {"1 GHz, 10 periods", 1000000000, 10, {{"p3", 0x42}, {"periods300", 75}, {"phase_delay", 10}}},
        {"2 GHz, 10 periods", 2000000000, 10, {{"p3", 0x22}, {"periods300", 75}}},
        {"200 MHz, 3 periods", 200000000, 3, {{"p3", 0x60}, {"periods300", 60}}},
        {"250 MHz, 10 periods: coarse 10 keeps three bits", 250000000, 10, {{"p3", 0x40}, {"periods300", 75}}},
        {"no delay", 200000000, 0, {{"p3", 0}}},
        {"500 MHz", 500000000, 0, {{"periods300", 75}}},
        {"2.4 GHz", 2400000000ull, 0, {{"periods300", 90}}},
        {"100 MHz", 100000000, 0, {{"periods300", 30}}},
    };
    for (const auto &c : cases)
        ExpectFields(Read(Encoded(c.rate, c.phase, false), nullptr, 0), c.expected, c.name);

    int fine = 0, coarse = 0;
    // The split is called directly here because the table above has no negative delay. The sign
    // ends up in the coarse part, and the fine part must not go negative.
    MII_ClauseStruct::SplitPhaseDelayAt(200000000, -7000, fine, coarse);
    EXPECT_EQ(coarse, -2);
    EXPECT_EQ(fine, 0);

    const auto all = [](MII_ClauseStruct &f) {
        f.m_fStartOfFrame = f.m_fFalseCarrier = f.m_fCrcErr = f.m_fFormatErr = true;
        f.m_fMii = true;
        f.m_fClockLatch = f.m_fTransmit = true;
        f.m_fRmiiClockX10 = true;
    };
    ClauseTrigRecord keep = ZeroRecord();
    RecordBytes(keep)[488] = 0x83;   // bits no option owns
    RecordBytes(keep)[489] = 0xE0;
    // The encode has to merge its bits into the option bytes and not overwrite them: 0x83 gains
    // 0x44 and becomes 0xC7, 0xE0 gains 0x14 and becomes 0xF4. With MII chosen, Clk x10 shows in
    // rmii_x10 while the RMII option bit stays 0.
    const ClauseTrigRecord analyser = Encoded(200000000, 3, false, all, &keep);
    ExpectFields(Read(analyser, nullptr, 0),
                 {{"sof", 1}, {"false_carrier", 1}, {"eof", 0}, {"crc_err", 1}, {"format_err", 1}, {"collision", 0},
                  {"mii", 1}, {"rmii", 0}, {"latch_falling", 1}, {"tx", 1}, {"rx", 0}, {"rmii_x10_bit", 0},
                  {"rmii_x10", 1}, {"p0", 0x83 | 0x44}, {"p1", 0xE0 | 0x14}, {"flags", 1}},
                 "analyser options, MII with Clk x10");
    // Decoding restores Clk x10 from +113 while RMII is off.
    MII_ClauseStruct back(&analyser, false);
    back.EncodeProtocol(false);
    EXPECT_TRUE(back.m_fRmiiClockX10);
    EXPECT_TRUE(back.m_fMii);
    EXPECT_EQ(back.m_i64PhaseDelay, 3);

    // The oscilloscope program's older encoding: the directions, Clk x10 and phase delay stay out.
    ClauseTrigRecord older = ZeroRecord();
    // These three bytes are preset so that a write by the older encoding would show. The second
    // one (p3) and the third (p4) must come back as 0x5A and 0x77, and the first (p2) gains 0x08
    // and nothing else.
    RecordBytes(older)[490] = 0xE0;
    RecordBytes(older)[491] = 0x5A;
    RecordBytes(older)[492] = 0x77;
    const ClauseTrigRecord scope = Encoded(200000000, 3, true,
                                           [](MII_ClauseStruct &f) {
                                               // Clk x10 is switched on here, and Encoded passes a
                                               // phase delay of 3, to prove that the older encoding
                                               // drops both: rmii_x10 and phase_delay read back 0.
                                               f.m_fRmii = true;
                                               f.m_fRmiiClockX10 = true;
                                               f.m_fTransmit = f.m_fReceive = false;
                                           },
                                           &older);
    ExpectFields(Read(scope, nullptr, 0),
                 {{"p2", 0xE0 | 0x08}, {"p3", 0x5A}, {"p4", 0x77}, {"rmii_x10", 0}, {"phase_delay", 0}},
                 "older encoding");
}

TEST(MIITrigger, SignalMapDefaultAndResetRecordsAndTheBlock)
{
    // MiiSignalMap turns a row of a direction's signal list into a channel slot of the record. The
    // transmit clock is slot 0, EN slot 1 and the data start at slot 4, so D7 in row 8 is slot 11.
    // On the receive side the clock is slot 12, DV or CTL slot 13 and the data start at slot 15.
    EXPECT_EQ(MiiSignalCount(kMii, false), 8);
    EXPECT_EQ(MiiSignalCount(kGmii, true), 11);
    EXPECT_EQ(MiiSignalMap(kMii, false)[5], 1);      // EN
    EXPECT_EQ(MiiSignalMap(kRmii, true)[3], 13);     // DV
    EXPECT_EQ(MiiSignalMap(kGmii, false)[8], 11);    // D7
    EXPECT_EQ(MiiSignalMap(kRgmii, true)[5], 13);    // CTL
    // RGMII has six rows, so row 6 is past the end. The 0 returned there is also the slot of the
    // transmit clock, so a caller must bound its rows with MiiSignalCount and cannot use 0 as an
    // end mark.
    EXPECT_EQ(MiiSignalMap(kRgmii, true)[6], 0);
    EXPECT_EQ(MiiSignalMap(7, true)[0], 0);
    // An unknown type has no rows, so a loop bounded by the count does nothing for it.
    EXPECT_EQ(MiiSignalCount(-1, false), 0);

    // A parameter block built by hand: the rate at +16, 23 four-byte channels from +408 to +499,
    // the interface type at +501 and the phase delay at +512.
    uint8_t block[600] = {};
    const uint64_t rate = 500000000;
    std::memcpy(block + 16, &rate, 8);
    for (int s = 0; s < 23; ++s) {
        const int32_t channel = 30 + s;
        std::memcpy(block + 408 + 4 * s, &channel, 4);
    }
    block[501] = 2;
    block[502] = 1;
    block[504] = 0x10;
    const int64_t phase = 7;
    std::memcpy(block + 512, &phase, 8);
    block[569] = 1;
    ClauseTrigRecord r;
    // The record is filled with a pattern first, so a byte that MakeMiiDefaultRecord fails to
    // write reads back as 0x5A. The zeros expected for ch23, ch39, p1, p3 and p4 rely on this.
    std::memset(&r, 0x5A, sizeof r);
    MakeMiiDefaultRecord(r, block, int(sizeof block));
    ExpectFields(Read(r, nullptr, 0),
                 {{"mark_size", 2288}, {"version", 101}, {"flags", 0}, {"rate", 500000000}, {"timing_rate", 500000000},
                  {"ch0", 30}, {"ch22", 52}, {"ch23", 0}, {"ch39", 0}, {"rgmii", 1}, {"mii", 0}, {"latch_falling", 1},
                  {"tx", 1}, {"rx", 0}, {"sof", 1}, {"eof", 0}, {"p1", 0}, {"p3", 0}, {"p4", 0}, {"phase_delay", 7}},
                 "default record");
    EXPECT_EQ(r.boxSlots[0], 0x80000001u);
    EXPECT_EQ(r.boxSlots[1], 0xFFFFFFFFu);
    block[501] = 9;
    block[504] = 0;
    // A length of 505 ends the block just after +504. The buffer still holds the phase delay of 7
    // at +512, but it lies beyond the given length, so the record must get 0.
    MakeMiiDefaultRecord(r, block, 505);
    ExpectFields(Read(r, nullptr, 0), {{"p2", 1}, {"sof", 0}, {"phase_delay", 0}}, "unknown type, short block");

    const int eight[8] = {3, 4, 5, 6, 7, 8, 9, 10};
    // The reset writes the given channels to the first slots in order and clears the remaining
    // slots up to 39. It also clears option bytes and sets the flags to 1.
    WriteMiiResetRecordChannels(r, eight, 8);
    Fields f = Read(r, nullptr, 0);
    ExpectFields(f, {{"ch0", 3}, {"ch7", 10}, {"ch8", 0}, {"ch39", 0}, {"flags", 1}, {"p0", 0}, {"p6", 0}},
                 "reset channels");

    // Bits no MII option owns reach the block as the record holds them.
    RecordBytes(r)[488] = 0x83;
    RecordBytes(r)[493] = 0x11;
    RecordBytes(r)[878] = 0xA5;
    // Slot 39 is the last of the 40 channels, at 328 + 156 = 484. Together with byte 878, the last
    // byte of the eighth entry, it checks that the copies run to the very end.
    kit::RecordView(r).SetI32(328 + 4 * 39, 40);
    // Remapping lowers each channel by 4 in the block: 10 becomes 6 and 40 becomes 36. Channel 3
    // would become -1 and is stored as the byte 255.
    for (bool remap : {false, true}) {
        QList<int> channels;
        auto fw = BuildMiiFwBlock(r, remap, channels);
        f = Read(r, fw.get(), kFwBlockSize);
        ExpectFields(f,
                     {{"length", 528}, {"header_zero", 1}, {"program_packed", 1}, {"params_copied", 1},
                      {"entries_copied", 1}, {"b_ch0", remap ? 255 : 3}, {"b_ch7", remap ? 6 : 10},
                      {"b_ch39", remap ? 36 : 40}},
                     remap ? "remapped block" : "block");
        // The returned list has one number for each slot, cleared ones included, and keeps the
        // record's numbering even when the block is remapped: 3 and 40, not 255 and 36.
        ASSERT_EQ(channels.size(), 40);
        EXPECT_EQ(channels[0], 3);
        EXPECT_EQ(channels[39], 40);
    }
}

// Encodes one condition into entry 3, which covers bytes 639 to 686 (495 + 48 * 3 onwards), and
// checks its own bits, the reserved bits it must keep and the bytes it must not touch.
TEST(MIITrigger, FrameConditionEntry)
{
    ClauseTrigRecord r = ZeroRecord();
    std::memset(RecordBytes(r) + 495, 0x3E, 48 * 8);   // reserved bits set everywhere
    RecordBytes(r)[231] = 0x55;
    MII_TrigObj o(3, 3, false);
    // The object is loaded from the prefilled entry before it is changed, so its address and type
    // fields hold that 0x3E pattern and not defaults.
    o.Encode(false, &r);
    // The decode also filled the masks with 0x3E. Without clearing them, the six data bytes not
    // set below would still take part and the count would not be 2.
    std::memset(o.m_DstMask, 0, sizeof o.m_DstMask);
    std::memset(o.m_DataMask, 0, sizeof o.m_DataMask);
    o.m_DataValue[0] = 0x12;
    o.m_DataMask[0] = 0xFF;
    o.m_DataValue[2] = 0x30;
    o.m_DataMask[2] = 0xF0;
    // 1499 is 0x5DB: the low byte 0xDB goes to byte 29 of the entry and the upper three bits, 5,
    // to byte 30. Bit 7 of byte 30 is the offset's enable and bits 3 to 5 stay as found, giving
    // 0x80 | 0x38 | 5.
    o.SetOffset(1499);
    o.m_fOffsetEnabled = true;
    o.m_fReceive = true;
    // The condition's enable lives outside the entry, in bit 3 of byte 231. It must be 0 here,
    // with the bits of the other entries left as they were.
    o.m_fValueSet = false;
    const ClauseTrigRecord before = r;
    o.Encode(true, &r);
    const Fields f = Read(r, nullptr, 0);
    // The count is the number of data bytes that have a mask, not the position of the last one:
    // bytes 1 and 3 give 2. It fills the low half of byte 31, and the high half keeps its 3,
    // giving 0x32.
    ExpectFields(f,
                 {{"c3_rx", 1}, {"c3_b0", 0x3F}, {"c3_offset", 1499}, {"c3_offset_on", 1}, {"c3_count", 2},
                  {"c3_b31", 0x32}, {"c3_d1", 0x12}, {"c3_dm3", 0xF0}, {"c3_b30", 0x80 | 0x38 | 5}, {"enables", 0x55 & ~8}},
                 "offset 1499, data 1 and 3");
    EXPECT_EQ(RecordBytes(r)[495 + 48 * 3 + 29], 0xDB);
    // Nothing may change outside entry 3 and the enable byte, so a wrong entry offset or an
    // overlong write is caught at its first byte.
    for (size_t i = 0; i < sizeof r; ++i)
        if ((i < 639 || i > 686) && i != 231) {
            ASSERT_EQ(RecordBytes(r)[i], RecordBytes(before)[i]) << i;
        }
    // Bits 6 and 7 of byte 0 come back 0.
    RecordBytes(r)[639] = 0xC0 | 0x2A;
    // A plain decode and encode, without editing, keeps bits 1 to 5 of byte 0: 0xEA comes back as
    // 0x2A.
    MII_TrigObj again(3, 3, false);
    again.Encode(false, &r);
    again.Encode(true, &r);
    EXPECT_EQ(RecordBytes(r)[639], 0x2A);
}

TEST(MIITrigger, RecordsRoundTripByteForByte)
{
    // The seed is fixed, so each run sees the same records and a failing round can be repeated.
    std::mt19937 rng(39);
    for (int round = 0; round < 40; ++round) {
        for (bool older : {false, true}) {
            ClauseTrigRecord r = ZeroRecord(rng() % 2 ? 1000000000 : 200000000);
            uint8_t *bytes = RecordBytes(r);
            // Random bytes cover the 40 channels, the seven option bytes and the eight entries,
            // 328 to 878, including bits no option owns.
            for (int i = 328; i < 879; ++i)
                bytes[i] = uint8_t(rng());
            bytes[113] = uint8_t(rng() & 1);
            bytes[114] = uint8_t(rng() % 11);
            bytes[231] = uint8_t(rng());
            r.captureFlags = 1;
            // A record the dialog has saved once: decode and encode again must not move a byte.
            MII_ClauseStruct first(&r, false, older);
            first.EncodeProtocol(false);
            // The phase and 300 ns codes depend on this field, so it is set to the record's own
            // rate before each encode; a different rate in the second pass would change the codes.
            first.m_u64SampleRate = r.sampleRate;
            first.EncodeProtocol(true);
            // The first encode may normalise the random input, for instance by clearing bits 6 and
            // 7 of an entry's first byte. That is why its result, and not r, is the reference for
            // the second pass.
            const ClauseTrigRecord once = first.m_Record;
            MII_ClauseStruct second(&once, false, older);
            second.EncodeProtocol(false);
            second.m_u64SampleRate = once.sampleRate;
            // The object states and the version are carried over by hand, so that both encodes
            // start from the same settings and a difference can come only from the record bytes.
            for (int n = 0; n < kEventObjectCount; ++n)
                second.GetObject(n)->m_iState = first.GetObject(n)->m_iState;
            second.SetVersion(once.version);
            second.EncodeProtocol(true);
            const uint8_t *a = RecordBytes(once);
            const uint8_t *b = RecordBytes(second.m_Record);
            for (size_t i = 0; i < sizeof once; ++i)
                ASSERT_EQ(a[i], b[i]) << "round " << round << " byte " << i;
        }
    }
}

TEST(MIITrigger, ChannelSettingsDialog)
{
    EXPECT_EQ(MII_ChSetting::SignalNames(false, kMii).join(','), "CLK,D0,D1,D2,D3,EN,ER,COL");
    EXPECT_EQ(MII_ChSetting::SignalNames(true, kGmii).join(','), "CLK,D0,D1,D2,D3,D4,D5,D6,D7,DV,ER");
    EXPECT_EQ(MII_ChSetting::SignalNames(false, kGmii)[0], "GTXCLK");
    EXPECT_TRUE(MII_ChSetting::SignalNames(false, 4).isEmpty());
    // The receive defaults start right after the transmit signals: RGMII has six per direction, so
    // they begin at 6, while GMII has twelve transmit signals and its eleven receive ones run from
    // 12 to 22.
    EXPECT_EQ(MII_ChSetting::DefaultChannels(true, kRgmii), QList<int>({6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(MII_ChSetting::DefaultChannels(true, kGmii).first(), 12);
    EXPECT_EQ(MII_ChSetting::DefaultChannels(true, kGmii).last(), 22);

    // An analyser with 8 channels: the receive defaults 8 to 14 all stop at 7.
    {
        MII_ChSetting d(true, 8, kMii, false);
        EXPECT_EQ(d.windowTitle(), "I/O Channel Settings");
        ASSERT_EQ(d.RowCount(), 7);
        EXPECT_EQ(d.RowLabel(5)->text(), "DV");
        QTest::mouseClick(d.bnDefault, Qt::LeftButton);
        for (int i = 0; i < d.RowCount(); ++i)
            EXPECT_EQ(d.Box(i)->value(), 7);
        // The channel comes first and the row second: this puts channel 3 into row 0.
        d.SetChannel(3, 0);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.GetChannel(0), 3);
        EXPECT_EQ(d.GetChannel(6), 7);
        // MII receive has seven rows, 0 to 6, so row 7 is out of range and gives -1.
        EXPECT_EQ(d.GetChannel(7), -1);
        jxtest::SaveWidgetGrab(d, "mii_chsetting");
    }
    {
        MII_ChSetting d(false, 32, kRmii, false);
        d.SetChannel(9, 1);
        QTest::mouseClick(d.bnCancel, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        // GetChannel reports accepted values. After Cancel it gives -1, although the box of row 1
        // was set to 9, so callers must check the dialog's result before using it.
        EXPECT_EQ(d.GetChannel(1), -1);
    }
    EXPECT_EQ(MII_ChSetting(false, 16, 4, false).RowCount(), 0);
    // The oscilloscope program's data rows.
    MII_ChSetting data(false, 32, kMii, false, nullptr, true);
    ASSERT_EQ(data.RowCount(), 4);
    EXPECT_EQ(data.RowLabel(3)->text(), "D3");
    QTest::mouseClick(data.bnDefault, Qt::LeftButton);
    // Showing the data rows alone does not renumber them: D0 keeps the default it has in the full
    // list, 1, because the clock takes 0.
    EXPECT_EQ(data.Box(0)->value(), 1);
}

TEST(MIITrigger, ConditionEditorIntoTheEntryAndBack)
{
    ClauseTrigRecord r = ZeroRecord();
    MII_TrigObj o(0, 5);
    MII_TrigObjWidget *e = o.EditorWidget();
    ASSERT_NE(e, nullptr);
    // This flag is set before Reset to show that Reset restores the condition's contents but
    // leaves its enable alone.
    o.m_fValueSet = true;
    o.Reset();
    EXPECT_TRUE(o.m_fValueSet);
    EXPECT_EQ(e->in_DA[0]->text(), "XXh");
    EXPECT_TRUE(e->raTX->isChecked());
    EXPECT_FALSE(e->cbOffset->isChecked());
    EXPECT_FALSE(e->spOfs->isEnabled());
    // The defaults encode as a blank entry.
    o.Encode(true, &r);
    const uint8_t *entry = RecordBytes(r) + 495 + 48 * 5;
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(entry[i], 0) << i;

    // Each text becomes a value and a mask, with X as a half byte that is not compared. "A5h"
    // gives 0xA5 with mask 0xFF, "AXh" gives 0xA0 with 0xF0, "5" without the h is a full 0x05, and
    // an empty box has mask 0. The first address box is the most significant byte, so in_DA[0]
    // lands at the top of c5_dst and in_SA[5] at the bottom of c5_src.
    e->in_DA[0]->setText("A5h");
    e->in_SA[5]->setText("5");
    e->in_ET[1]->setText("AXh");
    e->Input_D[0]->setText("11h");
    e->Input_D[2]->setText("1Xh");
    e->Input_D[3]->setText("");
    e->raRX->setChecked(true);
    e->cbOffset->setChecked(true);
    // QAbstractButton emits clicked for a user's click but not for setChecked, so the slot is
    // called directly.
    e->on_cbOffset_clicked(true);
    e->spOfs->setValue(1499);
    // The offset counts from 0 and the labels from 1, so an offset of 1499 makes the first data
    // byte number 1500 and the eighth 1507.
    EXPECT_EQ(e->label_D[0]->text(), "Byte 1500");
    EXPECT_EQ(e->label_D[7]->text(), "Byte 1507");
    // The spin box holds values to its maximum, which keeps the offset within the eleven bits the
    // entry has for it.
    e->spOfs->setValue(2000);
    EXPECT_EQ(e->spOfs->value(), 1499);
    o.Encode(true, &r);
    const Fields f = Read(r, nullptr, 0);
    ExpectFields(f,
                 {{"c5_dst", 0xA50000000000}, {"c5_dst_mask", 0xFF0000000000}, {"c5_src", 5}, {"c5_src_mask", 0xFF},
                  {"c5_type", 0xA0}, {"c5_type_mask", 0xF0}, {"c5_d1", 0x11}, {"c5_dm3", 0xF0}, {"c5_dm4", 0},
                  {"c5_count", 2}, {"c5_rx", 1}, {"c5_offset", 1499}, {"c5_offset_on", 1}, {"enables", 0x20}},
                 "typed condition");
    EXPECT_EQ(RecordBytes(r)[495 + 48 * 5 + 29], 0xDB);

    // Unchecked by a click: the labels from 1 again, the offset kept but not enabled.
    e->cbOffset->setChecked(false);
    e->on_cbOffset_clicked(false);
    EXPECT_EQ(e->label_D[0]->text(), "Byte 1");
    o.Encode(true, &r);
    ExpectFields(Read(r, nullptr, 0), {{"c5_offset", 1499}, {"c5_offset_on", 0}}, "offset off");

    // Into a fresh editor and out again: the same 48 bytes.
    MII_TrigObj shown(0, 5);
    // Encode(false) fills the object's fields and UpdateEditor then moves them into the boxes;
    // both are needed before the editor shows the entry.
    shown.Encode(false, &r);
    shown.UpdateEditor();
    EXPECT_EQ(shown.EditorWidget()->in_ET[1]->text(), "AXh");
    EXPECT_TRUE(shown.EditorWidget()->raRX->isChecked());
    // The stored entry holds 1499 with the offset switched off. The box is given the same number
    // so that the encode writes the same two offset bytes.
    shown.EditorWidget()->spOfs->setValue(1499);
    ClauseTrigRecord again = r;
    shown.Encode(true, &again);
    EXPECT_EQ(std::memcmp(RecordBytes(r) + 495 + 240, RecordBytes(again) + 495 + 240, 48), 0);
    // A click on the checked TX keeps it.
    e->raTX->setChecked(true);
    // The slot receives the state a click would leave, unchecked, and has to turn the button on
    // again so that one direction stays chosen.
    e->on_raTX_clicked(false);
    EXPECT_TRUE(e->raTX->isChecked());
    EXPECT_FALSE(e->raRX->isChecked());
    jxtest::SaveWidgetGrab(*e, "mii_trigobjwidget");
}

TEST(MIITrigger, SinglePacketDialogFromASettingsPage)
{
    // The entry is filled with 0x77 and the area left at zero, so the opening defaults can be told
    // apart from values read out of the entry.
    uint8_t entry[48];
    std::memset(entry, 0x77, sizeof entry);
    uint8_t area[128] = {};
    // No condition set yet: the defaults, whatever the entry holds.
    {
        MII_SingleTrigDlg d(entry, area);
        EXPECT_EQ(d.windowTitle(), "MII Trigger Settings");
        MII_TrigObjWidget *e = d.Condition()->EditorWidget();
        EXPECT_EQ(e->in_DA[0]->text(), "XXh");
        e->in_SA[0]->setText("12h");
        e->Input_D[1]->setText("3Xh");
        e->raRX->setChecked(true);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        ASSERT_EQ(d.result(), QDialog::Accepted);
        std::memcpy(entry, d.Entry().data(), 48);
        std::memcpy(area, d.Area().data(), 128);
        jxtest::SaveWidgetGrab(d, "mii_singletrigdlg");
    }
    EXPECT_EQ(entry[0], 1);
    // In an entry the source address is at bytes 13 to 18 with its mask at 19 to 24, the count at
    // 31, and the eight data bytes at 32 to 39 with their masks at 40 to 47. Data box 1 therefore
    // lands in bytes 33 and 41.
    EXPECT_EQ(entry[13], 0x12);
    EXPECT_EQ(entry[19], 0xFF);
    EXPECT_EQ(entry[33], 0x30);
    EXPECT_EQ(entry[41], 0xF0);
    EXPECT_EQ(entry[31], 1);
    EXPECT_EQ(entry[1] | entry[7], 0);
    // Stored: OK without changes returns the same 48 bytes, the bits the condition does not
    // carry as 0.
    area[118] = 1;
    uint8_t stored[48];
    std::memcpy(stored, entry, 48);
    // The stray bits are added after the reference copy was taken, so the comparison demands that
    // they disappear. This differs from encoding into a trigger record, where reserved bits such
    // as 1 to 5 of byte 0 are kept.
    entry[0] |= 0xC6;
    entry[30] |= 0x78;
    entry[31] |= 0xF0;
    {
        MII_SingleTrigDlg d(entry, area);
        EXPECT_EQ(d.Condition()->EditorWidget()->in_SA[0]->text(), "12h");
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        EXPECT_EQ(std::memcmp(d.Entry().data(), stored, 48), 0);
    }
    // Default then OK: the blank condition; Cancel: rejected.
    {
        MII_SingleTrigDlg d(entry, area);
        QTest::mouseClick(d.bnDefault, Qt::LeftButton);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        for (int i = 0; i < 48; ++i)
            EXPECT_EQ(d.Entry()[size_t(i)], 0) << i;
    }
    {
        MII_SingleTrigDlg d(entry, area);
        QTest::mouseClick(d.bnCancel, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
}

namespace miitest {

// Returns the type list's entries and, if asked, those that are shown greyed out. An entry can be
// listed yet not selectable, which the item text alone does not tell.
QStringList TypeItems(const MII_Trigger &d, QStringList *disabled = nullptr)
{
    QStringList items;
    const auto *model = qobject_cast<QStandardItemModel *>(d.cbMIIType->model());
    for (int i = 0; i < d.cbMIIType->count(); ++i) {
        items << d.cbMIIType->itemText(i);
        if (disabled && model && !(model->item(i)->flags() & Qt::ItemIsEnabled))
            *disabled << d.cbMIIType->itemText(i);
    }
    return items;
}

// Looks at entry 2 of the direction list, "TX/RX", after TX and RX. It also returns false if the
// list has no standard item model.
bool TxRxSelectable(const MII_Trigger &d)
{
    const auto *model = qobject_cast<QStandardItemModel *>(d.cbTXRX->model());
    return model && (model->item(2)->flags() & Qt::ItemIsEnabled);
}

} // namespace miitest

TEST(MIITrigger, DialogDefaultsOkIntoTheRecordAndCancel)
{
    ClauseTrigRecord r = ZeroRecord(250000000);
    {
        MII_Trigger d(&r, 0, 16);
        EXPECT_EQ(d.objectName(), "MII_Trigger");
        EXPECT_EQ(TypeItems(d), (QStringList{"MII", "RMII"}));
        EXPECT_EQ(d.cbMIIType->currentIndex(), 0);
        EXPECT_EQ(d.cbClkActive->currentText(), "Rising");
        EXPECT_EQ(d.cbTXRX->currentText(), "TX/RX");
        EXPECT_EQ(d.TxChannels(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(d.RxChannels(), (QList<int>{8, 9, 10, 11, 12, 13, 14}));
        EXPECT_EQ(d.DelaySlider->value(), 0);
        EXPECT_EQ(d.gbPhaseDelay->title(), "Phase Delay = 0 sample(s)");
        for (QCheckBox *box : d.gbSimpleTrig->findChildren<QCheckBox *>())
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_FALSE(d.ckCarrierExtend->isEnabled());
        EXPECT_TRUE(d.ckErrorPin->isEnabled());
        EXPECT_EQ(d.boxCount, 1);
        EXPECT_TRUE(d.TxPictureActive() && d.RxPictureActive());
        // The button is sized from its picture, five pixels larger each way, so a picture with
        // more rows also makes a taller button.
        EXPECT_EQ(d.btnTXCH->size(), d.btnTXCH->iconSize() + QSize(5, 5));
        EXPECT_EQ(d.btnTXCH->iconSize().width(), 90);

        // RMII with the falling edge and Clk x10, a transmit channel moved in the channel
        // settings dialog, the delay on 4 and three events.
        d.cbMIIType->setCurrentIndex(1);
        EXPECT_TRUE(d.cbClkFreqCut->isEnabled());
        EXPECT_FALSE(d.ckErrorPin->isEnabled());
        EXPECT_FALSE(d.ckCollision->isEnabled());
        // RMII has four signals per direction, so the type change cuts both lists to four and
        // moves the receive defaults from 8 down to 4.
        EXPECT_EQ(d.TxChannels(), (QList<int>{0, 1, 2, 3}));
        EXPECT_EQ(d.RxChannels(), (QList<int>{4, 5, 6, 7}));
        d.cbClkActive->setCurrentIndex(1);
        d.cbClkFreqCut->setCurrentIndex(1);
        ScriptedModalDialogs modal;
        // The action is queued before the click because the click opens a modal dialog and does
        // not return until that dialog closes.
        modal.actOnNextDialog([](QDialog &settings) {
            auto &s = static_cast<MII_ChSetting &>(settings);
            EXPECT_EQ(s.RowCount(), 4);
            EXPECT_EQ(s.Box(3)->value(), 3);
            s.Box(3)->setValue(12);
            s.bnOK->click();
        });
        QTest::mouseClick(d.btnTXCH, Qt::LeftButton);
        // The accepted list replaces the transmit channels; the rejected dialog below must leave
        // the receive channels as they were.
        EXPECT_EQ(d.TxChannels(), (QList<int>{0, 1, 2, 12}));
        modal.rejectNextDialog();
        QTest::mouseClick(d.btnRXCH, Qt::LeftButton);
        EXPECT_EQ(d.RxChannels(), (QList<int>{4, 5, 6, 7}));
        d.DelaySlider->setValue(4);
        EXPECT_EQ(d.gbPhaseDelay->title(), "Phase Delay = 4 sample(s)");
        d.ckStart->setChecked(true);
        d.ckCRCError->setChecked(true);
        d.ckFalseIndication->setChecked(true);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // The lists are in row order and the record in slot order. Transmit {0, 1, 2, 12} is CLK, D0,
    // D1 and EN, stored in slots 0, 4, 5 and 1; receive {4, 5, 6, 7} goes to slots 12, 15, 16 and
    // 13. The delay of 4 at 250 MHz is all coarse, 4 << 5 = 0x80.
    ExpectFields(Read(r, nullptr, 0),
                 {{"version", 100}, {"flags", 1}, {"rmii", 1}, {"mii", 0}, {"latch_falling", 1}, {"rmii_x10_bit", 1},
                  {"rmii_x10", 1}, {"tx", 1}, {"rx", 1}, {"phase_delay", 4}, {"sof", 1}, {"crc_err", 1},
                  {"false_carrier", 1}, {"eof", 0}, {"collision", 0}, {"ch0", 0}, {"ch4", 1}, {"ch5", 2}, {"ch1", 12},
                  {"ch12", 4}, {"ch15", 5}, {"ch16", 6}, {"ch13", 7}, {"periods300", 75}, {"p3", 0x80},
                  {"timing_rate", 250000000}},
                 "RMII through OK");

    // Reopened: the three RMII settings, the channels and the delay come back; RX alone draws
    // the transmit picture without its ground and disables its button.
    {
        MII_Trigger d(&r, 0, 16);
        EXPECT_EQ(d.cbMIIType->currentText(), "RMII");
        EXPECT_EQ(d.cbClkActive->currentText(), "Falling");
        EXPECT_EQ(d.cbClkFreqCut->currentText(), "Clk x10");
        EXPECT_EQ(d.TxChannels(), (QList<int>{0, 1, 2, 12}));
        EXPECT_EQ(d.DelaySlider->value(), 4);
        EXPECT_TRUE(d.ckStart->isChecked());
        d.cbTXRX->setCurrentIndex(1);
        EXPECT_FALSE(d.btnTXCH->isEnabled());
        EXPECT_TRUE(d.btnRXCH->isEnabled());
        EXPECT_FALSE(d.TxPictureActive());
        const QImage tx = d.btnTXCH->icon().pixmap(d.btnTXCH->iconSize()).toImage();
        // The picture is 90 pixels wide, so x = 45 samples its middle and x = 1 its frame.
        // Inactive means a transparent ground with the plain colour as the frame; active means the
        // plain colour as the ground and a darker frame.
        EXPECT_EQ(qAlpha(tx.pixel(45, tx.height() / 2)), 0);
        EXPECT_EQ(QColor(tx.pixel(1, tx.height() / 2)), QColor(204, 255, 204));
        const QImage rx = d.btnRXCH->icon().pixmap(d.btnRXCH->iconSize()).toImage();
        EXPECT_EQ(QColor(rx.pixel(45, rx.height() - 20)), QColor(204, 255, 255));
        EXPECT_EQ(QColor(rx.pixel(1, rx.height() / 2)).rgb(), QColor(204, 255, 255).darker(200).rgb());
        // Each type change resets both lists and the clock latch.
        d.cbMIIType->setCurrentIndex(0);
        EXPECT_EQ(d.TxChannels(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(d.cbClkActive->currentIndex(), 0);
        jxtest::SaveWidgetGrab(d, "mii_trigger");
    }

    // Cancel after changes leaves the record byte for byte.
    const ClauseTrigRecord before = r;
    {
        MII_Trigger d(&r, 0, 16);
        d.cbMIIType->setCurrentIndex(0);
        d.DelaySlider->setValue(9);
        d.ckCollision->setChecked(true);
        QTest::mouseClick(d.bnCancel, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0);

    // The block of the saved record is the record side's.
    {
        MII_Trigger d(&r, 0, 16);
        // The size must match before 528 bytes of both blocks are compared.
        ASSERT_EQ(d.GetFwBlockSize(), 528);
        const auto fw = d.BuildFwBlock();
        QList<int> channels;
        const auto expected = BuildMiiFwBlock(r, false, channels);
        EXPECT_EQ(std::memcmp(fw.get(), expected.get(), 528), 0);
        // BuildFwBlock also fills usedChannels, in the record's slot order. The expected block is
        // built without remapping, in line with the dialog reporting no port mapping.
        EXPECT_EQ(d.usedChannels, channels);
        EXPECT_EQ(d.GetChMapBegin(), -1);
        EXPECT_FALSE(d.IsPortMapping());
    }
}

TEST(MIITrigger, DialogTypeListFollowsTheTitleRateAndChannels)
{
    // RGMII needs six signals per direction, twelve for both: at 1 GS/s 12 channels enable it and
    // 11 do not. At 2 GS/s with RGMII on offer, "TX/RX" is closed and 8 channels are enough. At
    // 500 MS/s with 8 channels it stays listed but disabled.
    const struct
    {
        const char *title;
        uint64_t rate;
        int channels;
        QStringList types;
        QStringList disabled;
        bool txRx;           // "TX/RX" selectable
        const char *shown;   // the direction after the show
    } cases[] = {
        {"MII/RMII/RGMII Trigger Settings", 2000000000, 8, {"MII", "RMII", "RGMII"}, {}, false, "TX"},
        {"MII/RMII/RGMII Trigger Settings", 500000000, 8, {"MII", "RMII", "RGMII"}, {"RGMII"}, true, "TX/RX"},
        {"MII/RMII/RGMII Trigger Settings", 1000000000, 12, {"MII", "RMII", "RGMII"}, {}, true, "TX/RX"},
        {"MII/RMII/RGMII Trigger Settings", 1000000000, 11, {"MII", "RMII", "RGMII"}, {"RGMII"}, true, "TX/RX"},
        // The defaults at 2 GS/s take one direction, whatever the list.
        {"MII/RMII Trigger Settings", 2000000000, 16, {"MII", "RMII"}, {}, true, "TX"},
        {"MII/RMII Trigger Settings", 250000000, 16, {"MII", "RMII"}, {}, true, "TX/RX"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + std::to_string(c.rate) + " " + std::to_string(c.channels));
        ClauseTrigRecord r = ZeroRecord(c.rate);
        MII_Trigger d(&r, 0, c.channels);
        // The title has to be set before show(), because the type list is filled from it during
        // the show.
        d.setWindowTitle(QString::fromLatin1(c.title));
        d.show();
        QStringList disabled;
        EXPECT_EQ(TypeItems(d, &disabled), c.types);
        EXPECT_EQ(disabled, c.disabled);
        EXPECT_EQ(TxRxSelectable(d), c.txRx);
        EXPECT_EQ(d.cbTXRX->currentText().toStdString(), c.shown);
        d.hide();
    }

    // RGMII chosen at 2 GS/s: the clock latch is fixed, the carrier events open; saved and shown
    // again it stays RGMII with its own channel lists.
    ClauseTrigRecord r = ZeroRecord(2000000000);
    {
        MII_Trigger d(&r, 0, 16);
        d.setWindowTitle(QStringLiteral("MII/RMII/RGMII Trigger Settings"));
        d.show();
        d.cbMIIType->setCurrentIndex(2);
        EXPECT_FALSE(d.cbClkActive->isEnabled());
        EXPECT_TRUE(d.ckCarrierExtend->isEnabled());
        EXPECT_FALSE(d.ckCollision->isEnabled());
        EXPECT_FALSE(d.cbClkFreqCut->isEnabled());
        EXPECT_EQ(d.RxChannels(), (QList<int>{6, 7, 8, 9, 10, 11}));
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    ExpectFields(Read(r, nullptr, 0), {{"rgmii", 1}, {"tx", 1}, {"rx", 0}, {"ch12", 6}, {"ch13", 11}, {"ch1", 5}},
                 "RGMII at 2 GS/s");
    {
        MII_Trigger d(&r, 0, 16);
        d.setWindowTitle(QStringLiteral("MII/RMII/RGMII Trigger Settings"));
        d.show();
        EXPECT_EQ(d.cbMIIType->currentText(), "RGMII");
        EXPECT_EQ(d.cbTXRX->currentText(), "TX");
        d.hide();
    }
    // A GMII record (the conversion of an analyser capture) opens as MII on the record's channels
    // of the MII signals.
    uint8_t params[576] = {};
    const uint64_t rate = 250000000;
    std::memcpy(params + 16, &rate, 8);
    for (int s = 0; s < 23; ++s) {
        // Channel 20 + s in slot s makes each channel name its slot, so a list read back shows
        // directly which slots were used.
        const int32_t channel = 20 + s;
        std::memcpy(params + 408 + 4 * s, &channel, 4);
    }
    params[501] = 3;
    MII_Trigger::MakeDefaultRecord(&r, params, int(sizeof params));
    // MakeDefaultRecord leaves the flags at 0. Bit 0 marks the record as set, so that the dialog
    // loads its channels and does not start from the defaults as it does for a zero record.
    r.captureFlags |= 1u;
    {
        // The channels reach 42, so the dialog needs a channel count above that to show them
        // unchanged.
        MII_Trigger d(&r, 0, 64);
        EXPECT_EQ(d.cbMIIType->currentText(), "MII");
        // The rows CLK, D0 to D3, EN, ER and COL read slots 0, 4 to 7, 1, 2 and 3, which hold 20,
        // 24 to 27, 21, 22 and 23.
        EXPECT_EQ(d.TxChannels(), (QList<int>{20, 24, 25, 26, 27, 21, 22, 23}));
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    // (OK rebuilds the record, so the GMII-only signals are cleared.)
    ExpectFields(Read(r, nullptr, 0), {{"mii", 1}, {"gmii", 0}, {"ch4", 24}, {"ch12", 32}, {"ch8", 0}},
                 "GMII saved as MII");
}

TEST(MIITrigger, ScopeDialogOlderForm)
{
    ClauseTrigRecord r = ZeroRecord(250000000);
    {
        MII_Trigger d(&r, 0, 16, nullptr, ClauseDialogLayout::Scope);
        d.show();
        EXPECT_TRUE(d.cbTXRX->isHidden());
        EXPECT_TRUE(d.gbPhaseDelay->isHidden());
        EXPECT_TRUE(d.btnTXCH->isHidden());
        ASSERT_NE(d.spTX_COL, nullptr);
        EXPECT_EQ(d.spTX_CLK->value(), 0);
        EXPECT_EQ(d.spTX_EN->value(), 5);
        // The boxes show the same defaults as the lists: DV is row 5 of the receive signals, which
        // start at 8, so it is 13.
        EXPECT_EQ(d.spRX_DV->value(), 13);
        d.spTX_CLK->setValue(9);
        ScriptedModalDialogs modal;
        // The data rows of each direction in turn.
        modal.actOnNextDialog([](QDialog &settings) {
            auto &s = static_cast<MII_ChSetting &>(settings);
            EXPECT_EQ(s.RowCount(), 4);
            EXPECT_EQ(s.RowLabel(0)->text(), "D0");
            EXPECT_EQ(s.Box(0)->value(), 1);
            s.Box(3)->setValue(15);
            s.bnOK->click();
        });
        modal.actOnNextDialog([](QDialog &settings) {
            auto &s = static_cast<MII_ChSetting &>(settings);
            EXPECT_EQ(s.Box(0)->value(), 9);
            s.Box(0)->setValue(2);
            s.bnOK->click();
        });
        QTest::mouseClick(d.bnDataPin, Qt::LeftButton);
        EXPECT_EQ(modal.shownDialogs().size(), 2);
        // Changing the type and back resets both lists, so the clock and D3 are entered again
        // below. The receive D0 set to 2 above is gone too, which is why slot 15 is expected to
        // hold its default 9.
        d.cbMIIType->setCurrentIndex(1);
        EXPECT_FALSE(d.spTX_COL->isEnabled());
        EXPECT_TRUE(d.spTX_EN->isEnabled());
        d.cbMIIType->setCurrentIndex(0);
        d.spTX_CLK->setValue(9);
        modal.actOnNextDialog([](QDialog &settings) {
            static_cast<MII_ChSetting &>(settings).Box(3)->setValue(15);
            static_cast<MII_ChSetting &>(settings).bnOK->click();
        });
        // Rejecting the receive dialog must not undo the transmit channels accepted just before
        // it.
        modal.rejectNextDialog();
        QTest::mouseClick(d.bnDataPin, Qt::LeftButton);
        d.ckCollision->setChecked(true);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        jxtest::SaveWidgetGrab(d, "mii_trigger_scope");
    }
    // The older encoding: no directions, Clk x10 or phase codes.
    ExpectFields(Read(r, nullptr, 0),
                 {{"ch0", 9}, {"ch7", 15}, {"ch15", 9}, {"mii", 1}, {"collision", 1}, {"tx", 0}, {"rx", 0}, {"p3", 0},
                  {"periods300", 0}},
                 "scope layout");
    MII_Trigger d(&r, 0, 16, nullptr, ClauseDialogLayout::Scope);
    // The list is in row order, transmit then receive, and duplicates are kept: channel 9 appears
    // as the transmit clock and again as the receive D0.
    EXPECT_EQ(d.GetUsedChannels(), (QList<int>{9, 1, 2, 3, 15, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}
