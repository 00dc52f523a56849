/*
 * Resetting assigns a default-constructed grid_admin and a chart index of -1.
 */
#include "trend/globals.h"

#include "trend/chart_model.h"
#include "trend/chart_system.h"

void reset_trend_state() {
    grid_admin = tgrid_admin{};
    cur_chart_index = -1;
}
