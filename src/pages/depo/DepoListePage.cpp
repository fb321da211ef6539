/*
 * Lists the warehouses BllDepo returns for the user and closes the page with the tapped row as its
 * result. The fill runs from the constructor and can be repeated, since it reads the rows again
 * and clears the old widgets first.
 */
#include "DepoListePage.h"

#include "BllDepo.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwTiklanabilir.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr char16_t depoIkonu = 0xe1bd; // warehouse
}

DepoListePage::DepoListePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("depoListePage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("Depolar")));
    m_liste = cerceve->listeEkle();
    yetkiliDepoListesiMetod();
}

void DepoListePage::yetkiliDepoListesiMetod()
{
    m_depolar = BllDepo().yetkiliDepolariGetir();
    KwListeCercevesi::temizle(m_liste);
    for (const QVariantMap &d : std::as_const(m_depolar)) {
        auto *t = new KwTiklanabilir;
        t->setObjectName(QStringLiteral("depoSatiri"));
        auto *l = new QHBoxLayout(t);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(depoIkonu, Static::renkGetir(), 24));
        l->addWidget(ikon);
        auto *ad = KwListeParcalari::etiket(d.value(QStringLiteral("NAME")).toString());
        // QLabel guesses the format by default, so a name containing markup would be drawn as rich
        // text.
        ad->setTextFormat(Qt::PlainText);
        l->addWidget(ad, 1);
        // The row is captured by value, so a tap returns the row as drawn even if m_depolar has
        // been replaced.
        connect(t, &KwTiklanabilir::tiklandi, this, [this, d] { depoSec(d); });
        m_liste->addWidget(t);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    m_liste->addStretch(1);
}

void DepoListePage::depoSec(const QVariantMap &depo)
{
    kwSayfaKapat(this, depo);
}
