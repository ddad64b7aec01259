// The export mark of the analysis library.
#pragma once

#define SCOPECALC_API __attribute__((visibility("default")))
