// The SVID module over a real session: its blocks (read back by a Python reader), the firmware
// block and hardware record, the transaction reader on capture words from an independent
// generator of SVID frames, the reader's state, statistics and the filter.
#include "apps/mixscope/protocol/modules/common/testing/GeneratorLines.h"
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/svid/SVIDModule.h"
#include "apps/mixscope/protocol/modules/svid/SVIDTexts.h"
#include "apps/mixscope/protocol/modules/svid/cPASVID_FWData.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDFilter.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDParam.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDStat.h"
#include "apps/mixscope/protocol/modules/svid/tests/SVIDBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/settings/cVoltChk.h"
#include "common/triggers/PackClauseRecord.h"
#include "common/triggers/ProtocolFwBlock.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QMutex>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace svidmoduletest {

namespace B = PAParamBlock;
namespace P = SVIDParamBlock;
namespace F = SVIDFilterBlock;
using svidtest::BusWords;
using svidtest::Frame;

// The option bytes lie directly behind the header and the packed clause program, and the eight
// condition bytes directly behind the options. Both offsets follow from the block's sizes, so a
// change of either part moves them along.
constexpr int kOptionsAt = jx::triggers::kProtocolFwHeaderSize + jx::triggers::kPackedClauseProgramSize;
constexpr int kConditionAt = kOptionsAt + P::kOptionsSize;

std::string textOf(const QVariant &v)
{
    // Invalid and empty cells both become "-", so an expected row shows an empty column as a
    // visible mark instead of two adjoining bars.
    const QString t = v.toString();
    return !v.isValid() || t.isEmpty() ? "-" : t.toStdString();
}

// address|type|master|slave|ack|error|information|flags
std::string rowOf(const PAReportRecord &r)
{
    std::string row;
    for (int c : {0, 1, 2, 3, 4, 5, 6})
        row += textOf(r.m_cells[c]) + "|";
    return row + std::to_string(int(r.m_u8Flags));
}

struct SVIDSession : patest::ModuleSessionFixture<P::kProtocolId, &SVIDModuleOps, cSVIDParam, cSVIDFilter, cPASVID_FWData>
{
    void decode(const BusWords &w) { decodeAlone(w); }
    std::vector<std::string> rows() { return rowsBy(rowOf); }
    const PAStatList &tree() { return *session.m_pStat->Tree(); }
    std::string title(int column)
    {
        char t[40] = {};
        session.ColumnTitle(column, t, false);
        return t;
    }
};

using patest::FwResult;
FwResult fwConfig(PAProtocolSession &s, uint32_t mode) { return patest::FirmwareConfig(s, mode, P::kFwSize); }

// ---- Entry, blocks ---------------------------------------------------------------------------

TEST_F(SVIDSession, EntryColumnsAndRecordTypeNames)
{
    EXPECT_EQ(session.ColumnCount(false), 8);
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{5, 0, 1, 2, 3, 4}));
    EXPECT_EQ(title(3), "MA. Payload");
    EXPECT_EQ(session.ColumnWidth(7, false), 500);
    // Type numbers below 4 name acknowledge codes, 4 to 7 are blank, and from 8 on the number is 8
    // plus the command code: 15 is GetReg (07h) and 39 is the last command, 1Fh. 40 lies past the
    // range and gives an empty name.
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(session.GetRecordTypeName(i), QStringLiteral(" ")) << i;
    EXPECT_EQ(session.GetRecordTypeName(2), QStringLiteral("ACK(2)"));
    EXPECT_EQ(session.GetRecordTypeName(8 + 7), QStringLiteral("GetReg(07h)"));
    EXPECT_EQ(session.GetRecordTypeName(39), QStringLiteral("1Fh"));
    EXPECT_EQ(session.GetRecordTypeName(40), QString());

    // The stored generation byte chooses the column list; null restores the defaults only.
    struct Case
    {
        uint8_t generation;
        const char *address;
        int addressWidth;
        const char *master;
    };
    // The values sit on both sides of each step: 31 and 32 for the address width, 32 and 33 for
    // the payload title and the column format. 255 shows that higher generations are treated like
    // 33.
    const Case cases[] = {{0, "Address(h)", 75, "Master Payload(h)"}, {31, "Address(h)", 75, "Master Payload(h)"},
                          {32, "Address(h)", 90, "Master Payload"},    {33, "Address(h)", 90, "MA. Payload"},
                          {255, "Address(h)", 90, "MA. Payload"}};
    for (const Case &c : cases) {
        // The stored block is a copy, so the session is not handed a pointer into the block it is
        // about to overwrite.
        std::vector<uint8_t> stored(block(), block() + P::kSize);
        stored[P::kGeneration] = c.generation;
        ASSERT_TRUE(session.SetParamBlock(stored.data()));
        EXPECT_EQ(title(3), c.master) << int(c.generation);
        EXPECT_EQ(session.ColumnWidth(1, false), c.addressWidth) << int(c.generation);
        EXPECT_EQ(session.ColumnFormat(1, false), c.generation < 33 ? 3 : 1) << int(c.generation);
    }
    // Channel 9 is only there to be undone: null must bring back channel 0, while the title stays
    // the one chosen by the last case, generation 255.
    B::Put<int32_t>(block(), P::kSclkChannel, 9);
    ASSERT_TRUE(session.SetParamBlock(nullptr));
    EXPECT_EQ(title(3), "MA. Payload");
    EXPECT_EQ(B::Get<int32_t>(block(), P::kSclkChannel), 0);
    // A capture puts the current list back and writes the generation.
    std::vector<uint8_t> stored(block(), block() + P::kSize);
    // Generation 0 selects the oldest titles first, so the title and the 33 checked after the
    // decode can only come from the capture.
    stored[P::kGeneration] = 0;
    session.SetParamBlock(stored.data());
    decode(svidtest::DemoCapture());
    EXPECT_EQ(title(3), "MA. Payload");
    EXPECT_EQ(block()[P::kGeneration], 33);
}

