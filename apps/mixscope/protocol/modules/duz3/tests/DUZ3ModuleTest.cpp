// The DUZ3 module over real sessions: its blocks read back by Python readers, the earlier
// layout, the capture-word reader on words written by an independent generator, statistics,
// the packet descriptions and two sessions decoding and describing at once.
#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3DetailText.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3Module.h"
#include "apps/mixscope/protocol/modules/duz3/DUZ3RegisterMap.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Stat.h"
#include "apps/mixscope/protocol/modules/duz3/cPASVI3_FWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QMutex>
#include <QStandardItemModel>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace duz3moduletest {

namespace B = PAParamBlock;
namespace P = DUZ3ParamBlock;
using patest::CaptureStreamWriter;

// Writes a cell the way the generator's expected rows do: an invalid cell and an empty string both
// become "-", other strings stay as they are, and numbers are printed as integers.
std::string cellText(const QVariant &v)
{
    if (!v.isValid())
        return "-";
    if (v.type() == QVariant::String)
        return v.toString().isEmpty() ? "-" : v.toString().toStdString();
    return std::to_string(v.toLongLong());
}

// dir|type|addr|cmd|vidpsi|offset|data|ack|crc|error|info|flags
std::string rowOf(const PAReportRecord &r)
{
    std::string s;
    // Cell 11 is left out because it holds the binary detail blob, which the tests check on its
    // own.
    for (int i = 0; i <= 10; ++i)
        s += cellText(r.m_cells[i]) + "|";
    return s + std::to_string(int(r.m_u8Flags));
}

// Gives a test its own registered module, session and record list. Blocks are edited through the
// session, captures go through the decode helper, and rows, blobs and descriptions are read back
// from the list.
struct DUZ3Session : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(PARegisterProtocolModule(P::kProtocolId, DUZ3ModuleOps()));
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        // Both list arguments are the same list under the same mutex, so the tests find the
        // records in one place.
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }

    int decode(const CaptureStreamWriter &w)
    {
        // The reset comes first so that frames left open by an earlier capture cannot run into
        // this one.
        session.ResetDecode();
        const int n = session.RunProtocolDecode(w.Data(), w.Length(), 3);
        // A mode 0 call without a buffer emits the records still waiting for the other line's
        // frame to close. The returned number is from the call before it.
        session.RunProtocolDecode(nullptr, 0, 0);
        return n;
    }
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            out.push_back(rowOf(*list.GetAt(i)));
        return out;
    }
    uint8_t *block() { return session.GetParamData(); }
    // The cast is unchecked; it holds because the session was created for this module's protocol
    // id.
    cDUZ3Stat &stat() { return *static_cast<cDUZ3Stat *>(session.m_pStat.get()); }
    cPASVI3_FWData &reader() { return *static_cast<cPASVI3_FWData *>(session.GetFwData()); }
    DUZ3Blob blobOf(uint64_t row)
    {
        DUZ3Blob b;
        // The result is not checked: a cell that is no version 4 blob shows up as kind 0 and
        // address -1.
        DUZ3Blob::Read(list.GetAt(row)->m_cells[11].toByteArray(), b);
        return b;
    }
    QString detailOf(int row)
    {
        // The model needs as many rows as the list, or the index of a later row would be invalid.
        QStandardItemModel model(int(list.GetCount()), 13);
        QString out;
        // The code word is 0 here, since current-layout records are described from their blob.
        session.GetCellText(&list, 0, QByteArray(), model.index(row, 12), out);
        QTextDocument doc;
        doc.setHtml(out);
        return doc.toPlainText();
    }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

// The signed length returned for the firmware configuration and a copy of its bytes; the sign is
// part of the result.
struct FwResult
{
    int n;
    std::vector<uint8_t> fw;
};

// The pointer works in both directions: on entry it addresses the mode word, on return an array
// that now belongs to the caller.
FwResult fwConfig(PAProtocolSession &s)
{
    uint32_t mode = 0x12349878;
    uint8_t *b = reinterpret_cast<uint8_t *>(&mode);
    FwResult r;
    r.n = s.GetFwConfig(&b);
    // The bytes are copied before the array is released, so the result does not depend on its
    // lifetime.
    r.fw.assign(b, b + P::kFwSize);
    delete[] b;
    return r;
}

// ---- Entry and parameter block ----------------------------------------------------------------

TEST_F(DUZ3Session, TypeNamesAndColumns)
{
    // Error names sit at 24 plus the error code: 31 is code 7 and 38 is code 14. Entry 24 would be
    // code 0, no error, and is empty.
    EXPECT_EQ(session.GetRecordTypeName(31), QStringLiteral("SVD CRC Error"));
    EXPECT_EQ(session.GetRecordTypeName(12), QString());
    EXPECT_EQ(session.GetRecordTypeName(24), QString());
    EXPECT_EQ(session.GetRecordTypeName(38), QStringLiteral("N SVC_INIT CLK cycles Error"));
    EXPECT_EQ(session.GetRecordTypeName(57), QString());
    EXPECT_EQ(session.ColumnCount(false), 13);
    EXPECT_EQ(session.DetailColumn(false), 12);
    EXPECT_EQ(session.ColumnOrderOf(false).size(), 13u);
    EXPECT_EQ(B::Get<uint32_t>(block(), B::kProtocolId), P::kProtocolId);
}

