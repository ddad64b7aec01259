// Generated full- and low-speed traffic through sigrok-cli's usb_signalling, usb_packet and
// usb_request decoders: the same packets with the same PIDs, addresses, endpoints, frame numbers,
// data bytes and CRCs with their checks, SYNCs and ends of packet within a bit, the same resets,
// and the same SETUP requests. sigrok does not know the link-power extended token: it names EXT
// "Reserved" and reads the LPM packet that follows as a DATA0 whose 16 bits (the variable and the
// CRC-5) fail as a CRC-16; our records are mapped to that reading.
#include "plugins/dec_usb/tests/UsbHostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

// One decoded field in a form both decoders can be brought to, such as "ADDR 5" or "CRC5 b ok",
// with values in lower-case hex. The texts are compared as strings, so theirFields and ourFields
// must spell them alike.
struct Event {
    QString text;
    // The sample at which the field starts.
    int64_t at;
};

// The field annotations of usb_packet as events, in time order.
std::vector<Event> theirFields(const SigrokResult &result, std::vector<int64_t> *resets, std::vector<int64_t> *eops,
                               QStringList *requests)
{
    // Takes the name and the value apart and drops a leading 0x. Annotations of another shape do
    // not match and are skipped below.
    const QRegularExpression field(
        "^(SYNC|PID|Frame|Address|Endpoint|CRC5|CRC5 ERROR|Databyte|CRC16|CRC16 ERROR): (?:0x)?(\\S+)$");
    std::vector<Event> out;
    for (const SigrokAnnotation &a : result.annotations) {
        // Signalling annotations give resets and ends of packet alone; the continue keeps them
        // from being matched as packet fields.
        if (a.decoder.startsWith("usb_signalling")) {
            if (a.text == "Reset")
                resets->push_back(a.start);
            else if (a.text == "EOP")
                eops->push_back(a.start);
            continue;
        }
        if (a.decoder.startsWith("usb_request")) {
            // Captures the bytes between the brackets, in upper-case hex with single spaces, which
            // is the form ourRequests builds.
            const QRegularExpressionMatch m = QRegularExpression("^SETUP (?:in|out): \\[ ([0-9A-F ]+) \\]").match(a.text);
            if (m.hasMatch())
                requests->append(m.captured(1));
            continue;
        }
        const QRegularExpressionMatch m = field.match(a.text);
        if (!m.hasMatch())
            continue;
        // Lower case, so that PID names and hex digits compare equal to ours.
        const QString kind = m.captured(1), v = m.captured(2).toLower();
        QString text;
        if (kind == "SYNC")
            text = "SYNC";
        else if (kind == "PID")
            text = "PID " + (v == "reserved" ? QString("ext") : v);
        else if (kind == "Frame")
            text = "FRAME " + QString::number(v.toInt(), 16);
        else if (kind == "Address")
            text = "ADDR " + QString::number(v.toInt(), 16);
        else if (kind == "Endpoint")
            text = "EP " + QString::number(v.toInt(), 16);
        else if (kind.startsWith("CRC"))
            text = kind.section(' ', 0, 0) + " " + QString::number(v.toUInt(nullptr, 16), 16) +
                   (kind.endsWith("ERROR") ? " err" : " ok");
        else
            text = "DATA " + v;
        out.push_back({text, a.start});
    }
    // Stable, so fields that start at the same sample keep the order in which they were read.
    std::stable_sort(out.begin(), out.end(), [](const Event &a, const Event &b) { return a.at < b.at; });
    return out;
}