TEST_F(SVIDSession, BlocksReadByPythonAtTheirOffsets)
{
    cSVIDParam fresh;
    // A block as the page stores it in multiple mode: per-address generations packed, with
    // values up to 31 kept as they are.
    cSVIDParam stored;
    uint8_t *s = stored.Block();
    s[P::kMultiple] = 1;
    // Sixteen different values, among them 31, the largest that fits five bits. Since no two are
    // equal, an address read from the wrong place in the packed words shows up as a mismatch.
    const int32_t specs[16] = {0, 1, 2, 7, 15, 19, 31, 4, 5, 6, 8, 9, 10, 11, 13, 18};
    uint32_t words[3];
    SVIDPackSpecs(specs, words);
    B::Put<uint32_t>(s, P::kPackedMarker, P::kPackedValid);
    for (int i = 0; i < 3; ++i)
        B::Put<uint32_t>(s, P::kPacked + 4 * i, words[i]);
    // The per-address values differ on purpose from the packed ones: addresses 0 to 7 get 1 to 8
    // and the rest 0. The hardware record's nibbles are expected from these, not from the packed
    // words.
    for (int n = 0; n < 16; ++n)
        B::Put<int32_t>(s, P::kAddressSpecs + 4 * n, n < 8 ? n + 1 : 0);
    B::Put<int32_t>(s, P::kSclkChannel, 3);
    B::Put<int32_t>(s, P::kSdataChannel, 7);
    B::Put<int32_t>(s, P::kAlertChannel, 0);
    B::Put<int32_t>(s, P::kFastSlew, 9);
    B::Put<int32_t>(s, P::kSlowSlew, 3);
    // The buffer is prefilled with 0xEE, so a byte that GetHwConfig leaves unwritten cannot pass
    // for one it set to zero.
    std::vector<uint8_t> hw(P::kHwRecordSize, 0xEE);
    char tag[16] = {};
    ASSERT_EQ(stored.GetHwConfig(hw.data(), int(hw.size()), tag, 0), 1);
    EXPECT_STREQ(tag, "SVID");
    uint8_t *f = filter().Block();
    f[F::kActive] = 1;
    f[F::kMode] = 1;
    // The filter keeps one array per field, not one structure per condition: the second
    // condition's command lies 4 bytes behind the first one's. Its address and acknowledge are not
    // set and are expected to read 0.
    B::Put<int32_t>(f, F::kCount, 2);
    B::Put<int32_t>(f, F::kAddress, 3);
    B::Put<int32_t>(f, F::kCommand, 8);
    B::Put<int32_t>(f, F::kAck, 3);
    B::Put<int32_t>(f, F::kCommand + 4, 11);
    const auto bytes = [](const uint8_t *p, int n) { return QByteArray(reinterpret_cast<const char *>(p), n); };
    // Both runs use the same hardware record and filter block and differ only in the parameter
    // block, first a fresh one and then the one stored in multiple mode.
    const auto run = [&](const uint8_t *param) {
        return jxtest::RunPythonScriptOnFiles(QStringLiteral("apps/mixscope/protocol/modules/svid/tests/svid_blocks.py"),
                                              {{QStringLiteral("svid_param.bin"), bytes(param, P::kSize)},
                                               {QStringLiteral("svid_hw.bin"), bytes(hw.data(), int(hw.size()))},
                                               {QStringLiteral("svid_filter.bin"), bytes(f, F::kSize)}});
    };
    const jxtest::PythonRun defaults = run(fresh.Block());
    ASSERT_TRUE(defaults.ok()) << defaults;
    const auto v = jxtest::NameValueLines<uint64_t>(defaults.out);
    // The hw_nibbles0 shift is done in 32 bits before widening: 0x87654321 << 8 is 0x65432100, so
    // the values of addresses 6 and 7 drop out of that word. The hw_config expression comes to
    // 0x7C25: 0xC24 from slow 3 and fast 9, and 0x7001 from the fixed bits. Single mode with both
    // slew indexes 0 gives 0x5001, without the 0x2000.
    const std::pair<const char *, uint64_t> want[] = {
        {"param_length", 712}, {"size", 712}, {"layout", 17}, {"threshold1", 500}, {"threshold2", 500},
        {"generation", 0}, {"rate", 200000000}, {"waveform", 1}, {"channel_bits", 0}, {"mask_low", ~uint64_t(0)},
        {"mask_high", ~uint64_t(0)}, {"byte56_bit1", 0}, {"schmitt", 0}, {"channel_thresholds", 4000}, {"sclk", 0},
        {"sdata", 1}, {"alert", 2}, {"spec", 0}, {"fast", 0}, {"slow", 0}, {"vcc1_low", 270}, {"vcc1_high", 360},
        {"vcc2_low", 170}, {"vcc2_high", 195}, {"nibbles0", 0}, {"nibbles8", 0}, {"rate_index", 0},
        {"trig_parity", 0}, {"trig_stop", 0}, {"vcc1_check", 0}, {"vcc2_check", 0}, {"packet_trigger", 0},
        {"packet_set", 0}, {"multiple", 0}, {"table_stored", 0}, {"packet_cmd", 0}, {"address_specs", 0},
        {"marker", 0},
        // The multiple-mode record: nibbles of addresses 0-7 from offset 512 (1..8, highest first),
        // the word of 8-15 all zero with its 0x98; the configuration word of slow 3 and fast 9.
        {"hw_length", 390}, {"hw_b0", 1}, {"hw_nibbles0", uint64_t(0x87654321u << 8)}, {"hw_word5", 0x76543210},
        {"hw_nibbles8", 0x98}, {"hw_b129", 1}, {"hw_config", ((((3 * 256 | 9) & 0xF7FF) << 2 | 0x1001 | 0x2000) & 0xFE7F) | 0x4000},
        {"hw_ch0", 3}, {"hw_ch1", 7}, {"hw_ch2", 0}, {"hw_count", 3}, {"hw_other_nonzero", 0},
        {"filter_length", 144}, {"filter_size", 144}, {"filter_on", 1}, {"filter_mode", 1}, {"filter_count", 2},
        {"filter_address0", 3}, {"filter_command0", 8}, {"filter_ack0", 3}, {"filter_address1", 0},
        {"filter_command1", 11}, {"filter_ack1", 0}};
    for (const auto &[name, value] : want) {
        // A name missing from the script's output stops the test with that name, before at() would
        // throw.
        ASSERT_TRUE(v.count(name)) << name;
        EXPECT_EQ(v.at(name), value) << name;
    }
    // The packed table as Python unpacks it.
    const jxtest::PythonRun packed = run(s);
    ASSERT_TRUE(packed.ok()) << packed;
    const auto p = jxtest::NameValueLines<uint64_t>(packed.out);
    EXPECT_EQ(p.at("marker"), 0xF3A7u);
    EXPECT_EQ(p.at("packed_low_bits"), 0u);
    // The same words are unpacked twice, by the Python reader and by SVIDUnpackSpecs. Packing and
    // unpacking that were wrong in the same way would agree with each other, but not with the
    // script.
    int32_t back[16];
    SVIDUnpackSpecs(words, back);
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(p.at("packed" + std::to_string(n)), uint64_t(specs[n])) << n;
        EXPECT_EQ(back[n], specs[n]) << n;
    }
}

