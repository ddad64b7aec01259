// The two overview pictures of the timing-check report: Complete (a row per digital and analog
// label under one time axis) and Overlap (every analog label over the others in one plot).
#include "apps/mixscope/waveform/pictures/ReportPictures.h"

#include "apps/mixscope/waveform/paint/AnalogRows.h"
#include "apps/mixscope/waveform/paint/WaveformPainters.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/waveform/pictures/PictureCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace jx::waveform {

namespace {

// Builds report overviews by painting the frame and duration axis first and then passing the image
// from row to row, each step returning it with one more trace. Complete gives each label a strip
// of its own with a caption in this left column; Overlap puts all its traces in the same area
// beside a 30-pixel margin. Each trace gets a private scene and window from MakeRowWindow, so the
// caller's scene stays unchanged. The kinds and indexes lists run in parallel, with the kind
// choosing how an entry is drawn, if at all.
constexpr int kNameColumn = 210; // name and channel text left of the rows

const CHINFO *Label(const WaveformScene &scene, int i)
{
    return scene.labels && i >= 0 && i < scene.labelCount ? &scene.labels[i] : nullptr;
}

// The window [lo, hi] of a row, hi limited to the capture, as the scene and window of its own.
struct RowWindow {
    WaveformScene scene;
    WaveformWindow window;
    // Filled by PictureWindow along with the window and kept beside it, so both last as long as
    // the row is being drawn.
    std::vector<uint64_t> table;
};

void MakeRowWindow(RowWindow &rw, const WaveformScene &scene, uint64_t t1, uint64_t t2, int columns, int rowHeight,
                   bool analog)
{
    uint64_t last = 0;
    LastTimeStamp(scene, &last);
    // Accepts the times in either order and never lets hi fall below lo, so the subtraction below
    // cannot wrap. Times 900 and 300 with the capture ending at 700 give 300 to 700; with the end
    // at 200 they give 300 to 300.
    const uint64_t lo = std::min(t1, t2), hi = std::max(lo, std::min(std::max(t1, t2), last));
    rw.scene = scene;
    rw.scene.dataBusy = false;
    rw.scene.waveform = QRect(0, 0, columns, rowHeight);
    // An analog span counts the last picosecond too: 300 to 700 is 401 for an analog row and 400
    // for a digital one.
    rw.window = PictureWindow(rw.scene, lo, analog ? hi - lo + 1 : hi - lo, columns, analog, rw.table);
}

// Uses picture coordinates, so the caller must have undone its shift to the row area. The name
// takes 150 columns and the channel the other 60 of the name column.
void DrawRowCaption(QPainter &p, const CHINFO &label, int y, int h, bool analog)
{
    const QString name = QString::fromUtf8(label.szName);
    const QFont nameFont = FitArial(name, 15, 150);
    // Centres the name in the row: y = 30, h = 50 and a text height of 24 give 43. The channel
    // text shares this top line even if its font is smaller.
    const int th = QFontMetrics(nameFont).height(), ty = y + h / 2 - th / 2;
    p.setPen(PaletteColour(int(label.uiColor)));
    p.setFont(nameFont);
    p.drawText(QRect(0, ty, 150, th), 0, name);
    const int32_t c = label.iChCount > 0 && label.piChannel ? label.piChannel[0] : 0;
    const QString channel = (analog ? QStringLiteral("(CH(A)%1)") : QStringLiteral("(CH%1)")).arg(PictureChannelNumber(c, true));
    const QFont channelFont = FitArial(channel, 12, 60);
    p.setFont(channelFont);
    p.drawText(QRect(150, ty, 60, QFontMetrics(channelFont).height()), 0, channel);
}

QImage DrawCompleteRow(const WaveformScene &scene, int k, uint64_t t1, uint64_t t2, int totalWidth, int h, int y,
                        QImage image, bool analog)
{
    const CHINFO *label = Label(scene, k);
    // Handing the image back unchanged lets the callers' loops carry on past a label that does not
    // exist.
    if (totalWidth <= 0 || !label || image.isNull())
        return image;
    const int w = totalWidth - kNameColumn;
    RowWindow rw;
    MakeRowWindow(rw, scene, t1, t2, w, h, analog);
    // QImage shares its data until it is painted on, so the caller's image keeps its content and
    // the new row appears only in the returned one.
    QImage picture = image.convertToFormat(QImage::Format_RGB32);
    // The size is kept at 1 or more because a painter cannot work on a null image.
    QImage scratch(std::max(1, totalWidth), std::max(1, h), QImage::Format_ARGB32);
    {
        QPainter A(&picture), B(&scratch);
        // Moves the origin to the first trace column, matching the private scene, whose waveform
        // area starts at 0.
        A.translate(kNameColumn, 0);
        A.setPen(PaletteColour(int(label->uiColor)));
        if (analog) {
            A.setClipRect(QRect(QPoint(0, y), QPoint(w - 1, y + h - 1)));
            DrawZuvAnalogRow(A, &B, rw.scene, rw.window, *label, 0, y, w, h, true);
        } else {
            // A digital trace uses the middle three fifths of its strip, leaving a gap to its
            // neighbours: h = 50 gives r = 10 and a trace 30 high. Below 5 lines r is 0 and the
            // caption stands alone.
            const int r = h / 5;
            A.setClipRect(QRect(QPoint(0, y + r), QPoint(w - 1, y + 4 * r - 1)));
            // A row that cannot be drawn keeps its caption but gets no status row in its place.
            if (r > 0 && IsRowDrawable(rw.scene, *label, k, rw.window.columns != nullptr))
                DrawChannelRowChecked(A, B, rw.scene, rw.window, *label, 0, y + r, w, 3 * r);
        }
        A.setClipping(false);
        A.translate(-kNameColumn, 0);
        DrawRowCaption(A, *label, y, h, analog);
    }
    return picture;
}

} // namespace

