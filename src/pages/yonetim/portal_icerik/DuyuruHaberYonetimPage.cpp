/*
 * Shows the portal's announcements as a list and lets the user add, open and delete them. The
 * state object talks to the service and holds the rows, the load status and the failure text; each
 * answer it accepts ends in degisti, and the page then clears its list and builds it again from
 * that state. Deleting a row and closing the editor both lead back to the same load, so the list
 * follows what the service returns rather than local edits. Loads may overlap: a request number
 * lets only the newest one change the rows.
 */
#include "DuyuruHaberYonetimPage.h"

#include "KavDeger.h"
#include "KavTarih.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "PortalIcerik.h"
#include "SayfaKayitlari.h"
#include "YonetimYardim.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

DuyuruHaberYonetimPageState::DuyuruHaberYonetimPageState(QObject *parent)
    : QObject(parent)
{
}

QByteArray DuyuruHaberYonetimPageState::listeFiltresi(const QDateTime &simdi)
{
    // The map below sorts its keys by name, so the order of the output has to come from this list,
    // which is handed to siraliYaz along with the values.
    static const QStringList sira { L("ID"), L("BASLIK"), L("BASLANGIC_TARIHI"), L("BITIS_TARIHI"), L("GRUPKODU"),
        L("CLSPECODE1"), L("CLSPECODE2"), L("CLSPECODE3"), L("CLSPECODE4"), L("CLSPECODE5"), L("CLCYPHCODE"),
        L("RESIM"), L("TUR"), L("AKTIF"), L("ISLEM_TARIHI"), L("SON_GUNCELLEME_TARIHI"), L("EKLEYEN_CLIENT_ID"),
        L("GUNCELLEYEN_CLIENT_ID") };
    QVariantMap f;
    // Every key first gets an empty text; the lines below then replace the ones that need a
    // number, a null or a time. A key added to the list is therefore sent even without a line of
    // its own.
    for (const QString &k : sira)
        f.insert(k, QString());
    f.insert(L("ID"), -1);
    f.insert(L("BASLANGIC_TARIHI"), QVariant());
    f.insert(L("BITIS_TARIHI"), QVariant());
    f.insert(L("TUR"), 1);
    f.insert(L("AKTIF"), 1);
    f.insert(L("ISLEM_TARIHI"), PortalIcerik::tarihMetni(simdi));
    f.insert(L("SON_GUNCELLEME_TARIHI"), QVariant());
    f.insert(L("EKLEYEN_CLIENT_ID"), -1);
    f.insert(L("GUNCELLEYEN_CLIENT_ID"), -1);
    return PortalIcerik::siraliYaz(f, sira);
}

QCoro::Task<void> DuyuruHaberYonetimPageState::duyurulariGetirMetod()
{
    // The page can be closed while the request is running, which destroys this state; nothing of
    // it may be touched after the co_await before this pointer is checked.
    QPointer<DuyuruHaberYonetimPageState> ben(this);
    // If load 1 is still waiting when load 2 starts, m_sonIstek is 2 and the answer to load 1 is
    // dropped, whichever of the two arrives first.
    const quint64 istek = ++m_sonIstek;
    const KavHttp::Form form { { L("duyuruHaber"), QString::fromUtf8(listeFiltresi(QDateTime::currentDateTime())) } };
    const IslemSonucu s = co_await m_http.httpPost(L("/V604Genel/DuyurulariGetir"), form);
    if (!ben || istek != m_sonIstek)
        co_return;
    // An answer without a list keeps the rows shown.
    if (s.SonucJSON.typeId() == QMetaType::QVariantList) {
        // An empty list is a valid answer too: it clears the rows and leads to the box that says
        // there are no announcements.
        satirlar.clear();
        for (const QVariant &v : s.SonucJSON.toList())
            satirlar << v.toMap();
        durum = Durum::Hazir;
    } else {
        // The rows stay as they were, so ciz can put the error above the last list that was read.
        durum = Durum::Hata;
        hataNedeni = kwHataNedeni(s);
        KwListeCercevesi::yuklemeHatasiniKaydet(dil("Duyuru Haber Yönetimi"), hataNedeni);
    }
    Q_EMIT degisti();
}

