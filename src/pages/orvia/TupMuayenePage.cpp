/*
 * Runs the cylinder inspection and test document, from scanning to posting and printing. The state
 * object keeps the pending lines in local storage and mirrors them in memory, and detayListele is
 * the one place that rebuilds those mirrors. Edits write to storage or the mirrors and then emit
 * degisti, on which the page redraws its whole list. Sending prices the lines, records the
 * document, posts it and deletes what was sent. While a recorded document has no answer, changes
 * are refused. Coroutines hold a QPointer to the state because the page may close during a wait.
 */
#include "TupMuayenePage.h"
#include "BekleyenSatirlar.h"

#include "BekleyenGonderim.h"
#include "BllCariKart.h"
#include "BllKampanya.h"
#include "BllSiparisDetay.h"
#include "BllViewStokKarti.h"
#include "BllYazici.h"
#include "FaturaFisIslemleriTupBack.h"
#include "KavDil.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavWebSocket.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "M_ORDER_FICHE.h"
#include "M_TUP_KIMLIK_KARTI.h"
#include "Ortak.h"
#include "OrviaTemizle.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TupKimlikKartiSayimBack.h"
#include "TupMuayeneDegerleri.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Null and missing values both become an empty string, so the comparisons below need no null
// check.
QString metin(const QVariantMap &m, const char *k)
{
    const QVariant v = m.value(QLatin1String(k));
    return v.isNull() ? QString() : v.toString();
}

bool var(const QVariantMap &m, const char *k)
{
    const QVariant v = m.value(QLatin1String(k));
    return v.isValid() && !v.isNull();
}

// This one fixed number identifies the document throughout: lines are added under it, it becomes
// the header's PK_ID and the lines' ORDFICHEREF, and eklenemedi looks for it in the answer.
constexpr qint64 belgeRef = BekleyenSatirlar::sabitKimlik(BekleyenTur::TupMuayene);
// The document as it was posted, with its lines and customer, until the service answers it:
// a lost answer is followed by the same document, never by a second one.
const char *const bekleyenBelgeAnahtari = "tupMuayeneBekleyenBelge";

// Each caller makes its own object over the same key, so they refer to the same recorded document.
BekleyenGonderim bekleyenBelge()
{
    return BekleyenGonderim(L(bekleyenBelgeAnahtari));
}

// The ERP's message when the answer lists the document as not added (empty when it gave
// none); nothing when it was added or is held already.
std::optional<QString> eklenemedi(const IslemSonucu &c)
{
    // The answer lists refused documents by number, and only a real integer equal to belgeRef
    // counts as this one.
    bool listede = false;
    for (const QVariant &v : c.SonucJSON2.toMap().value(L("EklenemeyenKayitlar")).toList())
        listede = listede || (KavJson::tamsayiMi(v) && v.toLongLong() == belgeRef);
    if (!listede)
        return std::nullopt;
    // The reason may sit under any of three sections. The first row that has a message and whose
    // Sonuc is not the integer 1 supplies it; if no row does, the message of the whole answer is
    // used.
    const QVariantMap alanlar = c.SonucEx.toMap();
    for (const char *alan : { "SiparisIslemleri", "FaturaIslemleri", "IrsaliyeIslemleri" }) {
        for (const QVariant &r : alanlar.value(QLatin1String(alan)).toMap().value(L("RestSonuc")).toList()) {
            const QVariantMap m = r.toMap();
            const QString mesaj = metin(m, "SonucMesaji");
            if (!(KavJson::tamsayiMi(m.value(L("Sonuc"))) && m.value(L("Sonuc")).toLongLong() == 1) && !mesaj.isEmpty())
                return mesaj;
        }
    }
    return c.mesaj();
}

constexpr char16_t kisiGlif = 0xe7ef;
constexpr char16_t urunGlif = 0xe8f9;
constexpr char16_t bilgiGlif = 0xe88e;

// -1 marks that no customer is chosen. The send and the drawing both treat every LOGICALREF below
// 1 that way.
M_CLCARD bosCari()
{
    M_CLCARD c;
    c.setDeger(L("LOGICALREF"), qint64(-1));
    return c;
}

QString tupBarkodu(const QVariantMap &s)
{
    const QString b = metin(s, "TUP_BARKOD");
    return b.isEmpty() ? L("0000") : b;
}

} // namespace

TupMuayenePageState::TupMuayenePageState(qint64 i, QWidget *baglam)
    : islem(i)
    , cari(bosCari())
    , muayeneHareketi { { L("ID"), qint64(102) }, { L("KISA_KOD"), L("MUAYENE") }, { L("FA_ICON"), QString() },
        { L("CSS_CLASS"), QString() } }
    , m_baglam(baglam)
{
    // Taken once when the page opens; these options go into the filter of each cylinder search
    // made here.
    aramaParametreleri = Static::staticListe().value(L("ORVIA_STOK_ARAMA_KRITERLERI")).value(0).toMap();
}

// Groups the flat lines for display: each cylinder carries the retail lines whose SPECODE2 equals
// its barcode, and the remaining retail lines follow as rows of their own. With cylinders A and B,
// one line linked to A and one unlinked, the result is A with its line, then B, then the unlinked
// line.
QList<TupMuayenePageState::Satir> TupMuayenePageState::gorunum() const
{
    QList<Satir> l;
    // The barcodes are collected first so that a retail line linked to a cylinder no longer in the
    // document still appears as its own row instead of vanishing from the list.
    QSet<QString> barkodlar;
    for (const QVariantMap &t : tupSatirlari)
        barkodlar.insert(tupBarkodu(t));
    for (const QVariantMap &t : tupSatirlari) {
        Satir s { t, {}, true };
        const QString b = tupBarkodu(t);
        for (const QVariantMap &p : satirlar)
            if (metin(p, "SPECODE") != L("TUP") && metin(p, "SPECODE2") == b)
                s.bagliSatirlar << p;
        l << s;
    }
    for (const QVariantMap &p : satirlar)
        if (metin(p, "SPECODE") != L("TUP") && !barkodlar.contains(metin(p, "SPECODE2")))
            l << Satir { p, {}, false };
    return l;
}