TEST_F(DUZ3Session, FreshBlockAndHardwareBlockReadByPython)
{
    // The fill byte EEh makes bytes that the call does not write stand out from zeros.
    std::vector<uint8_t> hw(P::kHwSize, 0xEE);
    char tags[64] = {};
    B::Put<int32_t>(block(), P::kSvtChannel, 7);
    // These settings differ from the defaults so that the hardware block shows where they end up.
    // Two arrive reduced: C5h appears as 5, without its top two bits, and 07h as 3, without bit 2.
    block()[P::kDecodeOptions] = 0x3D;
    block()[P::kAckWaitClocks] = 0xC5;
    block()[P::kSvcInitOption] = 0x07;
    EXPECT_EQ(session.GetHwConfig(hw.data(), int(hw.size()), tags, 0), 2);
    // The tag buffer is two slots of 32 bytes, one name per channel.
    EXPECT_STREQ(tags, "SVD");
    EXPECT_STREQ(tags + 32, "SVT");
    // The parameter file comes from a separate fresh block, because the session's own block was
    // edited above and no longer shows the defaults.
    cDUZ3Param fresh;
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        QStringLiteral("apps/mixscope/protocol/modules/duz3/tests/duz3_blocks.py"),
        {{QStringLiteral("param.bin"), QByteArray(reinterpret_cast<const char *>(fresh.Block()), P::kSize)},
         {QStringLiteral("hw.bin"), QByteArray(reinterpret_cast<const char *>(hw.data()), int(hw.size()))}});
    // Without this stop a script failure would appear below as a long list of missing names.
    ASSERT_TRUE(run.ok()) << run;
    const auto v = jxtest::NameValueLines<int64_t>(run.out);
    // The names are those printed by the script. Floating-point settings are multiplied by 1000 so
    // that they compare as integers. The hardware block is two halves of 390 bytes, 780 together,
    // and their flags differ only in bit 5.
    const std::pair<const char *, int64_t> want[] = {
        {"length", 4776}, {"size", 4776}, {"threshold", 500}, {"threshold2", 500}, {"layout_version", 16},
        {"rate", 500000000}, {"waveform", 1}, {"byte56_bit1", 0}, {"svc", 0}, {"svd", 1}, {"svt", 2},
        {"rate_index", 2}, {"error_triggers", 0}, {"decode_options", 5}, {"svc_init_timing", 100},
        {"ack_wait", 0}, {"selected_address", 1}, {"revision", 0}, {"vr_type", 0}, {"iout_scale", 1},
        {"iin_scale", 1}, {"vin_scale", 2}, {"pwr_scale", 1}, {"iout_custom_x1000", 32000},
        {"iin_custom_x1000", 4000}, {"vin_min_x1000", 0}, {"vin_max_x1000", 32000}, {"pwr_max_x1000", 32000},
        {"hw_length", 780}, {"hw0_b0", 1}, {"hw0_ack", 5 << 8}, {"hw0_word5", 0x76543210}, {"hw0_word9", 0xBA9D},
        {"hw0_init", 3}, {"hw0_b129", 1},
        // bits 0, 2 (CRC), 3 (type 1), 5 (first half), 6, 7 and 8 (the three clock checks)
        {"hw0_flags", 0x1 | 0x4 | 0x8 | 0x20 | 0x40 | 0x80 | 0x100}, {"hw1_flags", 0x1 | 0x4 | 0x8 | 0x40 | 0x80 | 0x100},
        {"hw0_channels", 107}, {"hw0_count", 3}, {"hw1_count", 3}, {"hw1_word9", 0xBA9D}};
    for (const auto &[name, value] : want) {
        // The presence check keeps a missing name from making the map's lookup throw.
        ASSERT_TRUE(v.count(name)) << name;
        EXPECT_EQ(v.at(name), value) << name;
    }
}

// Covers the three size ranges: from 390 bytes one half is written, at 780 both are, and below 390
// nothing is.
TEST_F(DUZ3Session, HardwareBlockNeedsHalfABlock)
{
    std::vector<uint8_t> hw(500, 0xEE);
    char tags[64] = {};
    // The count is 2 even though the buffer has room for only one half; it is not a measure of the
    // bytes written.
    EXPECT_EQ(session.GetHwConfig(hw.data(), 500, tags, 0), 2);
    // Bit 5 of the word at offset 130 marks the first half; the second half has the same word at
    // 390 + 130 with the bit clear.
    EXPECT_EQ(B::Get<uint16_t>(hw.data(), 130) & 0x20, 0x20);
    EXPECT_EQ(hw[390], 0xEE);   // only the first half was copied
    std::vector<uint8_t> whole(780);
    session.GetHwConfig(whole.data(), 780, tags, 0);
    EXPECT_EQ(B::Get<uint16_t>(whole.data(), 390 + 130) & 0x20, 0);
    // One byte less than half a block: the call must return 0 and leave the buffer alone.
    std::vector<uint8_t> shortBuffer(389, 0xEE);
    EXPECT_EQ(session.GetHwConfig(shortBuffer.data(), 389, tags, 0), 0);
    EXPECT_EQ(shortBuffer[0], 0xEE);
    EXPECT_EQ(session.GetHwConfig(nullptr, 780, tags, 0), 0);
}

// The length is positive when the settings arm a trigger or one of the clock checks, and negative
// otherwise. The sign alone tells the cases apart, since the length is never 0 here.
TEST_F(DUZ3Session, FirmwareLengthSignFollowsWhatIsArmed)
{
    struct Case
    {
        const char *name;
        int offset;
        uint8_t value;
        bool positive;
    };
    // Decode option bits 3 and 4 arm a check, while bits 0 and 2, the type and CRC options, do
    // not. In the error triggers, bit 3 counts and the two reserved top bits must be ignored.
    const Case cases[] = {
        {"defaults", 0, 0, false},
        {"TLM wait check", P::kDecodeOptions, 0x10, true},
        {"voltage type 1 only", P::kDecodeOptions, 0x01, false},
        {"CRC verification only", P::kDecodeOptions, 0x04, false},
        {"SVC_INIT check", P::kDecodeOptions, 0x08, true},
        {"SVD packet error", P::kErrorTriggers, 0x08, true},
        {"reserved error bits", P::kErrorTriggers, 0xC0, false},
        {"trigger packet", P::kTriggerPacketOn, 1, true},
    };
    for (const Case &c : cases) {
        // A null block restores the defaults, so a row does not inherit the setting of the row
        // before it.
        session.SetParamBlock(nullptr);
        // Offset 0 means that the row changes nothing; the block's own length is stored there and
        // must not be overwritten.
        if (c.offset)
            block()[c.offset] = c.value;
        const FwResult r = fwConfig(session);
        EXPECT_NE(r.n, 0) << c.name;
        EXPECT_EQ(r.n > 0, c.positive) << c.name;
        // Bytes 8 to 10 have to stay 0, 1 and 2 in all rows, whatever is armed.
        EXPECT_EQ(r.fw[8], 0) << c.name;
        EXPECT_EQ(r.fw[9], 1) << c.name;
        EXPECT_EQ(r.fw[10], 2) << c.name;
    }
    session.SetParamBlock(nullptr);
    block()[P::kErrorTriggers] = 0x08;
    auto *param = static_cast<cDUZ3Param *>(session.m_pParam.get());
    uint8_t conditions[4];
    // The first condition byte is the error trigger just set; the next two are the defaults,
    // decode options 5 and SVC_INIT timing 100.
    param->Conditions(conditions);
    EXPECT_EQ(conditions[0], 0x08);
    EXPECT_EQ(conditions[1], 0x05);
    EXPECT_EQ(conditions[2], 100);
    // The trigger packet stays zero while it is off.
    std::memset(block() + P::kTriggerPacket, 0xFF, P::kTriggerPacketSize);
    uint8_t packet[9];
    param->TriggerPacketRecord(packet);
    EXPECT_EQ(std::vector<uint8_t>(packet, packet + 9), std::vector<uint8_t>(9, 0));
    // With the switch on, byte 0 becomes 1 and the FFh pattern written to the block reaches the
    // last byte of the record.
    block()[P::kTriggerPacketOn] = 1;
    param->TriggerPacketRecord(packet);
    EXPECT_EQ(packet[0], 1);
    EXPECT_EQ(packet[8], 0xFF);
}

