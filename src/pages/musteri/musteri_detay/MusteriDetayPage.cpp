/*
 * Builds the five tabs of one customer around the map m_cari: information, visits, pictures, risk
 * and map. The constructor lays out the tabs, then starts two loads, the picture names and the
 * payment plan, which redraw their own tab when they arrive. The visit list is rebuilt from
 * m_ziyaretFiltresi and m_ziyaretArama after a search, a new visit or the filter sheet. Picture
 * actions go to the service and then read the names again, so the grid follows what the service
 * holds. Coroutines that use the page after a wait hold it in a QPointer, because it may be closed
 * meanwhile.
 */
#include "MusteriDetayPage.h"

#include "BaglantiAcici.h"
#include "BllSabit.h"
#include "CariResmi.h"
#include "HazirDegilPage.h"
#include "KavDil.h"
#include "KavHata.h"
#include "KwAppBar.h"
#include "KwCamera.h"
#include "KwCariRiskBilgileri.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwKaydetEylemi.h"
#include "KwMultipleSelectBox.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTema.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "OrtakNative.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char16_t kisiIkonu = 0xe7fd; // person
constexpr char16_t telefonIkonu = 0xe0b0; // call
constexpr char16_t resimIkonu = 0xe3f4; // image
constexpr char16_t tehlikeIkonu = 0xe002; // warning
constexpr char16_t haritaIkonu = 0xe55b; // map
constexpr char16_t resimEkleIkonu = 0xe439; // add_photo_alternate
constexpr char16_t kameraIkonu = 0xe412; // photo_camera
constexpr char16_t yeniIkonu = 0xe145; // add
constexpr char16_t konumIkonu = 0xe55d; // navigation

QString metinDegeri(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QFrame *ayrac()
{
    auto *c = new QFrame;
    c->setFrameShape(QFrame::HLine);
    c->setFrameShadow(QFrame::Sunken);
    return c;
}

} // namespace

