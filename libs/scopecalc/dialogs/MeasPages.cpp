/*
 * Maps a measurement type id from 0 to 28 to the page class that edits it, to its picture and to
 * the group lists that contain it. CreateMeasPage checks the id and calls the factory stored at
 * that index, so the order of kMakers defines what each id means. The picture table and the group
 * lists rely on the same numbering, so adding or moving a type means changing all of them
 * together.
 */
#include "libs/scopecalc/dialogs/MeasPages.h"

#include "libs/scopecalc/dialogs/meas/JxMeasCount.h"
#include "libs/scopecalc/dialogs/meas/JxMeasCycle.h"
#include "libs/scopecalc/dialogs/meas/JxMeasEdge.h"
#include "libs/scopecalc/dialogs/meas/JxMeasLevel.h"
#include "libs/scopecalc/dialogs/meas/JxMeasShoot.h"
#include "libs/scopecalc/dialogs/meas/JxMeasTwoSource.h"

namespace {

using PageMaker = VirtualMeasSettings_UI *(*)(const QFont &, _OneMeasureSettings *, CtrlPanelParam *);

// Gives every page constructor the same plain function signature, since the address of a
// constructor cannot be stored in a table.
template <class Page>
VirtualMeasSettings_UI *Make(const QFont &font, _OneMeasureSettings *settings, CtrlPanelParam *param)
{
    // The page is created without a parent, so whoever receives it must place it in a parent
    // widget or delete it.
    return new Page(font, settings, param, nullptr);
}

// Indexed by type id: entry 0 is JxMeasFreq, entry 25 JxMeasEdgeCount and entry 28 JxMeasSlewRate.
// A missing entry would still compile, but would leave a null pointer at the end for
// CreateMeasPage to call.
const PageMaker kMakers[kMeasTypeCount] = {
    Make<JxMeasFreq>,       Make<JxMeasPeriod>,     Make<JxMeasVMax>,       Make<JxMeasVMin>,
    Make<JxMeasVHigh>,      Make<JxMeasVLow>,       Make<JxMeasVpp>,        Make<JxMeasVAmp>,
    Make<JxMeasVMid>,       Make<JxMeasVMean>,      Make<JxMeasVRMS>,       Make<JxMeasHighDuty>,
    Make<JxMeasLowDuty>,    Make<JxMeasHighPeriod>, Make<JxMeasLowPeriod>,  Make<JxMeasRiseTime>,
    Make<JxMeasFallTime>,   Make<JxMeasPOvershoot>, Make<JxMeasNOvershoot>, Make<JxMeasCycVRMS>,
    Make<JxMeasCycVMean>,   Make<JxMeasDelay>,      Make<JxMeasRPreshoot>,  Make<JxMeasFPreshoot>,
    Make<JxMeasPhase>,      Make<JxMeasEdgeCount>,  Make<JxMeasHighCount>,  Make<JxMeasLowCount>,
    Make<JxMeasSlewRate>,
};

const int kAll[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, -1};
// List order matters, not numeric order: 19 and 20 come after 23 here. Each of the 29 ids appears
// in exactly one of this list, kTime and kCounter.
const int kVertical[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 18, 22, 23, 19, 20, -1};
const int kTime[] = {0, 1, 11, 12, 13, 14, 15, 16, 21, 24, 28, -1};
const int kCounter[] = {25, 26, 27, -1};

} // namespace

const int *const MeasGroupIds[4] = {kAll, kVertical, kTime, kCounter};

#define JX_MEAS_PICTURE(name) ":/Measure/res/Measure/" name ".png"
// Indexed by type id, with the empty string at index 29. Types 10 and 19 share one picture, as do
// 9 and 20.
const QString MeasTypePictures[30] = {
    JX_MEAS_PICTURE("Freq"),        JX_MEAS_PICTURE("Period"),      JX_MEAS_PICTURE("VMax"),
    JX_MEAS_PICTURE("VMin"),        JX_MEAS_PICTURE("VHigh"),       JX_MEAS_PICTURE("VLow"),
    JX_MEAS_PICTURE("Vpp"),         JX_MEAS_PICTURE("VAmp"),        JX_MEAS_PICTURE("VMid"),
    JX_MEAS_PICTURE("VMean"),       JX_MEAS_PICTURE("Vrms"),        JX_MEAS_PICTURE("PDuty"),
    JX_MEAS_PICTURE("NDuty"),       JX_MEAS_PICTURE("PWidth"),      JX_MEAS_PICTURE("NWidth"),
    JX_MEAS_PICTURE("RiseTime"),    JX_MEAS_PICTURE("FallTime"),    JX_MEAS_PICTURE("POvershoot"),
    JX_MEAS_PICTURE("NOvershoot"),  JX_MEAS_PICTURE("Vrms"),        JX_MEAS_PICTURE("VMean"),
    JX_MEAS_PICTURE("EdgeDelay"),   JX_MEAS_PICTURE("RPreshoot"),   JX_MEAS_PICTURE("FPreshoot"),
    JX_MEAS_PICTURE("Phase"),       JX_MEAS_PICTURE("FallCount"),   JX_MEAS_PICTURE("PPulseCount"),
    JX_MEAS_PICTURE("NPulseCount"), JX_MEAS_PICTURE("SlewRate"),    QString(),
};
#undef JX_MEAS_PICTURE

VirtualMeasSettings_UI *CreateMeasPage(int type, const QFont &font, _OneMeasureSettings *settings,
                                       CtrlPanelParam *param)
{
    // Both ends are checked before indexing, so the -1 that closes a group list also gives null.
    if (type < 0 || type >= kMeasTypeCount)
        return nullptr;
    return kMakers[type](font, settings, param);
}
