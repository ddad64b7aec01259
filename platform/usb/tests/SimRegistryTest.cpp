// Simulated devices appear through the same interface as real ones, with arrival and removal.
#include "platform/usb/SimRegistry.h"

#include <gtest/gtest.h>

using namespace jxusb;

namespace {
// Smallest model that shows a call got through: control reads fill the buffer with the request
// code, writes report their full length, and bulk reads fail.
class Echo : public SimDevice
{
public:
    uint16_t vid() const override { return 0x1234; }
    uint16_t pid() const override { return 0x0100; }
    int controlIn(uint8_t r, uint16_t, uint16_t, uint8_t *d, uint16_t n) override
    {
        for (uint16_t i = 0; i < n; ++i)
            d[i] = r;
        return n;
    }
    int controlOut(uint8_t, uint16_t, uint16_t, const uint8_t *, uint16_t n) override { return n; }
    int bulkOut(const uint8_t *, size_t n, uint32_t) override { return static_cast<int>(n); }
    int bulkIn(uint8_t *, size_t, uint32_t) override { return -1; }
    bool resetPort() override { return true; }
    Speed speed() const override { return Speed::High; }
};
} // namespace

// Takes one device through its whole life: subscribe, plug, list, open, transfer, unplug.
TEST(SimRegistry, ListsByIdsOrInterfaceAndNotifies)
{
    SimRegistry reg;
    std::vector<std::pair<DeviceEvent, std::string>> events;
    int id = reg.subscribe([&](DeviceEvent e, const std::string &p) { events.emplace_back(e, p); });
    reg.plug("sim:1", std::make_shared<Echo>());

    DeviceFilter byId;
    byId.ids = {{0x1234, 0x0100}};
    ASSERT_EQ(reg.enumerate(byId).size(), 1u);
    DeviceFilter other;
    // Same vendor but another product id, so both halves of the pair must match.
    other.ids = {{0x1234, 0x0200}};
    EXPECT_TRUE(reg.enumerate(other).empty());
    DeviceFilter byGuid;
    byGuid.interfaceGuid = "{SIM-TEST}";
    // The GUID is resolved when the list is made, so registering after the plug is early enough.
    registerInterfaceIds("{SIM-TEST}", {{0x1234, 0x0100}});
    EXPECT_EQ(reg.enumerate(byGuid).size(), 1u);

    auto dev = reg.open("sim:1");
    ASSERT_NE(dev, nullptr);
    uint8_t buf[4] = {};
    // Echo writes 0xB1 into all four bytes, which is why the last one is checked.
    EXPECT_EQ(dev->controlIn(0xB1, 0, 1, buf, 4, 100), 4);
    EXPECT_EQ(buf[3], 0xB1);
    EXPECT_EQ(dev->speed(), Speed::High);

    // The registry held the only shared_ptr, so the model dies here and the open handle starts to
    // fail.
    reg.unplug("sim:1");
    uint16_t v, p;
    EXPECT_FALSE(dev->descriptor(v, p));
    EXPECT_EQ(dev->bulkOut(buf, 4, 100), -1);
    EXPECT_EQ(reg.open("sim:1"), nullptr);
    reg.unsubscribe(id);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, DeviceEvent::Arrived);
    EXPECT_EQ(events[1].first, DeviceEvent::Removed);
}
