/*
 * Takes the set-up from typed values to a verified service. servisAyarlariKaydet() puts the typed
 * address into local storage, asks the service for its address list, checks the user, and only
 * then replaces the known addresses and remembers the account; the reset and pull come last.
 * Failures before the reset write the former local storage back. mobilGirisSonucuUygula() fills
 * the same fields from the answer of the phone set-up and ends in the same save when that answer
 * holds one address.
 */
#include "KwServisAyarBack.h"

#include "AyarBelgeleri.h"
#include "BaseRepository.h"
#include "BllKullanici.h"
#include "BllRememberAcc.h"
#include "BllServisBilgisi.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KwKaydedilmemis.h"
#include "M_SERVICE_INFO.h"
#include "Ortak.h"
#include "Static.h"
#include "Sync.h"

#include <QPointer>
#include <QWidget>
#include <exception>

KwServisAyarBack::KwServisAyarBack()
{
    // No automatic pass starts while the form is open.
    otomatikGonderimDevamEdiyor() = true;
    // If the known addresses cannot be read, the list stays empty and the form draws no address
    // buttons.
    try {
        adresler = BllServisBilgisi().getAll();
    } catch (const std::exception &) {
    }
    // opened from the settings, the form shows the service in use, not an empty address
    try {
        const QString kullanilan
            = m_localStorage.storageServisBilgisiGetirMapped().value(QStringLiteral("Adres")).toString();
        if (!kullanilan.trimmed().isEmpty())
            servisAdresi = kullanilan;
    } catch (const std::exception &) {
        // no service chosen yet: the first set-up
    }
}

KwServisAyarBack::~KwServisAyarBack()
{
    // The flag is held for the object's whole life. With copying deleted, no copy's destructor can
    // clear it while the form is still open.
    otomatikGonderimDevamEdiyor() = false;
}

QCoro::Task<KwServisAyarBack::Sonuc> KwServisAyarBack::servisAyarlariKaydet(QWidget *context)
{
    QPointer<QWidget> ctx(context);
    // Copied before the first co_await: the fields follow the edits while the requests run, and
    // the account remembered at the end must be the one that was checked.
    const QString ad = kullaniciAdi;
    const QString parola = sifre;
    // The store as it was: a save that fails before the user is found gives it back.
    const QVariantMap onceki = m_localStorage.tumu();
    // Tells the catch block whether the loading box is up, so that it closes only a box that was
    // shown.
    bool yukleniyor = false;
    try {
        BaseRepository(QStringLiteral("M_SETTINGS"))
            .bulkReplaceAll({ { { QStringLiteral("JSON_VALUE"),
                QString::fromUtf8(AyarBelgeleri::cihazAyarlariSaklamaMetni(Static::ayarlarJson())) } } });

        m_localStorage.clearLocalStorage();
        // The language chosen at the first start stays the one in use.
        if (!Static::yukluCulture().isEmpty())
            m_localStorage.setCulture(Static::yukluCulture());
        M_SERVICE_INFO servis;
        servis.setDeger(QStringLiteral("Adres"), servisAdresi);
        servis.setDeger(QStringLiteral("ServisTanimi"), QStringLiteral("Kurulum"));
        m_localStorage.storageServisBilgisiEkle(servis.toJson());

        m_dialogs.showLoading(ctx);
        yukleniyor = true;
        KavHttp http;
        const IslemSonucu liste = co_await http.httpGet(QStringLiteral("/NoAuth/ServisAdresleri"));
        // The box is closed and the former storage written back before the alert, so the client is
        // on its earlier service again when the user reads the message.
        if (liste.kod() == 99) {
            m_dialogs.closeLoading(ctx);
            m_localStorage.tumunuYaz(onceki);
            m_dialogs.showAlert(ctx, Static::getLangData(QStringLiteral("Uyarı")),
                kwIslemHatasi(Static::getLangData(QStringLiteral("İşlem sırasında bir hata oluştu!")), liste), false);
            co_return Sonuc::AdresHatasi;
        }
        QList<QVariantMap> yeniAdresler;
        for (const QVariant &v : liste.SonucJSON.toList())
            yeniAdresler << v.toMap();

        const std::optional<QVariantMap> kullanici = co_await BllKullanici().ilkKulumPersonelKontrol(ad, parola);
        // Closed and marked as closed before the result is looked at; otherwise an exception
        // further down would close the box a second time.
        m_dialogs.closeLoading(ctx);
        yukleniyor = false;
        if (!kullanici) {
            m_localStorage.tumunuYaz(onceki);
            m_dialogs.showAlert(ctx, Static::getLangData(QStringLiteral("uyari")),
                Static::getLangData(QStringLiteral("kullanici_bulunamadi")), false);
            co_return Sonuc::KullaniciYok;
        }
        // Address and user are verified: from here on the new service is the one in use.
        BllServisBilgisi().bulkReplaceAll(yeniAdresler);
        BllRememberAcc().beniHatirlaKullaniciEkle(
            { { QStringLiteral("SLSMAN_USERNAME"), ad }, { QStringLiteral("SLSMAN_PASSWORD"), parola } });
    } catch (const std::exception &) {
        if (yukleniyor)
            m_dialogs.closeLoading(ctx);
        m_localStorage.tumunuYaz(onceki);
        co_return Sonuc::Hata;
    }
    // The reset replaces the pages, this form's with them: its object lives on.
    static Sync sifirlama;
    // A failure from here on is reported as Hata without writing onceki back, because the new
    // service has already been verified and taken into use.
    try {
        co_await sifirlama.sifirla(ctx.data(), true, true);
    } catch (const std::exception &) {
        co_return Sonuc::Hata;
    }
    co_return Sonuc::Sifirlandi;
}

QCoro::Task<bool> KwServisAyarBack::mobilGirisSonucuUygula(QWidget *context, QVariantMap cevap)
{
    try {
        Ortak ortak;
        const QString adresMetni = cevap.contains(QStringLiteral("ServisAdresleri"))
            ? cevap.value(QStringLiteral("ServisAdresleri")).toString()
            : QStringLiteral("[]");
        // The type is checked before any field is changed, so an answer whose deciphered text is
        // not a JSON list leaves the form as it was.
        const QVariant liste = KavJson::parse(ortak.sifrecoz(adresMetni).toUtf8());
        if (liste.typeId() != QMetaType::QVariantList)
            co_return false;
        kullaniciAdi = ortak.sifrecoz(cevap.value(QStringLiteral("KullaniciAdi")).toString());
        sifre = ortak.sifrecoz(cevap.value(QStringLiteral("Sifre")).toString());
        adresler.clear();
        for (const QVariant &v : liste.toList())
            adresler << v.toMap();
        // One address leaves nothing to choose, so the save runs at once. With two, servisAdresi
        // keeps its value and the user picks one from the list the form redraws. An entry with a
        // null Adres also leaves servisAdresi alone.
        if (adresler.size() == 1) {
            const QVariant adres = adresler.first().value(QStringLiteral("Adres"));
            if (!adres.isNull())
                servisAdresi = adres.toString();
            co_await servisAyarlariKaydet(context);
        }
        // True says only that the answer was taken over. The Sonuc of the save above is not passed
        // on; the save shows its own alerts for a bad address or an unknown user.
        co_return true;
    } catch (const std::exception &) {
    }
    co_return false;
}
