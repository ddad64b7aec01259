#pragma once
// The rich-text pieces of protocol record details and data cells: colour, shade, bold and
// fixed-width wrappers, the hex dump with its offset and ASCII columns, the plain text of a rich
// text, and the byte-array data cells a record keeps for its data column. The markup is what the
// modules and the record export rely on.

#include <QByteArray>
#include <QColor>
#include <QString>

#include <cstdint>

QString PAWrapColorHtml(const QString &text, const QColor &color);
QString PAWrapBackgroundHtml(const QString &text, const QColor &color);
QString PAWrapBoldHtml(const QString &text);
QString PAWrapCourierHtml(const QString &text);

// bytesPerLine outside 1-32 gives 16; offsetDigits below 1 counts the digits the length needs
// minus the value given; limit above 0 caps the bytes shown, 0 takes the "Detail Report Byte
// Numbers" setting (1024 x 2^k).
QString PAHexDumpText(const QByteArray &bytes, int bytesPerLine, int offsetDigits, const QString &title,
                      bool withAscii, int limit);

// The character data of a rich text in order; the text itself when it has none.
QString PAHtmlPlainText(const QString &html);

// The bytes a text cell of blank-separated hexadecimal groups shows ("00 0A 1FF "): a group of
// one or two digits is a byte, of three or four two bytes, high first (nine data bits). Empty
// for a text with anything else in it.
QByteArray PAHexTextBytes(const QString &text);

// Single form: byte 1, then the data; paired form: byte 2, the data, then one mark per byte.
QByteArray PAMakeDataCell(const uint8_t *data, uint16_t length);
QByteArray PAMakeDataCell2(const uint8_t *data, const uint8_t *marks, uint16_t length);
