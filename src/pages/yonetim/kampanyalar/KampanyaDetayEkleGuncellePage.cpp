/*
 * Edits one campaign line and sends it to the service. The state object holds the line as a map;
 * the page draws its form from that map, and the fields write back into it under the same keys.
 * Changes that other widgets must show emit degisti, which rebuilds the whole form, while typed
 * text is stored silently. Product search, example help and saving are coroutines that may outlast
 * the page, so they check a QPointer after each wait before touching it.
 */
#include "KampanyaDetayEkleGuncellePage.h"

#include "BllViewStokKarti.h"
#include "KavDeger.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "YonetimYardim.h"
#include "dinamik_sayfalar/YonetimKayitSonucu.h"
#include "KwKaydedilmemis.h"
#include "KwKaydetEylemi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

// With a row given, that row is edited as it is and kampanyaId is not used; the id only goes into
// a new line.
KampanyaDetayEkleGuncellePageState::KampanyaDetayEkleGuncellePageState(
    qint64 kampanyaId, std::optional<QVariantMap> satir, QObject *parent)
    : QObject(parent)
    , m_satir(satir ? *satir : yeniSatir(kampanyaId))
{
    // Runs before the page is connected, so the signal it may emit reaches nobody. The item name
    // is then already in the row when the page takes its first copy, and does not count as an
    // unsaved change.
    promosyonDetayGetir();
}

// LOGICALREF -1 marks a line without an id yet, and ITEMREF 0 means no promotion item, which
// promosyonMetni shows as the prompt to add one.
QVariantMap KampanyaDetayEkleGuncellePageState::yeniSatir(qint64 kampanyaId)
{
    return { { L("LOGICALREF"), -1 }, { L("CAMPCARDREF"), kampanyaId }, { L("APPLYTYPE"), 0 },
        { L("CONDITEMCODE"), L("*") }, { L("CONDITION"), QString() }, { L("FORMULA"), QString() }, { L("LINETYPE"), 1 },
        { L("ITEMREF"), 0 } };
}

QList<QVariantMap> KampanyaDetayEkleGuncellePageState::yardimOrnekleri()
{
    // The kind comes before the scope in the arguments: "3, 0" means TUR 3 and TIPI 0, which
    // ornekSecildi copies to LINETYPE and APPLYTYPE. With P4 = 12 the first example gives
    // parseInt(12/5) = 2 items.
    auto ornek = [](const char *kosul, const char *formul, const char *ozellik, int tur, int tipi) {
        return QVariantMap { { L("KOSUL"), L(kosul) }, { L("FORMUL"), L(formul) }, { L("OZELLIK"), dil(ozellik) },
            { L("TUR"), tur }, { L("TIPI"), tipi } };
    };
    return { ornek("P4 > 0", "parseInt(P4/5)", "Satır Miktarının 5 e tam bölümü kadar ürünü promosyon olarak verir. ",
                 3, 0),
        ornek("P20 > 0", "P20 * 0.10", "Genel Toplamın %10 u Kadar İndirim Verir. ", 1, 1),
        ornek("P1 > 0", "P1 * 0.10", "Satır Bazında %10 u Kadar İndirim Verir. ", 1, 0),
        ornek("(P4>10)&(P4<20)", "parseInt(P4/5)",
            "Ürün miktarı 10'dan büyükse ve 20'den küçükse miktarın 5'e tam bölümü kadar promosyon verir. ", 3, 0) };
}

void KampanyaDetayEkleGuncellePageState::secimDegisti(const QString &anahtar, const QVariant &deger)
{
    // An empty choice leaves the row untouched and triggers no redraw.
    if (KavDeger::bos(deger))
        return;
    m_satir.insert(anahtar, KavDeger::tamsayi(deger));
    Q_EMIT degisti();
}

// The text fields get their values only when they are built, so the signal is needed to show the
// copied condition and formula.
void KampanyaDetayEkleGuncellePageState::ornekSecildi(const QVariantMap &ornek)
{
    m_satir.insert(L("CONDITION"), ornek.value(L("KOSUL")));
    m_satir.insert(L("FORMULA"), ornek.value(L("FORMUL")));
    m_satir.insert(L("APPLYTYPE"), ornek.value(L("TIPI")));
    m_satir.insert(L("LINETYPE"), ornek.value(L("TUR")));
    Q_EMIT degisti();
}

