/*
 * Splits a finished cylinder count into new, stable and old cylinders, shows each group in a tab
 * and posts the corrections. The page's constructor runs the state's init() before it builds a
 * tab, since the tabs read the lists init() fills. The approve button runs the page's
 * islemiTamamla(), which waits for the state's method of the same name: a confirmation, a
 * warehouse choice if old cylinders exist, then the post in sayimKaydet(). The page closes with 1
 * after a successful post, and with 2 right after opening when nothing needs correcting. A
 * cancelled or failed attempt leaves it open.
 */
#include "TupKimlikKartiSayimOnayPage.h"

#include "KavDil.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A missing key and a null value both give an empty string, so a row without the field shows a
// blank label.
QString metin(const QVariantMap &m, const char *k)
{
    const QVariant v = m.value(QLatin1String(k));
    return v.isNull() ? QString() : v.toString();
}

constexpr char16_t kamyonGlif = 0xe558;
constexpr char16_t kisiGlif = 0xe7fd;
constexpr char16_t bilgiGlif = 0xe88e;
constexpr char16_t tupGlif = 0xe1a4;

// The rows are boxed into one QVariantList so that a whole group travels as a single form field.
QString jsonListe(const QList<QVariantMap> &l)
{
    QVariantList v;
    for (const QVariantMap &m : l)
        v << m;
    return QString::fromUtf8(KavJson::yaz(v));
}

QLabel *ikonEtiketi(char16_t glif, const QColor &renk, int boyut = 20)
{
    auto *l = new QLabel;
    l->setPixmap(KwIkon::pixmap(glif, renk, boyut));
    return l;
}

// The text label takes the stretch, which pushes the total to the right edge. The total is written
// once, when the tab is built.
QWidget *baslikSatiri(const QString &metin, qsizetype toplam)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->addWidget(ikonEtiketi(bilgiGlif, Qt::darkGray));
    h->addWidget(new QLabel(metin), 1);
    auto *t = new QLabel(dil("Toplam: ") + QString::number(toplam));
    t->setObjectName(L("toplam"));
    t->setStyleSheet(L("font-weight: bold;"));
    h->addWidget(t);
    return w;
}

} // namespace

TupKimlikKartiSayimOnayPageState::TupKimlikKartiSayimOnayPageState(QList<QVariantMap> beklenenler,
    QList<QVariantMap> satirlar, int m, std::optional<QVariantMap> musteri, std::optional<QVariantMap> depo,
    QWidget *baglam)
    : mod(m)
    , m_beklenenler(std::move(beklenenler))
    , m_satirlar(std::move(satirlar))
    , m_musteri(std::move(musteri))
    , m_depo(std::move(depo))
    , m_baglam(baglam)
{
}

// A warehouse takes precedence if both places are given. The id of the other place keeps its
// default and is still posted: a count at warehouse 3 gives depoNr 3 and musteriRef -1.
bool TupKimlikKartiSayimOnayPageState::init()
{
    const TupKimlikKartiSayimBack::Ayrim a = TupKimlikKartiSayimBack::ayir(m_satirlar, m_beklenenler);
    yeniSatirlar = a.yeniSatirlar;
    stabilSatirlar = a.stabilSatirlar;
    eskiTupler = a.eskiTupler;
    if (m_depo)
        depoNr = m_depo->value(L("NR")).toLongLong();
    else if (m_musteri)
        musteriRef = m_musteri->value(L("LOGICALREF")).toLongLong();
    // Stable cylinders alone are no work: 0 new, 0 old and 40 stable give false.
    return !yeniSatirlar.isEmpty() || !eskiTupler.isEmpty();
}

