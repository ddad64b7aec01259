// The decode row of an I2C label over a real recording, zoomed in and out, its status states, and
// rows that their plug-ins draw (the test recorder, the I2S, PDM and SoundWire decoders' audio
// lanes).
#include "DecodeRowsFixture.h"

#include "apps/mixscope/decode/DecodeRowPainter.h"
#include "plugins/dec_i2s/tests/I2sBusGenerator.h"
#include "plugins/dec_pdm/tests/PdmGenerator.h"
#include "plugins/dec_pwm/tests/PwmSignal.h"
#include "plugins/dec_soundwire/tests/SoundWireBus.h"
#include "apps/mixscope/waveform/paint/TimeText.h"
#include "core/decode/tests/RecorderControl.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokSession.h"
#include "testing/EventLoopWait.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

using jx::decoderows::DrawDecodeRow;

QRgb Rgb(uint32_t colorRef)
{
    return qRgb(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

int TimeDivIndexOf(uint64_t ps)
{
    for (int i = 0; i < jx::waveform::kTimeDivCount; ++i)
        if (jx::waveform::TimeDivPs(i) == ps)
            return i;
    return -1;
}

class DecodeRowPainterTest : public DecodeRowsTest
{
protected:
    static constexpr int kRowTop = 40, kRowHeight = 40;

    // The EDID read of a monitor: SCL and SDA into channels 0 and 1, one I2C label decoded.
    void LoadRecording()
    {
        const QString file = SigrokDumpsFolder("i2c") + "/edid/samsung_syncmaster203b.sr";
        JX_REQUIRE_OR_SKIP(QFile::exists(file), "no recording at " << file.toStdString());
        SigrokSession session;
        QString error;
        ASSERT_TRUE(LoadSigrokSession(file, &session, &error)) << error.toStdString();
        std::vector<int> map(size_t(session.unitSize * 8), 15);
        map[size_t(session.Probe("scl"))] = 0;
        map[size_t(session.Probe("sda"))] = 1;
        MakeDecodeView(qint64(session.sampleRate));
        LoadRaw(session.samples, session.unitSize, session.sampleRate, map);
        m_label = AddDecodeLabel("I2C", "EDID");
        m_view->LabelTable()[m_label].iHeight = kRowHeight + 2;
        BindDefaults();
        m_view->RunDecode(-1);
        ASSERT_TRUE(WaitDecodes());
        m_handler = m_view->DecodeHandler(m_label);
        ASSERT_GT(m_handler->RecordCount(), 100u);
    }

    // The row over span ps per division from t0: A into image, B recorded.
    PaintRecording DrawRow(uint64_t perDiv, uint64_t t0, QImage *image, PaintRecording *onA = nullptr,
                           QImage *textImage = nullptr)
    {
        m_view->SetTimeDivIndex(TimeDivIndexOf(perDiv));
        m_view->SetDisplayStart(t0);
        m_scene = m_view->MakeScene();
        m_frame = m_view->MakeWindow();
        m_frame.start = t0;
        m_frame.span = m_view->GetDisplaySpan();
        *image = QImage(m_view->size(), QImage::Format_RGB32);
        image->fill(Qt::white);
        PaintRecorder a(m_view->size()), b(m_view->size());
        {
            QPainter A, B;
            if (textImage) {
                *textImage = QImage(m_view->size(), QImage::Format_RGB32);
                textImage->fill(Qt::black);
                B.begin(textImage);
            } else {
                B.begin(&b);
            }
            if (onA)
                A.begin(&a);
            else
                A.begin(image);
            B.setFont(m_scene.valueFont);
            DrawDecodeRow(A, B, m_scene, m_frame, m_view->LabelTable()[m_label], X(0), kRowTop, kWidth, kRowHeight,
                          m_label);
        }
        if (onA)
            *onA = a.recording;
        return b.recording;
    }

    // The texts of a row a plug-in draws itself, over span ps per division from 0, both painters
    // recorded: the plug-in's items are replayed in its own order, so its texts may land on
    // either; its curves go to painter A.
    QStringList DrawnRowTexts(uint64_t perDiv, QImage *image)
    {
        PaintRecording rowA;
        const PaintRecording rowB = DrawRow(perDiv, 0, image, &rowA);
        EXPECT_FALSE(rowA.paths.empty());
        QStringList texts;
        for (const PaintRecording *r : {static_cast<const PaintRecording *>(&rowA), &rowB})
            for (const PaintRecording::Text &t : r->texts)
                texts << t.text;
        return texts;
    }

    // The record (its first entry) in force at time t, and the first entry of the next one.
    std::pair<uint32_t, uint32_t> RecordAt(uint64_t t) const
    {
        const uint8_t *layout = m_handler->GetRecordFlags();
        uint32_t i = 0;
        for (;;) {
            const uint32_t next = i + std::max<uint32_t>(layout[i] & kRecordGroupMask, 1);
            if (next >= m_handler->RecordCount() || uint64_t(m_handler->GetTimestamp(next)) > t)
                return {i, next};
            i = next;
        }
    }

    uint64_t TimeOfX(double x) const
    {
        return m_frame.start + uint64_t((x - X(0)) * double(m_frame.span) / kWidth);
    }

    int m_label = 0;
    LaDecodeHandler *m_handler = nullptr;
};

TEST_F(DecodeRowPainterTest, BoxesCarryTheirRecordsFillAndText)
{
    LoadRecording();
    if (IsSkipped() || HasFatalFailure())
        return;
    const uint64_t first = uint64_t(m_handler->GetTimestamp(0));
    QImage image;
    const PaintRecording texts = DrawRow(100000000, first, &image); // 100 us/div, 1 us a pixel
    SaveWidgetGrab(QPixmap::fromImage(image), "decode_row_i2c_zoomed_in");
    const QFontMetrics fm(m_scene.valueFont);
    const int mid = kRowTop + kRowHeight / 2;
    int full = 0, shortened = 0;
    std::vector<QRgb> fills;
    for (const PaintRecording::Text &t : texts.TextsIn(QRectF(X(0), kRowTop, kWidth, kRowHeight))) {
        SCOPED_TRACE(t.text.toStdString());
        const int x = int(t.CentreX());
        const auto [i, next] = RecordAt(TimeOfX(x));
        LA_DECODE_DATA rec;
        ASSERT_TRUE(m_handler->GetDecodeData(i, &rec));
        EXPECT_EQ(image.pixel(x, mid), Rgb(rec.crFill));
        fills.push_back(Rgb(rec.crFill));
        const int width = int((m_handler->GetTimestamp(next) - m_handler->GetTimestamp(i)) / 1000000);
        if (t.text == rec.text) {
            ++full;
        } else {
            EXPECT_EQ(t.text, m_handler->GetDecodeData_Reduced(i));
            EXPECT_GT(fm.horizontalAdvance(rec.text), width - 2); // the full text did not fit
            ++shortened;
        }
    }
    EXPECT_GE(full + shortened, 8);
    EXPECT_GE(full, 1);
    std::sort(fills.begin(), fills.end());
    EXPECT_GE(std::unique(fills.begin(), fills.end()) - fills.begin(), 2) << "records of more than one kind";

    // The whole view, as the user sees it.
    m_view->LabelTable()[m_label].uiFlags &= ~kChFlagExpanded;
    const QImage grab = Grab("decode_row_i2c_view");
    EXPECT_FALSE(grab.isNull());
}

TEST_F(DecodeRowPainterTest, ZoomedOutRecordsMerge)
{
    LoadRecording();
    if (IsSkipped() || HasFatalFailure())
        return;
    const uint64_t perDiv = 2000000000ull; // 2 ms/div: 20 us a pixel, a byte about 4 pixels
    QImage image;
    DrawRow(perDiv, 0, &image);
    SaveWidgetGrab(QPixmap::fromImage(image), "decode_row_i2c_zoomed_out");
    PaintRecording onA;
    DrawRow(perDiv, 0, &image, &onA);
    const uint64_t end = m_view->GetCaptureLists()->TimeStamp(m_view->GetCaptureLists()->EntryCount() - 1);
    const uint64_t psPerPixel = m_frame.span / kWidth;
    const int columns = int(end / psPerPixel) + 1;
    ASSERT_LT(columns, kWidth);
    // Boxes (closed seven-point outlines) start at rising pixels: at most one a column, and
    // fewer boxes than records.
    std::vector<double> starts;
    for (const auto &path : onA.paths)
        if (path.size() == 7 && path.front() == path.back())
            starts.push_back(path.front().x());
    ASSERT_FALSE(starts.empty());
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
    EXPECT_EQ(std::adjacent_find(starts.begin(), starts.end()), starts.end());
    EXPECT_LE(int(starts.size()), columns);
    uint32_t records = 0;
    for (uint32_t i = 0; i < m_handler->RecordCount();
         i += std::max<uint32_t>(m_handler->GetRecordFlags()[i] & kRecordGroupMask, 1))
        ++records;
    EXPECT_LT(starts.size(), size_t(records) / 2);
    // The row's line runs across the capture and stops at its end.
    const int mid = kRowTop + kRowHeight / 2;
    DrawRow(perDiv, 0, &image);
    EXPECT_NE(image.pixel(X(columns - 2), mid), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(X(columns + 5), mid), qRgb(255, 255, 255));
}

TEST_F(DecodeRowPainterTest, StatusStatesInTheirColours)
{
    LoadRecording();
    if (IsSkipped() || HasFatalFailure())
        return;
    const QRgb yellow = qRgb(255, 255, 0);
    const struct {
        const char *state;
        std::function<void()> arrange;
        QRgb fill;
        QString text;
    } cases[] = {
        {"decoding", [&] { ASSERT_TRUE(m_handler->StartDecode()); }, qRgb(0, 138, 198), "Analyzing..."},
        {"suspended", [&] { m_view->LabelTable()[m_label].uiFlags |= kChFlagSuspendDecode; }, qRgb(112, 112, 112),
         "Decoder suspended by user"},
        {"no records", [&] { m_handler->ClearDecodeData(); }, qRgb(128, 0, 0), "Analysis Error!!"},
        {"no decoder", [&] { m_view->LabelTable()[m_label].iDecodeIndex = -1; }, qRgb(128, 0, 0), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        c.arrange();
        QImage image;
        const PaintRecording texts = DrawRow(100000000, 0, &image);
        SaveWidgetGrab(QPixmap::fromImage(image), QStringLiteral("decode_row_state_") + c.state);
        EXPECT_EQ(image.pixel(X(3), kRowTop + 3), c.fill);
        EXPECT_EQ(image.pixel(X(kWidth - 3), kRowTop + kRowHeight - 3), c.fill);
        const auto drawn = texts.TextsIn(QRectF(X(0), kRowTop, kWidth, kRowHeight));
        if (c.text.isEmpty()) {
            EXPECT_TRUE(drawn.empty());
        } else {
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0].text, c.text);
            EXPECT_NEAR(drawn[0].CentreX(), X(kWidth / 2), 2.0);
        }
        if (!c.text.isEmpty()) {
            // Drawn once more for the text's pixels: yellow.
            QImage textImage, again;
            DrawRow(100000000, 0, &again, nullptr, &textImage);
            bool lit = false;
            for (int y = kRowTop; y < kRowTop + kRowHeight && !lit; ++y)
                for (int x = X(0); x < X(kWidth) && !lit; ++x)
                    lit = textImage.pixel(x, y) == yellow;
            EXPECT_TRUE(lit);
        }
        if (m_handler->IsDecodeProcessing()) {
            ASSERT_TRUE(WaitDecodes());
        }
        m_view->LabelTable()[m_label].uiFlags &= ~kChFlagSuspendDecode;
    }
}

TEST_F(DecodeRowPainterTest, AShortCaptureShowsNoWaveform)
{
    MakeDecodeView(1000000);
    Append(0, 0);
    Append(T(10), 3);
    Append(T(20), 0);
    Prepare();
    m_label = AddDecodeLabel("I2C", "I2C1");
    BindDefaults();
    m_handler = m_view->DecodeHandler(m_label);
    QImage image;
    const PaintRecording texts = DrawRow(1000000, 0, &image);
    const auto drawn = texts.TextsIn(QRectF(X(0), kRowTop, kWidth, kRowHeight));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, QStringLiteral("No Waveform!!"));
    // The fill ends at the capture's end (20 pixels).
    EXPECT_EQ(image.pixel(X(10), kRowTop + 3), qRgb(128, 0, 0));
    EXPECT_EQ(image.pixel(X(25), kRowTop + 3), qRgb(255, 255, 255));
}

