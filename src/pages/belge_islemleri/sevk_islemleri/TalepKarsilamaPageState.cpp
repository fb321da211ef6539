/*
 * Loads demand slips and turns one of them into a warehouse transfer. The list state asks the
 * service for demand lines, keeps those still to be met and opens the fulfilment page for one
 * slip. The fulfilment state sets up a scan engine with the slip's demand lines as its source,
 * stores what is scanned as pending lines under a draft of that slip, and reads the draft again
 * after each change. Saving waits for running additions, sends the draft and asks the page to
 * close once it is empty. Code after a co_await tests a QPointer before touching members, since
 * the page may be gone by then.
 */
#include "TalepKarsilamaPageState.h"

#include "KavDeger.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwListeCercevesi.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "SevkIslemleriBack.h"
#include "Static.h"

#include <QSet>

using namespace KavDeger;

namespace {

// A customer card whose reference is -1, passed wherever a search, the pending lines or the
// transfer want a card, since this flow chooses no customer.
M_CLCARD bosCari()
{
    M_CLCARD c;
    c.setDeger(L("LOGICALREF"), qint64(-1));
    return c;
}

} // namespace

// The range starts ten days either side of now: opened on the 15th, it runs from the 5th to the
// 25th.
KarislanacakTalepFisleriPageState::KarislanacakTalepFisleriPageState(QObject *parent)
    : QObject(parent)
    , tarih1(QDateTime::currentDateTime().addDays(-10))
    , tarih2(QDateTime::currentDateTime().addDays(10))
{
}

// Loads the list with the current dates and search text. The result is either a fresh list or a
// failure flag with its reason, and degisti follows in both cases so the page can show it.
QCoro::Task<void> KarislanacakTalepFisleriPageState::talepFisleriMetod()
{
    QPointer<KarislanacakTalepFisleriPageState> ben(this);
    const KavHttp::Form form { { L("tarih1"), KavTarih::servisMetni(tarih1) },
        { L("tarih2"), KavTarih::servisMetni(tarih2) }, { L("aranan"), aranan }, { L("talepEdenAmbar"), L("-1") },
        { L("karsilayanAmbar"), L("-1") }, { L("karsilamaTuru"), L("2") } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Belge/TalepListele"), form);
    if (!ben)
        co_return;
    // A missing payload is an empty list only when the call itself went through.
    std::optional<QList<QVariantMap>> l = s.SonucJSON.isNull() && s.basarili()
        ? std::optional<QList<QVariantMap>>(QList<QVariantMap>())
        : SevkIslemleriBack::satirlar(s.SonucJSON);
    // An empty optional means the answer held no list. The rows are then left alone and only the
    // error fields change.
    yuklemeHatasi = !l;
    if (!l) {
        hataNedeni = s.mesaj();
        KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(L("Talep fişleri")), hataNedeni);
        Q_EMIT degisti();
        co_return;
    }
    // Keeps statuses 1 and 2. A line without a status counts as -1 and drops out, as does 3, which
    // durumEtiketi names as already met.
    l->removeIf([](const QVariantMap &m) {
        const qint64 d = tamsayi(m.value(L("STATUS")), -1);
        return d <= 0 || d >= 3;
    });
    satirlar = *l;
    Q_EMIT degisti();
}

// The key list and the group list grow together, so a key's index is also its group's index. Slip
// numbers A, B, A give two groups: both A rows first, then B.
QList<QList<QVariantMap>> KarislanacakTalepFisleriPageState::gruplar() const
{
    QList<QList<QVariantMap>> g;
    QStringList anahtarlar;
    for (const QVariantMap &m : satirlar) {
        const QString no = m.value(L("FICHENO")).toString();
        const qsizetype i = anahtarlar.indexOf(no);
        if (i < 0) {
            anahtarlar << no;
            g << QList<QVariantMap> { m };
        } else {
            g[i] << m;
        }
    }
    return g;
}

QList<QVariantMap> KarislanacakTalepFisleriPageState::grupSatirlari(const QString &anahtar) const
{
    QList<QVariantMap> l;
    for (const QVariantMap &m : satirlar) {
        const QVariant no = m.value(L("FICHENO"));
        // A null number answers to the key "null", while a number that is merely an empty text
        // answers to the empty key.
        if ((no.isNull() ? L("null") : no.toString()) == anahtar)
            l << m;
    }
    return l;
}

