/*
 * Takes a retail sale from the screen to storage, with its checks, its print, the cash register's
 * answer and the collections. kaydet runs the checks, asks the cashier what is still open, starts
 * the print, waits for the register where the print mode calls for one, and then hands over to
 * kayitIslemi, which writes the sale. Two flags steer this: islemHazir tells whether the screen is
 * ready for another action, and kayitYapilabilir is down while a sale is being written. A path
 * that gives up has to raise again what it lowered, or the screen stays blocked.
 */
#include "PerakendePageState.h"
#include "PerakendePageStateYardimci.h"

#include "BaseRepository.h"
#include "BllDovizCins.h"
#include "BllYazici.h"
#include "KavDeger.h"
#include "KavJson.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QSet>
#include <QWebSocket>
#include <memory>
#include <qcoro/qcorotimer.h>

namespace {

using PerakendeYardimci::L;
using PerakendeYardimci::ayarAcik;
using PerakendeYardimci::dil;
using PerakendeYardimci::kMType;
using PerakendeYardimci::kTrCode;
using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

bool perakendeAyari(const char *ad)
{
    return ayarAcik(Static::ayarlarJsonSistem(), ad);
}

// Without the setting the mode is 1. Modes 2 and 6 go through the cash register, 3 and 6 need a
// customer with a tax or identity number, and with mode 1 the device service has no print kind to
// work with.
qint64 yazdirmaModu()
{
    return tamsayi(Static::ayarlarJsonSistem().value(L("PERAKENDE_VARSAYILAN_ISLEM")), 1);
}

// The collection numbering's transaction code of a payment kind.
qint64 tahsilatKodu(qint64 islemTipi, bool iade)
{
    // Kind 4 is the payment kaydet builds for a bank account. Such a payment gets 70 on a sale and
    // 72 on a return; the other kinds get 1 and 2.
    if (islemTipi == 4)
        return iade ? 72 : 70;
    return iade ? 2 : 1;
}

// The initial parameters map of a save.
QVariantMap ilkParametreler()
{
    return { { L("BELGE_NO"), QString() }, { L("FIS_NO"), QString() }, { L("FIS_NO_TAHSILAT"), QString() },
        { L("KASA_ID"), tamsayi(KavLocalStorage().storagePersonelGetirMapped().value(L("CS_REF")), -1) } };
}

} // namespace

