// The CAN / CAN FD module over a real session: its blocks (read back by a Python reader), the
// frame reader on capture words written by the test generator, the statistics tree and the
// record filter.
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/can/CANModule.h"
#include "apps/mixscope/protocol/modules/can/cCANFilter.h"
#include "apps/mixscope/protocol/modules/can/cCANParam.h"
#include "apps/mixscope/protocol/modules/can/cCANStat.h"
#include "apps/mixscope/protocol/modules/can/cPACAN_FWData.h"
#include "apps/mixscope/protocol/modules/can/tests/CANBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QMutex>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace canmoduletest {

namespace B = PAParamBlock;
namespace P = CANParamBlock;
namespace F = CANFilterBlock;
using cantest::BusWords;
using cantest::Frame;

// Prints upper-case hex without leading zeros, so the 17-bit CRC 0x0ABCD reads "ABCD" in an
// expected row. An invalid cell gives "-", which keeps "no value" apart from a value of 0.
std::string hexOf(const QVariant &v)
{
    if (!v.isValid())
        return "-";
    char t[16];
    std::snprintf(t, sizeof t, "%X", unsigned(v.toInt()));
    return t;
}

// The first byte of the cell is skipped and is not compared by any row; the rest prints as hex
// pairs. A valid cell with no data after that byte gives an empty field, while an invalid one
// gives "-": compare "0|48D|0||1234" for DLC 0 with "2|7FF|-|-|4321"-style remote rows.
std::string bytesOf(const QVariant &v)
{
    if (!v.isValid())
        return "-";
    return v.toByteArray().mid(1).toHex().toUpper().toStdString();
}

// As with the other helpers, "-" means the cell is invalid and an empty field means a valid but
// empty text.
std::string textOf(const QVariant &v) { return v.isValid() ? v.toString().toStdString() : "-"; }

// kind|id|length|data|crc|ack|error|information|status
std::string rowOf(const PAReportRecord &r)
{
    // The last field is the record's flag byte as a decimal number. In the tables below it is 15
    // for a frame read whole without an error, and 0 for a frame that was cut short or carries an
    // error code.
    return textOf(r.m_cells[0]) + "|" + hexOf(r.m_cells[1]) + "|" + textOf(r.m_cells[2]) + "|" + bytesOf(r.m_cells[3])
           + "|" + hexOf(r.m_cells[4]) + "|" + (r.m_cells[5].isValid() ? (r.m_cells[5].toBool() ? "1" : "0") : "-")
           + "|" + textOf(r.m_cells[6]) + "|" + textOf(r.m_cells[7]) + "|" + std::to_string(int(r.m_u8Flags));
}

// One line per node: its depth, key, sub-entries, name, both counts and the record numbers.
void dumpTree(const PAStatList &list, int depth, std::vector<std::string> &out)
{
    // Walks depth first, so a node's children follow it directly and the order of the list is part
    // of what is compared. The line ">291|0|ID(123)|1|2|0," is a node at depth 1 with key 291
    // (0x123), counts 1 and 2, and record 0.
    for (const PAStatItem &n : list) {
        std::string line = std::string(size_t(depth), '>') + std::to_string(n.key) + "|" + std::to_string(n.parentId)
                           + "|" + n.szName + "|" + std::to_string(n.value1) + "|" + std::to_string(n.value2) + "|";
        for (int32_t r : n.records)
            line += std::to_string(r) + ",";
        out.push_back(line);
        // Leaves have no child list, so the pointer is tested before the recursion.
        if (n.children)
            dumpTree(*n.children, depth + 1, out);
    }
}

// Adds CAN's row and tree formats to the shared session fixture. rows() and tree() read the state
// left by the last decode(), so decode() has to come first.
struct CANSession : patest::ModuleSessionFixture<P::kProtocolId, &CANModuleOps, cCANParam, cCANFilter>
{
    void decode(const BusWords &w) { decodeAlone(w); }
    std::vector<std::string> rows() { return rowsBy(rowOf); }
    std::vector<std::string> tree()
    {
        std::vector<std::string> out;
        dumpTree(*session.GetStatData(0), 0, out);
        return out;
    }
};

// ---- Entry -----------------------------------------------------------------------------------

