#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <new>

WAVE_DATA DeepCopyWave(const WAVE_DATA &wave)
{
    WAVE_DATA copy = wave;
    for (WaveBuffer &buffer : copy.buffers) {
        if (!buffer)
            continue;
        try {
            buffer = std::make_shared<std::vector<uint8_t>>(*buffer);
        } catch (const std::bad_alloc &) {
            // The device then reads as one without data, as the views expect of a null entry.
            buffer = nullptr;
        }
    }
    return copy;
}

WfmSubWnd::WfmSubWnd(DsoDisplay *display, QWidget *parent)
    : QWidget(parent), m_display(display), m_screenFont(QStringLiteral("Arial"), 10)
{
    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("wfmCanvas"));
    // The renderer paints every pixel: no background fill before it.
    m_canvas->setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas->setMouseTracking(false);
    m_canvas->setMinimumSize(200, 150);
    m_canvas->installEventFilter(this);

    m_measPanel = new QWidget;
    m_measPanel->setObjectName(QStringLiteral("wfmMeasPanel"));
    m_measPanel->hide();

    m_drawRow = new QSplitter(Qt::Horizontal);
    m_drawRow->setObjectName(QStringLiteral("wfmDrawRow"));
    m_drawRow->addWidget(m_canvas);
    m_drawRow->addWidget(m_measPanel);
    m_drawRow->setStretchFactor(0, 1);
    m_drawRow->setChildrenCollapsible(false);

    m_reportTabs = new QTabWidget;
    m_reportTabs->setObjectName(QStringLiteral("wfmReportTabs"));
    m_reportTabs->hide();

    m_reportSplit = new QSplitter(Qt::Vertical);
    m_reportSplit->setObjectName(QStringLiteral("wfmReportSplit"));
    m_reportSplit->addWidget(m_drawRow);
    m_reportSplit->addWidget(m_reportTabs);
    m_reportSplit->setStretchFactor(0, 1);
    m_reportSplit->setChildrenCollapsible(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_reportSplit);
}

WfmSubWnd::~WfmSubWnd()
{
    // A paint event after this point must not reach the renderer through a half-destroyed window.
    if (m_canvas)
        m_canvas->removeEventFilter(this);
}

void WfmSubWnd::setEnvSource(EnvSource source)
{
    QMutexLocker guard(&m_stateMutex);
    m_env = std::move(source);
}

void WfmSubWnd::setDemo(bool demo)
{
    QMutexLocker guard(&m_stateMutex);
    m_demo = demo;
    for (CtrlPanelParam &settings : m_settings)
        markDemo(settings);
}

bool WfmSubWnd::isDemo() const
{
    QMutexLocker guard(&m_stateMutex);
    return m_demo;
}

void WfmSubWnd::setScreenFont(const QFont &font)
{
    QMutexLocker guard(&m_stateMutex);
    m_screenFont = font;
}

QFont WfmSubWnd::screenFont() const
{
    QMutexLocker guard(&m_stateMutex);
    return m_screenFont;
}

// Called with m_stateMutex held. The mark is not saved with the settings; a slot of a demo
// window always carries it, whatever was stored into it.
void WfmSubWnd::markDemo(CtrlPanelParam &settings) const
{
    if (m_demo)
        settings.SetDemo(true);
}

bool WfmSubWnd::setCtrlParam(const CtrlPanelParam &settings, int workMode)
{
    if (workMode < 0 || workMode >= kWorkModes)
        return false;
    QMutexLocker guard(&m_stateMutex);
    m_settings[size_t(workMode)] = settings;
    markDemo(m_settings[size_t(workMode)]);
    return true;
}

CtrlPanelParam WfmSubWnd::ctrlParam() const
{
    QMutexLocker guard(&m_stateMutex);
    return m_settings[size_t(m_workMode)];
}

