#pragma once
// The MIPI I3C frame decoder that the I3C plug-ins share: walks SCL and SDA through the layer's
// cursor and writes protocol records (bus conditions, SDR headers and data with T-bits, legacy
// I2C transfers, CCCs, ENTDAA fields, HDR-DDR and HDR-Ternary words) into its two result stores,
// or one of two line-state lanes instead. A derived decoder adds its own layer through the
// virtual operations (a per-change hook, record texts of its own types, its own report).
//
// Record format: records of two to five entries, all at one position; the top byte of an entry
// says what it is (kType, kError, kIndex, kValue), the low 24 bits carry it.

#include "plugins/framework/export/ExportLayer.h"
#include "plugins/framework/report/ReportMapping.h"
#include "plugins/framework/samples/SampleStore.h"
#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>

namespace i3c {

constexpr uint32_t kType = 0x01000000;
constexpr uint32_t kError = 0x02000000;
constexpr uint32_t kIndex = 0x04000000;
constexpr uint32_t kValue = 0x08000000;
constexpr uint32_t kLow24 = 0x00FFFFFF;

enum RecordType : uint32_t {
    kUnknown = 0, kIdle = 1, kStart = 2, kRestart = 3, kStop = 4, kHdrRestart = 5, kHdrExit = 6,
    kRnw = 7, kTbit = 8, kAck = 9, kLegacyAddress = 10, kI3cAddress = 11, kBroadcast = 12, kHotJoin = 13,
    kData = 14, kDefiningByte = 15, kCcc = 17, kPid = 18, kBcr = 19, kDcr = 20, kDynamicAddress = 21,
    kDdrPreamble = 22, kDdrParity = 23, kDdrCommand = 24, kDdrData = 25, kDdrCrc = 26,
    kDdrBroadcastCommand = 27, kDdrDirectCommand = 28, kDdrCccWord = 29, kDdrCccData = 30, kDdrCccCrc = 31,
    kTerCommand = 33, kTerData = 34, kTerBroadcastCommand = 35, kTerDirectCommand = 36, kTerCccWord = 37,
    kTerCccData = 38, kTargetReset = 39
};

constexpr uint32_t kTe0 = 0x01, kTe1 = 0x02, kTe2 = 0x04, kTe3 = 0x08, kTe4 = 0x10, kTe5 = 0x20;
constexpr uint32_t kCrcError = 0x1000, kDdrParityError = 0x2000;

// Bus modes.
enum BusMode : int { kModeSdr = 0, kModeDaa = 1, kModeDdr = 2, kModeTsp = 3, kModeTsl = 4 };

// Settings of the frame decoder: the decoder flags halfword and decoder words 0-3 of
// PluginSettingsV2::dwSettings (word index, first bit, width, default, range). The I3C dialog
// writes the halfword and words 0-3 whole, in layout 1; layout 0 is the older one, whose mode bits
// and colour slot 9 read differently.
constexpr uint8_t kDerivedKept = SettingsField::kDialogDerived | SettingsField::kNotDefaulted;
constexpr TypedField<bool> kConfirmedField{"confirmed", kDecoderFlagsWord, 0, 1, 0, 0, 1, kDerivedKept};
constexpr TypedField<bool> kDdr5Field{"DDR5 SPD hub", kDecoderFlagsWord, 1, 1, 0, 0, 1, SettingsField::kNotDefaulted};
constexpr TypedField<bool> kOldI2cField{"layout 0: start in I2C mode", kDecoderFlagsWord, 2, 1, 0, 0, 1, kDerivedKept};
constexpr TypedField<bool> kMctpField{"MCTP", kDecoderFlagsWord, 3, 1, 0, 0, 1, SettingsField::kNotDefaulted};
constexpr TypedField<bool> kPecField{"PEC", kDecoderFlagsWord, 4, 1, 0, 0, 1, SettingsField::kNotDefaulted};
constexpr TypedField<bool> kOldDdrField{"layout 0: start in HDR-DDR mode", kDecoderFlagsWord, 5, 1, 0, 0, 1,
                                        kDerivedKept};
constexpr TypedField<bool> kPdtField{"PDT", kDecoderFlagsWord, 6, 1, 0, 0, 1, SettingsField::kNotDefaulted};
constexpr TypedField<bool> kThermalField{"thermal sensor", kDecoderFlagsWord, 7, 1, 0, 0, 1,
                                         SettingsField::kNotDefaulted};
// Line-state lanes in place of the records; the dialog clears them.
constexpr TypedField<bool> kDriveLaneField{"drive lane", kDecoderFlagsWord, 8, 1, 0, 0, 1, kDerivedKept};
constexpr TypedField<bool> kDirectionLaneField{"direction lane", kDecoderFlagsWord, 9, 1, 0, 0, 1, kDerivedKept};
constexpr TypedField<bool> kMarkActivityField{"mark activity", kDecoderFlagsWord, 10, 1, 0, 0, 1, kDerivedKept};
constexpr TypedField<uint32_t> kLayoutField{"layout version", kDecoderFlagsWord, 12, 4, 0, 0, 15, kDerivedKept};
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 4, 4, 0, 0, 6};
constexpr TypedField<bool> kMipiDebugField{"MIPI debug CCCs", 0, 28, 1, 0, 0, 1, SettingsField::kNotDefaulted};
constexpr TypedField<bool> kCccDetailField{"CCC detail", 0, 29, 1, 0, 0, 1, SettingsField::kNotDefaulted};
constexpr TypedField<bool> kTernaryField{"HDR-Ternary", 0, 30, 1, 0, 0, 1, SettingsField::kNotDefaulted};
constexpr TypedField<bool> kDialogField{"written by the dialog", 0, 31, 1, 0, 0, 1, kDerivedKept};
// The start mode (BusMode); a mode past 4 reads as SDR.
constexpr TypedField<uint32_t> kModeField{"start mode", 3, 20, 4, 0, 0, 4, SettingsField::kNotDefaulted};
constexpr TypedField<bool> kCustomField{"custom device list", 3, 19, 1, 0, 0, 1, kDerivedKept};
constexpr TypedField<uint32_t> kDeviceCountField{"device entries", 3, 24, 8, 0, 0, 255, kDerivedKept};
// Device entry i: decoder words 4 + 2i (which parts are given) and 5 + 2i (the parts); these
// name the bits of either word.
constexpr SettingsField kEntryTypeGiven{"type given", 0, 16, 1, 0};
constexpr SettingsField kEntryStaticGiven{"static address given", 0, 17, 1, 0};
constexpr SettingsField kEntryDynamicGiven{"dynamic address given", 0, 18, 1, 0};
constexpr SettingsField kEntryType{"type", 0, 24, 8, 0};
constexpr SettingsField kEntryStatic{"static address", 0, 16, 8, 0};
constexpr SettingsField kEntryDynamic{"dynamic address", 0, 8, 8, 0};
constexpr int kFirstEntryWord = 4;
// Colour slots 0-7 in the nibbles of word 1, 8 and 9 in word 2.
constexpr int kColourSlotCount = 10;
constexpr SettingsField kColourSlotField[kColourSlotCount] = {
    {"colour slot 0", 1, 0, 4, 0},  {"colour slot 1", 1, 4, 4, 1},  {"colour slot 2", 1, 8, 4, 2},
    {"colour slot 3", 1, 12, 4, 3}, {"colour slot 4", 1, 16, 4, 4}, {"colour slot 5", 1, 20, 4, 5},
    {"colour slot 6", 1, 24, 4, 6}, {"colour slot 7", 1, 28, 4, 7}, {"colour slot 8", 2, 0, 4, 8},
    {"colour slot 9", 2, 4, 4, 13}};

