// The exports that the other tests leave: the I2C bridge of RW_TCA (headers with the mapped
// channel, data moves, both kinds of status query and the map switch), the second FPGA load
// protocol chosen with SetTestCode 27, and SetTestCode 26's header signatures.
#include "libs/usbport/usbport.h"
#include "libs/usbport/tests/ScopeBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

using sim::SimController;
using sim::SimScope;
using sim::SimTransfer;

namespace {

// Ties the manager to a scope, so a test left early by a failed ASSERT still closes it. It is
// declared after the ScopeBench and therefore destroyed before it.
struct Manager
{
    Manager() { InitUSBMng(); }
    ~Manager() { CloseUSBMng(); }
};

// A scope whose bridge requests are answered from a script and recorded in order.
class BridgeScope : public SimScope
{
public:
    using SimScope::SimScope;

    struct Request
    {
        uint8_t code;
        std::vector<uint8_t> data;
    };
    std::vector<Request> requests;
    std::map<uint8_t, std::vector<uint8_t>> replies;   // status codes and 0xBE; missing: the request fails

    int controlIn(uint8_t request, uint16_t value, uint16_t index, uint8_t *data, uint16_t length) override
    {
        if (!isBridge(request))
            return SimScope::controlIn(request, value, index, data, length);
        // The request is recorded before its reply is looked up, so failed requests also appear in
        // the order the tests check.
        requests.push_back({request, {}});
        const auto it = replies.find(request);
        if (it == replies.end())
            return -1;
        // A reply shorter than the requested length is filled with zeros and a longer one is cut;
        // either way the full length is reported.
        std::memset(data, 0, length);
        std::memcpy(data, it->second.data(), std::min<size_t>(length, it->second.size()));
        return length;
    }
    int controlOut(uint8_t request, uint16_t value, uint16_t index, const uint8_t *data, uint16_t length) override
    {
        if (!isBridge(request))
            return SimScope::controlOut(request, value, index, data, length);
        requests.push_back({request, std::vector<uint8_t>(data, data + length)});
        // Outgoing bridge requests succeed without a script, so a false RW_TCA in these tests
        // comes from a channel that has no mapping or from an incoming request.
        return length;
    }

private:
    // Codes outside this set go to SimScope, which keeps listing and connecting working as for an
    // ordinary scope.
    static bool isBridge(uint8_t r)
    {
        return r == 0xC0 || r == 0xC1 || r == 0xC4 || r == 0xC5 || r == 0xC6 || r == 0xC7 || r == 0xBE || r == 0xBF;
    }
};

// Four 4-byte status entries; entry i answered (byte 3 zero) when bit i of answered is set.
std::vector<uint8_t> statusReply(unsigned answered)
{
    std::vector<uint8_t> r(256, 0);
    // With answered 0b0010, byte 7 is 0 while bytes 3, 11 and 15 are 0xFF.
    for (int i = 0; i < 4; ++i)
        r[size_t(4 * i + 3)] = answered & (1u << i) ? 0 : 0xFF;
    return r;
}

class Bridge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dev = std::make_shared<BridgeScope>(ScopeBench::scope(502, "ZS-TCA"));
        // bench.plug takes options, and this fixture needs its own subclass, so the scope is
        // attached and plugged by hand.
        dev->attach(&bench.registry, "sim:01");
        bench.registry.plug("sim:01", dev);
        RegProductID(9);
        ASSERT_EQ(GetDeviceCnt(), 1);
        ASSERT_TRUE(ConnectDev(0, 1));
        // Whatever listing and connecting sent is dropped, so requests[0] is the first request of
        // the test itself.
        dev->requests.clear();
    }
    // Runs before the members are destroyed, so the manager still exists for the disconnect.
    void TearDown() override { ConnectDev(0, 0); }

    ScopeBench bench;
    Manager manager;
    std::shared_ptr<BridgeScope> dev;
};

