// The one way a module shows an indicator in a viewer, once it has written the indicator's value
// of every record into the viewer's value column (fill_value_column).
#pragma once

#include <QString>
#include <optional>

#include "formula/tree/tree_routines.h"

class Tf_zbpxz;

// Sets the range, the caption, the name (a caller without one leaves the old name) and the status
// text, puts the cursor 36 records before the last, resets the viewer and shows it: modally when
// it stands alone, without waiting when it is docked. The working table's cursor is back where it
// was afterwards.
void show_indicator_viewer(Tf_zbpxz& viewer, value_range range, const QString& caption,
                           const std::optional<QString>& name);
