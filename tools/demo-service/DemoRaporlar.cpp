#include "DemoRaporlar.h"

#include "DemoCariHesap.h"

#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QUrl>
#include <functional>

namespace {

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

FakeService::Cevap basarili(const QVariant &json)
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucMesaji = L("İşlem başarılı");
    s.SonucJSON = json;
    return FakeService::sonuc(s);
}

// A day count from today under a date key becomes the date in the given form.
void gunleriYaz(QVariantMap &satir, const QStringList &anahtarlar, const std::function<QString(QDate)> &bicim)
{
    for (const QString &k : anahtarlar) {
        const QVariant v = satir.value(k);
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            satir.insert(k, bicim(QDate::currentDate().addDays(v.toLongLong())));
    }
}

QString isoGun(QDate g)
{
    return g.startOfDay().addSecs(10 * 3600).toString(Qt::ISODate);
}

QString noktaliGun(QDate g)
{
    return g.toString(L("dd.MM.yyyy"));
}

// The search text against the texts of a row, as the service's LIKE does.
bool aranir(const QVariantMap &satir, const QString &aranan, const QStringList &alanlar)
{
    const QString a = aranan.trimmed();
    if (a.isEmpty())
        return true;
    const QLocale tr(QLocale::Turkish);
    for (const QString &k : alanlar)
        if (tr.toLower(metin(satir.value(k))).contains(tr.toLower(a)))
            return true;
    return false;
}

QDate gunOku(const QString &t)
{
    const auto k = KavTarih::oku(t);
    return k ? k->zaman.date() : QDate();
}

qint64 sayi(const QString &t, qint64 yoksa)
{
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    return ok ? n : yoksa;
}

QList<qint64> sayiListesi(const QString &json)
{
    QList<qint64> l;
    for (const QVariant &v : KavJson::parse(json.toUtf8()).toList())
        l << v.toLongLong();
    return l;
}

QVariantList cariHareketleri(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const QDate ilk = gunOku(i.form.value(L("tarih1")));
    const QDate son = gunOku(i.form.value(L("tarih2")));
    const qint64 personel = sayi(i.form.value(L("satis_personel_id")), -1);
    const QList<qint64> personeller = sayiListesi(i.form.value(L("satis_personel_id_list")));
    const qint64 modul = sayi(i.form.value(L("module_nr")), -1);
    const qint64 trCode = sayi(i.form.value(L("tr_code")), -1);
    QVariantList l;
    for (const QVariant &v : kaynak) {
        QVariantMap s = v.toMap();
        const QDate gun = QDate::currentDate().addDays(s.value(L("HAREKET_TARIHI")).toLongLong());
        gunleriYaz(s, { L("HAREKET_TARIHI") }, isoGun);
        const qint64 ref = s.value(L("SATIS_ELEMAN_REF")).toLongLong();
        if ((ilk.isValid() && gun < ilk) || (son.isValid() && gun > son))
            continue;
        if (personel > 0 && ref != personel && !personeller.contains(ref))
            continue;
        if ((modul != -1 && s.value(L("MODUL_NR")).toLongLong() != modul)
            || (trCode != -1 && s.value(L("TR_CODE")).toLongLong() != trCode))
            continue;
        if (!aranir(s, i.form.value(L("aranan")), { L("MUSTERI_ADI"), L("BELGE_NO"), L("ISLEM_TIPI") }))
            continue;
        l << s;
    }
    return l;
}

QVariant cariHareketCevabi(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const QVariantList satirlar = cariHareketleri(kaynak, i);
    // cents, so the totals come out as the ERP's do
    qint64 borc = 0;
    qint64 alacak = 0;
    for (const QVariant &v : satirlar) {
        const QVariantMap s = v.toMap();
        const qint64 kurus = qRound64(s.value(L("TUTAR")).toDouble() * 100);
        (s.value(L("SIGN")).toInt() == 1 ? alacak : borc) += kurus;
    }
    return QVariantMap { { L("CariHareketleri"), satirlar }, { L("ToplamBorc"), double(borc) / 100 },
        { L("ToplamAlacak"), double(alacak) / 100 } };
}

QVariantList borcAlacak(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const qint64 tur = sayi(i.form.value(L("tur")), -1);
    const QString yetkiKodu = i.form.value(L("yetkiKodu")).trimmed();
    QVariantList l;
    for (const QVariant &v : kaynak) {
        const QVariantMap s = v.toMap();
        const double bakiye = s.value(L("DEBIT")).toDouble() - s.value(L("CREDIT")).toDouble();
        if ((tur == 0 && bakiye <= 0) || (tur == 1 && bakiye >= 0))
            continue;
        if (!yetkiKodu.isEmpty() && !yetkiKodu.split(QLatin1Char(',')).contains(metin(s.value(L("CYPHCODE")))))
            continue;
        if (!aranir(s, i.form.value(L("aranan")), { L("DEFINITION_"), L("CODE"), L("CITY") }))
            continue;
        l << s;
    }
    return l;
}

QVariantList vadeler(const QVariantList &kaynak, const FakeService::Istek &i)
{
    QVariantList l;
    for (const QVariant &v : kaynak) {
        QVariantMap s = v.toMap();
        gunleriYaz(s, { L("ORTALAMA_VADETARIHI"), L("ENESKIBORC") }, noktaliGun);
        // the service's own totals row comes whatever is searched
        if (s.value(L("CARDREF")).toLongLong() != -1 && !aranir(s, i.form.value(L("aranan")), { L("NAME") }))
            continue;
        l << s;
    }
    return l;
}

QVariantList acikKalemler(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const auto an = [](const QString &t) {
        const auto k = KavTarih::oku(t);
        return k ? k->zaman : QDateTime();
    };
    const QDateTime ilk = an(i.form.value(L("tarih1")));
    const QDateTime son = an(i.form.value(L("tarih2")));
    const qint64 yon = sayi(i.form.value(L("sign")), 0);
    const qint64 personel = sayi(i.form.value(L("satisElemanID")), -1);
    const QList<qint64> personeller = sayiListesi(i.form.value(L("satisElemanIdList")));
    QVariantList l;
    for (const QVariant &v : kaynak) {
        QVariantMap s = v.toMap();
        const QDate tarih = QDate::currentDate().addDays(s.value(L("TARIH")).toLongLong());
        const QDate vade = QDate::currentDate().addDays(s.value(L("VADE")).toLongLong());
        s.insert(L("GECEN_GUN"), QString::number(vade.daysTo(QDate::currentDate())));
        gunleriYaz(s, { L("TARIH"), L("VADE") }, isoGun);
        const qint64 ref = s.value(L("SALESMANREF")).toLongLong();
        if (s.value(L("SIGN")).toLongLong() != yon)
            continue;
        if ((ilk.isValid() && tarih.startOfDay() < ilk) || (son.isValid() && tarih.startOfDay() >= son))
            continue;
        if (!personeller.isEmpty() ? !personeller.contains(ref) : (personel > 0 && ref != personel))
            continue;
        if (!aranir(s, i.form.value(L("aranan")), { L("CARI_UNVAN"), L("CARI_KODU"), L("FISNO") }))
            continue;
        l << s;
    }
    return l;
}