TEST_F(CANSession, EntryColumnsAndRecordTypeNames)
{
    ASSERT_NE(session.m_pColumns, nullptr);
    EXPECT_EQ(session.m_pColumns->Count(), 9);
    // Each entry is a column index. The order is compared as a whole, so moving or adding a column
    // in the module means changing this list too.
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{5, 0, 1, 2, 3, 4}));
    const char *names[] = {"Data", "Data(Ext)", "Remote", "Remote(Ext)", "Overload", "Error", "", ""};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(session.GetRecordTypeName(i), QString::fromLatin1(names[i])) << i;
    // Type numbers outside the table, like the unused 6 and 7 above, give an empty name.
    EXPECT_EQ(session.GetRecordTypeName(-1), QString());
    EXPECT_EQ(B::Get<uint32_t>(session.GetParamData(), B::kProtocolId), P::kProtocolId);
}

// ---- Blocks ----------------------------------------------------------------------------------

struct BlockCase
{
    // One change to the default parameters and the values the Python reader must print for it.
    // Only the names listed are compared, so a case can state just what its change affects. The
    // setup is a plain function pointer, so its lambda cannot capture anything.
    const char *name;
    void (*setup)(cCANParam &);
    std::map<std::string, long long> expected;
};

// Both blocks are built from the same parameters, written to files and read back by the script, so
// the layout is checked by a reader separate from the C++ code that wrote it.
TEST_F(CANSession, FirmwareBlockAndDecodeSetupReadByPython)
{
    // The timing values are divisions of the 100 MHz default rate: 100000000 / 500000 = 200
    // samples per bit, and 80% of that is 160. With FD at 2000 kbit/s the data phase has 100000000
    // / 2000000 = 50 samples, and its point is at 25. The "code" values add up from 37: 128 more
    // with FD, 256 more with the ISO CRC off (0x125), and with FD 1 << 10 for 1000 kbit/s or 3 <<
    // 10 for 2000.
    const BlockCase cases[] = {
        {"defaults", [](cCANParam &) {},
         {{"fw_length", 678}, {"fw_head_sum", 0}, {"channel", 0}, {"shift", 32}, {"const127", 127}, {"s", 200},
          {"s_point", 160}, {"phase_bits", 200}, {"phase_point", 160}, {"iso", 0x40}, {"fw_other_sum", 0},
          {"setup_length", 390}, {"setup_first", 1}, {"kbps", 500}, {"w5", 0x76543210}, {"w9", 0x00ECBA98},
          {"sample_point", 80}, {"mode", 1}, {"code", 37}, {"line", 0}, {"inputs", 1}, {"setup_other_sum", 0}}},
        {"FD 2000 kbit/s",
         [](cCANParam &p) {
             p.SetFdEnabled(true);
             p.SetDataRate(2000);
         },
         {{"s", 200}, {"s_point", 160}, {"phase_bits", 50}, {"phase_point", 25}, {"code", (3 << 10) | 165}}},
        {"ISO CRC off", [](cCANParam &p) { p.SetIsoCrc(false); }, {{"iso", 0}, {"code", 0x125}}},
        {"FD 1000 kbit/s", [](cCANParam &p) { p.SetFdEnabled(true); }, {{"code", 1189}, {"phase_bits", 100}}},
        {"channel 7 and sample point 75",
         [](cCANParam &p) {
             B::Put<int32_t>(p.Block(), P::kChannel, 7);
             p.SetSamplePoint(75);
         },
         {{"channel", 7}, {"s_point", 150}, {"line", 7}, {"sample_point", 75}}},
        {"CAN port", [](cCANParam &p) { p.Block()[P::kPort] = 1; }, {{"port_word", 0x8000}, {"line", 11}}},
        // A stored block with a rate the engine cannot divide gives no samples per bit.
        {"sample rate 0", [](cCANParam &p) { B::Put<uint64_t>(p.Block(), B::kSampleRate, 0); },
         {{"s", 0}, {"s_point", 0}, {"phase_bits", 0}}},
        {"sample rate 400 MHz", [](cCANParam &p) { B::Put<uint64_t>(p.Block(), B::kSampleRate, 400000000); },
         {{"s", 0}, {"phase_point", 0}}},
        {"bit rate and data rate 0",
         [](cCANParam &p) {
             // With both rates at 0 there is nothing to divide by, so the samples per bit must
             // come out as 0 instead of the call failing.
             p.SetBitRate(0);
             p.SetDataRate(0);
             p.SetFdEnabled(true);
         },
         {{"s", 0}, {"phase_bits", 0}, {"kbps", 0}}},
    };
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A null block restores the defaults, so no case inherits the changes of the one before
        // it.
        ASSERT_TRUE(session.SetParamBlock(nullptr));
        c.setup(param());
        // The pointer goes in aimed at this mode word and comes back aimed at a new buffer, so the
        // one argument serves as input and output.
        uint32_t mode = 0x12349878;
        uint8_t *fw = reinterpret_cast<uint8_t *>(&mode);
        ASSERT_EQ(session.GetFwConfig(&fw), 678);
        // Must hold before the delete[] below: if the pointer still aimed at the local word, the
        // delete would be undefined behaviour.
        ASSERT_NE(fw, reinterpret_cast<uint8_t *>(&mode));
        // QByteArray copies the bytes here, which is why the buffer can be released on the next
        // line. The caller owns that buffer.
        QByteArray fwBytes(reinterpret_cast<const char *>(fw), 678);
        delete[] fw;
        // The filler is not zero, so a byte that GetHwConfig leaves unwritten does not pass for a
        // written 0.
        QByteArray setup(390, '\xEE');
        char tag[4] = {};
        ASSERT_EQ(session.GetHwConfig(reinterpret_cast<uint8_t *>(setup.data()), 390, tag, 0), 1);
        EXPECT_STREQ(tag, "CAN");
        const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
            QStringLiteral("apps/mixscope/protocol/modules/can/tests/can_blocks.py"),
            {{QStringLiteral("fw.bin"), fwBytes}, {QStringLiteral("setup.bin"), setup}});
        ASSERT_TRUE(run.ok()) << run.err.toStdString();
        const auto got = jxtest::NameValueLines<long long>(run.out);
        for (const auto &kv : c.expected) {
            // Checked first because at() throws on a missing name; this way the failure names the
            // value the script did not print.
            ASSERT_TRUE(got.count(kv.first)) << kv.first;
            EXPECT_EQ(got.at(kv.first), kv.second) << kv.first;
        }
    }
}

