// NC-SI and Ethernet messages over MCTP read by the plug-in as a host loads it and, as Ethernet
// frames, by tshark: the header fields, the payload length, the response and reason codes, the
// addresses, the Ethertype and a VLAN tag agree.
#include "plugins/dec_i3c/tests/I3cHostFixture.h"
#include "plugins/dec_mctp_i3c/tests/MctpTraffic.h"

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class MctpTsharkTest : public PluginHostFixture
{
protected:
    MctpTsharkTest() : PluginHostFixture("dec_mctp_i3c", 100000000) {}
};

// The value of the record with a code; several records with one code (bytes of one field) go
// together high byte first.
uint64_t Field(const std::vector<I3cRecord> &records, std::initializer_list<uint32_t> codes)
{
    uint64_t v = 0;
    for (uint32_t code : codes)
        for (const I3cRecord &r : records)
            if (r.type == code) {
                v = v << 8 | (r.Value() & 0xFF);
                break;
            }
    return v;
}

struct Message {
    int type;                  // 2 NC-SI, 3 Ethernet
    std::vector<uint8_t> body; // the message after its type byte
};

QString Frame(const Message &m)
{
    QByteArray frame;
    if (m.type == 2)
        frame = QByteArray::fromHex("ffffffffffff00112233445588f8");
    frame.append(reinterpret_cast<const char *>(m.body.data()), int(m.body.size()));
    return QString::fromLatin1(frame.toHex());
}

} // namespace

TEST_F(MctpTsharkTest, NcsiAndEthernetFieldsAgree)
{
    const std::vector<uint8_t> zeros(8, 0);
    std::vector<Message> messages;
    // An NC-SI response (Clear Initial State) with response code 1 and reason 0x4D02.
    std::vector<uint8_t> b = {0x00, 0x01, 0x00, 0x07, 0x80, 0x00, 0x00, 0x04};
    b.insert(b.end(), zeros.begin(), zeros.end());
    b.insert(b.end(), {0x00, 0x01, 0x4D, 0x02, 0xC1, 0xC2, 0xC3, 0xC4});
    messages.push_back({2, b});
    // An NC-SI Set Link request of channel 2 with its 8 payload bytes.
    b = {0x00, 0x01, 0x00, 0x2A, 0x09, 0x02, 0x00, 0x08};
    b.insert(b.end(), zeros.begin(), zeros.end());
    b.insert(b.end(), {0x00, 0x00, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0xC1, 0xC2, 0xC3, 0xC4});
    messages.push_back({2, b});
    // Ethernet frames: untagged IPv4, and with a VLAN tag of id 5.
    messages.push_back({3, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x08, 0x00, 0x45, 0x00}});
    messages.push_back(
        {3, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x81, 0x00, 0x20, 0x05, 0x08, 0x00, 0x45}});

    QStringList frames;
    for (const Message &m : messages)
        frames << Frame(m);
    const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_mctp_i3c/tests/mctp_tshark_fields.py", frames);
    ASSERT_TRUE(run.ok()) << run;
    const auto theirs = jxtest::NameValueLines<uint64_t>(run.out);

    for (size_t k = 0; k < messages.size(); ++k) {
        SCOPED_TRACE(k);
        I3cBus bus;
        MctpHeader h;
        h.type = messages[k].type;
        std::vector<uint8_t> bytes = MctpHeaderBytes(h, true);
        bytes.insert(bytes.end(), messages[k].body.begin(), messages[k].body.end());
        WriteMctpPacket(bus, messages[k].type == 2 ? 0x38 : 0x3C, bytes);
        Run(bus.Build(), 100000000);
        const std::vector<I3cRecord> r = ParseI3cRecords(host.Codes(), host.Positions());
        const auto their = [&](const char *name) {
            const auto it = theirs.find(std::to_string(k) + "." + name);
            return it == theirs.end() ? ~uint64_t(0) : it->second;
        };
        if (messages[k].type == 2) {
            EXPECT_EQ(Field(r, {0x80}), their("mcid"));
            EXPECT_EQ(Field(r, {0x81}), their("revision"));
            EXPECT_EQ(Field(r, {0x83}), their("iid"));
            EXPECT_EQ(Field(r, {0x84}), their("packet_type"));
            EXPECT_EQ(Field(r, {0x85}), their("channel"));
            EXPECT_EQ(Field(r, {0x87, 0x88}), their("length"));
            if (their("response") != ~uint64_t(0)) {
                EXPECT_EQ(Field(r, {0x99, 0x9A}), their("response"));
                EXPECT_EQ(Field(r, {0x9B, 0x9C}), their("reason"));
            }
        } else {
            EXPECT_EQ(Field(r, {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}), their("dst"));
            EXPECT_EQ(Field(r, {0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB}), their("src"));
            if (their("vlan_id") != ~uint64_t(0)) {
                EXPECT_EQ(Field(r, {0xE5, 0xE6}), their("type"));
                EXPECT_EQ(Field(r, {0xAE, 0xAF}) & 0xFFF, their("vlan_id"));
                EXPECT_EQ(Field(r, {0xB0, 0xB1}), their("vlan_etype"));
            } else {
                EXPECT_EQ(Field(r, {0xB0, 0xB1}), their("type"));
            }
        }
    }
    EXPECT_EQ(theirs.count("3.vlan_id"), 1u);
}