CtrlPanelParam WfmSubWnd::ctrlParam(int workMode) const
{
    if (workMode < 0 || workMode >= kWorkModes)
        return CtrlPanelParam();
    QMutexLocker guard(&m_stateMutex);
    return m_settings[size_t(workMode)];
}

bool WfmSubWnd::setWorkMode(int workMode)
{
    if (workMode < 0 || workMode >= kWorkModes)
        return false;
    QMutexLocker guard(&m_stateMutex);
    m_workMode = workMode;
    return true;
}

int WfmSubWnd::workMode() const
{
    QMutexLocker guard(&m_stateMutex);
    return m_workMode;
}

namespace {

bool LockOrUnlock(WfmLock &lock, bool take)
{
    if (take) {
        lock.Lock();
        return true;
    }
    return lock.Unlock();
}

} // namespace

bool WfmSubWnd::lockData(bool lock) { return LockOrUnlock(m_dataLock, lock); }
bool WfmSubWnd::lockDecodeList(bool lock) { return LockOrUnlock(m_decodeLock, lock); }
bool WfmSubWnd::lockMathList(bool lock) { return LockOrUnlock(m_mathLock, lock); }
bool WfmSubWnd::lockFFTList(bool lock) { return LockOrUnlock(m_fftLock, lock); }

int WfmSubWnd::lockWaiters() const
{
    return m_dataLock.Waiting() + m_decodeLock.Waiting() + m_mathLock.Waiting() + m_fftLock.Waiting();
}

void WfmSubWnd::setWaveData(const WAVE_DATA &frame)
{
    // Copy outside the lock: a draw pass holding it is not kept waiting for the copy.
    WAVE_DATA copy = DeepCopyWave(frame);
    WfmLock::Holder hold(m_dataLock);
    m_wave = std::move(copy);
}

WAVE_DATA WfmSubWnd::waveData() const
{
    WfmLock::Holder hold(m_dataLock);
    return DeepCopyWave(m_wave);
}

bool WfmSubWnd::hasWaveData() const
{
    WfmLock::Holder hold(m_dataLock);
    return m_wave.dataPresent;
}

QList<dso::LaDecodeHandler *> WfmSubWnd::decodeHandlers() const { return CopyUnder(m_decodeLock, m_decoders); }

void WfmSubWnd::setDecodeHandlers(const QList<dso::LaDecodeHandler *> &handlers)
{
    StoreUnder(m_decodeLock, m_decoders, handlers);
}

QList<WAVE_CAL_DATA> WfmSubWnd::mathResults() const { return CopyUnder(m_mathLock, m_math); }

void WfmSubWnd::setMathResults(const QList<WAVE_CAL_DATA> &results) { StoreUnder(m_mathLock, m_math, results); }

QList<WAVE_CAL_DATA> WfmSubWnd::fftResults() const { return CopyUnder(m_fftLock, m_fft); }

void WfmSubWnd::setFFTResults(const QList<WAVE_CAL_DATA> &results) { StoreUnder(m_fftLock, m_fft, results); }

QList<REF_CH_INFO> WfmSubWnd::refChannels() const { return CopyUnder(m_dataLock, m_refs); }

void WfmSubWnd::setRefChannels(const QList<REF_CH_INFO> &refs)
{
    StoreUnder(m_dataLock, m_refs, refs);
    QMutexLocker guard(&m_stateMutex);
    m_paintRefs = refs;
}

QByteArray WfmSubWnd::measResult() const
{
    QMutexLocker guard(&m_measMutex);
    return m_measResult;
}

void WfmSubWnd::setMeasResult(const QByteArray &bytes)
{
    QMutexLocker guard(&m_measMutex);
    m_measResult = bytes;
}

EV_SETTINGS WfmSubWnd::evSettings() const
{
    QMutexLocker guard(&m_stateMutex);
    return m_evSettings;
}

void WfmSubWnd::setEvSettings(const EV_SETTINGS &settings)
{
    QMutexLocker guard(&m_stateMutex);
    m_evSettings = settings;
}

