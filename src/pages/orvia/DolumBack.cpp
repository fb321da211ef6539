/*
 * Runs the filling batch of cylinders and gas. Scanned lines wait in M_ORDER_LINE with TRCODE 25,
 * marked TUP or GAZ; dolumIslemi() turns them into one request, clears them once the service has
 * accepted it, and then moves the gas from the tank's warehouse to the ramp's. Two things are kept
 * for later: the request itself, so that a batch with a lost answer is repeated unchanged, and gas
 * whose transfer failed, held under the batch number until bekleyenGazTransferi() tries again. The
 * remaining methods exchange ramps, reports and analyses with the service.
 */
#include "DolumBack.h"

#include "BaseRepository.h"
#include "BekleyenGonderim.h"
#include "BekleyenSatirlar.h"
#include "FaturaFisIslemleriTupBack.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavDiyalog.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavTarih.h"
#include "LINE_DETAILS.h"
#include "Ortak.h"
#include "Static.h"

#include <QDebug>
#include <cmath>

using KavDeger::tamsayi;

namespace {

// A conversion factor cut to a whole number toward zero; an empty one is 1.
qint64 carpan(const QVariant &v)
{
    if (KavDeger::bos(v))
        return 1;
    bool ok = false;
    // A decimal comma is read like a point, so "2,75" and "2.75" both give 2. Text that is not a
    // number gives 1, like an empty value.
    const double d = v.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? qint64(std::trunc(d)) : 1;
}

// {"a":..,"b":..} with the keys in the given order; QVariantMap would sort them.
QByteArray sirali(const QList<QPair<const char *, QVariant>> &alanlar)
{
    QByteArray m = "{";
    for (const auto &[ad, deger] : alanlar) {
        // A size above 1 means that a field already follows the opening brace, so a comma is due:
        // a=1 and b=2 become {"a":1,"b":2}.
        if (m.size() > 1)
            m += ',';
        m += KavJson::yaz(QString::fromUtf8(ad)) + ':' + KavJson::yaz(deger);
    }
    return m + '}';
}

// Placeholders for an SQL "in" list: 3 gives "?,?,?", and the values are bound separately. Zero
// gives an empty text, so callers make sure that the list has entries first.
QString yerler(qsizetype n)
{
    QStringList l;
    for (qsizetype i = 0; i < n; ++i)
        l << QStringLiteral("?");
    return l.join(QLatin1Char(','));
}

} // namespace

QString DolumBack::tarihMetni(const QDateTime &t)
{
    return KavTarih::servisMetni(t);
}

QList<QVariantMap> DolumBack::bekleyenSatirlar(const QString &ozelKod)
{
    const BekleyenSahip sahip = BekleyenSahip::tek(BekleyenTur::Dolum);
    // Without a code both kinds of line are returned; a given code is bound as a parameter rather
    // than written into the SQL.
    if (ozelKod.isEmpty())
        return BekleyenSatirlar::satirlar(sahip, L("TRCODE=25 and SPECODE in ('TUP','GAZ')"));
    return BekleyenSatirlar::satirlar(sahip, L("TRCODE=25 and SPECODE=?"), { ozelKod });
}

std::optional<qint64> DolumBack::calisanGaz()
{
    // asked on every scan: one column of one line, not every line of the run
    const BekleyenSatirlar::Kosul k = BekleyenSatirlar::kosul(BekleyenSahip::tek(BekleyenTur::Dolum));
    const auto r = BaseRepository(L("M_ORDER_LINE"))
                       .execRawQuerySelect(L("select STOCKREF from M_ORDER_LINE where ") + k.sql
                               + L(" and TRCODE=25 and SPECODE='GAZ' order by PK_ID limit 1"),
                           k.degerler);
    if (!r || r->isEmpty())
        return std::nullopt;
    // The gas is that of the line with the lowest PK_ID. No GAZ line gives no value, which differs
    // from -1, the mark of a line whose STOCKREF cannot be read.
    return tamsayi(r->first().value(L("STOCKREF")), -1);
}

