#pragma once
// Loads dec_hid_spi from build/plugin/x64 into the test decode host with the plug-in's defaults;
// the labels of a decode as one text.

#include "plugins/dec_hid_spi/tests/HidSpiTraffic.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QStringList>

class HidSpiHostTest : public PluginHostFixture
{
protected:
    HidSpiHostTest() : PluginHostFixture("dec_hid_spi", 10000000) {}

    static SpiBusGenerator Bus() { return SpiBusGenerator(SpiBusGenerator::Lines{}, 0, 0, 10); }

    // Every record's label, joined by "|".
    QString Labels()
    {
        QStringList texts;
        for (const DecodeLabel &l : host.GroupedLabels())
            texts << l.text;
        return texts.join(QLatin1Char('|'));
    }
};
