// The decoder over generated frames: record sequences, the run rounding, stuffing, CRC checks,
// error and overload frames, rate detection and the failures of the set-up.
#include "plugins/dec_can/tests/CanHostFixture.h"

#include <gtest/gtest.h>

namespace {

// Builds the JSON text that GenerateCan reads. The defaults give 8000000 / 500000 = 16 samples per
// nominal bit and 8000000 / 2000000 = 4 samples per data-phase bit, so positions in the tests can
// be worked out by hand. The events are the elements of a JSON array, without the outer brackets.
QString script(const QString &events, int rate = 8000000, int nominal = 500000, int data = 2000000, double lag = 0)
{
    // Each arg() replaces the lowest-numbered marker still in the text, so the calls must stay in
    // the order of the markers. The events go in last: a percent sign followed by a digit inside
    // them is then not taken for a marker by a later arg().
    return QString("{\"rate\":%1,\"nominal\":%2,\"data\":%3,\"lag\":%4,\"events\":[%5]}")
        .arg(rate)
        .arg(nominal)
        .arg(data)
        .arg(lag)
        .arg(events);
}

} // namespace

// The plain case that the table below builds on: a frame with the 11-bit identifier 291 = 0x123
// and two data bytes, with enough recessive time on both sides for the decoder to start from an
// idle bus and to end in one.
TEST_F(CanHostTest, BaseFrameGivesTheFieldSequence)
{
    // Source 2 with a nominal rate of 500 kbit/s, the same rate the script generates. The two are
    // set separately, so a change to one of them needs the same change to the other.
    SetLine(2, 500);
    const CanTraffic t = GenerateCan(script(R"(["idle",20],["frame",{"id":291,"data":[1,2]}],["idle",20])"));
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    const std::vector<Record> r = DecodeTraffic(t);
    const QJsonObject f = t.frames[0];
    // The tokens show values in hexadecimal without leading zeros, and QString::number(..., 16)
    // writes the generator's CRC in the same form, so the expectation needs no CRC worked out by
    // hand.
    const QString crc = QString::number(f["crc"].toInt(), 16);
    EXPECT_EQ(CanTokens(r), "SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:2 DAT:1 DAT+:2 CRC:" + crc +
                                " CDel:1 ACK:0 ADel:1 EOF:0 I")
        << CanTokens(r).toStdString();
    // Stops the test here when nothing was decoded, because the next line reads the first record.
    ASSERT_FALSE(r.empty());
    // The second half of a record is its sample position. The first record has to sit exactly on
    // the sample at which the generator started the frame, with no tolerance.
    EXPECT_EQ(r[0].second, f["sof"].toInt());
}