// Splits the lines by SPECODE: cylinders become a comma list of their TKK_ID, such as "5,9", and
// gases a JSON array with their amounts, units and whole-number factors. Lines with another code
// are left out. Missing numbers go as -1, except the ramp's cylinder count, which goes as 0.
KavHttp::Form DolumBack::dolumFormu(const QVariantMap &rampa, const QList<QVariantMap> &satirlar,
    const QString &partiNo, const QDateTime &baslangic, const QDateTime &bitis)
{
    QStringList tkkler;
    QByteArray gazlar = "[";
    for (const QVariantMap &s : satirlar) {
        const QString kod = s.value(L("SPECODE")).toString();
        if (kod == QLatin1String("TUP")) {
            tkkler << QString::number(tamsayi(s.value(L("TKK_ID")), -1));
        } else if (kod == QLatin1String("GAZ")) {
            if (gazlar.size() > 1)
                gazlar += ',';
            gazlar += sirali({ { "AMOUNT", s.value(L("AMOUNT")) }, { "STOCKREF", s.value(L("STOCKREF")) },
                { "UOMREF", s.value(L("UOMREF")) }, { "UNITLINE_CODE", s.value(L("UNITLINE_CODE")) },
                { "CONVFACT1", carpan(s.value(L("UINFO1"))) }, { "CONVFACT2", carpan(s.value(L("UINFO2"))) } });
        }
    }
    gazlar += ']';
    return { { L("seri_no"), rampa.value(L("SERI_NO")).toString() }, { L("parti_no"), partiNo },
        { L("depo_nr"), QString::number(tamsayi(rampa.value(L("DEPO_NR")), -1)) },
        { L("tkk_list"), tkkler.join(QLatin1Char(',')) },
        { L("rampa_id"), QString::number(tamsayi(rampa.value(L("ID")), -1)) },
        { L("rampada_doldurulacak_tup_sayisi"), QString::number(tamsayi(rampa.value(L("RAMPA_TUP_ADETI")), 0)) },
        { L("dolum_baslangic"), tarihMetni(baslangic) }, { L("dolum_bitis"), tarihMetni(bitis) },
        { L("uretilecek_gazlar"), QString::fromUtf8(gazlar) } };
}

qint64 DolumBack::tankDepoNrAyarla(qint64 rampaDepoNr)
{
    const std::optional<qint64> calisan = calisanGaz();
    if (!calisan)
        return -1;
    const QString gaz = QString::number(*calisan);
    // A tank is a warehouse whose LONGITUDE holds the ramp's warehouse number and whose LATITUTE
    // holds the gas's stock reference: ramp warehouse 12 and gas 340 look for 12 and 340. The
    // first match is used; no gas or no match gives -1.
    const QList<QVariantMap> tanklar = BllDepo().getAllWithSpecificQuery(
        L("LONGITUDE=? and LATITUTE=?"), { QString::number(rampaDepoNr), gaz }, false);
    if (tanklar.isEmpty())
        return -1;
    return tamsayi(tanklar.first().value(L("NR")), -1);
}

qint64 DolumBack::siparisId()
{
    return BekleyenSatirlar::kimlik(BekleyenSahip::tek(BekleyenTur::Dolum));
}

qint64 DolumBack::yeniTransferId(const QString &partiNo, qint64 tank, qint64 rampaDepo)
{
    const BekleyenSahip sahip { BekleyenTur::DolumGazTransferi, partiNo };
    // Both warehouses are stored with the draft, since a later bekleyenGazTransferi() gets just
    // the id and has to find out from where to where the gas should go.
    BekleyenSatirlar::ekYaz(sahip, { { L("kaynak"), tank }, { L("hedef"), rampaDepo } });
    return BekleyenSatirlar::kimlik(sahip);
}

QList<qint64> DolumBack::bekleyenGazTransferleri()
{
    QList<qint64> l;
    for (const BekleyenSahip &s : BekleyenSatirlar::doluTaslaklar(BekleyenTur::DolumGazTransferi))
        l << BekleyenSatirlar::kimlik(s);
    return l;
}