QCoro::Task<void> KarislanacakTalepFisleriPageState::talepKarsilamaSayfasi(QList<QVariantMap> grup)
{
    QPointer<KarislanacakTalepFisleriPageState> ben(this);
    QVariantList l;
    for (const QVariantMap &m : grup)
        l << m;
    const QVariantMap a { { L("satirlar"), l } };
    // Resumes when the opened page has given its result. The list is then read again, because a
    // transfer may have changed the met quantities and the statuses.
    co_await SayfaKayitlari::ac(baglam, L("TalepKarsilamaPage"), a);
    if (!ben)
        co_return;
    co_await talepFisleriMetod();
}

TalepKarsilamaPageState::TalepKarsilamaPageState(QList<QVariantMap> talepSatirlari_, QObject *parent)
    : QObject(parent)
    , talepSatirlari(std::move(talepSatirlari_))
    , cari(bosCari())
{
    // All header keys exist from the start, including the two without a field on the page. The
    // date is the moment the page was opened, not the moment of saving.
    baslik = { { L("FIS_NO"), QString() }, { L("BELGE_NO"), QString() }, { L("ACIKLAMA1"), QString() },
        { L("ACIKLAMA2"), QString() }, { L("SPECODE"), QString() }, { L("TARIH"), QDateTime::currentDateTime() } };
    // The draft's owner is worked out from talepSatirlari, which the initializer list has already
    // filled. Older lines are moved over before the first detayListele(), so that read can include
    // them.
    m_bekleyenId = BekleyenSatirlar::kimlik(bekleyenSahibi());
    eskiSatirlariAl();
    tarama.kaynakSatirlari = talepSatirlari;
    tarama.kurallar.kaynakUrunAnahtari = L("ITEMREF");
    // What a demand line can still take: 10 demanded and 4 met leave 6. The page shows the same
    // difference in its panel.
    tarama.kurallar.acikMiktar = [](const QVariantMap &k) {
        return Ortak::inputFormatMoney(k.value(L("AMOUNT"))) - Ortak::inputFormatMoney(k.value(L("MEETAMNT")));
    };
    tarama.kurallar.satirTuruyleEslestir = false;
    tarama.kurallar.ayniSiteId = false;
    tarama.kurallar.bulunamadiSesi = false;
    tarama.kurallar.basariSesi = false;
    tarama.kurallar.bulunamadiBasligi = L("Bilgi");

    // The callbacks below hold this guarded pointer instead of a bare this, because a search or a
    // product choice can outlast the page.
    QPointer<TalepKarsilamaPageState> ben(this);
    tarama.alanMetni = [ben]() { return ben ? ben->aramaMetni : QString(); };
    tarama.aramaBitti = [ben]() {
        if (ben)
            ben->yenile();
    };
    tarama.ara = [ben](QString metin, qint64 stokID) -> QCoro::Task<QList<QVariantMap>> {
        if (!ben)
            co_return {};
        // the field is emptied as soon as the search has answered
        FaturaFisIslemleriBack back;
        QList<QVariantMap> l;
        // A known product id is searched by id alone with an empty text; otherwise the typed or
        // scanned text is used.
        if (stokID > 0)
            l = co_await back.stokAra(QString(), bosCari(), -1, std::nullopt, false, true, false, stokID);
        else
            l = co_await back.stokAra(metin, bosCari(), 1);
        // Clearing emits nothing by itself. The field on the page follows at the next degisti,
        // when yenile() compares the two texts.
        if (ben)
            ben->aramaMetni.clear();
        co_return l;
    };
    // Lets the user choose among the products found: they go to the stock list page as a variant
    // list, and its result is turned back into rows for the scan.
    tarama.urunSec = [ben](QList<QVariantMap> bulunan) -> QCoro::Task<QList<QVariantMap>> {
        if (!ben)
            co_return {};
        QVariantList rows;
        for (const QVariantMap &u : bulunan)
            rows << u;
        const QVariantMap a { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), true }, { L("bulunanUrunler"), rows },
            { L("belgeTipi"), 1 }, { L("haricUrunRefleri"), QVariantList() }, { L("tumunuSecGoster"), false } };
        const QVariant sonuc = co_await SayfaKayitlari::ac(ben->baglam, L("StokListePage"), a);
        co_return KaynakliTarama::secilenSatirlar(sonuc);
    };
    // Last step of the setup: the scan engine gets the method that stores a line and the one that
    // reads the draft again.
    tarama.ekranaBagla(ben, &TalepKarsilamaPageState::satirKaydet, &TalepKarsilamaPageState::detayListele);
}

