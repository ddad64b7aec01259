#pragma once
// The AUX analyser's reading of DPCD register transfers: each data byte's address is mapped onto
// the catalogue's key (with the index and group numbering of multi-byte and repeated registers),
// the register variant and the fields of the chosen DisplayPort / eDP version and channel coding
// are picked by the shared catalogue reader, and the register and field lines are composed with
// this reader's own computed texts. The report rows and the detail text are two renderings of
// the same lines.

#include <QString>

#include <cstdint>

struct DpAuxDpcdContext
{
    uint32_t dp = 64;        // one bit per DisplayPort version ("1.0" 1 ... "2.1" 256)
    uint32_t edp = 16;       // one bit per eDP version ("1.2" 1 ... "1.5" 32); 0 DisplayPort
    uint32_t coding = 1;     // 1 8b/10b, 2 128b/132b; switched by 00108h transfers
    int portType = -1;       // the downstream-port detail type set by 00080h (-1 none)
    uint32_t marginKey = 0;  // the last margin-control register (02308h or 0230Ah)
    int lastPulseUnit = 0;   // 02216h bit 7 as last read
};

struct DpAuxDpcdLine
{
    bool title = false;
    QString text;    // the Description cell
    QString second;  // the Description2 cell (field lines)
};

class DpAuxDpcdSink
{
public:
    virtual ~DpAuxDpcdSink() = default;
    virtual void Line(const DpAuxDpcdLine &line) = 0;
};

// The lines of the data byte at address (nothing for an address without a catalogue row or
// above FFFFFh); updates the context (00080h, 00108h, margins).
void DpAuxDecodeDpcdByte(DpAuxDpcdContext &context, uint32_t address, uint8_t value, DpAuxDpcdSink &sink);

// The text form: the title line and one line per field (" = " and the second text when there
// is one), for each byte in turn.
QString DpAuxDpcdText(DpAuxDpcdContext &context, uint32_t address, const uint8_t *data, int count);
