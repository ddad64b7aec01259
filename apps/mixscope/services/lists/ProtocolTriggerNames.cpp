/*
 * Builds the list of trigger type names from a constant table with one row per type number. Rows
 * flagged as translated go through Qt's translation lookup at the time of the call, so a language
 * change shows in the next list but not in lists already handed out. The other rows are converted
 * as they stand.
 */
#include "apps/mixscope/services/lists/ProtocolTriggerNames.h"

#include <QCoreApplication>

namespace {

struct TriggerName
{
    const char *text;
    // Has to be true for the rows wrapped in QT_TRANSLATE_NOOP: the macro merely marks the text
    // for extraction and yields the literal unchanged.
    bool translated;
};

// Position in the table is the trigger type number.
constexpr TriggerName kTriggerNames[] = {
    {QT_TRANSLATE_NOOP("VirtualSubWindow", "Free Run"), true},
    {QT_TRANSLATE_NOOP("VirtualSubWindow", "Manual"), true},
    {QT_TRANSLATE_NOOP("VirtualSubWindow", "Single Level"), true},
    {QT_TRANSLATE_NOOP("VirtualSubWindow", "Multi Level"), true},
    {QT_TRANSLATE_NOOP("VirtualSubWindow", "Parallel Clause"), true},
    {QT_TRANSLATE_NOOP("VirtualSubWindow", "Width"), true},
    {QT_TRANSLATE_NOOP("VirtualSubWindow", "Timeout"), true},
    {QT_TRANSLATE_NOOP("VirtualSubWindow", "External"), true},
    {"CAN", false},
    {"I2C", false},
    {"I2S", false},
    {"LIN", false},
    {"MDIO", false},
    {"ProfiBus", false},
    {"SPI", false},
    {"UART", false},
    {"USB 1.1", false},
    {"SDIO/MMC", false},
    {"NAND Flash", false},
    {"SD 4.0", false},
    {"SDIO/MMC Data", false},
    {"Serial Flash", false},
    {"eSPI", false},
    {"LPC", false},
    {"SVID", false},
    {"USB PD", false},
    {"SVI2", false},
    {"SMBus", false},
    {"PMBus", false},
    {"HIDoverI2C", false},
    {"MIPI SPMI", false},
    {"DALI2", false},
    {"MIPI I3C", false},
    {"Modbus", false},
    {"DP_AuxCh", false},
    {"MIPI RFFE", false},
    {"DUZ3", false},
    {"UFS", false},
    {"MiniLED", false},
    {"MII/RMII", false},
    {"SGMII", false},
    {QT_TRANSLATE_NOOP("VirtualSubWindow", "Analog - Edge"), true},
    {QT_TRANSLATE_NOOP("VirtualSubWindow", "Setup/Hold Violation"), true},
    {QT_TRANSLATE_NOOP("VirtualSubWindow", "Analog - Activity"), true},
    {"SENT", false},
    {"BiSS-C", false},
    {"eDP", false},
    {"HyperBus", false},
    {"10BASE-T1S", false},
    {"MCTP over I3C", false},
    {"MCTP over SMBus/I2C", false},
    {"MCTP over SMBus", false},
    {"LTPI", false},
};

// Inserting or removing a row shifts the number of the types after it. This catches a changed row
// count, but not a changed order.
static_assert(sizeof(kTriggerNames) / sizeof(kTriggerNames[0]) == 53, "53 trigger types");

} // namespace

QStringList ProtocolTriggerNames()
{
    QStringList names;
    names.reserve(int(std::size(kTriggerNames)));
    for (const TriggerName &name : kTriggerNames) {
        // The context has to equal the one in the table's QT_TRANSLATE_NOOP, or the lookup finds
        // nothing and gives back the source text.
        names << (name.translated ? QCoreApplication::translate("VirtualSubWindow", name.text)
                                  : QString::fromLatin1(name.text));
    }
    return names;
}
