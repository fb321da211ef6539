#pragma once

#include "BllCariKart.h"
#include "BllFirma.h"
#include "KavHttp.h"
#include "KwCell.h"
#include "KwDialogs.h"
#include "MusteriExtreVerisi.h"
#include "Ortak.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The customer statement without its widgets: loading by firm and period, the currency
// choice, the running balances, the rows shown, the grid's columns and the two PDFs.
class MusteriExtrePageState : public std::enable_shared_from_this<MusteriExtrePageState>
{
public:
    MusteriExtrePageState(MusteriExtrePaylasimi extre, QVariantMap cari);

    MusteriExtrePaylasimi extre;
    QVariantMap cari;
    // The currency rows: positions into the statement they were chosen from, which a
    // later load does not change until the currency is chosen again.
    MusteriExtrePaylasimi dovizKaynagi;
    QList<int> dovizSatirlari;
    QList<QVariantMap> detayliSatirlar;
    QList<QVariantMap> periyotListesi;
    qint64 seciliPeriyotRef = -1;
    std::optional<QVariantMap> seciliPeriyot;
    bool tumunuGoster = false;
    bool dovizSutunlari = false;
    // The newest load failed: the statement shown is the last one had.
    bool yuklenemedi = false;
    // why, for the bar: the service's text or that it could not be reached
    QString hataNedeni;
    qint64 seciliDoviz = -1;
    QDateTime baslangicTarihi { QDate(2022, 1, 1), QTime(0, 0) };
    QList<QVariantMap> tutulanToplamlar;

    // The page redraws through this; the context is the page, for dialogs and overlays.
    std::function<void()> yenile;
    QPointer<QWidget> baglam;

    void initState();
    QCoro::Task<void> periyotListesiMetod();
    QCoro::Task<void> extreListesiMetod();
    QCoro::Task<void> dovizKontrolu();
    // The currency records of the currencies met in the rows, in the order first met.
    QList<QVariantMap> dovizCinsleriniGetir() const;
    // "Tümü" first, then dovizCinsleriniGetir.
    QVariantList dovizSecenekleri() const;
    // Applies an answer of the currency dialog (-1: all).
    void dovizSecildi(qint64 doviz);

    // Running balances over the source list and the currency rows, then the rows shown.
    QList<QVariantMap> ekstreSatirlari();
    void bakiyeleriHesapla();
    QList<QVariantMap> gosterilenSatirlar() const;
    bool gosterilir(const QVariantMap &satir) const;

    void tumunuGosterDegistir();
    void dovizSutunlariDegistir();
    void baslangicTarihiDegistir(const QVariant &deger);
    void periyotDegisti(const QString &deger);

    // The grid's columns for the settings and flags of now.
    KwCells sutunlar() const;
    static QList<qint64> gosterilecekSutunlar();
    // The due date of the first payment-plan entry, "dd.MM.yyyy"; empty without one.
    static QString vadeMetni(const QVariantMap &satir);
    static QWidget *islemHucresi(const QVariantMap &satir);
    static QWidget *vadeHucresi(const QVariantMap &satir);

    // The source reference and code of a movement that has a detail to open.
    static std::optional<std::pair<qint64, qint64>> detayHedefi(const QVariantMap &satir);
    QCoro::Task<void> musteriExtreDetay(QWidget *context, qint64 trCode, qint64 sourceRef);

    // Statement PDF: false when it stopped on the way (nothing printed).
    QCoro::Task<bool> pdfCikart(bool detaylariGoster = true);
    // What the last failed output told the user: the failure, then the service's reason.
    QString pdfHataMetni;
    QCoro::Task<bool> detayliExtreListesiMetod();
    // The item lines of one movement with INDIRIM, INDIRIM_ORANLARI and KDV_DAHIL_TOPLAM;
    // throws KavHata when its detail list does not read.
    static QList<QVariantMap> indirimSatirlariAyarla(const QVariantMap &satir);
    // The filled template with the lines and the totals table.
    QString pdfHtml(QString sablon, const QList<QVariantMap> &satirlar, bool detayli) const;

    static QString firmaDonemMetni(const std::optional<QVariantMap> &periyot);

    int yuklemeSayisi() const { return m_yuklemeNo; }

private:
    // Points the currency rows and cards at the current statement for the currency type.
    void dovizUygula(qint64 doviz);
    QString hareketSatiri(const QVariantMap &satir, const QList<QVariantMap> &kalemler, bool detayli) const;
    QString kalemBlogu(const QVariantMap &satir, const QList<QVariantMap> &kalemler) const;
    QString toplamTablosu() const;

    Ortak m_ortak;
    KwDialogs m_dialogs;
    KavHttp m_http;
    BllFirma m_firma;
    BllCariKart m_cariKart;
    int m_yuklemeNo = 0;
    QString m_detayliHataNedeni;
    bool m_ilkYukleme = true;
    mutable QDateTime m_baslangicIcin;
    mutable qint64 m_baslangicAnahtari = 0;
};
