/*
 * Shows a customer card in two scrolling tabs and saves it through the service. The card object
 * holds the typed data: the controls write into it as they change, and ciz() throws both tabs away
 * and builds them again from it, so code that alters the card has to call ciz() for the change to
 * be seen. init() asks the service whether it is up and sets m_hazir, without which kaydetIsi()
 * returns at once. Coroutines that go on using the page after a wait hold a QPointer to it and
 * test that first, because the page may have been closed in the meantime.
 */
#include "MusteriYonetimPage.h"

#include "KavDil.h"
#include "KavHata.h"
#include "KavLocalStorage.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwKaydetEylemi.h"
#include "KwMetinAlani.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "KwTema.h"
#include "KwTiklanabilir.h"
#include "MusteriYonetimBack.h"
#include "Pano.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QCheckBox>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char16_t kisiIkonu = 0xe7fd; // person
constexpr char16_t disariIkonu = 0xe89e; // open_in_new (outbound)
constexpr char16_t gonderIkonu = 0xe163; // send
constexpr char16_t rotaIkonu = 0xe567; // directions

QString metinDegeri(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A scrolling column of readable width in the middle of the page.
QWidget *sarici(QWidget *icerik)
{
    // The stretches of 1, 100 and 1 give the content nearly all the width until it reaches the
    // maximum set by its caller; what is left then goes to the two sides equally. With a maximum
    // of 720, a page about 1000 wide leaves some 140 on each side, while a page 510 wide gives the
    // content about 500.
    auto *orta = new QWidget;
    auto *satir = new QHBoxLayout(orta);
    satir->addStretch(1);
    satir->addWidget(icerik, 100);
    satir->addStretch(1);
    icerik = orta;
    auto *k = new QScrollArea;
    // Without this the scroll area would keep the content at its size hint instead of fitting it
    // to the viewport, and the centring above would have no spare width to share out.
    k->setWidgetResizable(true);
    k->setFrameShape(QFrame::NoFrame);
    k->setWidget(icerik);
    return k;
}

// A click on a read-only field.
class TiklamaFiltresi : public QObject
{
public:
    // The parent owns the filter, so it goes when the watched field goes. That matters here
    // because each ciz() builds new fields and installs a new filter.
    TiklamaFiltresi(QObject *p, std::function<void()> f)
        : QObject(p)
        , m_f(std::move(f))
    {
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            m_f();
        // The event is passed on, so the line edit still handles the release itself and its text
        // can be selected as usual.
        return false;
    }

private:
    std::function<void()> m_f;
};
} // namespace