constexpr uint16_t kFlagConfirmed = uint16_t(kConfirmedField.Mask());
constexpr uint16_t kFlagDdr5 = uint16_t(kDdr5Field.Mask());
constexpr uint16_t kFlagOldI2c = uint16_t(kOldI2cField.Mask());
constexpr uint16_t kFlagMctp = uint16_t(kMctpField.Mask());
constexpr uint16_t kFlagPec = uint16_t(kPecField.Mask());
constexpr uint16_t kFlagOldDdr = uint16_t(kOldDdrField.Mask());
constexpr uint16_t kFlagPdt = uint16_t(kPdtField.Mask());
constexpr uint16_t kFlagThermal = uint16_t(kThermalField.Mask());
constexpr uint16_t kFlagDriveLane = uint16_t(kDriveLaneField.Mask());
constexpr uint16_t kFlagDirectionLane = uint16_t(kDirectionLaneField.Mask());
constexpr uint16_t kFlagMarkActivity = uint16_t(kMarkActivityField.Mask());
inline int LayoutVersion(uint16_t flags) { return int(kLayoutField.From(flags)); }

constexpr uint32_t kWord0Dialog = kDialogField.Mask();
constexpr uint32_t kWord0Ternary = kTernaryField.Mask();
constexpr uint32_t kWord0CccDetail = kCccDetailField.Mask();
constexpr uint32_t kWord0MipiDebug = kMipiDebugField.Mask();
constexpr uint32_t kWord3Custom = kCustomField.Mask();
// Device entries the settings block holds (decoder words 4 + 2i and 5 + 2i, i < 14).
constexpr int kMaxDeviceEntries = 14;

