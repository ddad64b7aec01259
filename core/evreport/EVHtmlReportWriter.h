#pragma once
// Assembles one HTML report page of a validation or power-sequence run as text and writes it as
// a UTF-8 file. The writer knows nothing of measurements: callers hand it titles, name/value
// lists, table headers and rows (items between runs of three double quotes, see
// SplitQuotedItems), verdicts and pictures, and it lays them out. Caller texts go into the page
// as given, so a caller may pass markup.
//
// Pictures reach the page in one of two forms, chosen once by `embedPictures`: embedded as
// base64 data (one self-contained file), or as files in the report folder that the page names
// relatively (the page must lie in that folder).
//
// Calling order: constructor; addTestConfig; addUserInputInfo (when there is user text); one
// summary builder; the sections in index order from 0; one page writer; destruction.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class EVHtmlReportWriter
{
public:
    EVHtmlReportWriter(const QString &title, const QString &folder, const QString &pagePath, bool showWaveforms,
                       bool embedPictures, bool useUserLogo, const QString &userLogoPath, QString *headOut = nullptr);

    // The "Test Config Detail" table of name/value pairs; a last name without value gets an empty cell.
    void addTestConfig(const QString &items, QString *out = nullptr);
    // The user's free text, shown as it is; an empty text leaves the block out.
    void addUserInputInfo(const QString &text, QString *out = nullptr);

    // Summary tables All, Pass, Fail and None (the filtered power-sequence page).
    void buildFilteredSummary(const QString &headers, const QString &rows, bool hasVerdict, int linkColumn);
    // Summary table All only, its division left open for writeOverviewPage (the EV page).
    void buildSummary(const QString &headers, const QString &rows, bool hasVerdict, int linkColumn);
    // Summary table All only, closed as a block and handed to the caller (the detail page).
    void buildDetailSummary(const QString &headers, const QString &rows, bool hasVerdict, int linkColumn,
                            QString *tableOut = nullptr);
    void addSummaryRow(const QStringList &items, int index, int linkColumn);

    // Power-sequence sections, without and with pictures below their table.
    void addSection(int index, const QString &itemLines, const QStringList &headers, const QStringList &values);
    void addPictureSection(int index, const QString &itemLines, const QStringList &headers, const QStringList &values,
                           int count, const QList<QImage> &pictures);
    // One EV parameter: values table, histogram and the waveforms of its minimum and maximum.
    // verdict 1 pass, 2 fail, 3 no verdict; minRow/maxRow negative when not found.
    void addParameterSection(int index, int verdict, int minRow, int maxRow, int minTestIndex, int maxTestIndex,
                             const QString &valueRanges, const QString &occurrenceCounts, const QString &description,
                             const QStringList &values, const QStringList &headers, const QString &name,
                             const QImage &minPicture, const QImage &maxPicture, const QImage &histogramPicture);
    // One EV detail item; the text is handed back for the caller to join (division left open).
    QString buildDetailSection(const QStringList &headers, const QString &rows, const QString &name,
                               const QString &result, int testCount, int errorCount, int index, int pictureKey,
                               int waveIndex, int frameIndex, const QList<QImage> &pictures);
    // A picture base name safe for file names and not handed out before by this writer.
    QString uniquePictureName(const QString &text);

    void buildFilterScript();
    // Each gives false when the page file cannot be written.
    bool writeFilterPage();
    bool writeOverviewPage();
    bool writeDetailPage(const QString &head, const QString &config, const QString &userInfo, const QString &summary,
                         const QString &sections);

    int passCount() const { return m_passCount; }
    int failCount() const { return m_failCount; }
    int noneCount() const { return m_noneCount; }
    int totalCount() const { return m_totalCount; }
    const QStringList &sectionIds() const { return m_sectionIds; }
    const QStringList &passIds() const { return m_passIds; }
    const QStringList &failIds() const { return m_failIds; }
    const QStringList &noneIds() const { return m_noneIds; }

private:
    struct HtmlPageParts
    {
        QString head, configTable, allTable, passTable, failTable, noneTable, sections, userInfo, script, jQueryText;
    };

    HtmlPageParts &parts() { return m_embedPictures ? m_embedded : m_beside; }
    void startSummary(bool hasVerdict, bool filtered, const QString &headers, const QString &rows, int linkColumn);
    QString verdictLine(const QString &name, const QString &verdict) const;
    QString passIcon(bool spaced) const;
    QString failIcon(bool spaced) const;
    QString overviewResults() const;
    bool writePage(const QString &path, const QString &text) const;

    QString m_pagePath;
    QStringList m_usedPictureNames;
    HtmlPageParts m_beside, m_embedded;
    QStringList m_sectionIds, m_passIds, m_failIds, m_noneIds;
    QString m_parameterSections;
    int m_passCount = 0, m_failCount = 0, m_noneCount = 0, m_totalCount = 0, m_pictureCount = 0;
    bool m_hasVerdict = false, m_embedPictures = false, m_useUserLogo = false, m_showWaveform = false,
         m_showOverlap = false;
    QStringList m_images;  // 0 logo, 1 pass icon, 2 fail icon, then the section pictures (embedded form)
    QString m_userLogoData;
    int m_pictureCursor = 0;
    QString m_folder;
};

// The items of a list written as """a""","""b""": text outside the triple quotes is ignored, a
// lone double quote inside an item is dropped, an item left open at the end is dropped.
QStringList SplitQuotedItems(const QString &text);
// A report path with "/" separators only, each run of separators reduced to one ("\" counts as
// a separator, since the report texts come from a Windows-born format).
QString NormalizeReportPath(const QString &path);
// Creates the folder one level at a time; true when it exists afterwards.
bool CreateFolderPath(const QString &path);