QCoro::Task<std::optional<int>> TupKimlikKartiSayimOnayPageState::islemiTamamla()
{
    // The page can be closed while a dialog is open, and this object goes with it. The pointer is
    // then null, so it is tested after each wait before a member is touched.
    QPointer<TupKimlikKartiSayimOnayPageState> ben(this);
    KwDialogs d;
    const bool evet = co_await d.showAlert(
        m_baglam, dil("Uyarı"), dil("Sayım işlemi gerçekleşecektir. Devam etmek istiyor musunuz?"), true);
    if (!ben || !evet)
        co_return std::nullopt;
    // Goes to the service unchanged when there are no old cylinders and so no warehouse is asked
    // for.
    qint64 hedef = -99;
    if (!eskiTupler.isEmpty()) {
        const QVariant secilen = co_await SayfaKayitlari::modalAc(m_baglam, L("DepoListePage"));
        if (!ben)
            co_return std::nullopt;
        // Anything but a filled map counts as no choice. The attempt ends here, before a
        // correction has been sent.
        if (secilen.typeId() != QMetaType::QVariantMap || secilen.toMap().isEmpty()) {
            Q_EMIT uyari(dil("Uyarı"), dil("Depo seçimi yapmalısınız."));
            co_return std::nullopt;
        }
        hedef = secilen.toMap().value(L("NR")).toLongLong();
    }
    const bool tamam = co_await sayimKaydet(hedef);
    // No message here: sayimKaydet() has already raised one for a failed post.
    if (!ben || !tamam)
        co_return std::nullopt;
    co_return 1;
}

// Posts both groups and both place ids in one request. True comes back only for result code 1; any
// other code raises the warning and gives false, which keeps the page open for another try.
QCoro::Task<bool> TupKimlikKartiSayimOnayPageState::sayimKaydet(qint64 hedefDepo)
{
    QPointer<TupKimlikKartiSayimOnayPageState> ben(this);
    KavHttp::Form form;
    form.insert(L("yeniGuncellenecekTuplerJson"), jsonListe(yeniSatirlar));
    form.insert(L("eskiTasinacakTuplerJson"), jsonListe(eskiTupler));
    form.insert(L("sayimYapilanCariID"), QString::number(musteriRef));
    form.insert(L("sayimYapilanDepoID"), QString::number(depoNr));
    form.insert(L("eskiTuplerIcinYeniDepo"), QString::number(hedefDepo));
    HttpPostSecenekleri s;
    s.showLoading = true;
    const IslemSonucu c = co_await m_http.httpPost(L("/TupKimlikKarti/TupKimlikKartiSayim"), form, s);
    if (!ben)
        co_return false;
    if (c.kod() == 1) {
        KwDialogs d;
        // No pointer test follows this wait, because nothing of this object is used after it;
        // islemiTamamla() makes its own test.
        co_await d.showAlert(m_baglam, dil("Bilgi"), dil("İşlem başarılı"), false);
        co_return true;
    }
    Q_EMIT uyari(dil("Hata"), dil("İşlem sırasında hata oluştu."));
    co_return false;
}

