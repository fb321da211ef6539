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
#include "Static.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <QWebSocket>

namespace {

QList<QVariantMap> haritalar(const QVariant &v)
{
    QList<QVariantMap> l;
    for (const QVariant &e : v.toList())
        l << e.toMap();
    return l;
}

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

PerakendeGunsonuPage::PerakendeGunsonuPage(QList<QVariantMap> rapor, QList<QVariantMap> stokHareketleri, QWidget *parent)
    : QWidget(parent)
    , m_rapor(std::move(rapor))
    , m_stokHareketleri(std::move(stokHareketleri))
{
    setObjectName(L("perakendeGunsonuPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, Static::getLangData(L("GunSonuPage")));
    connect(bar->ikonAksiyonu(KwIkon::glifKodu(L("print")), L("yazdirButonu")), &QToolButton::clicked, this,
        &PerakendeGunsonuPage::yazdir);
    kolon->addWidget(bar);
    auto *tablo = new KwTable({ Static::getLangData(L("islem_tipi")), Static::getLangData(L("perakende_satis_elemani")),
                                  Static::getLangData(L("tutar")) },
        { L("ISLEM_TIPI"), L("SATIS_ELEMAN_ADI"), L("ISLEM_TUTARI") }, gosterilecekSatirlar(m_rapor));
    tablo->setObjectName(L("gunSonuTablosu"));
    kolon->addWidget(tablo, 1);
}

QWidget *PerakendeGunsonuPage::argumanlardan(const QVariantMap &a)
{
    return new PerakendeGunsonuPage(haritalar(a.value(L("rapor"))), haritalar(a.value(L("stokHareketleri"))));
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
