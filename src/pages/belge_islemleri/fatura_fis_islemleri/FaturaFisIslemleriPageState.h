#pragma once

#include "AramaMetni.h"
#include "BllBelgeNumarasi.h"
#include "BllCariRiskLimiti.h"
#include "BllKampanya.h"
#include "BllSabit.h"
#include "BllSevkAdresleri.h"
#include "BllSiparisDetay.h"
#include "BllViewStokKarti.h"
#include "BllYazici.h"
#include "FaturaFisIslemleriBack.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"
#include "KwKaydetEylemi.h"
#include "LINE_DETAILS.h"
#include "M_CLCARD.h"
#include "M_ITEM_PRICE_LIST.h"
#include "M_SERILOT_BELGE.h"
#include "Yetki.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>

// The named options of a line add from the entry screen.
struct SatirEkleSecenekleri
{
    QString aciklama;
    std::optional<M_ITEM_PRICE_LIST> fiyatObje;
    double iskonto1 = 0;
    double iskonto2 = 0;
    double iskonto3 = 0;
    double iskonto4 = 0;
    double iskonto5 = 0;
    double iskonto6 = 0;
    double miktar = 1;
    // false: the quantity is already in base units (a stored line coming back), so the
    // item's pack size is not applied again
    bool paketCarpani = true;
    bool secilenIade = false;
    std::optional<M_SERILOT_BELGE> seriLot;
    qint64 siteID = 0;
    std::optional<QVariantMap> varyant;
    // a stored line's own special code; none: the item's
    std::optional<QString> specode;
};

// Everything the document entry screen knows about the document being entered; no widget
// code. The page listens to degisti() and draws from the fields.
class FaturaFisIslemleriPageState : public QObject
{
    Q_OBJECT
public:
    FaturaFisIslemleriPageState(M_CLCARD cariKarti, qint64 belgeTipi, std::optional<qint64> fisID,
        std::optional<qint64> islemYonu, std::optional<qint64> erpReferansi, QObject *parent = nullptr);

    // The page the dialogs and pickers open over.
    QPointer<QWidget> baglam;

    // The page's five values, fixed for its life.
    M_CLCARD cariKarti;
    const qint64 belgeTipi;
    const std::optional<qint64> fisID;
    const std::optional<qint64> islemYonu;
    const std::optional<qint64> erpReferansi;

    int kalemSayisi = 0;
    qint64 siparisID = -1;
    qint64 projeKodu = 0;
    double toplamAgirlik = 0;
    QVariantMap belgeYetki;
    std::optional<QVariantMap> sevkHesapCarisi;
    bool aramaDevamEdiyor = false;
    QVariantMap secilenDoviz;
    qint64 seciliDepo = -1;
    QDateTime teslimTarihi = QDateTime::currentDateTime();
    QDateTime belgeTarihi = QDateTime::currentDateTime();
    QString aramaMetni;
    QVariantList dovizListesi;
    LINE_DETAILS satirlar;
    M_SABIT_MODEL sabitler;
    QList<QVariantMap> depoListesi;
    QVariantList projeKodlari;
    bool duzenlemeModu = false;
    int kdvDahilGorunum = 0;
    QVariantMap belgeSecenekleri;
    QVariantMap rezerveBilgisi;
    QVariantMap onayBilgisi;
    QVariantMap faturaTuru;
    QVariantMap aramaParametreleri;
    QVariantMap baslikBilgileri;
    qint64 seriLotDepoKullan = 1;
    QVariantList suruculer;
    // The user's writes of the document, one at a time: the save of a new or a stored
    // document and the deletion of lines. While one runs, a second press does nothing.
    KwKaydetEylemi *const kayitEylemi = new KwKaydetEylemi(this);
    bool kaydediliyor() const { return kayitEylemi->mesgul(); }

    // Opening: every loader once; the lines are listed.
    QCoro::Task<void> initState();
    void dispose();

    QString titleGetir() const;
    qint64 trCodeGetir() const;
    bool iade() const;
    // A right of the stored rights document equal to 1.
    static bool yetkiVar(const char *grup, const char *anahtar);

    QCoro::Task<void> fisBaslikBilgileriGetir();
    void kayitliParametreleriGetir();
    void sevkAdresAyarla();
    void dovizListesiMetod();
    QCoro::Task<void> sabitleriGetir();
    QCoro::Task<void> projeKodlariGetir();

    void faturaTuruDegistir();
    QCoro::Task<void> fisNumarasiGetir();

    // Lines and totals: ordered newest first with each gift line after its item's line.
    QCoro::Task<void> detayListele(bool setStateEktin = true);
    static QList<M_ORDER_LINE> satirlariSirala(QList<M_ORDER_LINE> satirlar);
    void agirlikToplamiMetod();
    // The weight as a decimal number: 0 reads 0.0.
    static QString agirlikMetni(double agirlik);
    QList<StokAgirlik> stokAgirliklari() const;
    QCoro::Task<void> miktarArttirAzalt(bool arti, M_ORDER_LINE satir);
    // A quantity typed in edit mode: taken only when above 0.
    void miktarYazildi(int satir, double miktar);
    QCoro::Task<void> duzenlemeModuDegistir();
    QCoro::Task<void> setKDvDahilGorunum();
    QCoro::Task<void> barkodOkut();
    QCoro::Task<void> urunDetay(qint64 stokId);
    QCoro::Task<void> fiyatlariAc(M_ORDER_LINE satir);
    QCoro::Task<void> agirliklariAc();
    QCoro::Task<void> satirDetayAc(M_ORDER_LINE satir);
    QCoro::Task<void> siparisGuncelle();
    // The profit rates of the quotation print, held only in the screen's lines.
    void karOraniHepsine(double oran);
    void karOraniYaz(int satir, double oran);
    QCoro::Task<void> kaydet();

