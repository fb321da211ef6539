#pragma once

#include "BllViewStokKarti.h"
#include "KwDialogs.h"
#include "LINE_DETAILS.h"
#include "M_SERILOT_BELGE.h"
#include "OrtakNative.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// How one screen checks a product against its source document.
struct TaramaKurallari
{
    // The source line's item column (ITEMREF on demand lines).
    QString kaynakUrunAnahtari = QStringLiteral("STOCKREF");
    // What is still open on a source line; by default ordered less shipped.
    std::function<double(const QVariantMap &kaynak)> acikMiktar;
    // An item standing on several lines is matched to the one of the scan's line type.
    bool satirTuruyleEslestir = true;
    // Scanned lines count toward a check only with the same SITEID.
    bool ayniSiteId = true;
    // The refusal alert, and the faulty scale barcode alert, are waited for.
    bool uyariBeklenir = false;
    bool hataliBarkodBeklenir = false;
    // "Nothing found" also plays the error sound.
    bool bulunamadiSesi = true;
    QString bulunamadiBasligi = QStringLiteral("bilgi");
    // An accepted product plays the success sound.
    bool basariSesi = true;
    // The camera's search is waited for.
    bool kameraBeklenir = false;
    // The sale confirmation asks before every add (picked and tapped products too), not
    // only for the one product a search found.
    bool satisOnayiHerEklemede = false;
};

// Products taken by a typed, scanned or picked code and checked against the lines of a
// source document (an ERP order, stock slip or demand slip): a product is accepted only
// when it stands there and what has been taken stays within the line's open quantity.
// The adds of one screen run one at a time, each checked against the lines as listed after
// the one before it, so quick scans cannot pass together against the same quantity.
class KaynakliTarama : public QObject
{
    Q_OBJECT
public:
    // One accepted product on its way to the document.
    struct Ekleme
    {
        QVariantMap urun;
        double miktar = 1;
        QVariantMap kaynak;  // the matched source line
        bool specode5 = false;
        qint64 siteID = 0;
        std::optional<M_SERILOT_BELGE> seriLot;
        std::optional<QVariantMap> varyant;
    };

    explicit KaynakliTarama(TaramaKurallari kurallar = {}, QObject *parent = nullptr);

    TaramaKurallari kurallar;
    QPointer<QWidget> baglam;
    QList<QVariantMap> kaynakSatirlari;
    LINE_DETAILS taranan;
    QVariantMap aramaParametreleri;
    // Set by the empty-list button, cleared by every search when it ends.
    bool mesgul = false;

    // What the screen supplies.
    // The product search: rows as the search answers them.
    std::function<QCoro::Task<QList<QVariantMap>>(QString metin, qint64 stokID)> ara;
    // Serial/lot and variant codes; set only where the screen looks them up.
    std::function<QCoro::Task<std::optional<SeriVaryantSonucu>>(QString metin)> seriVaryantAra;
    // The sale confirmation of a product: {ekle, miktar}, nothing when closed.
    std::function<QCoro::Task<std::optional<QVariantMap>>(QVariantMap urun, double miktar)> satisOnayi;
    // The picker over several found products: the chosen rows.
    std::function<QCoro::Task<QList<QVariantMap>>(QList<QVariantMap> bulunan)> urunSec;
    // Stores the accepted line: 1 when written.
    std::function<QCoro::Task<int>(Ekleme e)> kaydet;
    // Reads the scanned lines again into taranan.
    std::function<QCoro::Task<void>()> listele;
    // The search field's text, and what follows a search (field emptied, focus back).
    std::function<QString()> alanMetni;
    std::function<void()> aramaBitti;

    // The screen's own line write and listing, called only while the screen lives.
    template <class Ekran>
    void ekranaBagla(QPointer<Ekran> ben, QCoro::Task<int> (Ekran::*yaz)(Ekleme), QCoro::Task<void> (Ekran::*oku)())
    {
        kaydet = [ben, yaz](Ekleme e) -> QCoro::Task<int> {
            if (!ben)
                co_return 0;
            co_return co_await (ben.data()->*yaz)(std::move(e));
        };
        listele = [ben, oku]() -> QCoro::Task<void> {
            if (ben)
                co_await (ben.data()->*oku)();
        };
    }
    // The rows a picker handed back; none when it was closed.
    static QList<QVariantMap> secilenSatirlar(const QVariant &sonuc)
    {
        QList<QVariantMap> l;
        if (sonuc.typeId() == QMetaType::QVariantList)
            for (const QVariant &v : sonuc.toList())
                l << v.toMap();
        return l;
    }