QVariantList bildirimler(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const auto k = KavTarih::oku(i.form.value(L("tarih1")));
    const qint64 kullanici = sayi(i.form.value(L("client_id")), -1);
    QVariantList l;
    for (const QVariant &v : kaynak) {
        QVariantMap s = v.toMap();
        const QDateTime zaman = QDate::currentDate().addDays(s.value(L("TARIH")).toLongLong()).startOfDay().addSecs(
            9 * 3600);
        s.insert(L("TARIH"), KavTarih::servisMetni(zaman));
        if (s.value(L("ALAN_TBX_CLIENT_ID")).toLongLong() != kullanici || (k && zaman < k->zaman))
            continue;
        l << s;
    }
    return l;
}

// A stock movement's moment: its day count from now (a fraction is part of a day, so the
// day's sales stand before now), or the moment written in it.
QDateTime hareketZamani(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return QDateTime::currentDateTime().addSecs(qRound64(v.toDouble() * 86400));
    const auto k = KavTarih::oku(metin(v));
    return k ? k->zaman : QDateTime();
}

// The start and end the screens send: a day alone reaches to that day's end.
QDateTime aralikBasi(const QString &t)
{
    const auto k = KavTarih::oku(t);
    return k ? k->zaman : QDateTime();
}

QDateTime aralikSonu(const QString &t)
{
    const auto k = KavTarih::oku(t);
    if (!k)
        return QDateTime();
    return t.trimmed().size() <= 10 ? k->zaman.date().endOfDay() : k->zaman;
}

// The movements between the two dates, of the salesman, item and customer asked (none or
// 0 and below: all), whose item or customer holds the search text.
QVariantList stokHareketleri(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const QDateTime ilk = aralikBasi(i.form.value(L("tarih1")));
    const QDateTime son = aralikSonu(i.form.value(L("tarih2")));
    const qint64 personel = sayi(i.form.value(L("satis_personel_id")), -1);
    const qint64 stok = sayi(i.form.value(L("stok_id")), -1);
    const qint64 cari = sayi(i.form.value(L("cariId")), -1);
    QVariantList l;
    for (const QVariant &v : kaynak) {
        QVariantMap s = v.toMap();
        const QDateTime zaman = hareketZamani(s.value(L("DATE_")));
        if ((ilk.isValid() && zaman < ilk) || (son.isValid() && zaman > son))
            continue;
        if ((personel > 0 && s.value(L("SLSMANREF")).toLongLong() != personel)
            || (stok > 0 && s.value(L("STOCKREF")).toLongLong() != stok)
            || (cari > 0 && s.value(L("CLIENTREF")).toLongLong() != cari))
            continue;
        if (!aranir(s, i.form.value(L("aranan")), { L("ITEM_CODE"), L("ITEM_NAME"), L("CLCARD_DEFINITION") }))
            continue;
        s.insert(L("DATE_"), zaman.toString(Qt::ISODate));
        l << s;
    }
    return l;
}

// The salesman's day end from the same movements: the retail sales (7) and returns (2)
// since the day-end moment, one row per kind and salesman with the lines' net amount.
QVariantList satisElemaniGunSonu(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const QDateTime ilk = aralikBasi(i.form.value(L("tarih1")));
    const qint64 personel = sayi(i.form.value(L("satis_elemani_id")), -1);
    QVariantList l;
    QList<qint64> kuruslar;
    QHash<QString, int> sira;
    for (const QVariant &v : kaynak) {
        const QVariantMap s = v.toMap();
        const qint64 tur = s.value(L("TRCODE")).toLongLong();
        if (tur != 7 && tur != 2)
            continue;
        const QDateTime zaman = hareketZamani(s.value(L("DATE_")));
        if (ilk.isValid() && zaman < ilk)
            continue;
        const qint64 ref = s.value(L("SLSMANREF")).toLongLong();
        if (personel > 0 && ref != personel)
            continue;
        const QString anahtar = metin(s.value(L("TR_NAME"))) + QChar(0x1F) + QString::number(ref);
        auto it = sira.find(anahtar);
        if (it == sira.end()) {
            it = sira.insert(anahtar, int(l.size()));
            l << QVariantMap { { L("ISLEM_TIPI"), s.value(L("TR_NAME")) },
                { L("SATIS_ELEMAN_ADI"), s.value(L("SLSMAN_NAME")) }, { L("SATIS_ELEMAN_ID"), ref } };
            kuruslar << 0;
        }
        // cents, so the totals come out as the ERP's do
        kuruslar[*it] += qRound64(s.value(L("LINENET")).toDouble() * 100);
    }
    for (int k = 0; k < l.size(); ++k) {
        QVariantMap m = l.at(k).toMap();
        m.insert(L("ISLEM_TUTARI"), double(kuruslar.at(k)) / 100);
        l[k] = m;
    }
    return l;
}

// The last purchase and average cost of an item unit: by the item-unit record when one is
// named, else by the item and its unit line; nothing for an item never bought.
QVariant stokMaliyeti(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const qint64 birimKaydi = sayi(i.form.value(L("urunBirimId")), -1);
    const qint64 urun = sayi(i.form.value(L("urunID")), -1);
    const qint64 birim = sayi(i.form.value(L("uomref")), -1);
    for (const QVariant &v : kaynak) {
        const QVariantMap m = v.toMap();
        const bool tutar = birimKaydi > 0
            ? m.value(L("ITEMUNIT_LOGICALREF")).toLongLong() == birimKaydi
            : m.value(L("ITEMREF")).toLongLong() == urun && (birim <= 0 || m.value(L("UOMREF")).toLongLong() == birim);
        if (tutar)
            return QVariantMap { { L("COST_TYPE"), m.value(L("COST_TYPE")) },
                { L("SON_SATIN_ALMA_FIYAT"), m.value(L("SON_SATIN_ALMA_FIYAT")) },
                { L("ORTALAMA_MALIYET"), m.value(L("ORTALAMA_MALIYET")) } };
    }
    return QVariant();
}

