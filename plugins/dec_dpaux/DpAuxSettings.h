#pragma once
// Where the DisplayPort AUX decoder keeps its settings in the host's _PLUGINCFG.
//   408: channel of the one input; layout 1 kept a channel per mode in slots 0..2, which the
//        decoder moves to slots 10..12
//   the fields below: DpAuxOptionWord (word 0), DpAuxColorWord (word 1), DpAuxVersionWord
//   (word 2) and bit 0 of 404

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DpAux {

enum Mode { kModeAux = 0, kModeHpd = 1, kModePwr = 2 };
enum Colour { kRequest, kReply, kCmd, kAddress, kData, kStop, kColourCount };

// The versions of the dialog's lists.
constexpr int kDpVersionCount = 9;  // "1.0" .. "2.1"
constexpr int kEdpVersionCount = 6; // "1.2" .. "1.5"

constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 4, 4, 0, 0, 6};
constexpr TypedField<bool> kShowDpcdField{"\"Show DPCD\"", 0, 8, 1, 0};
constexpr TypedField<bool> kShowEdidField{"\"Show EDID\"", 0, 9, 1, 0};
constexpr TypedField<uint32_t> kModeField{"mode", 0, 12, 4, kModeAux, 0, kModePwr};
// The dialog keeps the start and the timeout of layouts after 2 only.
constexpr TypedField<bool> kStartReplyField{"first transaction a reply", 0, 16, 1, 0};
// ns, us, ms, s.
constexpr TypedField<uint32_t> kTimeoutUnit{"reply-timeout unit", 0, 17, 2, 1, 0, 3};
// The dialog stores the current layout.
constexpr TypedField<uint32_t> kLayoutField{"layout version", 0, 24, 4, 3, 3, 3, SettingsField::kDialogDerived};
// 0 8b/10b, 1 128b/132b.
constexpr TypedField<uint32_t> kCodingField{"link coding", 0, 28, 4, 1, 0, 1};
constexpr SettingsField kColourFields[kColourCount] = {
    {"Request colour", 1, 0, 4, 0}, {"Reply colour", 1, 4, 4, 1}, {"CMD colour", 1, 8, 4, 2},
    {"Address colour", 1, 12, 4, 3}, {"Data colour", 1, 16, 4, 4}, {"Stop colour", 1, 20, 4, 5}};
// The timeout: 1..999999 thousandths of the unit in two parts.
constexpr TypedField<uint32_t> kTimeoutThousandths{"timeout thousandths", 2, 0, 10, 0, 0, 999,
                                                   SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kTimeoutWhole{"timeout whole part", 2, 10, 10, 400, 0, 999, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kDpIndex{"DisplayPort version index", 2, 20, 5, 6, 0, kDpVersionCount - 1};
constexpr TypedField<bool> kDpChosenField{"DisplayPort chosen", 2, 25, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kEdpIndex{"eDP version index", 2, 26, 5, 0, 0, kEdpVersionCount - 1};
constexpr TypedField<bool> kEdpChosenField{"eDP chosen", 2, 31, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kWrittenFlag{"settings written", kDecoderFlagsWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    kRangeFrom,       kRangeTo,         kShowDpcdField,   kShowEdidField,      kModeField,    kStartReplyField,
    kTimeoutUnit,     kLayoutField,     kCodingField,     kColourFields[0],    kColourFields[1], kColourFields[2],
    kColourFields[3], kColourFields[4], kColourFields[5], kTimeoutThousandths, kTimeoutWhole, kDpIndex,
    kDpChosenField,   kEdpIndex,        kEdpChosenField,  kWrittenFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kDefaultOptions = DefaultWord(kFields, 0);
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 1);
constexpr uint32_t kDefaultVersion = DefaultWord(kFields, 2);
static_assert(kDefaultOptions == 0x13020000 && kDefaultColours == 0x543210 && kDefaultVersion == 0x664000);
constexpr uint32_t kLayoutVersion = kLayoutField.Default();

constexpr uint32_t kShowDpcd = kShowDpcdField.Mask();
constexpr uint32_t kShowEdid = kShowEdidField.Mask();
constexpr uint32_t kStartReply = kStartReplyField.Mask();
constexpr uint32_t kDpChosen = kDpChosenField.Mask();
constexpr uint32_t kEdpChosen = kEdpChosenField.Mask();
// The DisplayPort version index each eDP version is paired with.
constexpr int kEdpToDp[kEdpVersionCount] = {2, 2, 3, 4, 4, 7};

inline uint32_t &Options(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &Colours(_PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t Colours(const _PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t &Version(_PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline uint32_t Version(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }

inline uint32_t ModeOf(const _PLUGINCFG *cfg) { return kModeField.get(cfg); }
inline uint32_t LayoutOf(const _PLUGINCFG *cfg) { return kLayoutField.get(cfg); }
inline uint32_t CodingOf(const _PLUGINCFG *cfg) { return kCodingField.get(cfg); }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int(kColourFields[which].Get(cfg)); }
// The report of the DP_Aux mode: layout 0 (before modes existed) or mode 0.
inline bool AuxReport(const _PLUGINCFG *cfg) { return LayoutOf(cfg) == 0 || ModeOf(cfg) == kModeAux; }

void WriteDefaults(_PLUGINCFG *cfg);
// Layout 1 kept one channel per mode in slots 0..2: they move to slots 10..12, the channel of
// the mode becomes the input's, and the layout byte reads 2 (coding 8b/10b).
void MigrateLayout(_PLUGINCFG *cfg);
// Range start: choice 0 is sample 0; range end: choice 0 the capture's last sample.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace DpAux