// Reads the pending lines again and rebuilds detaylar, satirlar and tupSatirlari together. Methods
// that change stored lines end here, so the three never have to be patched after an add, an update
// or a delete.
QCoro::Task<void> TupMuayenePageState::detayListele()
{
    QPointer<TupMuayenePageState> ben(this);
    const BekleyenSatirlar::Kosul k = BekleyenSatirlar::kosul(BekleyenSahip::tek(BekleyenTur::TupMuayene));
    const LINE_DETAILS d = co_await m_detay.detayListele(k.sql, k.degerler, 8);
    if (!ben)
        co_return;
    detaylar = d;
    satirlar.clear();
    tupSatirlari.clear();
    for (const M_ORDER_LINE &s : d.DETAYLAR) {
        // A cylinder line is put in both lists as separate values. A later change in memory must
        // therefore be made in both, as parametreUygula does.
        const QVariantMap m = s.toJson();
        satirlar << m;
        if (metin(m, "SPECODE") == L("TUP"))
            tupSatirlari << m;
    }
    // satirlar also contains the cylinders, so they are subtracted: five lines with two cylinders
    // read as 2 cylinders and 3 items.
    bilgiMetni = dil("Tüp sayısı: ") + QString::number(tupSatirlari.size()) + dil(", Kalem sayısı: ")
        + QString::number(satirlar.size() - tupSatirlari.size());
    // a document waiting for its answer stays with the customer it went to
    const BekleyenGonderim bekleyen = bekleyenBelge();
    if (bekleyen.bekliyor()) {
        try {
            cari = M_CLCARD::fromJson(bekleyen.ek().value(L("cari")).toMap());
        } catch (const KayitOkumaHatasi &) {
            // kept by this screen: it reads back
        }
    }
    Q_EMIT degisti();
}

// The gate in front of every change to the document. It shows the warning itself, so a caller only
// has to return when it gives true.
bool TupMuayenePageState::gonderimBekliyor()
{
    if (!bekleyenBelge().bekliyor())
        return false;
    Q_EMIT uyari(
        dil("Uyarı"), dil("Son gönderimin sonucu bilinmiyor, belge değiştirilemez. Önce belgeyi tekrar gönderin."));
    return true;
}

QCoro::Task<void> TupMuayenePageState::tupStokAra()
{
    QPointer<TupMuayenePageState> ben(this);
    // The typed text is copied first because the field is emptied before the search, ready for the
    // next scan.
    const QString yazilan = aramaMetni;
    const bool odak = Static::ayarlarJson().value(L("OTOMATIK_DETAY_SONRASI_FOCUS")) == QVariant(true);
    aramaMetni.clear();
    Q_EMIT aramaTemizlendi(odak);
    if (gonderimBekliyor())
        co_return;
    // A leading lower-case p searches items instead of cylinders. Both "pABC" and "p!ABC" search
    // for "ABC"; the longer prefix is tested so that the exclamation mark does not end up in the
    // search.
    if (yazilan.startsWith(QLatin1Char('p'))) {
        const QString aranan = yazilan.mid(yazilan.startsWith(L("p!")) ? 2 : 1);
        const QList<QVariantMap> bulunan = co_await m_belge.stokAra(aranan, cari, -1);
        if (!ben)
            co_return;
        // A single match is added without asking, none gives a short notice, and several open the
        // item list for a choice.
        if (bulunan.size() == 1) {
            co_await detayEkleUrun(bulunan.first());
        } else if (bulunan.isEmpty()) {
            KwDialogs::snackBar(dil("bilgi"), dil("urun_bulunamadi"), 2000);
        } else {
            QVariantList l;
            for (const QVariantMap &u : bulunan)
                l << u;
            const QVariantMap a { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), true }, { L("bulunanUrunler"), l },
                { L("belgeTipi"), 2 }, { L("cariKart"), cari.toJson() }, { L("haricUrunRefleri"), QVariantList() },
                { L("tumunuSecGoster"), false } };
            const QVariant secilen = co_await SayfaKayitlari::ac(m_baglam, L("StokListePage"), a);
            if (!ben)
                co_return;
            QList<QVariantMap> urunler;
            // The picker may answer with a list or with a single map. Anything else, such as
            // closing it without a choice, leaves urunler empty and adds nothing.
            if (secilen.typeId() == QMetaType::QVariantList) {
                for (const QVariant &v : secilen.toList())
                    if (v.typeId() == QMetaType::QVariantMap)
                        urunler << v.toMap();
            } else if (secilen.typeId() == QMetaType::QVariantMap && !secilen.toMap().isEmpty()) {
                urunler << secilen.toMap();
            }
            for (const QVariantMap &u : urunler) {
                // The items are added one after another, each with its own wait, so the page can
                // close between two of them. The check must stay inside the loop.
                co_await detayEkleUrun(u);
                if (!ben)
                    co_return;
            }
        }
        co_return;
    }
    TupAramaFiltresi f;
    f.parametreler = aramaParametreleri;
    const QList<QVariantMap> bulunan = m_tkk.tupKimlikKartiAra(TupKimlikKartiSayimBack::taramaMetni(yazilan), f);
    // No match at all passes both branches and ends quietly.
    if (bulunan.size() == 1) {
        co_await detayEkleTup(bulunan.first());
    } else if (bulunan.size() > 1) {
        QVariantList l;
        for (const QVariantMap &b : bulunan)
            l << b;
        const QVariantMap a { { L("mod"), 1 }, { L("onYuklenenler"), l }, { L("listeTuru"), L("tupListesi") },
            { L("online"), false }, { L("aktiflik"), -1 } };
        // The rows already found are handed over, so the picker opens on them without a search of
        // its own.
        const QVariant secilen = co_await SayfaKayitlari::modalAc(m_baglam, L("TupKimlikKartlariPage"), a);
        if (!ben)
            co_return;
        if (secilen.typeId() == QMetaType::QVariantMap && !secilen.toMap().isEmpty())
            co_await detayEkleTup(secilen.toMap());
    }
}

