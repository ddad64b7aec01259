#pragma once
// The serial-flash bus engine: fed one sample word per change while chip select is asserted, it
// finds the clock edges, samples one, two, four or eight lanes on one edge (SDR) or both (DTR),
// read data after the clock-to-output time or on the strobe (DQS), groups the bits into units
// (command, address, mode, dummy, data, command extension) by the current command's descriptor,
// follows the flash's mode changes from commands and register writes, and gives one unit code
// and the sample where the unit began for each finished unit.
//
// Unit code: bits 0-7 kind (kCommand ... kIdle); bits 8-15 the command's table index (command),
// the address bytes (address), the dummy unit's bits (dummy) or the continuous-read flag; bits
// 16-23 the byte; bits 24-31 the command's lane width code (0 x1, 1 x4, 2 x8, 3 x2) or the
// address's wrap code (0 none, 1-5 windows of 8-128 bytes).

#include "plugins/dec_sflash/SflashCommands.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace sflash {

enum UnitKind : uint32_t {
    kCommand = 0,
    kAddress = 1,
    kDataIn = 2,  // to the flash
    kDataOut = 3, // from the flash
    kMode = 4,
    kDummy = 5,
    kExtension = 6,
    kIdle = 7,
};

// Channel slots of the map the analysis loop hands over.
enum Slot { kSlotCs, kSlotSclk, kSlotSio0, kSlotSio1, kSlotSio2, kSlotSio3, kSlotSio4, kSlotSio7 = 9, kSlotDqs, kSlots };

enum LaneMode { kX1, kX2, kX4, kX8 };

class SflashBusEngine
{
public:
    bool Start(const _PLUGINCFG *cfg);

    void SetCommandQuadStart(bool on) { m_quadCommandMode = on; }
    void SetCommandDualStart(bool on) { m_dualCommandMode = on; }
    void SetFourByteStart(bool on) { m_fourByteMode = on; }
    void SetContinuousReadStart(bool on);
    void SetContinuousReadAlways(bool on);
    void SetSkipReadData(bool on) { m_skipReadData = on; }
    void SetSingleLaneOnly(bool on) { m_singleLaneOnly = on; }
    void SetUnknownAsRead(bool on) { m_unknownAsRead = on; }
    void SetDummyOverride(bool enable, int code);
    void SetWrap(bool enable, int code)
    {
        m_wrapActive = enable;
        m_wrapCode = enable ? code : 0;
    }
    void SetOctal(bool octal, bool singleTransfer);
    void SetDoubleTransfer(bool on) { m_doubleTransfer = on; }
    void SetDoubleTransferAtFrameStart(bool on) { m_doubleTransferAtFrameStart = on; }
    void SetStrobeAllowed(bool on) { m_strobeAllowed = on; }
    void SetStrobeForced(bool on) { m_strobeForced = on; }
    void SetSettingsVariant(bool on) { m_settingsVariant = on ? 1 : 0; }
    void SetQuadEnable(bool bit, bool tracking)
    {
        (void)bit; // the part's quad-enable bit as such changes nothing; its tracking does
        m_quadEnableTracking = tracking;
    }
    void SetReadOnRisingEdge(bool on)
    {
        m_readOnRisingEdge = on;
        m_readLevel = on ? 1 : 0;
    }
    void SetSampleWord(const uint8_t *word) { m_word = word; }
    void SetChannelMap(const int32_t *map);
    void SetInitialClockLevel(bool level) { m_lastClockLevel = level ? 1 : 0; }

    void ResetFrame();
    void ArmCommand() { m_commandArmed = true; }
    bool Step(int64_t sampleIndex);
    uint32_t UnitCode() const { return m_unitCode; }
    int64_t UnitStart() const { return int64_t(m_unitStart); }
    int BitCount() const { return m_bitCount; }
    int TshslSamples() const { return m_tshslSamples; }
    int TclqvSamples() const { return m_tclqvSamples; }
    bool DoubleTransfer() const { return m_doubleTransfer; }

    // "(%02X)%s" with the short (or long) name of descriptor `index`, "(%02X)Unknown" for 0xFF.
    int FormatCommand(uint8_t index, uint8_t opcode, char *buffer, int size) const
    {
        return sflash::FormatCommand(index, opcode, buffer, size);
    }
    int FormatCommandLong(uint8_t index, uint8_t opcode, char *buffer, int size) const
    {
        return sflash::FormatCommandLong(index, opcode, buffer, size);
    }

