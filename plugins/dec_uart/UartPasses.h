#pragma once
// The work behind Analysis: the decode pass over the shared UART engine and the report pass that
// gathers each line's characters into report lines.

#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/engines/uart/VoUart.h"

// Resets the stores, decodes, writes the bit scale; false when the host has no capture or the
// format cannot be decoded (a bit rate of 0).
bool UartDecodePass(VoUart *decoder, _PLUGINCFG *cfg, const UartFrameParams &params);
// Replaces the previous report with a new one; always true.
bool UartReportPass(VoUart *decoder, _PLUGINCFG *cfg, const UartFrameParams &params);
// The report body.
void UartWriteReport(VoUart *decoder, ReportWriter *writer, _PLUGINCFG *cfg, const UartFrameParams &params);
// The frame summary of the report's first line.
std::string UartSummaryText(const UartFrameParams &params);
