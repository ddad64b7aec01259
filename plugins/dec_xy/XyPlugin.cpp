// The X-Y view plug-in ("Lissajous"): its descriptor and the exports made from it. It makes no
// records; its figure goes to the host's drawing list.
#include "plugins/dec_xy/XyDlg.h"
#include "plugins/dec_xy/XyView.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/graphics/DrawingSupport.h"

namespace {

// There are no records to turn into text, so the arguments go unused.
int32_t dataConv(_PLUGINCFG *, uint64_t, char *, int32_t)
{
    return 1;
}

int32_t drawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
                int32_t records)
{
    // A null block is the host's release call: it empties the list and draws nothing, so it has to
    // be tested before the list and the rectangle.
    if (!cfg) {
        if (list)
            list->Clear(); // frees the items this plug-in appended
        return 1;
    }
    if (!list || !rect)
        return 1;
    // The copy belongs to this call and has to be freed after Draw. Draw takes neither range nor
    // rectangle: the points are those of the last RunDecode, whatever part of the capture the host
    // shows.
    _PLUGINCFG *copy = CopyForDrawing(cfg, records);
    SampleScale::Instance().SetExact(int64_t(first), int64_t(last), rect->left, rect->right - rect->left);
    PluginObject<XyView>()->Draw(copy, list);
    FreeDrawingCopy(copy);
    return 1;
}

int32_t drawIt(_PLUGINCFG *cfg, void *painter, const PluginRect *rect, uint64_t first, uint64_t last)
{
    if (!cfg || !painter || !rect)
        return 1;
    // The host's pointer is cast unchecked, so it must really be a QPainter. Unlike drawItQ, this
    // path hands Draw the host's block itself.
    return DrawIntoPainter(static_cast<QPainter *>(painter), rect->left, rect->right - rect->left, int64_t(first),
                           int64_t(last), [&](GraphicsList &list) { PluginObject<XyView>()->Draw(cfg, &list); });
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    // Bits 5 and 0 together are the 0x21 that XyDrawingTest expects.
    d.flags = kPluginFlagBit5 | kPluginFlagBit0;
    d.inputs = 1;
    d.secondary = 64;
    d.name = "Lissajous";
    d.writeDefaults = &Xy::WriteDefaults;
    d.configDialog = &RunConfigDialog<XyDlg>;
    d.dataConv = &dataConv;
    d.drawItQ = &drawItQ;
    d.drawIt = &drawIt;
    return d;
}

PluginDescriptor kXyPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kXyPlugin, XyView, DRAWING)
