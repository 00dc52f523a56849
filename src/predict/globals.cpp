/*
 * Empties the shared plan and scheme state, leaving the form globals untouched.
 */
#include "predict/globals.h"

#include "predict/plans.h"
#include "predict/predict_schemes.h"

void reset_predict_state() {
    zhgl_ssjh = tzhgl_ssjh_item{};
    zhgl_xml_path.clear();
    mlszh_fa_list.clear();
}
