#include "AyarV604Page.h"

#include "KavDil.h"
#include "KavTabBar.h"
#include "KwAgResmi.h"
#include "KwDiyalog.h"
#include "KwDropdownButtonFormField.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwListeCercevesi.h"
#include "KwMultipleSelectBox.h"
#include "KwSinyal.h"
#include "KwTema.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using L = QLatin1String;
using B = AyarV604Belgesi;

constexpr char16_t ekleIkonu = 0xe145; // add

QString dil(const QString &anahtar)
{
    return Static::getLangData(anahtar);
}

QLabel *ikonEtiketi(const QString &ad, const QColor &renk)
{
    auto *l = new QLabel;
    if (const char16_t g = KwIkon::glifKodu(ad))
        l->setPixmap(KwIkon::pixmap(g, renk));
    return l;
}

QString alanAdi(const QString &yol)
{
    return QStringLiteral("alan_") + yol;
}

// The option rows with their texts in the user's language.
QVariantList cevrilmis(const QVariantList &l)
{
    QVariantList s;
    for (const QVariant &v : l) {
        QVariantMap m = v.toMap();
        m.insert(L("NAME"), dil(m.value(L("NAME")).toString()));
        s << m;
    }
    return s;
}

// The "Ekle" of the new-name dialog; its arguments are its own, the dialog may go meanwhile.
QCoro::Task<void> yeniAyarEkle(
    std::shared_ptr<AyarV604PageState> s, QPointer<QDialog> d, QString ad, std::shared_ptr<bool> calisiyor)
{
    if (!s)
        co_return;
    *calisiyor = true;
    const bool kapat = co_await s->addNewSetting(ad);
    *calisiyor = false;
    if (kapat && d)
        d->accept();
}

} // namespace

AyarV604Page::AyarV604Page(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<AyarV604PageState>())
{
    setObjectName(QStringLiteral("AyarV604Page"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    m_govde = new QVBoxLayout;
    kolon->addLayout(m_govde, 1);

    // the theme colour: a white check on the plain button could not be seen
    auto *kaydet = new QPushButton(KwIkon::ikon(KwIkon::onay, KwTema::renk()), QString());
    kaydet->setObjectName(QStringLiteral("kaydetButonu"));
    kaydet->setToolTip(dil("Kaydet"));
    kaydet->setAutoDefault(false);
    std::weak_ptr<AyarV604PageState> zayif = m_state;
    connect(kaydet, &QPushButton::clicked, this, [zayif] {
        if (auto s = zayif.lock())
            s->ayarKaydetMetod(false);
    });
    auto *kaydetSatiri = new QHBoxLayout;
    kaydetSatiri->addStretch(1);
    kaydetSatiri->addWidget(kaydet);
    kolon->addLayout(kaydetSatiri);

    auto *altBar = new QHBoxLayout;
    const QList<QPair<QString, QString>> sekmeler { { L("Genel"), L("settings") }, { L("Anasayfa"), L("home") },
        { L("Sanal Pos"), L("credit_card") }, { L("Katalog"), L("shopping_cart") } };
    for (int i = 0; i < sekmeler.size(); ++i) {
        auto *b = new QToolButton;
        b->setObjectName(QStringLiteral("sekme_") + QString::number(i));
        b->setText(dil(sekmeler.at(i).first));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        if (const char16_t g = KwIkon::glifKodu(sekmeler.at(i).second))
            b->setIcon(KwIkon::ikon(g, KwTema::renk()));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, i] { onItemTapped(i); });
        altBar->addWidget(b, 1);
    }
    kolon->addLayout(altBar);

    m_state->baglam = this;
    QPointer<AyarV604Page> ben(this);
    m_state->yenile = [ben] {
        if (ben)
            ben->ciz();
    };
    ciz();
    // After the first frame, as the settings home does with its tabs.
    QMetaObject::invokeMethod(
        this,
        [zayif] {
            if (auto s = zayif.lock())
                s->init();
        },
        Qt::QueuedConnection);
}

AyarV604Page::~AyarV604Page()
{
    // A call under way finds no page to draw on.
    m_state->yenile = {};
}

