#pragma once
// Where the MCTP-over-I3C decoder keeps its settings in the host's block (decoder words of
// PluginSettingsV2::dwSettings), and its defaults.

#include "plugins/framework/export/ExportLayer.h"
#include "plugins/framework/settings/SettingsField.h"

#include <string>

namespace mctp {

using F = SettingsField;
constexpr TypedField<bool> kStored{"settings stored", kDecoderFlagsWord, 0, 1, 0, 0, 1, F::kNotDefaulted | F::kDialogDerived};
// 0 = buffer head / tail, 1-6 = cursors T, A-E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
constexpr int kColourSlotCount = 12, kMessageTypeCount = 6;
// The colour slots 0..11, the default of slot k is k.
constexpr SettingsField kColourSlots[kColourSlotCount] = {
    {"colour slot 0", 1, 0, 4, 0},   {"colour slot 1", 1, 4, 4, 1},   {"colour slot 2", 1, 8, 4, 2},
    {"colour slot 3", 1, 12, 4, 3},  {"colour slot 4", 1, 16, 4, 4},  {"colour slot 5", 1, 20, 4, 5},
    {"colour slot 6", 1, 24, 4, 6},  {"colour slot 7", 1, 28, 4, 7},  {"colour slot 8", 2, 0, 4, 8},
    {"colour slot 9", 2, 4, 4, 9},   {"colour slot 10", 2, 8, 4, 10}, {"colour slot 11", 2, 12, 4, 11}};
// Advanced decoding of a message type: Control, PLDM, NC-SI, Ethernet, NVMe-MI, SPDM; then the
// two vendor-defined types (0x7E, 0x7F), which the dialog does not offer and stores off.
constexpr SettingsField kTypeFields[kMessageTypeCount] = {
    {"advanced Control", 2, 16, 1, 0}, {"advanced PLDM", 2, 17, 1, 0},    {"advanced NC-SI", 2, 18, 1, 0},
    {"advanced Ethernet", 2, 19, 1, 0}, {"advanced NVMe-MI", 2, 20, 1, 0}, {"advanced SPDM", 2, 21, 1, 0}};
constexpr TypedField<bool> kVendorPci{"advanced vendor-defined PCI", 2, 22, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kVendorIana{"advanced vendor-defined IANA", 2, 23, 1, 0, 0, 1, F::kDialogDerived};
// The SPDM sizes: signature (S), hash (H: 32, 48 or 64), Ext-AsymCnt (A) and Ext-HashCnt (E).
constexpr TypedField<uint32_t> kSignatureSize{"signature size", 3, 0, 32, 256, 1, 512};
constexpr TypedField<uint32_t> kHashSize{"hash size", 4, 0, 32, 32, 32, 64};
constexpr TypedField<uint32_t> kExtAsymCount{"Ext-AsymCnt", 5, 0, 32, 1, 0, 15};
constexpr TypedField<uint32_t> kExtHashCount{"Ext-HashCnt", 6, 0, 32, 1, 0, 15};
constexpr SettingsField kSettingsFields[] = {
    kStored,          kRangeFrom,       kRangeTo,         kColourSlots[0],  kColourSlots[1], kColourSlots[2],
    kColourSlots[3],  kColourSlots[4],  kColourSlots[5],  kColourSlots[6],  kColourSlots[7], kColourSlots[8],
    kColourSlots[9],  kColourSlots[10], kColourSlots[11], kTypeFields[0],   kTypeFields[1],  kTypeFields[2],
    kTypeFields[3],   kTypeFields[4],   kTypeFields[5],   kVendorPci,       kVendorIana,     kSignatureSize,
    kHashSize,        kExtAsymCount,    kExtHashCount};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kDefaultColours1 = DefaultWord(kSettingsFields, 1); // colour slots 0..7
static_assert(kDefaultColours1 == 0x76543210u);
constexpr uint32_t kDefaultColours2 = DefaultWord(kSettingsFields, 2); // colour slots 8..11, no advanced decoding
static_assert(kDefaultColours2 == 0x0000BA98u);
constexpr uint32_t kDefaultSignatureSize = kSignatureSize.Default(), kDefaultHashSize = kHashSize.Default(),
                   kDefaultExtAsymCount = kExtAsymCount.Default(), kDefaultExtHashCount = kExtHashCount.Default();
constexpr int kAddressListWord = 7; // words 7..22: the packed address list

template <typename Block>
int SlotColour(const Block &s, int k)
{
    return k >= 0 && k < kColourSlotCount ? int(kColourSlots[k].Get(&s)) : 0;
}

// SCL on 0, SDA on 1, the decode range of the whole buffer (the other bits of word 0 kept), the
// colours and the SPDM sizes; the option word, the address list and words 23..31 stay.
void ApplyMctpDefaults(PluginSettingsV2 *settings);

// "mctp_address.txt" in the data folder the host gave with SetMsgInfo; empty when it gave none
// (then there is no file to read or write).
std::string HostAddressFilePath();

} // namespace mctp
