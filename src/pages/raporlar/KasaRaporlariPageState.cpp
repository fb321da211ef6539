/*
 * Holds the cash report's filter and runs its two fetches, each a coroutine that shares ownership
 * of the state while it waits, so the object must be created through a shared pointer.
 */
#include "KasaRaporlariPageState.h"
#include "KavMetin.h"

KasaRaporlariPageState::KasaRaporlariPageState()
    : filtre(ilkFiltre(QDateTime::currentDateTime()))
{
}

QVariantMap KasaRaporlariPageState::ilkFiltre(const QDateTime &acilis)
{
    return { { L("ARANAN"), QString() }, { L("TARIH1"), acilis }, { L("TARIH2"), acilis },
        { L("SATIS_PERSONELI"), qint64(-1) }, { L("KASA"), qint64(-1) } };
}

QCoro::Task<QWidget *> KasaRaporlariPageState::bakiyeler()
{
    const auto ben = shared_from_this();
    co_return co_await ben->back.kasaBakiyeListesiGetir();
}

QCoro::Task<QWidget *> KasaRaporlariPageState::hareketler()
{
    const auto ben = shared_from_this();
    // A copy, so a search submitted during the wait cannot alter this request.
    const QVariantMap f = filtre;
    co_return co_await ben->back.kasaHareketleriGetir(f);
}

void KasaRaporlariPageState::aramaYap(const QString &metin)
{
    filtre.insert(L("ARANAN"), metin);
}
