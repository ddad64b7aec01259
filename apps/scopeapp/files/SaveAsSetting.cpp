/*
 * Maps a save request's file type to its texts, packs the request's options into a fixed 40-byte
 * block and back, scales times and voltages for output, and builds auto-save names. The lookups
 * share one table and one range check, so a bad type gives an empty text or -1 instead of reading
 * past the table. valueBlock and readValueBlock use the same byte offsets and must be changed
 * together. The file path is not part of the block.
 */
#include "apps/scopeapp/files/SaveAsSetting.h"

#include "core/settings/ScopePaths.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace saveopt {

namespace {

struct FileTypeRow
{
    const char *extension;
    const char *prefix;
    const char *recentKey;
};

// Indexed directly by SaveFileType, so the rows must stay in the order of the enum:
// FILE_CSV_REPORT = 3 is the second ".csv" row.
constexpr FileTypeRow kFileTypes[kSaveFileTypeCount] = {
    {".MOW", "WaveData_", "DSO_WFM_FILE"},
    {".txt", "WaveData_", "DSO_TXT_FILE"},
    {".csv", "WaveData_", "DSO_CSV_FILE"},
    {".csv", "ReportData_", "DSO_CSV_REPORT_FILE"},
    {".m", "WaveData_", "DSO_MATLAB_FILE"},
    {".odt", "WaveReport_", "DSO_ODT_FILE"},
    {".html", "WaveReport_", "DSO_HTML_FILE"},
    {".pdf", "WaveReport_", "DSO_PDF_FILE"},
    {".bmp", "WaveImage_", "DSO_IMG_FILE"},
    {".png", "WaveImage_", "DSO_IMG_FILE"},
    {".jpg", "WaveImage_", "DSO_IMG_FILE"},
};

void put32(char *at, uint32_t v) { qToLittleEndian<quint32>(v, at); }
uint32_t get32(const char *at) { return qFromLittleEndian<quint32>(at); }

} // namespace

bool isValidFileType(int fileType) { return fileType >= 0 && fileType < kSaveFileTypeCount; }

QString extensionOf(int fileType)
{
    return isValidFileType(fileType) ? QString::fromLatin1(kFileTypes[fileType].extension) : QString();
}

QString namePrefixOf(int fileType)
{
    return isValidFileType(fileType) ? QString::fromLatin1(kFileTypes[fileType].prefix) : QString();
}

QString recentFileKeyOf(int fileType)
{
    return isValidFileType(fileType) ? QString::fromLatin1(kFileTypes[fileType].recentKey) : QString();
}

// FILE_JPG = 10 gives 8, the entry shared by the pictures.
int listEntryOf(int fileType) { return isValidFileType(fileType) ? std::min(fileType, int(FILE_BMP)) : -1; }

QByteArray valueBlock(const SAVEAS_SETTING &s)
{
    // Built in a plain buffer: the reserved bytes stay zero.
    char p[kValueBlockSize] = {};
    put32(p + 0, uint32_t(s.iFileType));
    put32(p + 4, s.uiChSel);
    put32(p + 8, uint32_t(s.iRange));
    p[12] = char(s.fIncludeTime);
    p[13] = char(s.fIncludeHeader);
    p[14] = char(s.fIncludeUnit);
    p[15] = char(s.fSettingOnly);
    put32(p + 16, uint32_t(s.iTimeUnit));
    put32(p + 20, uint32_t(s.iVoltUnit));
    // Bytes 26, 27 and 36 to 39 are the reserved ones.
    p[24] = char(s.fWaveformOnly);
    p[25] = char(s.fInvertBackground);
    put32(p + 28, uint32_t(s.iReportOption));
    put32(p + 32, uint32_t(s.iReportIdx));
    return QByteArray(p, kValueBlockSize);
}

bool readValueBlock(SAVEAS_SETTING &s, const QByteArray &block)
{
    // The size is checked before the first assignment, so a refused block leaves the setting
    // whole.
    if (block.size() != kValueBlockSize)
        return false;
    const char *p = block.constData();
    s.iFileType = int32_t(get32(p + 0));
    s.uiChSel = get32(p + 4);
    s.iRange = int32_t(get32(p + 8));
    s.fIncludeTime = p[12] != 0;
    s.fIncludeHeader = p[13] != 0;
    s.fIncludeUnit = p[14] != 0;
    s.fSettingOnly = p[15] != 0;
    s.iTimeUnit = int32_t(get32(p + 16));
    s.iVoltUnit = int32_t(get32(p + 20));
    s.fWaveformOnly = p[24] != 0;
    s.fInvertBackground = p[25] != 0;
    s.iReportOption = int32_t(get32(p + 28));
    s.iReportIdx = int32_t(get32(p + 32));
    return true;
}

double timeInUnit(int64_t picoseconds, int timeUnit)
{
    // Each unit step is a factor of 1000: 2500000 ps in unit 2 is divided by 10^6 and gives 2.5.
    return double(picoseconds) / std::pow(10.0, 3.0 * timeUnit);
}

// 1500 uV in unit 1 gives 1.5.
double voltInUnit(double microvolts, int voltUnit) { return microvolts * std::pow(10.0, -3.0 * voltUnit); }

} // namespace saveopt

QString makeAutoSaveFileName(const SAVEAS_SETTING &setting, const QString &folder, const QDateTime &time,
                             int index)
{
    QString text = time.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    // Index 3 adds "_3" after the time; index 0 adds nothing.
    if (index != 0)
        text += QLatin1Char('_') + QString::number(index);
    text.prepend(saveopt::namePrefixOf(setting.iFileType));
    return dso::PathWithSlash(folder + QLatin1Char('/') + text + saveopt::extensionOf(setting.iFileType));
}
