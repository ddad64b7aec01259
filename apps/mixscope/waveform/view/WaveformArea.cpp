/*
 * Implements the waveform view widget: it owns the label table, the capture lists and the child
 * controls, lays out the regions, paints them and forwards mouse, key, menu, file and capture
 * calls to helper members. A paint goes from paintEvent to DrawView, which asks m_gate whether it
 * may read the data, refreshes through onDataUpdate and hands the painters a WaveformScene and a
 * WaveformWindow filled from the members. Times and pixels are converted through m_rcWaveform, so
 * LayoutRegions must have run first. Free functions find the owning window by walking up the
 * parents.
 */
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "apps/mixscope/waveform/view/AddMenuCodes.h"
#include "apps/mixscope/services/system/AnalyserWindowDoor.h"
#include "apps/mixscope/waveform/files/WaveformFileStage.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSearch.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/waveform/paint/AnalogRows.h"
#include "apps/mixscope/waveform/paint/PaintPictures.h"
#include "apps/mixscope/waveform/paint/TimeText.h"
#include "apps/mixscope/waveform/paint/WaveformPainters.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "apps/mixscope/waveform/view/WaveformOwner.h"
#include "apps/mixscope/widgets/HintMsgWidget.h"
#include "common/pictures/CursorFile.h"
#include "common/pictures/Pictures.h"
#include "common/triggers/LaTrigRecord.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/decode/LaDecodeReport.h"
#include "core/format/DataValueFormat.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvSettingsFile.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGestureEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>

#include <algorithm>
#include <climits>
#include <cstring>

using namespace jx::waveform;

namespace {

// The tint applies while the mouse is not over the button; the first style is for the normal view,
// the second for fPAMode.
const char kButtonStyleLa[] = "QWidget:!hover{background-color:rgba(200, 229, 255, 100);}";
const char kButtonStylePa[] = "QWidget:!hover{background-color:rgba(203, 230, 230, 100);}";

// The source is a static inside the function, so it is made at its first use and does not depend
// on the start-up order of other files. The reference lets SetDecoderNamesSource replace it for
// all views at once.
WaveformArea::DecoderNamesSource &DecoderNames()
{
    static WaveformArea::DecoderNamesSource source;
    return source;
}

// A setting that does not convert to a number reads as 0 and so counts as off.
bool EnvFlag(int id)
{
    return EnvSettingValue(id).toInt() != 0;
}

} // namespace

int DefaultLabelHeight()
{
    // A stored height below 10 is treated like an unset one: 9 gives 45, 10 gives 10.
    const int h = EnvSettingValue(0).toInt();
    return h >= 10 ? h : 45;
}

// The search starts with the widget itself, so a sub-window passed in finds itself. A null widget,
// or one outside such a window, gives null. The const_cast lets const methods such as MakeScene
// ask for a window they may then call.
QWidget *FindOwnerSubWindow(const QWidget *widget)
{
    for (QWidget *w = const_cast<QWidget *>(widget); w; w = w->parentWidget())
        if (w->accessibleName() == QLatin1String("VirtualSubWindow"))
            return w;
    return nullptr;
}

// The window is found as a plain QWidget and then cast across to the interface. The result is null
// both when there is no sub-window and when the window does not implement WaveformOwner, so
// callers have to test it.
WaveformOwner *FindWaveformOwner(const QWidget *widget)
{
    return dynamic_cast<WaveformOwner *>(FindOwnerSubWindow(widget));
}

// Works like FindWaveformOwner for the other interface; a window may implement one and not the
// other, so a result from one says nothing about the other.
AnalyserWindowDoor *FindAnalyserWindowDoor(const QWidget *widget)
{
    return dynamic_cast<AnalyserWindowDoor *>(FindOwnerSubWindow(widget));
}

// The constructor builds the add menu from the names it gets at that time, so a source has to be
// set before the views that should offer its decoders. An empty function brings back DisplayNames.
void WaveformArea::SetDecoderNamesSource(DecoderNamesSource source)
{
    DecoderNames() = std::move(source);
}

QStringList WaveformArea::DecoderDisplayNames()
{
    // The first pair of brackets fetches the stored function, the second calls it.
    return DecoderNames() ? DecoderNames()() : DisplayNames();
}

// Order matters here. The decoder scan has to come before BuildAddMenu, which lists its results.
// The scroll bars, the label area and the buttons must exist before SetInfoColumns, because that
// lays out the view and LayoutRegions uses them without a null test. The two label arrays are
// plain allocations that the destructor frees; m_pChBackup holds three records for each label
// position.
WaveformArea::WaveformArea(bool fPAMode, int channelCount, int podCount, QWidget *parent)
    : QWidget(parent), m_pCaptureLists(std::make_unique<CaptureLists>()),
      m_pCaptureSummary(std::make_unique<CaptureSummary>()), m_fPAMode(fPAMode), m_pChInfo(new CHINFO[kMaxLabels]),
      m_pChBackup(new CHINFO[kMaxLabels][3]), m_iChannelCount(channelCount), m_iPodCount(podCount)
{
    // A window swapped in on the busy dialog's worker redraws there: its label and cursor news
    // then travel by queued signal to the tool bar and panels on the window's thread.
    static const bool queueable = [] {
        // The static initialiser runs once per process, however many views are made. Without the
        // registration Qt could not carry these pointer types through a queued connection.
        qRegisterMetaType<LPCHINFO>("LPCHINFO");
        qRegisterMetaType<LPCURSOR_INFO>("LPCURSOR_INFO");
        return true;
    }();
    Q_UNUSED(queueable)
    m_range.m_i64CaptureEnd = 67108864;
    // This span lasts until the first layout, which works it out again from the waveform width and
    // the time per division.
    m_range.m_i64DisplaySpan = 2000000000;
    m_pCaptureLists->UseRamLists();
    // Unused records keep a row height, so that the stripes go on below the last label.
    for (int i = 0; i < kMaxLabels; ++i)
        m_pChInfo[i].iHeight = DefaultLabelHeight();

    setObjectName(QStringLiteral("WaveformArea"));
    resize(314, 260);
    setWindowTitle(QStringLiteral("Form"));
    m_wdLabelArea = new QWidget(this);
    m_wdLabelArea->setObjectName(QStringLiteral("wdLabelArea"));
    m_wdLabelArea->setGeometry(11, 11, 161, 211);
    m_wdLabelArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_wdLabelArea->setFont(QFont(QStringLiteral("Arial"), 10));
    // Mouse events over the label area and its child labels go to this view instead, so its own
    // handlers select, move and resize labels from one set of coordinates. The horizontal bar and
    // the comment button are made transparent in the same way.
    m_wdLabelArea->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_wdHScrollBar = new QScrollBar(Qt::Horizontal, this);
    m_wdHScrollBar->setObjectName(QStringLiteral("wdHScrollBar"));
    m_wdHScrollBar->setGeometry(210, 240, 91, 20);
    m_wdHScrollBar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_wdVScrollBar = new QScrollBar(Qt::Vertical, this);
    m_wdVScrollBar->setObjectName(QStringLiteral("wdVScrollBar"));
    m_wdVScrollBar->setGeometry(280, 130, 20, 101);
    m_wdVScrollBar->setSingleStep(50);
    m_wdVScrollBar->setPageStep(250);
    // The normal view takes the keyboard focus by click or tab. In fPAMode the policy stays at the
    // widget's default, which takes no focus.
    if (!fPAMode)
        setFocusPolicy(Qt::StrongFocus);

    const char *style = fPAMode ? kButtonStylePa : kButtonStyleLa;
    auto button = [&](const QString &icon, const QString &tip) {
        auto *b = new QPushButton(this);
        b->setIcon(QIcon(icon));
        b->setToolTip(tip);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QString::fromLatin1(style));
        return b;
    };
    InitPictures();
    m_curUpDown = CursorFromFile(QStringLiteral("://Cursor//res//Cursor//curud.cur"), Qt::SizeVerCursor);
    m_pBtnZoomIn = button(QStringLiteral(":/icon/res/ZoomIn.png"), tr("Zoom In"));
    m_pBtnZoomOut = button(QStringLiteral(":/icon/res/ZoomOut.png"), tr("Zoom Out"));
    // Every view reads the decoders from the plug-in folder as it is made, so that the add menu
    // and the decode rows offer the plug-ins found now, in their scan order.
    {
        EnvSettingsFile cache;
        ScanAllDecodeDLL(cache);
    }
    // The stop and decode buttons are made in fPAMode, the add and delete buttons and the add menu
    // in the normal view. Code that touches one of them has to test the mode first, as
    // RetranslateUi and LayoutRegions do.
    if (fPAMode) {
        m_pBtnStopDecode = button(QStringLiteral(":/icon/res/BusStop.png"), tr("Stop Decoding"));
        m_pBtnDecode = button(QStringLiteral(":/icon/res/BusRefresh.png"), tr("Decode"));
    } else {
        m_pBtnAddLabel = button(QStringLiteral(":/icon/res/WZK_AddLabel.png"), QString());
        m_pBtnAddLabel->setObjectName(QStringLiteral("bnAddLabel"));
        m_pBtnDelLabel = button(QStringLiteral(":/icon/res/WZK_DelLabel.png"), QString());
        BuildAddMenu();
        connect(m_pBtnDelLabel, &QPushButton::clicked, this, &WaveformArea::onDeleteBnClicked);
    }
    m_pBtnComment = button(QStringLiteral(":/icon/res/AddCmt_Text.png"), tr("Comment"));
    m_pBtnComment->setIconSize(QSize(24, 24));
    m_pBtnComment->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_fontArial9 = QFont(QStringLiteral("Arial"), 9);
    m_fontArial7 = QFont(QStringLiteral("Arial"), 7);
    m_fontCourier8 = QFont(QStringLiteral("Courier"), 8);
    if (fPAMode)
        SetInfoColumns(true, false, false, false);
    else
        SetInfoColumns(EnvFlag(11), EnvFlag(12), EnvFlag(13), EnvFlag(14));

    LayoutRegions(true);
    connect(m_wdVScrollBar, &QScrollBar::valueChanged, this, &WaveformArea::onVScroll);
    // The horizontal bar is followed through its user signals and not through valueChanged, so a
    // setValue from code does not scroll the view again. The vertical bar is connected by
    // valueChanged above, and there a value set from code does reach onVScroll.
    connect(m_wdHScrollBar, &QScrollBar::sliderMoved, this, &WaveformArea::onHScrollBarDragged);
    connect(m_wdHScrollBar, &QScrollBar::actionTriggered, this, &WaveformArea::onHScrollBarAction);
    connect(m_pBtnZoomIn, &QPushButton::clicked, this, &WaveformArea::onZoomBtnClicked);
    connect(m_pBtnZoomOut, &QPushButton::clicked, this, &WaveformArea::onZoomBtnClicked);
    onReloadUserCommentMenu();
    m_wdHScrollBar->setEnabled(false);
    m_wdVScrollBar->setEnabled(false);
    // Without this grab Qt would not deliver the pinch as a QEvent::Gesture, and event() would
    // have nothing to pass to OnPinch.
    grabGesture(Qt::PinchGesture);
}

