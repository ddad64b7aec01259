// The settings data of one EV bus between the wizard's pages, the JSON file and EV_SETTINGS.
// Every bus class derives from VirtualEVStruct: its defaults, the general block, the transfer to
// and from the record, and its section of the EV JSON file.
#pragma once

#include "common/scope/ev/EvSettings.h"

#include <rapidjson/document.h>

#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

// One word of a JSON word list and the code it stands for; words compare byte for byte.
struct EVWord
{
    const char *word;
    int64_t code;
};
struct EVWordMap
{
    const EVWord *words = nullptr;
    size_t count = 0;

    EVWordMap() = default;
    template <size_t N>
    EVWordMap(const EVWord (&table)[N]) : words(table), count(N) {}

    // The word's code; false for a word outside the list.
    bool code(const char *text, size_t length, int64_t &out) const;
    // The first word standing for the code; null when none does.
    const char *word(int64_t code) const;
};

// The word map of a table's row names, each row's code its index; built once per table.
template <class Row, const Row *(*Rows)(), int N>
const EVWordMap &EVRowNameWords()
{
    static const EVWord *words = [] {
        static EVWord w[N];
        for (int i = 0; i < N; ++i)
            w[i] = {Rows()[i].name, i};
        return w;
    }();
    static const EVWordMap map = [] {
        EVWordMap m;
        m.words = words;
        m.count = N;
        return m;
    }();
    return map;
}

// Codes of VirtualEVStruct::iLastError and of the JSON document's error.
enum EVJsonError : int32_t
{
    kEVJsonOk = 0,
    kEVJsonNoWord = 1,        // export: a stored code has no word, or a line has no channel
    kEVJsonFileUnreadable = 3,
    kEVJsonTextUnparsable = 4,
    kEVJsonBadProtocol = 5,
    kEVJsonBadLabel = 6,
    kEVJsonBadProbe = 7,
    kEVJsonBadSource = 8,
    kEVJsonBadSpecItem = 9,
    kEVJsonBadWord = 10,
};

// The wizard's page kinds, as hasPage takes them.
enum EVPageKind : int
{
    kEVPageGeneral = 0,
    kEVPageDecode = 1,
    kEVPageValidation = 2,
    kEVPageTrigger = 3,
};

class VirtualEVStruct
{
public:
    VirtualEVStruct() = default;
    virtual ~VirtualEVStruct();

    VirtualEVStruct(const VirtualEVStruct &) = delete;
    VirtualEVStruct &operator=(const VirtualEVStruct &) = delete;

    // The bus's default lines, bus data and limits; clears fGeneralChanged.
    virtual void SetDefaults() = 0;
    void SetGeneralDefaults(int32_t iDefaultClockCount, uint64_t i64SampleRate, int32_t iMinDivisions,
                            int32_t iMaxDivisions, int32_t iTriggerPosition);
    // Every field of the block except i64ReservedA, which stays the object's (load) or the
    // target's (store).
    void LoadGeneral(const EV_SETTINGS_GENERAL &source);
    void StoreGeneral(EV_SETTINGS_GENERAL &target) const;
    // The bus's lines and blocks; neither writes iBusType, iLineCount nor the general block.
    virtual void StoreToSettings(EV_SETTINGS &settings) = 0;
    virtual void LoadFromSettings(const EV_SETTINGS &settings) = 0;
    // LoadFromSettings for a record the caller keeps: a bus that repairs values it cannot take
    // writes the repaired values back into the record (SMBus's decode block); the others only read.
    virtual void LoadAndRepairSettings(EV_SETTINGS &settings) { LoadFromSettings(settings); }

    // The bus's section of the EV JSON file. The reader works on an object set to its
    // defaults and reports its failure in iLastError; the writer adds the bus's keys to the
    // document's root object after "importSchema" and "reportModified", and fails (iLastError
    // set) rather than write a value the reader would not take back.
    virtual bool readJson(const rapidjson::Value &root) = 0;
    virtual bool writeJson(rapidjson::Document &document) = 0;

    void setPages(bool general, bool decode, bool trigger, bool validation);
    bool hasPage(int kind) const;

    // JSON value readers; value null = the key is absent. Each sets iLastError.
    bool readEnumByte(const rapidjson::Value *value, const EVWordMap &words, uint8_t &out, bool required);
    bool readEnumInt(const rapidjson::Value *value, const EVWordMap &words, int32_t &out, bool required);
    bool readEnumWide(const rapidjson::Value *value, const EVWordMap &words, int64_t &out, bool required);
    // "label" through labels to a line index, "probe" "x10" (0) or "direct-in" (1), "source"
    // a whole number from 1 whose value - 1 fits a line's 16-bit source. Outputs written
    // before a failure stay written.
    bool readChannel(const rapidjson::Value &item, const EVWordMap &labels, int &lineIndex, int16_t &source,
                     uint8_t &probeKind);
    bool readSpecItem(const rapidjson::Value &item, const EVWordMap &names, int &index, bool &enable,
                      bool &minimumAbsent, bool &maximumAbsent, double &minimum, double &maximum);