void AyarV604Page::onItemTapped(int index)
{
    m_state->seciliSekme = index;
    if (m_sekme) {
        m_sekme->deleteLater();
        m_sekme = nullptr;
    }
    ciz();
}

void AyarV604Page::ciz()
{
    // The showcases page loads on its own: it is made anew only when its tab is chosen.
    if (m_sekme && m_state->seciliSekme == 3)
        return;
    if (m_sekme)
        m_sekme->deleteLater();
    m_sekme = bottombarWidgets(m_state->seciliSekme);
    m_govde->addWidget(m_sekme, 1);
}

QWidget *AyarV604Page::bottombarWidgets(int index)
{
    switch (index) {
    case 1:
        return anasayfaSekmesi();
    case 2:
        return sanalPosSekmesi();
    case 3:
        return SayfaKayitlari::yap(QStringLiteral("AyarKatalogaUrunAtamasiPage"));
    default:
        return genelSekmesi();
    }
}

QWidget *AyarV604Page::ltWidget(
    const QString &ikon, const QString &baslik, QWidget *trailing, std::function<void()> onTap)
{
    auto *w = new QWidget;
    auto *satir = new QHBoxLayout(w);
    satir->addWidget(ikonEtiketi(ikon, Static::renkGetir()));
    auto *yazi = new QPushButton(baslik);
    yazi->setObjectName(QStringLiteral("baslik_") + baslik);
    yazi->setFlat(true);
    yazi->setAutoDefault(false);
    yazi->setStyleSheet(QStringLiteral("text-align: left; font-weight: bold;"));
    if (onTap)
        connect(yazi, &QPushButton::clicked, w, onTap);
    satir->addWidget(yazi, 1);
    if (trailing)
        satir->addWidget(trailing);
    return w;
}

QWidget *AyarV604Page::metinAlani(const QString &etiket, const QString &yol, bool sifre, bool cokSatir)
{
    KwInputFieldV2::Ayarlar a;
    a.labeltext = dil(etiket);
    a.initialValue = B::gosterilen(m_state->belge, yol);
    a.password = sifre;
    a.formDesign = true;
    if (cokSatir) {
        a.minLines = 5;
        a.maxLines = 10;
    }
    std::weak_ptr<AyarV604PageState> zayif = m_state;
    a.onChanged = [zayif, yol](const QString &m) {
        if (auto s = zayif.lock())
            B::metinYaz(s->belge, yol, m);
    };
    auto *f = new KwInputFieldV2(a);
    f->setObjectName(alanAdi(yol));
    return f;
}

QWidget *AyarV604Page::sayiAlani(const QString &etiket, const QString &yol)
{
    KwInputFieldV2::Ayarlar a;
    a.labeltext = dil(etiket);
    a.initialValue = B::gosterilen(m_state->belge, yol);
    a.formDesign = true;
    a.keyboardType = KwKlavye::sayi;
    std::weak_ptr<AyarV604PageState> zayif = m_state;
    a.onChanged = [zayif, yol](const QString &m) {
        if (auto s = zayif.lock())
            B::sayiYaz(s->belge, yol, m);
    };
    auto *f = new KwInputFieldV2(a);
    f->setObjectName(alanAdi(yol));
    return f;
}

QWidget *AyarV604Page::secimKutusu(const QString &etiket, const QString &yol, B::Liste liste, bool yenidenCiz)
{
    QVariantList &items = m_secenekler[yol];
    items = cevrilmis(B::secenekler(liste));
    KwDropdownButtonFormField::Ayarlar a;
    a.dataItemValue = QStringLiteral("ID");
    a.dataItemText = QStringLiteral("NAME");
    a.labelText = dil(etiket);
    QPointer<AyarV604Page> ben(this);
    auto *k = new KwDropdownButtonFormField(
        B::gosterilen(m_state->belge, yol), items,
        [ben, yol, yenidenCiz](const QString &deger) {
            if (!ben)
                return;
            B::secimYaz(ben->m_state->belge, yol, deger);
            // The dealer field follows "Alt bayi" at once.
            if (yenidenCiz)
                QMetaObject::invokeMethod(ben.data(), &AyarV604Page::ciz, Qt::QueuedConnection);
        },
        a);
    k->setObjectName(alanAdi(yol));
    return k;
}

