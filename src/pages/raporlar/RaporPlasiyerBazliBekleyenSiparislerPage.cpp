/*
 * Builds the page of pending order lines, with an info button in the title bar, a drawer for
 * period and warehouse, and a salesman drop-down when the salesman is not fixed. The fields write
 * into the shared state, and the next query reads it through form(). A new salesman queries at
 * once, while dates and warehouse wait for the drawer's check. Cells that need more than plain
 * text get their builders in durumYap(), before the base receives the state.
 */
#include "RaporPlasiyerBazliBekleyenSiparislerPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwDropdownButtonFormField.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "Ortak.h"
#include "KwListeParcalari.h"
#include "KwTema.h"
#include "RaporCercevesi.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Durum = RaporPlasiyerBazliBekleyenSiparislerPageState;

// Draws STATUS as a coloured dot by the same codes as sevkDurumu(): 1 blue, 4 green, and red for
// the rest, including a value that cannot be read.
QWidget *daire(const QVariant &status)
{
    const qint64 s = KavDeger::tamsayi(status, 0);
    const QColor renk = s == 1 ? KwTema::mavi() : s == 4 ? KwTema::yesil() : KwTema::kirmizi();
    auto *kutu = new QWidget;
    auto *yatay = new QHBoxLayout(kutu);
    yatay->setContentsMargins(0, 0, 0, 0);
    auto *d = new QLabel;
    d->setObjectName(L("sevkDairesi"));
    d->setFixedSize(20, 20);
    // The radius is half of the 20 pixel side, which turns the square label into a circle.
    d->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(renk.name()));
    yatay->addWidget(d, 0, Qt::AlignCenter);
    return kutu;
}

// Makes the state in a free function because it must be complete, custom columns included, before
// the RaporSayfasi constructor gets it.
std::shared_ptr<Durum> durumYap(std::optional<qint64> ref, std::optional<QList<qint64>> liste)
{
    auto s = std::make_shared<Durum>(ref, std::move(liste));
    // The function below is stored inside the state itself. A shared pointer captured there would
    // keep the state alive for good, so it holds a weak one.
    std::weak_ptr<Durum> zayif = s;
    s->tanim.sutunlar = [zayif] {
        KwCells l = Durum::sutunlar();
        // The indices are positions in Durum::sutunlar(): 0 shipping state, 2 slip, 12 weight, 13
        // salesman. Adding or moving a column there needs the same change here.
        l.at(0)->cellBuilder = [](const QVariantMap &r) { return daire(r.value(L("STATUS"))); };
        l.at(2)->cellBuilder = [](const QVariantMap &r) -> QWidget * {
            const QVariant no = r.value(L("SIPARIS_FIS_NO"));
            const auto t = KavTarih::oku(r.value(L("DATE_")).toString());
            // The label renders rich text, so the slip number is escaped; a "<" in it would
            // otherwise be taken as markup. A date that cannot be read leaves the second line
            // empty.
            auto *e = new QLabel(QStringLiteral("%1<br><span style=\"color:grey; font-size:14px;\">%2</span>")
                                     .arg((no.isNull() ? QString() : no.toString()).toHtmlEscaped(),
                                         t ? Ortak::tarihGoster(t->zaman) : QString()));
            e->setTextFormat(Qt::RichText);
            return e;
        };
        l.at(12)->cellBuilder = [](const QVariantMap &r) -> QWidget * { return new QLabel(Durum::agirlik(r)); };
        l.at(13)->cellBuilder = [zayif](const QVariantMap &r) -> QWidget * {
            const auto d = zayif.lock();
            return KwListeParcalari::etiket(d ? d->plasiyerAdi(r.value(L("SALESMANREF"))) : QString());
        };
        return l;
    };
    return s;
}

} // namespace

