/*
 * Fetches announcements from the web service, keeps those addressed to the signed-in user and
 * shows them as a list whose rows open the full text in a modal. The page's yukle() awaits the
 * state's yukle(), which filters and sorts the answer through suz(), and then ciz() rebuilds the
 * list from the state's rows. A tap goes through satiraDokunuldu() to detayGetir(), since the body
 * is fetched separately, and on to detaySayfasi(). The page or its state may be destroyed while a
 * request runs, so the coroutines check a QPointer after the await before they touch members.
 */
#include "KullaniciDuyurulariPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "Ortak.h"
#include "Static.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace KavDeger;

namespace {

QString metin(const QVariant &v)
{
    return bos(v) ? QString() : v.toString();
}

} // namespace

KullaniciDuyurulariPageState::KullaniciDuyurulariPageState(QObject *parent)
    : QObject(parent)
{
}

QString KullaniciDuyurulariPageState::sorguMetni(const QDateTime &simdi)
{
    const QString bosMetin;
    // A list of pairs keeps the order written here; a QVariantMap would sort the keys by name. The
    // object is therefore put together by hand, with only the single keys and values going through
    // KavJson.
    const QList<QPair<const char *, QVariant>> alanlar {
        { "ID", -1 },
        { "BASLIK", bosMetin },
        { "BASLANGIC_TARIHI", QVariant() },
        { "BITIS_TARIHI", QVariant() },
        { "GRUPKODU", bosMetin },
        { "CLSPECODE1", bosMetin },
        { "CLSPECODE2", bosMetin },
        { "CLSPECODE3", bosMetin },
        { "CLSPECODE4", bosMetin },
        { "CLSPECODE5", bosMetin },
        { "CLCYPHCODE", bosMetin },
        { "RESIM", bosMetin },
        { "TUR", 1 },
        { "AKTIF", 1 },
        { "ISLEM_TARIHI", KavTarih::servisMetni(simdi) },
        { "SON_GUNCELLEME_TARIHI", QVariant() },
        { "EKLEYEN_CLIENT_ID", -1 },
        { "GUNCELLEYEN_CLIENT_ID", -1 },
    };
    QByteArray json("{");
    for (const auto &[ad, deger] : alanlar) {
        // Past the first field the text is longer than the opening brace, so a comma goes before
        // each field but the first.
        if (json.size() > 1)
            json += ',';
        json += KavJson::yaz(QString::fromLatin1(ad)) + ':' + KavJson::yaz(deger);
    }
    json += '}';
    return QString::fromUtf8(json);
}

bool KullaniciDuyurulariPageState::kullaniciyaMi(const QVariantMap &satir, qint64 kullaniciId)
{
    // GRUPKODU is accepted in two forms, as a list already parsed or as JSON text that holds one.
    // Both end up in idler and follow the same rules from there.
    const QVariant grup = satir.value(L("GRUPKODU"));
    QVariantList idler;
    if (grup.typeId() == QMetaType::QVariantList) {
        idler = grup.toList();
    } else {
        if (bos(grup) || grup.toString().trimmed() == L("[]"))
            return true;
        if (grup.typeId() != QMetaType::QString)
            return false;
        const QVariant okunan = KavJson::parse(grup.toString().toUtf8());
        if (okunan.typeId() != QMetaType::QVariantList)
            return false;
        idler = okunan.toList();
    }
    // Reached with no ids by an empty parsed list and by text such as "[ ]", which the comparison
    // with "[]" above does not catch; both mean everybody.
    if (idler.isEmpty())
        return true;
    // One matching id is enough: [4, 7] lets user 7 through and keeps user 5 out. An entry that
    // does not convert to a number is passed over, so it cannot match as 0.
    return std::any_of(idler.cbegin(), idler.cend(), [kullaniciId](const QVariant &v) {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        return ok && !bos(v) && n == kullaniciId;
    });
}

QList<QVariantMap> KullaniciDuyurulariPageState::suz(const QVariantList &satirlar, qint64 kullaniciId)
{
    QList<QVariantMap> l;
    for (const QVariant &v : satirlar) {
        // toMap() gives an empty map for an entry that is no record, and an empty map has no
        // GRUPKODU, which counts as everybody. The type check below keeps such entries out of the
        // list.
        const QVariantMap m = v.toMap();
        if (v.typeId() == QMetaType::QVariantMap && kullaniciyaMi(m, kullaniciId))
            l << m;
    }
    // A row without an ID counts as -1 and goes behind the rows with positive IDs: 5, none, 9
    // becomes 9, 5, none. Rows with equal IDs stay in the service's order.
    std::stable_sort(l.begin(), l.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return tamsayi(a.value(L("ID")), -1) > tamsayi(b.value(L("ID")), -1);
    });
    return l;
}

