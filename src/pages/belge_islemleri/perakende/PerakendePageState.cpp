/*
 * Drives the start, the timers and the smaller actions of the sale screen, and tells the page
 * about them through signals. initState clears the register channel and starts init, which loads
 * the default customer card first, then recovers the kept copy and fills the lists, and starts the
 * focus timer near the end. The waiting steps are coroutines that hold a guarded pointer to this
 * object and stop when it is gone. isModalOpen is shared by the dialogs and the focus timer: while
 * it is true, the timer's ticks ask for no focus. dispose and the destructor both write the copy
 * that init recovers from.
 */
#include "PerakendePageState.h"
#include "PerakendePageStateYardimci.h"

#include "BaglantiAcici.h"
#include "BllDovizCins.h"
#include "KavDeger.h"
#include "KavTarih.h"
#include "KurulumAyarlari.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QDateTime>
#include <QDebug>
#include <QUrl>
#include <QWebSocket>

namespace {

using PerakendeYardimci::L;
using PerakendeYardimci::ayarAcik;
using PerakendeYardimci::dil;
using KavDeger::tamsayi;

} // namespace

PerakendePageState::PerakendePageState(QObject *parent)
    : QObject(parent)
    , secilenCari(std::make_shared<M_CLCARD>())
    , onTanimliCari(std::make_shared<M_CLCARD>())
    , aktifAraSatis { { L("PK_ID"), qint64(-1) } }
    , satisElemani { { L("LOGICALREF"), qint64(1) }, { L("DEFINITION_"), L("KASA") } }
    , odemePlani { { L("LOGICALREF"), qint64(-1) }, { L("DEFINITION_"), L("Ödeme Planı") } }
    , faturaTuru(FaturaFisIslemleriBack::faturaTuru(-1))
    , secilenKategori { { L("ID"), qint64(-1) }, { L("ADI"), L("Tümü") } }
    , teraziOkumasi { { L("VAL"), 0.0 }, { L("SABIT"), L("true") } }
{
    // Both cards start at -1, the value the readers also fall back to, so cariSecili is false
    // until a card other than the default is chosen.
    secilenCari->setDeger(L("LOGICALREF"), qint64(-1));
    onTanimliCari->setDeger(L("LOGICALREF"), qint64(-1));
    aramaParametreleri = m_localStorage.getAramaParametreleri();
    // Each missing level of the nested settings becomes an empty map, so an absent entry ends at
    // the fallback of 1 instead of failing.
    seriLotOnTanimliDepo = tamsayi(Yetki()
                                       .kayitliBelge()
                                       .value(L("YETKI_ROOT"))
                                       .toMap()
                                       .value(L("AMBAR_YETKI"))
                                       .toMap()
                                       .value(L("SERI_LOT_ISLEMLERINDE_ON_TANIMLI_DEPO_KULLNILSIN")),
        1);
    focusTimer.setInterval(2000);
    // Each tick, 2 seconds apart, sends true when no dialog is open and false when one is, so the
    // receiver has to look at the argument and not take the signal itself as a request for focus.
    connect(&focusTimer, &QTimer::timeout, this, [this] { Q_EMIT odakIste(!isModalOpen); });
}

PerakendePageState::~PerakendePageState()
{
    // An exception that left a destructor would end the program, so a failed write is only logged
    // here.
    try {
        kopyayiYaz();
    } catch (const std::exception &e) {
        qWarning() << "Perakende bekleyen satış kopyası:" << e.what();
    }
}

void PerakendePageState::yenile()
{
    // The signal carries no detail of what changed; a receiver has to read the fields again.
    Q_EMIT degisti();
}

qint64 PerakendePageState::aktifAraSatisId() const
{
    // The fallback of -1 is the same id the constructor gives an empty sale, so a missing key and
    // a new sale look alike to callers.
    return tamsayi(aktifAraSatis.value(L("PK_ID")), -1);
}

qint64 PerakendePageState::varsayilanCariRef() const
{
    return onTanimliCari->tamsayi(L("LOGICALREF")).value_or(-1);
}

bool PerakendePageState::cariSecili() const
{
    // Compares references, not pointers: the default card counts as "none chosen" even when it is
    // held in a separate object.
    return secilenCari->tamsayi(L("LOGICALREF")).value_or(-1) != varsayilanCariRef();
}

void PerakendePageState::kapan()
{
    // Several paths can ask for closing, but kapat is emitted once; init also reads m_kapandi to
    // stop after a refused salesman.
    if (m_kapandi)
        return;
    m_kapandi = true;
    focusControll(TimerBaslatKapat::timerKapat);
    Q_EMIT kapat(QVariant());
}

// ---- opening and closing --------------------------------------------------------------

