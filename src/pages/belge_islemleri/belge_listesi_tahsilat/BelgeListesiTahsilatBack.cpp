/*
 * Reads collection and payment records from the local database and from the ERP's day-end report,
 * and corrects or deletes the stored ones. ERP answers are reshaped into the column names of the
 * local view, so one list row can show both kinds. A correction or deletion first asks the user,
 * then reads the stored record again, and moves the customer's balance and the record inside one
 * transaction. The dialog steps are coroutines that may resume after the page is gone, so they
 * test a guarded pointer before touching members. The two write methods ask nothing themselves and
 * can be called directly.
 */
#include "BelgeListesiTahsilatBack.h"

#include "BllBelgeNumarasi.h"
#include "KavJson.h"
#include "KavSql.h"
#include "KavTarih.h"
#include "KwDialogs.h"
#include "M_CLCARD.h"
#include "Ortak.h"
#include "Static.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <stdexcept>

namespace {

// Goes through double, so a fraction is cut off (2.9 gives 2) and whole numbers are exact up to
// 2^53. A value that KavJson::sayiMi does not accept gives the fallback.
qint64 tamsayi(const QVariant &v, qint64 varsayilan)
{
    return KavJson::sayiMi(v) ? qint64(v.toDouble()) : varsayilan;
}

// Gives the day in the same yyyy-MM-dd form that strftime produces in the query, so comparing the
// texts also compares the dates. A value that is no QDateTime is tried as text through KavTarih.
// When both fail the result is empty text: as a lower bound it excludes no dated row, as an upper
// bound it excludes them all.
QString gun(const QVariant &t)
{
    QDateTime d = t.toDateTime();
    if (!d.isValid()) {
        if (const auto k = KavTarih::oku(t.toString()))
            d = k->zaman;
    }
    return d.date().toString(QStringLiteral("yyyy-MM-dd"));
}

// A missing or null setting takes the fallback. Settings may arrive as text, where only "true" and
// "1" count as on; QVariant's own conversion would also take a text such as "no" for true.
bool ayarAcik(const char *ad, bool varsayilan)
{
    const QVariant v = Static::ayarlarJsonSistem().value(QLatin1String(ad));
    if (!v.isValid() || v.isNull())
        return varsayilan;
    if (v.typeId() == QMetaType::QString)
        return v.toString() == QLatin1String("true") || v.toString() == QLatin1String("1");
    return v.toBool();
}

const QColor kirmizi(0xF4, 0x43, 0x36);

// The rate the save moved the foreign balance with: the record's own, for a foreign currency.
double kayitKuru(const QVariantMap &k)
{
    const QVariantMap ek = KavJson::parse(k.value(QStringLiteral("EK_BILGI_JSON")).toString().toUtf8()).toMap();
    const qint64 doviz = ek.value(QStringLiteral("CURRENCY")).toLongLong();
    // The result is 0 for a record without a currency or in the firm's own one. A missing,
    // negative or non-finite rate ends as 0 too, so the balance update never receives such a
    // number.
    if (doviz == 0 || doviz == firmaYerelDovizTuru())
        return 0;
    const double kur = ek.value(QStringLiteral("CURR_RATE")).toDouble();
    return std::isfinite(kur) && kur > 0 ? kur : 0;
}

// Only the slip moved the balance at the save; its cheque and bill rows did not.
bool bakiyeTasir(const QVariantMap &k)
{
    return k.value(QStringLiteral("PARENT_ID")).isNull() && KavJson::sayiMi(k.value(QStringLiteral("CLCARD_ID")));
}

} // namespace

BelgeListesiTahsilatBack::BelgeListesiTahsilatBack(QObject *parent)
    : QObject(parent)
{
}

