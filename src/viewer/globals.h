// Shared state of the indicator viewer and its statistics charts. It lives beside the code that
// owns it:
//   viewer/components.h                 zj1_list: the components of the characteristic grid
//   viewer/ui/association_dialog.h      f_gltj
//   viewer/ui/frequency_counter_form.h  f_hmtj
//   viewer/ui/indicator_viewer_form.h   f_zbpxz, f_zbpxz_fxd
//   viewer/ui/more_charts_form.h        f_moredb
//   viewer/ui/statistics_form.h         f_tjq
//   viewer/ui/viewer_dialogs.h          f_tyzsd_modify, f_zj1, f_fqfw
#pragma once

// Puts the engine state named above back to what a new process holds (tests).
void reset_viewer_state();