QString KullaniciDuyurulariPageState::tarihMetni(const QVariantMap &satir)
{
    const auto t = KavTarih::oku(metin(satir.value(L("ISLEM_TARIHI"))));
    // The day is taken after the change to local time, since it can differ: 22:30 UTC is already
    // the next day at UTC+3.
    const QDate gun = t && t->gecerli() ? t->zaman.toLocalTime().date() : QDate(1970, 1, 1);
    return gun.toString(L("dd.MM.yyyy"));
}

QCoro::Task<bool> KullaniciDuyurulariPageState::yukle()
{
    QPointer<KullaniciDuyurulariPageState> ben(this);
    const qint64 kullanici = tamsayi(KavLocalStorage().storagePersonelGetirMapped().value(L("ID")), -1);
    KavHttp http;
    const KavHttp::Form form { { L("duyuruHaber"), sorguMetni(QDateTime::currentDateTime()) } };
    const IslemSonucu s = co_await http.httpPost(L("/V604Genel/DuyurulariGetir"), form);
    if (!ben)
        co_return false;
    // Both are needed, the success code and a list. On failure m_satirlar is left alone, so the
    // page can still draw what it had.
    if (s.kod() != 1 || s.SonucJSON.typeId() != QMetaType::QVariantList) {
        m_hataNedeni = s.mesaj();
        KwListeCercevesi::yuklemeHatasiniKaydet(dil("duyurular"), m_hataNedeni);
        co_return false;
    }
    // The request names no user, so the choice of rows for this user is made here.
    m_satirlar = suz(s.SonucJSON.toList(), kullanici);
    co_return true;
}

QCoro::Task<std::optional<QVariantMap>> KullaniciDuyurulariPageState::detayGetir(QVariantMap satir)
{
    QPointer<KullaniciDuyurulariPageState> ben(this);
    KavHttp http;
    const KavHttp::Form form { { L("duyuruID"), QString::number(tamsayi(satir.value(L("ID")), -1)) } };
    const IslemSonucu s = co_await http.httpPost(L("/V604Genel/DuyuruGetirIdyeGore"), form);
    // With its owner gone the call ends silently, without the warning a refused request gets.
    if (!ben)
        co_return std::nullopt;
    if (s.kod() != 1) {
        KwDialogs::snackBar(dil("Uyarı"), kwOkumaHatasi(dil("İşlem sırasında bir hata oluştu!"), s), 4000);
        co_return std::nullopt;
    }
    co_return s.SonucJSON.toMap();
}