// The loop runs over the whole table and not just up to m_iLabelCount, so a widget or handler left
// beyond the last label is freed too. Pointers are set to null at once, so code reached later in
// the teardown finds no dangling ones. FreeAllComments goes through a helper member and therefore
// has to run in this body, while the members still exist.
WaveformArea::~WaveformArea()
{
    for (int i = 0; i < kMaxLabels; ++i) {
        delete m_pLabelWidget[i];
        m_pLabelWidget[i] = nullptr;
        delete m_pDecodeHandler[i];
        m_pDecodeHandler[i] = nullptr;
    }
    qDeleteAll(m_pStaleDecodeHandler);
    FreeAllComments();
    delete[] m_pChInfo;
    delete[] m_pChBackup;
}

void WaveformArea::BuildAddMenu()
{
    m_pMenuAdd = new QMenu(this);
    // Offers powers of two up to 64 that the device has channels for: 32 channels give 1, 2, 4, 8,
    // 16 and 32, while 20 channels stop at 16. The count itself is the action's data.
    for (int n = 1; n <= 64 && n <= m_iChannelCount; n *= 2)
        m_pMenuAdd->addAction(tr("Add Label") + tr(" x %1").arg(n))->setData(n);
    m_pMenuAdd->addAction(tr("Add Parallel Bus"))->setData(kAddMenuParallelBus);
    // With no decoder there is no submenu, and m_pMenuDecode is not set here; RetranslateUi tests
    // it for that reason.
    const QStringList names = DecoderDisplayNames();
    if (!names.isEmpty()) {
        m_pMenuDecode = m_pMenuAdd->addMenu(tr("Add Protocol Decode"));
        FillDecoderMenu(m_pMenuDecode, names, QVariant());
    }
    m_pMenuLabelSaveRecall = m_pMenuAdd->addMenu(tr("Label Save/Recall"));
    m_pMenuAdd->addAction(tr("Import from CSV"))->setData(kAddMenuImportCsv);
    m_pBtnAddLabel->setMenu(m_pMenuAdd);
    // A QMenu also emits triggered for actions of its submenus, so this one connection covers the
    // decoder and label-set entries. The slot tells them apart by their data.
    connect(m_pMenuAdd, &QMenu::triggered, this, &WaveformArea::onAddMenuSelected);
    onUpdateLabelSaveRecallList();
}

void WaveformArea::RetranslateUi()
{
    // A window being loaded learns its device's channels on the file job's worker thread; the
    // texts and the add menu's entries (objects of this view) are renewed on the view's thread.
    if (QThread::currentThread() != thread()) {
        // The caller returns before the texts have changed; the queued call runs when the view's
        // thread next handles its events. Qt drops it if the view is destroyed before that.
        QMetaObject::invokeMethod(this, &WaveformArea::RetranslateUi, Qt::QueuedConnection);
        return;
    }
    if (m_fPAMode) {
        m_pBtnStopDecode->setToolTip(tr("Stop Decoding"));
        m_pBtnDecode->setToolTip(tr("Decode"));
    } else {
        for (QAction *a : m_pMenuAdd->actions()) {
            bool isInt = false;
            const int code = a->data().toInt(&isInt);
            // A decoder name made of digits would convert to a number too, so the stored type is
            // tested as well. The submenus' own entries carry no data and are skipped here; their
            // titles are set after the loop.
            if (!isInt || a->data().type() != QVariant::Int)
                continue;
            // The import code has to be tested before the count. It is 1280, or 0x500, which has
            // no bit in 0xF000, so the last branch would take it for a label count and show " x
            // 1280". The parallel bus code 20480 is 0x5000 and would not pass that mask.
            if (code == kAddMenuImportCsv)
                a->setText(tr("Import from CSV"));
            else if (code == kAddMenuParallelBus)
                a->setText(tr("Add Parallel Bus"));
            else if ((code & 0xF000) == 0)
                a->setText(tr("Add Label") + tr(" x %1").arg(code));
        }
        if (m_pMenuDecode)
            m_pMenuDecode->setTitle(tr("Add Protocol Decode"));
        m_pMenuLabelSaveRecall->setTitle(tr("Label Save/Recall"));
        onUpdateLabelSaveRecallList();
    }
    // Building the comment menu again is what renews its texts, so the reload has to cope with
    // being called repeatedly.
    if (m_pMenuComment)
        onReloadUserCommentMenu();
    m_pBtnComment->setToolTip(tr("Comment"));
    m_pBtnZoomIn->setToolTip(tr("Zoom In"));
    m_pBtnZoomOut->setToolTip(tr("Zoom Out"));
}

void WaveformArea::SetInfoColumns(bool channel, bool value, bool trigger, bool activity)
{
    m_fShowColumn[kColumnChannel] = channel;
    m_fShowColumn[kColumnValue] = value;
    m_fShowColumn[kColumnTrigger] = trigger;
    m_fShowColumn[kColumnActivity] = activity;
    // The layout is forced because the window size has not changed, and an unforced call would
    // return without moving a column.
    LayoutRegions(true);
    update();
}

// ---- Layout --------------------------------------------------------------------------------

void WaveformArea::LayoutRegions(bool force)
{
    const QRect now(0, 0, width(), height());
    // paintEvent and resizeEvent call this unforced, so it costs nothing while the size stays the
    // same. A change that leaves the size alone, such as a column shown or a new column width,
    // needs force to take effect.
    if (!force && now == m_rcLayout)
        return;
    m_rcLayout = now;
    const int W = width(), H = height();
    // The bars keep the form's 20 pixels (the layout below gives them back the same size): the
    // cursor bar, the ruler's label band and the acquisition time are sized for that, and a
    // style's slimmer bar would leave the ruler's texts under the cursor bar.
    const int hs = m_wdHScrollBar->height(), vs = m_wdVScrollBar->width();
    // QRect built from two points includes both corners. With the bars at 20 pixels the cursor bar
    // covers rows 1 to 19 and the ruler 20 to 41, and the label area starts at row 41, sharing
    // that row with the ruler. At a height of 260 the label area ends at row 237.
    m_rcCursorBar = QRect(QPoint(1, 1), QPoint(W - 3, hs - 1));
    m_rcTimeRuler = QRect(QPoint(1, hs), QPoint(W - 3, 2 * hs + 1));
    const int y1 = 2 * hs + 1, y2 = H - 3 - hs;
    // The width is read back from the old rectangle, which is the place where a width chosen
    // earlier is kept. Clearing m_rcLabelArea or an m_rcColumn entry would lose it.
    m_rcLabelArea = QRect(QPoint(2, y1), QPoint(2 + m_rcLabelArea.width() - 1, y2));
    m_rcLabelGap = QRect(QPoint(m_rcLabelArea.right() + 1, y1), QPoint(m_rcLabelArea.right() + 8, y2));
    int gapX2 = m_rcLabelGap.right();
    for (int c = 0; c < kInfoColumnCount; ++c) {
        if (!m_fShowColumn[c])
            continue;
        // gapX2 is the right edge of what has been placed so far, and neighbours share that pixel
        // column. From 100, a column 40 wide covers 100 to 139 and its gap 139 to 146, so the next
        // one starts at 146. A hidden column is skipped with its rectangle untouched, so it comes
        // back with its old width.
        m_rcColumn[c] = QRect(QPoint(gapX2, y1), QPoint(gapX2 + m_rcColumn[c].width() - 1, y2));
        m_rcColumnGap[c] = QRect(QPoint(m_rcColumn[c].right(), y1), QPoint(m_rcColumn[c].right() + 7, y2));
        gapX2 = m_rcColumnGap[c].right();
    }
    // In a window too narrow for the columns the waveform shrinks to one pixel column instead of
    // getting a right edge left of its left one. Its width stays at least 1, and the conversions
    // divide by that width.
    const int wx2 = std::max(gapX2, W - 4 - vs);
    m_rcWaveform = QRect(QPoint(gapX2, y1), QPoint(wx2, y2));
    m_wdLabelArea->setGeometry(m_rcLabelArea);
    m_wdHScrollBar->setGeometry(QRect(QPoint(m_rcWaveform.left(), y2), QPoint(m_rcWaveform.right(), y2 + hs - 1)));
    m_wdVScrollBar->setGeometry(QRect(QPoint(m_rcWaveform.right(), y1), QPoint(m_rcWaveform.right() + vs - 1, y2)));
    const QRect h = m_wdHScrollBar->geometry();
    m_pBtnComment->setGeometry(m_wdVScrollBar->x() - 34, h.top() - 68, 26, 26);
    if (m_fPAMode) {
        m_pBtnStopDecode->setGeometry(m_wdVScrollBar->x() - 34, h.top() - 102, 26, 26);
        m_pBtnDecode->setGeometry(m_wdVScrollBar->x() - 34, h.top() - 136, 26, 26);
    }
    // The time per division stays as chosen; the span follows the width.
    m_range.m_i64DisplaySpan =
        std::max<uint64_t>(1, uint64_t(double(m_rcWaveform.width()) / m_iPixelsPerDiv * TimeDivPs(m_iTimeDivIndex)
                                       + 0.5));
    // The rows take their width from the label area and the corner buttons their place from both
    // areas, so these calls follow the rectangles. The signal comes last, once the span fits the
    // new width; a directly connected slot that forced a layout would call this method again.
    LayoutLabelRows();
    PlaceCornerButtons();
    emit sig_DisplayRangeChange();
}

