#pragma once

#include "IslemSonucu.h"
#include "KavHttp.h"
#include "KwCell.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <optional>
#include <qcoro/qcorotask.h>

// Runs of one report screen: only the run started last may apply its answer, so a slow older
// answer never replaces a newer one.
class RaporSirasi
{
public:
    quint64 basla() { return ++m_son; }
    bool guncel(quint64 n) const { return n == m_son; }

private:
    quint64 m_son = 0;
};

// What a stock or audit report screen is made of, and its answer policy.
struct RaporTanimi
{
    enum class Kural {
        SonucBir, // rows only when the answer's Sonuc is 1 and SonucJSON a list
        Liste     // rows whenever SonucJSON is a list
    };
    enum class Arama {
        Yok,
        Enter,       // Enter alone queries
        EnterVeIkon  // Enter and the search icon query
    };

    QString baslik; // language key
    QString yol;
    bool yukleme = false; // loading overlay
    bool ortakIstemci = false; // posts through the process-wide client
    Kural kural = Kural::SonucBir;
    Arama arama = Arama::EnterVeIkon;
    std::function<KwCells()> sutunlar;
    // The footer: etiket + the total of `toplamAnahtari` + sonEk; no footer when the key is empty.
    QString toplamAnahtari;
    QString toplamEtiketi;
    QString toplamSonEki;
};

// The widget-free side of a report screen: the form from its filter, its rows and their total.
// A run whose answer carries no rows, or that is no longer the latest, changes nothing.
class RaporSayfasiBack
{
public:
    explicit RaporSayfasiBack(RaporTanimi tanim);
    virtual ~RaporSayfasiBack() = default;
    RaporSayfasiBack(const RaporSayfasiBack &) = delete;
    RaporSayfasiBack &operator=(const RaporSayfasiBack &) = delete;

    RaporTanimi tanim;
    QString aranan;
    QList<QVariantMap> satirlar;
    double toplam = 0;
    // The latest run brought no rows; `hataNedeni` is the service's text of it, when it sent one.
    bool hata = false;
    QString hataNedeni;

    // The form fields of a run; the search text as "aranan" unless a page says otherwise.
    virtual KavHttp::Form form() const;
    // True when this run's rows were taken.
    QCoro::Task<bool> raporGetir();
    // The footer's text.
    QString toplamMetni() const;

    // Rows of an answer by the policy; nothing when it has none.
    static std::optional<QList<QVariantMap>> cevapSatirlari(const IslemSonucu &c, RaporTanimi::Kural k);
    static std::optional<QList<QVariantMap>> listeSatirlari(const QVariant &yuk);
    // The sum of a key over the rows; a missing or unreadable value adds 0.
    static double toplamHesapla(const QList<QVariantMap> &satirlar, const QString &anahtar);
    // One row of a report's column table; a width of 0 leaves it to the grid.
    struct Sutun
    {
        const char *baslik; // language key
        const char *alan;
        EnmCellType tur = EnmCellType::string;
        double genislik = 0;
        bool sigdir = false; // sized to its content
    };
    // A date column shows the program's one date form unless the table names another.
    static KwCells sutunTablosu(std::initializer_list<Sutun> tablo);
    // A grid's date column in that form, with the time when asked.
    static KwCellPtr tarihSutunu(const QString &baslik, const QString &alan, bool saatli = false);
    // Money as the footers show it: the company's decimal places, not the report's.
    static QString para(double tutar);

    KavHttp &http() { return m_http; }

protected:
    // Runs after the rows were taken.
    virtual void satirlarAlindi() {}

private:
    KavHttp m_http;
    RaporSirasi m_sira;
};