// Builds the text after WHERE and appends the bound values to degerler. The placeholders are
// positional, so each added condition must append its value at the same step.
QString BelgeListesiTahsilatBack::yerelKosul(const QVariantMap &filtre, QVariantList &degerler)
{
    const QString aranan = filtre.value(QStringLiteral("ARANAN")).toString();
    // The name is folded the Turkish way, so the text is too: "I" looks for "ı".
    QString k
        = QStringLiteral("(TR_ICERIR(CARI, ?) = 1 OR FICHE_NO LIKE ? OR CARI_KODU LIKE ?)"
                         " AND strftime('%Y-%m-%d',CREATED_DATE) >= ? AND strftime('%Y-%m-%d',CREATED_DATE) <= ?");
    const QString desen = QLatin1Char('%') + aranan + QLatin1Char('%');
    // Five values for the five placeholders above, in their order: the folded text for the name,
    // the pattern for the slip number and for the customer code, then the first and the last day.
    degerler << Ortak::trLowerCase(aranan) << desen << desen << gun(filtre.value(QStringLiteral("TARIH")))
             << gun(filtre.value(QStringLiteral("TARIH2")));
    // -1, or a value that is no number, leaves the condition out, so rows in any send state pass.
    // M_TYPE below works the same way.
    const qint64 sync = tamsayi(filtre.value(QStringLiteral("IS_SYNC")), -1);
    if (sync != -1) {
        k += QStringLiteral(" AND IS_SYNC = ?");
        degerler << sync;
    }
    const qint64 tur = tamsayi(filtre.value(QStringLiteral("M_TYPE")), -1);
    if (tur != -1) {
        k += QStringLiteral(" AND M_TYPE = ?");
        degerler << tur;
    }
    // The sort has to come after the optional conditions, because an AND behind ORDER BY is not
    // valid SQL.
    k += QStringLiteral(" ORDER BY CREATED_DATE DESC");
    return k;
}

QList<QVariantMap> BelgeListesiTahsilatBack::tahsilatlariGetir(const QVariantMap &filtre) const
{
    QVariantList degerler;
    // degerler is filled by this call, so it must run before the query that uses both.
    const QString kosul = yerelKosul(filtre, degerler);
    return Ortak::makeModifiableResults(m_view.getAllWithSpecificQuery(kosul, degerler));
}

// Renames the report's fields to the local view's columns. IS_SYNC is fixed at 1, which keeps the
// row's fields locked by default, and there is no PK_ID, which is why onayliSil refuses such a
// row. DATE_ serves as both the creation and the due date; fields set here to -1 or empty text are
// not taken from the answer.
QVariantMap BelgeListesiTahsilatBack::erpSatiri(const QVariantMap &c)
{
    return { { QStringLiteral("FICHE_NO"), c.value(QStringLiteral("TRANNO")) },
        { QStringLiteral("CLCARD_ID"), c.value(QStringLiteral("CLIENTREF")) },
        { QStringLiteral("ISLEM_TUR_ADI"), c.value(QStringLiteral("ISLEM_ADI")) },
        { QStringLiteral("TOTAL"), c.value(QStringLiteral("AMOUNT")) },
        { QStringLiteral("EXPIRY_DATE"), c.value(QStringLiteral("DATE_")) },
        { QStringLiteral("CREATED_DATE"), c.value(QStringLiteral("DATE_")) },
        { QStringLiteral("M_TYPE"), c.value(QStringLiteral("MODULENR")) }, { QStringLiteral("CP_TYPE"), -1 },
        { QStringLiteral("BANKACC_REF"), -1 }, { QStringLiteral("IS_SYNC"), 1 },
        { QStringLiteral("CARI"), c.value(QStringLiteral("CL_DEFINITION")) },
        { QStringLiteral("CARI_KODU"), QString() }, { QStringLiteral("BANK_ACC"), QString() },
        { QStringLiteral("CEK_SENET_BILGISI_JSON"), QString() }, { QStringLiteral("EK_BILGI_JSON"), QString() },
        { QStringLiteral("DEBIT"), c.value(QStringLiteral("DEBIT")) },
        { QStringLiteral("CREDIT"), c.value(QStringLiteral("CREDIT")) } };
}

// The arguments are taken by value because the coroutine still needs them after its first
// suspension, when the caller's temporaries may be gone.
QCoro::Task<QList<QVariantMap>> BelgeListesiTahsilatBack::onlineTahsilatOdemeGetir(
    QString aranan, QDateTime tarih, qint64 satisElemanID, QList<int> moduleNrList, QDateTime tarih2)
{
    // The module numbers travel as one form field holding a JSON array, so they are collected in a
    // variant list first.
    QVariantList moduller;
    for (int m : moduleNrList)
        moduller << m;
    const KavHttp::Form form { { QStringLiteral("aranan"), aranan }, { QStringLiteral("tarih"), KavTarih::servisMetni(tarih) },
        { QStringLiteral("tarih2"), KavTarih::servisMetni(tarih2) },
        { QStringLiteral("satisElemanID"), QString::number(satisElemanID) },
        { QStringLiteral("moduleNrList"), QString::fromUtf8(KavJson::yaz(moduller)) } };
    // the frame owns the client: the call may outlive this object
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(QStringLiteral("/Raporlar/GunSonu"), form);
    // An answer of another shape is an error and not an empty list, so the caller can tell a
    // failed load from a day without records. One bad row rejects the whole answer, so no partial
    // list is returned.
    if (s.SonucJSON.typeId() != QMetaType::QVariantList)
        throw std::runtime_error("Gün sonu cevabı liste değil");
    QList<QVariantMap> satirlar;
    for (const QVariant &v : s.SonucJSON.toList()) {
        if (v.typeId() != QMetaType::QVariantMap)
            throw std::runtime_error("Gün sonu satırı kayıt değil");
        satirlar << erpSatiri(v.toMap());
    }
    co_return satirlar;
}

