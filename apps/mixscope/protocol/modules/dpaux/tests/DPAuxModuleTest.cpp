// The DisplayPort AUX module over a real session: its blocks (read back by a Python reader), the
// transaction reader on capture words written by the generator, the DPCD, sideband and EDID rows,
// the detail text, statistics and filter, and the same traffic read by tshark and the EDID
// blocks by edid-decode.
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/dpaux/DPAuxCommandTable.h"
#include "apps/mixscope/protocol/modules/dpaux/DPAuxModule.h"
#include "apps/mixscope/protocol/modules/dpaux/DpAuxDpcd.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXFilter.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXParam.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXStat.h"
#include "apps/mixscope/protocol/modules/dpaux/cPADP_AUX_FWData.h"
#include "apps/mixscope/protocol/modules/dpaux/tests/DPAuxBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "common/displayport/DpcdCatalogue.h"
#include "common/displayport/DpcdReader.h"
#include "common/displayport/EdidWalk.h"
#include "common/displayport/tests/EdidDecodeCompare.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dpauxmoduletest {

namespace B = PAParamBlock;
namespace P = DPAUXParamBlock;
namespace F = DPAUXFilterBlock;
namespace V = DpVersionChoice;
namespace W = DPAuxWord;
using namespace dpauxtest;

// An invalid cell and a cell holding an empty string both come out as "", so comparisons through
// rowOf cannot tell them apart. Where the difference matters, as in the sideband rows, the test
// asks isValid() itself.
std::string textOf(const QVariant &v) { return v.isValid() ? v.toString().toStdString() : std::string(); }

// sync|command|address|len|data|description|description2|colour
std::string rowOf(const PAReportRecord &r)
{
    // Seven cells, each followed by a bar, then the low four flag bits as the colour. Empty cells
    // keep their bar: a request with a command and nothing else reads "Request|Native Read
    // (9)||||||2", with six bars after the command. The raw data in cell 8 is left out and has to
    // be compared separately.
    std::string s;
    for (int i = 0; i < 7; ++i)
        s += textOf(r.m_cells[i]) + "|";
    return s + std::to_string(r.m_u8Flags & 0xF);
}

// A session with the AUX module's blocks, plus shorthands that write capture words in, decode them
// and read the records back. Settings made through detail() and chooseDp() must be in the block
// before decode(), because they shape the rows that are written. A test that compares the rows of
// a second capture clears the list first.
struct DPAuxSession : patest::ModuleSessionFixture<P::kProtocolId, &DPAuxModuleOps, cDP_AUXParam, cDP_AUXFilter, cPADP_AUX_FWData>
{
    void decode(const BusWords &w) { decodeCapture(w.Data(), w.Length()); }
    std::vector<std::string> rows(uint64_t from = 0) { return rowsBy(rowOf, from); }
    // The pointer from the list is dereferenced without a check, so the caller has to know that
    // the row exists. Several tests assert the record count before they index.
    const PAReportRecord &at(uint64_t i) { return *list.GetAt(i); }
    // The rows whose Description cell holds a DPCD register title ("%05Xh ...").
    std::vector<std::string> titles()
    {
        std::vector<std::string> out;
        static const QRegularExpression title(QStringLiteral("^[0-9A-F]{5}h "));
        for (uint64_t i = 0; i < list.GetCount(); ++i) {
            const QString d = at(i).m_cells[5].toString();
            // Sync and data cells must both be empty: this keeps out the transactions, which name
            // Request or Reply, and the sideband rows, which put their label in cell 4. The
            // pattern then separates a title such as "00100h ..." from the field rows below it,
            // whose text is "label: number".
            if (at(i).m_cells[0].toString().isEmpty() && at(i).m_cells[4].toString().isEmpty() && title.match(d).hasMatch())
                out.push_back(d.toStdString());
        }
        return out;
    }
    void detail(bool on) { block()[P::kShowDetail] = on ? 1 : 0; }
    void chooseDp(int index, int coding = 0)
    {
        // The tests pair index 7 with selection bit 128, that is 1 << 7, for DisplayPort 2.0.
        // Coding 0 pairs with coding bit 1 and coding 1 with coding bit 2. The valid word has to
        // be set too, for the block starts with no choice made (param_choice is 0).
        uint8_t *c = block() + P::kVersionChoice;
        B::Put<int32_t>(c, V::kValid, 1);
        B::Put<int32_t>(c, V::kEdp, 0);
        B::Put<int32_t>(c, V::kDpIndex, index);
        B::Put<int32_t>(c, V::kCoding, coding);
    }
    // The cast is unchecked. It holds because the fixture is built on DPAuxModuleOps, whose
    // statistics object is expected to be a cDP_AUXStat.
    cDP_AUXStat &stat() { return *static_cast<cDP_AUXStat *>(session.m_pStat.get()); }
};

std::vector<uint8_t> fwBlock(PAProtocolSession &s)
{
    // The pointer works in both directions: it goes in pointing at the four bytes of the mode word
    // and must come back pointing at an array of n bytes from new[], which the caller owns. The
    // bytes are copied before delete[]. If the call left the pointer alone, delete[] would be
    // handed the address of a local variable.
    uint32_t mode = 0x12345678;
    uint8_t *b = reinterpret_cast<uint8_t *>(&mode);
    const int n = s.GetFwConfig(&b);
    std::vector<uint8_t> out(b, b + n);
    delete[] b;
    return out;
}

// This QByteArray constructor makes a deep copy, so the result stays valid when the vector is a
// temporary, as in bytesOf(fwBlock(session)).
QByteArray bytesOf(const std::vector<uint8_t> &v) { return QByteArray(reinterpret_cast<const char *>(v.data()), int(v.size())); }

// ---- Entry and blocks ------------------------------------------------------------------------

TEST_F(DPAuxSession, EntryColumnsAndColumnOrder)
{
    const PAColumnTable *t = session.m_pColumns.get();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Count(), 10);
    // Column 9 leads the order and columns 0 to 8 follow in their own sequence. Column 9 is also
    // the one DetailTextOfTheSelectedRow asks for when it fetches the detail text.
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{9, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(session.GetRecordTypeName(0), QString());
    EXPECT_EQ(B::Get<uint32_t>(block(), B::kProtocolId), P::kProtocolId);
    EXPECT_EQ(filter().Verdict(0), 1);
    EXPECT_EQ(filter().Verdict(1), 1);
    EXPECT_EQ(reader().TableRows(), 1350);
    EXPECT_EQ(reader().CommandRows(), 8);
}

