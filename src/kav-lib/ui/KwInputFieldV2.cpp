/*
 * Turns one settings struct into the description that the shared text field base builds itself
 * from. The static yapi() does the mapping and must finish before the base constructor runs; the
 * constructor body then adds only the object name, the size policy and the disposal of an unused
 * suffix. The form look takes a fixed underlined style, while the outlined look composes its style
 * sheet from padding, fill and border settings.
 */
#include "KwInputFieldV2.h"

#include "KwTema.h"

KwMetinAlani::Yapi KwInputFieldV2::yapi(const Ayarlar &a)
{
    Yapi y;
    y.metin = a.initialValue;
    y.ipucu = a.hintText;
    y.etiketOgesi = a.label;
    y.basIkon = a.prefixIcon;
    y.sonIkon = a.suffixIcon;
    y.password = a.password;
    y.selectAll = a.selectAll;
    y.minLines = a.minLines;
    y.maxLines = a.maxLines;
    y.klavye = a.keyboardType;
    y.hiza = a.textAlign;
    y.enabled = a.enabled;
    y.sinir = a.maxLength;
    y.onChange = a.onChanged;
    y.onSubmit = a.onSubmit;
    y.onFocusChange = a.onFocusChange;
    if (a.formDesign) {
        // the underlined look keeps its caption: a field never stands without one
        if (!a.label)
            y.etiket = a.labeltext;
        y.stil = KwTema::altCizgiliAlanStili();
    } else {
        if (!a.label)
            y.etiket = a.labeltext;
        // Only the outlined look passes the suffix on; the form branch leaves it unplaced, and the
        // constructor deletes it there.
        y.sonOge = a.suffix;
        y.stil = KwTema::cerceveliAlanStili(8, int(a.contentPadding), a.filled, a.fillColor) + a.border
            + a.enabledBorder + a.focusedBorder;
        if (a.contentPaddingEdge) {
            // The margins go out in style sheet order: top, right, bottom, left. QMargins(1, 2, 3,
            // 4) holds left first, so it becomes "2px 3px 4px 1px". Being appended last, the rule
            // overrides an equally specific padding before it.
            const QMargins m = *a.contentPaddingEdge;
            y.stil += QStringLiteral(" QLineEdit, QPlainTextEdit { padding: %1px %2px %3px %4px; }")
                          .arg(m.top())
                          .arg(m.right())
                          .arg(m.bottom())
                          .arg(m.left());
        }
    }
    return y;
}

KwInputFieldV2::KwInputFieldV2(Ayarlar a, QWidget *parent)
    : KwMetinAlani(yapi(a), parent)
{
    setObjectName(QStringLiteral("kwInputFieldV2"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (a.formDesign && a.suffix)
        delete a.suffix; // the form look has no place for it
}
