#include "PerakendeBack.h"

#include "KavDeger.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QPointer>
#include <QWidget>

namespace {

QString L(const char *s)
{
    return QString::fromUtf8(s);
}

bool secenek(const QVariantMap &p, const char *ad)
{
    const QVariant v = p.value(L(ad));
    if (v.typeId() == QMetaType::QString)
        return v.toString() == L("true") || v.toString() == L("1");
    return v.toBool();
}

} // namespace

bool PerakendeBack::onlineStok()
{
    const QVariant v = Static::ayarlarJson().value(L("ONLINE_STOK_ISLEM"));
    if (v.typeId() == QMetaType::QString)
        return v.toString() == L("true");
    return v.toBool();
}

QList<QVariantMap> PerakendeBack::yerelStokAra(const QString &aranan, bool hizliSatis,
    const QVariantMap &p, const std::optional<QList<qint64>> &urunIdList) const
{
    QStringList kosullar;
    QVariantList degerler;
    const QString yetkiKodu = m_localStorage.storagePersonelGetirMapped().value(L("CYPHCODE")).toString();
    if (!yetkiKodu.isEmpty()) {
        kosullar << L("(PRICE_CYPHCODE = ? OR PRICE_CYPHCODE IS NULL OR PRICE_CYPHCODE = '')");
        degerler << yetkiKodu;
    }
    if (urunIdList) {
        // A category without items lists nothing.
        if (urunIdList->isEmpty())
            return {};
        QStringList yerler;
        for (qint64 id : *urunIdList) {
            yerler << L("?");
            degerler << id;
        }
        kosullar << L("LOGICALREF IN (") + yerler.join(L(",")) + L(")");
    }
    if (hizliSatis || aranan.isEmpty()) {
        kosullar << L("B2CCODE IN (?, ?)");
        degerler << L("1") << L("2");
    }
    if (!aranan.isEmpty()) {
        QStringList metin;
        if (secenek(p, "ADI")) {
            metin << BllViewStokKarti::katliIcerir(L("NAME")) + L(" = 1");
            degerler << Ortak::trLowerCase(aranan);
        }
        if (secenek(p, "BARKOD")) {
            metin << L("ICERIR(UNIT_BARCODE, ?) = 1");
            degerler << aranan;
        }
        if (secenek(p, "KODU")) {
            metin << L("ICERIR(CODE, ?) = 1");
            degerler << aranan;
        }
        if (!metin.isEmpty())
            kosullar << L("(") + metin.join(L(" OR ")) + L(")");
    }
    const QString kosul = kosullar.isEmpty() ? L("1 = 1") : kosullar.join(L(" AND "));
    return m_stokKartiHs.getAllWithSpecificQuery(kosul, degerler, true);
}

QCoro::Task<QList<QVariantMap>> PerakendeBack::stokAra(QString aranan, M_CLCARD cari, bool hizliSatis,
    QVariantMap aramaParametreleri, QVariantMap kategori, std::optional<QList<qint64>> urunIdList)
{
    if (!onlineStok())
        co_return BllViewStokKarti::groupItems(
            Ortak::makeModifiableResults(yerelStokAra(aranan, hizliSatis, aramaParametreleri, urunIdList)));
    const int kategoriId = int(KavDeger::tamsayi(kategori.value(L("ID")), -2));
    const QVariantList satirlar = co_await m_viewStokKarti.onlineStokAra(aranan, cari.toJson().value(L("CODE")).toString(),
        cari.toJson().value(L("SPECODE")).toString(), QString(), kategoriId, hizliSatis);
    QList<QVariantMap> gruplar;
    for (const QVariantMap &g : BllViewStokKarti::onlineGroupItems(satirlar))
        if (!g.value(L("DETAYLAR")).toList().isEmpty())
            gruplar << g;
    co_return gruplar;
}

bool PerakendeBack::tempListeBos() const
{
    return m_stokKartiHs.getAll({}, 1).isEmpty();
}

QCoro::Task<void> PerakendeBack::tempListKontrol(QWidget *context, QString cariSpecode)
{
    if (onlineStok() || !tempListeBos())
        co_return;
    QPointer<QWidget> baglam(context);
    const bool evet = co_await m_dialogs.showAlert(context, Static::getLangData(L("Bilgi")),
        Static::getLangData(L("Temp listesi oluşturulmamış. Oluşturmak ister misiniz?")), true);
    if (!evet)
        co_return;
    m_dialogs.showLoading(baglam);
    co_await m_stokKartiHs.tempStokListesiOlustur(nullptr, cariSpecode);
    m_dialogs.closeLoading(baglam);
    KwDialogs::snackBar(Static::getLangData(L("Bilgi")),
        Static::getLangData(L("Temp listesi oluşturulmuştur. İşleme devam edebilirsiniz.")), 2000);
}

QList<QVariantMap> PerakendeBack::tempStokGetirUrunID(qint64 urunId, std::optional<qint64> birimId) const
{
    QVariantMap filtre { { L("LOGICALREF"), urunId } };
    if (birimId)
        filtre.insert(L("UNITLINEREF"), *birimId);
    return m_stokKartiHs.getAll(filtre);
}

QList<QVariantMap> PerakendeBack::tempStokListesiAra(const QString &metin) const
{
    if (metin.isEmpty())
        return Ortak::makeModifiableResults(m_stokKartiHs.getAll());
    return Ortak::makeModifiableResults(m_stokKartiHs.getAllWithSpecificQuery(
        L("(UNIT_BARCODE = ? OR ICERIR(CODE, ?) = 1 OR ICERIR(NAME, ?) = 1)"), { metin, metin, metin }, true));
}

QCoro::Task<std::optional<QVariantMap>> PerakendeBack::satisElemaniModal(QWidget *context)
{
    const QVariant secilen = co_await SayfaKayitlari::modalAc(context, L("SatisElemanListesiPage"));
    if (secilen.typeId() != QMetaType::QVariantMap || secilen.toMap().isEmpty())
        co_return std::nullopt;
    co_return secilen.toMap();
}
