#pragma once
// The Modbus frame decoder on the shared UART engine: the engine cuts the Tx line (input 0) and,
// when asked, the Rx line (input 1) into characters; at each quiet time of 3.15 characters on a
// line the characters since the last one are one frame, whose characters get their fields (RTU:
// address, function, data, CRC; ASCII: header, address, function, byte count, data, LRC, end) and
// whose CRC or LRC is checked, as Modbus records in that line's lane.
//
// Record codes (one per raw record of the engine, at its position):
//   bits 28-31 kind (Kind), 27 the last data byte of an RTU frame without the CRC check,
//   10 checksum mismatch (both checksum records), 9 an ASCII header or end character that is not
//   the expected one, 8 parity error, 0-7 the character. Every other raw record is a separator 0.

#include "plugins/framework/engines/uart/VoUart.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <vector>

class VoModbus : public VoUart
{
public:
    enum Kind : uint32_t {
        kSeparator = 0,
        kHeader1 = 1, // ASCII: expected '3'
        kHeader2 = 2, // ASCII: expected 'A'
        kAddress1 = 3,
        kAddress2 = 4,
        kFunction1 = 5,
        kFunction2 = 6,
        kCount1 = 7,
        kCount2 = 8,
        kDataByte = 9,
        kCrc1 = 0xA,
        kCrc2 = 0xB,
        kLrc1 = 0xC,
        kLrc2 = 0xD,
        kEnd1 = 0xE, // ASCII: expected CR
        kEnd2 = 0xF, // ASCII: expected LF
    };
    static constexpr uint32_t kLastData = 0x08000000;
    static constexpr uint32_t kMismatch = 0x400;
    static constexpr uint32_t kUnexpected = 0x200;
    static constexpr uint32_t kParityMark = 0x100;
    static constexpr uint32_t kErrorBits = kMismatch | kUnexpected | kParityMark;

    static uint32_t KindOf(uint32_t code) { return code >> 28; }
    static uint32_t Code(uint32_t kind, uint32_t character) { return kind << 28 | (character & 0xFF); }

    // The decode run: the format of the settings (or the detected one), the range end, the pass
    // over both lines, and the frames the range end closes. False when nothing was decoded to the
    // end (the host's data check, its stop word, an empty range).
    bool Run(_PLUGINCFG *cfg);

    // The format the last run decoded with, and where its range ended.
    const UartFrameParams &Format() const { return m_format; }
    int64_t RangeEnd() const { return m_rangeEnd; }
    // The format and range end a report of stored records needs, without a decode.
    void PrepareReport(_PLUGINCFG *cfg);

    // A line has been quiet: its characters since the last time are one frame.
    void OnLineIdle(_PLUGINCFG *cfg, void *context, int line, int reserved) override;
    // Turns the raw records of `line` into Modbus records of its lane and empties the raw stores.
    void AssembleFrame(_PLUGINCFG *cfg, int line);
    // True when the LRC of an ASCII frame's characters (header, address ... data, the two LRC
    // characters, CR, LF) does not match the pairs from the address to the last data character.
    static bool CheckLrc(const uint8_t *chars, int count);

    // The label of a record (text and the label colours of the block); false for a separator.
    bool RecordText(_PLUGINCFG *cfg, uint64_t record, char *text, int32_t size) override;

private:
    void setFormat(_PLUGINCFG *cfg);
    void append(int line, uint32_t code, int64_t position);

    UartFrameParams m_format;
    int64_t m_rangeEnd = 0;
    bool m_ascii = false;
    bool m_check = false;
    std::vector<uint8_t> m_characters; // a frame's data characters, kept from frame to frame
};