void WaveformArea::PlaceCornerButtons()
{
    auto place = [](QPushButton *b, const QRect &r) {
        // A button already in place is left alone, so a repeated call causes no new repaint. It
        // also means that show() runs when the place changes, and not on each call.
        if (b && b->geometry() != r) {
            b->setGeometry(r);
            b->show();
        }
    };
    const int R = m_rcWaveform.right(), B = m_rcLabelArea.bottom(), L = m_rcLabelArea.right();
    // With both corners included the button is 26 pixels square, from R - 68 to R - 43. The
    // waveform and the label area end on the same row, so B serves both pairs of buttons.
    place(m_pBtnZoomOut, QRect(QPoint(R - 68, B - 34), QPoint(R - 43, B - 9)));
    place(m_pBtnZoomIn, QRect(QPoint(R - 34, B - 34), QPoint(R - 9, B - 9)));
    if (!m_fPAMode) {
        place(m_pBtnAddLabel, QRect(QPoint(L - 68, B - 34), QPoint(L - 43, B - 9)));
        place(m_pBtnDelLabel, QRect(QPoint(L - 34, B - 34), QPoint(L - 9, B - 9)));
    }
}

// One pixel of dividing line is added below each label: three labels of 45 give 138.
// LayoutLabelRows steps by the same height plus one, and the two have to stay in agreement for
// scrolling to fit the rows.
int WaveformArea::TotalLabelHeight() const
{
    int total = 0;
    for (int i = 0; i < m_iLabelCount; ++i)
        total += m_pChInfo[i].iHeight + 1;
    return total;
}

void WaveformArea::LayoutLabelRows()
{
    // The first row starts above the area by the scrolled amount. With a scroll of 50 and rows of
    // 45 the tops are -50, -4 and 42. y moves on for a label that has a widget.
    int y = -m_iLabelScroll;
    for (int i = 0; i < m_iLabelCount; ++i) {
        if (ChannelLabel *w = m_pLabelWidget[i]) {
            w->setGeometry(0, y, m_rcLabelArea.width(), m_pChInfo[i].iHeight);
            y += m_pChInfo[i].iHeight + 1;
        }
    }
}

void WaveformArea::SetTimeDivIndex(int index)
{
    m_iTimeDivIndex = std::clamp(index, 0, kTimeDivCount - 1);
    // The span is the number of divisions across the waveform times the picoseconds of one,
    // rounded to the nearest. With 800 pixels, 80 per division and 1000000 ps each it is 10000000
    // ps. The lower limit of 1 keeps later divisions by the span valid. The display start stays,
    // so the view grows or shrinks at its right end, and sig_DisplayRangeChange is left to the
    // caller.
    m_range.m_i64DisplaySpan =
        std::max<uint64_t>(1, uint64_t(double(m_rcWaveform.width()) / m_iPixelsPerDiv * TimeDivPs(m_iTimeDivIndex)
                                       + 0.5));
    m_range.m_fRangeChanged = true;
    update();
}

void WaveformArea::resizeEvent(QResizeEvent *)
{
    LayoutRegions(false);
}

// ---- Time and pixels -----------------------------------------------------------------------

uint64_t WaveformArea::TimeAtX(int x) const
{
    // Scales linearly over the waveform width. With the left edge at 100, a width of 500, and
    // start and span both 1000, x = 350 gives 1500 and x = 50 gives 900. A point left of the
    // waveform is held at 0, because a negative double cannot be turned into an unsigned time. A
    // point to the right is not limited to the capture.
    const int x1 = m_rcWaveform.left(), W = m_rcWaveform.width();
    const double span = double(m_range.m_i64DisplaySpan), start = double(m_range.m_i64DisplayStart);
    if (W == 0)
        return m_range.m_i64DisplayStart;
    if (x < x1)
        return uint64_t(std::max(0.0, start - double(x1 - x) / W * span));
    return uint64_t(start + double(x - x1) / W * span);
}

int WaveformArea::XAtTime(uint64_t t) const
{
    const int x1 = m_rcWaveform.left(), x2 = m_rcWaveform.right(), W = m_rcWaveform.width();
    const uint64_t span = m_range.m_i64DisplaySpan, start = m_range.m_i64DisplayStart;
    if (W == 0 || span == 0)
        return x1;
    // The times are unsigned, so the smaller is taken from the larger and the side is applied
    // afterwards; t - start would wrap to a huge number for a time before the view.
    const double d = double(t >= start ? t - start : start - t) / double(span) * W;
    const double x = t >= start ? x1 + d : x1 - d;
    // A time outside the view is held about two waveform widths beyond the edge, which keeps the
    // conversion to int in range. With edges at 100 and 599 the limits are -900 and 1599. A
    // clamped x no longer leads back to its time through TimeAtX.
    const double lo = 3.0 * x1 - 2.0 * x2 - 2, hi = 3.0 * x2 - 2.0 * x1 + 2;
    return int(std::clamp(x, lo, hi));
}

QString WaveformArea::ChannelText(int channel) const
{
    return ChannelNumberText(channel);
}

// Replaces the whole selection: a label not in the list is deselected. An empty list clears the
// highlights but leaves m_iSelectedLabel at its last value. The first entry is stored without a
// range test, so callers have to pass valid indexes, as ShowMarks does.
void WaveformArea::SelectLabels(QList<int> labels)
{
    for (int i = 0; i < m_iLabelCount; ++i)
        if (m_pLabelWidget[i]) {
            m_pLabelWidget[i]->m_fSelected = labels.contains(i);
            m_pLabelWidget[i]->update();
        }
    if (!labels.isEmpty())
        m_iSelectedLabel = labels.first();
}

// Drops indexes outside the table and repeats, but keeps the order, since SelectLabels makes the
// first one the selected label. With 8 labels, the marks 5, 2, 5, -1 become 5, 2. When none is
// left, the selection is cleared.
void WaveformArea::ShowMarks(const QList<int32_t> &labels)
{
    QList<int> shown;
    for (int32_t l : labels)
        if (l >= 0 && l < m_iLabelCount && !shown.contains(l))
            shown << l;
    SelectLabels(shown);
}

// ---- Painting ------------------------------------------------------------------------------

WaveformScene WaveformArea::MakeScene() const
{
    // The scene mostly borrows: it points at the lists, the label table and the cursors of this
    // view, and its callbacks capture this. It is meant for one drawing call and must not be kept
    // after the view or its labels have changed.
    WaveformScene s;
    s.lists = m_pCaptureLists.get();
    s.summary = m_pCaptureSummary.get();
    s.labels = m_pChInfo;
    s.labelCount = m_iLabelCount;
    s.labelTableSize = kMaxLabels;
    s.labelScroll = m_iLabelScroll;
    s.decodeHandler = [this](int k) { return DecodeHandler(k); };
    s.decodeChannels = [this](int k, int32_t *count) { return GetDecodeChannel(k, count); };
    s.decodeExpandable = [this](int k) {
        const LaDecodeHandler *h = DecodeHandler(k);
        return h && h->IsExpandable();
    };
    s.decodeInputName = [this](int k, int input) {
        LaDecodeHandler *h = DecodeHandler(k);
        return h ? h->GetDecodeChName(input) : QString();
    };
    // The row drawing and the bit period come from a registered table. Without a bit period
    // function the scene's callback stays unset, so a painter has to test it before calling. The
    // lambda keeps its own copy of the function instead of a reference to the local name.
    const WaveformDecodeRows &rows = GetWaveformDecodeRows();
    if (rows.bitPeriod)
        s.decodeBitPeriod = [this, period = rows.bitPeriod](int k) {
            LaDecodeHandler *h = DecodeHandler(k);
            return h ? period(*h) : 0.0;
        };
    s.drawDecodeRow = rows.drawDecodeRow;
    s.viewSize = size();
    s.cursorBar = m_rcCursorBar;
    s.timeRuler = m_rcTimeRuler;
    s.labelArea = m_rcLabelArea;
    s.labelGap = m_rcLabelGap;
    s.waveform = m_rcWaveform;
    for (int c = 0; c < kInfoColumnCount; ++c) {
        s.column[c] = m_rcColumn[c];
        s.columnGap[c] = m_rcColumnGap[c];
        s.showColumn[c] = m_fShowColumn[c];
    }
    s.hScrollHeight = m_wdHScrollBar->height();
    s.vScrollWidth = m_wdVScrollBar->width();
    s.timeDivIndex = m_iTimeDivIndex;
    s.pixelsPerDiv = m_iPixelsPerDiv;
    s.trigValid = m_timing.m_fTrigValid;
    s.trigTS = uint64_t(m_timing.m_i64TrigTS);
    s.captureTime = m_timing.m_i64CaptureTime;
    s.cursors = &m_CursorInfo;
    // The painters get an index inside the cursor table; a value outside it becomes the nearest
    // valid one.
    s.selectedCursor = std::clamp(m_iSelectedCursor, 0, kCursorCount - 1);
    s.gotoMarker = m_fGotoMarker;
    s.gotoMarkerTS = m_i64GotoMarkerTS;
    s.commentAddState = m_iCommentAddState;
    s.commentStart = m_ptCommentStart;
    s.commentEnd = m_ptCommentEnd;
    s.paMode = m_fPAMode;
    s.dataBusy = m_gate.IsBusy();
    s.enabled = isEnabled();
    s.podBMapping = m_fPodBMapping;
    s.capturePodBMapping = m_fCapturePodBMapping;
    s.podConnectL = m_i64PodConnectL;
    s.podConnectH = m_i64PodConnectH;
    s.fwDataL = m_i64FwDataL;
    s.fwDataH = m_i64FwDataH;
    s.chActOneL = m_i64ChActOneL;
    s.chActOneH = m_i64ChActOneH;
    s.chActZeroL = m_i64ChActZeroL;
    s.chActZeroH = m_i64ChActZeroH;
    s.mappedNames = m_pMappedChNames;
    s.mappedFirst = m_iMappedChFirst;
    s.dsoStack = m_fDsoStack;
    s.zuvAnalog = m_pZuvAnalog;
    // A missing table is reported with a count of 0, so a painter that goes by the count does not
    // follow a null pointer. hasAnalog and hasDsoAnalog below are derived from these corrected
    // counts.
    s.zuvAnalogCount = m_pZuvAnalog ? m_iZuvAnalogCount : 0;
    s.zuvEnvelope = m_pZuvEnvelope;
    s.dsoAnalog = m_pDsoAnalog;
    s.dsoAnalogCount = m_pDsoAnalog ? m_iDsoAnalogCount : 0;
    s.hasAnalog = s.zuvAnalogCount > 0;
    s.hasDsoAnalog = s.dsoAnalogCount > 0;
    s.zuvAnalogDelay = m_i64ZuvAnalogDelay;
    s.dsoStackDelay = m_i64DsoStackDelay;
    // The lists are read directly here, so this waits for dataBusy to be filled in above and is
    // left out while a writer may be changing them. Otherwise the scene keeps its own starting
    // value.
    if (s.lists && s.lists->EntryCount() > 0 && !s.dataBusy)
        s.firstEntryTS = s.lists->TimeStamp(0);
    // These are two separate questions: whether the view sits in a sub-window at all, and whether
    // that window implements WaveformOwner. The fields of the second stay at their defaults when
    // it does not.
    s.hasOwner = FindOwnerSubWindow(this) != nullptr;
    if (WaveformOwner *owner = FindWaveformOwner(this)) {
        s.ownerOffline = owner->IsOffline();
        s.trigRecord = owner->GetLaTrigRecord(&s.trigType);
        s.clockMode = owner->HasClockMode();
        s.miiName = owner->MiiProtocolName();
    }
    // The settings are read anew for each scene, so a changed option shows at the next paint
    // without being pushed to the view.
    s.displayType = EnvSettingValue(2).toInt();
    s.expandedColour = EnvFlag(3);
    s.cursorIntervals = EnvFlag(18);
    s.gridLines = EnvFlag(21);
    s.valueFont = QFont(QStringLiteral("Arial"), 9);
    s.arial9 = m_fontArial9;
    s.arial7 = m_fontArial7;
    s.courier8 = m_fontCourier8;
    s.cursorTags = CursorTagImage();
    return s;
}