// Each block is dumped to its own file right after the settings it depends on, and a Python script
// reads the fields back independently of the C++ offsets. The settings build on one another, so
// moving a step changes the files after it.
TEST_F(DPAuxSession, FirmwareBlocksAndLabelRecordsReadByPython)
{
    std::vector<std::pair<QString, QByteArray>> files;
    files.push_back({QStringLiteral("param.bin"), QByteArray(reinterpret_cast<const char *>(block()), P::kSize)});
    // The settings page's 200 MHz at 1 Mbit/s.
    files.push_back({QStringLiteral("fw_default.bin"), bytesOf(fwBlock(session))});
    // With port 1 the AUX channel is expected as 15 whatever the block says (fw_port_aux), while
    // HPD keeps its 6. With port 0 the 4 written here is what hw_one_0_channel shows, which is why
    // the port goes back to 0 before the next dumps.
    B::Put<int32_t>(block(), P::kAuxChannel, 4);
    B::Put<int32_t>(block(), P::kHpdChannel, 6);
    block()[P::kPort] = 1;
    files.push_back({QStringLiteral("fw_port.bin"), bytesOf(fwBlock(session))});
    block()[P::kPort] = 0;
    param().SetSampleRate(2400000000ull);   // 3750 units: within the word
    files.push_back({QStringLiteral("fw_fast.bin"), bytesOf(fwBlock(session))});
    B::Put<uint64_t>(block(), B::kSampleRate, 100000000000ull);   // beyond 65535 units
    files.push_back({QStringLiteral("fw_clamp_high.bin"), bytesOf(fwBlock(session))});
    B::Put<uint64_t>(block(), B::kSampleRate, 500000);   // below one unit
    files.push_back({QStringLiteral("fw_clamp_low.bin"), bytesOf(fwBlock(session))});

    char names[4 * P::kHwNameStride] = {};
    // The 0xEE fill makes a byte that the call leaves unwritten stand out in the dump instead of
    // passing for a zero.
    std::vector<uint8_t> hw(2 * P::kHwRecordSize, 0xEE);
    EXPECT_EQ(session.GetHwConfig(hw.data(), int(hw.size()), names, 0), 1);
    EXPECT_STREQ(names, "DP_AuxCh");
    // The call reported one record, so just the first kHwRecordSize bytes go to the file. The
    // second half of the buffer still holds the fill.
    files.push_back({QStringLiteral("hw_one.bin"), bytesOf(std::vector<uint8_t>(hw.begin(), hw.begin() + P::kHwRecordSize))});
    // Enabling HPD adds a second record. The call is first given room for one and must answer 0
    // rather than 1, then gets the full buffer and answers 2.
    block()[P::kHpdEnabled] = 1;
    block()[P::kPort] = 1;
    EXPECT_EQ(session.GetHwConfig(hw.data(), P::kHwRecordSize, names, 0), 0) << "too short for both records";
    EXPECT_EQ(session.GetHwConfig(hw.data(), int(hw.size()), names, 0), 2);
    files.push_back({QStringLiteral("hw_two.bin"), bytesOf(hw)});
    char labels[2 * P::kHwNameStride] = {};
    // Without a record buffer the call returns 0 but still fills in the names and labels. Both
    // arrays are laid out in steps of kHwNameStride, so entry 1 starts at that offset and not
    // after the first terminator.
    EXPECT_EQ(param().GetHwConfig(nullptr, names, labels), 0);
    EXPECT_STREQ(labels, "Aux");
    EXPECT_STREQ(labels + P::kHwNameStride, "HPD");
    EXPECT_STREQ(names + P::kHwNameStride, "DP_AuxCh");

    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles(QStringLiteral("apps/mixscope/protocol/modules/dpaux/tests/dpaux_blocks.py"), files);
    ASSERT_TRUE(run.ok()) << run;
    const auto v = jxtest::NameValueLines<uint64_t>(run.out);
    // The expected units fit the sample rate divided by 640000 and rounded down, then held to
    // 1..65535. 200 MHz gives 312.5 and so 312, 2.4 GHz gives 3750, 100 GHz would give 156250 and
    // is held at 65535, 500 kHz would give 0 and is raised to 1. Half and quarter are fractions of
    // one bit: 200 periods per bit at 1 Mbit/s give 100 and 50.
    const std::pair<const char *, uint64_t> want[] = {
        {"param_length", 680}, {"param_size", 680}, {"param_threshold", 1600}, {"param_rate", 200000000},
        {"param_bitrate", 1000000}, {"param_waveform", 1}, {"param_mask30", 0xFFFF}, {"param_fixed", 6},
        {"param_aux", 0}, {"param_detail", 0}, {"param_choice", 0}, {"param_hpd", 1}, {"param_hpd_enabled", 0},
        {"fw_default_length", 918}, {"fw_default_head", 0}, {"fw_default_aux", 0}, {"fw_default_hpd", 1},
        {"fw_default_half", 100}, {"fw_default_quarter", 50}, {"fw_default_units", 312}, {"fw_default_other", 0},
        {"fw_port_aux", 15}, {"fw_port_hpd", 6}, {"fw_fast_half", 1200}, {"fw_fast_quarter", 600},
        {"fw_fast_units", 3750}, {"fw_clamp_high_units", 65535}, {"fw_clamp_low_units", 1},
        {"hw_one_length", 390}, {"hw_one_0_b0", 1}, {"hw_one_0_w1", 0x13020000}, {"hw_one_0_w5", 0x00543210},
        {"hw_one_0_w9", 0x02664000}, {"hw_one_0_b129", 1}, {"hw_one_0_count", 1}, {"hw_one_0_channel", 4},
        {"hw_one_0_end", 1}, {"hw_one_0_other", 0},
        {"hw_two_length", 780}, {"hw_two_0_channel", 15}, {"hw_two_1_w1", 0x13021000}, {"hw_two_1_channel", 6},
        {"hw_two_1_end", 1}, {"hw_two_1_other", 0}};
    for (const auto &[name, value] : want) {
        // The name is asserted before v.at(), which would throw on a missing key. A value the
        // script did not print thus fails by name.
        ASSERT_TRUE(v.count(name)) << name;
        EXPECT_EQ(v.at(name), value) << name;
    }
}

// A stored block replaces the current one. A null pointer is accepted as well and restores the
// defaults, which is seen by the HPD channel going from 9 back to 1.
TEST_F(DPAuxSession, StoredParameterBlockAndSummary)
{
    std::vector<uint8_t> stored(block(), block() + P::kSize);
    B::Put<int32_t>(stored.data(), P::kHpdChannel, 9);
    EXPECT_TRUE(session.SetParamBlock(stored.data()));
    EXPECT_EQ(param().HpdChannel(), 9);
    EXPECT_TRUE(session.SetParamBlock(nullptr));
    EXPECT_EQ(param().HpdChannel(), 1);
    // The bytes start as 9 so that the expected 1 and 0 can come only from the call and not from a
    // cleared buffer.
    char summary[4] = {9, 9, 9, 9};
    block()[P::kPort] = 1;
    ASSERT_TRUE(param().GetSummary(summary, 4));
    EXPECT_EQ(summary[0], 1);
    EXPECT_EQ(summary[1], 0);
}

// ---- The transaction reader --------------------------------------------------------------------

struct ReaderCase
{
    const char *name;
    std::vector<uint32_t> words;   // data words, 10 periods apart
    std::vector<std::string> rows;
};

// Puts SYNC, each byte and STOP into words of their own. An empty vector gives a bare SYNC and
// STOP. A single word can also carry all three marks, which the first reader case writes by hand.
std::vector<uint32_t> tx(const std::vector<uint8_t> &bytes)
{
    std::vector<uint32_t> w = {W::kSync};
    for (uint8_t b : bytes)
        w.push_back(W::Byte(b));
    w.push_back(W::kStop);
    return w;
}

std::vector<uint32_t> cat(std::initializer_list<std::vector<uint32_t>> parts)
{
    std::vector<uint32_t> out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A 48-byte transaction with 0xF5 at index 0, 3, 6 and so on up to 39, 0x12 at index 44 and zeros
// elsewhere. The reader takes it for the idle pattern and writes no record, yet it still counts as
// one transaction for the request and reply phase.
std::vector<uint8_t> idle48()
{
    std::vector<uint8_t> b(48, 0x00);
    for (int i = 0; i < 40; i += 3)
        b[size_t(i)] = 0xF5;
    b[44] = 0x12;
    return b;
}

const std::string kRaw = "";

TEST_F(DPAuxSession, ReaderEdgeCases)
{
    std::vector<uint8_t> write20 = NativeWrite(0x00600, std::vector<uint8_t>(20, 0xA5));
    std::string data20;
    for (int i = 0; i < 20; ++i)
        data20 += "A5 ";
    // The reader has no direction mark in the words: a capture starts with a request and each
    // transaction flips the phase. In a request the high nibble of byte 0 is the command, and a
    // native address is the low nibble with the next two bytes, so A0 01 02 00 reads as command 10
    // at 00102h. The length cell is the fourth byte plus 1. In a reply 0x60 holds both an AUX and
    // an I2C code, and the AUX one names the row.
    const ReaderCase cases[] = {
        {"OneWordOneByteTransaction", {W::kSync | W::Byte(0x90) | W::kStop}, {"Request|Native Read (9)||||||2"}},
        {"StopWithoutBytesFlipsThePhase", cat({{W::kSync, W::kStop}, tx({0x00, 0x01})}), {"Reply|AUX ACK|||01 |||4"}},
        {"IdlePatternYieldsNothingButFlips", cat({tx(idle48()), tx({0x00})}), {"Reply|AUX ACK||||||4"}},
        {"NativeReadRequestHasNoDataCell", tx(NativeRead(0x00600, 1)), {"Request|Native Read (9)|00600h|1||||2"}},
        {"NativeWriteShowsAllDataBytes", tx(write20), {"Request|Native Write (8)|00600h|20|" + data20 + "|||2"}},
        {"UnknownNativeCommand", tx({0xA0, 0x01, 0x02, 0x00}), {"Request|Unknown (10)|00102h|1||||2"}},
        {"I2CCommandWithoutRow", tx({0x48, 0x00, 0x50}), {"Request|Unknown (4)|||00 50 |||2"}},
        {"MotI2CRead", tx({0x50, 0x00, 0x50, 0x0F}), {"Request|MOT I2C Read (5)|||00 50 0F |||2"}},
        {"I2CRepliesAfterI2CRequest", cat({tx({0x10, 0x00, 0x50}), tx({0x40})}),
         {"Request|I2C Read (1)|||00 50 |||2", "Reply|I2C NACK||||||4"}},
        {"AuxCodeWinsOverI2CCode", cat({tx({0x10, 0x00, 0x50}), tx({0x60})}),
         {"Request|I2C Read (1)|||00 50 |||2", "Reply|AUX DEFER||||||4"}},
        {"TwoWakeMarks", {W::kWake, W::kWake}, {"|AUX_PHY_WAKE Signal||||||2", "|AUX_PHY_WAKE_ACK Signal||||||4"}},
        {"ByteCancelsTheWakeMark", cat({{W::kWake}, tx({0x90, 0, 0, 0}), {W::kWake}}),
         {"Request|Native Read (9)|00000h|1||||2"}},
        {"SecondMarkStartsANewWait", cat({{W::kWake}, tx({0x90, 0, 0, 0}), {W::kWake, W::kWake}}),
         {"Request|Native Read (9)|00000h|1||||2", "|AUX_PHY_WAKE Signal||||||2", "|AUX_PHY_WAKE_ACK Signal||||||4"}},
    };
    // Every case expects to begin in the request phase with no wake mark waiting, so each decode
    // has to start from a fresh reader state. Clearing the list keeps the rows of the previous
    // case out of the comparison.
    for (const ReaderCase &c : cases) {
        BusWords w;
        for (uint32_t word : c.words)
            w.Word(word, 10);
        list.Clear();
        decode(w);
        EXPECT_EQ(rows(), c.rows) << c.name;
    }
}

TEST_F(DPAuxSession, TransactionPast256BytesLosesItsBytes)
{
    // Four header bytes and 253 data bytes make 257, one more than the reader holds for a
    // transaction.
    std::vector<uint8_t> big = NativeWrite(0x00000, std::vector<uint8_t>(253, 0x11));   // 257 bytes
    ASSERT_EQ(big.size(), 257u);
    BusWords w;
    w.Send(big, true).Send(NativeRead(0x00100, 1), true, 500 * kPeriodsPerUs);
    decode(w);
    // Nothing for the long one; the gap of 500 us makes the next transaction a request again.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Request|Native Read (9)|00100h|1||||2"}));
}

// Because direction is inferred by counting, one lost transaction would swap requests and replies
// for the rest of the capture. A quiet line of 400 us puts the reader back to expecting a request.
// The two halves of the test sit on either side of that limit.
TEST_F(DPAuxSession, QuietLineRealignsRequestAndReply)
{
    BusWords w;
    // A reply without its request is taken as a request; after 400 us the next is a request.
    w.Send(Reply(0x00), false).Send(NativeRead(0x00100, 1), true, 400 * kPeriodsPerUs).Send(Reply(0x00, {0x0A}), false);
    decode(w);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Request|I2C Write (0)||||||2", "Request|Native Read (9)|00100h|1||||2",
                                                "Reply|AUX ACK|||0A |||4"}));
    // 399 us keeps the phase: the second transaction is read as a reply.
    list.Clear();
    BusWords v;
    v.Send(NativeRead(0x00100, 1), true).Send(NativeRead(0x00100, 1), false, 399 * kPeriodsPerUs);
    decode(v);
    // The repeated request 90 01 00 00 is read as a reply here. In the code byte 0x90 bits 5..4
    // are 1, which is AUX NACK, and the other three bytes become its data.
    EXPECT_EQ(rows()[1], "Reply|AUX NACK|||01 00 00 |||4");
}