RaporPlasiyerBazliBekleyenSiparislerPage::RaporPlasiyerBazliBekleyenSiparislerPage(
    std::optional<qint64> salesmanRef, std::optional<QList<qint64>> satisElemanIdList, QWidget *parent)
    : RaporSayfasi(durumYap(salesmanRef, std::move(satisElemanIdList)), parent)
{
    setObjectName(L("raporPlasiyerBazliBekleyenSiparislerPage"));
    tablo()->reportKey = L("plasiyerBazliBekleyenSiparisler");
    tablo()->keepHiddenColumns = true;
    // Callbacks that only store a value hold this state and need no page; those that call page
    // methods go through ben and test it first.
    const std::shared_ptr<Durum> durum = std::static_pointer_cast<Durum>(m_back);
    QPointer<RaporPlasiyerBazliBekleyenSiparislerPage> ben(this);

    QToolButton *bilgi = cerceve()->cerceve()->baslikCubugu()->ikonAksiyonu(KwIkon::bilgi, L("bilgiButonu"));
    connect(bilgi, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->bilgiAc();
    });
    QVBoxLayout *k = cerceve()->cekmeceEkle(
        [ben] {
            if (ben)
                ben->filtreUygula();
        },
        dil("Filtre"));

    // Both lists must be loaded before the drop-downs below copy them. The salesmen are needed
    // even when no choice is offered, because plasiyerAdi() looks up the names of the last column
    // in them.
    durum->plasiyerListeGetir();
    durum->depoListesiGetir();

    // Builds one date field for the state member it is given, so tarih1 and tarih2 share the code.
    // The lambda works by reference and is used only within this constructor, but onChanged lives
    // on and therefore captures by value.
    const auto tarih = [&](QDateTime Durum::*alan, const char *baslik, const char *ad) {
        KwDateTime::Ayarlar a;
        a.value = ((*durum).*alan).date();
        a.title = new QLabel(dil(baslik));
        a.onChanged = [durum, alan](const QVariant &v) { Durum::tarihDegisti((*durum).*alan, v); };
        auto *alanW = new KwDateTime(a);
        alanW->setObjectName(L(ad));
        k->addWidget(alanW);
        KwListeCercevesi::ayracEkle(k);
    };
    tarih(&Durum::tarih1, "baslangic_tarihi", "baslangicTarihi");
    tarih(&Durum::tarih2, "bitis_tarihi", "bitisTarihi");

    QVariantList depolar;
    for (const QVariantMap &d : std::as_const(durum->depolar))
        depolar << d;
    KwDropdownButtonFormField::Ayarlar da;
    da.dataItemValue = L("NR");
    da.dataItemText = L("NAME");
    da.labelText = dil("Kaynak Depo");
    auto *depo = new KwDropdownButtonFormField(
        durum->depoFiltre.value(L("NR")), depolar, [durum](QString v) { durum->depoSecildi(v); }, da);
    depo->setObjectName(L("depoSecimi"));
    k->addWidget(depo);

    if (!durum->plasiyerSabit) {
        QVariantList plasiyerler;
        for (const QVariantMap &p : std::as_const(durum->plasiyerler))
            plasiyerler << p;
        KwDropdownButtonFormField::Ayarlar pa;
        pa.dataItemValue = L("LOGICALREF");
        pa.dataItemText = L("DEFINITION_");
        pa.labelText = dil("Satış elemanı");
        pa.prefixIcon = KwIkon::ikon(KwIkon::glifKodu(L("person")), KwTema::renk());
        // Starts on the -1 entry that plasiyerListeGetir() puts first, which agrees with the
        // state: in this branch no salesman was given.
        auto *plasiyer = new KwDropdownButtonFormField(QVariant(qint64(-1)), plasiyerler,
            [ben](QString v) {
                if (!ben)
                    return;
                // The state takes the choice first, since the query that follows reads it.
                ben->state().plasiyerSecildi(v);
                ben->bekleyenSiparislerMetod();
            },
            pa);
        plasiyer->setObjectName(L("plasiyerSecimi"));
        cerceve()->ustEkle(plasiyer);
    }
    // A constructor cannot wait; a QCoro task starts at once, so the first query runs although its
    // task is dropped.
    bekleyenSiparislerMetod();
}

QCoro::Task<void> RaporPlasiyerBazliBekleyenSiparislerPage::bekleyenSiparislerMetod()
{
    co_await raporGetir();
}

QCoro::Task<void> RaporPlasiyerBazliBekleyenSiparislerPage::filtreUygula()
{
    QPointer<RaporPlasiyerBazliBekleyenSiparislerPage> ben(this);
    // Keeps the state alive until the fetch ends, even if the page closes meanwhile; ben then
    // stops any drawing on a page that is gone.
    const auto back = m_back;
    const bool alindi = co_await back->raporGetir();
    if (!ben)
        co_return;
    if (alindi)
        ciz();
    else
        cerceve()->cerceve()->cekmeceyiAc(true);
}

QCoro::Task<void> RaporPlasiyerBazliBekleyenSiparislerPage::bilgiAc()
{
    // Without a chosen salesman this is -1, so the opened page receives a number in either case.
    const QVariantMap a { { L("salesmanRef"), state().plasiyer() } };
    co_await SayfaKayitlari::ac(this, L("RaporSiparisStokHareketleriPage"), a);
}