QCoro::Task<void> PerakendePageState::bekle(int ms)
{
    // When duraklat is set it takes the place of the real timer, so the caller decides how long a
    // pause lasts.
    if (duraklat) {
        co_await duraklat(ms);
        co_return;
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
}

// ---- checks ---------------------------------------------------------------------------

QCoro::Task<bool> PerakendePageState::boslukKontrol(int tur)
{
    // Problems are gathered first and shown in one message, so the cashier sees them together. In
    // modes 3 and 6 a missing customer or tax number is first offered for correction in the
    // customer page, and becomes a problem only if it is still missing afterwards.
    QPointer<PerakendePageState> ben(this);
    QStringList sorunlar;
    if (satisDetaylari.DETAYLAR.isEmpty())
        sorunlar << dil("uyari_bos_fis_kayit");
    if (tur != 1 && !cariSecili())
        sorunlar << dil("perakende_carisine_aktarma");
    const qint64 mod = yazdirmaModu();
    if (mod == 3 || mod == 6) {
        const bool onceki = isModalOpen;
        if (!cariSecili()) {
            isModalOpen = true;
            const QVariant yeni = co_await SayfaKayitlari::modalAc(baglam, L("MusteriYonetimPage"));
            if (!ben)
                co_return false;
            isModalOpen = onceki;
            if (yeni.typeId() == QMetaType::QVariantMap && !yeni.toMap().isEmpty())
                secilenCari = std::make_shared<M_CLCARD>(M_CLCARD::fromJson(yeni.toMap()));
            else
                sorunlar << dil("Ön tanımlı cariye fatura kesemezsiniz");
        } else if (secilenCari->metin(L("TCKNO")).isEmpty() && secilenCari->metin(L("TAXNR")).isEmpty()) {
            isModalOpen = true;
            const QVariantMap a { { L("cari"), secilenCari->toJson() } };
            const QVariant yeni = co_await SayfaKayitlari::modalAc(baglam, L("MusteriYonetimPage"), a);
            if (!ben)
                co_return false;
            isModalOpen = onceki;
            if (yeni.typeId() == QMetaType::QVariantMap && !yeni.toMap().isEmpty())
                secilenCari = std::make_shared<M_CLCARD>(M_CLCARD::fromJson(yeni.toMap()));
            // Tested again because the dialog may have been dismissed or the card returned without
            // a number. One of the two numbers is enough.
            if (secilenCari->metin(L("TCKNO")).isEmpty() && secilenCari->metin(L("TAXNR")).isEmpty())
                sorunlar << dil("Seçilen müşterinin vergi kimlik numarası veya TCKNO bilgisi girilmemiş");
        }
    }
    if (sorunlar.isEmpty())
        co_return true;
    QString metin;
    for (const QString &s : std::as_const(sorunlar))
        metin += L("- ") + s + L(" \r\n");
    co_await m_dialogs.showAlert(baglam, dil("uyari"), metin, false);
    co_return false;
}

QCoro::Task<bool> PerakendePageState::riskKontrol()
{
    QPointer<PerakendePageState> ben(this);
    const QVariantMap r = co_await m_riskLimiti.cariRiskKontrol(
        secilenCari->tamsayi(L("LOGICALREF")).value_or(-1), kMType, satisDetaylari.GENEL_TOPLAM, -1, !iadeModu, -1);
    if (!ben)
        co_return false;
    // 0 lets the sale through silently, 1 leaves the decision to the cashier, and any other result
    // refuses it with a brief notice that shows the limit.
    const qint64 sonuc = tamsayi(r.value(L("SONUC")));
    const QString limit = Ortak::formatMoney(sayi(r.value(L("LIMIT"))));
    if (sonuc == 0)
        co_return true;
    if (sonuc == 1) {
        const QString metin = dil("islem_risk_limiti_uzerindedir") + limit + dil("islemi_tamamlamak_istiyor_musunuz");
        const bool evet = co_await m_dialogs.showAlert(baglam, dil("uyari"), metin, true);
        co_return ben && evet;
    }
    const QString metin = dil("risk_asimi_nedeniyle") + L(" : ") + limit;
    KwDialogs::snackBar(dil("uyari"), metin, 4000);
    co_return false;
}

// ---- the save -------------------------------------------------------------------------

QCoro::Task<void> PerakendePageState::kaydet(
    std::optional<M_BANK_ACC> bankaHesabi, int tur, std::optional<QList<OdemeListesi>> odemeListesi)
{
    QPointer<PerakendePageState> ben(this);
    Q_EMIT kaydetIstendi(bankaHesabi ? QVariant(bankaHesabi->toJson()) : QVariant(), tur);
    // The overlay closes however the save ends, unless the screen went with it.
    struct Yukleme
    {
        QPointer<PerakendePageState> s;
        ~Yukleme()
        {
            if (s)
                s->m_dialogs.closeLoading();
        }
    } yukleme { ben };
    m_dialogs.showLoading(baglam);

    // The await has to stand before the page test: the page can disappear during the dialogs, so
    // testing it first would prove nothing about the moment after them.
    if (!co_await boslukKontrol(tur) || !ben)
        co_return;
    if (cariSecili()) {
        if (!co_await riskKontrol() || !ben)
            co_return;
    }
    if (!islemHazir)
        co_return;
    // Collections of more than the sale would take money the invoice does not ask for.
    if (odemeListesi) {
        // Both sides are rounded before they are compared, since sums of doubles drift: 0.1 + 0.2
        // gives slightly more than 0.3 and would be refused for a sale of 0.30. Paying less than
        // the total is accepted.
        double odenen = 0;
        for (const OdemeListesi &o : *odemeListesi)
            odenen += o.VERILEN_TUTAR;
        if (Ortak::inputFormatMoney(odenen) > Ortak::inputFormatMoney(satisDetaylari.GENEL_TOPLAM)) {
            co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("odemeler_satis_tutarini_asiyor"), false);
            co_return;
        }
    }
    // A register sale without the device service's address could never be registered:
    // the cashier hears it before being asked anything, and the sale stays on screen.
    if (yazarkasaYolu() && !KavWebSocket::servisAdresiVar()) {
        co_await yazarkasaYok();
        co_return;
    }
    islemHazir = false;

    co_await bekle(500);
    if (!ben)
        co_return;
    // These defaults hold only when no approval page is shown. Its answer replaces the whole map,
    // so a KASA_ID missing there is read as -1 later in kayitIslemi.
    QVariantMap parametreler = ilkParametreler();

    const qint64 eFatura = cariSecili() ? secilenCari->tamsayi(L("ACCEPTEINV")).value_or(-1) : qint64(-1);
    if (perakendeAyari("PER_SON_ISLEM_DOGRULUK_KONTROL")) {
        const QVariantMap doviz = BllDovizCins::dovizBilgiGetirDovizCins(
            tamsayi(Static::ayarlarJsonSistem().value(L("ISLEM_DOVIZ_TURU")), firmaYerelDovizTuru()));
        QString simge = doviz.value(L("DovizSimge")).toString();
        if (simge.isEmpty())
            simge = L(" ");
        QVariantMap a;
        a.insert(L("eFatura"), eFatura);
        a.insert(L("tutarMetni"), QString(simge + L(" ") + Ortak::formatMoney(satisDetaylari.DOVIZ_GENEL_TOPLAM)));
        a.insert(L("odemeTuru"), bankaHesabi ? 4 : 1);
        a.insert(L("iade"), iadeModu);
        const bool onceki = isModalOpen;
        isModalOpen = true;
        const QVariant cevap = co_await SayfaKayitlari::modalAc(baglam, L("IslemOnayPage"), a);
        if (!ben)
            co_return;
        isModalOpen = onceki;
        // Anything but a map means the cashier did not approve. Nothing has been printed or
        // numbered at this point, so raising islemHazir is enough to return to the sale.
        if (cevap.typeId() != QMetaType::QVariantMap) {
            islemHazir = true;
            co_return;
        }
        parametreler = cevap.toMap();
    }

    QList<OdemeListesi> odemeler;
    if (odemeListesi) {
        odemeler = *odemeListesi;
    } else {
        // Without a list, one payment covers the whole total: kind 4 with a bank account, kind 1
        // without. It is also built for a transfer to the customer's account, where kayitIslemi
        // writes no collection from it because the save kind is not 1.
        OdemeListesi o;
        o.ISLEM_TIPI = bankaHesabi ? 4 : 1;
        if (bankaHesabi)
            o.BANKA_HESAP = *bankaHesabi;
        // what the screen shows and the header stores, to the cent
        o.VERILEN_TUTAR = Ortak::inputFormatMoney(satisDetaylari.GENEL_TOPLAM);
        odemeler << o;
    }

    if (tamsayi(Static::ayarlarJsonSistem().value(L("SATIS_ELEMANI_SECIM_TURU")), 1) == 3) {
        const std::optional<QVariantMap> eleman = co_await m_perakendeBack.satisElemaniModal(baglam);
        if (!ben)
            co_return;
        // A dismissed choice keeps the salesperson already set.
        if (eleman)
            satisElemani = *eleman;
    }

    std::optional<QVariantMap> torbaCari;
    // Asked only when the card has ISPERCURR 1 and the invoice type's ID is 0. A dismissed page
    // leaves torbaCari empty and the save goes on.
    if (secilenCari->tamsayi(L("ISPERCURR")).value_or(0) == 1 && tamsayi(faturaTuru.value(L("ID")), -1) == 0) {
        const bool onceki = isModalOpen;
        isModalOpen = true;
        const QVariant cevap = co_await SayfaKayitlari::modalAc(baglam, L("TorbaCariYonetimPage"));
        if (!ben)
            co_return;
        isModalOpen = onceki;
        if (cevap.typeId() == QMetaType::QVariantMap)
            torbaCari = cevap.toMap();
    }

    // The number is only proposed here; the series moves when the invoice is written.
    if (perakendeAyari("PERAKENDE_OTOMATIK_FIS_NO_GETIR") && parametreler.value(L("FIS_NO")).toString().isEmpty()) {
        const QString no = co_await m_belgeNumarasi.belgeNumarasiGetir(kMType, iadeModu ? 2 : kTrCode, eFatura);
        if (!ben)
            co_return;
        parametreler.insert(L("FIS_NO"), no);
    }

    QVariantMap baslik { { L("FICHENO"), parametreler.value(L("FIS_NO")).toString() },
        { L("DOCODE"), parametreler.value(L("BELGE_NO")).toString() } };
    // The customer's fields join the slip number and document number in one map for the print.
    // They are inserted last, so on an equal key the customer's value would win.
    const QVariantMap cariJson = secilenCari->toJson();
    for (auto it = cariJson.cbegin(); it != cariJson.cend(); ++it)
        baslik.insert(it.key(), it.value());
    // A QCoro task starts when it is called, so the print is already under way here. The road
    // without a register never waits for it; the register road awaits it before showing anything
    // further to the cashier.
    QCoro::Task<void> baski = yazdirmaIstegi(baslik, false, odemeler);

    if (!yazarkasaYolu()) {
        const bool yazildi = co_await kayitIslemi(std::nullopt, tur, odemeler, parametreler, torbaCari);
        // kayitIslemi also returns false when another save is still running. kayitYapilabilir is
        // down in that case, and the screen must not be opened underneath that save.
        if (ben && !yazildi && kayitYapilabilir)
            islemHazir = true;
        co_return;
    }

    // A link left from before that has failed or closed is no link: a fresh one is opened.
    if (QWebSocket *k = yazarkasaKanali()) {
        if (k->state() == QAbstractSocket::UnconnectedState || k->state() == QAbstractSocket::ClosingState) {
            // The shared pointer is cleared before the socket is aborted, so whatever reacts to
            // the abort finds no link instead of a dying one. deleteLater leaves the deletion to
            // the event loop, after pending signal handling.
            yazarkasaKanali() = nullptr;
            k->abort();
            k->deleteLater();
        }
    }
    if (!yazarkasaKanali())
        KavWebSocket().wsConnectYazarkasa();
    // Still no link after the attempt means there is no register to ask. The print is allowed to
    // end first, so that its dialog and the alert do not overlap, and the sale stays on screen
    // unsaved.
    if (!yazarkasaKanali()) {
        co_await std::move(baski);
        if (!ben)
            co_return;
        co_await yazarkasaYok();
        if (ben)
            islemHazir = true;
        co_return;
    }
    beklemeGoster = true;
    yenile();
    const std::optional<QString> cevap = co_await yazarkasaCevabi();
    if (!ben)
        co_return;
    if (cevap) {
        co_await bekle(600);
        if (!ben)
            co_return;
    }
    // The link serves one sale only. Closing and clearing it makes the next save open a fresh one,
    // so a late message cannot be taken for the next sale's answer.
    if (QWebSocket *k = yazarkasaKanali())
        k->close();
    yazarkasaKanali() = nullptr;
    // The register's verdict may ask the cashier: not while the print dialog is still open.
    co_await std::move(baski);
    if (!ben)
        co_return;
    // A missing answer is passed on as well: perakendeYazarkasaResult decides in kayitIslemi
    // whether the sale may be written without one.
    const bool yazildi = co_await kayitIslemi(cevap, tur, odemeler, parametreler, torbaCari);
    if (ben && !yazildi && kayitYapilabilir)
        islemHazir = true;
}

