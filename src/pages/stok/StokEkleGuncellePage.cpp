/*
 * Draws the stock card editor in four tabs, general fields, units, prices and description, from
 * the card held by StokEkleGuncelleBack. A change to a card field is written to the back object at
 * once; where degisti follows, yenidenCiz throws the tabs away and builds them anew from the card.
 * Typing writes without that signal, so the field under the cursor stays. The save button runs
 * onayla through an action that allows one save at a time, and the page closes on the kapat
 * signal.
 */
#include "StokEkleGuncellePage.h"

#include "BllDovizCins.h"
#include "BllStokFiyat.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwKaydetEylemi.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSelectBox.h"
#include "KwTema.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "StokDetayBack.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString metin(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

QLabel *baslikEtiketi(const QString &t)
{
    auto *l = new QLabel(t);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(KwTema::css(KwTema::renk())));
    return l;
}

QScrollArea *kaydirilan(QWidget *icerik)
{
    auto *k = new QScrollArea;
    k->setWidgetResizable(true);
    k->setWidget(icerik);
    return k;
}

constexpr char16_t bilgiIkonu = 0xe88e;
constexpr char16_t birimIkonu = 0xe8ef;
constexpr char16_t paraIkonu = 0xe227;
constexpr char16_t htmlIkonu = 0xe86f;
constexpr char16_t menuIkonu = 0xe5d2;
constexpr char16_t kameraIkonu = 0xe412;
constexpr char16_t ekleIkonu = 0xe145;

} // namespace

StokEkleGuncellePage::StokEkleGuncellePage(std::optional<QVariantMap> urun, QWidget *parent)
    : QWidget(parent)
    , m_back(std::make_unique<StokEkleGuncelleBack>(std::move(urun)))
{
    setObjectName(QStringLiteral("stokEkleGuncellePage"));
    m_back->setBaglam(this);
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    m_baslik = new KwAppBar(this, m_back->baslik(), KwAppBar::Gorunum::Sade);
    m_kaydet = KwListeCercevesi::ikonButonu(QStringLiteral("kaydetButonu"), KwIkon::onay, KwTema::renk());
    // one save at a time: a second press while the service answers would create the item twice
    m_kaydetEylemi = new KwKaydetEylemi(this);
    // The result of onayla is not needed here: success closes the page through kapat, and the back
    // object itself shows a message for a failed answer.
    m_kaydetEylemi->dugme(m_kaydet, [this]() -> QCoro::Task<void> { co_await m_back->onayla(); });
    m_baslik->aksiyonEkle(m_kaydet);
    kok->addWidget(m_baslik);
    m_sekmeler = new QTabWidget;
    m_sekmeler->setObjectName(QStringLiteral("sekmeler"));
    kok->addWidget(m_sekmeler, 1);
    connect(m_back.get(), &StokEkleGuncelleBack::degisti, this, [this] {
        // A field's own change must not rebuild it under the cursor: redraw after it.
        QTimer::singleShot(0, this, &StokEkleGuncellePage::yenidenCiz);
    });
    connect(m_back.get(), &StokEkleGuncelleBack::kapat, this, [this] { kwSayfaKapat(this, QVariant()); });
    // Draws the defaults first, as the card comes later. The save button and its action must exist
    // by now, because yenidenCiz uses both. initState is started and not waited for; its degisti
    // brings the loaded card onto the page.
    yenidenCiz();
    m_back->initState();
}

StokEkleGuncellePage::~StokEkleGuncellePage() = default;

void StokEkleGuncellePage::yenidenCiz()
{
    // An unreadable card offers no save: its defaults would become a new item. While a save
    // travels the action keeps the button off.
    if (!m_kaydetEylemi->mesgul())
        m_kaydet->setEnabled(!m_back->okunamadi());
    // currentIndex is -1 while there are no tabs, as on the first draw, and max turns that into 0.
    // It is read before the tabs go, so the user stays on the same one after a redraw.
    const int secili = std::max(0, m_sekmeler->currentIndex());
    while (m_sekmeler->count() > 0) {
        // removeTab takes the widget out without deleting it, so without deleteLater each redraw
        // would leave four of them behind.
        QWidget *w = m_sekmeler->widget(0);
        m_sekmeler->removeTab(0);
        w->deleteLater();
    }
    m_sekmeler->addTab(genelSekme(), KwIkon::ikon(bilgiIkonu, KwTema::renk()), QString());
    m_sekmeler->addTab(birimSekme(), KwIkon::ikon(birimIkonu, KwTema::renk()), QString());
    m_sekmeler->addTab(fiyatSekme(), KwIkon::ikon(paraIkonu, KwTema::renk()), QString());
    m_sekmeler->addTab(htmlSekme(), KwIkon::ikon(htmlIkonu, KwTema::renk()), QString());
    m_sekmeler->setCurrentIndex(secili);
}

