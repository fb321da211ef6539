/*
 * Lists the lines of one campaign and opens the editor for them. The state fetches the rows and
 * signals degisti; the page then redraws itself from those rows. Adding, editing and deleting do
 * not change the rows locally: each ends in a new fetch, so the list shows what the service holds.
 * Callbacks and coroutines guard the page with a QPointer, as it may close while a request or a
 * modal is open.
 */
#include "KampanyaDetaylarPage.h"

#include "KampanyalarPage.h"
#include "KavDeger.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "SayfaKayitlari.h"
#include "YonetimYardim.h"
#include "dinamik_sayfalar/YonetimKayitSonucu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

KampanyaDetaylarPageState::KampanyaDetaylarPageState(qint64 kampanyaId, QObject *parent)
    : YonetimListeDurumu(parent)
    , m_kampanyaId(kampanyaId)
{
}

QCoro::Task<void> KampanyaDetaylarPageState::kampanyaDetaylariGetir()
{
    QPointer<KampanyaDetaylarPageState> ben(this);
    const quint64 istek = istekBasla();
    const YonetimListeCevabi gelen = co_await m_back.kampanyaDetayListesiGetir(m_kampanyaId);
    // The pointer is tested first because enYeni reads this object. An answer overtaken by a newer
    // fetch is dropped: if fetch 2 starts before answer 1 arrives, answer 1 changes nothing.
    if (!ben || !enYeni(istek))
        co_return;
    // The rows are replaced before the fetch is marked as finished, so that a redraw caused by it
    // finds the new ones. An answer without a list empties them.
    satirlar = gelen.satirlar.value_or(QList<QVariantMap>());
    istekBitti(gelen, Static::getLangData(L("kampanya_detay")));
}

KampanyaDetaylarPage::KampanyaDetaylarPage(qint64 kampanyaId, QWidget *parent)
    : QWidget(parent)
    , m_durum(new KampanyaDetaylarPageState(kampanyaId, this))
{
    setObjectName(L("kampanyaDetaylarPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("kampanya_detaylari"));
    QToolButton *ekle = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("add")), L("yeniSatir"));
    connect(ekle, &QToolButton::clicked, this, [this] { kampanyaDetayEkle(); });
    m_liste = cerceve->listeEkle(true);
    connect(m_durum, &KampanyaDetaylarPageState::degisti, this, &KampanyaDetaylarPage::ciz, Qt::QueuedConnection);
    ciz();
    QPointer<KampanyaDetaylarPageState> s(m_durum);
    // Defers the first fetch until the event loop runs, after the constructor has returned.
    QTimer::singleShot(0, this, [s] {
        if (s)
            s->kampanyaDetaylariGetir();
    });
}

// A button id other than the two below does nothing.
QCoro::Task<void> KampanyaDetaylarPage::kampanyaDetayClick(QVariantMap satir, QString buttonID)
{
    QPointer<KampanyaDetaylarPage> ben(this);
    if (buttonID == L("btnSil")) {
        // The slide-out is the second step: no question here.
        co_await m_durum->back().kampanyaDetaySil(KavDeger::tamsayi(satir.value(L("LOGICALREF")), -1));
        if (ben)
            m_durum->kampanyaDetaylariGetir();
    } else if (buttonID == L("btnDuzenle")) {
        co_await duzenle(satir);
    }
}

QCoro::Task<void> KampanyaDetaylarPage::kampanyaDetayEkle()
{
    // The invalid value says that there is no row, so the editor gets only the campaign id.
    co_await duzenle(QVariant());
}

QCoro::Task<void> KampanyaDetaylarPage::duzenle(QVariant satir)
{
    QPointer<KampanyaDetaylarPage> ben(this);
    const QVariantMap a { { L("kampanyaId"), m_durum->kampanyaId() }, { L("satir"), satir } };
    co_await SayfaKayitlari::modalAc(this, L("KampanyaDetayEkleGuncellePage"), a);
    // Runs after each closing of the editor, also when nothing was saved.
    if (ben)
        m_durum->kampanyaDetaylariGetir();
}

void KampanyaDetaylarPage::ciz()
{
    QPointer<KampanyaDetaylarPage> ben(this);
    // A false result means there are no rows to draw now, and the method stops; the callback
    // fetches the lines again.
    if (!YonetimKayitSonucu::listeDurumu(m_liste, *m_durum, [ben] {
            if (ben)
                ben->m_durum->kampanyaDetaylariGetir();
        }))
        return;
    QVariantList satirlar;
    for (const QVariantMap &k : m_durum->satirlar)
        satirlar << k;
    for (int i = 0; i < m_durum->satirlar.size(); ++i) {
        const QVariantMap k = m_durum->satirlar.at(i);
        if (i > 0)
            KwListeCercevesi::ayracEkle(m_liste);
        auto *icerik = new QWidget;
        auto *yatay = new QHBoxLayout(icerik);
        auto *kolon = new QVBoxLayout;
        yatay->addLayout(kolon, 1);
        auto *kod = KwListeParcalari::etiket(metin(k.value(L("CONDITEMCODE"))));
        kod->setObjectName(L("CONDITEMCODE"));
        kod->setTextFormat(Qt::PlainText);
        kod->setStyleSheet(L("font-weight: bold;"));
        kolon->addWidget(kod);
        auto *kosul = KwListeParcalari::etiket(metin(k.value(L("CONDITION"))));
        kosul->setObjectName(L("CONDITION"));
        kosul->setTextFormat(Qt::PlainText);
        kolon->addWidget(kosul);
        // The visible buttons and the slide-out share one action list and one handler, so a new
        // action has to be handled only in kampanyaDetayClick.
        KampanyalarPage::eylemDugmeleri(yatay, KampanyaBack::kampanyaActionList(2), this, [ben, k](QString id) {
            if (ben)
                ben->kampanyaDetayClick(k, id);
        });
        KwSlidableListView::Ayarlar a;
        a.rows = satirlar;
        a.index = i;
        a.child = icerik;
        a.endActions = KampanyaBack::kampanyaActionList(2);
        // The callbacks hold the drawn row itself and not its index, so a late click still means
        // the line the user saw, even if the rows were replaced since.
        a.onTap = [ben, k](QVariantMap) {
            if (ben)
                ben->kampanyaDetayClick(k, L("btnDuzenle"));
        };
        a.onAction = [ben, k](QVariantMap, QString id) {
            if (ben)
                ben->kampanyaDetayClick(k, id);
        };
        auto *v = new KwSlidableListView(a);
        v->setObjectName(L("satir_") + QString::number(i));
        m_liste->addWidget(v);
    }
    m_liste->addStretch(1);
}
