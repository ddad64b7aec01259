#pragma once
// What the tests of the VISA drivers share: simulated scopes registered as VISA resources on
// loopback, every host the transport connects to recorded (and at the end required to be the
// loopback address), the scripted clock and modal dialogs, and drivers connected over TCP/IP
// with a short time-out at hand for replies that never end.

#include "platform/visa/VisaApi.h"
#include "sim/scpi/SimScpiScope.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A driver whose VISA time-out a test can shorten.
template <class Driver>
class Timed : public Driver
{
public:
    void shortTimeout(uint32_t ms) { this->m_visa->viSetAttribute(this->m_instrSession, jxvisa::kAttrTimeoutValue, ms); }
};

class VisaScopeTest : public ::testing::Test
{
protected:
    // The resource a scope is registered under unless a test names another.
    explicit VisaScopeTest(std::string resource) : defaultResource(std::move(resource)) {}

    void SetUp() override
    {
        clock.setAutoAdvance(true);
        oldHook = jxvisa::SetVisaConnectHook([this](const std::string &host, int) {
            hosts.push_back(host);
            return host == "127.0.0.1";
        });
    }
    void TearDown() override
    {
        jxvisa::SetVisaConnectHook(oldHook);
        for (const std::string &r : jxvisa::RegisteredVisaResources())
            jxvisa::UnregisterVisaResource(r);
        for (const std::string &h : hosts)
            EXPECT_EQ(h, "127.0.0.1");
    }
    sim::SimScpiScope &Scope(const sim::SimScpiScope::Config &config) { return Scope(config, defaultResource); }
    sim::SimScpiScope &Scope(const sim::SimScpiScope::Config &config, const std::string &resource)
    {
        scopes.push_back(std::make_unique<sim::SimScpiScope>(config));
        jxvisa::RegisterVisaResource(resource, scopes.back()->port());
        return *scopes.back();
    }
    // A driver connected over TCP/IP to the resource table's address, the log emptied.
    template <class Driver>
    std::unique_ptr<Timed<Driver>> Connect(sim::SimScpiScope &scope)
    {
        auto dso = std::make_unique<Timed<Driver>>();
        EXPECT_TRUE(dso->openIpAddress(0x0301A8C0, 1));
        scope.logAtLeast(1);
        scope.clearLog();
        return dso;
    }

    const std::string defaultResource;
    ScriptedClock clock;
    ScriptedModalDialogs dialogs;
    std::vector<std::string> hosts;
    jxvisa::VisaConnectHook oldHook;
    std::vector<std::unique_ptr<sim::SimScpiScope>> scopes;
};