// Best sellers (kind 1) are the items sold in the period, unsold items (kind 2) those with
// no sale: one file holds both.
QVariant satisSiralamasi(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const bool satilmayanlar = i.form.value(L("tur")) == QLatin1String("2");
    QVariantList l;
    for (const QVariant &v : kaynak)
        if ((v.toMap().value(L("AMOUNT")).toDouble() == 0) == satilmayanlar)
            l << v;
    return l;
}

// Income and expense lines by the invoice codes and the line type asked for (each when given),
// and only those with a salesman when asked.
QVariant gelirGider(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const QList<qint64> kodlar = sayiListesi(i.form.value(L("trCodeArray")));
    const qint64 satirTuru = sayi(i.form.value(L("lineType")), -1);
    const bool satisElemanli = i.form.value(L("sadeceSatisElemanlilar")) == QLatin1String("1");
    QVariantList l;
    for (const QVariant &v : kaynak) {
        const QVariantMap m = v.toMap();
        if (!kodlar.isEmpty() && !kodlar.contains(m.value(L("TRCODE")).toLongLong()))
            continue;
        if (satirTuru >= 0 && m.value(L("LINETYPE")).toLongLong() != satirTuru)
            continue;
        if (satisElemanli && m.value(L("SALESMANREF")).toLongLong() <= 0)
            continue;
        l << m;
    }
    return l;
}

// The cheques and bills of one file, each once with its customer, in the shape each list
// reads: the report (all customers), the report with part payments (all customers or the
// one asked) and a customer's cheque tab (only his). Narrowed by the kind, the state, the
// search text and the due date asked for.
QVariantList cekSenetler(const QVariantList &kaynak, const FakeService::Istek &i, bool parcali)
{
    const QDateTime ilk = aralikBasi(i.form.value(L("tarih1")));
    const QDateTime son = aralikSonu(i.form.value(L("tarih2")));
    const qint64 tur = sayi(i.form.value(L("tur_id")), -1);
    const qint64 durum = sayi(i.form.value(L("durum_id")), -1);
    const qint64 cari = parcali ? sayi(i.form.value(L("cari_id")), -1) : -1;
    QVariantList l;
    for (const QVariant &v : kaynak) {
        QVariantMap s = v.toMap();
        const QDate vade = QDate::currentDate().addDays(s.value(L("DUEDATE")).toLongLong());
        if ((ilk.isValid() && vade < ilk.date()) || (son.isValid() && vade > son.date()))
            continue;
        if ((tur > 0 && s.value(L("TUR_ID")).toLongLong() != tur)
            || (durum > 0 && s.value(L("DURUM_ID")).toLongLong() != durum)
            || (cari > 0 && s.value(L("CARI_ID")).toLongLong() != cari))
            continue;
        if (!aranir(s, i.form.value(L("aranan")), { L("MUSTERI"), L("CARI_KODU"), L("PORTFOYNO") }))
            continue;
        gunleriYaz(s, { L("SETDATE"), L("DUEDATE") }, isoGun);
        if (parcali)
            l << QVariantMap { { L("LOGICALREF"), s.value(L("LOGICALREF")) }, { L("TUR_ADI"), s.value(L("TURU")) },
                { L("MUSTERI"), s.value(L("MUSTERI")) }, { L("CARI_ID"), s.value(L("CARI_ID")) },
                { L("NUMARA"), s.value(L("PORTFOYNO")) }, { L("ISLEM_TARIHI"), s.value(L("SETDATE")) },
                { L("VADE_TARIHI"), s.value(L("DUEDATE")) }, { L("SON_DURUMU"), s.value(L("DURUM")) },
                { L("TUTAR"), s.value(L("AMOUNT")) }, { L("TOPLAM_ODENEN"), s.value(L("TOPLAM_ODENEN")) },
                { L("PARTIAL_"), s.value(L("PARTIAL_")) } };
        else
            l << QVariantMap { { L("TURU"), s.value(L("TURU")) }, { L("OWING"), s.value(L("MUSTERI")) },
                { L("PORTFOYNO"), s.value(L("PORTFOYNO")) }, { L("SETDATE"), s.value(L("SETDATE")) },
                { L("DUEDATE"), s.value(L("DUEDATE")) }, { L("DURUM"), s.value(L("DURUM")) },
                { L("AMOUNT"), s.value(L("AMOUNT")) } };
    }
    return l;
}

QVariant cekSenetRaporu(const QVariantList &kaynak, const FakeService::Istek &i)
{
    return cekSenetler(kaynak, i, false);
}

QVariant parcaliCekSenetler(const QVariantList &kaynak, const FakeService::Istek &i)
{
    return cekSenetler(kaynak, i, true);
}

// A customer's cheque tab: his cheques and bills whatever their dates, none without one.
QVariant musterininCekSenetleri(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const qint64 cari = sayi(i.form.value(L("cari_id")), -1);
    QVariantList l;
    for (const QVariant &v : kaynak) {
        QVariantMap s = v.toMap();
        if (s.value(L("CARI_ID")).toLongLong() != cari)
            continue;
        // the tab shows the due date as the service writes it
        gunleriYaz(s, { L("DUEDATE") }, noktaliGun);
        l << QVariantMap { { L("PORTFOYNO"), s.value(L("PORTFOYNO")) }, { L("TIPI"), s.value(L("TIPI")) },
            { L("VADETARIHI"), s.value(L("DUEDATE")) }, { L("TUTAR"), s.value(L("AMOUNT")) },
            { L("SON_DURUMU"), s.value(L("DURUM")) }, { L("BANKAADI"), s.value(L("BANKAADI")) } };
    }
    return l;
}

// A customer's tab of dispatch notes not invoiced: his own rows only, none without a
// customer.
QVariant musterininSatirlari(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const qint64 cari = sayi(i.form.value(L("cari_id")), -1);
    QVariantList l;
    for (const QVariant &v : kaynak)
        if (v.toMap().value(L("CARI_ID")).toLongLong() == cari) {
            QVariantMap r = v.toMap();
            gunleriYaz(r, { L("DATE_") }, isoGun);
            l << r;
        }
    return l;
}

