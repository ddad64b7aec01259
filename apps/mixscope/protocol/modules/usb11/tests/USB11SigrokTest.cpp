// The same low- and full-speed traffic written as the USB receiver's capture words for the module
// and as D+/D- lines for sigrok-cli's usb_signalling, usb_packet and usb_request decoders: the
// module's records agree with sigrok's fields packet by packet (PID, address, endpoint, frame
// number, data bytes, CRC5 and CRC16 with their checks), and the requests the module's detail
// text reads from each SETUP stage, with the data stage's bytes, agree with usb_request's.
//
// Where the readers differ by design: the module shows a CRC with its bits in the order of the
// check's register (sigrok: the first bit on the line as bit 0), so each is compared reversed; it
// drops a packet longer than 1024 bytes, which sigrok reads whole; and it names PIDs after the
// PID table ("NACK(Handshake)", "Invalid PID!!") where sigrok says "NAK" and "UNKNOWN".
#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/usb11/USB11Module.h"
#include "apps/mixscope/protocol/modules/usb11/cPAUSB11_FWData.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Filter.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Param.h"
#include "apps/mixscope/protocol/modules/usb11/tests/USB11BusWords.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace usb11sigroktest {

namespace P = USB11ParamBlock;
using namespace usb11test;

using Fixture = patest::ModuleSessionFixture<P::kProtocolId, &USB11ModuleOps, cUSB11Param, cUSB11Filter, cPAUSB11_FWData>;

// Turns the low bits of v end for end, shifting bit 0 out to the top first: with 16 bits, 0x0001
// becomes 0x8000. Doing it twice gives the value back, so it does not matter which reader's CRC is
// turned.
uint32_t reversed(uint32_t v, int bits)
{
    uint32_t r = 0;
    for (int i = 0; i < bits; ++i)
        r = r << 1 | ((v >> i) & 1);
    return r;
}

// Two lower-case digits with a leading zero, since sigrok's values are put in lower case before
// the comparison.
QString hex2(unsigned v) { return QString::asprintf("%02x", v); }

// sigrok's PID names by our record type.
const char *const kSigrokPid[11] = {"sof", "in", "out", "setup", "data0", "data1", "ack", "nak", "stall", "pre", "unknown"};

// The packets of one run with the count of those the module must drop, which the test checks
// against what it takes out of sigrok's list.
struct Traffics
{
    Traffic traffic;
    int overlong = 0;   // packets longer than the module takes
};

// Fills count bytes with values from 0 to 255. Each call moves the shared generator on, so adding
// or reordering calls in fullSpeed() changes the traffic that follows.
std::vector<uint8_t> bytesOf(QRandomGenerator &rng, int count)
{
    std::vector<uint8_t> b(static_cast<size_t>(count));
    for (uint8_t &v : b)
        v = uint8_t(rng.bounded(256));
    return b;
}

// The packets in more must not be those of to itself, because a vector may not insert its own
// range.
void append(std::vector<Packet> &to, const std::vector<Packet> &more) { to.insert(to.end(), more.begin(), more.end()); }

// Control reads of the device, configuration, string and report descriptors.
void descriptorReads(std::vector<Packet> &p, uint32_t address, size_t packetSize)
{
    // 18 bytes, the 0x12 that both its first byte and the request's length give. The configuration
    // has 25 (0x19) and the report descriptor 13 (0x0D) in the same way.
    const std::vector<uint8_t> device = {0x12, 0x01, 0x10, 0x01, 0x00, 0x00, 0x00, 0x08, 0x83,
                                         0x04, 0x40, 0x57, 0x00, 0x02, 0x01, 0x02, 0x03, 0x01};
    const std::vector<uint8_t> config = {0x09, 0x02, 0x19, 0x00, 0x01, 0x01, 0x00, 0xA0, 0x32, 0x09, 0x04, 0x00, 0x00,
                                         0x01, 0x03, 0x01, 0x02, 0x00, 0x07, 0x05, 0x81, 0x03, 0x08, 0x00, 0x0A};
    const std::vector<uint8_t> strings = {0x04, 0x03, 0x09, 0x04};
    const std::vector<uint8_t> report = {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0xC0};
    append(p, ControlRead(address, {0x80, 0x06, 0x00, 0x01, 0x00, 0x00, 0x12, 0x00}, device, packetSize));
    append(p, ControlRead(address, {0x80, 0x06, 0x00, 0x02, 0x00, 0x00, 0x19, 0x00}, config, packetSize));
    // Asks for up to 255 bytes while the answer has four, so the length in the request differs
    // from the data that follows it.
    append(p, ControlRead(address, {0x80, 0x06, 0x00, 0x03, 0x00, 0x00, 0xFF, 0x00}, strings, packetSize));
    append(p, ControlRead(address, {0x81, 0x06, 0x00, 0x22, 0x00, 0x00, 0x0D, 0x00}, report, packetSize));
}

