/*
 * Builds, stores and uploads collection and payment rows, and decides whether a customer with
 * overdue debt may go on. tahsilatOdemeKaydet lets tahsilatSatiri build the row, then kaydet
 * writes it together with the balance change and afterwards adds the location stamp and the
 * notification. Rows start with IS_SYNC 0, which is how tahsilatOdemeGonder finds them later,
 * opens their card numbers, posts them and passes the answer's lists on for the status write.
 * cariVadeKontrol weighs the customer's debt against its limits and speaks to the user through the
 * callback held by uyarici.
 */
#include "BllTahsilatOdeme.h"

#include "AlanSifreleme.h"
#include "BllBildirim.h"
#include "BllLog.h"
#include "BllSiparisBaslik.h"
#include "BllClientGeoPos.h"
#include "BllDovizCins.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavTarih.h"
#include "M_CLCARD.h"
#include "M_COLLECTION_PAYMENT.h"
#include "Ortak.h"
#include "Static.h"
#include "Yetki.h"

#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

namespace {
QStringList tahsilatListeAnahtarlari()
{
    return { QStringLiteral("EKLENEN_LISTE"), QStringLiteral("VAR_OLAN_LISTE"), QStringLiteral("EKLENEMEYEN_LISTE") };
}
QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

std::optional<qint64> tamsayi(const QVariant &v)
{
    // A missing or non-numeric value gives nothing instead of 0, so the caller picks the fallback:
    // -1 for the salesman, 0 for branch and department.
    if (!KavJson::sayiMi(v))
        return std::nullopt;
    return v.toLongLong();
}

// Made afresh for every save: what one collection carried must not reach the next row.
QVariantMap ekBilgiHaritasi(const DovizIslem &doviz, const DovizIslem &raporDoviz, const QVariantMap &cari,
    const std::optional<QVariantMap> &ekBilgi)
{
    // The card and approval fields keep these empty texts when no ekBilgi is given, so the keys
    // are present in the stored JSON either way. Currency and rate are replaced from doviz just
    // below.
    QVariantMap ek { { QStringLiteral("CURRENCY"), qint64(160) }, { QStringLiteral("CURR_RATE"), 1.0 },
        { QStringLiteral("BATCHNUM"), QString() }, { QStringLiteral("CREDITCNO"), QString() },
        { QStringLiteral("APPROVENUM"), QString() }, { QStringLiteral("DOCODE"), QString() } };
    ek.insert(QStringLiteral("CURRENCY"), doviz.doviz.value(QStringLiteral("DovizTipi")));
    ek.insert(QStringLiteral("CURR_RATE"), doviz.doviz.value(QStringLiteral("EfektifSatis")));
    ek.insert(QStringLiteral("LINEEXCTYP"), doviz.lineExcTyp);
    const QVariant raporKuru = raporDoviz.doviz.value(QStringLiteral("EfektifSatis"));
    // Without a rate for the reporting currency, 1.0 is stored, so the field always holds a value.
    ek.insert(QStringLiteral("REPORT_CURR_RATE"), raporKuru.isNull() || !raporKuru.isValid() ? QVariant(1.0) : raporKuru);
    ek.insert(QStringLiteral("TRADING_GRP"), cari.value(QStringLiteral("TRADINGGRP")));
    if (ekBilgi) {
        // Only these keys are taken over from ekBilgi, and one that is missing becomes an empty
        // text. A new field must be added here to reach the stored row.
        for (const char *anahtar :
            { "CREDITCNO", "BATCHNUM", "APPROVENUM", "DOCODE", "POSTERMINALNUM", "PAYMENTCODE", "SPECODE", "CYPHCODE" })
            ek.insert(QLatin1String(anahtar), metin(ekBilgi->value(QLatin1String(anahtar))));
        // the card number is kept enciphered; the upload sends it as typed
        const QString kart = ek.value(QStringLiteral("CREDITCNO")).toString();
        // An empty number stays empty, so a row without a card carries no enciphered text.
        if (!kart.isEmpty())
            ek.insert(QStringLiteral("CREDITCNO"), AlanSifreleme::sifrele(kart));
        const QVariant proje = ekBilgi->value(QStringLiteral("PROJE_ID"));
        ek.insert(QStringLiteral("PROJE_ID"), proje.isNull() || !proje.isValid() ? QVariant(qint64(0)) : proje);
    }
    return ek;
}

// A generated cheque or bill number is 8 digits cut from a time-based key: two in the same
// moment can meet. The next free one is taken, so no two rows of the device share one; the
// rows of a slip are stored one after another, each seen by the next.
QString bosCekSenetNo(const QString &aday)
{
    // Only a candidate of 8 characters that reads as a number is checked against the table;
    // anything else is returned unchanged.
    bool okundu = aday.size() == 8;
    qint64 n = okundu ? aday.toLongLong(&okundu) : 0;
    if (!okundu)
        return aday;
    const BaseRepository depo(QStringLiteral("M_COLLECTION_PAYMENT"));
    // Up to 1000 numbers in a row are tried, and if all are taken the original candidate is
    // returned. Padding keeps the width, so 42 is looked up as 00000042.
    for (int i = 0; i < 1000; ++i) {
        const QString no = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
        const auto var = depo.execRawQuerySelect(
            QStringLiteral("select 1 from M_COLLECTION_PAYMENT where FICHE_NO = ? limit 1"), { no });
        // A query that fails ends the search like a free number does, so a read error does not
        // hold up the save.
        if (!var || var->isEmpty())
            return no;
        // Wraps within 8 digits: 99999999 is followed by 00000000.
        n = (n + 1) % 100000000;
    }
    return aday;
}

QString tarihMetni(const std::optional<QDateTime> &t)
{
    // Supplies both EXPIRY_DATE and CREATED_DATE from islemTarihi; without one, the current moment
    // is written.
    return t ? KavTarih::from(*t).yaz() : KavTarih::simdi().yaz();
}

} // namespace

