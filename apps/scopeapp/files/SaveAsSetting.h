// One save request of the oscilloscope program: what kind of file, where, which channels, which
// part of the waveform and the options of that kind of file. The save-as dialog, the auto-save
// rows and the remote export command fill it; every writer reads the members of its type.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

enum SaveFileType : int32_t {
    FILE_WFM = 0,
    FILE_TXT = 1,
    FILE_CSV = 2,
    FILE_CSV_REPORT = 3,
    FILE_MATLAB = 4,
    FILE_ODT = 5,
    FILE_HTML = 6,
    FILE_PDF = 7,
    FILE_BMP = 8,
    FILE_PNG = 9,
    FILE_JPG = 10,
};
constexpr int kSaveFileTypeCount = 11;
// The save-as dialog's list: one entry per type up to the pictures, which share entry 8.
constexpr int kSaveFileListEntries = 9;

enum SaveRange : int32_t {
    RANGE_ENTIRE = 0,
    RANGE_SCREEN = 1,
    RANGE_CURSOR = 2,
};

// Report content bits of iReportOption.
constexpr int32_t REPORT_INC_MATH = 1;
constexpr int32_t REPORT_INC_DECODE = 2;

struct SAVEAS_SETTING
{
    QString strFilePath;            // the file to write; in auto-save the name template shown
    int32_t iFileType = 0;          // SaveFileType
    uint32_t uiChSel = 0;           // bit i selects channel i + 1
    int32_t iRange = 0;             // SaveRange
    bool fIncludeTime = false;      // time column
    bool fIncludeHeader = false;    // information header
    bool fIncludeUnit = false;      // unit text beside the values
    bool fSettingOnly = false;      // waveform file without waveform data
    int32_t iTimeUnit = 0;          // 0 ps, 1 ns, 2 us, 3 ms, 4 s
    int32_t iVoltUnit = 0;          // 0 uV, 1 mV, 2 V
    bool fWaveformOnly = false;     // picture of the waveform area only
    bool fInvertBackground = false; // pictures with the inverted background colour
    int32_t iReportOption = 0;      // REPORT_INC_* bits
    int32_t iReportIdx = 0;         // report tab written by the CSV report

    bool selectsChannel(int channel) const { return channel >= 0 && channel < 32 && (uiChSel >> channel) & 1u; }
};

namespace saveopt {

constexpr int kValueBlockSize = 40;

// The 40 bytes that follow the path in an auto-save row, little-endian; the reserved bytes are
// written as zeros and ignored when read.
QByteArray valueBlock(const SAVEAS_SETTING &setting);
// False, nothing changed, for a block of another size.
bool readValueBlock(SAVEAS_SETTING &setting, const QByteArray &block);

// The tables of a file type; a value outside 0..10 gives empty texts.
QString extensionOf(int fileType);       // ".MOW"
QString namePrefixOf(int fileType);      // "WaveData_"
QString recentFileKeyOf(int fileType);   // "DSO_WFM_FILE"; the pictures share the key of 8
int listEntryOf(int fileType);           // the save-as list entry: min(type, 8); -1 outside 0..10
bool isValidFileType(int fileType);

// A time held in ps in the unit iTimeUnit names; a voltage held in uV in the unit of iVoltUnit.
double timeInUnit(int64_t picoseconds, int timeUnit);
double voltInUnit(double microvolts, int voltUnit);

} // namespace saveopt

// The auto-save name of a record: folder, "/", prefix, "yyyyMMdd_HHmmss", "_index" for an
// index other than 0, extension; cleaned.
QString makeAutoSaveFileName(const SAVEAS_SETTING &setting, const QString &folder, const QDateTime &time,
                             int index);
