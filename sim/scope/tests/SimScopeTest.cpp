// The simulated oscilloscope's configuration engine: it takes the stream only in the form the
// instruments read (reversed pairs, a marker after every 255th word on USB 3 or 127th on USB 2,
// 0x01 fill to 1024 bytes) and reports done; anything else stays unconfigured.
#include "sim/scope/SimScope.h"

#include "common/controller/StreamedImage.h"
#include "platform/usb/SimRegistry.h"

#include <gtest/gtest.h>

namespace {

struct Loaded
{
    bool done;
    std::vector<uint8_t> image;
};

Loaded load(jxusb::Speed speed, std::vector<uint8_t> stream)
{
    sim::SimScope::Options o;
    o.controller.speed = speed;
    sim::SimScope scope(o);
    uint8_t reply[16] = {};
    scope.controlIn(0xB6, 0, 1, reply, 16);
    scope.bulkOut(stream.data(), stream.size(), 1000);
    scope.controlIn(0xBB, 0, 1, reply, 16);
    return {reply[0] != 0, scope.configuredImage()};
}

TEST(SimScope, TakesOnlyWellFormedConfigurationStreams)
{
    std::vector<uint8_t> image(2 * 600);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 37 + 3);
    for (bool high : {false, true}) {
        SCOPED_TRACE(high ? "USB 2" : "USB 3");
        const jxusb::Speed speed = high ? jxusb::Speed::High : jxusb::Speed::Super;
        const auto good = jxctl::convertStreamed(image.data(), image.size(), high, 0x01, false);
        const Loaded ok = load(speed, good);
        EXPECT_TRUE(ok.done);
        EXPECT_EQ(ok.image, image);

        struct Case
        {
            const char *name;
            std::vector<uint8_t> stream;
        };
        std::vector<uint8_t> zeroFill = jxctl::convertStreamed(image.data(), image.size(), high, 0x00, false);
        std::vector<uint8_t> noMarker = good;
        const size_t m = jxctl::markerInterval(high);
        noMarker[4 * m + 2] &= 0xFE;   // the first marker loses bit 16
        std::vector<uint8_t> otherLink = jxctl::convertStreamed(image.data(), image.size(), !high, 0x01, false);
        std::vector<uint8_t> shortened(good.begin(), good.end() - 4);
        const Case bad[] = {{"zero fill", zeroFill}, {"marker missing", noMarker},
                            {"markers of the other link", otherLink}, {"not a multiple of 1024", shortened}};
        for (const Case &c : bad)
            EXPECT_FALSE(load(speed, c.stream).done) << c.name;
    }
}

} // namespace