// The plan starts as the "--" placeholder, found by searching an empty list, so the information
// tab can be drawn before the real plans have been fetched.
MusteriDetayPage::MusteriDetayPage(QVariantMap cari, int tab, QWidget *parent)
    : QWidget(parent)
    , m_cari(std::move(cari))
    , m_odemePlani(MusteriDetayBack::odemePlaniBul({}, QVariant()))
    , m_ziyaretFiltresi(MusteriDetayBack::ziyaretFiltresi(QDateTime::currentDateTime()))
    , m_sekmeler(new QTabWidget)
{
    setObjectName(QStringLiteral("musteriDetayPage"));
    // kameraIleEkle reads this member at the moment of the press, so another function assigned
    // after construction is the one that runs.
    kameraAc = &KwCamera::navigatordaAc;
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);

    auto *bar = new KwAppBar(this, QString());
    auto *baslik = new QWidget;
    auto *baslikSatiri = new QHBoxLayout(baslik);
    baslikSatiri->setContentsMargins(0, 0, 0, 0);
    BllResim resimler;
    auto *resim = new CariResmi(resimler.resimGetirWidget(ref(), 2, 150), 40, true);
    resim->setObjectName(QStringLiteral("cariResmi"));
    // A tap while the picture is still loading, or after it failed, finds a null pixmap and opens
    // nothing.
    connect(resim, &CariResmi::tiklandi, this, [this, resim] {
        if (!resim->resim().isNull())
            m_dialogs.showImageDetail(this, resim->resim());
    });
    baslikSatiri->addWidget(resim);
    auto *ad = new QLabel;
    ad->setObjectName(QStringLiteral("cariAdi"));
    QFont f = ad->font();
    f.setBold(true);
    ad->setFont(f);
    // The bold font has to be set before this, since the text is cut to 600 pixels by the label's
    // own font metrics. The tooltip keeps the full name.
    ad->setText(
        ad->fontMetrics().elidedText(metinDegeri(m_cari.value(QStringLiteral("DEFINITION_"))), Qt::ElideRight, 600));
    ad->setToolTip(metinDegeri(m_cari.value(QStringLiteral("DEFINITION_"))));
    baslikSatiri->addWidget(ad, 1);
    bar->setBaslikWidget(baslik);
    // A missing setting converts to 0, so the edit button appears only when the value is 1.
    if (Yetki::ekleGuncelleYetkiAyarlari().value(QStringLiteral("MusteriGuncelle")).toInt() == 1) {
        QToolButton *d = bar->ikonAksiyonu(KwIkon::duzenle, QStringLiteral("duzenleButonu"));
        connect(d, &QToolButton::clicked, this, [this] { duzenle(); });
    }
    kolon->addWidget(bar);

    m_sekmeler->setObjectName(QStringLiteral("sekmeler"));
    // The order of the tabs is fixed by two users: the tab argument of the constructor, and the
    // handler below that knows the risk tab as index 3.
    m_sekmeler->addTab(bilgiSekmesi(), KwIkon::ikon(kisiIkonu, KwTema::renk()), dil("bilgiler"));
    m_sekmeler->addTab(ziyaretSekmesi(), KwIkon::ikon(telefonIkonu, KwTema::renk()), dil("crm"));
    m_sekmeler->addTab(resimSekmesi(), KwIkon::ikon(resimIkonu, KwTema::renk()), dil("resimler"));
    m_riskSekmesi = new QWidget;
    m_riskSekmesi->setObjectName(QStringLiteral("riskSekmesi"));
    new QVBoxLayout(m_riskSekmesi);
    m_sekmeler->addTab(m_riskSekmesi, KwIkon::ikon(tehlikeIkonu, KwTema::renk()), dil("durum"));
    m_sekmeler->addTab(konumSekmesi(), KwIkon::ikon(haritaIkonu, KwTema::renk()), dil("harita"));
    // The risk panel asks the service when it first comes into view.
    connect(m_sekmeler, &QTabWidget::currentChanged, this, [this](int i) {
        // The panel is looked up among the tab's children, so it is created on the first visit and
        // kept on later ones, without asking the service again from here.
        if (i != 3 || m_riskSekmesi->findChild<KwCariRiskBilgileri *>())
            return;
        KwRiskKaynagi k;
        k.formatMoney = [](const QVariant &t) { return Ortak::formatMoney(t); };
        // The callback holds the page weakly and does nothing once the page is gone.
        QPointer<MusteriDetayPage> ben(this);
        k.musteri360Ac = [ben](qint64) {
            if (ben)
                SayfaKayitlari::ac(ben, QStringLiteral("Musteri360Page"),
                    { { QStringLiteral("cari"), ben->m_cari }, { QStringLiteral("gorunum"), 1 } });
        };
        m_riskSekmesi->layout()->addWidget(KwListeCercevesi::kaydirmali(new KwCariRiskBilgileri(ref(), k)));
    });
    // An index outside 0 to 4 falls back to the first tab. This must come after the connect above:
    // opening the page with tab 3 creates the risk panel through the currentChanged signal sent
    // here.
    m_sekmeler->setCurrentIndex(tab >= 0 && tab < 5 ? tab : 0);
    kolon->addWidget(m_sekmeler, 1);

    // Both loads draw into layouts made by the tab functions, m_resimIzgara and m_bilgiKolonu, so
    // they start after the tabs exist.
    cariResimGetir();
    odemePlanBilgisiAyarla();
}

qint64 MusteriDetayPage::ref() const
{
    // A missing or non-numeric LOGICALREF gives 0.
    return m_cari.value(QStringLiteral("LOGICALREF")).toLongLong();
}

QWidget *MusteriDetayPage::bilgiSekmesi()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("bilgiSekmesi"));
    m_bilgiKolonu = new QVBoxLayout(w);
    bilgileriCiz();
    return KwListeCercevesi::kaydirmali(w);
}