bool PerakendePageState::yazarkasaYolu() const
{
    // Returns stay off the register: in mode 6 a sale gives true and a return gives false.
    const qint64 mod = yazdirmaModu();
    return (mod == 2 || mod == 6) && !iadeModu;
}

QCoro::Task<void> PerakendePageState::yazarkasaYok()
{
    co_await m_dialogs.showAlert(
        baglam, dil("Yazarkasa bağlantı hatası"), dil("yazarkasa_servis_adresi_yok"), false);
}

QCoro::Task<std::optional<QString>> PerakendePageState::yazarkasaCevabi()
{
    struct Bekleyen
    {
        bool bitti = false;
        std::optional<QString> cevap;
    };
    // Shared with the handlers below, which set the result while this coroutine sleeps.
    auto b = std::make_shared<Bekleyen>();
    QPointer<QWebSocket> kanal = yazarkasaKanali();
    // A link that has already failed sends no signal any more.
    if (!kanal || kanal->state() == QAbstractSocket::UnconnectedState)
        co_return std::nullopt;
    // The connections live on a guard object, so nothing fires into a finished wait.
    auto bekci = std::make_unique<QObject>();
    QObject::connect(kanal, &QWebSocket::textMessageReceived, bekci.get(), [b](const QString &m) {
        // The first message wins. Later ones are ignored, and a disconnect after it only sets
        // bitti again, so the answer is kept.
        if (!b->bitti) {
            b->cevap = m;
            b->bitti = true;
        }
    });
    QObject::connect(kanal, &QWebSocket::disconnected, bekci.get(), [b] { b->bitti = true; });
    QObject::connect(kanal, &QWebSocket::stateChanged, bekci.get(), [b](QAbstractSocket::SocketState st) {
        if (st == QAbstractSocket::UnconnectedState)
            b->bitti = true;
    });
    const QDeadlineTimer son(yazarkasaSuresiMs);
    QPointer<PerakendePageState> ben(this);
    // Looks every 10 ms and ends on an answer, a lost link, the time limit or a closed page. In
    // the last three cases without a message the result is empty. No member is touched after the
    // loop, so a destroyed page does no harm here.
    while (!b->bitti && !son.hasExpired() && kanal && ben)
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    co_return b->cevap;
}

