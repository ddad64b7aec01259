#pragma once
// The HID over I2C decoder: the I2C bus machine on SCL and SDA (7-, 8- and 10-bit addressing,
// the glitch filter, the host's clock-stretch mode) and, in the same pass, the HID over I2C
// reading of each transfer's bytes (registers and commands, input reports, the HID and report
// descriptors, and the command layouts of the parameter file).
//
// Every output record is three codes at one position:
//   bus element passed through   the bus code three times
//   HID byte                     field code, display index << 8, the byte
//   acknowledge of a HID byte    0x10000000 + NACK, three times
// Bus codes (bits 28-31 the kind): F idle, E start (low byte 1: repeated), D 7-bit address,
// 7 8-bit address byte, 6/5 first/second byte of a 10-bit address, C read/write bit, B address
// acknowledge, 8 stop; 0 and the low time in samples in clock-stretch mode. Field codes: kind 9
// written or A read byte (bits 20-27 the field name), 2 HID-descriptor byte, 3 report-descriptor
// byte; bit 19 not acknowledged, bit 18 last byte of its field.
// A record sits where its bus element begins: at the end of the element before it.

#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/dec_hid_i2c/HidI2cParams.h"
#include "plugins/dec_hid_i2c/HidI2cSettings.h"

#include <cstdint>
#include <vector>

namespace hidi2c {

enum BusKind : uint32_t {
    kBusStretch = 0x0, kBusAck = 0x1, kBusHidDesc = 0x2, kBusReportDesc = 0x3, kBus10Second = 0x5,
    kBus10First = 0x6, kBusAddress8 = 0x7, kBusStop = 0x8, kBusWrite = 0x9, kBusRead = 0xA,
    kBusAddressAck = 0xB, kBusReadWrite = 0xC, kBusAddress7 = 0xD, kBusStart = 0xE, kBusIdle = 0xF,
};
constexpr uint32_t kNackBit = 1u << 19;
constexpr uint32_t kEndOfField = 1u << 18;
constexpr uint32_t kIdleCode = 0xF0000000u;
constexpr int32_t kMaxTransferBytes = 65536;

inline uint32_t KindOf(uint32_t code) { return code >> 28; }
inline int32_t FieldNameOf(uint32_t code) { return int32_t((code >> 20) & 0xFF); }

class HidI2cDecoder
{
public:
    // Decodes the settings' range; true when the output holds records.
    bool DecodeCapture(const PluginSettingsV2 &settings);
    const std::vector<uint32_t> &Codes() const { return m_codes; }
    const std::vector<int64_t> &Positions() const { return m_positions; }
    // The name table of the last decode (built-in names, then the parameter file's).
    const CustomFormat &Format() const { return m_format; }

private:
    struct Byte {
        bool written;
        uint8_t value;
        int64_t pos, ackPos;
        bool nack;
    };
    struct Match {
        const CustomEntry *entry = nullptr;
        size_t element = 0;
        int32_t inElement = 0; // bytes of the current element so far
        int32_t variable = 0;  // variable-length bytes so far
        int32_t pastEnd = 0;   // bytes after the last element
        bool waitExtension = false; // report ID 15: the entry is chosen at byte 4
    };
    enum class Phase { Idle, StartSeen, Address, Address2, Data };

    void run(const PluginSettingsV2 &s, int64_t first, int64_t last);
    void lineChange(bool scl, bool sda, bool sclEdge, bool sdaEdge, int64_t pos);
    void stretchChange(bool scl, bool sda, bool sclEdge, bool sdaEdge, int64_t pos);
    void clockBit(bool sda, int64_t pos);
    void bus(uint32_t code, int64_t end);
    void interpret(uint32_t code, int64_t pos);
    void interpretPending(bool bySr);
    void readPart(size_t from, size_t to);
    void writePart(size_t from, size_t to, bool bySr);
    void elementByte(size_t i, size_t to, bool read, bool bySr);
    const CustomElement *currentElement();
    void emitByte(size_t i, uint32_t kind, int32_t name, bool eof, int32_t display);
    void out3(uint32_t a, uint32_t b, uint32_t c, int64_t pos);
    void out3(uint32_t code, int64_t pos) { out3(code, code, code, pos); }

    std::vector<uint32_t> m_codes;
    std::vector<int64_t> m_positions;
    CustomFormat m_format;

    // One decode's state.
    AddressMode m_mode = AddressMode::Bits7;
    bool m_custom = false;
    Phase m_phase = Phase::Idle;
    bool m_scl = true, m_sda = true;
    bool m_repeated = false, m_addressSeen = false, m_read = false, m_tenBit = false;
    int64_t m_sdaFall = 0, m_lastEnd = 0, m_lastEdge = 0;
    int32_t m_bits = 0;
    uint32_t m_value = 0;
    // Clock-stretch mode: the SCL fall of the low period being timed, -1 for none.
    int64_t m_sclFall = -1;
    std::vector<Byte> m_transfer;
    bool m_byteOpen = false; // a data byte waits for its acknowledge
    size_t m_interpreted = 0;
    Match m_match;
};

} // namespace hidi2c