// Runs 24 frames through six kinds of traffic, so each kind comes four times with other addresses
// and data. The minimum counts at the end of the test rest on these repeats.
Traffics fullSpeed()
{
    // The fixed seed gives the same traffic on each run, so a difference can be reproduced.
    QRandomGenerator rng(0x1101);
    Traffics t;
    std::vector<Packet> &p = t.traffic.packets;
    for (int frame = 0; frame < 24; ++frame) {
        // Frame numbers have 11 bits and wrap within the run: frame 6 gives 2034, and frame 7
        // gives 2123 - 2048 = 75.
        p.push_back(Sof(uint32_t(frame * 89 + 1500) % 2048));
        // The upper bound is excluded, so addresses run from 1 to 126 and endpoints from 0 to 15.
        const uint32_t address = uint32_t(rng.bounded(1, 127)), endpoint = uint32_t(rng.bounded(16));
        switch (frame % 6) {
        case 0: descriptorReads(p, address, 8); break;
        case 1: append(p, {Token(0x69, address, endpoint), Handshake(0x5A)}); break;
        case 2:
            append(p, {Token(0xE1, address, endpoint), Data(0xC3, bytesOf(rng, rng.bounded(1, 64))), Handshake(0x1E)});
            break;
        case 3:
            // A hub repeats a low-speed IN after the PRE.
            append(p, {Handshake(0x3C), Token(0x69, address, endpoint), Handshake(0x5A)});
            break;
        case 4: {
            // A data packet that must fail its CRC-16 check in both readers; it provides the "
            // err" fields the test counts.
            Packet bad = Data(0x4B, bytesOf(rng, 12), 0x1234);
            bad.error = 3;
            append(p, {Token(0x69, address, endpoint), bad, Handshake(0xD2)});
            break;
        }
        default:
            // An unknown PID, then a packet longer than the receiver keeps.
            append(p, {Raw({0x00, 0x3C, 0x91}), Token(0xE1, address, endpoint), Data(0xC3, bytesOf(rng, 1022)),
                       Handshake(0xD2)});
            // The 1022 data bytes make 1025 with PID and CRC, past the module's limit of 1024.
            // This happens in frames 5, 11, 17 and 23, so the count ends at 4.
            ++t.overlong;
            break;
        }
    }
    return t;
}

