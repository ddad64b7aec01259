/*
 * Sets a few fields of a zeroed clause program by byte position, copies the bytes into the record
 * type and has PackClauseRecord write the packed form. The length it reports goes back unchanged.
 */
#include "libs/scopeapi/ev/EvTriggerProgram.h"

#include "common/triggers/PackClauseRecord.h"

#include <QtEndian>

#include <cstring>

int PackSingleStateClause(uint8_t *out)
{
    uint8_t program[sizeof(jx::triggers::ClauseProgram)] = {};
    program[3] = uint8_t((program[3] & 0xF1) | 1);
    program[4] = 1;
    const uint16_t w = qFromLittleEndian<uint16_t>(program + 5);
    // The mask clears bits 4 to 7 and keeps the rest; on the zeroed program the word becomes
    // 0x200, stored as bytes 00 02.
    qToLittleEndian<uint16_t>(uint16_t((w & 0xFF0F) | 0x200), program + 5);
    program[10] = uint8_t((program[10] & 0xF1) | 1);
    jx::triggers::ClauseProgram clause;
    std::memcpy(&clause, program, sizeof program);
    return jx::triggers::PackClauseRecord(&clause, out);
}
