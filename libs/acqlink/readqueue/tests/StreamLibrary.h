// A private copy of libacqlink.so beside the stand-in firmware store, loaded by name as a host
// loads it (testing/acqlink), with the simulated streaming analyser behind the USB layer on
// virtual time.
#pragma once

#include "libs/acqlink/readqueue/tests/ThreadSafeClock.h"
#include "testing/acqlink/AcqlinkLibrary.h"

#include "platform/usb/HostMessages.h"
#include "platform/usb/SimRegistry.h"
#include "sim/stream/SimStreamAnalyser.h"

#include <memory>

// The USB layer's stand-ins, in place before the library is loaded and until it is unloaded.
struct StreamBench
{
    StreamBench()
    {
        jxusb::setBackend(&registry);
        jxusb::setUsbClock(&clock);
        jxusb::setHostMessageSink([](const std::string &, const std::string &) {});
    }
    ~StreamBench()
    {
        jxusb::setHostMessageSink(nullptr);
        jxusb::setUsbClock(nullptr);
        jxusb::setBackend(nullptr);
    }

    jxusb::SimRegistry registry;
    ThreadSafeClock clock;
};

class StreamLibrary : public StreamBench, public AcqlinkLibrary
{
public:
    StreamLibrary() : AcqlinkLibrary(Store::StandIn) {}

    // Plugs a streaming analyser in and connects it into slot 0.
    std::shared_ptr<sim::SimStreamAnalyser> connect(uint32_t model, int32_t family)
    {
        sim::SimAnalyser::Config c;
        c.modelId = model;
        c.capture.family = family;
        auto dev = std::make_shared<sim::SimStreamAnalyser>(c);
        registry.plug("sim:01", dev);
        if (paInit() != 1 || paDevQueryCnt() != 1 || paConnectDevLA(0, 0, family) != 1)
            return nullptr;
        return dev;
    }
};