// Our records as the same events; an LPM packet as sigrok reads it.
std::vector<Event> ourFields(const std::vector<Record> &records, std::vector<int64_t> *resets,
                             std::vector<int64_t> *eops)
{
    std::vector<Event> out;
    // True from an EXT PID to the next end of packet. The EXT record itself still passes on to the
    // second chain and becomes "PID ext".
    bool ext = false;
    for (size_t i = 0; i < records.size(); ++i) {
        const uint32_t c = records[i].first;
        const int64_t at = records[i].second;
        const QString token = UsbToken(c);
        if (c == 0x100A0)
            ext = true;
        else if (c == 0xF0000)
            ext = false;
        else if (ext && c != 0x10054)
            continue; // sigrok reads no fields after a PID it does not know
        // SYNC and the 0x10029 PID lie in the same 0x10000 group as the other PIDs, so their exact
        // codes have to be tested before the masked one.
        if (c == uint32_t(-3))
            resets->push_back(at);
        else if (c == 0xF0000)
            eops->push_back(at);
        else if (c == 0x10054)
            out.push_back({"SYNC", at});
        else if (c == 0x10029)
            out.push_back({"PID data0", at});
        else if ((c & 0xFFFFFF00u) == 0x10000)
            out.push_back({"PID " + token.toLower(), at});
        else if ((c & 0xFFFF0000u) == 0x80000 && i + 1 < records.size()) {
            // Joins the 11-bit variable with the 5-bit CRC of the record after it: variable 123h
            // and CRC 1Dh give 123h + E800h, "CRC16 e923 err". The CRC record is then skipped, or
            // it would come out a second time as a CRC5.
            const uint32_t crc = records[i + 1].first & 0x1F;
            out.push_back({"CRC16 " + QString::number((c & 0x7FF) | crc << 11, 16) + " err", at});
            ++i;
        } else {
            const uint32_t v = c & 0xFFFF;
            // The CRC kinds have two codes, one for a failed check and one, with a flag in the top
            // digit, for a passed one. Kinds not listed, such as Idle, have no counterpart in the
            // other list and are dropped.
            switch (c & 0xFFFF0000u) {
            case 0x20000: out.push_back({"FRAME " + QString::number(v, 16), at}); break;
            case 0x30000: out.push_back({"ADDR " + QString::number(v, 16), at}); break;
            case 0x40000: out.push_back({"EP " + QString::number(v, 16), at}); break;
            case 0x50000: out.push_back({"CRC5 " + QString::number(v, 16) + " err", at}); break;
            case 0x10050000: out.push_back({"CRC5 " + QString::number(v, 16) + " ok", at}); break;
            case 0x60000: out.push_back({"CRC16 " + QString::number(v, 16) + " err", at}); break;
            case 0x20060000: out.push_back({"CRC16 " + QString::number(v, 16) + " ok", at}); break;
            // Two digits with a leading zero, because theirs are copied as printed.
            case 0x70000: out.push_back({QString("DATA %1").arg(v, 2, 16, QChar('0')), at}); break;
            default: break;
            }
        }
    }
    return out;
}

// The eight SETUP bytes our request records stand for.
QStringList ourRequests(const std::vector<Record> &records)
{
    // bRequest of the recognised request codes.
    const QMap<uint32_t, int> known = {{0x800500, 0}, {0x800100, 1}, {0x800C00, 2}, {0x800900, 3}, {0x800D00, 4},
                                       {0x800600, 5}, {0x800300, 6}, {0x800800, 7}, {0x800200, 8}, {0x800700, 9},
                                       {0x800400, 10}, {0x800A00, 11}, {0x800B00, 12}};
    QStringList out;
    std::vector<int> bytes;
    // Appends a 16-bit field low byte first, as USB sends it: 0x0100 adds 0 and then 1. The value
    // is the code's low half, except that 0x11000002 stands for the word 0.
    const auto word = [&](uint32_t c) {
        uint32_t v = c & 0xFFFF;
        if (c == 0x11000001)
            v = 1;
        else if (c == 0x11000002 || c == 0x61000000 || c == 0x42000000)
            v = 0;
        bytes.push_back(int(v & 0xFF));
        bytes.push_back(int(v >> 8));
    };
    for (const Record &r : records) {
        const uint32_t c = r.first;
        if ((c & 0xFFF00000u) == 0x100000) {
            // A request-type record starts a new list and discards a request that was left
            // incomplete.
            bytes = {int(c & 0xFF)};
        } else if ((c & 0xFFF00000u) == 0x800000) {
            // Recognised requests are looked up, since their codes do not hold bRequest: 0x800600
            // is 5. Others have it in the low byte.
            bytes.push_back(known.contains(c) ? known.value(c) : int(c & 0xFF));
        } else if ((c & 0xF0000) == 0 && (c & 0x07000000u) != 0 && !bytes.empty()) {
            // The first mask rules out PIDs, data, CRCs and line states, the second picks the word
            // fields. Without a request type before it, a word is ignored.
            word(c);
            // One byte each for type and request and three words make eight. Clearing the list
            // stops later records from being added to it.
            if (bytes.size() == 8) {
                QStringList hex;
                for (int b : bytes)
                    hex << QString("%1").arg(b, 2, 16, QChar('0')).toUpper();
                out << hex.join(' ');
                bytes.clear();
            }
        }
    }
    return out;
}

