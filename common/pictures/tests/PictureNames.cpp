#include "common/pictures/tests/PictureNames.h"

namespace picture_names {

namespace {

QStringList Numbered(const char *format, int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names << QString::asprintf(format, i);
    return names;
}

// The oscilloscope pop-ups' display-position buttons: button k (from 1) of each screen layout
// that has more than one zone.
QStringList WavePositions()
{
    const std::pair<const char *, int> layouts[] = {{"2x1", 2}, {"1x2", 2}, {"2x2", 4}, {"3x1", 3},
                                                    {"1x3", 3}, {"4x1", 4}, {"1x4", 4}};
    QStringList names;
    for (const auto &[layout, buttons] : layouts)
        for (int k = 1; k <= buttons; ++k)
            names << QStringLiteral(":/ChButton/res/ChBtn/WavePos_%1_%2.png").arg(QLatin1String(layout)).arg(k);
    return names;
}

// The trigger panel's shape pictures: stem and number of each standard type's choices.
QStringList TriggerShapes()
{
    const std::pair<const char *, int> stems[] = {{"Width", 3},  {"Runt", 15},   {"State", 2},   {"Timeout", 3},
                                                  {"Trans", 2},  {"Setup", 4},   {"Hold", 4},    {"B_Trig", 4},
                                                  {"B_Event", 4}, {"Window", 2}, {"Pattern", 4}};
    QStringList names;
    for (const auto &[stem, count] : stems)
        for (int i = 0; i < count; ++i)
            names << QStringLiteral(":/TrigIcon/res/TrigIcon/%1%2.png").arg(QLatin1String(stem)).arg(i);
    return names;
}

// The pattern trigger's input pictures: inputs A to D, conditions 0 to 5.
QStringList PatternInputs()
{
    QStringList names;
    for (const char *letter : {"A", "B", "C", "D"})
        for (int i = 0; i < 6; ++i)
            names << QStringLiteral(":/TrigIcon/res/TrigIcon/Pattern%1%2.png").arg(QLatin1String(letter)).arg(i);
    return names;
}

} // namespace

const std::vector<BuiltName> &BuiltNames()
{
    static const std::vector<BuiltName> table = {
        // The oscilloscope's language button shows the flag of the language code it switched to:
        // the language menu's three codes.
        {QStringLiteral(":/Pic/res/%1.png"),
         {QStringLiteral(":/Pic/res/en.png"), QStringLiteral(":/Pic/res/zh_TW.png"),
          QStringLiteral(":/Pic/res/zh_CN.png")}},
        // The search label's four animation frames.
        {QStringLiteral(":/image/res/WZK_SearchTxt_%1.png"),
         {QStringLiteral(":/image/res/WZK_SearchTxt_0.png"), QStringLiteral(":/image/res/WZK_SearchTxt_1.png"),
          QStringLiteral(":/image/res/WZK_SearchTxt_2.png"), QStringLiteral(":/image/res/WZK_SearchTxt_3.png")}},
        // The channel picker's channel marks, channels 0 to 15: unused ones and the chosen ones.
        {QStringLiteral(":/image/res/PA_LA_D%02d.png"), Numbered(":/image/res/PA_LA_D%02d.png", 0, 15)},
        {QStringLiteral(":/image/res/PA_LA_R%02d.png"), Numbered(":/image/res/PA_LA_R%02d.png", 0, 15)},
        {QStringLiteral(":/ChButton/res/ChBtn/WavePos_%1_%2.png"), WavePositions()},
        // The oscilloscope's channel buttons and menu entries, channels 1 to 16, and its four
        // reference buttons.
        {QStringLiteral(":/ChButton/res/ChBtn/CH_%1.png"), Numbered(":/ChButton/res/ChBtn/CH_%d.png", 1, 16)},
        {QStringLiteral(":/ChButton/res/ChBtn/Ref_CH_%1.png"), Numbered(":/ChButton/res/ChBtn/Ref_CH_%d.png", 1, 4)},
        {QStringLiteral(":/TrigIcon/res/TrigIcon/%1%2.png"), TriggerShapes()},
        {QStringLiteral(":/TrigIcon/res/TrigIcon/Pattern%1%2.png"), PatternInputs()},
    };
    return table;
}

} // namespace picture_names
