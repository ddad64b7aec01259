// A private copy of libacqlink.so beside the stand-in firmware store, loaded by name as a host
// loads it, with the simulated streaming analyser behind the USB layer on virtual time.
#pragma once

#include "libs/acqlink/acqlink.h"
#include "libs/acqlink/readqueue/tests/ThreadSafeClock.h"

#include "platform/usb/HostMessages.h"
#include "platform/usb/SimRegistry.h"
#include "sim/stream/SimStreamAnalyser.h"

#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

#define READQ_TEST_EXPORTS(X)                                                                      \
    X(paInit) X(paClose) X(paDevQueryCnt) X(paConnectDevLA) X(paSelectProtocol) X(paSetSampleRate)  \
    X(paStop) X(paReadThread) X(paReadThreadStatus) X(paReadThreadInfo) X(paSetReadDatUnit)         \
    X(paInitReadQueue) X(paCloseReadQueue) X(paPauseReadQueue) X(paReadQueueData)                  \
    X(paReadQueueDataCnt) X(paReadQueueClear) X(paIsConnectDev) X(DevFind) X(paGetInfo)

class StreamLibrary
{
public:
    StreamLibrary()
    {
        jxusb::setBackend(&registry);
        jxusb::setUsbClock(&clock);
        jxusb::setHostMessageSink([](const std::string &, const std::string &) {});
        const QString to = dir_.path();
        if (!QFile::copy(QStringLiteral(JX_BUILD_DIR "/lib/libacqlink.so"), to + "/libacqlink.so"))
            return;
        QFile::copy(QStringLiteral(ACQLINK_STANDIN_STORE), to + "/libfwstore.so");
        handle_ = dlopen((to + "/libacqlink.so").toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_)
            return;
#define READQ_TEST_RESOLVE(name) name = reinterpret_cast<decltype(&::name)>(dlsym(handle_, #name));
        READQ_TEST_EXPORTS(READQ_TEST_RESOLVE)
#undef READQ_TEST_RESOLVE
    }
    ~StreamLibrary()
    {
        if (handle_) {
            if (paClose)
                paClose();
            dlclose(handle_);
        }
        jxusb::setHostMessageSink(nullptr);
        jxusb::setUsbClock(nullptr);
        jxusb::setBackend(nullptr);
    }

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

    bool loaded() const { return handle_ != nullptr; }

#define READQ_TEST_POINTER(name) decltype(&::name) name = nullptr;
    READQ_TEST_EXPORTS(READQ_TEST_POINTER)
#undef READQ_TEST_POINTER

    jxusb::SimRegistry registry;
    ThreadSafeClock clock;

private:
    QTemporaryDir dir_;
    void *handle_ = nullptr;
};