TEST_F(DPAuxSession, RawCellCarriesTheTransactionBytes)
{
    BusWords w;
    w.Pair(NativeRead(0x00100, 2), Reply(0x00, {0x14, 0x84}));
    decode(w);
    ASSERT_EQ(list.GetCount(), 2u);
    // The raw cell has a prefix of six bytes: 03, the first four transaction bytes padded with
    // zeros, and 01. The complete transaction follows. The three-byte reply 00 14 84 thus appears
    // as 00 14 84 00 in the prefix and unpadded after it. Other tests drop the prefix with mid(6).
    EXPECT_EQ(at(0).m_cells[8].toByteArray().toHex().toStdString(), "03" "90010001" "01" "90010001");
    EXPECT_EQ(at(1).m_cells[8].toByteArray().toHex().toStdString(), "03" "00148400" "01" "001484");
    // Record times are in picoseconds, 5000 for one sample period. The request's words take 50
    // periods and the reply follows 200 periods later, so the two records lie 250 periods, or 1.25
    // us, apart.
    EXPECT_EQ(at(1).m_u64Time, at(0).m_u64Time + (50 + kPeriodsPerUs) * 5000);
}

// Records wait in a pending list before they go to the store, so that a later event with an
// earlier time can still be put in front of them. The capture is fed in two calls and a closing
// empty one, to see the list fill up, spill and drain.
TEST_F(DPAuxSession, PendingListHoldsAtMost511AndFillsTheStoreInOrder)
{
    BusWords w;
    for (int i = 0; i < 300; ++i)
        w.Pair(NativeRead(uint32_t(i), 1), Reply(0x00, {uint8_t(i)}));
    session.ResetDecode();
    // These calls drive the session directly instead of through decode(), because decode() takes
    // the whole capture at once and the pending list has to be looked at in between. ResetDecode()
    // comes first for the same reason: the reader must start empty.
    session.RunProtocolDecode(w.Data(), w.Length() / 2, 3);
    EXPECT_LE(reader().PendingCount(), 511);
    const uint64_t early = list.GetCount();
    session.RunProtocolDecode(w.Data() + w.Length() / 2, w.Length() - w.Length() / 2, 2);
    // 600 records: the oldest reach the store once 512 are pending.
    EXPECT_EQ(list.GetCount(), 600u - 511u);
    EXPECT_EQ(reader().PendingCount(), 511);
    EXPECT_LE(early, list.GetCount());
    // The call without data ends the capture and moves the remaining 511 records to the store,
    // giving all 600.
    session.RunProtocolDecode(nullptr, 0, 0);
    ASSERT_EQ(list.GetCount(), 600u);
    EXPECT_EQ(reader().PendingCount(), 0);
    for (uint64_t i = 1; i < list.GetCount(); ++i)
        ASSERT_LE(at(i - 1).m_u64Time, at(i).m_u64Time) << i;
    // Each pair gives two records, so row 598 is the request of the last pair, i = 299, which is
    // 12Bh.
    EXPECT_EQ(textOf(at(598).m_cells[2]), "0012Bh");
}

// Pending records also leave by age. The idle stretch is 220 million periods at 5 ns, or 1.1 s,
// and the zero word after it makes the reader look at the time again. Both records must then be in
// the store although fewer than 512 were pending and no closing call was made.
TEST_F(DPAuxSession, IdleWordsFlushRecordsOlderThanOneSecond)
{
    BusWords w;
    w.Pair(NativeRead(0x00100, 1), Reply(0x00, {1}));
    w.Idle(1100 * 1000 * kPeriodsPerUs);   // 1.1 s
    w.Word(0, 1);                          // a record without data
    session.ResetDecode();
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(reader().PendingCount(), 0);
}

struct HpdCase
{
    const char *name;
    std::vector<std::pair<uint64_t, uint32_t>> words;   // (periods before, word)
    std::vector<std::string> rows;
};

// HPD is judged at the end of the capture from its last word, by how long the line was low before
// a rising edge. A low of 3 ms counts as unplugged, 0.5 ms as an interrupt pulse, and 0.25 ms is
// too short for that and leaves just the plug event. A falling edge, or a data word after the
// edge, gives no event.
TEST_F(DPAuxSession, HpdEventsFromTheLastWordAtTheEnd)
{
    const uint64_t ms = 1000 * kPeriodsPerUs;
    const HpdCase cases[] = {
        // The capture starts with the line low at time 0: a high edge 3 ms in is an unplug at 0
        // and a re-plug; 0.5 ms in, an IRQ_HPD pulse.
        {"PulseOfThreeMilliseconds", {{3 * ms, W::kHpdEdge | W::kHpdHigh}},
         {"|Hot Unplug Event||||||6", "|Hot Plug/Re-plug Event||||||9"}},
        {"PulseOfHalfAMillisecond", {{ms / 2, W::kHpdEdge | W::kHpdHigh}}, {"|IRQ_HPD Event(500us)||||||13"}},
        {"PulseOfAQuarterMillisecond", {{ms / 4, W::kHpdEdge | W::kHpdHigh}}, {"|Hot Plug/Re-plug Event||||||9"}},
        {"NoEdgeInTheLastWord", {{3 * ms, W::kHpdEdge | W::kHpdHigh}, {1, W::Byte(0)}}, {}},
        {"LowEdgeRemembered", {{3 * ms, W::kHpdEdge}}, {}},
    };
    for (const HpdCase &c : cases) {
        block()[P::kHpdEnabled] = 1;
        BusWords w;
        for (const auto &[gap, word] : c.words)
            w.Word(word, gap);
        list.Clear();
        decode(w);
        EXPECT_EQ(rows(), c.rows) << c.name;
    }
    list.Clear();
    BusWords irq;
    irq.Word(W::kHpdEdge | W::kHpdHigh, ms / 2);
    decode(irq);
    ASSERT_EQ(list.GetCount(), 1u);
    // The event carries the time at which the low began, here the start of the capture, and not
    // the 0.5 ms of the rising edge.
    EXPECT_EQ(at(0).m_u64Time, 0u);
    // Without HpdEnabled nothing is evaluated.
    block()[P::kHpdEnabled] = 0;
    list.Clear();
    BusWords w;
    w.Word(W::kHpdEdge | W::kHpdHigh, 3 * ms);
    decode(w);
    EXPECT_TRUE(rows().empty());
}

// The unplug is found at the end of the capture but dated to when the line went low. Appending it
// would put a record of time 0 behind the transactions, and the list must stay in time order. The
// 2500 us before the pair make the low long enough to count as an unplug rather than a pulse.
TEST_F(DPAuxSession, EarlierRecordGoesBeforeThePendingOnes)
{
    block()[P::kHpdEnabled] = 1;
    BusWords w;
    w.Pair(NativeRead(0x00100, 1), Reply(0x00, {1}), 2500 * kPeriodsPerUs);
    w.Hpd(true, 10);
    decode(w);
    // The unplug at time 0 precedes the transaction; the plug follows it.
    ASSERT_EQ(list.GetCount(), 4u);
    EXPECT_EQ(textOf(at(0).m_cells[1]), "Hot Unplug Event");
    EXPECT_EQ(at(0).m_u64Time, 0u);
    EXPECT_EQ(textOf(at(1).m_cells[0]), "Request");
    EXPECT_EQ(textOf(at(3).m_cells[1]), "Hot Plug/Re-plug Event");
}