QCoro::Task<void> DuyuruHaberYonetimPageState::duyuruSilMetod(qint64 id)
{
    QPointer<DuyuruHaberYonetimPageState> ben(this);
    const KavHttp::Form form { { L("duyuruId"), QString::number(id) } };
    const IslemSonucu s = co_await m_http.httpPost(L("/V604Genel/DuyuruSil"), form);
    if (!ben)
        co_return;
    // After a refused delete the rows on screen are still right, so there is no reload.
    if (!s.basarili()) {
        KwDialogs::snackBar(dil("Uyarı"), kwIslemHatasi(dil("İşlem sırasında bir hata oluştu"), s), 4000);
        co_return;
    }
    KwDialogs::snackBar(dil("Bilgi"), dil("İşlem başarıyla tamamlandı"), 2000);
    co_await duyurulariGetirMetod();
}

DuyuruHaberYonetimPage::DuyuruHaberYonetimPage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new DuyuruHaberYonetimPageState(this))
{
    setObjectName(L("duyuruHaberYonetimPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("Duyuru Haber Yönetimi"));
    QPointer<DuyuruHaberYonetimPage> ben(this);
    auto *baslik = new QWidget;
    auto *satir = new QHBoxLayout(baslik);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("image")), Static::renkGetir(), 24));
    satir->addWidget(ikon);
    auto *yazi = new QLabel(dil("Duyurular"));
    yazi->setStyleSheet(L("color:") + Static::renkGetir().name() + L("; font-weight:600;"));
    satir->addWidget(yazi, 1);
    auto *yeni = new QPushButton(KwIkon::ikon(KwIkon::glifKodu(L("add")), Static::renkGetir()), dil("Yeni"));
    yeni->setObjectName(L("yeniDuyuru"));
    yeni->setFlat(true);
    connect(yeni, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->duyuruEkleMetod();
    });
    satir->addWidget(yeni);
    cerceve->kolon()->addWidget(baslik);
    auto *cizgi = new QFrame;
    cizgi->setFrameShape(QFrame::HLine);
    cerceve->kolon()->addWidget(cizgi);
    m_liste = cerceve->listeEkle(true);
    // Queued, so the rows are rebuilt from the event loop after the code that emitted the signal
    // has returned, not in the middle of it.
    connect(m_durum, &DuyuruHaberYonetimPageState::degisti, this, &DuyuruHaberYonetimPage::ciz, Qt::QueuedConnection);
    // Nothing has been loaded yet, so this first call draws the waiting state.
    ciz();
    // The load starts once the constructor has finished. With m_durum as the context the timer is
    // dropped if the state is gone by then.
    QTimer::singleShot(0, m_durum, [s = m_durum] { s->duyurulariGetirMetod(); });
}

// The editor's result is not looked at. The page may be destroyed while the editor is open, hence
// the check before m_durum is used.
QCoro::Task<void> DuyuruHaberYonetimPage::duyuruEkleMetod(qint64 duyuruId)
{
    QPointer<DuyuruHaberYonetimPage> ben(this);
    const QVariantMap argumanlar { { L("duyuruId"), duyuruId } };
    co_await SayfaKayitlari::modalAc(this, L("DuyuruEklePage"), argumanlar);
    if (ben)
        co_await m_durum->duyurulariGetirMetod();
}