QWidget *AyarV604Page::tasarimKutusu(const QString &etiket, const QString &yol)
{
    QVariantList &items = m_secenekler[yol];
    items = B::tasarimSecenekleri(m_state->yaziciTasarimlari);
    QVariantMap ilk = items.value(0).toMap();
    ilk.insert(L("NAME"), dil(ilk.value(L("NAME")).toString()));
    items[0] = ilk;
    KwDropdownButtonFormField::Ayarlar a;
    a.dataItemValue = QStringLiteral("ID");
    a.dataItemText = QStringLiteral("NAME");
    a.labelText = dil(etiket);
    std::weak_ptr<AyarV604PageState> zayif = m_state;
    auto *k = new KwDropdownButtonFormField(
        B::gosterilen(m_state->belge, yol), items,
        [zayif, yol](const QString &deger) {
            if (auto s = zayif.lock())
                B::secimYaz(s->belge, yol, deger);
        },
        a);
    k->setObjectName(alanAdi(yol));
    return k;
}

QWidget *AyarV604Page::anahtar(const QString &etiket, const QString &yol)
{
    auto *c = new QCheckBox(dil(etiket));
    c->setObjectName(alanAdi(yol));
    c->setChecked(B::deger(m_state->belge, yol).toBool());
    std::weak_ptr<AyarV604PageState> zayif = m_state;
    connect(c, &QCheckBox::toggled, c, [zayif, yol](bool acik) {
        if (auto s = zayif.lock())
            B::anahtarYaz(s->belge, yol, acik);
    });
    return c;
}

QWidget *AyarV604Page::cokluSecim(const QString &etiket, const QString &yol, B::Liste liste)
{
    QVariantList &secili = m_secimler[yol];
    secili = B::deger(m_state->belge, yol).toList();
    std::weak_ptr<AyarV604PageState> zayif = m_state;
    auto *k = new KwMultipleSelectBox(dil(etiket), QStringLiteral("ID"), QStringLiteral("NAME"), nullptr,
        cevrilmis(B::secenekler(liste)), &secili, [zayif, yol](const QVariantList &l) {
            if (auto s = zayif.lock())
                B::cokluSecimYaz(s->belge, yol, l);
        });
    k->setObjectName(alanAdi(yol));
    return k;
}

QWidget *AyarV604Page::sabitSecimi(
    const QString &etiket, const QString &yol, const QVariantList &sabitler, const QString &metinAlani)
{
    QVariantList &secili = m_secimler[yol];
    secili = B::sabitIsaretleri(B::deger(m_state->belge, yol).toList());
    std::weak_ptr<AyarV604PageState> zayif = m_state;
    auto *k = new KwMultipleSelectBox(dil(etiket), QStringLiteral("LOGICALREF"), metinAlani, nullptr, sabitler, &secili,
        [zayif, yol, sabitler](const QVariantList &l) {
            if (auto s = zayif.lock())
                B::yaz(s->belge, yol, B::sabitSatirlari(sabitler, l));
        });
    k->setObjectName(alanAdi(yol));
    return k;
}

QWidget *AyarV604Page::sayfaTasarimiSecimi()
{
    const QString yol = QStringLiteral("genel.sayfaTasarimi");
    QString secili;
    for (const QVariant &v : B::secenekler(B::Liste::SayfaTasarimi))
        if (v.toMap().value(L("ID")).toString() == B::gosterilen(m_state->belge, yol))
            secili = dil(v.toMap().value(L("NAME")).toString());
    auto *b = new QPushButton(dil("Sipariş sayfası tasarımı") + QStringLiteral(": ") + secili);
    b->setObjectName(alanAdi(yol));
    b->setFlat(true);
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("text-align: left;"));
    connect(b, &QPushButton::clicked, this, [this] { sayfaTasarimiSec(); });
    return b;
}

