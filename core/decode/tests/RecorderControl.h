/*
 * Steers the test plug-in and reads back what it saw, by calling functions the library exports
 * under JxTest names. The settings live on the plug-in's side, so this class keeps no copy of
 * them. A test calls Reset first, sets what it needs, runs a decode through the handler and then
 * asks for the log, the probe or the last block.
 */
#pragma once
// The knobs of the test plug-in, reached through the host's own instance of the library.

#include "core/decode/PluginLibrary.h"

#include <QString>

#include <cstdint>
#include <vector>

// The values cross into the plug-in as plain ints, so they have to keep the numbers it uses.
enum RecorderMode { kRecDecode = 0, kRecWaitForRelease = 1, kRecWaitForStop = 2, kRecThrow = 3, kRecThrowOther = 4,
                    kRecFileReport = 5, kRecEmptyHostText = 6 };

struct _PLUGINCFG;

class RecorderControl
{
public:
    explicit RecorderControl(const QString &path) : m_lib(path) {}
    // The type given to Bind is the caller's word for the function's signature. It has to match
    // the export exactly, since a lookup by name can't check it.
    void Mode(int mode) { m_lib.Bind<void (*)(int)>("JxTestSetMode")(mode); }
    void Release() { m_lib.Bind<void (*)()>("JxTestRelease")(); }
    int InAnalysis() { return m_lib.Bind<int (*)()>("JxTestInAnalysis")(); }
    void Tag(int tag) { m_lib.Bind<void (*)(int)>("JxTestSetTag")(tag); }
    void Flags(uint32_t flags) { m_lib.Bind<void (*)(uint32_t)>("JxTestSetFlags")(flags); }
    // Only the length of codes is passed on, so pos needs at least as many entries. Two empty
    // vectors give a count of 0.
    void Records(const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos)
    {
        m_lib.Bind<void (*)(const uint32_t *, const int64_t *, int)>("JxTestSetRecords")(codes.data(), pos.data(),
                                                                                      int(codes.size()));
    }
    void DialogResult(int result) { m_lib.Bind<void (*)(int)>("JxTestSetDialogResult")(result); }
    // The block as the last Analysis received it.
    const _PLUGINCFG *LastBlock() { return m_lib.Bind<const _PLUGINCFG *(*)()>("JxTestLastBlock")(); }
    // Analysis also fetches the word at position (-2: no longer); the word and the result.
    void ProbeAt(int64_t position) { m_lib.Bind<void (*)(int64_t)>("JxTestSetProbe")(position); }
    int64_t Probe(uint8_t *word16) { return m_lib.Bind<int64_t (*)(uint8_t *)>("JxTestProbe")(word16); }
    void Unterminated(bool on) { m_lib.Bind<void (*)(int)>("JxTestSetUnterminated")(on ? 1 : 0); }
    int Conversions() { return m_lib.Bind<int (*)()>("JxTestConversions")(); }
    // Makes a copy of the text, so a log fetched earlier stays as it was when the plug-in writes
    // more.
    QString Log() { return QString::fromLatin1(m_lib.Bind<const char *(*)()>("JxTestLog")()); }
    // The plug-in's own reset runs first, so that the values set after it are the ones that stand.
    // A knob added to this class needs its resting value here, or one test's setting carries over
    // into the next.
    void Reset()
    {
        m_lib.Bind<void (*)()>("JxTestReset")();
        Mode(kRecDecode);
        Tag(0);
        Flags(0x80);
        Records({}, {});
        DialogResult(1);
        ProbeAt(-2);
        Unterminated(false);
    }

private:
    PluginLibrary m_lib;
};