// ---- DPCD rows -------------------------------------------------------------------------------

TEST_F(DPAuxSession, DpcdReadOfSixteenRegistersFromTheReply)
{
    detail(true);
    BusWords w;
    std::vector<uint8_t> caps = {0x14, 0x1E, 0xC4, 0x81, 0x01, 0x00, 0x01, 0xC0, 0x02, 0x00, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00};
    w.Pair(NativeRead(0x00000, 16), Reply(0x00, caps));
    decode(w);
    const std::vector<std::string> t = titles();
    ASSERT_EQ(t.size(), 16u);
    // toUpper() is needed for the hex digits but also turns the suffix into H, which the replace
    // undoes: 15 becomes "0000fh", then "0000FH", then "0000Fh".
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(t[size_t(i)].substr(0, 6), QStringLiteral("%1h").arg(i, 5, 16, QLatin1Char('0')).toUpper().replace('H', 'h').toStdString());
    EXPECT_EQ(t[0], "00000h DPCD_REV");
    // The request carries no data: every DPCD row follows the reply and carries its raw cell.
    ASSERT_GE(list.GetCount(), 3u);
    EXPECT_EQ(textOf(at(1).m_cells[0]), "Reply");
    EXPECT_EQ(textOf(at(2).m_cells[5]), "00000h DPCD_REV");
    EXPECT_EQ(at(2).m_cells[8], at(1).m_cells[8]);
    EXPECT_EQ(at(2).m_u64Time, at(1).m_u64Time);
    EXPECT_EQ(at(2).m_u8Flags & 0xF, 4);
    // The field rows of 00000h, as the catalogue gives its fields for DisplayPort 1.4a.
    const jx::dpcd::DpcdAddressEntry *e = jx::dpcd::FindAddress(jx::dpcd::analyser::Catalogue, 0);
    ASSERT_NE(e, nullptr);
    jx::dpcd::DpcdSelection sel;
    sel.dpBit = 64;
    const auto fields = jx::dpcd::Fields(*e, sel);
    ASSERT_FALSE(fields.empty());
    // Rows 0 to 2 are the request, the reply and the register title, so field k stands at row 3 +
    // k. The value 0x14 is the first reply byte. A field whose second text is "RESERVED" shows its
    // number there instead, unless the catalogue has a text for that value.
    for (size_t k = 0; k < fields.size(); ++k) {
        const jx::dpcd::DpcdFieldLine l = jx::dpcd::RenderField(jx::dpcd::analyser::Catalogue, *fields[k], 0x14);
        EXPECT_EQ(textOf(at(3 + k).m_cells[5]), l.label + ": " + l.number) << k;
        EXPECT_EQ(textOf(at(3 + k).m_cells[6]), l.second == "RESERVED" && !jx::dpcd::FieldText(jx::dpcd::analyser::Catalogue, *fields[k], 0x14) ? l.number : l.second) << k;
    }
    // With the detail switch off: only the request and the reply.
    detail(false);
    list.Clear();
    decode(w);
    EXPECT_EQ(list.GetCount(), 2u);
}

// The state carried from one transaction to the next is the point here: the same register is
// written before and after the switch, and the number of field rows must follow the coding in
// force each time.
TEST_F(DPAuxSession, CodingSwitchAt00108hAppliesToItsOwnRowsAndLaterOnes)
{
    // The first catalogue register whose fields differ between the two codings with DisplayPort
    // 2.0, and the 00108h fields of both codings.
    const jx::dpcd::DpcdCatalogueData &c = jx::dpcd::analyser::Catalogue;
    // Counts the fields of a register under DisplayPort 2.0 and one coding, the figure the decoded
    // rows are held against. An address the catalogue does not know counts as 0.
    const auto fieldCount = [&c](uint32_t address, uint32_t coding) {
        const jx::dpcd::DpcdAddressEntry *e = jx::dpcd::FindAddress(c, address);
        jx::dpcd::DpcdSelection s;
        s.dpBit = 128;
        s.codingBit = coding;
        return e ? jx::dpcd::Fields(*e, s).size() : size_t(0);
    };
    // Zero also stands for "not found", so a match at address 0 would not end the search. 00108h
    // is left out because writing it changes the coding itself, and addresses from 01000h up
    // because the search is meant to stay below the message boxes.
    uint32_t address = 0;
    for (uint32_t i = 0; i < c.entryCount && !address; ++i)
        if (c.entries[i].address != 0x108 && c.entries[i].address < 0x1000 && c.entries[i].fields
            && fieldCount(c.entries[i].address, 1) != fieldCount(c.entries[i].address, 2))
            address = c.entries[i].address;
    ASSERT_NE(address, 0u) << "the catalogue has a register whose fields depend on the coding";
    detail(true);
    chooseDp(7);
    BusWords w;
    w.Pair(NativeWrite(address, {0}), Reply(0x00));
    w.Pair(NativeWrite(0x00108, {0x02}), Reply(0x00));
    w.Pair(NativeWrite(address, {0}), Reply(0x00));
    decode(w);
    // Field rows per register title, in order.
    std::vector<size_t> perTitle;
    static const QRegularExpression title(QStringLiteral("^[0-9A-F]{5}h "));
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const QString d = at(i).m_cells[5].toString();
        if (!at(i).m_cells[0].toString().isEmpty())
            continue;
        // A title opens a new counter and each further row without a sync cell adds to it.
        // Transactions are skipped above, so the replies between the writes do not disturb the
        // count.
        if (title.match(d).hasMatch())
            perTitle.push_back(0);
        else if (!perTitle.empty())
            ++perTitle.back();
    }
    // The middle figure uses coding 2 already: the 0x02 written to 00108h takes effect before that
    // register's own rows are made, not just from the next transaction on.
    EXPECT_EQ(perTitle, (std::vector<size_t>{fieldCount(address, 1), fieldCount(0x108, 2), fieldCount(address, 2)}));
    EXPECT_EQ(reader().DpcdContext().coding, 2u);
    // The choice's coding starts the capture: a 128b/132b choice reads so from the first row.
    list.Clear();
    chooseDp(7, 1);
    BusWords v;
    v.Pair(NativeWrite(address, {0}), Reply(0x00));
    decode(v);
    // Two transactions, one title and the field rows. No write to 00108h takes part, so the coding
    // can come only from the choice block.
    EXPECT_EQ(list.GetCount(), 2 + 1 + fieldCount(address, 2));
}

// Some registers have no fixed meaning. The byte at 00080h decides how 00081h in the same write is
// read, so the registers must be decoded in ascending order with that byte remembered. Others
// share one catalogue entry and get a number appended: 002C5h takes the name of 002C1h followed by
// 5.
TEST_F(DPAuxSession, DownstreamPortTypeAndIndexedTitles)
{
    detail(true);
    struct Case
    {
        const char *name;
        std::vector<uint8_t> request;
        std::vector<std::string> titles;
    };
    const jx::dpcd::DpcdAddressEntry *e2c1 = jx::dpcd::FindAddress(jx::dpcd::analyser::Catalogue, 0x2C1);
    ASSERT_NE(e2c1, nullptr);
    const std::string name2c1 = e2c1->entries[0].name;
    const jx::dpcd::DpcdAddressEntry *e81 = jx::dpcd::FindAddress(jx::dpcd::analyser::Catalogue, 0x81);
    const Case cases[] = {
        {"PortTypeNoneSkips00081h", NativeWrite(0x00080, {0x00, 0x55}), {"00080h "}},
        {"OneByteTo002C5h", NativeWrite(0x002C5, {0x01}), {"002C5h " + name2c1 + "5"}},
    };
    for (const Case &c : cases) {
        list.Clear();
        BusWords w;
        w.Pair(c.request, Reply(0x00));
        decode(w);
        const std::vector<std::string> t = titles();
        ASSERT_EQ(t.size(), c.titles.size()) << c.name;
        // Titles are compared by their beginning, so a case may give just the address, as "00080h
        // " does, without repeating the catalogue's wording.
        for (size_t i = 0; i < t.size(); ++i)
            EXPECT_EQ(t[i].substr(0, c.titles[i].size()), c.titles[i]) << c.name;
    }
    if (e81) {
        // Type 1 (bits 1..0 = 2): 00081h reads as the key 00084h, shown at its own address.
        list.Clear();
        BusWords w;
        w.Pair(NativeWrite(0x00080, {0x02, 0x55}), Reply(0x00));
        decode(w);
        const std::vector<std::string> t = titles();
        const jx::dpcd::DpcdAddressEntry *e84 = jx::dpcd::FindAddress(jx::dpcd::analyser::Catalogue, 0x84);
        // Without an entry for 00084h there is nothing to name 00081h by, and the title of 00080h
        // is the single one left.
        ASSERT_EQ(t.size(), e84 ? 2u : 1u);
        if (e84) {
            EXPECT_EQ(t[1], std::string("00081h ") + e84->entries[0].name + "0");
        }
    }
}