// The earlier layout written by Python: byte 452 gives ErrorTriggers bit 5.
TEST_F(DUZ3Session, EarlierLayoutConvertsFromItsOwnOffsets)
{
    // Python writes the block with literal offsets, so a wrong offset constant in the module
    // cannot cancel itself out in the test.
    const jxtest::PythonRun run = jxtest::RunPython(
        {QStringLiteral("-c"),
         QStringLiteral("import struct,sys\n"
                        "b=bytearray(4776)\n"
                        "struct.pack_into('<i',b,0,4776)\n"
                        "b[14]=0\n"
                        "b[452]=1; b[427]=1; b[454]=1; b[706]=1; b[716]=77; b[708]=0x3F; b[712]=2; b[428]=9\n"
                        "b[456+4*5]=1; b[628+4*5]=3\n"
                        "struct.pack_into('<d',b,480+8*5,0.5)\n"
                        "sys.stdout.write(b.hex())\n")});
    ASSERT_TRUE(run.ok()) << run;
    QByteArray stored = QByteArray::fromHex(run.out);
    ASSERT_EQ(stored.size(), 4776);
    // The copy is needed to show that the conversion works on its own block.
    const QByteArray before = stored;
    ASSERT_TRUE(session.SetParamBlock(reinterpret_cast<const uint8_t *>(stored.constData())));
    EXPECT_EQ(stored, before);   // the caller's block is not written
    EXPECT_EQ(B::Get<int32_t>(block(), 0), 4776);
    EXPECT_EQ(block()[P::kErrorTriggers], 0x20 | 0x01);
    EXPECT_EQ(block()[P::kDecodeOptions], 0x01 | 0x10);
    EXPECT_EQ(block()[P::kSvcInitTiming], 77);
    EXPECT_EQ(block()[P::kAckWaitClocks], 0x3F);
    EXPECT_EQ(block()[P::kSvcInitOption], 2);
    EXPECT_EQ(block()[P::kConverted846], 1);
    EXPECT_EQ(block()[P::kVrType + 5], 1);
    // The scale codes are renumbered on conversion. A stored output-current code 3 becomes 4 and a
    // stored 0 becomes 1, while a stored input-voltage code 0 becomes 2.
    EXPECT_EQ(block()[P::kIOutScale + 5], 4);
    EXPECT_EQ(block()[P::kIOutScale + 6], 1);
    EXPECT_EQ(block()[P::kVInScale + 6], 2);
    // The earlier layout stores the custom scale per step and the current one the full range: 0.5
    // × 1024 steps = 512.
    EXPECT_DOUBLE_EQ(B::Get<double>(block(), P::kIOutCustom + 8 * 5), 512.0);
    // The power settings come out as in a fresh block, scale 1 and a maximum of 32.
    EXPECT_EQ(block()[P::kPwrScale + 0], 1);
    EXPECT_DOUBLE_EQ(B::Get<double>(block(), P::kPwrMaxCustom + 8 * 10), 32.0);
}

TEST_F(DUZ3Session, ShortEarlierLayoutReadsOnlyItsOwnBytes)
{
    // 1000 bytes in a buffer of exactly that size, so that a read past its end is caught by
    // AddressSanitizer; the conversion copies into a block of full size.
    std::vector<uint8_t> stored(1000, 0);
    // The length at offset 0 is what tells the conversion how many bytes it may read.
    B::Put<int32_t>(stored.data(), 0, 1000);
    stored[452] = 1;
    stored[676] = 1;
    const std::vector<uint8_t> before = stored;
    ASSERT_TRUE(session.SetParamBlock(stored.data()));
    EXPECT_EQ(stored, before);
    EXPECT_EQ(B::Get<int32_t>(block(), 0), 4776);
    EXPECT_EQ(block()[P::kErrorTriggers], 0x20);
    // The stored code 1 plus 2; for the output-current codes the shift is only 1.
    EXPECT_EQ(block()[P::kVInScale], 3);
    EXPECT_EQ(block()[P::kIOutScale + 63], 1);   // missing bytes read as zero, plus one
}

// The summary byte is a flag, not a copy: header byte 8 holding 3 gives 1. The second byte is
// cleared too, which the seed of 9 makes visible.
TEST_F(DUZ3Session, SummaryReportsHeaderByte8)
{
    char summary[4] = {9, 9, 9, 9};
    session.GetParamSummary(summary, 4);
    EXPECT_EQ(summary[0], 0);
    block()[8] = 3;
    session.GetParamSummary(summary, 4);
    EXPECT_EQ(summary[0], 1);
    EXPECT_EQ(summary[1], 0);
}

// ---- Capture words from the generator ----------------------------------------------------------

