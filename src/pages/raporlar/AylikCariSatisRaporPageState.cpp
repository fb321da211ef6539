/*
 * Runs the query for one year and keeps its rows, the grid's columns and the year those rows
 * belong to. Each query takes a new number and remembers the year it asked for, and its reply is
 * compared with the newest number before it changes anything. The shown year moves only with a
 * successful reply.
 */
#include "AylikCariSatisRaporPageState.h"

#include "KavMetin.h"
#include "RaporlarBack.h"
#include "Static.h"

#include <QDate>

// The header declares yil before gosterilenYil, so it is already set when the second member copies
// it.
AylikCariSatisRaporPageState::AylikCariSatisRaporPageState()
    : yil(QDate::currentDate().year())
    , gosterilenYil(yil)
{
}

const QList<QPair<QString, QString>> &AylikCariSatisRaporPageState::aylar()
{
    static const QList<QPair<QString, QString>> l { { L("Ocak"), L("Ocak") }, { L("Şubat"), L("Subat") },
        { L("Mart"), L("Mart") }, { L("Nisan"), L("Nisan") }, { L("Mayıs"), L("Mayis") },
        { L("Haziran"), L("Haziran") }, { L("Temmuz"), L("Temmuz") }, { L("Ağustos"), L("Agustos") },
        { L("Eylül"), L("Eylul") }, { L("Ekim"), L("Ekim") }, { L("Kasım"), L("Kasim") }, { L("Aralık"), L("Aralik") } };
    return l;
}

void AylikCariSatisRaporPageState::alanDoldur()
{
    sutunlar.clear();
    auto cari = std::make_shared<KwCell>(L("Cari"), L("CARI"));
    cari->autoWidth = true;
    sutunlar << cari;
    for (const auto &[adi, kodu] : aylar())
        sutunlar << std::make_shared<KwCell>(adi, kodu, EnmCellType::money);
    sutunlar << std::make_shared<KwCell>(L("Toplam"), L("TOPLAM"), EnmCellType::money);
}

QCoro::Task<AylikCariSatisRaporPageState::Sonuc> AylikCariSatisRaporPageState::raporGetir()
{
    // With requests 1 and 2 both under way the counter stands at 2, so reply 1 is dropped
    // whichever comes first.
    const quint64 bu = ++m_sonIstek;
    // Copied because yil may be stepped again during the wait.
    const int istenenYil = yil;
    HttpPostSecenekleri s;
    s.showLoading = true;
    const KavHttp::Form form { { L("aranan"), aranan }, { L("yil"), QString::number(istenenYil) } };
    const IslemSonucu c = co_await http.httpPost(L("/Raporlar/AylikCariSatisRaporu"), form, s);
    if (bu != m_sonIstek)
        co_return Sonuc::Eskimis;
    // Code 1 alone is not enough: without a list as its result the reply counts as a failure and
    // the old rows stay.
    if (c.kod() != 1 || c.SonucJSON.typeId() != QMetaType::QVariantList) {
        yil = gosterilenYil;
        hataNedeni = RaporlarBack::hataNedeni(c);
        co_return Sonuc::Hata;
    }
    satirlar.clear();
    for (const QVariant &v : c.SonucJSON.toList())
        satirlar << v.toMap();
    gosterilenYil = istenenYil;
    co_return Sonuc::Tamam;
}