QVariantMap BllTahsilatOdeme::tahsilatSatiri(qint64 cpType, qint64 mType, double tutar, const QVariantMap &cari,
    const QString &aciklama, const QString &faturaNo, qint64 dovizTipi, const std::optional<QVariantMap> &bankaHesabi,
    const QString &fisNo, bool cevrilmisTutar, std::optional<qint64> kasaRef, const QVariant &parentId,
    const TahsilatSecenekleri &secenekler)
{
    const QVariantMap kullanici = KavLocalStorage().personel();
    // A salesman named in the options wins over the one of the logged-in user; if neither gives a
    // number, -1 is stored.
    const qint64 plasiyer = secenekler.slsmanRef ? *secenekler.slsmanRef
                                                 : tamsayi(kullanici.value(QStringLiteral("SLSMAN_REF"))).value_or(-1);

    // The amount is worked out twice, for the currency of the row and for the firm's reporting
    // currency. Of the second result only the rate is used, as REPORT_CURR_RATE.
    const DovizIslem doviz = BllDovizCins::dovizHesapla(dovizTipi, tutar, secenekler.tersIslem, secenekler.dovizKuru);
    const DovizIslem raporDoviz
        = BllDovizCins::dovizHesapla(firmaRaporlamaDovizi(), tutar, secenekler.tersIslem, secenekler.dovizKuru);
    const QVariantMap ek = ekBilgiHaritasi(doviz, raporDoviz, cari, secenekler.ekBilgi);
    const double cevrilen = Ortak::inputFormatMoney(doviz.tutar);

    // This only checks: the JSON stored further down is cekSenetBilgisi as it came. An unreadable
    // due date throws before anything is written, while a missing one passes because the current
    // time stands in for it.
    if (secenekler.cekSenetBilgisi) {
        const QVariant vade = secenekler.cekSenetBilgisi->value(QStringLiteral("vadeTarihi"));
        const QString vadeMetni = vade.isNull() || !vade.isValid() ? KavTarih::simdi().yaz() : vade.toString();
        if (!KavTarih::oku(vadeMetni))
            throw KavHata(QStringLiteral("Vade tarihi okunamadı: %1").arg(vadeMetni));
    }

    M_COLLECTION_PAYMENT t;
    t.setDeger(QStringLiteral("CP_TYPE"), cpType);
    QString no = M_COLLECTION_PAYMENT::fisNo(fisNo, mType, Ortak::createGuid());
    // Only generated numbers of types 2 and 3 are moved to a free one; a number given by the
    // caller is not searched for duplicates.
    if (fisNo.trimmed().isEmpty() && (mType == 2 || mType == 3))
        no = bosCekSenetNo(no);
    t.setDeger(QStringLiteral("FICHE_NO"), no);
    t.setDeger(QStringLiteral("CLCARD_ID"), cari.value(QStringLiteral("LOGICALREF")));
    // Type 1 needs a cash desk: kasaRef counts only from 1 upwards, so 0 or none falls back to the
    // user's CS_REF. The other types store kasaRef as given, or -1.
    if (mType == 1)
        t.setDeger(QStringLiteral("CSCARD_ID"),
            kasaRef && *kasaRef >= 1 ? QVariant(*kasaRef) : kullanici.value(QStringLiteral("CS_REF")));
    else
        t.setDeger(QStringLiteral("CSCARD_ID"), kasaRef ? *kasaRef : qint64(-1));
    // kaydet reads this same TOTAL to move the customer's balance, so cevrilmisTutar decides the
    // amount for both the row and the balance.
    t.setDeger(QStringLiteral("TOTAL"), cevrilmisTutar ? cevrilen : tutar);
    t.setDeger(QStringLiteral("M_TYPE"), mType);
    t.setDeger(QStringLiteral("TITLE"), M_COLLECTION_PAYMENT::baslik(metin(cari.value(QStringLiteral("DEFINITION_")))));
    t.setDeger(QStringLiteral("DESCR"), aciklama);
    // The bank keys are filled only for type 4 with an account; in the other cases both are -1.
    const bool kart = mType == 4 && bankaHesabi;
    t.setDeger(QStringLiteral("BANKACC_REF"), kart ? bankaHesabi->value(QStringLiteral("LOGICALREF")) : QVariant(qint64(-1)));
    t.setDeger(QStringLiteral("BANK_REF"), kart ? bankaHesabi->value(QStringLiteral("BANKREF")) : QVariant(qint64(-1)));
    t.setDeger(QStringLiteral("EXPIRY_DATE"), tarihMetni(secenekler.islemTarihi));
    t.setDeger(QStringLiteral("SALESMAN_REF"), plasiyer);
    t.setDeger(QStringLiteral("INVOICE_FICHE_NO"), faturaNo);
    t.setDeger(QStringLiteral("BRANCH"), tamsayi(kullanici.value(QStringLiteral("BRANCH_ID"))).value_or(0));
    t.setDeger(QStringLiteral("DEPARTMENT"), tamsayi(kullanici.value(QStringLiteral("DEPARTMENT_ID"))).value_or(0));
    if ((mType == 2 || mType == 3) && secenekler.cekSenetBilgisi)
        t.setDeger(QStringLiteral("CEK_SENET_BILGISI_JSON"), QString::fromUtf8(KavJson::yaz(*secenekler.cekSenetBilgisi)));
    t.setDeger(QStringLiteral("EK_BILGI_JSON"), QString::fromUtf8(KavJson::yaz(ek)));
    // Marks the row as unsent; the upload query selects on this value.
    t.setDeger(QStringLiteral("IS_SYNC"), qint64(0));
    t.setDeger(QStringLiteral("CREATED_DATE"), tarihMetni(secenekler.islemTarihi));
    t.setDeger(QStringLiteral("CREATED_USER"), kullanici.value(QStringLiteral("ID")));
    t.setDeger(QStringLiteral("SPEC_FIELD1"), cari.value(QStringLiteral("TRADINGGRP")));
    t.setDeger(QStringLiteral("STATUS"),
        M_COLLECTION_PAYMENT::durum(
            mType, cpType, Static::ayarlarJsonSistem().value(QStringLiteral("TAHSILAT_ODEME_GONDERIM_SEKLI")).toMap()));
    t.setDeger(QStringLiteral("PARENT_ID"), parentId);
    return t.toJson();
}

