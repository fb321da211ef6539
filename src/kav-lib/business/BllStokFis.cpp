#include "BllStokFis.h"

#include "BekleyenGonderim.h"
#include "BekleyenSatirlar.h"
#include "BllDepo.h"
#include "KavDiyalog.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavTarih.h"
#include "M_ORDER_FICHE.h"
#include "Ortak.h"
#include "Static.h"

#include <QHash>
#include <cmath>

QCoro::Task<qint64> BllStokFis::stokFisiOlustur(qint64 trCode, LINE_DETAILS d, StokFisSecenekleri s)
{
    const KavTarih simdi = KavTarih::simdi();
    M_ORDER_FICHE b;
    b.setDeger(L("FICHENO"), s.fisNo.isEmpty() ? Ortak::createGuid() : s.fisNo);
    b.setDeger(L("TRCODE"), trCode);
    b.setDeger(L("LOGICALREF"), qint64(0));
    b.setDeger(L("GENEXP1"), s.aciklama);
    b.setDeger(L("GENEXP2"), s.aciklama2);
    b.setDeger(L("DOCODE"), s.belgeNo);
    b.setDeger(L("SPECODE"), s.ozelKod);
    b.setTarih(L("DATE_"), s.tarih ? KavTarih::from(*s.tarih) : simdi);
    for (const char *alan : { "POFFERBEGDT", "POFFERENDDT", "APPROVEDATE" })
        b.setTarih(L(alan), simdi);
    b.setDeger(L("CLIENTREF"), qint64(-1));
    b.setDeger(L("TOTALDISCOUNTS"), d.TOPLAM_ISKONTO);
    b.setDeger(L("TOTALDISCOUNTED"), d.ARA_TOPLAM);
    b.setDeger(L("TOTALVAT"), d.TOPLAM_KDV);
    b.setDeger(L("GROSSTOTAL"), d.TOPLAM);
    b.setDeger(L("TOTALADDTAX"), d.TOPLAM_EK_VERGI);
    b.setDeger(L("NETTOTAL"), d.GENEL_TOPLAM);
    b.setDeger(L("TRNET"), d.GENEL_TOPLAM);
    b.setDeger(L("ADDDISCOUNTS"), 0.0);
    b.setDeger(L("REPORTNET"), 0.0);
    b.setDeger(L("IS_SYNC"), qint64(0));
    b.setDeger(L("M_TYPE"), qint64(98));

    VeritabaniIslemi islem(veritabani());
    QVariantMap satir = b.toJson();
    satir.remove(L("PK_ID"));
    const qint64 id = insertOrUpdate(satir, true).value_or(-1);
    b.setDeger(L("PK_ID"), id);
    b.malzemeSatirlariniBagla();
    islem.commit();
    co_return id;
}

namespace {

// Where the form of a stored slip waits, from its making until the service takes it.
BekleyenGonderim fisGonderimi(qint64 pk)
{
    return BekleyenGonderim(QStringLiteral("stokFisi/%1").arg(pk));
}

} // namespace

QVariantList BllStokFis::gonderilecekFisler() const
{
    const QList<QVariantMap> basliklar
        = getAllWithSpecificQuery(QStringLiteral("M_TYPE=? order by PK_ID"), { qint64(98) }, false);
    QVariantList liste;
    for (const QVariantMap &b : basliklar)
        liste << fisKaydi(b);
    return liste;
}

QVariantMap BllStokFis::fisKaydi(const QVariantMap &baslik) const
{
    QVariantList satirlar;
    for (const QVariantMap &s : BaseRepository(QStringLiteral("M_ORDER_LINE"))
             .getAllWithSpecificQuery(
                 QStringLiteral("ORDFICHEREF=? order by PK_ID"), { baslik.value(L("PK_ID")) }, false))
        satirlar << s;
    return { { L("ORDER_FICHE"), baslik }, { L("ORDER_DETAILS"), satirlar } };
}

KavHttp::Form BllStokFis::fisFormu(const QVariantMap &baslik, qint64 kaynakDepo, qint64 hedefDepo) const
{
    return { { L("sayim_fisleri"), QString::fromUtf8(KavJson::yaz(QVariantList { fisKaydi(baslik) })) },
        { L("kaynak_depo"), QString::number(kaynakDepo) }, { L("hedef_depo"), QString::number(hedefDepo) } };
}

QCoro::Task<bool> BllStokFis::syncStokFisIslemleri(
    qint64 kaynakDepo, qint64 hedefDepo, qint64 trCode, LINE_DETAILS detaylar, StokFisSecenekleri s)
{
    const qint64 yeniFis = co_await stokFisiOlustur(trCode, detaylar, s);
    co_return co_await gonder(kaynakDepo, hedefDepo, yeniFis, s.reddedilirseGeriAl);
}

QCoro::Task<bool> BllStokFis::bekleyenFisleriGonder(qint64 kaynakDepo, qint64 hedefDepo)
{
    co_return co_await gonder(kaynakDepo, hedefDepo, -1, false);
}

bool BllStokFis::bekleyenFisVar(qint64 trCode) const
{
    return !getAllWithSpecificQuery(QStringLiteral("M_TYPE=? and TRCODE=? limit 1"), { qint64(98), trCode }, false)
                .isEmpty();
}

