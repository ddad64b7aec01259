#pragma once
// The graph display of a protocol-analyser window: up to eight chart views in two rows, each
// with up to eight series, all owned here. The producers (the protocol modules) ask it for views
// and series; it writes them all into the project file as one section and rebuilds them from it.

#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

#include "apps/mixscope/widgets/charts/GraphSavedRecords.h"

class GraphSeries;
class JxGraphicView;
class QHBoxLayout;
class QVBoxLayout;
class jXDataStream;

class JxGraphicContainer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxViews = 8;
    static constexpr int kMaxSeriesPerView = 8;
    static constexpr qint64 kSectionMark = 0x29993275;
    static constexpr qint64 kSectionVersion = 256;
    enum Tag : qint32 {
        kTagHeader = 256, // 16 bytes: main-row flag, main-view index, view count, series count
        kTagViews = 257,  // view count x 128 bytes
        kTagSeries = 258, // view index, then one series in its saved form
        kTagLine = 259,   // one 28-byte line record
        kTagEnd = 272,
    };

    explicit JxGraphicContainer(QWidget *parent = nullptr);
    ~JxGraphicContainer() override;

    // Null once eight views exist.
    JxGraphicView *AddView(const QString &yUnit, const QString &xUnit);
    // Null for an index that names no view, for a view with eight series already, and when the
    // series' store file cannot be made (the producer then goes on without the series).
    GraphSeries *AddSeries(int viewIndex, const QString &name);
    JxGraphicView *GetView(int index) const;
    // The view at that position of the view list; null outside it.
    JxGraphicView *viewAt(int index) const { return GetView(index); }
    int ViewCount() const { return int(m_views.size()); }
    QList<GraphSeries *> GetSeriesList(int index) const;
    void ClearAll();

    // Writes the chart section, or reads one for ApplyLoadedData. A read refuses (false, and
    // nothing kept) a wrong mark or version, an item before the header, and counts and indexes
    // the header's limits or the remaining bytes cannot hold.
    bool Serialize(jXDataStream &stream, bool saving);
    // Rebuilds the views and series from the last complete read; false (and nothing changed)
    // without one.
    bool ApplyLoadedData();

    void SetMainView(int mainRow, int mainViewIndex);
    QHBoxLayout *MainDisplay() const { return hboxMainDisplay; }
    QHBoxLayout *SubDisplay() const { return hboxSubDisplay; }

private:
#pragma pack(push, 1)
    struct SectionHeader
    {
        int32_t iMainRow;
        int32_t iMainView;
        int32_t iViewCount;
        int32_t iSeriesCount; // over all views
    };
#pragma pack(pop)
    static_assert(sizeof(SectionHeader) == 16, "chart section header");

    using SeriesList = std::vector<std::unique_ptr<GraphSeries>>;

    bool Write(jXDataStream &stream);
    bool Read(jXDataStream &stream);
    bool StagingFits(const SectionHeader &header) const;
    void ClearStaging();
    int StagedSeries() const;

    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *hboxMainDisplay = nullptr;
    QHBoxLayout *hboxSubDisplay = nullptr;

    std::vector<JxGraphicView *> m_views; // children of this widget, deleted by ClearAll
    std::array<SeriesList, kMaxViews> m_series;
    qint32 m_iMainRow = 0;
    qint32 m_iMainView = 0;

    // What a read left for ApplyLoadedData.
    std::array<SeriesList, kMaxViews> m_staging;
    std::unique_ptr<SectionHeader> m_pHeader;
    std::vector<GraphViewRecord> m_viewRecords;
    bool m_fViewRecords = false;
    std::vector<GraphLineRecord> m_lineRecords; // room for the header's series count
    int m_iLineRecords = 0;                     // how many of them were read
    bool m_fReadComplete = false;
};
