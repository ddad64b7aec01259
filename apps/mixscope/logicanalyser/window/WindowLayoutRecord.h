#pragma once
// The tail of the logic-analyser window's section: the report kind, the tagged blocks (257 the
// timing report's settings, 258 the window layout) and the end tag; and the 96-byte layout
// record of block 258, little-endian, as files hold it.

#include <QByteArray>

#include <cstdint>
#include <memory>

class QSplitter;
class QWidget;
class jXDataStream;

struct WindowLayoutRecord
{
    static constexpr uint32_t kVersion = 0x20240219;
    static constexpr uint32_t kToolbarVisible = 1;
    static constexpr uint32_t kMaximised = 2;
    static constexpr int kMaxPanes = 10;

    int32_t left = 0, top = 0, right = -1, bottom = -1; // right = left + width - 1
    uint32_t flags = 0;
    int32_t paneCount = 0;
    int32_t panes[kMaxPanes] = {};
    uint32_t version = 0; // older files hold a smaller value: their geometry is the window's own
    uint8_t reserved[28] = {};
};
static_assert(sizeof(WindowLayoutRecord) == 96, "the layout record is 96 bytes in files");

// The record of the current state: the main window's geometry and maximised state, the
// toolbar's visibility and the splitter's pane sizes.
WindowLayoutRecord CurrentLayout(const QWidget *mainWindow, bool toolbarVisible, const QSplitter *splitter);

// The 96 bytes of the record; a shorter array fills only the first fields, a longer one is cut.
QByteArray LayoutBytes(const WindowLayoutRecord &record);
void ReadLayoutBytes(const QByteArray &bytes, WindowLayoutRecord *record);

constexpr int32_t kTagTimingSettings = 257;
constexpr int32_t kTagLayout = 258;
constexpr int32_t kTagEnd = 65536;

// Report kind, block 257 when timingSettings is given, block 258, end tag.
void WriteSectionTail(jXDataStream &stream, int32_t reportKind, const QByteArray *timingSettings,
                      const WindowLayoutRecord &layout);

struct SectionTail
{
    int32_t reportKind = 0;
    bool hasTimingSettings = false;
    QByteArray timingSettings;
    std::unique_ptr<WindowLayoutRecord> layout; // created by the first block 258
};

// Reads the tail up to the end tag or the end of the stream; blocks under other tags are
// skipped. False when the stream fails before the end tag.
bool ReadSectionTail(jXDataStream &stream, SectionTail *tail);
