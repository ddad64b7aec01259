#pragma once
// The texts of record cells, as the record table shows them and as the search matches them:
// users search for what they see, so both come from here.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>

class PAProtocolSession;

// A cell read as a 32-bit number.
uint32_t PACellNumber(const QVariant &cell);

// Number cells (display formats 2, 3 and 5): the number by value type, with its marks and one
// trailing space.
QString PANumberText(uint32_t v, int32_t valueType, int32_t format);

// A byte cell split by its first (layout) byte. valid is false for an empty cell and for a
// layout whose fixed part is missing (layout 3 below 6 bytes, layout 4 below 2).
struct PACellBytes
{
    bool valid = false;
    uint8_t layout = 0;
    QByteArray data;
    QByteArray marks; // empty, or one per data byte
};
PACellBytes PASplitCellBytes(const QByteArray &cell);

// The dump of a byte cell: "Exception" when it cannot be split; layout 5 as bare hex; else
// "XX " per byte with two more spaces before bytes 8, 16 and 24 of each line of 32, a line break
// after each 32 when lineBreak; bytesPerCell above 0 cuts it with "..." (0 shows all).
QString PAByteDumpText(const QByteArray &cell, int bytesPerCell, bool lineBreak);

// The text a cell shows by its display format (bytes in full, without line breaks); an invalid
// variant for formats that show the stored value itself and for empty texts of module cells.
QVariant PACellText(const QVariant &cell, int32_t valueType, int32_t format, PAProtocolSession *session,
                    int bytesPerCell = 0, bool lineBreak = false);
