/*
 * Turns what a device reports about itself into probe types and a multi-line description.
 * DeviceInfoText starts with ReadProbeTypes, which also decides whether there is a device to ask;
 * without one the text is just "Demo Mode". Otherwise it adds model, memory and slot count, then
 * status and temperature from the firmware block, which is read again until its tag is right. Last
 * it stops the engine and lists the probes, naming each through the same table that turned its
 * code into a type.
 */
#include "apps/mixscope/subwindow/DeviceInfo.h"

#include "apps/mixscope/services/binding/LA_FW_INFO.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"

#include <QChar>
#include <QCoreApplication>

#include <cstring>

namespace {

constexpr int kNoDevice = 32;
constexpr int kProbePorts = 4;
constexpr int kFwInfoAttempts = 10;
constexpr int kTemperatureOffset = 64;
constexpr int kStatusOffset = 88;

// Maps the codes firstCode to lastCode, both included, to one type: codes 1 and 2 are both type 0.
// Types do not follow the order of the codes, as code 3 is type 4 and code 4 is type 3.
struct ProbeKind
{
    int firstCode, lastCode;
    int firstType;
    const char *name;
};

// Probe codes the ports report, with their types and names.
const ProbeKind kProbeKinds[] = {
    {1, 2, 0, "LA Probe"},
    {5, 5, 1, "eMMC Probe"},
    {6, 6, 2, "NAND Flash Probe"},
    {4, 4, 3, "SD4.0 Probe"},
    {3, 3, 4, "SD3.0 Probe"},
    {8, 8, 5, "NAND LVDS Probe"},
    {9, 9, 6, "LA Probe(LVDS)"},
    {10, 10, 7, "DG Probe(DG)"},
    {11, 11, 8, "Event Probe(DG LA)"},
    {12, 12, 9, "UFS Probe"},
    {13, 13, 10, "DPHY Probe"},
    {14, 14, 11, "SGMII Probe"},
    {15, 15, 12, "eDP Probe"},
    {16, 16, 13, "LA Pod P16"},
    {17, 17, 14, "LA Pod P17"},
    {18, 18, 15, "LA Pod P18"},
    {19, 19, 16, "LA Pod P19"},
    {20, 20, 17, "LA Pod P20"},
};

// The texts below are looked up in the sub-window's context, where the translation sources hold
// them (QT_TRANSLATE_NOOP names it).
QString translated(const char *text)
{
    return QCoreApplication::translate("VirtualSubWindow", text);
}

// Reads one integer item. The call gets a zeroed buffer of 64 words, of which only the first is
// used, so the result is 0 when nothing is written.
int32_t InfoWord(int slot, int item)
{
    int32_t b[64] = {};
    AnalyserPort::paGetInfo(slot, item, b);
    return b[0];
}

// One read of the firmware block; valid when the first half (or, failing that, the second half
// copied over it) starts with the tag.
bool ReadFwInfo(int slot, LA_FW_INFO &info)
{
    // Cleared on each attempt, so that the tag check cannot pass on bytes left from an earlier
    // one.
    std::memset(info.bytes, 0, sizeof info.bytes);
    if (AnalyserPort::laReadFWInfo(slot, info.bytes, int32_t(sizeof info.bytes)) == 0)
        return false;
    info.preferSecondHalfWhenFirstDamaged();
    return info.word(0) == LA_FW_INFO::kTag;
}

} // namespace

int ProbeTypeOfCode(int code)
{
    for (const ProbeKind &k : kProbeKinds)
        if (code >= k.firstCode && code <= k.lastCode)
            return k.firstType;
    return -1;
}

QString ProbeTypeName(int probeType)
{
    for (const ProbeKind &k : kProbeKinds)
        if (k.firstType == probeType)
            return QString::fromLatin1(k.name);
    return QStringLiteral("---");
}