TupKimlikKartiSayimOnayPage::TupKimlikKartiSayimOnayPage(QList<QVariantMap> beklenenler, QList<QVariantMap> satirlar,
    int mod, std::optional<QVariantMap> musteri, std::optional<QVariantMap> depo, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<TupKimlikKartiSayimOnayPageState>(
          std::move(beklenenler), std::move(satirlar), mod, std::move(musteri), std::move(depo), this))
{
    setObjectName(L("tupKimlikKartiSayimOnayPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->addWidget(new KwAppBar(this, dil("Onay")));
    // Must come before the tabs, which copy the rows of the three lists into widgets. The answer
    // is kept for the end of the constructor, where the page may be closed again.
    const bool duzeltilecek = m_state->init();
    auto *sekmeler = new QTabWidget;
    sekmeler->setObjectName(L("sekmeler"));
    sekmeler->setStyleSheet(L("QTabBar::tab:selected { color: %1; }").arg(Static::renkGetir().name()));
    const QIcon ikon = KwIkon::ikon(tupGlif, Static::renkGetir());
    sekmeler->addTab(belgeListeOlustur(m_state->yeniSatirlar, dil("Güncellenecek yeni tüp listesi")), ikon,
        dil("Güncellenecek Yeni Tüpler"));
    auto *eski = new QWidget;
    eski->setObjectName(L("eskiTupler"));
    auto *ev = new QVBoxLayout(eski);
    ev->setContentsMargins(0, 0, 0, 0);
    ev->addWidget(baslikSatiri(dil("Güncellenecek sistem tüp listesi."), m_state->eskiTupler.size()));
    // Set by kaydirmaliListe() to the layout inside the scrolling area; the rows go there, not
    // into the returned widget.
    QVBoxLayout *el = nullptr;
    ev->addWidget(KwListeCercevesi::kaydirmaliListe(&el), 1);
    // These are cylinders the service has recorded, not count lines, so their name and serial sit
    // under other keys than the ones belgeListeOlustur() reads.
    for (const QVariantMap &t : m_state->eskiTupler) {
        auto *w = new QWidget;
        w->setObjectName(L("eskiTupSatiri"));
        auto *v = new QVBoxLayout(w);
        v->addWidget(KwListeParcalari::etiket(metin(t, "TUP_STOK_ADI")));
        v->addWidget(KwListeParcalari::etiket(metin(t, "SERI_NO")));
        el->addWidget(w);
        KwListeCercevesi::ayracEkle(el);
    }
    el->addStretch(1);
    sekmeler->addTab(eski, ikon, dil("Düzeltilecek Eski Tüpler"));
    sekmeler->addTab(belgeListeOlustur(m_state->stabilSatirlar, dil("Durumu stabil olan tüp listesi")), ikon,
        dil("Durumu Stabil tüpler"));
    kok->addWidget(sekmeler, 1);
    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    QPointer<TupKimlikKartiSayimOnayPage> ben(this);
    auto *onay = KwListeCercevesi::ikonButonu(L("onayButonu"), KwIkon::onay, Static::renkGetir());
    // The task is not awaited: a QCoro task starts at once and carries on after the click handler
    // has returned.
    connect(onay, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->islemiTamamla();
    });
    alt->addWidget(onay);
    kok->addLayout(alt);
    connect(m_state.get(), &TupKimlikKartiSayimOnayPageState::uyari, this, [ben](const QString &b, const QString &m) {
        if (ben)
            KwDialogs().showAlert(ben, b, m, false);
    });
    // Left to the event loop so that the constructor has finished before the page is closed. The
    // count page reads the 2 and reports that no cylinder needed correcting.
    if (!duzeltilecek)
        QTimer::singleShot(0, this, [ben] {
            if (ben)
                kwSayfaKapat(ben, 2);
        });
}

TupKimlikKartiSayimOnayPage::~TupKimlikKartiSayimOnayPage() = default;

// Builds the tabs of new and stable cylinders, which both hold count lines. It needs m_state,
// whose mod picks the place mark.
QWidget *TupKimlikKartiSayimOnayPage::belgeListeOlustur(const QList<QVariantMap> &satirlar, const QString &yazi)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(baslikSatiri(yazi, satirlar.size()));
    QVBoxLayout *l = nullptr;
    v->addWidget(KwListeCercevesi::kaydirmaliListe(&l), 1);
    for (const QVariantMap &s : satirlar) {
        // The status icon and the name share the colour worked out here, so the two can't
        // disagree.
        const TupKimlikKartiSayimBack::Bilgi b = TupKimlikKartiSayimBack::kontrolBilgi(s);
        auto *r = new QWidget;
        r->setObjectName(L("sayimSatiri"));
        auto *h = new QHBoxLayout(r);
        h->addWidget(ikonEtiketi(b.icon, b.color));
        auto *sv = new QVBoxLayout;
        auto *ad = KwListeParcalari::etiket(metin(s, "STOCK_NAME"));
        ad->setStyleSheet(L("font-weight: bold; color: %1;").arg(b.color.name()));
        sv->addWidget(ad);
        sv->addWidget(KwListeParcalari::etiket(metin(s, "SPECODE2")));
        auto *yer = new QHBoxLayout;
        yer->addWidget(ikonEtiketi(m_state->mod == 2 ? kisiGlif : kamyonGlif, Qt::darkGray, 16));
        yer->addWidget(KwListeParcalari::etiket(metin(s, "LINEEXP")), 1);
        sv->addLayout(yer);
        h->addLayout(sv, 1);
        l->addWidget(r);
    }
    l->addStretch(1);
    return w;
}

QCoro::Task<void> TupKimlikKartiSayimOnayPage::islemiTamamla()
{
    QPointer<TupKimlikKartiSayimOnayPage> ben(this);
    // An empty result means cancelled or failed, and the page then stays open.
    const std::optional<int> sonuc = co_await m_state->islemiTamamla();
    if (ben && sonuc)
        kwSayfaKapat(ben, *sonuc);
}
