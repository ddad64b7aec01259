/*
 * Builds a small but complete sub-window for tests, with a tool bar, a searchable table, a cursor
 * panel and status labels, and gives it two stream forms. The swap form holds the raw data, the
 * section form a text and the cursor panel's settings, and each starts with its own magic number.
 * SaveToStream and LoadFromStream must keep the same field order. Public counters and lists record
 * what was called.
 */
#include "testing/subwindow/TestSubWindow.h"

#include "common/stream/jXDataStream.h"
#include "apps/mixscope/logicanalyser/AdvSearchHandler.h"
#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"
#include "apps/mixscope/subwindow/SubWindowHost.h"
#include "testing/subwindow/RecordingToolBar.h"
#include "testing/subwindow/TextTableModel.h"

#include <QHeaderView>
#include <QThread>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstring>

TestSubWindow::TestSubWindow(SubWindowHost *host, QWidget *parent) : VirtualSubWindow(host, parent)
{
    resize(720, 300);
    auto *bar = addToolBar(QStringLiteral("Window tool bar"));
    m_pToolBar = new RecordingToolBar(bar);
    bar->addWidget(m_pToolBar);
    SetToolBars(m_pToolBar, bar);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    m_pReport = new TextTableModel(4, 3, this);
    const char *const cells[4][3] = {{"0", "START", "1A"}, {"1", "ADDR", "2B"}, {"2", "DATA", "3C"}, {"3", "STOP", ""}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            m_pReport->setCell(r, c, QString::fromLatin1(cells[r][c]));
    m_pReport->setHeader(0, QStringLiteral("No."));
    m_pReport->setHeader(1, QStringLiteral("Event"));
    m_pReport->setHeader(2, QStringLiteral("Data"));
    m_pSearch = new AdvSearchHandler(this);
    m_pSearchBar = m_pSearch->CreateSearchWidget(central);
    m_pSearch->SetSearchModel(m_pReport, true);
    layout->addWidget(m_pSearchBar);
    auto *view = new QTableView(central);
    view->setModel(m_pReport);
    view->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(view);
    m_pCursorPanel = new LaCursorMeas(central);
    m_pCursorPanel->onCursorUpdate(&cursors);
    layout->addWidget(m_pCursorPanel);
    setCentralWidget(central);

    auto *state = new QLabel(this);
    auto *info = new QLabel(this);
    statusBar()->addPermanentWidget(state);
    statusBar()->addPermanentWidget(info);
    SetStatusLabels(state, info);
    SetUntitled(1);
}

void TestSubWindow::ClearWaveform()
{
    // Also counts the release that a successful SaveToStream does through this method.
    ++clears;
    data.clear();
}

QString TestSubWindow::GetTitleText()
{
    // An unmodified window gets a space in place of the star, so the title keeps its length.
    return QStringLiteral("Test Window-%1%2").arg(GetFileName(), IsModified() ? QStringLiteral("*") : QStringLiteral(" "));
}

bool TestSubWindow::SaveToStream(jXDataStream *stream, bool fSwap, bool fRelease, int, int, char *errorText)
{
    if (fSwap) {
        *stream << kSwapMagic << data;
    } else {
        *stream << kSectionMagic << sectionText;
        m_pCursorPanel->WriteSettings(stream);
    }
    // failWrites is looked at only after the fields went to the stream, so a simulated failure
    // still leaves them there.
    const bool ok = !failWrites && stream->status() == jXDataStream::Ok;
    // The caller's buffer needs at least 26 bytes for this text and its end.
    if (!ok && errorText)
        std::strcpy(errorText, "test window: write failed");
    // The data is dropped only after a good write, so a failed save loses nothing.
    if (ok && fRelease)
        ClearWaveform();
    return ok;
}

// Writes the same magic and text as the section form of SaveToStream, but not the cursor panel's
// settings.
bool TestSubWindow::SaveSettings(jXDataStream *stream)
{
    *stream << kSectionMagic << sectionText;
    return !failWrites && stream->status() == jXDataStream::Ok;
}

bool TestSubWindow::LoadFromStream(jXDataStream *stream, bool fSwap)
{
    qint32 magic = 0;
    *stream >> magic;
    // A stream of the other form is refused before data or sectionText changes; swapLoads counts
    // the attempt even then.
    if (fSwap) {
        ++swapLoads;
        if (magic != kSwapMagic)
            return false;
        *stream >> data;
    } else {
        if (magic != kSectionMagic)
            return false;
        *stream >> sectionText;
        // Reading must happen here, in stream order, on whichever thread loads. When the apply
        // step is queued, the panel may still show its old values after this method returns, and
        // Qt drops the step if the panel is destroyed first.
        m_pCursorPanel->ReadSettings(stream);
        // The panel's widgets change on their own thread: a load that a worker runs (the logger
        // conversion's) hands that step over without waiting for it.
        if (QThread::currentThread() == thread())
            m_pCursorPanel->ApplyReadSettings();
        else
            QMetaObject::invokeMethod(m_pCursorPanel, [panel = m_pCursorPanel] { panel->ApplyReadSettings(); },
                                      Qt::QueuedConnection);
    }
    return stream->status() == jXDataStream::Ok;
}

std::atomic<int> *TestSubWindow::GetProgressPtr()
{
    // Without a main window the progress goes to the window's own counter, which is valid only as
    // long as this window lives.
    return MainWindow() ? MainWindow()->progressValue() : &m_iOwnProgress;
}

void TestSubWindow::OnDevicesReleased(const int *slotTable, int count)
{
    // Each call adds one entry: the slots 1, 0, 2 become "1,0,2", and a count of 0 adds an empty
    // string.
    QStringList table;
    for (int i = 0; i < count; ++i)
        table << QString::number(slotTable[i]);
    released << table.join(QLatin1Char(','));
}
