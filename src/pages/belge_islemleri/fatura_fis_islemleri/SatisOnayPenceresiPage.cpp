/*
 * Builds the window where price, quantity, discounts, VAT and a note are settled before an item is
 * added. The fields write each accepted value into m_state, which holds the rules; the state calls
 * ciz() back through yenile when a price is loaded or picked or the VAT switch changes. The
 * constructor builds the fields, draws once with the starting values and then starts the price
 * load. onayla() settles the field being typed in and closes the page with m_state.sonuc().
 */
#include "SatisOnayPenceresiPage.h"

#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "Ortak.h"
#include "Static.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Language lookup for a plain key written as a UTF-8 literal.
QString d(const char *k)
{
    return Static::getLangData(QString::fromUtf8(k));
}

} // namespace

SatisOnayPenceresiPage::SatisOnayPenceresiPage(
    QVariantMap urun, std::optional<M_CLCARD> cari, qint64 mType, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(urun), std::move(cari), mType)
    , m_fiyat(new QLabel)
    , m_aciklama(new QLineEdit)
{
    setObjectName(L("satisOnayPenceresiPage"));
    // The state needs the window as the parent context for the price list modal, and yenile to
    // have its changes drawn.
    m_state.baglam = this;
    m_state.yenile = [this] { ciz(); };
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, m_state.urun.value(L("NAME")).toString());
    connect(
        bar->ikonAksiyonu(KwIkon::onay, L("onayButonu")), &QToolButton::clicked, this, &SatisOnayPenceresiPage::onayla);
    kolon->addWidget(bar);

    auto *fiyatSatiri = new QHBoxLayout;
    auto *diger = new QToolButton;
    diger->setObjectName(L("digerFiyatlarButonu"));
    diger->setText(L("₺"));
    connect(diger, &QToolButton::clicked, this, [this] { m_state.digerFiyatlar(); });
    fiyatSatiri->addWidget(diger);
    m_fiyat->setObjectName(L("fiyatEtiketi"));
    fiyatSatiri->addWidget(m_fiyat, 1);
    kolon->addLayout(fiyatSatiri);

    auto *form = new QFormLayout;
    {
        // no line of 0 or less: the last quantity stays
        KwSayiAlani::Ayarlar a;
        a.deger = m_state.miktar;
        a.sifirOlmaz = true;
        a.selectAll = true;
        a.degisti = [this](double v) { m_state.miktar = v; };
        m_miktar = new KwSayiAlani(std::move(a));
        m_miktar->satir()->setObjectName(L("miktarAlani"));
        form->addRow(d("miktar"), m_miktar);
    }
    {
        KwSayiAlani::Ayarlar a;
        a.deger = m_state.fiyatObje.ondalik(L("PRICE")).value_or(0);
        // a price worked out as a sum is the setting's way of giving a discount
        a.hesap = SatisOnayPenceresiPageState::fiyatIskontoOlur();
        a.selectAll = true;
        // Without this permission the price can be seen but not typed; digerFiyatlar() checks the
        // same one.
        a.enabled = m_state.belgeYetki.value(L("BIRIM_FIYAT_DEGISTIR")).toBool();
        a.degisti = [this](double v) { m_state.fiyatYazildi(v); };
        m_birimFiyat = new KwSayiAlani(std::move(a));
        m_birimFiyat->satir()->setObjectName(L("birimFiyatAlani"));
        form->addRow(d("birim_fiyat"), m_birimFiyat);
    }
    // Which discounts can be edited is decided one by one, from ISKONTO1_DEGISTIR to
    // ISKONTO3_DEGISTIR. For an mType of 0 or less the list m_iskontolar stays empty and ciz() has
    // nothing to fill.
    if (mType > 0) {
        auto *satir = new QHBoxLayout;
        for (int i = 1; i <= 3; ++i) {
            KwSayiAlani::Ayarlar a;
            a.enCok = 100;
            a.selectAll = true;
            a.ipucu = Static::getLangData(L("İsk. %1")).arg(i);
            a.enabled = m_state.belgeYetki.value(L("ISKONTO%1_DEGISTIR").arg(i)).toBool();
            a.degisti = [this, i](double v) { m_state.iskontoYazildi(i, v); };
            auto *e = new KwSayiAlani(std::move(a));
            e->satir()->setObjectName(L("iskonto%1Alani").arg(i));
            satir->addWidget(e);
            // The order matters: ciz() matches index 0 to discount 1, index 1 to discount 2 and
            // index 2 to discount 3.
            m_iskontolar << e;
        }
        form->addRow(Static::getLangData(L("İsk. 1 / 2 / 3")), satir);
    }
    // When the field is not wanted, m_kdv and m_kdvDahil stay null, which is why ciz() tests both
    // before use.
    if (m_state.kdvAlaniVar()) {
        auto *satir = new QHBoxLayout;
        KwSayiAlani::Ayarlar a;
        a.deger = m_state.kdv;
        a.enCok = 100;
        a.selectAll = true;
        a.degisti = [this](double v) { m_state.kdvYazildi(v); };
        m_kdv = new KwSayiAlani(std::move(a));
        m_kdv->satir()->setObjectName(L("kdvAlani"));
        satir->addWidget(m_kdv, 1);
        if (m_state.kdvAnahtariVar()) {
            m_kdvDahil = new QCheckBox;
            m_kdvDahil->setObjectName(L("kdvDahilAnahtari"));
            // clicked is sent for user action but not for setChecked(), so ciz() can set the box
            // without calling back into the state.
            connect(m_kdvDahil, &QCheckBox::clicked, this, [this](bool b) { m_state.kdvDahilDegistir(b); });
            satir->addWidget(m_kdvDahil);
        }
        form->addRow(d("kdv"), satir);
    }
    m_aciklama->setObjectName(L("aciklamaAlani"));
    connect(m_aciklama, &QLineEdit::textChanged, this, [this](const QString &t) { m_state.aciklama = t; });
    form->addRow(d("aciklama"), m_aciklama);
    kolon->addLayout(form);
    kolon->addStretch(1);
    ciz();
    // Quantity is what is typed first, so its text is selected and the next key replaces it.
    m_miktar->satir()->selectAll();
    m_miktar->satir()->setFocus();
    // Comes last because the load ends in ciz(), which uses the fields built above.
    yukle();
}

