/*
 * Lists the property sets and closes with the one that is clicked. The state loads the rows and
 * emits degisti, and the page rebuilds its list from them. The first load is queued by the
 * constructor, and a chosen row leaves wrapped in a map under one key.
 */
#include "OzellikSetleriPage.h"

#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwTiklanabilir.h"
#include "YonetimYardim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace YonetimYardim;

OzellikSetleriPageState::OzellikSetleriPageState(QObject *parent)
    : QObject(parent)
{
}

QCoro::Task<void> OzellikSetleriPageState::ozellikSetleriMetod()
{
    QPointer<OzellikSetleriPageState> ben(this);
    const KavHttp::Form form { { L("aranan"), QString() } };
    const IslemSonucu s = co_await m_http.httpPost(L("/Malzeme/OzellikSetiListele"), form);
    // An answer without a list leaves the rows alone and emits nothing, so the page is not
    // redrawn.
    if (!ben || s.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return;
    satirlar.clear();
    for (const QVariant &v : s.SonucJSON.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            satirlar << v.toMap();
    Q_EMIT degisti();
}

// Static and free of widgets, so the shape of the result is fixed in one place.
QVariantMap OzellikSetleriPageState::ozellikSec(const QVariantMap &satir)
{
    return { { L("ozellikSeti"), satir } };
}

OzellikSetleriPage::OzellikSetleriPage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new OzellikSetleriPageState(this))
{
    setObjectName(L("ozellikSetleriPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("Özellik setleri"));
    m_liste = cerceve->listeEkle(true);
    // Queued, so drawing happens outside the loading coroutine.
    connect(m_durum, &OzellikSetleriPageState::degisti, this, &OzellikSetleriPage::ciz, Qt::QueuedConnection);
    // The state is also the timer's context, so the raw pointer is not used once the state is
    // gone.
    QTimer::singleShot(0, m_durum, [s = m_durum] { s->ozellikSetleriMetod(); });
}

void OzellikSetleriPage::ciz()
{
    // The old rows go first, as each signal draws the full list again.
    KwListeCercevesi::temizle(m_liste);
    QPointer<OzellikSetleriPage> ben(this);
    for (int i = 0; i < m_durum->satirlar.size(); ++i) {
        const QVariantMap satir = m_durum->satirlar.at(i);
        KwListeCercevesi::ayracEkle(m_liste);
        auto *kutu = new KwTiklanabilir;
        kutu->setObjectName(L("ozellikSeti_") + QString::number(i));
        auto *yatay = new QHBoxLayout(kutu);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("settings")), Static::renkGetir(), 24));
        yatay->addWidget(ikon);
        auto *ad = KwListeParcalari::etiket(metin(satir.value(L("NAME"))));
        ad->setObjectName(L("NAME"));
        ad->setTextFormat(Qt::PlainText);
        yatay->addWidget(ad, 1);
        connect(kutu, &KwTiklanabilir::tiklandi, this, [ben, satir] {
            if (ben)
                kwSayfaKapat(ben, OzellikSetleriPageState::ozellikSec(satir));
        });
        m_liste->addWidget(kutu);
    }
    // The stretch takes the spare height and keeps the rows at the top.
    m_liste->addStretch(1);
}