// A control transfer's SETUP bytes from the standard requests.
QString setupBytes(QRandomGenerator &rng)
{
    // Decimal bytes for the script. The %1 of the second entry is the device address.
    const char *const requests[] = {"80,6,0,1,0,0,18,0", "0,5,%1,0,0,0,0,0", "0,9,1,0,0,0,0,0", "129,10,0,0,1,0,1,0",
                                    "2,1,0,0,129,0,0,0", "128,6,0,2,0,0,9,0", "128,0,0,0,0,0,2,0", "33,9,0,2,0,0,1,0",
                                    "128,6,3,3,9,4,255,0"};
    // replace() leaves entries without %1 alone. The address is drawn in either case, 1 to 126, so
    // the number of random draws does not depend on the entry.
    return QString(requests[rng.bounded(int(std::size(requests)))]).replace("%1", QString::number(rng.bounded(1, 127)));
}

// Comma-separated bytes of 0 to 255. A count of 0 gives an empty string, which in the script's
// brackets is a packet without data.
QString bytesOf(QRandomGenerator &rng, int count)
{
    QStringList b;
    for (int i = 0; i < count; ++i)
        b << QString::number(rng.bounded(256));
    return b.join(',');
}

// Samples of SE1 where the lines cross (at every K to J change) and in a packet's K and J runs (a
// spike of the other line, `lead` samples after the run's start, as a line rings after a change).
struct Se1 {
    // Zeros, the default, leave the lines without SE1 samples.
    int crossing = 0, inK = 0, inJ = 0, lead = 0;
};

// Forty frames, each a SOF and one of five kinds of traffic in turn, so eight of each kind: a
// control transfer, a refused IN, a stalled OUT, a low-speed IN behind a PRE, and a link-power
// transaction.
QString fullSpeedScript(QRandomGenerator &rng, int rate, const Se1 &se1)
{
    QStringList ev{R"(["idle",20])", R"(["reset",3])", R"(["idle",40])"};
    // Gives about one packet in `in` a CRC chosen at random from 0 to 31, and the others no option
    // at all.
    const auto bad = [&](int in) { return rng.bounded(in) == 0 ? QString(R"(,{"crc":%1})").arg(rng.bounded(32)) : QString(); };
    for (int frame = 0; frame < 40; ++frame) {
        // Starts close to the top of the 11-bit range so that the number wraps early: 2000, 2037,
        // then 2074 - 2048 = 26.
        ev << QString(R"(["sof",%1%2])").arg((frame * 37 + 2000) % 2048).arg(bad(20)) << R"(["idle",12])";
        const int address = rng.bounded(1, 127), endpoint = rng.bounded(16);
        switch (frame % 5) {
        case 0:
            ev << QString(R"(["token","SETUP",%1,0])").arg(address) << R"(["idle",3])"
               << QString(R"(["data","DATA0",[%1]])").arg(setupBytes(rng)) << R"(["idle",2])" << R"(["handshake","ACK"])"
               << R"(["idle",10])" << QString(R"(["token","IN",%1,0])").arg(address) << R"(["idle",3])"
               << QString(R"(["data","DATA1",[%1]])").arg(bytesOf(rng, rng.bounded(19))) << R"(["idle",2])"
               << R"(["handshake","ACK"])" << R"(["idle",10])" << QString(R"(["token","OUT",%1,0])").arg(address)
               << R"(["idle",3])" << R"(["data","DATA1",[]])" << R"(["idle",2])" << R"(["handshake","ACK"])";
            break;
        case 1:
            ev << QString(R"(["token","IN",%1,%2%3])").arg(address).arg(endpoint).arg(bad(8)) << R"(["idle",3])"
               << R"(["handshake","NAK"])";
            break;
        case 2:
            // 0 to 64 data bytes, since bounded() leaves out its upper limit.
            ev << QString(R"(["token","OUT",%1,%2])").arg(address).arg(endpoint) << R"(["idle",3])"
               << QString(R"(["data","DATA0",[%1]%2])").arg(bytesOf(rng, rng.bounded(65))).arg(bad(6)) << R"(["idle",2])"
               << R"(["handshake","STALL"])";
            break;
        case 3:
            ev << R"(["pre"])" << QString(R"(["token","IN",%1,%2])").arg(address).arg(endpoint) << R"(["idle",8])"
               << R"(["handshake","NAK"])";
            break;
        default:
            ev << QString(R"(["token","EXT",%1,0])").arg(address) << R"(["idle",3])"
               << QString(R"(["lpm",%1])").arg(rng.bounded(2048)) << R"(["idle",3])" << R"(["handshake","ACK"])";
            break;
        }
        ev << R"(["idle",30])";
    }
    ev << R"(["reset",4])" << R"(["idle",20])";
    return QString(R"({"rate":%1,"se1":%2,"k_se1":%3,"j_se1":%4,"se1_lead":%5,"events":[%6]})")
        .arg(rate)
        .arg(se1.crossing)
        .arg(se1.inK)
        .arg(se1.inJ)
        .arg(se1.lead)
        .arg(ev.join(','));
}