std::optional<QString> PerakendePageState::yazarkasaBelgeNo(const QString &cevap)
{
    const QVariant j = KavJson::parse(cevap.toUtf8()).toMap().value(L("JsonObj"));
    // JsonObj may arrive as an object or as a string that itself holds JSON; the string has to be
    // parsed a second time.
    const QVariantMap ic = j.typeId() == QMetaType::QString ? KavJson::parse(j.toString().toUtf8()).toMap() : j.toMap();
    const QVariantMap model = ic.value(L("retModel")).toMap();
    const QVariant z = model.value(L("ZNo"));
    const QVariant f = model.value(L("FNo"));
    // Half a number is not used: if either part is empty, the caller keeps the document number it
    // already has. With ZNo 12 and FNo 345 the result is "12-345".
    if (bos(z) || bos(f))
        return std::nullopt;
    return z.toString() + L("-") + f.toString();
}

QCoro::Task<void> PerakendePageState::yazdirmaIstegi(
    const QVariantMap &fis, bool kaydedilmemis, const QList<OdemeListesi> &odemeler)
{
    // The lines are copied now, since the print may still be running when the screen has moved on
    // to the next sale.
    QList<QVariantMap> satirlar;
    for (const M_ORDER_LINE &s : std::as_const(satisDetaylari.DETAYLAR))
        satirlar << s.toJson();
    const qint64 mod = yazdirmaModu();
    const qint64 yaziciTuru = tamsayi(Static::ayarlarJson().value(L("PRINTER_TYPE")), 1);
    const bool cihaz = yaziciTuru == 2;
    // The device service prints only a chosen print kind, the program itself only on the
    // Bluetooth printer or as a PDF: any other road writes nothing, so the cashier is told
    // instead of being shown a print that never comes.
    if (!(cihaz && mod != 1) && yaziciTuru != 0 && yaziciTuru != 1 && yaziciTuru != 3) {
        KwDialogs::snackBar(dil("uyari"), dil("perakende_yazici_secilmedi"), 4000);
        return []() -> QCoro::Task<void> { co_return; }();
    }
    if (kaydedilmemis && cihaz && (mod == 2 || mod == 6)) {
        // A sale that is not stored goes out as an information slip, never as a fiscal receipt.
        WsBelgeSecenekleri w;
        w.cari = *onTanimliCari;
        w.islemTuru = 4;
        // The data goes in as parameters by value, not as captures: a coroutine copies its
        // parameters into its own frame, while captures would vanish with this temporary lambda at
        // its first suspension. The same holds for the print further down.
        return [](QVariantMap f, QList<QVariantMap> d, bool iade, WsBelgeSecenekleri w) -> QCoro::Task<void> {
            BllYazici y;
            try {
                co_await y.wsBelgeYazdir(-1, 1, f, d, iade, false, w);
            } catch (const std::exception &e) {
                qWarning() << "Bilgi fişi gönderilemedi:" << e.what();
            }
        }(fis, satirlar, iadeModu, w);
    }
    YazdirSecenekleri y;
    y.faturaTuru = 1;
    y.iade = iadeModu;
    y.perakende = true;
    y.islemTuru = 2;
    y.belgeTur = 1;
    y.fis = fis;
    y.fisDetaylari = satirlar;
    // An unsaved slip carries no payments. For a real sale the field onTanimliCari receives the
    // chosen customer, not the default one.
    if (!kaydedilmemis) {
        y.odemeListesi = odemeler;
        y.onTanimliCari = *secilenCari;
    }
    y.baskiyiBekle = true;
    return [](YazdirSecenekleri y) -> QCoro::Task<void> {
        BllYazici b;
        co_await b.yazdir(-1, y);
    }(y);
}

