/*
 * Lists the customers found by the local search and opens the rights editor for the one clicked.
 * Submitting the search bar stores the text in aranan and runs the search directly, without a
 * coroutine; degisti() then makes the page rebuild its rows from satirlar. The editor gets the
 * whole row as its argument, and nothing is read back from it.
 */
#include "B2bYetkileriPage.h"

#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "YonetimYardim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace YonetimYardim;

B2bYetkileriPageState::B2bYetkileriPageState(QObject *parent)
    : QObject(parent)
{
}

void B2bYetkileriPageState::musteriListesiGetir()
{
    // The search binds the text and keeps to the page size unless the titles are ciphered.
    satirlar = m_cari.cariAra(aranan);
    Q_EMIT degisti();
}

B2bYetkileriPage::B2bYetkileriPage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new B2bYetkileriPageState(this))
{
    setObjectName(L("b2bYetkileriPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("B2b Yetkileri"));
    QPointer<B2bYetkileriPageState> s(m_durum);
    KwSearchBar::Ayarlar a;
    a.asCard = true;
    a.onSubmit = [s](const QString &metin) {
        if (!s)
            return;
        s->aranan = metin;
        s->musteriListesiGetir();
    };
    cerceve->aramaEkle(a, L("aramaAlani"));
    m_liste = cerceve->listeEkle(true);
    // Connected before the first search below, whose signal would otherwise be lost and leave the
    // list empty. A direct connection is enough, as the signal comes from the constructor or the
    // search bar and not from a row that ciz() removes.
    connect(m_durum, &B2bYetkileriPageState::degisti, this, &B2bYetkileriPage::ciz);
    m_durum->musteriListesiGetir();
}

QCoro::Task<void> B2bYetkileriPage::musteriYetkiModal(QVariantMap satir)
{
    const QVariantMap argumanlar { { L("cari"), satir } };
    co_await SayfaKayitlari::modalAc(this, L("B2bYetkiYonetimPage"), argumanlar);
}

void B2bYetkileriPage::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    QPointer<B2bYetkileriPage> ben(this);
    const QList<QVariantMap> &satirlar = m_durum->satirlar;
    for (int i = 0; i < satirlar.size(); ++i) {
        // The click handler keeps its own copy of the row, so it does not depend on satirlar,
        // which the next search replaces.
        const QVariantMap satir = satirlar.at(i);
        // The line goes before each row but the first: three rows get two lines.
        if (i > 0)
            KwListeCercevesi::ayracEkle(m_liste);
        auto *kutu = new KwTiklanabilir;
        kutu->setObjectName(L("musteri_") + QString::number(i));
        auto *yatay = new QHBoxLayout(kutu);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("person")), Static::renkGetir(), 24));
        yatay->addWidget(ikon);
        auto *kolon = new QVBoxLayout;
        auto *ad = KwListeParcalari::etiket(metin(satir.value(L("DEFINITION_"))));
        ad->setObjectName(L("DEFINITION_"));
        // By default QLabel guesses the format, and a title that looks like markup would be
        // rendered as rich text.
        ad->setTextFormat(Qt::PlainText);
        kolon->addWidget(ad);
        auto *kod = KwListeParcalari::etiket(metin(satir.value(L("CODE"))));
        kod->setObjectName(L("CODE"));
        kod->setTextFormat(Qt::PlainText);
        kod->setStyleSheet(L("color: gray;"));
        kolon->addWidget(kod);
        yatay->addLayout(kolon, 1);
        connect(kutu, &KwTiklanabilir::tiklandi, this, [ben, satir] {
            if (ben)
                ben->musteriYetkiModal(satir);
        });
        m_liste->addWidget(kutu);
    }
    // Takes the height left over, so that a short list stays at the top.
    m_liste->addStretch(1);
}
