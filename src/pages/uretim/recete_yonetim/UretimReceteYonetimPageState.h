#pragma once

#include "UretimBack.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

// What the recipe editor is opened with.
struct UretimReceteYonetimArgumanlari
{
    std::optional<QVariantMap> recete; // BOMASTER and LINES as received
    std::optional<QVariantMap> urun; // the product a new recipe is made for
    QVariantList receteDetaylari; // lines a new recipe starts with (a copy)
    bool kaydetmedenDondur = false; // hand the edited record back, check and send nothing
    double miktar = 1; // every line's amount is multiplied by it at opening

    // {recete, urun, receteDetaylari, kaydetmedenDondur, miktar}
    static UretimReceteYonetimArgumanlari haritadan(const QVariantMap &a);
    QVariantMap harita() const;
};

// One recipe under edit: its header, its lines and the recipe cost. The editor works on
// its own copies; the caller sees only what it hands back. No widget code.
class UretimReceteYonetimPageState : public QObject
{
    Q_OBJECT
public:
    explicit UretimReceteYonetimPageState(UretimReceteYonetimArgumanlari argumanlar, QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    const UretimReceteYonetimArgumanlari argumanlar;

    // The opening steps: the new header, the scaled amounts, the main line 500 ms later and
    // the cost pass, which runs on its own.
    void initState();

    const QVariantMap &master() const { return m_master; }
    const QList<QVariantMap> &detaylar() const { return m_detaylar; }
    double receteMaliyeti() const { return m_maliyet; }
    bool maliyetHesaplandi() const { return m_maliyetHesaplandi; }
    // {master_json: header, detaylar_json: lines}
    QVariantMap calismaHaritasi() const;

    void alanYaz(const QString &anahtar, const QVariant &deger);
    void masterAyarla(const QVariantMap &master);
    void satirAyarla(int sira, const QVariantMap &satir);
    void satirSil(int sira);

    // The header of a new recipe: its sixteen keys.
    static QVariantMap yeniBaslik();
    static QString receteAdi(const QString &urunAdi);
    // The suffix is the last four digits of the millisecond clock, so two recipes of one
    // product made the same week still get different codes.
    static QString receteKodu(const QString &urunKodu, const QString &ek);
    static QString kodEki(qint64 msecs);
    // A line made from a picked product row and a chosen variant.
    static QVariantMap yeniSatir(const QVariantMap &urun, const QVariantMap &varyant, bool anaUrun);

    // The price of a line by the company's price setting; 0 for an unknown setting.
    static double maliyetFiyatGetir(const QVariantMap &satir);
    // AMOUNT × price × (SCRAPFACT + 100) / 100, to eight decimals.
    static double satirMaliyeti(const QVariantMap &satir);
    // The sum over the input lines only: the main product and by-products are made, not used.
    static double receteMaliyetiTopla(const QList<QVariantMap> &satirlar);
    // The cost in the title: the shortest text that reads back, with a decimal ("0.0").
    static QString maliyetMetni(double maliyet);
    static bool maliyetGorebilsin();
    // The title: the cost follows only for a user who may see costs.
    QString baslik() const;
    // Texts of a line's row; the price and "T.M:" are left out without the cost right.
    static QString satirBasligi(const QVariantMap &satir);
    static QString satirMiktarMetni(const QVariantMap &satir);
    static QString satirMaliyetMetni(const QVariantMap &satir);
    static bool varyantli(const QVariantMap &satir);

    QCoro::Task<void> receteDetayMaliyetleriHesapla();
    QCoro::Task<void> detayEkle(std::optional<QVariantMap> urun = std::nullopt);
    // The length checks of a save; the first failing one shows its snack bar.
    bool kontrol() const;
    // The check mark: with a result the page closes with it, without one it stays.
    QCoro::Task<std::optional<QVariant>> kaydet();
    // The line detail of one row; the row changes only when the detail hands a line back.
    QCoro::Task<void> satirDuzenle(int sira);
    QCoro::Task<void> kullaniciDegiskenleriModal();

Q_SIGNALS:
    void degisti();

private:
    void satirEkle(const QVariantMap &satir);

    QVariantMap m_master;
    QList<QVariantMap> m_detaylar;
    // One key per line, so that the cost pass finds its line again after edits meanwhile.
    QList<quint64> m_kimlikler;
    quint64 m_sonKimlik = 0;
    double m_maliyet = 0;
    bool m_maliyetHesaplandi = false;
    bool m_kaydediliyor = false;
    UretimBack m_back;
};
