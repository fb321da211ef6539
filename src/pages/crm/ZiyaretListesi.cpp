/*
 * Reads the visits that match a request and lists them, with opening and deleting from each entry.
 * ZiyaretListesiDurumu owns the request, the rows and the phase of the read; it emits yenilendi at
 * the start and end of a read, and ZiyaretListesi::ciz() then draws either a status text or the
 * rows. A delete or a return from the detail page ends in degisti(), which hands the refresh to
 * the opener's callback or reads again itself.
 */
#include "ZiyaretListesi.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwSlidableListView.h"
#include "KwTema.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace KavDeger;

namespace {

QString metin(const QVariant &v)
{
    return bos(v) ? QString() : v.toString();
}

constexpr char16_t kisiGlifi = 0xe7fd;

// A size of 14 gets a radius of 7, which is a full circle. An invalid colour leaves it unpainted
// but still takes up its space, so the texts of all entries line up.
QLabel *daire(const QColor &renk, int boyut)
{
    auto *l = new QLabel;
    l->setObjectName(L("durumDairesi"));
    l->setFixedSize(boyut, boyut);
    if (renk.isValid())
        l->setStyleSheet(QStringLiteral("background:%1;border-radius:%2px;").arg(renk.name()).arg(boyut / 2));
    l->setProperty("renk", renk);
    return l;
}

} // namespace

ZiyaretListesiDurumu::ZiyaretListesiDurumu(CrmBack::ListeIstegi istek, QObject *parent)
    : QObject(parent)
    , m_istek(std::move(istek))
{
}

QCoro::Task<void> ZiyaretListesiDurumu::yukle()
{
    QPointer<ZiyaretListesiDurumu> ben(this);
    // Numbers the reads, so that an answer arriving after a newer read was started can be told
    // apart and dropped.
    const int okuma = ++m_okuma;
    m_asama = Asama::Yukleniyor;
    // Sent before the wait, so the list gives way to the waiting text while the service is asked.
    Q_EMIT yenilendi();
    // The copy lives in the coroutine's frame and stays valid even if the page closes during the
    // read.
    const CrmBack::ListeIstegi i = m_istek;
    auto satirlar = co_await m_crm.crmKayitlariGetir(
        i.tarih1, i.tarih2, i.durumlar, i.cariID, i.aranan, i.kullaniciID, i.secilenKullaniciIdList);
    // A later read replaces this one.
    if (!ben || okuma != m_okuma)
        co_return;
    // No value means the read failed. An empty list is a success: the phase becomes Hazir and no
    // entry is drawn.
    if (!satirlar) {
        m_asama = Asama::Hata;
        m_satirlar.clear();
    } else {
        m_asama = Asama::Hazir;
        m_satirlar.clear();
        // The kinds of visit are not part of the service call, so they are sorted out here. With
        // turler holding 1 and 2, a row of TUR_ID 3 is left out; a row without a usable TUR_ID
        // counts as -1.
        for (const QVariantMap &s : *satirlar)
            if (m_istek.turler.contains(tamsayi(s.value(L("TUR_ID")), -1)))
                m_satirlar << s;
    }
    Q_EMIT yenilendi();
}

QCoro::Task<void> ZiyaretListesiDurumu::sil(int sira, QWidget *context)
{
    if (sira < 0 || sira >= m_satirlar.size())
        co_return;
    QPointer<ZiyaretListesiDurumu> ben(this);
    // The ID is taken before the question, as a read that ends while the dialog is open may
    // replace the rows and shift the index.
    const qint64 id = tamsayi(m_satirlar.at(sira).value(L("ID")), -1);
    KwDialogs dialogs;
    const bool evet = co_await dialogs.silmeSor(context, dil("uyari"), dil("silme_sor"));
    if (!ben || !evet)
        co_return;
    const qint64 sonuc = co_await m_crm.ziyaretSil(id);
    // Only the answer 1 counts as deleted; with another one the list stays as it is and no message
    // appears.
    if (!ben || sonuc != 1)
        co_return;
    KwDialogs::snackBar(dil("bilgi"), dil("islem_basarili"), 1000);
    degisti();
}

// With a callback set, the refresh is left to the opener and nothing is read here.
void ZiyaretListesiDurumu::degisti()
{
    if (m_istek.degisti)
        m_istek.degisti();
    else
        yukle();
}

// Looks the state up in the static list and gives its COLOR. An empty or unknown state gives an
// invalid colour, which callers test with isValid().
QColor ZiyaretListesiDurumu::durumRengi(const QVariant &durum)
{
    if (bos(durum))
        return QColor();
    for (const QVariant &v : Static::staticListe().value(L("ZIYARET_DURUM_TURLERI"))) {
        const QVariantMap m = v.toMap();
        // The fallbacks differ, -1 against -2, so an entry without a usable ID does not match a
        // state that is no number.
        if (tamsayi(m.value(L("ID")), -1) == tamsayi(durum, -2))
            return m.value(L("COLOR")).value<QColor>();
    }
    return QColor();
}

// Code C1 and name X give "C1 - X"; the dash stays when one of them is empty.
QString ZiyaretListesiDurumu::cariSatiri(const QVariantMap &satir)
{
    return metin(satir.value(L("CARI_KODU"))) + L(" - ") + metin(satir.value(L("CARI_UNVAN")));
}