// Compares the card's last warehouse with the user's. A card without a warehouse is refused even
// when the user has none either: the missing user warehouse counts as 0, but the card needs a
// value that is not null.
bool TupMuayenePageState::detayEkleKontrol(const QVariantMap &kart) const
{
    const QVariant depo = KavLocalStorage().storagePersonelGetirMapped().value(L("WAREHOUSE_REF"));
    const qint64 kullaniciDeposu = depo.isNull() ? 0 : depo.toLongLong();
    return var(kart, "SON_DURUM_DEPO_ID") && kart.value(L("SON_DURUM_DEPO_ID")).toLongLong() == kullaniciDeposu;
}

// Three checks come before the add: the cylinder is in the user's warehouse, it is not in the
// document yet, and its stock card exists on the device. The first and the last tell the user why
// nothing was added; a cylinder scanned twice is simply ignored.
QCoro::Task<void> TupMuayenePageState::detayEkleTup(QVariantMap kart)
{
    if (!detayEkleKontrol(kart)) {
        Q_EMIT uyari(dil("Uyarı"), dil("Sadece deponuzda ki tüplere bu işlemi uygulayabilirsiniz."));
        co_return;
    }
    // one document holds a cylinder once, whichever customer was chosen when it was added
    const QList<QVariantMap> bekleyen = BekleyenSatirlar::satirlar(BekleyenSahip::tek(BekleyenTur::TupMuayene),
        L("SPECODE=? and TKK_ID=?"), { L("TUP"), kart.value(L("ID")) });
    if (!bekleyen.isEmpty())
        co_return;
    // The row is looked up with MAINUNIT 1, so the line is built on the item's main unit. Without
    // a match value(0) gives an empty map, which is tested next.
    const QVariantMap urun = BllViewStokKarti()
                                 .getAll({ { L("LOGICALREF"), kart.value(L("TUP_STOK_ID")) }, { L("MAINUNIT"), 1 } })
                                 .value(0);
    if (urun.isEmpty()) {
        KwDialogs::snackBar(dil("Uyarı"), dil("İlgili tüpün Stok Kartı local' de bulunamadı."), 1000);
        co_return;
    }
    co_await ekle(urun, kart);
}

QCoro::Task<void> TupMuayenePageState::detayEkleUrun(QVariantMap urun)
{
    // a picker row carries the item under STOK_KARTI
    if (urun.value(L("STOK_KARTI")).typeId() == QMetaType::QVariantMap)
        urun = urun.value(L("STOK_KARTI")).toMap();
    co_await ekle(urun, std::nullopt);
}

// The common end of both ways to add. With a card the line becomes a cylinder line, marked TUP and
// carrying the inspection movement; without one it becomes a retail line marked PERAKENDE.
QCoro::Task<void> TupMuayenePageState::ekle(QVariantMap urun, std::optional<QVariantMap> kart)
{
    QPointer<TupMuayenePageState> ben(this);
    // Asked again although tupStokAra has already asked, since a picker may have been open in
    // between and a send may have started meanwhile.
    if (gonderimBekliyor())
        co_return;
    SiparisDetayEkleSecenekleri s;
    s.mtype = 2;
    s.returnValue = false;
    if (kart) {
        try {
            // A card that cannot be read stops the add here, before anything is stored.
            s.tkk = M_TUP_KIMLIK_KARTI::fromJson(*kart);
        } catch (const KayitOkumaHatasi &) {
            co_return;
        }
        s.specode = L("TUP");
        s.tkkSonrakiAsamaJson = muayeneHareketi;
    } else {
        s.specode = L("PERAKENDE");
    }
    const QVariantMap varyant { { L("LOGICALREF"), 0 }, { L("NAME"), QString() } };
    const IslemSonucu r = co_await m_detay.siparisDetayEkle(
        urun, cari, belgeRef, 1.0, std::nullopt, 0, 0, 0, QString(), -1, 8, 0, -1, 2, 0, varyant, 0, 0, 0, 0, s);
    if (!ben)
        co_return;
    // The list is read again only when the add succeeded and returned a result.
    if (r.basarili() && r.SonucJSON.isValid() && !r.SonucJSON.isNull())
        co_await detayListele();
}

QCoro::Task<void> TupMuayenePageState::parametreUygula(QVariantMap satir)
{
    QPointer<TupMuayenePageState> ben(this);
    if (gonderimBekliyor())
        co_return;
    // A line without readable values opens the form without the "degerler" key, rather than with
    // an empty set.
    const QVariantMap d = TupMuayeneDegerleri::oku(metin(satir, "MUAYENE_JSON"));
    QVariantMap a;
    if (!d.isEmpty())
        a.insert(L("degerler"), d);
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(m_baglam, L("TupMuayeneParametrePage"), a);
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap)
        co_return;
    const QString yazi = TupMuayeneDegerleri::yaz(sonuc.toMap());
    const QVariant pk = satir.value(L("PK_ID"));
    // The row is found again by PK_ID, since satir is a copy and the lists may have been rebuilt
    // while the form was open. Both lists get the new text, but it is written to storage only
    // once, from satirlar.
    for (QList<QVariantMap> *l : { &satirlar, &tupSatirlari })
        for (QVariantMap &s : *l)
            if (s.value(L("PK_ID")) == pk) {
                s.insert(L("MUAYENE_JSON"), yazi);
                if (l == &satirlar)
                    m_detay.insertOrUpdate(s);
            }
    Q_EMIT degisti();
}