WaveformWindow WaveformArea::MakeWindow() const
{
    WaveformWindow w;
    // The start is the one kept with the column index, not m_i64DisplayStart, so that times and
    // columns passed to the painters belong together.
    w.start = m_range.m_i64ColumnStart;
    w.span = std::max<uint64_t>(1, m_range.m_i64DisplaySpan);
    w.captureEnd = m_range.m_i64CaptureEnd;
    w.firstIndex = m_range.m_iFirstIndex;
    w.lastIndex = m_range.m_iLastIndex;
    // The index has one more entry than the waveform has pixel columns, so a width of 800 needs
    // 801. After a resize the old table can have the wrong length; it is then left out, as reading
    // it by the new width could run past its end.
    if (!m_range.m_piColumnIndex.empty() &&
        m_range.m_piColumnIndex.size() == size_t(m_rcWaveform.width()) + 1) {
        w.columns = m_range.m_piColumnIndex.data();
        w.columnCount = int(m_range.m_piColumnIndex.size());
    }
    const WaveformScene scene = MakeScene();
    // Both calls complete w from the scene and the range already stored in it, so they come after
    // the other fields.
    jx::waveform::SetZuvAnalogRange(scene, w, false);
    jx::waveform::SetDsoAnalogRange(scene, w);
    return w;
}

// The view keeps the pointers and neither copies nor frees the data. The caller has to keep the
// tables alive until it sets others, or null, here. A negative count is taken as 0.
void WaveformArea::SetAnalogData(const AnalogChannelData *zuv, int zuvCount, const AnalogEnvelopeLists *envelope,
                                 const AnalogChannelData *dso, int dsoCount)
{
    m_pZuvAnalog = zuv;
    m_iZuvAnalogCount = std::max(0, zuvCount);
    m_pZuvEnvelope = envelope;
    m_pDsoAnalog = dso;
    m_iDsoAnalogCount = std::max(0, dsoCount);
    update();
}

void WaveformArea::DrawView(QPainter &A, QPainter &B)
{
    // The drawing flag goes up before the busy flag is looked at; a writer does the reverse.
    const bool mayRead = m_gate.BeginDraw();
    // The refresh comes before MakeScene and MakeWindow, so that both see the range and column
    // index it leaves. When the gate refuses, the scene is still drawn, with dataBusy telling the
    // painters to keep off the data.
    if (mayRead)
        onDataUpdate();
    jx::waveform::DrawView(A, B, MakeScene(), MakeWindow());
    // The comments are drawn after the painters and on the overlay, so they lie over the traces.
    // The negative scroll moves them together with the label rows.
    DrawComments(&B, m_rcWaveform.x(), m_rcWaveform.y(), m_rcWaveform.width(), m_rcWaveform.height(),
                 m_range.m_i64DisplayStart, m_range.m_i64DisplayStart + m_range.m_i64DisplaySpan, -m_iLabelScroll);
    if (mayRead && m_fZoomAreaShown)
        DrawZoomAreaReadout(A, B);
    if (mayRead && underMouse())
        DrawHoverReadout(A, B, mapFromGlobal(QCursor::pos()));
    // EndDraw belongs to a BeginDraw that gave leave. A return added between the two would leave
    // the drawing flag up, and a writer waiting for the drawing to finish would not get on.
    if (mayRead)
        m_gate.EndDraw();
}

// Renders the view into m_pixWaveform, which paintEvent shows while the data are busy. It reads
// the data through the same gate as a normal paint, so it has to be taken before the busy flag
// goes up. The goto marker flag is put back at the end, so that a snapshot leaves it as it was.
void WaveformArea::RenderSnapshot()
{
    const bool marker = m_fGotoMarker;
    QImage back(size(), QImage::Format_ARGB32), over(size(), QImage::Format_ARGB32);
    back.fill(Qt::transparent);
    over.fill(Qt::transparent);
    {
        // The inner block ends both painters before their images are drawn into the pixmap.
        QPainter A(&back), B(&over);
        // In Source mode what B paints replaces the overlay's pixels instead of blending with
        // them, so a transparent fill can clear a part of it.
        B.setCompositionMode(QPainter::CompositionMode_Source);
        DrawView(A, B);
    }
    m_pixWaveform = QPixmap(size());
    m_pixWaveform.fill(Qt::transparent);
    QPainter p(&m_pixWaveform);
    p.drawImage(0, 0, back);
    p.drawImage(0, 0, over);
    m_fGotoMarker = marker;
}

void WaveformArea::paintEvent(QPaintEvent *)
{
    LayoutRegions(false);
    // The flag is read once, because another thread may change it; the choice of picture and the
    // message at the end then rest on the same answer.
    const bool busy = m_gate.IsBusy();
    // While busy, the last snapshot stands in for the live drawing as long as it has the window's
    // size. It is not stretched to another size; the message further down explains that case.
    if (busy && !m_pixWaveform.isNull() && m_pixWaveform.size() == size()) {
        QPainter p(this);
        p.drawPixmap(0, 0, m_pixWaveform);
        return;
    }
    QImage back(size(), QImage::Format_ARGB32), over(size(), QImage::Format_ARGB32);
    {
        QPainter A(&back), B(&over);
        B.setCompositionMode(QPainter::CompositionMode_Source);
        // A new QImage holds undefined pixels, so the overlay has to be cleared. This works
        // because Source mode is already set: in the usual blending mode a transparent fill would
        // change nothing.
        B.fillRect(over.rect(), QColor(0, 0, 0, 0));
        DrawView(A, B);
    }
    QPainter p(this);
    p.drawImage(0, 0, back);
    p.drawImage(0, 0, over);
    if (busy && !m_pixWaveform.isNull()) {
        const QString text = tr("Previous captured waveform display disabled due to windows size changed") + "!";
        p.setFont(QFont(QStringLiteral("Arial"), 12));
        const QFontMetrics fm(p.font());
        const int tw = fm.horizontalAdvance(text), th = fm.height();
        // The box is the text plus 10 pixels on both sides, centred on the waveform. For edges 200
        // and 999 and a text 400 wide it runs from 389 to 808. A text wider than the waveform
        // starts at the left edge instead of running over the labels.
        const int bx = std::max((m_rcWaveform.left() + m_rcWaveform.right()) / 2 - tw / 2 - 10, m_rcWaveform.left());
        const int by = m_rcWaveform.bottom() - m_wdHScrollBar->height() - th - 10;
        const QRect box(QPoint(bx, by), QPoint(bx + tw + 19, by + th - 1));
        p.fillRect(box, Qt::lightGray);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, text);
    }
}

bool WaveformArea::event(QEvent *e)
{
    if (e->type() == QEvent::Gesture) {
        auto *g = static_cast<QGestureEvent *>(e);
        // A gesture event without a pinch goes on to QWidget.
        if (g->gesture(Qt::PinchGesture)) {
            OnPinch(g);
            return true;
        }
    }
    if (e->type() == QEvent::Type(kDeferredDecodeEvent)) {
        // A deferred decode that arrives while the data are busy is used up without decoding and
        // is not posted again here, so whoever ends the busy state has to see to the decode.
        if (!m_gate.IsBusy()) {
            RunDecodeAll();
            update();
        }
        return true;
    }
    return QWidget::event(e);
}

// ---- Accessors -----------------------------------------------------------------------------

bool WaveformArea::HasDecodeHandlers() const
{
    return std::any_of(m_pDecodeHandler, m_pDecodeHandler + m_iLabelCount, [](LaDecodeHandler *h) { return h; });
}

void WaveformArea::RefreshDecodeReportTimeBase()
{
    for (int i = 0; i < m_iLabelCount; ++i)
        if (LaDecodeHandler *h = m_pDecodeHandler[i])
            if (LaDecodeReport *report = h->Report())
                report->SetTimestampBase(nullptr, 0);
}

// A label without a handler does not count as undecoded, so a table of plain signals gives false.
bool WaveformArea::HasUndecodedLabels() const
{
    // A handler without results is one not yet decoded.
    return std::any_of(m_pDecodeHandler, m_pDecodeHandler + m_iLabelCount,
                       [](LaDecodeHandler *h) { return h && !h->PreCheckDecodeData(); });
}

