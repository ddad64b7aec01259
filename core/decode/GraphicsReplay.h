#pragma once
// The host's side of the plug-in drawing list: the host allocates the 304-byte list record and
// its item array, the plug-in adds its items, and the host replays them onto a painter. The
// list's member functions belong to the plug-ins; the host fills and reads the record itself,
// and trusts no count the plug-in left in it beyond the contract's capacities.

#include "common/plugin/PluginGraphics.h"

#include <memory>

class QPainter;

class HostGraphicsList
{
public:
    HostGraphicsList();
    ~HostGraphicsList();
    HostGraphicsList(const HostGraphicsList &) = delete;
    HostGraphicsList &operator=(const HostGraphicsList &) = delete;

    GraphicsList *List() { return &m_list; }
    // Character widths and the text height of the painter's font.
    void MeasureFont(QPainter *painter);
    // Draws the items; polyline x are mapped by (x - origin) * scale + offset + origin.
    bool Replay(QPainter *painter, int32_t origin, double scale, int32_t offset);
    // Deletes the items left in the list (through their own destructors).
    void Clear();

private:
    GraphicsList m_list;
    std::unique_ptr<JxG_Object *[]> m_items;
};