TEST_F(SVIDSession, HardwareRecordInSingleModeAndShortBuffers)
{
    // Single mode: addresses 0 and 1 carry the generation (spec x 17 in byte 2 below 16).
    for (int32_t spec : {0, 1, 7, 15, 19}) {
        // Each pass starts from the defaults, so nothing set for the previous generation is left
        // in the block.
        session.SetParamBlock(nullptr);
        B::Put<int32_t>(block(), P::kSpecIndex, spec);
        B::Put<int32_t>(block(), P::kAddressSpecs + 8, 5);   // ignored in single mode
        uint8_t hw[P::kHwRecordSize];
        char tag[8];
        ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, tag, 0), 1);
        EXPECT_EQ(hw[1], 0) << spec;
        // The word is read from byte 1 on, so the value lands in byte 2. For 7 it is 0x77; for 19
        // the two parts overlap to 0x133, which puts 0x33 in byte 2 and 0x01 in byte 3. That is
        // why the check on byte 2 alone is limited to values below 16.
        EXPECT_EQ(B::Get<uint32_t>(hw, 1), uint32_t(spec << 4 | spec) << 8) << spec;   // 19 spills over
        if (spec < 16) {
            EXPECT_EQ(hw[2], spec * 17) << spec;
        }
        EXPECT_EQ(B::Get<uint32_t>(hw, 9), 0x98u) << spec;
        EXPECT_EQ(B::Get<uint16_t>(hw, 130), 0x5001) << spec;
    }
    patest::ExpectShortHardwareBufferRefused(session, 390, "SVID");
}