// A customer's statement: his own movements in date order, none of another's and none for
// a customer without movements. The detailed statement keeps each movement's item lines as
// the JSON text the ERP sends; the plain one leaves them out.
QVariantList ekstre(const QVariantList &kaynak, const FakeService::Istek &i, bool detayli)
{
    const qint64 cari = sayi(i.form.value(L("logo_cari_id")), -1);
    QVariantList l;
    for (const QVariant &v : kaynak) {
        QVariantMap s = v.toMap();
        if (s.value(L("CARI_ID")).toLongLong() != cari)
            continue;
        gunleriYaz(s, { L("DATE_") }, isoGun);
        if (detayli)
            s.insert(L("DETAYLAR_JSON"), QString::fromUtf8(KavJson::yaz(s.value(L("DETAYLAR_JSON")))));
        else
            s.remove(L("DETAYLAR_JSON"));
        l << s;
    }
    return l;
}

QVariant cariEkstre(const QVariantList &kaynak, const FakeService::Istek &i)
{
    return ekstre(kaynak, i, false);
}

QVariant detayliCariEkstre(const QVariantList &kaynak, const FakeService::Istek &i)
{
    return ekstre(kaynak, i, true);
}

// The yearly report is the same statement summed by month, so the two never disagree.
QVariant cariYillikRapor(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const qint64 cari = sayi(i.form.value(L("cari_id")), -1);
    QMap<QPair<int, int>, QPair<qint64, qint64>> aylar; // (year, month) -> cents of debit, credit
    for (const QVariant &v : kaynak) {
        const QVariantMap s = v.toMap();
        if (s.value(L("CARI_ID")).toLongLong() != cari)
            continue;
        const QDate gun = QDate::currentDate().addDays(s.value(L("DATE_")).toLongLong());
        auto &ay = aylar[{ gun.year(), gun.month() }];
        ay.first += qRound64(s.value(L("DEBIT")).toDouble() * 100);
        ay.second += qRound64(s.value(L("CREDIT")).toDouble() * 100);
    }
    QVariantList l;
    for (auto it = aylar.cbegin(); it != aylar.cend(); ++it)
        l << QVariantMap { { L("YEAR_"), it.key().first }, { L("MONTH_"), it.key().second },
            { L("DEBIT"), double(it.value().first) / 100 }, { L("CREDIT"), double(it.value().second) / 100 } };
    return l;
}

// The lots and serial numbers that came into stock, one row per stock-in with what has gone
// out of it since; the rows carry their warehouse beside the record's own fields.
QVariantMap seriLotSatiri(QVariantMap s)
{
    gunleriYaz(s, { L("EXPDATE") }, noktaliGun);
    return s;
}

// The search by code: lots with something left whose code holds the text, of the warehouse
// sent ("0" or none: every warehouse).
QVariant seriLotAra(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const qint64 depo = sayi(i.form.value(L("depoNr")), 0);
    QVariantList l;
    for (const QVariant &v : kaynak) {
        const QVariantMap s = v.toMap();
        if (s.value(L("AMOUNT")).toDouble() - s.value(L("CIKAN_MIKTAR")).toDouble() <= 0)
            continue;
        if ((depo > 0 && s.value(L("DEPO_NR")).toLongLong() != depo)
            || !aranir(s, i.form.value(L("aranan")), { L("SERI_LOT_CODE") }))
            continue;
        l << seriLotSatiri(s);
    }
    return l;
}

// The lots an item received, also those gone out (the picker leaves them out itself), of
// the tracking kind, the warehouse (-1: all) and the variants asked for.
QVariant girenSeriLotlar(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const qint64 urun = sayi(i.form.value(L("stok_id")), -1);
    const qint64 tur = sayi(i.form.value(L("sl_type")), 0);
    const qint64 depo = sayi(i.form.value(L("depoNr")), -1);
    const QList<qint64> varyantlar = sayiListesi(i.form.value(L("varyant_id_list")));
    QVariantList l;
    for (const QVariant &v : kaynak) {
        const QVariantMap s = v.toMap();
        if (s.value(L("ITEMREF")).toLongLong() != urun || (tur > 0 && s.value(L("SLTYPE")).toLongLong() != tur)
            || (depo >= 0 && s.value(L("DEPO_NR")).toLongLong() != depo)
            || (!varyantlar.isEmpty() && !varyantlar.contains(s.value(L("VARIANTREF")).toLongLong())))
            continue;
        l << seriLotSatiri(s);
    }
    return l;
}

// The serial/lot definitions, once each: of the item asked (none or -1: all) whose code
// holds the text.
QVariant seriLotTanimlari(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const qint64 urun = sayi(i.form.value(L("urunID")), -1);
    QSet<qint64> verilen;
    QVariantList l;
    for (const QVariant &v : kaynak) {
        const QVariantMap s = v.toMap();
        const qint64 tanim = s.value(L("SLREF")).toLongLong();
        if (verilen.contains(tanim) || (urun > 0 && s.value(L("ITEMREF")).toLongLong() != urun)
            || !aranir(s, i.form.value(L("aranan")), { L("SERI_LOT_CODE") }))
            continue;
        verilen.insert(tanim);
        l << QVariantMap { { L("LOGICALREF"), tanim }, { L("CODE"), s.value(L("SERI_LOT_CODE")) },
            { L("NAME"), s.value(L("NAME")) }, { L("SLTYPE"), s.value(L("SLTYPE")) },
            { L("ITEMREF"), s.value(L("ITEMREF")) }, { L("VARIANTREF"), s.value(L("VARIANTREF")) } };
    }
    return l;
}

// The pending order lines of the salesmen of the list sent, else of the salesman asked (none:
// all), of the source warehouse (-1: all), ordered between the two dates.
QVariant bekleyenSiparisler(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const qint64 personel = sayi(i.form.value(L("salesmanRef")), -1);
    const QList<qint64> personeller = sayiListesi(i.form.value(L("satisElemanIdList")));
    const qint64 depo = sayi(i.form.value(L("depoNR")), -1);
    const QDateTime ilk = aralikBasi(i.form.value(L("tarih1")));
    const QDateTime son = aralikSonu(i.form.value(L("tarih2")));
    QVariantList l;
    for (const QVariant &v : kaynak) {
        QVariantMap s = v.toMap();
        const qint64 ref = s.value(L("SALESMANREF")).toLongLong();
        if (!personeller.isEmpty() ? !personeller.contains(ref) : (personel > 0 && ref != personel))
            continue;
        if (depo >= 0 && s.value(L("SOURCEINDEX")).toLongLong() != depo)
            continue;
        const QDateTime zaman = hareketZamani(s.value(L("DATE_")));
        if ((ilk.isValid() && zaman < ilk) || (son.isValid() && zaman > son))
            continue;
        s.insert(L("DATE_"), zaman.toString(Qt::ISODate));
        l << s;
    }
    return l;
}