TEST_F(DUZ3Session, GeneratedWordsListTheirRecords)
{
    // The script prints one case per line: a name, the decode options in hex, the capture words
    // separated by commas, and the expected rows separated by slashes, or "none".
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/protocol/modules/duz3/tests/duz3_words.py"));
    ASSERT_TRUE(run.ok()) << run;
    int cases = 0;
    for (const QByteArray &line : run.out.split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split(' ');
        ASSERT_GE(parts.size(), 4);
        const std::string name = parts[0].toStdString();
        // Defaults first, so that the options of one case do not carry into the next.
        session.SetParamBlock(nullptr);
        block()[P::kDecodeOptions] = uint8_t(parts[1].toUInt(nullptr, 16));
        CaptureStreamWriter w;
        for (QByteArray word : parts[2].split(',')) {
            // A trailing "t" marks the trigger word and a leading "=" a word with the same time as
            // the one before it. Both are stripped before the hex number is read.
            const bool trigger = word.endsWith('t');
            if (trigger)
                word.chop(1);
            const bool same = word.startsWith('=');
            if (same)
                word.remove(0, 1);
            w.AddWide(same ? 0 : 1, trigger, word.toUInt(nullptr, 16));
        }
        std::vector<std::string> want;
        // The expected rows can contain spaces, as in an error name, so they are cut from the
        // whole line after the word list and not taken from the split parts.
        const QByteArray expected = line.mid(line.indexOf(parts[2]) + parts[2].size() + 1);
        if (expected != "none")
            for (const QByteArray &r : expected.split('/'))
                want.push_back(r.trimmed().toStdString());
        // The test empties the list itself, so that the rows compared belong to this case alone.
        list.Clear();
        decode(w);
        EXPECT_EQ(rows(), want) << name;
        ++cases;
    }
    // The fixed count catches a script that printed too few cases; the loop alone would pass on no
    // output.
    EXPECT_EQ(cases, 13);
}

TEST_F(DUZ3Session, VidRecordBlobAndModelAddress)
{
    CaptureStreamWriter w;
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kStart, 0));
    // C064h is binary 1 100000 001100100: a VID packet for address 32 with VID 064h. That address
    // must also become the model's current SVD address.
    for (uint8_t b : {0xC0, 0x64, 0x00})
        w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kByte, b));
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kCrc, 5));
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kEnd, 0));
    EXPECT_EQ(decode(w), 1);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(reader().Model().GetSVDAddress(), 32);
    // The blob as an independent big-endian reader sees it.
    const QByteArray blob = list.GetAt(0)->m_cells[11].toByteArray();
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        QStringLiteral("apps/mixscope/protocol/modules/duz3/tests/duz3_blob.py"), {{QStringLiteral("b.bin"), blob}});
    ASSERT_TRUE(run.ok()) << run;
    // The order is version 4, trigger 0, kind 1, address 32, the value, CRC 5, error 0 and clock
    // count 0. The packet's bytes fill the 24-bit value from the top, so C0 64 00 reads as
    // C06400h.
    EXPECT_EQ(run.out.trimmed().toStdString(), "4 0 1 32 " + std::to_string(0xC06400) + " 5 0 0");
}

TEST_F(DUZ3Session, ClockCountOfError14)
{
    // 0Dh is the default 05h plus bit 3, the SVC_INIT clock check.
    block()[P::kDecodeOptions] = 0x0D;
    CaptureStreamWriter w;
    // A start word with error 14 carries the clock count in the upper four bits of its data byte:
    // 50h gives 5.
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kStart, 0x50, 14));
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kByte, 0x38));   // global command 0
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kEnd, 0));
    decode(w);
    ASSERT_EQ(list.GetCount(), 1u);
    const DUZ3Blob b = blobOf(0);
    EXPECT_EQ(b.kind, 7);
    EXPECT_EQ(b.error, 14);
    EXPECT_EQ(b.clocks, 5);
    // Only the end of the text is compared, because the error section with the count and the
    // required minimum comes last.
    const QString text = detailOf(0);
    EXPECT_TRUE(text.endsWith(QStringLiteral("[Error]\nN SVC_INIT CLK cycles Error\n\n"
                                             "Clock Count: 5 clock(s)\nExpected at least 8 clocks\n")))
        << text.toStdString();
}

TEST_F(DUZ3Session, UnknownErrorCodesAreNamedAsSuch)
{
    CaptureStreamWriter w;
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kStart, 0));
    // Code 20 has no name, yet the packet must still be listed, with the number in its error text.
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kByte, 0x4A, 20));
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kEnd, 0));
    decode(w);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetAt(0)->m_cells[9].toString(), QStringLiteral("Unknown Error (20)"));
}

TEST_F(DUZ3Session, ModeZeroWithoutBufferEmitsPending)
{
    CaptureStreamWriter w;
    // The open SVT frame is what holds the finished SVD record back: records are listed only once
    // neither line has a frame open, so that they stay in time order.
    w.AddWide(1, false, DUZ3Word::Make(false, DUZ3Word::kStart, 0));   // an SVT frame stays open
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kStart, 0));
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kByte, 0x4A));
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kEnd, 0));
    // The session is called directly because the decode helper would already emit the waiting
    // record.
    session.ResetDecode();
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    EXPECT_EQ(list.GetCount(), 0u);
    // The return value is 0 although this call adds the record to the list.
    EXPECT_EQ(session.RunProtocolDecode(nullptr, 0, 0), 0);
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST_F(DUZ3Session, TriggerMarkAtItsRecord)
{
    CaptureStreamWriter w;
    // Three identical address packets, with the trigger on the byte of the second, so that only
    // the mark's position can tell the records apart.
    for (int k = 0; k < 3; ++k) {
        w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kStart, 0));
        w.AddWide(1, k == 1, DUZ3Word::Make(true, DUZ3Word::kByte, 0x4A));
        w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kEnd, 0));
    }
    decode(w);
    ASSERT_EQ(list.GetCount(), 3u);
    ASSERT_EQ(reader().TriggerMarkCount(), 1);
    // The mark is a record index counted from 0, and the same record carries the flag 80h.
    EXPECT_EQ(reader().TriggerMarkAt(0), 1u);
    EXPECT_EQ(list.GetAt(1)->m_u8Flags, 0x80 | 4);
}

// ---- Statistics ---------------------------------------------------------------------------------

CaptureStreamWriter &svdPacket(CaptureStreamWriter &w, std::vector<uint8_t> bytes, uint32_t error = 0)
{
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kStart, 0));
    // The error goes on the first byte's word only; with an empty byte list it would be lost.
    for (size_t i = 0; i < bytes.size(); ++i)
        w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kByte, bytes[i], i == 0 ? error : 0));
    w.AddWide(1, false, DUZ3Word::Make(true, DUZ3Word::kEnd, 0));
    return w;
}