void MusteriDetayPage::bilgileriCiz()
{
    // takeAt hands the layout item to the caller, and deleting the item does not delete its
    // widget, so both are deleted. For the stretch at the end widget() is null, which delete
    // accepts.
    while (QLayoutItem *i = m_bilgiKolonu->takeAt(0)) {
        delete i->widget();
        delete i;
    }
    const auto satirlar = MusteriDetayBack::bilgiSatirlari(m_cari, m_odemePlani);
    for (int i = 0; i < satirlar.size(); ++i) {
        auto *tile = new KwTiklanabilir;
        tile->setObjectName(QStringLiteral("bilgi_%1").arg(i + 1));
        // Without this attribute a QWidget subclass may not paint the style sheet background that
        // the first tile gets below.
        tile->setAttribute(Qt::WA_StyledBackground);
        if (i == 0)
            tile->setStyleSheet(
                QStringLiteral("QWidget#bilgi_1 { background: %1; }").arg(KwTema::css(KwTema::renkOpacity())));
        auto *k = new QVBoxLayout(tile);
        k->setContentsMargins(10, 8, 10, 8);
        k->setSpacing(2);
        auto *deger = new QLabel(satirlar.at(i).first);
        deger->setMinimumHeight(deger->fontMetrics().height() + 4);
        deger->setObjectName(QStringLiteral("deger"));
        deger->setWordWrap(true);
        k->addWidget(deger);
        if (!satirlar.at(i).second.isEmpty()) {
            auto *aciklama = new QLabel(satirlar.at(i).second);
            aciklama->setObjectName(QStringLiteral("aciklama"));
            aciklama->setMinimumHeight(aciklama->fontMetrics().height() + 4);
            aciklama->setStyleSheet(QStringLiteral("color: %1;").arg(KwTema::css(KwTema::gri())));
            k->addWidget(aciklama);
        }
        // The tile passes its number counted from 1, the same number as in its object name, so
        // bilgi_4 arrives as 4 in bilgiTiklandi.
        connect(tile, &KwTiklanabilir::tiklandi, this, [this, i] { bilgiTiklandi(i + 1); });
        m_bilgiKolonu->addWidget(tile);
        // The first tile is set apart by its background and gets no line beneath it.
        if (i > 0)
            m_bilgiKolonu->addWidget(ayrac());
    }
    m_bilgiKolonu->addStretch(1);
}

void MusteriDetayPage::bilgiTiklandi(int sira)
{
    // The numbers are row positions in MusteriDetayBack::bilgiSatirlari. Rows without a case, such
    // as the e-mail in row 7, do nothing when tapped. The phone cases read m_cari and not the
    // label, so the "- - -" shown for an empty number is not taken for one.
    switch (sira) {
    case 1:
        sevkAdresleriAc();
        break;
    case 4:
        m_detayBack->konumaGit(m_koordinatlar, m_cari);
        break;
    case 5:
        telefonAra(metinDegeri(m_cari.value(QStringLiteral("TELNRS1"))));
        break;
    case 6:
        telefonAra(metinDegeri(m_cari.value(QStringLiteral("TELNRS2"))));
        break;
    default:
        break;
    }
}

QWidget *MusteriDetayPage::ziyaretSekmesi()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("ziyaretSekmesi"));
    m_ziyaretKolonu = new QVBoxLayout(w);
    KwSearchBar::Ayarlar a;
    a.icons = { { KwIkon::ikon(yeniIkonu, KwTema::renk()), KwTema::renk(), QStringLiteral("yeniKayit") },
        { KwIkon::ikon(KwIkon::filtre, KwTema::renk()), KwTema::renk(), QStringLiteral("filtre") } };
    // The search text is kept in a member so that it still applies when the list is rebuilt after
    // a filter change or a new visit.
    a.onSubmit = [this](const QString &t) {
        m_ziyaretArama = t;
        ziyaretleriCiz();
    };
    a.onIconPressed = [this](const QString &id) {
        if (id == QStringLiteral("yeniKayit"))
            ziyaretEkle();
        else if (id == QStringLiteral("filtre"))
            filtreAc();
    };
    auto *arama = new KwSearchBar(a);
    arama->setObjectName(QStringLiteral("ziyaretArama"));
    // The search bar goes in first; ziyaretleriCiz appends the list to the same column, which puts
    // it underneath.
    m_ziyaretKolonu->addWidget(arama);
    ziyaretleriCiz();
    return w;
}

void MusteriDetayPage::ziyaretleriCiz()
{
    m_ziyaretIstegi = { { QStringLiteral("turler"), m_ziyaretFiltresi.value(QStringLiteral("TUR")) },
        { QStringLiteral("cariID"), ref() }, { QStringLiteral("aranan"), m_ziyaretArama },
        { QStringLiteral("tarih1"), m_ziyaretFiltresi.value(QStringLiteral("TARIH1")) },
        { QStringLiteral("tarih2"), m_ziyaretFiltresi.value(QStringLiteral("TARIH2")) },
        { QStringLiteral("durumlar"), m_ziyaretFiltresi.value(QStringLiteral("DURUM")) },
        { QStringLiteral("kullaniciID"), -1 }, { QStringLiteral("unvan"), false } };
    // The list is replaced as a whole. Deleting the old widget also takes it out of the layout, so
    // the new one lands in the same place below the search bar.
    delete m_ziyaretIcerik;
    // The visit list view of field work, opened by name like a page.
    m_ziyaretIcerik = SayfaKayitlari::yap(QStringLiteral("CrmBack::crmKayitlari"), m_ziyaretIstegi);
    m_ziyaretKolonu->addWidget(m_ziyaretIcerik, 1);
}

