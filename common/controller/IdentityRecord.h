// The identity record the maker writes into an analyser's EEPROM: model, serial text and
// calibration words, with two protected copies of the identity fields. One definition for the
// run time that reads it (libs/acqlink) and the simulated analysers that carry it (sim/).
#pragma once

#include <stdint.h>

#define ACQLINK_EEP_MAGIC 0x8A9F13EBu
#define ACQLINK_EEP_SCRAMBLED 38548u
#define ACQLINK_EEP_COPY_TAG 0x1120u
#define ACQLINK_EEP_COPY_SUM 0x55AAu
#define ACQLINK_EEP_CAL_MARK 0x22222222u

#pragma pack(push, 1)

// Protected copy of the identity fields inside the identity record.
typedef struct PA_EEP_COPY
{
    uint16_t tag;           // ACQLINK_EEP_COPY_TAG
    uint16_t check;         // makes the sixteen u16 words add up to ACQLINK_EEP_COPY_SUM
    uint32_t calA;
    uint32_t calB;
    uint32_t modelId;
    char identity[16];
} PA_EEP_COPY;

// Identity record (188 bytes, moved as a 256-byte EEPROM transfer).
typedef struct PA_EEP_IDENTITY
{
    uint32_t magic;         // ACQLINK_EEP_MAGIC
    uint32_t storage;       // 0 plain, ACQLINK_EEP_SCRAMBLED: bytes 8-187 scrambled
    uint32_t calA;
    uint32_t calB;
    uint32_t calC;          // ACQLINK_EEP_CAL_MARK when the record carries calibration words
    uint32_t calD;
    uint32_t modelId;
    char identity[32];      // the instrument's serial text, zero-terminated
    uint8_t portData[64];   // per-port data; RWCtrlB types 5/6: kind byte at 60, block at 61-91
    PA_EEP_COPY copy[2];
} PA_EEP_IDENTITY;

#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(PA_EEP_COPY) == 32, "protected copy is 32 bytes");
static_assert(sizeof(PA_EEP_IDENTITY) == 188, "identity record is 188 bytes");
#endif
