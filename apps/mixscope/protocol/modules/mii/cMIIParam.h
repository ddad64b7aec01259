#pragma once
// The MII / RMII / RGMII module's parameter set: its 576-byte parameter block (the common header,
// then the analyser channel of each of the 23 interface signals, the interface mode, clock
// choices, trigger-on selections, the direction choice and a custom trigger packet), the
// firmware block of the instrument's MII trigger engine and the two hardware configuration
// records (transmit, receive).

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace MIIParamBlock {
constexpr int kSize = 576;
constexpr uint32_t kProtocolId = 2530;
constexpr int kUsableChannels = 15;     // byte: 16 below 2 GHz, else 7 (written by the page)
constexpr int kChannelMap = 408;        // u32[23]
constexpr int kSignals = 23;
constexpr int kRmiiClockMode = 500;     // byte
constexpr int kInterfaceMode = 501;     // byte: 0 MII, 1 RMII, 2 RGMII
constexpr int kClockEdge = 502;         // byte
constexpr int kTriggerSelect = 504;     // u16, the trigger-on bits below
constexpr int kChannelSelect = 506;     // byte: 0 both directions, 1 transmit only, 2 receive only
constexpr int kCustomTriggerDefined = 507;
constexpr int kCustomTrigger = 521;     // 48 bytes, the packet condition of the trigger engine
constexpr int kCustomTriggerSize = 48;
constexpr int kShowTx = 569;
constexpr int kShowRx = 570;
constexpr int kFwSize = 586;
constexpr int kHwRecordSize = 390;
constexpr int kHwNameStride = 32;       // the window's name slots
constexpr int64_t kDefaultRate = 250000000;
constexpr uint32_t kMonitorWithoutTrigger = 0x12349876;

// Signal positions in kChannelMap.
enum Signal : int {
    TX_CLK = 0, TX_EN, TX_ER, TX_COL, TX_D0, TX_D1, TX_D2, TX_D3, TX_D4, TX_D5, TX_D6, TX_D7,
    RX_CLK, RX_DV, RX_ER, RX_D0, RX_D1, RX_D2, RX_D3, RX_D4, RX_D5, RX_D6, RX_D7
};

// Trigger-on bits of kTriggerSelect.
namespace Trig {
constexpr uint16_t kCollision = 0x001, kFrameError = 0x002, kErrorPin = 0x004, kFormatError = 0x008,
                   kCarrierExtError = 0x010, kFalseIndication = 0x020, kCrcError = 0x040,
                   kCarrierExtend = 0x080, kCustom = 0x100, kAll = 0x1FF;
}
} // namespace MIIParamBlock

// The default analyser channel of each signal.
extern const uint32_t kMIIDefaultChannelMap[MIIParamBlock::kSignals];

class cMIIParam : public cProtocolParam
{
public:
    cMIIParam();

    // Null: the defaults (true). A stored block: the core's copy; one older than the full size
    // derives the two direction bytes from the direction choice.
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // The window's form: protocol names into the name slots of tag (32 bytes apart).
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;
    // One 390-byte record per direction into buffer (null: 0, only the transmit names written),
    // the names "MII / RMII" and "MII_TX" / "MII_RX" into the given slots; 2 otherwise.
    int GetHwConfig(uint8_t *buffer, char *protocolNames, char *channelNames) const;

    void SetDefaults();
    // Builds the firmware block for the capture's mode word into the area; the signed length
    // (negative when no trigger-on bit is set).
    int BuildFwConfig(uint32_t modeWord);
    const uint8_t *FwArea() const { return m_fw; }
    // The sample-clock count of the engine for a rate (sample periods in 300 ns, low 8 bits).
    static uint8_t SampleClockCount(uint64_t rate);
    // The hardware configuration word of direction i.
    uint32_t HwConfigWord(int direction) const;

    uint8_t InterfaceMode() const { return m_block[MIIParamBlock::kInterfaceMode]; }
    uint8_t ChannelSelect() const { return m_block[MIIParamBlock::kChannelSelect]; }
    uint16_t TriggerSelect() const;

private:
    uint8_t m_block[MIIParamBlock::kSize] = {};
    uint8_t m_fw[MIIParamBlock::kFwSize] = {};
};
