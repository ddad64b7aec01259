#include "common/tables/ScopeTables.h"

const QStringList &SIPrefixTable()
{
    static const QStringList table = {QStringLiteral("p"), QStringLiteral("n"), QString(QChar(0x03BC)),
                                      QStringLiteral("m"), QString(),           QStringLiteral("k"),
                                      QStringLiteral("M"), QStringLiteral("G"), QStringLiteral("T")};
    return table;
}

QString SIMicroAlternative() { return QStringLiteral("u"); }

const QStringList &UnitWords()
{
    static const QStringList words = QStringList{QStringLiteral("bps"), QStringLiteral("u"), QStringLiteral("S"),
                                                 QStringLiteral("S/s")} +
                                     SIPrefixTable();
    return words;
}

QColor ColourPalette(int position)
{
    struct Entry { int position; int r, g, b; };
    // The channel colours and the greys; the palette's other positions carry no colour of their
    // own and show white.
    static const Entry entries[] = {
        {14, 255, 255, 0},   {11, 0, 255, 255},   {10, 0, 255, 0},     {13, 255, 0, 255},
        {9, 108, 255, 167},  {51, 255, 116, 29},  {41, 255, 166, 228}, {42, 255, 255, 251},
        {43, 107, 181, 255}, {44, 255, 199, 53},  {45, 207, 255, 38},  {46, 255, 162, 162},
        {47, 213, 252, 152}, {48, 98, 139, 139},  {49, 153, 217, 234}, {50, 239, 228, 176},
        {52, 204, 204, 204}, {53, 192, 192, 192}, {54, 150, 150, 150}, {55, 128, 128, 128},
    };
    if (position < 0 || position >= kColourPaletteSize)
        return QColor();
    for (const Entry &e : entries)
        if (e.position == position)
            return QColor(e.r, e.g, e.b);
    return QColor(255, 255, 255);
}

const EVBusRow *EVBusTable()
{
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