// Covers the refusals: a setup buffer one byte short of 390, a null buffer and tag, and a stored
// parameter block whose size field is not the expected one.
TEST_F(CANSession, HwConfigShortBufferAndLongerStoredBlock)
{
    std::vector<uint8_t> buffer(389, 0xEE);
    char tag[4] = {};
    EXPECT_EQ(session.GetHwConfig(buffer.data(), 389, tag, 0), 0);
    EXPECT_EQ(buffer, std::vector<uint8_t>(389, 0xEE)) << "nothing is copied";
    EXPECT_STREQ(tag, "CAN") << "the tag is written whatever the buffer";
    EXPECT_EQ(session.GetHwConfig(nullptr, 0, nullptr, 0), 0);

    // 77 differs from the default 80 and from the 60 put in the refused block, so the check after
    // the refusal tells "kept" apart from both "reset" and "taken".
    param().SetSamplePoint(77);
    std::vector<uint8_t> longer(P::kSize + 4, 0);
    std::memcpy(longer.data(), param().Block(), P::kSize);
    // The vector really has the four extra bytes its size field claims, so a read of the whole
    // claimed size would stay inside it.
    B::Put<int32_t>(longer.data(), B::kSize, P::kSize + 4);
    B::Put<int32_t>(longer.data(), P::kSamplePoint, 60);
    EXPECT_FALSE(session.SetParamBlock(longer.data()));
    EXPECT_EQ(param().SamplePoint(), 77) << "the current block is kept";

    // Edits a copy, so the 72 can reach the session only through SetParamBlock.
    std::vector<uint8_t> same(param().Block(), param().Block() + P::kSize);
    B::Put<int32_t>(same.data(), P::kSamplePoint, 72);
    EXPECT_TRUE(session.SetParamBlock(same.data()));
    EXPECT_EQ(param().SamplePoint(), 72);
    // A null block is accepted and brings back the defaults checked below, replacing the 72 just
    // stored.
    ASSERT_TRUE(session.SetParamBlock(nullptr));
    EXPECT_EQ(param().SamplePoint(), 80);
    EXPECT_EQ(param().SampleRate(), 100000000u);
    EXPECT_EQ(param().BitRate(), 500000u);
    EXPECT_EQ(B::Get<uint16_t>(param().Block(), P::kThreshold), 1900);
    EXPECT_EQ(param().Block()[B::kLaSideCapture], 1);
    EXPECT_EQ(param().Block()[P::kHeaderFlags] & 0x0F, 1);
    EXPECT_EQ(B::Get<uint64_t>(param().Block(), B::kChannelMask), ~uint64_t(0));
}