// The form opens without earlier values, and its result replaces the values of every cylinder
// line, including those set one by one before. Retail lines are left alone.
QCoro::Task<void> TupMuayenePageState::tumuneUygula()
{
    QPointer<TupMuayenePageState> ben(this);
    if (gonderimBekliyor())
        co_return;
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(m_baglam, L("TupMuayeneParametrePage"), QVariantMap());
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap)
        co_return;
    const QString yazi = TupMuayeneDegerleri::yaz(sonuc.toMap());
    // tupSatirlari is changed in memory only; the loop over satirlar below does the storing.
    for (QVariantMap &s : tupSatirlari)
        s.insert(L("MUAYENE_JSON"), yazi);
    for (QVariantMap &s : satirlar)
        if (metin(s, "SPECODE") == L("TUP")) {
            s.insert(L("MUAYENE_JSON"), yazi);
            m_detay.insertOrUpdate(s);
        }
    Q_EMIT degisti();
}

QCoro::Task<void> TupMuayenePageState::perakendeDetayIliskilendir(QVariantMap satir)
{
    QPointer<TupMuayenePageState> ben(this);
    if (gonderimBekliyor())
        co_return;
    QVariantList l;
    for (const QVariantMap &t : tupSatirlari)
        l << t;
    const QVariantMap a { { L("tupSatirlari"), l } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(m_baglam, L("TupMuayenePerakendeIliskilendirmePage"), a);
    // Closing the picker or returning an empty map keeps the line's present link.
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap || sonuc.toMap().isEmpty())
        co_return;
    // The link is just the cylinder's barcode in SPECODE2, and gorunum groups by that value when
    // the lines are read again.
    satir.insert(L("SPECODE2"), metin(sonuc.toMap(), "TUP_BARKOD"));
    co_await siparisDetayGuncelle(satir);
}

QCoro::Task<void> TupMuayenePageState::iliskiKaldir(QVariantMap satir)
{
    // An empty SPECODE2 matches no cylinder, because tupBarkodu never gives an empty key, so the
    // line becomes a row of its own again.
    satir.insert(L("SPECODE2"), QString());
    co_await siparisDetayGuncelle(satir);
}

// Opens the item page on the line and stores what it returns. Leaving the page without a result
// changes nothing.
QCoro::Task<void> TupMuayenePageState::perakendeDetayGuncelle(QVariantMap satir)
{
    QPointer<TupMuayenePageState> ben(this);
    if (gonderimBekliyor())
        co_return;
    const QVariantMap a { { L("siparisDetay"), satir }, { L("mType"), 2 }, { L("iade"), false },
        { L("specode"), QString() }, { L("tupHareketTurleri"), QVariantList() }, { L("tupHareketTurId"), -1 },
        { L("cari"), cari.toJson() }, { L("maxMiktar"), -1.0 }, { L("trCode"), 8 } };
    const QVariant sonuc = co_await SayfaKayitlari::ac(m_baglam, L("FaturaFisKalemDetayPage"), a);
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap || sonuc.toMap().isEmpty())
        co_return;
    co_await siparisDetayGuncelle(sonuc.toMap());
}

// Linking, unlinking and editing all store their line through here. The gate is asked again at
// this point because a page may have been open since the caller asked, and iliskiKaldir relies on
// it altogether.
QCoro::Task<void> TupMuayenePageState::siparisDetayGuncelle(QVariantMap satir)
{
    QPointer<TupMuayenePageState> ben(this);
    if (gonderimBekliyor())
        co_return;
    satir.insert(L("SITEID"), qint64(0));
    co_await m_belge.detayGuncelle(satir, 2, false, 8);
    if (!ben)
        co_return;
    co_await detayListele();
}

QCoro::Task<void> TupMuayenePageState::detaySil(QVariantMap satir)
{
    if (gonderimBekliyor())
        co_return;
    // A delete needs a key to name its row. Without a PK_ID nothing is removed, and the list is
    // only read again.
    if (var(satir, "PK_ID"))
        m_detay.delete_({ { L("PK_ID"), satir.value(L("PK_ID")) } });
    co_await detayListele();
}