void KampanyaDetayEkleGuncellePageState::urunSecildi(int mod, const QVariantMap &urun)
{
    if (mod == 1) {
        // the name found for the item before belongs to that item only
        if (KavDeger::tamsayi(urun.value(L("LOGICALREF"))) != KavDeger::tamsayi(m_satir.value(L("ITEMREF")))) {
            // Without this, going from item 7 to an item 9 that the local view does not hold would
            // still show the name of 7. With the name gone, promosyonMetni falls back to the id 9.
            m_satir.remove(L("PROMOSYON_URUN"));
            m_promosyonUrun.clear();
        }
        m_satir.insert(L("ITEMREF"), urun.value(L("LOGICALREF")));
        // The unit references belong to the chosen product and have to change together with
        // ITEMREF.
        m_satir.insert(L("UOMREF"), urun.value(L("UNITLINEREF")));
        m_satir.insert(L("USREF"), urun.value(L("UNITSETREF")));
    } else {
        m_satir.insert(L("CONDITEMCODE"), urun.value(L("CODE")));
    }
    // Must follow the writes above, because the lookup reads ITEMREF from the row. It emits
    // degisti only when it finds the item, so the emit below covers mode 2 and items not found.
    promosyonDetayGetir();
    Q_EMIT degisti();
}

void KampanyaDetayEkleGuncellePageState::promosyonDetayGetir()
{
    const QList<QVariantMap> bulunan
        = BllViewStokKarti().getAll({ { L("LOGICALREF"), KavDeger::tamsayi(m_satir.value(L("ITEMREF"))) } });
    // Nothing found is no error: a name already in the row, such as one that came with it, stays
    // in place.
    if (bulunan.isEmpty())
        return;
    m_promosyonUrun = bulunan.first();
    m_satir.insert(L("PROMOSYON_URUN"), metin(m_promosyonUrun.value(L("NAME"))));
    Q_EMIT degisti();
}

// ITEMREF 0 gives the prompt; ITEMREF 42 gives "Ürün : 42" until a name is present, then "Ürün : "
// and that name.
QString KampanyaDetayEkleGuncellePageState::promosyonMetni() const
{
    const qint64 urun = KavDeger::tamsayi(m_satir.value(L("ITEMREF")));
    if (urun <= 0)
        return dil("promosyon_ekle");
    const QVariant ad = m_satir.value(L("PROMOSYON_URUN"));
    return dil("Ürün : ") + (KavDeger::bos(ad) ? QString::number(urun) : ad.toString());
}

QCoro::Task<std::optional<QVariantList>> KampanyaDetayEkleGuncellePageState::urunleriAra()
{
    // Owned by this frame: the search may outlive the editor.
    BllViewStokKarti stok;
    // Awaited here instead of passing the task on, so that stok lives until the search has ended.
    co_return co_await stok.onlineStokAraSonuc(QString(), QString(), QString(), QString(), -1);
}

QCoro::Task<bool> KampanyaDetayEkleGuncellePageState::kampanyaDetayEkleGuncelle()
{
    // After this wait only the answer is used and no member, since the editor may have been closed
    // meanwhile.
    const IslemSonucu cevap = co_await m_back.kampanyaDetayEkleGuncelle(m_satir);
    co_return YonetimKayitSonucu::bildir(cevap, Static::getLangData(L("kampanya_detay")));
}