// ---- Reader and statistics ---------------------------------------------------------------------

Frame base(uint32_t id, int dlc, uint32_t crc = 0x1234)
{
    // No data bytes are set here. The generator then fills the length with A0, A1, A2 and so on,
    // which is the pattern seen in the expected rows.
    Frame f;
    f.id = id;
    f.dlc = dlc;
    f.crc = crc;
    return f;
}

// The default CRC differs from that of base(), so a row shows which of the two frames it came
// from.
Frame ext(uint32_t id, int dlc, uint32_t crc = 0x4321)
{
    Frame f = base(id, dlc, crc);
    f.extended = true;
    return f;
}

// The CRC has no default because its width depends on the length: 17 bits up to 16 data bytes, 21
// bits above that.
Frame fdFrame(uint32_t id, int dlc, uint32_t crc, int stuff, bool extended = false)
{
    Frame f = base(id, dlc, crc);
    f.fd = true;
    f.stuffCount = stuff;
    f.extended = extended;
    return f;
}

// isoCrc is what the reader is told to expect, while Frame::isoCrc decides whether the stuff-count
// byte is written. The two have to agree within a case, or the CRC is read one byte off.
struct DecodeCase
{
    const char *name;
    std::vector<Frame> frames;
    bool isoCrc;
    std::vector<std::string> rows;
    std::vector<std::string> tree;   // empty: not compared
};

// These rows stand in each compared tree, even when no frame had an error; their second count
// stays -1.
const std::vector<std::string> kErrorGroup = {"8|7|Error State|0|-1|", "9|0|Stuffing|0|-1|",
                                              "10|0|Error Flag|0|-1|", "11|0|SRR|0|-1|",
                                              "12|0|Delimiter|0|-1|", "13|0|CRC|0|-1|",
                                              "14|0|ACK|0|-1|",       "15|0|EOF|0|-1|"};

