/*
 * Keeps the local warehouse list, narrows it to what the user may see, sends warehouse transfers
 * and lists their slips. A transfer gathers the pending lines of M_ORDER_LINE into a form, posts
 * it and removes those lines only after the service answers 1. When the caller gives a key,
 * BekleyenGonderim holds the form and the keys of its lines across a lost answer, so that a retry
 * repeats the same slip. The order matters: keep the slip, send it, delete its lines, then let the
 * kept slip go.
 */
#include "BllDepo.h"

#include "BekleyenGonderim.h"
#include "BekleyenSatirlar.h"
#include "KavJson.h"
#include "KavSql.h"
#include "LINE_DETAILS.h"
#include "M_ORDER_FICHE.h"
#include "M_WAREHOUSE.h"
#include "Ortak.h"
#include "Static.h"
#include "TamIndirme.h"
#include "Yetki.h"

#include <QStringList>

namespace {

// A level absent from the stored permissions yields an empty map, so callers see missing values
// and fall back on their own defaults.
QVariantMap ambarYetkisi()
{
    return Yetki()
        .kayitliBelge()
        .value(QStringLiteral("YETKI_ROOT"))
        .toMap()
        .value(QStringLiteral("AMBAR_YETKI"))
        .toMap();
}

} // namespace

QCoro::Task<void> BllDepo::syncDepolar(bool showLoading)
{
    ArtimliIndirme::Modul modul { QStringLiteral("depo"), Static::getLangData(QStringLiteral("depolar")) };
    co_await TamIndirme::listeIndir(m_http, *this, M_WAREHOUSE::tanim(), QStringLiteral("/tanimlamalar/depolar"),
        showLoading, false, std::move(modul));
}

QList<QVariantMap> BllDepo::yetkiliDepolariGetir() const
{
    QVariant yetkili = ambarYetkisi().value(QStringLiteral("YETKILI_DEPOLAR"));
    // Stored as the JSON text of a list; an empty text is no warehouse.
    if (yetkili.typeId() == QMetaType::QString)
        yetkili = yetkili.toString().trimmed().isEmpty() ? QVariant(QVariantList())
                                                         : KavJson::parse(yetkili.toString().toUtf8());
    QVariantList numaralar = yetkili.toList();
    // The user's own warehouse is allowed besides the listed ones. The -1 used when there is none
    // also keeps the IN list from being empty. A stored "[1,3]" with own warehouse 5 gives "NR IN
    // (?,?,?)" with 1, 3, 5.
    const QVariant kendi = m_localStorage.personel().value(QStringLiteral("WAREHOUSE_REF"));
    numaralar << (kendi.isNull() ? QVariant(qint64(-1)) : kendi);

    QStringList yerler;
    QVariantList degerler;
    for (const QVariant &n : std::as_const(numaralar)) {
        yerler << QStringLiteral("?");
        degerler << n.toLongLong();
    }
    return getAllWithSpecificQuery(
        QStringLiteral("NR IN (") + yerler.join(QLatin1Char(',')) + QStringLiteral(")"), degerler);
}

QCoro::Task<bool> BllDepo::depoTransferi(
    qint64 kaynakDepo, qint64 hedefDepo, const LINE_DETAILS &toplamlar, DepoTransferSecenekleri s)
{
    const IslemSonucu cevap = co_await depoTransferiCevabi(kaynakDepo, hedefDepo, toplamlar, std::move(s));
    co_return cevap.basarili();
}

