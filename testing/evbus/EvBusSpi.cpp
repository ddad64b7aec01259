#include "testing/evbus/EvBusSpi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace evbus {

namespace {

// Each line's level changes of one period, (seconds, level), in time order.
struct SpiChanges
{
    std::vector<std::pair<double, int>> line[4]; // sclk, cs, sdi, sdo
    double period = 0.0;
};

SpiChanges Changes(const SpiBus &bus)
{
    SpiChanges out;
    int level[4] = {0, 1, 0, 0};
    auto put = [&](int l, double t, int v) {
        if (level[l] != v)
            out.line[l].push_back({t, v});
        level[l] = v;
    };
    const double P = 1.0 / bus.clock;
    double t = bus.lead;
    for (const std::vector<SpiWord> &transfer : bus.transfers) {
        std::vector<int> sdi, sdo;
        for (const SpiWord &w : transfer)
            for (int b = bus.wordBits - 1; b >= 0; --b) {
                sdi.push_back(int(w.sdi >> b & 1));
                sdo.push_back(int(w.sdo >> b & 1));
            }
        put(1, t, 0);
        const double first = t + bus.csSetup;
        for (size_t k = 0; k < sdi.size(); ++k) {
            // Bit k is set after the chip select's fall (k = 0) or the previous clock fall.
            const double from = k == 0 ? t : first + double(k - 1) * P + bus.highTime;
            put(2, from + bus.sdiDelay, sdi[k]);
            put(3, from + bus.sdoDelay, sdo[k]);
            put(0, first + double(k) * P, 1);
            put(0, first + double(k) * P + bus.highTime, 0);
        }
        const double lastFall = first + double(sdi.size() - 1) * P + bus.highTime;
        put(1, lastFall + bus.csHold, 1);
        t = lastFall + bus.csHold + bus.gap;
    }
    out.period = t;
    return out;
}

} // namespace

SpiAnalog SpiAnalogLines(const SpiBus &bus)
{
    const SpiChanges c = Changes(bus);
    auto volts = [&](int v) { return v ? bus.high : bus.low; };
    sim::ChannelSignal *lines[4];
    SpiAnalog out;
    lines[0] = &out.sclk;
    lines[1] = &out.cs;
    lines[2] = &out.sdi;
    lines[3] = &out.sdo;
    const int idle[4] = {0, 1, 0, 0};
    for (int l = 0; l < 4; ++l) {
        int level = idle[l];
        std::vector<sim::TablePoint> points = {{0.0, volts(level)}};
        for (const auto &ch : c.line[l]) {
            points.push_back({ch.first, volts(level)});
            points.push_back({ch.first + (ch.second ? bus.rise : bus.fall), volts(ch.second)});
            level = ch.second;
        }
        points.push_back({c.period, volts(level)});
        *lines[l] = sim::TableWave(points);
        lines[l]->noise = bus.noise;
        lines[l]->noiseSeed = bus.seed + uint32_t(l);
    }
    out.period = c.period;
    return out;
}

QByteArray SpiVcd(const SpiBus &bus, double stepSeconds)
{
    const SpiChanges c = Changes(bus);
    static const char wires[4] = {'!', '"', '#', '$'};
    struct Change
    {
        int64_t at;
        int line, level;
    };
    std::vector<Change> changes;
    for (int l = 0; l < 4; ++l)
        for (const auto &ch : c.line[l])
            changes.push_back({int64_t(std::llround(ch.first / stepSeconds)), l, ch.second});
    std::stable_sort(changes.begin(), changes.end(), [](const Change &a, const Change &b) { return a.at < b.at; });
    QByteArray out = "$timescale " + QByteArray::number(qlonglong(std::llround(stepSeconds * 1e12))) +
                     " ps $end\n$scope module bus $end\n$var wire 1 ! clk $end\n$var wire 1 \" cs $end\n"
                     "$var wire 1 # mosi $end\n$var wire 1 $ miso $end\n$upscope $end\n$enddefinitions $end\n"
                     "#0\n0!\n1\"\n0#\n0$\n";
    int64_t last = 0;
    for (const Change &ch : changes) {
        if (ch.at != last)
            out += "#" + QByteArray::number(qlonglong(ch.at)) + "\n";
        last = ch.at;
        out += QByteArray::number(ch.level) + wires[ch.line] + "\n";
    }
    out += "#" + QByteArray::number(qlonglong(std::llround(c.period / stepSeconds))) + "\n";
    return out;
}

QByteArray SpiDescription(const SpiBus &bus)
{
    QJsonArray transfers;
    for (const std::vector<SpiWord> &t : bus.transfers) {
        QJsonArray words;
        for (const SpiWord &w : t)
            words.append(QJsonArray{qint64(w.sdi), qint64(w.sdo)});
        transfers.append(words);
    }
    const QJsonObject o{{"transfers", transfers}, {"wordBits", bus.wordBits}, {"clock", bus.clock},
                        {"highTime", bus.highTime}, {"low", bus.low},       {"high", bus.high},
                        {"rise", bus.rise},       {"fall", bus.fall},       {"csSetup", bus.csSetup},
                        {"csHold", bus.csHold},   {"sdiDelay", bus.sdiDelay}, {"sdoDelay", bus.sdoDelay},
                        {"gap", bus.gap},         {"lead", bus.lead},       {"noise", bus.noise}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace evbus