TEST_F(DUZ3Session, StatisticsTreeAndCounts)
{
    CaptureStreamWriter w;
    svdPacket(w, {0xC0, 0x64});
    svdPacket(w, {0xC0, 0x64});
    svdPacket(w, {0xC0, 0x65});
    svdPacket(w, {0x40});              // address 0
    svdPacket(w, {0x08});              // change power state of address 0: no power-state node
    svdPacket(w, {0x10, 0x22, 0x01}, 6);   // register write with error 6
    svdPacket(w, {0x00}, 4);           // undefined with error 4: nothing
    decode(w);
    const PAStatList &t = *stat().Tree();
    // The assertion guards the fixed indexes used below, which would otherwise read past the end
    // of a shorter tree.
    ASSERT_EQ(t.size(), 39);
    EXPECT_STREQ(t[24].szName, "SVD PSI Reserved");
    // Seven packets were sent but six are counted: the undefined one does not enter the
    // statistics.
    EXPECT_EQ(t[0].value1, 6);
    EXPECT_EQ(t[1].value1, 3);
    const PAStatList &vid = *t[1].children;
    // The first child holds the total, and one child per distinct VID follows: 064 twice and 065
    // once.
    EXPECT_EQ(vid[0].value1, 3);
    EXPECT_EQ(vid[0].parentId, 2);
    ASSERT_EQ(vid.size(), 3);
    EXPECT_STREQ(vid[1].szName, "064");
    EXPECT_EQ(vid[1].value1, 2);
    EXPECT_STREQ(vid[2].szName, "065");
    EXPECT_EQ(vid[2].value1, 1);
    EXPECT_EQ(t[3].value1, 1);
    // The power state command is counted in its parent, but address 0 adds nothing to the states
    // below it.
    EXPECT_EQ((*t[3].children)[0].value1, 0);
    EXPECT_EQ(t[21].value1, 1);
    // Error nodes sit at 21 plus the error code: code 6 is node 27 and code 4 is node 25. The
    // recorded 5 is the index, from 0, of the register write among the listed records.
    EXPECT_EQ(t[27].value1, 1);
    EXPECT_EQ(t[27].records, QList<int32_t>{5});
    // Code 4 came with the undefined packet, so its error is not counted either.
    EXPECT_EQ(t[25].value1, 0);
}

TEST_F(DUZ3Session, StatisticsPowerStatesFollowTheRegulatorType)
{
    // Address 2 becomes a type 2 regulator, while address 1 keeps type 1.
    block()[P::kVrType + 2] = 1;
    CaptureStreamWriter w;
    // A power state command names no regulator; it belongs to the address of the packet before it.
    // The order of the address and command packets therefore decides which type is counted.
    svdPacket(w, {0x42});          // address 2
    svdPacket(w, {0x0B});          // PSI 3
    svdPacket(w, {0x41});          // address 1 (type 0)
    svdPacket(w, {0x0F});          // PSI 7
    decode(w);
    const PAStatList &ps = *(*stat().Tree())[3].children;
    // Nodes 0 and 9 hold the totals of the two types, and the eight states follow each. PSI 3 of
    // type 2 is 10 + 3 = 13, and PSI 7 of type 1 is 1 + 7 = 8.
    EXPECT_EQ(ps[9].value1, 1);
    EXPECT_EQ(ps[13].value1, 1);
    EXPECT_EQ(ps[0].value1, 1);
    EXPECT_EQ(ps[8].value1, 1);
}

TEST_F(DUZ3Session, StatisticsOfTheSvtFrame)
{
    CaptureStreamWriter w;
    // Builds one SVT frame from start word to end word, since the packet helper above writes only
    // the SVD line.
    const auto svt = [&](std::vector<uint8_t> bytes) {
        w.AddWide(1, false, DUZ3Word::Make(false, DUZ3Word::kStart, 0));
        for (uint8_t b : bytes)
            w.AddWide(1, false, DUZ3Word::Make(false, DUZ3Word::kByte, b));
        w.AddWide(1, false, DUZ3Word::Make(false, DUZ3Word::kEnd, 0));
    };
    // An acknowledgement has four bits, in the upper half of the byte: 10h is response 1,
    // complete, and 30h is response 3, a communication error.
    svt({0x10});
    svt({0x10});
    svt({0x30});
    // One frame with five packets: header 1 (C1), 10-bit telemetry (85 55) with index 1, header 0
    // (C0), 16-bit telemetry (A2 12 34), and the readback of register 10h (B8 10 7F).
    svt({0xC1, 0x85, 0x55, 0xC0, 0xA2, 0x12, 0x34, 0xB8, 0x10, 0x7F});
    decode(w);
    const PAStatList &t = *stat().Tree();
    // Three acknowledgements and the five packets of the long frame make 8.
    EXPECT_EQ(t[14].value1, 8);
    EXPECT_EQ(t[15].value1, 3);
    const PAStatList &ack = *t[15].children;
    // A total and two distinct responses; the repeated complete acknowledgement raises a count
    // instead of adding a node.
    ASSERT_EQ(ack.size(), 3);
    EXPECT_EQ(ack[0].parentId, 2);
    EXPECT_STREQ(ack[1].szName, "Complete ACK");
    EXPECT_EQ(ack[1].value1, 2);
    EXPECT_STREQ(ack[2].szName, "NACK: Communication Error");
    EXPECT_EQ(t[16].value1, 2);
    EXPECT_EQ((*t[16].children).size(), 3);
    // The sum of the three telemetry kinds, which nodes 18 to 20 then count one by one.
    EXPECT_EQ(t[17].value1, 3);
    EXPECT_EQ(t[18].value1, 1);
    EXPECT_EQ((*t[18].children)[2].value1, 1);   // "Output Voltage (1)"
    EXPECT_EQ(t[19].value1, 1);
    EXPECT_EQ(t[20].value1, 1);
    // Readbacks are grouped by register offset, so the node is named 10 and not after the data 7F.
    EXPECT_STREQ((*t[20].children)[1].szName, "10");
}

// ---- Descriptions -------------------------------------------------------------------------------