QCoro::Task<IslemSonucu> BllDepo::depoTransferiCevabi(
    qint64 kaynakDepo, qint64 hedefDepo, const LINE_DETAILS &toplamlar, DepoTransferSecenekleri s)
{
    const BaseRepository satirDeposu(QStringLiteral("M_ORDER_LINE"));
    const BekleyenSatirlar::Kosul bekleyen = BekleyenSatirlar::belgeKosulu(s.siparisID, s.satirSahibi);
    const bool anahtarli = !s.bekleyenAnahtari.isEmpty();
    BekleyenGonderim gonderim(s.bekleyenAnahtari);
    KavHttp::Form form;
    QList<qint64> gidenler;
    // A slip still waiting is sent exactly as kept, so the warehouses, totals and texts passed to
    // this call are not used. Its line keys come back as well, and lines added since then are
    // neither sent nor deleted.
    if (anahtarli && gonderim.bekliyor()) {
        form = gonderim.form();
        for (const QVariant &pk : gonderim.ek().value(QStringLiteral("satirlar")).toList())
            gidenler << pk.toLongLong();
    } else {
        form = transferFormu(kaynakDepo, hedefDepo, toplamlar, s, gidenler);
        if (anahtarli) {
            QVariantList pkler;
            for (const qint64 pk : std::as_const(gidenler))
                pkler << pk;
            // Kept before the call goes out: if the answer is lost, the form with its slip number
            // and the keys of its lines are still there for the retry.
            gonderim.baslat(form, { { QStringLiteral("satirlar"), pkler } });
        }
    }

    HttpPostSecenekleri secenek;
    secenek.showLoading = true;
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Belge/DepoTransferi"), form, secenek);
    // On any code but 1 the pending lines stay in the table.
    if (cevap.kod() != 1) {
        // only the service's no (or a page saying it took nothing) settles a kept slip; after a
        // lost answer it goes again as it went
        if (anahtarli && (cevap.reddedildi() || cevap.alinmadi()))
            gonderim.bitir();
        co_return cevap;
    }
    // Without a special-code filter the form took every line the condition matched, so the same
    // condition serves for a single delete.
    if (s.satirOzelKodlari.isEmpty() && !anahtarli) {
        satirDeposu.execRawQuery(QStringLiteral("delete from M_ORDER_LINE where ") + bekleyen.sql, bekleyen.degerler);
    } else {
        // only what was sent
        VeritabaniIslemi islem(veritabani());
        for (const qint64 pk : std::as_const(gidenler))
            BekleyenSatirlar::sil(bekleyen, pk);
        islem.commit();
    }
    // Let go only after the lines are deleted. In the other order, a stop in between would leave
    // sent lines without a kept slip, and the next call would send them again under a new number.
    if (anahtarli)
        gonderim.bitir();
    co_return cevap;
}

// Builds the form of a new slip and appends the keys of the lines it carries to gidenler, which
// the caller uses for the retry and the deletion. It reads the database but writes nothing.
KavHttp::Form BllDepo::transferFormu(qint64 kaynakDepo, qint64 hedefDepo, const LINE_DETAILS &toplamlar,
    const DepoTransferSecenekleri &s, QList<qint64> &gidenler) const
{
    const QVariantMap personel = m_localStorage.personel();
    // Read once, so that the slip date, when none is given, and the three dates set further down
    // hold the same moment.
    const KavTarih simdi = KavTarih::simdi();
    // A transfer needs no customer: without a card or without its LOGICALREF the reference is 0,
    // and a negative one is also sent as 0 below.
    const qint64 cariRef = s.cariKart ? s.cariKart->tamsayi(QStringLiteral("LOGICALREF")).value_or(0) : 0;

    M_ORDER_FICHE baslik;
    baslik.setDeger(QStringLiteral("PK_ID"), qint64(-99));
    baslik.setDeger(QStringLiteral("LOGICALREF"), qint64(0));
    baslik.setDeger(QStringLiteral("TRCODE"), qint64(25));
    // A number left empty is none: the slip goes under a key of its own, which a retry of the
    // kept slip carries again.
    const auto dolu = [](const std::optional<QString> &v) { return v && !v->trimmed().isEmpty(); };
    // A number made only of spaces counts as empty; any other is used as given, without trimming.
    const QString fisNo = dolu(s.fisNo) ? *s.fisNo : Ortak::createGuid();
    QString belgeNo = dolu(s.belgeNo) ? *s.belgeNo : Ortak::createGuid();
    // Two keys made in the same millisecond may meet; the slip number and document number
    // must differ.
    while (!dolu(s.belgeNo) && belgeNo == fisNo)
        belgeNo = Ortak::createGuid();
    baslik.setDeger(QStringLiteral("FICHENO"), fisNo);
    baslik.setDeger(QStringLiteral("DOCODE"), belgeNo);
    baslik.setTarih(QStringLiteral("DATE_"), s.tarih ? KavTarih::from(*s.tarih) : simdi);
    baslik.setDeger(QStringLiteral("GENEXP1"), s.aciklama.value_or(QString()));
    baslik.setDeger(QStringLiteral("GENEXP2"), s.aciklama2.value_or(QString()));
    baslik.setDeger(QStringLiteral("SPECODE"), s.specode);
    baslik.setDeger(QStringLiteral("CLIENTREF"), cariRef > 0 ? cariRef : qint64(0));
    // The slip's status comes from the user's warehouse permissions, with 0 when they do not set
    // it.
    baslik.setDeger(QStringLiteral("STATUS"),
        ambarYetkisi().value(QStringLiteral("DEPO_TRANSFER_GIRIS_AMBAR_DURUMU"), qint64(0)).toLongLong());
    baslik.setDeger(
        QStringLiteral("SALESMANREF"), personel.value(QStringLiteral("CLIENT_SLSMAN_REF"), qint64(0)).toLongLong());
    baslik.setDeger(QStringLiteral("GENEXCTYP"), qint64(0));
    baslik.setDeger(QStringLiteral("ADDDISCOUNTS"), 0.0);
    // The totals are the caller's figures; nothing here adds up the lines, not even when the
    // filter below leaves some out.
    baslik.setDeger(QStringLiteral("TOTALDISCOUNTS"), toplamlar.TOPLAM_ISKONTO);
    baslik.setDeger(QStringLiteral("TOTALDISCOUNTED"), toplamlar.ARA_TOPLAM);
    baslik.setDeger(QStringLiteral("TOTALVAT"), toplamlar.TOPLAM_KDV);
    baslik.setDeger(QStringLiteral("GROSSTOTAL"), toplamlar.TOPLAM);
    baslik.setDeger(QStringLiteral("TOTALADDTAX"), toplamlar.TOPLAM_EK_VERGI);
    baslik.setDeger(QStringLiteral("NETTOTAL"), toplamlar.GENEL_TOPLAM);
    baslik.setDeger(QStringLiteral("TRNET"), toplamlar.GENEL_TOPLAM);
    baslik.setDeger(QStringLiteral("REPORTNET"), 0.0);
    for (const char *alan : { "POFFERBEGDT", "POFFERENDDT", "APPROVEDATE" })
        baslik.setTarih(QLatin1String(alan), simdi);
    baslik.setDeger(QStringLiteral("IS_SYNC"), qint64(1));
    baslik.setDeger(QStringLiteral("M_TYPE"), qint64(99));

    const BaseRepository satirDeposu(QStringLiteral("M_ORDER_LINE"));
    const BekleyenSatirlar::Kosul bekleyen = BekleyenSatirlar::belgeKosulu(s.siparisID, s.satirSahibi);
    QVariantList satirlar;
    for (const QVariantMap &satir : satirDeposu.getAllWithSpecificQuery(bekleyen.sql, bekleyen.degerler, false)) {
        // An empty filter lets all pending lines through; otherwise SPECODE must match one entry
        // exactly. With the filter "A", lines coded A, B and A give two lines and two keys, and
        // the B line stays pending.
        if (!s.satirOzelKodlari.isEmpty()
            && !s.satirOzelKodlari.contains(satir.value(QStringLiteral("SPECODE")).toString()))
            continue;
        // Row and key are collected together, so gidenler names exactly the lines in the form.
        satirlar << satir;
        gidenler << satir.value(QStringLiteral("PK_ID")).toLongLong();
    }
    // The form field holds a list of orders, so the single slip is wrapped as its one element,
    // header and lines side by side.
    const QVariantList siparisler { QVariantMap {
        { QStringLiteral("ORDER_FICHE"), baslik.toJson() }, { QStringLiteral("ORDER_DETAILS"), satirlar } } };

    return { { QStringLiteral("eklenecek_siparisler"), QString::fromUtf8(KavJson::yaz(siparisler)) },
        { QStringLiteral("kaynak_depo"), QString::number(kaynakDepo) },
        { QStringLiteral("hedef_depo"), QString::number(hedefDepo) } };
}