// Takes a snapshot of STOK_KARTI for the starting values only. The handlers go back to m_back and
// change single keys there, so an old snapshot cannot overwrite newer edits.
QWidget *StokEkleGuncellePage::genelSekme()
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    const QVariantMap s = m_back->stokKarti();
    // Builds one labelled text field; arka, when given, is a button to the right of the input. s
    // is captured by reference and read only while the tab is built, but the handler outlives this
    // method and so keeps its key by value.
    auto alan = [this, &s](const QString &etiket, const QString &anahtar, QWidget *arka = nullptr) {
        auto *kutu = new QWidget;
        auto *k = new QVBoxLayout(kutu);
        k->setContentsMargins(0, 0, 0, 0);
        k->addWidget(new QLabel(etiket));
        auto *satir = new QHBoxLayout;
        auto *e = new QLineEdit(metin(s.value(anahtar)));
        e->setObjectName(QStringLiteral("alan_") + anahtar);
        connect(e, &QLineEdit::textChanged, this, [this, anahtar](const QString &t) { m_back->alanYaz(anahtar, t); });
        satir->addWidget(e, 1);
        if (arka)
            satir->addWidget(arka);
        k->addLayout(satir);
        return kutu;
    };
    l->addWidget(baslikEtiketi(dil("genel_stok_karti_bilgileri")));
    l->addWidget(alan(Static::getLangData(QStringLiteral("Kodu")), L("CODE")));
    QVariantList aktiflik;
    // Entries with a negative ID are left out of the choice. toInt gives 0 for a missing ID, so
    // such an entry stays.
    for (const QVariant &v : Static::staticListe().value(L("MUSTERI_AKTIFLIK")))
        if (v.toMap().value(L("ID")).toInt() >= 0)
            aktiflik << v;
    // Without an ACTIVE value the box starts at 0; this alone does not write to the card, which
    // happens in the handler.
    const QVariant aktif = s.value(L("ACTIVE")).isNull() ? QVariant(0) : s.value(L("ACTIVE"));
    auto *aktifSecim = new KwSelectBox(
        Static::getLangData(QStringLiteral("Aktiflik")), aktiflik, aktif, L("ID"), L("ADI"), [this](QVariant v) {
            m_back->alanYaz(L("ACTIVE"), v);
            Q_EMIT m_back->degisti();
        });
    aktifSecim->setObjectName(QStringLiteral("aktiflikSecimi"));
    l->addWidget(aktifSecim);
    l->addWidget(alan(Static::getLangData(QStringLiteral("Açıklaması")), L("NAME")));
    l->addWidget(alan(Static::getLangData(QStringLiteral("Açıklaması 2")), L("NAME3")));

    // The group of codes, two to a row.
    auto *izgara = new QGridLayout;
    int n = 0;
    auto ekle = [&](QWidget *w) {
        izgara->addWidget(w, n / 2, n % 2);
        ++n;
    };
    auto *kategoriTusu = KwListeCercevesi::ikonButonu(QStringLiteral("kategoriSec"), menuIkonu, KwTema::renk());
    connect(kategoriTusu, &QToolButton::clicked, this, [this] { kategoriSec(); });
    ekle(alan(dil("kategori"), L("STGRPCODE"), kategoriTusu));
    auto *ozelKodTusu = KwListeCercevesi::ikonButonu(QStringLiteral("ozelKodSec"), menuIkonu, KwTema::renk());
    connect(ozelKodTusu, &QToolButton::clicked, this, [this] { ozelKodSec(); });
    ekle(alan(dil("ozel_kod") + QStringLiteral(" 1"), L("SPECODE"), ozelKodTusu));
    // The first code stands apart because it has a pick button; i from 2 to 5 gives the plain
    // fields SPECODE2 to SPECODE5.
    for (int i = 2; i <= 5; ++i)
        ekle(alan(dil("ozel_kod") + QStringLiteral(" %1").arg(i), QStringLiteral("SPECODE%1").arg(i)));
    ekle(alan(dil("yetki_kodu"), L("CYPHCODE")));
    // The producer code has no place on the card; the field is there for the eye only.
    auto *uretici = new QWidget;
    auto *ul = new QVBoxLayout(uretici);
    ul->setContentsMargins(0, 0, 0, 0);
    ul->addWidget(new QLabel(dil("uretici_kodu")));
    auto *ue = new QLineEdit;
    ue->setObjectName(QStringLiteral("alan_ureticiKodu"));
    ul->addWidget(ue);
    ekle(uretici);
    l->addLayout(izgara);

    l->addWidget(baslikEtiketi(dil("kdv_bilgileri")));
    auto *kdvKutu = new QWidget;
    auto *kk = new QVBoxLayout(kdvKutu);
    kk->setContentsMargins(0, 0, 0, 0);
    kk->addWidget(new QLabel(dil("kdv")));
    KwSayiAlani::Ayarlar ka;
    // The shown rate comes from VAT alone, 0 when it cannot be read, while a change goes into all
    // five rate keys. If they differ on the card, the first edit makes them equal.
    ka.deger = Ortak::sayiGirdisi(s.value(L("VAT"))).value_or(0);
    ka.enCok = 100;
    ka.degisti = [this](double d) { m_back->kdvYaz(d); };
    auto *kdv = new KwSayiAlani(ka);
    kdv->setObjectName(QStringLiteral("alan_VAT"));
    kk->addWidget(kdv);
    l->addWidget(kdvKutu);

    l->addWidget(baslikEtiketi(dil("e_magaza")));
    auto *b2b = new QCheckBox(dil("perakende_ekraninda_goster"));
    b2b->setObjectName(QStringLiteral("perakendeAnahtari"));
    // Only the number 1 counts as checked. The state is set before the signal is connected;
    // otherwise drawing a checked box would emit degisti and each redraw would ask for the next.
    b2b->setChecked(s.value(L("B2BCODE")).toInt() == 1);
    connect(b2b, &QCheckBox::toggled, this, [this](bool v) {
        m_back->alanYaz(L("B2BCODE"), qint64(v ? 1 : 0));
        Q_EMIT m_back->degisti();
    });
    l->addWidget(b2b);
    l->addWidget(alan(dil("anahar_kelimeler"), L("KEYWORD5")));
    l->addStretch(1);
    return kaydirilan(icerik);
}

