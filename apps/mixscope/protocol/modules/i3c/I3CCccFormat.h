#pragma once
// The texts that explain the payload bytes of I3C CCC frames in the record detail: one
// formatter per CCC (or broadcast and direct pair), called once per data byte, and the
// device-information texts of ENTDAA rounds and GETBCR/GETDCR replies. Each appends rich-text
// lines to out; a call whose message type (5 broadcast, 6 direct), segment (0 the one with the
// CCC code, then one per repeated START) or byte index the formatter does not take appends
// nothing.

#include <QString>

#include <cstdint>

// One per detail text: the defining byte or sub-command a formatter found (-1 none), or for
// SETDASA the segment's address byte.
using CccFormatState = int32_t;

void FormatI3CProvisionedId(const uint8_t b[6], QString &out);
void FormatI3CBcr(uint8_t v, QString &out);
void FormatI3CDcr(uint8_t v, QString &out);
void FormatI3CDynamicAddressByte(uint8_t v, QString &out);

#define I3C_CCC_FORMATTER(name) void name(int type, int segment, int index, uint8_t b, CccFormatState &st, QString &out)
I3C_CCC_FORMATTER(FormatCccEnec);
I3C_CCC_FORMATTER(FormatCccDisec);
I3C_CCC_FORMATTER(FormatCccMwl);
I3C_CCC_FORMATTER(FormatCccMrl);
I3C_CCC_FORMATTER(FormatCccDeftgts);
I3C_CCC_FORMATTER(FormatCccEnttm);
I3C_CCC_FORMATTER(FormatCccSetbuscon);
I3C_CCC_FORMATTER(FormatCccEndxfer);
I3C_CCC_FORMATTER(FormatCccSetxtimeBroadcast);
I3C_CCC_FORMATTER(FormatCccRstact);
I3C_CCC_FORMATTER(FormatCccDefgrpa);
I3C_CCC_FORMATTER(FormatCccSetdasa);
I3C_CCC_FORMATTER(FormatCccSetnewda);
I3C_CCC_FORMATTER(FormatCccGetpid);
I3C_CCC_FORMATTER(FormatCccGetstatus);
I3C_CCC_FORMATTER(FormatCccGetacccr);
I3C_CCC_FORMATTER(FormatCccSetbrgtgt);
I3C_CCC_FORMATTER(FormatCccGetmxds);
I3C_CCC_FORMATTER(FormatCccGetcaps);
I3C_CCC_FORMATTER(FormatCccSetroute);
I3C_CCC_FORMATTER(FormatCccD2dxfer);
I3C_CCC_FORMATTER(FormatCccSetxtimeDirect);
I3C_CCC_FORMATTER(FormatCccSetgrpa);
#undef I3C_CCC_FORMATTER

using I3CCccFormatter = void (*)(int, int, int, uint8_t, CccFormatState &, QString &);
// The formatter of a CCC code; null for the codes shown plainly (and for GETBCR and GETDCR,
// which the detail text formats itself).
I3CCccFormatter I3CCccFormatterFor(int code);