QCoro::Task<void> MusteriDetayPage::ziyaretEkle()
{
    QPointer<MusteriDetayPage> ben(this);
    const QVariantMap argumanlar { { QStringLiteral("cari"), m_cari } };
    co_await SayfaKayitlari::modalAc(this, QStringLiteral("ZiyaretYonetimPage"), argumanlar);
    // The outcome of the visit page is not examined; the list is rebuilt whenever that page
    // closes, whether or not something was saved.
    if (ben)
        ziyaretleriCiz();
}

QCoro::Task<void> MusteriDetayPage::filtreAc()
{
    QPointer<MusteriDetayPage> ben(this);
    // The select boxes receive raw pointers to these two lists. Shared ownership by this coroutine
    // and the content function keeps them alive while the sheet is open.
    auto durum = std::make_shared<QVariantList>(m_ziyaretFiltresi.value(QStringLiteral("DURUM")).toList());
    auto tur = std::make_shared<QVariantList>(m_ziyaretFiltresi.value(QStringLiteral("TUR")).toList());
    // A named content, not a temporary of the awaited call: this compiler released the
    // temporary's captures twice when the sheet closed.
    const KwDialogs::SheetIcerigi icerik = [this, durum, tur](const std::function<void()> &) -> QWidget * {
        auto *w = new QWidget;
        auto *k = new QVBoxLayout(w);
        // alan is captured as a bare pointer by the change handler, which runs long after this
        // call. That holds because both calls pass string literals; a temporary string would be
        // gone by then.
        const auto tarih = [this, k](const char *anahtar, const char *alan) {
            KwDateTime::Ayarlar a;
            a.value = m_ziyaretFiltresi.value(QLatin1String(alan)).toDateTime().date();
            a.title = new QLabel(dil(anahtar));
            a.onChanged = [this, alan](const QVariant &v) {
                // A value that is not a date, such as a cleared field, leaves the earlier limit in
                // place. Changes go straight into m_ziyaretFiltresi, so the sheet has no confirm
                // step and closing it is what applies them.
                if (v.typeId() == QMetaType::QDate)
                    m_ziyaretFiltresi.insert(QLatin1String(alan), QDateTime(v.toDate(), QTime(0, 0)));
            };
            auto *d = new KwDateTime(a);
            d->setObjectName(QLatin1String(alan));
            k->addWidget(d);
        };
        tarih("baslangic_tarihi", "TARIH1");
        tarih("bitis_tarihi", "TARIH2");
        k->addWidget(new KwMultipleSelectBox(dil("durum"), QStringLiteral("ID"), QStringLiteral("NAME"), nullptr,
            Static::staticListe().value(QStringLiteral("ZIYARET_DURUM_TURLERI")), durum.get(),
            [this](const QVariantList &l) { m_ziyaretFiltresi.insert(QStringLiteral("DURUM"), l); }));
        k->addWidget(new KwMultipleSelectBox(dil("ziyaret_turu"), QStringLiteral("ID"), QStringLiteral("NAME"), nullptr,
            Static::staticListe().value(QStringLiteral("ZIYARET_TURLERI")), tur.get(),
            [this](const QVariantList &l) { m_ziyaretFiltresi.insert(QStringLiteral("TUR"), l); }));
        return w;
    };
    co_await m_dialogs.showBottomModal(this, icerik);
    if (ben)
        ziyaretleriCiz();
}

