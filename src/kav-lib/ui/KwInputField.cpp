/*
 * Translates the field's own settings into the structure its base class KwMetinAlani is built
 * from, and leaves the rest to that class. yapi runs before the base exists, so it may use nothing
 * but its argument.
 */
#include "KwInputField.h"

#include "KwTema.h"

KwMetinAlani::Yapi KwInputField::yapi(const Ayarlar &a)
{
    Yapi y;
    y.metin = a.value;
    y.password = a.password;
    y.selectAll = a.selectAll;
    // Without a limit the structure's default stays in place.
    if (a.maxLength != sinirsiz)
        y.sinir = a.maxLength;
    y.minLines = a.minLines;
    y.maxLines = a.maxLines;
    y.klavye = a.keyboardType;
    y.dogrulayici = a.inputFormatters;
    y.hiza = a.textAlign;
    y.enabled = a.enabled;
    y.onChange = a.onChange;
    y.onSubmit = a.onSubmit;
    y.onFocusChange = a.onFocusChange;
    // A decoration replaces the separate label, hint, icon and border settings as a whole, its
    // empty parts included.
    if (a.decoration) {
        y.etiket = a.decoration->labelText;
        y.ipucu = a.decoration->hintText;
        y.basIkon = a.decoration->prefixIcon;
        y.sonIkon = a.decoration->suffixIcon;
        y.stil = a.decoration->stil;
    } else {
        y.etiket = a.labeltext;
        y.ipucu = a.hintText;
        y.basIkon = a.fieldIcon;
        y.sonIkon = a.suffix;
        y.stil = KwTema::cerceveliAlanStili(a.borderRadius, int(a.contentPadding), a.filled, a.fillColor) + a.border
            + a.enabledBorder + a.focusedBorder;
    }
    // Appended last, so the caller's style wins over equal rules before it.
    y.stil += a.style;
    return y;
}

KwInputField::KwInputField(Ayarlar a, QWidget *parent)
    : KwMetinAlani(yapi(a), parent)
{
    setObjectName(QStringLiteral("kwInputField"));
}
