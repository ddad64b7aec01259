#pragma once

// Registers the one resource file that holds every picture of both programs (rendered at build
// time from the SVG sources beside this header) under the resource paths the code names
// (":/icon/res/WZK_Open.png", ":/image/res/Trig.bmp", ...). Safe to call any number of times,
// from any library that shows a picture; only the first call registers.
void InitPictures();
