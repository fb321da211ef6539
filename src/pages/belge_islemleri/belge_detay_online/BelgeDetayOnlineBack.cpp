/*
 * Fetches ERP documents from the service and turns an ERP order into a local one that takes its
 * place. The requests each build a form, wait for the answer and hand back a part or all of it.
 * The edit checks the customer, converts the lines with bekleyenSatir, swaps them in as the
 * customer's pending lines and opens document entry. After a confirmed entry the old order must be
 * refused before the new one is pushed, and BekletilenSiparisler holds the new one back until
 * then.
 */
#include "BelgeDetayOnlineBack.h"
#include "BekleyenSatirlar.h"

#include "BaseRepository.h"
#include "BekletilenSiparisler.h"
#include "BllLog.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KwDialogs.h"
#include "M_ORDER_LINE.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Sync.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "musteri_liste/MusteriListeBack.h"
#include "onaylama/SiparisOnaylamaBack.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <stdexcept>

namespace {

// Takes numbers and whole-number text, since ERP fields may come as either. Text " 12 " gives 12
// but "12.5" gives nothing, while the number 12.5 is cut to 12. Null and missing values give
// nothing, so each caller chooses its own fallback.
std::optional<qint64> tamsayi(const QVariant &v)
{
    if (KavJson::sayiMi(v))
        return qint64(v.toDouble());
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

// Local time with milliseconds and no zone offset.
QString simdi()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// One bad element rejects the whole list: skipping it would let an incomplete order pass for a
// complete one. An empty list is valid and comes back empty.
QList<QVariantMap> satirListesi(const QVariant &v)
{
    if (v.typeId() != QMetaType::QVariantList)
        throw std::runtime_error("ERP belge satırları okunamadı");
    QList<QVariantMap> l;
    for (const QVariant &s : v.toList()) {
        if (s.typeId() != QMetaType::QVariantMap)
            throw std::runtime_error("ERP belge satırları okunamadı");
        l << s.toMap();
    }
    return l;
}

} // namespace

BelgeDetayOnlineBack::BelgeDetayOnlineBack(QObject *parent)
    : QObject(parent)
{
}

QCoro::Task<QList<QVariantMap>> BelgeDetayOnlineBack::erpStokFisHareketGetir(
    qint64 belgeRef, bool siparis, bool showLoading)
{
    // The same reference goes out under both names, so one form serves both paths.
    const KavHttp::Form form { { L("stok_fis_id"), QString::number(belgeRef) },
        { L("orfiche_ref"), QString::number(belgeRef) } };
    HttpPostSecenekleri sec;
    sec.showLoading = showLoading;
    // the frame owns the client: the call may outlive this object
    // GCC 12 miscompiles a conditional inside a co_await expression: the path is chosen first
    const QString yol = siparis ? L("/Belge/LogoSiparisDetaylari") : L("/Belge/LogoStokFisHareketleri");
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(yol, form, sec);
    co_return satirListesi(s.SonucJSON);
}

QCoro::Task<QVariant> BelgeDetayOnlineBack::erpStokFisGetirID(qint64 stokFisRef)
{
    const KavHttp::Form form { { L("stok_fis_id"), QString::number(stokFisRef) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Belge/LogoStokFisGetirID"), form);
    co_return s.SonucJSON;
}

QCoro::Task<IslemSonucu> BelgeDetayOnlineBack::erpStokFisGetirIDSonucu(qint64 stokFisRef)
{
    const KavHttp::Form form { { L("stok_fis_id"), QString::number(stokFisRef) } };
    KavHttp http;
    co_return co_await http.httpPost(L("/Belge/LogoStokFisGetirID"), form);
}

QCoro::Task<int> BelgeDetayOnlineBack::depoTransferFisiOnayla(qint64 transferRef)
{
    const KavHttp::Form form { { L("stficheRef"), QString::number(transferRef) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Belge/DepoTransferFisiOnayla"), form);
    co_return s.Sonuc ? int(*s.Sonuc) : 99;
}

QList<QVariantMap> BelgeDetayOnlineBack::depoListesi() const
{
    // a page of them would leave the later warehouses' names empty
    return m_depo.getAll({}, std::nullopt, false);
}

// Takes a parsed list as well as JSON text. An unusable entry adds 0 instead of being skipped,
// because the position decides the target column: 10, "x", "5.5" becomes 10, 0, 5.5, and 5.5 stays
// the third discount.
QList<double> BelgeDetayOnlineBack::indirimOranlari(const QVariant &json)
{
    const QVariantList girdiler
        = json.typeId() == QMetaType::QVariantList ? json.toList() : KavJson::metindenListe(json);
    QList<double> oranlar;
    for (const QVariant &g : girdiler) {
        const QVariant oran = g.toMap().value(L("INDIRIM_ORANI"));
        if (KavJson::sayiMi(oran)) {
            oranlar << oran.toDouble();
            continue;
        }
        bool ok = false;
        const double d = oran.toString().trimmed().toDouble(&ok);
        oranlar << (ok ? d : 0.0);
    }
    return oranlar;
}

// Works on its own copy of the ERP line and returns it with the local columns added or
// overwritten. The customer is not set here; siparisGuncelleIslemleri adds CLIENTREF afterwards.
QVariantMap BelgeDetayOnlineBack::bekleyenSatir(QVariantMap s)
{
    // a local key taken from the ERP would replace whatever local line has it
    s.remove(L("PK_ID"));
    // The list wins over the line's own columns. With rates 10 and 5, DISCOUNT1 and DISCOUNT2
    // become 10 and 5, while DISCOUNT3 to DISCOUNT6 keep a number they already hold or become 0.
    // Rates after the sixth are dropped.
    const QList<double> oranlar = indirimOranlari(s.value(L("INDIRIM_SATIRLARI_JSON")));
    for (int k = 1; k <= 6; ++k) {
        const QString ad = QStringLiteral("DISCOUNT%1").arg(k);
        if (k <= oranlar.size())
            s.insert(ad, oranlar.at(k - 1));
        else if (!KavJson::sayiMi(s.value(ad)))
            s.insert(ad, 0.0);
    }
    s.insert(L("TPRICE"), s.value(L("PRICE")));
    // An absent key counts as null too, because value() then returns an invalid QVariant. Other
    // line types keep a null STOCKREF as it came.
    if (tamsayi(s.value(L("LINETYPE"))) == 4 && s.value(L("STOCKREF")).isNull())
        s.insert(L("STOCKREF"), 0);
    // Replaces any order reference from the ERP with the fixed key for pending document lines, so
    // the line no longer points at its old order.
    s.insert(L("ORDFICHEREF"), BekleyenSatirlar::sabitKimlik(BekleyenTur::Belge));
    s.insert(
        L("STOCK_NAME"), s.value(L("IS_DEFINITION")).isNull() ? QString() : s.value(L("IS_DEFINITION")).toString());
    // From here ERP column names are copied to the local ones; the source keys stay in the map
    // beside them.
    s.insert(L("UNITLINE_NAME"), s.value(L("BIRIM_ADI")));
    s.insert(L("STOCK_CODE"), s.value(L("CODE")));
    s.insert(L("STOCK_GROUP_CODE"), s.value(L("ITEM_GRPCODE")));
    s.insert(L("STOCK_SPECODE"), s.value(L("ITEM_SPECODE")));
    for (int k = 2; k <= 5; ++k)
        s.insert(QStringLiteral("STOCK_SPECODE%1").arg(k), s.value(QStringLiteral("ITEM_SPECODE%1").arg(k)));
    s.insert(L("VARIANT_ACIKLAMA"), QString());
    // New on each call, so converting the same ERP line twice gives two different keys.
    s.insert(L("GUID"), Ortak::createGuid());
    // Overwrites the ERP's dates with the moment of conversion; the order's original line dates
    // are not carried over.
    for (const char *ad : { "DATE_", "DUEDATE", "ORGDUEDATE", "RESERVEDATE" })
        s.insert(QString::fromLatin1(ad), simdi());
    s.insert(L("SPEC_FIELD1"), QString());
    s.insert(L("ARA_SATIS_ID"), -1);
    s.insert(L("TRACK_TYPE"), 0);
    for (const char *ad : { "TKK_ID", "TUP_HAREKET_TUR_ID", "TUP_SAYIM_DURUM", "TUP_SAYIM_YAPILAN_ISLEM",
             "TUP_SAYIM_YENI_CARI", "TUP_SAYIM_YENI_DEPO" })
        s.insert(QString::fromLatin1(ad), -1);
    for (const char *ad : { "TUP_BARKOD", "EK_BARKOD", "SON_DURUM_MUSTERI", "TUP_SAHIBI", "SERI_NO_URETICI",
             "TH_KISA_KOD", "TH_FA_ICON", "TH_CSS_CLASS" })
        s.insert(QString::fromLatin1(ad), QString());
    return s;
}

// Runs the edit from the customer check to the final clean-up. Up to the write, each failure or
// refusal returns with the customer's pending lines untouched. satirlar and siparis are taken by
// value because the coroutine needs them long after its first suspension.
QCoro::Task<void> BelgeDetayOnlineBack::siparisGuncelleIslemleri(
    QList<QVariantMap> satirlar, QVariantMap siparis, QWidget *context)
{
    QPointer<QWidget> baglam(context);
    QPointer<BelgeDetayOnlineBack> ben(this);
    KwDialogs d;
    const QVariant cariRefDegeri = siparis.value(L("CLIENTREF"));
    const qint64 cariRef = tamsayi(cariRefDegeri).value_or(-1);
    // A missing CLIENTREF is searched as -1. The customer has to exist locally, since entry gets
    // this card.
    QVariantMap cari = m_cari.getAll({ { L("LOGICALREF"), cariRef } }).value(0);
    if (cari.isEmpty()) {
        co_await d.showAlert(baglam, Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Cari bilgisi lokal veritabanında bulunamadı.")), false);
        co_return;
    }
    {
        // the same checks as the customer menu's road into entry
        MusteriListeBack kontrol;
        const qint64 yon = tamsayi(siparis.value(L("TRCODE"))).value_or(1) == 2 ? 2 : 1;
        const std::optional<QVariantMap> kart = co_await kontrol.belgeGirisKontrol(baglam, cari, 1, yon);
        if (!ben || !kart)
            co_return;
        // The card that came back from the check replaces the local row and is the one handed to
        // entry.
        cari = *kart;
    }

    // Every line is read before anything is written: a line the record refuses stops the
    // edit with the customer's lines as they were.
    QList<QVariantMap> yazilacak;
    // C++ allows no co_await inside a catch block, so the handler just records the failure and the
    // alert follows after it. yazildi below does the same.
    bool okundu = true;
    try {
        for (const QVariantMap &s : std::as_const(satirlar)) {
            // discount lines are the ERP's own; the entry works them out again
            if (tamsayi(s.value(L("LINETYPE"))) == 2)
                continue;
            QVariantMap satir = bekleyenSatir(s);
            satir.insert(L("CLIENTREF"), cariRef);
            yazilacak << M_ORDER_LINE::fromJson(satir).toJson();
        }
    } catch (const std::exception &e) {
        BllLog::logError(L("ERP sipariş satırı okunamadı: ") + QString::fromUtf8(e.what()));
        okundu = false;
    }
    if (!okundu) {
        co_await d.showAlert(baglam, Static::getLangData(L("uyari")),
            Static::getLangData(L("Siparişin satırları okunamadı; hiçbir şey değiştirilmedi.")), false);
        co_return;
    }

    // Asked only when this customer has pending lines, because the write below deletes them.
    if (BekleyenSatirlar::say(BekleyenSahip::belge(cariRef)) > 0) {
        const bool devam = co_await d.silmeSor(
            baglam, Static::getLangData(L("uyari")), Static::getLangData(L("siparis_duzenle_bekleyen_satirlar")));
        if (!ben || !devam)
            co_return;
    }

    FaturaFisIslemleriBack giris;
    bool yazildi = true;
    try {
        // the discarded pending lines go with the order's in one unit: a failed write keeps them
        VeritabaniIslemi islem(veritabani());
        // Clearing comes before the inserts; the other way round it could remove the order's lines
        // just written, and without it old pending lines would mix with them.
        co_await giris.detaylariSil(BekleyenSatirlar::kimlik(BekleyenSahip::belge(cariRef)), cariRef);
        for (const QVariantMap &s : std::as_const(yazilacak))
            m_detay.insertOrUpdate(s, true);
        islem.commit();
    } catch (const std::exception &e) {
        BllLog::logError(L("ERP sipariş satırları yazılamadı: ") + QString::fromUtf8(e.what()));
        yazildi = false;
    }
    if (!yazildi) {
        co_await d.showAlert(baglam, Static::getLangData(L("uyari")),
            Static::getLangData(L("Siparişin satırları düzenlemeye alınamadı; hiçbir şey değiştirilmedi.")), false);
        co_return;
    }

    QVariantMap a;
    a.insert(L("cariKarti"), cari);
    a.insert(L("belgeTipi"), 1);
    a.insert(L("islemYonu"), tamsayi(siparis.value(L("TRCODE"))).value_or(1));
    // Carries the ERP order's own reference into entry, or -1 when the row has none.
    a.insert(L("erpReferansi"), tamsayi(siparis.value(L("LOGICALREF"))).value_or(-1));
    // Suspends until entry closes. From here on the code uses frame locals and no members, so ben
    // is not checked again. A result that is no map reads as empty and goes straight to the
    // clean-up.
    const QVariantMap sonuc = (co_await SayfaKayitlari::ac(baglam, L("FaturaFisIslemleriPage"), a)).toMap();

    if (tamsayi(sonuc.value(L("islem"))) == 1) {
        const auto fisID = tamsayi(sonuc.value(L("PK_ID")));
        QString guid;
        if (fisID && *fisID > 0) {
            try {
                guid = BaseRepository(L("M_ORDER_FICHE"))
                           .getAll({ { L("PK_ID"), *fisID } }, 1)
                           .value(0)
                           .value(L("GUID"))
                           .toString();
            } catch (const std::exception &e) {
                qWarning() << "Düzenlenen siparişin anahtarı okunamadı:" << e.what();
            }
        }
        // Held from now on: a push while the reason is asked or the refusal is on its way
        // would put the new order on the ERP beside the old one.
        QVariantMap ret = siparis;
        // STATUS goes into the held copy; siparis itself is passed to belgeKaydetPratik unchanged.
        ret.insert(L("STATUS"), int(SiparisOnaylamaBack::Reddet));
        BekletilenSiparisler::ekle(guid, ret, QString());
        // Stays set exactly while the refusal is being asked and sent, and is cleared before the
        // outcome is handled.
        BekletilenSiparisler::soruluyor(guid, true);
        SiparisOnaylamaBack onay;
        const bool alindi = co_await onay.belgeKaydetPratik(SiparisOnaylamaBack::Reddet, siparis, baglam, true);
        BekletilenSiparisler::soruluyor(guid, false);
        if (alindi) {
            // The hold has to go before the push, or the new order would still be held back when
            // sunucuyaGonder runs.
            BekletilenSiparisler::cikar(guid);
            Sync sync;
            co_await sync.sunucuyaGonder(baglam, false, true);
        } else if (fisID && *fisID > 0) {
            // Both orders would be live on the ERP: the new one waits among the failed slips,
            // out of the push, and the refusal is asked again before each push.
            BekletilenSiparisler::ekle(guid, onay.sonKarar(), onay.sonAciklama());
            try {
                BaseRepository(L("M_ORDER_FICHE"))
                    .execRawQuery(L("UPDATE M_ORDER_FICHE SET IS_SYNC = 3 WHERE PK_ID = ?"), { *fisID });
            } catch (const std::exception &e) {
                qWarning() << "Düzenlenen sipariş bekletilemedi:" << e.what();
            }
        }
    }
    // Runs whether the edit was confirmed or given up, so leftover lines of this order do not turn
    // up in the customer's next document.
    co_await giris.detaylariSil(BekleyenSatirlar::kimlik(BekleyenSahip::belge(cariRef)), cariRef);
}