TEST(SVIDVolts, TextsAndWindowCodes)
{
    EXPECT_EQ(cVoltChk::FormatVolts(270), QStringLiteral("2.7 V"));
    EXPECT_EQ(cVoltChk::FormatVolts(195), QStringLiteral("1.95 V"));
    // value x 40960 / 4000, whole, shifted left by 4.
    const std::pair<uint16_t, uint16_t> codes[] = {{270, 44224}, {360, 58976}, {170, 27840}, {195, 31936}};
    // For 270: 270 x 40960 / 4000 is 2764.8, cut to 2764, and 2764 x 16 is 44224. The
    // multiplication has to come first, because 40960 / 4000 in whole numbers would already be cut
    // to 10.
    for (const auto &[value, code] : codes) {
        uint16_t high = 0, low = 0, extra = 0;
        // The same value goes in as both ends of the window, so one call checks that the high and
        // the low code use the same conversion.
        cVoltChk::EncodeFwWindow(&high, &low, &extra, value, value, true);
        EXPECT_EQ(high, code) << value;
        EXPECT_EQ(low, code) << value;
        EXPECT_EQ(extra, 10000) << value;
        EXPECT_EQ(int(value) * 40960 / 4000 << 4, code) << value;
    }
}

TEST_F(SVIDSession, FirmwareBlockLengthsFlagsOptionsAndCondition)
{
    struct Case
    {
        const char *name;
        std::vector<int> on;   // bytes set to 1
        uint32_t mode;
        int length, flag;
        uint8_t option0;
        bool active;
    };
    // The length is negative only when nothing is switched on. A positive length does not imply
    // the trigger flag: a supply window alone in the mode ending in 6 gives 216 with flag 0, while
    // the modes ending in 7 and 8 give flag 1. In option byte 0 the stop error is bit 0 and the
    // parity error bit 1, so both together give 3.
    const Case cases[] = {
        {"nothing, analyser", {}, 0x12349878, -216, 0, 0, false},
        {"nothing, monitor", {}, 0x12349876, -216, 0, 0, false},
        {"vcc1 only, monitor", {P::kVcc1Check}, 0x12349876, 216, 0, 0, false},
        {"vcc1 only, monitor with trigger", {P::kVcc1Check}, 0x12349877, 216, 1, 0, false},
        {"vcc2 only, analyser", {P::kVcc2Check}, 0x12349878, 216, 1, 0, false},
        {"parity, monitor", {P::kTrigParity}, 0x12349876, 216, 1, 2, true},
        {"stop, analyser", {P::kTrigStop}, 0x12349878, 216, 1, 1, true},
        {"both errors", {P::kTrigStop, P::kTrigParity}, 0x12349878, 216, 1, 3, true},
        {"packet and parity", {P::kTrigPacket, P::kTrigParity}, 0x12349876, 216, 1, 2, true},
    };
    // Bits are set beyond what the condition keeps, so that the masking shows in the expected
    // bytes: 0xFF becomes 0x3F in byte 0 and 0x9F in byte 2, and 0xE1 becomes 0x81 in byte 3. The
    // last four bytes pass through unchanged.
    const uint8_t packet[8] = {0xFF, 0x12, 0xFF, 0xE1, 1, 2, 3, 4};
    for (const Case &c : cases) {
        session.SetParamBlock(nullptr);
        std::memcpy(block() + P::kPacket, packet, 8);
        for (int offset : c.on)
            block()[offset] = 1;
        const FwResult r = fwConfig(session, c.mode);
        EXPECT_EQ(r.n, c.length) << c.name;
        EXPECT_EQ(param().TriggerFlag(c.mode), c.flag) << c.name;
        EXPECT_EQ(r.fw[kOptionsAt], c.option0) << c.name;
        // Bytes 8 to 10 carry the default channel numbers of SClk, SData and Alert: 0, 1 and 2.
        EXPECT_EQ(r.fw[8], 0) << c.name;
        EXPECT_EQ(r.fw[9], 1) << c.name;
        EXPECT_EQ(r.fw[10], 2) << c.name;
        EXPECT_EQ(r.fw[11], 255) << c.name;
        uint8_t condition[8];
        EXPECT_EQ(param().BuildCondition(condition), c.active) << c.name;
        const bool packetOn = block()[P::kTrigPacket] != 0;
        // The packet condition takes precedence: with packet and parity both on, the packet bytes
        // are expected and not the fixed pattern used for the error triggers alone. With neither,
        // all eight bytes are zero.
        const std::vector<uint8_t> want = packetOn ? std::vector<uint8_t>{0x3F, 0x12, 0x9F, 0x81, 1, 2, 3, 4}
                                          : c.active ? std::vector<uint8_t>{0, 0, 0x1F, 0x1F, 0, 0, 0, 0}
                                                     : std::vector<uint8_t>(8, 0);
        EXPECT_EQ(std::vector<uint8_t>(condition, condition + 8), want) << c.name;
        // The condition is copied into the block only with the trigger flag.
        const std::vector<uint8_t> inBlock(r.fw.begin() + kConditionAt, r.fw.begin() + kConditionAt + 8);
        EXPECT_EQ(inBlock, c.flag ? want : std::vector<uint8_t>(8, 0)) << c.name;
    }
    // Option bytes 1-12 with both windows on and off.
    const auto options = [&] {
        // The six values are 16 bits wide and start at the odd offset 1, behind the flag byte.
        // They come as low, high and extra for the first window, then the same for the second.
        uint8_t o[P::kOptionsSize];
        param().BuildOptions(o);
        std::vector<uint16_t> v;
        for (int i = 0; i < 6; ++i)
            v.push_back(B::Get<uint16_t>(o, 1 + 2 * i));
        EXPECT_EQ(o[13] | o[14], 0);
        return v;
    };
    session.SetParamBlock(nullptr);
    // A window that is off spans the whole range, 0 to 0xFFFF, with its extra value 0. Switched
    // on, the first one gets the codes of 270 and 360, the second those of 170 and 195, and each
    // an extra value of 10000.
    EXPECT_EQ(options(), (std::vector<uint16_t>{0, 0xFFFF, 0, 0, 0xFFFF, 0}));
    block()[P::kVcc1Check] = block()[P::kVcc2Check] = 1;
    EXPECT_EQ(options(), (std::vector<uint16_t>{44224, 58976, 10000, 27840, 31936, 10000}));
}

