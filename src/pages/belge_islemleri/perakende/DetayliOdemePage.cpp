/*
 * Builds a payment page with three summary cards, a discount entry, an amount entry and a row of
 * payment buttons. The figures and payments belong to m_state: the fields write into it as they
 * change, the buttons call it, and its yenile callback runs ciz, which copies the results back and
 * rebuilds the buttons. When the state calls kapat, the page closes and hands over the payments as
 * a list of maps, which odemelerJsondan turns back into payments.
 */
#include "DetayliOdemePage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwButton.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "Static.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString d(const char *k)
{
    return Static::getLangData(QString::fromUtf8(k));
}

// Returns the label for the amount and hands the card's layout back through icerik. The card
// widget itself is not returned; the caller reaches it with icerik->parentWidget().
QLabel *kart(QVBoxLayout *&icerik, const QString &baslik, const QString &renk)
{
    auto *w = new QWidget;
    w->setStyleSheet(L("background: %1; border-radius: 6px; color: white;").arg(renk));
    icerik = new QVBoxLayout(w);
    icerik->addWidget(new QLabel(baslik));
    auto *tutar = new QLabel;
    tutar->setStyleSheet(L("font-size: 18px; font-weight: bold;"));
    icerik->addWidget(tutar);
    return tutar;
}

QString para(double v)
{
    return L("₺ ") + Ortak::formatMoney(v);
}

} // namespace

DetayliOdemePage::DetayliOdemePage(QList<M_BANK_ACC> bankaHesaplari, LINE_DETAILS satisDetaylari, M_CLCARD cari,
    QVariantMap araSatis, bool iade, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(bankaHesaplari), std::move(satisDetaylari), std::move(cari), std::move(araSatis), iade)
{
    setObjectName(L("detayliOdemePage"));
    m_state.baglam = this;
    // The callbacks are set before anything can call them; acilis, at the end of the constructor,
    // already works on a state that can redraw and close.
    m_state.yenile = [this] { ciz(); };
    m_state.kapat = [this](const QList<OdemeListesi> &l) { kwSayfaKapat(this, odemelerJson(l)); };
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(this, d("detayli_odeme")));
    auto *ic = new QVBoxLayout;
    ic->setContentsMargins(12, 8, 12, 8);
    kolon->addLayout(ic, 1);

    m_cari = new QLabel;
    m_cari->setObjectName(L("cariEtiketi"));
    ic->addWidget(m_cari);

    auto *kartlar = new QHBoxLayout;
    // Each call of kart overwrites k, so a card has to be added to the row before the next one is
    // made.
    QVBoxLayout *k = nullptr;
    m_toplam = kart(k, d("islem_tutari"), L("#1565c0"));
    kartlar->addWidget(k->parentWidget());
    m_indirim = kart(k, d("indirim"), L("#c62828"));
    kartlar->addWidget(k->parentWidget());
    m_kalan = kart(k, d("kalan"), L("#ef6c00"));
    kartlar->addWidget(k->parentWidget());
    m_toplam->setObjectName(L("toplamEtiketi"));
    m_indirim->setObjectName(L("indirimEtiketi"));
    m_kalan->setObjectName(L("kalanEtiketi"));
    ic->addLayout(kartlar);

    auto *indirimBaslik = new QLabel(d("indirim_islemleri"));
    indirimBaslik->setStyleSheet(L("color: #c62828; font-weight: bold;"));
    ic->addWidget(indirimBaslik);
    auto *indirimSatiri = new QHBoxLayout;
    // a rate or an amount, by the button pressed: its upper end is checked there
    KwSayiAlani::Ayarlar ia;
    ia.ipucu = d("indirim_degeri");
    ia.deger = m_state.indirim;
    // Typing only stores the number. It takes effect when one of the two buttons passes its mode
    // to indirimAyarla.
    ia.degisti = [this](double v) { m_state.indirim = v; };
    m_indirimAlani = new KwSayiAlani(ia);
    m_indirimAlani->setObjectName(L("indirimAlani"));
    indirimSatiri->addWidget(m_indirimAlani, 1);
    // Mode 1 treats the entered value as an amount, mode 2 as a percentage.
    for (const auto &[ad, anahtar, mod] :
        { std::tuple { "tutarsalButonu", "tutarsal", 1 }, std::tuple { "yuzdeselButonu", "yuzdesel", 2 } }) {
        auto *b = new QToolButton;
        b->setObjectName(L(ad));
        b->setText(d(anahtar));
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        const int m = mod;
        connect(b, &QToolButton::clicked, this, [this, m] { m_state.indirimAyarla(m); });
        indirimSatiri->addWidget(b);
    }
    ic->addLayout(indirimSatiri);

    ic->addWidget(new QLabel(d("odeme_islemleri")));
    KwSayiAlani::Ayarlar va;
    va.ipucu = d("verilen_tutar");
    va.deger = m_state.verilen;
    va.degisti = [this](double v) { m_state.verilen = v; };
    m_verilenAlani = new KwSayiAlani(va);
    m_verilenAlani->setObjectName(L("verilenAlani"));
    ic->addWidget(m_verilenAlani);

    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *dugmeIcerik = new QWidget;
    m_dugmeler = new QHBoxLayout(dugmeIcerik);
    kaydirma->setWidget(dugmeIcerik);
    ic->addWidget(kaydirma);
    ic->addStretch(1);

    // Drawn only now because ciz uses the labels, the amount field and m_dugmeler, which must all
    // exist. acilis comes last for the same reason, as the state may ask for a redraw.
    ciz();
    m_state.acilis();
}