// Slip number and date of the first demand line. An unreadable date leaves the part after the dash
// empty, and with no lines at all only the dash remains.
QString TalepKarsilamaPageState::baslikMetni() const
{
    const QVariantMap ilk = talepSatirlari.value(0);
    const std::optional<KavTarih> t = KavTarih::oku(ilk.value(L("DATE_")).toString());
    return ilk.value(L("FICHENO")).toString() + L(" - ")
        + (t ? Ortak::formatDatetime(t->zaman, L("dd.MM.yyyy")) : QString());
}

// The label comes back untranslated; the page sends it through the language data. A missing status
// counts as -1 and so reads as under fulfilment.
QString TalepKarsilamaPageState::durumEtiketi(const QVariantMap &talep)
{
    const qint64 d = tamsayi(talep.value(L("STATUS")), -1);
    if (d == 1)
        return L("Onaylandı");
    if (d == 3)
        return L("Karşılandı");
    return L("Karşılanıyor");
}

// Names the draft after the slip. Number F12 gives "F12"; a slip without a number whose first line
// has reference 45 gives "#45", where the sign keeps it apart from a slip numbered 45. Changing
// this form would cut existing drafts off from their slips.
BekleyenSahip TalepKarsilamaPageState::bekleyenSahibi() const
{
    const QVariant no = talepSatirlari.value(0).value(L("FICHENO"));
    // a slip without a number is told by its first demand line
    return { BekleyenTur::TalepKarsilama,
        bos(no) ? L("#") + talepSatirlari.value(0).value(L("LOGICALREF")).toString() : no.toString() };
}

void TalepKarsilamaPageState::eskiSatirlariAl()
{
    // Lines scanned before each slip kept its own draft wait under the empty draft; this slip
    // takes those that answer its demand lines.
    const BekleyenSahip eski { BekleyenTur::TalepKarsilama, QString() };
    QSet<qint64> talepler;
    for (const QVariantMap &t : talepSatirlari)
        talepler << tamsayi(t.value(L("LOGICALREF")), 0);
    QList<qint64> alinacak;
    for (const QVariantMap &l : BekleyenSatirlar::satirlar(eski))
        if (talepler.contains(tamsayi(l.value(L("DEMAND_LINE_REF")), 0)))
            alinacak << tamsayi(l.value(L("PK_ID")), 0);
    BekleyenSatirlar::devret(eski, bekleyenSahibi(), alinacak);
}

// The pending lines are read before the scan is made ready, so scanning starts from the stored
// state of the draft.
QCoro::Task<void> TalepKarsilamaPageState::initState()
{
    QPointer<TalepKarsilamaPageState> ben(this);
    co_await detayListele();
    if (!ben)
        co_return;
    tarama.hazirla();
}

// Replaces the scanned list with what is stored for this draft and redraws. Adding, editing,
// deleting and saving come back here, so the screen follows the store and not a copy kept by hand.
QCoro::Task<void> TalepKarsilamaPageState::detayListele()
{
    QPointer<TalepKarsilamaPageState> ben(this);
    LINE_DETAILS l = co_await m_back.detayListele(cari, 8, std::nullopt, m_bekleyenId);
    if (!ben)
        co_return;
    tarama.taranan = std::move(l);
    yenile();
}

QCoro::Task<void> TalepKarsilamaPageState::stokAra(std::optional<QString> aranan)
{
    co_await tarama.stokAra(aranan);
}

QCoro::Task<void> TalepKarsilamaPageState::barkodOkut()
{
    co_await tarama.barkodOkut();
}

// Clicking a demand line acts like scanning its product. The item is searched by its id, the first
// hit's nested stock card goes to the scan, and no hit leaves everything as it is.
QCoro::Task<void> TalepKarsilamaPageState::detayEkleClick(QVariantMap talep)
{
    QPointer<TalepKarsilamaPageState> ben(this);
    FaturaFisIslemleriBack back;
    const QList<QVariantMap> l = co_await back.stokAra(
        QString(), bosCari(), -1, std::nullopt, false, true, false, tamsayi(talep.value(L("ITEMREF")), -1));
    if (!ben || l.isEmpty())
        co_return;
    tarama.detayEkle(l.first().value(L("STOK_KARTI")).toMap(), false);
}