// The order stock movements: the same pending lines, item by item, of the salesman asked
// (-1: all) whose item holds the search text.
QVariant siparisHareketleri(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const qint64 personel = sayi(i.form.value(L("salesmanRef")), -1);
    QVariantList l;
    for (const QVariant &v : kaynak) {
        const QVariantMap s = v.toMap();
        if (s.value(L("LINETYPE")).toLongLong() == 2 || (personel > 0 && s.value(L("SALESMANREF")).toLongLong() != personel)
            || !aranir(s, i.form.value(L("aranan")), { L("IS_CODE"), L("IS_DEFINITION") }))
            continue;
        l << QVariantMap { { L("IS_CODE"), s.value(L("IS_CODE")) }, { L("IS_DEFINITION"), s.value(L("IS_DEFINITION")) },
            { L("BIRIM_ADI"), s.value(L("BIRIM_ADI")) },
            { L("BEKLEYEN_MIKTAR"), s.value(L("AMOUNT")).toDouble() - s.value(L("SHIPPEDAMOUNT")).toDouble() },
            { L("AMOUNT"), s.value(L("AMOUNT")) }, { L("SHIPPEDAMOUNT"), s.value(L("SHIPPEDAMOUNT")) },
            { L("TRCODE"), s.value(L("TRCODE")) }, { L("SOURCEINDEX"), s.value(L("SOURCEINDEX")) } };
    }
    return l;
}

// A customer's open invoices in Customer 360: the open items of the collections report that
// are his and not yet paid, so both screens show the same invoices.
QVariant kapanmayanFaturalar(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const qint64 cari = sayi(i.form.value(L("cari_id")), -1);
    const QDate bugun = QDate::currentDate();
    QVariantList l;
    for (const QVariant &v : kaynak) {
        const QVariantMap s = v.toMap();
        if (s.value(L("CARI_ID")).toLongLong() != cari || s.value(L("SIGN")).toLongLong() != 0
            || s.value(L("KALAN")).toDouble() == 0)
            continue;
        const QDate tarih = bugun.addDays(s.value(L("TARIH")).toLongLong());
        const QDate vade = bugun.addDays(s.value(L("VADE")).toLongLong());
        l << QVariantMap { { L("CARI_ID"), cari }, { L("FICHENO"), s.value(L("FISNO")) }, { L("DATE_"), isoGun(vade) },
            { L("PROCDATE"), isoGun(tarih) }, { L("ISLEM_GECEN_GUN"), tarih.daysTo(bugun) },
            { L("VADE_GECEN_GUN"), vade.daysTo(bugun) }, { L("TOPLAM_FATURA_TUTARI"), s.value(L("TUTAR")) },
            { L("TOPLAM_ODENEN_TUTAR"), s.value(L("ODENEN")) }, { L("KALAN_TUTAR"), s.value(L("KALAN")) } };
    }
    return l;
}

// The part payments of the cheque or bill asked for.
QVariant cekSenetOdemeleri(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const qint64 cek = sayi(i.form.value(L("csID")), -1);
    QVariantList l;
    for (const QVariant &v : kaynak) {
        QVariantMap s = v.toMap();
        if (s.value(L("CS_REF")).toLongLong() != cek)
            continue;
        gunleriYaz(s, { L("DATE_") }, isoGun);
        l << s;
    }
    return l;
}

// The day-end rows of the modules, the salesmen and the days asked for (none given: all),
// whose customer, number or kind holds the search text. The range is of whole days: the
// collections list sends the moment it opened as both ends.
QVariant gunSonu(const QVariantList &kaynak, const FakeService::Istek &i)
{
    const QDate ilk = gunOku(i.form.value(L("tarih")));
    const QDate son = gunOku(i.form.value(L("tarih2")));
    const QList<qint64> moduller = sayiListesi(i.form.value(L("moduleNrList")));
    const qint64 personel = sayi(i.form.value(L("satisElemanID")), -1);
    const QList<qint64> personeller = sayiListesi(i.form.value(L("satisElemanIdList")));
    QVariantList l;
    for (const QVariant &v : kaynak) {
        QVariantMap s = v.toMap();
        QDateTime zaman = hareketZamani(s.value(L("DATE_")));
        // The day-end is asked by whole days: a movement of today ("a moment ago") stays
        // today in the first minutes after midnight too.
        const QVariant gun = s.value(L("DATE_"));
        if (gun.typeId() != QMetaType::QString && gun.toDouble() > -1 && zaman.date() < QDate::currentDate())
            zaman = QDate::currentDate().startOfDay();
        if ((ilk.isValid() && zaman.date() < ilk) || (son.isValid() && zaman.date() > son))
            continue;
        if (!moduller.isEmpty() && !moduller.contains(s.value(L("MODULENR")).toLongLong()))
            continue;
        const qint64 ref = s.value(L("SLSMANREF")).toLongLong();
        if (!personeller.isEmpty() ? !personeller.contains(ref) : (personel > 0 && ref != personel))
            continue;
        if (!aranir(s, i.form.value(L("aranan")), { L("CL_DEFINITION"), L("TRANNO"), L("ISLEM_ADI") }))
            continue;
        s.insert(L("DATE_"), zaman.toString(Qt::ISODate));
        l << s;
    }
    return l;
}

// The salesman reference and whether the user may see every salesman, by the user name the
// request's token carries; a token of no known user is answered as to an administrator.
struct TahsilatGoren
{
    qint64 satisElemani = -1;
    bool herkes = true;
};

// The bare token of the request, empty when it carries none ("Bearer" alone is none).
QByteArray token(const FakeService::Istek &i)
{
    const QByteArray t = i.header("Authorization").trimmed();
    const qsizetype bosluk = t.indexOf(' ');
    return bosluk < 0 ? QByteArray() : t.mid(bosluk + 1).trimmed();
}

