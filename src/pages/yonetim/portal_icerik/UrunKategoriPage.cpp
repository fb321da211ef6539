/*
 * Shows the products linked to one category and lets the user add or remove links through the
 * service. The state object does the requests and holds the rows in baglantilar; the widget draws
 * them again on degisti. Adding and deleting both end in kategoriUrunleriMetod, so the rows come
 * from the service's answer and are not edited in place. The requests are coroutines that hold a
 * QPointer to the state and test it after an await, because the page can be closed while an answer
 * is pending.
 */
#include "UrunKategoriPage.h"

#include "KavDeger.h"
#include "KavJson.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "PortalIcerik.h"
#include "SayfaKayitlari.h"
#include "YonetimYardim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

UrunKategoriPageState::UrunKategoriPageState(const QVariantMap &kategori, QObject *parent)
    : QObject(parent)
    , m_kategoriId(KavDeger::tamsayi(kategori.value(L("ID")), -1))
    , m_kategoriAdi(metin(kategori.value(L("ADI"))))
{
}

// The exclusion list is built from baglantilar at the moment of the call: links to products 5 and
// 9 give haricUrunRefleri [5, 9]. It is therefore as current as the last load.
QVariantMap UrunKategoriPageState::seciciArgumanlari() const
{
    QVariantList haric;
    for (const QVariantMap &b : baglantilar)
        haric << KavDeger::tamsayi(b.value(L("URUN_ID")), -1);
    return { { L("cokluUrunSecimi"), true }, { L("sayfaModu"), 1 }, { L("belgeTipi"), 1 },
        { L("bulunanUrunler"), QVariantList() }, { L("haricUrunRefleri"), haric }, { L("tumunuSecGoster"), true } };
}

QByteArray UrunKategoriPageState::baglantiJson(qint64 urunId, qint64 kategoriId)
{
    // A QVariantMap sorts its keys, which would put KATEGORI_ID first; the second argument gives
    // the order to write.
    return PortalIcerik::siraliYaz(
        { { L("URUN_ID"), urunId }, { L("KATEGORI_ID"), kategoriId } }, { L("URUN_ID"), L("KATEGORI_ID") });
}

QCoro::Task<void> UrunKategoriPageState::kategoriUrunleriMetod()
{
    QPointer<UrunKategoriPageState> ben(this);
    const KavHttp::Form form { { L("kategoriID"), QString::number(m_kategoriId) } };
    const IslemSonucu s = co_await m_http.httpPost(L("/Malzeme/UrunKategoriGetirKategoriID"), form);
    // An answer without a list keeps the links shown.
    if (!ben || s.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return;
    baglantilar.clear();
    for (const QVariant &v : s.SonucJSON.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            baglantilar << v.toMap();
    Q_EMIT degisti();
}

QCoro::Task<void> UrunKategoriPageState::kategoriUrunSec()
{
    QPointer<UrunKategoriPageState> ben(this);
    const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, L("StokListePage"), seciciArgumanlari());
    // Anything but a list from the picker means there is nothing to add, and the service is not
    // called.
    if (!ben || secilen.typeId() != QMetaType::QVariantList)
        co_return;
    // One after the other, each after the previous answer, then one reload.
    for (const QVariant &v : secilen.toList()) {
        const QVariant ref = v.toMap().value(L("LOGICALREF"));
        if (KavDeger::bos(ref))
            continue;
        const KavHttp::Form form { { L("urunKategoriJson"),
            QString::fromUtf8(baglantiJson(ref.toLongLong(), m_kategoriId)) } };
        // The state may be destroyed during this await, so it is tested before the next turn uses
        // m_http and m_kategoriId again.
        co_await m_http.httpPost(L("/Malzeme/UrunKategoriEkle"), form);
        if (!ben)
            co_return;
    }
    co_await kategoriUrunleriMetod();
}

// The confirmation and the request both suspend, hence a test of the state after both. The id is
// that of the link record, not of the product.
QCoro::Task<void> UrunKategoriPageState::kategoriUrunSil(qint64 baglantiId)
{
    QPointer<UrunKategoriPageState> ben(this);
    const bool evet
        = co_await m_dialogs.silmeSor(baglam, dil("Uyarı"), dil("Kayıt silinecektir. Devam etmek istiyor musunuz?"));
    if (!ben || !evet)
        co_return;
    const KavHttp::Form form { { L("id"), QString::number(baglantiId) } };
    co_await m_http.httpPost(L("/Malzeme/UrunKategoriSil"), form);
    if (ben)
        co_await kategoriUrunleriMetod();
}

UrunKategoriPage::UrunKategoriPage(const QVariantMap &kategori, QWidget *parent)
    : QWidget(parent)
    , m_durum(new UrunKategoriPageState(kategori, this))
{
    setObjectName(L("urunKategoriPage"));
    m_durum->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, m_durum->kategoriAdi());
    m_liste = cerceve->listeEkle(true);
    QToolButton *ekle = cerceve->altEylemEkle(L("urunEkle"), KwIkon::glifKodu(L("add")));
    QPointer<UrunKategoriPageState> s(m_durum);
    connect(ekle, &QToolButton::clicked, this, [s] {
        if (s)
            s->kategoriUrunSec();
    });
    // Queued, so that ciz, which clears the rows, does not run inside the click handler of a
    // button in one of them.
    connect(m_durum, &UrunKategoriPageState::degisti, this, &UrunKategoriPage::ciz, Qt::QueuedConnection);
    // The first load waits for the event loop, when the constructor has finished.
    QTimer::singleShot(0, m_durum, [s] {
        if (s)
            s->kategoriUrunleriMetod();
    });
}

void UrunKategoriPage::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    QPointer<UrunKategoriPageState> s(m_durum);
    for (int i = 0; i < m_durum->baglantilar.size(); ++i) {
        const QVariantMap b = m_durum->baglantilar.at(i);
        // The click handler keeps the link's ID instead of the index i, which another load could
        // give to a different link.
        const qint64 id = KavDeger::tamsayi(b.value(L("ID")), -1);
        if (i > 0)
            KwListeCercevesi::ayracEkle(m_liste);
        auto *satir = new QWidget;
        satir->setObjectName(L("baglanti_") + QString::number(i));
        auto *yatay = new QHBoxLayout(satir);
        auto *ad = KwListeParcalari::etiket(metin(b.value(L("URUN_ADI"))));
        ad->setObjectName(L("URUN_ADI"));
        // QLabel would otherwise detect markup in a product name and render it as rich text.
        ad->setTextFormat(Qt::PlainText);
        yatay->addWidget(ad, 1);
        QToolButton *sil = KwListeCercevesi::ikonButonu(L("silButonu"), KwIkon::sil, Static::renkGetir());
        connect(sil, &QToolButton::clicked, this, [s, id] {
            if (s)
                s->kategoriUrunSil(id);
        });
        yatay->addWidget(sil);
        m_liste->addWidget(satir);
    }
    m_liste->addStretch(1);
}