QCoro::Task<qint64> BllTahsilatOdeme::tahsilatOdemeKaydet(qint64 cpType, qint64 mType, double tutar, QVariantMap cari,
    QString aciklama, QString faturaNo, qint64 dovizTipi, std::optional<QVariantMap> bankaHesabi, QString fisNo,
    bool cevrilmisTutar, std::optional<qint64> kasaRef, QVariant parentId, TahsilatSecenekleri secenekler)
{
    // Nothing is awaited here: kaydet does its work in one go, and what it or tahsilatSatiri
    // throws reaches the caller through the task. An absent dovizKuru is passed on as 0.
    const qint64 id = kaydet(tahsilatSatiri(cpType, mType, tutar, cari, aciklama, faturaNo, dovizTipi, bankaHesabi,
                                 fisNo, cevrilmisTutar, kasaRef, parentId, secenekler),
        secenekler.dovizKuru.value_or(0), secenekler.bakiyeDegistir, secenekler.bildirim);
    co_return id;
}

qint64 BllTahsilatOdeme::kaydet(const QVariantMap &satir, double dovizKuru, bool bakiyeDegistir, bool bildirim) const
{
    const QVariant cariRef = satir.value(QStringLiteral("CLCARD_ID"));
    const int cpType = int(satir.value(QStringLiteral("CP_TYPE")).toLongLong());
    const double toplam = satir.value(QStringLiteral("TOTAL")).toDouble();
    qint64 id = 0;
    {
        // the row, its key and the balance it moves are written together or not at all
        VeritabaniIslemi islem(veritabani());
        const auto yeni = insertOrUpdate(satir, true);
        if (!yeni)
            throw VeritabaniHatasi(QStringLiteral("Tahsilat kaydedilemedi"));
        id = *yeni;
        // A row whose CLCARD_ID is not a number is stored without moving a balance. If the balance
        // update throws, the commit below is not reached and the row is not kept either.
        if (bakiyeDegistir && KavJson::sayiMi(cariRef))
            M_CLCARD::bakiyeGuncelle(cariRef.toLongLong(), cpType, toplam, dovizKuru);
        islem.commit();
    }
    // Comes after the commit, so trouble with the stamp cannot take the stored row back.
    try {
        BllClientGeoPos konum;
        // runs to its end here: the stamp has nothing to wait for
        auto damga = konum.konumEkleBelgeIslemi(cariRef.toLongLong(), satir.value(QStringLiteral("FICHE_NO")).toString(),
            QVariant(), -1, cpType, satir.value(QStringLiteral("M_TYPE")).toLongLong());
        Q_UNUSED(damga);
    } catch (...) {
        // a stamp never makes a save fail
    }
    // CP_TYPE 1 is announced as module 4, the rest as 5. The task is not awaited, so the key is
    // returned without waiting for the notification to be sent.
    if (bildirim)
        bildirimBaslat(cpType == 1 ? 4 : 5, id);
    return id;
}