    // The "channel" array into the lines it names: source and probe from the item, the
    // attenuation its probe gives (10 for x10), the threshold given and hysteresis 50. An absent
    // or non-array "channel" leaves the lines as they are; a bad item fails as readChannel does.
    bool readChannels(const rapidjson::Value &root, const EVWordMap &labels, EV_SETTINGS_LINE *lines,
                      int64_t threshold);
    // The "channel" array of every bus, one item per line with its label: "label", "source"
    // (sSource + 1), "probe". A line without a channel (sSource below 0) could not be read back
    // and fails with code 8, a probe kind without a word with code 1; nothing is added then.
    bool writeChannels(rapidjson::Document &document, const EVWordMap &labels, const EV_SETTINGS_LINE *lines,
                       int count);

    // The general block a bus's import ends with: its fixed values, the clock count "clockCount"
    // gives (count: that member of "advanced", null when absent: the default count, marked as
    // such; a number that is no whole one counts 0) and the clock period; then the lines' sources
    // in order, and iLastError cleared.
    struct ImportedGeneral
    {
        uint32_t defaultClockCount;
        uint64_t sampleRate;
        uint32_t minDivisions, maxDivisions;
        uint64_t reservedB;
        double verticalPosition;
        int32_t triggerPosition;
    };
    void setImportedGeneral(const rapidjson::Value *count, const ImportedGeneral &fixed, uint64_t clockPeriod,
                            const EV_SETTINGS_LINE *lines, int lineCount);
    // The general block's values a General page stores (an import sets them the same way): the
    // bus's fixed values, the clock period, and the lines' sources in order; the clock counts stay.
    struct GeneralValues
    {
        uint64_t sampleRate;
        uint32_t minDivisions, maxDivisions;
        uint64_t reservedB;
        double verticalPosition;
        int32_t triggerPosition;
    };
    void setGeneralValues(const GeneralValues &fixed, uint64_t clockPeriod, const EV_SETTINGS_LINE *lines,
                          int lineCount);
    // The end of every bus's import: the lines from the document's "channel" array as
    // readChannels reads them (a bad item fails the import), then setImportedGeneral with the
    // clock count of its "validation" object (null: none).
    bool endImport(const rapidjson::Value &root, const EVWordMap &labels, EV_SETTINGS_LINE *lines, int lineCount,
                   int64_t threshold, const rapidjson::Value *validation, const ImportedGeneral &fixed,
                   uint64_t clockPeriod);
    // "workingVoltage" of the general object (null: none), in mV, into voltage in µV, which holds
    // the bus's default until then: a value that is no number counts 0, a number the µV cannot
    // hold fails with code 9.
    bool readWorkingVoltage(const rapidjson::Value *general, int64_t &voltage);
    // The start of every bus's export: refused with code 1 when one of its codes has no word (it
    // would not read back), then "protocol" and the "channel" array as writeChannels writes it.
    bool beginExport(rapidjson::Document &document, bool everyCodeHasAWord, const char *protocol,
                     const EVWordMap &labels, const EV_SETTINGS_LINE *lines, int count);
    // "advanced" with the clock count, when it is not the default, into the "validation" object.
    void writeClockCount(rapidjson::Value &validation, rapidjson::Document::AllocatorType &alloc) const;
    // The end of every bus's export: its limit object under the file's "specification" key of the
    // "validation" object, that object into the document, and iLastError cleared; true.
    bool endExport(rapidjson::Document &document, rapidjson::Value &validation, rapidjson::Value limits);

    uint8_t fGeneralChanged = 0;
    uint8_t fSettingsDefault = 1;
    int32_t iBusType = 0;
    uint8_t ucPageFlags = 0;
    QList<int32_t> listSourceChannels;
    EV_SETTINGS_GENERAL general;
    int32_t iLastError = kEVJsonOk;

private:
    bool readEnum(const rapidjson::Value *value, const EVWordMap &words, int64_t &out, bool required, bool &found);
};

// The member of an object by key, the first when the key is given more than once; null when the
// value is no object or lacks the key.
const rapidjson::Value *EVJsonMember(const rapidjson::Value &object, const char *key);
// A whole number's value; reals and other values give 0.
int64_t EVJsonInteger(const rapidjson::Value &v);