TahsilatGoren tahsilatGoren(const QVariantList &personeller, const FakeService::Istek &i)
{
    const QByteArray t = token(i);
    const QByteArray onEk = "demo-token-";
    if (!t.startsWith(onEk))
        return {};
    const QString ad = QUrl::fromPercentEncoding(t.mid(onEk.size()));
    for (const QVariant &v : personeller) {
        const QVariantMap p = v.toMap();
        if (p.value(L("SLSMAN_USERNAME")).toString() == ad)
            return { p.value(L("CLIENT_SLSMAN_REF")).toLongLong(), p.value(L("AUTH_ID")).toLongLong() == 1 };
    }
    return {};
}

// Monthly collections: the salesman asked for (or those of the list), and a user who is no
// administrator only ever his own.
QVariant aylikTahsilatlar(const QVariantList &kaynak, const TahsilatGoren &goren, const FakeService::Istek &i)
{
    const qint64 istenen = sayi(i.form.value(L("slsmanRef")), -1);
    const QList<qint64> liste = sayiListesi(i.form.value(L("satisElemanIdList")));
    QVariantList l;
    for (const QVariant &v : kaynak) {
        const qint64 ref = v.toMap().value(L("SLSMAN_REF")).toLongLong();
        if (istenen > 0 ? ref != istenen : !liste.isEmpty() && !liste.contains(ref))
            continue;
        if (!goren.herkes && ref != goren.satisElemani)
            continue;
        l << v;
    }
    return l;
}

// A customer's risk row, reckoned as his card and risk limits are, so that it agrees with
// his statement, open items, cheques, pending orders and dispatch notes; none for a customer
// the reports do not know.
QVariant musteriRiski(const CariKaynaklari &k, const FakeService::Istek &i)
{
    const qint64 cari = sayi(i.form.value(L("cari_id")), -1);
    QVariantMap vade;
    for (const QVariant &v : k.vadeler)
        if (v.toMap().value(L("CARDREF")).toLongLong() == cari)
            vade = v.toMap();
    if (vade.isEmpty())
        return QVariantList();
    const CariHesabi h = cariHesabi(k, cari);
    const qint64 bakiye = h.bakiye();
    double limit = 0;
    for (const QVariant &v : k.limitler)
        if (v.toMap().value(L("CLIENTREF")).toLongLong() == cari)
            limit = v.toMap().value(L("ACCRISKLIMIT")).toDouble();
    QVariantMap r { { L("BAKIYE"), double(bakiye) / 100 }, { L("TOPLAMBORC"), double(bakiye) / 100 },
        { L("GUNUGECENBORC"), double(h.gunuGecen) / 100 }, { L("CEKSENET"), double(h.cekSenet) / 100 },
        { L("BEKLEYENSIPARIS"), double(h.siparis) / 100 }, { L("FATURALANMAMISIRSALIYE"), double(h.irsaliye) / 100 },
        { L("TOPLAMRISK"), double(bakiye + h.cekSenet + h.siparis) / 100 }, { L("RISK_LIMITI"), limit },
        { L("ENESKIBORC"), vade.value(L("ENESKIBORC")) }, { L("ORTALAMA_VADETARIHI"), vade.value(L("ORTALAMA_VADETARIHI")) } };
    // the dates as the due-date report writes them: the panel shows the text as it stands
    gunleriYaz(r, { L("ENESKIBORC"), L("ORTALAMA_VADETARIHI") }, noktaliGun);
    return QVariantList { r };
}

// The rows of a data file: its list under `anahtar`, or the file itself when it is a list.
QVariantList dosyaListesi(const QString &veri, const char *dosya, const char *anahtar)
{
    QFile f(QDir(veri).filePath(QString::fromLatin1(dosya)));
    const QVariant v = f.open(QIODevice::ReadOnly) ? KavJson::parse(f.readAll()) : QVariant();
    return anahtar ? v.toMap().value(QString::fromLatin1(anahtar)).toList() : v.toList();
}

// The name field of the row whose `anahtar` is `deger`; empty when none is.
QString adi(const QVariantList &l, const char *anahtar, const QVariant &deger, const char *adAnahtari)
{
    for (const QVariant &v : l)
        if (v.toMap().value(QString::fromLatin1(anahtar)).toLongLong() == deger.toLongLong())
            return metin(v.toMap().value(QString::fromLatin1(adAnahtari)));
    return QString();
}

} // namespace

QVariantList perakendeHareketleri(const QVariantMap &belge, const QString &veri)
{
    if (!perakendeBelgesi(belge))
        return {};
    const QVariantMap baslik = belge.value(L("ORDER_FICHE")).toMap();
    const qint64 tur = baslik.value(L("TRCODE")).toLongLong();
    const QVariant cari = baslik.value(L("CLIENTREF"));
    const QVariant personel = baslik.value(L("SALESMANREF"));
    const QVariantMap ortak { { L("DATE_"), baslik.value(L("DATE_")) }, { L("FICHENO"), baslik.value(L("FICHENO")) },
        { L("GUID"), baslik.value(L("GUID")) }, { L("TRCODE"), tur },
        { L("TR_NAME"), tur == 7 ? L("Perakende Satış Faturası") : L("Perakende Satış İade Faturası") },
        { L("CLIENTREF"), cari },
        { L("CLCARD_DEFINITION"),
            adi(dosyaListesi(veri, "cariler.json", "SP_CLCARD_LIST_NON_INTEGRATION"), "LOGICALREF", cari,
                "DEFINITION_") },
        { L("KAYNAK_DEPO"),
            adi(dosyaListesi(veri, "depolar.json", nullptr), "NR", baslik.value(L("SOURCEINDEX")), "NAME") },
        { L("DOVIZ_ADI"), L("TL") }, { L("TRRATE"), 1 }, { L("SLSMANREF"), personel },
        { L("SLSMAN_NAME"),
            adi(dosyaListesi(veri, "satis_personelleri.json", nullptr), "LOGICALREF", personel, "DEFINITION_") } };
    QVariantList l;
    for (const QVariant &v : belge.value(L("ORDER_DETAILS")).toList()) {
        const QVariantMap satir = v.toMap();
        // a discount or expense line is no item sold
        if (satir.value(L("LINETYPE")).toLongLong() != 0 || satir.value(L("STOCKREF")).toLongLong() <= 0)
            continue;
        QVariantMap h = ortak;
        h.insert(L("STOCKREF"), satir.value(L("STOCKREF")));
        h.insert(L("ITEM_CODE"), satir.value(L("STOCK_CODE")));
        h.insert(L("ITEM_NAME"), satir.value(L("STOCK_NAME")));
        h.insert(L("ITEM_GRPCODE"), satir.value(L("STOCK_GROUP_CODE")));
        h.insert(L("BIRIM_ADI"), satir.value(L("UNITLINE_NAME")));
        const double miktar = satir.value(L("AMOUNT")).toDouble();
        const double fiyat = satir.value(L("PRICE")).toDouble();
        // the till sends no line amount: the ERP works it out of the price, to the cent
        const QVariant net = satir.value(L("LINENET"));
        const double tutar = net.isNull() || !net.isValid() ? double(qRound64(fiyat * miktar * 100)) / 100 : net.toDouble();
        h.insert(L("AMOUNT"), miktar);
        h.insert(L("PRICE"), fiyat);
        h.insert(L("LINENET"), tutar);
        h.insert(L("TOTAL"), tutar);
        l << h;
    }
    return l;
}