QCoro::Task<void> BllTahsilatOdeme::bildirimBaslat(int modul, qint64 belgeId)
{
    // Not awaited by the save: the sender lives in this frame until it is done.
    const auto bildirim = std::make_unique<BllBildirim>();
    co_await bildirim->bildirimGonder(modul, {}, QString(), belgeId);
}

BllTahsilatOdeme::Uyarici &BllTahsilatOdeme::uyarici()
{
    // Empty until a screen layer assigns a callback; uyar tests for that before calling it.
    static Uyarici u;
    return u;
}

namespace {

double sayi(const QVariantMap &m, const QString &ad)
{
    const QVariant v = m.value(ad);
    // A missing or non-numeric field counts as 0, so a flag compared with 1 is off and a limit is
    // 0.
    return KavJson::sayiMi(v) ? v.toDouble() : 0.0;
}

bool ayarAcik(const QString &ad)
{
    const QVariant v = Static::ayarlarJsonSistem().value(ad);
    return v.typeId() == QMetaType::Bool && v.toBool();
}

QCoro::Task<bool> uyar(QString metin, bool soru)
{
    // With no callback there is nobody to ask, and the answer is no: a customer who would need a
    // confirmation is then refused.
    if (!BllTahsilatOdeme::uyarici())
        co_return false;
    co_return co_await BllTahsilatOdeme::uyarici()(Static::getLangData(QStringLiteral("Uyarı")), metin, soru);
}

} // namespace

double BllTahsilatOdeme::bugunTahsilatToplami(const QVariant &cariRef) const
{
    // Finds the day as text anywhere in CREATED_DATE, which relies on that column holding dates as
    // yyyy-MM-dd. Only rows of CP_TYPE 1 count.
    const auto satirlar = getAllWithSpecificQuery(
        QStringLiteral("CLCARD_ID = ? and CP_TYPE = 1 and CREATED_DATE like '%' || ? || '%'"),
        { cariRef, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) }, false);
    double toplam = 0;
    for (const QVariantMap &s : satirlar)
        toplam += sayi(s, QStringLiteral("TOTAL"));
    return toplam;
}