TEST_F(DecodeRowPainterTest, APluginThatDrawsDrawsItsRowAlone)
{
    MakeDecodeView(1000000);
    for (int k = 0; k < 40; ++k)
        Append(T(k * 20), uint16_t(k & 3));
    Prepare();
    m_label = AddDecodeLabel("I2C", "DRAW");
    const QString recorder = QStringLiteral(JX_DECODE_TEST_PLUGIN_DIR "/dec_test_recorder.so");
    RecorderControl control(recorder);
    control.Reset();
    auto *h = new LaDecodeHandler;
    m_view->SetDecodeHandler(m_label, h);
    QObject::connect(h, &LaDecodeHandler::sig_resultReady, h, [h](QObject *o, int n) { h->onThreadFinished(o, n); });
    h->SetDecodeData(m_view->GetCaptureLists(), nullptr, false, 1000000, 0, 0);
    h->SetDecodeName(recorder);
    h->DefaultSetting();
    h->Settings().dwFlags |= kCfgDrawsItself;
    ASSERT_TRUE(h->StartDecode());
    ASSERT_TRUE(WaitUntil([&] { return !h->IsDecodeProcessing(); }));
    ASSERT_TRUE(h->IsDecodeNeedDraw());
    m_handler = h;

    QImage image;
    PaintRecording rowA;
    const PaintRecording rowB = DrawRow(1000000, 0, &image, &rowA);
    EXPECT_TRUE(control.Log().contains("DrawItQ:"));
    // The same drawing straight from the handler: nothing else was drawn.
    PaintRecorder a(m_view->size()), b(m_view->size());
    {
        QPainter A(&a), B(&b);
        B.setFont(m_scene.valueFont);
        h->DrawPluginGraphics(&A, &B, &m_view->LabelTable()[m_label], X(0), kRowTop, kWidth, kRowHeight, 0,
                              m_frame.span);
    }
    ASSERT_FALSE(rowA.paths.empty());
    EXPECT_EQ(rowA.paths, a.recording.paths);
    ASSERT_EQ(rowB.texts.size(), b.recording.texts.size());
    for (size_t k = 0; k < rowB.texts.size(); ++k)
        EXPECT_EQ(rowB.texts[k].text, b.recording.texts[k].text);
    DrawRow(1000000, 0, &image);
    SaveWidgetGrab(QPixmap::fromImage(image), "decode_row_plugin_draws");
}

