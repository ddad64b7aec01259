#pragma once
// A waveform view inside a stand-in analyser window (a plain widget with the window's accessible
// name), laid out so that its waveform rectangle is exactly kWidth pixels wide: one division of
// 1 us is 100 pixels and one pixel 10 ns, so the tests compute pixels from times by hand.

#include "PaintRecorder.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/decode/tests/ShippedDecodersFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstring>
#include <memory>
#include <vector>

class ViewTest : public ShippedDecodersTest
{
protected:
    static constexpr int kWidth = 1000;
    static constexpr uint64_t kPsPerPixel = 10000; // 1 us per 100-pixel division

    void SetUp() override
    {
        ShippedDecodersTest::SetUp();
        useDocumentFolder();
    }

    // window: the analyser window to put the view in (a plain widget when null).
    void MakeView(int channels = 16, bool pa = false, int height = 420, QWidget *window = nullptr)
    {
        m_window.reset(window ? window : new QWidget);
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

    // Runs the view's data update and takes the scene and window a frame would draw.
    void Prepare()
    {
        m_view->GetCaptureLists()->PrepareForRead();
        m_view->onDataUpdate();
        m_scene = m_view->MakeScene();
        m_frame = m_view->MakeWindow();
    }

    // What draw(A, B) puts on each painter: A an image or a recorder, B a recorder with the
    // view's value font.
    template <typename Draw>
    PaintRecording Record(Draw draw, PaintRecording *onA = nullptr)
    {
        QImage image(m_view->size(), QImage::Format_ARGB32);
        PaintRecorder a(m_view->size()), b(m_view->size());
        {
            QPainter A, B(&b);
            if (onA)
                A.begin(&a);
            else
                A.begin(&image);
            B.setFont(m_scene.valueFont);
            draw(A, B);
        }
        if (onA)
            *onA = a.recording;
        return b.recording;
    }

    // Appends a label of the kind on the channels, 45 pixels high.
    void AddRowLabel(const char *name, int kind, std::vector<int32_t> channels, uint32_t valueType = 0,
                     int64_t voltDiv = 0)
    {
        CHINFO l;
        std::strncpy(l.szName, name, 31);
        l.iType = kind;
        l.SetChannels(channels.data(), int32_t(channels.size()));
        l.iHeight = 45;
        l.uiValueType = valueType;
        l.i64VoltDiv = voltDiv;
        ASSERT_TRUE(m_view->onAddLabel(&l));
    }

    // x of column k of the waveform rectangle.
    int X(int column) const { return m_view->WaveformRect().left() + column; }

    std::unique_ptr<QWidget> m_window;
    WaveformArea *m_view = nullptr;
    jx::waveform::WaveformScene m_scene;
    jx::waveform::WaveformWindow m_frame;
};