TEST_F(Bridge, TransfersSendTheHeaderWithTheMappedChannelThenTheData)
{
    uint8_t buf[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(RW_TCA(0, buf, 6, 1, 0x40, 1));
    ASSERT_EQ(dev->requests.size(), 2u);
    EXPECT_EQ(dev->requests[0].code, 0xC1);
    // After the two fixed bytes come the mapped channel and the 0x40 passed in; the last four
    // bytes repeat the start of the data, which then goes out in full with 0xBF.
    EXPECT_EQ(dev->requests[0].data, (std::vector<uint8_t>{0xA5, 0x73, 3, 0x40, 1, 2, 3, 4})) << "channel 1 maps to 3";
    EXPECT_EQ(dev->requests[1].code, 0xBF);
    EXPECT_EQ(dev->requests[1].data, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));

    dev->requests.clear();
    dev->replies[0xBE] = {9, 8, 7, 6};
    uint8_t in[4] = {0xAA, 0, 0, 0};
    ASSERT_TRUE(RW_TCA(0, in, 4, 16, 0x21, 0));
    // Channel 16 is outside the range of the small channel numbers and is mapped to entry 0
    // instead of being refused like channel 5.
    EXPECT_EQ(dev->requests[0].data[2], 0) << "channel 16 takes the first entry";
    EXPECT_EQ(dev->requests[1].code, 0xBE);
    EXPECT_EQ(std::vector<uint8_t>(in, in + 4), (std::vector<uint8_t>{9, 8, 7, 6}));
    dev->replies.erase(0xBE);
    EXPECT_FALSE(RW_TCA(0, in, 4, 16, 0x21, 0)) << "the data request's result";
    EXPECT_FALSE(RW_TCA(0, in, 4, 5, 0x21, 0)) << "no such channel";
}

TEST_F(Bridge, StatusOfChannelSixteen)
{
    // 0xEE is neither possible answer, so the checks below show that the export really wrote the
    // value.
    uint8_t value = 0xEE;
    std::vector<uint8_t> reply(256, 0);
    dev->replies[0xC5] = reply;
    EXPECT_TRUE(RW_TCA(0, &value, -1, 16, 0, 0));
    EXPECT_EQ(value, 1);
    reply[3] = 1;
    // The map holds its own copy of the reply, so the changed bytes have to be stored again.
    dev->replies[0xC5] = reply;
    value = 0xEE;
    EXPECT_FALSE(RW_TCA(0, &value, -1, 16, 0, 0));
    EXPECT_EQ(value, 0);
    dev->replies.erase(0xC5);
    EXPECT_FALSE(RW_TCA(0, &value, -1, 16, 0, 0));
}

TEST_F(Bridge, StatusQueriesSetBitsByTheMapsAndSwitchThem)
{
    // Lengths -1 and -4 ask C0 and C6, the others C4 and C7.
    dev->replies[0xC0] = statusReply(0b0010);   // entry 1 answered
    dev->replies[0xC6] = statusReply(0b0000);
    uint8_t value = 0;
    // Channel 2 maps to header entry 1: found; entry 1's status bit is 2.
    EXPECT_TRUE(RW_TCA(0, &value, -1, 2, 0, 0));
    // The return value answers for the channel asked about, while the value collects a bit for
    // each entry that answered. Entry 1 answered, its bit number is 2, and this gives 0b0100.
    EXPECT_EQ(value, 0b0100);
    EXPECT_EQ(dev->requests[0].code, 0xC0);
    EXPECT_EQ(dev->requests[1].code, 0xC6);
    EXPECT_FALSE(RW_TCA(0, &value, -1, 1, 0, 0)) << "channel 1 maps to entry 3, not answered";

    dev->requests.clear();
    dev->replies[0xC4] = statusReply(0b1000);   // entry 3
    // No reply for 0xC7 is scripted yet, so this also shows that a failed second request does not
    // erase the bits found by the first.
    EXPECT_FALSE(RW_TCA(0, &value, -2, 0, 0, 0)) << "C7 fails, C4's entry 3 is not channel 0's";
    EXPECT_EQ(value, 0b0010) << "entry 3's status bit is 1";
    EXPECT_EQ(dev->requests[0].code, 0xC4);
    EXPECT_EQ(dev->requests[1].code, 0xC7);

    // A query of length -5 switches both maps to {0, 1, 3, 2}: channel 1 now goes out as 1.
    dev->replies[0xC7] = statusReply(0);
    // Only the change of maps matters here, so the result is not checked. The first pair are
    // inverses of each other (channel 1 to entry 3, entry 3 to bit 1); {0, 1, 3, 2} is its own
    // inverse and can serve both ways.
    RW_TCA(0, &value, -5, 0, 0, 0);
    dev->requests.clear();
    uint8_t buf[4] = {};
    ASSERT_TRUE(RW_TCA(0, buf, 4, 1, 0x10, 1));
    EXPECT_EQ(dev->requests[0].data[2], 1);
    // Any other status query restores the first pair.
    RW_TCA(0, &value, -1, 0, 0, 0);
    dev->requests.clear();
    ASSERT_TRUE(RW_TCA(0, buf, 4, 1, 0x10, 1));
    EXPECT_EQ(dev->requests[0].data[2], 3);
}

// Copying the bytes avoids a misaligned read; the result is in host byte order, which is
// little-endian on the machines the registry layout assumes.
uint32_t u32At(const std::vector<uint8_t> &v, size_t at)
{
    uint32_t w;
    std::memcpy(&w, v.data() + at, 4);
    return w;
}

