/*
 * Loads the two customer lists of one special code and changes assignments through PersonelBack.
 * After a successful change both lists are loaded again without search text, so they come from the
 * service and are not patched locally. The coroutines use members after their waits, so the caller
 * must keep this object alive until they end.
 */
#include "PersonelCarileriPageState.h"

#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "Static.h"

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
    // Without a kind the loop runs from 1 to 2. With kind 2 both bounds are 2, so the other list
    // and its mark stay untouched.
    const int ilk = aramaTuru.value_or(1);
    const int son = aramaTuru.value_or(2);
    bool basarisiz = false;
    for (int tur = ilk; tur <= son; ++tur) {
        const PersonelBack::ListeOkumasi okuma
            = co_await m_back.personelCarileriGetir(atanmayanCarilerAranan, personelCarileriAranan, tur, m_specode);
        (tur == 1 ? atanmayanHatali : atananHatali) = !okuma.satirlar;
        if (!okuma.satirlar) {
            basarisiz = true;
            hataNedeni = kwHataNedeni(okuma.cevap);
            // A failed first list does not stop the second. If both fail, hataNedeni holds the
            // second one's reason.
            continue;
        }
        (tur == 1 ? atanmayanlar : atananlar) = *okuma.satirlar;
    }
    // one entry for one load, though both of its lists failed
    if (basarisiz)
        KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(QStringLiteral("personel_carileri")), hataNedeni);
}

QCoro::Task<std::optional<IslemSonucu>> PersonelCarileriPageState::sonrasi(IslemSonucu cevap)
{
    if (!cevap.reddedildi() && !cevap.alinmadi() && !cevap.ulasilamadi)
        co_await carileriGetir();
    co_return cevap;
}

QCoro::Task<std::optional<IslemSonucu>> PersonelCarileriPageState::cariAta(qint64 cariID)
{
    if (m_specode.isEmpty())
        co_return std::nullopt;
    // The copy keeps the function and its captures alive while the question is open.
    const Soru sor = soru;
    IslemSonucu cevap = co_await m_back.personelCariAta(cariID, m_specode);
    if (!cevap.basarili())
        co_return co_await sonrasi(cevap);
    // Without a question, or on No, nothing more is sent and no error is reported.
    if (cevap.SonucJSON.toInt() == 2 && sor && co_await sor()) {
        cevap = co_await m_back.personelCariAta(cariID, m_specode, true);
        if (!cevap.basarili())
            co_return co_await sonrasi(cevap);
    }
    co_await carileriGetir();
    co_return std::nullopt;
}

QCoro::Task<std::optional<IslemSonucu>> PersonelCarileriPageState::cariAtamaSil(qint64 cariID)
{
    if (m_specode.isEmpty())
        co_return std::nullopt;
    const IslemSonucu cevap = co_await m_back.cariAtamaSil(cariID);
    if (!cevap.basarili())
        co_return co_await sonrasi(cevap);
    co_await carileriGetir();
    co_return std::nullopt;
}
