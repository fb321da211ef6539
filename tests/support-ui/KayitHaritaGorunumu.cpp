/*
 * Appends each call made on the map view to a shared record instead of running it. kur() creates
 * that record and installs a factory whose views all write to it, so it outlives any single view.
 */
#include "KayitHaritaGorunumu.h"

KayitHaritaGorunumu::KayitHaritaGorunumu(std::shared_ptr<Kayit> kayit, QWidget *parent)
    : HaritaGorunumu(parent)
    , m_kayit(std::move(kayit))
{
    m_kayit->son = this;
}

KayitHaritaGorunumu::~KayitHaritaGorunumu()
{
    // A newer view may already be in son, and must stay there.
    if (m_kayit->son == this)
        m_kayit->son = nullptr;
}

void KayitHaritaGorunumu::htmlYukle(const QString &html)
{
    m_kayit->htmller << html;
}

void KayitHaritaGorunumu::fonksiyonCagir(const QString &fonksiyon, const QString &arguman)
{
    m_kayit->cagrilar << qMakePair(fonksiyon, arguman);
    m_kayit->betikler << cagriMetni(fonksiyon, arguman);
}

std::shared_ptr<KayitHaritaGorunumu::Kayit> KayitHaritaGorunumu::kur()
{
    auto k = std::make_shared<Kayit>();
    HaritaGorunumu::ureticiAyarla([k](QWidget *parent) -> HaritaGorunumu * { return new KayitHaritaGorunumu(k, parent); });
    return k;
}