void DuyuruHaberYonetimPage::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    QPointer<DuyuruHaberYonetimPage> ben(this);
    QPointer<DuyuruHaberYonetimPageState> s(m_durum);
    const QList<QVariantMap> &satirlar = m_durum->satirlar;
    // The flag tells the error entry whether older rows are still listed below it.
    if (m_durum->durum == DuyuruHaberYonetimPageState::Durum::Hata)
        KwListeCercevesi::yuklemeHatasiEkle(m_liste, [s] {
            if (s)
                s->duyurulariGetirMetod();
        }, { m_durum->hataNedeni, !satirlar.isEmpty() });
    // The waiting state is drawn only while there are no rows.
    if (m_durum->durum == DuyuruHaberYonetimPageState::Durum::Yukleniyor && satirlar.isEmpty()) {
        KwListeCercevesi::durumEkle(m_liste, KwListeCercevesi::Durum::Yukleniyor);
        m_liste->addStretch(1);
        return;
    }
    // Needs a successful load: after a failed one, an empty list does not mean that there are no
    // announcements.
    if (satirlar.isEmpty() && m_durum->durum == DuyuruHaberYonetimPageState::Durum::Hazir) {
        auto *kutu = new QFrame;
        kutu->setObjectName(L("bosDuyuruKutusu"));
        kutu->setFixedHeight(100);
        // The selector by object name keeps the border on the frame itself and off the label and
        // button inside it.
        kutu->setStyleSheet(
            L("#bosDuyuruKutusu { border: 1px solid %1; border-radius: 10px; }").arg(Static::renkGetir().name()));
        auto *ic = new QVBoxLayout(kutu);
        auto *yazi = new QLabel(dil("Henüz duyuru eklenmemiş"));
        yazi->setAlignment(Qt::AlignCenter);
        ic->addWidget(yazi);
        auto *ekle = new QPushButton(
            KwIkon::ikon(KwIkon::glifKodu(L("add")), Static::renkGetir()), dil("Duyuru eklemek için dokunun"));
        ekle->setObjectName(L("ilkDuyuru"));
        ekle->setFlat(true);
        connect(ekle, &QPushButton::clicked, this, [ben] {
            if (ben)
                ben->duyuruEkleMetod();
        });
        ic->addWidget(ekle, 0, Qt::AlignCenter);
        m_liste->addWidget(kutu);
    }
    for (int i = 0; i < satirlar.size(); ++i) {
        const QVariantMap satir = satirlar.at(i);
        // The handlers below capture this number by value, because the rows may be replaced by a
        // reload before a click comes.
        const qint64 id = KavDeger::tamsayi(satir.value(L("ID")), -1);
        auto *kutu = new KwTiklanabilir;
        kutu->setObjectName(L("duyuru_") + QString::number(i));
        auto *yatay = new QHBoxLayout(kutu);
        auto *kolon = new QVBoxLayout;
        auto *baslik = KwListeParcalari::etiket(metin(satir.value(L("BASLIK"))));
        baslik->setObjectName(L("BASLIK"));
        // The title comes from the service, so any markup in it is shown as plain characters.
        baslik->setTextFormat(Qt::PlainText);
        kolon->addWidget(baslik);
        // A date that cannot be read is passed on as an invalid QDateTime instead of stopping the
        // row.
        const std::optional<KavTarih> t = KavTarih::oku(metin(satir.value(L("ISLEM_TARIHI"))));
        auto *tarih = new QLabel(Ortak::formatDatetime(t ? t->zaman : QDateTime()));
        tarih->setObjectName(L("ISLEM_TARIHI"));
        tarih->setStyleSheet(L("color: gray;"));
        kolon->addWidget(tarih);
        yatay->addLayout(kolon, 1);
        QToolButton *sil = KwListeCercevesi::ikonButonu(L("silButonu"), KwIkon::sil, Static::renkGetir());
        connect(sil, &QToolButton::clicked, this, [s, id] {
            if (s)
                s->duyuruSilMetod(id);
        });
        yatay->addWidget(sil);
        connect(kutu, &KwTiklanabilir::tiklandi, this, [ben, id] {
            if (ben)
                ben->duyuruEkleMetod(id);
        });
        m_liste->addWidget(kutu);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    m_liste->addStretch(1);
}
