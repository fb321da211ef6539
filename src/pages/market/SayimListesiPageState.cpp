/*
 * Loads and saves the counting list, and queries single count records by filter, for the two list
 * pages. The loads turn the service's JSON into row maps, store them in `satirlar` and emit
 * `degisti`. The requests are coroutines, and the page may be closed while one waits, so each
 * holds a QPointer to its object and checks it before touching members again. In the second class
 * the setters just change `filtre`; nothing is sent until `raporGetir` runs.
 */
#include "SayimListesiPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwKaydedilmemis.h"
#include "Ortak.h"
#include "Static.h"

#include <QPointer>

namespace {

using KavDeger::bos;
using KavDeger::tamsayi;

QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

// A value that can't be read as a list gives an empty one; an element that is no map becomes an
// empty map, so the number of rows stays the same.
QList<QVariantMap> haritalar(const QVariant &v)
{
    QList<QVariantMap> l;
    for (const QVariant &s : v.toList())
        l << s.toMap();
    return l;
}

KwCellPtr hucre(const char *baslik, const char *alan, EnmCellType tur = EnmCellType::string)
{
    auto c = std::make_shared<KwCell>(L(baslik), L(alan), tur);
    // the one display form of dates, not the grid's own
    if (tur == EnmCellType::dateTime)
        c->format = Ortak::tarihDeseni();
    return c;
}

} // namespace

SayimListesiPageState::SayimListesiPageState(QWidget *baglam, QObject *parent) : QObject(parent), m_baglam(baglam) { }

KwCells SayimListesiPageState::sutunlar()
{
    return { hucre("kodu", "CODE"), hucre("malzeme", "NAME"), hucre("birim", "BIRIM"),
        hucre("miktar", "AMOUNT", EnmCellType::money), hucre("tarih", "DATE", EnmCellType::dateTime),
        hucre("depo", "DEPO") };
}

QCoro::Task<void> SayimListesiPageState::sayimListesiGetir()
{
    QPointer<SayimListesiPageState> ben(this);
    const IslemSonucu c = co_await m_http.httpGet(L("/Malzeme/SayimListesiGetir"));
    if (!ben)
        co_return;
    satirlar = haritalar(c.SonucJSON);
    Q_EMIT degisti();
}

// His own warehouse wins over the authorised one: own 3 with a single authorised NR 7 gives 3,
// while an empty own value with that same list gives 7.
qint64 SayimListesiPageState::onSeciliDepo(const QVariant &kendiDepo, const QList<QVariantMap> &yetkililer)
{
    // a user without a warehouse of his own saves for his one authorised warehouse, never for 0
    if (bos(kendiDepo) && yetkililer.size() == 1)
        return tamsayi(yetkililer.first().value(L("NR")), 0);
    return tamsayi(kendiDepo, 0);
}

QCoro::Task<void> SayimListesiPageState::sayimListesiKaydet()
{
    QPointer<SayimListesiPageState> ben(this);
    const QList<QVariantMap> depolar = m_depo.yetkiliDepolariGetir();
    qint64 depoNr = onSeciliDepo(m_localStorage.storagePersonelGetirMapped().value(L("WAREHOUSE_REF")), depolar);
    // With several warehouses the user is asked, and the number found above is just the
    // preselection; with one or none the question is skipped.
    if (depolar.size() > 1) {
        QVariantList ogeler;
        for (const QVariantMap &d : depolar)
            ogeler << d;
        depoNr = co_await m_dialogs.showRadioAlert(m_baglam, D("sayilacak_depo"), ogeler, depoNr, L("NAME"), L("NR"));
        if (!ben)
            co_return;
    }
    // A negative number ends the save before anything is posted; 0 passes.
    if (depoNr < 0)
        co_return;
    HttpPostSecenekleri s;
    s.showLoading = true;
    const KavHttp::Form form { { L("depoNr"), QString::number(depoNr) } };
    const IslemSonucu c = co_await m_http.httpPost(L("/Malzeme/SayimListesiKaydet"), form, s);
    if (!ben)
        co_return;
    // Started without waiting, so the message below does not depend on the reload. It also runs
    // after a failed save.
    sayimListesiGetir();
    if (c.basarili())
        KwDialogs::snackBar(D("bilgi"), D("islem_basarili"), 1000);
    else
        m_dialogs.showAlert(m_baglam, D("Uyarı"), kwIslemHatasi(D("İşlem sırasında bir hata oluştu!"), c), false);
}