QWidget *MusteriDetayPage::resimSekmesi()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("resimSekmesi"));
    auto *k = new QVBoxLayout(w);
    auto *butonlar = new QHBoxLayout;
    auto *dosya = new QPushButton(KwIkon::ikon(resimEkleIkonu, KwTema::renk()), dil("dosyadan_ekle"));
    dosya->setObjectName(QStringLiteral("dosyadanEkleButonu"));
    m_resimEylemi->dugme(dosya, [this] { return resimEkleGuncelle(); });
    butonlar->addWidget(dosya);
    auto *kamera = new QPushButton(KwIkon::ikon(kameraIkonu, KwTema::renk()), dil("kamera"));
    kamera->setObjectName(QStringLiteral("kameraButonu"));
    m_resimEylemi->dugme(kamera, [this] { return kameraIleEkle(); });
    butonlar->addWidget(kamera);
    butonlar->addStretch(1);
    k->addLayout(butonlar);
    auto *baslik = new QLabel(dil("resimler"));
    baslik->setStyleSheet(QStringLiteral("color: #e64a19; font-weight: bold;"));
    k->addWidget(baslik);
    auto *izgaraAlani = new QWidget;
    // The grid starts empty and is filled by resimleriCiz when cariResimGetir has the names.
    m_resimIzgara = new QGridLayout(izgaraAlani);
    k->addWidget(KwListeCercevesi::kaydirmali(izgaraAlani), 1);
    return w;
}

void MusteriDetayPage::resimleriCiz()
{
    while (QLayoutItem *i = m_resimIzgara->takeAt(0)) {
        delete i->widget();
        delete i;
    }
    for (int i = 0; i < m_resimAdlari.size(); ++i) {
        const QString ad = m_resimAdlari.at(i);
        auto *kart = new QWidget;
        kart->setObjectName(QStringLiteral("resim:") + ad);
        kart->setFixedSize(250, 250);
        auto *resim = new CariResmi(m_resim->resimGetirWidget(ref(), 2, 500, ad), 250, false, kart);
        connect(resim, &CariResmi::tiklandi, this, [this, resim] {
            if (!resim->resim().isNull())
                m_dialogs.showImageDetail(this, resim->resim());
        });
        // The card has no layout: the picture covers it and the two buttons are placed by hand.
        // They are created after the picture, which keeps them on top of it and able to take the
        // press.
        auto *sil = new QToolButton(kart);
        sil->setObjectName(QStringLiteral("silButonu"));
        sil->setIcon(KwIkon::ikon(KwIkon::sil, Qt::white));
        sil->setStyleSheet(QStringLiteral("background: %1; border-radius: 14px;").arg(KwTema::css(KwTema::kirmizi())));
        sil->setFixedSize(28, 28);
        // 250 - 32 = 218, so the 28 pixel button ends at 246 and leaves the same 4 pixel margin on
        // the right as the default button has on the left.
        sil->move(250 - 32, 4);
        // The name is copied into the lambda and again into the coroutine, because the reload that
        // ends the action deletes this card and replaces m_resimAdlari.
        m_resimEylemi->dugme(sil, [this, ad] { return resimSil(ad); });
        const bool varsayilan = MusteriDetayBack::varsayilanResimMi(ad);
        auto *onay = new QToolButton(kart);
        onay->setObjectName(QStringLiteral("varsayilanButonu"));
        onay->setCheckable(true);
        onay->setChecked(varsayilan);
        onay->setIcon(KwIkon::ikon(KwIkon::onay, varsayilan ? QColor(Qt::white) : KwTema::mavi()));
        onay->setStyleSheet(varsayilan
                ? QStringLiteral("background: %1; border-radius: 14px;").arg(KwTema::css(KwTema::mavi()))
                : QStringLiteral("background: white; border: 2px solid %1; border-radius: 14px;")
                      .arg(KwTema::css(KwTema::mavi())));
        onay->setFixedSize(28, 28);
        onay->move(4, 4);
        // the mark follows the service's answer, not the press
        connect(onay, &QToolButton::clicked, onay, [onay, varsayilan] { onay->setChecked(varsayilan); });
        m_resimEylemi->dugme(onay, [this, ad] { return varsayilanResimYap(ad); });
        // Two cards to a row: index 4, the fifth picture, goes to row 2, column 0.
        m_resimIzgara->addWidget(kart, i / 2, i % 2);
    }
    // The stretch goes to the first row below the cards, so spare height gathers there. With 5
    // pictures rows 0 to 2 are taken and (5 + 1) / 2 = 3; with none it is row 0.
    m_resimIzgara->setRowStretch(int(m_resimAdlari.size() + 1) / 2, 1);
}

