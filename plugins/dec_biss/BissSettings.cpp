#include "plugins/dec_biss/BissSettings.h"

#include <algorithm>
#include <cstdlib>

int cJxBiSSSettings::EffectiveDataLength() const
{
    const int detected = DetectedLength();
    return Auto() && detected >= 1 && detected <= 64 ? detected : DataLength();
}

int cJxBiSSSettings::Alignment() const
{
    const int length = DataLength();
    if (length <= 0)
        return 0;
    return std::clamp(int32_t(w(7)), 0, length - 1);
}

int cJxBiSSSettings::PositionBits() const
{
    return std::max(EffectiveDataLength() - Alignment(), 0);
}

int cJxBiSSSettings::MultiTurnBits() const
{
    return std::max(PositionBits() - SingleTurnBits(), 0);
}

int cJxBiSSSettings::CrcWidth() const
{
    return std::clamp(int32_t(w(4)), 1, 16);
}

int cJxBiSSSettings::RegisterAwareCrcWidth() const
{
    return Mode() == Biss::kMasterView || Mode() == Biss::kSlaveView ? 4 : CrcWidth();
}

uint32_t cJxBiSSSettings::RegisterAwareCrcPolynomial() const
{
    return Mode() == Biss::kMasterView || Mode() == Biss::kSlaveView ? 0x13 : w(5);
}

uint32_t cJxBiSSSettings::RegisterAwareCrcInitial() const
{
    return Mode() == Biss::kMasterView || Mode() == Biss::kSlaveView ? 0 : w(6);
}

int cJxBiSSSettings::ColourSlot(int slot) const
{
    if (slot < 0 || slot >= Biss::kSlots)
        return 0;
    return slot < 8 ? int((w(1) >> (4 * slot)) & 0xF) : int(w(2) & 0xF);
}

void cJxBiSSSettings::SetColourSlot(int slot, int colour)
{
    if (slot < 0 || slot >= Biss::kSlots)
        return;
    if (slot < 8)
        field(1, 4 * slot, 4, uint32_t(colour));
    else
        field(2, 0, 4, uint32_t(colour));
}

int cJxBiSSSettings::SloPhase() const
{
    const int magnitude = int((w(2) >> 24) & 0x7F);
    return (w(2) >> 31) ? -magnitude : magnitude;
}

void cJxBiSSSettings::SetSloPhase(int samples)
{
    const int64_t magnitude = std::min<int64_t>(std::llabs(int64_t(samples)), Biss::kMaxPhase);
    field(2, 24, 7, uint32_t(magnitude));
    field(2, 31, 1, samples < 0);
}

int cJxBiSSSettings::Channel(int input) const
{
    return input == 0 || input == 1 ? int(m_s->iChannelMap[input] & 0xFFFF) : 0;
}

void cJxBiSSSettings::SetChannel(int input, int channel)
{
    if (input == 0 || input == 1)
        m_s->iChannelMap[input] = channel & 0xFFFF;
}

void cJxBiSSSettings::SetDefaults()
{
    for (uint32_t &word : m_s->dwSettings)
        word = 0;
    SetChannel(0, 0);
    SetChannel(1, 1);
    // The decoder's two inputs in use.
    m_s->dwInputCount = 2;
    SetDecodeStart(0);
    SetDecodeEnd(0);
    SetMode(Biss::kSingleCycle);
    SetDataLength(12);
    SetAuto(true);
    SetDataChannels(0);
    SetValueType(0);
    SetRegisterColumns(8);
    SetCombine(false);
    static const int kColours[Biss::kSlots] = {0, 0, 2, 5, 5, 5, 0, 7, 13};
    for (int slot = 0; slot < Biss::kSlots; ++slot)
        SetColourSlot(slot, kColours[slot]);
    SetSloPhase(0);
    SetSingleTurnBits(8);
    SetCrcWidth(6);
    SetCrcPolynomial(0x43);
    SetCrcInitial(0);
    SetAlignment(0);
    SetProtocol(Biss::kBissC);
    SetVersion(Biss::kVersionWord);
}

void cJxBiSSSettings::Upgrade()
{
    if (!(Version() & 1)) {
        SetDefaults();
        return;
    }
    const int version = Version() >> 1;
    if (version <= 0) {
        SetSingleTurnBits(8);
        SetCrcWidth(6);
        SetCrcPolynomial(0x43);
        SetCrcInitial(0);
    }
    if (version < 2)
        SetCombine(false);
    if (version < 3) {
        SetAlignment(0);
        SetProtocol(Biss::kBissC);
    }
    if (version < 4)
        SetAuto(true);
    const int position = PositionBits();
    if (position > 0 && position < SingleTurnBits())
        SetSingleTurnBits(position);
    SetVersion(Biss::kVersionWord);
}
