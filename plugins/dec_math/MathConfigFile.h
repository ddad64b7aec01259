#pragma once
// "JxMath.txt", the file in the data folder that holds the math plug-in's expressions: a list of
// named configures, each a math list (expression texts) with the operand texts the dialog offered
// when it was saved. Current layout (one number or text per line, LF line ends; a CR before a
// line's LF is dropped on reading) and the legacy layout of earlier versions (a byte count, the
// items, the label records and a settings text).

#include "plugins/framework/export/HostGroupList.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

struct MathConfigure {
    std::string name;                  // as read: the '#' dropped, the line end kept
    std::vector<std::string> items;    // expression texts, each ending in its line end
    std::vector<std::string> operands; // operand texts, likewise
};

namespace MathFile {

constexpr const char *kFileName = "JxMath.txt";
constexpr int kSuccess = 21;
constexpr int kMessages = 21;
// The largest file either reader takes in.
constexpr int64_t kMaxFileBytes = 16 * 1024 * 1024;

// The host's labels a decode or the dialog takes in at most.
constexpr int kMaxLabels = 256;

// A text with its line end (added when it holds none) / without its trailing line end.
std::string WithLineEnd(const std::string &text);
std::string WithoutLineEnd(std::string text);

// The file's path in the data folder the host sent (empty when it sent none).
std::string ConfigurePath();
// folder + "/" + JxMath.txt, one separator between them.
std::string JoinPath(const std::string &folder);

// Reads the current layout. True with code 21 and value 0; false with the error code (and the
// value the message shows), the list holding the configures read before the failing one.
bool LoadConfigures(const std::string &path, std::vector<MathConfigure> &list, int &code, int &value);
// The same over the file's bytes.
bool ParseConfigures(const std::string &bytes, std::vector<MathConfigure> &list, int &code, int &value);
// The current layout of the list.
std::string FormatConfigures(const std::vector<MathConfigure> &list);
// Rewrites the file whole (written beside it and moved into place). False when it cannot be
// written; the old file is then left as it was.
bool SaveConfigures(const std::string &path, const std::vector<MathConfigure> &list, QString *error = nullptr);

// The message of an error code (codes 0-20; others "Error: Unknown Message"), with the value
// where the message shows one.
QString ConfigureErrorText(int code, int value);
// Shows it in a box through the plug-ins' modal door.
void ShowConfigureError(QWidget *parent, int code, int value);

// The legacy layout: the math list items, the label records stored with them and the settings
// text's values.
struct Legacy {
    std::vector<std::string> items; // without line ends
    std::vector<ChannelGroupRecord> labels;
    int resultColour = 4;
    uint32_t from = 0, to = 0;
    int conditionColour = 6;
    std::string constantText = "0";
    std::string conditionText = ">";
    int selected = 0;
};
// Reads the legacy layout from the file's bytes; false (with an error code) when its counts,
// offsets or settings text do not fit the bytes.
bool ParseLegacy(const std::string &bytes, Legacy &out, int &code, int &value);
bool LoadLegacy(const std::string &path, Legacy &out, int &code, int &value);

// The condition constant as the dialog takes it from its edit: "1Fh" hexadecimal, "-5" decimal;
// anything it cannot read gives 0. hex/decimal tell which form was read (neither for a decimal
// text over 20 characters).
int64_t ParseConstant(const std::string &text, bool &hex, bool &decimal);
// The index of a condition operator text (">", ">=", "=", "<", "<="), -1 for another.
int ConditionIndexOf(const std::string &text);

} // namespace MathFile
