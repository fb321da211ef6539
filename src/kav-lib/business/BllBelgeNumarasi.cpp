/*
 * Builds the number of a new document in steps: a prefix is found, the stored numbers with that
 * prefix are read, and the newest of them is carried on until a free one turns up. The settings
 * choose whether the prefix and the starting number come from the service and the user's templates
 * or from the local series; a unique id is used when this gives nothing. Asking for a number
 * stores nothing, so the series moves only when setLocalBelgeNumarasiIT is called after the save.
 */
#include "BllBelgeNumarasi.h"

#include "IslemSonucu.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "M_DOC_NUMBER.h"
#include "Ortak.h"
#include "Static.h"
#include "YuklemeGostergesi.h"

#include <QDeadlineTimer>
#include <memory>
#include <qcoro/qcorotimer.h>

namespace {

// A missing or null setting gives the default; a stored false is kept as false.
bool ayar(const char *ad, bool varsayilan)
{
    const QVariant v = Static::ayarlarJsonSistem().value(L(ad));
    return v.isNull() || !v.isValid() ? varsayilan : v.toBool();
}

// The late answer of a call that was given up on lands here and is dropped.
struct Bekleyen
{
    bool bitti = false;
    IslemSonucu sonuc;
};

// The parameters are taken by value so that the coroutine itself keeps the client, the result
// holder and the form alive after the caller has stopped waiting. If the call throws, bitti stays
// false and the caller waits until its time is up.
QCoro::Task<void> numaraIste(std::shared_ptr<KavHttp> http, std::shared_ptr<Bekleyen> b, KavHttp::Form form)
{
    b->sonuc = co_await http->httpPost(QStringLiteral("/Belge/fisNumarasiGetir"), form);
    b->bitti = true;
}

} // namespace

// A count of 3 gives "000"; zero or less gives an empty text.
QString BllBelgeNumarasi::sifirEkle(qint64 adet)
{
    return adet > 0 ? QString(adet, QLatin1Char('0')) : QString();
}

QString BllBelgeNumarasi::onIzlemeOlustur(const QVariantMap &seri, qint64 mType, bool seriDahil)
{
    QString numara;
    try {
        numara = M_DOC_NUMBER::fromJson(seri).numara(mType);
    } catch (...) {
        return QString(); // a row that does not read previews nothing
    }
    // The prefix is cut by its length: with DOC_SERI "AB" and the number "AB0007", the result
    // without the series is "0007".
    return seriDahil ? numara : numara.mid(seri.value(L("DOC_SERI")).toString().size());
}

QList<QVariantMap> BllBelgeNumarasi::getLocalBelgeNumarasi(qint64 mType, qint64 trCode) const
{
    // Rows with OP_TYPE -1 serve every trCode. Only PK_ID sets the order, so a newer -1 row comes
    // before an older row with the exact trCode.
    QList<QVariantMap> l = trCode > 0
        ? getAllWithSpecificQuery(
            QStringLiteral("DOC_TYPE=? and (OP_TYPE=? or OP_TYPE=-1) order by PK_ID desc"), { mType, trCode })
        : getAllWithSpecificQuery(QStringLiteral("DOC_TYPE=? order by PK_ID desc"), { mType });
    if (l.isEmpty())
        l << QVariantMap { { L("DOC_SERI"), QString() } };
    return Ortak::makeModifiableResults(l);
}

QString BllBelgeNumarasi::getLocalNumaraOlustur(qint64 mType, qint64 trCode) const
{
    const QVariantMap ilk = getLocalBelgeNumarasi(mType, trCode).first();
    if (ilk.value(L("DOC_TYPE")).isNull())
        return QString();
    // The number part comes without its prefix and gets it back here; a row that cannot be
    // previewed therefore gives the bare DOC_SERI.
    return ilk.value(L("DOC_SERI")).toString() + onIzlemeOlustur(ilk, mType, false);
}

// Maps a document kind to the key under which the user's templates hold its prefix. accepteInv
// matters only for trCode 7 and 8 of mType 2 and 3: for mType 2 and trCode 7, -1 gives PSF, 1
// gives EFAT and other values give EAF.
QString BllBelgeNumarasi::sablonKodu(qint64 mType, qint64 trCode, qint64 accepteInv)
{
    switch (mType) {
    case 1:
        return trCode == 1 ? L("SSS") : trCode == 2 ? L("SAS") : QString();
    case 2:
        switch (trCode) {
        case 1:
            return L("SAF");
        case 2:
            return L("PSIF");
        case 3:
            return L("TSIF");
        case 6:
            return L("SAIF");
        case 7:
        case 8:
            if (accepteInv == -1)
                return trCode == 7 ? L("PSF") : L("TSF");
            return accepteInv == 1 ? L("EFAT") : L("EAF");
        default:
            return QString();
        }
    case 3:
        switch (trCode) {
        case 1:
            return L("SAI");
        case 2:
            return L("PSII");
        case 3:
            return L("TSII");
        case 6:
            return L("SAII");
        case 7:
        case 8:
            if (accepteInv == 1)
                return L("IRS");
            return trCode == 7 ? L("PSI") : L("TSI");
        // Unlike the other kinds, an unlisted trCode still gets a code here, so a template prefix
        // can be found for it.
        default:
            return L("TSI");
        }
    case 4:
        switch (trCode) {
        case 1:
            return L("NT");
        case 2:
            return L("NO");
        case 61:
            return L("CT");
        case 62:
            return L("ST");
        case 70:
            return L("KKF");
        case 72:
            return L("FKKF");
        default:
            return QString();
        }
    case -99:
        switch (trCode) {
        case 11:
            return L("FF");
        case 12:
            return L("SF");
        case 13:
            return L("UGF");
        case 50:
            return L("SFF");
        case 51:
            return L("SEF");
        default:
            return QString();
        }
    default:
        return QString();
    }
}