// The decoder's rules as one table: the script's traffic, the settings, and the records as
// tokens ("%crc" stands for the generator's CRC of the first frame, "%crc2" of the second).
TEST_F(CanHostTest, RulesOfTheDecoder)
{
    // One row is one script, one decoder setting and one expected token string. The rows with runs
    // spell a frame by hand: 2.7, 1, 2, 1, 3, 2 and 1 bit times round to 3, 1, 2, 1, 3, 2, 1,
    // which is a start bit, then 00100100011 = 0x123, then a dominant bit. With a first run of 2.4
    // only two bits are counted, everything moves up one place, and the identifier reads
    // 01001000110 = 0x246.
    struct Case {
        // Printed when a row fails; it is the means of finding the row, as the loop reports no
        // index.
        const char *what;
        // 2 is the receive line, where a dominant ACK slot is the good case (ACK:0) and a
        // recessive one is marked (ACK:80000001). 3 is Tx, where it is the other way round: ACK:1
        // is good and ACK:80000000 is marked.
        int source;
        // Settings of the decoder, not of the traffic: the generator takes its own "fd" and "iso"
        // from each frame in the script. Keeping them apart lets a row set one against the other,
        // such as an ISO frame decoded as non-ISO, or a CAN FD frame decoded with CAN FD off.
        bool fd, iso;
        // Elements for script(). "frame" entries are built by the generator, which can be told to
        // cut a frame short or to send a given CRC; "bits" and "run" put raw levels on the line.
        // For example "cut":30 followed by the bits 000000 breaks a frame off in its data and puts
        // an active error flag after it.
        const char *events;
        // Three forms are understood: a plain string must match the whole output, one that starts
        // with "~ " only has to occur in it, and one that ends with " ..." only has to begin it.
        // DLC tokens carry the byte count in hexadecimal, not the code on the bus: DLC 13 reads as
        // 20, which is 32 bytes, and a classic DLC 12 reads as 8.
        const char *tokens;
        // At 16 samples per bit, 0.5 moves these edges by 8 samples. Every dominant run then
        // measures n + 0.5 bit times and the recessive run after it n - 0.5, so rounding each run
        // alone cannot tell the bits apart. A negative value moves the edges early and makes the
        // recessive runs the long ones. Rows that leave it out get 0.
        double lag = 0; // bit times by which the dominant-to-recessive edges come late
    } const cases[] = {
        {"runs of 2.7, 1, 2 ... bit times", 2, false, true,
         R"(["idle",20],["run",0,2.7],["run",1,1],["run",0,2],["run",1,1],["run",0,3],["run",1,2],["run",0,1],["idle",20],["frame",{"id":1,"data":[]}],["idle",12])",
         "SOF BaseID:123 SRR:0 U U PasErr:0 I SOF BaseID:1 RTR:0 IDE:0 R0:0 DLC:0 CRC:%crc CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"a first run of 2.5 bit times counts three", 2, false, true,
         R"(["idle",20],["run",0,2.5],["run",1,1],["run",0,2],["run",1,1],["run",0,3],["run",1,2],["run",0,1],["idle",20],["frame",{"id":1,"data":[]}],["idle",12])",
         "SOF BaseID:123 SRR:0 U U PasErr:0 I SOF BaseID:1 RTR:0 IDE:0 R0:0 DLC:0 CRC:%crc CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"a first run of 2.4 bit times counts two", 2, false, true,
         R"(["idle",20],["run",0,2.4],["run",1,1],["run",0,2],["run",1,1],["run",0,3],["run",1,2],["run",0,1],["idle",20],["frame",{"id":1,"data":[]}],["idle",12])",
         "SOF BaseID:246 U U PasErr:0 I SOF BaseID:1 RTR:0 IDE:0 R0:0 DLC:0 CRC:%crc CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"a run of 0.4 bit times is dropped with its time", 2, false, true,
         R"(["idle",20],["run",0,1.7],["run",1,0.4],["run",0,1],["run",1,1],["run",0,2],["run",1,1],["run",0,3],["run",1,2],["run",0,1],["idle",20],["frame",{"id":1,"data":[]}],["idle",12])",
         "SOF BaseID:123 SRR:0 U U PasErr:0 I SOF BaseID:1 RTR:0 IDE:0 R0:0 DLC:0 CRC:%crc CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"a run of half a bit time is a bit, the half-way run before it giving way", 2, false, true,
         R"(["idle",20],["run",0,1.5],["run",1,0.5],["run",0,1],["run",1,1],["run",0,2],["run",1,1],["run",0,3],["run",1,2],["run",0,1],["idle",20],["frame",{"id":1,"data":[]}],["idle",12])",
         "SOF BaseID:523 SRR:0 U U PasErr:0 I SOF BaseID:1 RTR:0 IDE:0 R0:0 DLC:0 CRC:%crc CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"dominant-to-recessive edges half a bit late: every run half-way, read as the frame shows", 2, false, true,
         R"(["idle",20],["frame",{"id":291,"data":[1,2]}],["idle",20])",
         "SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:2 DAT:1 DAT+:2 CRC:%crc CDel:1 ACK:0 ADel:1 EOF:0 I", 0.5},
        {"half a bit late, five dominant bits before a stuff bit: six would be a stuff error", 2, false, true,
         R"(["idle",20],["frame",{"id":0,"data":[85]}],["idle",20])",
         "SOF BaseID:0 RTR:0 IDE:0 R0:0 BS DLC:1 DAT:55 CRC:%crc CDel:1 ACK:0 ADel:1 EOF:0 I", 0.5},
        {"dominant-to-recessive edges half a bit early: the recessive runs give way", 2, false, true,
         R"(["idle",20],["frame",{"id":2047,"data":[255,15]}],["idle",20])",
         "SOF BaseID:7ff RTR:0 IDE:0 R0:0 DLC:2 DAT:ff DAT+:f CRC:%crc CDel:1 ACK:0 ADel:1 EOF:0 I", -0.5},
        {"extended remote frame: the CRC follows the DLC", 2, false, true,
         R"(["idle",20],["frame",{"id":74565,"ext":true,"rtr":true,"dlc":3}],["idle",20])",
         "SOF BaseID:0 SRR:1 IDE:1 ExtID:12345 RTR:1 R1:0 R0:0 DLC:3 CRC:%crc CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"classic DLC 12 collects eight bytes", 2, false, true,
         R"(["idle",20],["frame",{"id":291,"data":[0,0,0,0,0,0,0,0],"dlc":12}],["idle",20])",
         "SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:8 DAT:0 BS DAT+:0 DAT+:0 DAT+:0 BS DAT+:0 DAT+:0 BS DAT+:0 DAT+:0 CRC:%crc "
         "CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"CAN FD DLC 13 reads 32 bytes", 2, true, true,
         R"(["idle",20],["frame",{"id":5,"fd":true,"data":[85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85,85]}],["idle",20])",
         "SOF BaseID:5 RTR:0 IDE:0 R0:1 E_R0:0 BRS:1 ESI:0 DLC:20 DAT:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 "
         "DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 "
         "DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 DAT+:55 BS SC:%sc BS CRC21:%crc CDel:1 "
         "ACK:0 ADel:1 EOF:0 I"},
        {"CAN FD DLC 0: the fixed stuff bit, then the stuff count", 2, true, true,
         R"(["idle",20],["frame",{"id":291,"fd":true,"data":[]}],["idle",20])",
         "SOF BaseID:123 RTR:0 IDE:0 R0:1 E_R0:0 BRS:1 ESI:0 DLC:0 BS BS SC:%sc BS CRC17:%crc CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"non-ISO CAN FD of 20 bytes: CRC-21 without a stuff count", 2, true, false,
         R"(["idle",20],["frame",{"id":291,"fd":true,"iso":false,"data":[1,2,3,4,5,6,7,8,9,10,11,12,1,2,3,4,5,6,7,8]}],["idle",20])",
         "SOF BaseID:123 RTR:0 IDE:0 R0:1 E_R0:0 BRS:1 ESI:0 DLC:14 DAT:1 DAT+:2 DAT+:3 DAT+:4 DAT+:5 DAT+:6 DAT+:7 DAT+:8 "
         "DAT+:9 DAT+:a DAT+:b DAT+:c DAT+:1 DAT+:2 DAT+:3 DAT+:4 DAT+:5 DAT+:6 DAT+:7 DAT+:8 BS CRC21:%crc CDel:1 ACK:0 "
         "ADel:1 EOF:0 I"},
        {"CAN FD of 16 bytes: CRC-17", 2, true, true,
         R"(["idle",20],["frame",{"id":7,"fd":true,"data":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]}],["idle",20])",
         "SOF BaseID:7 RTR:0 IDE:0 R0:1 E_R0:0 BRS:1 ESI:0 DLC:10 DAT:1 DAT+:2 DAT+:3 DAT+:4 DAT+:5 DAT+:6 DAT+:7 DAT+:8 "
         "DAT+:9 DAT+:a DAT+:b DAT+:c DAT+:d DAT+:e DAT+:f BS DAT+:10 BS SC:%sc BS CRC17:%crc CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"CAN FD without the switch keeps the nominal rate", 2, true, true,
         R"(["idle",20],["frame",{"id":7,"fd":true,"brs":false,"data":[170,85]}],["idle",20])",
         "SOF BaseID:7 RTR:0 IDE:0 R0:1 E_R0:0 BRS:0 ESI:0 DLC:2 DAT:aa DAT+:55 BS SC:%sc BS CRC17:%crc CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"a recessive r0 with CAN FD off", 2, false, true,
         R"(["idle",20],["frame",{"id":7,"fd":true,"brs":false,"data":[170,85]}],["idle",20])",
         "SOF BaseID:7 RTR:0 IDE:0 R0:1 DLC:0 BS BS SC:2 CRC17 ..."},
        {"ACK slot recessive", 2, false, true, R"(["idle",20],["frame",{"id":291,"data":[1],"ack":false}],["idle",20])",
         "SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:1 DAT:1 CRC:%crc CDel:1 ACK:80000001 ADel:1 EOF:0 I"},
        {"Tx: the recessive ACK is expected", 3, false, true, R"(["idle",20],["frame",{"id":291,"data":[1],"ack":false}],["idle",20])",
         "SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:1 DAT:1 CRC:%crc CDel:1 ACK:1 ADel:1 EOF:0 I"},
        {"Tx: a dominant ACK is the error", 3, false, true, R"(["idle",20],["frame",{"id":291,"data":[1]}],["idle",20])",
         "SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:1 DAT:1 CRC:%crc CDel:1 ACK:80000000 ADel:1 EOF:0 I"},
        {"a dominant sixth EOF bit", 2, false, true, R"(["idle",20],["frame",{"id":291,"data":[1],"eof":"1111101"}],["idle",20])",
         "SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:1 DAT:1 CRC:%crc CDel:1 ACK:0 ADel:1 EOF:1 U I"},
        {"a wrong CRC is marked, the frame goes on", 2, false, true, R"(["idle",20],["frame",{"id":291,"data":[1],"crc":4660}],["idle",20])",
         "SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:1 DAT:1 CRC:80001234 CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"active error flag in the data field, delimiter", 2, false, true,
         R"(["idle",20],["frame",{"id":291,"data":[1,2],"cut":30}],["bits","000000"],["idle",12],["frame",{"id":2,"data":[]}],["idle",12])",
         "SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:2 DAT:1 U U ActErr:0 ErrDel:0 I SOF BaseID:2 RTR:0 IDE:0 R0:0 BS DLC:0 CRC:%crc2 "
         "CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"passive error flag in the data field", 2, false, true,
         R"(["idle",20],["frame",{"id":291,"data":[1,2],"cut":30}],["bits","111111"],["idle",12],["frame",{"id":2,"data":[]}],["idle",12])",
         "SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:2 DAT:1 U U PasErr:0 I SOF BaseID:2 RTR:0 IDE:0 R0:0 BS DLC:0 CRC:%crc2 "
         "CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"overload frame after the intermission", 2, false, true,
         R"(["idle",20],["frame",{"id":291,"data":[1]}],["idle",3],["bits","000000"],["idle",10],["frame",{"id":2,"data":[]}],["idle",12])",
         "SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:1 DAT:1 CRC:%crc CDel:1 ACK:0 ADel:1 EOF:0 I Ovl:0 OvlDel:0 SOF BaseID:2 "
         "RTR:0 IDE:0 R0:0 BS DLC:0 CRC:%crc2 CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"seven dominant bits on the idle bus: an overload flag", 2, false, true,
         R"(["idle",20],["bits","0000000"],["idle",12],["frame",{"id":2,"data":[]}],["idle",12])",
         "Ovl:0 OvlDel:0 SOF BaseID:2 RTR:0 IDE:0 R0:0 BS DLC:0 CRC:%crc CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"six dominant bits in the identifier: the error flag is tried first", 2, false, true,
         R"(["idle",20],["bits","01000000"],["idle",12],["frame",{"id":2,"data":[]}],["idle",12])",
         "SOF U U ActErr:0 ErrDel:0 I SOF BaseID:2 RTR:0 IDE:0 R0:0 BS DLC:0 CRC:%crc CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"a stuff bit inside the identifier gives no BS record", 2, false, true,
         R"(["idle",20],["frame",{"id":0,"data":[]}],["idle",20])",
         "SOF BaseID:0 RTR:0 IDE:0 R0:0 BS DLC:0 BS CRC:%crc CDel:1 ACK:0 ADel:1 EOF:0 I"},
        {"nine recessive bits at the start of the CRC: stuff error", 2, false, true,
         R"(["idle",20],["frame",{"id":291,"data":[0],"crc":32704,"nostuff":true}],["idle",20],["frame",{"id":2,"data":[]}],["idle",12])",
         // the CRC field, the stuff-error marks 0 and 28, Idle after eight recessive bits
         "SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:1 DAT:0 CRC:0 PasErr I ..."},
        {"six dominant bits from the eleventh CRC bit on: accepted", 2, false, true,
         R"(["idle",20],["frame",{"id":291,"data":[1],"crc":21856,"nostuff":true,"crcdel":0,"ack":false}],["idle",20])",
         "SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:1 DAT:1 CRC:80005560 CDel:0 ACK:80000001 ADel:1 EOF:4 I"},
        {"a fixed stuff bit equal to the bit before it: stuff error", 2, true, true,
         R"(["idle",20],["frame",{"id":7,"fd":true,"data":[170,85],"fsb_flip":2}],["idle",20])",
         "~ U PasErr"},
        {"an ISO frame decoded as non-ISO fails its check", 2, true, false,
         R"(["idle",20],["frame",{"id":7,"fd":true,"data":[170,85]}],["idle",20])", "~ CRC17:a"},
        {"capture ending in the CRC", 2, false, true, R"(["idle",20],["frame",{"id":291,"data":[1,2],"cut":45}])",
         "SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:2 DAT:1 DAT+:2 CRC"},
    };
    // The rows share one fixture and host, so each one sets the line again before it generates and
    // decodes its traffic.
    for (const Case &c : cases) {
        // The rates are the same for all rows and must equal those given to script() on the next
        // line: 500 and 2000 kbit/s here, 500000 and 2000000 bit/s there.
        SetLine(c.source, 500, c.fd, c.iso, 2000);
        const CanTraffic t = GenerateCan(script(c.events, 8000000, 500000, 2000000, c.lag));
        // A script the generator refuses ends the whole test, as its traffic cannot be decoded; a
        // wrong token string further down is only recorded, and the remaining rows still run.
        ASSERT_TRUE(t.ok) << c.what << t.error.toStdString();
        QString expected = QString::fromLatin1(c.tokens);
        // The first entry is the first generated frame, not the first thing on the bus. In the
        // rows that begin with raw runs or bits, "%crc" therefore belongs to the whole frame that
        // follows them.
        if (!t.frames.empty()) {
            const QJsonObject f = t.frames[0];
            // The CRC records carry the kind of CRC above its value: 0 for the classic CRC, 1 for
            // CRC-17 and 2 for CRC-21.
            const uint32_t kind = f["width"].toInt() == 17 ? 1u : f["width"].toInt() == 21 ? 2u : 0u;
            // This has to come before the replacement of "%crc", which would also match the start
            // of "%crc2" and leave a stray 2 behind the first frame's CRC.
            expected.replace("%crc2", t.frames.size() > 1 ? QString::number(t.frames[1]["crc"].toInt(), 16) : "");
            // The shift binds tighter than the or, so the kind lands in bits 29 and 30: a good
            // CRC-17 of 0x1abcd is expected as 2001abcd. Bit 31 stays clear here because it marks
            // a failed check, as in the row with CRC:80001234. A failed CRC-17 has bits 31 and 29
            // set and so starts with a, which is all that the row ending in "CRC17:a" looks for.
            expected.replace("%crc", QString::number(uint32_t(f["crc"].toInt()) | kind << 29, 16));
            // Stays 0 for frames without a stuff count; their rows have no "%sc" to replace.
            uint32_t sc = 0;
            // The generator lists the stuff count as single bits, the first one being the highest:
            // 0, 1, 1, 0 becomes 6.
            for (const QJsonValue v : f["sc"].toArray())
                sc = sc << 1 | uint32_t(v.toInt());
            expected.replace("%sc", QString::number(sc, 16));
        }
        // Decoded only after the expectation is complete, so the comparisons below work on two
        // finished strings.
        const QString ours = CanTokens(DecodeTraffic(t));
        // The prefix is tested first and is two characters long, hence mid(2); the suffix " ..."
        // is four characters long, hence size() - 4. With "~ U PasErr" the text looked for is "U
        // PasErr", wherever it stands. These two forms suit rows where the records before or after
        // the point of interest are left open.
        if (expected.startsWith("~ "))
            EXPECT_TRUE(ours.contains(expected.mid(2))) << c.what << ": " << ours.toStdString();
        else if (expected.endsWith(" ..."))
            EXPECT_TRUE(ours.startsWith(expected.left(expected.size() - 4))) << c.what << ": " << ours.toStdString();
        else
            EXPECT_EQ(ours.toStdString(), expected.toStdString()) << c.what;
    }
}

