// The USB layer can be unloaded: after the last dlclose it is gone from the process, even after
// its libusb back end has run. A library that exports a unique symbol (a libstdc++ template's
// function-local static, when its template instances are not kept local) stays loaded for good.
#include "platform/usb/UsbBackend.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {
bool loaded()
{
    void *h = dlopen(JXUSB_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    if (h)
        dlclose(h);
    return h != nullptr;
}
} // namespace

TEST(JxusbLibrary, IsGoneAfterDlclose)
{
    ASSERT_FALSE(loaded()) << "this test program must not link " JXUSB_LIBRARY;
    void *h = dlopen(JXUSB_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    EXPECT_TRUE(loaded());

    // jxusb::libusbBackend(): its static back end and the libusb context it opens are the
    // library's own, and go with it.
    using BackendFn = jxusb::Backend &(*)();
    auto libusbBackend = reinterpret_cast<BackendFn>(dlsym(h, "_ZN5jxusb13libusbBackendEv"));
    ASSERT_NE(libusbBackend, nullptr) << dlerror();
    jxusb::DeviceFilter filter;
    filter.ids = {{0x207D, 0x0100}};
    libusbBackend().enumerate(filter);

    ASSERT_EQ(dlclose(h), 0) << dlerror();
    EXPECT_FALSE(loaded());
}