// The state is a child of the page and is deleted with it. m_liste has no value until the frame
// has made the list, so loading may start only after that.
KullaniciDuyurulariPage::KullaniciDuyurulariPage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new KullaniciDuyurulariPageState(this))
{
    setObjectName(L("KullaniciDuyurulariPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("duyurular"), KwAppBar::Gorunum::Tema);
    m_liste = cerceve->listeEkle();
    KwListeCercevesi::durumEkle(m_liste, KwListeCercevesi::Durum::Yukleniyor);
    // Not awaited: the constructor returns with the loading state on screen, and ciz() replaces it
    // when the answer is there.
    yukle();
}

QCoro::Task<void> KullaniciDuyurulariPage::yukle()
{
    QPointer<KullaniciDuyurulariPage> ben(this);
    const bool oldu = co_await m_durum->yukle();
    if (!ben)
        co_return;
    ciz(!oldu);
}

void KullaniciDuyurulariPage::ciz(bool hata)
{
    KwListeCercevesi::temizle(m_liste);
    // Rows are drawn after a failed load too, because the state still holds the earlier ones; the
    // error is then added below them.
    for (const QVariantMap &d : m_durum->satirlar()) {
        auto *satir = new QPushButton;
        satir->setObjectName(L("duyuru:") + metin(d.value(L("ID"))));
        satir->setFlat(true);
        satir->setMinimumHeight(56);
        auto *s = new QHBoxLayout(satir);
        auto *zil = new QLabel;
        zil->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("notifications")), KwTema::renk(), 24));
        s->addWidget(zil);
        auto *yazi = new QVBoxLayout;
        QLabel *baslik = KwListeParcalari::etiket(metin(d.value(L("BASLIK"))));
        baslik->setObjectName(L("duyuruBasligi"));
        yazi->addWidget(baslik);
        QLabel *tarih = KwListeParcalari::etiket(KullaniciDuyurulariPageState::tarihMetni(d));
        tarih->setObjectName(L("duyuruTarihi"));
        yazi->addWidget(tarih);
        s->addLayout(yazi, 1);
        auto *bilgi = new QLabel;
        bilgi->setPixmap(KwIkon::pixmap(KwIkon::bilgi, KwTema::mavi(), 24));
        s->addWidget(bilgi);
        // The row is captured by copy, so a tap does not depend on m_satirlar, which a later load
        // replaces. With the page as context the connection ends when the page is destroyed.
        connect(satir, &QPushButton::clicked, this, [this, d] { satiraDokunuldu(d); });
        m_liste->addWidget(satir);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    // A failed call is never drawn as an empty list.
    if (hata)
        KwListeCercevesi::yuklemeHatasiEkle(
            m_liste, [this] { yukle(); }, { m_durum->hataNedeni(), !m_durum->satirlar().isEmpty() });
    else if (m_durum->satirlar().isEmpty())
        KwListeCercevesi::durumEkle(m_liste, KwListeCercevesi::Durum::Bos);
    m_liste->addStretch(1);
}

// The row is taken by value: the coroutine keeps its own copy, even if the list is redrawn and the
// button with its captured row is deleted during the wait.
QCoro::Task<void> KullaniciDuyurulariPage::satiraDokunuldu(QVariantMap satir)
{
    QPointer<KullaniciDuyurulariPage> ben(this);
    const std::optional<QVariantMap> duyuru = co_await m_durum->detayGetir(satir);
    // Without an announcement there is nothing left to do, as detayGetir() has already shown the
    // warning.
    if (!ben || !duyuru)
        co_return;
    // Lives in the coroutine's frame, and so stays until the modal is closed and the await
    // returns.
    KwDialogs dialogs;
    co_await dialogs.showPageInModal(this, detaySayfasi(*duyuru));
}

QWidget *KullaniciDuyurulariPage::detaySayfasi(const QVariantMap &duyuru)
{
    // Created without a parent; the caller has to hand it to something that shows and owns it.
    auto *sayfa = new QWidget;
    sayfa->setObjectName(L("duyuruDetayi"));
    auto *kolon = new QVBoxLayout(sayfa);
    kolon->setContentsMargins(0, 0, 0, 0);
    const QString baslik = metin(duyuru.value(L("BASLIK")));
    auto *bar = new KwAppBar(sayfa, baslik);
    bar->geriOkunuKaldir();
    QToolButton *kapat = bar->ikonAksiyonu(KwIkon::glifKodu(L("close")), L("kapatButonu"));
    // The page is also the connection's context, so the lambda cannot run with a deleted page.
    QObject::connect(kapat, &QToolButton::clicked, sayfa, [sayfa] { kwSayfaKapat(sayfa); });
    kolon->addWidget(bar);
    auto *govde = new QWidget;
    auto *g = new QVBoxLayout(govde);
    QLabel *ust = KwListeParcalari::etiket(baslik);
    ust->setObjectName(L("detayBasligi"));
    ust->setWordWrap(true);
    QFont f = ust->font();
    f.setPointSize(17);
    f.setWeight(QFont::DemiBold);
    ust->setFont(f);
    g->addWidget(ust);
    KwListeCercevesi::ayracEkle(g);
    QLabel *detay = KwListeParcalari::etiket(metin(duyuru.value(L("DETAY"))));
    detay->setObjectName(L("detayMetni"));
    detay->setWordWrap(true);
    detay->setTextInteractionFlags(Qt::TextSelectableByMouse);
    g->addWidget(detay);
    g->addStretch(1);
    // Only the body goes into the scroll area; the bar with the close button stays in view above a
    // long text.
    kolon->addWidget(KwListeCercevesi::kaydirmali(govde), 1);
    return sayfa;
}
