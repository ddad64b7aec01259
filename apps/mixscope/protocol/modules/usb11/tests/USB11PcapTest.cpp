// The same low- and full-speed packets written as the USB receiver's capture words for the module
// and as a PCAP file of the USB 2.0 low- and full-speed link types (293, 294: each packet from its
// PID to its CRC) for tshark's usbll reader: the module's records agree with tshark's fields
// packet by packet (PID, address, endpoint, frame number, CRC5, data, CRC16 and the checks).
//
// Where the readers differ by design: tshark gives a CRC as its bits arrived (the first as bit 0)
// where the module reverses them, so each is compared reversed; it reads a packet longer than the
// receiver keeps, which the module drops; and it keeps an unknown PID's byte, which the module's
// record (type "Invalid PID!!") does not.
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/usb11/USB11Module.h"
#include "apps/mixscope/protocol/modules/usb11/cPAUSB11_FWData.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Filter.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Param.h"
#include "apps/mixscope/protocol/modules/usb11/tests/USB11BusWords.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/tables/protocol/PaTables.h"
#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace usb11pcaptest {

namespace P = USB11ParamBlock;
using namespace usb11test;

using Fixture = patest::ModuleSessionFixture<P::kProtocolId, &USB11ModuleOps, cUSB11Param, cUSB11Filter, cPAUSB11_FWData>;

// Mirrors the low bits of v and drops the bits above them. Each round shifts the result left and
// takes bit i, so bit 0 of v ends as the highest: with 5 bits, 0x03 (00011) becomes 0x18 (11000).
uint32_t reversed(uint32_t v, int bits)
{
    uint32_t r = 0;
    for (int i = 0; i < bits; ++i)
        r = r << 1 | ((v >> i) & 1);
    return r;
}