// ---- The reader on the generator's transactions -----------------------------------------------

struct GeneratedCase
{
    // One line of the generator: a name, the settings that differ from the defaults, the capture
    // words, and the records expected from them in the form rowOf writes.
    std::string name;
    std::map<std::string, int> settings;
    BusWords words;
    std::vector<std::string> records;
};

std::vector<GeneratedCase> generatedCases()
{
    using jxtest::SplitGeneratorField;
    std::vector<GeneratedCase> out;
    for (const std::vector<std::string> &parts :
         jxtest::GeneratorLines(QStringLiteral("apps/mixscope/protocol/modules/svid/tests/svid_frames.py"), 4)) {
        GeneratedCase c;
        c.name = parts[0];
        // A settings field of "-" means that the case runs on the defaults; otherwise it is a list
        // such as "spec=2,fast=3".
        if (parts[1] != "-")
            for (const std::string &kv : SplitGeneratorField(parts[1], ",")) {
                const std::vector<std::string> pair = SplitGeneratorField(kv, "=");
                c.settings[pair[0]] = std::stoi(pair[1]);
            }
        for (std::string w : SplitGeneratorField(parts[2], ",")) {
            // A word is written as hex data, optionally "@" and a delta, optionally a final "t"
            // for the trigger. "1A@8t" gives data 0x1A, delta 8 and the trigger mark. The "t" has
            // to go before the split, and it cannot be mistaken for data because it is no hex
            // digit. Without "@" the delta is 4.
            const bool trigger = !w.empty() && w.back() == 't';
            if (trigger)
                w.pop_back();
            const std::vector<std::string> at = SplitGeneratorField(w, "@");
            c.words.Word(uint32_t(std::stoul(at[0], nullptr, 16)), at.size() > 1 ? std::stoull(at[1]) : 4, trigger);
        }
        c.records = jxtest::GeneratedRecords(parts[3]);
        out.push_back(std::move(c));
    }
    return out;
}

TEST_F(SVIDSession, GeneratedTransactionsGiveTheirRecords)
{
    const std::vector<GeneratedCase> cases = generatedCases();
    // The lower bound keeps the test from passing without checking anything, should the generator
    // print few lines or none.
    ASSERT_GE(cases.size(), 35u);
    const std::map<std::string, int> offsets = {
        {"spec", P::kSpecIndex}, {"fast", P::kFastSlew}, {"slow", P::kSlowSlew}};
    for (const GeneratedCase &c : cases) {
        session.SetParamBlock(nullptr);
        // Only the three listed names are accepted; at() throws on another one, so a new setting
        // in the generator has to be added to the offsets as well.
        for (const auto &[key, value] : c.settings)
            B::Put<int32_t>(block(), offsets.at(key), value);
        // The generation reaches the reader through the table the page stores with it.
        const int32_t spec = B::Get<int32_t>(block(), P::kSpecIndex);
        const int32_t specs[16] = {spec, spec};
        uint32_t packed[3];
        SVIDPackSpecs(specs, packed);
        // The marker goes in together with the words, as it tells that the packed table is valid.
        // Addresses 0 and 1 carry the generation and the others 0.
        B::Put<uint32_t>(block(), P::kPackedMarker, P::kPackedValid);
        for (int i = 0; i < 3; ++i)
            B::Put<uint32_t>(block(), P::kPacked + 4 * i, packed[i]);
        decode(c.words);
        EXPECT_EQ(rows(), c.records) << c.name;
    }
}

