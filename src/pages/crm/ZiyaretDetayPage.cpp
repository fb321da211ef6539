/*
 * Shows one visit with its activities and opens the editors for both. ZiyaretDetayPageState holds
 * the data and ZiyaretDetayPage draws it: a button calls the state, the state awaits an editor or
 * the service, updates its data and emits degisti, and ciz() rebuilds the body from that data. The
 * coroutines can outlive the page, so each checks a QPointer after a wait before it touches a
 * member. Once an editor has closed, the activities are read anew whether or not it saved.
 */
#include "ZiyaretDetayPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwTema.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "ZiyaretListesi.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace KavDeger;

namespace {

// What bos() counts as empty becomes an empty string, whatever toString() would make of it.
QString metin(const QVariant &v)
{
    return bos(v) ? QString() : v.toString();
}

constexpr char16_t menuGlifi = 0xe5d4;

// The button sits at the window's right edge: the menu opens leftwards from its right
// edge, and above it when there is no room below, always inside the window and screen.
void menuyuAc(QToolButton *dugme, QMenu *menu)
{
    const QSize boyut = menu->sizeHint();
    // The area is the part of the window that lies on the screen; when the window frame is not
    // valid, the whole screen area stands in for it.
    QRect alan = dugme->window()->frameGeometry();
    if (QScreen *ekran = dugme->screen())
        alan = alan.isValid() ? alan.intersected(ekran->availableGeometry()) : ekran->availableGeometry();
    const QPoint sag = dugme->mapToGlobal(QPoint(dugme->width(), dugme->height()));
    QPoint p(sag.x() - boyut.width(), sag.y());
    // bottom() and right() of a QRect are the last pixel inside it, hence the + 1. In an area 800
    // high, a menu of height 100 under a button that spans 740 to 780 would end at 880, so it
    // moves up to 740 - 100 = 640.
    if (p.y() + boyut.height() > alan.bottom() + 1)
        p.setY(dugme->mapToGlobal(QPoint(0, 0)).y() - boyut.height());
    // The inner max keeps the upper bound from falling below the lower one when the menu is larger
    // than the area, since std::clamp is undefined for such bounds. With left edge 0, a menu 150
    // wide at a button ending at x = 100 starts at 0 and not at -50.
    p.setX(std::clamp(p.x(), alan.left(), std::max(alan.left(), alan.right() + 1 - boyut.width())));
    p.setY(std::clamp(p.y(), alan.top(), std::max(alan.top(), alan.bottom() + 1 - boyut.height())));
    // popup() returns at once, so the menu has to live on after this function; its owner is the
    // button.
    menu->popup(p);
}

QFrame *kart(const QString &ad)
{
    auto *k = new QFrame;
    k->setObjectName(ad);
    // The selector names this one object. QLabel is a QFrame too, so without the name each label
    // inside the card would get its own border.
    k->setStyleSheet(QStringLiteral("QFrame#%1{background:white;border-radius:8px;border:1px solid #e0e0e0;}").arg(ad));
    return k;
}

QLabel *etiket(const QString &t, const QString &stil, const QString &ad = {})
{
    QLabel *l = KwListeParcalari::etiket(t);
    l->setWordWrap(true);
    l->setStyleSheet(stil);
    if (!ad.isEmpty())
        l->setObjectName(ad);
    return l;
}

} // namespace

// The defaults go in first and the given row is laid over them. A row with only ID 7 keeps
// 2000-01-01 as its TARIH, while a key that is present with a null value replaces the default as
// well.
ZiyaretDetayPageState::ZiyaretDetayPageState(QVariantMap ziyaret, QObject *parent)
    : QObject(parent)
    , m_ziyaret({ { L("ID"), -1 }, { L("TARIH"), L("2000-01-01") }, { L("CARI_UNVAN"), QString() },
          { L("CLIENT_NAME"), QString() }, { L("GORUSULEN_YETKILI"), QString() },
          { L("GORUSULEN_YETKILI_GSM"), QString() }, { L("BASLIK"), QString() }, { L("ICERIK"), QString() } })
{
    for (auto it = ziyaret.cbegin(); it != ziyaret.cend(); ++it)
        m_ziyaret.insert(it.key(), it.value());
}

QCoro::Task<void> ZiyaretDetayPageState::ziyaretDetayGetir()
{
    QPointer<ZiyaretDetayPageState> ben(this);
    // Each read takes the next number, and only the answer to the newest one counts. If read 2
    // starts while read 1 is waiting, the answer to 1 finds m_okuma at 2 and is dropped without a
    // signal.
    const int okuma = ++m_okuma;
    const QVariant cevap = co_await m_crm.ziyaretDetayGetir(tamsayi(m_ziyaret.value(L("ID")), -1));
    // The pointer is tested first because m_okuma belongs to an object that may be gone by now.
    if (!ben || okuma != m_okuma)
        co_return;
    if (cevap.typeId() == QMetaType::QVariantList) {
        m_aktiviteler.clear();
        for (const QVariant &v : cevap.toList())
            m_aktiviteler << v.toMap();
    }
    // Sent after an answer that is no list too; the redraw then shows the activities held before.
    Q_EMIT degisti();
}