// Sends no SOF and no damaged or overlong packets, so overlong stays 0: the four descriptor reads,
// then one interrupt-style poll with data and one answered by a NAK.
Traffics lowSpeed()
{
    Traffics t;
    t.traffic.low = true;
    descriptorReads(t.traffic.packets, 9, 8);
    append(t.traffic.packets, {Token(0x69, 9, 1), Data(0x4B, {0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
                               Handshake(0xD2), Token(0x69, 9, 1), Handshake(0x5A)});
    return t;
}

// Turns the decoded list into the two forms sigrok's output is compared in: single fields from
// ourFields() and whole control reads from ourRequests(), which takes the setup bytes from
// setupBytes().
struct USB11Sigrok : Fixture, ::testing::WithParamInterface<bool>
{
    // Our records as sigrok's field annotations would read them.
    QStringList ourFields()
    {
        QStringList out;
        for (uint64_t i = 0; i < list.GetCount(); ++i) {
            const PAReportRecord &r = *list.GetAt(i);
            const int type = r.m_cells[0].toInt();
            // The clamp keeps the index within the eleven names, so a type above 10 also reads as
            // "unknown".
            out << QStringLiteral("PID ") + kSigrokPid[std::clamp(type, 0, 10)];
            const QString info = r.m_cells[5].toString(), error = r.m_cells[4].toString();
            const QRegularExpressionMatch crc5 = QRegularExpression(QStringLiteral("CRC5:([0-9A-F]{2})")).match(info);
            const QRegularExpressionMatch crc16 = QRegularExpression(QStringLiteral("CRC16:([0-9A-F]{4})")).match(info);
            // Numbers are written in hex here and on sigrok's side, so that equal values give
            // equal text: frame 1500 is "5dc" in both.
            if (type == 0)
                out << QStringLiteral("FRAME ") + QString::number(QRegularExpression(QStringLiteral("Frame No.:(\\d+)"))
                                                                        .match(info)
                                                                        .captured(1)
                                                                        .toInt(), 16);
            if (type >= 1 && type <= 3)
                out << QStringLiteral("ADDR ") + QString::number(r.m_cells[1].toInt(), 16)
                    << QStringLiteral("EP ") + QString::number(r.m_cells[2].toInt(), 16);
            // The fields of a packet are added in the order they pass on the line: PID, frame or
            // address and endpoint, CRC5, data, CRC16. The lists are compared position by
            // position, so this order has to stay.
            if (crc5.hasMatch())
                out << QStringLiteral("CRC5 ") + QString::number(reversed(crc5.captured(1).toUInt(nullptr, 16), 5), 16)
                           + (error == QLatin1String("CRC-5") ? QStringLiteral(" err") : QStringLiteral(" ok"));
            // A CRC16 in the info text marks a data packet, and its bytes are listed one field
            // each. An empty payload adds no DATA field but still has its CRC16.
            if (crc16.hasMatch()) {
                const QByteArray cell = r.m_cells[3].toByteArray();
                for (int k = 6; k < cell.size(); ++k)
                    out << QStringLiteral("DATA ") + hex2(uint8_t(cell[k]));
                out << QStringLiteral("CRC16 ") + QString::number(reversed(crc16.captured(1).toUInt(nullptr, 16), 16), 16)
                           + (error == QLatin1String("CRC-16") ? QStringLiteral(" err") : QStringLiteral(" ok"));
            }
        }
        return out;
    }

    // The detail text's request fields of a SETUP stage as its eight bytes.
    QString setupBytes(uint64_t row)
    {
        const QByteArray cell = list.GetAt(row)->m_cells[3].toByteArray();
        const auto *b = reinterpret_cast<const uint8_t *>(cell.constData());
        // Bytes 1 to 4 of the cell hold a number with its highest byte first: 00 00 01 02 gives
        // 258. The row must be a data record, whose cell has these bytes and a payload from byte 6
        // on.
        const uint32_t number = uint32_t(b[1]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 8 | b[4];
        // GetCellText wants a model index, so an empty model with enough rows stands in for the
        // table view.
        QStandardItemModel model(int(list.GetCount()), 7);
        QString html;
        session.GetCellText(&list, number, cell.mid(6), model.index(int(row), 4), html);
        // The patterns below match plain text; tags between a field's name and its value would
        // break them.
        const QString text = PAHtmlPlainText(html);
        QStringList bytes;
        for (const char *field : {"bmRequestType", "bRequest", "wValue", "wIndex", "wLength"}) {
            const QRegularExpressionMatch m =
                QRegularExpression(QString::fromLatin1(field) + QStringLiteral("\\(([0-9A-F]+)\\)")).match(text);
            // The text shows a 16-bit field as a number, while the bus sends its low byte first.
            // wLength(0012) therefore becomes "12 00", and a two-digit field such as bRequest
            // gives one byte.
            const unsigned v = m.captured(1).toUInt(nullptr, 16);
            bytes << QString::asprintf("%02X", v & 0xFF);
            if (m.captured(1).size() == 4)
                bytes << QString::asprintf("%02X", v >> 8);
        }
        // The four-digit fields give two bytes each, so the five fields make eight: "80 06 00 01
        // 00 00 12 00" for the device descriptor.
        return bytes.join(' ');
    }

    // "[ setup ][ data ] : ACK" of each control transfer, as usb_request writes them.
    QStringList ourRequests()
    {
        // Walks the records once and uses the last token to tell what a data packet or handshake
        // belongs to: after SETUP (3) data starts a transfer, after IN (1) it is collected, and
        // after OUT (2) an ACK ends the transfer. This covers control reads, whose status stage
        // goes out from the host.
        QStringList out;
        QString setup, data;
        bool inTransfer = false, reading = false;
        int lastToken = -1;
        for (uint64_t i = 0; i < list.GetCount(); ++i) {
            const PAReportRecord &r = *list.GetAt(i);
            const int type = r.m_cells[0].toInt();
            if (type >= 1 && type <= 3)
                lastToken = type;
            // Types 4 and 5 are DATA0 and DATA1. Starting over here also drops the data of a
            // transfer that did not reach its end.
            if ((type == 4 || type == 5) && lastToken == 3) {
                setup = setupBytes(i);
                data.clear();
                inTransfer = true;
                reading = true;
            } else if ((type == 4 || type == 5) && inTransfer && lastToken == 1) {
                // Bytes are appended with a space in front, so the joined text reads "][ 12 01 ]"
                // as sigrok writes it.
                const QByteArray cell = r.m_cells[3].toByteArray();
                for (int k = 6; k < cell.size(); ++k)
                    data += QString::asprintf(" %02X", unsigned(uint8_t(cell[k])));
            } else if (type == 6 && inTransfer && lastToken == 2 && reading) {
                // The ACKs of the SETUP and IN stages do not get here because their last token is
                // 3 or 1.
                out << QStringLiteral("[ ") + setup + QStringLiteral(" ][") + data + QStringLiteral(" ] : ACK");
                // Without this reset, a later OUT that is acknowledged outside a control transfer,
                // as in fullSpeed(), would write the same request again.
                inTransfer = reading = false;
            }
        }
        return out;
    }
};

TEST_P(USB11Sigrok, TrafficAgreesWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const bool low = GetParam();
    const Traffics t = low ? lowSpeed() : fullSpeed();
    decodeAlone(t.traffic.Words());
    const QStringList ours = ourFields();
    const QStringList ourSetups = ourRequests();

    // Gives a whole number of samples per bit at both speeds: 4 at 12 Mbit/s and 32 at 1.5 Mbit/s.
    const uint64_t rate = 48000000;
    QTemporaryDir dir;
    QFile raw(dir.filePath(QStringLiteral("usb.bin")));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    const std::vector<uint8_t> lines = t.traffic.Lines(rate);
    raw.write(reinterpret_cast<const char *>(lines.data()), qint64(lines.size()));
    raw.close();
    // Goes to both usb_signalling and usb_packet, since each has its own option; for full speed
    // both keep their defaults.
    const QString speed = low ? QStringLiteral(":signalling=low-speed") : QString();
    const SigrokResult result = RunSigrokDecoder(
        SigrokRawInput(raw.fileName(), rate, 8),
        QStringLiteral("usb_signalling") + speed + QStringLiteral(",usb_packet") + speed + QStringLiteral(",usb_request"),
        QStringLiteral("usb_packet=pid:framenum:addr:ep:crc5-ok:crc5-err:data:crc16-ok:crc16-err,"
                       "usb_request=request-setup-read:request-setup-write"));
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    // Picks the long form of the annotations and leaves out a 0x prefix, so the value stands alone
    // in the second group. Texts in another form are passed over.
    const QRegularExpression field(
        QStringLiteral("^(PID|Frame|Address|Endpoint|CRC5|CRC5 ERROR|Databyte|CRC16|CRC16 ERROR): (?:0x)?(\\S+)$"));
    // Captures from the first bracket on, which is where the lines of ourRequests() begin.
    const QRegularExpression setupLine(QStringLiteral("^SETUP (?:in|out): (\\[.*)$"));
    // Their fields, packet by packet (each begins with its PID).
    std::vector<QStringList> packets;
    QStringList theirSetups;
    for (const SigrokAnnotation &a : result.annotations) {
        if (a.decoder.startsWith(QLatin1String("usb_request"))) {
            const QRegularExpressionMatch m = setupLine.match(a.text);
            if (m.hasMatch())
                theirSetups << m.captured(1);
            continue;
        }
        const QRegularExpressionMatch m = field.match(a.text);
        if (!m.hasMatch())
            continue;
        const QString kind = m.captured(1), v = m.captured(2).toLower();
        // A PID opens a new packet and the fields after it go there. Grouping them is what lets a
        // whole overlong packet be taken out later.
        if (kind == QLatin1String("PID"))
            packets.emplace_back();
        // Fields seen before the first PID belong to no packet.
        if (packets.empty())
            continue;
        // Rewrites the annotation in the wording of ourFields(): "Frame: 1500" becomes "FRAME
        // 5dc", and "CRC5 ERROR" becomes "CRC5" with " err" at the end.
        QString text;
        if (kind == QLatin1String("PID"))
            text = QStringLiteral("PID ") + v;
        else if (kind == QLatin1String("Frame"))
            text = QStringLiteral("FRAME ") + QString::number(v.toInt(), 16);
        else if (kind == QLatin1String("Address"))
            text = QStringLiteral("ADDR ") + QString::number(v.toInt(), 16);
        else if (kind == QLatin1String("Endpoint"))
            text = QStringLiteral("EP ") + QString::number(v.toInt(), 16);
        else if (kind.startsWith(QLatin1String("CRC")))
            text = kind.section(' ', 0, 0) + QLatin1Char(' ') + QString::number(v.toUInt(nullptr, 16), 16)
                   + (kind.endsWith(QLatin1String("ERROR")) ? QStringLiteral(" err") : QStringLiteral(" ok"));
        else
            text = QStringLiteral("DATA ") + v;
        packets.back() << text;
    }
    QStringList theirs;
    int overlong = 0;
    for (const QStringList &p : packets) {
        // The module has no record of a packet with more than kMaxBytes - 3 data bytes, so
        // sigrok's fields for it are left out and counted instead.
        if (p.filter(QRegularExpression(QStringLiteral("^DATA "))).size() > cPAUSB11_FWData::kMaxBytes - 3) {
            ++overlong;
            continue;
        }
        theirs += p;
    }
    EXPECT_EQ(overlong, t.overlong);
    // Finds the first field that differs, for the message alone; it shows up to 20 fields from six
    // before that point, as the full lists are long.
    int differs = 0;
    while (differs < std::min(ours.size(), theirs.size()) && ours[differs] == theirs[differs])
        ++differs;
    ASSERT_EQ(ours, theirs) << "from field " << differs << "\nours:   "
                            << ours.mid(std::max(0, differs - 6), 20).join(QStringLiteral(" | ")).toStdString()
                            << "\ntheirs: " << theirs.mid(std::max(0, differs - 6), 20).join(QStringLiteral(" | ")).toStdString();
    // Guards against two short or empty lists that happen to agree.
    EXPECT_GT(ours.filter(QStringLiteral("PID")).size(), low ? 40 : 150);
    if (!low) {
        // Bad CRCs, PRE packets and unknown PIDs come in four frames each, so more than two of
        // each must be found.
        EXPECT_GT(ours.filter(QStringLiteral(" err")).size(), 2);
        EXPECT_GT(ours.filter(QStringLiteral("PID pre")).size(), 2);
        EXPECT_GT(ours.filter(QStringLiteral("PID unknown")).size(), 2);
    }
    // Compared as one text with a request on each line, so that gtest can show where they part.
    EXPECT_EQ(ourSetups.join(QStringLiteral("\n")).toStdString(), theirSetups.join(QStringLiteral("\n")).toStdString());
    // Low speed has the four descriptor reads once; full speed repeats them in four frames.
    EXPECT_GE(ourSetups.size(), 4);
}

// The parameter is true for low speed, and the test names say which one ran.
INSTANTIATE_TEST_SUITE_P(USB11, USB11Sigrok, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "LowSpeed" : "FullSpeed");
                         });

} // namespace usb11sigroktest