QCoro::Task<bool> PerakendePageState::kayitIslemi(std::optional<QString> cevap, int tur,
    QList<OdemeListesi> odemeListesi, QVariantMap parametreler, std::optional<QVariantMap> torbaCari)
{
    QPointer<PerakendePageState> ben(this);
    beklemeGoster = false;
    // The flag is down while another sale is being written, and an empty sale has nothing to
    // write. Neither case changes kayitYapilabilir, so a save already running is not disturbed.
    if (!kayitYapilabilir || satisDetaylari.DETAYLAR.isEmpty()) {
        co_await m_dialogs.showAlert(
            baglam, dil("Uyarı"), dil("Devam eden satış işlemi var. Lütfen işlemin bitmesini bekleyiniz."), false);
        co_return false;
    }
    co_await bekle(2000);
    if (!ben)
        co_return false;
    kayitYapilabilir = false;

    // Puts the page back to where the cashier can try again, with the lines untouched. Used when
    // the register's result stops the sale and when the write fails.
    auto vazgec = [this] {
        kayitYapilabilir = true;
        beklemeGoster = false;
        islemHazir = true;
        yenile();
    };

    const int karar = co_await BllYazici::perakendeYazarkasaResult(cevap, iadeModu);
    if (!ben)
        co_return false;
    // 0 is the one decision that stops the save; it comes before any number is fetched or row
    // written.
    if (karar == 0) {
        vazgec();
        co_return false;
    }

    QString belgeNo = parametreler.value(L("BELGE_NO")).toString();
    // The register's own number replaces the one typed by the cashier, provided the answer holds
    // both of its parts.
    if (cevap) {
        if (const std::optional<QString> no = yazarkasaBelgeNo(*cevap))
            belgeNo = *no;
    }

    // These values are fixed before the waits that follow, so the numbers, the header and the
    // collections of one save agree with each other.
    const bool iade = iadeModu;
    const qint64 trCode = iade ? 2 : kTrCode;
    const bool yerel = perakendeAyari("OTOMATIK_FIS_NO_GETIR_YEREL");
    const qint64 eFatura = cariSecili() ? secilenCari->tamsayi(L("ACCEPTEINV")).value_or(-1) : qint64(-1);
    const qint64 kasa = tamsayi(parametreler.value(L("KASA_ID")), -1);
    const qint64 satici = tamsayi(satisElemani.value(L("LOGICALREF")), -1);
    const qint64 araSatisId = aktifAraSatisId();
    const qint64 doviz = tamsayi(Static::ayarlarJsonSistem().value(L("ISLEM_DOVIZ_TURU")), firmaYerelDovizTuru());

    // The collections' numbers are fetched first: nothing may be awaited inside the unit.
    // Two payments of one kind are not stored yet when numbered, so the second moves on.
    QStringList tahsilatNolari;
    if (tur == 1) {
        QString ortak = parametreler.value(L("FIS_NO_TAHSILAT")).toString();
        for (const OdemeListesi &o : std::as_const(odemeListesi)) {
            // With automatic numbering off, the payments share the number from the approval page.
            // With it on, two payments of kind 1 are both offered the same number, and the loop
            // steps the second one forward until it is unused in this sale.
            QString no = ortak;
            if (perakendeAyari("PERAKENDE_OTOMATIK_FIS_NO_GETIR")) {
                no = co_await m_belgeNumarasi.belgeNumarasiGetir(4, tahsilatKodu(o.ISLEM_TIPI, iade), eFatura);
                if (!ben)
                    co_return false;
                while (tahsilatNolari.contains(no))
                    no = Ortak::setStringNumber(no);
            }
            tahsilatNolari << no;
        }
    }

    const M_CLCARD cari = *secilenCari;
    auto yazilanTahsilatlar = std::make_shared<QList<qint64>>();
    FisOnaylaSecenekleri s;
    s.slsmanRef = satici;
    s.parametreler = QVariantMap { { L("FIS_NO"), parametreler.value(L("FIS_NO")).toString() },
        { L("SEVK_ADRESI"), QVariantMap { { L("LOGICALREF"), 0 }, { L("NAME"), QString() } } } };
    s.accepteInv = tamsayi(faturaTuru.value(L("ID")), -1);
    s.odemePlani = odemePlani;
    s.islemSonucJson = parametreler;
    s.torbaCari = torbaCari.value_or(QVariantMap());
    s.iade = iade;
    BllTahsilatOdeme *tahsilat = &m_tahsilatOdeme;
    BllBelgeNumarasi *numara = &m_belgeNumarasi;
    BllAraSatis *araSatis = &m_araSatis;
    // Travels to fisOnayla inside s and receives the slip's header, whose PK_ID the line update
    // for returns needs. It captures copies of the values above, so it does not read the screen's
    // current sale.
    s.birlikteYaz = [=](const M_ORDER_FICHE &fis) -> QCoro::Task<void> {
        QSet<QString> ilerleyen;
        auto ilerlet = [&](qint64 mType, qint64 kod, const QString &no) {
            // a series moves once for each number it gave out
            const QString anahtar = QString::number(mType) + L("/") + QString::number(kod) + L("/") + no;
            // The key joins type, code and number. Two payments of kind 1 sharing one number give
            // the same key and move the series once; kinds 1 and 4 have different codes and move
            // their own series. Without local numbering, or without a number, nothing moves.
            if (!yerel || no.isEmpty() || ilerleyen.contains(anahtar))
                return;
            ilerleyen.insert(anahtar);
            numara->setLocalBelgeNumarasiIT(mType, kod);
        };
        // The lines are rung up as sales; a return books them as its header does, or the
        // ERP would take the refunded goods for goods sold.
        if (iade)
            BaseRepository(L("M_ORDER_LINE"))
                .execRawQuery(L("update M_ORDER_LINE set TRCODE = ? where ORDFICHEREF = ?"),
                    { trCode, fis.deger(L("PK_ID")) });
        ilerlet(kMType, trCode, parametreler.value(L("FIS_NO")).toString());
        if (tur == 1) {
            for (int i = 0; i < odemeListesi.size(); ++i) {
                const OdemeListesi &o = odemeListesi.at(i);
                const qint64 kod = tahsilatKodu(o.ISLEM_TIPI, iade);
                TahsilatSecenekleri t;
                t.slsmanRef = satici;
                t.tersIslem = true;
                t.bildirim = false;
                // A payment's own cash desk comes first; the desk of the whole sale is only the
                // fallback.
                const std::optional<qint64> kasaRef = o.KASA_ID ? o.KASA_ID : std::optional<qint64>(kasa);
                const qint64 id = co_await tahsilat->tahsilatOdemeKaydet(iade ? 2 : 1, o.ISLEM_TIPI, o.VERILEN_TUTAR,
                    cari.toJson(), QString(), QString(), doviz, o.BANKA_HESAP.toJson(), tahsilatNolari.value(i), false,
                    kasaRef, QVariant(), t);
                // The ids are kept so that notifications start only after fisOnayla has succeeded;
                // a collection whose sale failed announces nothing.
                yazilanTahsilatlar->append(id);
                ilerlet(4, kod, tahsilatNolari.value(i));
            }
        }
        // The interim sale is removed in the same step that books it, so it does not come back as
        // an open sale.
        araSatis->delete_({ { L("PK_ID"), araSatisId } });
    };

    const double toplam = Ortak::inputFormatMoney(satisDetaylari.GENEL_TOPLAM);
    // C++ allows no co_await inside a catch block, so the handler only logs and the alert is shown
    // afterwards on the strength of this flag.
    bool yazildi = false;
    try {
        co_await m_back.fisOnayla(
            satisDetaylari, cari, kMType, trCode, doviz, true, araSatisId, belgeNo, QVariantList(), s);
        yazildi = true;
    } catch (const std::exception &e) {
        qWarning() << "Perakende satış kaydedilemedi:" << e.what();
    }
    if (!ben)
        co_return false;
    if (!yazildi) {
        // nothing of the sale was stored: its lines stay on the screen
        co_await m_dialogs.showAlert(baglam, dil("Uyarı"), dil("İşlem sırasında bir hata oluştu!"), false);
        if (ben)
            vazgec();
        co_return false;
    }
    // the title's last slip is one that is stored
    sonFisTutari = toplam;
    for (qint64 id : std::as_const(*yazilanTahsilatlar))
        BllTahsilatOdeme::bildirimBaslat(iade ? 5 : 4, id);
    if (!ben)
        co_return false;

    aramaMetni.clear();
    // The listing comes before kayitYapilabilir is raised, so another save is not let in while the
    // finished sale's lines are still being replaced.
    co_await araSatisListesiAyarla(true, true);
    if (!ben)
        co_return false;
    Q_EMIT odakIste(true);
    yenile();
    kayitYapilabilir = true;
    co_return true;
}

