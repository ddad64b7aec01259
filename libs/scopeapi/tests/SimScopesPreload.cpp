// A stand-in for instruments, for programs that load the automation library by hand: loaded
// first, it plugs JX_SIM_SCOPE simulated oscilloscopes (at most 4) into the USB layer, as the
// oscilloscope program does for a run without hardware. The first is a 500, the others 502s;
// channel 0 carries 0.25 V DC, channel 1 -0.1 V DC. simscopes_set_waiting(1) makes every
// later start wait for a trigger that never comes; simscopes_code_of gives the code a scope's
// front end makes of a voltage; simscopes_play_i2c puts the EV bus kit's I2C traffic on channels 0
// (SCL) and 1 (SDA) of every scope, simscopes_play_i3c its I3C traffic; simscopes_play_uart its UART
// line on channel 0 and simscopes_play_spi its SPI bus on channels 0 to 3 (SCLK, CS, SDI, SDO),
// simscopes_play_pdm the bench's PDM link on channels 0 (CLK) and 1 (DATA), simscopes_play_i2s the
// bench's I2S link on channels 0 to 2 (SCK, WS, SD) and simscopes_play_rffe the bench's MIPI RFFE
// bus on channels 0 (SCLK) and 1 (SDATA).
#include "libs/usbport/tests/ScopeBench.h"
#include "sim/scope/I3cBusSignals.h"
#include "testing/evbus/EvBus.h"
#include "sim/scope/SerialBusSignals.h"
#include "testing/evbus/EvBusSpi.h"
#include "testing/evbus/EvBusUart.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Scopes
{
    ScopeBench bench;
    std::vector<std::shared_ptr<sim::SimScope>> scopes;
};

Scopes *g_scopes = nullptr;

__attribute__((constructor)) void plugScopes()
{
    const char *text = std::getenv("JX_SIM_SCOPE");
    const int count = text ? std::atoi(text) : 0;
    if (count <= 0)
        return;
    // The USB layer's waits (an instrument's record reads, its settling) run on the bench's
    // virtual time; the automation library's own polls stay on the real clock.
    g_scopes = new Scopes();
    for (int i = 1; i <= std::min(count, 4); ++i) {
        char serial[16];
        std::snprintf(serial, sizeof serial, "ZS-SIM%02d", i);
        sim::SimScope::Options o = ScopeBench::scope(i == 1 ? 500 : 502, serial);
        o.signal[0] = sim::Wave(sim::Waveform::Dc, 0.0, 0.0, 0.25);
        o.signal[1] = sim::Wave(sim::Waveform::Dc, 0.0, 0.0, -0.1);
        g_scopes->scopes.push_back(g_scopes->bench.plug(o));
    }
}

__attribute__((destructor)) void unplugScopes()
{
    delete g_scopes;
    g_scopes = nullptr;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void simscopes_set_waiting(int on)
{
    if (g_scopes)
        for (auto &s : g_scopes->scopes)
            s->setWaitForTrigger(on != 0);
}

// The code the front end of the scope with this serial number gives `volts` on `channel` as the
// scope is set now; -1 for a scope that is not there.
extern "C" __attribute__((visibility("default"))) int simscopes_code_of(const char *serial, int channel, double volts)
{
    if (!g_scopes || !serial)
        return -1;
    for (int i = 0; i < int(g_scopes->scopes.size()); ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "ZS-SIM%02d", i + 1);
        if (std::strcmp(name, serial) == 0)
            return int(sim::CodeOf(volts, g_scopes->scopes[size_t(i)]->frontEnd(channel)));
    }
    return -1;
}

// The EV bus kit's mixed I2C traffic (writes, a read, an absent target, a refused byte) at
// `kiloHertz` as 3.3 V logic with linear edges (rise 3 %, fall 0.2 % of a clock period) and a
// millivolt of noise, over and over.
extern "C" __attribute__((visibility("default"))) void simscopes_play_i2c(int kiloHertz)
{
    if (!g_scopes || kiloHertz <= 0)
        return;
    evbus::I2cBus bus;
    bus.transfers = evbus::MixedI2cTransfers();
    bus.shape.bitRate = kiloHertz * 1e3;
    bus.shape.rise = 0.03 / bus.shape.bitRate;
    bus.shape.fall = 0.002 / bus.shape.bitRate;
    bus.shape.gap = 4 / bus.shape.bitRate;
    bus.shape.lead = bus.shape.gap / 2;
    bus.noise = 0.001;
    const evbus::I2cAnalog lines = evbus::I2cAnalogLines(bus);
    for (auto &scope : g_scopes->scopes) {
        scope->setSignal(0, lines.scl);
        scope->setSignal(1, lines.sda);
    }
}

