// The automation library's functions that a host binds by ordinal number: they take and return
// the suite's own C++ records and Qt objects (the oscilloscope program uses them over its own
// controller, renderer and analysis facade). DsoAPIOrdinal hands out the entry of a number; cast
// it to the type of the same name in DsoAPIOrdinalNo. The capture-log reader class is exported
// by name with the library.
#pragma once

#include "libs/scopeapi/scopeapi.h"
#include "common/scope/ev/EvCaptureLog.h"
#include "libs/scopeapi/ev/VirtualEV.h"

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <cstdint>

class CtrlPanelParam;
class DsoAnalysis;
class DsoDisplay;
class DsoHwCtrl;
class QAbstractItemModel;
struct WAVE_DATA;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
class SCOPEAPI_API EVCaptureLog;
#pragma GCC diagnostic pop

// What the histogram of one EV parameter fills besides its picture.
struct EV_HISTOGRAM_INFO
{
    QList<int> bins;
    QString maxMarginText;  // "%.1lf%" of the upper side, or "---"
    QString minMarginText;
    double maxValue = 0.0;  // the largest and smallest test value
    double minValue = 0.0;
};

namespace DsoAPIOrdinalNo {
constexpr int kCreateCore = 1, kGetCtrlPanelParam = 2, kVaUtilGetReportList = 3, kGetWaveData = 4,
              kVaUtilGetReportModel = 5, kVaUtilGetParamRecords = 6, kVaUtilSaveMEVBlob = 7, kVaUtilLoadMEVFile = 8,
              kVaUtilGetHistogram = 9, kVaUtilGetParamIndices = 10, kAnalyseWaveData = 11, kMarkEVRecord = 12,
              kGetWorkingDirectory = 13, kSelectEVStandard = 14;

using CreateCore = void *(*)(DsoHwCtrl *hw, DsoDisplay *display, DsoAnalysis *analysis, const QString &folder);
using GetCtrlPanelParam = CtrlPanelParam (*)();
using VaUtilGetReportList = QStringList (*)();
using GetWaveData = WAVE_DATA *(*)();
// which 0: the overview (argument: the power-sequence flavour), else the detail (argument: the
// overview row, or the acquisition); the caller owns the model.
using VaUtilGetReportModel = QAbstractItemModel *(*)(int which, int argument);
using VaUtilGetParamRecords = bool (*)(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *out);
// mode < 0: the kind the validation-utility mode names.
using VaUtilSaveMEVBlob = QByteArray (*)(int mode);
using VaUtilLoadMEVFile = bool (*)(const QByteArray &blob);
// texts: the maximum, the minimum, the upper and the lower limit as the caller shows them.
using VaUtilGetHistogram = QPixmap (*)(int row, int width, int height, const QStringList &texts, EV_HISTOGRAM_INFO *out);
using VaUtilGetParamIndices = bool (*)(int which, int row, int *acquisition, int *packet, int *occurrence);
using AnalyseWaveData = bool (*)(WAVE_DATA *wave, bool analyse, bool keep);
using MarkEVRecord = bool (*)(int, int, int);
using GetWorkingDirectory = QString (*)();
using SelectEVStandard = bool (*)(int standard);
} // namespace DsoAPIOrdinalNo

extern "C" {
// The entry of an ordinal; null for a number outside 1 to 14.
SCOPEAPI_API void *DsoAPIOrdinal(int32_t ordinal);
}
