// An indicator field of the analysis views holds "name code" or a bare code; a click on it lets
// the user pick another indicator.
#pragma once

class QLineEdit;

// Opens the indicator picker "指标选择" on the field's indicator, every group offered; on OK the
// field becomes the picked name, a blank and the code without blanks. True on OK.
bool choose_field_indicator(QLineEdit* field);