// A write has its data in the request and a read has it in the reply, so the register rows hang
// below different transactions. The reply of a read holds no address and needs the one from its
// request. The I2C read at the end must add no titles.
TEST_F(DPAuxSession, WritesDecodeFromTheRequestReadsFromTheReply)
{
    detail(true);
    BusWords w;
    w.Pair(NativeWrite(0x00100, {0x14, 0x84}), Reply(0x00));
    w.Pair(NativeRead(0x00100, 2), Reply(0x00, {0x14, 0x84}));
    w.Pair(I2CRead(0x50, 1, false), Reply(0x00, {0x00}));
    decode(w);
    EXPECT_EQ(titles(), (std::vector<std::string>{std::string("00100h ") + jx::dpcd::FindAddress(jx::dpcd::analyser::Catalogue, 0x100)->entries[0].name,
                                                  std::string("00101h ") + jx::dpcd::FindAddress(jx::dpcd::analyser::Catalogue, 0x101)->entries[0].name,
                                                  std::string("00100h ") + jx::dpcd::FindAddress(jx::dpcd::analyser::Catalogue, 0x100)->entries[0].name,
                                                  std::string("00101h ") + jx::dpcd::FindAddress(jx::dpcd::analyser::Catalogue, 0x101)->entries[0].name}));
    // The write's rows follow its request, before the reply.
    EXPECT_EQ(textOf(at(1).m_cells[5]).substr(0, 7), "00100h ");
    EXPECT_EQ(at(1).m_u8Flags & 0xF, 2);
}

// ---- Detail text ------------------------------------------------------------------------------

