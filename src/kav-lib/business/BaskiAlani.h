#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class YaziSablonu;

// Fills the fields of one printout through the field filler, with the design's attribute
// map and width. For a PDF the record values are escaped; the design's own texts and the
// company's header texts go as they are.
class BaskiAlani
{
public:
    BaskiAlani(const QVariantMap &nitelikler, int genislik, bool html)
        : m_nitelikler(nitelikler)
        , m_genislik(genislik)
        , m_html(html)
    {
    }

    enum Secenek { Duz = 0, Harf = 1, Ham = 2 }; // Harf: transliterated; Ham: never escaped
    void operator()(YaziSablonu &s, const QString &alan, const QString &deger, int secenek = Duz) const;
    bool html() const { return m_html; }

    // Value forms of the printouts.
    static QString metin(const QVariant &v); // absent: empty
    static double sayi(const QVariant &v, double varsayilan = 0);
    static QString duzSayi(double d); // shortest text, a real keeps its point: 2.0
    static QString para(double d); // the company's money form
    static std::optional<QDateTime> tarih(const QVariant &v);
    static bool yok(const QVariant &v) { return !v.isValid() || v.isNull(); }

private:
    const QVariantMap &m_nitelikler;
    int m_genislik;
    bool m_html;
};
