// With no instrument attached the libusb back end lists nothing and refuses to open, cleanly.
#include "platform/usb/UsbBackend.h"

#include <gtest/gtest.h>

using namespace jxusb;

TEST(LibusbBackend, ListsNoAnalyserAndFailsCleanly)
{
    DeviceFilter filter;
    filter.interfaceGuid = "{00000000-TEST-0000-0000-000000000000}";
    filter.ids = {{0x207D, 0x0100}, {0x04B4, 0x00F3}};
    EXPECT_TRUE(libusbBackend().enumerate(filter).empty());
    EXPECT_EQ(libusbBackend().open("usb:250-9.9.9"), nullptr);
}

TEST(LibusbBackend, IsTheDefaultBackEnd)
{
    setBackend(nullptr);
    EXPECT_EQ(&backend(), &libusbBackend());
    const int id = backend().subscribe([](DeviceEvent, const std::string &) {});
    backend().unsubscribe(id);
}
