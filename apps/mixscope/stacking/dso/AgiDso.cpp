/*
 * Drives the oscilloscopes of AgiModelTable with SCPI texts over the VISA session that
 * VisaStackDso holds. The family code of the matched model chooses between command variants, so
 * identification has to come before arming, polling and reading. Arming sets up an external edge
 * trigger, the two status methods poll for its end, and readWaveforms then pulls the displayed
 * channels as byte blocks into one shared buffer. The rate, period, trigger position, channel mask
 * and record length found on the way stay in members for later calls. Methods count channels from
 * 0 while the commands count them from 1.
 */
#include "apps/mixscope/stacking/dso/AgiDso.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const VisaStackDso::Traits kAgiTraits = {
    "AGVISA32.DLL", "*idn?\n", "*idn?", "TCPIP::", "::inst0::INSTR", true, true, 10000, AgiModelTable,
};

// Puts the channel number in place of "%d" by text replacement, not by printf formatting, so other
// characters of the command pass unchanged. The number is the instrument's, counted from 1:
// callers pass channel + 1, and ":CHANnel%d:LABel?" with 2 becomes ":CHANnel2:LABel?".
QByteArray AgiCommand(const char *format, int channel)
{
    return QByteArray(format).replace("%d", QByteArray::number(channel));
}

} // namespace

