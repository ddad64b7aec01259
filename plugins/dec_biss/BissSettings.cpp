/*
 * Derives usable BiSS parameters from the raw words of a settings block that the object points to
 * but does not own. The lengths build on each other: the effective data length less the alignment
 * gives the position, and the position less the single-turn bits gives the multi-turn bits, with
 * both differences held at 0 or above. Upgrade brings a stored block to the current version and
 * uses the same getters for its last correction.
 */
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
    return std::clamp(int32_t(Biss::kAlignmentField.get(m_s)), 0, length - 1);
}

int cJxBiSSSettings::PositionBits() const
{
    // The alignment is held below the configured length, but the effective length may be a shorter
    // detected one: 8 detected, 12 configured and alignment 10 would give -2 without the floor.
    return std::max(EffectiveDataLength() - Alignment(), 0);
}

int cJxBiSSSettings::SingleTurnBits() const
{
    return std::clamp(int32_t(Biss::kSingleTurnField.get(m_s)), 0, 64);
}

int cJxBiSSSettings::MultiTurnBits() const
{
    return std::max(PositionBits() - SingleTurnBits(), 0);
}

int cJxBiSSSettings::CrcWidth() const
{
    return std::clamp(int32_t(Biss::kCrcWidthField.get(m_s)), 1, 16);
}

int cJxBiSSSettings::RegisterAwareCrcWidth() const
{
    return Mode() == Biss::kMasterView || Mode() == Biss::kSlaveView ? 4 : CrcWidth();
}

uint32_t cJxBiSSSettings::RegisterAwareCrcPolynomial() const
{
    return Mode() == Biss::kMasterView || Mode() == Biss::kSlaveView ? 0x13 : CrcPolynomial();
}

uint32_t cJxBiSSSettings::RegisterAwareCrcInitial() const
{
    return Mode() == Biss::kMasterView || Mode() == Biss::kSlaveView ? 0 : CrcInitial();
}

int cJxBiSSSettings::ColourSlot(int slot) const
{
    if (slot < 0 || slot >= Biss::kSlots)
        return 0;
    return int(Biss::kColourSlots[slot].Get(m_s));
}

void cJxBiSSSettings::SetColourSlot(int slot, int colour)
{
    if (slot < 0 || slot >= Biss::kSlots)
        return;
    Biss::kColourSlots[slot].Set(m_s, uint32_t(colour));
}

int cJxBiSSSettings::SloPhase() const
{
    const int magnitude = int(Biss::kSloMagnitude.get(m_s));
    return Biss::kSloNegative.get(m_s) ? -magnitude : magnitude;
}

void cJxBiSSSettings::SetSloPhase(int samples)
{
    // Widened to 64 bits first, since the magnitude of INT_MIN does not fit an int. A phase of -70
    // is stored as 63 with the sign set.
    const int64_t magnitude = std::min<int64_t>(std::llabs(int64_t(samples)), Biss::kMaxPhase);
    Biss::kSloMagnitude.set(m_s, uint32_t(magnitude));
    Biss::kSloNegative.set(m_s, samples < 0);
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
    // The table also holds the valid and version fields, so Upgrade can return right after this
    // call.
    WriteFieldDefaults(m_s, Biss::kFieldTable);
}

void cJxBiSSSettings::Upgrade()
{
    if (!(Version() & 1)) {
        SetDefaults();
        return;
    }
    const int version = int(Biss::kVersionField.get(m_s));
    if (version <= 0) {
        for (const SettingsField *f : {&Biss::kSingleTurnField, &Biss::kCrcWidthField, &Biss::kCrcPolynomialField,
                                       &Biss::kCrcInitialField})
            f->Set(m_s, f->Default());
    }
    if (version < 2)
        SetCombine(false);
    if (version < 3) {
        SetAlignment(0);
        SetProtocol(Biss::kBissC);
    }
    if (version < 4)
        SetAuto(true);
    // Read only now, because PositionBits depends on the alignment and auto settings changed
    // above. A 6-bit position with 8 single-turn bits ends up with 6; a position of 0 leaves the
    // count alone.
    const int position = PositionBits();
    if (position > 0 && position < SingleTurnBits())
        SetSingleTurnBits(position);
    SetVersion(Biss::kVersionWord);
}