// A JSON limit in the text's unit (ns, mV, or Hz with scale 1) as an integer of the record's base
// unit: value x scale rounded to the nearest unit, so that every limit the writer wrote with
// three decimals reads back equal. False when the result leaves the 64-bit range.
bool EVJsonLimitToBase(double value, int64_t scale, int64_t &out);
// The record's integer as the text's real: value / scale.
double EVJsonLimitFromBase(int64_t value, int64_t scale);
// One limit item of a document's "validation" section: "name", "enable" and the sides that have a limit, as whole
// units with scale 1 (hertz) or as reals of value / scale (ns or mV from ps or uV).
rapidjson::Value EVJsonLimitItem(const char *name, bool enabled, bool noMin, bool noMax, int64_t minimum,
                                 int64_t maximum, int64_t scale, rapidjson::Document::AllocatorType &alloc);

// A text value the document keeps its own copy of.
rapidjson::Value EVJsonText(const std::string &text, rapidjson::Document::AllocatorType &alloc);

// A trigger pattern's text, as the JSON sections and the trigger pages write it: the width's low
// bits, most significant first, 'X' where the mask bit is 0; base 16 where every group of four
// allows it, else base 2.
std::string EVPatternText(uint64_t value, uint64_t mask, int width);

// A pattern text read into the width's bits of value and mask (mask bit 1: the bit is given); a
// text that is no pattern gives all don't-care, and a width of 0 or less gives 0 for both. Past
// 64 characters only the last 64 count.
void EVReadPattern(const char *text, int width, uint64_t &value, uint64_t &mask);

// The same into narrower fields, which keep the low bits.
template <class T>
void EVReadPattern(const char *text, int width, T &value, T &mask)
{
    uint64_t v = 0, m = 0;
    EVReadPattern(text, width, v, m);
    value = T(v);
    mask = T(m);
}

// A line as the buses set one up: the source (-1: no channel yet), probe kind 0 with attenuation
// 10, the threshold in uV, hysteresis 50 and the reserved byte given.
void EVSetLine(EV_SETTINGS_LINE &line, int16_t source, uint8_t reserved, int64_t threshold);
// A line's fields into another line, not the bytes between them.
void EVCopyLineFields(EV_SETTINGS_LINE &to, const EV_SETTINGS_LINE &from);

// A bus record's bytes, and its byte ranges [first, last] copied between a record and the block of
// EV_SETTINGS it lies in, each at its own place.
template <typename T> uint8_t *EVBytes(T *p) { return reinterpret_cast<uint8_t *>(p); }
template <typename T> const uint8_t *EVBytes(const T *p) { return reinterpret_cast<const uint8_t *>(p); }
template <size_t N> void EVCopyRanges(uint8_t *to, const uint8_t *from, const int (&ranges)[N][2])
{
    for (const auto &r : ranges)
        std::memcpy(to + r[0], from + r[0], size_t(r[1] - r[0] + 1));
}

// The place of a command type by its code and mask among a bus's command types (MIPI RFFE, MIPI
// SPMI); -1 for none.
template <class Type> int EVCommandTypeOf(const Type *types, int count, uint8_t code, uint8_t mask)
{
    for (int i = 0; i < count; ++i)
        if (types[i].code == code && types[i].mask == mask)
            return i;
    return -1;
}

// The settings data of a bus whose bus data are a limit, a decode and a trigger record the
// object owns (I2S, MIPI RFFE, MIPI SPMI): every byte of the records starts at 0, and each line
// without a channel, with an x10 probe and a threshold of 1.6 V.
template <class Limits, class Decode, class Trigger, int LineCount>
class EVRecordsStruct : public VirtualEVStruct
{
public:
    EV_SETTINGS_LINE stLines[LineCount];
    // Owned by the object; pages hold the object, never these records.
    std::unique_ptr<Limits> pLimits;
    std::unique_ptr<Decode> pDecode;
    std::unique_ptr<Trigger> pTrigger;

protected:
    // The start of an import: the defaults, then the general object's "workingVoltage" (null:
    // none; absent: the volts given, in uV) into the decode record, as readWorkingVoltage reads it.
    bool importDefaultsAndVoltage(const rapidjson::Value *general, int64_t volts)
    {
        SetDefaults();
        if (!readWorkingVoltage(general, volts))
            return false;
        pDecode->workingVoltage = volts;
        return true;
    }

    EVRecordsStruct() : pLimits(new Limits()), pDecode(new Decode()), pTrigger(new Trigger())
    {
        for (EV_SETTINGS_LINE &line : stLines)
            EVSetLine(line, -1, 0, 1600000);
    }
};
