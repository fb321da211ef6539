/*
 * Fetches the balance rows and splits them into assets and liabilities with their totals.
 * raporGetir replaces the figures only once an answer has arrived, then marks them as loaded.
 */
#include "GenelDurumRaporuState.h"

#include "KavDeger.h"
#include "RaporCercevesi.h"
#include "RaporOrtak.h"

void GenelDurumRaporuState::ayir(const QList<QVariantMap> &satirlar)
{
    aktifler.clear();
    pasifler.clear();
    aktifToplam = 0;
    pasifToplam = 0;
    const QString giris = QStringLiteral("GIRIS_CIKIS");
    const QString tutar = QStringLiteral("TUTAR");
    for (const QVariantMap &s : satirlar) {
        const QVariant g = s.value(giris);
        // Skipped before the conversion, so that a blank mark cannot be read as 0 and counted as a
        // liability.
        if (KavDeger::bos(g))
            continue;
        bool sayi = false;
        const double n = g.toDouble(&sayi);
        if (sayi && n == 1) {
            aktifler << s;
            aktifToplam += RaporOrtak::tutar(s.value(tutar));
        } else if (sayi && n == 0) {
            pasifler << s;
            pasifToplam += RaporOrtak::tutar(s.value(tutar));
        }
    }
    // Assets of 500 and liabilities of -200 give 300.
    genelDurum = aktifToplam + pasifToplam;
}

QCoro::Task<bool> GenelDurumRaporuState::raporGetir()
{
    const auto cevap = co_await raporCalistir(back.getGenelDurumRaporu(), &hataNedeni);
    if (!cevap)
        co_return false;
    ayir(*cevap);
    yuklendi = true;
    co_return true;
}
