// The kinds of timing model of the timing layer: which side of the corners a search looks at.
#pragma once

enum dat_timing_models : int { DAT_SLOW_MODEL = 0, DAT_FAST_MODEL = 1 };