// m_kart is never null after this: a missing card is replaced by an empty one, and the rest of the
// page dereferences it without asking.
MusteriYonetimPage::MusteriYonetimPage(std::shared_ptr<M_CLCARD> kart, QWidget *parent)
    : QWidget(parent)
    , m_kart(kart ? std::move(kart) : std::make_shared<M_CLCARD>())
    , m_sekmeler(new QTabWidget)
{
    setObjectName(QStringLiteral("musteriYonetimPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    // A card counts as new when its LOGICALREF is missing, zero or negative: an absent value
    // becomes -1, which is below 1, while a stored 57 makes it an existing card.
    const bool yeni = m_kart->tamsayi(QStringLiteral("LOGICALREF")).value_or(-1) < 1;
    auto *bar = new KwAppBar(this, dil(yeni ? "yeni" : "duzenle"));
    kolon->addWidget(bar);
    m_sekmeler->setObjectName(QStringLiteral("sekmeler"));
    kolon->addWidget(m_sekmeler, 1);
    // Half a second after a click on a tab both tabs are rebuilt from the card, so fields drawn
    // earlier pick up values that other controls have changed since. The page is the timer's
    // context object, so nothing fires once it is gone.
    connect(m_sekmeler, &QTabWidget::tabBarClicked, this,
        [this](int) { QTimer::singleShot(500, this, [this] { ciz(); }); });

    auto *altSatir = new QHBoxLayout;
    altSatir->setContentsMargins(12, 6, 16, 16);
    altSatir->addStretch(1);
    auto *kaydetButonu = new QToolButton;
    kaydetButonu->setObjectName(QStringLiteral("kaydetButonu"));
    kaydetButonu->setIcon(KwIkon::ikon(KwIkon::onay, Qt::white, 28));
    kaydetButonu->setIconSize(QSize(28, 28));
    kaydetButonu->setFixedSize(56, 56);
    kaydetButonu->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border-radius: 28px; }").arg(KwTema::css(KwTema::renk())));
    m_kaydetEylemi->bagla(kaydetButonu);
    connect(kaydetButonu, &QToolButton::clicked, this, [this] { kaydet(); });
    altSatir->addWidget(kaydetButonu);
    kolon->addLayout(altSatir);

    // Until the service answers the form shows a card of its own.
    ciz();
    // init() runs up to its first wait and then returns here, so the constructor ends before the
    // service has answered. When the answer is good, init() calls ciz() again with the settings it
    // has loaded.
    init();
}

QCoro::Task<void> MusteriYonetimPage::init()
{
    // The failure paths leave only a text in mesaj and the alert comes after the try block,
    // because C++ does not allow co_await inside a catch handler. Both kinds of failure thus end
    // the same way: the alert is shown and the page closes without a result.
    QPointer<MusteriYonetimPage> ben(this);
    QString mesaj;
    try {
        const QString adres
            = metinDegeri(KavLocalStorage().storageServisBilgisiGetirMapped().value(QStringLiteral("Adres")));
        // A copy of the shared pointer in the coroutine frame keeps the client alive until the
        // call is over, even when the page and its m_http are destroyed during the wait.
        const auto http = m_http;
        const int cevap = co_await http->servisAktiflikKontrolEt(adres, true);
        if (!ben)
            co_return;
        if (cevap == 1) {
            // The code of a card that already has a LOGICALREF is locked: genelSekme() then makes
            // the field read-only and turns off the button that suggests a code.
            if (m_kart->tamsayi(QStringLiteral("LOGICALREF")).value_or(-1) > 0)
                m_kodDuzenlenebilir = false;
            m_kayitSecenegi = MusteriYonetimBack::kayitSecenegi();
            m_gunler = MusteriYonetimBack::rotaAyarla(*m_kart);
            // Set last, after the save option and the day list are in place, since it is what lets
            // kaydetIsi() go on.
            m_hazir = true;
            ciz();
            co_return;
        }
        mesaj = dil("sunucu_ile_baglanti_saglanamadi");
    } catch (const std::exception &e) {
        qWarning() << "Cari ekranı açılamadı:" << e.what();
        mesaj = dil("sistemsel_bir_hata_olustu");
    }
    if (!ben)
        co_return;
    co_await m_dialogs.showAlert(this, dil("uyari"), mesaj, false);
    if (ben)
        kwSayfaKapat(this);
}

// Builds one text field tied to one column of the card. The text is read from the card once, while
// building, and every later edit goes back through onChange; a value set on the card by other code
// does not reach an existing field until ciz() makes a new one. The column name also serves as the
// object name, by which the field can be found.
KwMetinAlani *MusteriYonetimPage::alan(
    QVBoxLayout *kolon, const QString &kolonAdi, const QString &etiket, std::optional<int> sinir)
{
    KwMetinAlani::Yapi y;
    y.metin = m_kart->metin(kolonAdi);
    y.etiket = etiket;
    y.sinir = sinir;
    // The column name is captured by value because the callback lives on after the reference
    // parameter has ended. CLORDFREQ is the one column whose text is converted before it is
    // stored; the others keep the text as typed.
    y.onChange = [this, kolonAdi](const QString &t) {
        if (kolonAdi == QStringLiteral("CLORDFREQ"))
            m_kart->setDeger(kolonAdi, MusteriYonetimBack::siparisSikligi(t));
        else
            m_kart->setDeger(kolonAdi, t);
    };
    auto *a = new KwMetinAlani(y);
    a->setObjectName(kolonAdi);
    kolon->addWidget(a);
    return a;
}

void MusteriYonetimPage::ciz()
{
    // On the first call there are no tabs and the index is -1, which becomes 0 below. On later
    // calls the index, for example 1 for the second tab, is remembered here because emptying the
    // tab widget loses it.
    const int secili = m_sekmeler->currentIndex();
    QWidget *odak = focusWidget();
    const QString odakAdi = odak && odak->parentWidget() ? odak->parentWidget()->objectName() : QString();
    while (m_sekmeler->count() > 0) {
        QWidget *w = m_sekmeler->widget(0);
        m_sekmeler->removeTab(0);
        // removeTab() takes the page out without deleting it. The deletion is put off to the event
        // loop because ciz() is also called from callbacks of controls on that very page, which
        // must still exist when the callback returns.
        w->deleteLater();
    }
    m_sekmeler->addTab(sarici(genelSekme()), KwIkon::ikon(kisiIkonu, KwTema::renk()), dil("genel_bilgiler"));
    m_sekmeler->addTab(sarici(digerSekme()), KwIkon::ikon(disariIkonu, KwTema::renk()), dil("diger_bilgiler"));
    m_sekmeler->setCurrentIndex(secili < 0 ? 0 : secili);
    if (!odakAdi.isEmpty())
        if (auto *a = m_sekmeler->findChild<KwMetinAlani *>(odakAdi))
            if (a->satir())
                a->satir()->setFocus();
}

QWidget *MusteriYonetimPage::genelSekme()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("genelSekme"));
    w->setMaximumWidth(720);
    auto *kolon = new QVBoxLayout(w);
    kolon->setContentsMargins(12, 12, 12, 12);

    // Taxpayer lookup
    auto *arama = new QHBoxLayout;
    KwMetinAlani::Yapi y;
    // The lookup text lives in the page and not in the card, so it survives a rebuild but is not
    // part of what is saved until mukellefSorgula() applies it to the card.
    y.metin = mukellefMetni;
    y.etiket = dil("mukellef_kontrol_metni");
    y.sinir = 11;
    y.sonIkon = KwIkon::ikon(gonderIkonu, KwTema::gri());
    y.onChange = [this](const QString &t) { mukellefMetni = t; };
    y.onSubmit = [this](const QString &) { mukellefSorgula(); };
    auto *aramaAlani = new KwMetinAlani(y);
    aramaAlani->setObjectName(QStringLiteral("mukellefAramaAlani"));
    arama->addWidget(aramaAlani, 1);
    auto *aramaButonu = new QPushButton(KwIkon::ikon(KwIkon::ara, KwTema::renk()), dil("mukellef_kontrol"));
    aramaButonu->setObjectName(QStringLiteral("mukellefAraButonu"));
    connect(aramaButonu, &QPushButton::clicked, this, [this] { mukellefSorgula(); });
    arama->addWidget(aramaButonu);
    kolon->addLayout(arama);

    QVariantList turler = Static::staticListe().value(QStringLiteral("CARI_TURLERI"));
    // An empty CARDTYPE is shown as 3. That is a display value here: drawing the box does not
    // write it into the card.
    auto *tur = new KwSelectBox(dil("cari_turu"), turler,
        m_kart->bos(QStringLiteral("CARDTYPE")) ? QVariant(qint64(3)) : m_kart->deger(QStringLiteral("CARDTYPE")),
        QStringLiteral("ID"), QStringLiteral("NAME"), [this](const QVariant &v) {
            m_kart->setDeger(QStringLiteral("CARDTYPE"), v.toLongLong());
            // The type decides whether digerSekme() shows the group company tile, so a new choice
            // has to rebuild the other tab as well.
            ciz();
        });
    tur->setObjectName(QStringLiteral("cariTuru"));
    kolon->addWidget(tur);

    // The same condition, m_kayitSecenegi being 1, is handed to the service call in kaydetIsi().
    // Before init() has finished the option is 0, so the first drawing has no activity box.
    if (m_kayitSecenegi == 1) {
        QVariantList aktiflik;
        for (const QVariant &v : Static::staticListe().value(QStringLiteral("MUSTERI_AKTIFLIK")))
            if (v.toMap().value(QStringLiteral("ID")).toLongLong() >= 0)
                aktiflik << v;
        auto *aktif = new KwSelectBox(dil("cari_aktiflik"), aktiflik,
            m_kart->bos(QStringLiteral("ACTIVE")) ? QVariant(qint64(0)) : m_kart->deger(QStringLiteral("ACTIVE")),
            QStringLiteral("ID"), QStringLiteral("ADI"), [this](const QVariant &v) {
                m_kart->setDeger(QStringLiteral("ACTIVE"), v.toLongLong());
                ciz();
            });
        aktif->setObjectName(QStringLiteral("cariAktiflik"));
        kolon->addWidget(aktif);
    }

    const std::optional<qint64> sahis = m_kart->tamsayi(QStringLiteral("ISPERSCOMP"));
    auto *sahisKutusu = new QCheckBox(dil("sahis_sirketi"));
    sahisKutusu->setObjectName(QStringLiteral("sahisSirketi"));
    sahisKutusu->setChecked(sahis == 1);
    // Connected after setChecked(), so that drawing the form neither writes to the card nor starts
    // another rebuild; in the other order each ciz() of a ticked box would set off the next one.
    connect(sahisKutusu, &QCheckBox::toggled, this, [this](bool acik) {
        MusteriYonetimBack::sahisSirketiAyarla(*m_kart, acik);
        // The rebuild waits for the next turn of the event loop, when the check box has finished
        // handling its own click, because ciz() takes this box out of the page.
        QTimer::singleShot(0, this, [this] { ciz(); });
    });
    kolon->addWidget(sahisKutusu);
    auto *efatura = new QCheckBox(dil("e_fatura_mukellefiyeti"));
    efatura->setObjectName(QStringLiteral("eFaturaMukellefiyeti"));
    efatura->setChecked(m_kart->tamsayi(QStringLiteral("ACCEPTEINV")) == 1);
    // No rebuild is needed here, since no other control on the two tabs depends on ACCEPTEINV.
    connect(efatura, &QCheckBox::toggled, this,
        [this](bool acik) { m_kart->setDeger(QStringLiteral("ACCEPTEINV"), qint64(acik ? 1 : 0)); });
    kolon->addWidget(efatura);

    auto *kodSatiri = new QHBoxLayout;
    auto *kodKolonu = new QVBoxLayout;
    KwMetinAlani *kod = alan(kodKolonu, QStringLiteral("CODE"), dil("cari_kodu"));
    if (!m_kodDuzenlenebilir && kod->satir()) {
        kod->satir()->setReadOnly(true);
        kod->satir()->installEventFilter(new TiklamaFiltresi(kod, [this] { kodTiklandi(); }));
    }
    kodSatiri->addLayout(kodKolonu, 1);
    auto *kodButonu = new QToolButton;
    kodButonu->setObjectName(QStringLiteral("kodOnerButonu"));
    kodButonu->setIcon(KwIkon::ikon(KwIkon::ara, KwTema::renk()));
    kodButonu->setEnabled(m_kodDuzenlenebilir);
    connect(kodButonu, &QToolButton::clicked, this, [this] { sonEklenenKodGetir(); });
    kodSatiri->addWidget(kodButonu);
    kolon->addLayout(kodSatiri);

    alan(kolon, QStringLiteral("DEFINITION_"), dil("unvan") + QStringLiteral(" 1"));
    alan(kolon, QStringLiteral("DEFINITION2"), dil("unvan") + QStringLiteral(" 2"));
    alan(kolon, QStringLiteral("INCHARGE"), dil("yetkili"));
    alan(kolon, QStringLiteral("TAXOFFICE"), dil("vergi_dairesi"));
    // The number field depends on ISPERSCOMP. With 1 it edits TCKNO, up to 11 characters; with 0
    // or no value it edits TAXNR, up to 10. With any other value neither field nor its check
    // button is drawn.
    if (!sahis || *sahis == 0 || *sahis == 1) {
        auto *numara = new QHBoxLayout;
        auto *numaraKolonu = new QVBoxLayout;
        if (sahis == 1)
            alan(numaraKolonu, QStringLiteral("TCKNO"), dil("kimlik_numarasi"), 11);
        else
            alan(numaraKolonu, QStringLiteral("TAXNR"), dil("vergi_numarasi"), 10);
        numara->addLayout(numaraKolonu, 1);
        auto *kontrol = new QPushButton(KwIkon::ikon(KwIkon::ara, KwTema::renk()), dil("mukellef_kontrol"));
        kontrol->setObjectName(QStringLiteral("numaraKontrolButonu"));
        connect(kontrol, &QPushButton::clicked, this, [this] { mukellefKontrol(); });
        numara->addWidget(kontrol);
        kolon->addLayout(numara);
    }
    alan(kolon, QStringLiteral("EMAILADDR"), dil("e_posta"));
    alan(kolon, QStringLiteral("POSTLABELCODE"), dil("post_label_code"));
    alan(kolon, QStringLiteral("SENDERLABELCODE"), dil("sender_label_code"));
    alan(kolon, QStringLiteral("TELNRS1"), dil("telefon") + QStringLiteral(" 1"));
    alan(kolon, QStringLiteral("TELNRS2"), dil("telefon") + QStringLiteral(" 2"));

    auto *ozel = new QHBoxLayout;
    auto *ozelKolon = new QVBoxLayout;
    alan(ozelKolon, QStringLiteral("SPECODE"), dil("specode"));
    ozel->addLayout(ozelKolon, 1);
    auto *ozelButonu = new QToolButton;
    ozelButonu->setObjectName(QStringLiteral("ozelKodButonu"));
    ozelButonu->setIcon(KwIkon::ikon(KwIkon::ara, KwTema::renk()));
    connect(ozelButonu, &QToolButton::clicked, this, [this] { ozelKodSec(QStringLiteral("SPECODE")); });
    ozel->addWidget(ozelButonu);
    kolon->addLayout(ozel);
    kolon->addStretch(1);
    return w;
}