QWidget *MusteriDetayPage::konumSekmesi()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("konumSekmesi"));
    auto *k = new QVBoxLayout(w);
    // A missing level of the permission document reads as an empty map and the last lookup then
    // returns its default of 1. The buttons are therefore hidden only when CARI_KONUM_KAYIT is
    // present with another value.
    const QVariant hak = Yetki()
                             .kayitliBelge()
                             .value(QStringLiteral("YETKI_ROOT"))
                             .toMap()
                             .value(QStringLiteral("BELGE_YETKI"))
                             .toMap()
                             .value(QStringLiteral("CARI_KONUM_KAYIT"), 1);
    if (hak.toInt() == 1) {
        auto *satir = new QHBoxLayout;
        auto *konumum = new QPushButton(KwIkon::ikon(konumIkonu, KwTema::renk()), dil("konumum"));
        konumum->setObjectName(QStringLiteral("konumumButonu"));
        connect(konumum, &QPushButton::clicked, this, [] { OrtakNative().onPlanKonumBilgisiGetir(); });
        satir->addWidget(konumum);
        auto *kaydet = new QPushButton(KwIkon::ikon(haritaIkonu, KwTema::renk()), dil("secilen_konumu_kaydet"));
        kaydet->setObjectName(QStringLiteral("konumKaydetButonu"));
        satir->addWidget(kaydet);
        satir->addStretch(1);
        k->addLayout(satir);
    }
    k->addWidget(ayrac());
    auto *uyari = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(tehlikeIkonu, QColor(0xe6, 0x4a, 0x19), 28));
    uyari->addWidget(ikon);
    auto *metin = new QLabel(dil("harita_bu_platformda_yok"));
    metin->setObjectName(QStringLiteral("haritaNotu"));
    metin->setWordWrap(true);
    metin->setStyleSheet(QStringLiteral("color: #e64a19; font-size: 20px;"));
    uyari->addWidget(metin, 1);
    k->addLayout(uyari);
    k->addStretch(1);
    return w;
}

QCoro::Task<void> MusteriDetayPage::cariResimGetir()
{
    QPointer<MusteriDetayPage> ben(this);
    // The local copy lets the code after the wait do without the page's member.
    const auto resim = m_resim;
    resim->deleteCacheDir();
    const QStringList adlar = co_await resim->stokCariResimleriGetir(ref(), 2);
    if (!ben)
        co_return;
    // An empty answer is drawn too and clears the grid. The member and the layout belong to the
    // page, hence the check before this line.
    m_resimAdlari = adlar;
    resimleriCiz();
}

QCoro::Task<void> MusteriDetayPage::odemePlanBilgisiAyarla()
{
    QPointer<MusteriDetayPage> ben(this);
    BllSabit sabit;
    const M_SABIT_MODEL model = co_await sabit.sabitleriGetir();
    if (!ben)
        co_return;
    // When no plan matches PAYMENTREF the placeholder returns and its tile reads "-- - --".
    // bilgileriCiz rebuilds the whole column, not just the plan's tile.
    m_odemePlani = MusteriDetayBack::odemePlaniBul(model.odemePlanlari, m_cari.value(QStringLiteral("PAYMENTREF")));
    bilgileriCiz();
}

QCoro::Task<void> MusteriDetayPage::resimEkleGuncelle()
{
    QPointer<MusteriDetayPage> ben(this);
    const QString yol = co_await KwDialogs::dosyaSec(
        this, dil("resim_sec"), dil("resim_dosyalari") + QStringLiteral(" (*.jpg *.jpeg *.png *.bmp *.gif *.webp)"));
    // An empty path is a cancelled dialog.
    if (!ben || yol.isEmpty())
        co_return;
    // Only a file that decodes as a picture goes to the service.
    if (!MusteriDetayBack::resimDosyasiMi(yol)) {
        co_await m_dialogs.showAlert(this, dil("uyari"), dil("secilen_dosya_resim_degil"), false);
        co_return;
    }
    const auto resim = m_resim;
    // An upload error is logged and stops here, so the names are read again below after a failure
    // as well.
    try {
        co_await resim->resimEkleGuncelle(yol, ref(), 2);
    } catch (const KavHata &e) {
        qWarning() << "Resim yüklenemedi:" << e.what();
    }
    if (ben)
        co_await cariResimGetir();
}