TEST_F(SVIDSession, ReaderStateFromTheSettings)
{
    struct Case
    {
        int32_t spec, fast, slow;
        int32_t rate, divider;
    };
    // The rate list depends on the generation: fast index 0 gives 100 for generation 0 but 120 for
    // generation 2. The divider depends on it too, with slow index 0 giving 4 for the one and 2
    // for the other.
    const Case cases[] = {{0, 9, 0, 480, 4}, {0, 0, 0, 100, 4}, {2, 3, 3, 480, 16}, {2, 0, 0, 120, 2},
                          {4, 1, 0, 125, 2}, {14, 0, 0, 100, 2}, {19, 0, 0, 100, 2}, {7, 8, 2, 300, 4},
                          // Outside the lists: the first entry.
                          {25, 12, 9, 100, 4}, {2, -1, 7, 120, 2}};
    for (const Case &c : cases) {
        session.SetParamBlock(nullptr);
        B::Put<int32_t>(block(), P::kSpecIndex, c.spec);
        B::Put<int32_t>(block(), P::kFastSlew, c.fast);
        B::Put<int32_t>(block(), P::kSlowSlew, c.slow);
        // The single generation reaches the reader through the table the page stores.
        const int32_t specs[16] = {c.spec & 0x1F, c.spec & 0x1F};
        uint32_t words[3];
        SVIDPackSpecs(specs, words);
        B::Put<uint32_t>(block(), P::kPackedMarker, P::kPackedValid);
        for (int i = 0; i < 3; ++i)
            B::Put<uint32_t>(block(), P::kPacked + 4 * i, words[i]);
        // A capture without words is enough here, since the reader takes these values from the
        // settings and not from the transactions.
        decode(BusWords());
        EXPECT_EQ(reader().FastSlewRate(), c.rate) << c.spec << "/" << c.fast;
        EXPECT_EQ(reader().SlowDivider(), c.divider) << c.spec << "/" << c.slow;
        // Address 9 was packed as 0, so getting the single generation back shows that single mode
        // does not look it up per address.
        EXPECT_EQ(reader().AddressSpec(9), c.spec & 0x1F) << c.spec;
    }
    // Multiple mode in the first stored form: nibbles, lowest address first, after 8 bits.
    session.SetParamBlock(nullptr);
    // The defaults leave the packed marker at 0, so the older nibble words are in force.
    // 0x000D3120 << 8 puts address 0 at bits 8 to 11 and each further address 4 bits higher: 0, 2,
    // 1, 3, 0xD.
    block()[P::kMultiple] = 1;
    B::Put<int32_t>(block(), P::kNibbles0, int32_t(0x000D3120u << 8));
    B::Put<int32_t>(block(), P::kNibbles8, int32_t(0xFF000090u));
    decode(BusWords());
    EXPECT_EQ(reader().AddressSpec(0), 0);
    EXPECT_EQ(reader().AddressSpec(1), 2);
    EXPECT_EQ(reader().AddressSpec(2), 1);
    EXPECT_EQ(reader().AddressSpec(3), 3);
    EXPECT_EQ(reader().AddressSpec(4), 0xD);
    EXPECT_EQ(reader().AddressSpec(8), 0);
    // Address 14 would start at bit 8 + 6 x 4 = 32, just past the word. The word is stored as a
    // negative number, so the shift brings in ones and the result is 15.
    EXPECT_EQ(reader().AddressSpec(14), 15);   // the sign of the word
    // A generation above 19 reads VIDs as the first one.
    Frame f{14, 0x01, 0x01, 2, 0};
    BusWords w;
    w.Send(f);
    decode(w);
    ASSERT_EQ(list.GetCount(), 1u);
    // Address 14 has generation 15, whose VID 01h is 0.20 V. The first generation gives 0.250 V
    // for the same code, which is what address 15 shows further down with generation 31.
    EXPECT_EQ(list.GetAt(0)->m_cells[2].toString(), QStringLiteral("0.20V (01h)"));
    B::Put<int32_t>(block(), P::kNibbles8, 0);
    // Setting the marker switches the reader from the nibble words to the packed ones. Address 15
    // sits in the third word, its five bits starting at bit 10.
    B::Put<uint32_t>(block(), P::kPackedMarker, P::kPackedValid);
    B::Put<uint32_t>(block(), P::kPacked + 8, 31u << 10);   // address 15: 31
    f.address = 15;
    BusWords w2;
    w2.Send(f);
    decode(w2);
    EXPECT_EQ(reader().AddressSpec(15), 31);
    EXPECT_EQ(list.GetAt(0)->m_cells[2].toString(), QStringLiteral("0.250V (01h)"));
}