    int LaneModeNow() const { return m_laneMode; }
    bool FourByteMode() const { return m_fourByteMode; }
    bool QuadCommandMode() const { return m_quadCommandMode; }
    bool OctalMode() const { return m_octalMode; }
    bool ContinuousRead() const { return m_continuousRead; }
    int DummyFamily() const { return m_dummyFamily; }
    int OctalVendorClass() const { return m_octalVendorClass; }
    const CurrentCommand &Current() const { return m_current; }
    // The dummy bits the active rule gives the current command (for the rule's own checks).
    void RunDummyRule() { applyDummyRule(); }
    void SetDummyState(int family, int code, bool active)
    {
        m_dummyFamily = family;
        m_dummyCode = code;
        m_dummyRuleActive = active;
    }
    void SetCurrentForTest(const CurrentCommand &c) { m_current = c; }
    void SetLaneModeForTest(int m) { m_laneMode = m; }

private:
    int level(int slot) const;
    uint32_t lanes() const;
    int bitsPerEdge() const { return 1 << m_laneMode; }
    int headerEnd() const
    {
        return 8 + m_extensionBits + m_current.addressBits + m_current.modeBits + m_current.dummyBits;
    }
    bool inDummyWindow() const;
    int bitsPerUnit() const;
    void addBits(uint32_t bits, int64_t unitStart);
    uint32_t phase(uint8_t byte);
    void command(uint8_t byte);
    void applyFlags();
    void widenAddress();
    void deviceReset();
    void applyDummyRule();
    void registerWrite(uint8_t byte, bool withConfig);
    void selectStrobe();
    void applyDataLanes();
    void applyAddressLanes();

    PartDescriptor &m_part = ActivePart();
    const uint8_t *m_word = nullptr;
    int32_t m_slots[kSlots] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    bool m_quadPacked = true; // SIO0-SIO3 on ascending channels of one byte

    int m_tclqvSamples = 1, m_tshslSamples = 1;

    int m_clockSlot = kSlotSclk;
    int m_lastClockLevel = 0;
    int m_sampleLevel = 1;
    int m_readLevel = 0;
    bool m_doubleTransfer = false, m_doubleTransferAtFrameStart = false, m_skipFirstEdge = false;

    bool m_readPending = false, m_launchWaiting = false;
    bool m_settledBySample = false; // a sample lasts longer than tCLQV
    int64_t m_readWait = 1;         // samples after the launching edge before a change shows the bit
    int64_t m_edgePosition = 0, m_lastEdgePosition = 0;
    int64_t m_now = 0; // the sample Step is at
    uint32_t m_laneLatch = 0;

    int m_bitCount = 0;
    uint32_t m_shift = 0;
    uint64_t m_unitStart = 0;
    uint32_t m_unitCode = 0;

    int m_framePos = 0;
    int m_extensionBits = 0;
    int m_dataUnits = 0;
    bool m_commandArmed = false, m_commandExtensionPending = false;
    uint32_t m_addressValue = 0;
    int m_lastOpcode = -1;
    uint8_t m_lastIndex = kUnknownIndex;
    CurrentCommand m_current;
    uint64_t m_currentFlags = 0;
    bool m_previousArmsReset = false; // the previous command carried flag bit 41

    bool m_readDirection = false, m_unknownAsRead = false;

    int m_laneMode = kX1;
    bool m_quadCommandMode = false, m_dualCommandMode = false, m_octalMode = false;
    int m_octalVendorClass = 0;
    bool m_fourByteMode = false, m_continuousRead = false, m_continuousReadAllowed = false,
         m_continuousReadAlways = false, m_addressSuppressed = false, m_skipReadData = false,
         m_singleLaneOnly = false, m_readOnRisingEdge = false;

    bool m_dummyRuleActive = false;
    int m_dummyFamily = -1, m_dummyCode = 0;
    bool m_dummyFromSettings = false;
    int m_octalDummyClocks = 0;
    int m_settingsVariant = 0;

    bool m_wrapActive = false;
    int m_wrapCode = 0, m_wrapWriteState = 0;

    int m_configWriteKind = 0, m_fourByteWriteState = 0, m_octalWriteState = 0, m_ioModeWriteState = 0;
    int m_quadEnableState = 0;
    bool m_quadEnableTracking = false;
    int m_pendingOctal = -1, m_pendingDoubleTransfer = -1, m_pendingLaneMode = -1;

    bool m_strobeAllowed = false, m_strobeForced = false, m_strobeInUse = false;
};

} // namespace sflash
