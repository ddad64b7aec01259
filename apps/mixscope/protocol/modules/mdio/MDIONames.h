#pragma once
// The names an MDIO record shows: the clause of the ST field, the operation of the OP field per
// clause, the turnaround error, and the Clause 45 device and register names (from the register
// maps of the standard, generated into the protocol tables).

#include <QString>

#include <cstdint>

// ST 0 "Clause 45", 1 "Clause 22"; ST 2 and 3 name no clause (empty).
QString MdioClauseName(uint32_t st);
// The operation of op under st; "Unknown" where the clause has none (and for ST 2 and 3).
QString MdioOpName(uint32_t st, uint32_t op);
// 0 the empty text, 1 "TA"; empty outside.
QString MdioErrorName(uint32_t code);

struct MdioName
{
    QString name;
    bool found = false;
};

// The MMD device name of a Clause 45 device address; "Reserved" (not found) for one the
// device table does not list.
MdioName MdioDeviceName(uint32_t device);
// The register name of (device, register) for MMDs 1 to 5: the table's row, else by the
// reserved and vendor-specific ranges of the MMD; "Reserved" (not found) outside.
MdioName MdioRegisterName(uint32_t device, uint32_t reg);