    // Scans wait until the screen has loaded what a check reads.
    void hazirla();
    bool hazir() const { return m_hazir; }

    QCoro::Task<void> stokAra(std::optional<QString> aranan = std::nullopt, qint64 siteID = 0,
        bool specode5 = false, qint64 stokID = -1);
    // {STATUS, SISTEM_SIPARISI}; shows its own refusal. kontrol false: the quantity alone.
    QCoro::Task<QVariantMap> detayEkleKontrol(QVariantMap urun, bool kontrol = true, qint64 siteID = 0);
    // Queued behind the adds before it; returns at once.
    void detayEkle(QVariantMap urun, bool specode5, qint64 siteID = 0,
        std::optional<M_SERILOT_BELGE> seriLot = std::nullopt, std::optional<QVariantMap> varyant = std::nullopt);
    QCoro::Task<void> detayEkleClick(QVariantMap kaynak);
    QCoro::Task<void> barkodOkut();
    // Completes when no add is queued or running.
    QCoro::Task<void> eklemelerBitsin();
    int bekleyenEkleme() const { return int(m_sira.size()) + (m_calisiyor ? 1 : 0); }

    // The open quantity of a source line by the rules.
    double acikMiktar(const QVariantMap &kaynak) const;
    // The quantity a product row asks for: AMOUNT, else EKLENEN_MIKTAR, else 1.
    static double istenenMiktar(const QVariantMap &urun);
    // The scanned quantity of an item and unit (and SITEID by the rules): every such line.
    double tarananMiktar(qint64 stok, qint64 birim, qint64 siteID) const;
    // A screen that keeps its scanned lines in step tells what changed, so that a check reads
    // only its item's lines: all of taranan was read, or only `satir` was taken in (new in
    // front of the others, or in the place of the line of its key). Without it a check goes
    // through every line.
    void tarananOkundu();
    void tarananAlindi(const M_ORDER_LINE &satir, bool onde);
    // taranan is about to change in place: the index lets go of its shared copy, so that
    // the change does not copy every line; tarananAlindi shares them again.
    void tarananDegisecek() { m_taranan.satirlar = {}; }

Q_SIGNALS:
    void hazirOldu();
    void bosaldi();

private:
    struct Bekleyen
    {
        QVariantMap urun;
        bool specode5;
        qint64 siteID;
        std::optional<M_SERILOT_BELGE> seriLot;
        std::optional<QVariantMap> varyant;
    };
    // Where the source lines of an item and unit stand, in their order.
    const QList<int> &kaynakYerleri(qint64 stok, qint64 birim) const;
    QCoro::Task<void> calistir();
    QCoro::Task<void> ekle(Bekleyen b);
    QCoro::Task<void> uyar(QString baslik, QString mesaj, bool bekle);
    void bitir();

    KwDialogs m_dialogs;
    OrtakNative m_native;
    QList<Bekleyen> m_sira;
    bool m_calisiyor = false;
    bool m_hazir = false;
    // The source lines by item and unit, made again when the lines or the item column change:
    // the copy kept shares the lines until the screen replaces or edits them. A check reads
    // no other line, so a long order's scans cost what a short one's do.
    struct KaynakDizini
    {
        QList<QVariantMap> satirlar;
        QString anahtar;
        QHash<QPair<qint64, qint64>, QList<int>> yerler;
        bool kuruldu = false;
    };
    mutable KaynakDizini m_dizin;
    // The scanned lines by item and unit, in taranan's order, while `satirlar` shares them.
    struct TarananDizini
    {
        QList<M_ORDER_LINE> satirlar;
        QHash<QPair<qint64, qint64>, QList<M_ORDER_LINE>> urunler;
        bool kuruldu = false;
    };
    TarananDizini m_taranan;
};
