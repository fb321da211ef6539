/*
 * Helpers that read pick lists from the local tables and turn loosely typed page arguments into
 * numbers, text and dates. The two readers copy just the columns a picker needs and log a thrown
 * std::exception instead of passing it on. The list helpers go through sayilar, so they agree on
 * which entries count.
 */
#include "DenetimRaporOrtak.h"

#include "BllKullanici.h"
#include "BllSlsman.h"
#include "KavDeger.h"
#include "KavMetin.h"

#include <QDebug>
#include <QStringList>
#include <exception>

QVariantList DenetimRaporOrtak::satisElemanlari()
{
    QVariantList l;
    try {
        for (const QVariantMap &s : BllSlsman().okunurSatisElemanlari(true))
            l << QVariantMap { { L("LOGICALREF"), s.value(L("LOGICALREF")) },
                { L("DEFINITION_"), s.value(L("DEFINITION_")) } };
    } catch (const std::exception &e) {
        qWarning() << "Satış elemanları okunamadı:" << e.what();
    }
    return l;
}

std::optional<QVariantList> DenetimRaporOrtak::kullanicilar()
{
    try {
        QVariantList l;
        for (const QVariantMap &k : BllKullanici().okunurKullanicilar(true))
            l << QVariantMap { { L("ID"), k.value(L("ID")) }, { L("CLIENT_NAME"), k.value(L("CLIENT_NAME")) } };
        return l;
    } catch (const std::exception &e) {
        qWarning() << "Kullanıcılar okunamadı:" << e.what();
    }
    // A failed read gives nullopt while an empty table gives an empty list, so the caller can tell
    // the two apart.
    return std::nullopt;
}

QString DenetimRaporOrtak::sikiListe(const QVariantList &l)
{
    QStringList p;
    for (qint64 n : sayilar(l))
        p << QString::number(n);
    return QLatin1Char('[') + p.join(QLatin1Char(',')) + QLatin1Char(']');
}

QList<qint64> DenetimRaporOrtak::sayilar(const QVariantList &l)
{
    QList<qint64> s;
    // Blank entries are dropped, not read as 0, so the result can be shorter than the input; order
    // and duplicates stay.
    for (const QVariant &v : l)
        if (!KavDeger::bos(v))
            s << KavDeger::tamsayi(v);
    return s;
}

qint64 DenetimRaporOrtak::ilkVeyaYok(const QVariantList &l)
{
    const QList<qint64> s = sayilar(l);
    return s.isEmpty() ? -1 : s.first();
}

std::optional<QDateTime> DenetimRaporOrtak::tarihArgumani(const QVariantMap &a, const QString &anahtar)
{
    const QVariant v = a.value(anahtar);
    if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
        return v.toDateTime();
    // A plain date becomes the start of that day in local time. The stored type decides, so text
    // that looks like a date is not converted.
    if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
        return v.toDate().startOfDay();
    return std::nullopt;
}

QVariantList DenetimRaporOrtak::sayiListesi(const QVariant &v)
{
    QVariantList l;
    for (qint64 n : sayilar(v.toList()))
        l << n;
    return l;
}