QCoro::Task<bool> DolumBack::bekleyenGazTransferi(qint64 siparisID)
{
    const std::optional<BekleyenSahip> sahip = BekleyenSatirlar::sahibi(siparisID);
    if (!sahip)
        co_return false;
    // the warehouses of the slip that went, else those it was meant for
    const BekleyenGonderim g(L("dolumGazTransferi/") + sahip->taslak);
    const QVariantMap e = BekleyenSatirlar::ek(*sahip);
    const qint64 kaynak = g.bekliyor() ? g.form().value(L("kaynak_depo")).toLongLong() : tamsayi(e.value(L("kaynak")), -1);
    const qint64 hedef = g.bekliyor() ? g.form().value(L("hedef_depo")).toLongLong() : tamsayi(e.value(L("hedef")), -1);
    // A missing warehouse number reads as -1, and no transfer is tried without both ends.
    if (kaynak < 0 || hedef < 0)
        co_return false;
    co_return co_await gazTransferiYap(kaynak, hedef, siparisID);
}

std::optional<QVariantMap> DolumBack::bekleyenPartiRampasi()
{
    // Uses the same key as dolumIslemi(), so it finds the batch stored there and returns the ramp
    // it was sent from; there is no value when no batch awaits its answer.
    const BekleyenGonderim bekleyen(FaturaFisIslemleriTupBack::gonderimAnahtari(L("DLM"), -1));
    if (!bekleyen.bekliyor())
        return std::nullopt;
    return bekleyen.ek().value(L("rampa")).toMap();
}

QCoro::Task<IslemSonucu> DolumBack::dolumIslemi(QVariantMap rampa, QDateTime baslangic, QDateTime bitis)
{
    IslemSonucu sonuc;
    // This result is returned in one case, when the user declines to go on without a tank. The
    // other ways out return the service's own answer.
    sonuc.Sonuc = 2;
    sonuc.SonucMesaji = QString();

    BekleyenGonderim bekleyen(FaturaFisIslemleriTupBack::gonderimAnahtari(L("DLM"), -1));
    // a batch whose answer was lost goes again as it went, from its own ramp
    const bool tekrar = bekleyen.bekliyor();
    if (tekrar)
        rampa = bekleyen.ek().value(L("rampa")).toMap();
    const qint64 rampaDepo = tamsayi(rampa.value(L("DEPO_NR")), -1);
    // The tank is looked up before the batch is sent, while the GAZ lines are still in the run:
    // calisanGaz() reads them, and after the clearing below it would find none.
    const qint64 tank = tankDepoNrAyarla(rampaDepo);
    if (tank == -1) {
        const bool devam = co_await KavDiyalog::aktif().showAlert(dil("Uyarı"),
            dil("Gaz cinsine veya rampaya bağlı tank bulunamadı. Yine de devam etmek istiyor musunuz? (Eğer devam "
                "edersiniz, tanktan gaz stoğu eksilmeyecektir.)"),
            true);
        if (!devam)
            co_return sonuc;
    }

    // What is read is what is sent, and only that is cleared afterwards: a cylinder
    // scanned while the answer is awaited waits for the next batch.
    QVariantList tupler;
    QVariantList gazlar;
    KavHttp::Form form;
    if (tekrar) {
        // A repeat takes the form and the line keys from the stored batch, so lines scanned since
        // then are neither sent nor deleted. The batch number inside the form also stays the same.
        form = bekleyen.form();
        tupler = bekleyen.ek().value(L("tupler")).toList();
        gazlar = bekleyen.ek().value(L("gazlar")).toList();
    } else {
        const QList<QVariantMap> satirlar = bekleyenSatirlar();
        // Just the keys are kept, split into cylinders and the rest, because the two groups are
        // cleared in different ways after the service has accepted the batch.
        for (const QVariantMap &s : satirlar)
            (s.value(L("SPECODE")).toString() == QLatin1String("TUP") ? tupler : gazlar) << s.value(L("PK_ID"));
        form = dolumFormu(rampa, satirlar, Ortak::createGuid(), baslangic, bitis);
        // Stored before the request goes out, so that a lost answer leaves behind exactly what was
        // sent, together with the ramp and the line keys needed to finish the work.
        bekleyen.baslat(form, { { L("rampa"), rampa }, { L("tupler"), tupler }, { L("gazlar"), gazlar } });
    }
    // the call's own client: the screen may close while it waits
    KavHttp http;
    const IslemSonucu cevap = co_await http.httpPost(L("/OrviaDolum/DolumOperasyonu"), form);
    if (cevap.kod() != 1) {
        // A no, or a service that did not take the request, settles the batch; after a lost
        // answer it goes again as it went.
        if (cevap.reddedildi() || cevap.alinmadi())
            bekleyen.bitir();
        co_return cevap;
    }

    const BaseRepository satirDeposu(L("M_ORDER_LINE"));
    // Gas travels only when a tank was found and the batch has gas lines. Without a tank the gas
    // lines are deleted along with the cylinders, which is what the question above told the user.
    const bool transfer = tank != -1 && !gazlar.isEmpty();
    const qint64 transferId = transfer ? yeniTransferId(form.value(L("parti_no")), tank, rampaDepo) : 0;
    {
        // The cylinder lines and the gas lines leave the run in one transaction, so the run is not
        // left half cleared between the two steps.
        VeritabaniIslemi islem(veritabani());
        if (!tupler.isEmpty())
            satirDeposu.execRawQuery(
                L("delete from M_ORDER_LINE where PK_ID in (") + yerler(tupler.size()) + L(")"), tupler);
        if (!gazlar.isEmpty()) {
            if (transfer) {
                // the gas leaves the run before it travels as the batch's transfer
                QList<qint64> pkler;
                for (const QVariant &g : std::as_const(gazlar))
                    pkler << g.toLongLong();
                BekleyenSatirlar::devret(BekleyenSahip::tek(BekleyenTur::Dolum),
                    { BekleyenTur::DolumGazTransferi, form.value(L("parti_no")) }, pkler);
            } else {
                satirDeposu.execRawQuery(
                    L("delete from M_ORDER_LINE where PK_ID in (") + yerler(gazlar.size()) + L(")"), gazlar);
            }
        }
        islem.commit();
    }
    // Comes after the commit on purpose: if the program stopped between the two the other way
    // round, lines already sent would still be in the run with nothing to mark them, and would go
    // out again in a new batch.
    bekleyen.bitir();

    if (transfer) {
        // The batch stands whatever the transfer does; a failed one keeps the gas for another try.
        for (;;) {
            // Each round uses the same transferId, so it moves the lines handed over above. When
            // the user stops trying, they stay under that draft and bekleyenGazTransferleri()
            // lists them.
            const bool gitti = co_await gazTransferiYap(tank, rampaDepo, transferId);
            if (gitti)
                break;
            const bool tekrar = co_await KavDiyalog::aktif().showAlert(dil("Uyarı"),
                dil("Dolum kaydedildi fakat gaz transferi yapılamadı; tanktaki gaz stoğu düşülmedi. Transfer tekrar "
                    "denensin mi?"),
                true);
            if (!tekrar) {
                qWarning() << "Dolum gaz transferi bekliyor:" << transferId;
                break;
            }
        }
    }
    // The batch's answer is returned even if the transfer failed, so the caller sees the filling
    // itself as accepted.
    co_return cevap;
}

