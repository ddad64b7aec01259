// Simulated oscilloscopes behind the USB layer, on virtual time, with a registry key of their
// own so that test programs running at once never share a registry.
#pragma once

#include "sim/scope/SimScope.h"

#include "platform/usb/SimRegistry.h"
#include "platform/usb/UsbClock.h"

#include <cstdio>
#include <dirent.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

class ScopeBench
{
public:
    ScopeBench()
    {
        const std::string prefix = "jxtest" + std::to_string(::getpid()) + "_";
        RemoveStaleRegistries(prefix);
        ::setenv("USBPORT_KEY_PREFIX", prefix.c_str(), 1);
        jxusb::setBackend(&registry);
        jxusb::setUsbClock(&clock);
    }
    ~ScopeBench()
    {
        jxusb::setUsbClock(nullptr);
        jxusb::setBackend(nullptr);
    }

    static sim::SimScope::Options scope(uint32_t model, const char *serial, jxusb::Speed speed = jxusb::Speed::Super)
    {
        sim::SimScope::Options o;
        o.modelId = model;
        o.serial = serial;
        o.controller.speed = speed;
        return o;
    }

    std::shared_ptr<sim::SimScope> plug(const sim::SimScope::Options &options)
    {
        auto dev = std::make_shared<sim::SimScope>(options);
        char path[16];
        std::snprintf(path, sizeof path, "sim:%02d", ++plugged);
        dev->attach(&registry, path);
        registry.plug(path, dev);
        return dev;
    }

    // A registry outlives a test program that was killed, and a later program given the same
    // process id would find that program's devices claimed under its own id. No other live
    // process has this id, so what carries it when the first bench of the process starts is left
    // over; it goes before anything here attaches to it.
    static void RemoveStaleRegistries(const std::string &prefix)
    {
        static bool removed = false;
        if (removed)
            return;
        removed = true;
        const std::string start = "jx." + prefix;
        if (DIR *dir = ::opendir("/dev/shm")) {
            while (const dirent *e = ::readdir(dir))
                if (std::string(e->d_name).compare(0, start.size(), start) == 0)
                    ::unlink((std::string("/dev/shm/") + e->d_name).c_str());
            ::closedir(dir);
        }
    }

    jxusb::SimRegistry registry;
    jxusb::ManualClock clock;
    int plugged = 0;
};
