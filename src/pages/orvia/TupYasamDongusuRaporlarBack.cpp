/*
 * Turns a query into an ordered list of form fields, encodes them and posts them to one of two
 * report addresses. form() is static and needs no connection, so the fields can be looked at
 * without sending anything; tupGazRaporlar() does the sending and unpacks the answer.
 */
#include "TupYasamDongusuRaporlarBack.h"

#include "KavMetin.h"
#include "KavTarih.h"

// Customer, owner and target depot each fill two fields, so a change to one must reach both. Ids
// left unset go out as "-1" and are not omitted.
QList<std::pair<QString, QString>> TupYasamDongusuRaporlarBack::form(const Sorgu &s)
{
    const QDateTime t1 = s.tarih1.value_or(QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
    const QDateTime t2 = s.tarih2.value_or(QDateTime::currentDateTime());
    const QString musteri = QString::number(s.musteriID);
    const QString sahip = QString::number(s.tupSahibiID);
    const QString hedef = QString::number(s.hedefDepo);
    return { { L("seri_no"), s.seriNo }, { L("rapor_tur_id"), L("2") }, { L("aranan"), s.aranan },
        { L("tkk_id"), QString::number(s.tkkID) }, { L("hareket_tipi_liste"), QString() },
        { L("tarih1"), KavTarih::servisMetni(t1) }, { L("tarih2"), KavTarih::servisMetni(t2) },
        { L("musteri_id"), musteri }, { L("son_durum_musteri_id"), musteri }, { L("dolum_parti_no"), s.dolumPartiNo },
        { L("dolum_seri_no"), s.dolumSeriNo }, { L("tup_stok_id"), QString::number(s.tupStokID) },
        { L("tup_sahip_id"), sahip }, { L("kaynak_depo_nr"), QString::number(s.kaynakDepo) },
        { L("hedef_depo_nr"), hedef }, { L("durum_id"), L("3") }, { L("tup_sahibi_id"), sahip },
        { L("son_durum_depo_id"), hedef } };
}

QCoro::Task<std::optional<QVariantList>> TupYasamDongusuRaporlarBack::tupGazRaporlar(Sorgu s)
{
    // encoded here so the fields go in the order above
    QByteArray f;
    for (const auto &[k, v] : form(s))
        KavHttp::alanEkle(f, k.toUtf8(), v.toUtf8());
    // Type 0 picks the lifecycle report and any other number the state report; the type itself is
    // not among the form fields.
    const QString yol = L("/TupGazRaporlar/")
        + (s.raporSorguTuru == 0 ? L("TupYasamDongusuRaporlar") : L("TupKimlikKartiDurumRaporlari"));
    HttpPostSecenekleri o;
    o.showLoading = s.showLoading;
    const IslemSonucu c = co_await m_http.httpPostKodlu(yol, f, o);
    // An empty list is still a list and is returned as such, so a caller can tell "no rows" from
    // "no list".
    if (c.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    co_return c.SonucJSON.toList();
}
