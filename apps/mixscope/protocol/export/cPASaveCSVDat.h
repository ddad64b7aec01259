#pragma once
// Every choice of one report or record-list export: the target, splitting into part files, the
// row or position range and columns, the text options and, where HTML output is offered, the
// HTML report choices. Windows, remote commands and batch conversion fill one and hand it to
// their writers; the export dialog edits a copy. Field order and defaults are the ones every
// caller and writer relies on.

#include "apps/mixscope/protocol/export/HtmlReportOptions.h"

#include <QString>

#include <cstdint>

class cPASaveCSVDat
{
public:
    // Bits of dwOptionVisible and dwOptionFlags, one per option box of the export dialog.
    enum OptionBit : uint64_t {
        kTimeInSeconds = 1u << 0,      // ckSaveTime_s
        kIncludeTimeUnit = 1u << 1,    // ckIncludeTimeUnit
        kAdvancedReport = 1u << 2,     // m_cbAdvReport
        kIncludeRowNumber = 1u << 3,   // ckIncludeRowNum
        kSeparateTimestamp = 1u << 4,  // m_cbSeparateTS
        kDurationInNs = 1u << 5,       // ckSaveDuration_s
        kIncludeTimestamp = 1u << 6,   // ckIncTimestamp
        kFileTypeGroup = 1u << 7,      // visibility only
    };
    // iRangeKind 0: position codes of iRangeFrom / iRangeTo.
    static constexpr int32_t kBufferEdge = 0; // "Buffer Head" / "Buffer End"; cursors are 'A'..'Z'
    static constexpr int32_t kCursorCount = 26;

    cPASaveCSVDat();

    // Back to the defaults, HTML options reset; fRowRange, fCallerFlag, i64CallerValue,
    // fOverlapImage, iHtmlSaveType, fUserInfo and strCallerText are left as they are.
    void SetDefault();
    // Borrowed: 26 bytes, one per cursor letter A..Z, non-zero when that cursor exists.
    void SetCursorFlags(const uint8_t *flags) { pCursorFlags = flags; }
    // Name of part n of a split export: "stem_n.ext"; without a "." in the file's name,
    // "name_n".
    QString SplitFileName(int n) const;

    QString strFileName;
    QString strHtmlFolder;
    int32_t iTotalLines = 0;
    int32_t iLinesPerFile = 32000;
    int32_t iTotalColumns = 0;
    bool fSplitFiles = false;
    bool fSaveRange = false;
    bool fCsvFormat = false;
    bool fRowRange = false;
    bool fColumnRange = false;
    bool fAdvancedReport = false;
    bool fSeparateTimestamp = false;
    bool fColumnSelectable = true;
    bool fRangeSelectable = true;
    bool fCallerFlag = false;
    uint64_t dwOptionVisible = 52;
    uint64_t dwOptionFlags = 84;
    const uint8_t *pCursorFlags = nullptr;
    int32_t iRangeKind = 1; // 1 rows, 0 buffer and cursor positions
    int32_t iRangeFrom = -1;
    int32_t iRangeTo = -1;
    int32_t iColumnFrom = -1;
    int32_t iColumnTo = -1;
    int64_t i64CallerValue = 0;
    bool fHtmlAllowed = false;
    bool fOverlapImage = false;
    int32_t iFileType = 0; // 0 HTML, 1 CSV or text
    int32_t iHtmlSaveType = 0; // 0 separate files, 1 one combined page
    bool fAllWaveform = false;
    bool fUseSettingsFile = false;
    bool fUserInfo = false;
    bool fUserImage = false;
    bool fOpenReport = false;
    QString strUserImage;
    QString strSettingsFile;
    QString strUserInfo;
    QString strReportTitle = QStringLiteral("Power Sequence Report");
    QString strCallerText;
    bool fLimitColumnBytes = false;
    uint32_t dwColumnByteLimit = 64;
    HtmlReportOptions HtmlOptions;
};
