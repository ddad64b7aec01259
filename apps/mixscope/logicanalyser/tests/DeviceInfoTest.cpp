// The device description, the probe check and the release of all devices, against the stand-in
// run time.
#include "apps/mixscope/subwindow/DeviceInfo.h"
#include "apps/mixscope/logicanalyser/tests/StandInWindowFixture.h"

#include <cstring>
#include <string>

using DeviceInformation = StandInWindow;
using Calls = std::vector<std::string>;

namespace {

void put32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

} // namespace

TEST_F(DeviceInformation, SecondHalfOfTheFirmwareBlockAndTwoPorts)
{
    // sizeof counts the closing null too, so the answer is a complete C string.
    const char model[] = "Analyzer 403";
    infoBytes(3, model, sizeof model);
    info(8, {1024});
    info(6, {2});
    // Item 6 reports two ports, so only the codes 1 and 5 reach the text; 6 and 99 must not
    // appear.
    const uint16_t codes[4] = {1, 5, 6, 99};
    infoBytes(14, codes, sizeof codes);
    uint8_t block[1024] = {};
    // The block consists of two 512-byte halves, each starting with a marker word. The first has a
    // wrong marker, so the values have to come from the second.
    put32(block, 0x12345678);              // the first half is damaged
    put32(block + 512, 0x96946217);
    block[512 + 88] = 0x20;                // memory passed, internal clock
    // The temperature is stored low byte first: 0x00 and 0xA0 make 0xA000, which is 40960.
    block[512 + 64] = 0x00;
    block[512 + 65] = 0xA0;                // raw temperature 40960
    block[88] = 0x40;                      // the damaged half says otherwise
    standIn.setBytes("laReadFWInfo", -1, block, sizeof block);

    const QString text = DeviceInfoText(0, 3);
    EXPECT_EQ(text.toStdString(),
              "Device Information\n"
              "    Model: Analyzer 403\n"
              "    Max RAM: 1024MB\n"
              "    Available Slot Count: 2\n"
              "    DDR Status: OK\n"
              "    Clock Source: Internal\n"
              "    Internal Temperature: 42\u00B0C\n"
              "\nProbe Connection\n"
              "    Slot A: LA Probe\n"
              "    Slot B: eMMC Probe\n");
    // One good half is enough, so the block isn't read again.
    EXPECT_EQ(standIn.callsOf("laReadFWInfo").size(), 1u);
    EXPECT_EQ(standIn.callsOf("laStop"), Calls{"laStop(0)"});
}

TEST_F(DeviceInformation, UnreadableFirmwareBlockIsTriedTenTimes)
{
    // No answer is set for laReadFWInfo, so no attempt yields a valid half. After ten attempts the
    // text falls back to Retry, Unknown and dashes, while the probe list is still written.
    info(6, {4});
    const uint16_t codes[4] = {2, 3, 16, 0};
    infoBytes(14, codes, sizeof codes);
    const QString text = DeviceInfoText(5, 1);
    EXPECT_TRUE(text.contains("    DDR Status: Retry\n    Clock Source: Unknown\n    Internal Temperature: ---\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("    Slot A: LA Probe\n    Slot B: SD3.0 Probe\n    Slot C: " + ProbeTypeName(13) +
                              "\n    Slot D: ---\n"))
        << text.toStdString();
    EXPECT_EQ(standIn.callsOf("laReadFWInfo").size(), 10u);
}

TEST_F(DeviceInformation, DemoDeviceHasNoDescription)
{
    // Slot 32 is enough for the demo text, and so is a second argument of 0 with an ordinary slot.
    // Both are decided before the run time is asked anything.
    EXPECT_EQ(DeviceInfoText(32, 3), "Demo Mode");
    EXPECT_EQ(DeviceInfoText(0, 0), "Demo Mode");
    EXPECT_TRUE(standIn.calls().empty());
    // The list starts with a value of its own, to show that a refused read leaves the caller's
    // list as it was.
    QList<int> types{7};
    EXPECT_FALSE(ReadProbeTypes(types, 32, 1));
    EXPECT_EQ(types, QList<int>{7});
}

