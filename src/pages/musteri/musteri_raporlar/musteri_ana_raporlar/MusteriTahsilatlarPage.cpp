/*
 * Shows the collections it is given as one table under a themed app bar that carries the title and
 * the customer. The rows arrive ready through the constructor and are moved into the table;
 * nothing is loaded or filtered here.
 */
#include "MusteriTahsilatlarPage.h"

#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "KwTable.h"
#include "Static.h"
#include "musteri_raporlar/MusteriRaporOrtak.h"

#include <QVBoxLayout>

QStringList MusteriTahsilatlarPage::basliklar()
{
    // "borc" stands over DEBIT and "alacak" over CREDIT, as on the statement.
    return { Static::getLangData(QStringLiteral("tarih")), Static::getLangData(QStringLiteral("islem_no")),
        Static::getLangData(QStringLiteral("islem")), Static::getLangData(QStringLiteral("aciklama")),
        Static::getLangData(QStringLiteral("borc")), Static::getLangData(QStringLiteral("alacak")),
        Static::getLangData(QStringLiteral("bakiye")) };
}

// Matched to basliklar() by position, seven entries in each: the fifth header, borc, stands over
// DEBIT. A column added, removed or moved in one list has to change in the other too.
QStringList MusteriTahsilatlarPage::anahtarlar()
{
    return { QStringLiteral("DATE_"), QStringLiteral("!TRANNO!"), QStringLiteral("!ISLEM_ADI!"),
        QStringLiteral("!LINEEXP!"), QStringLiteral("DEBIT"), QStringLiteral("CREDIT"), QStringLiteral("BAKIYE") };
}

MusteriTahsilatlarPage::MusteriTahsilatlarPage(QList<QVariantMap> satirlar, QVariantMap cari, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("musteriTahsilatlarPage"));
    auto *cerceve = new KwListeCercevesi(this, QString(), KwAppBar::Gorunum::Tema);
    cerceve->baslikCubugu()->setBaslikWidget(
        MusteriRaporOrtak::baslikWidget(Static::getLangData(QStringLiteral("TahsilatlarPage")), cari));
    m_tablo = new KwTable(basliklar(), anahtarlar(), std::move(satirlar));
    m_tablo->setObjectName(QStringLiteral("tahsilatTablosu"));
    cerceve->govdeEkle(m_tablo);
}