QCoro::Task<void> AyarV604Page::sayfaTasarimiSec()
{
    QPointer<AyarV604Page> ben(this);
    const QVariantList items = cevrilmis(B::secenekler(B::Liste::SayfaTasarimi));
    const QVariant simdiki = B::deger(m_state->belge, QStringLiteral("genel.sayfaTasarimi"));
    const QString baslik = dil("Sipariş sayfası tasarımı");
    const int secilen = co_await m_state->dialogs().showRadioAlert(this, baslik, items, simdiki);
    if (!ben)
        co_return;
    B::tekSecimYaz(ben->m_state->belge, QStringLiteral("genel.sayfaTasarimi"), items, secilen);
    ben->ciz();
}

QWidget *AyarV604Page::menuSecimi()
{
    QVariantList &secili = m_secimler[QStringLiteral("menu")];
    secili = m_state->menuIsaretleri();
    QVariantList items;
    for (const QVariant &g : std::as_const(m_state->menuListesi)) {
        const QVariantMap m = g.toMap();
        items << QVariantMap { { L("id"), m.value(L("id")).toString() }, { L("adi"), m.value(L("adi")) } };
    }
    std::weak_ptr<AyarV604PageState> zayif = m_state;
    auto *k = new KwMultipleSelectBox(dil("Aktif sayfalar"), QStringLiteral("id"), QStringLiteral("adi"), nullptr,
        items, &secili, [zayif](const QVariantList &l) {
            // Sent at once; the page does not wait for it.
            if (auto s = zayif.lock())
                s->menuSecildi(l);
        });
    k->setObjectName(QStringLiteral("aktifSayfalar"));
    return k;
}

QWidget *AyarV604Page::firmaKutusu()
{
    QVariantList &items = m_secenekler[QStringLiteral("firma")];
    items = m_state->ayarKayitlari;
    KwDropdownButtonFormField::Ayarlar a;
    a.dataItemValue = QStringLiteral("ID");
    a.dataItemText = QStringLiteral("OZEL_ALAN1");
    a.labelText = dil("Firma");
    std::weak_ptr<AyarV604PageState> zayif = m_state;
    auto *k = new KwDropdownButtonFormField(
        m_state->firmaKutusuKaydi().value(L("ID")), items,
        [zayif](const QString &id) {
            if (auto s = zayif.lock())
                s->firmaSec(id);
        },
        a);
    k->setObjectName(QStringLiteral("firmaKutusu"));
    return k;
}