TEST_F(DUZ3Session, SvdDescriptionsAsPlainText)
{
    // The blob fields are given in declaration order: trigger, kind, address, value, CRC, error
    // and clocks.
    struct Case
    {
        const char *name;
        DUZ3Blob blob;
        const char *text;
    };
    // A packet shorter than 24 bits sits at the top of the value. The power state byte 0Bh is 00
    // 001 011, command 1 with PSI 3, and the reset byte 27h is 00 100 111, command 4 with all
    // three register groups. VID 1FFh of type 1 is 0.25 V plus 510 steps of 5 mV, 2.800 V. Address
    // 64 lies outside the model, so that row ends after the packet structure.
    const Case cases[] = {
        {"VID", {false, 1, 0x3F, 0x7FFF00, -1, 0, 0},
         "SVD Frame\n\n[Packet Type]\nVID Packet\n\n[Packet Structure]\nBit Length: 16\n\n"
         "[15]    VIDSEL (1)\n[14:9]  Address (3F)\n[8:0]   VID (1FF)\n\n[VID]\nType1 VID:1FFh(2.800V)\n"},
        {"PSI with CRC error", {false, 3, 1, 0x0B0000, 2, 7, 0},
         "SVD Frame\n\n[Packet Type]\nChange Power State\n\n[Packet Structure]\nBit Length: 8\n\n"
         "[7]     VIDSEL (0)\n[6]     ADRSEL (0)\n[5:3]   Command Type (1)\n[2:0]   PSI (3)\n\n"
         "[PSI]\nType 1\nPower State Indicator:3h\nSingle Phase Operation Active Diode Emulation\n\n"
         "[CRC]\nCRC Value: 2\n\n[Error]\nSVD CRC Error\n"},
        {"register reset", {false, 6, 1, 0x270000, -1, 0, 0},
         "SVD Frame\n\n[Packet Type]\nRegister Reset\n\n[Packet Structure]\nBit Length: 8\n\n"
         "[7]     VIDSEL (0)\n[6]     ADRSEL (0)\n[5:3]   Command Type (4)\n[2:0]   Register Type (7)\n"
         "- Manufacturer Specific Registers\n- DUZ3 Specifc Registers excluding VID and PSI\n- VID and PSI\n"},
        {"disable CRC", {false, 10, -1, 0x3B0000, -1, 0, 0},
         "SVD Frame\n\n[Packet Type]\nGlobal Command - Disable CRC Verification\n\n[Packet Structure]\n"
         "Bit Length: 8\n\n[7]     VIDSEL (0)\n[6]     ADRSEL (0)\n[5:3]   Command Type (7)\n"
         "[2:0]   Global Command Type (3)\n"},
        {"register read", {false, 5, 1, 0x182200, -1, 0, 0},
         "SVD Frame\n\n[Packet Type]\nRegister Read\n\n[Packet Structure]\nBit Length: 16\n\n"
         "[15]    VIDSEL (0)\n[14]    ADRSEL (0)\n[13:11] Command Type (3)\n[10]    DUZ3 Specific Registers (0)\n"
         "[9:8]   Reserved (0)\n[7:0]   Register Offset (22)\n\n[Register Information]\nRegister Offset: 22h\n"},
        {"VID at 64: no model text", {false, 1, 64, 0x800100, -1, 0, 0},
         "SVD Frame\n\n[Packet Type]\nVID Packet\n\n[Packet Structure]\nBit Length: 16\n\n"
         "[15]    VIDSEL (1)\n[14:9]  Address (00)\n[8:0]   VID (001)\n"},
    };
    for (const Case &c : cases) {
        QTextDocument doc;
        // The blob is written out and read back by the description, so its byte layout is
        // exercised along with the text.
        doc.setHtml(PAWrapCourierHtml(DUZ3PacketDescription(c.blob.Write(), block(), &reader().Model())));
        EXPECT_EQ(doc.toPlainText().toStdString(), c.text) << c.name;
    }
    // Not a version-4 blob, kind 0: nothing.
    EXPECT_TRUE(DUZ3PacketDescription(QByteArray("\x03", 1), block(), &reader().Model()).isEmpty());
    EXPECT_TRUE(DUZ3PacketDescription(DUZ3Blob().Write(), block(), &reader().Model()).isEmpty());
}

TEST_F(DUZ3Session, SvtDescriptionsAsPlainText)
{
    // The setting 3 is what the first row reports as a minimum of 6 clocks.
    block()[P::kAckWaitClocks] = 3;
    B::Put<int32_t>(block(), P::kRevision, 1);
    block()[P::kVrType + 2] = 1;
    struct Case
    {
        const char *name;
        DUZ3Blob blob;
        const char *text;
    };
    // The NACK's 4 bits are the top of the value, so 200000h is response 2. 9955h is binary 10 0
    // 110 0101010101: telemetry index 6 with data 155h, undefined for the type 2 regulator that
    // address 2 was made above. The slave count uses its value as a plain number.
    const Case cases[] = {
        {"NACK with ACK wait error", {false, 13, -1, 0x200000, -1, 15, 4},
         "SVT Frame\n\n[Packet Type]\nNACK: Invalid Command\n\n[Packet Structure]\nBit Length: 4\n\n"
         "[3:2]   Packet Type (0)\n[1:0]   ACK Response (2)\n\n[Error]\nACK wait CLK cycles Error\n\n"
         "Clock Count: 4 clock(s)\nExpected at least 6 clocks\n"},
        {"header with SVT CRC error", {false, 14, 5, 0xC50000, 6, 13, 0},
         "SVT Frame\n\n[Packet Type]\nHeader Packet\n\n[Packet Structure]\nBit Length: 8\n\n"
         "[7:6]   Packet Type (3)\n[5:0]   Address (05)\n\n[CRC]\nCRC Value: 6\n\n[Error]\nSVT CRC Error\n"},
        {"telemetry 6 of a type 2 regulator", {false, 15, 2, 0x995500, -1, 0, 0},
         "SVT Frame\n\n[Packet Type]\nStandard 10-bit Telemetry\n\n[Packet Structure]\nBit Length: 16\n\n"
         "[15:14] Packet Type (2)\n[13]    10-bit Telemetry (0)\n[12:10] Telemetry Register Index (6)\n"
         "[9:0]   Telemetry Data (155)\n\n[Telemetry Register Information]\nTelemetry Register Index: 6h\n(Underfined)\n"},
        {"16-bit telemetry", {false, 16, 1, 0xA21234, -1, 0, 0},
         "SVT Frame\n\n[Packet Type]\n16-bit Telemetry\n\n[Packet Structure]\nBit Length: 24\n\n"
         "[23:22] Packet Type (2)\n[21]    Expanded Set of Telemetry (1)\n[20:19] Expanded Set of Telemetry Type(0)\n"
         "[18:16] Telemetry Register Index (2)\n[15:0]  Telemetry Data (1234)\n\n"
         "[Telemetry Register Information]\nTelemetry Register Index: 2h\n(Reserved)\n"},
        {"slave count", {false, 18, -1, 3, -1, 0, 0},
         "SVT Frame\n\n[Packet Type]\nAddress Offset\n\n3 Slave Device(s)\n"},
    };
    for (const Case &c : cases) {
        QTextDocument doc;
        doc.setHtml(PAWrapCourierHtml(DUZ3PacketDescription(c.blob.Write(), block(), &reader().Model())));
        EXPECT_EQ(doc.toPlainText().toStdString(), c.text) << c.name;
    }
}

