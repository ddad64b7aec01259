#pragma once
// The head of the audio decoders' reports: a column for each channel slot, the information
// column after them and the palette's 16 colour pairs.

class ReportWriter;

// Names data columns 0..columns-1 `prefix` and their number (counted from `first`) and the next
// one "Information", takes the palette's 16 pairs and writes the header line.
void WriteAudioReportHeader(ReportWriter &w, int columns, const char *prefix, int first);
