/*
 * Owns the chart views and their series, and carries both through a save and a two-step load.
 * Producers get bare pointers from AddView and AddSeries, while each series is owned by the
 * m_series slot that has its view's index. Read fills only the staging members, so the chart on
 * screen stays as it is until ApplyLoadedData has checked them, cleared the old chart and moved
 * the staged series over. Line records are matched to series by position alone, so Write, Read and
 * ApplyLoadedData depend on one order: view by view, and series by series within a view.
 */
#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"

#include "common/stream/jXDataStream.h"
#include "apps/mixscope/widgets/charts/GraphSeries.h"
#include "apps/mixscope/widgets/charts/JxGraphicView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstring>

JxGraphicContainer::JxGraphicContainer(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(578, 413);
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    hboxMainDisplay = new QHBoxLayout();
    hboxMainDisplay->setObjectName(QStringLiteral("hboxMainDisplay"));
    verticalLayout_2->addLayout(hboxMainDisplay);
    hboxSubDisplay = new QHBoxLayout();
    hboxSubDisplay->setObjectName(QStringLiteral("hboxSubDisplay"));
    verticalLayout_2->addLayout(hboxSubDisplay);
}

JxGraphicContainer::~JxGraphicContainer()
{
    // The views must be deleted here. Left to the QWidget base, they would go only after m_series
    // had been destroyed, and so would outlive the series they draw.
    ClearAll();
    ClearStaging();
}

// Only stores the choice. AddView reads it when it places a view, so views added earlier stay in
// their row.
void JxGraphicContainer::SetMainView(int mainRow, int mainViewIndex)
{
    m_iMainRow = mainRow;
    m_iMainView = mainViewIndex;
}

JxGraphicView *JxGraphicContainer::AddView(const QString &yUnit, const QString &xUnit)
{
    if (m_views.size() >= size_t(kMaxViews))
        return nullptr;
    auto *view = new JxGraphicView(this);
    view->SetUnitTexts(yUnit, xUnit);
    view->SetRefreshInterval(500);
    // The index is the count before the view is added. After SetMainView(1, 0) the first view goes
    // to the upper row and the others to the lower one; with a flag other than 1 all go to the
    // lower row.
    const int index = int(m_views.size());
    (m_iMainRow == 1 && index == m_iMainView ? hboxMainDisplay : hboxSubDisplay)->addWidget(view);
    m_views.push_back(view);
    return view;
}

GraphSeries *JxGraphicContainer::AddSeries(int viewIndex, const QString &name)
{
    JxGraphicView *view = GetView(viewIndex);
    if (!view || m_series[size_t(viewIndex)].size() >= size_t(kMaxSeriesPerView))
        return nullptr;
    std::unique_ptr<GraphSeries> series = GraphSeries::Create(name);
    if (!series)
        return nullptr;
    view->AttachSeries(series.get());
    // A growing vector moves only the owning pointers, so the address held by the view and
    // returned below stays valid until ClearAll.
    m_series[size_t(viewIndex)].push_back(std::move(series));
    return m_series[size_t(viewIndex)].back().get();
}

JxGraphicView *JxGraphicContainer::GetView(int index) const
{
    if (index < 0 || index >= int(m_views.size()))
        return nullptr;
    return m_views[size_t(index)];
}

QList<GraphSeries *> JxGraphicContainer::GetSeriesList(int index) const
{
    QList<GraphSeries *> list;
    if (index < 0 || index >= int(m_views.size()))
        return list;
    for (const auto &series : m_series[size_t(index)])
        list.append(series.get());
    return list;
}

void JxGraphicContainer::ClearAll()
{
    // The views draw the series, so they go first.
    for (JxGraphicView *view : m_views)
        delete view;
    m_views.clear();
    for (SeriesList &list : m_series)
        list.clear();
}

bool JxGraphicContainer::Serialize(jXDataStream &stream, bool saving)
{
    return saving ? Write(stream) : Read(stream);
}

