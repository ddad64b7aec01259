// The DALI report: one line a frame, at the frame's first edge, with the frame's value in
// hexadecimal, its type, address and command, or for an answer the command it answers and what
// the answer says; the line takes the colour of the frame's address class.
#include "plugins/dec_dali/DaliLabels.h"
#include "plugins/dec_dali/DaliSettings.h"
#include "plugins/dec_dali/DaliTables.h"
#include "plugins/dec_dali/VoDALI.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// These positions must follow the order of Dali::ColumnTitles. The fifth column, Information, is
// named in the header but gets no text here.
constexpr int kDataColumn = 0, kTypeColumn = 1, kAddressColumn = 2, kDescriptionColumn = 3;
constexpr int kPlainPair = 7;

// A report cell, formatted in the 128 bytes a cell holds.
std::string cellf(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string cellf(const char *format, ...)
{
    char buffer[128];
    va_list args;
    va_start(args, format);
    // Cuts a longer text to 127 characters and ends it with a null.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

void put(ReportWriter &w, int column, const std::string &text) { w.SetColumnText(column, text.c_str()); }

// Columns 1 and 2 for a short, group or broadcast address byte; false for any other.
bool putAddress(ReportWriter &w, uint32_t a)
{
    switch (Dali::ClassOf(a)) {
    case Dali::AddressClass::kShort:
        put(w, kTypeColumn, "Short address");
        put(w, kAddressColumn, cellf("%u", Dali::ShortAddress(a)));
        return true;
    case Dali::AddressClass::kGroup:
        put(w, kTypeColumn, "Group address");
        put(w, kAddressColumn, cellf("%u", Dali::GroupNumber(a)));
        return true;
    case Dali::AddressClass::kBroadcast:
        put(w, kTypeColumn, "Broadcast");
        put(w, kAddressColumn, "All");
        return true;
    default:
        return false;
    }
}

// Fills type, address and description from the three bytes of a 24-bit frame: address byte, middle
// byte and last byte.
void putFrame24(ReportWriter &w, uint32_t v)
{
    const uint32_t a = (v >> 16) & 0xFF, i = (v >> 8) & 0xFF, o = v & 0xFF;
    // A special command addresses no device, so its address cell stays empty and the function
    // returns before the last byte could be taken for a device command number.
    if (Dali::ClassOf(a) == Dali::AddressClass::kSpecial) {
        put(w, kTypeColumn, "Special command");
        const char *first = nullptr, *second = nullptr;
        // Under 0xC1 the middle byte picks the command and the last byte is its data. With a last
        // byte of 5, a command that takes data reads "name = 5" and a middle byte in neither group
        // reads "Reserved = 5"; a command without data shows its name alone.
        if (a == 0xC1) {
            if (Dali::ExtendedSpecialWithoutData(i))
                put(w, kDescriptionColumn, Dali::DaliExtendedSpecialNames(i));
            else if (Dali::ExtendedSpecialTakesData(i))
                put(w, kDescriptionColumn, cellf("%s = %u", Dali::DaliExtendedSpecialNames(i), o));
            else
                put(w, kDescriptionColumn, cellf("Reserved = %u", o));
        } else if (Dali::SpecialPairTexts(a, &first, &second)) {
            put(w, kDescriptionColumn, cellf("%s = %u, %s = %u", first, i, second, o));
        }
        return;
    }
    // The result is ignored on purpose of the layout: an address byte of no class leaves type and
    // address empty, but the command is still described below.
    putAddress(w, a);
    if (o < Dali::kDeviceCommandCount) {
        // A middle byte of 0xFE adds nothing to the description, so the name stands alone. Any
        // other value is shown after it: command 5 with middle byte 3 reads "5_name = 3".
        if (i == 0xFE)
            put(w, kDescriptionColumn, Dali::DaliDeviceCommandNames(o));
        else
            put(w, kDescriptionColumn, cellf("%u_%s = %u", o, Dali::DaliDeviceCommandNames(o), i));
    }
}

void putFrame16(ReportWriter &w, uint32_t v)
{
    const uint32_t a = (v >> 8) & 0xFF, o = v & 0xFF;
    if (putAddress(w, a)) {
        // The lowest bit of the address byte tells a command from a direct level. Address byte
        // 0x06 with last byte 0x80 reads "Arc power level = 128", while 0x07 makes the same last
        // byte command number 128.
        if (a & 1)
            put(w, kDescriptionColumn, cellf("(%u)%s", o, Dali::ControlGearName(o)));
        else
            put(w, kDescriptionColumn, cellf("Arc power level = %u", o));
    } else if (Dali::ClassOf(a) == Dali::AddressClass::kSpecial) {
        put(w, kTypeColumn, "Special command");
        // Special address bytes above 0xC1 get their type but no description.
        if (a <= 0xC1)
            put(w, kDescriptionColumn,
                cellf("(%u)%s = %u", Dali::SpecialCommandCode(a), Dali::SpecialCommandName(a), o));
    }
}

} // namespace

void VoDALI::BuildReport(_PLUGINCFG *cfg)
{
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

// Builds each line over several records. Kind 0xF opens the line with its clock, colour and value,
// kind 0x3 or 0xA fills in the meaning, and kind 0x6 writes it out. Kinds 0x2 and 0x1 are passed
// over, since the 0x3 record already holds the whole frame.
void VoDALI::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    // The walk below starts at record 1, so record 0 is left out of the count. With nothing after
    // it the report ends before a header is written.
    const int64_t n = Codes().Count() - 1;
    if (n == 0)
        return;
    int column = 0;
    for (const std::string &title : Dali::ColumnTitles(cfg))
        w.SetColumnName(column++, title.c_str());
    // One pair for each palette index. The colour fields are four bits wide, 0 to 15, so an index
    // from LineColourIndex serves directly as a pair number.
    for (int pair = 0; pair < 16; ++pair)
        w.SetColorPair(pair, CColorPicker::GetTextColor(pair), CColorPicker::GetColor(pair));
    w.WriteHeader();
    w.SetColumnsColor(0, 5, kPlainPair);
    const SampleRange range = Dali::Range(cfg);
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 1);
    bool cut = false;
    ReportWalk::ForEachRecord(cfg, 1, [&] { return Codes().Count(); }, [&](int64_t i) {
        const int64_t position = Positions().Get(i);
        // A refused step ends the walk and is remembered, so that the flush after the loop is
        // skipped and a half-filled line is not written.
        if (!progress.Step(position)) {
            cut = true;
            return false;
        }
        const uint32_t code = Codes().Get(i);
        const uint32_t kind = code >> 28, v = code & 0xFFFFFF;
        switch (kind) {
        case 0xF:
            w.SetClock(position);
            w.SetColumnsColor(0, 4, Dali::LineColourIndex(cfg, v));
            // The number of digits follows the size of the value, keeping leading zeros: 0x1FE05
            // prints as "01FE05", 0x390 as "0390" and 0x5 as "05".
            put(w, kDataColumn, cellf(v >= 0x10000 ? "%06X" : v >= 0x100 ? "%04X" : "%02X", v));
            break;
        case 0x3:
            if (v > 0x10000)
                putFrame24(w, v);
            else if (v > 0x100)
                putFrame16(w, v);
            break;
        case 0xA:
            // The value holds the answer in its low byte and the command it answers in the twelve
            // bits above. 0x190FF is described as answer 0xFF to command 0x190.
            put(w, kTypeColumn, "Response");
            // An answer to a 24-bit device command is not one the control-gear texts describe.
            if (code & kAnswersDevice)
                put(w, kDescriptionColumn, cellf("Answer(0x%02Xh)", v & 0xFF));
            else
                put(w, kDescriptionColumn, Dali::DescribeResponse((v >> 8) & 0xFFF, v & 0xFF));
            break;
        case 0x6:
            w.FlushLine();
            break;
        default:
            break;
        }
        return true;
    });
    // Writes the last line when the records end without a closing kind 0x6 record.
    if (!cut)
        w.FlushLine();
}
