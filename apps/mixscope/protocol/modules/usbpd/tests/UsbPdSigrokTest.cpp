// The same messages as the module's capture words and as a BMC CC line read by sigrok-cli's
// usb_power_delivery: ordered set, header, data objects and CRC agree packet by packet. The
// CRC the words carry is zlib's CRC-32 over the header and data bytes, the one the line
// generator sends.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/usbpd/USB_PDModule.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDParam.h"
#include "apps/mixscope/protocol/modules/usbpd/tests/UsbPdBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "plugins/dec_usb_pd/tests/PdSignal.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

namespace usbpdsigroktest {

using namespace usbpdtest;
namespace P = USB_PDParamBlock;

// Builds a fixed list of messages in two forms, decodes each form with a different decoder and
// compares the results. One loop feeds both the line signal and the capture packets, so message i
// has the same index everywhere. The module's table rows are parsed back into one list of Seen,
// and sigrok's annotations into another. Both parsers open an entry at the start of a packet and
// add later fields to the last entry, so they depend on the output staying in order. The lists are
// then compared by index, and the module's CRC is also checked against a direct calculation.
struct Seen
{
    QString kind;
    // -1 lies outside the 16-bit range, so a packet whose header was never read can't match a real
    // one.
    int header = -1;
    std::vector<uint32_t> objects;
    // Kept as eight upper-case hex digits. Empty means no CRC was reported.
    QString crc;
};

uint32_t crcOf(uint16_t header, const std::vector<uint32_t> &objects)
{
    // Bytes go in low first, as they are sent: header 0x0041 gives 41 00, and each object follows
    // as four bytes in the same order.
    std::vector<uint8_t> b = {uint8_t(header), uint8_t(header >> 8)};
    for (uint32_t o : objects)
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(o >> (8 * i)));
    return uint32_t(crc32(0L, b.data(), uInt(b.size())));
}