// Stores one scanned line in this slip's draft and ties it to the demand line it answers. An
// exception is logged and becomes 0, so it does not travel into the scan engine.
QCoro::Task<int> TalepKarsilamaPageState::satirKaydet(KaynakliTarama::Ekleme e)
{
    DetayEkleSecenekleri s;
    s.siparisID = m_bekleyenId;
    s.demandLineRef = tamsayi(e.kaynak.value(L("LOGICALREF")), 0);
    s.dempeggetAmnt = e.miktar;
    s.specode5 = false;
    try {
        co_return co_await m_back.detayEkle(baglam, e.urun, cari, e.miktar, 25, std::nullopt, 99, 0, 0, 0, s);
    } catch (const std::exception &ex) {
        qWarning() << "Satır eklenemedi:" << ex.what();
    }
    co_return 0;
}

// Opens the line on the edit page. Only a map coming back counts as an edit; any other result,
// such as an empty one, leaves the line unchanged.
QCoro::Task<void> TalepKarsilamaPageState::satirDuzenle(M_ORDER_LINE satir)
{
    QPointer<TalepKarsilamaPageState> ben(this);
    const QVariantMap a { { L("siparisDetay"), satir.toJson() }, { L("mType"), -99 }, { L("iade"), false },
        { L("specode"), QString() }, { L("tupHareketTurleri"), QVariantList() }, { L("tupHareketTurId"), -1 },
        { L("cari"), QVariant() }, { L("maxMiktar"), -1.0 }, { L("trCode"), 25 } };
    const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, L("FaturaFisKalemDetayPage"), a);
    if (!ben)
        co_return;
    if (sonuc.typeId() == QMetaType::QVariantMap)
        co_await detayGuncelle(sonuc.toMap());
}

QCoro::Task<void> TalepKarsilamaPageState::detayGuncelle(QVariantMap satir)
{
    QPointer<TalepKarsilamaPageState> ben(this);
    // The edited line passes the scan engine's check before it is written. A false STATUS ends
    // here, with neither a write nor a reload.
    const QVariantMap k = co_await tarama.detayEkleKontrol(satir, false, 0);
    if (!ben || !k.value(L("STATUS")).toBool())
        co_return;
    co_await m_back.detayGuncelle(satir, -1, false, -1);
    if (!ben)
        co_return;
    co_await detayListele();
}

QCoro::Task<void> TalepKarsilamaPageState::detaySil(qint64 pkId)
{
    QPointer<TalepKarsilamaPageState> ben(this);
    co_await m_back.detaySil(pkId, m_bekleyenId);
    if (!ben)
        co_return;
    co_await detayListele();
}

// Hands the work to taramaliFis, through which sends are made one at a time, instead of running
// gonder() directly.
QCoro::Task<void> TalepKarsilamaPageState::kaydet()
{
    KwKaydetEylemi::Is is = [this] { return gonder(); };
    co_await taramaliFis.gonder(std::move(is));
}

// The save itself, in a fixed order: finish additions, read the draft, send it, read the draft
// again, and close if nothing is left.
QCoro::Task<void> TalepKarsilamaPageState::gonder()
{
    QPointer<TalepKarsilamaPageState> ben(this);
    // A line still being stored would otherwise miss the transfer. Only after this wait does the
    // reload below see the full draft.
    co_await tarama.eklemelerBitsin();
    if (!ben)
        co_return;
    co_await detayListele();
    if (!ben)
        co_return;
    // An empty draft ends in a notice and nothing is sent.
    if (tarama.taranan.DETAYLAR.isEmpty()) {
        co_await m_dialogs.showAlert(
            baglam, Static::getLangData(L("Uyarı")), Static::getLangData(L("Henüz detay eklemediniz.")), false);
        co_return;
    }
    const QVariantMap ilk = talepSatirlari.value(0);
    DepoTransferSecenekleri s;
    // Fills only the header fields; the customer card and the draft id are set separately below.
    TaramaliFis::basligiYaz(baslik, s);
    s.cariKart = bosCari();
    s.siparisID = m_bekleyenId;
    // Both warehouses come from the first demand line and hold for the whole transfer. The key is
    // built from the draft's name, so a repeated save of the same slip carries the same key.
    const bool tamam = co_await TaramaliFis::transferGonder(tamsayi(ilk.value(L("SOURCEINDEX"))),
        tamsayi(ilk.value(L("DF_SOURCEINDEX"))), tarama.taranan, s, L("talepKarsilama/") + bekleyenSahibi().taslak);
    if (!ben)
        co_return;
    // Read again after success and failure alike, so the page shows what is really left in the
    // draft before it decides about closing.
    co_await detayListele();
    if (!ben)
        co_return;
    // lines added while the slip's answer was unknown wait for the next slip
    if (tamam && tarama.taranan.DETAYLAR.isEmpty())
        Q_EMIT kapat();
}