void PerakendePageState::initState()
{
    try {
        m_webSocket.wsConnectMusteriEkrani();
        // A register channel still open from before is closed and its shared pointer cleared, so
        // later code finds no channel instead of a closed one.
        if (QWebSocket *k = yazarkasaKanali()) {
            k->close();
            yazarkasaKanali() = nullptr;
        }
    } catch (const std::exception &e) {
        qWarning() << "Perakende açılışı:" << e.what();
        // When the connecting steps throw, init is not started and the screen keeps the
        // constructor's values.
        return;
    }
    // The returned task is not awaited: initState returns at the first real wait in init, before
    // the lists are loaded.
    init();
}

QCoro::Task<void> PerakendePageState::init()
{
    // The object can be deleted while a step waits, so ben is tested after the waits before any
    // member is used again. A new co_await here needs the same test.
    QPointer<PerakendePageState> ben(this);
    try {
        const QVariantMap personel = m_localStorage.storagePersonelGetirMapped();
        satisElemani.insert(L("LOGICALREF"), tamsayi(personel.value(L("SLSMAN_REF"))));
        satisElemani.insert(L("DEFINITION_"), personel.value(L("CLIENT_NAME")).toString());

        // Without a default customer the screen cannot go on: the cashier is told, and the page is
        // closed once the message is dismissed.
        const std::optional<M_CLCARD> varsayilan = m_cariKart.onTanimliCariGetir();
        if (!varsayilan) {
            co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("on_tanimli_cari_3"), false);
            if (ben)
                kapan();
            co_return;
        }
        if (!ben)
            co_return;
        *onTanimliCari = *varsayilan;
        onTanimliCari->setDeger(L("ACCEPTEINV"), qint64(-1));
        // This shares the pointer and does not copy the card, so a change made through secilenCari
        // also shows in onTanimliCari. A customer already chosen, with a reference of 1 or more,
        // is kept.
        if (secilenCari->tamsayi(L("LOGICALREF")).value_or(-1) < 1)
            secilenCari = onTanimliCari;

        co_await kopyaKurtar();
        if (!ben)
            co_return;
        co_await araSatisListesiAyarla(false, true);
        if (!ben)
            co_return;

        // The callback may be unset or have no width to give yet; the tile width and the rate
        // strip are then left as they are.
        if (urunAlaniGenisligi) {
            if (const std::optional<double> w = urunAlaniGenisligi()) {
                urunKutusuGenislik = kutuGenisligi(*w);
                dovizKurlari = kurSeridi(Static::dovizListesi());
                yenile();
            }
        }

        co_await m_perakendeBack.tempListKontrol(baglam, onTanimliCari->metin(L("SPECODE")));
        if (!ben)
            co_return;
        co_await stokListesiMetod(true, false, QString());
        if (!ben)
            co_return;
        bankaHesapListesi = co_await m_back.bankaHesaplari();
        if (!ben)
            co_return;
        sabitler = co_await m_sabit.sabitleriGetir();
        if (!ben)
            co_return;
        // the title shows the salesman's name: with encryption on the table holds cipher text
        const qint64 kendi = tamsayi(personel.value(L("SLSMAN_REF")));
        // The first row with the stored reference replaces the whole map. With no match, the
        // reference and name taken from local storage above stay in use.
        for (const QVariantMap &e : m_slsman.okunurSatisElemanlari()) {
            if (tamsayi(e.value(L("LOGICALREF")), -1) == kendi) {
                satisElemani = e;
                break;
            }
        }

        isModalOpen = false;
        focusControll(TimerBaslatKapat::timerBaslat);

        if (tamsayi(Static::ayarlarJsonSistem().value(L("SATIS_ELEMANI_SECIM_TURU")), 1) == 2) {
            co_await satisElemaniSec();
            // A wrong password in satisElemaniSec closes the page without deleting this object, so
            // ben alone would not stop the start from going on.
            if (!ben || m_kapandi)
                co_return;
        }
        co_await teraziIslemleri();
        if (!ben)
            co_return;
        aramaParametreleri = m_localStorage.getAramaParametreleri();
        co_await faturaTuruDegistir(false, true);
        if (!ben)
            co_return;
        yenile();
    } catch (const std::exception &e) {
        // A failed step leaves what the earlier ones set up.
        qWarning() << "Perakende başlangıcı:" << e.what();
    }
}

QString PerakendePageState::dovizSimgesi(qint64 dovizTuru)
{
    // An unknown symbol becomes a single space, so callers never get an empty text.
    const QString simge
        = BllDovizCins::dovizHesapla(dovizTuru, 1, true).doviz.value(L("DovizSimge")).toString();
    return simge.isEmpty() ? L(" ") : simge;
}

