#pragma once
// An audio plug-in's row drawn as a host draws it: through DrawItQ into the host's list, read back
// item by item (texts with their places, traces, lines, rulers), and through DrawIt into an
// offscreen image whose lit pixels are counted.

#include "testing/decodehost/DecodeHost.h"

#include "common/plugin/PluginGraphics.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

struct DrawnRow {
    std::vector<std::pair<JxGPoint, std::string>> texts;
    std::vector<const JxG_Polyline *> traces;
    std::vector<const JxG_DrawLine *> lines;
    int rulers = 0;
    int items = 0;
};

// The host fixture with a list the row is drawn into; the null block releases it before the next
// drawing and at the end.
template <class HostFixture> class AudioDrawingFixture : public HostFixture
{
protected:
    using HostFixture::HostFixture;

    void SetUp() override
    {
        HostFixture::SetUp();
        list.Construct();
    }
    void TearDown() override
    {
        this->host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0);
        list.Destroy();
        HostFixture::TearDown();
    }

    // The records of the last decode drawn into the rectangle over [first, last]; first < 0: the
    // whole decode, up to its last position.
    DrawnRow DrawRow(const PluginRect &rect, int64_t first = -1, int64_t last = -1)
    {
        DecodeHost &host = this->host;
        host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0);
        _PLUGINCFG &cfg = host.Cfg();
        codes = host.Codes();
        positions = host.Positions();
        cfg.pHostCodes = codes.data();
        cfg.pHostPositions = positions.data();
        if (first < 0) {
            first = 0;
            last = positions.empty() ? 1 : positions.back();
        }
        host.Bind().DrawItQ(&cfg, &list, &rect, uint64_t(first), uint64_t(last), int32_t(codes.size()));
        DrawnRow d;
        d.items = list.iCount;
        for (int32_t i = 0; i < list.iCount; ++i) {
            const JxG_Object *o = list.ppItems[i];
            if (o->iType == kJxGTextOut) {
                const auto *t = static_cast<const JxG_TextOut *>(o);
                d.texts.push_back({{t->x, t->y}, std::string(t->text, size_t(t->iLength))});
            } else if (o->iType == kJxGPolyline) {
                d.traces.push_back(static_cast<const JxG_Polyline *>(o));
            } else if (o->iType == kJxGPolyPolyline) {
                ++d.rulers;
            } else if (o->iType == kJxGDrawLine) {
                d.lines.push_back(static_cast<const JxG_DrawLine *>(o));
            }
        }
        return d;
    }

    GraphicsList list{};
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
};

// What DrawIt painted onto a black image over [0, last]: its answer and the pixels it lit. The
// image is saved where the environment variable names a file, to be looked at.
struct PaintedRow {
    int answer = 0;
    int lit = 0;
};

inline PaintedRow PaintRow(DecodeHost &host, int width, int height, uint64_t last, const char *pngVariable)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    PaintedRow painted;
    {
        QPainter painter(&image);
        const PluginRect rect{0, 0, width, height};
        painted.answer = host.Bind().DrawIt(&host.Cfg(), &painter, &rect, 0, last);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted.lit += image.pixel(x, y) != qRgb(0, 0, 0);
    if (const char *out = std::getenv(pngVariable))
        image.save(out);
    return painted;
}