QWidget *MusteriYonetimPage::digerSekme()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("digerSekme"));
    w->setMaximumWidth(720);
    auto *kolon = new QVBoxLayout(w);
    kolon->setContentsMargins(12, 12, 12, 12);

    auto *baslik = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(rotaIkonu, KwTema::renk()));
    baslik->addWidget(ikon);
    auto *metin = new QLabel(dil("siparis_gunleri"));
    metin->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(KwTema::css(KwTema::renk())));
    baslik->addWidget(metin, 1);
    kolon->addLayout(baslik);
    auto *gunSatiri = new QHBoxLayout;
    // Until init() has filled m_gunler, the days are worked out from the card for this drawing and
    // not kept.
    const QVariantList gunler = m_gunler.isEmpty() ? MusteriYonetimBack::rotaAyarla(*m_kart) : m_gunler;
    for (const QVariant &v : gunler) {
        const QVariantMap g = v.toMap();
        auto *kutu = new QCheckBox(g.value(QStringLiteral("NAME")).toString());
        kutu->setObjectName(QStringLiteral("gun_") + g.value(QStringLiteral("ID")).toString());
        kutu->setChecked(g.value(QStringLiteral("SELECTED")).toBool());
        kutu->setMinimumHeight(50);
        const qint64 id = g.value(QStringLiteral("ID")).toLongLong();
        // clicked is used rather than toggled because it comes from the user and not from
        // setChecked(). The box's own state is not read: the day's id goes to rotaSec(), which
        // works out the new list, and the rebuild shows the result. The timer lets the click
        // finish before the box is removed.
        connect(
            kutu, &QCheckBox::clicked, this, [this, id] { QTimer::singleShot(0, this, [this, id] { rotaSec(id); }); });
        gunSatiri->addWidget(kutu);
    }
    kolon->addLayout(gunSatiri);
    alan(kolon, QStringLiteral("CLORDFREQ"), dil("siparis_sikligi"));

    // An empty type also differs from 4, so a card without a type shows the tile too.
    if (m_kart->tamsayi(QStringLiteral("CARDTYPE")) != 4) {
        const QString secilen = metinDegeri(m_grupSirketi.value(QStringLiteral("DEFINITION_")));
        auto *tile = new KwTiklanabilir;
        tile->setObjectName(QStringLiteral("grupSirketiSecimi"));
        auto *tk = new QVBoxLayout(tile);
        tk->addWidget(new QLabel(dil("cari_grup_sirketi")));
        auto *alt = new QLabel(secilen.isEmpty() ? dil("grup_sirketi_secmek_icin_tiklayiniz") : secilen);
        alt->setObjectName(QStringLiteral("grupSirketiAdi"));
        alt->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(KwTema::css(KwTema::renk())));
        tk->addWidget(alt);
        connect(tile, &KwTiklanabilir::tiklandi, this, [this] { grupSirketiSec(); });
        kolon->addWidget(tile);
    }
    alan(kolon, QStringLiteral("ADDR1"), dil("adres") + QStringLiteral(" 1"));
    alan(kolon, QStringLiteral("ADDR2"), dil("adres") + QStringLiteral(" 2"));
    alan(kolon, QStringLiteral("TOWN"), dil("ilce"));
    alan(kolon, QStringLiteral("CITY"), dil("sehir"));
    alan(kolon, QStringLiteral("FAXNR"), dil("fax"));
    alan(kolon, QStringLiteral("POSTCODE"), dil("posta_kodu"));
    auto *yk = new QHBoxLayout;
    auto *ykKolon = new QVBoxLayout;
    alan(ykKolon, QStringLiteral("CYPHCODE"), dil("yetki_kodu"));
    yk->addLayout(ykKolon, 1);
    auto *ykButonu = new QToolButton;
    ykButonu->setObjectName(QStringLiteral("yetkiKoduButonu"));
    ykButonu->setIcon(KwIkon::ikon(KwIkon::ara, KwTema::renk()));
    connect(ykButonu, &QToolButton::clicked, this, [this] { ozelKodSec(QStringLiteral("CYPHCODE")); });
    yk->addWidget(ykButonu);
    kolon->addLayout(yk);
    kolon->addStretch(1);
    return w;
}

