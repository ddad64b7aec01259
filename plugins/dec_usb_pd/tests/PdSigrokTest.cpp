// The same generated captures through the plug-in and through sigrok-cli's usb_power_delivery:
// ordered sets, headers, data objects, CRC good or bad, EOP, Hard Reset, and the starts of the
// preamble and the ordered set within one bit.
#include "plugins/dec_usb_pd/tests/PdSignal.h"

#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Both decoders get the capture at this rate, so their sample positions can be compared directly.
constexpr uint64_t kRate = 50000000;

// One packet as either decoder reports it.
struct Seen {
    // Stays -1 if the decoder never reported the field, which keeps a missing start apart from
    // sample 0.
    int64_t preamble = -1, orderedSet = -1;
    QString kind;             // SOP, SOP', SOP'', ..., HRST
    int header = -1;
    std::vector<uint32_t> objects;
    bool badCrc = false;
    bool eop = false;
    std::vector<uint8_t> extendedBytes; // ours: extended header and chunk bytes, for packing into words
};

// Indexed by the low three bits of the plug-in's ordered-set code, so the order must follow its
// numbering; 5 is the Hard Reset.
const char *const kNames[] = {"SOP", "SOP'", "SOP''", "SOP'-Debug", "SOP''-Debug", "HRST", "CRST"};

// Rebuilds packets from the plug-in's records, where first is the code and second the sample
// position. A preamble record opens a new packet and later records fill it in. The tag bits are
// tested from the highest down, because lower bits may belong to a value or a sub-flag.
std::vector<Seen> ours(const std::vector<Record> &r)
{
    std::vector<Seen> out;
    for (size_t i = 0; i < r.size(); ++i) {
        const uint32_t c = r[i].first;
        if (c & 0x20000000) {
            out.push_back({});
            out.back().preamble = r[i].second;
            continue;
        }
        // Whatever comes ahead of the first preamble, such as an idle record, has no packet to
        // belong to.
        if (out.empty())
            continue;
        Seen &s = out.back();
        if (c & 0x10000000) {
            s.orderedSet = r[i].second;
            s.kind = kNames[c & 7];
        } else if (c & 0x08000000) {
            s.header = int(c & 0xFFFF);
        } else if ((c & 0x04010000) == 0x04010000) {
            // Bit 16 marks the upper half of an object, and the record just before it holds the
            // lower half. A lower half on its own matches none of these branches and is picked up
            // here through r[i - 1].
            s.objects.push_back(((c & 0xFFFF) << 16) | (r[i - 1].first & 0xFFFF));
        } else if (c & 0x00800000) {
            s.badCrc = true;
        } else if (c & 0x00400000) {
            // Low byte first, as on the wire, so 8007 is stored as 07 80.
            s.extendedBytes = {uint8_t(c), uint8_t(c >> 8)};
        } else if (c & 0x00200000) {
            // Padding codes carry this bit as well, so the padding lands in the words just as
            // sigrok shows it.
            s.extendedBytes.push_back(uint8_t(c));
        } else if (c & 0x01000000) {
            // The words can be packed once the EOP shows that all bytes are in. For the Status
            // message, 07 80 1E 0A becomes 0A1E8007, and its twelve bytes make three words. Other
            // messages have no such bytes and skip the loop.
            s.eop = true;
            // sigrok reads no extended header: it shows an extended message's bytes as data objects.
            for (size_t b = 0; b + 3 < s.extendedBytes.size(); b += 4)
                s.objects.push_back(uint32_t(s.extendedBytes[b]) | uint32_t(s.extendedBytes[b + 1]) << 8 |
                                    uint32_t(s.extendedBytes[b + 2]) << 16 | uint32_t(s.extendedBytes[b + 3]) << 24);
        }
    }
    return out;
}

std::vector<Seen> theirs(const SigrokResult &result)
{
    std::vector<Seen> out;
    // The patterns are anchored, so a longer annotation that merely contains such text is not
    // taken for the field.
    const QRegularExpression sop("^(SOP'?'?(-Debug)?)$"), header("^H:([0-9a-fA-F]{4})$"),
        object("^\\[(\\d+)\\]([0-9a-fA-F]{8})$");
    for (const SigrokAnnotation &a : result.annotations) {
        if (a.text == "Preamble") {
            out.push_back({});
            out.back().preamble = a.start;
            continue;
        }
        if (out.empty())
            continue;
        Seen &s = out.back();
        if (a.text.startsWith("SYNC-") || a.text.startsWith("RST-")) {
            // The K-codes are annotated one by one; the first of them gives the start of the
            // ordered set.
            if (s.orderedSet < 0)
                s.orderedSet = a.start;
        } else if (sop.match(a.text).hasMatch()) {
            s.kind = a.text;
        } else if (a.text.contains("HRST") || a.text.contains("Hard Reset")) {
            s.kind = "HRST";
        } else if (const auto m = header.match(a.text); m.hasMatch()) {
            s.header = m.captured(1).toInt(nullptr, 16);
        } else if (const auto m = object.match(a.text); m.hasMatch()) {
            s.objects.push_back(m.captured(2).toUInt(nullptr, 16));
        } else if (a.text.startsWith("Bad CRC")) {
            s.badCrc = true;
        } else if (a.text == "EOP") {
            s.eop = true;
        }
    }
    return out;
}