TEST(UsbportLoads, SecondProtocolWithTheLeadInOnUsb2)
{
    // The same options run on both links, which shows that the lead-in depends on the link and not
    // on the option alone.
    for (bool usb2 : {true, false}) {
        SCOPED_TRACE(usb2 ? "USB 2" : "USB 3");
        ScopeBench bench;
        auto options = ScopeBench::scope(502, "ZS-DIRECT", usb2 ? jxusb::Speed::High : jxusb::Speed::Super);
        options.controller.leadInOnUsb2 = true;
        auto dev = bench.plug(options);
        Manager m;
        RegProductID(9);
        ASSERT_EQ(GetDeviceCnt(), 1);
        uint32_t selector = 1;
        EXPECT_FALSE(SetTestCode(0, 27, &selector)) << "not connected";
        ASSERT_TRUE(ConnectDev(0, 1));
        ASSERT_TRUE(SetTestCode(0, 27, &selector));
        EXPECT_EQ(GetTestCode(0, 27, nullptr), 1u);
        std::vector<uint8_t> image(1000);
        // The pattern starts with 1, not 0, so the end of the zero lead-in can be told from the
        // start of the image.
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = uint8_t(i * 7 + 1);
        // Bulk transfers made before the load are counted, so that they can be left out of the
        // stream.
        const size_t outBefore = dev->transfersOf(SimTransfer::BulkOut).size();
        ASSERT_TRUE(LoadFpgaFw(0, image.data(), uint32_t(image.size())));
        // On USB 2 this is 1000 + 512 = 1512, on USB 3 it stays 1000.
        const uint32_t grown = uint32_t(image.size()) + (usb2 ? 512 : 0);
        const auto b2 = dev->transfersOf(SimTransfer::ControlOut, 0xB2);
        ASSERT_EQ(b2.size(), 1u);
        EXPECT_EQ(u32At(b2[0].data, 0), grown) << "the length the device is told";
        std::vector<uint8_t> stream;
        const auto out = dev->transfersOf(SimTransfer::BulkOut);
        for (size_t k = outBefore; k < out.size(); ++k)
            stream.insert(stream.end(), out[k].data.begin(), out[k].data.end());
        EXPECT_EQ(stream.size() % 512, 0u) << "padded to whole 512-byte blocks";
        // 1512 bytes are filled up to 1536, three blocks, and 1000 to 1024, two blocks. The length
        // sent with 0xB2 leaves this filling out.
        EXPECT_EQ(stream.size(), (grown + 511) / 512 * 512);
        const size_t lead = usb2 ? 512 : 0;
        // On USB 3 the lead is empty and this check passes by itself; the comparison below then
        // starts at byte 0.
        EXPECT_TRUE(std::all_of(stream.begin(), stream.begin() + long(lead), [](uint8_t b) { return b == 0; }));
        EXPECT_TRUE(std::equal(image.begin(), image.end(), stream.begin() + long(lead))) << "sent as it is";
        EXPECT_EQ(dev->transfersOf(SimTransfer::ControlIn, 0xB1).size(), 1u);
        selector = 0;
        SetTestCode(0, 27, &selector);
        ConnectDev(0, 0);
    }
}

TEST(UsbportLoads, HeaderSignaturesOfSetTestCode26)
{
    ScopeBench bench;
    auto dev = bench.plug(ScopeBench::scope(502, "ZS-SIG"));
    Manager m;
    RegProductID(9);
    ASSERT_EQ(GetDeviceCnt(), 1);
    ASSERT_TRUE(ConnectDev(0, 1));
    // Position 4 of the list is product 0x0500: "C" "Y" 19 B2, 00 05, 17 5E, eight zeros.
    uint32_t k = 4;
    ASSERT_TRUE(SetTestCode(0, 26, &k));
    // The product id stands low byte first, so 0x0500 appears as 00 05.
    EXPECT_EQ(dev->store(0, 16), (std::vector<uint8_t>{'C', 'Y', 0x19, 0xB2, 0x00, 0x05, 0x17, 0x5E, 0, 0, 0, 0, 0, 0,
                                                       0, 0}));
    // Position 6 is refused, and 0xFFFFFFFF catches a signed comparison, where it would be -1 and
    // slip under an upper limit.
    for (uint32_t bad : {6u, 0xFFFFFFFFu}) {
        k = bad;
        EXPECT_FALSE(SetTestCode(0, 26, &k)) << bad;
    }
    EXPECT_FALSE(SetTestCode(0, 26, nullptr));
    // The stall is set only after connecting, and position 0 is used so that the failure can be
    // put down to the writes.
    dev->setFault(SimController::Fault::Stall);
    k = 0;
    EXPECT_FALSE(SetTestCode(0, 26, &k)) << "the writes failed";
    dev->setFault(SimController::Fault::None);
    ConnectDev(0, 0);
}

} // namespace
