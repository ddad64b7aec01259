// The one style sheet of the analysis dialogs, with the few variations some of them make: the
// threshold-adjust dialog frames its spin box like the other input widgets, the math dialog keeps
// Qt's own combo boxes and the measurement edit dialog adds its rules for the remaining widgets.
#pragma once

#include <QString>

enum class DialogSheet
{
    Plain,           // the picker, the FFT dialog
    WithSpinBox,     // QSpinBox among the input widgets (threshold-adjust)
    WithoutComboBox, // no QComboBox rule (math)
    MeasEdit,        // the sheet and the edit dialog's own rules
};

QString DialogStyleSheet(DialogSheet variant);
