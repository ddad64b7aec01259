// The analysis library's fixed name lists, indexed by the ids its settings records carry, so
// that every order is fixed. A terminated list ends with a null QString (an empty one does not
// end it). Linked as a hidden static module into the library and the dialogs that read them.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace AnalysisNames {

// Measurement picker names by type id (29, terminated); the result table's names differ in six
// texts (JxMeasurement::pMeasureName) and neither is derived from the other.
extern const QString MeasurePickerNames[30];
extern const QString MeasurePickerGroups[5];       // "All" ... "Counter", terminated

// Math operations by operation id (11 each, terminated), with their icons and two-source flags.
extern const QString MathOperationNames[12];
extern const QString MathIconPaths[12];
extern const QString MathLargeIconPaths[12];
extern const uint8_t MathTwoSources[11];

extern const QString FftWindowNames[10];           // by window id, terminated
extern const QString FftUnitNames[5];              // by vertical-unit id, terminated
// The scale texts of a vertical unit, smallest first; empty for an unknown unit.
QStringList FftScaleTexts(int unit);
// By the number of divisions by 1000 (0 .. 3).
extern const QString FrequencyUnits[4];

// The decoders the oscilloscope side lists.
constexpr int kDsoDecoderCount = 81;
extern const QString DsoDecoderNames[kDsoDecoderCount];

// Entries before the null terminator.
int TerminatedLength(const QString *list);

} // namespace AnalysisNames