KampanyaDetayEkleGuncellePage::KampanyaDetayEkleGuncellePage(
    qint64 kampanyaId, std::optional<QVariantMap> satir, QWidget *parent)
    : QWidget(parent)
    , m_durum(new KampanyaDetayEkleGuncellePageState(kampanyaId, std::move(satir), this))
{
    setObjectName(L("kampanyaDetayEkleGuncellePage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, dil("kampanya_detay"));
    QToolButton *kaydetDugmesi = bar->ikonAksiyonu(KwIkon::onay, L("kaydetButonu"));
    (new KwKaydetEylemi(this))->dugme(kaydetDugmesi, [this] { return kaydet(); });
    kok->addWidget(bar);
    auto *icerik = new QWidget;
    m_form = new QVBoxLayout(icerik);
    kok->addWidget(KwListeCercevesi::kaydirmali(icerik), 1);
    // Queued because ciz clears the form, and secimDegisti runs inside the callback of a select
    // box in that form. A direct call would clear the box in the middle of its own callback.
    connect(m_durum, &KampanyaDetayEkleGuncellePageState::degisti, this, &KampanyaDetayEkleGuncellePage::ciz,
        Qt::QueuedConnection);
    // Compares by value with the first copy, so an edit that is typed back to the old text no
    // longer asks.
    kwKaydedilmemisSor(this, [this] { return m_okunan && !kwAyniDeger(m_durum->satir(), *m_okunan); });
    ciz();
}

// Searches first, then lets the user pick from the result. The mode is only carried through both
// waits to urunSecildi, which decides the keys to be written.
QCoro::Task<void> KampanyaDetayEkleGuncellePage::urunSec(int mod)
{
    QPointer<KampanyaDetayEkleGuncellePage> ben(this);
    const std::optional<QVariantList> urunler = co_await KampanyaDetayEkleGuncellePageState::urunleriAra();
    // A single product is offered as well; only an empty or failed search opens nothing.
    if (!ben || !urunler || urunler->isEmpty())
        co_return;
    // Multiple choice is off because the code after the modal accepts one product map and no list.
    const QVariantMap secim { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), false }, { L("onlineArama"), true },
        { L("belgeTipi"), 1 }, { L("bulunanUrunler"), *urunler }, { L("haricUrunRefleri"), QVariantList() },
        { L("tumunuSecGoster"), false } };
    const QVariant urun = co_await SayfaKayitlari::modalAc(this, L("StokListePage"), secim);
    // Closing the list without a choice ends here and leaves the line as it was.
    if (!ben || urun.typeId() != QMetaType::QVariantMap || urun.toMap().isEmpty())
        co_return;
    m_durum->urunSecildi(mod, urun.toMap());
}

// Shows the ready-made examples in a modal. A click closes the box with the example's map as its
// result, which comes back from the wait below and is copied into the line.
QCoro::Task<void> KampanyaDetayEkleGuncellePage::kosulFormulGoster()
{
    QPointer<KampanyaDetayEkleGuncellePage> ben(this);
    auto *kutu = new QWidget;
    kutu->setObjectName(L("kosulFormulYardimi"));
    kutu->setFixedSize(500, 500);
    auto *kolon = new QVBoxLayout(kutu);
    kolon->addWidget(new QLabel(dil("P1 = Satır Genel Toplamı, P4 = Satır Toplam Miktarı")));
    KwListeCercevesi::ayracEkle(kolon);
    auto *icerik = new QWidget;
    auto *liste = new QVBoxLayout(icerik);
    const QList<QVariantMap> ornekler = KampanyaDetayEkleGuncellePageState::yardimOrnekleri();
    for (int i = 0; i < ornekler.size(); ++i) {
        const QVariantMap o = ornekler.at(i);
        if (i > 0)
            KwListeCercevesi::ayracEkle(liste);
        auto *satir = new KwTiklanabilir;
        satir->setObjectName(L("ornek_") + QString::number(i));
        auto *s = new QVBoxLayout(satir);
        auto *baslik = new QLabel(
            dil("Koşul : ") + o.value(L("KOSUL")).toString() + dil(", Formül : ") + o.value(L("FORMUL")).toString());
        // A condition such as (P4>10)&(P4<20) contains characters that a label could otherwise
        // take for markup.
        baslik->setTextFormat(Qt::PlainText);
        s->addWidget(baslik);
        auto *ozellik = KwListeParcalari::etiket(o.value(L("OZELLIK")).toString());
        ozellik->setWordWrap(true);
        s->addWidget(ozellik);
        QPointer<QWidget> k(kutu);
        // The example is captured by copy, since the loop variable is long gone when the click
        // arrives.
        connect(satir, &KwTiklanabilir::tiklandi, kutu, [k, o] {
            if (k)
                kwSayfaKapat(k, o);
        });
        liste->addWidget(satir);
    }
    liste->addStretch(1);
    kolon->addWidget(KwListeCercevesi::kaydirmali(icerik), 1);
    KwDialogs d;
    const QVariant secilen = co_await d.showPageInModal(this, kutu);
    if (!ben || secilen.typeId() != QMetaType::QVariantMap || secilen.toMap().isEmpty())
        co_return;
    m_durum->ornekSecildi(secilen.toMap());
}

// Closes the editor only when the service stored the line; otherwise it stays open with everything
// entered.
QCoro::Task<void> KampanyaDetayEkleGuncellePage::kaydet()
{
    QPointer<KampanyaDetayEkleGuncellePage> ben(this);
    const bool kapat = co_await m_durum->kampanyaDetayEkleGuncelle();
    if (ben && kapat)
        kwSayfaKapat(ben);
}