QCoro::Task<void> TupMuayenePageState::musteriSecModal()
{
    QPointer<TupMuayenePageState> ben(this);
    if (gonderimBekliyor())
        co_return;
    const QVariantMap a { { L("mod"), 1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(m_baglam, L("MusteriListePage"), a);
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap || sonuc.toMap().isEmpty())
        co_return;
    try {
        // cari is assigned only after the row has been read whole, so an unreadable one leaves the
        // earlier customer in place.
        cari = M_CLCARD::fromJson(sonuc.toMap());
    } catch (const KayitOkumaHatasi &) {
        co_return;
    }
    Q_EMIT degisti();
}

void TupMuayenePageState::musteriKaldir()
{
    if (gonderimBekliyor())
        return;
    cari = bosCari();
    Q_EMIT degisti();
}

// Runs the campaigns over the pending lines and gives false when any run failed. neden may be
// null; it is filled only when the service itself reported the failure.
QCoro::Task<bool> TupMuayenePageState::kampanyaUygula(IslemSonucu *neden)
{
    QPointer<TupMuayenePageState> ben(this);
    const QString ozelKod5 = islem == 1 ? L("MUAYENE") : L("TEST");
    cari.setDeger(L("SPECODE5"), ozelKod5);
    // A run prices the lines of one customer with that customer's campaigns: each customer
    // here gets a run of its own, over its own lines.
    QList<qint64> musteriler;
    // Collects each customer once, in line order; a line without one counts as -1. Lines for
    // customers 5, 7 and 5 lead to two runs, the first of them over both lines of 5.
    for (const M_ORDER_LINE &s : std::as_const(detaylar.DETAYLAR)) {
        const qint64 ref = s.tamsayi(L("CLIENTREF")).value_or(-1);
        if (!musteriler.contains(ref))
            musteriler << ref;
    }
    // From here to the end of the loading display the work uses local copies only. The page may
    // close during a run, and the loop then goes on without touching the state.
    const M_CLCARD secilen = cari;
    const QPointer<QWidget> baglam = m_baglam;
    KwDialogs d;
    d.showLoading(baglam);
    bool tamam = true;
    try {
        for (const qint64 ref : std::as_const(musteriler)) {
            // The chosen customer's card is at hand; the others are looked up by their number.
            M_CLCARD kart = secilen.tamsayi(L("LOGICALREF")).value_or(-1) == ref ? secilen
                                                                                 : BllCariKart().cariKartGetirID(ref);
            // When the lookup does not return that customer, a bare card with only the number
            // stands in, so the lines are still priced under the right customer.
            if (kart.tamsayi(L("LOGICALREF")).value_or(-1) != ref) {
                kart = M_CLCARD();
                kart.setDeger(L("LOGICALREF"), ref);
            }
            kart.setDeger(L("SPECODE5"), ozelKod5);
            BekleyenSatirlar::Kosul k = BekleyenSatirlar::kosul(BekleyenSahip::tek(BekleyenTur::TupMuayene));
            // Fills the question mark added to the condition below, so it must come after the
            // values kosul has already put there.
            k.degerler << ref;
            // Uses an object of its own rather than m_detay, which belongs to the state and may be
            // gone by the next round.
            const LINE_DETAILS satirlari
                = co_await BllSiparisDetay().detayListele(k.sql + L(" and CLIENTREF=?"), k.degerler, 8);
            co_await BllKampanya().kampanyaUygula(kart, satirlari, 8, 2, true);
        }
    } catch (const KampanyaServisHatasi &e) {
        qWarning().noquote() << "Muayene kampanyaları uygulanamadı:" << e.mesaj();
        tamam = false;
        if (neden) {
            // the run only reads and tries: whatever became of its answer, nothing was booked
            neden->SonucMesaji = e.cevap().mesaj();
            neden->ulasilamadi = e.cevap().ulasilamadi;
        }
    } catch (const KavHata &e) {
        // failed on its own (a misshapen answer, the local lines): no reason of the service's
        qWarning().noquote() << "Muayene kampanyaları uygulanamadı:" << e.mesaj();
        tamam = false;
    }
    // Reached after success and after both kinds of failure, and placed before the check of ben,
    // so the loading display is closed even when the state is gone.
    d.closeLoading(baglam);
    if (!ben)
        co_return false;
    // Reads the lines back after the runs, failed ones included. This also brings values entered
    // on the form into detaylar, which parametreUygula and tumuneUygula do not update and from
    // which the document is built.
    co_await detayListele();
    co_return tamam;
}

QCoro::Task<bool> TupMuayenePageState::kaydet()
{
    // Lives in this frame and stays false unless gonder sets it, so a save that does not get
    // through reports false.
    bool gitti = false;
    KwKaydetEylemi::Is is = [this, sonuc = &gitti] { return gonder(sonuc); };
    co_await m_kaydetme.calistir(std::move(is));
    co_return gitti;
}

QCoro::Task<void> TupMuayenePageState::gonder(bool *gitti)
{
    // the caller's frame waits for this one: the flag outlives it
    *gitti = co_await belgeyiGonder();
}

// Sends the document in a fixed order: campaigns, the user's consent, the customer check,
// recording, posting, then removal of the sent lines and the two print questions. A document still
// waiting for its answer skips the campaigns and the building and is posted from its record. The
// result is true once the service has taken the document, even if the page closes during the
// questions after that.
QCoro::Task<bool> TupMuayenePageState::belgeyiGonder()
{
    QPointer<TupMuayenePageState> ben(this);
    if (satirlar.isEmpty()) {
        Q_EMIT uyari(dil("Uyarı"), dil("Kaydetmek için lütfen kalem ekleyin."));
        co_return false;
    }
    BekleyenGonderim bekleyen = bekleyenBelge();
    // a document whose answer was lost goes again as it went: its campaigns already ran
    const bool tekrar = bekleyen.bekliyor();
    if (!tekrar) {
        // the document stops here: nothing of it went
        IslemSonucu red;
        red.Sonuc = 99;
        red.servisKodu = true;
        const bool kampanya = co_await kampanyaUygula(&red);
        if (!ben)
            co_return false;
        // Nothing has been recorded yet, so stopping here leaves the lines open for changes.
        if (!kampanya) {
            Q_EMIT uyari(dil("Uyarı"), kwIslemHatasi(dil("Kampanyalar uygulanamadı; belge gönderilmedi."), red));
            co_return false;
        }
    }
    KwDialogs d;
    const bool devam = co_await d.showAlert(m_baglam, dil("Bilgi"), dil("Devam etmek istiyor musunuz?"), true);
    // Declining is harmless for a new document, whose lines stay as they are, and a waiting one
    // stays recorded for another try.
    if (!ben || !devam)
        co_return false;
    // Also holds for a repeated document, whose customer detayListele has put back from the
    // record.
    if (cari.tamsayi(L("LOGICALREF")).value_or(-1) < 1) {
        Q_EMIT uyari(dil("Uyarı"), dil("Kaydetmek için Müşteri seçiniz."));
        co_return false;
    }
    if (!tekrar) {
        // the values and the document's keys live in what is sent only
        const QDateTime simdi = QDateTime::currentDateTime();
        LINE_DETAILS gidecek = detaylar;
        QVariantList pkListesi;
        // The local keys are noted here, before the loop below overwrites them with positions,
        // because the sent lines are later deleted by these keys.
        for (M_ORDER_LINE &s : gidecek.DETAYLAR) {
            pkListesi << s.tamsayi(L("PK_ID")).value_or(0);
            s.setDeger(L("MUAYENE_JSON"), TupMuayeneDegerleri::gonderilecek(s.toJson(), islem, simdi));
        }
        FisOnaylaSecenekleri fs;
        fs.siparisID = belgeRef;
        fs.returnValue = true;
        const QVariant suruculer = QVariantList();
        M_ORDER_FICHE fis = co_await m_belge.fisOnayla(gidecek, cari, 2, 8, 0, false, -1, QString(), suruculer, fs);
        if (!ben)
            co_return false;
        // The header gets the same number as each line's ORDFICHEREF, which ties them together in
        // the posted text.
        fis.setDeger(L("PK_ID"), belgeRef);
        const qint64 musteri = cari.tamsayi(L("LOGICALREF")).value_or(-1);
        QVariantList detayJson;
        // The lines are numbered from 1 within the document: local keys 41, 57 and 60 go out as 1,
        // 2 and 3, while pkListesi keeps 41, 57 and 60.
        for (int i = 0; i < gidecek.DETAYLAR.size(); ++i) {
            M_ORDER_LINE &s = gidecek.DETAYLAR[i];
            s.setDeger(L("ORDFICHEREF"), belgeRef);
            s.setDeger(L("PK_ID"), qint64(i + 1));
            // the document is the chosen customer's, whoever was chosen when a line was added
            s.setDeger(L("CLIENTREF"), musteri);
            detayJson << s.toJson();
        }
        // The service is given a list of documents, here with a single entry.
        const QVariantList govde { QVariantMap {
            { L("ORDER_FICHE"), fis.toJson() }, { L("ORDER_DETAILS"), detayJson } } };
        KavHttp::Form form;
        form.insert(L("eklenecek_siparisler"), QString::fromUtf8(KavJson::yaz(govde)));
        // The record is made before the post. If the answer is lost, the same text, the line keys
        // and the customer are all there for the next attempt.
        bekleyen.baslat(form, { { L("satirlar"), pkListesi }, { L("cari"), cari.toJson() } });
    }
    // The keys come from the record and not from satirlar, so a first send and a repeat take the
    // same path from here on.
    QList<qint64> pkler;
    for (const QVariant &p : bekleyen.ek().value(L("satirlar")).toList())
        pkler << p.toLongLong();
    // a yes prints the document as it went, whatever is added meanwhile
    const QList<QVariantMap> basilacak = satirlar;
    // Copied now because detayListele may replace tupSatirlari before the label question is
    // answered.
    const QList<QVariantMap> etiketler = tupSatirlari;
    HttpPostSecenekleri hs;
    hs.showLoading = true;
    const IslemSonucu c = co_await m_http.httpPost(L("/Belge/SiparisKaydet"), bekleyen.form(), hs);
    if (!ben)
        co_return false;
    // Without a refusal and without certainty that the document was not received, the record
    // stays. gonderimBekliyor then blocks changes, and the next save posts the same text again.
    if (!c.basarili()) {
        // a refusal settles the send; after a lost answer the same document must go again
        if (c.reddedildi() || c.alinmadi())
            bekleyen.bitir();
        // the service's reason, and whether the document went, in the one message
        Q_EMIT uyari(dil("Uyarı"), kwKayitHatasi(dil("Tüp ") + dil(islem == 1 ? "Muayene" : "Test"), c));
        co_return false;
    }
    // a 1 covers the request; the document's own answer says whether the ERP added it
    if (const std::optional<QString> red = eklenemedi(c)) {
        // The service has answered, so the record goes, but the lines stay and can be corrected
        // and sent as a new document.
        bekleyen.bitir();
        // the ERP's reason (the general text without one) and that nothing was kept
        IslemSonucu reddi;
        reddi.Sonuc = 0;
        reddi.servisKodu = true;
        reddi.SonucMesaji = *red;
        Q_EMIT uyari(dil("Uyarı"), kwKayitHatasi(dil("Tüp ") + dil(islem == 1 ? "Muayene" : "Test"), reddi));
        co_return false;
    }
    // only what was sent goes; a line added meanwhile stays for the next document
    {
        // The deletions are committed together, so the sent lines leave the device as one step.
        VeritabaniIslemi is(veritabani());
        for (qint64 p : std::as_const(pkler))
            BekleyenSatirlar::sil(BekleyenSahip::tek(BekleyenTur::TupMuayene), p);
        is.commit();
    }
    // Comes after the deletion: if the program stopped in between, the document would still be
    // recorded as waiting, and its lines would not be taken for unsent ones.
    bekleyen.bitir();
    if (co_await d.showAlert(m_baglam, dil("Bilgi"), dil("Belge yazdırmak ister misiniz?"), true)) {
        if (!ben)
            co_return true;
        belgeyiYazdir(basilacak);
    }
    // The check inside the branch above covers only a yes. After a no the page may be gone just as
    // well, and the next question needs m_baglam.
    if (!ben)
        co_return true;
    if (co_await d.showAlert(m_baglam, dil("Bilgi"), dil("Barkod yazdırmak ister misiniz?"), true)) {
        if (!ben)
            co_return true;
        // Not waited for, so the list below is refreshed while the labels are still being fetched.
        // The callee has its own copy of the list.
        etiketleriYazdir(etiketler);
    }
    if (!ben)
        co_return true;
    // Shows what is left, which is any line added while the document was on its way.
    co_await detayListele();
    co_return true;
}

void TupMuayenePageState::yazdir()
{
    belgeyiYazdir(satirlar);
}

void TupMuayenePageState::belgeyiYazdir(const QList<QVariantMap> &basilacak)
{
    const QVariantMap fis { { L("CLIENTREF"), cari.deger(L("LOGICALREF")) }, { L("DATE_"), QDateTime::currentDateTime() } };
    // Printing goes on after this method has returned, so it works on copies of the rows.
    const QList<QVariantMap> satirKopyasi = Ortak::makeModifiableResults(basilacak);
    WsBelgeSecenekleri w;
    w.islemTuru = islem == 1 ? 110 : 111;
    // The lambda captures nothing on purpose. Its object is gone at the end of this statement
    // while the coroutine may still be waiting, but parameters are copied into the coroutine's
    // frame and stay valid. Nobody awaits the task, so a failure has to be caught inside it.
    [](QVariantMap f, QList<QVariantMap> d, WsBelgeSecenekleri w) -> QCoro::Task<void> {
        try {
            KavWebSocket().wsConnectYazici();
            BllYazici y;
            co_await y.wsBelgeYazdir(-1, -1, f, d, false, false, w);
        } catch (const KavHata &) {
            // no printer link: nothing to print on
        }
    }(fis, satirKopyasi, w);
}

QCoro::Task<void> TupMuayenePageState::barkodYazdir()
{
    co_await etiketleriYazdir(tupSatirlari);
}

// Takes the list by value, because a coroutine keeps its own copy of such a parameter while the
// caller's list may be cleared during the request.
QCoro::Task<void> TupMuayenePageState::etiketleriYazdir(QList<QVariantMap> tupler)
{
    QPointer<TupMuayenePageState> ben(this);
    QVariantList seriler;
    // For the cylinder lines the serial numbers sent are read from SPECODE2, the field that holds
    // the link on retail lines.
    for (const QVariantMap &t : tupler)
        seriler << metin(t, "SPECODE2");
    KavHttp::Form form;
    form.insert(L("seriNoListesi"), QString::fromUtf8(KavJson::yaz(seriler)));
    form.insert(L("aktif"), L("1"));
    const IslemSonucu c = co_await m_http.httpPost(L("/TupKimlikKarti/TupKimlikKartiListesiSeriNoBazli"), form);
    if (!ben)
        co_return;
    // a call that failed carries its error text instead of rows; a refusal opens an empty list
    if (c.SonucJSON.typeId() == QMetaType::QString)
        co_return;
    const QVariantMap a { { L("tupListesi"), c.SonucJSON.toList() } };
    co_await SayfaKayitlari::modalAc(m_baglam, L("BarkodYazdirPage"), a);
}

// ---- page

TupMuayenePage::TupMuayenePage(qint64 islem, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<TupMuayenePageState>(islem, this))
{
    setObjectName(L("tupMuayenePage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *cubuk = new KwAppBar(this, dil("Tüp ") + (islem == 1 ? dil("Muayene") : dil("Test")));
    kok->addWidget(cubuk);
    // The slots capture this guard instead of the bare pointer and test it before they reach the
    // state.
    QPointer<TupMuayenePage> ben(this);
    connect(cubuk->metinAksiyonu(dil("Barkod yazdır"), L("barkodYazdirButonu")), &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->barkodYazdir();
    });
    connect(cubuk->metinAksiyonu(dil("Belge yazdır"), L("belgeYazdirButonu")), &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->yazdir();
    });

    KwSearchBar::Ayarlar a;
    a.onChanged = [ben](const QString &t) {
        if (ben)
            ben->m_state->aramaMetni = t;
    };
    a.onSubmit = [ben](const QString &t) {
        if (!ben)
            return;
        // tupStokAra takes its text from aramaMetni and not from a parameter, so the submitted
        // text must be stored before the call.
        ben->m_state->aramaMetni = t;
        ben->m_state->tupStokAra();
    };
    auto *tumune = new QPushButton(dil("Tümüne Uygula"));
    tumune->setObjectName(L("tumuneUygulaButonu"));
    connect(tumune, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->tumuneUygula();
    });
    a.suffix = tumune;
    auto *arama = new KwSearchBar(a);
    m_arama = arama->alan();
    m_arama->setObjectName(L("aramaAlani"));
    kok->addWidget(arama);
    // The state empties its own text and then signals; the field follows here and takes the focus
    // back only when the setting asks for it.
    connect(m_state.get(), &TupMuayenePageState::aramaTemizlendi, this, [this](bool odak) {
        m_arama->clear();
        if (odak)
            m_arama->setFocus();
    });

    auto *cariSatiri = new QHBoxLayout;
    auto *ci = new QLabel;
    ci->setPixmap(KwIkon::pixmap(kisiGlif, Static::renkGetir(), 20));
    cariSatiri->addWidget(ci);
    auto *cariDokun = new KwTiklanabilir;
    cariDokun->setObjectName(L("cariSecimi"));
    auto *cl = new QHBoxLayout(cariDokun);
    cl->setContentsMargins(0, 0, 0, 0);
    m_cariYazi = new QLabel;
    m_cariYazi->setObjectName(L("cariYazisi"));
    cl->addWidget(m_cariYazi);
    connect(cariDokun, &KwTiklanabilir::tiklandi, this, [ben] {
        if (ben)
            ben->m_state->musteriSecModal();
    });
    cariSatiri->addWidget(cariDokun, 1);
    auto *cariSil = KwListeCercevesi::ikonButonu(L("cariSilButonu"), KwIkon::sil, QColor(0xF4, 0x43, 0x36));
    connect(cariSil, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->musteriKaldir();
    });
    m_cariSil = cariSil;
    cariSatiri->addWidget(cariSil);
    kok->addLayout(cariSatiri);
    auto *ayrac = new QVBoxLayout;
    KwListeCercevesi::ayracEkle(ayrac);
    kok->addLayout(ayrac);
    kok->addWidget(KwListeCercevesi::kaydirmaliListe(&m_liste), 1);

    auto *alt = new QHBoxLayout;
    auto *bi = new QLabel;
    bi->setPixmap(KwIkon::pixmap(bilgiGlif, Qt::darkGray, 20));
    alt->addWidget(bi);
    m_bilgi = new QLabel;
    m_bilgi->setObjectName(L("bilgiMetni"));
    alt->addWidget(m_bilgi, 1);
    auto *kaydet = KwListeCercevesi::ikonButonu(L("kaydetButonu"), KwIkon::onay, Static::renkGetir());
    connect(kaydet, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->kaydet();
    });
    // Ties the button to the same save action that kaydet runs through.
    m_state->kaydetmeEylemi()->bagla(kaydet);
    alt->addWidget(kaydet);
    kok->addLayout(alt);

    // The signals are connected before the first load, so the redraw that follows it is not
    // missed.
    connect(m_state.get(), &TupMuayenePageState::degisti, this, &TupMuayenePage::ciz);
    connect(m_state.get(), &TupMuayenePageState::uyari, this, [ben](const QString &b, const QString &m) {
        if (ben)
            KwDialogs().showAlert(ben, b, m, false);
    });
    // Draws the empty page at once. The lines are read only when the event loop runs, after the
    // constructor has returned.
    ciz();
    QTimer::singleShot(0, this, [ben] {
        if (ben)
            ben->m_state->detayListele();
    });
}

