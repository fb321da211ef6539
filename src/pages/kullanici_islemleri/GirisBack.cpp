#include "GirisBack.h"

#include "AlanSifreleme.h"
#include "BaseRepository.h"
#include "BllAyarlar.h"
#include "BllDovizCins.h"
#include "BllKullanici.h"
#include "BllRememberAcc.h"
#include "BllSayfa.h"
#include "DepoTekYazim.h"
#include "KurulumAyarlari.h"
#include "Ortak.h"
#include "OrtakNative.h"
#include "Static.h"
#include "Yetki.h"

#include <QDebug>
#include <QWidget>
#include <exception>
#include <optional>

namespace {
bool ayarAcik(const QString &ad)
{
    const QVariant v = Static::ayarlarJsonSistem().value(ad);
    return v.typeId() == QMetaType::Bool && v.toBool();
}

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The remembered account is this user's already, with this password in the enciphered form:
// writing it again would change nothing but wait for the disk.
bool hatirlanan(const BllRememberAcc &hatirla, const QVariantMap &kullanici)
{
    const QList<QVariantMap> satirlar = hatirla.getAll();
    if (satirlar.size() != 1)
        return false;
    const QString sifre = metin(kullanici.value(QStringLiteral("SLSMAN_PASSWORD")));
    const QString saklanan = metin(satirlar.first().value(QStringLiteral("PASSWORD")));
    return metin(satirlar.first().value(QStringLiteral("USER_NAME")))
        == metin(kullanici.value(QStringLiteral("SLSMAN_USERNAME")))
        && saklanan != sifre && AlanSifreleme::coz(saklanan) == sifre;
}
} // namespace

QString &GirisBack::kullaniciAdiKontroller()
{
    static QString s;
    return s;
}

QString &GirisBack::sifreKontroller()
{
    static QString s;
    return s;
}

void GirisBack::beniHatirlaIslemleri()
{
    const QList<QVariantMap> satirlar = BllRememberAcc().getAll();
    if (satirlar.isEmpty()) {
        kullaniciAdiKontroller().clear();
        sifreKontroller().clear();
        return;
    }
    kullaniciAdiKontroller() = metin(satirlar.first().value(QStringLiteral("USER_NAME")));
    sifreKontroller() = OrtakNative::alanCoz(metin(satirlar.first().value(QStringLiteral("PASSWORD"))));
}

BllServisBilgisi::AdresSecici GirisBack::adresSecimDiyalogu(QWidget *context)
{
    QPointer<QWidget> ctx(context);
    return [ctx](QList<QVariantMap> adresler) -> QCoro::Task<std::optional<QString>> {
        QVariantList items;
        for (int i = 0; i < adresler.size(); ++i)
            items << QVariantMap { { QStringLiteral("ID"), i + 1 },
                { QStringLiteral("NAME"), adresler[i].value(QStringLiteral("ServisTanimi")) } };
        KwDialogs d;
        const int secilen
            = co_await d.showRadioAlert(ctx, Static::getLangData(QStringLiteral("servis_adresi")), items, 0);
        if (secilen < 1 || secilen > adresler.size())
            co_return std::nullopt;
        co_return adresler[secilen - 1].value(QStringLiteral("Adres")).toString();
    };
}

