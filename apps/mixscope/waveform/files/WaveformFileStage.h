#pragma once
// What a file load read off the GUI thread and leaves for the view's next display rebuild:
// the decoder settings of its labels and its comments (widgets and handlers are made there).

#include "apps/mixscope/records/view/ViewSection.h"

#include <vector>

struct WaveformFileStage
{
    bool fDecoders = false;                         // the settings below replace the handlers'
    int32_t iDecoderVersion = 0;                    // the section version they were read with
    std::vector<jx::section::DecoderEntry> decoders; // per label
    bool fComments = false;                         // the comments below replace the view's
    std::vector<jx::section::CommentPtr> comments;
};
