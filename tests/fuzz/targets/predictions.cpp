// The prediction schemes, the plans and the plan formula library.

#include "core/plan_formula_library.h"
#include "fuzz_support.h"
#include "fuzz_target.h"
#include "predict/plans.h"
#include "predict/predict_schemes.h"

FUZZ_TARGET(predictions) {
    fuzz_session();
    const fuzz_choice in = choose_file(input, 3);
    switch (in.which) {
    case 0: {
        const std::string path = predict_xml_path();
        put_file(path, in.bytes);
        // The list is global and outlives an input. Cleared here, it cannot carry an earlier
        // input's schemes into the first save when the load refuses the file.
        mlszh_fa_list.clear();
        check_round_trip(
            path, [&] { load_predict_xml(path); }, [&] { save_predict_xml(path); });
        break;
    }
    case 1:
        // Must come first: it sets the global path that the next lines write to and compare.
        set_zhgl_xml_path();
        put_file(zhgl_xml_path, in.bytes);
        zhgl_ssjh = {};
        check_round_trip(zhgl_xml_path, load_zhgl_xml, save_zhgl_xml);
        break;
    default:
        put_file(ssjh_gs_library_path(), in.bytes);
        zhgl_gs_library.clear();
        check_round_trip(ssjh_gs_library_path(), load_ssjh_gs_library, save_ssjh_gs_library);
        break;
    }
}