bool perakendeBelgesi(const QVariantMap &belge)
{
    const QVariantMap baslik = belge.value(L("ORDER_FICHE")).toMap();
    const qint64 tur = baslik.value(L("TRCODE")).toLongLong();
    return baslik.value(L("M_TYPE")).toLongLong() == 2 && (tur == 7 || tur == 2);
}

QVariantMap perakendeFaturaSatiri(const QVariantMap &belge, qint64 ref, const QString &veri)
{
    const QVariantMap b = belge.value(L("ORDER_FICHE")).toMap();
    const QString unvan = adi(dosyaListesi(veri, "cariler.json", "SP_CLCARD_LIST_NON_INTEGRATION"), "LOGICALREF",
        b.value(L("CLIENTREF")), "DEFINITION_");
    const auto tarih = KavTarih::oku(metin(b.value(L("DATE_"))));
    return { { L("LOGICALREF"), ref }, { L("INVOICEREF"), ref }, { L("TRCODE"), b.value(L("TRCODE")) },
        { L("INVNO"), b.value(L("FICHENO")) }, { L("FICHENO"), b.value(L("FICHENO")) },
        { L("DOCODE"), b.value(L("DOCODE")) },
        { L("DATE_"), tarih ? tarih->zaman.toString(Qt::ISODate) : metin(b.value(L("DATE_"))) },
        // the ERP gives the time of day apart, as the moment the document was written
        { L("CAPIBLOCK_CREADEDDATE"), tarih ? tarih->zaman.toString(Qt::ISODate) : QString() },
        { L("CLIENTREF"), b.value(L("CLIENTREF")) }, { L("CARIUNVAN"), unvan },
        { L("SALESMANREF"), b.value(L("SALESMANREF")) }, { L("NETTOTAL"), b.value(L("NETTOTAL")) },
        { L("GROSSTOTAL"), b.value(L("GROSSTOTAL")) }, { L("TOTALDISCOUNTS"), b.value(L("TOTALDISCOUNTS")) },
        { L("TOTALVAT"), b.value(L("TOTALVAT")) }, { L("BILLED"), 1 } };
}

QVariantMap perakendeFaturaDetayi(const QVariantMap &belge, qint64 ref)
{
    const QVariantMap b = belge.value(L("ORDER_FICHE")).toMap();
    QVariantList detaylar;
    for (const QVariant &v : belge.value(L("ORDER_DETAILS")).toList()) {
        const QVariantMap s = v.toMap();
        // the ERP keeps a line's discounts as its own discount lines, rate by rate
        QVariantList indirimler;
        int son = 0;
        for (int i = 1; i <= 6; ++i)
            if (s.value(L("DISCOUNT%1").arg(i)).toDouble() != 0)
                son = i;
        for (int i = 1; i <= son; ++i)
            indirimler << QVariantMap { { L("INDIRIM_ORANI"), s.value(L("DISCOUNT%1").arg(i)).toDouble() } };
        QVariantMap d { { L("STOCKREF"), s.value(L("STOCKREF")) }, { L("UOMREF"), s.value(L("UOMREF")) },
            { L("AMOUNT"), s.value(L("AMOUNT")).toDouble() }, { L("PRICE"), s.value(L("PRICE")).toDouble() },
            { L("VATINC"), s.value(L("VATINC")) }, { L("LINETYPE"), s.value(L("LINETYPE")).toLongLong() },
            { L("LINEEXP"), metin(s.value(L("LINEEXP"))) } };
        if (!indirimler.isEmpty())
            d.insert(L("INDIRIM_SATIRLARI_JSON"), QString::fromUtf8(KavJson::yaz(indirimler)));
        detaylar << d;
    }
    return { { L("LOGICALREF"), ref }, { L("INVOICEREF"), ref }, { L("TRCODE"), b.value(L("TRCODE")) },
        { L("FICHENO"), b.value(L("FICHENO")) }, { L("CLIENTREF"), b.value(L("CLIENTREF")) },
        { L("Detaylar"), detaylar } };
}