QImage CompleteAnalogRow(const WaveformScene &scene, int label, uint64_t t1, uint64_t t2, int totalWidth, int h, int y,
                          QImage image)
{
    return DrawCompleteRow(scene, label, t1, t2, totalWidth, h, y, std::move(image), true);
}

QImage CompleteChannelRow(const WaveformScene &scene, int label, uint64_t t1, uint64_t t2, int totalWidth, int h,
                           int y, QImage image)
{
    return DrawCompleteRow(scene, label, t1, t2, totalWidth, h, y, std::move(image), false);
}

QImage CompletePicture(const WaveformScene &scene, const QList<int> &kinds, const QList<int> &indexes, int w, int h,
                        uint64_t start, uint64_t end, uint64_t mark)
{
    const int n = int(indexes.size());
    if (n == 0 || w < 0 || h < 0)
        return QImage();
    QImage image(w + kNameColumn, h * n + 30, QImage::Format_RGB32);
    image.fill(Qt::white); // the edge pixels outside the frame stay white
    // With no trace columns the blank white image is the result, without frame or axis.
    if (w == 0)
        return image;
    {
        QPainter p(&image);
        // Each fill covers all but a thin edge of the one before, so the order makes the frame.
        // The last one whitens the top band again for the axis.
        FillCorners(p, 0, 0, w + 209, h * n - 1, Qt::white);
        FillCorners(p, 0, 0, w + 208, h * n + 28, QColor(160, 160, 160));
        FillCorners(p, 1, 1, w + 208, h * n + 28, QColor(227, 227, 227));
        FillCorners(p, 1, 1, w + 207, h * n + 27, QColor(105, 105, 105));
        FillCorners(p, 2, 2, w + 207, h * n + 27, Qt::black);
        FillCorners(p, 0, 0, w + 209, 29, Qt::white);
        // Gives every second strip a lighter background, which has to be there before the traces
        // are painted over it.
        for (int k = 1; k < n; k += 2)
            FillCorners(p, 2, 32 + k * h, w + 208, 31 + (k + 1) * h, QColor(48, 48, 48));
        // The column is computed within the trace area and then moved past the name column.
        const int xm = MarkColumn(mark, start, end, w) + kNameColumn;
        DrawDurationAxis(p, kNameColumn, xm, w + 208, mark > start ? mark - start : 0, end > mark ? end - mark : 0);
    }
    QImage picture = image;
    for (int k = 0; k < n; ++k) {
        // A kinds list shorter than indexes yields -1 here, and that strip stays empty.
        const int y = 30 + k * h, kind = kinds.value(k, -1);
        if (kind == kLabelScope)
            picture = CompleteAnalogRow(scene, indexes[k], start, end, w + kNameColumn, h, y, picture);
        else if (kind == kLabelSignal)
            picture = CompleteChannelRow(scene, indexes[k], start, end, w + kNameColumn, h, y, picture);
    }
    return picture;
}