QCoro::Task<bool> DolumBack::gazTransferi(qint64 kaynakDepoNr, qint64 hedefDepoNr, qint64 siparisID)
{
    co_return co_await gazTransferiYap(kaynakDepoNr, hedefDepoNr, siparisID);
}

QCoro::Task<bool> DolumBack::gazTransferiYap(qint64 kaynakDepoNr, qint64 hedefDepoNr, qint64 siparisID)
{
    DepoTransferSecenekleri s;
    s.siparisID = siparisID;
    s.satirOzelKodlari = { L("GAZ") };
    // a try after a lost answer is the same slip again
    const std::optional<BekleyenSahip> sahip = BekleyenSatirlar::sahibi(siparisID);
    // The key must be built just as in bekleyenGazTransferi(), which looks up the unanswered slip
    // by it. It uses the draft name, here the batch number; the id stands in when no owner is
    // found.
    s.bekleyenAnahtari = L("dolumGazTransferi/") + (sahip ? sahip->taslak : QString::number(siparisID));
    BllDepo depo;
    co_return co_await depo.depoTransferi(kaynakDepoNr, hedefDepoNr, LINE_DETAILS(), s);
}

QCoro::Task<std::optional<QList<QVariantMap>>> DolumBack::getDolumRampalari(QString aranan)
{
    const KavHttp::Form form { { L("aranan"), aranan }, { L("depo_id"), L("-1") } };
    KavHttp http;
    const IslemSonucu c = co_await http.httpPost(L("/OrviaDolum/DolumRampaListele"), form);
    // No value means that the call failed or the answer was not a list; an empty list means that
    // there are no ramps to show. Callers can tell the two apart, and entries that are not maps
    // are skipped.
    if (c.kod() != 1 || c.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    QList<QVariantMap> l;
    for (const QVariant &v : c.SonucJSON.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            l << v.toMap();
    co_return l;
}

QCoro::Task<qint64> DolumBack::rampaEkleGuncelle(QVariantMap rampa)
{
    const KavHttp::Form form { { L("dolum_rampa_json"), QString::fromUtf8(KavJson::yaz(rampa)) } };
    KavHttp http;
    const IslemSonucu c = co_await http.httpPost(L("/OrviaDolum/DolumRampaEkleGuncelle"), form);
    co_return c.kod();
}

QCoro::Task<void> DolumBack::rampaSil(qint64 rampaId)
{
    const KavHttp::Form form { { L("rampa_id"), QString::number(rampaId) } };
    KavHttp http;
    co_await http.httpPost(L("/OrviaDolum/DolumRampaSil"), form);
}

QCoro::Task<std::optional<QList<QVariantMap>>> DolumBack::getDolumRaporlari(
    QString aranan, QDateTime tarih1, QDateTime tarih2, QString dolumNumarasi, QList<qint64> dolumIslemIdArray)
{
    // The ids are copied into a QVariantList so that they can be written as a JSON array: 3 and 8
    // go as [3,8], and no ids go as an empty array.
    QVariantList idler;
    for (const qint64 id : dolumIslemIdArray)
        idler << id;
    const KavHttp::Form form { { L("tarih1"), tarihMetni(tarih1) }, { L("tarih2"), tarihMetni(tarih2) },
        { L("aranan"), aranan }, { L("dolumNumarasi"), dolumNumarasi },
        { L("dolumIslemIdArray"), QString::fromUtf8(KavJson::yaz(idler)) } };
    KavHttp http;
    const IslemSonucu c = co_await http.httpPost(L("/TupGazRaporlar/DolumIzlenebilirlik"), form);
    if (c.kod() != 1 || c.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    QList<QVariantMap> l;
    for (const QVariant &v : c.SonucJSON.toList()) {
        // a record without its batch cannot be shown or analysed
        if (v.typeId() != QMetaType::QVariantMap
            || v.toMap().value(L("DOLUM_ISLEM")).typeId() != QMetaType::QVariantMap)
            continue;
        l << v.toMap();
    }
    co_return l;
}

QCoro::Task<IslemSonucu> DolumBack::dolumAnalizDegeriEkleGuncelle(QVariantMap analiz)
{
    HttpPostSecenekleri s;
    s.showLoading = true;
    const KavHttp::Form form { { L("analiz"), QString::fromUtf8(KavJson::yaz(analiz)) } };
    KavHttp http;
    co_return co_await http.httpPost(L("/Gaz/DolumAnalizEkleGuncelle"), form, s);
}

// Reads a comma list of ids and drops parts that are not whole numbers: "12, x,15" gives 12 and
// 15. Order and duplicates are kept, and an empty value gives an empty list. gazListesiMetni()
// writes the list back as "12,15".
QList<qint64> DolumBack::gazListesi(const QVariant &dizi)
{
    QList<qint64> l;
    if (KavDeger::bos(dizi))
        return l;
    for (const QString &p : dizi.toString().trimmed().split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 n = p.trimmed().toLongLong(&ok);
        if (ok)
            l << n;
    }
    return l;
}

QString DolumBack::gazListesiMetni(const QList<qint64> &gazlar)
{
    QStringList l;
    for (const qint64 g : gazlar)
        l << QString::number(g);
    return l.join(QLatin1Char(','));
}

QString DolumBack::analizMetni(const QVariantMap &analiz)
{
    // Values go as text, so a purity of 99.5 is written as "99.5" in quotes, while a missing one
    // stays null and does not become an empty text. sirali() keeps the four keys in the order
    // given here.
    auto deger = [&analiz](const char *k) {
        const QVariant v = analiz.value(L(k));
        return v.isNull() ? QVariant() : QVariant(v.toString());
    };
    return QString::fromUtf8(sirali({ { "guid", deger("guid") }, { "saflik", deger("saflik") },
        { "dolumBasinci", deger("dolumBasinci") }, { "sicaklik", deger("sicaklik") } }));
}