QString PerakendePageState::islemDovizSimgesi()
{
    return dovizSimgesi(tamsayi(Static::ayarlarJsonSistem().value(L("ISLEM_DOVIZ_TURU")), firmaYerelDovizTuru()));
}

QString PerakendePageState::fiyatDovizSimgesi(const QVariantMap &birimSatiri)
{
    // a row without its currency is priced in the local one (160)
    return dovizSimgesi(tamsayi(birimSatiri.value(L("PRICE_CURRTYP")), 160));
}

QVariantList PerakendePageState::kurSeridi(const QVariantList &dovizler)
{
    // Example: with 160 as the firm's local currency, active rows of type 0, 160, 1 at 32.5 and -1
    // leave only type 1. A row with an unreadable, zero or negative rate is dropped too.
    QVariantList seri;
    for (const QVariant &v : dovizler) {
        const QVariantMap d = v.toMap();
        const qint64 tip = tamsayi(d.value(L("DovizTipi")), -1);
        const std::optional<double> kur = Ortak::sayiGirdisi(d.value(L("EfektifSatis")));
        // The list opens with the local currency (type 0) and ends with the reporting one
        // (-1), both at 1: neither is the rate of a currency.
        if (tamsayi(d.value(L("Aktif"))) == 1 && tip > 0 && tip != firmaYerelDovizTuru() && kur && *kur > 0)
            seri << d;
    }
    return seri;
}

QCoro::Task<void> PerakendePageState::satisElemaniSec()
{
    QPointer<PerakendePageState> ben(this);
    // Leaving the choice without a salesman keeps the present one and asks for no password.
    const std::optional<QVariantMap> secilen = co_await m_perakendeBack.satisElemaniModal(baglam);
    if (!ben || !secilen)
        co_return;
    isModalOpen = true;
    if (ayarAcik(Static::ayarlarJsonSistem(), "PERAKENDE_YETKI_PENCERESI")) {
        QString sifre = co_await m_dialogs.sifreSor(baglam, dil("Lütfen şifre giriniz."), QString());
        if (!ben)
            co_return;
        // The password is right when at least one user of the chosen salesman matches it; an empty
        // result closes the page.
        const bool eslesti
            = !m_kullanici.satisElemaniKullanicilari(tamsayi(secilen->value(L("LOGICALREF"))), sifre).isEmpty();
        // The typed text is blanked before the result is looked at, so both outcomes drop it.
        sifre.fill(QLatin1Char(' '));
        sifre.clear();
        if (!eslesti) {
            kapan();
            co_return;
        }
    }
    satisElemani = *secilen;
    isModalOpen = false;
}

void PerakendePageState::dispose()
{
    kopyayiYaz();
    focusControll(TimerBaslatKapat::timerKapat);
    // The constructor of the next state object reads these search settings back.
    m_localStorage.setAramaParametreleri(aramaParametreleri);
}

QCoro::Task<void> PerakendePageState::teraziIslemleri()
{
    try {
        co_await m_webSocket.wsConnectTerazi();
    } catch (const std::exception &e) {
        // A scale that cannot be reached is only logged, so init carries on and the sale works
        // without it.
        qWarning() << "Terazi bağlantısı:" << e.what();
    }
    if (QWebSocket *k = teraziKanali()) {
        teraziAktif = true;
        // The unique connection keeps a second call on the same channel from handling each message
        // twice.
        connect(k, &QWebSocket::textMessageReceived, this, &PerakendePageState::teraziMesaji, Qt::UniqueConnection);
    }
}

std::optional<std::pair<double, QString>> PerakendePageState::teraziMesajiCoz(const QString &mesaj)
{
    // For "1,250|||true" the weight text becomes "1.250" before it is read as a number, and "true"
    // is returned unchanged. A message without the separator gives no reading; parts after the
    // second are ignored.
    const QStringList parcalar = mesaj.split(L("|||"));
    if (parcalar.size() < 2)
        return std::nullopt;
    QString agirlik = parcalar.at(0);
    agirlik.replace(QLatin1Char(','), QLatin1Char('.'));
    return std::make_pair(Ortak::inputFormatMoney(agirlik), parcalar.at(1));
}

void PerakendePageState::teraziMesaji(const QString &mesaj)
{
    const auto okuma = teraziMesajiCoz(mesaj);
    if (!okuma)
        return;
    // The weight is kept in two places, which must change together. An unreadable message returns
    // above and leaves the last reading standing.
    teraziAgirligi = okuma->first;
    teraziOkumasi.insert(L("VAL"), okuma->first);
    teraziOkumasi.insert(L("SABIT"), okuma->second);
    Q_EMIT teraziDegisti(teraziAgirligi);
}