// The header goes first because Read takes its array sizes and index limits from it. Records are
// written as raw memory, so their layout in memory is also their layout in the file.
bool JxGraphicContainer::Write(jXDataStream &stream)
{
    stream << kSectionMark << kSectionVersion;

    SectionHeader header{m_iMainRow, m_iMainView, int32_t(m_views.size()), 0};
    for (size_t i = 0; i < m_views.size(); ++i)
        header.iSeriesCount += int32_t(m_series[i].size());
    stream << qint32(kTagHeader);
    stream.writeRawData(reinterpret_cast<const char *>(&header), int(sizeof header));

    stream << qint32(kTagViews);
    for (JxGraphicView *view : m_views) {
        GraphViewRecord record;
        view->FillStateRecord(record);
        stream.writeRawData(reinterpret_cast<const char *>(&record), int(sizeof record));
    }

    bool ok = true;
    for (size_t i = 0; i < m_views.size(); ++i) {
        for (size_t j = 0; j < m_series[i].size(); ++j) {
            GraphLineRecord line;
            m_views[i]->FillLineRecord(int(j), line);
            stream << qint32(kTagLine);
            stream.writeRawData(reinterpret_cast<const char *>(&line), int(sizeof line));
            stream << qint32(kTagSeries) << qint32(i);
            // The call stands left of && so that one failed series does not keep the later ones
            // from being written.
            ok = m_series[i][j]->StreamPoints(stream, true) && ok;
        }
    }
    stream << qint32(kTagEnd);
    return ok && stream.status() == jXDataStream::Ok;
}

int JxGraphicContainer::StagedSeries() const
{
    int n = 0;
    for (const SeriesList &list : m_staging)
        n += int(list.size());
    return n;
}

// Matters when a second header arrives after series were staged. With a series staged for view 3,
// a new header of three views is refused, since its indexes end at 2.
bool JxGraphicContainer::StagingFits(const SectionHeader &header) const
{
    for (int i = header.iViewCount; i < kMaxViews; ++i) {
        if (!m_staging[size_t(i)].empty())
            return false;
    }
    return StagedSeries() <= header.iSeriesCount;
}

// Destroying a staged series also removes its store file, so an abandoned read leaves none behind.
void JxGraphicContainer::ClearStaging()
{
    for (SeriesList &list : m_staging)
        list.clear();
    m_pHeader.reset();
    m_viewRecords.clear();
    m_fViewRecords = false;
    m_lineRecords.clear();
    m_iLineRecords = 0;
    m_fReadComplete = false;
}

