// The decoders' fields against independent readers of the same bytes: NC-SI packets in Ethernet
// frames and plain Ethernet frames written to a PCAP file and read by tshark's ncsi, eth and
// vlan dissectors; MCTP control and PLDM headers against a struct model of their layouts.
#include "apps/mixscope/protocol/modules/mctp/decoders/EthernetDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpControlDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/NcsiDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/PldmDetail.h"
#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Runs any of the decoders on a whole body, starting from an empty layout. It works for all of
// them because they share one signature; the last argument is 1 in each call.
MctpDetailLayout DecodeBody(void (*decoder)(MctpDetailLayout &, const uint8_t *, int, int), const Bytes &body)
{
    MctpDetailLayout layout;
    decoder(layout, body.data(), int(body.size()), 1);
    return layout;
}

// The value texts of every field of that name, in layout order.
QStringList Values(const MctpDetailLayout &layout, const QString &name)
{
    QStringList values;
    for (const MctpDetailRow &row : layout)
        for (const MctpDetailField &f : row.fields)
            if (f.name == name)
                values << f.value;
    return values;
}

// Gives the first match only. An absent field and a field with an empty value both come back as an
// empty string, which the struct model test uses to ask whether a field is there.
QString Value(const MctpDetailLayout &layout, const QString &name)
{
    const QStringList v = Values(layout, name);
    return v.isEmpty() ? QString() : v.first();
}

// Base 0 lets Qt choose by prefix, so 0x10 reads as 16 and 10 as ten, as the values from tshark
// need. Text that is no number, the empty text of an absent field included, records a failure and
// gives 0, so a missing field cannot pass as a real zero.
unsigned Number(const QString &text, int base)
{
    bool ok = false;
    const unsigned v = text.toUInt(&ok, base);
    EXPECT_TRUE(ok) << text.toStdString();
    return v;
}

// Reads the two hex digits that open a value and ignores the note after them: "05
// (GetMessageTypeSupport)" gives 5.
unsigned HexHead(const QString &text) { return Number(text.left(2), 16); }
// Takes the text up to the first space, so the number may have any count of digits.
unsigned DecimalHead(const QString &text) { return Number(text.section(QLatin1Char(' '), 0, 0), 10); }
// The "(=XXXXh" part of a joined value.
unsigned Joined(const QString &text)
{
    // Picks the hex digits between the equals sign and the h, so "(=1234h" gives 1234h. Without a
    // match the captured text is empty, and Number records a second failure and returns 0.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("=([0-9A-Fa-f]+)h")).match(text);
    EXPECT_TRUE(m.hasMatch()) << text.toStdString();
    return Number(m.captured(1), 16);
}

QByteArray Pcap(const std::vector<Bytes> &frames)
{
    QByteArray out;
    // Numbers are written low byte first whatever the host's byte order. The magic number thus
    // starts with D4h, which tells a reader that the other header numbers are little-endian too.
    auto u32 = [&out](uint32_t v) { for (int i = 0; i < 4; ++i) out.append(char(v >> (8 * i))); };
    auto u16 = [&out](uint16_t v) { out.append(char(v)); out.append(char(v >> 8)); };
    // The file header in its fixed order: magic, version 2.4, time zone, accuracy, longest
    // captured frame, and link type 1 for Ethernet.
    u32(0xA1B2C3D4); u16(2); u16(4); u32(0); u32(0); u32(65535); u32(1);
    uint32_t second = 1;
    for (const Bytes &f : frames) {
        // Each record has a time one second after the last, then the captured and the original
        // length. The two are equal because no frame is cut short.
        u32(second++); u32(0); u32(uint32_t(f.size())); u32(uint32_t(f.size()));
        out.append(reinterpret_cast<const char *>(f.data()), int(f.size()));
    }
    return out;
}

// Builds an NC-SI packet with a payload of L bytes as the header states it. The payload given may
// be shorter, and the rest is then zero.
Bytes TsharkNcsiPacket(uint8_t T, int L, const Bytes &payload, uint32_t checksum, int extra = 0)
{
    // The length is 12 bits wide, with its upper four in the low half of one byte and the rest in
    // the next. The channel byte 3Fh holds package 1 in its top three bits and channel 1Fh in the
    // other five.
    Bytes b = {0x00, 0x01, 0x00, 0x05, T, 0x3F, uint8_t((L >> 8) & 0x0F), uint8_t(L)};
    b.insert(b.end(), 8, 0x00);
    b.insert(b.end(), payload.begin(), payload.end());
    // Brings the payload to L bytes and then up to a multiple of four, so the checksum starts on a
    // four-byte boundary. For L = 5 the size is 16 + 5 + 3 = 24; for L = 4 nothing is added.
    b.resize(16 + L + ((4 - (L & 3)) & 3), 0x00);
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(uint8_t(checksum >> s));
    // Bytes after the checksum, which must not be taken for part of it.
    b.insert(b.end(), size_t(extra), 0xEE);
    return b;
}

