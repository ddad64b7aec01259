/*
 * Lets a QPainter draw on an object that stores the calls as data, so that tests can check content
 * and position without comparing pixels. The painter gets the nested engine from the device, and
 * the engine appends to the device's public recording. Transforms arrive separately from the
 * drawing calls, so the engine keeps the latest one and maps each position with it before storing.
 * Lists only grow: painting twice on one recorder leaves both results in it.
 */
#pragma once
// A paint device that keeps what a painter draws on it instead of pixels: each text with the
// rectangle it would cover, each image with its position, and the vertices of each path or
// polyline. The painters' texts are read from it, not from their glyph pixels.

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTextItem>

#include <vector>

// What was drawn, in drawing order.
struct PaintRecording {
    struct Text {
        QString text;
        QRectF box; // baseline origin, advance width, ascent and descent
        double CentreX() const { return box.center().x(); }
    };
    // The position is in device coordinates, while the size is that of the target rectangle before
    // any scaling by the transform.
    struct Image {
        QPointF at;
        QSize size;
    };
    std::vector<Text> texts;
    std::vector<Image> images;
    // Paths and polygons share this list, and each entry holds bare points, with no mark of where
    // a subpath starts or whether the shape is closed.
    std::vector<std::vector<QPointF>> paths;

    // The texts whose boxes have their centre inside rect.
    std::vector<Text> TextsIn(const QRectF &rect) const
    {
        std::vector<Text> out;
        // Testing the centre rather than the whole box keeps a text that sticks out of its cell a
        // little, and leaves out one that merely reaches in from a neighbour.
        for (const Text &t : texts)
            if (rect.contains(t.box.center()))
                out.push_back(t);
        return out;
    }
};

class PaintRecorder : public QPaintDevice
{
public:
    explicit PaintRecorder(QSize size) : m_size(size), m_engine(this) {}
    ~PaintRecorder() override = default;

    // Qt declares this function const but wants a mutable engine, hence the cast.
    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&m_engine); }

    PaintRecording recording;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // As an image's, so that texts take the room they take in the view's pictures.
            return QImage(1, 1, QImage::Format_ARGB32).logicalDpiX();
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        // Qt expects the ratio multiplied by its fixed scale here, so the bare scale means 1.0, in
        // step with the case above.
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming all features keeps QPainter from emulating any of them, so shapes arrive as
        // drawn and untransformed.
        explicit Engine(PaintRecorder *owner) : QPaintEngine(AllFeatures), m_owner(owner) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            // Pen, brush and clip changes are ignored, so something drawn outside the clip is
            // recorded as well.
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        Type type() const override { return User; }
        void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
        {
            m_owner->recording.images.push_back({m_transform.map(r.topLeft()), r.size().toSize()});
        }
        void drawImage(const QRectF &r, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
        {
            m_owner->recording.images.push_back({m_transform.map(r.topLeft()), r.size().toSize()});
        }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            // The point given is on the baseline, so the box starts one ascent higher: baseline 20
            // with ascent 12 gives a top of 8.
            const QFontMetricsF fm(item.font());
            const QPointF at = m_transform.map(p);
            m_owner->recording.texts.push_back(
                {item.text(), QRectF(at.x(), at.y() - fm.ascent(), item.width(), fm.ascent() + fm.descent())});
        }
        void drawPath(const QPainterPath &path) override
        {
            // Elements are taken as they come, so a curve adds its control points as well as its
            // end.
            std::vector<QPointF> points;
            for (int i = 0; i < path.elementCount(); ++i)
                points.push_back(m_transform.map(QPointF(path.elementAt(i))));
            m_owner->recording.paths.push_back(std::move(points));
        }
        void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
        {
            std::vector<QPointF> out;
            for (int i = 0; i < count; ++i)
                out.push_back(m_transform.map(points[i]));
            m_owner->recording.paths.push_back(std::move(out));
        }
        // Converts to floating point and forwards, so that both overloads record in one place.
        void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
        {
            std::vector<QPointF> in(points, points + count);
            drawPolygon(in.data(), count, mode);
        }
        // These stay empty on purpose: Qt's default versions pass such shapes on as polygons or
        // paths, which would mix grid lines and frames into the recorded traces.
        void drawRects(const QRectF *, int) override {}
        void drawRects(const QRect *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawLines(const QLine *, int) override {}
        void drawEllipse(const QRectF &) override {}
        void drawPoints(const QPointF *, int) override {}
        void drawPoints(const QPoint *, int) override {}

    private:
        PaintRecorder *m_owner;
        // Identity until the painter reports a transform.
        QTransform m_transform;
    };

    QSize m_size;
    Engine m_engine;
};
