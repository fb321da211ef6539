#pragma once

#include "BllAraSatis.h"
#include "BllBelgeNumarasi.h"
#include "BllCariKart.h"
#include "BllCariRiskLimiti.h"
#include "BllKampanya.h"
#include "BllKullanici.h"
#include "BllSabit.h"
#include "BllSlsman.h"
#include "BllStokFiyat.h"
#include "BllTahsilatOdeme.h"
#include "BllViewStokKarti.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "KavEnumlar.h"
#include "KavLocalStorage.h"
#include "KavWebSocket.h"
#include "KwDialogs.h"
#include "KwKaydetEylemi.h"
#include "LINE_DETAILS.h"
#include "M_BANK_ACC.h"
#include "M_CLCARD.h"
#include "M_ITEM_PRICE_LIST.h"
#include "M_SERILOT_BELGE.h"
#include "OdemeListesi.h"
#include "Ortak.h"
#include "OrtakNative.h"
#include "PerakendeBack.h"
#include "PerakendeSatirlari.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <qcoro/qcorotask.h>

// The named options of a retail line add.
struct PerakendeSatirSecenekleri
{
    QString aciklama;
    double iskonto1 = 0;
    double iskonto2 = 0;
    double iskonto3 = 0;
    double iskonto4 = 0;
    double iskonto5 = 0;
    double iskonto6 = 0;
    std::optional<M_ITEM_PRICE_LIST> kFiyatObje;
    bool secilenIade = false;
    qint64 siteID = 0;
};

// The retail sale screen's state: the sale on screen (its parked-sale record and lines),
// the customer, the salesman, the invoice type, the return mode, the tiles and the scale.
// No widget code; the page draws from the fields when degisti() is sent.
class PerakendePageState : public QObject
{
    Q_OBJECT
public:
    explicit PerakendePageState(QObject *parent = nullptr);
    ~PerakendePageState() override;

    // The page the dialogs and pickers open over.
    QPointer<QWidget> baglam;
    // The width of the laid-out product area; none before it is laid out.
    std::function<std::optional<double>()> urunAlaniGenisligi;

    QString aramaMetni;
    LINE_DETAILS satisDetaylari;
    QList<QVariantMap> urunListesi;
    // The two may be one card: then an invoice-type change of the default card reaches both.
    std::shared_ptr<M_CLCARD> secilenCari;
    std::shared_ptr<M_CLCARD> onTanimliCari;
    QList<QVariantMap> araSatisListesi;
    QVariantMap aktifAraSatis;
    QVariantMap satisElemani;
    QVariantMap odemePlani;
    QVariantMap faturaTuru;
    bool kagitFatura = true;
    bool iadeModu = false;
    QList<M_BANK_ACC> bankaHesapListesi;
    M_SABIT_MODEL sabitler;
    QVariantList dovizKurlari;
    double urunKutusuGenislik = 130;
    QVariantMap secilenKategori;
    QVariantMap aramaParametreleri;
    qint64 seriLotOnTanimliDepo = 1;
    bool teraziAktif = false;
    QVariantMap teraziOkumasi;
    double teraziAgirligi = 0;
    double sonFisTutari = 0;
    // Keys are ignored until start-up has set this false.
    bool isModalOpen = true;
    bool islemHazir = true;
    bool kayitYapilabilir = true;
    bool beklemeGoster = false;
    bool sesCaliniyor = false;
    std::function<void()> detayListesiYenile = [] { };
    QTimer focusTimer;
    // The commands (each of which may write the sale or its lines), the account transfer,
    // the return and the return button run on it: while one runs, a second press, key,
    // scan or tile does nothing. The page binds its buttons, fields and tiles to it.
    KwKaydetEylemi kayitEylemi { this };

    // Opening: the display link, an old register link closed, then init (not waited for).
    void initState();
    QCoro::Task<void> init();
    void dispose();
    QCoro::Task<void> teraziIslemleri();
    void teraziMesaji(const QString &mesaj);
    // {weight, second part} of a scale message; none without "|||".
    static std::optional<std::pair<double, QString>> teraziMesajiCoz(const QString &mesaj);
    void focusControll(TimerBaslatKapat islem);

    bool cariSecili() const;
    QString baslik() const;
    QString altBaslik() const;
    // The chosen plan's own name; without a plan, the command's text in the user's language.
    QString odemePlaniAdi() const;
    // Tiles per row for the product area's width, each tile as wide as the row allows.
    static double kutuGenisligi(double alanGenisligi);
    // The rate strip's currencies: the active foreign ones with a rate of their own.
    static QVariantList kurSeridi(const QVariantList &dovizler);
    // The symbol of a currency type for an amount shown; a blank when it has none.
    static QString dovizSimgesi(qint64 dovizTuru);
    // That of the transaction currency ISLEM_DOVIZ_TURU: the totals and the parked sales.
    static QString islemDovizSimgesi();
    // That of a unit row's price currency PRICE_CURRTYP: the product tiles.
    static QString fiyatDovizSimgesi(const QVariantMap &birimSatiri);
    static double fiyatHesapla(const QVariantMap &satir);
    // The row a tile shows first: the main unit, else the first.
    static QVariantMap anaSatir(const QVariantMap &grup);