// Finds the prefix either in the user's templates or in the newest matching local series. An empty
// answer, also after an exception, makes arttirilmisNumaraGetir give no number.
QString BllBelgeNumarasi::sablonOnEkGetir(qint64 mType, qint64 trCode, qint64 accepteInv, bool sablondan) const
{
    try {
        if (sablondan) {
            const QString kod = sablonKodu(mType, trCode, accepteInv);
            if (kod.isEmpty())
                return QString();
            // The properties can be held as JSON text or as a map already; text is parsed first so
            // that both take the same path below.
            QVariant ozellik = m_localStorage.storagePersonelGetirMapped().value(L("OZELLIK_JSON"));
            if (ozellik.typeId() == QMetaType::QString)
                ozellik = KavJson::parse(ozellik.toString().toUtf8());
            const QVariant onEk = ozellik.toMap().value(L("NUMARA_SABLONU_STRING")).toMap().value(kod);
            return onEk.typeId() == QMetaType::QString ? onEk.toString() : QString();
        }
        for (const QVariantMap &s : getLocalBelgeNumarasi(mType, trCode)) {
            if (!s.value(L("DOC_TYPE")).isNull() && s.value(L("DOC_TYPE")).toLongLong() == mType)
                return s.value(L("DOC_SERI")).toString();
        }
        return QString();
    } catch (...) {
        return QString();
    }
}

// Lists the stored numbers that begin with the prefix, oldest first, so that the last entry is the
// newest. Slips of mType 4 are looked up in M_COLLECTION_PAYMENT, the others in M_ORDER_FICHE;
// faturaIrs picks the FICHENO_IRS column there and drops the trCode condition.
QStringList BllBelgeNumarasi::kullanilanNumaralar(
    const QString &onEk, qint64 mType, qint64 trCode, bool faturaIrs) const
{
    const QString desen = onEk + QLatin1Char('%');
    QString sql;
    QVariantList degerler { desen };
    QString kolon;
    if (mType == 4) {
        // Each group of trCodes has its own M_TYPE and so its own run of numbers: 61 gives 2, 62
        // gives 3, 70 and 72 give 4, the rest 1.
        const qint64 tur = trCode == 61 ? 2 : trCode == 62 ? 3 : (trCode == 70 || trCode == 72) ? 4 : 1;
        kolon = L("FICHE_NO");
        sql = QStringLiteral(
            "select FICHE_NO from M_COLLECTION_PAYMENT where FICHE_NO like ? and M_TYPE=? order by PK_ID");
        degerler << tur;
    } else if (faturaIrs) {
        kolon = L("FICHENO_IRS");
        sql = QStringLiteral("select FICHENO_IRS from M_ORDER_FICHE where FICHENO_IRS like ? order by PK_ID");
    } else {
        kolon = L("FICHENO");
        sql = trCode > 0
            ? QStringLiteral("select FICHENO from M_ORDER_FICHE where FICHENO like ? and TRCODE=? order by PK_ID")
            : QStringLiteral("select FICHENO from M_ORDER_FICHE where FICHENO like ? order by PK_ID");
        if (trCode > 0)
            degerler << trCode;
    }
    QStringList l;
    // A query without a result counts as no used numbers, and the caller goes on from its starting
    // number.
    for (const QVariantMap &s : execRawQuerySelect(sql, degerler).value_or(QList<QVariantMap>())) {
        const QString n = s.value(kolon).toString();
        // LIKE ignores the case of ASCII letters; the prefix must match as written
        if (n.contains(onEk))
            l << n;
    }
    return l;
}

QString BllBelgeNumarasi::arttirilmisNumaraGetir(
    const QString &baslangic, qint64 mType, qint64 trCode, qint64 accepteInv, bool sablondan, bool faturaIrs) const
{
    const QString onEk = sablonOnEkGetir(mType, trCode, accepteInv, sablondan);
    if (onEk.isEmpty())
        return QString();
    const QStringList kullanilan = kullanilanNumaralar(onEk, mType, trCode, faturaIrs);
    if (!kullanilan.isEmpty()) {
        // The newest number need not be the highest, so its successor may be taken. If
        // setStringNumber counts up by one and the stored order is A3, A2, then A2 leads to A3,
        // which is used, and on to A4. With n stored numbers, n further steps are enough to leave
        // them all behind, as long as the candidates differ.
        QString aday = Ortak::setStringNumber(kullanilan.last());
        for (qsizetype i = 0; i < kullanilan.size() && kullanilan.contains(aday); ++i)
            aday = Ortak::setStringNumber(aday);
        return aday;
    }
    // The starting number counts only when no stored number has the prefix.
    return baslangic.isEmpty() ? QString() : Ortak::setStringNumber(baslangic);
}