// The shared routines.
bool IsReservedAddressByte(uint32_t addressByte);
uint32_t DdrCrc5(uint32_t crc, uint32_t word16);
// True when a direct CCC (0x80..0x9C) is sent in the wrong direction.
bool IsCccDirectionError(int ccc, int rnw);
bool HasDefiningByte(int ccc);
// Six symbol pairs (2 bits a symbol, first symbol highest) into 18 bits; a pair (2, 2) or a
// symbol 3 makes the whole word 0.
uint32_t TernaryDecode(uint32_t symbols24);
uint32_t TernaryEncode(uint32_t value18);
// The 12 symbols of an 18-bit value as digits, the first symbol first.
std::string TernaryToSymbolDigits(uint32_t value18);
// Odd number of ones in the low `bits` bits.
inline bool OddParity(uint64_t v) { return __builtin_popcountll(v) & 1; }

// Where the report goes: the layer's report writer, or an SDK host's record report.
class ReportOut
{
public:
    virtual ~ReportOut() = default;
    virtual void Clock(int64_t position) = 0;
    virtual void Column(int column, const char *text) = 0;
    // Column for length bytes of text (NUL after them) that need no escaping.
    virtual void ColumnPlain(int column, const char *text, int length)
    {
        (void)length;
        Column(column, text);
    }
    virtual void Flush() = 0;
};

// The DDR5 sideband register lines a plug-in may add to the report: the report asks it about
// every address header and every plain data byte.
class Ddr5Lines
{
public:
    virtual ~Ddr5Lines() = default;
    virtual void Reset() = 0;
    // An address header (7-bit address, RnW): the suffix of the address column (empty when the
    // address names no DDR5 device).
    virtual void Address(int address, int rnw, char *suffix, size_t size) = 0;
    // A repeated START or STOP: no device is addressed until the next header.
    virtual void Release() = 0;
    // A data byte outside a CCC: true when it wrote its lines.
    virtual bool Byte(int byte, int64_t position, ReportOut &out) = 0;
};

class cJxI3CAnalysis
{
public:
    struct Device {
        bool isI2c = false;
        int dcr = 0;
        int staticAddress = -1;
        int dynamicAddress = -1;
    };

    cJxI3CAnalysis();
    virtual ~cJxI3CAnalysis();
    cJxI3CAnalysis(const cJxI3CAnalysis &) = delete;
    cJxI3CAnalysis &operator=(const cJxI3CAnalysis &) = delete;

    // The virtual operations, in slot order.
    virtual void BuildReport();
    // Called once after the walk with a 512-byte scratch area, and at every change of SCL or SDA
    // too for a layer that takes the records as they come (m_afterEachChange).
    virtual void AfterDecode(uint8_t *scratch);
    virtual void FormatOtherRecord(const PluginSettingsV2 &settings, const int32_t *record, char *text,
                                   int32_t size, int32_t *colour);
    virtual void WriteCccNameLine(int code, bool mipiDebug);
    virtual void WriteActivityStateLine(int code);
    virtual void WriteCccDataLines(int byte, int index, int code, int definingByte);
    virtual bool GetDdr5DeviceName(int address, char *name);