    // Keys F1 to F11 and Delete, under the listener's guards; false when not handled.
    bool tusKabul(int tus) const;
    QCoro::Task<void> tusBasildi(int tus);
    // A key's or a button's command, on the save action.
    QCoro::Task<void> komutCalistir(int tus);
    QCoro::Task<void> krediKarti();

    // Line entry.
    QCoro::Task<void> stokListesiMetod(bool hizliSatis, bool tekSonuc, QString metin,
        std::optional<QList<qint64>> urunIdList = std::nullopt);
    QCoro::Task<void> siparisDetayEkle(QVariantMap urun, std::optional<double> miktar,
        std::optional<M_SERILOT_BELGE> seriLot, std::optional<QVariantMap> varyant, bool aramaTemizle,
        PerakendeSatirSecenekleri s = {});
    QCoro::Task<void> detayListele(bool cariSifirla);
    // The parked sale's copy of the lines listed: each line as its record writes itself.
    static QString satirlarJson(const LINE_DETAILS &l);
    QCoro::Task<void> detaySil(qint64 pkId);
    QCoro::Task<void> detaylariSil(bool soruSorma = false);
    QCoro::Task<void> kalemDetayModal(M_ORDER_LINE satir);
    QCoro::Task<void> miktarArttirAzalt(QString islem);
    QCoro::Task<void> kampanyaUygula();
    QString urunMiktarBilgiGetir() const;
    // A line row's amounts: quantity, unit, unit price and amount before discounts, the
    // price in its currency, and the discounts with the amount after them on a second line.
    static QString satirTutarMetni(const M_ORDER_LINE &satir);
    QCoro::Task<void> urunDetay(qint64 stokId);
    QCoro::Task<void> hizliStokYonetimModal();
    QCoro::Task<void> fiyatlarModal(M_ORDER_LINE satir);
    // The search field's text changed: "+" or "-" alone changes the newest line.
    void aramaDegisti(const QString &metin);
    QCoro::Task<void> kategoriSec(QVariantMap kategori, std::optional<QList<qint64>> urunler);
    // A tile tapped: one unit adds it, several turn the tile to its unit choice.
    QCoro::Task<void> urunKutusuSecildi(int sira);
    QCoro::Task<void> birimSecildi(int sira, int birim);
    void birimSecimIptal(int sira);
    bool aramaTemizlensin() const;

    // Quick-sale list.
    QCoro::Task<void> tempStokListeOlustur();
    QCoro::Task<void> tempStokListesiMetod();

    // Parked sales, returns and past slips.
    QCoro::Task<void> araSatisListesiAyarla(bool cariSifirla, bool ilkiniAl);
    // A new empty parked sale, a return or a sale; the screen takes its mode.
    void yeniAraSatis(bool iade);
    // Marks the sale on screen a return or a sale, stored with it.
    void aktifAraSatisIadeYaz(bool iade);
    // A new empty parked sale for a return, with the customer on screen.
    void iadeSatisiAc();
    QCoro::Task<void> araSatis();
    QCoro::Task<void> araSatisSec(QVariantMap satir);
    static QList<QVariantMap> araSatisDetaylarAyarla(const QVariantMap &satir);
    QCoro::Task<void> iadeSec();
    QCoro::Task<void> gecmisFislerModal();
    // The return button: off at once, on after the question.
    QCoro::Task<void> iadeDugmesi();

    // Customer and invoice type.
    QCoro::Task<void> cariSecModal();
    QCoro::Task<void> cariTemizle();
    QCoro::Task<void> cariTemizleSor();
    QCoro::Task<void> faturaTuruDegistir(bool degistir, bool load = false);
    QCoro::Task<void> cariHesabaAktar();
    QCoro::Task<void> tahsilatAl();
    QCoro::Task<void> musteriRaporlari();

    // App bar and line card.
    QCoro::Task<void> gunSonuYap();
    QCoro::Task<void> slvDegistir();
    bool slvGoster() const;
    void yazdirmaTuruSec(qint64 id);
    static qint64 yazdirmaTuru();
    void egitimVideolari();

    // The pauses of the save (500 ms before it, 600 ms after the register's answer, 2 s
    // before the writing); tests shorten them.
    std::function<QCoro::Task<void>(int ms)> duraklat;
    // How long the register is given to answer; after it the answer counts as missing.
    int yazarkasaSuresiMs = 120000;

