#pragma once
// The small pictures beside a settings dialog's section titles, drawn here in code so that every
// plug-in shows the same set: 32 x 32, on a transparent background so the dialog shows through.

#include <QImage>

enum class SectionPicture {
    None,      // no picture: the section keeps its indent empty
    Parameter, // settings and options: three sliders
    Channel,   // input channels: a probe tip over a pulse train
    Color,     // the colour pickers: four colour swatches
    Range,     // the decode range: a bracketed span on a time line
};

constexpr int kSectionPictureSize = 32;

// The picture of a section, kSectionPictureSize square (a null image for None).
QImage SectionPictureImage(SectionPicture picture);