// Builds the expected tree: the root, then the error rows, then the rows of the frame kinds seen.
// A kind has no rows until such a frame is counted, so a capture with only an overload frame lists
// no "Data Frames".
std::vector<std::string> withRoot(int subEntries, std::vector<std::string> rest, std::vector<std::string> errors = kErrorGroup)
{
    std::vector<std::string> out = {"0|" + std::to_string(subEntries) + "|CAN Bus|-1|-1|"};
    out.insert(out.end(), errors.begin(), errors.end());
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

std::vector<DecodeCase> decodeCases()
{
    std::vector<DecodeCase> c;
    {
        Frame f = base(0x123, 2);
        f.data = {0x11, 0x22};
        f.crc = 0x1A2B;
        c.push_back({"one base data frame", {f}, true, {"0|123|2|1122|1A2B|1|||15"},
                     withRoot(10, {"6|2|Data Frames|1|2|0,", "0|0|Base Format|1|2|0,", ">291|0|ID(123)|1|2|0,",
                                   "1|0|Extend Format|0|0|"})});
    }
    {
        // b0 = 0x12, b1 = 0x34: identifier 0x48D.
        Frame f = base(0x48D, 0);
        c.push_back({"identifier from b0 and b1, DLC 0", {f}, true, {"0|48D|0||1234|1|||15"}, {}});
    }
    {
        // The group rows add up both frames (2 frames, 1 + 3 = 4 bytes), while each identifier has
        // its own counts and record list.
        Frame a = base(0x100, 1), b = base(0x200, 3);
        a.data = {1};
        b.data = {1, 2, 3};
        c.push_back({"a second identifier counts from zero", {a, b}, true,
                     {"0|100|1|01|1234|1|||15", "0|200|3|010203|1234|1|||15"},
                     withRoot(10, {"6|2|Data Frames|2|4|0,1,", "0|0|Base Format|2|4|0,1,", ">256|0|ID(100)|1|1|0,",
                                   ">512|0|ID(200)|1|3|1,", "1|0|Extend Format|0|0|"})});
    }
    {
        // A remote frame carries no data, so its length and data cells stay invalid even though
        // the DLC is 4. In the tree its identifier rows have -1 as byte count and the group rows
        // have 0.
        Frame r = base(0x7FF, 4);
        r.remote = true;
        Frame re = ext(0x1FFFFFFF, 2);
        re.remote = true;
        c.push_back({"remote frames", {r, re}, true, {"2|7FF|-|-|1234|1|||15", "3|1FFFFFFF|-|-|4321|1|||15"},
                     withRoot(10, {"7|2|Remote Frames|2|0|0,1,", "2|0|Base Format|1|0|0,", ">2047|0|ID(7FF)|1|-1|0,",
                                   "3|0|Extend Format|1|0|1,", ">536870911|0|ID(1FFFFFFF)|1|-1|1,"})});
    }
    c.push_back({"extended data frame DLC 8", {ext(0x1ABCDE12, 8)}, true, {"1|1ABCDE12|8|A0A1A2A3A4A5A6A7|4321|1|||15"}, {}});
    // In a classic frame the length code is taken as the byte count itself, also above 8. In an FD
    // frame code 12 would mean 24 bytes.
    c.push_back({"classic DLC 12 takes 12 bytes", {base(0x10, 12)}, true,
                 {"0|10|12|A0A1A2A3A4A5A6A7A8A9AAAB|1234|1|||15"}, {}});
    c.push_back({"classic DLC 15", {base(0x10, 15)}, true, {"0|10|15|A0A1A2A3A4A5A6A7A8A9AAABACADAE|1234|1|||15"}, {}});
    c.push_back({"FD DLC 9: 12 bytes, 17-bit CRC, ISO stuff count", {fdFrame(0x55, 9, 0x1ABCD, 5)}, true,
                 {"0|55|12|A0A1A2A3A4A5A6A7A8A9AAAB|1ABCD|1||SC:5|15"}, {}});
    // 16 bytes is the longest data field with the 17-bit CRC. The value has all 17 bits set, so a
    // lost top bit would show.
    c.push_back({"FD DLC 10: 16 bytes, still the 17-bit CRC", {fdFrame(0x55, 10, 0x1FFFF, 2)}, true,
                 {"0|55|16|A0A1A2A3A4A5A6A7A8A9AAABACADAEAF|1FFFF|1||SC:2|15"}, {}});
    // Past 16 bytes the CRC has 21 bits, and again all of them are set to show a cut.
    c.push_back({"FD DLC 13: 32 bytes, 21-bit CRC", {fdFrame(0x55, 13, 0x1FFFFF, 3)}, true,
                 {"0|55|32|" + std::string("A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3B4B5B6B7B8B9BABBBCBDBEBF") + "|1FFFFF|1||SC:3|15"},
                 {}});
    c.push_back({"FD DLC 15 extended: 64 bytes", {fdFrame(0x1000, 15, 0x12345, 0, true)}, true,
                 {"1|1000|64|" + [] {
                      // Builds the generator's pattern for 64 bytes, A0 to DF.
                      std::string s;
                      char t[4];
                      for (int i = 0; i < 64; ++i) {
                          std::snprintf(t, sizeof t, "%02X", unsigned(0xA0 + i) & 0xFF);
                          s += t;
                      }
                      return s;
                  }() + "|12345|1||SC:0|15"},
                 {}});
    {
        // No stuff-count byte is written and the reader is told so. The information field then
        // stays empty, where an ISO frame with count 0 shows "SC:0".
        Frame f = fdFrame(0x66, 8, 0x15555, 0);
        f.isoCrc = false;
        c.push_back({"FD non-ISO: CRC right after the data, no information", {f}, false,
                     {"0|66|8|A0A1A2A3A4A5A6A7|15555|1|||15"}, {}});
    }
    {
        Frame f = fdFrame(0x66, 0, 0x0ABCD, 7);
        c.push_back({"FD DLC 0", {f}, true, {"0|66|0||ABCD|1||SC:7|15"}, {}});
    }
    {
        // The frame is still decoded in full and counted as a data frame; the error only adds its
        // text, clears the flags to 0 and raises "Error State" and "CRC" to 1 with record 0.
        Frame f = base(0x42, 1);
        f.errorAt = 5;
        f.errorCode = 5;
        c.push_back({"error texts: the first of a frame stands", {f}, true, {"0|42|1|A0|1234|1|CRC||0"},
                     withRoot(10, {"6|2|Data Frames|1|1|0,", "0|0|Base Format|1|1|0,", ">66|0|ID(42)|1|1|0,",
                                   "1|0|Extend Format|0|0|"},
                              {"8|7|Error State|1|-1|0,", "9|0|Stuffing|0|-1|", "10|0|Error Flag|0|-1|",
                               "11|0|SRR|0|-1|", "12|0|Delimiter|0|-1|", "13|0|CRC|1|-1|0,", "14|0|ACK|0|-1|",
                               "15|0|EOF|0|-1|"})});
    }
    // One frame for each code from 1 to 7, with the code as index into the texts; entry 0 only
    // fills the place of "no error".
    for (int code = 1; code <= 7; ++code) {
        Frame f = base(0x42, 0);
        f.errorAt = 3;
        f.errorCode = code;
        static const char *texts[] = {"", "Stuffing", "Error Flag", "SRR", "Delimiter", "CRC", "ACK", "EOF"};
        c.push_back({"error code", {f}, true, {std::string("0|42|0||1234|1|") + texts[code] + "||0"}, {}});
    }
    {
        // A second error code in the same frame keeps the first text.
        Frame f = base(0x42, 0);
        f.errorAt = 1;
        f.errorCode = 2;
        c.push_back({"error code 2 at b1", {f}, true, {"0|42|0||1234|1|Error Flag||0"}, {}});
    }
    {
        // Code 8 on the first word turns the whole frame into an overload record: the other cells
        // stay invalid, and the words after it add neither a second record nor a data frame to the
        // counts. Code 9 does the same for an error frame.
        Frame o = base(0, 2);
        o.errorAt = 0;
        o.errorCode = 8;
        c.push_back({"overload frame counted once", {o}, true, {"4|-|-|-|-|-|-|-|0"},
                     withRoot(10, {"4|0|Overload Frames|1|0|0,"})});
        Frame e = base(0, 3);
        e.errorAt = 0;
        e.errorCode = 9;
        c.push_back({"error frame", {e}, true, {"5|-|-|-|-|-|-|-|0"}, withRoot(10, {"5|0|Error Frames|1|0|0,"})});
    }
    {
        // The length was read before the cut, so it shows 4, but the data is incomplete and stays
        // "-". With no end mark, only the start mark of the next frame closes this one.
        Frame open = base(0x111, 4);
        open.cutAfter = 6;
        open.end = false;
        Frame next = base(0x222, 0);
        c.push_back({"a start mark inside an open frame emits it", {open, next}, true,
                     {"0|111|4|-|-|-|-|-|0", "0|222|0||1234|1|||15"}, {}});
        Frame cut = base(0x333, 4);
        cut.cutAfter = 1;
        c.push_back({"cut before b1: no identifier", {cut}, true, {"0|-|-|-|-|-|-|-|0"}, {}});
        // Although the frame is extended, its row has kind 0 and no identifier: three bytes are
        // too few to complete the 29 bits.
        Frame cutExt = ext(0x1ABCDE12, 4);
        cutExt.cutAfter = 3;
        c.push_back({"extended cut before its identifier is complete", {cutExt}, true, {"0|-|-|-|-|-|-|-|0"}, {}});
    }
    return c;
}

TEST_F(CANSession, DecodeTable)
{
    for (const DecodeCase &c : decodeCases()) {
        SCOPED_TRACE(c.name);
        // Set for each case, since all cases share one session and the non-ISO case would
        // otherwise affect those after it.
        param().SetIsoCrc(c.isoCrc);
        BusWords w;
        for (const Frame &f : c.frames)
            w.Add(f);
        decode(w);
        EXPECT_EQ(rows(), c.rows);
        if (!c.tree.empty()) {
            EXPECT_EQ(tree(), c.tree);
        }
    }
}

TEST_F(CANSession, FrameTimeIsTheStartMarksTime)
{
    BusWords w;
    w.Word(CANWord::Byte(1));   // before any start mark: ignored
    w.Add(base(0x10, 0));
    decode(w);
    // The word ahead of the start mark makes no record of its own and does not disturb the frame
    // after it.
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(rows()[0], "0|10|0||1234|1|||15");
    EXPECT_GT(list.GetAt(0)->m_u64Time, 0u);
}

TEST_F(CANSession, AFrameOfMoreThan1024BytesIsDropped)
{
    BusWords w;
    // The start word and the 1024 words of the loop make 1025 bytes, one over the limit. The end
    // mark is on the last one, so the frame is dropped for its length and not for a missing end.
    w.Word(CANWord::Byte(0x04) | CANWord::kStart);
    for (int i = 1; i < 1025; ++i)
        w.Word(CANWord::Byte(uint8_t(i)) | (i == 1024 ? CANWord::kEnd : 0u));
    w.Add(base(0x10, 0));
    decode(w);
    EXPECT_EQ(rows(), (std::vector<std::string>{"0|10|0||1234|1|||15"})) << "only the frame after it";
}

// A Frame holds a single errorAt, so two codes in one frame need the words written by hand:
// Stuffing on word 2 and ACK on word 5.
TEST_F(CANSession, ASecondErrorCodeKeepsTheFirstText)
{
    const std::vector<uint8_t> bytes = cantest::FrameBytes(base(0x43, 1));
    BusWords w;
    for (size_t i = 0; i < bytes.size(); ++i) {
        uint32_t word = CANWord::Byte(bytes[i]) | (i == 0 ? CANWord::kStart : 0u)
                        | (i + 1 == bytes.size() ? CANWord::kEnd : 0u);
        if (i == 2)
            word |= CANWord::Error(1);
        if (i == 5)
            word |= CANWord::Error(6);
        w.Word(word);
    }
    decode(w);
    EXPECT_EQ(rows(), (std::vector<std::string>{"0|43|1|A0|1234|1|Stuffing||0"}));
    const std::vector<std::string> t = tree();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[1], "8|7|Error State|1|-1|0,") << "only the first error state is counted";
    EXPECT_EQ(t[2], "9|0|Stuffing|1|-1|0,");
}

