/*
 * Runs a report for its page: posts the form, checks that the run is still the latest, turns the
 * payload into rows and sums the total. Rows, total and error state change only for the latest
 * run. Derived states supply the definition and may replace form(); static helpers build their
 * column tables.
 */
#include "RaporSayfasiBack.h"

#include "KavHttpOrtak.h"
#include "Ortak.h"
#include "RaporOrtak.h"
#include "RaporlarBack.h"
#include "Static.h"

RaporSayfasiBack::RaporSayfasiBack(RaporTanimi t)
    : tanim(std::move(t))
{
}

KavHttp::Form RaporSayfasiBack::form() const
{
    return { { QStringLiteral("aranan"), aranan } };
}

QCoro::Task<bool> RaporSayfasiBack::raporGetir()
{
    const quint64 bu = m_sira.basla();
    HttpPostSecenekleri s;
    s.showLoading = tanim.yukleme;
    KavHttp &istemci = tanim.ortakIstemci ? kavHttpOrtak() : m_http;
    // form() is read before the wait, so a filter changed while the request runs affects only the
    // next one.
    const IslemSonucu c = co_await istemci.httpPost(tanim.yol, form(), s);
    // An overtaken run returns false and leaves hata as it was, so false alone does not mean
    // failure.
    if (!m_sira.guncel(bu))
        co_return false;
    auto rows = cevapSatirlari(c, tanim.kural);
    hata = !rows;
    hataNedeni = hata ? RaporlarBack::hataNedeni(c) : QString();
    if (!rows)
        co_return false;
    // Reached only with a usable list; a failed run keeps the earlier rows and total.
    satirlar = std::move(*rows);
    if (!tanim.toplamAnahtari.isEmpty())
        toplam = toplamHesapla(satirlar, tanim.toplamAnahtari);
    // Called last, when satirlar and toplam already belong to the same answer.
    satirlarAlindi();
    co_return true;
}

QString RaporSayfasiBack::toplamMetni() const
{
    return Static::getLangData(tanim.toplamEtiketi) + para(toplam) + tanim.toplamSonEki;
}

std::optional<QList<QVariantMap>> RaporSayfasiBack::cevapSatirlari(const IslemSonucu &c, RaporTanimi::Kural k)
{
    // Only SonucBir also requires a successful result; any other rule goes by the payload alone.
    if (k == RaporTanimi::Kural::SonucBir && !c.basarili())
        return std::nullopt;
    return listeSatirlari(c.SonucJSON);
}

std::optional<QList<QVariantMap>> RaporSayfasiBack::listeSatirlari(const QVariant &yuk)
{
    // No list is a failure, whereas an empty list is a valid answer with no rows.
    if (yuk.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList l = yuk.toList();
    QList<QVariantMap> satirlar;
    satirlar.reserve(l.size());
    // An element that cannot be read as a map becomes an empty row, so the row count matches the
    // payload.
    for (const QVariant &v : l)
        satirlar << v.toMap();
    return satirlar;
}

double RaporSayfasiBack::toplamHesapla(const QList<QVariantMap> &satirlar, const QString &anahtar)
{
    double t = 0;
    for (const QVariantMap &s : satirlar)
        t += RaporOrtak::tutar(s.value(anahtar));
    return t;
}

QString RaporSayfasiBack::para(double tutar)
{
    return Ortak::formatMoney(tutar);
}

KwCells RaporSayfasiBack::sutunTablosu(std::initializer_list<Sutun> tablo)
{
    KwCells l;
    for (const Sutun &x : tablo) {
        // The literals hold Turkish letters in UTF-8, which fromUtf8 decodes. The cells are shared
        // pointers, so a caller can still adjust one in the returned list.
        auto c = std::make_shared<KwCell>(QString::fromUtf8(x.baslik), QString::fromUtf8(x.alan), x.tur);
        if (x.genislik > 0)
            c->width = x.genislik;
        c->autoWidth = x.sigdir;
        if (x.tur == EnmCellType::dateTime)
            c->format = Ortak::tarihDeseni();
        l << c;
    }
    return l;
}

// For a date column made outside the table form, where the caller chooses the pattern through
// saatli.
KwCellPtr RaporSayfasiBack::tarihSutunu(const QString &baslik, const QString &alan, bool saatli)
{
    auto c = std::make_shared<KwCell>(baslik, alan, EnmCellType::dateTime);
    c->format = Ortak::tarihDeseni(saatli);
    return c;
}