QString BllBelgeNumarasi::guidGetir(qint64 mType, qint64 trCode)
{
    QString g = Ortak::createGuid();
    if (mType == 4 && (trCode == 61 || trCode == 62)) {
        // Keeps the last eight characters in reverse order: an id ending in 12345678 gives
        // 87654321.
        std::reverse(g.begin(), g.end());
        g = g.left(8);
    }
    return g;
}

QCoro::Task<QString> BllBelgeNumarasi::belgeNumarasiGetir(
    qint64 mType, qint64 trCode, qint64 accepteInv, bool faturaIrs)
{
    QString numara;
    const bool katmansiz = ayar("PER_SON_ISLEM_DOGRULUK_KONTROL", false);
    try {
        if (ayar("OTOMATIK_FIS_NO_GETIR", true)) {
            // Raises accepteInv to 1 for mType 3, so that trCodes 7 and 8 use the IRS template; -1
            // is left alone and keeps PSI or TSI.
            if (mType == 3 && Static::ayarlarJsonSistem().value(L("E_IRSALIYE_TURU")).toLongLong() == 1
                && accepteInv != -1)
                accepteInv = 1;
            // The form carries text only, so properties held as a map are written back to JSON.
            QVariant ozellik = m_localStorage.storagePersonelGetirMapped().value(L("OZELLIK_JSON"));
            if (ozellik.typeId() == QMetaType::QVariantMap)
                ozellik = QString::fromUtf8(KavJson::yaz(ozellik));
            const KavHttp::Form form { { L("mType"), QString::number(mType) }, { L("trCode"), QString::number(trCode) },
                { L("accepteInv"), QString::number(accepteInv) },
                { L("kullaniciOzellik"), ozellik.isNull() ? QString() : ozellik.toString() } };
            IslemSonucu sonuc;
            // Preset for the case that no answer comes in time, so that the result is not taken
            // for the success code 1.
            sonuc.Sonuc = 0;
            {
                // The inner block ends this object's lifetime as soon as the waiting is over,
                // before the local tables are searched.
                AcikYukleme yukleme(!katmansiz);
                // the call keeps its own client: an answer after the time-out finds it alive
                auto bekleyen = std::make_shared<Bekleyen>();
                // The task is not awaited, because awaiting it would tie this method to the full
                // length of the call; the loop below polls the shared result instead.
                numaraIste(std::make_shared<KavHttp>(), bekleyen, form);
                const QDeadlineTimer son(servisSuresiMs);
                // Each short sleep hands control back to the event loop, without which the answer
                // could not arrive. At 10 ms a step, the 2000 ms allow about 200 checks.
                while (!bekleyen->bitti && !son.hasExpired())
                    co_await QCoro::sleepFor(std::chrono::milliseconds(10));
                if (bekleyen->bitti)
                    sonuc = bekleyen->sonuc;
            }
            if (sonuc.kod() == 1) {
                const QString bas = sonuc.SonucJSON.isNull() ? QString() : sonuc.SonucJSON.toString();
                numara = arttirilmisNumaraGetir(bas, mType, trCode, accepteInv, true, faturaIrs);
            } else if (ayar("OTOMATIK_FIS_NO_GETIR_YERELDEN_OKUSUN", false)) {
                // With no starting number, this gives a result only if a stored number already has
                // the template's prefix; otherwise the unique id is used.
                numara = arttirilmisNumaraGetir(QString(), mType, trCode, accepteInv, true, faturaIrs);
            }
        } else if (ayar("OTOMATIK_FIS_NO_GETIR_YEREL", false)) {
            // Prefix and starting number both come from the local series here, so they belong
            // together.
            numara = arttirilmisNumaraGetir(
                getLocalNumaraOlustur(mType, trCode), mType, trCode, accepteInv, false, faturaIrs);
        }
    } catch (...) {
        // the number made so far, else the unique id
    }
    if (numara.isEmpty())
        numara = guidGetir(mType, trCode);
    co_return numara;
}

void BllBelgeNumarasi::setLocalBelgeNumarasiIT(qint64 mType, qint64 trCode) const
{
    try {
        for (QVariantMap s : getLocalBelgeNumarasi(mType, trCode)) {
            if (s.value(L("DOC_TYPE")).isNull() || s.value(L("DOC_TYPE")).toLongLong() != mType)
                continue;
            s.insert(L("DOC_NUMBER"), s.value(L("DOC_NUMBER")).toLongLong() + 1);
            insertOrUpdate(s);
            return;
        }
    } catch (...) {
        // the series stays where it was
    }
}