QString plain(const QString &html)
{
    // Passing the HTML through a text document compares what the reader of the pane sees,
    // independent of tags and of how spaces and line breaks are encoded.
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

TEST_F(DPAuxSession, DetailTextOfTheSelectedRow)
{
    detail(true);
    BusWords w;
    w.Pair(NativeRead(0x00100, 2), Reply(0x00, {0x14, 0x84}));
    w.Pair(I2CRead(0x50, 1, false), Reply(0x00, {0x00}));
    decode(w);
    // Asks the session for the detail text of one row as the table would: the raw cell without its
    // six-byte prefix, and an index in column 9. The model exists just to supply that index and
    // lives until the call has returned.
    const auto detailOf = [this](uint64_t row) {
        const QByteArray raw = at(row).m_cells[8].toByteArray();
        QString out;
        QStandardItemModel model(int(list.GetCount()), 10);
        session.GetCellText(&list, 0, raw.mid(6), model.index(int(row), 9), out);
        return plain(out);
    };
    DpAuxDpcdContext context;
    // 64 is the DisplayPort 1.4a bit, which the decode uses when no version has been chosen. The
    // expected text has to be rendered with the same context or its fields would differ.
    context.dp = 64;
    context.edp = 0;
    const uint8_t data[2] = {0x14, 0x84};
    const QString registers = DpAuxDpcdText(context, 0x100, data, 2);
    ASSERT_TRUE(registers.startsWith(QStringLiteral("00100h "))) << registers.toStdString();
    EXPECT_TRUE(registers.contains(QStringLiteral("\n00101h "))) << registers.toStdString();
    // The native read request: the dump only.
    const QString request = detailOf(0).trimmed();
    EXPECT_TRUE(request.startsWith(QStringLiteral("[Raw Data]"))) << request.toStdString();
    EXPECT_FALSE(request.contains(QStringLiteral("00100h")));
    // The reply: the dump and the register text of 00100h and 00101h.
    const QString reply = detailOf(1).trimmed();
    EXPECT_TRUE(reply.startsWith(QStringLiteral("[Raw Data]")));
    EXPECT_TRUE(reply.endsWith(registers.trimmed())) << reply.toStdString();
    // A DPCD field row shows the detail of the reply above it.
    EXPECT_EQ(detailOf(3).trimmed(), reply);
    // An I2C-over-AUX request: the dump only.
    uint64_t i2c = 0;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        if (textOf(at(i).m_cells[1]).rfind("I2C Read", 0) == 0)
            i2c = i;
    // Row 0 is the native read request, so 0 can safely mean that no I2C row was found.
    ASSERT_NE(i2c, 0u);
    const QByteArray i2cRaw = at(i2c).m_cells[8].toByteArray().mid(6);
    EXPECT_EQ(detailOf(i2c), plain(PAWrapCourierHtml(PAHexDumpText(i2cRaw, 8, 0, QStringLiteral("[Raw Data]"), true, 0)
                                                     + QStringLiteral("\n\n"))));
    // Plain text before wrapping equals the document's text of the wrapped HTML.
    const QByteArray raw = at(1).m_cells[8].toByteArray();
    // Calls the text function directly with the row number and expects the same text as through
    // the session, which ties the two paths together.
    EXPECT_EQ(plain(PAWrapCourierHtml(DPAuxDetailText(&session, &list, raw.mid(6), 1))).trimmed(), reply);
}

// ---- Sideband messages -------------------------------------------------------------------------

std::vector<uint8_t> padded(std::vector<uint8_t> v, size_t n)
{
    v.resize(n, 0);
    return v;
}

// Writes at 01000h are collected as a sideband message and shown as one row per field. The
// expected rows are spelled out from the bytes. For header1, 10 06 C5: nibbles 1 and 0 are the
// link counts, 06 is the body length, and C5 is 1100 0101, giving start 1, end 1, sequence 0 and
// CRC 5.
TEST_F(DPAuxSession, SidebandRowsAfterMessageBoxWrites)
{
    const std::vector<std::string> header1 = {
        "===== Sideband MSG Header =====", "Link_Count_Total=1", "Link_Count_Remaining=0", "Broadcast_Message=0",
        "Path_Message=0", "Sideband_MSG_Body_Length=06", "Start_Of_Message Transaction=1",
        "End_Of_Message Transaction=1", "zero=0", "Message_Sequence_No=0", "Sideband_MSG_Header_CRC=5"};
    const auto with = [](std::vector<std::string> a, const std::vector<std::string> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> body = {"===== Sideband_MSG_Body() ====", "=== Sideband_MSG_Data", "", "= Request Data()"};
    struct Case
    {
        const char *name;
        std::vector<uint8_t> data;
        std::vector<std::string> rows;
    };
    std::vector<std::string> dpcdRead = with(header1, {"===== Sideband_MSG_Body() ====", "=== Sideband_MSG_Data",
                                                       "= Request_Identifier=REMOTE_DPCD_READ (20h)", "= Request Data()",
                                                       "Port_Number=1", "DPCD_Address=00100",
                                                       "Number_Of_Bytes_To_Read=04", "DPCD_Byte_Read=99",
                                                       "=== Sideband_MSG_Data_CRC=99"});
    // From 32 AB 81 1F: three links, two remaining, then total minus one relative addresses of one
    // nibble each, a and b, which here fill one byte. 81 has the broadcast bit and length 1. 1F
    // has start and end 0, sequence 1 and CRC f. No body rows are expected.
    std::vector<std::string> lct3 = {"===== Sideband MSG Header =====", "Link_Count_Total=3", "Link_Count_Remaining=2",
                                     "Relative_Address=a[0]", "Relative_Address=b[1]", "Broadcast_Message=1",
                                     "Path_Message=0", "Sideband_MSG_Body_Length=01", "Start_Of_Message Transaction=0",
                                     "End_Of_Message Transaction=0", "zero=0", "Message_Sequence_No=1",
                                     "Sideband_MSG_Header_CRC=f"};
    std::vector<std::string> i2c0 = with(header1, {"===== Sideband_MSG_Body() ====", "=== Sideband_MSG_Data",
                                                   "= Request_Identifier=REMOTE_I2C_READ (22h)", "= Request Data()",
                                                   "Port_Number=1", "zeros=0", "Number_Of_I2C_Transactions=0",
                                                   "=== Sideband_MSG_Data_CRC=00"});
    // Length 0D counts the 13 bytes after the header: the identifier, the byte with the
    // transaction count, two groups of four, the device and length of the read, and the CRC. With
    // the three header bytes this fills one 16-byte write exactly.
    std::vector<std::string> i2c2 = {"===== Sideband MSG Header =====", "Link_Count_Total=1", "Link_Count_Remaining=0",
                                     "Broadcast_Message=0", "Path_Message=0", "Sideband_MSG_Body_Length=0d",
                                     "Start_Of_Message Transaction=1", "End_Of_Message Transaction=1", "zero=0",
                                     "Message_Sequence_No=0", "Sideband_MSG_Header_CRC=0",
                                     "===== Sideband_MSG_Body() ====", "=== Sideband_MSG_Data",
                                     "= Request_Identifier=REMOTE_I2C_READ (22h)", "= Request Data()", "Port_Number=1",
                                     "zeros=0", "Number_Of_I2C_Transactions=2"};
    // The groups 50 01 00 00 and 50 01 01 00 differ in the data byte alone: device 50h, one byte
    // to write, the byte 00 or 01, and a last byte holding zeros, the stop bit flag and the delay.
    for (int g = 0; g < 2; ++g) {
        const std::string k = "[" + std::to_string(g) + "]";
        for (const std::string &r : {"zero" + k + "=0", "Write_I2C_Device_Identifier" + k + "=50",
                                     "Number_Of_Bytes_To_Write" + k + "=01",
                                     "I2C_Data_To_Write" + k + "[0]=" + (g ? "01" : "00"), "zeros" + k + "=0",
                                     "No_Stop_Bit" + k + "=0", "I2C_Transaction_Delay" + k + "=0"})
            i2c2.push_back(r);
    }
    for (const char *r : {"zero=0", "Read_I2C_Device_Identifier=50", "Number_Of_Bytes_To_Read=80", "=== Sideband_MSG_Data_CRC=77"})
        i2c2.push_back(r);
    const Case cases[] = {
        {"OneLinkHeaderOfThreeBytes", {0x10, 0x06, 0xC5}, with(header1, {})},
        {"ThreeLinksTwoRelativeAddresses", padded({0x32, 0xAB, 0x81, 0x1F, 0x99}, 16), lct3},
        {"RemoteDpcdRead", padded({0x10, 0x06, 0xC5, 0x20, 0x10, 0x01, 0x00, 0x04, 0x99}, 16), dpcdRead},
        {"RemoteI2cReadWithoutTransactions", padded({0x10, 0x06, 0xC5, 0x22, 0x40}, 16), i2c0},
        {"RemoteI2cReadWithTwoTransactions",
         {0x10, 0x0D, 0xC0, 0x22, 0x42, 0x50, 0x01, 0x00, 0x00, 0x50, 0x01, 0x01, 0x00, 0x50, 0x80, 0x77}, i2c2},
    };
    detail(true);
    for (const Case &c : cases) {
        list.Clear();
        BusWords w;
        w.Send(NativeWrite(0x01000, c.data), true, 500 * kPeriodsPerUs);
        decode(w);
        std::vector<std::string> got;
        // Row 0 is the write itself. A sideband row has its label in cell 4, and "=" with the
        // value is added if cell 5 is valid, so headings come out bare and an empty but valid
        // value would still show its "=".
        for (uint64_t i = 1; i < list.GetCount(); ++i)
            got.push_back(textOf(at(i).m_cells[4]) + (at(i).m_cells[5].isValid() ? "=" + textOf(at(i).m_cells[5]) : ""));
        EXPECT_EQ(got, c.rows) << c.name;
        // The rows carry the write's time, raw data and colour.
        if (list.GetCount() > 1) {
            EXPECT_EQ(at(1).m_u64Time, at(0).m_u64Time) << c.name;
            EXPECT_EQ(at(1).m_cells[8], at(0).m_cells[8]) << c.name;
            EXPECT_EQ(at(1).m_u8Flags & 0xF, 2) << c.name;
        }
        // Each case starts a new message: a register row resets the buffer.
        BusWords reset;
        reset.Pair(NativeWrite(0x00100, {0x0A}), Reply(0x00));
        decode(reset);
        // The count is part of the reader's state and not of the list, so clearing the list would
        // not reset it. Were it left above 0, the next case's bytes would be appended to this
        // message.
        EXPECT_EQ(reader().SidebandCount(), 0) << c.name;
    }
    (void)body;
}

// A message may be spread over several writes, and the collector keeps 64 bytes. The fifth chunk
// of 16 finds it full and adds nothing, but the message is decoded again all the same.
TEST_F(DPAuxSession, SidebandBufferHoldsTheFirst64BytesOfFiveWrites)
{
    detail(true);
    std::vector<uint8_t> message = {0x10, 0x3F, 0xC0, 0x20, 0x10, 0x01, 0x00, 0x04};
    message.resize(80, 0x5A);
    BusWords w;
    // The chunks go to 01000h, 01010h and so on up to 01040h, each with its own reply. The loop
    // variable hides the fixture's at() within this loop.
    for (size_t at = 0; at < 80; at += 16)
        w.Pair(NativeWrite(0x01000 + uint32_t(at), std::vector<uint8_t>(message.begin() + long(at), message.begin() + long(at + 16))),
               Reply(0x00));
    decode(w);
    EXPECT_EQ(reader().SidebandCount(), 64);
    // Decoded again after each chunk: five header rows.
    int headers = 0;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        headers += textOf(at(i).m_cells[4]) == "===== Sideband MSG Header =====" ? 1 : 0;
    EXPECT_EQ(headers, 5);
    // Without the detail switch no sideband rows.
    detail(false);
    list.Clear();
    decode(w);
    // Five writes and their five replies remain.
    EXPECT_EQ(list.GetCount(), 10u);
}

// ---- EDID rows ----------------------------------------------------------------------------------

std::vector<jx::edid::EdidRow> edidRowsOf(jXListRAM<PAReportRecord> &list)
{
    std::vector<jx::edid::EdidRow> rows;
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord &r = *list.GetAt(i);
        // The address cell tells EDID rows apart: they give an offset such as "0x08", while
        // register rows and native requests write "00100h".
        if (r.m_cells[2].toString().startsWith(QStringLiteral("0x")))
            rows.push_back({r.m_cells[5].toString().toStdString(), r.m_cells[6].toString().toStdString()});
    }
    return rows;
}

std::vector<uint8_t> withSum(std::vector<uint8_t> e)
{
    // Makes the 128 bytes sum to 0 modulo 256. If the first 127 sum to 300, the remainder is 44
    // and the last byte becomes 212. The outer modulo is for a remainder of 0, where 256 has to
    // become 0.
    unsigned sum = 0;
    for (int i = 0; i < 127; ++i)
        sum += e[size_t(i)];
    e[127] = uint8_t((256 - sum % 256) % 256);
    return e;
}

std::string edidValue(const std::vector<jx::edid::EdidRow> &rows, const std::string &title)
{
    for (const jx::edid::EdidRow &r : rows)
        if (r.title == title)
            return r.value;
    return "<none>";
}

// The EDID block arrives in pieces over several I2C replies, and the rows appear after the reply
// that completes it. The collector has to find the block's header behind leftover bytes, which is
// why the first read puts eight stray bytes before it.
TEST_F(DPAuxSession, EdidBlockRowsAndEdgeCases)
{
    BusWords w;
    EdidRead(w, DemoEdid(), {1, 2, 3, 4, 5, 6, 7, 8});
    decode(w);
    std::vector<jx::edid::EdidRow> rows = edidRowsOf(list);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].title, "Header");
    EXPECT_EQ(rows[0].value, "00 FF FF FF FF FF FF 00h");
    EXPECT_EQ(edidValue(rows, "ID Manufacturer Name"), "JXS");
    EXPECT_EQ(edidValue(rows, "CheckSum").find("Error"), std::string::npos);
    // The rows follow the reply that completed the block, with its time and raw data.
    uint64_t first = 0;
    // Stops at the first EDID row or at the end of the list. The assertion after it excludes 0,
    // since the row before is looked at next.
    while (first < list.GetCount() && !at(first).m_cells[2].toString().startsWith(QStringLiteral("0x")))
        ++first;
    ASSERT_GT(first, 0u);
    EXPECT_EQ(textOf(at(first - 1).m_cells[0]), "Reply");
    EXPECT_EQ(at(first).m_cells[8], at(first - 1).m_cells[8]);
    EXPECT_EQ(textOf(at(first).m_cells[2]), "0x00");
    // The address cell of an EDID row is the offset in the block. The header takes eight bytes, so
    // the second row starts at 0x08.
    EXPECT_EQ(textOf(at(first + 1).m_cells[2]), "0x08");

    struct Case
    {
        const char *name;
        std::vector<std::pair<int, uint8_t>> edits;
        const char *title;
        const char *value;
    };
    // The maker is three five-bit letters: 04 21 is 0 00001 00001 00001, hence AAA. Year byte 30
    // is counted from 1990. A width of 0 turns the size bytes into a portrait ratio: 100 / (79 +
    // 99) is 0.56.
    const Case cases[] = {
        {"ThreeLettersA", {{8, 0x04}, {9, 0x21}}, "ID Manufacturer Name", "AAA"},
        {"WeekZeroYear2020", {{16, 0}, {17, 30}}, "Week and Year of Manufacture or Model Year", "Manufacture Year = 2020"},
        {"PortraitAspect", {{21, 0}, {22, 79}}, "Horizontal and Vertical Screen Size or Aspect Ratio",
         "Aspect Ratio (Portrait) = 0.56 : 1AR"},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> e = DemoEdid();
        // The edits change the byte sum, so withSum() renews the checksum below. The case then
        // differs from the demo block in the edited fields and not also in a checksum error.
        for (const auto &[at, v] : c.edits)
            e[size_t(at)] = v;
        list.Clear();
        BusWords v;
        EdidRead(v, withSum(e));
        decode(v);
        EXPECT_EQ(edidValue(edidRowsOf(list), c.title), c.value) << c.name;
    }
    // Range limits with offset flags 1: the vertical rate starts with "Error! ".
    std::vector<uint8_t> e = DemoEdid();
    e[72 + 4] = 1;
    list.Clear();
    BusWords r;
    EdidRead(r, withSum(e));
    decode(r);
    EXPECT_EQ(edidValue(edidRowsOf(list), "Vertical Rate").rfind("Error! ", 0), 0u) << edidValue(edidRowsOf(list), "Vertical Rate");
    // A block that does not sum to 0: the checksum row says so.
    e = DemoEdid();
    // Flipping the lowest bit shifts the sum by one, so it can no longer be 0 modulo 256.
    e[127] ^= 1;
    list.Clear();
    BusWords bad;
    EdidRead(bad, e);
    decode(bad);
    // The row shows the checksum byte as it was received. The chain puts the digits in capitals
    // and restores the rest: "3ah, Error!" becomes "3AH, ERROR!" and then "3Ah, Error!".
    EXPECT_EQ(edidValue(edidRowsOf(list), "CheckSum"), QStringLiteral("%1h, Error!").arg(e[127], 2, 16, QLatin1Char('0')).toUpper().replace("H,", "h,").replace("ERROR", "Error").toStdString());
    // The 128th byte inside a transaction: the next byte restarts the collector, no rows.
    list.Clear();
    BusWords mid;
    // Twelve more bytes follow the block in the same stream. With the four stray bytes in front,
    // the block's last byte is number 132, not a multiple of 16, so its reply goes on after it. A
    // full block is turned into rows when its transaction ends, and by then the collector has
    // started over.
    std::vector<uint8_t> tail = DemoEdid();
    tail.insert(tail.end(), 12, 0xAA);
    EdidRead(mid, tail, {1, 2, 3, 4});
    decode(mid);
    EXPECT_TRUE(edidRowsOf(list).empty());
}

