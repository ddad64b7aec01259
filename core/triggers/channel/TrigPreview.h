#pragma once
// The pictures the timeout and pulse-width dialogs show of their trigger: yellow on black, the
// label's level (or a bus) with its edge at a tenth of the width and the time dimensioned
// between a tenth and nine tenths.

#include <QPixmap>
#include <QSize>
#include <QString>

#include <cstdint>

// The value text of a preview or value field: hexadecimal, zero-padded to the label's nibbles,
// with "h" for labels wider than one channel (only the low 32 bits of the value).
QString PreviewValueText(int64_t value, int labelWidth, bool withSuffix);

// The timeout trigger: the level held for longer than timeNs.
QPixmap DrawTimeoutPreview(QSize size, int labelWidth, int64_t value, bool anyValue, int64_t timeNs);

// The pulse-width trigger's condition text under the dimension, for condition 0-5.
QString WidthConditionText(int condition, int64_t t1Ns, int64_t t2Ns);

// The pulse-width trigger: a pulse of the label's level (or a bus value) between a tenth and
// nine tenths of the width, dimensioned with the condition.
QPixmap DrawWidthPreview(QSize size, int labelWidth, int64_t value, int64_t t1Ns, int64_t t2Ns, int condition);