bool ReadProbeTypes(QList<int> &types, int slot, int deviceWord)
{
    if (slot == kNoDevice || deviceWord == 0)
        return false;
    uint16_t codes[80] = {};   // the answer takes 160 bytes
    AnalyserPort::paGetInfo(slot, 14, codes);
    // Adds four entries whatever is connected; a code outside the table, such as 0, becomes -1 and
    // is later shown as "---".
    for (int port = 0; port < kProbePorts; ++port)
        types.append(ProbeTypeOfCode(codes[port]));
    return true;
}

QString DeviceInfoText(int slot, int deviceWord)
{
    QList<int> probes;
    if (!ReadProbeTypes(probes, slot, deviceWord))
        return QStringLiteral("Demo Mode");

    QString text = translated(QT_TRANSLATE_NOOP("VirtualSubWindow", "Device Information\n"));
    char model[256] = {};
    AnalyserPort::paGetInfo(slot, 3, model);
    // Ends the string even if the answer fills all 256 bytes.
    model[sizeof model - 1] = 0;
    text += translated(QT_TRANSLATE_NOOP("VirtualSubWindow", "    Model: %1\n")).arg(QString::fromLatin1(model));
    text += translated(QT_TRANSLATE_NOOP("VirtualSubWindow", "    Max RAM: %1MB\n")).arg(InfoWord(slot, 8));
    const int ports = InfoWord(slot, 6);
    text += translated(QT_TRANSLATE_NOOP("VirtualSubWindow", "    Available Slot Count: %1\n")).arg(ports);

    LA_FW_INFO info;
    bool valid = false;
    for (int attempt = 0; attempt < kFwInfoAttempts && !valid; ++attempt)
        valid = ReadFwInfo(slot, info);
    uint16_t raw = 0;
    if (valid) {
        const uint8_t status = info.bytes[kStatusOffset];
        text += (status & 0x20) ? translated(QT_TRANSLATE_NOOP("VirtualSubWindow", "    DDR Status: OK\n")) : translated(QT_TRANSLATE_NOOP("VirtualSubWindow", "    DDR Status: NG\n"));
        text += (status & 0x40) ? translated(QT_TRANSLATE_NOOP("VirtualSubWindow", "    Clock Source: Ref-Clock\n")) : translated(QT_TRANSLATE_NOOP("VirtualSubWindow", "    Clock Source: Internal\n"));
        // Low byte at offset 64, high byte at 65; the shift binds tighter than the |, so it moves
        // only the high byte. An invalid block leaves raw at 0, which shows as "---" below.
        raw = uint16_t(info.bytes[kTemperatureOffset] | info.bytes[kTemperatureOffset + 1] << 8);
    } else {
        text += translated(QT_TRANSLATE_NOOP("VirtualSubWindow", "    DDR Status: Retry\n"));
        text += translated(QT_TRANSLATE_NOOP("VirtualSubWindow", "    Clock Source: Unknown\n"));
    }
    if (raw != 0) {
        // Example: raw 38912 / 16 = 2432, and 2432 * 503.975 / 4096 - 273.15 is about 26.1, which
        // two significant digits show as 26.
        const double celsius = raw * 503.975 / 4096 / 16 - 273.15;
        text += translated(QT_TRANSLATE_NOOP("VirtualSubWindow", "    Internal Temperature: %1")).arg(QString::number(celsius, 'g', 2)) + QChar(0xB0) +
                QStringLiteral("C\n");
    } else {
        text += translated(QT_TRANSLATE_NOOP("VirtualSubWindow", "    Internal Temperature: ---\n"));
    }

    AnalyserPort::laStop(slot);

    text += translated(QT_TRANSLATE_NOOP("VirtualSubWindow", "\nProbe Connection\n"));
    // The slot count comes from the device while probes holds four entries, so the second bound
    // keeps the index inside the list: a count of 6 still lists only A to D.
    for (int j = 0; j < ports && j < probes.size(); ++j)
        text += translated(QT_TRANSLATE_NOOP("VirtualSubWindow", "    Slot %1: %2\n")).arg(QChar('A' + j)).arg(ProbeTypeName(probes[j]));
    return text;
}
