#pragma once
// The PWM plug-in loaded as a host loads it, with helpers for its settings words, all the records
// of a decode (the code store holds one code more than positions) and labels of record pairs.

#include "plugins/dec_pwm/tests/PwmSignal.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QString>

constexpr uint64_t kPwmRate = 100000000;

struct PwmRecords {
    int answer = 0;
    std::vector<uint32_t> codes; // answer + 1 codes
    std::vector<int64_t> positions;
};

class PwmHostFixture : public PluginHostFixture
{
protected:
    PwmHostFixture() : PluginHostFixture("dec_pwm", kPwmRate) {}

    uint32_t &Word(int k) { return host.Cfg().dwSettings[k]; }

    PwmRecords All(const Capture &capture, uint64_t rate = kPwmRate)
    {
        PwmRecords r;
        r.answer = Run(capture, rate);
        const _PLUGINCFG &cfg = host.Cfg();
        for (int i = 0; i < r.answer && cfg.pPositions; ++i)
            r.positions.push_back(cfg.pPositions[i]);
        for (int i = 0; i <= r.answer && r.answer > 0 && cfg.pCodes; ++i)
            r.codes.push_back(cfg.pCodes[i]);
        return r;
    }

    // The label of a counted list of codes, as the host hands a group of equal positions.
    DecodeLabel ListLabel(const std::vector<uint32_t> &codes)
    {
        std::vector<uint32_t> list(codes.size() + 1);
        list[0] = uint32_t(codes.size());
        std::copy(codes.begin(), codes.end(), list.begin() + 1);
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwFlags |= kCfgRecordList;
        char text[128] = {};
        cfg.dwLabelStyle = 0;
        DecodeLabel label;
        label.has = host.Bind().DataConv(&cfg, reinterpret_cast<uint64_t>(list.data()), text, sizeof text) == 1;
        cfg.dwFlags &= ~uint32_t(kCfgRecordList);
        label.text = QString::fromLatin1(text);
        label.textColor = cfg.dwLabelTextColor;
        label.fillColor = cfg.dwLabelFillColor;
        label.style = cfg.dwLabelStyle;
        return label;
    }
};
