// Reading and sealing the identity record (IdentityRecord.h): the protected copies and the
// scrambled storage form. One routine and key, so that what one library writes the other reads.
#pragma once

#include "common/controller/IdentityRecord.h"

#include <cstddef>
#include <cstdint>

namespace jxctl {

// Bytes 8-187 of a record stored with storage = ACQLINK_EEP_SCRAMBLED are XORed with a running
// key: each byte with the next key byte (wrapping) and the previous stored byte. The maker's own
// scrambler is not known, so such records from real instruments do not read back.
void scrambleIdentity(uint8_t *record188);
void unscrambleIdentity(uint8_t *record188);

// The record from its stored bytes (at least 188), unscrambled when stored scrambled. False for a
// scrambled record with no valid copy after unscrambling (another scrambler's record): unreadable.
bool decodeIdentity(const uint8_t *stored, PA_EEP_IDENTITY &record);
// The stored bytes of a record: copies sealed, scrambled when `scrambled`.
void encodeIdentity(const PA_EEP_IDENTITY &record, uint8_t *stored188, bool scrambled);

void sealCopy(PA_EEP_COPY &copy);
bool copyValid(const PA_EEP_COPY &copy);
// The first valid copy with non-zero calibration words gives the fields and overwrites the other
// copy; false when neither copy serves.
bool applyCopies(PA_EEP_IDENTITY &record);

} // namespace jxctl
