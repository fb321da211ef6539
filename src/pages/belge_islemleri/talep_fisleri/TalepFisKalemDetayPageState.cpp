/*
 * Edits one demand line in memory: each setter writes straight into satir, while the customer is
 * held apart in cari and joined to the line in sonuc(). The choices emit degisti so the page can
 * redraw; the typed quantity and price do so without a signal. Nothing here sends the line
 * anywhere.
 */
#include "TalepFisKalemDetayPageState.h"

#include "BaseRepository.h"
#include "BllDepo.h"
#include "KavDeger.h"
#include "KavMetin.h"
#include "SayfaKayitlari.h"

using namespace KavDeger;

TalepFisKalemDetayPageState::TalepFisKalemDetayPageState(M_TALEP_FIS_HAREKET satir_, QObject *parent)
    : QObject(parent)
    , satir(std::move(satir_))
{
}

void TalepFisKalemDetayPageState::alanlariDoldur()
{
    const QList<QVariantMap> l = BllDepo().getAll();
    // An empty answer keeps the warehouses already held.
    if (!l.isEmpty())
        depolar = l;
    cariGetir();
}

void TalepFisKalemDetayPageState::cariGetir()
{
    const QVariantMap c = BaseRepository(L("M_CLCARD"))
                              .getAll({ { L("LOGICALREF"), satir.tamsayi(L("CLIENTREF")).value_or(0) } })
                              .value(0);
    // A line with no matching card leaves cari empty, and sonuc() then hands back the customer
    // fields the line came with.
    cari = c.isEmpty() ? std::nullopt : std::optional<QVariantMap>(c);
    Q_EMIT degisti();
}

QCoro::Task<void> TalepFisKalemDetayPageState::musteriSecModal()
{
    QPointer<TalepFisKalemDetayPageState> ben(this);
    const QVariantMap a { { L("mod"), 1 } };
    const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, L("MusteriListePage"), a);
    // A picker left without a choice gives no filled map, so the earlier customer stands.
    if (!ben || secilen.typeId() != QMetaType::QVariantMap || secilen.toMap().isEmpty())
        co_return;
    cari = secilen.toMap();
    Q_EMIT degisti();
}

void TalepFisKalemDetayPageState::durumSec(qint64 id)
{
    satir.setDeger(L("STATUS"), id);
    Q_EMIT degisti();
}

void TalepFisKalemDetayPageState::karsilamaTuruSec(qint64 id)
{
    satir.setDeger(L("MEETTYPE"), id);
    Q_EMIT degisti();
}

void TalepFisKalemDetayPageState::depoSec(qint64 nr)
{
    satir.setDeger(L("SOURCEINDEX"), nr);
    for (const QVariantMap &d : std::as_const(depolar))
        if (tamsayi(d.value(L("NR")), -1) == nr) {
            // The line carries the warehouse's name beside its number, so both change together
            // when the number is listed.
            satir.setDeger(L("MEET_WAREHOUSE"), d.value(L("NAME")));
            break;
        }
    Q_EMIT degisti();
}

void TalepFisKalemDetayPageState::miktarYaz(double miktar)
{
    satir.setDeger(L("AMOUNT"), miktar);
}

void TalepFisKalemDetayPageState::fiyatYaz(double fiyat)
{
    satir.setDeger(L("PRICE"), fiyat);
}

QVariantMap TalepFisKalemDetayPageState::sonuc() const
{
    QVariantMap m = satir.toJson();
    if (cari) {
        m.insert(L("CLIENTREF"), cari->value(L("LOGICALREF")));
        m.insert(L("CLCARD_DEF"), cari->value(L("DEFINITION_")));
    }
    return m;
}