QCoro::Task<GirisBack::Sonuc> GirisBack::girisIslemi(
    QWidget *context, QString kullaniciAdi, QString sifre, bool beniHatirla, BllServisBilgisi::AdresSecici secici)
{
    QPointer<QWidget> ctx(context);
    // Without the installation file's key every stored password reads empty, and the user
    // would only be told the password was wrong.
    if (KurulumAyarlari::deger(QStringLiteral("NATIVE_AES_ANAHTAR")).isEmpty()) {
        qWarning() << "Kurulum dosyasında şifre anahtarı yok:" << KurulumAyarlari::dosyaYolu();
        m_dialogs.showAlert(ctx, Static::getLangData(QStringLiteral("uyari")),
            Static::getLangData(QStringLiteral("kurulum_anahtari_yok")), false);
        co_return Sonuc::KurulumYok;
    }
    try {
        BllKullanici kullanicilar;
        if (BllKullanici::sifrelemeAcik())
            kullanicilar.kullanicilarinSifresiniCoz();
        const QList<QVariantMap> bulunan = kullanicilar.giris(kullaniciAdi, sifre);
        if (bulunan.isEmpty()) {
            m_dialogs.showAlert(ctx, Static::getLangData(QStringLiteral("uyari")),
                Static::getLangData(QStringLiteral("hatali_kullanici_bilgi")), false);
            co_return Sonuc::HataliBilgi;
        }
        QVariantMap kullanici = bulunan.first();
        // The row may still hold the stored form; the store encrypts it again itself.
        kullanici.insert(QStringLiteral("SLSMAN_PASSWORD"),
            OrtakNative::alanCoz(metin(kullanici.value(QStringLiteral("SLSMAN_PASSWORD")))));
        const QString cihazId = metin(kullanici.value(QStringLiteral("DEVICE_ID")));
        if (ayarAcik(QStringLiteral("KULLANICI_CIHAZ_KONTROLU")) && !cihazId.isEmpty()) {
            const QString makine = Ortak::deviceIDGetir();
            if (!makine.isEmpty() && makine != cihazId) {
                m_dialogs.showAlert(ctx, Static::getLangData(QStringLiteral("Uyarı")),
                    Static::getLangData(QStringLiteral(
                        "Kullanıcı cihaz bilgisi eşleşmiyor! Lütfen yöneticiniz ile iletişime geçiniz.")),
                    false);
                co_return Sonuc::CihazUyusmuyor;
            }
        }

        const QList<QVariantMap> firmalar = BaseRepository(QStringLiteral("M_FIRMA")).getAll();
        if (!firmalar.isEmpty()) {
            const QVariant yerel = firmalar.first().value(QStringLiteral("LOCALCTYP"));
            const QVariant rapor = firmalar.first().value(QStringLiteral("FIRMREPCURR"));
            firmaYerelDovizTuru() = yerel.isNull() ? 160 : yerel.toLongLong();
            firmaRaporlamaDovizi() = rapor.isNull() ? 1 : rapor.toLongLong();
        }

        // The user and the chosen service reach the store's file in one write, not one each:
        // every write waits for the disk.
        std::optional<DepoTekYazim> tekYazim;
        tekYazim.emplace();
        m_localStorage.storagePersonelEkle(kullanici);

        BllRememberAcc hatirla;
        if (!beniHatirla)
            hatirla.deleteAll();
        else if (!hatirlanan(hatirla, kullanici))
            hatirla.beniHatirlaKullaniciEkle(kullanici);

        BllDovizCins().dovizListesiDoldurStatic();
        BllAyarlar().ayarlariHazirla();

        BllServisBilgisi servisler;
        const QList<QVariantMap> adresler = servisler.getAll();
        std::optional<QVariantMap> secilen;
        if (adresler.isEmpty()) {
            // Nothing to connect to: said, not a login that silently stays on the page.
            m_dialogs.showAlert(ctx, Static::getLangData(QStringLiteral("uyari")),
                Static::getLangData(QStringLiteral("servis_adresi_yok")), false);
            co_return Sonuc::AdresYok;
        }
        if (adresler.size() == 1) {
            secilen = adresler.first();
        } else if (adresler.size() > 1) {
            // the store's file is not left behind while the user chooses
            tekYazim.reset();
            secilen = co_await servisler.showServisAdresSecimAlert(adresler, secici);
        }
        if (!secilen)
            co_return Sonuc::AdresYok;
        m_localStorage.storageServisBilgisiEkle(*secilen);
        tekYazim.reset();
        // A user bound to another machine is moved to this one when the company does not
        // refuse it above. Not awaited; the repository outlives this page.
        const QString makine = Ortak::deviceIDGetir();
        if (!cihazId.isEmpty() && !makine.isEmpty() && makine != cihazId) {
            static BllKullanici kullanicilar;
            kullanicilar.deviceIDKaydet();
        }
        // The rights in force are this user's, never those of whoever signed in before: the
        // stored ones when they are his, else his own are fetched before the home page is
        // built from them. Offline he has none until the next download.
        BllSayfa sayfalar;
        if (!sayfalar.yetkileriYukle()) {
            try {
                co_await sayfalar.syncYetki();
            } catch (const std::exception &e) {
                qWarning() << "Yetkiler indirilemedi:" << e.what();
            }
        }
        co_return Sonuc::Basarili;
    } catch (const std::exception &) {
    }
    m_dialogs.showAlert(ctx, Static::getLangData(QStringLiteral("uyari")),
        Static::getLangData(QStringLiteral("İşlem sırarında bir hata oluştu")), false);
    co_return Sonuc::Hata;
}

void GirisBack::anasayfaYonlendirme()
{
    try {
        Yetki().sayfaEkleGuncelleYetkileriniAyarla();
    } catch (const std::exception &) {
    }
    // Not awaited: the home page opens meanwhile, so the object outlives this page.
    static Sync surum;
    surum.getServiceVersion();
}