TEST_F(SVIDSession, TransactionAt1024BytesIsDropped)
{
    BusWords w;
    // A single transaction of 1025 bytes goes past the limit and must leave no record. The
    // ordinary one sent after it must still decode, which shows that the dropped bytes do not
    // spill into the next transaction.
    std::vector<uint8_t> bytes(1025, 0x11);
    w.Transaction(bytes);
    w.Send({2, 0x08, 0x33, 2, 1});
    decode(w);
    EXPECT_EQ(rows(), (std::vector<std::string>{"2|16|33h|1(01h)|2|-|-|15"}));
}

// ---- Statistics ----------------------------------------------------------------------------------

TEST_F(SVIDSession, StatisticsVoltagesAndAcknowledges)
{
    // At address 0 the VID codes rise 5 mV per step from 0.250 V at 01h: 97h is 150 steps on,
    // 1.000 V, while 33h gives 0.500 V and 65h 0.750 V.
    BusWords w;
    w.Send({0, 0x01, 0x97, 2, 0});   // 0 fast 1.000 V: new address
    w.Send({0, 0x01, 0x97, 0, 0});   // 1 fast 1.000 V again, Error
    w.Send({0, 0x01, 0x33, 1, 0});   // 2 fast 0.500 V, NAK
    w.Send({0, 0x02, 0x65, 2, 0});   // 3 slow 0.750 V
    w.Send({0, 0x07, 0x10, 1, 0});   // 4 GetReg, NAK
    w.Send({0, 0x04, 0x01, 0, 0});   // 5 SetPS of a known address: nothing counted
    w.Send({0, 0x05, 0x30, 3, 0});   // 6 SetRegADR VID_MAX, Reject
    w.Send({0, 0x06, 0x97, 2, 0});   // 7 SetRegDAT of VID_MAX: a voltage, not counted
    w.Send({0xB, 0x09, 0x01, 1, 0}); // 8 SetWP of a new address: the address and its NAK only
    decode(w);
    // All nine transactions become records, including those the statistics pass over, so the
    // record numbers in the tree match the numbers in the comments above.
    ASSERT_EQ(list.GetCount(), 9u);
    const PAStatList &t = tree();
    std::vector<std::string> names;
    // Each entry reads name:id:parentId:value1, where parentId is a child count. The bus has 2
    // addresses and each address 6 commands. SetVID-fast was met 3 times with 2 voltages: 1.000V
    // twice and 0.500V once.
    for (const PAStatItem &i : t)
        names.push_back(std::string(i.szName) + ":" + std::to_string(i.id) + ":" + std::to_string(i.parentId) + ":"
                        + std::to_string(i.value1));
    EXPECT_EQ(names, (std::vector<std::string>{
                         "SVID Bus:1:2:0", "Address(00):2:6:0", "SetVID-fast(01h):3:2:3", "1.000V:3:0:2",
                         "0.500V:3:0:1", "SetVID-slow(02h):4:1:1", "0.750V:4:0:1", "SetVID-Decay(03h):5:0:0",
                         "SetRegADR(05h):7:0:1", "SetRegDAT(06h):8:0:0", "GetReg(07h):9:0:1", "Address(0B):2:6:0",
                         "SetVID-fast(01h):3:0:0", "SetVID-slow(02h):4:0:0", "SetVID-Decay(03h):5:0:0",
                         "SetRegADR(05h):7:0:0", "SetRegDAT(06h):8:0:0", "GetReg(07h):9:0:0"}));
    EXPECT_EQ(t[1].key, 0u);
    EXPECT_EQ(t[2].key, 1001u);
    EXPECT_EQ(t[3].key, 2000u);
    // The second address starts at 11: the root, the first address, its six commands and its three
    // voltages come before it.
    EXPECT_EQ(t[11].key, 11u);
    EXPECT_EQ(t[2].records, (QList<int32_t>{0, 1, 2}));
    EXPECT_EQ(t[3].records, (QList<int32_t>{0, 1}));
    EXPECT_EQ(t[10].records, (QList<int32_t>{4}));
    ASSERT_TRUE(t[1].children && t[1].children->size() == 3);
    const PAStatList &acks = *t[1].children;
    EXPECT_STREQ(acks[0].szName, "Error / NACK");
    // The sum of 3 is one Error (record 1) and two NAKs (records 2 and 4). The Error of record 5
    // is missing because SetPS of a known address counts nothing, and the Reject of record 6
    // because only codes 0 and 1 are tallied.
    EXPECT_EQ(acks[0].value1, 3);
    EXPECT_EQ(acks[0].records, (QList<int32_t>{1, 2, 4}));
    EXPECT_EQ(acks[1].value1, 1);
    EXPECT_EQ(acks[2].value1, 2);
    EXPECT_EQ(acks[2].records, (QList<int32_t>{2, 4}));
    // The NAK of record 8 counts although SetWP has no entry of its own: the first record of an
    // address is always passed to the acknowledge count.
    EXPECT_EQ((*t[11].children)[2].value1, 1);
    EXPECT_EQ((*t[11].children)[0].value1, 1);
    session.ResetDecode();
    EXPECT_EQ(tree().size(), 1);
}