QList<PowerSeqItem> WfmSubWnd::powerSeqSettings() const
{
    QMutexLocker guard(&m_stateMutex);
    return m_powerSeq;
}

void WfmSubWnd::setPowerSeqSettings(const QList<PowerSeqItem> &items)
{
    QMutexLocker guard(&m_stateMutex);
    m_powerSeq = items;
}

void WfmSubWnd::setMeasPanelVisible(int show)
{
    const bool visible = show < 0 ? m_measPanel->isHidden() : show != 0;
    m_measPanel->setVisible(visible);
}

bool WfmSubWnd::isMeasPanelVisible() const { return !m_measPanel->isHidden(); }

void WfmSubWnd::setReportAreaVisible(bool show)
{
    m_reportTabs->setVisible(show);
    if (!show || m_reportTabs->count() == 0)
        return;
    int total = 0;
    for (int size : m_reportSplit->sizes())
        total += size;
    if (total <= 0)
        total = m_reportSplit->height();
    const int report = total / 5;
    m_reportSplit->setSizes({total - report, report});
}

bool WfmSubWnd::isReportAreaVisible() const { return !m_reportTabs->isHidden(); }

PAINT_SETTING WfmSubWnd::paintSetting(bool picture) const
{
    QSize size;
    {
        QMutexLocker guard(&m_stateMutex);
        size = m_canvasSize;
    }
    return paintSetting(size, picture);
}

PAINT_SETTING WfmSubWnd::paintSetting(const QSize &size, bool picture) const
{
    PAINT_SETTING s;
    EnvSource env;
    {
        QMutexLocker guard(&m_stateMutex);
        s.param = m_settings[size_t(m_workMode)];
        s.screenFont = m_screenFont;
        env = m_env;
    }
    s.imageFlags = kImageFlags;
    s.altImageSet = picture;
    s.showAcqTime = env ? env(kEnvShowAcqTime).toBool() : false;
    // The window's own layout code takes these over when it lands; until then the renderer's.
    if (m_display && size.isValid() && !size.isEmpty())
        m_display->RecalculateCtrlRect(&s, s.param, size, s.screenFont);
    return s;
}

QPixmap WfmSubWnd::GetPixmap(QSize size)
{
    if (!m_display)
        return QPixmap();
    if (!size.isValid() || size.isEmpty())
        size = m_canvas->size();
    // Copies first: no window lock is held while the renderer waits for its draw resource.
    WAVE_DATA wave = waveData();
    const QList<REF_CH_INFO> refs = refChannels();
    PAINT_SETTING s = paintSetting(size, true);
    return m_display->GetPixmap(size.width(), size.height(), &wave, refs, s);
}

int WfmSubWnd::analogChannelAt(QPoint point)
{
    if (!m_display)
        return -1;
    const PAINT_SETTING s = paintSetting(false);
    for (int pane = 0; pane < kPaintPanes; ++pane) {
        const QRect plot = s.Rect(pane, CtrlRect::kPlot);
        if (plot.isNull() || !plot.contains(point))
            continue;
        return m_display->AnalogChHitTest(point, plot, pane, false, kHitRadius);
    }
    return -1;
}

bool WfmSubWnd::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_canvas)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize: {
        QMutexLocker guard(&m_stateMutex);
        m_canvasSize = static_cast<QResizeEvent *>(event)->size();
        break;
    }
    case QEvent::Paint: {
        QPainter painter(m_canvas);
        if (m_display) {
            QList<REF_CH_INFO> refs;
            {
                QMutexLocker guard(&m_stateMutex);
                refs = m_paintRefs;
            }
            // The renderer asks its host for the settings: the active window's, through the
            // main window's callbacks.
            m_display->Paint(m_canvas->rect(), &painter, refs, nullptr);
        } else {
            painter.fillRect(m_canvas->rect(), Qt::black);
        }
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int channel = analogChannelAt(mouse->pos());
        if (channel >= 0)
            emit sig_AnalogChannelHit(channel);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