QString ZiyaretListesiDurumu::altBaslik(const QVariantMap &satir)
{
    return CrmBack::tarihYaz(satir.value(L("TARIH")), Ortak::tarihDeseni(true)) + L("  |  ")
        + metin(satir.value(L("CLIENT_NAME")));
}

// Defined here so that callers can open the list through CrmBack alone, without knowing the widget
// class.
QWidget *CrmBack::crmKayitlari(ListeIstegi istek, QWidget *parent)
{
    return new ZiyaretListesi(std::move(istek), parent);
}

ZiyaretListesi::ZiyaretListesi(CrmBack::ListeIstegi istek, QWidget *parent)
    : QWidget(parent)
    , m_durum(new ZiyaretListesiDurumu(std::move(istek), this))
{
    setObjectName(L("ziyaretListesi"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(KwListeCercevesi::kaydirmaliListe(&m_liste, true), 1);
    // Queued: a row's own tap or action may end in a redraw that deletes the row.
    connect(m_durum, &ZiyaretListesiDurumu::yenilendi, this, &ZiyaretListesi::ciz, Qt::QueuedConnection);
    // Started after the connection is made, since yukle() emits its first signal before it waits.
    m_durum->yukle();
}

QCoro::Task<void> ZiyaretListesi::ziyaretAc(QVariantMap satir)
{
    QPointer<ZiyaretListesi> ben(this);
    const QVariantMap argumanlar { { L("ziyaret"), satir } };
    co_await SayfaKayitlari::ac(this, L("ZiyaretDetayPage"), argumanlar);
    // Runs after each return from the visit, because the detail page can change it without
    // reporting that back.
    if (ben)
        m_durum->degisti();
}

void ZiyaretListesi::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    if (m_durum->asama() != ZiyaretListesiDurumu::Asama::Hazir) {
        auto *l = new QLabel(dil(m_durum->asama() == ZiyaretListesiDurumu::Asama::Hata ? "servise_baglanilamadi"
                                                                                      : "lutfen_bekleyiniz"));
        l->setObjectName(L("listeDurumu"));
        m_liste->addWidget(l, 0, Qt::AlignCenter);
        m_liste->addStretch(1);
        return;
    }
    const QList<QVariantMap> &satirlar = m_durum->satirlar();
    // Each entry gets the whole list together with its own index, so the rows are converted once,
    // ahead of the loop.
    QVariantList rows;
    for (const QVariantMap &s : satirlar)
        rows << s;
    QPointer<ZiyaretListesi> ben(this);
    for (int i = 0; i < satirlar.size(); ++i) {
        const QVariantMap &s = satirlar.at(i);
        auto *icerik = new QWidget;
        auto *satir = new QHBoxLayout(icerik);
        satir->setContentsMargins(12, 8, 8, 8);
        satir->addWidget(daire(ZiyaretListesiDurumu::durumRengi(s.value(L("SON_DURUM"))), 14));
        auto *yazilar = new QVBoxLayout;
        yazilar->setSpacing(2);
        auto *baslik = KwListeParcalari::etiket(metin(s.value(L("BASLIK"))));
        baslik->setObjectName(L("baslik"));
        yazilar->addWidget(baslik);
        if (m_durum->istek().unvan) {
            auto *cari = new QLabel(ZiyaretListesiDurumu::cariSatiri(s));
            cari->setObjectName(L("cariSatiri"));
            cari->setStyleSheet(QStringLiteral("color:#757575;font-size:14px;"));
            yazilar->addWidget(cari);
        }
        auto *alt = new QLabel(ZiyaretListesiDurumu::altBaslik(s));
        alt->setObjectName(L("altBaslik"));
        alt->setStyleSheet(QStringLiteral("color:#757575;font-size:12px;"));
        yazilar->addWidget(alt);
        satir->addLayout(yazilar, 1);
        // Taken out as a number, so the click handler does not depend on the row, which a later
        // read may remove.
        const qint64 cariRef = tamsayi(s.value(L("CARI_ID")), -1);
        auto *kisi = KwListeCercevesi::ikonButonu(L("cariButonu"), kisiGlifi, KwTema::renk());
        connect(kisi, &QToolButton::clicked, this, [this, cariRef] { CrmBack::cariDetayMetod(cariRef, this); });
        satir->addWidget(kisi);

        KwSlidableListView::Ayarlar a;
        a.rows = rows;
        a.index = i;
        a.child = icerik;
        a.endActions = QList<KwSlidableListView::Eylem> { { QColor(0xEF, 0x53, 0x50),
            KwIkon::ikon(KwIkon::sil, Qt::white), dil("sil"), L("btnSil") } };
        // The callbacks are kept by the entry and not tied to this widget by a connection, so they
        // check that it still exists.
        a.onTap = [ben](QVariantMap r) {
            if (ben)
                ben->ziyaretAc(r);
        };
        // The index belongs to the rows as drawn; sil() checks its range before it reads the row.
        a.onAction = [ben, i](QVariantMap, QString id) {
            if (ben && id == QLatin1String("btnSil"))
                ben->m_durum->sil(i, ben);
        };
        auto *v = new KwSlidableListView(a);
        v->setObjectName(L("ziyaret_%1").arg(i));
        m_liste->addWidget(v);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    m_liste->addStretch(1);
}