bool BelgeListesiTahsilatBack::tahsilatGuncelle(const QVariantMap &duzenlenen) const
{
    // The stored record is read inside the transaction, so the check of IS_SYNC and the old amount
    // belong to the state that is then overwritten. The early return leaves before anything is
    // written.
    VeritabaniIslemi islem(veritabani());
    const QList<QVariantMap> kayitlar
        = m_tahsilat.getAll({ { QStringLiteral("PK_ID"), duzenlenen.value(QStringLiteral("PK_ID")) } });
    if (kayitlar.isEmpty() || tamsayi(kayitlar.first().value(QStringLiteral("IS_SYNC")), 0) == 1)
        return false;
    // The stored record is the base, not the edited copy: the copy comes from the list and carries
    // display columns and possibly old values. Only the three fields set below change.
    QVariantMap kayit = kayitlar.first();
    // The old amount must be read before TOTAL is replaced, since the balance moves by the
    // difference.
    const double eski = kayit.value(QStringLiteral("TOTAL")).toDouble();
    const double yeni = duzenlenen.value(QStringLiteral("TOTAL")).toDouble();
    kayit.insert(QStringLiteral("TOTAL"), yeni);
    kayit.insert(QStringLiteral("FICHE_NO"), duzenlenen.value(QStringLiteral("FICHE_NO")));
    kayit.insert(QStringLiteral("IS_SYNC"), 0);
    m_tahsilat.insertOrUpdate(kayit);
    // The save moved the balance by the old amount; the ERP has not seen it yet.
    const QVariant cari = kayit.value(QStringLiteral("CLCARD_ID"));
    // The balance moves by the difference: a correction from 100 to 130 passes 30, one from 130 to
    // 100 passes -30. An unchanged amount, or a cheque or bill row under a slip, leaves the
    // balance alone. A missing CP_TYPE counts as 1.
    if (bakiyeTasir(kayit) && yeni != eski)
        M_CLCARD::bakiyeGuncelle(tamsayi(cari, 0), int(tamsayi(kayit.value(QStringLiteral("CP_TYPE")), 1)),
            yeni - eski, kayitKuru(kayit));
    // Record and balance are committed together; a commit between the two could leave a new amount
    // with an old balance.
    islem.commit();
    return true;
}

QCoro::Task<BelgeListesiTahsilatBack::Sonuc> BelgeListesiTahsilatBack::onayliGuncelle(
    QWidget *context, QVariantMap duzenlenen)
{
    // The page or this object can be destroyed while the dialog is open; the guarded pointers then
    // turn null instead of dangling.
    QPointer<QWidget> baglam(context);
    QPointer<BelgeListesiTahsilatBack> ben(this);
    KwDialogs d;
    const QString cari = duzenlenen.value(QStringLiteral("CARI")).toString();
    const bool evet = co_await d.showAlert(baglam, Static::getLangData(QStringLiteral("uyari")),
        cari + Static::getLangData(QStringLiteral(" ' ın / nın "))
            + Static::getLangData(QStringLiteral("guncellenecektir_onayliyor_musunuz")),
        true);
    // This must come before the first use of m_tahsilat, which is a member of the possibly
    // destroyed object.
    if (!ben || !evet)
        co_return Sonuc::Vazgecildi;
    // Read again after the answer, because the record may have been deleted or sent while the
    // question was on the screen.
    const QList<QVariantMap> kayitlar
        = m_tahsilat.getAll({ { QStringLiteral("PK_ID"), duzenlenen.value(QStringLiteral("PK_ID")) } });
    if (kayitlar.isEmpty()) {
        KwDialogs::snackBar(Static::getLangData(QStringLiteral("bilgi")),
            Static::getLangData(QStringLiteral("Güncellenecek kayıt bulunamadı")), 4000, kirmizi);
        co_return Sonuc::Yok;
    }
    // tahsilatGuncelle repeats the check inside its transaction and its false ends in the same
    // refusal, so Yazildi is returned only after a commit.
    if (tamsayi(kayitlar.first().value(QStringLiteral("IS_SYNC")), 0) == 1 || !tahsilatGuncelle(duzenlenen)) {
        KwDialogs::snackBar(Static::getLangData(QStringLiteral("bilgi")),
            Static::getLangData(QStringLiteral("Veri sunucuya gönderildiği için güncelleme işlemi yapamazsınız.")),
            4000, kirmizi);
        co_return Sonuc::Gonderilmis;
    }
    co_return Sonuc::Yazildi;
}