TEST_F(DecodeRowPainterTest, TheI2sPluginDrawsItsAudioRowThroughDrawItQ)
{
    // A 1 MHz capture of an I2S bus (SCK, WS, SD on channels 0-2), decoded by the shipped plug-in
    // with its waveform asked for: the row shows the plug-in's lanes and extreme texts.
    MakeDecodeView(1000000);
    std::vector<uint32_t> words;
    for (int k = 0; k < 40; ++k)
        words.push_back(uint32_t((k * 0x0F0F + 0x1000) & 0xFFFF));
    I2sBus::Signal signal = I2sBus::Alternating(I2sBus::kI2s, 16, 16, words);
    const I2sBus::Generated bus = I2sBus::Generate(signal);
    LoadRaw(bus.capture.ToRaw(1), 1, 1000000, {0, 1, 2});
    m_label = AddDecodeLabel("I2S", "AUDIO");
    m_view->LabelTable()[m_label].iHeight = kRowHeight + 2;
    BindDefaults();
    m_handler = m_view->DecodeHandler(m_label);
    ASSERT_NE(m_handler, nullptr);
    m_handler->Settings().wDecoderFlags |= 0x10;
    m_handler->Settings().dwFlags |= kCfgDrawsItself;
    m_view->RunDecode(-1);
    ASSERT_TRUE(WaitDecodes());
    ASSERT_GT(m_handler->RecordCount(), 30u);
    ASSERT_TRUE(m_handler->IsDecodeNeedDraw());

    QImage image;
    const QStringList texts = DrawnRowTexts(100000000, &image);
    EXPECT_TRUE(texts.filter(QRegularExpression("^Max: -?\\d+$")).size() >= 1) << texts.join('|').toStdString();
    DrawRow(100000000, 0, &image);
    SaveWidgetGrab(QPixmap::fromImage(image), "decode_row_i2s_audio");
}

