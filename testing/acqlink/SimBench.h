// A bench of simulated analysers behind the USB layer, on virtual time.
#pragma once

#include "sim/analyser/SimAnalyser.h"

#include "platform/usb/HostMessages.h"
#include "platform/usb/SimRegistry.h"
#include "platform/usb/UsbClock.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class SimBench
{
public:
    SimBench()
    {
        jxusb::setBackend(&registry);
        jxusb::setUsbClock(&clock);
        jxusb::setHostMessageSink([this](const std::string &text, const std::string &title) {
            messages.push_back(title + ": " + text);
        });
    }
    ~SimBench()
    {
        jxusb::setHostMessageSink(nullptr);
        jxusb::setUsbClock(nullptr);
        jxusb::setBackend(nullptr);
    }

    std::shared_ptr<sim::SimAnalyser> plug(const sim::SimAnalyser::Config &config)
    {
        auto dev = std::make_shared<sim::SimAnalyser>(config);
        char path[16];
        std::snprintf(path, sizeof path, "sim:%02d", ++plugged);
        registry.plug(path, dev);
        return dev;
    }

    // A protocol analyser (model 313, 32-bit capture words) whose memory holds `words`, then gap
    // words of no periods.
    std::shared_ptr<sim::SimAnalyser> plugWordMemory(std::vector<uint32_t> words)
    {
        sim::SimAnalyser::Config c;
        c.modelId = 313;
        c.capture.family = 3;
        c.capture.sampleBytes = 4;
        auto dev = plug(c);
        auto lock = dev->captureLock();
        dev->capture().setPattern([words = std::move(words)](int64_t i) {
            return i >= 0 && i < int64_t(words.size()) ? words[size_t(i)] : 0x80000000u;
        });
        return dev;
    }

    jxusb::SimRegistry registry;
    jxusb::ManualClock clock;
    std::vector<std::string> messages;
    int plugged = 0;
};

// Transfers of one kind (and control request code) seen by a device.
std::vector<sim::SimTransfer> transfersOf(const sim::SimAnalyser &dev, sim::SimTransfer::Kind kind, int request = -1);