QWidget *StokEkleGuncellePage::birimSekme()
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    KwSelectBox::Ayarlar a;
    // The set can be changed on a new card only, the same rule that stokBirimDegistir keeps.
    a.active = !m_back->mevcut();
    auto *set = new KwSelectBox(
        dil("tanimli_birim_seti"), m_back->birimSetleri(), m_back->stokKarti().value(L("UNITSETREF")), L("LOGICALREF"),
        L("NAME"), [this](QVariant v) { m_back->stokBirimDegistir(v.toLongLong()); }, a);
    set->setObjectName(QStringLiteral("birimSeti"));
    l->addWidget(set);
    l->addWidget(baslikEtiketi(dil("stok_birimleri")));
    // Both lists are copies from the same moment, so the positions found below fit barkodlar. The
    // handlers keep positions too; these stay right because the changes that move rows emit
    // degisti and lead to a new drawing.
    const QVariantList birimler = m_back->liste(L("STOK_KARTI_BIRIMLERI"));
    const QVariantList barkodlar = m_back->liste(L("STOK_KARTI_BARKOD_LISTESI"));
    for (int i = 0; i < birimler.size(); ++i) {
        const QVariantMap b = birimler.at(i).toMap();
        auto *ad = KwListeParcalari::etiket(metin(b.value(L("MIKTAR_BIRIM_DETAY_ADI"))));
        QFont f = ad->font();
        f.setBold(true);
        ad->setFont(f);
        l->addWidget(ad);
        auto *donusum = new QHBoxLayout;
        for (int h : { 1, 2 }) {
            // a factor of 0 would turn every quantity of the unit into nothing
            KwSayiAlani::Ayarlar da;
            // A factor that cannot be read is shown as 1, which leaves a quantity unchanged.
            da.deger = Ortak::sayiGirdisi(b.value(h == 1 ? L("CONVFACT1") : L("CONVFACT2"))).value_or(1);
            da.sifirOlmaz = true;
            da.ipucu = dil("donusum") + QStringLiteral(" %1").arg(h);
            da.enabled = StokEkleGuncelleBack::donusumDuzenlenebilir(b);
            // Written without a redraw, so the copy b in the barcode handlers may carry an old
            // factor. That does no harm, as the barcode methods read only its LOGICALREF and
            // UNITLINEREF.
            da.degisti = [this, i, h](double d) { m_back->donusumYaz(i, h, d); };
            auto *e = new KwSayiAlani(da);
            e->setObjectName(QStringLiteral("donusum%1_%2").arg(h).arg(i));
            e->setToolTip(da.ipucu);
            donusum->addWidget(new QLabel(dil("donusum") + QStringLiteral(" %1").arg(h)));
            donusum->addWidget(e, 1);
        }
        l->addLayout(donusum);
        l->addWidget(new QLabel(dil("birim_barkodlari")));
        auto *giris = new QHBoxLayout;
        auto *barkod = new QLineEdit;
        barkod->setObjectName(QStringLiteral("barkodAlani_%1").arg(i));
        barkod->setPlaceholderText(dil("barkod_giriniz"));
        giris->addWidget(barkod, 1);
        auto *kamera = KwListeCercevesi::ikonButonu(QStringLiteral("barkodKamera_%1").arg(i), kameraIkonu, KwTema::renk());
        connect(
            kamera, &QToolButton::clicked, this, [this, b] { m_back->stokBirimBarkodEkleGuncelle(b, std::nullopt); });
        giris->addWidget(kamera);
        auto *ekle = KwListeCercevesi::ikonButonu(QStringLiteral("barkodEkle_%1").arg(i), ekleIkonu, KwTema::renk());
        // Shared by the button and the Enter key. The text is read at the press, before the redraw
        // that follows an added barcode replaces this input with an empty one.
        auto ekleIslevi = [this, b, barkod] { m_back->stokBirimBarkodEkleGuncelle(b, barkod->text()); };
        connect(ekle, &QToolButton::clicked, this, ekleIslevi);
        connect(barkod, &QLineEdit::returnPressed, this, ekleIslevi);
        giris->addWidget(ekle);
        l->addLayout(giris);
        auto *kutu = new QFrame;
        kutu->setFrameShape(QFrame::StyledPanel);
        auto *kl = new QVBoxLayout(kutu);
        const QList<int> siralar = m_back->stokBirimBarkodlari(b);
        // siralar holds positions in the whole card's list, while s counts within the unit. If the
        // unit owns positions 1 and 4, its rows are numbered 1 and 2, and the delete button of the
        // second passes 4.
        for (int s = 0; s < siralar.size(); ++s) {
            auto *satir = new QHBoxLayout;
            satir->addWidget(new QLabel(QStringLiteral("%1.  %2").arg(s + 1).arg(
                                 metin(barkodlar.at(siralar.at(s)).toMap().value(L("BARCODE"))))),
                1);
            auto *sil = KwListeCercevesi::ikonButonu(QStringLiteral("barkodSil_%1_%2").arg(i).arg(s), KwIkon::sil, KwTema::kirmizi());
            connect(
                sil, &QToolButton::clicked, this, [this, sira = siralar.at(s)] { m_back->stokBirimBarkodSil(sira); });
            satir->addWidget(sil);
            kl->addLayout(satir);
        }
        kl->addStretch(1);
        auto *k = kaydirilan(kutu);
        k->setFixedHeight(210);
        l->addWidget(k);
    }
    l->addStretch(1);
    return kaydirilan(icerik);
}