// Twelve control transfers, each after a keep-alive. Data stages have at most 8 bytes, the
// low-speed limit, and no CRC is spoilt. 12 MHz gives 8 samples to a bit of 1.5 Mbit/s.
QString lowSpeedScript(QRandomGenerator &rng)
{
    QStringList ev{R"(["idle",5])", R"(["reset",12])", R"(["idle",10])"};
    for (int i = 0; i < 12; ++i) {
        const int address = rng.bounded(1, 127);
        ev << R"(["keepalive"])" << R"(["idle",20])" << QString(R"(["token","SETUP",%1,0])").arg(address)
           << R"(["idle",3])" << QString(R"(["data","DATA0",[%1]])").arg(setupBytes(rng)) << R"(["idle",2])"
           << R"(["handshake","ACK"])" << R"(["idle",10])" << QString(R"(["token","IN",%1,0])").arg(address)
           << R"(["idle",3])" << QString(R"(["data","DATA1",[%1]])").arg(bytesOf(rng, rng.bounded(9)))
           << R"(["idle",2])" << R"(["handshake","ACK"])" << R"(["idle",10])"
           << QString(R"(["token","OUT",%1,0])").arg(address) << R"(["idle",3])" << R"(["data","DATA1",[]])"
           << R"(["idle",2])" << R"(["handshake","ACK"])" << R"(["idle",20])";
    }
    return QString(R"({"rate":12000000,"speed":"low","events":[%1]})").arg(ev.join(','));
}

// One row of the table. The low-speed case has its rate in lowSpeedScript, so `rate` and `se1`
// have no effect on it.
struct SigrokCase {
    const char *name;
    bool low;
    int rate = 48000000; // full speed only
    Se1 se1 = {};        // full speed only
};

class UsbSigrokTable : public UsbHostTest, public ::testing::WithParamInterface<SigrokCase>
{
};

} // namespace