QCoro::Task<void> ZiyaretDetayPageState::ziyaretDuzenle(QWidget *context)
{
    QPointer<ZiyaretDetayPageState> ben(this);
    // A copy: unsaved edits never reach the visit shown.
    const QVariantMap argumanlar { { L("ziyaret"), m_ziyaret } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(context, L("ZiyaretYonetimPage"), argumanlar);
    if (!ben)
        co_return;
    // The editor closes with its record as the result after a save. That record began as a copy of
    // this visit, so it can replace the map as a whole and still has the default keys; a result of
    // another type leaves the visit as it was.
    if (sonuc.typeId() == QMetaType::QVariantMap)
        m_ziyaret = sonuc.toMap();
    // Redraws the visit at once, without waiting for the activities read below.
    Q_EMIT degisti();
    co_await ziyaretDetayGetir();
}

QCoro::Task<void> ZiyaretDetayPageState::aktiviteEkle(QWidget *context)
{
    QPointer<ZiyaretDetayPageState> ben(this);
    // Without a "detay" entry the editor starts a new activity for this visit.
    const QVariantMap argumanlar { { L("ziyaretID"), tamsayi(m_ziyaret.value(L("ID")), -1) } };
    co_await SayfaKayitlari::modalAc(context, L("ZiyaretDetayYonetimPage"), argumanlar);
    if (ben)
        co_await ziyaretDetayGetir();
}

QCoro::Task<void> ZiyaretDetayPageState::aktiviteDuzenle(QVariantMap aktivite, QWidget *context)
{
    QPointer<ZiyaretDetayPageState> ben(this);
    // The "detay" entry makes the editor work on this activity. Its result is not used: the read
    // after it brings the stored state.
    const QVariantMap argumanlar { { L("ziyaretID"), tamsayi(m_ziyaret.value(L("ID")), -1) }, { L("detay"), aktivite } };
    co_await SayfaKayitlari::modalAc(context, L("ZiyaretDetayYonetimPage"), argumanlar);
    if (ben)
        co_await ziyaretDetayGetir();
}

// A name X with number 555 gives "X  (555)"; the brackets stay when the number is empty.
QString ZiyaretDetayPageState::ilgiliMetni(const QVariantMap &ziyaret)
{
    return metin(ziyaret.value(L("GORUSULEN_YETKILI"))) + L("  (") + metin(ziyaret.value(L("GORUSULEN_YETKILI_GSM")))
        + L(")");
}

ZiyaretDetayPage::ZiyaretDetayPage(QVariantMap ziyaret, QWidget *parent)
    : QWidget(parent)
    , m_durum(new ZiyaretDetayPageState(std::move(ziyaret), this))
{
    setObjectName(L("ziyaretDetayPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    m_bar = new KwAppBar(this, QString());
    auto *baslik = new QWidget;
    auto *baslikKolon = new QVBoxLayout(baslik);
    baslikKolon->setContentsMargins(0, 0, 0, 0);
    baslikKolon->setSpacing(0);
    // No member is kept for this label; ciz() finds it again by its object name, so the name has
    // to be the same in both places.
    QLabel *unvan = KwListeParcalari::etiket(QString());
    unvan->setObjectName(L("baslikUnvan"));
    unvan->setStyleSheet(QStringLiteral("color:white;font-weight:600;"));
    m_altBaslik = KwListeParcalari::etiket(QString());
    m_altBaslik->setObjectName(L("baslikKullanici"));
    m_altBaslik->setStyleSheet(QStringLiteral("color:rgba(255,255,255,200);font-size:12px;"));
    baslikKolon->addWidget(unvan);
    baslikKolon->addWidget(m_altBaslik);
    m_bar->setBaslikWidget(baslik);
    QToolButton *duzenle = m_bar->ikonAksiyonu(KwIkon::duzenle, L("duzenleButonu"));
    // The returned task is dropped on purpose of the call style used here: a QCoro task starts at
    // once and runs on without its task object.
    connect(duzenle, &QToolButton::clicked, this, [this] { m_durum->ziyaretDuzenle(this); });
    kolon->addWidget(m_bar);
    auto *govde = new QWidget;
    m_icerik = new QVBoxLayout(govde);
    m_icerik->setContentsMargins(12, 12, 12, 12);
    kolon->addWidget(KwListeCercevesi::kaydirmali(govde), 1);
    // Queued, so ciz() runs from the event loop and not inside the click or menu action of a card
    // that it replaces.
    connect(m_durum, &ZiyaretDetayPageState::degisti, this, &ZiyaretDetayPage::ciz, Qt::QueuedConnection);
    // Draws the visit from the row already at hand; the activities follow when the read below has
    // ended.
    ciz();
    m_durum->ziyaretDetayGetir();
}

void ZiyaretDetayPage::ciz()
{
    const QVariantMap &z = m_durum->ziyaret();
    if (auto *unvan = m_bar->findChild<QLabel *>(L("baslikUnvan")))
        unvan->setText(metin(z.value(L("CARI_UNVAN"))));
    m_altBaslik->setText(metin(z.value(L("CLIENT_NAME"))));
    KwListeCercevesi::temizle(m_icerik);
    const QString tema = KwTema::renk().name();
    const QString vurgu = QStringLiteral("color:%1;font-weight:bold;").arg(tema);

    auto *ziyaretKarti = kart(L("ziyaretKarti"));
    auto *kk = new QVBoxLayout(ziyaretKarti);
    kk->addWidget(etiket(dil("ilgili"), vurgu));
    kk->addWidget(etiket(ZiyaretDetayPageState::ilgiliMetni(z), QString(), L("ilgiliMetni")));
    KwListeCercevesi::ayracEkle(kk);
    auto *bilgiSatiri = new QHBoxLayout;
    bilgiSatiri->addWidget(etiket(dil("ziyaret_bilgisi"), vurgu), 1);
    bilgiSatiri->addWidget(etiket(CrmBack::tarihYaz(z.value(L("TARIH")), Ortak::tarihDeseni(true)),
        QStringLiteral("color:#757575;font-size:12px;"), L("ziyaretTarihi")));
    kk->addLayout(bilgiSatiri);
    kk->addWidget(etiket(metin(z.value(L("BASLIK"))), QStringLiteral("font-weight:bold;"), L("ziyaretBasligi")));
    kk->addWidget(etiket(metin(z.value(L("ICERIK"))), QString(), L("ziyaretIcerigi")));
    m_icerik->addWidget(ziyaretKarti);

    auto *ekleSatiri = new QHBoxLayout;
    ekleSatiri->addStretch(1);
    auto *ekle = new QToolButton;
    ekle->setObjectName(L("aktiviteEkle"));
    ekle->setText(dil("aktivite_ekle"));
    ekle->setAutoRaise(true);
    ekle->setStyleSheet(vurgu);
    connect(ekle, &QToolButton::clicked, this, [this] { m_durum->aktiviteEkle(this); });
    ekleSatiri->addWidget(ekle);
    m_icerik->addLayout(ekleSatiri);

    const QList<QVariantMap> &aktiviteler = m_durum->aktiviteler();
    for (int i = 0; i < aktiviteler.size(); ++i) {
        // A copy, because the menu action keeps it, and a later read may clear the list while this
        // card is still on screen.
        const QVariantMap a = aktiviteler.at(i);
        auto *k = kart(L("aktivite_%1").arg(i));
        auto *ak = new QVBoxLayout(k);
        auto *ust = new QHBoxLayout;
        auto *daire = new QLabel;
        daire->setObjectName(L("durumDairesi"));
        // The radius of 8 set below is half of this size, which makes the square a circle.
        daire->setFixedSize(16, 16);
        const QColor renk = ZiyaretListesiDurumu::durumRengi(a.value(L("DURUM_ID")));
        daire->setProperty("renk", renk);
        // An unknown state leaves the circle unpainted, but it keeps its 16 pixels and so the
        // titles stay in line.
        if (renk.isValid())
            daire->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;").arg(renk.name()));
        ust->addWidget(daire);
        ust->addWidget(etiket(metin(a.value(L("BASLIK"))), QStringLiteral("font-weight:bold;font-size:14px;")), 1);
        auto *menuButonu = KwListeCercevesi::ikonButonu(L("islemMenusu"), menuGlifi, KwTema::gri(), dil("islemler"));
        // The button owns the menu, so a redraw that deletes the card deletes its menu too.
        auto *menu = new QMenu(menuButonu);
        QAction *duzenle = menu->addAction(KwIkon::ikon(KwIkon::duzenle, KwTema::turuncu()), dil("duzenle"));
        duzenle->setObjectName(L("duzenle"));
        connect(duzenle, &QAction::triggered, this, [this, a] { m_durum->aktiviteDuzenle(a, this); });
        connect(menuButonu, &QToolButton::clicked, menu, [menuButonu, menu] { menuyuAc(menuButonu, menu); });
        ust->addWidget(menuButonu);
        ak->addLayout(ust);
        ak->addWidget(etiket(metin(a.value(L("ICERIK"))), QStringLiteral("font-size:14px;")));
        auto *alt = new QHBoxLayout;
        alt->addWidget(etiket(metin(a.value(L("CLIENT_NAME"))), QStringLiteral("color:#757575;font-size:13px;")), 1);
        // A missing date shows as the first day of 1970.
        QString tarih = CrmBack::tarihYaz(a.value(L("TARIH")), Ortak::tarihDeseni(true));
        if (tarih.isEmpty())
            tarih = Ortak::tarihGoster(QDateTime(QDate(1970, 1, 1), QTime(0, 0)), true);
        alt->addWidget(etiket(tarih, QStringLiteral("color:#757575;font-size:12px;")));
        ak->addLayout(alt);
        m_icerik->addWidget(k);
    }
    // Takes up the spare height, so that a few cards stay at the top.
    m_icerik->addStretch(1);
}
