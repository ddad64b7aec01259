/*
 * Read-only lookup data behind small functions: the string lists, the colours and the bus rows
 * live in function-local statics, handed out by reference, pointer or value. UnitWords copies the
 * prefix list into its own during its first call, so it depends on SIPrefixTable. The three bus
 * lookups go through EVBusTable, so its row order decides the list positions and the kind values
 * tie a row to its name.
 */
#include "common/tables/ScopeTables.h"

const QStringList &SIPrefixTable()
{
    // Micro is given by code point, so the source encoding cannot alter it. U+03BC is the Greek
    // letter; the separate micro sign U+00B5 does not compare equal to it.
    static const QStringList table = {QStringLiteral("p"), QStringLiteral("n"), QString(QChar(0x03BC)),
                                      QStringLiteral("m"), QString(),           QStringLiteral("k"),
                                      QStringLiteral("M"), QStringLiteral("G"), QStringLiteral("T")};
    return table;
}

QString SIMicroAlternative() { return QStringLiteral("u"); }

const QStringList &UnitWords()
{
    // The four words take indexes 0 to 3, so prefix i sits at i + 4; the empty prefix is an entry
    // too, at 8.
    static const QStringList words = QStringList{QStringLiteral("bps"), QStringLiteral("u"), QStringLiteral("S"),
                                                 QStringLiteral("S/s")} +
                                     SIPrefixTable();
    return words;
}

QColor ColourPalette(int position)
{
    // Red, green, blue of every position; all opaque. ChannelColor picks the channel colours
    // (14, 11, 10, 13, 9, 51, 41 .. 50) and the reference dialog the greys 52 .. 55; the other
    // positions are part of the palette that no reader picks today.
    static const uint8_t rgb[kColourPaletteSize][3] = {
        {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0},     {128, 0, 128},
        {128, 128, 0},   {192, 192, 192}, {112, 112, 112}, {108, 255, 167}, {0, 255, 0},     {0, 255, 255},
        {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255}, {0, 0, 0},       {192, 192, 0},
        {128, 128, 0},   {64, 64, 0},     {32, 32, 0},     {0, 192, 192},   {0, 128, 128},   {0, 64, 64},
        {0, 32, 32},     {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0},
        {128, 0, 128},   {128, 128, 0},   {192, 192, 192}, {112, 112, 112}, {0, 0, 255},     {0, 255, 0},
        {0, 255, 255},   {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255}, {255, 166, 228},
        {255, 255, 251}, {107, 181, 255}, {255, 199, 53},  {207, 255, 38},  {255, 162, 162}, {213, 252, 152},
        {98, 139, 139},  {153, 217, 234}, {239, 228, 176}, {255, 116, 29},  {204, 204, 204}, {192, 192, 192},
        {150, 150, 150}, {128, 128, 128},
    };
    if (position < 0 || position >= kColourPaletteSize)
        return QColor();
    return QColor(rgb[position][0], rgb[position][1], rgb[position][2]);
}

const EVBusRow *EVBusTable()
{
    // Kinds 0 to 8 occur once each, but not in order: "SPI" is kind 2 at position 7.
    static const EVBusRow rows[kEVBusRows] = {
        {0, "I2C", 1200, 500000000, 3, 7, -40},       {4, "I2S", 500, 250000000, 3, 7, -40},
        {1, "MIPI I3C", 1500, 500000000, 3, 7, -30},  {5, "MIPI RFFE", 500, 500000000, 3, 7, -40},
        {7, "MIPI SPMI", 1000, 500000000, 3, 7, 40},  {6, "PDM", 500, 500000000, 3, 7, -40},
        {8, "SMBus", 500, 500000000, 3, 7, -40},      {2, "SPI", 500, 250000000, 3, 7, -40},
        {3, "UART(RS232)", 500, 1000000000, 1, 8, -40},
    };
    return rows;
}

QString EVBusName(int kind)
{
    for (int i = 0; i < kEVBusRows; ++i)
        if (EVBusTable()[i].kind == kind)
            return QLatin1String(EVBusTable()[i].name);
    return QString();
}

int EVBusTypeAtPosition(int position)
{
    return position >= 0 && position < kEVBusRows ? EVBusTable()[position].kind : -1;
}

int EVBusPosition(int kind)
{
    for (int i = 0; i < kEVBusRows; ++i)
        if (EVBusTable()[i].kind == kind)
            return i;
    // An unknown kind shares this result with "I2C", so EVBusTypeAtPosition(EVBusPosition(99))
    // gives 0, not 99.
    return 0;
}
