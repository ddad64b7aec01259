/*
 * Builds the list of I3C command names once and hands out the same list on each call. A table of
 * code runs is expanded in order into one row per code, behind a first row that stands for no
 * code. The position in the list is what ties a row to its code, so the table must cover 00h to
 * FFh in ascending order without gaps or overlaps.
 */
#include "core/triggers/protocol/i3c/I3CCccNames.h"

namespace jx::triggers::i3c {

namespace {

// One run of codes sharing a name; a name with "%1" is numbered from 0 along the run.
struct CccRun
{
    // Both ends are inclusive; a single code has first equal to last.
    int first;
    int last;
    const char *name;
};

// A missing or doubled code would shift all later rows away from the codes that CccRow and
// CccOfRow compute for them.
constexpr CccRun kCccRuns[] = {
    {0x00, 0x00, "ENEC (Broadcast)"},
    {0x01, 0x01, "DISEC (Broadcast)"},
    {0x02, 0x05, "ENTAS%1(Broadcast)"},
    {0x06, 0x06, "RSTDAA(Broadcast)"},
    {0x07, 0x07, "ENTDAA(Broadcast)"},
    {0x08, 0x08, "DEFSLVS(Broadcast)"},
    {0x09, 0x09, "SETMWL(Broadcast)"},
    {0x0A, 0x0A, "SETMRL(Broadcast)"},
    {0x0B, 0x0B, "ENTTM(Broadcast)"},
    {0x0C, 0x0C, "SETBUSCON(Broadcast)"},
    {0x0D, 0x11, "MIPI Reserved"},
    {0x12, 0x12, "ENDXFER(Broadcast)"},
    {0x13, 0x1F, "MIPI Reserved"},
    {0x20, 0x27, "ENTHDR%1(Broadcast)"},
    {0x28, 0x28, "SETXTIME(Broadcast)"},
    {0x29, 0x29, "SETAASA(Broadcast)"},
    {0x2A, 0x2A, "RSTACT(Broadcast)"},
    {0x2B, 0x2B, "DEFGRPA(Broadcast)"},
    {0x2C, 0x2C, "RSTGRPA(Broadcast)"},
    {0x2D, 0x2D, "MLANE(Broadcast)"},
    {0x2E, 0x48, "MIPI Sensor WG Reserved"},
    {0x49, 0x57, "MIPI Reserved for other WG's"},
    {0x58, 0x5B, "MIPI Debug WG Reserved"},
    {0x5C, 0x60, "MIPI RIO WG Reserved"},
    {0x61, 0x7F, "Vendor Extension (Broadcast)"},
    {0x80, 0x80, "ENEC(Direct)"},
    {0x81, 0x81, "DISEC(Direct)"},
    {0x82, 0x85, "ENTAS%1(Direct)"},
    {0x86, 0x86, "RSTDAA(Direct)"},
    {0x87, 0x87, "SETDASA(Direct Set)"},
    {0x88, 0x88, "SETNEWDA(Direct Set)"},
    {0x89, 0x89, "SETMWL(Direct Set)"},
    {0x8A, 0x8A, "SETMRL(Direct Set)"},
    {0x8B, 0x8B, "GETMWL(Direct Get)"},
    {0x8C, 0x8C, "GETMRL(Direct Get)"},
    {0x8D, 0x8D, "GETPID(Direct Get)"},
    {0x8E, 0x8E, "GETBCR(Direct Get)"},
    {0x8F, 0x8F, "GETDCR(Direct Get)"},
    {0x90, 0x90, "GETSTATUS(Direct Get)"},
    {0x91, 0x91, "GETACCCR(Direct Get)"},
    {0x92, 0x92, "ENDXFER(Direct)"},
    {0x93, 0x93, "SETBRGTGT(Direct Set)"},
    {0x94, 0x94, "GETMXDS(Direct Get)"},
    {0x95, 0x95, "GETCAPS(Direct Get)"},
    {0x96, 0x96, "SETROUTE(Direct)"},
    {0x97, 0x97, "D2DXFER(Direct)"},
    {0x98, 0x98, "SETXTIME(Direct)"},
    {0x99, 0x99, "GETXTIME(Direct)"},
    {0x9A, 0x9A, "RSTACT(Direct)"},
    {0x9B, 0x9B, "SETGRPA(Direct)"},
    {0x9C, 0x9C, "RSTGRPA(Direct)"},
    {0x9D, 0x9D, "MLANE(Direct)"},
    {0x9E, 0xBF, "MIPI Sensor WG Reserved"},
    {0xC0, 0xD6, "MIPI Reserved for other WG's"},
    {0xD7, 0xDA, "MIPI Debug WG Reserved"},
    {0xDB, 0xDF, "MIPI RIO WG Reserved"},
    {0xE0, 0xFE, "Vendor Extension"},
    {0xFF, 0xFF, "MIPI Sensor WG Reserved"},
};

QStringList BuildCccNames()
{
    QStringList rows;
    rows.reserve(kCccRowCount);
    rows << QStringLiteral("XXh").leftJustified(kCccPaddedWidth, QLatin1Char(' '));
    for (const CccRun &run : kCccRuns)
        for (int code = run.first; code <= run.last; ++code) {
            // A new copy for each code, since filling in %1 consumes the marker. Code 22h in the
            // run from 20h gives ENTHDR2.
            QString name = QString::fromLatin1(run.name);
            if (name.contains(QLatin1String("%1")))
                name = name.arg(code - run.first);
            // Two upper-case hex digits with a leading zero, so 5 becomes "05h ".
            QString row = QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0')) +
                          QStringLiteral("h ") + name;
            // An exact comparison, so the longer names that begin with the same words are not
            // padded. "0Dh MIPI Reserved" has 17 characters and gets 9 blanks.
            if (name == QLatin1String("MIPI Reserved"))
                row = row.leftJustified(kCccPaddedWidth, QLatin1Char(' '));
            rows << row;
        }
    return rows;
}

} // namespace

const QStringList &I3CCccNames()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QStringList rows = BuildCccNames();
    return rows;
}

} // namespace jx::triggers::i3c
