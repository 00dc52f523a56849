// The features combine() computes over the numbers of its indicators, by the index it receives
// as its last argument; the pages and generators that build combine() calls name them so.
#pragma once

#include <array>

inline constexpr int COMBINE_FEATURE_COUNT = 30;
extern const std::array<const char*, COMBINE_FEATURE_COUNT> combine_feature_captions;
