// Ctrl+Tab and Ctrl+Shift+Tab move the focus out of an editor where Tab types a
// tab (Qt's convention for such fields), to the next or the previous control.
#pragma once

class QPlainTextEdit;

// editor keeps the filter as its child.
void LeaveWithCtrlTab(QPlainTextEdit* editor);
