/*
 * Selects all the text of a line edit or plain text edit; a null pointer or an empty field is left
 * alone.
 */
#include "TextEditingControllerExt.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace TextEditingControllerExt {

void selectAll(QLineEdit *alan)
{
    if (alan && !alan->text().isEmpty())
        alan->setSelection(0, int(alan->text().size()));
}

void selectAll(QPlainTextEdit *alan)
{
    if (alan && !alan->toPlainText().isEmpty())
        alan->selectAll();
}

} // namespace TextEditingControllerExt
