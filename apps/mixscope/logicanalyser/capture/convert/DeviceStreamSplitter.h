#pragma once
// One LP4W instrument of a series device-memory capture: its raw words read from the controller
// into a temporary file, checked for the trailer, and split into an LA file (16-bit samples) and
// four lane files (16-bit samples, the code inverted: 255 - code). Every file is temporary and
// goes with the splitter.

#include "apps/mixscope/logicanalyser/capture/convert/ConvertCommon.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class LaConversionSource;

class DeviceStreamSplitter
{
public:
    static constexpr int64_t kReadBuffer = 409600;
    static constexpr int64_t kLaWriteBuffer = 204800;
    static constexpr int64_t kLaneWriteBuffer = 409600;

    DeviceStreamSplitter() = default;

    void Open(const std::vector<int32_t> &pattern, int laPerWord, int dsoPerWord, uint16_t laMask, uint32_t analogMask);
    // Reads instrument `index` and splits it; false when the raw file cannot be written.
    bool Split(LaConversionSource &source, int index, char *buffer, uint64_t bufferSize);

    bool TriggerValid() const { return m_fTrigValid; }
    int64_t TriggerOffset() const { return m_i64TrigOffset; }
    int64_t DataLimit() const { return m_i64DataLimit; }
    bool Clipped(int lane) const { return m_fClipped[static_cast<size_t>(lane & 3)]; }
    // Open for reading after a split.
    QFile &LaFile() { return m_La->file(); }
    QFile &LaneFile(int lane) { return m_Lanes[static_cast<size_t>(lane & 3)]->file(); }

private:
    std::unique_ptr<SpoolFile> m_Raw;
    bool m_fTrigValid = false;
    int64_t m_i64TrigOffset = 0;
    int64_t m_i64DataLimit = 0;
    std::unique_ptr<SpoolFile> m_La;
    std::array<std::unique_ptr<SpoolFile>, 4> m_Lanes;
    std::array<bool, 4> m_fClipped{};
    std::vector<int32_t> m_Pattern;
    int m_iLaPerWord = 1;
    int m_iDsoPerWord = 1;
    uint16_t m_u16LaMask = 0xFFFF;
    uint32_t m_u32AnalogMask = 0;
    int m_iIndex = 0;
};
