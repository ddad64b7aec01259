#pragma once
// The environment properties of the analyser program: one fixed row per option, the row index
// being the property id. The label is shown (translated) in the options dialog and is,
// untranslated, the property's key in "EnvSettings.kzr".

enum class EnvPropertyKind : int {
    Check = 0,  // check box, stored 0 or 1
    Number = 1, // spin box over minimum..maximum
    Choice = 2, // combo box over the choices, stored as the 0-based index
    Font = 3,   // font family, stored as its text
    Slider = 4, // slider over minimum..maximum
    Folder = 5, // folder selector, stored as the folder text
};

struct EnvPropertyDef
{
    const char *label;       // at most 63 characters; also the settings key
    EnvPropertyKind kind;
    int defaultValue;        // not used by Font and Folder rows
    int minimum;             // when minimum != maximum, cached values are clamped to them
    int maximum;
    const char *const *choices; // Choice rows: the choice texts (translation context
    int choiceCount;            // "EnvSettingDlg"), else null and 0
};

constexpr int kEnvPropertyCount = 27;

// Property id of the working folder.
constexpr int kEnvWorkingDirectory = 1;

// The row of property id (0 to kEnvPropertyCount - 1).
const EnvPropertyDef &EnvPropertyRow(int id);

// Family used by Font rows when the settings file has none.
extern const char *const kEnvDefaultFontFamily;