class PdSigrokTest : public PluginHostFixture
{
protected:
    PdSigrokTest() : PluginHostFixture("dec_usb_pd", kRate) {}
};

} // namespace

TEST_F(PdSigrokTest, PacketsAgreeWithSigrok)
{
    // The comparison needs the external program, so nothing is generated before this check.
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    // Edges move by up to 2% of a bit either way; the fixed seed makes each run produce the same
    // capture.
    PdSignal s(kRate, 300000.0, 0.04, 7);
    s.Quiet(100);
    std::vector<PdPacket> packets;
    auto add = [&](uint16_t header, std::vector<uint32_t> objects, int line = 0) {
        PdPacket p;
        p.header = header;
        p.objects = std::move(objects);
        p.line = line;
        packets.push_back(p);
        // The pointer is good until the next add, which may move the vector's storage, so it is
        // used at once.
        return &packets.back();
    };
    add(0x1161, {0x0A019096});
    add(0x0041, {}, 1);
    add(0x2182, {0x0801912C, 0x0002D0C8});
    add(0x1042, {0x13019096}, 0)->badCrc = true;
    add(0x01C1, {}, 1); // SOP'
    std::copy_n((const uint8_t[]){24, 24, 6, 6}, 4, packets.back().kcodes);
    add(0x416F, {0xFF008041, 0x08001234, 0x0000ABCD, 0x56780102}); // Discover Identity
    add(0x216F, {0xFF018050, 0x00000185}, 1);                      // DisplayPort Status Update
    add(0xB082, {}); // a chunked extended Status message of 7 bytes
    packets.back().hasExtendedHeader = true;
    packets.back().extendedHeader = 0x8007;
    packets.back().bytes = {30, 0x0A, 0x21, 0x1A, 0x04, 0x22, 0x0A, 0, 0, 0};
    // The zero header is neither sent nor compared, since the packet is a reset.
    add(0, {});
    packets.back().reset = true;
    std::copy_n((const uint8_t[]){7, 7, 7, 25}, 4, packets.back().kcodes);
    for (const PdPacket &p : packets) {
        s.Packet(p);
        s.Quiet(300);
    }
    // sigrok ends a packet on a millisecond without changes.
    s.Quiet(1500);
    const std::vector<Seen> mine = ours(Decode(s.ToCapture(), kRate));

    QTemporaryDir dir;
    QFile raw(dir.filePath("pd.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(s.ToRaw());
    // The data must be on disk before sigrok-cli opens the file.
    raw.close();
    // The raw file holds eight channels to a byte; CC1 is bit 0 and CC2 bit 1, matching ToRaw.
    const SigrokResult result =
        RunSigrokDecoder(SigrokRawInput(raw.fileName(), kRate, 8), "usb_power_delivery:cc1=0:cc2=1", "");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const std::vector<Seen> other = theirs(result);

    ASSERT_EQ(mine.size(), packets.size());
    ASSERT_EQ(other.size(), packets.size()) << result.lines.join('\n').toStdString();
    // Integer division gives 166 samples, the tolerance for both start positions.
    const int64_t bit = int64_t(kRate / 300000);
    for (size_t i = 0; i < packets.size(); ++i) {
        const Seen &a = mine[i], &b = other[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_LE(std::llabs(a.preamble - b.preamble), bit) << i;
        EXPECT_LE(std::llabs(a.orderedSet - b.orderedSet), bit) << i;
        EXPECT_EQ(a.objects, b.objects) << i;
        EXPECT_EQ(a.badCrc, b.badCrc) << i;
        // A Hard Reset ends with its ordered set, so there is no header or EOP to compare.
        if (packets[i].reset)
            continue;
        EXPECT_EQ(a.header, b.header) << i;
        EXPECT_TRUE(a.eop && b.eop) << i;
    }
}