QWidget *AyarV604Page::genelSekmesi()
{
    auto *kaydirma = new QScrollArea;
    kaydirma->setObjectName(QStringLiteral("genelSekmesi"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto *icerik = new QWidget;
    auto *k = new QVBoxLayout(icerik);
    kaydirma->setWidget(icerik);

    if (!m_state->ayarKayitlari.isEmpty()) {
        auto *ekle = KwListeCercevesi::ikonButonu(QStringLiteral("firmaEkleButonu"), ekleIkonu, KwTema::renk());
        connect(ekle, &QToolButton::clicked, this, [this] { yeniAyarDiyalogu(); });
        QWidget *baslik = ltWidget(QStringLiteral("business"), dil("B2B Firmaları"), ekle);
        baslik->setObjectName(QStringLiteral("b2bFirmalari"));
        baslik->setStyleSheet(QStringLiteral("QPushButton { color: blue; }"));
        k->addWidget(baslik);
        k->addWidget(firmaKutusu());
    }

    using Li = B::Liste;
    k->addWidget(ltWidget(QStringLiteral("inventory"), dil("Malzeme ayarları")));
    k->addWidget(
        sayiAlani(QStringLiteral("Stok miktarı gösterme limiti"), QStringLiteral("malzeme.stokGostermeLimit")));
    k->addWidget(sayiAlani(QStringLiteral("Stok listeleme adedi"), QStringLiteral("genel.listelemeAdedi")));
    k->addWidget(secimKutusu(QStringLiteral("Fiyat gösterme seçenekleri"),
        QStringLiteral("malzeme.urunFiyatGostermeSecenegi"), Li::FiyatGosterme));
    k->addWidget(secimKutusu(
        QStringLiteral("Ürün gösterim şekli"), QStringLiteral("malzeme.urunGosterimSekli"), Li::UrunGosterim));
    k->addWidget(secimKutusu(
        QStringLiteral("Ürün sıralama şekli"), QStringLiteral("malzeme.urunSiralamaSekli"), Li::UrunSiralama));
    k->addWidget(secimKutusu(QStringLiteral("Dövizli fiyat gösterim şekli"),
        QStringLiteral("malzeme.dovizliFiyatGosterimSekli"), Li::DovizGosterim));
    k->addWidget(sabitSecimi(QStringLiteral("Kullanılacak Ödeme Planları"),
        QStringLiteral("siparisIslemleri.kullanilacakOdemePlanlari"), m_state->odemePlanlari,
        QStringLiteral("DEFINITION_")));
    k->addWidget(sabitSecimi(QStringLiteral("Kullanılacak Teslim Şekilleri"),
        QStringLiteral("siparisIslemleri.kullanilacakTeslimSekilleri"), m_state->teslimSekilleri,
        QStringLiteral("SDEF")));
    k->addWidget(sayfaTasarimiSecimi());
    k->addWidget(cokluSecim(
        QStringLiteral("Liste sütunlar"), QStringLiteral("malzeme.gosterilecekSutunlar"), Li::ListeSutunlari));
    k->addWidget(cokluSecim(QStringLiteral("Belge işleminde gösterilecek alanlar"),
        QStringLiteral("genel.gosterilecekBelgeAlanlari"), Li::BelgeAlanlari));
    k->addWidget(cokluSecim(QStringLiteral("Zorunlu belge işlemi alanları"),
        QStringLiteral("genel.zorunluBelgeAlanlari"), Li::BelgeAlanlari));
    k->addWidget(anahtar(QStringLiteral("Sadece ana birim gelsin"), QStringLiteral("malzeme.anaBirimGelsin")));
    k->addWidget(anahtar(QStringLiteral("Sadece e-iş ortamında geçerli olan birimler gelsin"),
        QStringLiteral("malzeme.eMagazadaErisilebilirBirimler")));

    k->addWidget(ltWidget(QStringLiteral("person"), dil("Kullanıcı ayarları")));
    k->addWidget(metinAlani(QStringLiteral("Kullanıcı adı alan adı"), QStringLiteral("kullanici.kullaniciAdiAlani")));
    k->addWidget(metinAlani(QStringLiteral("Şifre alan adı"), QStringLiteral("kullanici.sifreAlani")));
    k->addWidget(secimKutusu(QStringLiteral("Üyelik"), QStringLiteral("kullanici.uyelik"), Li::EvetHayir));
    k->addWidget(secimKutusu(QStringLiteral("Sevkedilemez sipariş onaylanabilsin"),
        QStringLiteral("genel.sevkedilemez_siparis_onaylansin"), Li::EvetHayir));
    k->addWidget(secimKutusu(
        QStringLiteral("Mobil Girişe İzin Ver"), QStringLiteral("kullanici.mobil_girise_izin_ver"), Li::EvetHayir));
    k->addWidget(secimKutusu(QStringLiteral("Plasiyer Girişe İzin Ver"),
        QStringLiteral("kullanici.plasiyer_girise_izin_ver"), Li::EvetHayir));

    QPointer<AyarV604Page> ben(this);
    k->addWidget(ltWidget(QStringLiteral("settings"), dil("Genel ayarlar"), nullptr, [ben] {
        if (ben && ben->m_state->incrementTapCount())
            ben->showDemoModeDialog();
    }));
    k->addWidget(menuSecimi());
    const QList<QPair<const char *, const char *>> metinler { { "Firma Ünvanı", "genel.firmaAdi" },
        { "Site Giriş Ekranı Arkaplan Resmi URL", "genel.siteArkaPlanGorsel" },
        { "Whatsapp iletişim numarası", "genel.wpNumarasi" }, { "İletişim numarası", "genel.iletisimNo" },
        { "Adres", "footer.adres" }, { "E-posta", "footer.ePosta" }, { "Facebook", "footer.facebook" },
        { "İnstagram", "footer.instagram" }, { "Youtube", "footer.youtube" }, { "Twitter", "footer.twitter" },
        { "Linkedin", "footer.linkedin" } };
    for (const auto &[etiket, yol] : metinler)
        k->addWidget(metinAlani(QString::fromUtf8(etiket), QString::fromUtf8(yol)));
    k->addWidget(secimKutusu(QStringLiteral("Kayan Yazı Şeklinde Duyuruları Göster"),
        QStringLiteral("genel.kayan_yazi_duyuru_goster"), Li::EvetHayir));
    k->addWidget(
        secimKutusu(QStringLiteral("Sol Menüyü Göster"), QStringLiteral("genel.sol_menuyu_goster"), Li::EvetHayir));
    const QList<QPair<const char *, const char *>> adresler { { "Ön bilgilendirme koşulları url",
                                                                  "genel.onBilgilendirmeKosullari" },
        { "Mesfeli satış sözleşmesi url", "genel.mesafeliSatisSozlesmesi" },
        { "Kullanım sözleşmesi url", "genel.kullanimSozlesmesiUrl" },
        { "Gizlilik Taahhüdü url", "genel.gizlilik_taahhudu" }, { "One signal app id", "genel.oneSignalAppID" } };
    for (const auto &[etiket, yol] : adresler)
        k->addWidget(metinAlani(QString::fromUtf8(etiket), QString::fromUtf8(yol)));
    k->addWidget(secimKutusu(
        QStringLiteral("Sipariş tamamlama seçeneği"), QStringLiteral("genel.siparisTuru"), Li::SiparisTamamlama));
    k->addWidget(
        secimKutusu(QStringLiteral("Risk limiti uygulanacak"), QStringLiteral("genel.riskLimit"), Li::EvetHayir));
    k->addWidget(secimKutusu(
        QStringLiteral("Vade kriteri dikkate alınacak"), QStringLiteral("genel.vadeKriteri"), Li::EvetHayir));

    k->addWidget(ltWidget(QStringLiteral("print"), dil("Yazdırma ayarları")));
    if (!m_state->yaziciTasarimlari.isEmpty()) {
        k->addWidget(
            tasarimKutusu(QStringLiteral("Sipariş fişi tasarımı"), QStringLiteral("yazdirma.siparisFisTasarimi")));
        k->addWidget(
            tasarimKutusu(QStringLiteral("Teklif fişi tasarımı"), QStringLiteral("yazdirma.teklifFisiTasarimi")));
        k->addWidget(
            tasarimKutusu(QStringLiteral("Tahsilat fişi tasarımı"), QStringLiteral("yazdirma.tahsilatFisTasarimi")));
    }
    k->addStretch(1);
    return kaydirma;
}

QWidget *AyarV604Page::anasayfaSekmesi()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("anasayfaSekmesi"));
    auto *k = new QVBoxLayout(w);
    k->addWidget(ltWidget(QStringLiteral("home"), dil("Anasayfa ayarları")));
    k->addWidget(sliderWidget());
    k->addStretch(1);
    return w;
}

