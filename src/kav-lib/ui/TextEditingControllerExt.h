#pragma once

class QLineEdit;
class QPlainTextEdit;

// Selection helpers for the kit's text fields.
namespace TextEditingControllerExt {
// Selects the whole text; an empty text keeps its caret.
void selectAll(QLineEdit *alan);
void selectAll(QPlainTextEdit *alan);
} // namespace TextEditingControllerExt