// An absent or empty cariKart means no customer, rather than a customer card with no values. A
// missing belgeTipi counts as 2.
QWidget *SatisOnayPenceresiPage::argumanlardan(const QVariantMap &a)
{
    std::optional<M_CLCARD> cari;
    if (!a.value(L("cariKart")).toMap().isEmpty())
        cari = M_CLCARD::fromJson(a.value(L("cariKart")).toMap());
    return new SatisOnayPenceresiPage(a.value(L("urun")).toMap(), cari, a.value(L("belgeTipi"), 2).toLongLong());
}

QCoro::Task<void> SatisOnayPenceresiPage::yukle()
{
    // The window may be destroyed while the price is awaited. The guarded pointer is a local of
    // the coroutine, so it can still be tested afterwards, before the signal is sent from this.
    QPointer<SatisOnayPenceresiPage> ben(this);
    co_await m_state.fiyatGetir();
    if (ben)
        Q_EMIT yuklendi();
}

void SatisOnayPenceresiPage::onayla()
{
    // a half-typed number is settled first: taken, or refused and shown back as held
    if (QWidget *odak = focusWidget(); odak && isAncestorOf(odak))
        odak->clearFocus();
    kwSayfaKapat(this, m_state.sonuc());
}

// Copies the state to the screen and may run at any time after construction, also while the user
// is typing. A price object without PRICE is shown as 0.
void SatisOnayPenceresiPage::ciz()
{
    const double fiyat = m_state.fiyatObje.ondalik(L("PRICE")).value_or(0);
    // The label is rich text, so the currency symbol and unit name are escaped. All four values go
    // into one arg() call, so a %1 inside a unit name is not taken for a placeholder.
    m_fiyat->setText(
        L("<b style=\"font-size: 20px\">%1 %2</b> / %3 %4")
            .arg(m_state.doviz.value(L("DovizSimge")).toString().toHtmlEscaped(), Ortak::formatMoney(fiyat),
                m_state.urun.value(L("UNITLINE_NAME")).toString().toHtmlEscaped(),
                m_state.kdvMetni == L("dahil") ? Static::getLangData(L("(Kdv dahil)"))
                                               : Static::getLangData(L("(Kdv hariç)"))));
    // the field being typed in keeps its text
    auto goster = [](KwSayiAlani *e, double deger) {
        if (!e->satir()->hasFocus())
            e->setDeger(deger);
    };
    goster(m_birimFiyat, fiyat);
    const double isk[] = { m_state.iskonto1, m_state.iskonto2, m_state.iskonto3 };
    for (int i = 0; i < m_iskontolar.size(); ++i)
        goster(m_iskontolar.at(i), isk[i]);
    if (m_kdv)
        goster(m_kdv, m_state.kdv);
    if (m_kdvDahil) {
        // A price without INCVAT counts as VAT included.
        const bool dahil = m_state.fiyatObje.tamsayi(L("INCVAT")).value_or(1) == 1;
        m_kdvDahil->setChecked(dahil);
        m_kdvDahil->setText(dahil ? Static::getLangData(L("Dahil")) : Static::getLangData(L("Hariç")));
    }
}
