#pragma once
// The values the start sequence derives before it programs an instrument: firmware mode ids,
// channel and data widths, the clock-mode block and the trigger-source code.

#include <cstdint>

// The firmware mode actually selected for a capture id, by analog channels and storage mode.
int32_t MappedModeId(int32_t uniqueId, bool analogChannels, int32_t laWorkMode);

// A logic-only asynchronous capture wider than 32 bits uses the wide data path.
bool IsWideDataMode(uint32_t dsoSel, int32_t clockMode, int32_t dataWidth);

// Channel width the run time is told: halved for every doubling of the rate above the
// trigger clock, since the firmware then packs several samples per clock.
int32_t ChWidthForRate(int64_t sampleRate, int32_t width);

// Bits of one captured clock: channels × samples per trigger clock, with the transitional
// storage's 8 extra bits and its 32- or 64-bit words.
int32_t CaptureDataWidth(uint32_t laSel, int64_t sampleRate, bool transitional);

// 16 with several instruments or any of logic channels 8 to 15, else 8.
int32_t CaptureChannelWidth(uint32_t deviceCount, uint32_t laSel);

constexpr int kStateModeBlockSize = 36;

// The state-mode (clock qualifier) block for a clock mode. Mode 6 keeps what the block holds.
void BuildStateModeBlock(int32_t clockMode, uint8_t *block);

// Trigger source of the analog block for a trigger type.
int32_t TrigSourceCode(int32_t trigType, bool series);
