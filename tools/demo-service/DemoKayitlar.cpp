#include "DemoKayitlar.h"

#include "DemoCariHesap.h"

#include "FakeService.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <memory>

namespace {

FakeService::Cevap basarili(const QVariant &json)
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucMesaji = L("İşlem başarılı");
    s.SonucJSON = json;
    return FakeService::sonuc(s);
}

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

struct Tur
{
    QString anahtar;
    QVariantMap numaralar; // field -> pattern: a new record without one gets its number, %1 its key
    QVariantList satirlar;
    qint64 sonAnahtar = 0;
    QSet<QString> degisenler; // keys of the held records a save changed

    int yer(const QString &deger) const
    {
        for (int i = 0; i < satirlar.size(); ++i)
            if (metin(satirlar.at(i).toMap().value(anahtar)) == deger)
                return i;
        return -1;
    }

    // A new record (no key, or 0 / -1) takes the next key; a known one is updated field by
    // field, so what the list shows beside the saved fields stays.
    QVariantMap sakla(QVariantMap kayit)
    {
        const QVariant k = kayit.value(anahtar);
        const int i = k.toLongLong() > 0 ? yer(metin(k)) : -1;
        if (i < 0) {
            if (k.toLongLong() <= 0)
                kayit.insert(anahtar, ++sonAnahtar);
            else
                sonAnahtar = qMax(sonAnahtar, k.toLongLong());
            for (auto n = numaralar.constBegin(); n != numaralar.constEnd(); ++n)
                if (metin(kayit.value(n.key())).isEmpty())
                    kayit.insert(n.key(), n.value().toString().arg(kayit.value(anahtar).toLongLong(), 4, 10, QLatin1Char('0')));
            satirlar << kayit;
            return kayit;
        }
        QVariantMap eski = satirlar.at(i).toMap();
        eski.insert(kayit);
        satirlar[i] = eski;
        degisenler.insert(metin(k));
        return eski;
    }
};

// The rows whose fields match the form's filters; an empty, "0" or "-1" filter takes all,
// unless the kind is kept per owner: then it takes the rows of no one, none.
QVariantList suz(const QVariantList &satirlar, const QVariantMap &suzgec, const FakeService::Istek &i, bool sahipli)
{
    QVariantList l;
    for (const QVariant &v : satirlar) {
        bool uyar = true;
        for (auto it = suzgec.constBegin(); it != suzgec.constEnd() && uyar; ++it) {
            const QString d = i.form.value(it.key());
            if (sahipli || (!d.isEmpty() && d != QLatin1String("-1") && d != QLatin1String("0")))
                uyar = metin(v.toMap().value(it.value().toString())) == d;
        }
        if (uyar)
            l << v;
    }
    return l;
}

using Turler = QHash<QString, std::shared_ptr<Tur>>;

// The rows of another kind that belong to the record `anahtar`: their field `alan` names it.
QVariantList bagliSatirlar(const Turler &turler, const QString &tur, const QString &alan, const QString &anahtar)
{
    QVariantList l;
    if (const auto t = turler.value(tur))
        for (const QVariant &v : std::as_const(t->satirlar))
            if (metin(v.toMap().value(alan)) == anahtar)
                l << v;
    return l;
}

void bagliSatirlariSil(const Turler &turler, const QString &tur, const QString &alan, const QString &anahtar)
{
    if (const auto t = turler.value(tur))
        t->satirlar.removeIf([&](const QVariant &v) { return metin(v.toMap().value(alan)) == anahtar; });
}

// A row as the service reads it, joined with the fields of the record it belongs to, as they
// stand now: a contract's lines carry their contract's title, condition and dates.
QVariantMap katilmis(const Turler &turler, const QVariantMap &katil, QVariantMap r)
{
    const auto ust = turler.value(katil.value(L("tur")).toString());
    if (katil.isEmpty() || !ust)
        return r;
    const int y = ust->yer(metin(r.value(katil.value(L("alan")).toString())));
    if (y < 0)
        return r;
    const QVariantMap kayit = ust->satirlar.at(y).toMap();
    const QVariantMap alanlar = katil.value(L("alanlar")).toMap();
    for (auto a = alanlar.constBegin(); a != alanlar.constEnd(); ++a)
        r.insert(a.key(), kayit.value(a.value().toString()));
    return r;
}

