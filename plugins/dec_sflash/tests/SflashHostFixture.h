#pragma once
// Loads dec_sflash from build/plugin/x64 into the test decode host with the plug-in's defaults,
// and decodes the traffic of the Python model (sflash_traffic.py) at 200 MS/s.

#include "plugins/dec_sflash/tests/SflashTraffic.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QStringList>

class SflashHostTest : public PluginHostFixture
{
protected:
    SflashHostTest() : PluginHostFixture("dec_sflash", kSflashRate) {}

    // Every record's label, joined by "|".
    QString Labels()
    {
        QStringList texts;
        for (const DecodeLabel &l : host.GroupedLabels())
            texts << (l.has ? l.text : QStringLiteral("-"));
        return texts.join(QLatin1Char('|'));
    }
};