QWidget *AyarV604Page::sliderWidget()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("sliderlar"));
    auto *k = new QVBoxLayout(w);
    auto *ekle = KwListeCercevesi::ikonButonu(QStringLiteral("sliderEkleButonu"), ekleIkonu, KwTema::renk());
    std::weak_ptr<AyarV604PageState> zayif = m_state;
    connect(ekle, &QToolButton::clicked, this, [zayif] {
        if (auto s = zayif.lock())
            s->sliderSec();
    });
    k->addWidget(ltWidget(QStringLiteral("image"), dil("Sliderlar"), ekle));
    for (const QString &girdi : std::as_const(m_state->sliderListesi)) {
        auto *satir = new QWidget;
        satir->setObjectName(QStringLiteral("sliderSatiri"));
        auto *h = new QHBoxLayout(satir);
        auto *resim = new KwAgResmi(QUrl(m_state->sliderAdresi(girdi)), 48, QString());
        resim->setObjectName(QStringLiteral("sliderResmi"));
        resim->setFixedSize(48, 48);
        h->addWidget(resim);
        h->addWidget(new QLabel(girdi), 1);
        auto *sil = KwListeCercevesi::ikonButonu(QStringLiteral("sliderSilButonu"), KwIkon::sil, KwTema::kirmizi());
        const QString ad = AyarV604PageState::sliderDosyaAdi(girdi);
        connect(sil, &QToolButton::clicked, this, [zayif, ad] {
            if (auto s = zayif.lock())
                s->deleteSlider(ad);
        });
        h->addWidget(sil);
        k->addWidget(satir);
    }
    return w;
}