// The register model explains register writes, readbacks and telemetry words of the current
// layout with the regulator's register objects: the field text follows the register section.
TEST_F(DUZ3Session, RegisterAndTelemetryFieldTexts)
{
    // The settings give different addresses different scales: address 2 has output scale 3,
    // address 3 has input scale 3 and an output code beyond the table, and address 5 has a custom
    // input range from 1 V to 2 V. Address 4 is the type 2 regulator.
    block()[P::kIOutScale + 2] = 3;
    block()[P::kVrType + 4] = 1;
    block()[P::kVInScale + 3] = 3;
    block()[P::kIOutScale + 3] = 9;
    block()[P::kVInScale + 5] = 0;
    B::Put<double>(block(), P::kVInMinCustom + 8 * 5, 1.0);
    B::Put<double>(block(), P::kVInMaxCustom + 8 * 5, 2.0);
    QTextDocument doc;
    // 102880h is command 2, register 28h, data 80h. This text is compared in full; the table below
    // checks only how the texts end.
    doc.setHtml(PAWrapCourierHtml(DUZ3PacketDescription(DUZ3Blob{false, 4, 2, 0x102880, -1, 0, 0}.Write(), block(),
                                                        &reader().Model())));
    EXPECT_EQ(doc.toPlainText().toStdString(),
              "SVD Frame\n\n[Packet Type]\nRegister Write\n\n[Packet Structure]\nBit Length: 24\n\n"
              "[23]    VIDSEL (0)\n[22]    ADRSEL (0)\n[21:19] Command Type (2)\n[18]    DUZ3 Specific Registers (0)\n"
              "[17:16] Reserved (0)\n[15:8]  Register Offset (28)\n[7:0]   Register Data (80)\n\n"
              "[Register Information]\nRegister Offset: 28h\n\n"
              "[7:0] OCP_WARN_THRESH(80h)\n      OCP Warning Threshold= 127.87500000 A\n");

    struct Case
    {
        const char *name;
        int revision;
        DUZ3Blob blob;
        const char *tail;   // what follows the register or telemetry section; "" for nothing
    };
    // The input voltage on scale 3 is 32 V + 1023 × 32 / 1024 = 63.96875 V, and on the custom
    // range 1 V + 1023 / 1024 = 1.99902344 V. Output voltage F0h = 240 in 10 mV steps is 2.4 V for
    // type 2, and system power 8 × 32 / 1024 is 0.25 W. Address 64 and address -1 have no register
    // object, so nothing follows their packet fields.
    const Case cases[] = {
        {"manufacturer bit, same register", 0, {false, 4, 1, 0x142201, -1, 0, 0},
         "[18]    Manufacturer Specific Registers (1)\n[17:16] Reserved (0)\n[15:8]  Register Offset (22)\n"
         "[7:0]   Register Data (01)\n\n[Register Information]\nRegister Offset: 22h\n\n"
         "[7:0] VOUT_OFFSET(01h)\n      Offset=-245 mV\n"},
        {"warning threshold of a type 2 regulator", 0, {false, 4, 4, 0x102880, -1, 0, 0},
         "[Register Information]\nRegister Offset: 28h\n"},
        {"readback in revision 1", 0, {false, 17, 2, 0xB8022E, 3, 0, 0},
         "[Register Information]\nRegister Offset: 02h\n\n[7:5] TYPE_ID(1h)\n      Type2:Point of Load\n"
         "[4:0] MFG_ID(0Eh)\n      Undefined MFG_ID\n\n[CRC]\nCRC Value: 3\n"},
        {"readback in revision 2", 1, {false, 17, 2, 0xB8022E, -1, 0, 0},
         "[4:0] MFG_ID(0Eh)\n      Rivod and Omega\n"},
        {"readback at 64: no model text", 1, {false, 17, 64, 0xB8022E, -1, 0, 0},
         "[Register Information]\nRegister Offset: 02h\n"},
        {"input voltage on scale 3", 0, {false, 15, 3, 0x97FF00, -1, 0, 0},
         "(Input Voltage)\n\n[9:0] Input Voltage(3FFh)\n      63.96875 V\n"},
        {"input voltage on the custom scale", 0, {false, 15, 5, 0x97FF00, -1, 0, 0},
         "(Input Voltage)\n\n[9:0] Input Voltage(3FFh)\n      1.99902344 V\n"},
        {"output current beyond the scales", 0, {false, 15, 3, 0x815500, -1, 0, 0},
         "(Output Current)\n\n[9:0] Output Current(155h)\n      Out of Scale\n"},
        {"temperature at -40", 0, {false, 15, 3, 0x880000, -1, 0, 0},
         "(Temperature 1 / Warn Status)\n\n[9]   VR_HOT(0h)\n[8]   OC_WARN(0h)\n[7:0] Temperature(00h)\n      -40 degrees Celsius\n"},
        {"output voltage of a type 2 regulator", 0, {false, 15, 4, 0x84F000, -1, 0, 0},
         "(Output Voltage)\n\n[9:0] Output Voltage(0F0h)\n      2.400 V\n"},
        {"system power in revision 2", 1, {false, 15, 1, 0x980800, -1, 0, 0},
         "(System Power)\n\n[9:0] System Power(008h)\n      0.25000 W\n"},
        {"no regulator named yet", 0, {false, 15, -1, 0x97FF00, -1, 0, 0},
         "[9:0]   Telemetry Data (3FF)\n"},
    };
    for (const Case &c : cases) {
        // No capture is started between rows, so the description has to take the revision from the
        // block itself: the same readback of 02h names the manufacturer in revision 2 but not in
        // revision 1.
        B::Put<int32_t>(block(), P::kRevision, c.revision);
        doc.setHtml(PAWrapCourierHtml(DUZ3PacketDescription(c.blob.Write(), block(), &reader().Model())));
        const std::string text = doc.toPlainText().toStdString();
        const std::string tail = c.tail;
        // The length check must stop the test here, since the subtraction below would wrap around
        // for a text shorter than the tail.
        ASSERT_GE(text.size(), tail.size()) << c.name << "\n" << text;
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << c.name << "\n" << text;
    }
    // The telemetry names of the cells use "Temp. 1" while the descriptions use the register's.
    EXPECT_EQ(cPASVI3_FWData::TelemetryName(0, 0, 2).toStdString(), "Temp. 1");
}