TEST(UsbPdSigrok, RowsAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    struct Msg
    {
        std::vector<uint8_t> set;
        uint16_t header;
        std::vector<uint32_t> objects; // for extended messages: the extended header and payload as words
        bool extended = false;
    };
    // An extended message's words as the line carries them: the extended header, then the payload
    // bytes, little-endian in 32-bit words (4 x objects - 2 bytes of payload).
    const auto extended = [](uint16_t ext, const std::vector<uint8_t> &payload) {
        std::vector<uint8_t> b = {uint8_t(ext), uint8_t(ext >> 8)};
        b.insert(b.end(), payload.begin(), payload.end());
        // Whole words only: bytes beyond a multiple of four would be dropped, so the payload must
        // include its padding. Header 0x8004 with six payload bytes makes eight bytes and two
        // words, the first being 0x03E88004.
        std::vector<uint32_t> words(b.size() / 4);
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = uint32_t(b[4 * i]) | uint32_t(b[4 * i + 1]) << 8 | uint32_t(b[4 * i + 2]) << 16 | uint32_t(b[4 * i + 3]) << 24;
        return words;
    };
    // Bits 14 to 12 of each header give the number of objects and must match the list beside it:
    // 0x71A1 has 7 and 0x0041 has none. For extended messages the count covers the padded words,
    // so 0xA28C has 2 and 0xB482 has 3.
    const std::vector<Msg> msgs = {
        {{24, 24, 24, 17}, 0x71A1, {0x0A01912C, 0x0002D0C8, 0x0003C0C8, 0x0004B0C8, 0x0005A0C8, 0x000640C8, 0xC8DC213C}},
        {{24, 24, 24, 17}, 0x0041, {}},
        {{24, 24, 24, 17}, 0x1082, {0x3004B12C}},
        {{24, 24, 6, 6}, 0x01C1, {}},
        {{24, 24, 6, 6}, 0x518F, {0xFF00A041, 0x1A00412B, 0x00000000, 0x00000000, 0x11082032}},
        {{24, 24, 24, 17}, 0x2A8F, {0xFF018146, 0x0000009A}},
        {{24, 24, 24, 17}, 0x1243, {0x50000000}},
        // Discover Identity ACKs from a passive cable in revisions 2.0 and 3.0, Discover SVIDs and
        // Modes, a DisplayPort Configure.
        {{24, 24, 6, 6}, 0x514F, {0xFF008041, 0x18001234, 0x00000001, 0x56780100, 0x120A2022}},
        {{24, 24, 6, 6}, 0x518F, {0xFF00A041, 0x18001234, 0x00000001, 0x56780100, 0x120A2022}},
        {{24, 24, 24, 17}, 0x248F, {0xFF00A042, 0xFF010000}},
        {{24, 24, 24, 17}, 0x268F, {0xFF01A043, 0x000C0045}},
        {{24, 24, 24, 17}, 0x288F, {0xFF018111, 0x00000406}},
        // PPS_Status in one chunk of two objects' room, and a Status chunk of ten bytes.
        {{24, 24, 24, 17}, 0xA28C, extended(0x8004, {0xE8, 0x03, 0x28, 0x0A, 0x00, 0x00}), true},
        {{24, 24, 24, 17}, 0xB482, extended(0x8007, {0x19, 0x1E, 0x21, 0x1E, 0x04, 0x06, 0x0A, 0, 0, 0}), true},
    };
    PdSignal line(50000000, 300000.0, 0.0, 3);
    line.Quiet(100);
    std::vector<Packet> packets;
    for (const Msg &m : msgs) {
        PdPacket p;
        // Copies every symbol in the set with no bounds check, so a new message must not list more
        // symbols than kcodes can hold.
        std::copy(m.set.begin(), m.set.end(), p.kcodes);
        p.header = m.header;
        p.objects = m.objects;
        line.Packet(p);
        line.Quiet(300);
        Packet w;
        w.symbols = m.set;
        // The second argument is the number of hex digits: 4 for the 16-bit header, 8 for each
        // 32-bit object and for the CRC.
        w.nibbles(m.header, 4);
        for (uint32_t o : m.objects)
            w.nibbles(o, 8);
        w.nibbles(crcOf(m.header, m.objects), 8);
        packets.push_back(w);
    }
    line.Quiet(1500);

    // The module's rows, back into packets.
    ASSERT_TRUE(PARegisterProtocolModule(P::kProtocolId, USB_PDModuleOps()));
    PAProtocolSession session;
    ASSERT_EQ(session.Create(P::kProtocolId), 1);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    // The same list and lock fill both slots, so rows sent to either end up in the one list read
    // below. This must come before decoding starts.
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    const patest::CaptureStreamWriter words = WordsOf(packets);
    session.RunProtocolDecode(words.Data(), words.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    std::vector<Seen> mine;
    // The first pattern is anchored to the start of the row, so the "Ext H:" inside an extended
    // row isn't taken for a new packet.
    const QRegularExpression token(QStringLiteral("^(\\S+) H:([0-9A-F]{4})")), object(QStringLiteral("D\\[\\d\\]:([0-9A-F]{8})")),
        crc(QStringLiteral("CRC:([0-9A-F]{8})")),
        payload(QStringLiteral(" Ext H:([0-9A-F]{4}) D:((?: [0-9A-F]{2}|[0-9A-F]{2})+)"));
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        const QString seq = list.GetAt(i)->m_cells[0].toString();
        // A row that starts with a kind and a header opens a packet; any other row continues the
        // last one. A row such as "SOP H:71A1" gives kind SOP and header 0x71A1.
        if (const auto m = token.match(seq); m.hasMatch()) {
            mine.push_back({});
            mine.back().kind = m.captured(1);
            mine.back().header = m.captured(2).toInt(nullptr, 16);
        }
        // Stops if the first row doesn't open a packet, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(mine.empty());
        // match() finds only the first hit, so a row adds at most one object and a longer message
        // is gathered over several rows.
        if (const auto m = object.match(seq); m.hasMatch())
            mine.back().objects.push_back(m.captured(1).toUInt(nullptr, 16));
        if (const auto m = payload.match(seq); m.hasMatch()) {
            std::vector<uint8_t> bytes;
            for (const QString &b : m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                bytes.push_back(uint8_t(b.toUInt(nullptr, 16)));
            // Sigrok's objects are read as 32-bit words even for extended messages, so the row's
            // bytes are repacked the same way to make the two lists comparable.
            mine.back().objects = extended(uint16_t(m.captured(1).toUInt(nullptr, 16)), bytes);
        }
        if (const auto m = crc.match(seq); m.hasMatch())
            mine.back().crc = m.captured(1);
    }
    PAUnregisterProtocolModule(P::kProtocolId);

    QTemporaryDir dir;
    QFile raw(dir.filePath(QStringLiteral("pd.bin")));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(line.ToRaw());
    // Closing flushes the buffered samples, so sigrok-cli, a separate process, finds the complete
    // file.
    raw.close();
    // The raw samples carry no timing of their own, so the rate must equal the 50000000 given to
    // PdSignal. The options assign CC1 to channel 0 and CC2 to channel 1.
    const SigrokResult result =
        RunSigrokDecoder(SigrokRawInput(raw.fileName(), 50000000, 8), QStringLiteral("usb_power_delivery:cc1=0:cc2=1"), QString());
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    std::vector<Seen> theirs;
    // Anchoring both ends makes each pattern accept only an annotation in exactly that form; other
    // wordings of the same field are ignored and can't add an object twice.
    const QRegularExpression sop(QStringLiteral("^(SOP'?'?)$")), header(QStringLiteral("^H:([0-9a-fA-F]{4})$")),
        obj(QStringLiteral("^\\[(\\d+)\\]([0-9a-fA-F]{8})$")), crcText(QStringLiteral("^CRC:([0-9a-fA-F]{8})$"));
    bool bad = false;
    for (const SigrokAnnotation &a : result.annotations) {
        // The preamble comes before everything else in a packet, so it opens the entry.
        // Annotations before the first one belong to no packet and are skipped.
        if (a.text == QLatin1String("Preamble")) {
            theirs.push_back({});
            continue;
        }
        if (theirs.empty())
            continue;
        Seen &s = theirs.back();
        if (sop.match(a.text).hasMatch())
            s.kind = a.text;
        else if (const auto m = header.match(a.text); m.hasMatch())
            s.header = m.captured(1).toInt(nullptr, 16);
        else if (const auto m = obj.match(a.text); m.hasMatch())
            s.objects.push_back(m.captured(2).toUInt(nullptr, 16));
        else if (const auto m = crcText.match(a.text); m.hasMatch())
            s.crc = m.captured(1).toUpper();
        else if (a.text.startsWith(QLatin1String("Bad CRC")))
            bad = true;
    }
    EXPECT_FALSE(bad);
    // Both sizes are asserted before the loop, because it indexes all three lists with the same i.
    ASSERT_EQ(mine.size(), msgs.size());
    ASSERT_EQ(theirs.size(), msgs.size()) << result.lines.join(QLatin1Char('\n')).toStdString();
    for (size_t i = 0; i < msgs.size(); ++i) {
        EXPECT_EQ(mine[i].kind, theirs[i].kind) << i;
        EXPECT_EQ(mine[i].header, theirs[i].header) << i;
        EXPECT_EQ(mine[i].objects, theirs[i].objects) << i;
        // Sigrok's CRC is compared only when an annotation supplied one; the calculated check
        // below runs for every message.
        if (!theirs[i].crc.isEmpty())
            EXPECT_EQ(mine[i].crc, theirs[i].crc) << i;
        // Zero padding to eight digits matters because the comparison is on text: 0x1A2B must read
        // 00001A2B to equal the row's fixed-width field.
        EXPECT_EQ(mine[i].crc, QStringLiteral("%1").arg(crcOf(msgs[i].header, msgs[i].objects), 8, 16, QLatin1Char('0')).toUpper());
    }
}

} // namespace usbpdsigroktest
