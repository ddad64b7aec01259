// The raw protocol trigger: a ready-made instrument trigger program with the protocol's trigger
// id, the trigger channels and four levels. The electrical-validation tests build it and put it
// into a settings record's trigger list; the hardware library asks it for the program. It is
// never written into a settings file.
#pragma once

#include "common/scope/TrigParam.h"

#include <QList>

#include <cstdint>

class TrigParam_Protocol_RAW final : public TrigParam
{
public:
    static constexpr int32_t kIdMask = 0x1fff;
    static constexpr int32_t kPlainProgramId = 0x1021; // its program goes out as it stands
    static constexpr int kLevelCount = 4;
    static constexpr int kProgramChannelOffset = 8;    // byte of the program that holds channel 0

    int32_t iTrigId = -1;                              // until a program is set
    int64_t i64Level[kLevelCount] = {1600000, 1600000, 1600000, 1600000}; // µV
    bool bNoOffset = false;                            // the program's channels take no offset
    QList<int32_t> listChannel;
    QByteArray aProgram;

    void setProgram(int32_t trigId, const QByteArray &program)
    {
        iTrigId = trigId;
        aProgram = program;
    }

    int GetChannelCount() const override { return listChannel.size(); }
    int GetSource(int row) const override { return row >= 0 && row < listChannel.size() ? listChannel[row] : 0; }
    void SetSource(int row, int channel) override;
    int64_t GetLevel(int row) const override { return row >= 0 && row < kLevelCount ? i64Level[row] : 0; }
    void SetLevel(int row, int64_t level) override;
    bool HasLevel() const override { return true; }
    int GetTypeId() const override { return iTrigId; }
    QByteArray Save() const override { return {}; }
    bool Load(const QByteArray &) override { return false; }
    void SetProtocolFlag(bool) override {}
    bool GetProtocolFlag() const override { return false; }
    QByteArray GetProgram(bool useOffset, int offset) const override;
};
