#pragma once

#include "BllAyarlar.h"
#include "BllBanka.h"
#include "BllBildirim.h"
#include "BllCariKart.h"
#include "BllClientGeoPos.h"
#include "BllDepo.h"
#include "BllDinamikSayfa.h"
#include "BllDovizCins.h"
#include "BllFirma.h"
#include "BllKategori.h"
#include "BllKullanici.h"
#include "BllLog.h"
#include "BllMiktarBirimDetay.h"
#include "BllResim.h"
#include "BllSabit.h"
#include "BllSayfa.h"
#include "BllSbtTupHareket.h"
#include "BllSevkAdresleri.h"
#include "BllSiparisBaslik.h"
#include "BllSistemAyarlari.h"
#include "BllSlsman.h"
#include "BllSozlesmeDetay.h"
#include "BllStokKarti.h"
#include "BllTahsilatOdeme.h"
#include "BllTupGazKullanim.h"
#include "BllTupKimlikKarti.h"
#include "BllViewSiparisBaslik.h"
#include "BllViewSiparisDetay.h"
#include "BllViewStokKarti.h"
#include "BllViewStokKartiHs.h"
#include "BllViewTahsilat.h"
#include "BllYaziciTasarimi.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KavSqlite.h"
#include "KwDialogs.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QWidget;

// Holds off the automatic pass for as long as it lives (a page that works on the data is
// open); a pass that was already running does not end the hold.
class OtomatikGecisBekletici
{
public:
    OtomatikGecisBekletici();
    ~OtomatikGecisBekletici();
    OtomatikGecisBekletici(const OtomatikGecisBekletici &) = delete;
    OtomatikGecisBekletici &operator=(const OtomatikGecisBekletici &) = delete;
};

// The synchronisation object of a screen: the push with its document state check, the
// pull, the reset and the automatic pass. Pushes are exclusive across the process, and a
// reset never drops tables under a running push or pull.
class Sync
{
public:
    Sync();
    ~Sync();
    Sync(const Sync &) = delete;
    Sync &operator=(const Sync &) = delete;

    QCoro::Task<void> veritabaniHazirla(bool drop);
    QCoro::Task<void> sunucuyaGonder(QObject *context = nullptr, bool kontrol = false, bool showLoading = false);
    QCoro::Task<void> sunucudanGetir(bool onlyPeriodic, bool skipPersonnel, QObject *context = nullptr,
                                     bool showLoading = false);
    QCoro::Task<void> getServiceVersion();
    QCoro::Task<void> sifirla(QObject *context, bool ilkKurulum = true, bool showLoading = false,
                              bool verileriYenidenYukle = true);
    QCoro::Task<void> verileriTemizle(bool showLoading, QObject *context, bool verileriYenidenYukle);
    int gitmeyenVeriKontrol() const;
    int gitmeyenHataliVeriKontrol() const;
    QCoro::Task<void> gonderAl();

    // One state check; failures are handled here and never reach the caller.
    QCoro::Task<void> belgeKontrol(QObject *context, int type, int mType, QStringList anahtarlar,
                                   QStringList numaralar, bool showLoading = true);
    void handleBelgeBilgisi(const QString &anahtar, const QString &yerelNo, int type, int mType,
                            const QVariantMap &satir);
    void updateFicheNo(const QString &anahtar, const QString &yerelNo, int type, int mType, const QString &erpNo);
    void updateSyncStatus(const QString &anahtar, int type, int deger);

    bool getirmeDevamEdiyor = false;
    bool gonderimDevamEdiyor = false;

    // True while any instance pushes; a second push is refused meanwhile.
    static bool gonderimSurecte();
    // True while any instance pulls or resets.
    static bool getirmeSurecte();

    // The progress list of the full pull lives in this object's dialog service.
    KwDialogs &dialogs() { return m_dialogs; }

    // The first set-up page that a reset without reload opens; the application installs it.
    static std::function<QWidget *()> &ilkKurulumSayfasi();

    static inline const QString mesgulMesaji
        = QStringLiteral("Otomatik Gönderim işlemi devam etmektedir lütfen bekleyiniz");

private:
    struct Kontrol
    {
        int type;
        int mType;
        QStringList anahtarlar;
        QStringList numaralar;
    };

    QCoro::Task<void> gonder(QWidget *context, bool kontrol, bool showLoading);
    QCoro::Task<void> durumKontrolu(QWidget *context, bool showLoading);
    // Asks again for the refusal of each old order an edited order waits on.
    QCoro::Task<void> bekletilenleriDene();
    static std::optional<QList<Kontrol>> kontrolListeleri(const QList<QVariantMap> &basliklar,
                                                          const QList<QVariantMap> &tahsilatlar);
    // false when a module of the full part failed.
    QCoro::Task<bool> getir(bool onlyPeriodic, bool skipPersonnel);
    QCoro::Task<void> periyodikGetir();
    QCoro::Task<void> modulGetir(QString kod, std::function<QCoro::Task<void>()> adim);
    QString alinamayanlarMetni() const;
    void isaretle(const QString &kod);
    const BaseRepository &depo(bool belge) const;
    std::optional<QVariantMap> satirBul(bool belge, const QString &anahtar) const;
    void satirYaz(bool belge, const QVariantMap &eski, const QVariantMap &degisen);
    QHash<QString, QVariantMap> satirlariOku(bool belge, const QStringList &anahtarlar) const;
    QCoro::Task<void> uyari(QWidget *context, QString mesaj);

    KavHttp m_http;
    BllStokKarti m_stokKarti;
    BllCariKart m_cariKart;
    BllYaziciTasarimi m_yaziciTasarimi;
    BllMiktarBirimDetay m_miktarBirimDetay;
    BllTahsilatOdeme m_tahsilatOdeme;
    BllBanka m_banka;
    BllDovizCins m_dovizCins;
    BllSayfa m_sayfa;
    BllFirma m_firma;
    BllDepo m_depo;
    BllSlsman m_slsman;
    BllSabit m_sabit;
    BllSiparisBaslik m_siparisBaslik;
    BllSistemAyarlari m_sistemAyarlari;
    BllViewStokKarti m_viewStokKarti;
    BllViewTahsilat m_viewTahsilat;
    BllDinamikSayfa m_dinamikSayfa;
    BllSevkAdresleri m_sevkAdresleri;
    BllViewSiparisBaslik m_viewSiparisBaslik;
    BllKullanici m_kullanici;
    KwDialogs m_dialogs;
    KavSqlite m_sqlite;
    BllAyarlar m_ayarlar;
    BllViewStokKartiHs m_viewStokKartiHs;
    BllBildirim m_bildirim;
    BllKategori m_kategori;
    BllClientGeoPos m_clientGeoPos;
    BllTupKimlikKarti m_tupKimlikKarti;
    BllSbtTupHareket m_sbtTupHareket;
    BllTupGazKullanim m_tupGazKullanim;
    BllViewSiparisDetay m_viewSiparisDetay;
    BllLog m_log;
    BllResim m_resim;
    BllSozlesmeDetay m_sozlesmeDetay;
    KavLocalStorage m_localStorage;
    // The progress keys of the modules that failed in the last pull.
    QStringList m_alinamayanlar;

    // The rows of the part of a state check being written; read from the table when null.
    QHash<QString, QVariantMap> *m_onbellek = nullptr;
    // Held-back orders of the running state check: never returned to the queue by it.
    QSet<QString> m_bekletilen;
    // Cleared by the destructor so that detached steps can tell the object is gone.
    std::shared_ptr<bool> m_canli = std::make_shared<bool>(true);
};
