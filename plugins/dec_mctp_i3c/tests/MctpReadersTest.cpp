// Messages over MCTP read by the plug-in as a host loads it and by independent readers: NC-SI
// and Ethernet as Ethernet frames by tshark (header fields, payload length, response and reason
// codes, addresses, Ethertype, VLAN tag); PLDM and SPDM, which tshark does not dissect, by a
// Python struct model of their layouts (header fields, type and command, version and code, the
// negotiated sizes).
#include "plugins/dec_i3c/tests/I3cHostFixture.h"
#include "plugins/dec_mctp_i3c/tests/MctpTraffic.h"

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

class MctpReadersTest : public PluginHostFixture
{
protected:
    MctpReadersTest() : PluginHostFixture("dec_mctp_i3c", 100000000) {}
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

TEST_F(MctpReadersTest, NcsiAndEthernetFieldsAgree)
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

TEST_F(MctpReadersTest, PldmAndSpdmAgreeWithAStructModel)
{
    host.Cfg().dwSettings[3] = 256;
    host.Cfg().dwSettings[4] = 32;
    std::vector<std::vector<uint8_t>> messages;
    messages.push_back({0x01, 0x85, 0x00, 0x04});             // PLDM GetPLDMTypes request
    messages.push_back({0x01, 0x05, 0x02, 0x51, 0x00});       // PLDM GetPDR response, success
    std::vector<uint8_t> negotiate = {0x05, 0x12, 0xE3, 0x00, 0x00, 0x20, 0x00, 0x01, 0x00,
                                      0x80, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00};
    negotiate.insert(negotiate.end(), 16, 0x00); // reserved, no extended algorithms
    messages.push_back(negotiate);
    std::vector<uint8_t> auth = {0x05, 0x12, 0x03, 0x00, 0x00};
    auth.insert(auth.end(), 48 + 32 + 48, 0x5A);
    auth.insert(auth.end(), {0x02, 0x00, 0xEE, 0xEE});
    auth.insert(auth.end(), 96, 0xA5);
    messages.push_back(auth);
    QStringList hex;
    for (const auto &m : messages)
        hex << QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(m.data()), int(m.size())).toHex());
    const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_mctp_i3c/tests/mctp_dsp_model.py", hex);
    ASSERT_TRUE(run.ok()) << run;
    const auto model = jxtest::NameValueLines<uint64_t>(run.out);
    EXPECT_EQ(model.count("3.signature_mismatch"), 0u) << run.out.constData();

    I3cBus bus;
    for (const auto &m : messages) {
        MctpHeader h;
        h.type = m[0];
        std::vector<uint8_t> bytes = MctpHeaderBytes(h, true);
        bytes.insert(bytes.end(), m.begin() + 1, m.end());
        WriteMctpPacket(bus, m[0] == 1 ? 0x30 : 0x48, bytes);
    }
    Run(bus.Build(), 100000000);
    const std::vector<I3cRecord> all = ParseI3cRecords(host.Codes(), host.Positions());
    // The records of each message, from its endpoint address to its end.
    std::vector<std::vector<I3cRecord>> perMessage;
    for (const I3cRecord &r : all) {
        if (r.type == 64)
            perMessage.emplace_back();
        if (!perMessage.empty())
            perMessage.back().push_back(r);
    }
    ASSERT_EQ(perMessage.size(), messages.size());
    const auto count = [](const std::vector<I3cRecord> &r, uint32_t code) {
        return uint64_t(std::count_if(r.begin(), r.end(), [code](const I3cRecord &x) { return x.type == code; }));
    };
    const auto at = [&](int k, const char *name) { return model.at(std::to_string(k) + "." + name); };
    for (int k : {0, 1}) {
        const auto &r = perMessage[size_t(k)];
        EXPECT_EQ(Field(r, {0x70}), at(k, "rq"));
        EXPECT_EQ(Field(r, {0x71}), at(k, "d"));
        EXPECT_EQ(Field(r, {0x73}), at(k, "iid"));
        EXPECT_EQ(Field(r, {0x74}), at(k, "hdr_ver"));
        EXPECT_EQ(Field(r, {0x75}), at(k, "pldm_type"));
        EXPECT_EQ(Field(r, {0x76}), at(k, "command"));
    }
    EXPECT_EQ(Field(perMessage[1], {0x77}), at(1, "completion"));
    for (int k : {2, 3}) {
        EXPECT_EQ(Field(perMessage[size_t(k)], {0xB3}), at(k, "version"));
        EXPECT_EQ(Field(perMessage[size_t(k)], {0xB5}), at(k, "code"));
    }
    EXPECT_EQ(count(perMessage[3], 0x0303B8), at(3, "cert_hash"));
    EXPECT_EQ(count(perMessage[3], 0x2403B8), at(3, "summary_hash"));
    EXPECT_EQ(count(perMessage[3], 0x2703B8), at(3, "opaque"));
    EXPECT_EQ(count(perMessage[3], 0x2803B8), at(3, "signature"));
}