QWidget *StokEkleGuncellePage::fiyatSekme()
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    auto *ust = new QHBoxLayout;
    ust->addWidget(baslikEtiketi(dil("fiyatlar")), 1);
    auto *ekle = KwListeCercevesi::ikonButonu(QStringLiteral("fiyatEkle"), ekleIkonu, KwTema::turuncu());
    // No position means a new price; the rows below pass their own.
    connect(ekle, &QToolButton::clicked, this, [this] { m_back->stokFiyatEkleGuncelle(); });
    ust->addWidget(ekle);
    l->addLayout(ust);
    const QVariantList fiyatlar = m_back->liste(L("STOK_KARTI_FIYATLARI"));
    for (int i = 0; i < fiyatlar.size(); ++i) {
        const QVariantMap f = fiyatlar.at(i).toMap();
        const QVariantMap doviz = BllDovizCins::dovizBilgiGetirDovizCins(f.value(L("CURRENCY")).toLongLong());
        const QString simge = metin(doviz.value(L("DovizSimge")));
        // A PTYPE of 2 is labelled as a sale, and any other value, also a missing one, as a
        // purchase. The tax note depends on kdvDahil.
        QString ek = Static::getLangData(f.value(L("PTYPE")).toInt() == 2 ? QStringLiteral(" (Satış)") : QStringLiteral(" (Alış)"))
            + QStringLiteral(" ")
            + Static::getLangData(
                BllStokFiyat::kdvDahil(f) ? QStringLiteral(" (KDV Dahil)") : QStringLiteral(" (KDV Hariç)"));
        if (!metin(f.value(L("CYPHCODE"))).isEmpty())
            ek += QStringLiteral(" (") + metin(f.value(L("CYPHCODE"))) + QLatin1Char(')');
        auto *satir = new QPushButton;
        satir->setObjectName(QStringLiteral("fiyat_%1").arg(i));
        satir->setFlat(true);
        satir->setStyleSheet(QStringLiteral("text-align: left;"));
        auto *sl = new QVBoxLayout(satir);
        // The label is drawn as rich text, so the symbol and the suffix are escaped: a < in
        // CYPHCODE would otherwise be read as the start of a tag.
        auto *ilk
            = new QLabel(QStringLiteral("<b style='color:#1565c0'>%1 %2</b><span style='color:gray'>%3</span>")
                             .arg(simge.toHtmlEscaped(), Ortak::formatMoney(f.value(L("PRICE"))), ek.toHtmlEscaped()));
        sl->addWidget(ilk);
        sl->addWidget(new QLabel(StokDetayBack::fiyatTarihleri(f, L("LAST_MODIFIED_DATE"))));
        sl->addWidget(KwListeParcalari::etiket(Static::getLangData(QStringLiteral("CK : ")) + metin(f.value(L("CLIENTCODE")))
            + Static::getLangData(QStringLiteral("  ÖK : ")) + metin(f.value(L("CLSPECODE")))
            + Static::getLangData(QStringLiteral("  ÖDP : ")) + metin(f.value(L("PAYPLANREF")))
            + Static::getLangData(QStringLiteral("  AÇK : ")) + metin(f.value(L("DEFINITION_")))));
        // A button takes its size from its own text, which is empty here, and not from the labels
        // laid out inside it, so the height has to be given.
        satir->setMinimumHeight(80);
        connect(satir, &QPushButton::clicked, this, [this, i] { m_back->stokFiyatEkleGuncelle(i); });
        l->addWidget(satir);
        auto *cizgi = new QFrame;
        cizgi->setFrameShape(QFrame::HLine);
        l->addWidget(cizgi);
    }
    l->addStretch(1);
    return kaydirilan(icerik);
}