QCoro::Task<void> MusteriDetayPage::kameraIleEkle()
{
    QPointer<MusteriDetayPage> ben(this);
    // The function is copied before the call, so the running camera does not depend on the page's
    // member. An empty function gives no paths, and the action then just reloads the names.
    const auto ac = kameraAc;
    QStringList yollar;
    if (ac)
        yollar = co_await ac(this);
    if (!ben)
        co_return;
    const auto resim = m_resim;
    // The reference is read before the loop because the uploads go on when the page is closed
    // halfway; from here to the final check nothing touches the page.
    const qint64 r = ref();
    for (const QString &yol : yollar) {
        // A picture that cannot be read or rewritten is skipped, and an upload error below is
        // caught per picture, so the rest of the series still goes out.
        if (!MusteriDetayBack::kameraResminiDuzelt(yol))
            continue;
        try {
            co_await resim->resimEkleGuncelle(yol, r, 2);
        } catch (const KavHata &e) {
            qWarning() << "Resim yüklenemedi:" << e.what();
        }
    }
    if (ben)
        co_await cariResimGetir();
}

QCoro::Task<void> MusteriDetayPage::resimSil(QString ad)
{
    QPointer<MusteriDetayPage> ben(this);
    const bool evet = co_await m_dialogs.silmeSor(this, dil("uyari"), dil("kayit_silinecek"));
    // The page is checked along with the answer, since it may have been closed while the question
    // was open.
    if (!ben || !evet)
        co_return;
    const auto resim = m_resim;
    co_await resim->resimSil(ad, 2, ref());
    if (ben)
        co_await cariResimGetir();
}

QCoro::Task<void> MusteriDetayPage::varsayilanResimYap(QString ad)
{
    // The picture that already has the default name needs no request. For another one, the reload
    // shows the change: the mark belongs to whichever name now matches varsayilanResimMi.
    if (MusteriDetayBack::varsayilanResimMi(ad))
        co_return;
    QPointer<MusteriDetayPage> ben(this);
    // The handle and the form are made before the wait, so the request does not need the page once
    // it is under way.
    const auto http = m_http;
    const KavHttp::Form form { { QStringLiteral("image_type"), QStringLiteral("2") },
        { QStringLiteral("image_name"), ad }, { QStringLiteral("source_ref"), QString::number(ref()) } };
    co_await http->httpPost(QStringLiteral("/DigerIslemler/VarsayilanResimAyarla"), form);
    if (ben)
        co_await cariResimGetir();
}

QCoro::Task<void> MusteriDetayPage::telefonAra(QString numara)
{
    // Customers without this number get no question at all.
    if (numara.isEmpty())
        co_return;
    QPointer<MusteriDetayPage> ben(this);
    const bool evet
        = co_await m_dialogs.showAlert(this, dil("Ara"), numara + QLatin1Char(' ') + dil("aranacak_eminmisiniz"), true);
    if (!ben || !evet)
        co_return;
    const QUrl adres = BaglantiAcici::telefonAdresi(numara);
    // The number is dialled through the system's link opener, and only after a yes. A number from
    // which no link could be made is dropped without a message.
    if (!adres.isEmpty())
        BaglantiAcici::aktif().ac(adres);
}

QCoro::Task<void> MusteriDetayPage::duzenle()
{
    QList<QVariantMap> satirlar;
    try {
        // The customer is read again by PK_ID, so the edit page gets the stored record and not the
        // map this page was opened with. If the read throws or finds no row, the edit page does
        // not open.
        satirlar = BllCariKart().getAll({ { QStringLiteral("PK_ID"), m_cari.value(QStringLiteral("PK_ID")) } });
    } catch (const std::exception &e) {
        qWarning() << "Cari okunamadı:" << e.what();
    }
    if (satirlar.isEmpty())
        co_return;
    const QVariantMap argumanlar { { QStringLiteral("cari"), satirlar.first() } };
    co_await SayfaKayitlari::ac(this, QStringLiteral("MusteriYonetimPage"), argumanlar);
}

QCoro::Task<void> MusteriDetayPage::sevkAdresleriAc()
{
    const QVariantMap argumanlar { { QStringLiteral("cari"), m_cari }, { QStringLiteral("mod"), 1 } };
    // Nothing is redrawn afterwards, because the first tile shows a fixed title and none of the
    // addresses.
    co_await SayfaKayitlari::modalAc(this, QStringLiteral("MusteriSevkAdresleriPage"), argumanlar);
}
