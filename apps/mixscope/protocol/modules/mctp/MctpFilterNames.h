#pragma once
// The texts the MCTP filter widget offers and the filter compares records with: packet types of
// the packet table, message types of the message table, and the I3C command codes.

#include <QString>

constexpr int kMctpFrameTypeCount = 32;
constexpr int kMctpMsgTypeCount = 13;
constexpr int kMctpCccNameCount = 65;

// "---" outside the lists.
QString MCTPFrameTypeName(int index);
QString MCTPMsgTypeName(int index);
QString I3CCccName(int index);
// The code in "(XXh)" of a command text, 0..255; -1 for index 0 and outside 1..64.
int I3CCccCode(int index);
// The hexadecimal number between the first "(" and the ")" after it (one trailing h dropped),
// 0..255; -1 when the text holds none.
int ParseParenHex(const QString &text);