// The amounts are read and given back before the row is removed, because they come from that row.
// Deleting an unsent slip of 250 passes -250 to the balance. A sent record is deleted as well, but
// without a balance change. An id that matches no row changes no balance.
void BelgeListesiTahsilatBack::tahsilatSil(qint64 pkId) const
{
    VeritabaniIslemi islem(veritabani());
    const QList<QVariantMap> kayitlar = m_tahsilat.getAll({ { QStringLiteral("PK_ID"), pkId } });
    for (const QVariantMap &k : kayitlar) {
        const QVariant cari = k.value(QStringLiteral("CLCARD_ID"));
        // A sent record's balance is the ERP's now; an unsent one gives its amount back.
        if (tamsayi(k.value(QStringLiteral("IS_SYNC")), 0) != 1 && bakiyeTasir(k))
            M_CLCARD::bakiyeGuncelle(tamsayi(cari, 0), int(tamsayi(k.value(QStringLiteral("CP_TYPE")), 1)),
                -k.value(QStringLiteral("TOTAL")).toDouble(), kayitKuru(k));
    }
    m_tahsilat.delete_({ { QStringLiteral("PK_ID"), pkId } });
    islem.commit();
}

QCoro::Task<bool> BelgeListesiTahsilatBack::onayliSil(QWidget *context, QVariantMap satir)
{
    QPointer<QWidget> baglam(context);
    QPointer<BelgeListesiTahsilatBack> ben(this);
    KwDialogs d;
    const bool evet = co_await d.silmeSor(baglam, Static::getLangData(QStringLiteral("Bilgi")),
        Static::getLangData(QStringLiteral("İlgili tahsilat silinecektir. Onaylıyor musunuz?")));
    if (!ben || !evet)
        co_return false;
    const QVariant id = satir.value(QStringLiteral("PK_ID"));
    if (!KavJson::sayiMi(id))
        co_return false; // an ERP row has nothing stored here
    // A database error ends as false, the same answer as a refusal, so the caller does not reload
    // the list. The commit is the last step of tahsilatSil and is not reached when an earlier one
    // throws.
    try {
        tahsilatSil(tamsayi(id, -1));
    } catch (const std::exception &e) {
        qWarning() << "Tahsilat silinemedi:" << e.what();
        co_return false;
    }
    co_return true;
}

// Kinds 1 and 4 depend on the direction: (1, 1) gives 1 and (1, 2) gives 2, while (4, 1) gives 70
// and (4, 2) gives 72. Kinds 2 and 3 ignore it. An unknown kind, including the -1 used for a
// missing M_TYPE, gives 1.
qint64 BelgeListesiTahsilatBack::trCode(qint64 mType, qint64 cpType)
{
    switch (mType) {
    case 1:
        return cpType == 1 ? 1 : 2;
    case 2:
        return 61;
    case 3:
        return 62;
    case 4:
        return cpType == 1 ? 70 : 72;
    default:
        return 1;
    }
}

QCoro::Task<std::optional<QString>> BelgeListesiTahsilatBack::yeniNumara(QVariantMap satir, bool ilerlet)
{
    const qint64 kod = trCode(
        tamsayi(satir.value(QStringLiteral("M_TYPE")), -1), tamsayi(satir.value(QStringLiteral("CP_TYPE")), -1));
    BllBelgeNumarasi numara;
    const QString yeni = co_await numara.belgeNumarasiGetir(4, kod, -1);
    // Two conditions are needed to advance the series: the caller's wish and the setting, which
    // counts as off when it is absent.
    if (ilerlet && ayarAcik("OTOMATIK_FIS_NO_GETIR_YEREL", false))
        numara.setLocalBelgeNumarasiIT(4, kod);
    if (yeni.isEmpty() || yeni == QLatin1String("~"))
        co_return std::nullopt;
    co_return yeni;
}