// The EV bus kit's I3C traffic (an ENTDAA, private transfers, a direct CCC, HDR-DDR and HDR-TSP
// writes and, on a mixed bus, a legacy I2C write) as a 1.8 V bus seen through a x10 probe, over
// and over.
extern "C" __attribute__((visibility("default"))) void simscopes_play_i3c(int mixedBus)
{
    if (!g_scopes)
        return;
    const auto lines = sim::I3cSignals(sim::BenchI3cTraffic(mixedBus != 0), 0.1);
    for (auto &scope : g_scopes->scopes) {
        scope->setSignal(0, lines.first);
        scope->setSignal(1, lines.second);
    }
}

// The kit's UART line at `bitRate` (8N1, +-5 V, characters 0x55, 0xA3, 0x0F), over and over.
extern "C" __attribute__((visibility("default"))) void simscopes_play_uart(int bitRate)
{
    if (!g_scopes || bitRate <= 0)
        return;
    evbus::UartBus bus;
    bus.bytes = {0x55, 0xA3, 0x0F};
    bus.bitRate = bitRate;
    bus.lead = 30.0 / bitRate;
    bus.gap = 20.0 / bitRate;
    bus.noise = 0.005;
    const evbus::UartAnalog line = evbus::UartAnalogLine(bus);
    for (auto &scope : g_scopes->scopes)
        scope->setSignal(0, line.line);
}

// The kit's 3.3 V SPI bus with its clock at `kiloHertz` (high 40 % of the period), two transfers
// of two words and one, over and over.
extern "C" __attribute__((visibility("default"))) void simscopes_play_spi(int kiloHertz)
{
    if (!g_scopes || kiloHertz <= 0)
        return;
    evbus::SpiBus bus;
    bus.transfers = {{{0xA5, 0x3C}, {0x00, 0xFF}}, {{0x12, 0x34}}};
    bus.clock = kiloHertz * 1e3;
    bus.highTime = 0.4 / bus.clock;
    bus.noise = 0.002;
    const evbus::SpiAnalog lines = evbus::SpiAnalogLines(bus);
    for (auto &scope : g_scopes->scopes) {
        scope->setSignal(0, lines.sclk);
        scope->setSignal(1, lines.cs);
        scope->setSignal(2, lines.sdi);
        scope->setSignal(3, lines.sdo);
    }
}

// The bench's 1.8 V PDM link at 2.8224 MHz, over and over.
extern "C" __attribute__((visibility("default"))) void simscopes_play_pdm(void)
{
    if (!g_scopes)
        return;
    sim::SignalModel model;
    sim::BenchPdmInputs(model, 1.0);
    for (auto &scope : g_scopes->scopes) {
        scope->setSignal(0, model[0]);
        scope->setSignal(1, model[1]);
    }
}

// The bench's 3.3 V I2S link of 16-bit words at 2.7 MHz, over and over.
extern "C" __attribute__((visibility("default"))) void simscopes_play_i2s(void)
{
    if (!g_scopes)
        return;
    sim::SignalModel model;
    sim::BenchI2sInputs(model, 1.0);
    for (auto &scope : g_scopes->scopes)
        for (int c = 0; c < 3; ++c)
            scope->setSignal(c, model[c]);
}

// The bench's 1.8 V MIPI RFFE bus at 10 MHz, over and over.
extern "C" __attribute__((visibility("default"))) void simscopes_play_rffe(void)
{
    if (!g_scopes)
        return;
    sim::SignalModel model;
    sim::BenchRffeInputs(model, 1.0);
    for (auto &scope : g_scopes->scopes)
        for (int c = 0; c < 2; ++c)
            scope->setSignal(c, model[c]);
}