QCoro::Task<QVariant> BllDepo::depoTransferFisleri(QVariantMap filtre)
{
    // Passes on only the payload; a caller that has to tell a failed call from an empty list needs
    // depoTransferFisleriCevabi.
    co_return (co_await depoTransferFisleriCevabi(std::move(filtre))).SonucJSON;
}

QCoro::Task<IslemSonucu> BllDepo::depoTransferFisleriCevabi(QVariantMap filtre)
{
    // The fallback replaces only an absent or null filter value. An empty text is sent as it is,
    // so an empty KAYNAK_DEPO does not become -1.
    const auto metin = [&filtre](const char *anahtar, const QString &yoksa) {
        const QVariant v = filtre.value(QLatin1String(anahtar));
        return v.isNull() ? yoksa : v.toString();
    };
    // Code 25 is the TRCODE that transferFormu writes, which limits the list to transfer slips.
    // With skip fixed at 0, the request is for the first listAmount() slips, and narrowing the
    // filter is the way to reach others.
    const KavHttp::Form form { { QStringLiteral("tarih1"), metin("tarih1", QString()) },
        { QStringLiteral("tarih2"), metin("tarih2", QString()) },
        { QStringLiteral("aranan"), metin("aranan", QString()) },
        { QStringLiteral("slsman_ref"), QStringLiteral("-1") }, { QStringLiteral("belge_turu"), QStringLiteral("0") },
        { QStringLiteral("specode"), QString() }, { QStringLiteral("cari_id"), QStringLiteral("-1") },
        { QStringLiteral("skip"), QStringLiteral("0") }, { QStringLiteral("trCodeArray"), QStringLiteral("[25]") },
        { QStringLiteral("take"), QString::number(listAmount()) },
        { QStringLiteral("kaynakDepo"), metin("KAYNAK_DEPO", QStringLiteral("-1")) },
        { QStringLiteral("hedefDepo"), metin("HEDEF_DEPO", QStringLiteral("-1")) } };
    co_return co_await m_http.httpPost(QStringLiteral("/Belge/LogoStokFisListesi"), form);
}