TEST_F(DecodeRowPainterTest, ThePdmPluginDrawsItsAudioRowThroughDrawItQ)
{
    // A 1 MHz capture of a mono PDM stream (clock and data on channels 0 and 1), decoded by the
    // shipped plug-in with its waveform asked for: the row shows its band and extreme texts.
    MakeDecodeView(1000000);
    PdmGen::Signal signal;
    signal.left = PdmGen::SigmaDelta(16 * 60, 0.5, 1.0 / 240);
    const PdmGen::Generated pdm = PdmGen::Generate(signal);
    LoadRaw(pdm.capture.ToRaw(1), 1, 1000000, {0, 1});
    m_label = AddDecodeLabel("PDM", "AUDIO");
    m_view->LabelTable()[m_label].iHeight = kRowHeight + 2;
    BindDefaults();
    m_handler = m_view->DecodeHandler(m_label);
    ASSERT_NE(m_handler, nullptr);
    m_handler->Settings().wDecoderFlags |= 0x10;
    m_handler->Settings().dwFlags |= kCfgDrawsItself;
    m_view->RunDecode(-1);
    ASSERT_TRUE(WaitDecodes());
    ASSERT_GT(m_handler->RecordCount(), 900u);
    ASSERT_TRUE(m_handler->IsDecodeNeedDraw());

    QImage image;
    EXPECT_FALSE(DrawnRowTexts(100000000, &image).filter(QRegularExpression("^Max: ")).isEmpty());
    DrawRow(100000000, 0, &image);
    SaveWidgetGrab(QPixmap::fromImage(image), "decode_row_pdm_audio");
}