// ---- Filter ----------------------------------------------------------------------------------

struct FilterCase
{
    // The setup writes straight into a filter block that was just reset, and passes holds one
    // value for each of the seven records, in capture order.
    const char *name;
    void (*setup)(uint8_t *);
    std::vector<bool> passes;   // per record of the filter capture
};

TEST_F(CANSession, FilterTable)
{
    // Records: Data 0x0FF, Data 0x100, Data 0x1FF, Data(Ext) 0x150, Remote 0x180, Overload, an error frame.
    BusWords w;
    w.Add(base(0x0FF, 1)).Add(base(0x100, 2)).Add(base(0x1FF, 8)).Add(ext(0x150, 3));
    Frame r = base(0x180, 2);
    r.remote = true;
    w.Add(r);
    Frame o = base(0, 2);
    o.errorAt = 0;
    o.errorCode = 8;
    w.Add(o);
    // This is a base data frame (kind 0) with an ACK error, not a record of the "Error" kind. It
    // therefore has an identifier and a length of 0, and the identifier, format and length filters
    // act on it too.
    Frame e = base(0x120, 0);
    e.errorAt = 3;
    e.errorCode = 6;
    w.Add(e);
    decode(w);
    ASSERT_EQ(list.GetCount(), 7u);

    // An active range hides the records inside it, both ends included: 0x100 and 0x1FF are hidden,
    // 0x0FF passes. With Not it hides those outside. The overload record has no identifier, so it
    // passes the plain range and is hidden by Not; the length filter treats it and the remote
    // frame as length 0. The second identifier range is one byte further in the flags and four
    // bytes further in the 32-bit limits.
    const FilterCase cases[] = {
        {"off", [](uint8_t *) {}, {1, 1, 1, 1, 1, 1, 1}},
        {"100..1FF hidden", [](uint8_t *b) {
             b[F::kEnabled] = 1;
             b[F::kIdActive] = 1;
             B::Put<int32_t>(b, F::kIdLow, 0x100);
             B::Put<int32_t>(b, F::kIdHigh, 0x1FF);
         }, {1, 0, 0, 0, 0, 1, 0}},
        {"Not 100..1FF shows only them", [](uint8_t *b) {
             b[F::kEnabled] = 1;
             b[F::kIdActive + 1] = 1;
             b[F::kIdNot + 1] = 1;
             B::Put<int32_t>(b, F::kIdLow + 4, 0x100);
             B::Put<int32_t>(b, F::kIdHigh + 4, 0x1FF);
         }, {0, 1, 1, 1, 1, 0, 1}},
        {"Base Format hides Data and Remote", [](uint8_t *b) {
             b[F::kEnabled] = 1;
             B::Put<int32_t>(b, F::kFormatMask, 1);
         }, {0, 0, 0, 1, 0, 1, 0}},
        {"Extend Format", [](uint8_t *b) {
             b[F::kEnabled] = 1;
             B::Put<int32_t>(b, F::kFormatMask, 2);
         }, {1, 1, 1, 0, 1, 1, 1}},
        {"length 0..0 hides remote frames too", [](uint8_t *b) {
             b[F::kEnabled] = 1;
             b[F::kLenActive] = 1;
         }, {1, 1, 1, 1, 0, 0, 0}},
        {"Not length 1..2", [](uint8_t *b) {
             b[F::kEnabled] = 1;
             b[F::kLenActive] = 1;
             b[F::kLenNot] = 1;
             B::Put<int32_t>(b, F::kLenLow, 1);
             B::Put<int32_t>(b, F::kLenHigh, 2);
         }, {1, 1, 0, 0, 0, 0, 0}},
        {"errors hidden", [](uint8_t *b) {
             b[F::kEnabled] = 1;
             b[F::kHideErrors] = 1;
         }, {1, 1, 1, 1, 1, 1, 0}},
    };
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A null block resets the filter to its disabled state, so each case starts from the same
        // block.
        ASSERT_TRUE(session.SetFilterBlock(nullptr, 0));
        EXPECT_FALSE(filter().IsEnabled());
        c.setup(filter().Block());
        // Called after the block is edited and before the first record is tested; keep that order
        // when adding cases.
        session.PrepareFilter(0);
        std::vector<bool> got;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            got.push_back(session.RecordPasses(list.GetAt(i), 0));
        EXPECT_EQ(got, c.passes);
    }
}