QJsonArray RunReader(const QString &mode, const QString &file, const QByteArray &bytes)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(file));
    // These checks do not return early, as gtest's ASSERT macros work only in functions that
    // return void.
    EXPECT_TRUE(dir.isValid() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    // Closing writes out buffered bytes before the script opens the file by name. The directory
    // lives until this function returns, so the file is still there while the script runs.
    f.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/mctp/decoders/tests/mctp_readers.py"), {mode, f.fileName()});
    EXPECT_TRUE(run.ok()) << run;
    // Output that is not JSON gives an empty array, which the callers catch by comparing its size
    // with their input.
    return QJsonDocument::fromJson(run.out).array();
}

TEST(MctpDecoderReaders, NcsiAndEthernetAgreeWithTshark)
{
    JX_REQUIRE_OR_SKIP(!QStandardPaths::findExecutable(QStringLiteral("tshark")).isEmpty(), "tshark is not installed");

    // Types with the top bit set are responses, whose payload starts with a response code and a
    // reason code. The lengths 5 and 14 need padding, and 20 and 14 are longer than the bytes
    // given.
    const std::vector<Bytes> ncsi = {
        TsharkNcsiPacket(0x03, 5, {1, 2, 3, 4, 5}, 0x12345678, 2),
        TsharkNcsiPacket(0x83, 4, {0x00, 0x01, 0x09, 0x06}, 1),
        TsharkNcsiPacket(0x8A, 20, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x2F}, 0),
        TsharkNcsiPacket(0xD0, 14, {0x80, 0x01, 0x81, 0x23, 0x00, 0x00, 0x40, 0x2F, 9, 9}, 0xCAFEF00D),
        TsharkNcsiPacket(0x81, 4, {0x00, 0x00, 0x00, 0x00}, 0xFFFFFFFF),
    };
    const Bytes addresses = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x02, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
    auto frame = [&addresses](const Bytes &rest) {
        Bytes f = addresses;
        f.insert(f.end(), rest.begin(), rest.end());
        return f;
    };
    Bytes ipv4 = frame({0x08, 0x00});
    ipv4.resize(60, 0x00);
    // The frames have no tag, an 802.1ad tag before an 802.1Q tag, three 802.1Q tags, and one tag
    // with all its parts set: B064h is PCP 5, DEI 1, VID 100. The last two have no tag, and the
    // final one ends a byte after its type.
    const std::vector<Bytes> ethernet = {
        ipv4,
        frame({0x88, 0xA8, 0x00, 0x05, 0x81, 0x00, 0x20, 0x05, 0x08, 0x00, 0x45, 0x00}),
        frame({0x81, 0x00, 0xF0, 0x01, 0x81, 0x00, 0x00, 0x02, 0x81, 0x00, 0x00, 0x03, 0x08, 0x06}),
        frame({0x81, 0x00, 0xB0, 0x64, 0x88, 0xCC, 0x02, 0x07}),
        frame({0x88, 0xCC, 0x02, 0x07, 0x04}),
        // 0600h is the lowest value read as a type rather than a length.
        frame({0x06, 0x00, 0x01}),
    };

    std::vector<Bytes> frames;
    for (const Bytes &body : ncsi) {
        // Only tshark needs this Ethernet header, whose type 88F8h leads it to the NC-SI
        // dissector. The decoder gets the bare body.
        Bytes f = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0x00, 0x01, 0x88, 0xF8};
        f.insert(f.end(), body.begin(), body.end());
        frames.push_back(f);
    }
    frames.insert(frames.end(), ethernet.begin(), ethernet.end());
    const QJsonArray read = RunReader(QStringLiteral("tshark"), QStringLiteral("frames.pcap"), Pcap(frames));
    // Results are matched to frames by position, NC-SI packets first, so the count must be right
    // before anything is indexed.
    ASSERT_EQ(read.size(), int(frames.size()));

    auto field = [](const QJsonObject &o, const char *name) { return o.value(QLatin1String(name)).toString(); };
    for (size_t i = 0; i < ncsi.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject t = read[int(i)].toObject();
        const MctpDetailLayout l = DecodeBody(AddNcsiDetail, ncsi[i]);
        EXPECT_EQ(Number(field(t, "ncsi.mc_id"), 0), HexHead(Value(l, QStringLiteral("MC ID"))));
        EXPECT_EQ(Number(field(t, "ncsi.revision"), 0), HexHead(Value(l, QStringLiteral("Header Revision"))));
        EXPECT_EQ(Number(field(t, "ncsi.iid"), 0), HexHead(Value(l, QStringLiteral("Instance ID"))));
        EXPECT_EQ(Number(field(t, "ncsi.type"), 0), HexHead(Value(l, QStringLiteral("Control Packet Type"))));
        EXPECT_EQ(Number(field(t, "ncsi.pkg"), 0), DecimalHead(Value(l, QStringLiteral("Pkg"))));
        EXPECT_EQ(Number(field(t, "ncsi.ichan"), 0), DecimalHead(Value(l, QStringLiteral("Channel"))));
        EXPECT_EQ(Number(field(t, "ncsi.plen"), 0), DecimalHead(Value(l, QStringLiteral("Payload Length[7:0]"))));
        EXPECT_EQ(Number(field(t, "checksum"), 0), Joined(Value(l, QStringLiteral("Checksum[31:24]"))));
        // Byte 4 is the packet type. Commands are left out because they carry no response or
        // reason code.
        if (ncsi[i][4] & 0x80) {
            EXPECT_EQ(Number(field(t, "ncsi.resp"), 0), Joined(Value(l, QStringLiteral("Response Code[15:8]"))));
            EXPECT_EQ(Number(field(t, "ncsi.reason"), 0), Joined(Value(l, QStringLiteral("Reason Code[15:8]"))));
        }
    }

    for (size_t i = 0; i < ethernet.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject t = read[int(ncsi.size() + i)].toObject();
        const MctpDetailLayout l = DecodeBody(AddEthernetDetail, ethernet[i]);
        auto address = [&l](const char *prefix) {
            QStringList bytes;
            // The field names count bits down from 47: k = 0 asks for [47:40] and k = 5 for [7:0].
            // Lower case and colons give the form in which tshark prints an address.
            for (int k = 0; k < 6; ++k)
                bytes << Value(l, QStringLiteral("%1[%2:%3]").arg(QLatin1String(prefix)).arg(47 - 8 * k).arg(40 - 8 * k)).toLower();
            return bytes.join(QLatin1Char(':'));
        };
        EXPECT_EQ(field(t, "eth.dst"), address("Destination Address"));
        EXPECT_EQ(field(t, "eth.src"), address("Source Address"));

        const QStringList tpids = Values(l, QStringLiteral("L2 Tag TPID[15:8]"));
        const QStringList tcis = Values(l, QStringLiteral("L2 Tag TCI[15:8]"));
        const unsigned ethertype = Joined(Value(l, QStringLiteral("Ethertype[15:8]")));
        // A field that occurs several times in a frame comes as one comma-separated text. Skipping
        // empty parts turns an absent field into an empty list instead of a list with one empty
        // entry.
        auto list = [&t, &field](const char *name) { return field(t, name).split(QLatin1Char(','), Qt::SkipEmptyParts); };
        // tshark reads an 802.1ad tag with its own dissector and an 802.1Q tag with vlan.
        const QStringList fields[2][3] = {{list("vlan.priority"), list("vlan.dei"), list("vlan.id")},
                                          {list("ieee8021ad.priority"), list("ieee8021ad.dei"), list("ieee8021ad.id")}};
        const QStringList inner = list("vlan.etype");
        if (tpids.isEmpty()) {
            EXPECT_EQ(Number(field(t, "eth.type"), 0), ethertype);
            continue;
        }
        // In a tagged frame the type right after the addresses is the first tag's TPID, not the
        // final Ethertype.
        EXPECT_EQ(Number(field(t, "eth.type"), 0), Joined(tpids.first()));
        // One position for each kind of tag, since the two dissectors number their tags
        // separately. For 88A8h followed by 8100h, both tags are entry 0 of their own list.
        int next[2] = {0, 0};
        bool lastIsQ = false;
        for (int k = 0; k < tpids.size(); ++k) {
            const int kind = Joined(tpids[k]) == 0x88A8 ? 1 : 0;
            const int at = next[kind]++;
            lastIsQ = kind == 0;
            ASSERT_LT(at, fields[kind][0].size()) << k;
            ASSERT_LT(k, tcis.size());
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("PCP (\\d+), DEI (\\d+), VID (\\d+)")).match(tcis[k]);
            ASSERT_TRUE(m.hasMatch()) << tcis[k].toStdString();
            EXPECT_EQ(Number(fields[kind][0][at], 0), Number(m.captured(1), 10)) << k;
            EXPECT_EQ(Number(fields[kind][1][at], 0), Number(m.captured(2), 10)) << k;
            EXPECT_EQ(Number(fields[kind][2][at], 0), Number(m.captured(3), 10)) << k;
        }
        // After the tags the decoder shows (at most two), tshark names the same next type.
        if (lastIsQ) {
            // With three 802.1Q tags the decoder shows two, so next[0] is 2 and inner[1] is
            // compared. That is 8100h, the TPID of the third tag, which the decoder shows as the
            // Ethertype.
            ASSERT_GE(inner.size(), next[0]);
            EXPECT_EQ(Number(inner[next[0] - 1], 0), ethertype);
        }
    }
}

