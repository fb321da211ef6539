#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Answers dialogs in place of the user. Tests that are not about a dialog install one to
// script "the next confirm is Yes"; with none installed every dialog is shown.
class KwDialogCevaplayici
{
public:
    virtual ~KwDialogCevaplayici() = default;
    // tur names the operation ("showAlert", "showRadioAlert", "dateTimePicker", ...); an empty
    // optional lets the dialog open as usual.
    virtual std::optional<QVariant> cevap(const QString &tur, const QString &baslik) = 0;
};