// ---- display, register and prints -----------------------------------------------------

void PerakendePageState::musteriEkraniSend()
{
    if (!perakendeAyari("PERAKENDE_2_EKRAN_AKTIFLIK"))
        return;
    try {
        // the last listing's link is replaced, not left open beside the new one
        if (QWebSocket *k = musteriEkraniKanali())
            k->close();
        m_webSocket.wsConnectMusteriEkrani();
    } catch (const std::exception &e) {
        qWarning() << "Müşteri ekranı bağlantısı:" << e.what();
        return;
    }
    QWebSocket *k = musteriEkraniKanali();
    if (!k)
        return;
    // The sale is turned into JSON text and placed as a string inside the outer message, so the
    // receiver has to parse twice. The text is fixed here: a send delayed until the link opens
    // still shows the sale as it was at this call.
    const QString mesaj = QString::fromUtf8(KavJson::yaz(QVariantMap {
        { L("ISLEM"), 300 }, { L("TEXT"), QString::fromUtf8(KavJson::yaz(satisDetaylari.toJson())) } }));
    if (k->state() == QAbstractSocket::ConnectedState) {
        k->sendTextMessage(mesaj);
        return;
    }
    QPointer<QWebSocket> p(k);
    // A new link is usually still connecting, and a message sent now would be lost. The handler
    // runs once, and with the socket as its context it disappears together with it.
    QObject::connect(
        k, &QWebSocket::connected, k, [p, mesaj] {
            if (p)
                p->sendTextMessage(mesaj);
        },
        Qt::SingleShotConnection);
}

