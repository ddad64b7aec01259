/*
 * Sets an export record to its defaults and derives the names of split part files. Construction
 * and a later reset run through the same code, so both give the same defaults.
 */
#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"

#include <algorithm>

cPASaveCSVDat::cPASaveCSVDat() { SetDefault(); }

void cPASaveCSVDat::SetDefault()
{
    // What the defaults leave alone.
    const bool rowRange = fRowRange, callerFlag = fCallerFlag, overlap = fOverlapImage, userInfo = fUserInfo;
    const int64_t callerValue = i64CallerValue;
    const int32_t htmlSaveType = iHtmlSaveType;
    const QString callerText = strCallerText;

    strFileName.clear();
    strHtmlFolder.clear();
    iTotalLines = 0;
    iLinesPerFile = 32000;
    iTotalColumns = 0;
    fSplitFiles = fSaveRange = fCsvFormat = fColumnRange = fAdvancedReport = fSeparateTimestamp = false;
    fColumnSelectable = fRangeSelectable = true;
    // By the OptionBit values, 52 = 4 + 16 + 32 shows advanced report, separate timestamp and
    // duration; 84 = 4 + 16 + 64 sets advanced report, separate timestamp and include timestamp.
    dwOptionVisible = 52;
    dwOptionFlags = 84;
    // The borrowed cursor table is dropped, so SetCursorFlags must be called after a reset.
    pCursorFlags = nullptr;
    iRangeKind = 1;
    iRangeFrom = iRangeTo = iColumnFrom = iColumnTo = -1;
    fHtmlAllowed = false;
    iFileType = 0;
    fAllWaveform = fUseSettingsFile = fUserImage = fOpenReport = false;
    strUserImage.clear();
    strSettingsFile.clear();
    strUserInfo.clear();
    strReportTitle = QStringLiteral("Power Sequence Report");
    fLimitColumnBytes = false;
    dwColumnByteLimit = 64;
    HtmlOptions.ResetAll();

    fRowRange = rowRange;
    fCallerFlag = callerFlag;
    i64CallerValue = callerValue;
    fOverlapImage = overlap;
    iHtmlSaveType = htmlSaveType;
    fUserInfo = userInfo;
    strCallerText = callerText;
}

QString cPASaveCSVDat::SplitFileName(int n) const
{
    const int dot = strFileName.lastIndexOf(QLatin1Char('.'));
    // A "." in a folder name is not the file's extension.
    const int slash = std::max(strFileName.lastIndexOf(QLatin1Char('/')), strFileName.lastIndexOf(QLatin1Char('\\')));
    // "a.d/rep" has its last dot before the last slash, so part 0 is "a.d/rep_0".
    if (dot < 0 || dot < slash)
        return QStringLiteral("%1_%2").arg(strFileName).arg(n);
    return QStringLiteral("%1_%2.%3").arg(strFileName.left(dot)).arg(n).arg(strFileName.mid(dot + 1));
}
