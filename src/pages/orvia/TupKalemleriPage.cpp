/*
 * Two list pages for cylinder lines. The first shows the cards of one mode and, where that mode
 * allows picking, keeps the ticked ones and hands them to its opener on closing. Each change of
 * the selection there goes through a full redraw, so the checkboxes always follow m_secilen. The
 * second works out a grouped summary once in its constructor and only displays it.
 */
#include "TupKalemleriPage.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "OrviaTemizle.h"
#include "Static.h"
#include "TupSatirGorunumu.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString metin(const QVariantMap &m, const char *k)
{
    const QVariant v = m.value(L(k));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// Modes other than 1, 2 and 3 get an empty title.
QString TupKalemleriGenelPage::baslik(int mod)
{
    if (mod == 1)
        return dil("Eklenemeyen Tüp Kalemleri");
    if (mod == 2)
        return dil("Müşteri Tüpleri");
    if (mod == 3)
        return dil("Depo Tüplerim");
    return QString();
}

TupKalemleriGenelPage::TupKalemleriGenelPage(int mod, qint64 referans, QList<QVariantMap> liste, QWidget *parent)
    : QWidget(parent)
    , m_mod(mod)
    , m_secebilir(FaturaFisIslemleriTupBack::listedenSecebilir(mod))
    , m_liste(FaturaFisIslemleriTupBack::listeKartlari(mod, referans, liste))
{
    setObjectName(L("tupKalemleriGenelPage"));
    auto *cerceve = new KwListeCercevesi(this, baslik(mod));
    QPointer<TupKalemleriGenelPage> ben(this);
    connect(cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::onay, L("tamamButonu")), &QToolButton::clicked, this,
        [ben] {
            if (ben)
                ben->tamam();
        });
    // ciz fills this layout, so it must be set before the call at the end of the constructor.
    m_satirlar = cerceve->listeEkle();
    // The total is written once, outside the part ciz rebuilds, because ticking cards does not
    // change the number of cards.
    auto *alt = new QLabel(dil("Toplam: ") + QString::number(m_liste.size()));
    alt->setObjectName(L("toplamYazisi"));
    cerceve->kolon()->addWidget(alt);
    ciz();
}

void TupKalemleriGenelPage::tumunuSec(bool sec)
{
    m_secilen = sec ? m_liste : QList<QVariantMap>();
    ciz();
}

// Cards are selected by their content, not by index, and end up in the order they were ticked,
// which can differ from the list order.
void TupKalemleriGenelPage::sec(int sira, bool sec)
{
    if (sira < 0 || sira >= m_liste.size())
        return;
    const QVariantMap k = m_liste.at(sira);
    // Removing first keeps a card from being entered twice when it is ticked again; ciz compares
    // the sizes of both lists, so a double entry would upset "select all".
    m_secilen.removeAll(k);
    if (sec)
        m_secilen << k;
    ciz();
}

void TupKalemleriGenelPage::tamam()
{
    // a list the user may not pick from gives nothing
    QVariantList l;
    if (m_secebilir)
        for (const QVariantMap &k : std::as_const(m_secilen))
            l << k;
    // The page closes with a list in each case, and an empty one means nothing was picked.
    kwSayfaKapat(this, l);
}

void TupKalemleriGenelPage::ciz()
{
    orviaTemizle(m_satirlar);
    QPointer<TupKalemleriGenelPage> ben(this);
    if (m_secebilir) {
        auto *hepsi = new QCheckBox(dil("Tümünü Seç"));
        hepsi->setObjectName(L("tumunuSec"));
        // Ticking the cards one by one also turns this box on: with 3 cards, 2 ticked leave it off
        // and the third sets it. The empty check is needed because 0 of 0 would otherwise count as
        // all selected.
        hepsi->setChecked(!m_liste.isEmpty() && m_secilen.size() == m_liste.size());
        connect(hepsi, &QCheckBox::clicked, this, [ben](bool d) {
            if (ben)
                ben->tumunuSec(d);
        });
        m_satirlar->addWidget(hepsi);
    }
    for (int i = 0; i < m_liste.size(); ++i) {
        const QVariantMap k = m_liste.at(i);
        auto *satir = new QWidget;
        satir->setObjectName(L("kartSatiri"));
        auto *h = new QHBoxLayout(satir);
        if (m_secebilir) {
            auto *kutu = new QCheckBox;
            kutu->setObjectName(L("secimKutusu"));
            kutu->setChecked(m_secilen.contains(k));
            connect(kutu, &QCheckBox::clicked, this, [ben, i](bool d) {
                if (ben)
                    ben->sec(i, d);
            });
            h->addWidget(kutu);
        }
        auto *v = new QVBoxLayout;
        QString ust;
        // Only mode 1 puts the reason for the refusal in front of the name. Reason and name are
        // both escaped, since the label reads this text as HTML and a "<" in a name would be taken
        // for a tag.
        if (m_mod == 1)
            ust = L("<span style='color:red; font-weight:600'>(")
                + FaturaFisIslemleriTupBack::eklenememeNedeni(k.value(L("EKLENEMEME_NEDEN_ID")).toLongLong())
                      .toHtmlEscaped()
                + L(")</span> ");
        ust += L("<span style='color:#FF5722; font-weight:600'>") + metin(k, "TUP_STOK_ADI").toHtmlEscaped()
            + L("</span>");
        auto *baslik = new QLabel(ust);
        baslik->setObjectName(L("kartBasligi"));
        v->addWidget(baslik);
        QStringList alt;
        if (!metin(k, "SERI_NO").isEmpty())
            alt << dil("Seri No : ") + metin(k, "SERI_NO");
        // One filled side is enough for this line, and the separator stays: customer "A" without a
        // depot gives "A  |  ". The serial and last movement lines are left out when their value
        // is empty.
        if (!metin(k, "SON_DURUM_MUSTERI").isEmpty() || !metin(k, "SON_DURUM_DEPO").isEmpty())
            alt << dil("Müşteri / Depo : ") + metin(k, "SON_DURUM_MUSTERI") + L("  |  ") + metin(k, "SON_DURUM_DEPO");
        if (!metin(k, "HAREKET_DURUM_ADI").isEmpty())
            alt << dil("Son Hareket : ") + metin(k, "HAREKET_DURUM_ADI");
        auto *altYazi = new QLabel(alt.join(L("\n")));
        altYazi->setStyleSheet(L("font-style: italic;"));
        v->addWidget(altYazi);
        h->addLayout(v, 1);
        m_satirlar->addWidget(satir);
        KwListeCercevesi::ayracEkle(m_satirlar);
    }
    // The stretch takes the spare height, so a few cards stay at the top instead of being spread
    // over the page.
    m_satirlar->addStretch(1);
}