QVariantList DetayliOdemePage::odemelerJson(const QList<OdemeListesi> &odemeler)
{
    QVariantList l;
    for (const OdemeListesi &o : odemeler)
        l << o.toJson();
    return l;
}

// Reverses odemelerJson. Missing type fields become 1, and a value that is not a list gives no
// payments.
QList<OdemeListesi> DetayliOdemePage::odemelerJsondan(const QVariant &v)
{
    QList<OdemeListesi> l;
    for (const QVariant &e : v.toList()) {
        const QVariantMap m = e.toMap();
        OdemeListesi o;
        o.ISLEM_TIPI = KavDeger::tamsayi(m.value(L("ISLEM_TIPI")), 1);
        o.TAHSILAT_ODEME_TIP = KavDeger::tamsayi(m.value(L("TAHSILAT_ODEME_TIP")), 1);
        o.BANKA_HESAP = M_BANK_ACC::fromJson(m.value(L("BANKA_HESAP")).toMap());
        o.VERILEN_TUTAR = KavDeger::sayi(m.value(L("VERILEN_TUTAR")));
        // An empty KASA_ID leaves the member as OdemeListesi constructs it, so a payment without a
        // till is not given a till number.
        if (!KavDeger::bos(m.value(L("KASA_ID"))))
            o.KASA_ID = KavDeger::tamsayi(m.value(L("KASA_ID")));
        l << o;
    }
    return l;
}

// Only three totals travel in the arguments; the other members of LINE_DETAILS, if read, have
// their initial values. The page has no parent yet, so the receiver takes ownership.
QWidget *DetayliOdemePage::argumanlardan(const QVariantMap &a)
{
    QList<M_BANK_ACC> hesaplar;
    for (const QVariant &v : a.value(L("bankaHesaplari")).toList())
        hesaplar << M_BANK_ACC::fromJson(v.toMap());
    LINE_DETAILS t;
    t.GENEL_TOPLAM = KavDeger::sayi(a.value(L("GENEL_TOPLAM")));
    t.TOPLAM_ISKONTO = KavDeger::sayi(a.value(L("TOPLAM_ISKONTO")));
    t.DOVIZ_GENEL_TOPLAM = KavDeger::sayi(a.value(L("DOVIZ_GENEL_TOPLAM")));
    return new DetayliOdemePage(hesaplar, t, M_CLCARD::fromJson(a.value(L("cari")).toMap()),
        a.value(L("araSatis")).toMap(), a.value(L("iade")).toBool());
}