SayimListesiGrupsuzPageState::SayimListesiGrupsuzPageState(QWidget *baglam, QDateTime simdi, QObject *parent)
    : QObject(parent), m_baglam(baglam)
{
    // The values are texts because the map is posted as the form. The period starts 2592000
    // seconds, 30 days of 86400, before `simdi`: 31 January 10:00 gives 1 January 10:00. "-1" is
    // the ID of the "all" state and of the user placeholder, so the dropdowns find their entry.
    filtre = { { L("aranan"), QString() }, { L("kullaniciID"), L("-1") }, { L("durum"), L("-1") },
        { L("malzemeID"), L("-1") }, { L("tarih1"), KavTarih::servisMetni(simdi.addSecs(-2592000)) },
        { L("tarih2"), KavTarih::servisMetni(simdi) } };
    kullanicilar = { QVariantMap { { L("ID"), -1 }, { L("CLIENT_NAME"), D("Seçiniz") } } };
}

KwCells SayimListesiGrupsuzPageState::sutunlar()
{
    return { hucre("durum", "DURUM_METNI"), hucre("kullanici", "CLIENT_NAME"), hucre("kodu", "CODE"),
        hucre("malzeme", "NAME"), hucre("birim", "BIRIM"), hucre("miktar", "AMOUNT", EnmCellType::money),
        hucre("tarih", "DATE", EnmCellType::dateTime) };
}

// The IDs are what the page writes into `filtre` under "durum", so they are part of the request
// and not free to renumber.
QVariantList SayimListesiGrupsuzPageState::durumlar()
{
    return { QVariantMap { { L("ID"), -1 }, { L("ADI"), D("Tümü") } },
        QVariantMap { { L("ID"), 0 }, { L("ADI"), D("Onaylanmayanlar") } },
        QVariantMap { { L("ID"), 1 }, { L("ADI"), D("Onaylananlar") } } };
}

QCoro::Task<void> SayimListesiGrupsuzPageState::raporGetir()
{
    QPointer<SayimListesiGrupsuzPageState> ben(this);
    HttpPostSecenekleri s;
    s.showLoading = true;
    const IslemSonucu c = co_await m_http.httpPost(L("/Malzeme/SayimListesiGrupsuz"), filtre, s);
    if (!ben)
        co_return;
    if (!c.basarili()) {
        // the rows shown stay
        co_await m_dialogs.showAlert(m_baglam, D("Uyarı"), kwOkumaHatasi(D("İşlem sırasında bir hata oluştu!"), c), false);
        co_return;
    }
    QList<QVariantMap> l = haritalar(c.SonucJSON);
    // The state column reads DURUM_METNI, which is made here from IS_SYNC. A row without that
    // field counts as false and shows the waiting text.
    for (QVariantMap &r : l)
        r.insert(L("DURUM_METNI"), r.value(L("IS_SYNC")).toBool() ? D("tamamlandi") : D("bekliyor"));
    satirlar = l;
    Q_EMIT degisti();
}

// Builds the list anew from the placeholder, so a second call adds no duplicates. It works without
// a coroutine and emits `degisti` before returning.
void SayimListesiGrupsuzPageState::kullanicilariGetir()
{
    QVariantList l { QVariantMap { { L("ID"), -1 }, { L("CLIENT_NAME"), D("Seçiniz") } } };
    for (const QVariantMap &u : m_kullanici.okunurKullanicilar(true))
        l << u;
    kullanicilar = l;
    Q_EMIT degisti();
}

void SayimListesiGrupsuzPageState::tarihSecildi(const QString &alan, const QVariant &deger)
{
    // Anything but a valid date, such as an empty value, leaves the earlier date in the filter.
    if (deger.typeId() != QMetaType::QDate || !deger.toDate().isValid())
        return;
    filtre.insert(alan, KavTarih::servisMetni(deger.toDate().startOfDay()));
}

void SayimListesiGrupsuzPageState::filtreDegisti(const QString &alan, const QString &deger)
{
    filtre.insert(alan, deger);
}
