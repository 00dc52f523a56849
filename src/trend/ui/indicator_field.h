// The indicator fields of the pattern and combination pages: a line edit holding "name code", a
// bare code, or nothing. A click picks the indicator in the shared chooser; the fields of the two
// pattern pages copy each other's text.
#pragma once

class QLineEdit;

// Shows the chooser "指标选择" (every indicator group) over the field's name and code; on OK the
// field becomes "name code" with the code's blanks removed. True on OK.
bool choose_field_indicator(QLineEdit* field);

// From now on a change of either field's text is copied into the other. The copy does not come
// back: a guard shared by the pair stops the second change.
void mirror_line_edits(QLineEdit* a, QLineEdit* b);
