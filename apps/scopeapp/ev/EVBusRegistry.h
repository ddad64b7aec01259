// The EV buses the program knows: per bus word of the JSON file (and bus type with, for SPI,
// its wire-count selection) the factory of its settings data object and its JSON import and
// export. The JSON document frame and the settings wizard ask it; each bus registers itself at
// start-up, so the frame never names a bus. A bus not registered cannot be imported or
// exported (code 5).
#pragma once

#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include <rapidjson/document.h>

class QWidget;
class VirtualDecodeSettings_EV;
class VirtualEVSettings_EV;
class VirtualGeneralSettings_EV;
class VirtualTriggerSettings_EV;

#include <cstddef>
#include <cstdint>

struct EVBusEntry
{
    const char *protocolWord = nullptr; // "I2C", "MIPI I3C", "4-wire SPI", ...
    int32_t busType = 0;                // EV_SETTINGS::iBusType
    int32_t variant = -1;               // SPI: wire-count selection 0 four-wire, 1 three-wire; -1 none
    int32_t lineCount = 0;              // EV_SETTINGS::iLineCount an import stores
    // A new settings data object of the bus; its writer writes the "protocol" word itself (SPI
    // picks its word by the object's wire-count selection).
    VirtualEVStruct *(*create)() = nullptr;

    // The bus's four wizard pages over a settings data object of create(); a bus without them
    // is listed by the wizard but cannot be chosen there.
    VirtualGeneralSettings_EV *(*createGeneralPage)(VirtualEVStruct *data, int channelCount, int reserved,
                                                    QWidget *parent) = nullptr;
    VirtualDecodeSettings_EV *(*createDecodePage)(VirtualEVStruct *data, QWidget *parent) = nullptr;
    VirtualTriggerSettings_EV *(*createTriggerPage)(VirtualEVStruct *data, QWidget *parent) = nullptr;
    VirtualEVSettings_EV *(*createValidationPage)(VirtualEVStruct *data, QWidget *parent) = nullptr;
    // The Trigger page reports its validity (a sig_Valid(int) the wizard listens to).
    bool triggerPageValidity = false;

    bool hasPages() const
    {
        return createGeneralPage && createDecodePage && createTriggerPage && createValidationPage;
    }
};

// Adds or replaces the entry of its bus word.
void RegisterEVBus(const EVBusEntry &entry);
// The entry of a bus word (compared byte for byte); null when none is registered.
const EVBusEntry *EVBusByWord(const char *word, size_t length);
// The first entry of a bus type; null when none is registered.
const EVBusEntry *EVBusByType(int32_t busType);
// The entry of a bus type and variant; null when none is registered.
const EVBusEntry *EVBusByTypeAndVariant(int32_t busType, int32_t variant);

// The bus's import: a fresh object read from the root (readJson starts at the bus defaults),
// stored into settings with the general block, fDefault 0, the bus type and the line count.
// On false settings is unchanged and error holds the object's code.
bool ImportEVBusSection(const EVBusEntry &entry, const rapidjson::Value &root, EV_SETTINGS &settings, int32_t &error);
// The bus's export of settings into the document's root object.
bool ExportEVBusSection(const EVBusEntry &entry, const EV_SETTINGS &settings, rapidjson::Document &document,
                        int32_t &error);
