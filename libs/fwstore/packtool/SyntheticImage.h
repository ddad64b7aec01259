#pragma once
// Stand-in firmware images for the default packs, so that every mode of a demo model has an
// image to hand out. They carry no logic of any instrument.

#include <cstdint>
#include <string>
#include <vector>

// An FPGA-configuration-like image: a dummy-word run, a sync word, a small header naming the
// mode (uid, name) and 96 KiB of pseudo-random configuration frames seeded by the uid.
std::vector<uint8_t> syntheticFpgaImage(uint32_t uid, const std::string &name);

// A USB-controller start-up image in the boot loader's form: "CY", four sections of 4 KiB of
// pseudo-random program bytes seeded by the uid, then the end mark and the entry address 0.
std::vector<uint8_t> syntheticStartupImage(uint32_t uid);