TEST_F(DecodeRowPainterTest, TheSoundWirePluginDrawsItsAudioViewThroughDrawItQ)
{
    // A 100 MS/s capture of a SoundWire bus (clock and data on channels 0 and 1) whose settings
    // port takes two 16-bit channels from column 1 of 48 x 2 frames, decoded by the shipped
    // plug-in in waveform mode: its sample files go to the host's data folder, and the row shows
    // the two lanes with their extreme texts.
    const uint64_t rate = 100000000;
    MakeDecodeView(rate);
    std::vector<int> bits;
    for (int k = 0; k < 60; ++k) {
        const uint32_t word = uint32_t(int(12000 * std::sin(k / 5.0 + (k % 2) * 1.2))) & 0xFFFF;
        for (int b = 15; b >= 0; --b)
            bits.push_back(int((word >> b) & 1));
    }
    SoundWireBus::Writer w(10, 3);
    w.SyncFrame(48, 2);
    size_t next = 0;
    for (int f = 0; f < 21; ++f)
        w.Frame(48, 2, SoundWireBus::ControlWord(),
                [&](int, int c) { return c == 1 && f >= 1 && next < bits.size() ? bits[next++] : 0; });
    LoadRaw(w.Finish().ToRaw(1), 1, rate, {0, 1});
    m_label = AddDecodeLabel("Soundwire", "SW");
    m_view->LabelTable()[m_label].iHeight = kRowHeight + 2;
    BindDefaults();
    m_handler = m_view->DecodeHandler(m_label);
    ASSERT_NE(m_handler, nullptr);
    _PLUGINCFG &cfg = m_handler->Settings();
    cfg.dwSettings[0] = 0x01002820 | 0x80;                  // payload data
    cfg.dwSettings[2] = 4800u | 5u << 16;                   // drawn port 5
    cfg.dwSettings[3] = 2u << 8 | 1u << 18;                 // device 2, waveform mode
    cfg.dwSettings[5] = 64u << 12 | 1u << 8 | 1u << 4;      // column 1, 64 slots a group
    cfg.dwSettings[6] = 16u << 24 | 0x03u << 16;            // channels 0 and 1 of 16 bits
    cfg.dwFlags |= kCfgDrawsItself;
    m_view->RunDecode(-1);
    ASSERT_TRUE(WaitDecodes());
    ASSERT_GE(m_handler->RecordCount(), 60u);
    ASSERT_TRUE(m_handler->IsDecodeNeedDraw());

    QImage image;
    const QStringList texts = DrawnRowTexts(100000000, &image);
    EXPECT_FALSE(texts.filter(QRegularExpression("^Max: -?\\d+\\(CH0\\)$")).isEmpty()) << texts.join('|').toStdString();
    DrawRow(100000000, 0, &image);
    SaveWidgetGrab(QPixmap::fromImage(image), "decode_row_soundwire_audio");
}

TEST_F(DecodeRowPainterTest, ThePwmPluginDrawsItsDutyCurveRowThroughDrawItQ)
{
    // A 1 MS/s capture of a 1 kHz PWM line whose duty climbs period by period, decoded by the
    // shipped plug-in with its curve row asked for: the row shows the duty curve and its scale.
    MakeDecodeView(1000000);
    PwmGen::Line line;
    for (int k = 0; k < 40; ++k)
        line.periods.push_back({1000, 100 + 20 * k});
    LoadRaw(PwmGen::Build({line}, 45000).ToRaw(1), 1, 1000000, {0});
    m_label = AddDecodeLabel("PWM", "PWM");
    m_view->LabelTable()[m_label].iHeight = kRowHeight + 2;
    BindDefaults();
    m_handler = m_view->DecodeHandler(m_label);
    ASSERT_NE(m_handler, nullptr);
    m_handler->Settings().dwSettings[0] |= 1u << 15; // the duty curve row
    m_handler->Settings().dwFlags |= kCfgDrawsItself;
    m_view->RunDecode(-1);
    ASSERT_TRUE(WaitDecodes());
    ASSERT_GT(m_handler->RecordCount(), 70u);
    ASSERT_TRUE(m_handler->IsDecodeNeedDraw());

    QImage image;
    EXPECT_TRUE(DrawnRowTexts(1000000000, &image).contains("100%"));
    DrawRow(1000000000, 0, &image);
    SaveWidgetGrab(QPixmap::fromImage(image), "decode_row_pwm_duty");
}

} // namespace
