#pragma once
// Loads dec_hid_i2c from build/plugin/x64 into the test decode host with the plug-in's
// defaults; the labels of a decode as one text.

#include "plugins/dec_hid_i2c/tests/HidI2cTraffic.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QStringList>

class HidI2cHostTest : public PluginHostFixture
{
protected:
    HidI2cHostTest() : PluginHostFixture("dec_hid_i2c", 10000000) {}

    // The +1696 flags word.
    void SetFlags(uint32_t flags) { host.Cfg().dwSettings[2] = flags; }

    // Every record's label, joined by "|", without the acknowledges ("A").
    QString Labels()
    {
        QStringList texts;
        for (const DecodeLabel &l : host.GroupedLabels())
            if (l.text != QLatin1String("A"))
                texts << l.text;
        return texts.join(QLatin1Char('|'));
    }
};