// ---- Filter --------------------------------------------------------------------------------------

TEST_F(SVIDSession, FilterConditionsAsTable)
{
    BusWords w;
    w.Send({0xB, 0x07, 0x10, 2, 0});   // 0 B GetReg ACK
    w.Send({0xB, 0x01, 0x97, 1, 0});   // 1 B SetVID NAK
    w.Send({0x2, 0x07, 0x07, 2, 0});   // 2 2 GetReg ACK
    w.Send({0x2, 0x05, 0x07, 0, 0});   // 3 2 SetRegADR Error
    w.Send({0x1, 0x00, 0x07, 3, 0});   // 4 1 Extended Reject
    decode(w);
    ASSERT_EQ(list.GetCount(), 5u);
    struct Condition
    {
        int32_t address, command, ack;
    };
    struct Case
    {
        const char *name;
        uint8_t enabled, mode;
        std::vector<Condition> conditions;
        std::string passing;
    };
    // Condition values are stored one higher than the code, with 0 for any: address 12 means B,
    // command 8 means GetReg (07h), acknowledge 3 means ACK(2). The fields of one condition must
    // all match, as for {3, 0, 3}, which leaves only record 2; of several conditions one is
    // enough. Mode 1 shows the matches and mode 0 hides them. Without conditions every record
    // passes, even in show mode.
    const Case cases[] = {
        {"not enabled", 0, 1, {{12, 0, 0}}, "11111"},
        {"no conditions", 1, 1, {}, "11111"},
        {"address B, show", 1, 1, {{12, 0, 0}}, "11000"},
        {"GetReg, hide", 1, 0, {{0, 8, 0}}, "01011"},
        {"ACK(2) of address 2", 1, 1, {{3, 0, 3}}, "00100"},
        {"Error or Reject", 1, 1, {{0, 0, 1}, {0, 0, 4}}, "00011"},
        {"all any, show", 1, 1, {{0, 0, 0}}, "11111"},
        {"all any, hide", 1, 0, {{0, 0, 0}}, "00000"},
    };
    for (const Case &c : cases) {
        // Null puts the filter back to its defaults, so conditions of the previous case cannot
        // linger behind a smaller count. The first four bytes then hold the block's own size.
        ASSERT_TRUE(session.SetFilterBlock(nullptr, 0));
        uint8_t *f = filter().Block();
        EXPECT_EQ(B::Get<int32_t>(f, 0), 144);
        f[F::kActive] = c.enabled;
        f[F::kMode] = c.mode;
        B::Put<int32_t>(f, F::kCount, int32_t(c.conditions.size()));
        for (size_t i = 0; i < c.conditions.size(); ++i) {
            B::Put<int32_t>(f, F::kAddress + 4 * int(i), c.conditions[i].address);
            B::Put<int32_t>(f, F::kCommand + 4 * int(i), c.conditions[i].command);
            B::Put<int32_t>(f, F::kAck + 4 * int(i), c.conditions[i].ack);
        }
        // One digit per record in list order, so a failure shows at once which records were passed
        // or held back.
        std::string got;
        for (uint64_t r = 0; r < list.GetCount(); ++r)
            got += session.RecordPasses(list.GetAt(r), 0) ? '1' : '0';
        EXPECT_EQ(got, c.passing) << c.name;
    }
    // A stored block of another size is refused.
    std::vector<uint8_t> other(160, 0);
    B::Put<int32_t>(other.data(), 0, 160);
    EXPECT_FALSE(session.SetFilterBlock(other.data(), 0));
}

TEST_F(SVIDSession, DemoCaptureAndTriggerMark)
{
    BusWords w = svidtest::DemoCapture();
    // The trigger is on the seventh transaction, so the mark is expected at record 6. Its flags
    // are 143, which is 128 for the trigger plus the 15 that the same command carries without one.
    w.Send({3, 0x08, 0x01, 2, 0}, true);
    decode(w);
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "0|9|1.000V (97h)|0(00h)|2|-|-|2", "0|15|PROTOCOL_ID(05h)|VR12.0,IMVP7 (01h)|2|-|-|3",
                          "0|12|Light load(1)|0(00h)|2|-|-|15", "0|13|VID_MAX(30h)|0(00h)|2|-|-|3",
                          "0|15|STATUS1(10h)|1(01h)|1|-|-|3", "0|17|WP3; Slew Rate: Slow; Alert# (2Bh)|0(00h)|2|-|-|15",
                          "3|16|01h|0(00h)|2|-|-|143"}));
    EXPECT_EQ(reader().TriggerMarkCount(), 1);
    EXPECT_EQ(reader().TriggerMarkAt(0), 6u);
}

} // namespace svidmoduletest
