#pragma once
// The PWM module's reader of the capture words: the levels of up to 24 input lines per word,
// turned into one chart point per completed period of each enabled channel (duty cycle in %,
// frequency in kHz, or periods per second of summed period time), signed by the channel's
// direction line when it has one. It adds no records.

#include "apps/mixscope/protocol/capture/cPAFWData.h"

#include <cstdint>

class PWMChartBinding;

class cPAPWM_FWData : public cPAFWData
{
public:
    static constexpr int kChannels = 6;

    cPAPWM_FWData(PAProtocolSession *session, int columns);

    // The row's run slot: phase 3 starts the capture, phase 0 ends it.
    static int RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase);

    bool ParseWord() override;
    void EmitRecord() override;

    void BeginCapture(int64_t length);
    void EndCapture();

    // The series of channel k: the map entry of its first point; -1 with the map full.
    int SeriesSlot(int k);
    double DirectionSign(int k, double value) const;
    double DutyCycle(int k) const;
    double Frequency(int k) const;

    uint32_t &Sample() { return m_uSample; }
    int Columns() const { return m_iColumns; }

private:
    void ClearState();
    // Where the points go; null when the session has no PWM parameter set.
    PWMChartBinding *Chart() const;

    struct MapEntry
    {
        int32_t channel;
        int32_t series;
    };

    int m_iColumns;
    uint32_t m_uSample = 0;
    uint32_t m_uSpare = 0;
    uint32_t m_uPrevious = 0;
    uint8_t m_u8Started = 0;
    uint8_t m_u8PrevLevel[kChannels] = {};
    uint8_t m_u8Level[kChannels] = {};
    uint64_t m_u64Edge[kChannels][3] = {};
    uint32_t m_uEdges[kChannels] = {};
    uint64_t m_u64RpmSum = 0;
    uint32_t m_uRpmCount = 0;
    MapEntry m_map[kChannels] = {};
    int32_t m_iLastEntry = -1;
};