// Returns a new array that the caller has to release with delete[]. It ends with -1, hence the
// extra element: labels 1 and 3 selected give 1, 3, -1. With nothing selected it holds just the -1
// and is still not null.
int *WaveformArea::GetSelectedLabels() const
{
    int *list = new int[size_t(m_iLabelCount) + 1];
    int n = 0;
    for (int i = 0; i < m_iLabelCount; ++i)
        if (m_pLabelWidget[i] && m_pLabelWidget[i]->m_fSelected)
            list[n++] = i;
    list[n] = -1;
    return list;
}

// Without a handler the result is null and count is not written, so a caller has to set its
// variable beforehand, as GetLabelChannels does. The list is passed on from the handler without a
// copy.
const int32_t *WaveformArea::GetDecodeChannel(int i, int32_t *count) const
{
    LaDecodeHandler *h = DecodeHandler(i);
    if (!h)
        return nullptr;
    int32_t n = 0;
    const int32_t *list = h->GetDecodeChannel(&n);
    if (count)
        *count = n;
    return list;
}

// Centres the view on a shown cursor and ignores a hidden one or an index outside 0 to 25. With a
// span of 1000, a cursor at 5000 gives a start of 4500 and one at 300 gives 0. t is compared with
// h before the subtraction, as the unsigned difference would wrap.
void WaveformArea::GotoCursor(int pos)
{
    if (pos < 0 || pos > 25 || !m_CursorInfo.fShow[pos])
        return;
    const uint64_t t = uint64_t(m_CursorInfo.i64Position[pos]), h = m_range.m_i64DisplaySpan / 2;
    if (m_pCaptureLists->EntryCount() == 0 || t < h)
        m_range.m_i64DisplayStart = 0;
    else if (m_range.m_i64CaptureEnd < t + h)
        m_range.m_i64DisplayStart = m_range.m_i64CaptureEnd > h ? m_range.m_i64CaptureEnd - h : 0;
    else
        m_range.m_i64DisplayStart = t - h;
    update();
    emit sig_DisplayRangeChange();
}

// Bit 1 stands for the time per division and bit 2 for the display start, so 3 saves both. There
// is one slot for each, and a second save replaces the first.
bool WaveformArea::SaveViewState(int flags)
{
    if (flags & 1)
        m_iSavedTimeDivIndex = m_iTimeDivIndex;
    if (flags & 2)
        m_i64SavedDisplayStart = int64_t(m_range.m_i64DisplayStart);
    return true;
}

bool WaveformArea::RestoreViewState(int flags)
{
    // Both parts are tested before anything is changed, so a failed restore leaves the view as it
    // was. A negative value means that nothing was saved for that part. The saved values are kept,
    // so the same state can be restored again.
    if ((flags & 1) && m_iSavedTimeDivIndex < 0)
        return false;
    if ((flags & 2) && m_i64SavedDisplayStart < 0)
        return false;
    if (flags & 1) {
        const uint64_t oldSpan = m_range.m_i64DisplaySpan;
        m_iTimeDivIndex = m_iSavedTimeDivIndex;
        const uint64_t S =
            uint64_t(double(m_rcWaveform.width()) / m_iPixelsPerDiv * TimeDivPs(m_iTimeDivIndex) + 0.5);
        // The middle of the present view stays in the middle. With start 4000 and an old span of
        // 2000 the centre is 5000; a new span of 1000 then starts at 4500. A view longer than the
        // capture, or one whose centre is too near the beginning, starts at 0, which also keeps
        // the unsigned subtraction from wrapping.
        const uint64_t C = m_range.m_i64DisplayStart + oldSpan / 2;
        m_range.m_i64DisplaySpan = std::max<uint64_t>(1, S);
        m_range.m_i64DisplayStart =
            S > m_range.m_i64CaptureEnd || C < S / 2 ? 0 : std::min(C, m_range.m_i64CaptureEnd) - S / 2;
        m_range.m_fRangeChanged = true;
    }
    // This comes after the time per division, so that with both flags the saved start replaces the
    // one worked out from the centre.
    if (flags & 2)
        m_range.m_i64DisplayStart = uint64_t(m_i64SavedDisplayStart);
    update();
    emit sig_DisplayRangeChange();
    return true;
}

void WaveformArea::ApplyEnvSettings()
{
    const int height = EnvSettingValue(0).toInt();
    for (int i = 0; i < m_iLabelCount; ++i) {
        m_pChInfo[i].iHeight = height;
        if (ChannelLabel *w = m_pLabelWidget[i]) {
            // The label widget keeps its own copies of these facts, so they have to be written
            // again when the record or a setting changes. The label name is read as UTF-8, the
            // display name as Latin-1.
            w->m_fExpandable = IsLabelExpandable(i);
            w->m_fExpanded = m_pChInfo[i].uiFlags & kChFlagExpanded;
            w->m_iType = m_pChInfo[i].iType;
            w->SetTexts(QString::fromUtf8(m_pChInfo[i].szName), QString::fromLatin1(m_pChInfo[i].szDisplayName));
        }
    }
    LayoutLabelRows();
    update();
    PlaceCornerButtons();
}

void ShowHintMessage(QWidget *from, const QString &text)
{
    QWidget *main = from;
    // The main window is recognised by its accessible name; a widget outside it shows no hint. The
    // hint becomes a child of the main window, not of the caller, so it can outlast the widget
    // that asked for it.
    while (main && main->accessibleName() != QLatin1String("VKRMainWindow"))
        main = main->parentWidget();
    if (!main)
        return;
    auto *hint = new HintMsgWidget(main);
    hint->setTexts(text, QString(), QString(), QString());
    hint->moveCenterTo(main->rect().center());
    hint->setColors(Qt::black, Qt::lightGray);
    hint->show();
}

void WaveformArea::on_ShowMsgHint(QString strText)
{
    ShowHintMessage(this, strText);
}

// ---- The label table as the trigger dialogs read it ---------------------------------------

WaveformLabelTable::LabelView WaveformArea::GetLabel(int index) const
{
    // An index outside the table gives an empty view instead of an error, so callers can ask
    // without knowing the count.
    LabelView v;
    if (index < 0 || index >= m_iLabelCount)
        return v;
    v.name = QString::fromUtf8(m_pChInfo[index].szName);
    v.kind = m_pChInfo[index].iType;
    // The length is limited to the field, so a decoder name that fills it without a NUL is not
    // read beyond its end.
    v.decoderName = QString::fromLatin1(m_pChInfo[index].szDecodeName,
                                        int(qstrnlen(m_pChInfo[index].szDecodeName,
                                                     sizeof m_pChInfo[index].szDecodeName)));
    return v;
}

// count is written when a list is returned and keeps the caller's value otherwise. Unlike
// GetTriggerLabel this asks the decode handler alone, so a plain signal or group without a handler
// gives null.
const int32_t *WaveformArea::GetLabelChannels(int index, int32_t &count)
{
    int32_t n = 0;
    const int32_t *list = index >= 0 && index < m_iLabelCount ? GetDecodeChannel(index, &n) : nullptr;
    if (list)
        count = n;
    return list;
}

LaLabelSource::Label WaveformArea::GetTriggerLabel(int index) const
{
    // The channel list is not copied: it belongs to the label record or comes from the decode
    // handler, and must not be used after that label has been changed or deleted. The count is 0
    // whenever the list is null.
    LaLabelSource::Label l;
    if (index < 0 || index >= m_iLabelCount)
        return l;
    const CHINFO &info = m_pChInfo[index];
    l.name = QString::fromUtf8(info.szName);
    l.kind = info.iType;
    if (info.iType == kDecodeLabel) {
        // A decode label triggers on its decoder's inputs; none without a decoder.
        int32_t n = 0;
        l.channels = GetDecodeChannel(index, &n);
        l.channelCount = l.channels ? n : 0;
    } else {
        l.channels = info.piChannel;
        l.channelCount = info.piChannel ? info.iChCount : 0;
    }
    return l;
}

QString WaveformArea::GetChannelName(int channel) const
{
    // Mapped names are stored from the first mapped channel on: if that is 64, channel 66 takes
    // the name at index 2. IsMappedChannel has to vouch for both the name list and the range, as
    // neither is tested here.
    if (IsMappedChannel(channel))
        return m_pMappedChNames.at(channel - m_iMappedChFirst);
    return ChannelText(channel);
}

void WaveformArea::GetDecodeSetting(_PLUGINCFG *out, int index)
{
    // out is overwritten in full in both cases, so a label without a decoder gives a block of
    // zeros and not old contents. The pointer itself must not be null.
    LaDecodeHandler *h = index >= 0 && index < m_iLabelCount ? DecodeHandler(index) : nullptr;
    if (h)
        std::memcpy(static_cast<void *>(out), &h->Settings(), sizeof *out);
    else
        std::memset(static_cast<void *>(out), 0, sizeof *out);
}

// ---- Cursor search (WaveformCursorSearch) ------------------------------------------------------

void WaveformArea::onCursorMoveByEdge(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iChannel,
                                      int iEdgeCount, int iEdgeType)
{
    // The search slots hand their arguments to m_search unchanged, so a new parameter has to be
    // added in both places.
    m_search.onCursorMoveByEdge(iRefCursor, iCursor, iCursorCount, fMoveRight, iChannel, iEdgeCount, iEdgeType);
}

void WaveformArea::onCursorMoveByTime(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight,
                                      qulonglong i64Time_ps)
{
    m_search.onCursorMoveByTime(iRefCursor, iCursor, iCursorCount, fMoveRight, i64Time_ps);
}

void WaveformArea::onCursorMoveByValueMatch(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iLabel,
                                            qulonglong i64Value, qulonglong i64Mask)
{
    m_search.onCursorMoveByValueMatch(iRefCursor, iCursor, iCursorCount, fMoveRight, iLabel, i64Value, i64Mask);
}

void WaveformArea::onCursorMoveByTextMatch(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iLabel,
                                           QString strText)
{
    m_search.onCursorMoveByTextMatch(iRefCursor, iCursor, iCursorCount, fMoveRight, iLabel, strText);
}

void WaveformArea::onCursorMoveByPulseWidth(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iLabel,
                                            int iPulseType, int iCondition, qlonglong iT1_ps, qlonglong iT2_ps)
{
    m_search.onCursorMoveByPulseWidth(iRefCursor, iCursor, iCursorCount, fMoveRight, iLabel, iPulseType,
                                        iCondition, iT1_ps, iT2_ps);
}