void DetayliOdemePage::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The common modal takes a third of the window's width, too narrow for the three cards
    // and the discount row: the dialog is 600 × 600, more when its contents need it, within
    // the program's window and centred over it.
    QWidget *d = window();
    // Show events can come more than once, and a later one must not undo a size the user has set.
    // When the page is itself the top-level window there is no dialog around it to resize.
    if (m_boyutlandi || d == this)
        return;
    m_boyutlandi = true;
    // The dialog may have been opened from another dialog, so the loop climbs until it reaches a
    // window that is no dialog or has no parent.
    QWidget *ana = d->parentWidget() ? d->parentWidget()->window() : nullptr;
    while (ana && qobject_cast<QDialog *>(ana) && ana->parentWidget())
        ana = ana->parentWidget()->window();
    // Without a parent window the dialog's own geometry is the limit, so it cannot grow beyond its
    // present size.
    const QRect alan = ana ? ana->geometry() : d->geometry();
    // The order matters: the window's limit is applied last and wins over the minimum. With a
    // minimum of 700 × 500 in a window of 640 × 900, the size grows to 700 × 600 and is then cut
    // to 640 × 600.
    const QSize boyut = QSize(600, 600).expandedTo(d->minimumSizeHint()).boundedTo(alan.size());
    d->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, boyut, alan));
}

// Brings the whole page in line with m_state and can be run any number of times. Labels and the
// amount field are updated in place, while the buttons are made anew because the tills and the
// selected customer decide which ones exist.
void DetayliOdemePage::ciz()
{
    m_cari->setVisible(m_state.cariSecili());
    m_cari->setText(L("👤 ") + m_state.cari.metin(L("DEFINITION_")));
    m_toplam->setText(para(m_state.toplamlar.GENEL_TOPLAM));
    m_indirim->setText(para(m_state.toplamlar.TOPLAM_ISKONTO));
    m_kalan->setText(para(m_state.kalanTutarHesapla()));
    // what is left to pay, also over a text the field refused
    if (m_verilenAlani->deger() != m_state.verilen || m_verilenAlani->metin() != KwSayiAlani::metni(m_state.verilen))
        m_verilenAlani->setDeger(m_state.verilen);

    // a tapped button redraws the row from its own click: it goes later
    while (QLayoutItem *i = m_dugmeler->takeAt(0)) {
        // The stretch at the end of the row is an item without a widget, so the pointer can be
        // null.
        if (QWidget *w = i->widget()) {
            // deleteLater leaves the old button alive until the event loop runs; hiding it keeps
            // it from showing beside its replacement until then.
            w->hide();
            w->deleteLater();
        }
        delete i;
    }
    for (int i = 0; i < m_state.kasalar.size(); ++i) {
        const QVariantMap k = m_state.kasalar.at(i);
        const qint64 ref = KavDeger::tamsayi(k.value(L("LOGICALREF")), -1);
        KwButton::Ayarlar a;
        a.child = k.value(L("NAME")).toString();
        a.icon = KwIkon::ikon(KwIkon::glifKodu(L("payments")), QColor(0x2e7d32), 20);
        // Marks the till held in sonKasa. The optional is tested first, as reading it while empty
        // is undefined.
        a.elevated = m_state.sonKasa && *m_state.sonKasa == ref;
        // The button keeps a position in kasalar, not the till's reference, so the row must be
        // redrawn whenever that list changes.
        a.onPressed = [this, i] { m_state.kasaSecildi(i); };
        auto *b = new KwButton(a);
        b->setObjectName(L("kasa_") + QString::number(ref));
        m_dugmeler->addWidget(b);
    }
    KwButton::Ayarlar banka;
    banka.child = d("banka");
    banka.elevated = false;
    banka.icon = KwIkon::ikon(KwIkon::glifKodu(L("credit_card")), QColor(0x1565c0), 20);
    banka.onPressed = [this] { m_state.bankaSecildi(); };
    auto *bankaButonu = new KwButton(banka);
    bankaButonu->setObjectName(L("bankaButonu"));
    m_dugmeler->addWidget(bankaButonu);
    // Moving the amount to a customer's account needs a customer, so this button is left out when
    // none is selected.
    if (m_state.cariSecili()) {
        KwButton::Ayarlar c;
        c.child = d("cari_hesaba_aktar");
        c.elevated = false;
        c.onPressed = [this] { m_state.cariHesabaAktar(); };
        auto *cariButonu = new KwButton(c);
        cariButonu->setObjectName(L("cariHesabaAktarButonu"));
        m_dugmeler->addWidget(cariButonu);
    }
    // The clearing loop removed the old stretch as well, so each redraw adds one to keep the
    // buttons at the left.
    m_dugmeler->addStretch(1);
}
