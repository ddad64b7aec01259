#pragma once
// The DDC/EDID plug-in loaded as a host loads it, over generated DDC traffic (I2C at 100 kHz).

#include "plugins/dec_i2c/tests/I2cBusGenerator.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <string>
#include <vector>

class EdidHostTest : public PluginHostFixture
{
protected:
    EdidHostTest() : PluginHostFixture("dec_edid", 10000000) {}

    struct Element {
        uint32_t kind, value;
        int64_t position;
        bool operator==(const Element &o) const { return kind == o.kind && value == o.value && position == o.position; }
    };
    // The elements of a decode (three records each), the closing code left out.
    std::vector<Element> Elements(const Capture &capture, uint64_t rate = 10000000)
    {
        const std::vector<Record> r = Decode(capture, rate);
        std::vector<Element> out;
        for (size_t i = 0; i + 2 < r.size(); i += 3)
            out.push_back({r[i].first, r[i + 2].first, r[i].second});
        return out;
    }
    static std::vector<uint32_t> Kinds(const std::vector<Element> &elements)
    {
        std::vector<uint32_t> k;
        for (const Element &e : elements)
            k.push_back(e.kind);
        return k;
    }
    // The label of one element as the host's record form hands it.
    std::string Label(uint32_t kind, uint32_t value, bool shortLabels = false, uint32_t *fill = nullptr)
    {
        int32_t list[4] = {3, int32_t(kind), 0, int32_t(value)};
        _PLUGINCFG &cfg = host.Cfg();
        const uint32_t flags = cfg.dwFlags;
        cfg.dwFlags |= kCfgRecordList | (shortLabels ? kCfgValueOnly : 0);
        char text[128] = {};
        host.Bind().DataConv(&cfg, reinterpret_cast<uint64_t>(list), text, int32_t(sizeof text));
        cfg.dwFlags = flags;
        if (fill)
            *fill = cfg.dwLabelFillColor;
        return text;
    }
    void SetOption(uint32_t bit, bool on)
    {
        uint32_t &w = host.Cfg().dwSettings[0];
        w = on ? w | bit : w & ~bit;
    }
};

inline std::ostream &operator<<(std::ostream &os, const std::vector<uint32_t> &v)
{
    for (uint32_t x : v)
        os << x << ' ';
    return os;
}