void WaveformArea::onCursorMoveByPulseWidthNew(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight,
                                               int iLabel, int iPulseType, int iCondition, qlonglong iT1_ps,
                                               qlonglong iT2_ps)
{
    m_search.onCursorMoveByPulseWidthNew(iRefCursor, iCursor, iCursorCount, fMoveRight, iLabel, iPulseType,
                                           iCondition, iT1_ps, iT2_ps);
}

void WaveformArea::onMoveToAction(QAction *pAction)
{
    m_search.onMoveToAction(pAction);
}

// ---- WaveformZoomStrip ---------------------------------------------------------------------------

QList<int> WaveformArea::ZoomStripLabels(int selection) const { return m_zoomStrip.ZoomStripLabels(selection); }
int WaveformArea::GetZoomWindowHeight(int selection) const { return m_zoomStrip.GetZoomWindowHeight(selection); }
QPixmap WaveformArea::RenderZoomWindow(int selection, int W, int H)
{
    return m_zoomStrip.RenderZoomWindow(selection, W, H);
}
void WaveformArea::DrawZoomMask(QPainter *p, int W, int H) { m_zoomStrip.DrawZoomMask(p, W, H); }
int WaveformArea::ZoomCursorX(int c, int W) const { return m_zoomStrip.ZoomCursorX(c, W); }
void WaveformArea::DrawZoomCursors(QPainter *p, int W, int H) { m_zoomStrip.DrawZoomCursors(p, W, H); }
QPixmap WaveformArea::RenderOverlapPicture(const QList<int> &kinds, const QList<int> &indexes, int W, int H,
                                           uint64_t t0, uint64_t t1)
{
    return m_zoomStrip.RenderOverlapPicture(kinds, indexes, W, H, t0, t1);
}
// The picture comes in by value and goes back as the result, so a caller has to use the returned
// pixmap; the one it passed in is not drawn on.
QPixmap WaveformArea::DrawLabelInRange(int k, uint64_t t0, uint64_t t1, int W, int H, int y0, QPixmap picture)
{
    return m_zoomStrip.DrawLabelInRange(k, t0, t1, W, H, y0, picture);
}
QPixmap WaveformArea::DrawLabelWholeCapture(int k, uint64_t t0, uint64_t t1, int W, int H, int y0, QPixmap picture)
{
    return m_zoomStrip.DrawLabelWholeCapture(k, t0, t1, W, H, y0, picture);
}
void WaveformArea::ZoomWindowMouseEvent(QEvent *pEvent, int iZoomWidth)
{
    m_zoomStrip.ZoomWindowMouseEvent(pEvent, iZoomWidth);
}

// ---- WaveformReportPictures ----------------------------------------------------------------------

QImage WaveformArea::GetTimingPicture(ReportPictureRequest request) const
{
    return m_reportPictures.GetTimingPicture(request);
}
QImage WaveformArea::GetLevelPicture(ReportPictureRequest request) const
{
    return m_reportPictures.GetLevelPicture(request);
}
QImage WaveformArea::GetTwoAnalogPicture(ReportPictureRequest request) const
{
    return m_reportPictures.GetTwoAnalogPicture(request);
}
QImage WaveformArea::GetTwoChannelPicture(ReportPictureRequest request) const
{
    return m_reportPictures.GetTwoChannelPicture(request);
}
QImage WaveformArea::GetSampleCheckPicture(bool *pfFailed, int iUpper, int iLower, quint64 u64Instant,
                                           const QRect *pRect, bool fWholeCapture, int iUpperTextPos, int iLowerTextPos) const
{
    return m_reportPictures.GetSampleCheckPicture(pfFailed, iUpper, iLower, u64Instant, pRect, fWholeCapture,
                                                  iUpperTextPos, iLowerTextPos);
}
// This and the two scale box methods after it are called on the class and not on m_reportPictures,
// so they get nothing from this view but the arguments.
QImage WaveformArea::GetAnalogScaleBox(quint64 u64Span, double dbVoltDiv, double dbOffset, const QString &strName,
                                       bool fOmitTime)
{
    return WaveformReportPictures::GetAnalogScaleBox(u64Span, dbVoltDiv, dbOffset, strName, fOmitTime);
}
QImage WaveformArea::GetAnalogScaleBoxes(quint64 u64Span, const double *pdbVoltDiv, const double *pdbOffset,
                                         const QStringList &names, bool fOmitTime)
{
    return WaveformReportPictures::GetAnalogScaleBoxes(u64Span, pdbVoltDiv, pdbOffset, names, fOmitTime);
}
QImage WaveformArea::GetTimeScaleBoxes(quint64 u64Span, const QStringList &names, bool fOmitTime)
{
    return WaveformReportPictures::GetTimeScaleBoxes(u64Span, names, fOmitTime);
}
QImage WaveformArea::GetCompletePicture(const QList<int> &kinds, const QList<int> &indexes, int w, int h,
                                        quint64 start, quint64 end, quint64 mark) const
{
    return m_reportPictures.GetCompletePicture(kinds, indexes, w, h, start, end, mark);
}
// As with the zoom pictures, the row is drawn on the image passed by value, and the result has to
// be carried on to the next row.
QImage WaveformArea::DrawCompleteAnalogRow(int iLabel, quint64 t1, quint64 t2, int iTotalWidth, int iRowHeight, int y,
                                           QImage image) const
{
    return m_reportPictures.DrawCompleteAnalogRow(iLabel, t1, t2, iTotalWidth, iRowHeight, y, image);
}
QImage WaveformArea::DrawCompleteChannelRow(int iLabel, quint64 t1, quint64 t2, int iTotalWidth, int iRowHeight, int y,
                                            QImage image) const
{
    return m_reportPictures.DrawCompleteChannelRow(iLabel, t1, t2, iTotalWidth, iRowHeight, y, image);
}
QImage WaveformArea::GetOverlapPicture(const QList<int> &kinds, const QList<int> &indexes, int w, int h, quint64 start,
                                       quint64 end, quint64 mark) const
{
    return m_reportPictures.GetOverlapPicture(kinds, indexes, w, h, start, end, mark);
}
QImage WaveformArea::DrawOverlapTrace(int iLabel, quint64 t1, quint64 t2, int w, int h, int y, QImage image) const
{
    return m_reportPictures.DrawOverlapTrace(iLabel, t1, t2, w, h, y, image);
}

// ---- WaveformComments ----------------------------------------------------------------------------

int64_t WaveformArea::CommentTimeAtX(int x) const { return m_comments.CommentTimeAtX(x); }
int WaveformArea::CommentXAtTime(int64_t t) const { return m_comments.CommentXAtTime(t); }
void WaveformArea::CommentRepaint() { m_comments.CommentRepaint(); }
QWidget * WaveformArea::CommentParent() { return m_comments.CommentParent(); }
// viewStart and viewEnd are the display range, and yOffset is minus the label scroll in DrawView's
// call. The call is made even when the gate refused to give leave to read, so the comments must
// not depend on the capture lists.
void WaveformArea::DrawComments(QPainter *p, int x, int y, int w, int h, quint64 viewStart, quint64 viewEnd,
                                int yOffset)
{
    m_comments.DrawComments(p, x, y, w, h, viewStart, viewEnd, yOffset);
}
void WaveformArea::ConnectCommentBox(QWidget *box) { m_comments.ConnectCommentBox(box); }
void WaveformArea::RefreshCommentFonts() { m_comments.RefreshCommentFonts(); }
void WaveformArea::onCommentAdd() { m_comments.onCommentAdd(); }
void WaveformArea::onFinishAddComment() { m_comments.onFinishAddComment(); }
void WaveformArea::onFinishAddCommentText(LPCOMMENT_INFO pCmt, QRect rect, int iCmtIdx)
{
    m_comments.onFinishAddCommentText(pCmt, rect, iCmtIdx);
}
void WaveformArea::onFinishAddCommentPic(LPCOMMENT_INFO pCmt, QRect rect, int iCmtIdx)
{
    m_comments.onFinishAddCommentPic(pCmt, rect, iCmtIdx);
}
void WaveformArea::onReloadUserCommentMenu() { m_comments.onReloadUserCommentMenu(); }
void WaveformArea::onCreateCommentColorSelector(QMenu *pMenu, int iIndex)
{
    m_comments.onCreateCommentColorSelector(pMenu, iIndex);
}
void WaveformArea::onCommentColorChange(QAction *pAction) { m_comments.onCommentColorChange(pAction); }
void WaveformArea::onCommentShowHide() { m_comments.onCommentShowHide(); }
void WaveformArea::onCommentGoto() { m_comments.onCommentGoto(); }
void WaveformArea::onCommentDelete() { m_comments.onCommentDelete(); }
void WaveformArea::onDelUserComment(QWidget *pWidget) { m_comments.onDelUserComment(pWidget); }
void WaveformArea::onDelAllUserComment() { m_comments.onDelAllUserComment(); }
// The destructor calls this after the label widgets and decode handlers are gone, so freeing the
// comments must not rely on them.
void WaveformArea::FreeAllComments() { m_comments.FreeAllComments(); }

// ---- WaveformCursorMenu --------------------------------------------------------------------------

int WaveformArea::CursorX(int c) const { return m_cursorMenu.CursorX(c); }
int WaveformArea::HitTestCursor(const QPoint &p) const { return m_cursorMenu.HitTestCursor(p); }
void WaveformArea::MoveCursorTo(const QPoint &point, int i) { m_cursorMenu.MoveCursorTo(point, i); }
void WaveformArea::onAddNewCursor() { m_cursorMenu.onAddNewCursor(); }
void WaveformArea::onDelCursor(int iCursorIdx) { m_cursorMenu.onDelCursor(iCursorIdx); }
void WaveformArea::onTrigCursorPosChanged(qulonglong i64TrigPos, bool fTrigValid)
{
    m_cursorMenu.onTrigCursorPosChanged(i64TrigPos, fTrigValid);
}
void WaveformArea::ShowRightMenu(const QPoint &point, int type) { m_cursorMenu.ShowRightMenu(point, type); }
void WaveformArea::onRBtnMenuClicked(QAction *pAction) { m_cursorMenu.onRBtnMenuClicked(pAction); }
void WaveformArea::AddCopyOfSelectedLabels() { m_cursorMenu.AddCopyOfSelectedLabels(); }

