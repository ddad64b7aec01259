#pragma once
// Assembles one HTML report from the pieces a report generator hands it (title with logos,
// configuration table, user text, summary tables with a display filter, detail sections with
// pictures) and writes it in one go: as an HTML file with its PNG files beside it, or as one
// self-contained file with every picture embedded as base64. Every caller text is HTML-escaped.

#include <QImage>
#include <QString>
#include <QStringList>

class HtmlReportWriter
{
public:
    HtmlReportWriter(const QString &title, const QString &reportFolder, const QString &reportFile, bool waveformPicture,
                     bool overlapPicture, int embedded, bool userLogo, const QString &userLogoPath);

    void AddConfigTable(const QString &cells);
    void AddUserInputInfo(const QString &text);
    void AddSummaryTable(const QString &header, const QString &data, bool verdict, int linkColumn);
    void AddDetailSection(int index, const QString &title, const QString &header, const QString &data, int count,
                          const QImage *pictures);
    void AddDetailSectionNoPicture(int index, const QString &title, const QString &header, const QString &data);
    bool Write();
    bool OpenInBrowser() const;

    // A cell list ("""a""","""b""") as its cells: text outside the triple quotes is ignored, a
    // lone double quote inside a cell dropped, an unclosed last cell dropped.
    static QStringList ParseCellList(const QString &text);
    // A picture name of its own: characters a file name cannot hold become "_", and a name
    // given before gets "_1", "_2" ...
    QString MakeUniqueName(const QString &text);

    int TotalRows() const { return m_iTotalRows; }
    int PassRows() const { return m_iPassRows; }
    int FailRows() const { return m_iFailRows; }

private:
    void AddSummaryRow(const QStringList &cells, int row, int linkColumn);
    void AddDetail(int index, const QString &title, const QString &header, const QString &data, int count,
                   const QImage *pictures, bool withPictures);
    QString BuildFilterScript();
    QString Icon(bool pass, bool leadingBlank) const;
    QString Document(bool embedded);

    QString m_strReportFile;
    QStringList m_pictureNames;
    QString m_strTitle, m_strConfig, m_strAll, m_strPass, m_strFail, m_strNone, m_strDetails, m_strUserInput;
    QStringList m_allIds, m_passIds, m_failIds, m_otherIds;
    int m_iPassRows = 0, m_iFailRows = 0, m_iNoneRows = 0, m_iTotalRows = 0;
    int m_iPicturesAdded = 0;
    bool m_fVerdict = false;
    bool m_fEmbedded, m_fUserLogo, m_fWaveform, m_fOverlap;
    QStringList m_encoded;
    QString m_strUserLogoData;
    int m_iPicturesPlaced = 0;
    QString m_strReportFolder;
};
