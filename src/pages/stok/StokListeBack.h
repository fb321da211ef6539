#pragma once

#include "BllResim.h"
#include "BllStokKarti.h"
#include "BllViewStokKarti.h"
#include "KavLocalStorage.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

// What an opener gives the product list, fixed while it is open.
struct StokListeArgumanlari
{
    bool cokluUrunSecimi = false;
    std::optional<bool> onlineArama; // none: the device setting decides
    int sayfaModu = 0;               // 1 picker, anything else browse
    int belgeTipi = -1;
    QList<QVariantMap> bulunanUrunler;
    QString aramaMetni; // the text that found them, shown in the search box
    std::optional<QVariantMap> cariKart;
    std::optional<QVariantMap> baslangicFiltresi;
    QList<qint64> haricUrunRefleri;
    bool tumunuSecGoster = false;

    // From the registry's argument map, keyed by the names above; missing keys keep the
    // defaults.
    static StokListeArgumanlari haritadan(const QVariantMap &a);
};

// The rules of the product list without its widgets: the filter's conditions, the local
// and online search, the sort, picking and the select-all. The page draws what it holds.
class StokListeBack : public QObject
{
    Q_OBJECT
public:
    explicit StokListeBack(StokListeArgumanlari argumanlar = {}, QObject *parent = nullptr);

    // The extra conditions of a local search: " AND ..." with one placeholder per value.
    struct Kosul
    {
        QString metin;
        QVariantList degerler;
    };
    static Kosul kosullar(const QVariantMap &filtre, const QList<qint64> &haric,
                          const std::optional<QList<qint64>> &urunIDList);
    static QVariantMap baslangicFiltre();

    // The entries of the sort dialog: ID and NAME (the label already translated).
    static QVariantList siralamaGirdileri();
    // Sorts in place by the choice; 0 or below keeps the order.
    static void sirala(QList<QVariantMap> &urunler, qint64 secim);

    // The dialogs and the sale window open over this widget.
    void setBaglam(QWidget *baglam) { m_baglam = baglam; }

    QCoro::Task<void> initState();
    // Only the answer of the newest search is applied; an older one that finishes later
    // is dropped.
    QCoro::Task<void> stokAra(std::optional<QList<qint64>> urunIDList = std::nullopt);
    void setSiralama(std::optional<qint64> value = std::nullopt);
    QCoro::Task<void> siralamaSec();
    void gorunumDegistir();
    QCoro::Task<void> urunGrupListesiMetod();

    QCoro::Task<void> secilenUrunEkle(QVariantMap birim, std::optional<double> miktar = std::nullopt);
    bool kontrol(double miktar, bool yeni);
    QCoro::Task<void> tumunuSecMetod(bool secili);
    // The quantity field of a one-unit product was submitted (Enter) or lost the focus.
    QCoro::Task<void> miktarGirildi(QVariantMap urun, double miktar, bool onaylandi);
    // Only a deposit card takes a negative quantity.
    static bool eksiMiktarAlir(const QVariantMap &urun);

    // The check button: the picked entries in the order of picking.
    void onayla();
    // The back button: true when the page may close (nothing picked, or the user agreed).
    QCoro::Task<bool> backControl();

    // The picked entries of a product (by CODE): the first one's quantity for the badge and
    // the field, none when nothing of it is picked.
    std::optional<double> secilenMiktar(const QString &kod) const;
    static int rozetDegeri(double miktar) { return int(miktar); }

    // The slide actions of a product row: side 1 the row's start, any other side its end.
    // Each is {color, icon (a Material icon name), label, buttonID}.
    QList<QVariantMap> slidableListAction(int taraf, const QVariantMap &urun) const;
    // Runs one action of a row, or of the add button with no product.
    QCoro::Task<void> stokActionClick(QString buttonID, std::optional<QVariantMap> urun);
    QCoro::Task<void> urunDetay(QVariantMap urun);
    // Searches with a scanned code, then clears the search text; a cancelled scan does
    // nothing.
    QCoro::Task<void> barkodOkut();
    // The add button of the browse mode.
    static bool ekleyebilir();

    ResimOgesi resimGetir(const QVariant &ref) const;
    static QColor renkGetir(int n);
    static QString dovizSimgeGetir(const QString &dovizTipi);

    const StokListeArgumanlari &argumanlar() const { return m_arg; }
    bool secici() const { return m_arg.sayfaModu == 1; }
    bool online() const { return m_online; }
    QVariantMap &stokFiltresi() { return m_filtre; }
    QVariantMap &aramaParametreleri() { return m_aramaParametreleri; }
    void aramaParametreleriniKaydet();
    QString aramaMetni;
    const QList<QVariantMap> &urunler() const { return m_urunler; }
    const QList<QVariantMap> &secilenUrunler() const { return m_secilen; }
    const QList<QVariantMap> &urunGruplari() const { return m_gruplar; }
    bool tumunuSecili() const { return m_tumunuSecili; }
    bool miktarOnaylandi() const { return m_miktarOnaylandi; }
    int gorunumTipi() const { return m_gorunum; }
    qint64 siralamaSecimi() const { return m_siralama; }
    const BllViewStokKarti &view() const { return m_view; }
    BllStokKarti &stokKarti() { return m_stokKarti; }

Q_SIGNALS:
    void degisti();
    void gruplarGeldi();
    // The search field shows this text.
    void aramaMetniDegisti(const QString &metin);
    // The page closes handing this back.
    void kapat(QVariant sonuc);

private:
    QCoro::Task<void> ekle(QVariantMap birim, std::optional<double> miktar);

    StokListeArgumanlari m_arg;
    QPointer<QWidget> m_baglam;
    BllResim m_resim;
    KavLocalStorage m_localStorage;
    BllViewStokKarti m_view;
    BllStokKarti m_stokKarti;

    bool m_online = false;
    QVariantMap m_filtre;
    QVariantMap m_aramaParametreleri;
    QList<QVariantMap> m_urunler;
    QList<QVariantMap> m_secilen;
    QList<QVariantMap> m_gruplar;
    QVariantMap m_sonSecilen;
    bool m_tumunuSecili = false;
    bool m_miktarOnaylandi = false;
    int m_gorunum = 1;
    qint64 m_siralama = -1;
    quint64 m_aramaNo = 0;
};