    // Decodes the settings' range into the stores; false when the host refused the data, the
    // first sample could not be read, or the stores came out empty or uneven.
    bool Decode(PluginSettingsV2 &settings);
    // The label and colour of one record (count, then its entries).
    int32_t FormatRecordLabel(const PluginSettingsV2 &settings, const int32_t *record, char *text, int32_t size,
                              int32_t *colour);
    // The report walk over the stores into an output (BuildReport gives it the layer's writer).
    void WalkReport(ReportOut &out);

    CodeStore &Codes() { return m_codes; }
    PositionStore &Positions() { return m_positions; }
    // The report mapping the last report run returned (closed before a new one and at the end).
    ReportHandle &ReportKept() { return m_report; }
    void SetDdr5Lines(Ddr5Lines *lines) { m_ddr5 = lines; }
    // The settings the report reads (a decode binds its own).
    void UseSettings(const PluginSettingsV2 &settings) { m_settings = &settings; }

    // Decode-range start of the settings (for a caller's fallback record).
    static int64_t RangeStart(const PluginSettingsV2 &settings);
    static int64_t RangeEnd(const PluginSettingsV2 &settings);
    static int StartMode(const PluginSettingsV2 &settings);
    // The report options: CCC details, MIPI Debug names, ternary symbols.
    static void ReportOptions(const PluginSettingsV2 &settings, bool *detail, bool *debug, bool *ternary);

protected:
    // The report line writers shared with derived reports; all write through Out().
    ReportOut &Out() { return *m_out; }
    void Line(const char *text);                         // column 5 and a flush
    void BitLine(const char *bits, const char *text);     // "%-8s%s" and a flush
    void WriteDefiningByteLine(int byte, int code);
    void WriteBcrLines(int byte);
    void WriteDcrLine(int byte);
    void WriteDynamicAddressLine(int byte);
    void WriteGroupAddressLine(int byte);
    void WriteHdrCommandLines(uint32_t word);
    void WriteHdrBroadcastCommandLines(uint32_t word);
    void WriteHdrDirectCommandLines(uint32_t word);
    void WriteHdrCccCodeLines(uint32_t word, bool mipiDebug);
    void WriteCrcLines(uint32_t word, uint32_t expected);

    const PluginSettingsV2 *m_settings = nullptr;
    // Set by a layer whose AfterDecode reads the records at every change.
    bool m_afterEachChange = false;

private:
    struct Walk;
    bool runEventLoop();
    int onSdrUnit(Walk &w, uint32_t unit);
    void onEntdaaUnit(Walk &w, uint64_t bits);
    void onDdrPreamble(Walk &w, uint32_t preamble);
    void onDdrWord(Walk &w, uint32_t word);
    void onTernaryWord(Walk &w, uint32_t symbols);
    void event(uint32_t type, int64_t position);
    void value(uint32_t type, uint32_t error, uint32_t index, uint32_t value, int64_t position);
    void value2(uint32_t type, uint32_t error, uint32_t v1, uint32_t v2, int64_t position);
    void drive(int64_t position, int phase, int mode, int rnw, bool legacy);
    void direction(int64_t position, int rnw);
    bool configuredI2c(int address) const;
    bool mctpDynamic(int address) const;
    void buildDevices();
    void freeDevices();

    CodeStore m_codes;
    PositionStore m_positions;
    ReportHandle m_report;
    Ddr5Lines *m_ddr5 = nullptr;
    ReportOut *m_out = nullptr;
    int m_scl = 0, m_sda = 1;
    bool m_driveLane = false, m_directionLane = false;
    int64_t m_start = 0, m_end = 0;
    Device *m_devices[128] = {};
};

} // namespace i3c

using cJxI3CAnalysis = i3c::cJxI3CAnalysis;
