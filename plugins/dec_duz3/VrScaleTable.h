#pragma once
// The per-VR scale table of the DUZ3 decoder: for VR addresses 1..6 a regulator type, four scale
// choices and five custom values, kept in "DUZ3_MultiSalveScale.bin" in the host's data folder
// (not in the settings block). Slot 0 always holds the defaults: it stands for address 0 and for
// every address above 6. The binary form is the only one written; an older line-based text form
// is still read when the block carries an older settings version.

#include <cstddef>
#include <cstdint>
#include <string>

struct VrScaleEntry {
    int32_t vrType;       // 0 "Type 1", 1 "Type 2"
    int32_t ioutScale;    // 0..7, IoutScaleNames
    int32_t iinScale;     // 0..7, IinScaleNames
    int32_t vinScale;     // 0, 2 or 3, VinScaleNames
    int32_t pwrScale;     // 0..7, PwrScaleNames
    uint32_t reserved;    // written as 0, not looked at
    double ioutCustom;    // amperes ("I_OUT Custom(A)")
    double iinCustom;     // amperes ("I_IN Custom(A)")
    double vinMinCustom;  // volts ("V_IN_MIN Custom(V)")
    double vinMaxCustom;  // volts ("V_IN_MAX Custom(V)")
    double pwrMaxCustom;  // watts ("PWR MAX Custom(W)")
};
static_assert(sizeof(VrScaleEntry) == 64, "the file's element layout");

struct VrScaleTable {
    static constexpr int kSlots = 7;
    VrScaleEntry slot[kSlots];
};

// The error codes of the table's file, with their texts (VrTableErrorText).
enum VrTableError : int32_t {
    kVrHeader = 0, kVrEnd = 1, kVrNotFound = 2, kVrCannotOpen = 3, kVrCannotCreate = 4, kVrCannotRemove = 5,
    kVrAmountFlag = 6, kVrAmount = 7, kVrType = 8, kVrIoutScale = 9, kVrIinScale = 10, kVrVinScale = 11,
    kVrPwrScale = 12, kVrElementFlag = 13, kVrElementOrder = 14, kVrLegacyIout = 15, kVrLegacyIin = 16,
    kVrLegacyVin = 17, kVrLegacyIoutCustom = 18, kVrLegacyIinCustom = 19, kVrLegacyVinCustom = 20,
    kVrLegacyLines = 21, kVrVersionFlag = 22, kVrVersion = 23,
};
// The text of a code (the row whose code field equals it); empty for an unknown code.
const char *VrTableErrorText(int32_t code);

// A name table row: the label (shown under "Revision 1"), the text ("Revision 2") and the code.
struct VrScaleName {
    const char *label;
    const char *text;
    int32_t code;
};
struct VrScaleNameTable {
    const VrScaleName *rows;
    int count;
};
extern const VrScaleNameTable VrTypeNames, IoutScaleNames, IinScaleNames, VinScaleNames, PwrScaleNames;

// The file's name and its size as written.
constexpr const char *kVrScaleFileName = "DUZ3_MultiSalveScale.bin";
constexpr size_t kVrScaleFileBytes = 424;

void ResetScaleTable(VrScaleTable *table);
// The data folder (host message 0) followed by the file name; empty without a folder.
std::string ScaleFilePath();

// Index of a legacy scale name ("CUSTOM", "Scale 1".."Scale 7"): 0..7, -1 when none matches.
int ScaleNameIndex(const std::string &text);
// The legacy input-voltage names ("CUSTOM", "CUSTOM", "Scale 2", "Scale 3"): the first match.
int VinScaleNameIndex(const std::string &text);

// The two forms read from bytes; the same contract as the file readers. Amounts past the six
// slots (binary) and more than six line groups (text) are refused (codes 7 and 21).
bool ParseScaleFile(const uint8_t *bytes, size_t size, int settingsVersion, VrScaleTable *table, int32_t *code);
bool ParseLegacyScaleFile(const uint8_t *bytes, size_t size, VrScaleTable *table, int32_t *code);

// The readers of the file in the data folder: false with a code (3 when it cannot be opened).
bool ReadScaleFile(int settingsVersion, VrScaleTable *table, int32_t *code);
bool ReadLegacyScaleFile(VrScaleTable *table, int32_t *code);
// Defaults, then the reader the settings version names (1 and 2 binary, others the text form);
// a failed read leaves the defaults. `code` may be null.
bool LoadScaleTable(int settingsVersion, VrScaleTable *table, int32_t *code);

// The 424 bytes of the binary form of slots 1..6.
std::string ScaleFileBytes(const VrScaleTable &table);
// Writes the binary form beside the old file and moves it into place only when it is complete,
// so a failed save keeps the old file whole; any failure is code 4.
bool SaveScaleTable(const VrScaleTable &table, int32_t *code);
bool SaveScaleTableAt(const std::string &path, const VrScaleTable &table, int32_t *code);