// ---- WaveformHover -------------------------------------------------------------------------------

int WaveformArea::HitTestRow(int y, int *row, int *channel) const { return m_hover.HitTestRow(y, row, channel); }
// DrawView calls this between BeginDraw and EndDraw, which is what allows it to read the capture
// lists. Another caller would have to hold the gate in the same way.
void WaveformArea::DrawHoverReadout(QPainter &A, QPainter &B, const QPoint &p) { m_hover.DrawHoverReadout(A, B, p); }
QPoint WaveformArea::AnalogPoint(int row, int64_t t, double v) const { return m_hover.AnalogPoint(row, t, v); }
bool WaveformArea::ZoomAreaChannelMask(std::vector<uint8_t> &mask, int row, const QPoint &p, QString *name) const
{
    return m_hover.ZoomAreaChannelMask(mask, row, p, name);
}
// Runs under the gate like the hover readout and is drawn before it, so the hover readout ends up
// on top.
void WaveformArea::DrawZoomAreaReadout(QPainter &A, QPainter &B) { m_hover.DrawZoomAreaReadout(A, B); }

// ---- WaveformWheelKeys ---------------------------------------------------------------------------

uint64_t WaveformArea::FirstTimeStamp() const { return m_wheelKeys.FirstTimeStamp(); }
void WaveformArea::WheelAt(const QPoint &pos, int delta) { m_wheelKeys.WheelAt(pos, delta); }
void WaveformArea::wheelEvent(QWheelEvent *event) { m_wheelKeys.wheelEvent(event); }
// Both zoom buttons are connected to this one slot and the signal gives no direction, so the
// helper has to find out which button was pressed.
void WaveformArea::onZoomBtnClicked() { m_wheelKeys.onZoomBtnClicked(); }
void WaveformArea::OnPinch(QGestureEvent *event) { m_wheelKeys.OnPinch(event); }
void WaveformArea::BuildTimeDivMenu() { m_wheelKeys.BuildTimeDivMenu(); }
void WaveformArea::onTimeDivMenuClicked(QAction *pAction) { m_wheelKeys.onTimeDivMenuClicked(pAction); }
bool WaveformArea::SetTimeDiv(uint64_t ps) { return m_wheelKeys.SetTimeDiv(ps); }
void WaveformArea::ZoomToRange(uint64_t a, uint64_t b) { m_wheelKeys.ZoomToRange(a, b); }
void WaveformArea::GoToTime(uint64_t t, bool fCursor) { m_wheelKeys.GoToTime(t, fCursor); }
void WaveformArea::onSetCenterTimeStamp(qulonglong ui64TimeStamp) { m_wheelKeys.onSetCenterTimeStamp(ui64TimeStamp); }
void WaveformArea::PanStep(int dx) { m_wheelKeys.PanStep(dx); }
void WaveformArea::StartInertia() { m_wheelKeys.StartInertia(); }
void WaveformArea::StopInertia() { m_wheelKeys.StopInertia(); }
void WaveformArea::onNewtonTimer() { m_wheelKeys.onNewtonTimer(); }
void WaveformArea::UpdateScrollBars(bool keepEnabled) { m_wheelKeys.UpdateScrollBars(keepEnabled); }
void WaveformArea::onHScrollBarDragged(int iValue) { m_wheelKeys.onHScrollBarDragged(iValue); }
// Qt reports a tracked drag of the slider as an action as well as through sliderMoved, so one drag
// can reach both this slot and onHScrollBarDragged.
void WaveformArea::onHScrollBarAction(int iAction) { m_wheelKeys.onHScrollBarAction(iAction); }
void WaveformArea::onHScroll(int iValue) { m_wheelKeys.onHScroll(iValue); }
void WaveformArea::onVScroll(int iValue) { m_wheelKeys.onVScroll(iValue); }
void WaveformArea::ScrollLabelRows(int steps) { m_wheelKeys.ScrollLabelRows(steps); }
void WaveformArea::keyPressEvent(QKeyEvent *event) { m_wheelKeys.keyPressEvent(event); }

// ---- WaveformMouse -------------------------------------------------------------------------------

int WaveformArea::RowTop(int i) const { return m_mouse.RowTop(i); }
int WaveformArea::RowAtY(int y) const { return m_mouse.RowAtY(y); }
// Presses on the label area, the horizontal bar and the comment button arrive here too, in this
// view's coordinates, because those widgets let mouse events through.
void WaveformArea::mousePressEvent(QMouseEvent *event) { m_mouse.mousePressEvent(event); }
void WaveformArea::mouseReleaseEvent(QMouseEvent *event) { m_mouse.mouseReleaseEvent(event); }
void WaveformArea::mouseMoveEvent(QMouseEvent *event) { m_mouse.mouseMoveEvent(event); }
void WaveformArea::enterEvent(QEvent *event) { m_mouse.enterEvent(event); }
void WaveformArea::leaveEvent(QEvent *event) { m_mouse.leaveEvent(event); }
void WaveformArea::OnLeftPress(const QPoint &p, Qt::KeyboardModifiers mods) { m_mouse.OnLeftPress(p, mods); }
void WaveformArea::OnMouseMove(const QPoint &p) { m_mouse.OnMouseMove(p); }
void WaveformArea::ResizeColumn() { m_mouse.ResizeColumn(); }
void WaveformArea::onVScrollTimer() { m_mouse.onVScrollTimer(); }
void WaveformArea::EndDrags() { m_mouse.EndDrags(); }
void WaveformArea::OnLeftRelease(const QPoint &p, Qt::KeyboardModifiers mods) { m_mouse.OnLeftRelease(p, mods); }
void WaveformArea::MoveSelectedLabels(int position) { m_mouse.MoveSelectedLabels(position); }
int WaveformArea::HitTestAnalogOffset(const QPoint &point) const { return m_mouse.HitTestAnalogOffset(point); }
void WaveformArea::DragAnalogOffset(int label, const QPoint &point) { m_mouse.DragAnalogOffset(label, point); }
void WaveformArea::OnRightPress(const QPoint &p) { m_mouse.OnRightPress(p); }
void WaveformArea::OnRightRelease(const QPoint &p) { m_mouse.OnRightRelease(p); }
void WaveformArea::OpenTriggerSettings() { m_mouse.OpenTriggerSettings(); }
void WaveformArea::ApplyColumnSettings() { m_mouse.ApplyColumnSettings(); }

// ---- WaveformLabels ------------------------------------------------------------------------------

void WaveformArea::MakeLabelNameUnique(int i, int depth) { m_labels.MakeLabelNameUnique(i, depth); }
bool WaveformArea::onAddLabel(LPCHINFO lpChInfo, bool fTemp) { return m_labels.onAddLabel(lpChInfo, fTemp); }
// GetChannelName uses a true result as leave to index the mapped names, so this has to be false
// for a channel without an entry there.
bool WaveformArea::IsMappedChannel(int c) const { return m_labels.IsMappedChannel(c); }
bool WaveformArea::AddDefaultLabelRecord(CHINFO &record, bool fFocus)
{
    return m_labels.AddDefaultLabelRecord(record, fFocus);
}
bool WaveformArea::onAddDefaultLabel(bool fFocus) { return m_labels.onAddDefaultLabel(fFocus); }
bool WaveformArea::onAddDefaultParallelBus(bool fFocus) { return m_labels.onAddDefaultParallelBus(fFocus); }
bool WaveformArea::onAddDefaultProtocol(QString strDecodeDisplayName)
{
    return m_labels.onAddDefaultProtocol(strDecodeDisplayName);
}
void WaveformArea::ShowLabelSetting(LPCHINFO record, int count, LPCHINFO backup, bool apply)
{
    m_labels.ShowLabelSetting(record, count, backup, apply);
}
void WaveformArea::StepAnalogScale(int i, int steps) { m_labels.StepAnalogScale(i, steps); }
bool WaveformArea::onAddSpecifiedLabel(int iCh, QString strLabelName)
{
    return m_labels.onAddSpecifiedLabel(iCh, strLabelName);
}
bool WaveformArea::onAddLabels(QList<int> iaLACh, QList<int> iaZUVCh) { return m_labels.onAddLabels(iaLACh, iaZUVCh); }
bool WaveformArea::IsSameChInfo(const CHINFO &a, const CHINFO &b) const { return m_labels.IsSameChInfo(a, b); }
bool WaveformArea::IsLabelExpandable(int i) const { return m_labels.IsLabelExpandable(i); }
void WaveformArea::onLabelUpdate(LPCHINFO lpChInfo) { m_labels.onLabelUpdate(lpChInfo); }
void WaveformArea::onDelLabel(int iIndex, bool fTemp) { m_labels.onDelLabel(iIndex, fTemp); }
void WaveformArea::onDeleteBnClicked() { m_labels.onDeleteBnClicked(); }
bool WaveformArea::ConfirmLabelDeletion(const QString &text) { return m_labels.ConfirmLabelDeletion(text); }
void WaveformArea::onDelLabelOptionClicked(int iLabelDelOption) { m_labels.onDelLabelOptionClicked(iLabelDelOption); }
// Receives the entries of the add menu and of its submenus. The data decide: a text stands for a
// decoder, an integer for a code from AddMenuCodes.h or a number of labels to add.
void WaveformArea::onAddMenuSelected(QAction *pAction) { m_labels.onAddMenuSelected(pAction); }
void WaveformArea::NotifyLabelChange() { m_labels.NotifyLabelChange(); }
void WaveformArea::onUpdateChGlitchFilter(quint8 *pi8FilterOnOff, int iSize, int iValue)
{
    m_labels.onUpdateChGlitchFilter(pi8FilterOnOff, iSize, iValue);
}
void WaveformArea::UpdateGlitchMarks() { m_labels.UpdateGlitchMarks(); }
void WaveformArea::SetDeviceChannels(int channels, int pods, bool mixed)
{
    m_labels.SetDeviceChannels(channels, pods, mixed);
}

// ---- WaveformLabelCompose ------------------------------------------------------------------------

