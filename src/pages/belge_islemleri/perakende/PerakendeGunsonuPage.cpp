#include "PerakendeGunsonuPage.h"

#include "BllYazici.h"
#include "KavDeger.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KavWebSocket.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwTable.h"
#include "PerakendeBack.h"
#include "Static.h"

#include <QHeaderView>
#include <QPointer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWebSocket>

namespace {

QString jsonMetni(const QList<QVariantMap> &l)
{
    QVariantList v;
    for (const QVariantMap &m : l)
        v << m;
    return QString::fromUtf8(KavJson::yaz(v));
}

// The ERP names the kinds of movement in Turkish; the rows read them in the chosen language.
// What is sent with the day-end stays as the ERP wrote it.
QList<QVariantMap> gosterilecekSatirlar(QList<QVariantMap> l)
{
    for (QVariantMap &m : l)
        m.insert(L("ISLEM_TIPI"), Static::getLangData(m.value(L("ISLEM_TIPI")).toString()));
    return l;
}

} // namespace

PerakendeGunsonuPage::PerakendeGunsonuPage(qint64 satisElemani, QWidget *parent)
    : QWidget(parent)
    , m_satisElemani(satisElemani)
{
    setObjectName(L("perakendeGunsonuPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(L("GunSonuPage")));
    connect(cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("print")), L("yazdirButonu")),
        &QToolButton::clicked, this, &PerakendeGunsonuPage::yazdir);
    m_hataYeri = KwListeParcalari::hataYeriEkle(cerceve);
    auto *govde = new QWidget;
    auto *kolon = new QVBoxLayout(govde);
    kolon->setContentsMargins(0, 0, 0, 0);
    m_bos = KwListeCercevesi::durumEkle(kolon, KwListeCercevesi::Durum::Bos, L("gunSonuBos"));
    m_bos->setVisible(false);
    m_tablo = new KwTable({ Static::getLangData(L("islem_tipi")), Static::getLangData(L("perakende_satis_elemani")),
                              Static::getLangData(L("tutar")) },
        { L("ISLEM_TIPI"), L("SATIS_ELEMAN_ADI"), L("ISLEM_TUTARI") }, {});
    m_tablo->setObjectName(L("gunSonuTablosu"));
    kolon->addWidget(m_tablo, 1);
    cerceve->govdeEkle(govde);
    ciz();
    yukle();
}

QWidget *PerakendeGunsonuPage::argumanlardan(const QVariantMap &a)
{
    return new PerakendeGunsonuPage(KavDeger::tamsayi(a.value(L("satisElemani")), -1));
}

QCoro::Task<void> PerakendeGunsonuPage::yukle()
{
    QPointer<PerakendeGunsonuPage> ben(this);
    const quint64 no = m_sira.basla();
    // the calls' own: the page may close while one travels
    PerakendeBack back;
    QString neden;
    const std::optional<QList<QVariantMap>> rapor = co_await back.gunSonuRaporuGetir(m_satisElemani, &neden);
    if (!ben)
        co_return;
    std::optional<QList<QVariantMap>> toplamlar;
    if (rapor) {
        toplamlar = co_await back.gunSonuStokHareketToplamlariGetir(m_satisElemani, &neden);
        if (!ben)
            co_return;
    }
    if (!m_sira.enYeni(no))
        co_return;
    m_yuklendi = true;
    // either call failing is said, with the rows of the load before: an empty table would
    // read as a day without sales
    if (!rapor || !toplamlar) {
        yuklemeHatasi = KwYuklemeHatasi { neden, !m_rapor.isEmpty() };
        KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(L("GunSonuPage")), neden);
    } else {
        yuklemeHatasi.reset();
        m_rapor = *rapor;
        m_stokHareketleri = *toplamlar;
    }
    ciz();
    Q_EMIT yuklendi();
}

void PerakendeGunsonuPage::ciz()
{
    QPointer<PerakendeGunsonuPage> ben(this);
    KwListeParcalari::yuklemeHatasiGoster(
        m_hataYeri, yuklemeHatasi.has_value(),
        [ben] {
            if (ben)
                ben->yukle();
        },
        yuklemeHatasi.value_or(KwYuklemeHatasi {}));
    m_tablo->setItems(gosterilecekSatirlar(m_rapor));
    // one message: a failure's bar says it all; only a day read whole and empty says so
    m_bos->setVisible(m_yuklendi && !yuklemeHatasi && m_rapor.isEmpty());
    m_tablo->setVisible(!m_rapor.isEmpty() || !m_yuklendi);
}

std::optional<QVariantMap> PerakendeGunsonuPage::yazdirmaMesaji(
    const QList<QVariantMap> &rapor, const QList<QVariantMap> &stokHareketleri)
{
    if (rapor.isEmpty())
        return std::nullopt;
    const QVariantMap personel = KavLocalStorage().storagePersonelGetirMapped();
    return QVariantMap { { L("ISLEM"), 400 }, { L("YETKI_ID"), KavDeger::tamsayi(personel.value(L("AUTH_ID")), -1) },
        { L("SATIS_ELEMANI_ID"), KavDeger::tamsayi(rapor.first().value(L("SATIS_ELEMAN_ID")), -2) },
        { L("GUNSONU_TARIHI"), KavTarih::servisMetni(KavLocalStorage().getGunSonuTarihi()) },
        { L("STOK_HAREKETLERI"), jsonMetni(stokHareketleri) }, { L("GUNSONU_RAPORU"), jsonMetni(rapor) } };
}

void PerakendeGunsonuPage::yazdir()
{
    const std::optional<QVariantMap> mesaj = yazdirmaMesaji(m_rapor, m_stokHareketleri);
    if (!mesaj)
        return;
    // a fresh link: the old one may point at a printer that was changed since
    if (QWebSocket *k = yaziciKanali())
        k->close();
    yaziciKanali() = nullptr;
    try {
        BllYazici::wsSend(2, *mesaj);
    } catch (const std::exception &) {
        // the print ignores every error
    }
}