void PerakendePageState::focusControll(TimerBaslatKapat islem)
{
    if (islem == TimerBaslatKapat::timerKapat) {
        focusTimer.stop();
        return;
    }
    // The timer first fires after a full interval, so focus is asked for once right away.
    Q_EMIT odakIste(true);
    focusTimer.start();
}

// ---- app bar and line card ------------------------------------------------------------

QCoro::Task<void> PerakendePageState::gunSonuYap()
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    // A day never closed has no day end: the 1999 days its report reaches back are no date
    // of the cashier's.
    const std::optional<KavTarih> kayitli = KavTarih::oku(m_localStorage.getLocalStorage(L("gunSonuTarihi")));
    const QString tarih = kayitli && kayitli->gecerli()
        ? Ortak::tarihGoster(m_localStorage.getGunSonuTarihi(), true)
        : dil("gun_sonu_yapilmadi");
    const QString baslik = dil("Uyarı") + L("     |     ") + tarih;
    // the day's report counts from the day end: a stray Enter must not move it
    const bool evet = co_await m_dialogs.silmeSor(baglam, baslik, dil("gun_sonu_tarihi_degisecektir"));
    if (!ben)
        co_return;
    isModalOpen = false;
    // The time is taken after the answer, so the day end is the moment of consent, not the moment
    // the question opened.
    if (evet)
        m_localStorage.setGunSonuTarihi(QDateTime::currentDateTime());
}

bool PerakendePageState::slvGoster() const
{
    const QVariantMap &sistem = Static::ayarlarJsonSistem();
    const QVariantMap alanlar = sistem.value(L("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR")).toMap();
    return aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool() || ayarAcik(sistem, "ARAMA_PARAMETRELERINI_KISITLA")
        || alanlar.value(L("SERILOT_ARAMA_AKTIFLIK")).toBool() || alanlar.value(L("SERI_VARYANT_ARAMA")).toBool();
}

QCoro::Task<void> PerakendePageState::slvDegistir()
{
    const QVariantMap &sistem = Static::ayarlarJsonSistem();
    const QVariantMap alanlar = sistem.value(L("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR")).toMap();
    // The switch can be flipped only when the search settings are restricted and the serial-lot
    // field is enabled; the new value is stored at once. In the other cases the button just
    // explains what the mark means.
    if (ayarAcik(sistem, "ARAMA_PARAMETRELERINI_KISITLA") && alanlar.value(L("SERILOT_ARAMA_AKTIFLIK")).toBool()) {
        aramaParametreleri.insert(L("SERI_VARYANT_ARAMA"), !aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool());
        m_localStorage.setAramaParametreleri(aramaParametreleri);
        yenile();
        co_return;
    }
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    co_await m_dialogs.showAlert(baglam, dil("Bilgi"),
        dil("S.L.V: Seri-lot ve varyant aramasının aktif olduğunu belirtmektedir. Eğer aradığınız ürünü "
            "bulamıyorsanız, bu parametreyi kapatıp tekrar deneyiniz."),
        false);
    if (ben)
        isModalOpen = false;
}

void PerakendePageState::yazdirmaTuruSec(qint64 id)
{
    // yazdirmaTuru reads this same key back, and gives 1 while nothing has been set.
    Static::ayarlarJsonSistem().insert(L("PERAKENDE_VARSAYILAN_ISLEM"), id);
    yenile();
}

qint64 PerakendePageState::yazdirmaTuru()
{
    return tamsayi(Static::ayarlarJsonSistem().value(L("PERAKENDE_VARSAYILAN_ISLEM")), 1);
}

void PerakendePageState::egitimVideolari()
{
    const QString adres = KurulumAyarlari::deger(L("EGITIM_VIDEOLARI_ADRESI")).trimmed();
    // the entry is always shown: when it cannot open the page it says so
    if (adres.isEmpty() || !BaglantiAcici::aktif().ac(QUrl(adres)))
        KwDialogs::snackBar(dil("uyari"), dil("egitim_videolari_acilamadi"), 3000);
}

QCoro::Task<void> PerakendePageState::gunSonuRaporu()
{
    QPointer<PerakendePageState> ben(this);
    // The earlier value is put back at the end, so opening the report while another dialog holds
    // the flag does not release the focus timer too early.
    const bool onceki = isModalOpen;
    isModalOpen = true;
    // the page asks for the report itself: a failed call is said there, with its retry
    const QVariantMap a { { L("satisElemani"), tamsayi(satisElemani.value(L("LOGICALREF")), -1) } };
    co_await SayfaKayitlari::modalAc(baglam, L("PerakendeGunsonuPage"), a);
    if (!ben)
        co_return;
    isModalOpen = onceki;
}