void demoRaporlariKur(FakeService &s, const QString &veri, const QVariantMap &yollar, QString &hata,
    std::function<QVariantList()> ekHareketler)
{
    using Suzgec = std::function<QVariant(const QVariantList &, const FakeService::Istek &)>;
    const QList<QPair<QString, Suzgec>> yollarVeSuzgecler {
        { L("/api/Raporlar/CariHareketRaporlari"), cariHareketCevabi },
        { L("/api/Raporlar/CariBorcAlacakRaporlari"), borcAlacak },
        { L("/api/Raporlar/VadeRaporu"), vadeler },
        { L("/api/bildirim/bildirimListesi"), bildirimler },
        { L("/api/Raporlar/DetayliStokHareketleri"), stokHareketleri },
        { L("/api/Raporlar/SatisElemaniGunSonu"), satisElemaniGunSonu },
        { L("/api/Raporlar/GunSonu"), gunSonu },
        { L("/api/Malzeme/GetStokMaliyet"), stokMaliyeti },
        { L("/api/Raporlar/SatilmayanVeCokSatilanUrunler"), satisSiralamasi },
        { L("/api/Raporlar/MalzemeHareketRaporlari"), gelirGider },
        { L("/api/Raporlar/CekSenetHareketleri"), cekSenetRaporu },
        { L("/api/Raporlar/CekSenetHareketleriWithCsPay"), parcaliCekSenetler },
        { L("/api/Belge/MusteriCekSenetHareketleri360"), musterininCekSenetleri },
        { L("/api/Raporlar/CeksenetParcaliOdemeHareketleri"), cekSenetOdemeleri },
        { L("/api/Belge/KapanmayanFaturalar"), kapanmayanFaturalar },
        { L("/api/Belge/FaturalanmamisIrsaliyeler"), musterininSatirlari },
        { L("/api/Musteri/CariExtre"), cariEkstre },
        { L("/api/Musteri/CariExtreDetayli"), detayliCariEkstre },
        { L("/api/Musteri/CariYillikRapor"), cariYillikRapor },
        { L("/api/malzeme/SeriLotAra"), seriLotAra },
        { L("/api/Belge/PlasiyerBazliBekleyenSiparisler"), bekleyenSiparisler },
        { L("/api/Raporlar/SiparisHareketRaporu"), siparisHareketleri },
        { L("/api/Malzeme/GirenSeriLotHareketleri"), girenSeriLotlar },
        { L("/api/malzeme/SeriLotAraHamKayitlar"), seriLotTanimlari },
    };
    for (const auto &[yol, suzgec] : yollarVeSuzgecler) {
        if (!yollar.contains(yol))
            continue;
        const QString dosya = QDir(veri).filePath(yollar.value(yol).toString());
        QFile f(dosya);
        const QVariant icerik = f.open(QIODevice::ReadOnly) ? KavJson::parse(f.readAll()) : QVariant();
        if (icerik.typeId() != QMetaType::QVariantList) {
            hata = L("veri dosyası okunamadı: ") + dosya;
            return;
        }
        // the movements of the demo's file, then those of the retail sales the till sent
        const bool hareketli
            = yol == L("/api/Raporlar/DetayliStokHareketleri") || yol == L("/api/Raporlar/SatisElemaniGunSonu");
        s.isleyici(yol, [kaynak = icerik.toList(), suzgec, hareketli, ekHareketler](const FakeService::Istek &i) {
            if (!hareketli || !ekHareketler)
                return basarili(suzgec(kaynak, i));
            return basarili(suzgec(kaynak + ekHareketler(), i));
        });
    }
    QString eksik;
    const CariKaynaklari cariler = cariKaynaklariOku(veri, eksik);
    if (!eksik.isEmpty()) {
        hata = L("veri dosyası okunamadı: ") + eksik;
        return;
    }
    s.isleyici(L("/api/Raporlar/MusteriRiskRaporu"),
        [cariler](const FakeService::Istek &i) { return basarili(musteriRiski(cariler, i)); });
    // A customer without limits of his own has an empty card: the document fits.
    s.isleyici(L("/api/Musteri/CariRiskLimitiGetir"), [cariler](const FakeService::Istek &i) {
        return basarili(QVariantList { riskLimiti(cariler, sayi(i.form.value(L("cariID")), -1)) });
    });
    s.isleyici(L("/api/Belge/BekleyenSiparisler"), [cariler](const FakeService::Istek &i) {
        return basarili(musterininBekleyenSiparisleri(cariler, sayi(i.form.value(L("cari_id")), -1)));
    });
    const QString tahsilatYolu = L("/api/Raporlar/AylikSatisElemaniBazliTahsilatListesi");
    if (yollar.contains(tahsilatYolu)) {
        QFile f(QDir(veri).filePath(yollar.value(tahsilatYolu).toString()));
        QFile p(QDir(veri).filePath(L("personeller.json")));
        const QVariant satirlar = f.open(QIODevice::ReadOnly) ? KavJson::parse(f.readAll()) : QVariant();
        const QVariant personeller = p.open(QIODevice::ReadOnly) ? KavJson::parse(p.readAll()) : QVariant();
        if (satirlar.typeId() != QMetaType::QVariantList || personeller.typeId() != QMetaType::QVariantList) {
            hata = L("veri dosyası okunamadı: ") + f.fileName();
            return;
        }
        const QString acikKalemYolu = L("/api/Raporlar/AyrintiliTahsilatRaporu");
        if (yollar.contains(acikKalemYolu)) {
            QFile k(QDir(veri).filePath(yollar.value(acikKalemYolu).toString()));
            const QVariant kalemler = k.open(QIODevice::ReadOnly) ? KavJson::parse(k.readAll()) : QVariant();
            if (kalemler.typeId() != QMetaType::QVariantList) {
                hata = L("veri dosyası okunamadı: ") + k.fileName();
                return;
            }
            // a user who is no administrator sees the open items of his own documents only,
            // told by the token as for the monthly collections
            s.isleyici(acikKalemYolu,
                [kaynak = kalemler.toList(), kisiler = personeller.toList()](const FakeService::Istek &i) {
                    if (token(i).isEmpty()) {
                        FakeService::Cevap c;
                        c.status = 401;
                        return c;
                    }
                    const TahsilatGoren goren = tahsilatGoren(kisiler, i);
                    QVariantList l;
                    for (const QVariant &v : acikKalemler(kaynak, i))
                        if (goren.herkes || v.toMap().value(L("SALESMANREF")).toLongLong() == goren.satisElemani)
                            l << v;
                    return basarili(l);
                });
        }
        s.isleyici(
            tahsilatYolu, [kaynak = satirlar.toList(), kisiler = personeller.toList()](const FakeService::Istek &i) {
                // whose collections these are is told by the token, as the real service does:
                // without one the client is sent for it first
                if (token(i).isEmpty()) {
                    FakeService::Cevap c;
                    c.status = 401;
                    return c;
                }
                return basarili(aylikTahsilatlar(kaynak, tahsilatGoren(kisiler, i), i));
            });
    }
}

DemoSmsGecidi::DemoSmsGecidi(quint16 port, QObject *parent)
    : FakeService(parent, port)
{
    // The query holds the account: no request is kept.
    istekleriSakla = false;
    isleyici(L("/direct"), [this](const Istek &i) {
        if (i.queryValue(L("cmd")) != L("sendsms") || i.queryValue(L("gsm")).isEmpty())
            return FakeService::json("ERR", 400);
        const QString gsm = i.queryValue(L("gsm"));
        const QString mesaj = i.queryValue(L("mesaj"));
        m_gonderilenler << QVariantMap { { L("gsm"), gsm }, { L("mesaj"), mesaj } };
        Q_EMIT gonderildi(gsm, mesaj);
        FakeService::Cevap c = FakeService::json("OK");
        c.contentType = "text/plain";
        return c;
    });
}