// Decodes the traffic twice with our decoder and once with sigrok-cli, then compares in steps:
// first the field texts, then the positions of SYNCs, ends of packet and resets, and last the
// SETUP requests.
TEST_P(UsbSigrokTable, TrafficAgreesWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const bool low = GetParam().low;
    // Fixed seeds repeat the same traffic on each run. The full-speed cases share one, so they
    // differ just in sample rate and SE1 samples.
    QRandomGenerator rng(low ? 0x11 : 0x12);
    const UsbTraffic t = GenerateUsb(low ? lowSpeedScript(rng) : fullSpeedScript(rng, GetParam().rate, GetParam().se1));
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    SetSpeed(low ? 0 : 2);
    // Requests stay off for the field comparison, as with them on the SETUP bytes would be request
    // records, which ourFields does not turn into DATA.
    SetRequests(false);
    std::vector<int64_t> ourResets, ourEops, theirResets, theirEops;
    const std::vector<Record> plain = DecodeTraffic(t);
    const std::vector<Event> ours = ourFields(plain, &ourResets, &ourEops);
    SetRequests(true);
    const QStringList ourSetups = ourRequests(DecodeTraffic(t));

    // Has to live until sigrok-cli has read the file, since its destructor removes the directory.
    QTemporaryDir dir;
    QFile raw(dir.filePath("usb.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(t.capture.ToRaw(1));
    // Closing writes out what QFile still buffers, before another process opens the file by name.
    raw.close();
    const QString signalling = low ? "usb_signalling:signalling=low-speed" : "usb_signalling";
    // usb_packet is stacked on usb_signalling and usb_request on usb_packet. The last argument
    // limits the output to the kinds of annotation that theirFields reads.
    const SigrokResult result =
        RunSigrokDecoder(SigrokRawInput(raw.fileName(), t.rate, 8),
                         signalling + (low ? ",usb_packet:signalling=low-speed" : ",usb_packet") + ",usb_request",
                         "usb_packet=sync-ok:pid:framenum:addr:ep:crc5-ok:crc5-err:data:crc16-ok:crc16-err,"
                         "usb_signalling=eop:reset,usb_request=request-setup-read:request-setup-write");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    QStringList theirSetups;
    const std::vector<Event> theirs = theirFields(result, &theirResets, &theirEops, &theirSetups);

    QStringList a, b;
    for (const Event &e : ours)
        a << e.text;
    for (const Event &e : theirs)
        b << e.text;
    // Finds the first field that differs, so that a failure prints 30 fields from 8 before it and
    // not both lists alone: a difference at 20 shows 12 to 41.
    int differs = 0;
    while (differs < std::min(a.size(), b.size()) && a[differs] == b[differs])
        ++differs;
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(a, b) << "from field " << differs << "\nours:   " << a.mid(std::max(0, differs - 8), 30).join(" | ").toStdString()
                    << "\ntheirs: " << b.mid(std::max(0, differs - 8), 30).join(" | ").toStdString();
    // Lower bounds keep two nearly empty lists from passing as agreement. The low-speed script
    // sends 108 packets, 9 for each of its 12 transfers.
    EXPECT_GT(a.count("SYNC"), low ? 60 : 150);
    // The low-speed script has no spoilt CRC, so -1 lets a count of zero pass.
    EXPECT_GT(a.filter(" err").size(), low ? -1 : 3);

    // Samples in one bit, the tolerance below: 4 at 48 MHz, about 8.3 at 100 MHz, 8 for low speed.
    const double bit = double(t.rate) / (low ? 1.5e6 : 12e6);
    for (size_t i = 0; i < ours.size(); ++i) {
        if (ours[i].text == "SYNC") {
            EXPECT_LE(std::abs(double(ours[i].at - theirs[i].at)), bit) << "SYNC " << i;
        }
    }
    ASSERT_EQ(ourEops.size(), theirEops.size());
    for (size_t i = 0; i < ourEops.size(); ++i)
        EXPECT_LE(std::abs(double(ourEops[i] - theirEops[i])), bit) << "EOP " << i;
    ASSERT_EQ(ourResets.size(), theirResets.size());
    for (size_t i = 0; i < ourResets.size(); ++i)
        EXPECT_LE(std::abs(double(ourResets[i] - theirResets[i])), bit) << "reset " << i;
    EXPECT_EQ(ourSetups.join(" | ").toStdString(), theirSetups.join(" | ").toStdString());
    // The scripts hold 12 low-speed and 8 full-speed SETUP transactions.
    EXPECT_GT(ourSetups.size(), low ? 10 : 6);
}

// The inner braces fill crossing, inK, inJ and lead in that order: {0, 1, 0, 2} puts one sample of
// SE1 into K runs, two samples after the run's start.
INSTANTIATE_TEST_SUITE_P(Usb, UsbSigrokTable, ::testing::Values(SigrokCase{"FullSpeed", false}, SigrokCase{"LowSpeed", true},
                                                           // Lines that cross for a sample or two are a change, not a line state.
                                                           SigrokCase{"FullSpeedOneSampleSe1", false, 100000000, {1, 0, 0}},
                                                           SigrokCase{"FullSpeedTwoSampleSe1", false, 100000000, {2, 0, 0}},
                                                           // Nor is the other line's spike inside a K or a J. (sigrok-cli
                                                           // takes a spike's edges for the bit clock and misreads spikes
                                                           // of two samples; UsbDecodeTest holds ours to the traffic
                                                           // without them.)
                                                           SigrokCase{"FullSpeedOneSampleSe1InK", false, 100000000, {0, 1, 0, 2}},
                                                           SigrokCase{"FullSpeedOneSampleSe1InJ", false, 100000000, {0, 0, 1, 2}}),
                         [](const ::testing::TestParamInfo<SigrokCase> &info) { return std::string(info.param.name); });
