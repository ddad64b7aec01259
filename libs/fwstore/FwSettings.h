#pragma once
// The values a pack is enciphered and scrambled with. Every program that reads or writes packs
// takes them from here, so reader and writer cannot drift apart.

#include <array>
#include <cstdint>

struct FwSettings
{
    std::array<uint8_t, 16> key;            // AES-128 key of the entry table
    std::array<uint8_t, 16> initialCounter; // counter block 0 of the entry-table keystream
    uint8_t nameConstant;                   // XOR constant of old-layout names (version 1004 up)
};

// The built-in values.
FwSettings fwDefaultSettings();

// The values in force: the built-in ones, each overridable from the environment for packs
// written with other values: JX_FWSTORE_KEY and JX_FWSTORE_COUNTER (32 hex digits each) and
// JX_FWSTORE_NAME_CONSTANT (0-255, decimal or 0x-hex). A malformed override is reported on
// stderr and the built-in value stays.
FwSettings fwSettings();