    // The save: checks, confirmation, print request, then the direct or the register road.
    QCoro::Task<void> kaydet(
        std::optional<M_BANK_ACC> bankaHesabi, int tur, std::optional<QList<OdemeListesi>> odemeListesi);
    // The writing step: header, collections and the parked sale's removal as one unit; false
    // when refused, not to be saved or failed, with the lines left as they were.
    QCoro::Task<bool> kayitIslemi(std::optional<QString> cevap, int tur, QList<OdemeListesi> odemeListesi,
        QVariantMap parametreler, std::optional<QVariantMap> torbaCari);
    QCoro::Task<bool> boslukKontrol(int tur);
    QCoro::Task<bool> riskKontrol();
    // "ZNo-FNo" of the register's answer; none when it does not read so.
    static std::optional<QString> yazarkasaBelgeNo(const QString &cevap);
    QCoro::Task<void> bankaHesaplariModal();
    QCoro::Task<void> detayliOdemeModal();
    QCoro::Task<void> odemeplanModal();
    QCoro::Task<void> maliyet();
    QCoro::Task<void> yazdirmaKisayol();
    void yazarkasaIptalIslemleri(int tur);
    void musteriEkraniSend();
    QCoro::Task<void> gunSonuRaporu();

Q_SIGNALS:
    void degisti();
    void kapat(const QVariant &sonuc);
    void teraziDegisti(double agirlik);
    // true: the search field should take the focus, false: give it up.
    void odakIste(bool al);
    // A save was started: the bank account (a map or none) and the save kind.
    void kaydetIstendi(const QVariant &bankaHesabi, int tur);

private:
    void yenile();
    QCoro::Task<void> bekle(int ms);
    // Modes 2 and 6 outside a return wait on the fiscal register.
    bool yazarkasaYolu() const;
    // Tells the cashier that no link to the register can be opened.
    QCoro::Task<void> yazarkasaYok();
    // The register's first message on its link; none on a link error, a close or the time limit.
    QCoro::Task<std::optional<QString>> yazarkasaCevabi();
    // Started at once; it ends when the printer is done with the sale.
    QCoro::Task<void> yazdirmaIstegi(const QVariantMap &fis, bool kaydedilmemis, const QList<OdemeListesi> &odemeler);
    QCoro::Task<void> komutIsle(int tus);
    QCoro::Task<void> cariHesabaAktarIsi();
    QCoro::Task<void> iadeSecIsi();
    QCoro::Task<void> iadeDugmesiIsi();
    QCoro::Task<void> seriVaryantAra(QString metin, std::optional<double> miktar);
    QCoro::Task<void> iadeSatiriAl(QVariantMap kaynak);
    QCoro::Task<void> satisElemaniSec();
    void kapan();
    qint64 aktifAraSatisId() const;
    qint64 varsayilanCariRef() const;
    void araSatisOku();
    // The parked sales are the signed-in user's own: several users on one till neither see,
    // resume nor clear each other's unfinished sales.
    QVariant araSatisSahibi() const;
    QList<QVariantMap> kendiAraSatislari() const;
    // After a scan's add: its lines taken into the last listing when nothing else wrote the
    // lines since, else the whole listing read again.
    QCoro::Task<void> eklenenSatiriListele(qint64 stokRef, qint64 oncekiYazim);
    // The listing shown: the parked sale's copy written, the lines sorted, the screen told.
    // With kopyaSonra (a scan's own lines) the copy waits: see kopyayiYaz.
    QCoro::Task<void> listelemeyiGoster(LINE_DETAILS l, QList<std::optional<qint64>> tarihler, QString json,
        bool cariSifirla, bool kopyaSonra = false);
    // Writes the parked sale's copy a scan left waiting: before the list of parked sales is
    // read, another sale is listed, and when the screen goes.
    void kopyayiYaz();
    // At start: the copy a stopped program left waiting, written from the sale's lines.
    QCoro::Task<void> kopyaKurtar();

    PerakendeBack m_perakendeBack;
    FaturaFisIslemleriBack m_back;
    // The scan's add outlives the screen while it waits (a picker, the service): the add
    // holds it, never the screen's own members.
    std::shared_ptr<FaturaFisIslemleriBack> m_ekleyen = std::make_shared<FaturaFisIslemleriBack>();
    BllTahsilatOdeme m_tahsilatOdeme;
    Ortak m_ortak;
    BllAraSatis m_araSatis;
    BllViewStokKarti m_viewStokKarti;
    KwDialogs m_dialogs;
    BllCariKart m_cariKart;
    OrtakNative m_ortakNative;
    BllSabit m_sabit;
    BllStokFiyat m_stokFiyat;
    BllSlsman m_slsman;
    KavLocalStorage m_localStorage;
    KavWebSocket m_webSocket;
    BllKampanya m_kampanya;
    BllKullanici m_kullanici;
    BllStokKartiHs m_stokKartiHs;
    BllBelgeNumarasi m_belgeNumarasi;
    BllCariRiskLimiti m_riskLimiti;
    PerakendeSatirlari m_satirlar;
    struct BekleyenKopya
    {
        qint64 araSatis = -1;
        QString json;
        double toplam = 0;
    };
    std::optional<BekleyenKopya> m_bekleyenKopya;
    bool m_kapandi = false;
};