void WaveformArea::MergeSelectedLabels(int a) { m_labelCompose.MergeSelectedLabels(a); }
void WaveformArea::DecomposeBusLabel(int a) { m_labelCompose.DecomposeBusLabel(a); }
bool WaveformArea::onAddDefaultZUVLabel(bool fFocus) { return m_labelCompose.onAddDefaultZUVLabel(fFocus); }
void WaveformArea::onZuvChMaskUpdate(int iLAMask, int iMsMask, int iDevCnt, bool fDelUnused, QStringList iaAnalogChName)
{
    m_labelCompose.onZuvChMaskUpdate(iLAMask, iMsMask, iDevCnt, fDelUnused, iaAnalogChName);
}
void WaveformArea::onDsoStackInfoUpdate(QString strSN, int iDsoChNum)
{
    m_labelCompose.onDsoStackInfoUpdate(strSN, iDsoChNum);
}
void WaveformArea::on_ResetDsoPhase() { m_labelCompose.on_ResetDsoPhase(); }
void WaveformArea::onZd5tDsoChCfgUpdate(const LP4W_DSO_CH_CFG *pZd5tDsoChCfg)
{
    m_labelCompose.onZd5tDsoChCfgUpdate(pZd5tDsoChCfg);
}
void WaveformArea::onUpdateMappingPort(bool fMapping, QStringList strName, int iChMapBegin)
{
    m_labelCompose.onUpdateMappingPort(fMapping, strName, iChMapBegin);
}
void WaveformArea::onUpdatePodBMapping(bool fPodBMapping, bool fLoadFile)
{
    m_labelCompose.onUpdatePodBMapping(fPodBMapping, fLoadFile);
}

// ---- WaveformLabelSets ---------------------------------------------------------------------------

void WaveformArea::onUpdateLabelSaveRecallList() { m_labelSets.onUpdateLabelSaveRecallList(); }
int WaveformArea::LabelSaveRecallDialog(int iLabelDialogType)
{
    return m_labelSets.LabelSaveRecallDialog(iLabelDialogType);
}
void WaveformArea::onLabelBtnSaveClicked() { m_labelSets.onLabelBtnSaveClicked(); }
void WaveformArea::onLabelBtnOverwriteClicked() { m_labelSets.onLabelBtnOverwriteClicked(); }
void WaveformArea::onLabelBtnClearAllClicked() { m_labelSets.onLabelBtnClearAllClicked(); }
void WaveformArea::onCloseLabelSaveRecallDialog() { m_labelSets.onCloseLabelSaveRecallDialog(); }
void WaveformArea::DeleteAllLabels() { m_labelSets.DeleteAllLabels(); }
void WaveformArea::RecallLabelSet(const QString &name) { m_labelSets.RecallLabelSet(name); }

// ---- WaveformCsvImport ---------------------------------------------------------------------------

void WaveformArea::onLableBtnImportFromCSVClicked() { m_csvImport.onLableBtnImportFromCSVClicked(); }
void WaveformArea::onLableBtnImportFromCSVCheck() { m_csvImport.onLableBtnImportFromCSVCheck(); }

// ---- WaveformSectionFiles ------------------------------------------------------------------------

void WaveformArea::WaitDrawingForFile() { m_sectionFiles.WaitDrawingForFile(); }
void WaveformArea::SetFileCaptureWidth(int32_t bytes, int64_t n) { m_sectionFiles.SetFileCaptureWidth(bytes, n); }
// Static like the scale boxes: the lookup goes by the name alone and needs no view.
int WaveformArea::GetDecodeIndex(const QString &strDecodeName)
{
    return WaveformSectionFiles::GetDecodeIndex(strDecodeName);
}
bool WaveformArea::onSaveLAW(jXDataStream *pDataStream, bool fSettingOnly, std::atomic<int> *pFileProgress,
                             qulonglong i64StartTS, qulonglong i64EndTS, int iSWFliterSize, bool *pfForceStop)
{
    return m_sectionFiles.onSaveLAW(pDataStream, fSettingOnly, pFileProgress, i64StartTS, i64EndTS, iSWFliterSize,
                                    pfForceStop);
}
bool WaveformArea::onCvtSaveLAW(jXDataStream *pDataStream, uint i32FWID, bool fMappingMode,
                                std::atomic<int> *piProgress)
{
    return m_sectionFiles.onCvtSaveLAW(pDataStream, i32FWID, fMappingMode, piProgress);
}
bool WaveformArea::onLoadLAW(jXDataStream *pDataStream, std::atomic<int> *pFileLoadProgress, bool *pfForceStop)
{
    return m_sectionFiles.onLoadLAW(pDataStream, pFileLoadProgress, pfForceStop);
}
void WaveformArea::ApplyLoadedSection(jx::section::ViewSection &section, bool fFile)
{
    m_sectionFiles.ApplyLoadedSection(section, fFile);
}
void WaveformArea::ApplyFileStage() { m_sectionFiles.ApplyFileStage(); }

// ---- WaveformSwapData ----------------------------------------------------------------------------

bool WaveformArea::SaveRawData(jXDataStream *pStream, bool fRelease, std::atomic<int> *piProgress, bool fFromSWFilter)
{
    return m_swapData.SaveRawData(pStream, fRelease, piProgress, fFromSWFilter);
}
bool WaveformArea::LoadRawData(jXDataStream *pStream, std::atomic<int> *piProgress)
{
    return m_swapData.LoadRawData(pStream, piProgress);
}
bool WaveformArea::GetAnalogSaveRange(qint64 i64Start, qint64 i64End, qint64 *pi64First, qint64 *pi64Last) const
{
    return m_swapData.GetAnalogSaveRange(i64Start, i64End, pi64First, pi64Last);
}
QStringList WaveformArea::GetDecodeChannelNames(int iLabel) const { return m_swapData.GetDecodeChannelNames(iLabel); }

// ---- WaveformForeignSettings ---------------------------------------------------------------------

bool WaveformArea::onLoadForeignLAW(const WaveFileLoader *pWaveFileLoader)
{
    return m_foreignSettings.onLoadForeignLAW(pWaveFileLoader);
}

// ---- WaveformAnalogExport ------------------------------------------------------------------------

void WaveformArea::GetAnalogChannelLists(QList<int> *pOwn, QList<int> *pStacked) const
{
    m_analogExport.GetAnalogChannelLists(pOwn, pStacked);
}
bool WaveformArea::onSaveAnalog(const jx::files::SaveAnalogSetting &cSetting, std::atomic<int> *pFileLoadProgress,
                                const bool *pfForceStop)
{
    return m_analogExport.onSaveAnalog(cSetting, pFileLoadProgress, pfForceStop);
}

// ---- WaveformCaptureControl ----------------------------------------------------------------------

void WaveformArea::SelectSampleStorage(bool mapped) { m_captureControl.SelectSampleStorage(mapped); }
// Runs in each paint that may read the data, before the scene is built and with the drawing flag
// up. It must therefore not wait for the drawing to end, as it would be waiting for itself.
void WaveformArea::onDataUpdate() { m_captureControl.onDataUpdate(); }
void WaveformArea::onStartCapture() { m_captureControl.onStartCapture(); }
void WaveformArea::onStopCapture() { m_captureControl.onStopCapture(); }
void WaveformArea::onStopCaptureEx(bool fRunDecode) { m_captureControl.onStopCaptureEx(fRunDecode); }
// The deferred decode event calls this after finding the gate free; it makes no such test here, so
// other callers have to know that the data are not being written.
void WaveformArea::RunDecodeAll() { m_captureControl.RunDecodeAll(); }
void WaveformArea::RunDecode(int label) { m_captureControl.RunDecode(label); }
void WaveformArea::onbnProtocolSettingClicked() { m_captureControl.onbnProtocolSettingClicked(); }
// A handler placed in m_pDecodeHandler belongs to the view, whose destructor deletes that table
// and the m_pStaleDecodeHandler list. It has to be made with new and must not stand in both, or it
// would be deleted twice.
void WaveformArea::SetDecodeHandler(int i, LaDecodeHandler *handler) { m_captureControl.SetDecodeHandler(i, handler); }
void WaveformArea::onClearWaveform() { m_captureControl.onClearWaveform(); }
void WaveformArea::onClearWaveformEx() { m_captureControl.onClearWaveformEx(); }
void WaveformArea::WaitDataIdle() { m_captureControl.WaitDataIdle(); }
void WaveformArea::ClearBusy() { m_captureControl.ClearBusy(); }
void WaveformArea::onUpdateCaptureTime(qulonglong i64CaptureTime)
{
    m_captureControl.onUpdateCaptureTime(i64CaptureTime);
}
void WaveformArea::SetCaptureTimeRange(const int64_t *pStopClock, const int64_t *pTrigClock)
{
    m_captureControl.SetCaptureTimeRange(pStopClock, pTrigClock);
}
void WaveformArea::onUpdateChActivity(qulonglong i64ChActZero_L, qulonglong i64ChActZero_H, qulonglong i64ChActOne_L,
                                      qulonglong i64ChActOne_H)
{
    m_captureControl.onUpdateChActivity(i64ChActZero_L, i64ChActZero_H, i64ChActOne_L, i64ChActOne_H);
}
// The masks reach the painters as podConnectL and podConnectH with the next scene, as MakeScene
// copies the members by value.
void WaveformArea::onUpdatePodConnectMask(qulonglong i64ChMaskL, qulonglong i64ChMaskH)
{
    m_captureControl.onUpdatePodConnectMask(i64ChMaskL, i64ChMaskH);
}
void WaveformArea::on_setFwDataWidth(qulonglong i64FwDataL, qulonglong i64FwDataH)
{
    m_captureControl.on_setFwDataWidth(i64FwDataL, i64FwDataH);
}
void WaveformArea::onDsoStackInfoUpdateVISA(QString, int) {}
void WaveformArea::onWaveErrorOccur(qlonglong i64Timestamp, int iCount)
{
    m_captureControl.onWaveErrorOccur(i64Timestamp, iCount);
}
void WaveformArea::UpdateMaxTimeDivIndex() { m_captureControl.UpdateMaxTimeDivIndex(); }
int WaveformArea::ComputeMaxTimeDivIndex() const { return m_captureControl.ComputeMaxTimeDivIndex(); }
void WaveformArea::ReloadDisplay(bool deferDecode) { m_captureControl.ReloadDisplay(deferDecode); }
