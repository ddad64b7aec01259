#pragma once
// A waveform view inside a real analyser test window, with the shipped plug-ins scanned and the
// decode rows registered: decode labels added as records, their handlers bound without a start
// and set to their decoder's defaults (a fresh handler would open the decoder's dialog).

#include "apps/mixscope/decode/DecodeRowsControl.h"
#include "apps/mixscope/waveform/tests/ViewFixture.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvSettingsFile.h"
#include "testing/EventLoopWait.h"
#include "testing/subwindow/TestSubWindow.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

// The report signal's third argument, for the signal spies.
Q_DECLARE_METATYPE(int *)

class DecodeRowsTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ScanShippedDecoders();
        if (HasFatalFailure())
            return;
        RegisterDecodeRows();
        qRegisterMetaType<QAbstractTableModel *>();
        qRegisterMetaType<int *>();
        qRegisterMetaType<LPCHINFO>("LPCHINFO");
    }
    void TearDown() override
    {
        if (m_view)
            DecodeRowsControl::Of(*m_view).onForceStopDecode();
        m_window.reset();
        SetWaveformDecodeRows({});
        ViewTest::TearDown();
    }

    // The view in a test analyser window at rate samples per second.
    void MakeDecodeView(qint64 rate, bool pa = false)
    {
        auto window = std::make_unique<TestSubWindow>(&m_host);
        window->sampleRate = rate;
        // The analyser windows name themselves so; the test window does not.
        window->setAccessibleName(QStringLiteral("VirtualSubWindow"));
        m_sub = window.get();
        m_window = std::move(window);
        m_view = new WaveformArea(pa, 16, 4, m_window.get());
        m_view->setGeometry(0, 0, 1200, 420);
        m_view->LayoutRegions(true);
        const int extra = m_view->WaveformRect().width() - kWidth;
        m_view->setGeometry(0, 0, 1200 - extra, 420);
        m_view->LayoutRegions(true);
        m_view->SetTimeDivIndex(18);
    }

    // Raw samples of unit bytes at rate into the view's capture: bit b of a sample becomes
    // channel map[b] (bits not in map dropped).
    void LoadRaw(const QByteArray &raw, int unit, uint64_t rate, const std::vector<int> &map)
    {
        const uint64_t m = 1000000000000ull / rate;
        const int64_t n = raw.size() / unit;
        uint16_t previous = 0;
        for (int64_t i = 0; i < n; ++i) {
            uint16_t v = 0;
            for (size_t b = 0; b < map.size(); ++b) {
                const int byte = int(b / 8);
                if (byte < unit && (uint8_t(raw[int(i * unit + byte)]) >> (b % 8)) & 1)
                    v = uint16_t(v | (1u << map[b]));
            }
            if (i == 0 || i == n - 1 || v != previous)
                Append(uint64_t(i) * m, v);
            previous = v;
        }
        Prepare();
    }

    // A decode label of the decoder with display name decoder, named name; its index.
    int AddDecodeLabel(const QString &decoder, const char *name, uint32_t flags = 0)
    {
        CHINFO r;
        r.iType = kLabelDecode;
        r.iDecodeIndex = GetDecodeIndexFromDecodeName(decoder);
        std::strncpy(r.szName, name, sizeof r.szName - 1);
        r.iHeight = 45;
        r.uiColor = 10;
        r.uiFlags = flags;
        const int32_t zero = 0;
        r.SetChannels(&zero, 1);
        EXPECT_TRUE(m_view->onAddLabel(&r));
        return m_view->LabelCount() - 1;
    }

    // Binds every decode label's handler without starting it and gives it its defaults.
    void BindDefaults()
    {
        DecodeRowsControl &c = DecodeRowsControl::Of(*m_view);
        c.m_fNoAutoDecode = true;
        m_view->RunDecode(-1);
        c.m_fNoAutoDecode = false;
        for (int i = 0; i < m_view->LabelCount(); ++i)
            if (LaDecodeHandler *h = m_view->DecodeHandler(i))
                h->DefaultSetting();
    }

    bool WaitDecodes(int ms = jx::test::kHangGuardMs)
    {
        return WaitUntil(
            [&] {
                for (int i = 0; i < m_view->LabelCount(); ++i)
                    if (LaDecodeHandler *h = m_view->DecodeHandler(i))
                        if (h->IsDecodeProcessing())
                            return false;
                return m_view->DecodeRunning() == 0;
            }, ms);
    }

    TestSubWindowHost m_host;
    TestSubWindow *m_sub = nullptr;
};