bool JxGraphicContainer::Read(jXDataStream &stream)
{
    qint64 mark = 0, version = 0;
    stream >> mark >> version;
    // Cleared before the mark is checked, so that a refused section cannot leave an earlier read
    // for ApplyLoadedData to use.
    ClearStaging();
    if (stream.status() != jXDataStream::Ok || mark != kSectionMark || version != kSectionVersion)
        return false;
    // Whatever is refused leaves nothing behind for ApplyLoadedData.
    auto refuse = [this] {
        ClearStaging();
        return false;
    };

    while (!stream.atEnd()) {
        qint32 tag = 0;
        stream >> tag;
        if (stream.status() != jXDataStream::Ok)
            return refuse();
        if (tag == kTagEnd)
            break;
        switch (tag) {
        case kTagHeader: {
            SectionHeader header;
            if (stream.readRawData(reinterpret_cast<char *>(&header), int(sizeof header)) != int(sizeof header))
                return refuse();
            // At most eight views of eight series each; series already read must still fit.
            if (header.iViewCount < 0 || header.iViewCount > kMaxViews || header.iSeriesCount < 0
                || header.iSeriesCount > kMaxViews * kMaxSeriesPerView || !StagingFits(header))
                return refuse();
            m_pHeader = std::make_unique<SectionHeader>(header);
            m_viewRecords.assign(size_t(header.iViewCount), GraphViewRecord{});
            // A repeated header also voids the view and line records read so far; both must come
            // again after it.
            m_fViewRecords = false;
            m_lineRecords.assign(size_t(header.iSeriesCount), GraphLineRecord{});
            m_iLineRecords = 0;
            break;
        }
        case kTagViews: {
            if (!m_pHeader)
                return refuse();
            // At most 8 x 128 = 1,024 bytes, because the header's view count has been checked.
            const int bytes = m_pHeader->iViewCount * int(sizeof(GraphViewRecord));
            if (stream.readRawData(reinterpret_cast<char *>(m_viewRecords.data()), bytes) != bytes)
                return refuse();
            for (const GraphViewRecord &record : m_viewRecords) {
                if (record.iViewMode < 0 || record.iViewMode > 3)
                    return refuse();
            }
            m_fViewRecords = true;
            break;
        }
        case kTagSeries: {
            if (!m_pHeader)
                return refuse();
            // The total is limited as well as the count per view, because there is room for only
            // as many line records as the header announces series.
            qint32 index = -1;
            stream >> index;
            if (stream.status() != jXDataStream::Ok || index < 0 || index >= m_pHeader->iViewCount
                || m_staging[size_t(index)].size() >= size_t(kMaxSeriesPerView)
                || StagedSeries() >= m_pHeader->iSeriesCount)
                return refuse();
            std::unique_ptr<GraphSeries> series = GraphSeries::Create(QStringLiteral("TMP"));
            if (!series || !series->StreamPoints(stream, false))
                return refuse();
            m_staging[size_t(index)].push_back(std::move(series));
            break;
        }
        case kTagLine: {
            if (!m_pHeader || m_iLineRecords >= m_pHeader->iSeriesCount)
                return refuse();
            // Records fill the array in stream order, and the check above keeps the index inside
            // it. Write puts each line before its series, but only the order among the lines
            // counts here.
            GraphLineRecord &line = m_lineRecords[size_t(m_iLineRecords)];
            if (stream.readRawData(reinterpret_cast<char *>(&line), int(sizeof line)) != int(sizeof line))
                return refuse();
            ++m_iLineRecords;
            break;
        }
        default:
            break; // items of later versions carry no payload here
        }
    }
    m_fReadComplete = true;
    return true;
}

bool JxGraphicContainer::ApplyLoadedData()
{
    // Every staged series needs its line record.
    if (!m_fReadComplete || !m_pHeader || !m_fViewRecords || m_iLineRecords < StagedSeries())
        return false;
    // Every check lies before this call, so a refused load leaves the current chart alone. The two
    // main-view fields must be set before AddView runs, which picks the row from them.
    ClearAll();
    m_iMainRow = m_pHeader->iMainRow;
    m_iMainView = m_pHeader->iMainView;
    for (const GraphViewRecord &record : m_viewRecords)
        AddView(ReadLatin1Field(record.szYUnit, int(sizeof record.szYUnit)),
                ReadLatin1Field(record.szXUnit, int(sizeof record.szXUnit)));
    int firstLine = 0;
    for (size_t i = 0; i < m_views.size(); ++i) {
        // The series move over together with their store files, and no points are copied. Staging
        // holds null pointers until it is cleared below.
        for (auto &series : m_staging[i]) {
            m_views[i]->AttachSeries(series.get());
            m_series[i].push_back(std::move(series));
        }
        m_staging[i].clear();
        const int count = int(m_series[i].size());
        // Each view takes the next count records. Staged counts of 2, 0 and 1 give the offsets 0,
        // 2 and 2, and the comparison with StagedSeries() at the top keeps the last slice within
        // the records read.
        m_views[i]->RestoreState(m_viewRecords[i], m_lineRecords.data() + firstLine, count);
        firstLine += count;
    }
    // Staging is used up here, so a second call returns false until another section has been read.
    ClearStaging();
    return true;
}