// The rows are held against an independent decoder, edid-decode, so that a shared misreading in
// this code base would show up. Besides the demo block two generated ones are used, one of them
// with a bad checksum.
TEST_F(DPAuxSession, EdidBlocksAgreeWithEdidDecode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const jxtest::PythonRun make = jxtest::RunPythonScript("common/displayport/tests/make_edids.py", {dir.path()});
    ASSERT_TRUE(make.ok()) << make;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> blocks = {{"demo", DemoEdid()}};
    for (const char *f : {"digital.bin", "badsum.bin"}) {
        QFile file(dir.filePath(QLatin1String(f)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f;
        // The generated files may hold more than a base block, and the comparison covers the first
        // 128 bytes alone.
        const QByteArray b = file.readAll().left(128);
        blocks.push_back({f, std::vector<uint8_t>(b.begin(), b.end())});
    }
    for (const auto &[name, block] : blocks) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromStdString(name) + QStringLiteral(".edid"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytesOf(block));
        // The file has to be closed before the comparison: the other program reads it from disk,
        // and buffered bytes would be missing there.
        out.close();
        list.Clear();
        BusWords w;
        // The stray bytes contain 00 FF followed by 11, which begins like an EDID header and then
        // breaks off. The collector must drop this false start and still find the real header.
        EdidRead(w, block, {0xAB, 0xCD, 0x00, 0xFF, 0x11, 0x22, 0x33, 0x44});
        decode(w);
        const std::vector<jx::edid::EdidRow> rows = edidRowsOf(list);
        ASSERT_FALSE(rows.empty());
        CompareEdidRowsWithEdidDecode(rows, path);
    }
}

// ---- Statistics ---------------------------------------------------------------------------------

TEST_F(DPAuxSession, StatisticsCountKindsAddressesAndReplies)
{
    // Six pairs cover the kinds: two writes to one address, a native read, an I2C read with MOT,
    // an I2C command without a table row and an unknown native command. The detail switch is off,
    // so requests stand at the even row numbers.
    BusWords w;
    w.Pair(NativeWrite(0x00100, {0x0A}), Reply(0x00));
    w.Pair(NativeWrite(0x00100, {0x14}), Reply(0x00));
    w.Pair(NativeRead(0x00100, 1), Reply(0x20));
    w.Pair(I2CRead(0x50, 1, true), Reply(0x40));
    w.Pair({0x48, 0x00, 0x50}, Reply(0x00));
    w.Pair({0xA0, 0x00, 0x00, 0x00}, Reply(0x10));
    decode(w);
    const PAStatList &t = *stat().Tree();
    ASSERT_EQ(t.size(), 11);
    const auto node = [&t](int i) -> const PAStatItem & { return t[i]; };
    EXPECT_STREQ(node(0).szName, "Native Aux Write");
    EXPECT_EQ(node(0).value1, 2);
    ASSERT_TRUE(node(0).children);
    ASSERT_EQ(node(0).children->size(), 1);
    EXPECT_STREQ(node(0).children->at(0).szName, "00100h");
    EXPECT_EQ(node(0).children->at(0).value1, 2);
    // The node keeps the list rows it was counted from, here the two write requests.
    EXPECT_EQ(node(0).records, (QList<int32_t>{0, 2}));
    EXPECT_EQ(node(1).value1, 1);
    ASSERT_TRUE(node(1).children);
    EXPECT_EQ(node(1).children->size(), 1);
    EXPECT_EQ(node(6).value1, 1);   // MOT I2C Read
    EXPECT_STREQ(node(6).children->at(0).szName, "MOT I2C Read");
    EXPECT_EQ(node(10).value1, 2);  // the unmatched I2C command and the unknown native command
    ASSERT_EQ(node(10).children->size(), 2);
    EXPECT_STREQ(node(10).children->at(0).szName, "I2C Unknown");
    EXPECT_STREQ(node(10).children->at(1).szName, "00000h");
    // Replies are counted by the kind of the request before them. The four native requests got
    // ACK, ACK, AUX DEFER and AUX NACK. The code 0x00 after the I2C command 0x48 is therefore an
    // I2C ACK and belongs to the next node, although the same byte counts as AUX ACK above.
    EXPECT_EQ(node(8).value1, 4);   // Native Aux Reply
    EXPECT_STREQ(node(8).children->at(0).szName, "AUX ACK");
    EXPECT_EQ(node(8).children->at(0).value1, 2);
    EXPECT_EQ(node(9).value1, 2);   // I2C Reply: I2C NACK and I2C ACK
    EXPECT_STREQ(node(9).children->at(0).szName, "I2C NACK");
    EXPECT_EQ(node(9).children->at(0).key, 0x40u);
    EXPECT_EQ(node(8).value2, -1);
    // A reset empties the tree down to its fixed top nodes, so the counts of one capture do not
    // run into the next.
    session.ResetDecode();
    EXPECT_FALSE(stat().Tree()->at(0).children);
}

// ---- Filter -------------------------------------------------------------------------------------

TEST_F(DPAuxSession, FilterHidesTickedKindsAddressesAndRowsInListOrder)
{
    // The filter judges records one at a time, and a register row does not say which transaction
    // it belongs to. It takes the verdict of the record before it, so the records must be offered
    // in list order, as run() does.
    detail(true);
    BusWords w;
    w.Pair(NativeWrite(0x00100, {0x0A}), Reply(0x00));
    w.Pair(NativeWrite(0x00101, {0x04}), Reply(0x00));
    w.Pair(I2CRead(0x50, 1, false), Reply(0x40));
    w.Pair({0xA0, 0x00, 0x00, 0x00}, Reply(0x10));
    decode(w);
    // Row kinds: R request, P reply, D follow-up.
    std::string kinds;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        kinds += textOf(at(i).m_cells[0]) == "Request" ? 'R' : textOf(at(i).m_cells[0]) == "Reply" ? 'P' : 'D';
    const auto run = [this](const std::function<void(uint8_t *)> &set) {
        // The pointer is fetched before ResetBlock() and used after it, so this relies on the
        // reset rewriting the block in place. A reset that allocated a new block would leave it
        // dangling.
        uint8_t *b = filter().Block();
        filter().ResetBlock(F::kSize);
        b[F::kOn] = 1;
        set(b);
        std::string shown;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            shown += filter().RecordPasses(list.GetAt(i), 0) ? '1' : '0';
        return shown;
    };
    const auto pattern = [&kinds](const std::function<bool(uint64_t, char)> &shown) {
        std::string s;
        for (uint64_t i = 0; i < kinds.size(); ++i)
            s += shown(i, kinds[i]) ? '1' : '0';
        return s;
    };
    // Layout: write 00100h + rows, reply; write 00101h + rows, reply; I2C read, NACK; unknown, NACK.
    const size_t firstReply = kinds.find('P');
    // The positions are searched for rather than written as numbers, because the number of
    // register rows depends on the catalogue. The I2C read and the unknown command have no rows of
    // their own, so each reply follows directly, at i2c + 1 for the NACK.
    const size_t secondRequest = kinds.find('R', firstReply);
    const size_t secondReply = kinds.find('P', secondRequest);
    const size_t i2c = kinds.find('R', secondReply);
    const size_t unknown = kinds.find('R', i2c + 1);
    struct Case
    {
        const char *name;
        std::function<void(uint8_t *)> set;
        std::string want;
    };
    // The tick offsets follow the filter's own address list, so the item for 00100h is looked up
    // there. The assertion below stops the test before -1 could be used as an offset.
    const int item100 = [] {
        for (int k = 0; k < DPAuxFilterAddressCount(); ++k)
            if (DPAuxFilterAddress(k) == 0x100)
                return k;
        return -1;
    }();
    ASSERT_GE(item100, 0);
    // Each tick is set together with its count. The kind ticks hide requests with their rows and
    // leave the replies visible, while an address tick takes the reply along. For the writes that
    // means rows 0 up to the first reply, and the second request up to the second reply, both
    // without the reply.
    const Case cases[] = {
        {"NativeWriteHidesRequestsAndTheirRows",
         [](uint8_t *b) { b[F::kRequests + 6] = 1; B::Put<int32_t>(b, F::kRequestCount, 1); },
         pattern([&](uint64_t i, char) { return !(i < firstReply || (i > secondRequest - 1 && i < secondReply)); })},
        {"AddressHidesRequestRowsAndReply",
         [item100](uint8_t *b) { b[F::kAddresses + item100] = 1; B::Put<int32_t>(b, F::kAddressCount, 1); },
         pattern([&](uint64_t i, char) { return i >= secondRequest; })},
        {"DetailHidesEveryRowWithoutKind", [](uint8_t *b) { b[F::kDetail] = 1; },
         pattern([&](uint64_t, char k) { return k != 'D'; })},
        {"UnknownHidesUnknownRows", [](uint8_t *b) { b[F::kUnknown] = 1; },
         pattern([&](uint64_t i, char) { return i != unknown; })},
        {"WakeTicksHideNothing", [](uint8_t *b) { b[F::kWake] = 1; b[F::kWakeAck] = 1; },
         std::string(kinds.size(), '1')},
        {"ReplyKindI2CNack",
         [](uint8_t *b) { b[F::kReplies + 4] = 1; B::Put<int32_t>(b, F::kReplyCount, 1); },
         pattern([&](uint64_t i, char) { return i != i2c + 1; })},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c.set), c.want) << c.name << " " << kinds;
    // The first record of a run takes the verdict the last run left: a follow-up row first.
    filter().ResetBlock(F::kSize);
    // The two calls below depend on their order: the request is hidden, and the row after it,
    // which matches no tick itself, inherits that result.
    uint8_t *b = filter().Block();
    b[F::kOn] = 1;
    b[F::kRequests + 6] = 1;
    B::Put<int32_t>(b, F::kRequestCount, 1);
    EXPECT_FALSE(filter().RecordPasses(list.GetAt(0), 0));
    EXPECT_FALSE(filter().RecordPasses(list.GetAt(1), 0)) << "carried over from the request";
    // Off: everything passes; a null block load resets.
    b[F::kOn] = 0;
    EXPECT_TRUE(filter().RecordPasses(list.GetAt(0), 0));
    EXPECT_TRUE(filter().LoadFilter(nullptr));
    EXPECT_EQ(B::Get<int32_t>(filter().Block(), 0), F::kSize);
    // The first word of a filter block is its size, and a block announcing another size is
    // refused. The buffer really is 100 bytes long, so the size has to be checked before anything
    // further is read.
    std::vector<uint8_t> wrong(100, 0);
    B::Put<int32_t>(wrong.data(), 0, 100);
    EXPECT_FALSE(filter().LoadFilter(wrong.data()));
}