// The steps run on one host and build on each other's settings, so their order matters. Several
// write the flags word directly instead of using SetLine, to reach states that SetLine is not
// asked for here.
TEST_F(CanHostTest, SetUpFailuresAndRateDetection)
{
    const CanTraffic t = GenerateCan(script(R"(["idle",20],["frame",{"id":291,"data":[1,2]}],["idle",20])"));
    ASSERT_TRUE(t.ok);
    // A sample rate of 0 gives a bit time of 0: nothing is decoded, nothing published.
    SetLine(2, 500);
    EXPECT_EQ(Run(t.capture, 0), 0);
    // The defaults' two-channel source without an oscilloscope waveform fails: one Unknown.
    ASSERT_TRUE(host.DefaultSettings());
    // The source number is stored from bit 1 upwards and is left at 0 here, which selects the
    // two-channel source. The word is replaced after DefaultSettings(), since that call writes the
    // block anew.
    host.Cfg().wDecoderFlags = 0x21 | 0x8; // as written, colours initialised: no conversion
    std::vector<Record> r = DecodeTraffic(t);
    // Has to stop the test if it fails, because the next line reads element 0.
    ASSERT_EQ(r.size(), 1u);
    // Both halves are zero: code 0 is the Unknown record, and it is placed on the first sample.
    EXPECT_EQ(r[0], Record(0, 0));
    // A block of the defaults (colours not yet initialised) is converted: CAN_L(Rx), detected rate.
    ASSERT_TRUE(host.DefaultSettings());
    r = DecodeTraffic(t);
    EXPECT_TRUE(CanTokens(r).startsWith("SOF BaseID:123")) << CanTokens(r).toStdString();
    // 0x21 | 0x8 | 2 << 1 = 0x2D: the conversion has written source 2 and the mark for initialised
    // colours back into the block, so a second decode finds them already set.
    EXPECT_EQ(host.Cfg().wDecoderFlags, 0x2D);

    // Detected rates: 3 kbit/s is raised to 5 kbit/s (the scale shows the bit time); CAN FD
    // never detects.
    const CanTraffic slow = GenerateCan(
        QString(R"({"rate":1000000,"nominal":3000,"events":[["idle",20],["frame",{"id":291,"data":[1,2]}],["idle",20]]})"));
    ASSERT_TRUE(slow.ok);
    // Bit 0x10 turns the bit scale on. It is needed here because the scale is where the test can
    // read which bit time the decoder settled on.
    host.Cfg().wDecoderFlags = 0x21 | 0x8 | 0x10 | 2 << 1;
    DecodeTraffic(slow);
    // The traffic has 1000000 / 3000, about 333 samples per bit. The expected 1000000 / 5000 = 200
    // shows that the rate was raised to the lower limit rather than used as measured.
    EXPECT_EQ(host.Cfg().dwHostWord252, 1000000u / 5000u);
    host.Cfg().wDecoderFlags = 0x21 | 0x8 | 0x10 | 0x80 | 2 << 1;
    // The nominal rate in kbit/s sits in the upper half of this word. It must be given, as CAN FD
    // does not detect it; writing the whole word also clears the range choice and the ISO bit in
    // the lower half.
    host.Cfg().dwSettings[0] = 500u << 16;
    DecodeTraffic(t);
    EXPECT_EQ(host.Cfg().dwHostWord252, 0u); // no scale with CAN FD
}