QCoro::Task<bool> BllTahsilatOdeme::cariVadeKontrol(QVariantMap cari, qint64 mType, qint64 islemTuru)
{
    // The check applies only when the setting is on and islemTuru is 1; everything else passes at
    // once.
    if (!ayarAcik(QStringLiteral("VADE_KONTROL_DURUMU")) || islemTuru != 1)
        co_return true;
    // The stored customer row replaces the one passed in, whose balance may be older. If it is not
    // found, the caller's copy is used.
    const auto guncel = BaseRepository(QStringLiteral("M_CLCARD"))
                            .getAll({ { QStringLiteral("LOGICALREF"), cari.value(QStringLiteral("LOGICALREF")) } }, 1);
    if (!guncel.isEmpty())
        cari = guncel.first();
    // For type 1 the customer must have DUEDATECONTROL3 set to 1 to be checked at all; the other
    // types always go on to the tests below.
    if (mType == 1 && sayi(cari, QStringLiteral("DUEDATECONTROL3")) != 1)
        co_return true;
    // Without an oldest debt date or an overdue total there is nothing to judge, so the customer
    // passes.
    const QVariant enEski = cari.value(QStringLiteral("ENESKIBORC"));
    const QVariant borc = cari.value(QStringLiteral("PAYTOTAL"));
    if (enEski.isNull() || !enEski.isValid() || borc.isNull() || !borc.isValid())
        co_return true;
    const auto tarih = KavTarih::oku(enEski.toString());
    // An unreadable date counts as 0 days, which is below any positive DUEDATECOUNT and so lets
    // the customer through.
    const int gun = tarih ? Ortak::tarihFarkiHesapla(tarih->zaman) : 0;
    const double vadeGecmis = sayi(cari, QStringLiteral("PAYTOTAL"));
    const double limit = sayi(cari, QStringLiteral("DUEDATELIMIT"));
    // One of these is enough to pass. With DUEDATECOUNT 30 and DUEDATELIMIT 1000, 29 days pass
    // whatever the debt, while 30 days with exactly 1000 go on to the next step if DUEDATECONTROL2
    // is 1.
    if (gun < sayi(cari, QStringLiteral("DUEDATECOUNT")) || vadeGecmis < limit
        || sayi(cari, QStringLiteral("DUEDATECONTROL2")) != 1)
        co_return true;

    // Here the user decides: the answer to the question is the result, and the block further down
    // is not reached.
    if (sayi(cari, QStringLiteral("DUEDATETRACK")) == 1)
    {
        const QString soru
            = Static::getLangData(QStringLiteral("Vadesi geçmiş %1 borcu bulunmaktadır. İşleme devam etmek istiyor musunuz?"))
                  .arg(Ortak::formatMoney(vadeGecmis));
        co_return co_await uyar(soru, true);
    }

    // Collections made today can lift the block when the setting is on. With 1500 overdue, a limit
    // of 1000 and 600 collected today, 900 remains and the sale goes on; with the setting off,
    // 1500 is over the limit. A remainder equal to the limit passes.
    const double kalan = vadeGecmis
        - (ayarAcik(QStringLiteral("TAHSILAT_BORC_KAPAMA_KONTROLU")) ? bugunTahsilatToplami(cari.value(QStringLiteral("LOGICALREF"))) : 0.0);
    if (kalan > limit) {
        const QVariant gorebilir = Yetki()
                                       .kayitliBelge()
                                       .value(QStringLiteral("YETKI_ROOT"))
                                       .toMap()
                                       .value(QStringLiteral("CARI_YETKI"))
                                       .toMap()
                                       .value(QStringLiteral("CARI_RISK_VADE_TUTARINI_GOREBILSIN"));
        // The amount is shown only to users whose permission is the number 1; for others the
        // placeholder becomes empty and the message names no figure.
        const QString tutar = KavJson::sayiMi(gorebilir) && gorebilir.toLongLong() == 1
            ? Ortak::formatMoney(kalan) + Static::getLangData(QStringLiteral(" borç"))
            : QString();
        const QString mesaj
            = Static::getLangData(QStringLiteral("Vadesi geçmiş %1 bakiyesi bulunduğundan satış işlemi kısıtlanmıştır."))
                  .arg(tutar);
        // A notice, not a question, so its answer is ignored and the sale is refused in either
        // case.
        co_await uyar(mesaj, false);
        co_return false;
    }
    co_return true;
}