TupMuayenePage::~TupMuayenePage() = default;

// Draws everything anew from the state: the customer, the summary and the list. No row widget is
// kept between two calls, so nothing has to be matched with changed lines.
void TupMuayenePage::ciz()
{
    const TupMuayenePageState &s = *m_state;
    // The same limit as in belgeyiGonder, so the page shows a customer as chosen exactly when the
    // document may be sent with it.
    const bool secili = s.cari.tamsayi(L("LOGICALREF")).value_or(-1) >= 1;
    m_cariYazi->setText(secili ? s.cari.metin(L("DEFINITION_")) : dil("Cari seçmek için dokunun"));
    m_cariSil->setVisible(secili);
    m_bilgi->setText(s.bilgiMetni);
    orviaTemizle(m_liste);
    QPointer<TupMuayenePage> ben(this);
    // Asked once for each drawing, so the rows of one list either all show prices or all hide
    // them.
    const bool fiyat = FaturaFisIslemleriTupBack::fiyatGorur();
    for (const TupMuayenePageState::Satir &r : s.gorunum()) {
        // The slots below capture this copy by value, because the list they came from exists only
        // while the rows are being drawn.
        const QVariantMap satir = r.satir;
        auto *t = new KwTiklanabilir;
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        auto *v = new QVBoxLayout(t);
        auto *h = new QHBoxLayout;
        if (r.tup) {
            t->setObjectName(L("tupSatiri"));
            auto *isaret = new QLabel(L("TUP"));
            isaret->setStyleSheet(L("font-weight: bold;"));
            h->addWidget(isaret);
            auto *ad = new QVBoxLayout;
            ad->addWidget(new QLabel(metin(satir, "STOCK_NAME")));
            ad->addWidget(new QLabel(dil("Seri No : ") + metin(satir, "TUP_BARKOD")));
            h->addLayout(ad, 1);
            // Tapping a cylinder opens its inspection values, while a tap on a retail line opens
            // the item page.
            connect(t, &KwTiklanabilir::tiklandi, this, [ben, satir] {
                if (ben)
                    ben->m_state->parametreUygula(satir);
            });
        } else {
            t->setObjectName(L("perakendeSatiri"));
            auto *ui = new QLabel;
            ui->setPixmap(KwIkon::pixmap(urunGlif, Static::renkGetir(), 20));
            h->addWidget(ui);
            auto *ad = new QVBoxLayout;
            ad->addWidget(new QLabel(metin(satir, "STOCK_NAME")));
            ad->addWidget(new QLabel(Ortak::formatMoney(satir.value(L("AMOUNT"))) + L(" ") + metin(satir, "UNITLINE_NAME")));
            h->addLayout(ad, 1);
            if (fiyat)
                h->addWidget(new QLabel(Ortak::formatMoney(satir.value(L("PRICE")))));
            connect(t, &KwTiklanabilir::tiklandi, this, [ben, satir] {
                if (ben)
                    ben->m_state->perakendeDetayGuncelle(satir);
            });
            // a long press on a touch screen, a right click here
            connect(t, &QWidget::customContextMenuRequested, this, [ben, satir] {
                if (ben)
                    ben->m_state->perakendeDetayIliskilendir(satir);
            });
        }
        auto *sil = KwListeCercevesi::ikonButonu(L("silButonu"), KwIkon::sil, QColor(0xF4, 0x43, 0x36));
        // Deletes this one line only. Retail lines linked to a deleted cylinder remain and appear
        // as rows of their own at the next drawing.
        connect(sil, &QToolButton::clicked, this, [ben, satir] {
            if (ben)
                ben->m_state->detaySil(satir);
        });
        h->addWidget(sil);
        v->addLayout(h);
        // The linked retail lines are drawn indented inside their cylinder's row. A tap edits them
        // as usual, but a right click removes the link, whereas on an unlinked line it sets one.
        for (const QVariantMap &p : r.bagliSatirlar) {
            auto *alt = new KwTiklanabilir;
            alt->setObjectName(L("bagliSatir"));
            alt->setContextMenuPolicy(Qt::CustomContextMenu);
            auto *ah = new QHBoxLayout(alt);
            ah->setContentsMargins(24, 0, 0, 0);
            ah->addWidget(new QLabel(metin(p, "STOCK_NAME")), 1);
            ah->addWidget(new QLabel(metin(p, "UNITLINE_NAME")));
            if (fiyat)
                ah->addWidget(new QLabel(Ortak::formatMoney(p.value(L("PRICE")))));
            connect(alt, &KwTiklanabilir::tiklandi, this, [ben, p] {
                if (ben)
                    ben->m_state->perakendeDetayGuncelle(p);
            });
            connect(alt, &QWidget::customContextMenuRequested, this, [ben, p] {
                if (ben)
                    ben->m_state->iliskiKaldir(p);
            });
            v->addWidget(alt);
        }
        m_liste->addWidget(t);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    // Takes up the remaining height, so a short list stays at the top instead of spreading out.
    m_liste->addStretch(1);
}
