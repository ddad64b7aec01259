#pragma once
// A waveform view inside a stand-in analyser window (a plain widget with the window's accessible
// name), laid out so that its waveform rectangle is exactly kWidth pixels wide: one division of
// 1 us is 100 pixels and one pixel 10 ns, so the tests compute pixels from times by hand.

#include "apps/mixscope/data/CaptureLists.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "core/settings/tests/ShellFolderFixture.h"

#include <QImage>
#include <QWidget>

#include <memory>

class ViewTest : public ShellFolderTest
{
protected:
    static constexpr int kWidth = 1000;
    static constexpr uint64_t kPsPerPixel = 10000; // 1 us per 100-pixel division

    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
    }

    void MakeView(int channels = 16, bool pa = false, int height = 420)
    {
        m_window = std::make_unique<QWidget>();
        m_window->setAccessibleName(QStringLiteral("VirtualSubWindow"));
        m_view = new WaveformArea(pa, channels, 4, m_window.get());
        m_view->setGeometry(0, 0, 1200, height);
        m_view->LayoutRegions(true);
        const int extra = m_view->WaveformRect().width() - kWidth;
        m_view->setGeometry(0, 0, 1200 - extra, height);
        m_view->LayoutRegions(true);
        m_view->SetTimeDivIndex(18); // 1 us
        m_window->resize(m_view->size());
    }

    // Time of pixel column k of the waveform rectangle (view starting at 0).
    static uint64_t T(int k) { return uint64_t(k) * kPsPerPixel; }

    void Append(uint64_t t, uint16_t v)
    {
        const uint8_t s[2] = {uint8_t(v), uint8_t(v >> 8)};
        m_view->GetCaptureLists()->AppendEntry(t, s);
    }

    QImage Grab(const QString &name)
    {
        const QPixmap picture = m_view->grab();
        SaveWidgetGrab(picture, name);
        return picture.toImage();
    }

    std::unique_ptr<QWidget> m_window;
    WaveformArea *m_view = nullptr;
};