QVariantList katilmis(const Turler &turler, const QVariantMap &katil, const QVariantList &satirlar)
{
    QVariantList l;
    for (const QVariant &v : satirlar)
        l << katilmis(turler, katil, v.toMap());
    return l;
}

} // namespace

QString kayitlarKur(FakeService &s, const QString &veri)
{
    // every kind by its name (its file unless it names itself), for the kinds that read another
    auto turler = std::make_shared<Turler>();
    QFile f(QDir(veri).filePath(L("kayitlar.json")));
    const QVariant tanimlar = f.open(QIODevice::ReadOnly) ? KavJson::parse(f.readAll()) : QVariant();
    if (tanimlar.typeId() != QMetaType::QVariantList)
        return f.fileName();
    for (const QVariant &t : tanimlar.toList()) {
        const QVariantMap m = t.toMap();
        auto tur = std::make_shared<Tur>();
        turler->insert(m.value(L("ad"), m.value(L("dosya"))).toString(), tur);
        tur->anahtar = m.value(L("anahtar")).toString();
        tur->numaralar = m.value(L("numara")).toMap();
        // A file of a download holds its rows under a key beside others: the list answers
        // the whole file with the kept rows under that key.
        const QString dosyaAnahtari = m.value(L("dosyaAnahtari")).toString();
        // The list of changed rows beside it: a download writes those over the rows it holds,
        // while the other list only adds the rows it does not hold yet.
        const QString guncelAnahtari = m.value(L("guncelAnahtari")).toString();
        QVariantMap zarfDosyasi;
        if (const QString dosya = m.value(L("dosya")).toString(); !dosya.isEmpty()) {
            QFile d(QDir(veri).filePath(dosya));
            QVariant satirlar = d.open(QIODevice::ReadOnly) ? KavJson::parse(d.readAll()) : QVariant();
            if (!dosyaAnahtari.isEmpty()) {
                zarfDosyasi = satirlar.toMap();
                satirlar = zarfDosyasi.value(dosyaAnahtari);
            }
            if (satirlar.typeId() != QMetaType::QVariantList)
                return d.fileName();
            tur->satirlar = satirlar.toList();
        }
        // Dates kept as {"gun": days from today, "saat": "HH:mm"}, so the entries stay current.
        const QStringList gunler = m.value(L("gunler")).toStringList();
        for (QVariant &v : tur->satirlar) {
            QVariantMap r = v.toMap();
            for (const QString &alan : gunler) {
                const QVariantMap g = r.value(alan).toMap();
                if (g.contains(L("gun")))
                    r.insert(alan, KavTarih::servisMetni(QDateTime(QDate::currentDate().addDays(g.value(L("gun")).toLongLong()),
                                       QTime::fromString(g.value(L("saat")).toString(), L("HH:mm")))));
            }
            v = r;
        }
        // Customer cards carry the figures their statement makes, as the ERP's do.
        if (m.value(L("cariHesabi")).toBool()) {
            QString eksik;
            const CariKaynaklari k = cariKaynaklariOku(veri, eksik);
            if (!eksik.isEmpty())
                return eksik;
            for (QVariant &v : tur->satirlar)
                v = hesapliKart(k, v.toMap());
        }
        for (const QVariant &v : std::as_const(tur->satirlar))
            tur->sonAnahtar = qMax(tur->sonAnahtar, v.toMap().value(tur->anahtar).toLongLong());

        const QVariantMap liste = m.value(L("liste")).toMap();
        // Records of one user each (an agenda): a list answers the asker's own only.
        const bool sahipli = m.value(L("sahipli")).toBool();
        // Fields a row takes from the record it belongs to when it is read (see katilmis).
        const QVariantMap katil = m.value(L("katil")).toMap();
        for (auto it = liste.constBegin(); it != liste.constEnd(); ++it)
            s.isleyici(it.key(),
                [tur, turler, katil, suzgec = it.value().toMap(), dosyaAnahtari, guncelAnahtari, zarfDosyasi, sahipli](
                    const FakeService::Istek &i) {
                    const QVariantList l = katilmis(*turler, katil, suz(tur->satirlar, suzgec, i, sahipli));
                    if (dosyaAnahtari.isEmpty())
                        return basarili(l);
                    QVariantMap z = zarfDosyasi;
                    z.insert(dosyaAnahtari, l);
                    if (!guncelAnahtari.isEmpty()) {
                        QVariantList degisen;
                        for (const QVariant &v : l)
                            if (tur->degisenler.contains(metin(v.toMap().value(tur->anahtar))))
                                degisen << v;
                        z.insert(guncelAnahtari, degisen);
                    }
                    return basarili(z);
                });
        // A record by its key: the map, a list of it where the screen reads a list, or the
        // map under a key beside other fields where the screen reads an envelope.
        const QVariantMap getir = m.value(L("getir")).toMap();
        const bool listeOlarak = m.value(L("getirListe")).toBool();
        const QVariantMap zarf = m.value(L("getirZarfi")).toMap();
        // Rows of another kind saved with the record and read back beside it in the envelope
        // (a dynamic page's authorised users): the save names them in a form field of its
        // own, each names the record in its field `ust`; the record's save replaces them all.
        const QVariantMap alt = m.value(L("altKayitlar")).toMap();
        const QString altTur = alt.value(L("tur")).toString(), altUst = alt.value(L("ust")).toString();
        for (auto it = getir.constBegin(); it != getir.constEnd(); ++it)
            s.isleyici(it.key(),
                [tur, turler, katil, alt, altTur, altUst, alan = it.value().toString(), listeOlarak, zarf](
                    const FakeService::Istek &i) {
                    const int y = tur->yer(i.form.value(alan));
                    const QVariant kayit
                        = y < 0 ? QVariant() : QVariant(katilmis(*turler, katil, tur->satirlar.at(y).toMap()));
                    if (listeOlarak)
                        return basarili(y < 0 ? QVariantList() : QVariantList { kayit });
                    if (!zarf.isEmpty()) {
                        QVariantMap z = zarf.value(L("ek")).toMap();
                        z.insert(zarf.value(L("anahtar")).toString(), kayit);
                        if (!alt.isEmpty() && y >= 0)
                            z.insert(alt.value(L("zarfAnahtari")).toString(),
                                bagliSatirlar(*turler, altTur, altUst, metin(kayit.toMap().value(tur->anahtar))));
                        return basarili(z);
                    }
                    return basarili(kayit);
                });
        // A save sends one record or a list of them as a JSON text; it answers the kept
        // record, or the key alone where the screen reads the new key.
        const QVariantMap kaydet = m.value(L("kaydet")).toMap();
        const bool anahtarDon = m.value(L("kayitCevabi")).toString() == QLatin1String("anahtar");
        // Fields the list reads under another name than the save sends (field -> sent field).
        const QVariantMap kopya = m.value(L("kopya")).toMap();
        // Names the list shows beside a reference the save sends, as the ERP joins them in:
        // field -> the sent reference's field and the name of each reference in a data file.
        QList<QPair<QString, QPair<QString, QHash<QString, QString>>>> adlar;
        const QVariantMap adTanimlari = m.value(L("adlar")).toMap();
        for (auto a = adTanimlari.constBegin(); a != adTanimlari.constEnd(); ++a) {
            const QVariantMap t = a.value().toMap();
            QFile d(QDir(veri).filePath(t.value(L("dosya")).toString()));
            QVariant icerik = d.open(QIODevice::ReadOnly) ? KavJson::parse(d.readAll()) : QVariant();
            if (t.contains(L("liste")))
                icerik = icerik.toMap().value(t.value(L("liste")).toString());
            if (icerik.typeId() != QMetaType::QVariantList)
                return d.fileName();
            QHash<QString, QString> ad;
            for (const QVariant &v : icerik.toList())
                ad.insert(metin(v.toMap().value(t.value(L("anahtar")).toString())),
                    metin(v.toMap().value(t.value(L("ad")).toString())));
            adlar.append({ a.key(), { t.value(L("alan")).toString(), ad } });
        }
        for (auto it = kaydet.constBegin(); it != kaydet.constEnd(); ++it)
            s.isleyici(it.key(),
                [tur, turler, alt, altTur, altUst, alan = it.value().toString(), anahtarDon, kopya, adlar](
                    const FakeService::Istek &i) {
                    const QVariant gelen = KavJson::parse(i.form.value(alan).toUtf8());
                    QVariantList saklanan;
                    const QVariantList kayitlar
                        = gelen.typeId() == QMetaType::QVariantList ? gelen.toList() : QVariantList { gelen };
                    for (const QVariant &k : kayitlar)
                        if (k.typeId() == QMetaType::QVariantMap) {
                            QVariantMap r = k.toMap();
                            for (auto c = kopya.constBegin(); c != kopya.constEnd(); ++c)
                                if (r.contains(c.value().toString()))
                                    r.insert(c.key(), r.value(c.value().toString()));
                            for (const auto &[adAlani, kaynak] : adlar)
                                if (r.contains(kaynak.first))
                                    r.insert(adAlani, kaynak.second.value(metin(r.value(kaynak.first))));
                            saklanan << tur->sakla(r);
                        }
                    if (saklanan.isEmpty())
                        return basarili(QVariantList());
                    const QVariant ilk = saklanan.constFirst();
                    if (const auto a = turler->value(altTur); a && !alt.isEmpty()) {
                        const QString ust = metin(ilk.toMap().value(tur->anahtar));
                        bagliSatirlariSil(*turler, altTur, altUst, ust);
                        // a new record's rows come with -1 for it: they take the key it was given
                        for (const QVariant &v :
                            KavJson::parse(i.form.value(alt.value(L("alan")).toString()).toUtf8()).toList())
                            if (v.typeId() == QMetaType::QVariantMap) {
                                QVariantMap r = v.toMap();
                                r.insert(altUst, ilk.toMap().value(tur->anahtar));
                                a->sakla(r);
                            }
                    }
                    if (anahtarDon)
                        return basarili(ilk.toMap().value(tur->anahtar));
                    return basarili(gelen.typeId() == QMetaType::QVariantList ? QVariant(saklanan) : ilk);
                });
        // A change of some fields of one record: the form field that names it, and which
        // form fields go to which record fields (a number stays a number).
        const QVariantMap guncelle = m.value(L("guncelle")).toMap();
        for (auto it = guncelle.constBegin(); it != guncelle.constEnd(); ++it)
            s.isleyici(it.key(), [tur, tanim = it.value().toMap()](const FakeService::Istek &i) {
                const int y = tur->yer(i.form.value(tanim.value(L("anahtar")).toString()));
                if (y < 0) {
                    IslemSonucu r;
                    r.Sonuc = 99;
                    r.SonucMesaji = L("Kayıt bulunamadı");
                    return FakeService::sonuc(r);
                }
                QVariantMap kayit = tur->satirlar.at(y).toMap();
                const QVariantMap alanlar = tanim.value(L("alanlar")).toMap();
                for (auto a = alanlar.constBegin(); a != alanlar.constEnd(); ++a) {
                    const QString deger = i.form.value(a.key());
                    bool sayi = false;
                    const qint64 n = deger.toLongLong(&sayi);
                    kayit.insert(a.value().toString(), sayi ? QVariant(n) : QVariant(deger));
                }
                tur->satirlar[y] = kayit;
                return basarili(kayit);
            });
        const QVariantMap sil = m.value(L("sil")).toMap();
        // The rows of other kinds that go with a deleted record: kind -> the field naming it.
        const QVariantMap silinince = m.value(L("silinince")).toMap();
        for (auto it = sil.constBegin(); it != sil.constEnd(); ++it)
            s.isleyici(it.key(), [tur, turler, silinince, alan = it.value().toString()](const FakeService::Istek &i) {
                const int y = tur->yer(i.form.value(alan));
                if (y >= 0) {
                    const QString anahtar = metin(tur->satirlar.at(y).toMap().value(tur->anahtar));
                    tur->satirlar.removeAt(y);
                    for (auto b = silinince.constBegin(); b != silinince.constEnd(); ++b)
                        bagliSatirlariSil(*turler, b.key(), b.value().toString(), anahtar);
                }
                return basarili(QVariantList());
            });
    }
    return QString();
}