QImage OverlapTrace(const WaveformScene &scene, int k, uint64_t t1, uint64_t t2, int w, int h, int y, QImage image)
{
    const CHINFO *label = Label(scene, k);
    if (w <= 0 || !label || image.isNull())
        return image;
    RowWindow rw;
    MakeRowWindow(rw, scene, t1, t2, w, h, true);
    QImage picture = image.convertToFormat(QImage::Format_RGB32);
    QImage scratch(w, std::max(1, h), QImage::Format_ARGB32);
    {
        QPainter A(&picture), B(&scratch);
        A.translate(30, 0);
        A.setPen(PaletteColour(int(label->uiColor)));
        A.setClipRect(QRect(QPoint(0, y), QPoint(w - 1, y + h - 1)));
        // The label's own type decides here, not the kinds list by which OverlapPicture picks its
        // entries.
        if (label->iType == kLabelScope)
            DrawZuvAnalogRow(A, &B, rw.scene, rw.window, *label, 0, y, w, h, true);
        else if (label->iType == kLabelExtScope)
            DrawDsoAnalogRow(A, B, rw.scene, rw.window, *label, 0, y, w, h);
    }
    return picture;
}

QImage OverlapPicture(const WaveformScene &scene, const QList<int> &kinds, const QList<int> &indexes, int w, int h,
                       uint64_t start, uint64_t end, uint64_t mark)
{
    if (indexes.isEmpty() || w < 0 || h < 0)
        return QImage();
    QImage image(w + 30, h + 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (w == 0)
        return image;
    {
        QPainter p(&image);
        FillCorners(p, 0, 0, w + 29, h - 1, Qt::white);
        FillCorners(p, 0, 0, w + 28, h + 28, QColor(160, 160, 160));
        FillCorners(p, 1, 1, w + 28, h + 28, QColor(227, 227, 227));
        FillCorners(p, 1, 1, w + 27, h + 27, QColor(105, 105, 105));
        FillCorners(p, 2, 2, w + 27, h + 27, Qt::black);
        FillCorners(p, 0, 0, w + 29, 29, Qt::white);
        const int xm = MarkColumn(mark, start, end, w) + 30;
        DrawDurationAxis(p, 30, xm, w + 28, mark > start ? mark - start : 0, end > mark ? end - mark : 0);
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // Marks the border between margin and plot. It is drawn before the traces, which start at
        // the same column and may cover part of it.
        p.drawLine(30, 30, 30, h + 30);
    }
    // All traces share the same area, so where they cross, a later entry lies over an earlier one.
    QImage picture = image;
    for (int k = 0; k < indexes.size(); ++k)
        if (kinds.value(k, -1) == kLabelScope)
            picture = OverlapTrace(scene, indexes[k], start, end, w, h, 30, picture);
    QImage finished = picture.convertToFormat(QImage::Format_RGB32);
    {
        QPainter p(&finished);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(Qt::white));
        // A triangle in the margin pointing at the plot's middle line: h = 400 gives corners at
        // heights 215, 230 and 245, and the plot runs from 30 to 430.
        const QPoint zero[3] = {{0, (h - 30) / 2 + 30}, {30, h / 2 + 30}, {0, (h + 30) / 2 + 30}};
        p.drawPolygon(zero, 3);
    }
    return finished;
}

} // namespace jx::waveform