// The markup is edited as source in a plain text box. Each change goes to the card without
// degisti, so the cursor stays where it is. No scroll area is wrapped around it, since the box
// scrolls by itself.
QWidget *StokEkleGuncellePage::htmlSekme()
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    auto *ust = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(htmlIkonu, KwTema::renk(), 20));
    ust->addWidget(ikon);
    ust->addWidget(new QLabel(Static::getLangData(QStringLiteral("Htm liçerik"))), 1);
    l->addLayout(ust);
    auto *e = new QPlainTextEdit(metin(m_back->kart().value(L("EK_BILGI")).toMap().value(L("ITEM_DESCR"))));
    e->setObjectName(QStringLiteral("htmlAlani"));
    connect(e, &QPlainTextEdit::textChanged, this, [this, e] { m_back->htmlYaz(e->toPlainText()); });
    l->addWidget(e, 1);
    return icerik;
}

// Takes the answer of the category page only if it is a text that is not empty; any other answer
// leaves the code as it was.
QCoro::Task<void> StokEkleGuncellePage::kategoriSec()
{
    // The page may be closed while the dialog is open, and m_back goes with it, so self is checked
    // before either is used.
    QPointer<StokEkleGuncellePage> self(this);
    const QVariant secilen = co_await SayfaKayitlari::modalAc(this, QStringLiteral("StokKategorilerPage"));
    if (!self)
        co_return;
    if (secilen.typeId() == QMetaType::QString && !secilen.toString().isEmpty()) {
        m_back->alanYaz(L("STGRPCODE"), secilen.toString());
        // The text did not come from the field itself, which therefore shows it only after a
        // redraw.
        Q_EMIT m_back->degisti();
    }
}

// Follows the same path as kategoriSec, but passes arguments to the page it opens and writes the
// answer to SPECODE.
QCoro::Task<void> StokEkleGuncellePage::ozelKodSec()
{
    QPointer<StokEkleGuncellePage> self(this);
    QVariantMap arg { { QStringLiteral("tur"), 5 }, { QStringLiteral("varyant"), 2 } };
    // Gives bayrak1 = 1 and bayrak2 to bayrak5 = -1.
    for (int i = 1; i <= 5; ++i)
        arg.insert(QStringLiteral("bayrak%1").arg(i), i == 1 ? 1 : -1);
    arg.insert(QStringLiteral("kodTipi"), -1);
    const QVariant secilen = co_await SayfaKayitlari::modalAc(this, QStringLiteral("BelgeKodTanimlariPage"), arg);
    if (!self)
        co_return;
    if (secilen.typeId() == QMetaType::QString && !secilen.toString().isEmpty()) {
        m_back->alanYaz(L("SPECODE"), secilen.toString());
        Q_EMIT m_back->degisti();
    }
}
