/*
 * Derives from a record's field list its name index, its key order, its create text and its JSON
 * keys. The constructor computes the index and the order once, while the create text and the key
 * list are built at each call. Columns the record does not map can still be found by name but are
 * left out of the keys and the key order.
 */
#include "KayitTanimi.h"

#include <algorithm>

// The kind is derived from the member, since the argument has been moved from; this needs sqlTuru
// declared before tur.
AlanTanimi::AlanTanimi(QString ad_, QString sqlTuru_)
    : ad(std::move(ad_)), sqlTuru(std::move(sqlTuru_)), tur(turBul(sqlTuru))
{
}

AlanTanimi::AlanTanimi(QString ad_, QString sqlTuru_, AlanTuru tur_)
    : ad(std::move(ad_)), sqlTuru(std::move(sqlTuru_)), tur(tur_)
{
}

AlanTuru AlanTanimi::turBul(const QString &sqlTuru)
{
    // Substring tests: "smallint" and "integer" both contain "int". A bare "date" must match
    // whole, and a word that no test matches, such as "timestamp", counts as text.
    const QString t = sqlTuru.toLower();
    if (t.contains(QLatin1String("int")))
        return AlanTuru::Tamsayi;
    if (t.contains(QLatin1String("double")) || t.contains(QLatin1String("float"))
        || t.contains(QLatin1String("real")))
        return AlanTuru::Ondalik;
    if (t.contains(QLatin1String("datetime")) || t == QLatin1String("date"))
        return AlanTuru::Tarih;
    if (t.contains(QLatin1String("bool")))
        return AlanTuru::Mantiksal;
    return AlanTuru::Metin;
}

AlanTanimi BellekAlani(QString ad, AlanTuru tur)
{
    AlanTanimi a(std::move(ad), QString(), tur);
    a.yer = AlanYeri::Bellek;
    return a;
}

KayitTanimi::KayitTanimi(QString tabloAdi, QVector<AlanTanimi> alanlar)
    : m_tabloAdi(std::move(tabloAdi)), m_alanlar(std::move(alanlar))
{
    m_indeks.reserve(m_alanlar.size());
    for (int i = 0; i < m_alanlar.size(); ++i) {
        // Without assertions the later of two equal names takes the index.
        Q_ASSERT_X(!m_indeks.contains(m_alanlar[i].ad), "KayitTanimi", "field named twice");
        m_indeks.insert(m_alanlar[i].ad, i);
        if (m_alanlar[i].alanMi())
            m_jsonSirasi << i;
    }
    // QVariantMap sorts its keys by the same QString comparison, so appending in this order suits
    // it.
    std::sort(m_jsonSirasi.begin(), m_jsonSirasi.end(),
        [this](int a, int b) { return m_alanlar[a].ad < m_alanlar[b].ad; });
}

QString KayitTanimi::tableQuery() const
{
    if (m_tabloAdi.isEmpty())
        return QString();
    QString s = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + m_tabloAdi + QStringLiteral(" (");
    for (const AlanTanimi &a : m_alanlar)
        if (a.yer == AlanYeri::Kolon || a.yer == AlanYeri::SadeceKolon)
            s += a.ad + QLatin1Char(' ') + a.sqlTuru + QLatin1Char(',');
    // The bracket stays open: "A integer" and "B text" end as "(A integer,B text,".
    return s;
}

QStringList KayitTanimi::jsonAnahtarlari() const
{
    QStringList l;
    l.reserve(m_alanlar.size());
    for (const AlanTanimi &a : m_alanlar)
        if (a.alanMi())
            l << a.ad;
    return l;
}

QVector<AlanTanimi> KayitTanimi::ortakAlanlar()
{
    return {
        AlanTanimi("IS_SYNC", "smallint").ortak().vars(0),
        AlanTanimi("CREATED_DATE", "datetime").ortak().simdi(),
        AlanTanimi("LAST_MODIFIED_DATE", "datetime").ortak().simdi(),
        AlanTanimi("CREATED_USER", "integer").ortak(),
        AlanTanimi("MODIFIED_USER", "integer").ortak(),
        AlanTanimi("SPEC_FIELD1", "text").ortak(),
        AlanTanimi("SPEC_FIELD2", "text").ortak(),
        AlanTanimi("SPEC_FIELD3", "text").ortak(),
    };
}
