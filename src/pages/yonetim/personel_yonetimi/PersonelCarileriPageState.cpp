#include "PersonelCarileriPageState.h"

PersonelCarileriPageState::PersonelCarileriPageState(QString specode)
    : m_specode(std::move(specode))
{
}

QCoro::Task<void> PersonelCarileriPageState::carileriGetir(
    std::optional<int> aramaTuru, QString atanmayanCarilerAranan, QString personelCarileriAranan)
{
    // An empty code would name every user without one: nothing is listed or assigned.
    if (m_specode.isEmpty()) {
        atanmayanlar.clear();
        atananlar.clear();
        co_return;
    }
    const int ilk = aramaTuru.value_or(1);
    const int son = aramaTuru.value_or(2);
    for (int tur = ilk; tur <= son; ++tur) {
        const std::optional<QList<QVariantMap>> gelen
            = co_await m_back.personelCarileriGetir(atanmayanCarilerAranan, personelCarileriAranan, tur, m_specode);
        if (!gelen)
            continue;
        (tur == 1 ? atanmayanlar : atananlar) = *gelen;
    }
}

QCoro::Task<void> PersonelCarileriPageState::cariAta(qint64 cariID)
{
    if (m_specode.isEmpty())
        co_return;
    const Soru sor = soru;
    const QVariant cevap = co_await m_back.personelCariAta(cariID, m_specode);
    if (cevap.isValid() && !cevap.isNull() && cevap.toInt() == 2 && sor && co_await sor())
        co_await m_back.personelCariAta(cariID, m_specode, true);
    co_await carileriGetir();
}

QCoro::Task<void> PersonelCarileriPageState::cariAtamaSil(qint64 cariID)
{
    if (m_specode.isEmpty())
        co_return;
    co_await m_back.cariAtamaSil(cariID);
    co_await carileriGetir();
}