// Adds up the COUNT of the group's movements and shows one decimal: counts of 2 and 3 give "5.0".
// A group without movements gives "0.0".
QString TupKalemleriEklenenPage::grupToplami(const QVariantMap &grup)
{
    double toplam = 0;
    for (const QVariant &h : grup.value(L("TUP_HAREKETLERI")).toList())
        toplam += h.toMap().value(L("COUNT")).toDouble();
    return dil("Toplam: ") + QString::number(toplam, 'f', 1);
}

TupKalemleriEklenenPage::TupKalemleriEklenenPage(QList<QVariantMap> satirlar, QWidget *parent)
    : QWidget(parent)
    , m_ozet(EklenenTupOzeti::hesapla(satirlar))
{
    setObjectName(L("tupKalemleriEklenenPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("Eklenen Kalemler"));
    QVBoxLayout *liste = cerceve->listeEkle();
    auto *ust = new QLabel(dil("Detaylar"));
    ust->setStyleSheet(L("font-weight: bold;"));
    liste->addWidget(ust);
    // Each group becomes one box: the type name, a line per movement with icon, name and count,
    // then the serial numbers and the group total.
    for (const QVariantMap &g : std::as_const(m_ozet.gruplar)) {
        auto *kutu = new QWidget;
        kutu->setObjectName(L("grupKutusu"));
        auto *v = new QVBoxLayout(kutu);
        auto *ad = KwListeParcalari::etiket(metin(g, "TUP_STOK_ADI"));
        ad->setStyleSheet(L("font-weight: 600;"));
        v->addWidget(ad);
        for (const QVariant &hv : g.value(L("TUP_HAREKETLERI")).toList()) {
            const QVariantMap hm = hv.toMap();
            auto *h = new QHBoxLayout;
            auto *ikon = new QLabel;
            // The movement brings its icon and colour as text, ICON and CLASS, which
            // TupSatirGorunumu turns into a glyph and a colour for the pixmap.
            ikon->setPixmap(KwIkon::pixmap(TupSatirGorunumu::faIkon(metin(hm, "ICON")),
                TupSatirGorunumu::cssRengi(metin(hm, "CLASS")), 18));
            h->addWidget(ikon);
            h->addWidget(KwListeParcalari::etiket(metin(hm, "NAME") + L(" → ") + QString::number(hm.value(L("COUNT")).toLongLong())), 1);
            v->addLayout(h);
        }
        KwListeCercevesi::ayracEkle(v);
        v->addWidget(KwListeParcalari::etiket(metin(g, "SERI_NOLAR")));
        auto *toplam = new QLabel(grupToplami(g));
        toplam->setObjectName(L("grupToplami"));
        v->addWidget(toplam);
        liste->addWidget(kutu);
    }
    liste->addWidget(new QLabel(m_ozet.seriNolar));
    liste->addStretch(1);
    // The summary goes into the frame's column, not into the list, so it stays in view while the
    // groups scroll.
    auto *alt = new QLabel(m_ozet.altBilgi());
    alt->setObjectName(L("ozetYazisi"));
    auto *kaydir = new QScrollArea;
    kaydir->setFrameShape(QFrame::NoFrame);
    kaydir->setWidgetResizable(true);
    kaydir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydir->setWidget(alt);
    // With the vertical bar off, the area must be at least as tall as the label or lines would be
    // out of reach; a label hint of 40 gives a height of 56. Text wider than the page can still be
    // scrolled sideways.
    kaydir->setFixedHeight(alt->sizeHint().height() + 16);
    cerceve->kolon()->addWidget(kaydir);
}