// Register values stay in the session's model across captures; each capture start gives the
// register objects the revision of the settings.
TEST_F(DUZ3Session, RegisterValuesOutliveTheCapture)
{
    CaptureStreamWriter w;
    // Even an empty stream starts a capture, which is all that is needed to hand the revision to
    // the model.
    decode(w);
    QTextDocument doc;
    // Describing a register write also stores its data byte in the model, here 01h in register 22h
    // of address 1. The text itself is not checked.
    doc.setHtml(PAWrapCourierHtml(DUZ3PacketDescription(DUZ3Blob{false, 4, 1, 0x102201, -1, 0, 0}.Write(), block(),
                                                        &reader().Model())));
    DUZ3RegisterMap &model = reader().Model();
    EXPECT_EQ(model.GetVR(1)->GetRegister(0x22)->Value(), 1);
    char out[1024];
    // Register 12 has no field text in the first revision, which makes it a probe for the revision
    // the register objects work with.
    EXPECT_FALSE(model.GetVR(1)->GetRegister(12)->GetFieldText(out, sizeof out, nullptr));   // "Revision 1"
    B::Put<int32_t>(block(), P::kRevision, 1);
    // The second capture start must bring the new revision to the registers without resetting the
    // value stored before it.
    decode(w);
    EXPECT_EQ(model.Revision(), 1);
    EXPECT_EQ(model.GetVR(1)->GetRegister(0x22)->Value(), 1);
    EXPECT_TRUE(model.GetVR(1)->GetRegister(12)->GetFieldText(out, sizeof out, nullptr));
    // The last address shows that the revision reaches the end of the model and not only the
    // regulator used above.
    EXPECT_EQ(model.GetVR(63)->Revision(), 1);
}

TEST_F(DUZ3Session, TelemetryScales)
{
    block()[P::kIOutScale + 3] = 3;
    // Code 0 selects the custom range of the next two lines; code 9 further down lies outside the
    // table.
    block()[P::kVInScale + 3] = 0;
    B::Put<double>(block(), P::kVInMinCustom + 8 * 3, 1.0);
    B::Put<double>(block(), P::kVInMaxCustom + 8 * 3, 2.0);
    block()[P::kIInScale + 3] = 9;
    double lo = -1, hi = -1;
    int dec = -1;
    ASSERT_TRUE(DUZ3GetTelemetryScale(block(), 3, 0, &lo, &hi, &dec));
    // Output scale 3 runs from 0 to 128 with 3 decimals, while the custom input range is reported
    // with 8.
    EXPECT_EQ(std::make_tuple(lo, hi, dec), std::make_tuple(0.0, 128.0, 3));
    ASSERT_TRUE(DUZ3GetTelemetryScale(block(), 3, 5, &lo, &hi, &dec));
    EXPECT_EQ(std::make_tuple(lo, hi, dec), std::make_tuple(1.0, 2.0, 8));
    // The decimals pointer may be null when only the range is wanted.
    ASSERT_TRUE(DUZ3GetTelemetryScale(block(), 1, 5, &lo, &hi, nullptr));   // default code 2: row 10
    EXPECT_EQ(std::make_tuple(lo, hi), std::make_tuple(0.0, 32.0));
    EXPECT_FALSE(DUZ3GetTelemetryScale(block(), 3, 4, &lo, &hi, &dec));     // code 9: out of scale
    // Addresses end at 63, and index 1, the output voltage, has no configurable scale, so both
    // calls must fail.
    EXPECT_FALSE(DUZ3GetTelemetryScale(block(), 64, 0, &lo, &hi, &dec));
    EXPECT_FALSE(DUZ3GetTelemetryScale(block(), 1, 1, &lo, &hi, &dec));
}

// ---- Register model -----------------------------------------------------------------------------

TEST(DUZ3RegisterModel, TextsAndFields)
{
    DUZ3RegisterMap map;
    // The two current addresses start differently: 0 for the SVD line, but -1, no regulator named,
    // for the SVT line.
    EXPECT_EQ(map.GetSVDAddress(), 0);
    EXPECT_EQ(map.GetSVTAddress(), -1);
    EXPECT_EQ(map.GetVR(64), nullptr);
    DUZ3VRRegisters *set = map.GetVR(3);
    ASSERT_NE(set, nullptr);
    char out[64] = {};
    int length = 0;
    // VID 1 is the lowest voltage of type 1, 0.250 V; VID 0 means off, as the type 2 check below
    // shows.
    set->SetVID(1);
    ASSERT_TRUE(set->GetVIDText(out, sizeof out, &length));
    EXPECT_STREQ(out, "Type1 VID:001h(0.250V)");
    set->SetVID(0);
    set->SetType(1);
    ASSERT_TRUE(set->GetVIDText(out, sizeof out, &length));
    EXPECT_STREQ(out, "Type2 VID:000h(OFF)");
    // The copy contract: a text as long as the capacity is not copied and reports failure.
    char tiny[19] = {};
    // The type 2 text has exactly 19 characters, so 19 bytes leave no room for the terminating
    // zero. The call must fail without touching the length or the buffer.
    length = -1;
    EXPECT_FALSE(set->GetVIDText(tiny, 19, &length));
    EXPECT_EQ(length, -1);
    EXPECT_STREQ(tiny, "");
    // Only types 0 and 1 exist, so type 2 has no power state text.
    set->SetType(2);
    EXPECT_FALSE(set->GetPowerStateText(out, sizeof out, &length));
    set->SetType(0);
    // A VID has nine bits; 512 is the first value beyond 1FFh.
    set->SetVID(512);
    EXPECT_FALSE(set->GetVIDText(out, sizeof out, &length));
}

} // namespace duz3moduletest
