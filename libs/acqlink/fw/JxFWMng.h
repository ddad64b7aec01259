// Client of the firmware store library, loaded by name from the folder of this library. The
// store keeps at most one pack open while it is loaded; all clients share that pack.
#pragma once

#include "libs/fwstore/fwstore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace acqlink {

class JxFWMng
{
public:
    JxFWMng() = default;
    virtual ~JxFWMng();
    JxFWMng(const JxFWMng &) = delete;
    JxFWMng &operator=(const JxFWMng &) = delete;

    // Loads the store and resolves all its entry points; false when the library or any entry
    // point is missing.
    bool loadStore();
    bool usable() const { return module_ != nullptr; }

    // Opens a pack by name and remembers it as the current pack name on success or not.
    bool openPack(const char *name);

    // Image (or demo data) of a unique id, empty when the pack lacks it.
    int32_t indexOf(uint32_t uniqueId) const;
    std::vector<uint8_t> code(int32_t index) const;
    std::vector<uint8_t> demo(int32_t index) const;

#define ACQLINK_FW_POINTER(name) name##_t name = nullptr;
    FWSTORE_FOR_EACH_EXPORT(ACQLINK_FW_POINTER)
#undef ACQLINK_FW_POINTER

private:
    void *module_ = nullptr;
};

// Start-up image of the USB controller: 0 for product ids 0x0100/0x0180/0x0200, 1 for 0x0500.
// Padded to (size / 512 + 1) x 512 zero bytes; empty when none (or not beginning with "CY").
std::vector<uint8_t> fetchStartupImage(int index);

// Recovery image (unique id 18 of "QVFWPack.bin") for instruments whose EEPROM is unusable.
std::vector<uint8_t> fetchRecoveryImage();

// Whether a firmware with that unique id exists; answers from an open pack when one is open.
bool checkUniqueId(uint32_t uniqueId);

// The store client of a model family; null before its first connection or without the store.
JxFWMng *familyClient(int32_t family);

// Creates the family's client the first time the family is seen: loads the store and opens the
// family's pack (refused, and the open pack used, while another client holds one open).
void ensureFamilyClient(int32_t family, uint32_t modelId);

// Zero-padded copy as the downloads use it: (size / 512 + 1) x 512 bytes.
std::vector<uint8_t> padImage(const std::vector<uint8_t> &image);

} // namespace acqlink