// Ranges and rates at their ends: cursors given the other way round decode the stretch between
// them; a record counted in bit times past the range (the Idle eight bits after a passive error
// flag at the capture's end) names the range's last sample; a rate beyond the signed range
// decodes its frames with the bit time it gives.
TEST_F(CanHostTest, RangesAndRatesAtTheirEnds)
{
    // The second identifier, 1110, is 0x456, so the two frames can be told apart in the tokens.
    // The tail is one dominant bit, six recessive bits and half a dominant bit: a start of frame
    // and a passive error flag with the capture ending right behind them.
    const CanTraffic t = GenerateCan(script(
        R"(["idle",20],["frame",{"id":291,"data":[1,2]}],["idle",20],["frame",{"id":1110,"data":[170]}],["idle",12],["run",0,1],["run",1,6],["run",0,0.5])"));
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    SetLine(2, 500);
    const std::vector<Record> whole = DecodeTraffic(t);
    ASSERT_FALSE(whole.empty());
    EXPECT_TRUE(CanTokens(whole).endsWith("SOF PasErr:0 I")) << CanTokens(whole).toStdString();
    // Eight bit times past the error flag would lie far behind the capture's end; the Idle record
    // has to be pulled back to the last sample exactly, not dropped.
    EXPECT_EQ(whole.back().second, t.end);
    for (const Record &r : whole)
        EXPECT_LE(r.second, t.end);

    // Cursor A after the first frame, cursor B at the start: both orders decode the same.
    const int64_t between = t.frames[1]["sof"].toInt() - 100;
    // The stretch ends 100 samples before the second frame. At 16 samples per bit that is about 6
    // bit times, well inside the 20 idle bit times between the frames, so it holds the first frame
    // whole and nothing of the second.
    _PLUGINCFG &cfg = host.Cfg();
    // Decodes between two cursors. The low four bits of the settings word choose the start and the
    // next four the end; the numbers 2 and 3 stored there select i64Marks[2] and i64Marks[3]. The
    // lambda changes the shared block, so the range stays in force after the call.
    auto cursors = [&](int64_t a, int64_t b) {
        // Only the low byte is replaced: the upper half of this word holds the nominal rate that
        // SetLine stored.
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 2u | 3u << 4;
        cfg.i64Marks[2] = a;
        cfg.i64Marks[3] = b;
        return DecodeTraffic(t);
    };
    const std::vector<Record> forward = cursors(1, between);
    EXPECT_TRUE(CanTokens(forward).startsWith("SOF BaseID:123")) << CanTokens(forward).toStdString();
    EXPECT_FALSE(CanTokens(forward).contains("BaseID:456"));
    // The block still holds the order of the previous call, but every call writes both marks, so
    // no call depends on an earlier one.
    EXPECT_EQ(cursors(between, 1), forward);
    // The distance between these two marks does not fit in a signed 64-bit number, so the range
    // must be ordered and clipped without subtracting them. C++ does not fix which argument is
    // evaluated first, which does no harm as both calls set all they use.
    EXPECT_EQ(cursors(INT64_MAX, INT64_MIN), cursors(INT64_MIN, INT64_MAX));
    // Marks far outside the capture on both sides are clipped to it and give the same records as
    // no cursors at all.
    EXPECT_EQ(cursors(INT64_MIN, INT64_MAX), whole);
    // Takes the cursors out again, so that the decodes below run over the whole capture.
    cfg.dwSettings[0] &= ~0xFFu;

    // 2^63 samples per second at 4 Mbit/s: 2,305,843,009,213 samples a bit.
    const CanTraffic fast = GenerateCan(QString(
        R"({"rate":9223372036854775808,"nominal":4000000,"events":[["idle",20],["frame",{"id":291,"data":[1,2]}],["idle",20]]})"));
    ASSERT_TRUE(fast.ok) << fast.error.toStdString();
    // One more than the largest signed 64-bit value. As a power of two it is exact even as a
    // floating-point number, so the comparison needs no tolerance.
    EXPECT_EQ(fast.rate, uint64_t(1) << 63);
    // 4000 kbit/s matches the 4000000 in the script.
    SetLine(2, 4000);
    cfg.wDecoderFlags |= 0x10; // the bit scale: more samples a bit than the host's word holds
    const std::vector<Record> r = DecodeTraffic(fast);
    // The string stops at "CRC:" because the check value is not the point here; what matters is
    // that the fields stay in step over a whole frame at this bit time.
    EXPECT_TRUE(CanTokens(r).startsWith("SOF BaseID:123 RTR:0 IDE:0 R0:0 DLC:2 DAT:1 DAT+:2 CRC:"))
        << CanTokens(r).toStdString();
    // The word is limited to the largest signed 32-bit value. Cutting the bit time down to its low
    // 32 bits would give an unrelated number instead.
    EXPECT_EQ(cfg.dwHostWord252, 0x7FFFFFFFu);
    // The largest rate, with CAN FD: bit times longer than the capture decode nothing outside it.
    SetLine(2, 500, true);
    for (const Record &x : DecodeTraffic(fast)) {
        EXPECT_GE(x.second, 0);
        EXPECT_LE(x.second, fast.end);
    }
}
