// The content of one waveform report: title, version and date, the picture of the screen and
// the sections the settings summaries append (horizontal, acquisition, trigger, channels, math,
// FFT, measurement, then one per decode table). Entry k of the four section lists belongs to
// section k; a section left out still holds its (empty) entry, so the positions stay fixed.
#pragma once

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <cstdint>

struct ReportInfo
{
    // Section mask bits; bit 7 stands for all the decode tables.
    static constexpr int32_t kHorizontal = 0x01;
    static constexpr int32_t kAcquire = 0x02;
    static constexpr int32_t kTrigger = 0x04;
    static constexpr int32_t kChannels = 0x08;
    static constexpr int32_t kMath = 0x10;
    static constexpr int32_t kFFT = 0x20;
    static constexpr int32_t kMeasurement = 0x40;
    static constexpr int32_t kDecode = 0x80;
    static constexpr int kFirstDecodeEntry = 7;

    QString strTitle;                   // "DSO Report"
    QString strVersion;                 // the program's version text
    QString strTime;                    // left empty by the job
    QString strDate;                    // "MMM dd, yyyy"
    QStringList slSectionTitle;         // one title per section
    QList<QStringList> lstItemTitles;   // per section: item titles or column headings
    QList<QStringList> lstItemValues;   // per section: item values or cells row after row
    QList<int> lstColumns;              // per section: table columns
    int32_t iSectionMask = 0;           // bit k: section k present; 0x80: decode tables
    QPixmap pixReport;                  // sized by the writer's preparation, drawn by the job

    void clear()
    {
        strTitle.clear();
        strVersion.clear();
        strTime.clear();
        strDate.clear();
        slSectionTitle.clear();
        lstItemTitles.clear();
        lstItemValues.clear();
        lstColumns.clear();
        iSectionMask = 0;
        pixReport = QPixmap();
    }

    // One section at the end of the lists; `mask` (0 for none) is set in iSectionMask.
    void appendSection(const QString &title, const QStringList &titles, const QStringList &values, int columns,
                       int32_t mask)
    {
        slSectionTitle.append(title);
        lstItemTitles.append(titles);
        lstItemValues.append(values);
        lstColumns.append(columns);
        iSectionMask |= mask;
    }
    // The entry of a section that has nothing to report.
    void appendPlaceholder() { appendSection(QString(), {}, {}, 0, 0); }
};