TEST(DPAuxFilterAddresses, CatalogueRowsWhileTheirAddressesRiseWithoutTheDfpxBytes)
{
    // The list as the catalogue gives it: rows in table order while the addresses rise, the scan
    // ending at the first row that does not, 00081h-0008Fh left out, at most 1024.
    const jx::dpcd::DpcdCatalogueData &c = jx::dpcd::analyser::Catalogue;
    std::vector<uint32_t> want;
    for (uint32_t i = 0; i < c.entryCount && want.size() < 1024; ++i) {
        const uint32_t a = c.entries[i].address;
        // The comparison is with the previous catalogue row even if that one was left out of the
        // list, so the gap from 00081h to 0008Fh does not affect where the scan ends. An equal
        // address ends it too.
        if (i > 0 && a <= c.entries[i - 1].address)
            break;
        if (a < 0x81 || a > 0x8F)
            want.push_back(a);
    }
    std::vector<uint32_t> got;
    for (int k = 0; k < DPAuxFilterAddressCount(); ++k)
        got.push_back(DPAuxFilterAddress(k));
    // The sizes are asserted first, and the last address of each list is printed in hex on
    // failure. This shows where the two scans parted without reading through two long lists.
    ASSERT_EQ(got.size(), want.size()) << std::hex << (got.empty() ? 0 : got.back()) << " " << (want.empty() ? 0 : want.back());
    EXPECT_EQ(got, want);
    EXPECT_EQ(DPAuxFilterAddressText(0), QStringLiteral("00000h DPCD_REV"));
}

// ---- tshark ---------------------------------------------------------------------------------------

TEST_F(DPAuxSession, TransactionsAgreeWithTsharkDpauxDissector)
{
    // The same traffic is read twice, by the module from the capture words and by tshark from the
    // PCAP form. Both are reduced to one line per transaction. The two added pairs bring in a
    // short I2C write and a reply with an I2C code after a native read.
    BusWords w = DemoCapture();
    w.Pair(I2CWrite(0x50, {0x00}, false), Reply(0x00));
    w.Pair(NativeRead(0x00000, 16), Reply(0x80));
    decode(w);
    // The records' view of every transaction, in the dissector's terms.
    std::vector<std::string> ours;
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const PAReportRecord &r = at(i);
        const QByteArray raw = r.m_cells[8].toByteArray().mid(6);
        const QString sync = r.m_cells[0].toString(), command = r.m_cells[1].toString();
        if (sync == QLatin1String("Request") && raw.size() < 4) {
            // The dissector takes no request without its length byte (address-only I2C).
            ours.push_back("REQ short");
        } else if (sync == QLatin1String("Request")) {
            // Bit 7 marks a native request, whose command is the whole high nibble: 8 writes and 9
            // reads. For I2C bit 6 is MOT and bits 5..4 are the command, so 0x50 is a read with
            // MOT set.
            const uint8_t b0 = uint8_t(raw[0]);
            const bool native = b0 & 0x80;
            const char *what = native ? ((b0 >> 4) == 9 ? "native read" : (b0 >> 4) == 8 ? "native write" : "native other")
                                      : ((b0 & 0x30) == 0x10 ? "i2c read" : (b0 & 0x30) == 0 ? "i2c write" : "i2c other");
            // A native address is taken from the record's cell, "00600h" without its suffix, so
            // the module's own output is what gets compared. An I2C row has no address cell, and
            // the address is put together from raw bytes 1 and 2.
            const uint32_t address = native ? r.m_cells[2].toString().remove('h').toUInt(nullptr, 16)
                                            : (raw.size() >= 3 ? (uint32_t(uint8_t(raw[1])) << 8 | uint8_t(raw[2])) : 0);
            const QString length = native ? r.m_cells[3].toString()
                                          : (raw.size() >= 4 ? QString::number(uint8_t(raw[3]) + 1) : QStringLiteral("-"));
            // A one-byte read of 00600h becomes "REQ native read MOT0 00600 1". The upper-casing
            // is for the hex digits of the address, and the replacements after it bring the words
            // back to lower case. Their leading "REQ" or space keeps them from touching other
            // parts of the line.
            ours.push_back(QStringLiteral("REQ %1 MOT%2 %3 %4")
                               .arg(QLatin1String(what))
                               .arg(!native && (b0 & 0x40) ? 1 : 0)
                               .arg(address, 5, 16, QLatin1Char('0'))
                               .arg(length)
                               .toUpper()
                               .replace(QLatin1String("REQ NATIVE"), QLatin1String("REQ native"))
                               .replace(QLatin1String("REQ I2C"), QLatin1String("REQ i2c"))
                               .replace(QLatin1String(" READ"), QLatin1String(" read"))
                               .replace(QLatin1String(" WRITE"), QLatin1String(" write"))
                               .replace(QLatin1String(" OTHER"), QLatin1String(" other"))
                               .toStdString());
        } else if (sync == QLatin1String("Reply")) {
            // The dissector names the AUX reply code.
            ours.push_back(command.startsWith(QLatin1String("AUX NACK"))    ? "REP AUX_NACK"
                           : command.startsWith(QLatin1String("AUX DEFER")) ? "REP AUX_DEFER"
                                                                            : "REP ACK");
        }
    }
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        QStringLiteral("apps/mixscope/protocol/modules/dpaux/tests/dpaux_tshark.py"), {{QStringLiteral("aux.pcap"), w.Pcap()}});
    ASSERT_TRUE(run.ok()) << run;
    std::vector<std::string> theirs;
    // Blank lines, such as the one after the last line break, are dropped, and trimming removes a
    // carriage return.
    for (const QByteArray &line : run.out.split('\n'))
        if (!line.trimmed().isEmpty())
            theirs.push_back(line.trimmed().toStdString());
    // The count is compared with the generator's own list, so a transaction lost by the module is
    // reported even if the dissector had lost it as well.
    EXPECT_EQ(ours.size(), w.transactions.size());
    EXPECT_EQ(ours, theirs);
}

} // namespace dpauxmoduletest
