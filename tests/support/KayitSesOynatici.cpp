/*
 * Plays nothing: plays and stops are logged in a Kayit that the test shares with the players the
 * installed factory makes.
 */
#include "KayitSesOynatici.h"

#include <QFileInfo>

void KayitSesOynatici::durdur()
{
    if (!m_calan.isEmpty())
        m_kayit->durdurulanlar << m_calan;
    m_calan.clear();
}

void KayitSesOynatici::cal(const QString &dosyaYolu)
{
    m_kayit->calinanlar << dosyaYolu;
    // A failing file is already in calinanlar by now, but it never becomes the playing one.
    if (m_kayit->bozuklar.contains(QFileInfo(dosyaYolu).fileName())) {
        Q_EMIT hata();
        return;
    }
    m_calan = dosyaYolu;
}

std::shared_ptr<KayitSesOynatici::Kayit> KayitSesOynatici::kur()
{
    auto kayit = std::make_shared<Kayit>();
    SesOynatici::ureticiAyarla([kayit] { return std::make_unique<KayitSesOynatici>(kayit); });
    return kayit;
}

void KayitSesOynatici::kaldir()
{
    SesOynatici::ureticiAyarla({});
}