// A classic PCAP file: the global header, then one record per packet, a microsecond apart.
QByteArray pcapOf(const std::vector<Packet> &packets, uint32_t linkType)
{
    QByteArray out;
    // The numbers go out in little-endian order on every host; the reader learns the byte order
    // from how the first word of the file is stored.
    const auto put32 = [&](uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    const auto put16 = [&](uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    put32(0xA1B2C3D4);
    // Format version 2.4. The zone offset and timestamp accuracy that follow are 0, and 65535 is
    // the longest packet a record may hold.
    put16(2);
    put16(4);
    put32(0);
    put32(0);
    put32(65535);
    put32(linkType);
    uint32_t us = 0;
    for (const Packet &p : packets) {
        // A record starts with seconds, microseconds, stored length and original length. The two
        // lengths are equal because no packet is cut short.
        put32(0);
        put32(us++);
        put32(uint32_t(p.bytes.size()));
        put32(uint32_t(p.bytes.size()));
        out.append(reinterpret_cast<const char *>(p.bytes.data()), int(p.bytes.size()));
    }
    return out;
}

// Builds a fixed list without random values, the same for both speeds except for the SOF packets,
// and ends with the damaged and odd packets. Each of those appears once, which the counts at the
// end of the test depend on.
std::vector<Packet> traffic(bool low)
{
    std::vector<Packet> p;
    const auto add = [&](const std::vector<Packet> &more) { p.insert(p.end(), more.begin(), more.end()); };
    // 25 bytes, 0x30 to 0x48, to match the length 0x19 asked for in the control read below.
    std::vector<uint8_t> config(25);
    for (size_t i = 0; i < config.size(); ++i)
        config[i] = uint8_t(0x30 + i);
    // The lowest, a middle and the highest 11-bit frame number. Their low seven bits serve as the
    // addresses 0, 0x34 and 0x7F, so the address range is covered to both ends as well.
    for (uint32_t frame : {0u, 0x234u, 0x7FFu}) {
        // Low-speed devices get no SOF packets on their bus.
        if (!low)
            p.push_back(Sof(frame));
        add(ControlRead(frame & 0x7F, {0x80, 0x06, 0x00, 0x02, 0x00, 0x00, 0x19, 0x00}, config));
        add({Token(0x69, 0x55, 0xA), Handshake(0x5A), Token(0xE1, 0x7F, 0xF), Data(0xC3, {0xFF, 0xFF, 0xFF}),
             Handshake(0x1E)});
    }
    Packet bad = Data(0x4B, {1, 2, 3, 4}, 0x0101);
    bad.error = 3;
    Packet badToken = Token(0x2D, 9, 0);
    // Flips the last bit of the token. The CRC-5 fills the upper five bits of this byte, so
    // address 9 and endpoint 0 stay readable and just the check fails.
    badToken.bytes[2] ^= 0x80;
    badToken.error = 2;
    // With its PID and CRC the 1022-byte packet has 1025 bytes, one more than the module takes.
    // The handshake after it shows that decoding goes on past the dropped packet.
    add({bad, badToken, Raw({0x00, 0x47}), Handshake(0x3C), Data(0xC3, std::vector<uint8_t>(1022, 0xA5)), Handshake(0xD2)});
    return p;
}

struct USB11Pcap : Fixture, ::testing::WithParamInterface<bool>
{
    // Writes each record as the line tshark prints for the packet: nine fields joined by '|', in
    // the order of the test's -e options, with a field left empty where the packet has no such
    // value. A change to the order has to be made in both places.
    QStringList ours()
    {
        QStringList out;
        for (uint64_t i = 0; i < list.GetCount(); ++i) {
            const PAReportRecord &r = *list.GetAt(i);
            // Cell 0 is the index into the PID table; 10 and above stand for a PID the table does
            // not have.
            const int type = r.m_cells[0].toInt();
            const QString info = r.m_cells[5].toString(), error = r.m_cells[4].toString();
            QStringList f;
            f << (type < 10 ? QString::asprintf("0x%02x", unsigned(jx::pa::Usb11Pids[type].pid)) : QStringLiteral("unknown"));
            // Types 1 to 3 are IN, OUT and SETUP, the packets that carry an address and an
            // endpoint.
            f << (type >= 1 && type <= 3 ? QString::number(r.m_cells[1].toInt()) : QString());
            f << (type >= 1 && type <= 3 ? QString::number(r.m_cells[2].toInt()) : QString());
            // The frame number and both CRCs are read out of the info text, so a change to its
            // wording shows up here as empty fields.
            const QRegularExpressionMatch frame = QRegularExpression(QStringLiteral("Frame No.:(\\d+)")).match(info);
            f << (frame.hasMatch() ? frame.captured(1) : QString());
            const QRegularExpressionMatch crc5 = QRegularExpression(QStringLiteral("CRC5:([0-9A-F]{2})")).match(info);
            f << (crc5.hasMatch() ? QString::asprintf("0x%04x", reversed(crc5.captured(1).toUInt(nullptr, 16), 5))
                                  : QString());
            // tshark's status is 1 for a good check and 0 for a bad one. The module says the same
            // through its error cell, which names the failed check.
            f << (crc5.hasMatch() ? QString(error == QLatin1String("CRC-5") ? QStringLiteral("0") : QStringLiteral("1"))
                                  : QString());
            // The payload starts after six leading bytes of the cell. A cell with nothing behind
            // them gives an empty field.
            const QByteArray cell = r.m_cells[3].toByteArray();
            f << (cell.size() > 6 ? QString::fromLatin1(cell.mid(6).toHex()) : QString());
            const QRegularExpressionMatch crc16 = QRegularExpression(QStringLiteral("CRC16:([0-9A-F]{4})")).match(info);
            f << (crc16.hasMatch() ? QString::asprintf("0x%04x", reversed(crc16.captured(1).toUInt(nullptr, 16), 16))
                                   : QString());
            f << (crc16.hasMatch() ? QString(error == QLatin1String("CRC-16") ? QStringLiteral("0") : QStringLiteral("1"))
                                   : QString());
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_P(USB11Pcap, PacketsAgreeWithTshark)
{
    const QString tshark = QStandardPaths::findExecutable(QStringLiteral("tshark"));
    JX_REQUIRE_OR_SKIP(!tshark.isEmpty(), "tshark is not installed");
    const bool low = GetParam();
    const std::vector<Packet> packets = traffic(low);
    decodeAlone(Traffic{low, packets}.Words());

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("usb.pcap")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The link type has to match the speed the words were built with.
    file.write(pcapOf(packets, low ? 293 : 294));
    // Closing writes the buffered bytes out before tshark opens the file.
    file.close();
    QProcess p;
    QStringList args = {QStringLiteral("-r"), file.fileName(), QStringLiteral("-T"), QStringLiteral("fields"),
                        QStringLiteral("-E"), QStringLiteral("separator=|")};
    // The positions matter below: f[0] is the PID and f[6] the data.
    for (const char *field : {"usbll.pid", "usbll.device_addr", "usbll.endp", "usbll.frame_num", "usbll.crc5",
                              "usbll.crc5.status", "usbll.data", "usbll.crc16", "usbll.crc16.status"})
        args << QStringLiteral("-e") << QString::fromLatin1(field);
    p.start(tshark, args);
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QStringList theirs;
    int overlong = 0;
    // A packet's line holds eight separators even if its fields are empty, so skipping empty parts
    // drops just the piece after the last newline.
    for (const QString &line : QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList f = line.split(QLatin1Char('|'));
        ASSERT_EQ(f.size(), 9) << line.toStdString();
        // The data is in hex, two digits a byte. A packet may have kMaxBytes bytes with its PID
        // and two CRC bytes, which leaves kMaxBytes - 3 for data.
        if (f[6].size() / 2 > cPAUSB11_FWData::kMaxBytes - 3) {
            ++overlong;
            continue;
        }
        // Reduces a PID missing from the module's table to the form ours() gives it: the word and
        // eight empty fields.
        if (jx::pa::FindUsb11Pid(uint8_t(f[0].toUInt(nullptr, 16))) < 0)
            f = QStringList{QStringLiteral("unknown"), {}, {}, {}, {}, {}, {}, {}, {}};
        theirs << f.join(QLatin1Char('|'));
    }
    EXPECT_EQ(overlong, 1);
    EXPECT_EQ(ours(), theirs);
    // Two empty lists would also be equal, so a minimum count is required.
    EXPECT_GT(theirs.size(), 40);
    // The CRC-16 status is the last field, so a failed one ends the line with "|0".
    EXPECT_EQ(theirs.filter(QRegularExpression(QStringLiteral("\\|0$"))).size(), 1) << "one CRC-16 error";
    // The CRC-5 status is the sixth field; a token has no data or CRC-16, so three empty fields
    // follow it.
    EXPECT_EQ(theirs.filter(QRegularExpression(QStringLiteral("\\|0\\|\\|\\|$"))).size(), 1) << "one CRC-5 error";
}

// The parameter is true for low speed.
INSTANTIATE_TEST_SUITE_P(USB11, USB11Pcap, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "LowSpeed293" : "FullSpeed294");
                         });

} // namespace usb11pcaptest