TEST_F(CANSession, StoredFilterBlockOfAnotherSizeIsRefused)
{
    // Marks the current block, so the refusal and the later replacement can both be seen in this
    // one byte.
    filter().Block()[F::kHideErrors] = 1;
    uint8_t stored[88] = {};
    // The block starts with its own size. 88 is refused although the array is that long, and 84 is
    // accepted.
    B::Put<int32_t>(stored, 0, 88);
    EXPECT_FALSE(session.SetFilterBlock(stored, 0));
    EXPECT_EQ(filter().Block()[F::kHideErrors], 1) << "the current block stays";
    B::Put<int32_t>(stored, 0, 84);
    stored[F::kLenActive] = 1;
    EXPECT_TRUE(session.SetFilterBlock(stored, 0));
    // The accepted block replaces the whole current one, so the mark set at the start is gone.
    EXPECT_EQ(filter().Block()[F::kHideErrors], 0);
    EXPECT_EQ(filter().Block()[F::kLenActive], 1);
    uint8_t out[84];
    // One byte too few copies nothing and returns 0; the exact size returns the number of bytes,
    // 84.
    EXPECT_EQ(session.GetFilterBlock(out, 83, 0), 0);
    EXPECT_EQ(session.GetFilterBlock(out, 84, 0), 84);
}

} // namespace canmoduletest
