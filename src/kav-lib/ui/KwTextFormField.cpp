/*
 * Gathers the constructor's arguments into the one Yapi that KwMetinAlani takes, adding a plain
 * text keyboard and the underlined style.
 */
#include "KwTextFormField.h"

#include "KwTema.h"

namespace {
KwMetinAlani::Yapi yapi(
    const QString &metin, QWidget *label, std::function<void(QString)> onChanged, const KwTextFormField::Ayarlar &a)
{
    KwMetinAlani::Yapi y;
    y.metin = metin;
    y.etiketOgesi = label;
    y.onChange = std::move(onChanged);
    // An unset enabled counts as true, so only an explicit false disables the field.
    y.enabled = a.enabled.value_or(true);
    y.ipucu = a.hintText;
    y.password = a.password;
    y.basIkon = a.prefixIcon;
    y.sonIkon = a.suffixIcon;
    y.klavye = KwKlavye::metin;
    y.stil = KwTema::altCizgiliAlanStili();
    return y;
}
} // namespace

KwTextFormField::KwTextFormField(
    const QString &metin, QWidget *label, std::function<void(QString)> onChanged, Ayarlar a, QWidget *parent)
    : KwMetinAlani(yapi(metin, label, std::move(onChanged), a), parent)
{
    setObjectName(QStringLiteral("kwTextFormField"));
}