void PerakendePageState::yazarkasaIptalIslemleri(int tur)
{
    BllYazici::wsSend(1, QVariantMap { { L("ISLEM"), tur } }, iadeModu);
}

QCoro::Task<void> PerakendePageState::yazdirmaKisayol()
{
    islemHazir = false;
    const bool onceki = isModalOpen;
    isModalOpen = true;
    // Passing true takes the unsaved road of yazdirmaIstegi, with the default customer and no
    // payments: an information slip on the device service in modes 2 and 6, an ordinary print
    // otherwise.
    yazdirmaIstegi(BllYazici::tanimsizFisOlustur(*onTanimliCari), true, {});
    islemHazir = true;
    isModalOpen = onceki;
    co_return;
}

QCoro::Task<void> PerakendePageState::maliyet()
{
    QPointer<PerakendePageState> ben(this);
    islemHazir = false;
    const bool onceki = isModalOpen;
    isModalOpen = true;
    QVariantList satirlar;
    for (const M_ORDER_LINE &s : std::as_const(satisDetaylari.DETAYLAR))
        satirlar << s.toJson();
    // The page gets copies of the lines and its result is ignored, so viewing the costs cannot
    // change the sale.
    const QVariantMap a { { L("satirlar"), satirlar } };
    co_await SayfaKayitlari::modalAc(baglam, L("PerakendeMaliyetPage"), a);
    if (!ben)
        co_return;
    islemHazir = true;
    isModalOpen = onceki;
}
