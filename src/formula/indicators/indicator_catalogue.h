// The indicator catalogue: display name and value range of an indicator code.
#pragma once

#include <cstdint>
#include <string>

struct tsetaccostr {
    std::string code;
    std::string caption;
    int32_t min = 0;
    int32_t max = 0;
};

// Result of the latest lookup; caption and range change only when a row matches.
extern tsetaccostr zb_info;

// Stores code in zb_info and, when a catalogue row has that code (exact, case-sensitive), its
// caption and range for the current kind.
void lookup_indicator_info(const std::string& code);

// Number of rows of the catalogue.
int indicator_catalogue_size();

// The caption a catalogue row gives code, independent of the current kind (empty when no row has
// the code, or when the caption follows the kind's second-area name).
std::string indicator_catalogue_caption(const std::string& code);
