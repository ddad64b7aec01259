/*
 * Turns the numbers of SVID transactions into the texts and voltages of the report. The functions
 * keep no state: they index constant tables or unpack bit fields, and those that depend on the
 * regulator generation go through ValidSpec first, so a bad stored index cannot leave the table.
 */
#include "apps/mixscope/protocol/modules/svid/SVIDTexts.h"

#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <cstdio>
#include <iterator>

using namespace jx::pa;

namespace SVIDTexts {

static_assert(std::size(SvidPwmSpecs) == kSpecCount, "twenty regulator generations");

int ValidSpec(int32_t spec) { return spec >= 0 && spec < kSpecCount ? int(spec) : 0; }

int VidTableKind(int32_t spec) { return SvidPwmSpecs[ValidSpec(spec)].kind; }

QString SpecSettingsText(int32_t spec) { return QString::fromLatin1(SvidPwmSpecs[ValidSpec(spec)].settingsText); }

QString SpecProtocolIdText(int32_t spec)
{
    return QString::fromLatin1(SvidPwmSpecs[ValidSpec(spec)].protocolIdText);
}

double VidToVolt(int code, int32_t spec)
{
    // Code 0 is 0 V in every kind; the formulas below hold from code 1 on.
    if (code == 0)
        return 0.0;
    switch (VidTableKind(spec)) {
    case 1:
        // Code 1 gives 0.25 * 2 = 0.5 V here, 0.20 V in kind 3 and 0.50 V in kind 5. Kind 4 is the
        // default formula written differently: both give 0.25 V for code 1.
        return ((code - 1) * 0.005 + 0.25) * 2;
    case 3:
        return code * 0.01 + 0.19;
    case 4:
        return code * 0.005 + 0.245;
    case 5:
        return code * 0.01 + 0.49;
    default:
        return (code - 1) * 0.005 + 0.25;
    }
}

QString VidText(int code, int32_t spec)
{
    char text[32];
    std::snprintf(text, sizeof text, VidTableKind(spec) == 0 ? "%.03fV (%02Xh)" : "%.02fV (%02Xh)",
                  VidToVolt(code, spec), unsigned(code & 0xFF));
    return QString::fromLatin1(text);
}

QString TrimZeros(const QString &text)
{
    // Without this test a whole number such as 100 would lose its zeros and become 1.
    if (!text.contains(QLatin1Char('.')))
        return text;
    QString t = text;
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

QString RecordTypeName(int index) { return TableText(SvidRecordTypeNames, index); }

QString CommandName(int command) { return TableText(SvidRecordTypeNames, 8 + (command & 0x1F)); }

QString RegisterName(int address)
{
    for (const SvidRegisterName &r : SvidRegisterNames) {
        // The entry with address FFh ends the table, so register FFh itself never gets a name.
        if (r.address == 0xFF)
            break;
        if (r.address == address)
            return QString::fromLatin1(r.name);
    }
    return QString();
}

QString SlowDividerText(int value, int32_t *divider)
{
    // The highest set bit wins: for 0Ah bit 3 is found first and the divider is 2 << 3 = 16.
    for (int bit = 3; bit >= 0; --bit)
        if (value & (1 << bit)) {
            if (divider)
                *divider = 2 << bit;
            return TableText(SvidSlowDividerNames, bit);
        }
    return QString();
}

QString PowerStateName(int state, int32_t spec)
{
    return VidTableKind(spec) == 0 ? TableText(SvidPowerStatesKind0, state) : TableText(SvidPowerStates, state);
}

QString WorkingPointText(int p)
{
    char text[96];
    // Bits 2..0 pick the working point, 4..3 the slew text and 5 the alert text: 2Ah gives entries
    // 2, 1 and 1.
    std::snprintf(text, sizeof text, "%s%s%s (%02Xh)", SvidWorkingPoints[p & 7], SvidSlewPieces[(p >> 3) & 3],
                  SvidAlertPieces[(p >> 5) & 1], unsigned(p & 0xFF));
    return QString::fromLatin1(text);
}

QString CapabilityText(int value)
{
    // Tested before the bits, as FFh would otherwise list all eight capabilities.
    if (value == 0xFF)
        return QStringLiteral("Icc_max for VR12.5 and beyond");
    QString text;
    for (int bit = 0; bit < 8; ++bit)
        if (value & (1 << bit))
            text += QString::fromLatin1(SvidCapabilityTexts[bit]);
    return text;
}

QString StatusText(int reg, int value)
{
    QString text;
    if (reg == 0x10) {
        // Bits whose table text is empty are passed over, so they leave no lone semicolon.
        for (int bit = 0; bit < 8; ++bit)
            if ((value & (1 << bit)) && SvidStatus1Texts[bit][0])
                text += QString::fromLatin1(SvidStatus1Texts[bit]) + QLatin1Char(';');
    } else if (reg == 0x11) {
        for (int bit = 0; bit < 3; ++bit)
            if (value & (1 << bit))
                text += QString::fromLatin1(SvidStatus2Texts[bit]) + QLatin1Char(';');
    }
    return text;
}

// The table starts at vendor 16, so 16 reads entry 0.
QString VendorName(int value) { return TableText(SvidVendorNames, value - 16); }

} // namespace SVIDTexts
