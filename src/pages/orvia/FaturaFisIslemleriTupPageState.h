#pragma once

#include "BllBelgeNumarasi.h"
#include "BllCariRiskLimiti.h"
#include "BllKampanya.h"
#include "BllSabit.h"
#include "BllSozlesmeDetay.h"
#include "BllTupKimlikKarti.h"
#include "FaturaFisIslemleriTupBack.h"
#include "KwDialogs.h"
#include "LINE_DETAILS.h"
#include "M_CLCARD.h"
#include "MalTeslimFisiEkBilgiler.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class OrtakNative;

// The cylinder document being entered: a customer dispatch (MU) or a cylinder warehouse
// transfer (DT). The scans, the refused cards, the header values and the save; no widget
// code. The page listens to degisti() and draws from the fields.
class FaturaFisIslemleriTupPageState : public QObject
{
    Q_OBJECT
public:
    FaturaFisIslemleriTupPageState(M_CLCARD cari, QString modul, bool vadeDurumu, QObject *parent = nullptr);
    ~FaturaFisIslemleriTupPageState() override;

    // The page the dialogs and pickers open over.
    QPointer<QWidget> baglam;

    M_CLCARD cari;
    const QString modul;
    // false: the customer is overdue and nothing may leave for it
    const bool vadeDurumu;

    QString aramaMetni;
    int odakIstegi = 0;
    QVariantMap depoSecimi; // {KAYNAK, HEDEF}, -1 none chosen
    M_SABIT_MODEL sabitler;
    QList<QVariantMap> eklenemeyenler; // refused cards with EKLENEME_NEDEN_ID
    LINE_DETAILS detaylar;
    QList<QVariantMap> satirGruplari; // {SPECODE2, DETAYLAR}, the newest cylinder first
    // Bumped at each change of satirGruplari; when a scan only put its cylinder in front,
    // tekEklenenSurum is the version before it (else -1): the page adds that one row.
    qint64 grupSurumu = 0;
    qint64 tekEklenenSurum = -1;
    QVariantMap secilenDoviz;
    QVariantList dovizListesi;
    std::optional<QVariantMap> sevkHesapCarisi;
    QList<QVariantMap> depoListesi;
    QList<QVariantMap> hareketler;
    QList<QVariantMap> hareketOnSecimi;
    std::optional<QVariantMap> secilenHareket;
    bool kampanyaBayragi = false;
    bool kayitBayragi = true;
    bool degisimModu = false;
    QVariantMap secenekler { { QStringLiteral("IADE"), false }, { QStringLiteral("PESIN"), false },
        { QStringLiteral("KAGIT_FATURA"), true } };
    QVariantMap faturaTuru;
    QVariantMap baslikBilgileri;

    qint64 getSiparisId() const;
    FaturaFisIslemleriTupBack &back() { return *m_back; }

    // Opening: the form, the lines, the fixed values, the currencies, DT's warehouses.
    QCoro::Task<void> initState();
    void depolariGetir();
    QCoro::Task<void> sabitleriGetir();
    void dovizGetir();
    // What a warehouse picker on number nr may offer.
    QList<QVariantMap> getDepolar(qint64 nr) const;
    void depoSec(const char *taraf, qint64 nr);
    void dovizSec(const QVariant &dovizTipi);
    // A pre-selection button: an ID above 0 fixes the stage of every next scan.
    void hareketSec(const QVariantMap &hareket);

    // ---- scanning and lines
    // Scans run one after another in the order they came; each waits for the earlier ones.
    QCoro::Task<void> tupStokAra(QString barkod = QString());
    QCoro::Task<void> barkod();
    void degisimTupuAktif();
    QCoro::Task<void> detayEkle(QVariantMap kart);
    void eklenemeyenTupListesineKayitEkle(QVariantMap kart, qint64 neden);
    // The bottom bar's callback: the cards added anyway leave the refused list.
    QCoro::Task<void> eklenemeyenlerdenCikar(QList<QVariantMap> kartlar);
    QCoro::Task<void> detayListele();
    QCoro::Task<void> detayClick(QVariantMap satir, QString specode);
    QCoro::Task<void> onSlidableActionTap(QVariantMap grup, QString aksiyon);
    QCoro::Task<void> tupKalemleriAc(int mod);
    // The scan text's parts at the device's separator.
    static QStringList parcala(const QString &metin);
    // The shared search options of the cylinder screens (built in until the home sets them).
    static QVariantMap aramaSecenekleri();

    // ---- save
    // The header bar's button: MU fetches a number, may run campaigns and opens the drawer.
    QCoro::Task<void> kaydetButonu();
    // The drawer's "onayla" and DT's save.
    QCoro::Task<void> kaydet();
    QCoro::Task<bool> onayKontrol();
    // true when the risk check refuses.
    QCoro::Task<bool> riskKontrol();
    QCoro::Task<bool> boslukKontrol();
    QCoro::Task<bool> depoSecimKontrol();
    // Fills FIS_NO unless the user typed one after the press.
    QCoro::Task<void> fisNumarasiGetir();
    void fisNoYaz(const QString &metin);
    void irsaliyeTuruDegistir();
    QCoro::Task<void> kampanyaUygula(bool soruSor = true);
    QCoro::Task<void> gecmisTransferler();
    // The optional header fields the company chose (3 shipping, 4 currency, 5-8 fixed values).
    static QList<qint64> secilenParametreler();
    QCoro::Task<void> sevkAdresiSec();
    QCoro::Task<void> musteriSecModal();
    // A fixed value chosen in the drawer goes on the customer card the save carries.
    void sabitSec(const QString &alan, const QVariant &deger);

    // Where a goods delivery slip goes; the print repository unless a test looks on.
    std::function<QCoro::Task<void>(MalTeslimFisiEkBilgiler, QList<M_ORDER_LINE>)> mtmYazdirici;
    // The header drawer; the page installs it.
    std::function<QCoro::Task<void>()> cekmeceAcici;

Q_SIGNALS:
    void degisti();
    // A saved MU document: the drawer and the screen close.
    void kapat();

private:
    QCoro::Task<void> taramaIsle(QString metin);
    QCoro::Task<void> urunAra(QString metin);
    // After an admitted scan: its cylinder's lines alone, or all of them again when anything
    // else was written since they were read.
    QCoro::Task<void> eklenenTupuListele(QString seri, qint64 oncekiYazim);
    void yenile();

    std::unique_ptr<FaturaFisIslemleriTupBack> m_back;
    BllTupKimlikKarti m_tkk;
    BllTupKimlikKarti m_tkkArama;
    FaturaFisIslemleriBack m_belge;
    BllBelgeNumarasi m_belgeNumarasi;
    BllCariRiskLimiti m_risk;
    BllSozlesmeDetay m_sozlesme;
    BllKampanya m_kampanya;
    BllSabit m_sabit;
    KwDialogs m_dialogs;
    qint64 m_taramaSirasi = 0;
    qint64 m_islenenTarama = 0;
    qint64 m_fisNoYazimi = 0;
    std::unique_ptr<OrtakNative> m_native;
    FaturaFisIslemleriTupBack::Okuma m_okuma;
};