QCoro::Task<bool> BllStokFis::gonder(qint64 kaynakDepo, qint64 hedefDepo, qint64 yeniFis, bool reddedilirseGeriAl)
{
    const QList<QVariantMap> basliklar
        = getAllWithSpecificQuery(QStringLiteral("M_TYPE=? order by PK_ID"), { qint64(98) }, false);
    // Each stored slip goes in a request of its own, with the warehouses it was made for: a
    // slip kept after a lost answer never travels inside another slip's request. Its form is
    // kept from its making until the service takes it, so every try posts it as it first went.
    // A slip stored before slips kept their form goes with this request's warehouses.
    bool hepsi = true;
    m_sonCevap = IslemSonucu();
    m_sonCevap.Sonuc = 1;
    for (const QVariantMap &b : basliklar) {
        const qint64 pk = b.value(L("PK_ID")).toLongLong();
        BekleyenGonderim g = fisGonderimi(pk);
        // a form left by a slip whose number was since given to another is not this slip's
        const QString guid = b.value(L("GUID")).toString();
        if (!g.bekliyor() || g.ek().value(L("GUID")).toString() != guid)
            g.baslat(fisFormu(b, kaynakDepo, hedefDepo), { { L("GUID"), guid } });
        HttpPostSecenekleri secenek;
        secenek.showLoading = true;
        const IslemSonucu cevap
            = co_await m_http.httpPost(QStringLiteral("/Belge/SayimGirisCikisIslemleri"), g.form(), secenek);
        if (cevap.kod() == 1) {
            VeritabaniIslemi islem(veritabani());
            execRawQuery(QStringLiteral("delete from M_ORDER_LINE where ORDFICHEREF=?"), { pk });
            execRawQuery(QStringLiteral("delete from M_ORDER_FICHE where PK_ID=?"), { pk });
            islem.commit();
            g.bitir();
            continue;
        }
        // a lost answer outweighs a refusal: the caller says a slip is waiting to go again
        const bool alinmadi = cevap.reddedildi() || cevap.alinmadi();
        if (hepsi || !alinmadi)
            m_sonCevap = cevap;
        hepsi = false;
        // a refusal, or a page saying the service took nothing, settles the slip
        if (reddedilirseGeriAl && pk == yeniFis && alinmadi) {
            VeritabaniIslemi islem(veritabani());
            BekleyenSatirlar::basliktanGeriAl(pk, BekleyenSahip::tek(BekleyenTur::DigerMalzeme));
            execRawQuery(QStringLiteral("delete from M_ORDER_FICHE where PK_ID=?"), { pk });
            islem.commit();
            g.bitir();
        }
    }
    co_return hepsi;
}

QCoro::Task<IslemSonucu> BllStokFis::sayimDetayEkle(QVariantMap urun, double miktar, qint64 trCode)
{
    QVariantMap varyant { { L("LOGICALREF"), qint64(0) }, { L("NAME"), QString() } };
    co_return co_await m_detay.siparisDetayEkle(
        urun, M_CLCARD(), BekleyenSatirlar::sabitKimlik(BekleyenTur::DigerMalzeme), miktar, M_ITEM_PRICE_LIST(), 0, 0, 0, QString(), 0, trCode, 4, 0, 2, 0, varyant, 0);
}

QCoro::Task<void> BllStokFis::stokSifirlamaIslemleri()
{
    QVariantList depolar;
    for (const QVariantMap &d : BllDepo().getAll())
        depolar << d;
    const int depo = co_await KavDiyalog::aktif().showRadioAlert(
        Static::getLangData(L("Lütfen depo seçiniz")), depolar, L("NR"), L("NAME"), 0);
    if (depo < 0)
        co_return;
    if (!co_await KavDiyalog::aktif().showAlert(Static::getLangData(L("Uyarı")),
            Static::getLangData(
                QStringLiteral("Depo stok sıfırlama işlemi geri alınamaz. Bu işlemi onaylıyor musunuz?")),
            true))
        co_return;

    const KavHttp::Form form { { L("stok_id"), L("-1") }, { L("depo_no"), QString::number(depo) } };
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Malzeme/StokDepoDurum"), form);
    // without the warehouse's stock there is nothing to zero: empty slips would go out
    if (cevap.kod() != 1 || cevap.SonucJSON.typeId() != QMetaType::QVariantList) {
        KavDiyalog::uyar(Static::getLangData(L("Uyarı")), Static::getLangData(QStringLiteral("Bir hata oluştu.")));
        co_return;
    }
    for (const QVariant &v : cevap.SonucJSON.toList()) {
        QVariantMap satir = v.toMap();
        const double stok = Ortak::inputFormatMoney(satir.value(L("OZEL_ALAN1")));
        if (stok == 0)
            continue;
        satir.insert(L("ITEMUNIT_CONVFACT1"), satir.value(L("CONVFACT1")));
        satir.insert(L("ITEMUNIT_CONVFACT2"), satir.value(L("CONVFACT2")));
        co_await sayimDetayEkle(satir, std::fabs(stok), stok > 0 ? 51 : 50);
    }
    const bool eksi = co_await syncStokFisIslemleri(depo, 0, 50, LINE_DETAILS());
    const bool arti = co_await syncStokFisIslemleri(depo, 0, 51, LINE_DETAILS());
    // a slip the service did not take stays stored for the next send
    if (!eksi || !arti) {
        KavDiyalog::uyar(Static::getLangData(L("Uyarı")), Static::getLangData(QStringLiteral("Bir hata oluştu.")));
        co_return;
    }
    KavDiyalog::uyar(Static::getLangData(L("Bilgi")), Static::getLangData(QStringLiteral("İşlem Tamamlandı.")));
}