TEST(ProbeTypes, CodesAndNames)
{
    struct Case { int code; int type; const char *name; };
    // Codes and types don't run in the same order: code 4 is type 3 and code 3 is type 4. Codes
    // without a probe, such as 0, 7 and 21, give type -1, whose name is the dashes.
    const Case cases[] = {
        {1, 0, "LA Probe"}, {2, 0, "LA Probe"}, {5, 1, "eMMC Probe"}, {6, 2, "NAND Flash Probe"},
        {4, 3, "SD4.0 Probe"}, {3, 4, "SD3.0 Probe"}, {8, 5, "NAND LVDS Probe"}, {9, 6, "LA Probe(LVDS)"},
        {10, 7, "DG Probe(DG)"}, {11, 8, "Event Probe(DG LA)"}, {12, 9, "UFS Probe"}, {13, 10, "DPHY Probe"},
        {14, 11, "SGMII Probe"}, {15, 12, "eDP Probe"}, {0, -1, "---"}, {7, -1, "---"}, {21, -1, "---"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ProbeTypeOfCode(c.code), c.type) << c.code;
        EXPECT_EQ(ProbeTypeName(c.type), c.name) << c.code;
    }
    // These five codes follow a fixed offset: 16 gives type 13 and 20 gives type 17. Only the
    // existence of a name is checked.
    for (int code = 16; code <= 20; ++code) {
        EXPECT_EQ(ProbeTypeOfCode(code), code - 3);
        EXPECT_NE(ProbeTypeName(code - 3), "---");
    }
    EXPECT_EQ(ProbeTypeName(18), "---");
}

TEST_F(DeviceInformation, CheckProbesWarnsPerDeviceAndGoesOn)
{
    const uint16_t none[4] = {0, 0, 0, 0};
    infoBytes(14, none, sizeof none);
    // The answer is true even after a warning, so the warning informs the user but doesn't stop
    // the caller.
    EXPECT_TRUE(window->CheckProbes());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Probe not detected");
    EXPECT_EQ(dialogs.shown()[0].text,
              "Unable to detect probe connection, please connect probe before running acquisition!");
    EXPECT_EQ(dialogs.shown()[0].buttonTexts, QStringList{"OK"});

    // With more than one device the text names the device, counted from 1: index 0 is device 1 and
    // index 2 is device 3. Index 1 is skipped, so two dialogs join the first one.
    window->SetDeviceCount(3);
    window->SetDeviceSlot(1, 32);   // no device there: not checked
    window->SetDeviceSlot(2, 4);
    EXPECT_TRUE(window->CheckProbes());
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[1].text,
              "Unable to detect probe connection on device 1, please connect probe before running acquisition!");
    EXPECT_EQ(dialogs.shown()[2].text,
              "Unable to detect probe connection on device 3, please connect probe before running acquisition!");

    // A probe on a single port satisfies the check for a device, so the dialog count stays at 3.
    const uint16_t probe[4] = {1, 0, 0, 0};
    infoBytes(14, probe, sizeof probe);
    EXPECT_TRUE(window->CheckProbes());
    EXPECT_EQ(dialogs.shown().size(), 3u);
}

TEST_F(DeviceInformation, ReleaseDevicesKeepsPowerAndRemembersTheSerials)
{
    window->SetDeviceCount(2);
    window->SetDeviceSlot(0, 3);
    window->SetDeviceSlot(1, 5);
    window->SetSerialNumber(0, "SN-A");
    window->SetSerialNumber(1, "SN-B");
    window->ReleaseDevices();
    // Both devices are disconnected by the slot they held, so the call must come before the slot
    // is set to 32.
    EXPECT_EQ(standIn.callsOf("paDisConnectDev"), (Calls{"paDisConnectDev(3,1)", "paDisConnectDev(5,1)"}));
    EXPECT_EQ(window->DeviceSlot(0), 32);
    EXPECT_EQ(window->DeviceSlot(1), 32);
    EXPECT_EQ(window->SavedSerial(0), "SN-A");
    EXPECT_EQ(window->SavedSerial(1), "SN-B");
    // One notice arrives for both devices, after both slots were cleared.
    EXPECT_EQ(window->released, QStringList{"32,32"});
}
