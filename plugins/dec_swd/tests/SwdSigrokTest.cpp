// Generated SWD traffic through sigrok-cli's swd decoder: the same line resets, JTAG-to-SWD
// sequences, requests (port, direction, address), acknowledges, data words and data parity
// errors, in the same order. A transaction without a valid acknowledge is one event on each side.
#include "plugins/dec_swd/tests/SwdHostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The common form of a request for both sides, with the address in lowercase hex without padding,
// such as "REQ DP R c".
QString request(bool ap, bool read, uint32_t address)
{
    return QStringLiteral("REQ %1 %2 %3").arg(ap ? "AP" : "DP", read ? "R" : "W").arg(address, 0, 16);
}

// sigrok's texts as the same events.
QStringList theirEvents(const SigrokResult &result)
{
    // Names that share port, direction and address fold into one event: CTRL/STAT and DLCR both
    // become address 4, because our records give only the address and not the selected bank.
    const QMap<QString, QString> dp = {
        {"IDCODE", request(false, true, 0)},      {"R CTRL/STAT", request(false, true, 4)},
        {"R DLCR", request(false, true, 4)},      {"RESEND", request(false, true, 8)},
        {"RDBUFF", request(false, true, 0xC)},    {"W ABORT", request(false, false, 0)},
        {"W CTRL/STAT", request(false, false, 4)}, {"W DLCR", request(false, false, 4)},
        {"W SELECT", request(false, false, 8)},   {"W RESERVED", request(false, false, 0xC)},
    };
    const QRegularExpression ap("^([RW]) AP([0-9a-f])$");
    const QRegularExpression data("^0x([0-9a-f]{8})$");
    QStringList out;
    for (const SigrokAnnotation &a : result.annotations) {
        const QString &t = a.text;
        QRegularExpressionMatch m;
        if (t == "LINERESET")
            out << "LR";
        else if (t == "JTAG->SWD")
            out << "EN";
        else if (dp.contains(t))
            out << dp.value(t);
        else if ((m = ap.match(t)).hasMatch())
            out << request(true, m.captured(1) == "R", m.captured(2).toUInt(nullptr, 16));
        else if (t == "OK" || t == "WAIT" || t == "FAULT")
            out << QStringLiteral("ACK %1").arg(t == "OK" ? 4 : t == "WAIT" ? 2 : 1);
        else if (t == "NOREPLY" || t == "ERROR") {
            // sigrok has already reported the request when it finds no valid acknowledge. Dropping
            // that entry leaves a single BAD, which is what ourEvents gives for the same
            // transaction.
            if (!out.isEmpty() && out.back().startsWith("REQ"))
                out.removeLast();
            out << "BAD";
        } else if ((m = data.match(t)).hasMatch())
            out << "DATA " + m.captured(1);
        else if (t == "01" || t == "10")
            out << "PERR";
    }
    return out;
}

// Port and direction arrive in records of their own ahead of the address, so they are held in ap
// and read until kAddrK completes the request. Record kinds without a sigrok counterpart are
// skipped.
QStringList ourEvents(const std::vector<SwdRecord> &records)
{
    QStringList out;
    bool ap = false, read = false;
    for (const SwdRecord &r : records) {
        switch (r.kind) {
        case kLineResetK: out << "LR"; break;
        case kSequenceK:
            if (r.second == 1)
                out << "EN";
            break;
        case kSelectK: ap = r.second == 1; break;
        case kModeK: read = r.second == 1; break;
        case kAddrK: out << request(ap, read, r.second & 0xC); break;
        case kAckK: out << QStringLiteral("ACK %1").arg(r.second); break;
        case kUnknownK: out << "BAD"; break;
        // The word comes in two halves, the upper 16 bits in first: 0x2BA0 and 0x1477 give
        // "2ba01477", padded to eight digits like sigrok's text.
        case kDataK: out << QStringLiteral("DATA %1").arg(r.first << 16 | r.second, 8, 16, QChar('0')); break;
        case kDataParityK:
            // Only the value 2 counts as a parity error; sigrok's side has no event for a correct
            // parity bit.
            if (r.second == 2)
                out << "PERR";
            break;
        default: break;
        }
    }
    return out;
}

} // namespace

TEST_F(SwdHostTest, TrafficAgreesWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    // A fixed seed makes the traffic, and so the counts checked at the end, the same in each run.
    QRandomGenerator rng(0x5D);
    SwdSignal g(3);
    g.LineReset();
    g.Sequence(0xE79E);
    g.LineReset();
    g.Idle(8);
    // Five of eight picks are OK, one WAIT, one FAULT, and 7 is no valid acknowledge. A data phase
    // follows only the OK ones, so badParity has no effect on the others.
    const uint32_t acks[] = {4, 4, 4, 4, 4, 2, 1, 7};
    for (int i = 0; i < 120; ++i) {
        SwdTransaction t;
        t.ap = rng.bounded(2);
        t.read = rng.bounded(2);
        t.address = rng.bounded(4) * 4;
        t.ack = acks[rng.bounded(8)];
        t.data = rng.generate();
        t.badParity = rng.bounded(10) == 0;
        // sigrok follows a data phase after WAIT and FAULT once ORUNDETECT is written: never set it.
        if (!t.ap && !t.read && t.address == 4)
            t.data &= ~1u;
        g.Transaction(t);
        g.Idle(6);
        if (i % 40 == 39) {
            g.LineReset();
            g.Idle(8);
        }
    }
    const Capture capture = g.ToCapture();
    const QStringList ours = ourEvents(Records(capture));

    QTemporaryDir dir;
    QFile raw(dir.filePath("swd.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(capture.ToRaw(1));
    // Closing flushes the buffered bytes to disk before sigrok-cli opens the file.
    raw.close();
    const SigrokResult result = RunSigrokDecoder(SigrokRawInput(raw.fileName(), 1000000, 8),
                                                 "swd:swclk=0:swdio=1", "");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QStringList theirs = theirEvents(result);
    // Guards against two empty or nearly empty lists passing as equal.
    EXPECT_GT(ours.size(), 300);
    EXPECT_EQ(ours, theirs) << "ours:   " << ours.join(' ').toStdString() << "\ntheirs: "
                            << theirs.join(' ').toStdString();
    // Two resets frame the select sequence, and three more follow transactions 39, 79 and 119.
    EXPECT_EQ(ours.count("LR"), 5);
    EXPECT_EQ(ours.count("EN"), 1);
    EXPECT_GT(ours.count("PERR"), 3);
    EXPECT_GT(ours.count("BAD"), 3);
}