void MusteriYonetimPage::rotaSec(qint64 gunId)
{
    // A day can be clicked before init() has filled the list; the choice needs a full list to work
    // on, so it is built from the card first.
    if (m_gunler.isEmpty())
        m_gunler = MusteriYonetimBack::rotaAyarla(*m_kart);
    m_gunler = MusteriYonetimBack::rotaSec(*m_kart, m_gunler, gunId);
    ciz();
}

void MusteriYonetimPage::kodTiklandi()
{
    // The event filter is installed only on a locked code field, but this method is public, so it
    // checks again and does nothing while the code can still be edited.
    if (m_kodDuzenlenebilir)
        return;
    Pano::kopyala(m_kart->metin(QStringLiteral("CODE")));
    KwDialogs::snackBar(dil("bilgi"), dil("panoya_kopyalandi"), 1000, KwTema::yesil());
}

// Asks the service for a code, puts it into the card and redraws. The result is false when the
// call throws, and CODE then keeps its old value. Both the button beside the field and kaydetIsi()
// use it; the latter needs the result to know whether it may go on.
QCoro::Task<bool> MusteriYonetimPage::sonEklenenKodGetir()
{
    if (m_kart->bos(QStringLiteral("CARDTYPE")))
        m_kart->setDeger(QStringLiteral("CARDTYPE"), qint64(-1));
    QPointer<MusteriYonetimPage> ben(this);
    const auto bll = m_bll;
    const auto kart = m_kart;
    QString kod;
    try {
        kod = co_await bll->cariSonEklenenKodGetir(*kart);
    } catch (const std::exception &e) {
        qWarning() << "Cari kodu önerilemedi:" << e.what();
        co_return false;
    }
    // The card is written through the local shared pointer, so this works even if the page has
    // closed; the redraw needs the page and is guarded.
    kart->setDeger(QStringLiteral("CODE"), kod);
    if (ben)
        ciz();
    co_return true;
}

