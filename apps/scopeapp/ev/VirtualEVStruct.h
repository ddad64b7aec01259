// The settings data of one EV bus between the wizard's pages, the JSON file and EV_SETTINGS.
// Every bus class derives from VirtualEVStruct: its defaults, the general block, the transfer to
// and from the record, and its section of the EV JSON file.
#pragma once

#include "common/scope/ev/EvSettings.h"

#include <rapidjson/document.h>

#include <QList>

#include <cstddef>
#include <cstdint>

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