QWidget *AyarV604Page::sanalPosSekmesi()
{
    auto *kaydirma = new QScrollArea;
    kaydirma->setObjectName(QStringLiteral("sanalPosSekmesi"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto *icerik = new QWidget;
    auto *k = new QVBoxLayout(icerik);
    kaydirma->setWidget(icerik);

    auto *topicler = new QHBoxLayout;
    topicler->addWidget(
        metinAlani(QStringLiteral("Sanalpos topic"), QStringLiteral("sanalPos.topic1.content"), false, true));
    topicler->addWidget(
        metinAlani(QStringLiteral("Sanalpos topic Web"), QStringLiteral("sanalPos.topic1.webContent"), false, true));
    k->addLayout(topicler);
    auto *olcu = new QHBoxLayout;
    olcu->addWidget(metinAlani(QStringLiteral("Topic 1 genişlik"), QStringLiteral("sanalPos.topic1.width")));
    olcu->addWidget(metinAlani(QStringLiteral("Topic 1 yükseklik"), QStringLiteral("sanalPos.topic1.height")));
    k->addLayout(olcu);
    k->addWidget(secimKutusu(QStringLiteral("Varsayılan ödeme sistemi"), QStringLiteral("sanalPos.aktifOdemeSistemi"),
        B::Liste::OdemeSistemi, true));

    k->addWidget(ltWidget(QStringLiteral("credit_card"), dil("Nettahsilat")));
    k->addWidget(secimKutusu(
        QStringLiteral("Alt bayi"), QStringLiteral("sanalPos.netTahsilat.altBayi"), B::Liste::EvetHayir, true));
    k->addWidget(
        metinAlani(QStringLiteral("Api kullanıcı adı"), QStringLiteral("sanalPos.netTahsilat.apiKullaniciAdi")));
    k->addWidget(metinAlani(QStringLiteral("Api şifre"), QStringLiteral("sanalPos.netTahsilat.apiSifre"), true));
    k->addWidget(metinAlani(QStringLiteral("Return url"), QStringLiteral("sanalPos.netTahsilat.returnUrl")));
    if (B::deger(m_state->belge, QStringLiteral("sanalPos.netTahsilat.altBayi")).toLongLong() == 1)
        k->addWidget(metinAlani(
            QStringLiteral("Üst bayi servis adresi"), QStringLiteral("sanalPos.netTahsilat.ustBayiServisAdresi")));
    else
        k->addWidget(sayiAlani(QStringLiteral("Bayi No"), QStringLiteral("sanalPos.netTahsilat.bayiID")));

    k->addWidget(ltWidget(QStringLiteral("credit_card"), dil("Sipay")));
    k->addWidget(metinAlani(QStringLiteral("Merchant Key"), QStringLiteral("sanalPos.sipay.merchantKey"), true));
    k->addWidget(metinAlani(QStringLiteral("App Secret"), QStringLiteral("sanalPos.sipay.appSecret"), true));
    k->addWidget(metinAlani(QStringLiteral("App ID"), QStringLiteral("sanalPos.sipay.appId")));
    k->addWidget(metinAlani(QStringLiteral("Return url"), QStringLiteral("sanalPos.sipay.returnUrl")));
    k->addWidget(metinAlani(QStringLiteral("Ödeme url"), QStringLiteral("sanalPos.sipay.odemeUrl")));

    k->addWidget(ltWidget(QStringLiteral("credit_card"), dil("Akbank")));
    k->addWidget(metinAlani(QStringLiteral("Ödeme url"), QStringLiteral("sanalPos.akbank.odemeUrl")));
    k->addWidget(metinAlani(QStringLiteral("Return url"), QStringLiteral("sanalPos.akbank.returnUrl")));
    k->addWidget(metinAlani(QStringLiteral("Mağaza Kodu"), QStringLiteral("sanalPos.akbank.clientCode")));
    k->addWidget(metinAlani(QStringLiteral("Kullanıcı Adı"), QStringLiteral("sanalPos.akbank.clientUserName")));
    k->addWidget(metinAlani(QStringLiteral("Kullanıcı Şifre"), QStringLiteral("sanalPos.akbank.clientSifre"), true));
    k->addWidget(metinAlani(QStringLiteral("İşyeri Anahtarı"), QStringLiteral("sanalPos.akbank.storeKey"), true));
    k->addWidget(metinAlani(QStringLiteral("Ödeme Yöntemi"), QStringLiteral("sanalPos.akbank.odemeYontemi")));
    k->addStretch(1);
    return kaydirma;
}

QCoro::Task<void> AyarV604Page::showDemoModeDialog()
{
    QPointer<AyarV604Page> ben(this);
    m_state->demoBaslat();
    QPointer<KwDiyalog> d = new KwDiyalog(this, true);
    d->cerceveli();
    d->setObjectName(QStringLiteral("demoModuDiyalogu"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(dil("Demo Modu"));
    auto *k = new QVBoxLayout(d);
    k->addWidget(new QLabel(dil("Demo Modu")));
    k->addWidget(anahtar(QStringLiteral("Demo Modu Aktif"), QStringLiteral("genel.demoMode")));
    k->addWidget(metinAlani(QStringLiteral("Kullanıcı Adı"), QStringLiteral("genel.demoKullaniciAdi")));
    k->addWidget(metinAlani(QStringLiteral("Şifre"), QStringLiteral("genel.demoSifre"), true));
    auto *butonlar = new QHBoxLayout;
    auto *vazgec = new QPushButton(dil("Vazgeç"));
    vazgec->setObjectName(QStringLiteral("vazgecButonu"));
    auto *kaydet = new QPushButton(dil("Kaydet"));
    kaydet->setObjectName(QStringLiteral("demoKaydetButonu"));
    for (QPushButton *b : { vazgec, kaydet }) {
        // Enter in a field does not close the dialog.
        b->setAutoDefault(false);
        butonlar->addWidget(b);
    }
    connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
    connect(kaydet, &QPushButton::clicked, d, &QDialog::accept);
    k->addLayout(butonlar);
    d->open();
    const int sonuc = (co_await KwSinyal::bekle(d.data(), &QDialog::finished)).value_or(0);
    if (!ben)
        co_return;
    if (sonuc != QDialog::Accepted)
        ben->m_state->demoVazgec();
}

QCoro::Task<void> AyarV604Page::yeniAyarDiyalogu()
{
    QPointer<AyarV604Page> ben(this);
    QPointer<KwDiyalog> d = new KwDiyalog(this, true);
    d->cerceveli();
    d->setObjectName(QStringLiteral("yeniAyarDiyalogu"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(dil("Yeni Ayar Ekle"));
    auto *k = new QVBoxLayout(d);
    k->addWidget(new QLabel(dil("Yeni Ayar Ekle")));
    KwInputFieldV2::Ayarlar a;
    a.hintText = dil("Firma adını girin");
    auto *alan = new KwInputFieldV2(a);
    alan->setObjectName(QStringLiteral("firmaAdiAlani"));
    k->addWidget(alan);
    auto *butonlar = new QHBoxLayout;
    auto *iptal = new QPushButton(dil("iptal"));
    iptal->setObjectName(QStringLiteral("iptalButonu"));
    auto *ekle = new QPushButton(dil("Ekle"));
    ekle->setObjectName(QStringLiteral("ekleButonu"));
    for (QPushButton *b : { iptal, ekle }) {
        b->setAutoDefault(false);
        butonlar->addWidget(b);
    }
    k->addLayout(butonlar);
    connect(iptal, &QPushButton::clicked, d, &QDialog::reject);
    std::weak_ptr<AyarV604PageState> zayif = m_state;
    auto calisiyor = std::make_shared<bool>(false);
    connect(ekle, &QPushButton::clicked, d, [zayif, d, alan, calisiyor] {
        if (!*calisiyor)
            yeniAyarEkle(zayif.lock(), d.data(), alan->metin(), calisiyor);
    });
    d->open();
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
    if (!ben)
        co_return;
}