TEST(MctpDecoderReaders, ControlAndPldmHeadersAgreeWithStructModel)
{
    struct Body { bool pldm; Bytes bytes; };
    // The first byte holds Rq in bit 7, D in bit 6 and the instance ID in the low five bits: DEh
    // is 1, 1 and 1Eh. In a PLDM body the second byte holds the header version in its top two bits
    // and the type in the other six: C5h is 3 and 5. Some bodies stop after one byte, so later
    // fields are absent.
    const std::vector<Body> bodies = {
        {false, {0x00, 0x05}}, {false, {0x81, 0x0C, 0xAA}}, {false, {0x1F, 0x04, 0x80, 0x00}}, {false, {0xDE, 0xF3, 0x01}},
        {false, {0x45}},       {true, {0x01, 0x02, 0x03}},  {true, {0x81, 0x00, 0x04}},        {true, {0x5F, 0xC5, 0x1B, 0x83, 0x00}},
        {true, {0xBE, 0x3F, 0x11, 0x05}}, {true, {0x10}},
    };
    QByteArray lines;
    for (const Body &b : bodies)
        lines += (b.pldm ? "pldm " : "control ")
                 + QByteArray(reinterpret_cast<const char *>(b.bytes.data()), int(b.bytes.size())).toHex() + '\n';
    const QJsonArray read = RunReader(QStringLiteral("struct"), QStringLiteral("bodies.txt"), lines);
    ASSERT_EQ(read.size(), int(bodies.size()));
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject m = read[int(i)].toObject();
        const MctpDetailLayout l = DecodeBody(bodies[i].pldm ? AddPldmDetail : AddMctpControlDetail, bodies[i].bytes);
        // A missing key becomes -1 and so the largest unsigned value, which cannot be mistaken for
        // a field that is 0.
        auto num = [&m](const char *k) { return unsigned(m.value(QLatin1String(k)).toInt(-1)); };
        EXPECT_EQ(num("rq"), Number(Value(l, QStringLiteral("Rq")), 10));
        EXPECT_EQ(num("d"), Number(Value(l, QStringLiteral("D")), 10));
        EXPECT_EQ(num("iid"), HexHead(Value(l, QStringLiteral("Instance ID"))));
        // First both sides must agree on whether the field is there at all. The value is compared
        // only when it is, as reading a number from an absent field would record a failure.
        EXPECT_EQ(m.contains(QStringLiteral("command")), !Value(l, QStringLiteral("Command Code")).isEmpty());
        if (m.contains(QStringLiteral("command"))) {
            EXPECT_EQ(num("command"), HexHead(Value(l, QStringLiteral("Command Code"))));
        }
        EXPECT_EQ(m.contains(QStringLiteral("completion")), !Value(l, QStringLiteral("Completion Code")).isEmpty());
        if (m.contains(QStringLiteral("completion"))) {
            EXPECT_EQ(num("completion"), HexHead(Value(l, QStringLiteral("Completion Code"))));
        }
        // A body too short to hold the type byte has nothing to compare here.
        if (bodies[i].pldm && m.contains(QStringLiteral("type"))) {
            EXPECT_EQ(num("hdrver"), Number(Value(l, QStringLiteral("Hdr Ver")), 10));
            EXPECT_EQ(num("type"), HexHead(Value(l, QStringLiteral("PLDM Type"))));
        }
    }
}

} // namespace
