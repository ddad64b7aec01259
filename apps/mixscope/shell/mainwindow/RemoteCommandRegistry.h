#pragma once
// The remote-command handlers the main window's interpreter runs, by command type, filled at
// start-up by the families that implement the commands (tests register their own). The
// interpreter itself checks a command's preconditions and answers every command exactly once;
// a type nobody registered answers 9998.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class VKRMainWindow;
class VirtualSubWindow;

namespace RemoteCommands {

// Results a handler returns besides an error code.
constexpr int kDone = 0, kText = 1, kData = 129;
// The interpreter's own refusals.
constexpr int kNoWindow = 1002, kTooManyWindows = 1003, kBusy = 1004, kNotLogicAnalyser = 1005,
              kNotProtocolAnalyser = 1006, kNoDecodeReport = 1007, kNoTimingReport = 1008,
              kNoTransitionReport = 1018, kNoMeasurementReport = 1019, kUnknownType = 9998,
              kJsonUnsupported = 9995;
// Report kinds a logic-analyser window shows.
constexpr int kReportNone = 0, kReportTransition = 1, kReportDecode = 2, kReportMeasurement = 3, kReportTiming = 4;

// target is the active analyser window, null when none is open; reply starts empty and is sent
// (as UTF-8) only when the handler returns kText.
using Handler = std::function<int(VKRMainWindow &window, VirtualSubWindow *target, const QStringList &args,
                                  QString &reply)>;
// Registers (or replaces; an empty handler removes) the handler of a command type.
void registerHandler(uint32_t type, Handler handler);
Handler handlerOf(uint32_t type);

// The report kind a logic-analyser window shows; the logic-analyser family sets the query.
// Without one every window shows none.
using ReportKindQuery = std::function<int(VirtualSubWindow *window)>;
void setReportKindQuery(ReportKindQuery query);
int reportKindOf(VirtualSubWindow *window);

// Applies a received JSON document of a schema id to the active window: 0 or an error code.
using JsonImport = std::function<int(VKRMainWindow &window, VirtualSubWindow *target, const QByteArray &document)>;
void registerJsonImport(int schemaId, JsonImport import);
JsonImport jsonImportOf(int schemaId);

} // namespace RemoteCommands