QCoro::Task<void> MusteriYonetimPage::mukellefSorgula()
{
    // The typed text has to be in the card before the check, because mukellefKontrol() sends the
    // card and knows nothing of the lookup field.
    MusteriYonetimBack::mukellefMetniUygula(*m_kart, mukellefMetni);
    co_await mukellefKontrol();
}

QCoro::Task<void> MusteriYonetimPage::mukellefKontrol()
{
    QPointer<MusteriYonetimPage> ben(this);
    const auto bll = m_bll;
    // The answer is assigned into the existing card object and the pointer is not replaced, so an
    // opener that shares the card sees the new values as well.
    const auto kart = m_kart;
    *kart = co_await bll->mukellefKontrol(*kart);
    if (ben)
        ciz();
}

// The column is taken by value: the coroutine reads it again after the dialog closes, when a
// reference to the caller's temporary string would be dead.
QCoro::Task<void> MusteriYonetimPage::ozelKodSec(QString kolon)
{
    QPointer<MusteriYonetimPage> ben(this);
    const QVariantMap argumanlar { { QStringLiteral("tur"), 26 }, { QStringLiteral("varyant"), -1 },
        { QStringLiteral("bayrak1"), -1 }, { QStringLiteral("bayrak2"), -1 }, { QStringLiteral("bayrak3"), -1 },
        { QStringLiteral("bayrak4"), -1 }, { QStringLiteral("bayrak5"), -1 },
        { QStringLiteral("kodTipi"), kolon == QStringLiteral("SPECODE") ? 1 : 2 } };
    const QVariant secilen
        = co_await SayfaKayitlari::modalAc(this, QStringLiteral("BelgeKodTanimlariPage"), argumanlar);
    // A dialog left without a choice gives a null value, and the column then keeps what it had.
    if (!ben || secilen.isNull() || !secilen.isValid())
        co_return;
    m_kart->setDeger(kolon, secilen.toString());
    ciz();
}