// Rebuilds the whole form from the row. The helper lambdas capture by reference, as they run only
// during this call; the callbacks they give to widgets run later and must hold copies of the key
// and guarded pointers.
void KampanyaDetayEkleGuncellePage::ciz()
{
    // Only the first draw takes the copy. Taking it at each redraw would turn every choice into
    // the saved state, and the question on leaving would miss it.
    if (!m_okunan)
        m_okunan = m_durum->satir();
    KwListeCercevesi::temizle(m_form);
    QPointer<KampanyaDetayEkleGuncellePage> ben(this);
    QPointer<KampanyaDetayEkleGuncellePageState> s(m_durum);
    const QVariantMap &satir = m_durum->satir();
    // The row key serves three purposes: it picks the shown value, names the widget and tells
    // secimDegisti where to store.
    auto secimKutusu = [&](const QString &etiket, const QString &liste, const QString &anahtar) {
        auto *kutu = new KwSelectBox(etiket, Static::staticListe().value(liste), satir.value(anahtar), L("ID"),
            L("NAME"), [s, anahtar](QVariant v) {
                if (s)
                    s->secimDegisti(anahtar, v);
            });
        kutu->setObjectName(anahtar);
        m_form->addWidget(kutu);
    };
    auto metinSatiri = [&](const QString &etiket, const QString &anahtar, QToolButton *dugme) {
        KwInputField::Ayarlar a;
        a.value = metin(satir.value(anahtar));
        a.labeltext = etiket;
        // alanDegisti emits nothing, so the field is not rebuilt under the cursor at each typed
        // letter.
        a.onChange = [s, anahtar](QString t) {
            if (s)
                s->alanDegisti(anahtar, t);
        };
        auto *alan = new KwInputField(a);
        alan->setObjectName(anahtar);
        auto *yatay = new QHBoxLayout;
        yatay->addWidget(alan, 1);
        yatay->addWidget(dugme);
        m_form->addLayout(yatay);
    };
    // Both help buttons open the same box, and a chosen example fills condition and formula
    // together, whichever button was pressed.
    auto yardimDugmesi = [&](const QString &ad) {
        QToolButton *b = KwListeCercevesi::ikonButonu(ad, KwIkon::glifKodu(L("help")), Static::renkGetir());
        connect(b, &QToolButton::clicked, this, [ben] {
            if (ben)
                ben->kosulFormulGoster();
        });
        return b;
    };

    secimKutusu(dil("kampanya_tipi"), L("KAMPANYA_DETAY_TURLERI"), L("APPLYTYPE"));
    KwListeCercevesi::ayracEkle(m_form);
    QToolButton *kodSec
        = KwListeCercevesi::ikonButonu(L("kodSec"), KwIkon::glifKodu(L("drag_handle")), Static::renkGetir());
    // Mode 2 writes the product's code into CONDITEMCODE and leaves the promotion item alone.
    connect(kodSec, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->urunSec(2);
    });
    metinSatiri(dil("malzeme_kodu_grupkodu_ozelkod4"), L("CONDITEMCODE"), kodSec);
    metinSatiri(dil("kosul"), L("CONDITION"), yardimDugmesi(L("kosulYardimi")));
    metinSatiri(dil("formul"), L("FORMULA"), yardimDugmesi(L("formulYardimi")));
    secimKutusu(dil("tur"), L("KAMPANYA_TURLERI"), L("LINETYPE"));
    KwListeCercevesi::ayracEkle(m_form);
    auto *promosyon = new KwTiklanabilir;
    promosyon->setObjectName(L("promosyon"));
    auto *kolon = new QVBoxLayout(promosyon);
    kolon->addWidget(new QLabel(dil("promosyon")));
    auto *alt = new QLabel(m_durum->promosyonMetni());
    alt->setObjectName(L("promosyonMetni"));
    alt->setTextFormat(Qt::PlainText);
    kolon->addWidget(alt);
    // Mode 1 stores the product as the promotion item, with its unit references.
    connect(promosyon, &KwTiklanabilir::tiklandi, this, [ben] {
        if (ben)
            ben->urunSec(1);
    });
    m_form->addWidget(promosyon);
    m_form->addStretch(1);
}
