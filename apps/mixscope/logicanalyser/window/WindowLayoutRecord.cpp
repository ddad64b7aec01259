/*
 * Captures the window layout, converts it to and from a fixed 96-byte little-endian block, and
 * stores it in the tail of a stream section. The tail is a report kind followed by tagged entries
 * up to an end tag. Writer and reader must agree on the offsets and on the order of tag, size and
 * payload.
 */
#include "apps/mixscope/logicanalyser/window/WindowLayoutRecord.h"

#include "common/stream/jXDataStream.h"

#include <QSplitter>
#include <QWidget>
#include <QtEndian>

#include <algorithm>

WindowLayoutRecord CurrentLayout(const QWidget *mainWindow, bool toolbarVisible, const QSplitter *splitter)
{
    WindowLayoutRecord r;
    if (mainWindow) {
        // QRect's right and bottom are inclusive: a window at left 0 and 800 wide stores right as
        // 799.
        const QRect g = mainWindow->geometry();
        r.left = g.left();
        r.top = g.top();
        r.right = g.right();
        r.bottom = g.bottom();
        if (mainWindow->isMaximized())
            r.flags |= WindowLayoutRecord::kMaximised;
    }
    if (toolbarVisible)
        r.flags |= WindowLayoutRecord::kToolbarVisible;
    if (splitter) {
        const QList<int> sizes = splitter->sizes();
        // The count is the splitter's own and may exceed kMaxPanes, while the loop stores at most
        // kMaxPanes sizes; loops over panes need that bound too.
        r.paneCount = sizes.size();
        for (int i = 0; i < std::min(sizes.size(), WindowLayoutRecord::kMaxPanes); ++i)
            r.panes[i] = sizes[i];
    }
    r.version = WindowLayoutRecord::kVersion;
    return r;
}

QByteArray LayoutBytes(const WindowLayoutRecord &r)
{
    QByteArray b(96, '\0');
    char *p = b.data();
    const int32_t head[6] = {r.left, r.top, r.right, r.bottom, static_cast<int32_t>(r.flags), r.paneCount};
    for (int i = 0; i < 6; ++i)
        qToLittleEndian<int32_t>(head[i], p + 4 * i);
    // The sizes start at 24 and the version sits at 64, which leaves 40 bytes, or ten sizes; a
    // larger kMaxPanes would run into it.
    for (int i = 0; i < WindowLayoutRecord::kMaxPanes; ++i)
        qToLittleEndian<int32_t>(r.panes[i], p + 24 + 4 * i);
    qToLittleEndian<uint32_t>(r.version, p + 64);
    std::copy(std::begin(r.reserved), std::end(r.reserved), p + 68);
    return b;
}

void ReadLayoutBytes(const QByteArray &bytes, WindowLayoutRecord *r)
{
    // Starts from the record's present values, so a short block changes only the fields it covers:
    // 24 bytes replace the rectangle, flags and pane count but keep panes and version. Bytes past
    // 96 are ignored.
    QByteArray b = LayoutBytes(*r);
    std::copy(bytes.constBegin(), bytes.constBegin() + std::min(bytes.size(), 96), b.begin());
    const char *p = b.constData();
    r->left = qFromLittleEndian<int32_t>(p);
    r->top = qFromLittleEndian<int32_t>(p + 4);
    r->right = qFromLittleEndian<int32_t>(p + 8);
    r->bottom = qFromLittleEndian<int32_t>(p + 12);
    r->flags = qFromLittleEndian<uint32_t>(p + 16);
    r->paneCount = qFromLittleEndian<int32_t>(p + 20);
    for (int i = 0; i < WindowLayoutRecord::kMaxPanes; ++i)
        r->panes[i] = qFromLittleEndian<int32_t>(p + 24 + 4 * i);
    r->version = qFromLittleEndian<uint32_t>(p + 64);
    std::copy(p + 68, p + 96, r->reserved);
}

namespace {

void WriteTagged(jXDataStream &stream, int32_t tag, const QByteArray &payload)
{
    stream << tag << static_cast<qint32>(payload.size()) << payload;
}

} // namespace

void WriteSectionTail(jXDataStream &stream, int32_t reportKind, const QByteArray *timingSettings,
                      const WindowLayoutRecord &layout)
{
    stream << static_cast<qint32>(reportKind);
    if (timingSettings)
        WriteTagged(stream, kTagTimingSettings, *timingSettings);
    WriteTagged(stream, kTagLayout, LayoutBytes(layout));
    stream << kTagEnd;
}

// Returns false on a stream error, but what was read before it stays in the tail. Running out of
// data between entries counts as a good end, even without the end tag.
bool ReadSectionTail(jXDataStream &stream, SectionTail *tail)
{
    qint32 kind = 0;
    stream >> kind;
    if (stream.status() != jXDataStream::Ok)
        return false;
    tail->reportKind = kind;
    while (!stream.atEnd()) {
        qint32 tag = 0, size = 0;
        stream >> tag;
        if (stream.status() != jXDataStream::Ok)
            return false;
        if (tag == kTagEnd)
            return true;
        QByteArray payload;
        // The payload is read before the tag is examined, so an entry with an unknown tag is
        // stepped over.
        stream >> size >> payload;
        if (stream.status() != jXDataStream::Ok)
            return false;
        if (tag == kTagTimingSettings) {
            tail->hasTimingSettings = true;
            tail->timingSettings = payload;
        } else if (tag == kTagLayout) {
            if (!tail->layout)
                tail->layout = std::make_unique<WindowLayoutRecord>();
            // The stored size is held to 0 to 96: -1 gives an empty block that changes nothing,
            // 200 gives 96. A repeated layout entry is laid over the earlier one.
            ReadLayoutBytes(payload.left(std::max(0, std::min<int>(size, 96))), tail->layout.get());
        }
    }
    return true;
}
