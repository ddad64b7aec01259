#pragma once
// The SPD interpreter: the first byte of a transfer to a module's SPD memory is the byte number it
// addresses, the byte after it that byte's contents. It answers with a line naming the byte (for
// the memory type chosen in the settings, never the one the data claims) and a line with the
// byte's meaning, through the descriptor walk over one name table per memory type and one table
// per byte number whose rows call that memory type's byte decoder.
#include "plugins/dec_smbus/interp/I2CBasedRptDetail.h"

#include <cstddef>

namespace SMBus {

class VoSPD;

// What the byte decoders keep from one byte to the next, across transfers and analyses (so that
// a later byte sees the timebase or module type an earlier one read).
struct SpdScratch {
    bool ddr4 = false;        // DDR4 byte 2 read a DDR4 device type
    bool unbuffered = false;  // DDR4 byte 3: an unbuffered module type
    bool registered = false;  // DDR4 byte 3: a registered module type
    bool loadReduced = false; // DDR4 byte 3: a load-reduced module
    bool hybrid = false;      // DDR4 byte 3: bit 4
    int savedLow = -1;        // the low byte of a word, -1 = none
    double mediumTimebase = 0; // DDR3 medium timebase, ns
    int bankAddress = 0;      // DDR3 byte 4's bank-address code
    int bankCount = 0;        // DDR2/DDR/SDRAM byte 17
    int ddr3Bank = 0;         // DDR3 byte 117: the JEP106 bank of the module maker (0 = not read)
    int leadingContinuations = -1; // DDR2/DDR/SDRAM: the 0x7F bytes read from byte 64 on, -1 = none pending
    int makerByte = -1, makerBefore = -1; // the manufacturer byte last decoded and the count before it
    int upperNibbles = 0;     // DDR3 byte 21
    int highNibble = 0, lowNibble = 0; // DDR4 upper-nibble bytes
    int combined = 0;         // DDR4 bytes 29 and 45
    int extension = 0;        // DDR2 byte 40
    int hybridLow = 0;        // DDR4 hybrid low bytes
};

// A byte decoder: writes the text of one SPD byte into `text`.
using SpdDecoder = bool (*)(VoSPD &spd, int value, char *text, size_t size);

class VoSPD : public cI2CBasedRptDetail
{
public:
    static constexpr int kNameTables = 5;
    static constexpr int kTables = kNameTables + 256;
    static constexpr int kText = 512;

    VoSPD();
    bool Accepts(int table) const override;
    int Interpret(const InterpretCall &call, int state, std::vector<std::string> &lines) override;
    void Reset() override;

    // The state-word bit of a memory type (0 DDR4 ... 4 SPD SDRAM); 0 for others.
    static int TypeBase(int memoryType);
    // Row handlers.
    static int SetSpdOffset(cI2CBasedRptDetail &self, int value, int row, int table);
    static int DispatchSpdByte(cI2CBasedRptDetail &self, int value, int row, int table);

    // The byte the transfer addresses (the offset key's low byte).
    int CurrentByte() const { return m_offsetKey & 0xFF; }
    // The name tables and byte tables Interpret walks (kTables of them).
    static DescRow *const *Tables();

    SpdScratch scratch;

protected:
    std::string Body(const DescRow &row, int field, int table) const override;
    // The walk of Interpret over Tables() once the memory type is set: the rows that can move
    // the state or print, which gives what the walk over every row gives.
    virtual int WalkTables(const InterpretCall &call, int state, std::vector<std::string> &lines)
    {
        return walkSpd(call, state, lines);
    }

private:
    // Interpret's walk, visiting only the rows that can move the state or print: the tables'
    // states are all different, so the row a state names is found from the state.
    int walkSpd(const InterpretCall &call, int state, std::vector<std::string> &lines);

    char m_text[kText] = {};
    int m_offset = -1;
    int m_offsetKey = 0;
    int m_memoryType = 0;
};

// The plain decoder ("%02X"), and the filling of the DDR3, DDR2, DDR and SDRAM decoder tables.
bool SpdPlain(VoSPD &spd, int value, char *text, size_t size);
void FillOlderSpdDecoders(SpdDecoder (&table)[5][266]);

// The decoder of byte `byte` of memory type `type` (the plain "%02X" one where none is named).
SpdDecoder SpdDecoderTable(int type, int byte);

} // namespace SMBus
