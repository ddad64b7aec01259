#pragma once
// What the save-as dialog chose: target, file type, range and the export options.

#include <QString>

#include <cstdint>

struct SAVE_AS_OPTION
{
    // File types.
    enum : int32_t {
        kProject = 0, kTransText = 1, kSampleText = 2, kMatlab = 3, kBinary = 4, kProjectAndReport = 5,
        kVcd = 6, kTrBin16 = 7, kTrBin32 = 8, kTrBin64 = 9, kTrBin128 = 10,
    };
    // uiOptions bits.
    enum : uint32_t {
        kIncludeHeader = 0x01, kIncludeTime = 0x02, kTimeInSeconds = 0x04, kIncludeTimeUnit = 0x08,
        kSettingsOnly = 0x10,
    };

    QString strFileName;
    int32_t iFileType = kProject;
    int32_t iRangeStart = 0;   // a cursor (logic analyser) or the first report row from 1
    int32_t iRangeEnd = 0;
    uint32_t uiOptions = 0;
};
