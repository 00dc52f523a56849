/*
 * Resets the shared component list by assigning it a freshly constructed, empty-initialised value.
 */
#include "viewer/globals.h"

#include "viewer/components.h"

void reset_viewer_state() {
    zj1_list = tzbpxz_zj1{};
}