// name, bandwidth, maximum rate, memory depth, channels, family, reserved, data format,
// reserved, reserved, brand
const DsoModelInfo AgiModelTable[kAgiModelRows + 1] = {
    {"DSO5012A", 0, 0, 8000000, 2, 0, 0, 1, 0, 0, 3},
    {"DSO5032A", 0, 0, 8000000, 2, 0, 0, 1, 0, 0, 3},
    {"DSO5052A", 0, 0, 8000000, 2, 0, 0, 1, 0, 0, 3},
    {"DSO5014A", 0, 0, 8000000, 4, 0, 0, 1, 0, 0, 3},
    {"DSO5034A", 0, 0, 8000000, 4, 0, 0, 1, 0, 0, 3},
    {"DSO5054A", 0, 0, 8000000, 4, 0, 0, 1, 0, 0, 3},
    {"DSO6012A", 0, 0, 8000000, 2, 1, 0, 1, 0, 0, 3},
    {"DSO6032A", 0, 0, 8000000, 2, 1, 0, 1, 0, 0, 3},
    {"DSO6052A", 0, 0, 8000000, 2, 1, 0, 1, 0, 0, 3},
    {"DSO6102A", 0, 0, 8000000, 2, 1, 0, 1, 0, 0, 3},
    {"DSO6014A", 0, 0, 8000000, 4, 1, 0, 1, 0, 0, 3},
    {"DSO6034A", 0, 0, 8000000, 4, 1, 0, 1, 0, 0, 3},
    {"DSO6054A", 0, 0, 8000000, 4, 1, 0, 1, 0, 0, 3},
    {"DSO6104A", 0, 0, 8000000, 4, 1, 0, 1, 0, 0, 3},
    {"DSO6014L", 0, 0, 8000000, 4, 1, 0, 1, 0, 0, 3},
    {"DSO6054L", 0, 0, 8000000, 4, 1, 0, 1, 0, 0, 3},
    {"DSO6104L", 0, 0, 8000000, 4, 1, 0, 1, 0, 0, 3},
    {"ZUV6012A", 0, 0, 8000000, 2, 2, 0, 1, 0, 0, 3},
    {"ZUV6032A", 0, 0, 8000000, 2, 2, 0, 1, 0, 0, 3},
    {"ZUV6052A", 0, 0, 8000000, 2, 2, 0, 1, 0, 0, 3},
    {"ZUV6102A", 0, 0, 8000000, 2, 2, 0, 1, 0, 0, 3},
    {"ZUV6014A", 0, 0, 8000000, 4, 2, 0, 1, 0, 0, 3},
    {"ZUV6034A", 0, 0, 8000000, 4, 2, 0, 1, 0, 0, 3},
    {"ZUV6054A", 0, 0, 8000000, 4, 2, 0, 1, 0, 0, 3},
    {"ZUV6104A", 0, 0, 8000000, 4, 2, 0, 1, 0, 0, 3},
    {"DSO7012A", 0, 0, 8000000, 2, 3, 0, 1, 0, 0, 3},
    {"DSO7032A", 0, 0, 8000000, 2, 3, 0, 1, 0, 0, 3},
    {"DSO7052A", 0, 0, 8000000, 2, 3, 0, 1, 0, 0, 3},
    {"DSO7012B", 0, 0, 8000000, 2, 3, 0, 1, 0, 0, 3},
    {"DSO7032B", 0, 0, 8000000, 2, 3, 0, 1, 0, 0, 3},
    {"DSO7052B", 0, 0, 8000000, 2, 3, 0, 1, 0, 0, 3},
    {"DSO7014A", 0, 0, 8000000, 4, 3, 0, 1, 0, 0, 3},
    {"DSO7034A", 0, 0, 8000000, 4, 3, 0, 1, 0, 0, 3},
    {"DSO7054A", 0, 0, 8000000, 4, 3, 0, 1, 0, 0, 3},
    {"DSO7104A", 0, 0, 8000000, 4, 3, 0, 1, 0, 0, 3},
    {"DSO7014B", 0, 0, 8000000, 4, 3, 0, 1, 0, 0, 3},
    {"DSO7034B", 0, 0, 8000000, 4, 3, 0, 1, 0, 0, 3},
    {"DSO7054B", 0, 0, 8000000, 4, 3, 0, 1, 0, 0, 3},
    {"DSO7104B", 0, 0, 8000000, 4, 3, 0, 1, 0, 0, 3},
    {"ZUV7012A", 0, 0, 8000000, 2, 4, 0, 1, 0, 0, 3},
    {"ZUV7032A", 0, 0, 8000000, 2, 4, 0, 1, 0, 0, 3},
    {"ZUV7052A", 0, 0, 8000000, 2, 4, 0, 1, 0, 0, 3},
    {"ZUV7012B", 0, 0, 8000000, 2, 4, 0, 1, 0, 0, 3},
    {"ZUV7032B", 0, 0, 8000000, 2, 4, 0, 1, 0, 0, 3},
    {"ZUV7052B", 0, 0, 8000000, 2, 4, 0, 1, 0, 0, 3},
    {"ZUV7014A", 0, 0, 8000000, 4, 4, 0, 1, 0, 0, 3},
    {"ZUV7034A", 0, 0, 8000000, 4, 4, 0, 1, 0, 0, 3},
    {"ZUV7054A", 0, 0, 8000000, 4, 4, 0, 1, 0, 0, 3},
    {"ZUV7104A", 0, 0, 8000000, 4, 4, 0, 1, 0, 0, 3},
    {"ZUV7014B", 0, 0, 8000000, 4, 4, 0, 1, 0, 0, 3},
    {"ZUV7034B", 0, 0, 8000000, 4, 4, 0, 1, 0, 0, 3},
    {"ZUV7054B", 0, 0, 8000000, 4, 4, 0, 1, 0, 0, 3},
    {"ZUV7104B", 0, 0, 8000000, 4, 4, 0, 1, 0, 0, 3},
    {"DSO-X 3012A", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3032A", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3052A", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3102A", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"ZUV-X 3102A", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3012T", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3022T", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3032T", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3052T", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3102T", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3012G", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3022G", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3032G", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3052G", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3102G", 0, 0, 4000000, 2, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3014A", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3024A", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3034A", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3054A", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3104A", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"ZUV-X 3104A", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3014T", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3024T", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3034T", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3054T", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3104T", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3014G", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3024G", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3034G", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3054G", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"DSO-X 3104G", 0, 0, 4000000, 4, 5, 0, 1, 0, 0, 3},
    {"ZUV-X 3012A", 0, 0, 4000000, 2, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3032A", 0, 0, 4000000, 2, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3052A", 0, 0, 4000000, 2, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3012T", 0, 0, 4000000, 2, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3022T", 0, 0, 4000000, 2, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3032T", 0, 0, 4000000, 2, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3052T", 0, 0, 4000000, 2, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3102T", 0, 0, 4000000, 2, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3012G", 0, 0, 4000000, 2, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3022G", 0, 0, 4000000, 2, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3032G", 0, 0, 4000000, 2, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3052G", 0, 0, 4000000, 2, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3102G", 0, 0, 4000000, 2, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3014A", 0, 0, 4000000, 4, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3024A", 0, 0, 4000000, 4, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3034A", 0, 0, 4000000, 4, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3054A", 0, 0, 4000000, 4, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3014T", 0, 0, 4000000, 4, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3024T", 0, 0, 4000000, 4, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3034T", 0, 0, 4000000, 4, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3054T", 0, 0, 4000000, 4, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3104T", 0, 0, 4000000, 4, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3014G", 0, 0, 4000000, 4, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3024G", 0, 0, 4000000, 4, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3034G", 0, 0, 4000000, 4, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3054G", 0, 0, 4000000, 4, 6, 0, 1, 0, 0, 3},
    {"ZUV-X 3104G", 0, 0, 4000000, 4, 6, 0, 1, 0, 0, 3},
    {"DSO-X 2002A", 0, 0, 100000, 2, 7, 0, 1, 0, 0, 3},
    {"DSO-X 2012A", 0, 0, 100000, 2, 7, 0, 1, 0, 0, 3},
    {"DSO-X 2022A", 0, 0, 100000, 2, 7, 0, 1, 0, 0, 3},
    {"DSO-X 2004A", 0, 0, 100000, 4, 7, 0, 1, 0, 0, 3},
    {"DSO-X 2014A", 0, 0, 100000, 4, 7, 0, 1, 0, 0, 3},
    {"DSO-X 2024A", 0, 0, 100000, 4, 7, 0, 1, 0, 0, 3},
    {"ZUV-X 2002A", 0, 0, 100000, 2, 8, 0, 1, 0, 0, 3},
    {"ZUV-X 2012A", 0, 0, 100000, 2, 8, 0, 1, 0, 0, 3},
    {"ZUV-X 2022A", 0, 0, 100000, 2, 8, 0, 1, 0, 0, 3},
    {"ZUV-X 2004A", 0, 0, 100000, 4, 8, 0, 1, 0, 0, 3},
    {"ZUV-X 2014A", 0, 0, 100000, 4, 8, 0, 1, 0, 0, 3},
    {"ZUV-X 2024A", 0, 0, 100000, 4, 8, 0, 1, 0, 0, 3},
    {"DSO1022A", 0, 0, 20000, 2, 9, 0, 1, 0, 0, 3},
    {"DSO1012A", 0, 0, 20000, 2, 9, 0, 1, 0, 0, 3},
    {"DSO1002A", 0, 0, 20000, 2, 9, 0, 1, 0, 0, 3},
    {"DSO1024A", 0, 0, 20000, 4, 9, 0, 1, 0, 0, 3},
    {"DSO1014A", 0, 0, 20000, 4, 9, 0, 1, 0, 0, 3},
    {"DSO1004A", 0, 0, 20000, 4, 9, 0, 1, 0, 0, 3},
    {"DSO9404A", 0, 0, 10000000, 4, 10, 0, 1, 0, 0, 3},
    {"DSO9254A", 0, 0, 10000000, 4, 10, 0, 1, 0, 0, 3},
    {"DSO9104A", 0, 0, 10000000, 4, 10, 0, 1, 0, 0, 3},
    {"DSO9064A", 0, 0, 10000000, 4, 10, 0, 1, 0, 0, 3},
    {"ZUV9404A", 0, 0, 10000000, 4, 11, 0, 1, 0, 0, 3},
    {"ZUV9254A", 0, 0, 10000000, 4, 11, 0, 1, 0, 0, 3},
    {"ZUV9104A", 0, 0, 10000000, 4, 11, 0, 1, 0, 0, 3},
    {"ZUV9064A", 0, 0, 10000000, 4, 11, 0, 1, 0, 0, 3},
    {"DSO91304A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO91204A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO90804A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO90604A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO90404A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO90254A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA91304A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA91204A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA90804A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA90604A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA90404A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA90254A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA-X93204A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA-X92804A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO-X92804A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO-X92504A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA-X92504A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO-X92004A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA-X92004A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO-X91604A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA-X91604A", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO-X96204Q", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO-X95004Q", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO-X93304Q", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO-X92504Q", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO-X92004Q", 0, 0, 20000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSOZ634A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSOZ632A", 0, 0, 50000000, 2, 12, 0, 1, 0, 0, 3},
    {"DSOZ594A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSOZ592A", 0, 0, 50000000, 2, 12, 0, 1, 0, 0, 3},
    {"DSOZ504A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSOZ334A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSOZ254A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSOZ204A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSOS054A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSOS104A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSOS204A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSOS254A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSOS404A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSOS604A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSOS804A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"MSOS054A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"MSOS104A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"MSOS204A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"MSOS254A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"MSOS404A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"MSOS604A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"MSOS804A", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA-X96204Q", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA-X95004Q", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA-X93304Q", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA-X92504Q", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSA-X92004Q", 0, 0, 50000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSAZ634A", 0, 0, 100000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSAZ632A", 0, 0, 100000000, 2, 12, 0, 1, 0, 0, 3},
    {"DSAZ594A", 0, 0, 100000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSAZ592A", 0, 0, 100000000, 2, 12, 0, 1, 0, 0, 3},
    {"DSAZ504A", 0, 0, 100000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSAZ334A", 0, 0, 100000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSAZ254A", 0, 0, 100000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSAZ204A", 0, 0, 100000000, 4, 12, 0, 1, 0, 0, 3},
    {"DSO-X 4022A", 0, 0, 4000000, 2, 13, 0, 1, 0, 0, 3},
    {"DSO-X 4032A", 0, 0, 4000000, 2, 13, 0, 1, 0, 0, 3},
    {"DSO-X 4052A", 0, 0, 4000000, 2, 13, 0, 1, 0, 0, 3},
    {"ZUV-X 4022A", 0, 0, 4000000, 2, 13, 0, 1, 0, 0, 3},
    {"ZUV-X 4032A", 0, 0, 4000000, 2, 13, 0, 1, 0, 0, 3},
    {"ZUV-X 4052A", 0, 0, 4000000, 2, 13, 0, 1, 0, 0, 3},
    {"DSO-X 4024A", 0, 0, 4000000, 4, 13, 0, 1, 0, 0, 3},
    {"DSO-X 4034A", 0, 0, 4000000, 4, 13, 0, 1, 0, 0, 3},
    {"DSO-X 4054A", 0, 0, 4000000, 4, 13, 0, 1, 0, 0, 3},
    {"DSO-X 4104A", 0, 0, 4000000, 4, 13, 0, 1, 0, 0, 3},
    {"DSO-X 4154A", 0, 0, 4000000, 4, 13, 0, 1, 0, 0, 3},
    {"ZUV-X 4024A", 0, 0, 4000000, 4, 13, 0, 1, 0, 0, 3},
    {"ZUV-X 4034A", 0, 0, 4000000, 4, 13, 0, 1, 0, 0, 3},
    {"ZUV-X 4054A", 0, 0, 4000000, 4, 13, 0, 1, 0, 0, 3},
    {"ZUV-X 4104A", 0, 0, 4000000, 4, 13, 0, 1, 0, 0, 3},
    {"ZUV-X 4154A", 0, 0, 4000000, 4, 13, 0, 1, 0, 0, 3},
    {"DSO-X 6002A", 0, 0, 4000000, 2, 14, 0, 1, 0, 0, 3},
    {"ZUV-X 6002A", 0, 0, 4000000, 2, 14, 0, 1, 0, 0, 3},
    {"DSO-X 6004A", 0, 0, 4000000, 4, 14, 0, 1, 0, 0, 3},
    {"ZUV-X 6004A", 0, 0, 4000000, 4, 14, 0, 1, 0, 0, 3},
    {"EXR404A", 0, 0, 100000000, 4, 15, 0, 1, 0, 0, 3},
    {"EXR104A", 0, 0, 100000000, 4, 15, 0, 1, 0, 0, 3},
    {"EXR408A", 0, 0, 100000000, 8, 15, 0, 1, 0, 0, 3},
    {"EXR108A", 0, 0, 100000000, 8, 15, 0, 1, 0, 0, 3},
    {"End", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

AgiDso::AgiDso() : VisaStackDso(kAgiTraits) {}

// Gives -1 while no model is matched. No family list in this class contains -1, so such a call
// takes the branch meant for the remaining series rather than failing here.
int AgiDso::family() const
{
    const DsoModelInfo *m = model();
    return m ? m->family : -1;
}

// Looks the family up anew on each call, so the answer follows the model matched at that moment.
bool AgiDso::familyIn(std::initializer_list<int> families) const
{
    return std::find(families.begin(), families.end(), family()) != families.end();
}

// Sets *value on failure too, to 0.0, so a caller that ignores the result still works with a
// defined number. A caller that must tell a real 0 from a failed query has to test the return
// value.
bool AgiDso::queryReal(const char *command, double *value, int size)
{
    char reply[kIdReplyBytes] = {};
    // The reply buffer is fixed, so a larger requested size is cut down to it before the query may
    // fill it.
    size = std::min(size, int(sizeof reply));
    const bool ok = query(command, reply, size);
    *value = ok ? RealReading(reply) : 0.0;
    return ok;
}

// The base class handles the reply first, because the steps after it pick their commands by the
// model's family. They then test the sample rate and, for family 9, release the front panel keys;
// a failure in either makes the identification fail.
bool AgiDso::identifyReply(const char *reply)
{
    if (!VisaStackDso::identifyReply(reply))
        return false;
    // Starts as zeros, so a failed write or read leaves an empty text. That reads as rate 0, which
    // passes the test below: a missing answer does not reject the instrument, an odd rate does.
    char rate[kNumberReplyBytes] = {};
    if (write(bigSeries() ? ":Acquire:SRATe:ANALog?" : ":Acquire:SRATe?"))
        readInto(rate, sizeof rate);
    const int64_t samplesPerSecond = WholeReading(RealReading(rate));
    bool ok = true;
    // The rate has to be a whole multiple of 1000. 2000000000 leaves no remainder and passes,
    // while 1234567 leaves 567 and sets connect error 3.
    if (samplesPerSecond % 1000 != 0) {
        m_connectError = 3;
        ok = false;
    }
    // Runs even after the rate test failed, so a family 9 instrument gets its keys unlocked in
    // that case as well.
    if (family() == 9 && !write(":KEY:LOCK DISable"))
        ok = false;
    return ok;
}

// Clears the device after the session is opened, except for families 5, 7 and 13, which go on
// without it.
bool AgiDso::postOpen()
{
    if (familyIn({5, 7, 13}))
        return true;
    // A VISA library without a viClear entry counts as success, so the missing function does not
    // stop the open. VISA reports errors as negative codes and warnings as positive ones, hence
    // the test for >= 0.
    m_lastStatus = m_visa->viClear ? m_visa->viClear(m_instrSession) : jxvisa::kSuccess;
    return m_lastStatus >= 0;
}

// Polls once without changing the trigger setup. A query that fails counts as not done, so the
// caller simply asks again.
bool AgiDso::isAcquisitionDone()
{
    char reply[kStatusReplyBytes] = {};
    if (family() == 9) {
        if (!query("*OPC?", reply, sizeof reply))
            return false;
        // The pause comes after the reply has been taken and slows the polling; the decision still
        // rests on that earlier reply.
        WaitMs(100);
        return IntegerReading(reply) & 1;
    }
    if (!query(":OPER:COND?", reply, sizeof reply))
        return false;
    // The bit of value 8 is set while the acquisition runs. A reply of 40 (32 + 8) means still
    // running, 32 means done.
    return (IntegerReading(reply) & 8) == 0;
}

// Returns 4 when the acquisition has completed and 0 otherwise, including when a query fails.
// Outside family 9 a poll whose three queries succeed also refreshes the sample rate and waits two
// seconds, whatever the outcome, so it is far slower than isAcquisitionDone.
int AgiDso::acquisitionStatus()
{
    char reply[kStatusReplyBytes] = {};
    if (family() == 9) {
        if (!query("*OPC?", reply, sizeof reply))
            return 0;
        WaitMs(100);
        return IntegerReading(reply) & 1 ? 4 : 0;
    }
    // The three queries share one buffer and the last one, ":AER?", supplies the value used. The
    // order therefore matters: another query put after it would replace the answer. SCPI event
    // registers are cleared by reading them, so a second poll does not see the same event again.
    if (!query(":OPER:EVENT?", reply, sizeof reply) || !query(":OPER:COND?", reply, sizeof reply)
        || !query(":AER?", reply, sizeof reply))
        return 0;
    const int64_t armed = IntegerReading(reply);
    // The results of these calls are dropped. What remains of sampleRate() is the updated
    // m_sampleRate.
    recordLength(0);
    analogChannelCount();
    sampleRate();
    WaitMs(2000);
    return armed == 1 ? 4 : 0;
}

// On a failed query the return value is 0 but m_sampleRate keeps its last value, so the member and
// the result can differ.
int64_t AgiDso::sampleRate()
{
    double rate = 0.0;
    if (!queryReal(bigSeries() ? ":Acquire:SRATe:ANALog?" : ":ACQuire:SRATe?", &rate))
        return 0;
    m_sampleRate = WholeReading(rate);
    return m_sampleRate;
}

// The value is cached before the command goes out, so coupling as remembered here is what was
// asked for, even if the write fails. The range test protects the cache array. The 10, 11 and 12
// series take the coupling under the probe subsystem, the others directly under the channel.
bool AgiDso::setCoupling(int channel, int ac)
{
    if (channel >= 0 && channel < kMaxChannels)
        m_coupling[channel] = ac;
    const char *format = bigSeries() ? (ac ? ":CHANnel%d:PROBe:COUPling AC" : ":CHANnel%d:PROBe:COUPling DC")
                                     : (ac ? ":CHANnel%d:COUPling AC" : ":CHANnel%d:COUPling DC");
    return write(AgiCommand(format, channel + 1));
}

// Works like setCoupling, with one command spelling for every family: the cache is filled first
// and the result tells whether the write succeeded.
bool AgiDso::setBandwidthLimit(int channel, int on)
{
    if (channel >= 0 && channel < kMaxChannels)
        m_bandwidthLimit[channel] = on;
    return write(AgiCommand(on ? ":CHANnel%d:BWLimit ON" : ":CHANnel%d:BWLimit OFF", channel + 1));
}

// The member changes only after the instrument has taken the command, so a failed write leaves the
// last known position in place. A null pointer is refused with false.
bool AgiDso::setTriggerPosition(double *position)
{
    if (!position)
        return false;
    const QByteArray prefix = family() == 9 ? ":TIMebase:OFFSet " : bigSeries() ? ":TIMebase:WINDow:DELay " : ":TIMebase:DELay ";
    if (!write(prefix + GeneralForm(*position)))
        return false;
    m_triggerPosition = *position;
    return true;
}

// Builds the trigger setup step by step and ends with ":SINGle", which must stay last because it
// starts the acquisition with whatever is set by then. The first failed write ends the sequence,
// and the settings sent before it stay in the instrument. The arm record is not used.
bool AgiDso::armSingle(StackDsoArmRecord *)
{
    // Wider than bigSeries(): family 15 joins 10, 11 and 12 here, so it triggers from AUX rather
    // than EXT and skips the points commands.
    const bool big = familyIn({10, 11, 12, 15});
    if (!write(":TRIGger:MODE EDGE") || !write(big ? ":TRIGger:EDGE:SOURce AUX" : ":TRIGger:EDGE:SOURce EXT")
        || !write("TRIGger:EDGE:SLOPe POSITIVE"))
        return false;
    // Families 3 and 4 are not sent a trigger coupling; for the others a failed write ends the
    // arming.
    if (!familyIn({3, 4}) && !write(":TRIGger:EDGE:COUPling DC"))
        return false;
    // The trigger level belongs to the chosen input: 0.6 on AUX and 1.4 on EXT. The EXT series
    // stay in normal sweep here and become single-shot through the closing ":SINGle".
    if (big) {
        if (!write(":TRIGger:LEVel AUX,0.6") || !write(":TRIGger:SWEep SINGle"))
            return false;
    } else if (!write(":TRIGger:EDGE:LEVel 1.4, EXT")
               || !write(family() == 9 ? ":TRIGger:EDGE:SWEep NORMAL" : ":TRIGger:SWEep NORMAL")) {
        return false;
    }
    // Three cases for the record length: these five families are told to deliver the maximum
    // number of points, the AUX series get no points command, and the remaining ones, such as 1 or
    // 5, are asked for 8000000 points.
    if (familyIn({0, 7, 8, 9, 14})) {
        if (!write(":WAVeform:POINts:MODE MAXimum"))
            return false;
    } else if (!big && !write(":ACQuire:POINts 8000000")) {
        return false;
    }
    if (!write(big ? ":TIMebase:VIEW MAIN" : ":TIMebase:MODE MAIN"))
        return false;
    return write(":SINGle");
}

// Reports true even if the write fails, so the result says nothing about whether the instrument
// stopped.
bool AgiDso::stop()
{
    write(":Stop");
    return true;
}

// Asks the instrument nothing: it resets the cached value to 0 and returns 0.
double AgiDso::channelAuxValue(int channel)
{
    if (channel >= 0 && channel < kMaxChannels)
        m_auxValue[channel] = 0.0;
    return 0.0;
}

// Asks for the probe factor and caches it once a reply has been parsed. On a bad channel or a
// failed query the result is 1.0, a neutral factor, and the cache keeps its earlier value. The
// reply comes in three forms, each handled by its own branch.
double AgiDso::probeAttenuation(int channel)
{
    if (!channelOk(channel))
        return 1.0;
    char reply[kNumberReplyBytes] = {};
    double value = 1.0;
    if (family() == 9) {
        if (!query(AgiCommand(":CHANnel%d:PROBe?", channel + 1).constData(), reply, sizeof reply))
            return 1.0;
        // This series answers with a trailing "X", so "10X" is cut to "10" before it is read as a
        // number.
        if (char *x = std::strchr(reply, 'X'))
            *x = 0;
        value = RealReading(reply);
    } else if (bigSeries()) {
        if (!query(AgiCommand(":CHANnel%d:PROBe:ATTenuation?", channel + 1).constData(), reply, sizeof reply))
            return 1.0;
        // The newline marks a complete reply; without one the text may be cut short and 1.0 is
        // returned.
        char *end = std::strchr(reply, '\n');
        if (!end)
            return 1.0;
        *end = 0;
        // The first three characters are a prefix: "DIV10" leaves "10" and gives 10.0, "DIV1"
        // gives 1.0. A text of three characters or fewer has no number after the prefix and counts
        // as 0.
        value = std::strlen(reply) > 3 ? RealReading(reply + 3) : 0.0;
    } else {
        if (!query(AgiCommand(":CHANnel%d:PROBe?", channel + 1).constData(), reply, sizeof reply))
            return 1.0;
        value = RealReading(reply);
    }
    m_probeAttenuation[channel] = value;
    return value;
}

// Returns true in every case, including a channel out of range or a failed write. The cached
// factor is not changed here; the next probeAttenuation call brings it in line with the
// instrument.
bool AgiDso::setProbeAttenuation(int channel, double value)
{
    if (!channelOk(channel))
        return true;
    // Family 9 wants the trailing "X" that it also puts in its answers, so 10.0 goes out as
    // "10.000000X".
    if (family() == 9)
        write(AgiCommand(":CHANnel%d:PROBe ", channel + 1) + QByteArray(QString::asprintf("%fX", value).toLatin1()));
    else if (bigSeries())
        write(AgiCommand(value == 10.0 ? ":CHANnel%d:PROBe:ATTenuation DIV10" : ":CHANnel%d:PROBe:ATTenuation DIV1",
                         channel + 1));
    else
        write(AgiCommand(":CHANnel%d:PROBe ", channel + 1) + QByteArray(QString::asprintf("%f", value).toLatin1()));
    return true;
}

// Tells only whether the label could be queried; the label text itself is dropped. Family 9 is
// refused without sending anything.
bool AgiDso::queryChannelLabel(int channel)
{
    if (!channelOk(channel) || family() == 9)
        return false;
    char reply[kNumberReplyBytes] = {};
    return query(AgiCommand(":CHANnel%d:LABel?", channel + 1).constData(), reply, sizeof reply);
}

// Besides the base class's extremes, this reads the probe factor of each channel again and so
// talks to the instrument: the session must still be open. The returned factors are unused, since
// probeAttenuation keeps them in the cache.
void AgiDso::computeChannelExtremes()
{
    VisaStackDso::computeChannelExtremes();
    for (int n = 0; n < channels(); ++n)
        probeAttenuation(n);
}

// Works in three stages: read the rate, delay and time base; settle the record length and stretch
// the time base to it; then fetch channel after channel. The time base is restored at the end,
// which is why the channel loop leaves by break instead of return. One record length serves all
// channels: what one channel makes of it is what the next starts from.
bool AgiDso::readWaveforms()
{
    dataValidFlag = 1;
    const int fam = family();
    // Includes family 15, which bigSeries() does not, so the two tests cannot be swapped for each
    // other here.
    const bool big = familyIn({10, 11, 12, 15});
    char reply[kNumberReplyBytes] = {};
    QByteArray interpolation;
    // The present interpolation setting is kept as text and switched off for the transfer; the
    // write near the end puts it back.
    if (fam == 15) {
        query(":ACQuire:INTerpolate?", reply, sizeof reply);
        interpolation = QByteArray(reply).left(9);
        write(":ACQuire:INTerpolate 0");
    }
    double value = 0.0;
    // The failure of this rate query needs no test of its own: queryReal then leaves 0 in value,
    // and the rate check below returns false. The other series return at once.
    if (big) {
        write(":ACQuire:MODE RTIME");
        queryReal(":ACQuire:SRATe:ANALog?", &value);
    } else if (!queryReal(":ACQuire:SRATe?", &value)) {
        return false;
    }
    m_sampleRate = WholeReading(value);
    // A failed or empty reply reads as 0: there is no period to derive.
    if (m_sampleRate <= 0)
        return false;
    m_samplePeriod = 1.0 / double(m_sampleRate);
    // The instrument's delay is stored with its sign turned: a reply of 0.002 makes the trigger
    // position -0.002.
    if (!queryReal(big ? ":TIMebase:WINDow:DELay?" : fam == 9 ? ":TIMebase:OFFSet?" : ":TIMebase:DELay?", &value))
        return false;
    m_triggerPosition = -value;
    // Kept as the instrument's own text, not as a number, so that writing it back at the end loses
    // no digits.
    char timebase[kNumberReplyBytes] = {};
    if (!query(fam == 9 ? ":TIMebase:SCALe?" : ":TIMebase:RANGe?", timebase, sizeof timebase))
        return false;
    // Cuts the text at the first character below 14, which covers the newline, the carriage return
    // and the end of the string, and as signed values also bytes from 0x80 up. The line end must
    // go because the text is later appended to a command.
    for (char &c : timebase)
        if (static_cast<signed char>(c) < 14) {
            c = 0;
            break;
        }

    // Without a model the depth counts as 0. The limit below is then 8000000, as it is for a depth
    // of 100000, while a depth of 50000000 raises it to that.
    const DsoModelInfo *m = model();
    // Nothing is sized beyond what such an instrument can hold, whatever a reply claims.
    const int64_t limit = std::max<int64_t>(m ? m->memoryDepth : 0, 8000000);
    int64_t record = 0;
    // The record length is found in four ways, depending on the family. Family 0 reports its
    // points, and the reply is cut to the model's memory depth.
    if (fam == 0) {
        m_channelMask = 0;
        for (int n = 0; n < channels(); ++n) {
            if (!query(AgiCommand(":CHANnel%d:DISPlay?", n + 1).constData(), reply, sizeof reply))
                break;
            if (reply[0] == '1')
                m_channelMask |= 1u << n;
        }
        if (!query(":WAVeform:POINts?", reply, sizeof reply))
            return false;
        record = std::min<int64_t>(IntegerReading(reply), m ? m->memoryDepth : 0);
    } else if (fam == 3 || fam == 4) {
        // No length is asked here; it follows from which channels are displayed. Channels 1 and 2
        // form one pair, 3 and 4 the other, and a pair with both on halves the record: 1 and 3 on
        // gives 8000000, 1 and 2 on gives 4000000. On two-channel models the second pair stays
        // off.
        bool on[4] = {};
        for (int n = 0; n < channels(); ++n)
            on[std::min(n, 3)] = query(AgiCommand(":CHANnel%d:DISPlay?", n + 1).constData(), reply, sizeof reply)
                                     && reply[0] == '1';
        record = (!on[0] || !on[1]) && (!on[2] || !on[3]) ? 8000000 : 4000000;
    } else if (fam == 7 || fam == 8 || fam == 9) {
        if (!queryReal(":WAVeform:POINts?", &value))
            return false;
        record = WholeReading(value);
    } else {
        if (!query(big ? ":ACQuire:POINts:ANALog?" : ":ACQuire:POINts?", reply, sizeof reply))
            return false;
        record = IntegerReading(reply);
    }
    // An empty, failed or oversized length is refused here, before the time base has been changed,
    // so this return has nothing to restore.
    if (record <= 0 || record > limit)
        return false;
    // The time base is set to the duration of the record. At 1000000000 samples per second the
    // period is 1e-9, and 4000000 points ask for 0.004 s.
    if (!write(QByteArray(fam == 9 ? ":TIMebase:SCALe " : ":TIMebase:RANGe ")
               + GeneralForm(double(record) * m_samplePeriod)))
        return false;

    // One stride for every channel: a longer block widens it and moves the channels read before.
    reserveSamples(int(record), 0);
    bool rateLost = false;
    // Built afresh from the display states met in the loop, so a channel not reached stays out of
    // it.
    m_channelMask = 0;
    for (int n = 0; n < channels(); ++n) {
        if (!query(AgiCommand(":CHANnel%d:DISPlay?", n + 1).constData(), reply, sizeof reply))
            break;
        if (reply[0] != '1')
            continue;
        m_channelMask |= 1u << n;
        // Has to come before the waveform queries below, which refer to the selected source.
        write(AgiCommand(":WAVeform:SOURce CHAN%d", n + 1));
        // BYTE format makes one byte one point, so byte counts and record lengths can be compared
        // directly. The three X replies are read and dropped; the time axis already comes from the
        // rate and the delay.
        if (!write(":WAVeform:FORMat BYTE") || !query(":WAVeform:XINCrement?", reply, sizeof reply)
            || !query(":WAVeform:XORigin?", reply, sizeof reply) || !query(":WAVeform:XREFerence?", reply, sizeof reply))
            break;
        double yIncrement = 0.0, yOrigin = 0.0, scale = 0.0;
        if (!queryReal(":WAVeform:YINCrement?", &yIncrement))
            break;
        // The increment per code is scaled by a million: 0.001 is stored as 1000.
        m_yMultiplier[n] = yIncrement * 1000000.0;
        if (!queryReal(":WAVeform:YORigin?", &yOrigin) || !queryReal(AgiCommand(":CHANnel%d:SCALe?", n + 1).constData(), &scale))
            break;
        // Turns the origin into the stored offset relative to the vertical scale. An origin of 0.5
        // at a scale of 0.1 gives 0.5 * -240 = -120, and -150 for family 15. A scale of 0 would
        // divide by zero, so the offset becomes 0.
        m_yOffset[n] = scale != 0.0 ? yOrigin * ((fam == 15 ? -30.0 : -24.0) / scale) : 0.0;
        if (!query(":WAVeform:YREFerence?", reply, sizeof reply))
            break;
        if (!big && !write(fam == 9 ? ":WAVeform:POINts:MODE Maximum" : ":WAVeform:POINts Maximum"))
            break;
        if (!write(":WAVeform:DATA?"))
            break;
        // Consumes the block's length prefix, so that the next read starts at the first sample. A
        // negative or oversized count ends the loop before the buffer is touched.
        const int64_t bytes = readBlockHeader();
        if (bytes < 0 || bytes > limit)
            break;
        // The instrument sent more points than it had announced. For example, 1000000 points at
        // 1000000000 per second last 1 ms; if 2000000 bytes come, the rate becomes 2000000000 and
        // the period 0.5 ns. Family 9 takes the new length but keeps its rate.
        if (bytes > record) {
            if (fam != 9) {
                // The record keeps its duration: the rate rises with the points.
                const double duration = double(record) * m_samplePeriod;
                const int64_t rate = duration > 0.0 ? int64_t(double(bytes) / duration) : 0;
                if (rate <= 0) {
                    // Without a usable rate the channels already read have no valid time axis. The
                    // flag makes the final result false while still letting the time base be
                    // restored.
                    rateLost = true;
                    break;
                }
                m_sampleRate = rate;
                m_samplePeriod = 1.0 / double(rate);
            }
            record = bytes;
        }
        if (record > m_stride)
            reserveSamples(int(record), m_stride);
        // Taken after the buffer may have been widened, since widening can move it and change the
        // stride.
        uint8_t *p = m_samples.get() + size_t(n) * size_t(m_stride);
        // Lays down 0xFF, 0x00, 0xFF, ... before the read, so the tail the instrument leaves
        // untouched can be recognised afterwards.
        for (int64_t k = 0; k < record; ++k)
            p[k] = k & 1 ? 0x00 : 0xFF;
        jxvisa::ViUInt32 got = 0;
        const jxvisa::ViStatus status = m_visa->viRead(m_instrSession, p, jxvisa::ViUInt32(bytes), &got);
        // This VISA status means that the requested count was reached. Any other outcome, even a
        // plain success where the message ended early, ends the channel loop.
        if (status != jxvisa::kSuccessMaxCount)
            break;
        // What the instrument did not fill still holds the fill pattern: it is not the record's.
        const uint8_t last = record > 0 ? p[record - 1] : 0x7F;
        // Walks back from the end while the bytes keep alternating. With six points of which four
        // were filled, bytes 5 and 4 hold 0x00 and 0xFF and match, byte 3 does not, so the run is
        // 2 and the record becomes 4.
        if (last == 0x00 || last == 0xFF) {
            int64_t run = 0;
            uint8_t expected = last;
            for (int64_t k = record - 1; k >= 0 && p[k] == expected; --k, expected ^= 0xFF)
                ++run;
            record -= run;
        }
        // Brings the codes to a common unsigned form, with the arithmetic wrapping at 256. The AUX
        // series send signed bytes: -128 becomes 0, 0 becomes 128 and 127 becomes 255. Family 9
        // counts downwards, so 100 becomes 228 - 100 = 128. The other families' bytes stay as they
        // came.
        if (big)
            for (int64_t k = 0; k < record; ++k)
                p[k] = uint8_t(p[k] - 128);
        else if (fam == 9)
            for (int64_t k = 0; k < record; ++k)
                p[k] = uint8_t(228 - p[k]);
    }
    // The length left by the last channel handled applies to all of them, held within the stride
    // so that no channel runs into the next one's samples.
    m_points = int32_t(std::clamp<int64_t>(record, 0, m_stride));

    // Writes the saved text back with the same command it was queried by: SCALe for family 9,
    // RANGe for the others.
    if (!write(QByteArray(fam == 9 ? ":TIMebase:SCALe " : ":TIMebase:RANGe ") + QByteArray(timebase)))
        return false;
    if (fam == 9 && !write(":KEY:LOCK DISable"))
        return false;
    if (fam == 15)
        write(QByteArray(":ACQuire:INTerpolate ") + interpolation);
    // Judged by the last session status and the rate flag, so a loop that ended early can still
    // return true; m_channelMask and m_points tell what was taken.
    return m_lastStatus >= 0 && !rateLost;
}