    // Saving a new document: the checks, the save, the print question and what follows.
    QCoro::Task<void> siparisOnayla();
    QCoro::Task<void> belgeyiKaydet();
    QCoro::Task<bool> onayKontrol();
    QCoro::Task<bool> riskKontrol();
    bool boslukKontrol();
    bool parametreKontrol();
    QCoro::Task<bool> rezerveKontrol();
    bool iskontoKontrol();
    QCoro::Task<bool> teslimTarihiKontrol();
    bool fisNumarasiKontrol();
    // After a save: the collection entry of a cash document, else the page closes.
    void tahsilat(double tutar, qint64 fisID);
    // Where a print goes; the page's own printer unless a test looks on.
    std::function<void(qint64 belgeId, YazdirSecenekleri s)> yazdirici;
    // The balance as written in the customer's record (DEBIT - CREDIT).
    static double bakiye(const M_CLCARD &cari);

    // The pages another screen fills in; opened by class name.
    QCoro::Task<void> topluDuzenleModal();
    QCoro::Task<void> genelIskontoModal();
    QCoro::Task<void> genelIndirimUygula(QVariantMap degerler);
    QCoro::Task<void> sonIslemler();
    QCoro::Task<void> baslikCekmecesiAc();

    // The header drawer's actions.
    // The company's list of parameter codes that chooses the drawer's sections.
    static QList<qint64> secilenParametreler();
    QCoro::Task<void> musteriSecModal();
    QCoro::Task<void> showDriverListPage();
    QCoro::Task<void> sevkAdresiSec();
    QCoro::Task<void> ozelKodSec();
    void dovizSec(const QVariant &dovizTipi);
    // The payment plans the user may give: narrowed in sabitler to YETKILI_ODEME_PLANLARI.
    void odemePlanlariniDaralt();
    // A new plan is set at once; the lines are re-priced when the user agrees.
    QCoro::Task<void> odemePlaniDegistir(QVariant plan);
    // Printing the unsaved document from the drawer.
    void kaydetmedenYazdir();
    // The quotation print, for the user or, with the profit rates, for the customer.
    QCoro::Task<void> teklifYazdir();
    // The profit-rate view the page shows before a print for the customer.
    std::function<QWidget *()> karOraniSayfasi;

    // Item search.
    static AramaMetni aramaMetniCoz(const QString &metin, const QVariantMap &aramaParametreleri);
    QCoro::Task<void> stokAra(QString metin);
    QCoro::Task<void> siparisDetayEkle(QVariantMap urun, SatirEkleSecenekleri s = {});
    QCoro::Task<void> siparisDetayGuncelle(QVariantMap satir, bool setStateEktin = true);
    QCoro::Task<void> detaySil(qint64 pkId, bool soruSor = true, bool tumunuSil = false);
    // The user's deletes: one line, or every line after the question.
    QCoro::Task<void> satirSil(qint64 pkId);
    QCoro::Task<void> tumSatirlariSil();

    // Returns. Only a user-defined user (AUTH_ID 3) needs the right of the direction.
    bool iadeYetkiKontrol() const;
    // The return box: flips the flag; the number series follows the transaction code.
    QCoro::Task<void> iadeIsaretle();
    // The source document's lines become the return's lines.
    QCoro::Task<void> iadeSec();
    // "Seç": the choice, then the number again whatever came of it.
    QCoro::Task<void> iadeSecVeNumaraGetir();
    // The discounts 1 to 6 of a source line: its discount list's first six rates, those
    // read before a fault kept.
    static QList<double> iadeIskontolari(const QVariant &indirimSatirlari);

    // Campaigns. Runs never overlap: a second one waits for the first.
    QCoro::Task<void> kampanyaUygula(bool soruSor = true);
    bool kampanyaCalisiyor() const { return m_kampanyaCalisiyor; }

    // For the page and the tests: the last search field focus request.
    int odakIstegi = 0;

Q_SIGNALS:
    void degisti();
    void kapat(const QVariant &sonuc);
    void kampanyaBitti();

private:
    void yenile();
    QCoro::Task<void> kampanyaCalistir(bool soruSor);
    QCoro::Task<void> iadeSatiriAl(QVariantMap kaynak);
    QCoro::Task<void> seriVaryantAra(QString metin, std::optional<double> miktar);
    qint64 ptype() const;

    Ortak m_ortak;
    FaturaFisIslemleriBack m_back;
    BllKampanya m_kampanya;
    KwDialogs m_dialogs;
    BllBelgeNumarasi m_belgeNumarasi;
    BllSabit m_sabit;
    KavHttp m_http;
    KavLocalStorage m_localStorage;
    BllViewStokKarti m_viewStokKarti;
    Yetki m_yetki;
    BllSevkAdresleri m_sevkAdresleri;
    BllSiparisDetay m_siparisDetay;
    BllCariRiskLimiti m_riskLimiti;
    bool m_kampanyaCalisiyor = false;
    QHash<QPair<qint64, qint64>, std::optional<double>> m_birimAgirliklari;
};
