/*
 * Builds the inventory report page, whose drawer holds a warehouse drop-down and whose check runs
 * the query. The drop-down is made anew from the state's list whenever ciz() runs, so warehouses
 * reloaded by a run appear at the next drawing. A choice only goes into the state and takes effect
 * with the next fetch.
 */
#include "RaporMalzemeEnvanterPage.h"

#include "KwListeCercevesi.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

RaporMalzemeEnvanterPage::RaporMalzemeEnvanterPage(QWidget *parent)
    : RaporSayfasi(std::make_shared<RaporMalzemeEnvanterPageState>(), parent)
{
    setObjectName(QStringLiteral("raporMalzemeEnvanterPage"));
    QPointer<RaporMalzemeEnvanterPage> ben(this);
    QVBoxLayout *k = cerceve()->cekmeceEkle(
        [ben] {
            if (ben)
                ben->raporGetir();
        },
        Static::getLangData(QStringLiteral("Filtre")));
    k->addWidget(new QLabel(Static::getLangData(QStringLiteral("Depo"))));
    // The drop-down gets a layout of its own so that it can be swapped without moving its
    // neighbours; this must exist before depolariCiz() runs.
    m_depoYeri = new QVBoxLayout;
    k->addLayout(m_depoYeri);
    depolariCiz();
    raporGetir();
}

void RaporMalzemeEnvanterPage::ciz()
{
    RaporSayfasi::ciz();
    depolariCiz();
}

void RaporMalzemeEnvanterPage::depolariCiz()
{
    // Null on the first call only. Later the old box is deleted at once, so a pointer taken from
    // depoKutusu() does not survive a redraw.
    if (m_depo) {
        m_depoYeri->removeWidget(m_depo);
        delete m_depo;
    }
    QVariantList secenekler;
    for (const QVariantMap &d : std::as_const(state().depolar)) {
        const QVariant nr = d.value(QStringLiteral("NR"));
        // Only the "all" entry is ours to translate; warehouse names are the company's.
        const QString ad = nr.toLongLong() == -1 ? Static::getLangData(d.value(QStringLiteral("NAME")).toString())
                                                 : d.value(QStringLiteral("NAME")).toString();
        secenekler << QVariantMap { { QStringLiteral("ID"), nr }, { QStringLiteral("NAME"), ad } };
    }
    // The callback holds the shared state and not the page, so storing a choice needs no check
    // that the page still exists.
    const auto back = m_back;
    m_depo = KwListeCercevesi::secimKutusu(secenekler, state().secilenDepo.value(QStringLiteral("NR")),
        [back](const QVariant &v) {
            static_cast<RaporMalzemeEnvanterPageState &>(*back).depoSec(QString::number(v.toLongLong()));
        });
    m_depo->setObjectName(QStringLiteral("depoSecimi"));
    m_depoYeri->addWidget(m_depo);
}