namespace {
// The service takes the card number as it was typed.
QVariantMap kartNumarasiAcik(QVariantMap satir)
{
    const QString alan = QStringLiteral("EK_BILGI_JSON");
    const QString metni = metin(satir.value(alan));
    // The opening quote is part of the search, so only a JSON text that begins with r1: matches,
    // not the same letters in the middle of a description.
    if (!metni.contains(QLatin1String("\"r1:")))
        return satir; // nothing enciphered in it: no need to read it
    const QVariant ek = KavJson::parse(metni.toUtf8());
    // Text that does not parse to an object is sent as it was stored.
    if (ek.typeId() != QMetaType::QVariantMap)
        return satir;
    QVariantMap m = ek.toMap();
    const QString saklanan = metin(m.value(QStringLiteral("CREDITCNO")));
    const QString acik = AlanSifreleme::coz(saklanan);
    if (acik == saklanan)
        return satir; // an old clear row goes as it was stored
    // Changes only the copy made for the upload; the row in the table keeps its enciphered number.
    m.insert(QStringLiteral("CREDITCNO"), acik);
    satir.insert(alan, QString::fromUtf8(KavJson::yaz(m)));
    return satir;
}

QByteArray tahsilatFormu(const QVariantList &satirlar)
{
    // Runs on a worker thread, so it works only on its argument and a local buffer.
    QByteArray govde;
    KavHttp::alanEkle(govde, "eklenecek_tahsilatlar_odemeler", KavJson::yaz(satirlar));
    return govde;
}
} // namespace

QCoro::Task<bool> BllTahsilatOdeme::tahsilatOdemeGonder()
{
    // One page of the unsent rows, read a group at a time with the event loop let through.
    constexpr int grup = 250;
    QVariantList satirlar;
    // Paging goes by the last key read, not by an offset, so rows that change state between two
    // groups cannot shift the next one. Starting from 0 expects keys above 0.
    qint64 sonraki = 0;
    while (satirlar.size() < listAmount()) {
        // The last group is cut to what is left of the page: a listAmount of 600 is read as 250,
        // 250 and 100.
        const int adet = int(qMin<qsizetype>(grup, listAmount() - satirlar.size()));
        const QList<QVariantMap> okunan = getAllWithSpecificQuery(
            QStringLiteral("IS_SYNC = ? and PK_ID > ? order by PK_ID limit ") + QString::number(adet),
            { qint64(0), sonraki }, false);
        for (const QVariantMap &s : okunan)
            satirlar << kartNumarasiAcik(s);
        // A short group means no unsent rows remain. As adet is at least 1, this also leaves the
        // loop on an empty result before last() is called on it.
        if (okunan.size() < adet)
            break;
        sonraki = okunan.last().value(QStringLiteral("PK_ID")).toLongLong();
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }

    // Must be taken before the next statement moves satirlar to the worker; the status write needs
    // these keys once the answer is in.
    const QSet<qint64> gonderilen = BllSiparisBaslik::pkIdleri(satirlar);
    // named, not a temporary of the co_await expression: GCC 12 mishandles those
    QFuture<QByteArray> kodlama = QtConcurrent::run(&tahsilatFormu, std::move(satirlar));
    QByteArray govde = co_await kodlama;
    const IslemSonucu sonuc
        = co_await m_http.httpPostKodlu(QStringLiteral("/belge/TahsilatKaydetOfflineKayitlar"), std::move(govde));

    // Each result other than 1 is logged, 99 included, which is why this stands before the early
    // return.
    if (sonuc.kod() != 1) {
        try {
            BllLog::logError(QString::fromUtf8(sonuc.toJsonText()));
        } catch (...) {
            // the error log must never stop an upload
        }
    }
    // On 99 no status is written, so the rows stay unsent and the next upload reads them again.
    if (sonuc.kod() == 99)
        co_return false;

    // Also done when the code is neither 1 nor 99, since the answer's lists can still report on
    // single rows. The return value is true only for code 1.
    co_await BllSiparisBaslik::durumlariYazArkada(tabloAdi(), sonuc.SonucJSON2, tahsilatListeAnahtarlari(), gonderilen);
    co_return sonuc.kod() == 1;
}