QCoro::Task<void> MusteriYonetimPage::grupSirketiSec()
{
    QPointer<MusteriYonetimPage> ben(this);
    const QVariant secilen = co_await SayfaKayitlari::modalAc(this, QStringLiteral("MusteriListeGrupSirketleriPage"));
    // Anything but a map means that no company was chosen, and an earlier choice stays as it was.
    if (!ben || secilen.typeId() != QMetaType::QVariantMap)
        co_return;
    // Shown only: which column of the card should carry it is not settled.
    m_grupSirketi = secilen.toMap();
    ciz();
}

QCoro::Task<void> MusteriYonetimPage::kaydet()
{
    // one save at a time: a second press while the card travels would create it twice
    co_await m_kaydetEylemi->calistir([this] { return kaydetIsi(); });
}

// The steps build on each other: fill in defaults, look for missing fields, obtain a code if there
// is none, then send. Success closes the page with the card's map as the result; a refusal leaves
// it open with the data still in place.
QCoro::Task<void> MusteriYonetimPage::kaydetIsi()
{
    if (!m_hazir)
        co_return;
    QPointer<MusteriYonetimPage> ben(this);
    const auto kart = m_kart;
    const auto bll = m_bll;
    // Defaults come before the check, so a field that can be filled automatically is not reported
    // as missing.
    MusteriYonetimBack::varsayilanlariDoldur(*kart, KavLocalStorage().storagePersonelGetirMapped());
    const QString eksik = MusteriYonetimBack::boslukKontrol(*kart);
    // The check returns the message to show; an empty text means that nothing is missing.
    if (!eksik.isEmpty()) {
        co_await m_dialogs.showAlert(this, dil("uyari"), eksik, false);
        co_return;
    }
    // A code is fetched just for a card that has passed the check, and a failed fetch ends the
    // save before anything is sent.
    if (kart->metin(QStringLiteral("CODE")).isEmpty()) {
        const bool kodVar = co_await sonEklenenKodGetir();
        if (!ben)
            co_return;
        if (!kodVar)
            co_return;
    }
    const IslemSonucu sonuc = co_await bll->cariEkleGuncelleOnline(*kart, this, m_kayitSecenegi == 1);
    if (!ben)
        co_return;
    if (sonuc.Sonuc == 1) {
        kwSayfaKapat(this, kart->toJson());
        co_return;
    }
    // Redrawn before the alert, so the form behind it shows the card as it now stands, including
    // values filled in during the attempt.
    ciz();
    co_await m_dialogs.showAlert(this, dil("hata"), dil("islem_sirasinda_hata_yoneticiniz"), false);
}
