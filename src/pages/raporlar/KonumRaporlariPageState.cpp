/*
 * Keeps the choices of the location report, runs its query and turns the returned rows into
 * display texts. The setters store a choice and leave the fetching to the caller; a run sends the
 * choices as they stand, and only the newest run may replace the rows, after sorting them. Opening
 * a position takes two steps: a marker is stored first, then its coordinates are made into a map
 * address.
 */
#include "KonumRaporlariPageState.h"

#include "BaglantiAcici.h"
#include "DenetimRaporOrtak.h"
#include "KavDeger.h"
#include "KavMetin.h"
#include "KurulumAyarlari.h"
#include "Ortak.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <algorithm>

namespace {

QString yazi(const QVariant &v)
{
    return KavDeger::bos(v) ? QString() : v.toString();
}

// Serves both the sorting and the shown time, so a date that cannot be read is treated alike in
// both: no value instead of a made-up one.
std::optional<QDateTime> islemTarihi(const QVariantMap &satir)
{
    const auto t = KavTarih::oku(yazi(satir.value(QStringLiteral("ISLEM_TARIHI"))));
    if (!t || !t->gecerli())
        return std::nullopt;
    return t->zaman;
}

// The operation kinds by their ID - 1.
const char *const islemTuruAdlari[] = { "Normal Hareket", "Tahsilat", "Ödeme", "Satış Siparişi", "Satış Faturası",
    "Satış İrsaliyesi", "Satınalma Siparişi", "Satınalma Faturası", "Satınalma İrsaliyesi" };

// One day before the opening, to the opening.
constexpr qint64 birGun = 86400;

} // namespace

KonumRaporlariPageState::Argumanlar KonumRaporlariPageState::Argumanlar::haritadan(const QVariantMap &a)
{
    Argumanlar r;
    r.kullanici = KavDeger::tamsayi(a.value(L("kullanici")), -1);
    r.kullanicilar = DenetimRaporOrtak::sayiListesi(a.value(L("kullanicilar")));
    r.tarih1 = DenetimRaporOrtak::tarihArgumani(a, L("tarih1"));
    r.tarih2 = DenetimRaporOrtak::tarihArgumani(a, L("tarih2"));
    return r;
}

KonumRaporlariPageState::KonumRaporlariPageState()
    : KonumRaporlariPageState(Argumanlar {})
{
}

KonumRaporlariPageState::KonumRaporlariPageState(Argumanlar a, const KavTarih &simdi)
    : satisElemanIdList(a.kullanicilar)
    , secilenCari(cariYok())
{
    // Kinds 2 to 9 start selected; kind 1, the normal movement, stays out until the user picks it.
    for (int i = 2; i <= 9; ++i)
        konumTurleri << qint64(i);
    // Built after the loop so that it copies the filled list of kinds.
    filtre = { { L("clientID"), a.kullanici }, { L("satisElemanIdList"), satisElemanIdList },
        { L("konumTurleri"), konumTurleri } };
    if (a.tarih1) {
        tarih1 = KavTarih::from(*a.tarih1);
    } else {
        // The whole value is copied first and then only its time is moved: an opening at 14:00 on
        // the 5th gives 14:00 on the 4th, clock changes aside.
        tarih1 = simdi;
        tarih1.zaman = simdi.zaman.addSecs(-birGun);
    }
    tarih2 = a.tarih2 ? KavTarih::from(*a.tarih2) : simdi;
}

QCoro::Task<bool> KonumRaporlariPageState::konumRaporlariGetir(bool *eski)
{
    // Taken before the wait, so that a run started meanwhile makes this one out of date.
    const quint64 bu = m_sira.basla();
    const std::optional<QVariantList> okunan = DenetimRaporOrtak::kullanicilar();
    QString neden;
    auto rows = co_await raporCalistir(
        back.getKonumRaporlari(aranan, KavDeger::tamsayi(filtre.value(L("clientID")), -1),
            DenetimRaporOrtak::sayilar(satisElemanIdList), KavDeger::tamsayi(secilenCari.value(L("LOGICALREF")), -1),
            DenetimRaporOrtak::sayilar(konumTurleri), tarih1, tarih2),
        &neden);
    const bool guncel = m_sira.guncel(bu);
    // Written before the early return below, because the caller must hear of an overtaken run too.
    if (eski)
        *eski = !guncel;
    if (!guncel)
        co_return false;
    // neden starts empty in each run, so a reason left by an earlier failure does not outlast a
    // good answer.
    hataNedeni = neden;
    if (!rows)
        co_return false;
    sirala(*rows);
    // Without a readable user list the former one is kept, and the rows are still taken.
    if (okunan)
        kullanicilar = *okunan;
    satirlar = std::move(*rows);
    co_return true;
}

void KonumRaporlariPageState::personelSecildi(const QVariantList &l)
{
    satisElemanIdList = l;
    // The query reads the list from satisElemanIdList but clientID from filtre, so all three
    // values have to change together.
    filtre.insert(L("satisElemanIdList"), l);
    filtre.insert(L("clientID"), DenetimRaporOrtak::ilkVeyaYok(l));
}

void KonumRaporlariPageState::konumTurleriSecildi(const QVariantList &l)
{
    konumTurleri = l;
    filtre.insert(L("konumTurleri"), l);
}

void KonumRaporlariPageState::tarihDegisti(bool baslangic, const QVariant &deger)
{
    QDateTime t;
    // A bare date becomes the start of that day in local time. With any type but these two t stays
    // invalid, and the range keeps its former value.
    if (deger.typeId() == QMetaType::QDate)
        t = deger.toDate().startOfDay();
    else if (deger.typeId() == QMetaType::QDateTime)
        t = deger.toDateTime();
    if (t.isValid())
        (baslangic ? tarih1 : tarih2) = KavTarih::from(t);
}

QCoro::Task<bool> KonumRaporlariPageState::cariSec()
{
    const std::optional<QVariantMap> c = co_await cariKart.cariSecModal();
    if (!c)
        co_return false;
    // Only two fields are kept: LOGICALREF for the query and DEFINITION_ for the button's text.
    secilenCari = { { L("LOGICALREF"), c->value(L("LOGICALREF")) }, { L("DEFINITION_"), c->value(L("DEFINITION_")) } };
    co_return true;
}

void KonumRaporlariPageState::callBackMapHazir(const QVariant &enlem, const QVariant &boylam)
{
    // Latitude goes first, as isaretiHaritadaAc reads index 0 and 1 in that order.
    koordinatGonder({ KavDeger::sayi(enlem), KavDeger::sayi(boylam) });
}

void KonumRaporlariPageState::koordinatGonder(const QList<double> &koordinat)
{
    MapObject m;
    m.coords = koordinat;
    m.setCenter = true;
    m.grup = L("1");
    m.draggable = true;
    isaret = m;
}

bool KonumRaporlariPageState::isaretiHaritadaAc() const
{
    if (!isaret || isaret->coords.size() < 2)
        return false;
    const QUrl adres = BaglantiAcici::haritaAdresi(
        KurulumAyarlari::deger(L("HARITA_ADRESI")), isaret->coords.at(0), isaret->coords.at(1));
    // An empty address ends the test before the opener is called.
    return !adres.isEmpty() && BaglantiAcici::aktif().ac(adres);
}

QVariantList KonumRaporlariPageState::islemTurleri()
{
    QVariantList l;
    // The ID is the table index plus one: "Tahsilat" at index 1 gets ID 2. The loop's bound must
    // match the length of the table.
    for (int i = 0; i < 9; ++i)
        l << QVariantMap { { L("ID"), qint64(i + 1) }, { L("NAME"), Static::getLangData(L(islemTuruAdlari[i])) } };
    return l;
}

QVariantMap KonumRaporlariPageState::cariYok()
{
    return { { L("LOGICALREF"), qint64(-1) }, { L("DEFINITION_"), L("Seçilmemiş") } };
}

void KonumRaporlariPageState::sirala(QList<QVariantMap> &satirlar)
{
    // Each date is read once and kept beside its row, so that the comparisons need not parse it
    // again.
    QList<std::pair<std::optional<QDateTime>, QVariantMap>> l;
    l.reserve(satirlar.size());
    for (QVariantMap &s : satirlar)
        l.append({ islemTarihi(s), std::move(s) });
    std::stable_sort(l.begin(), l.end(), [](const auto &a, const auto &b) {
        // A dated row goes before an undated one, and two undated rows count as equal. Rows of 3
        // May, no date and 5 May come out as 5 May, 3 May, no date.
        if (!a.first || !b.first)
            return a.first.has_value() && !b.first.has_value();
        return *a.first > *b.first;
    });
    satirlar.clear();
    for (auto &x : l)
        satirlar << std::move(x.second);
}

// The limit itself is not far: 0.5 km gives 500 and false, 0.6 km gives 600 and true.
bool KonumRaporlariPageState::uzak(const QVariantMap &satir)
{
    // More than 500 metres away; a missing distance counts as 0.
    return KavDeger::sayi(satir.value(L("MESAFE_KM"))) * 1000 > 500;
}

QString KonumRaporlariPageState::baslik(const QVariantMap &satir)
{
    const QVariant cari = satir.value(L("CARI_UNVAN"));
    const QString ad = !cari.isValid() || cari.isNull() ? Static::getLangData(L("Normal Kayıt")) : cari.toString();
    // the kind comes as the service's name: one of the nine kinds is ours to translate
    QString tur = yazi(satir.value(L("ISLEM_KONUM_TURU")));
    // A kind that matches no entry leaves the loop untouched and is shown as it came.
    for (const char *t : islemTuruAdlari)
        if (tur == QString::fromUtf8(t)) {
            tur = Static::getLangData(tur);
            break;
        }
    return ad + L("  |  ") + tur;
}

QString KonumRaporlariPageState::altBaslik(const QVariantMap &satir)
{
    // an entry without a document (a day end) shows no empty brackets
    const QString belge = yazi(satir.value(L("ISLEM_BELGE_NO"))).trimmed();
    const QString kullanici = yazi(satir.value(L("CLIENT_NAME")));
    // Document F12 of user1 reads "(F12) user1"; a number made of spaces counts as none, since it
    // was trimmed.
    return belge.isEmpty() ? kullanici : L("(") + belge + L(") ") + kullanici;
}

QString KonumRaporlariPageState::zaman(const QVariantMap &satir)
{
    const auto t = islemTarihi(satir);
    return t ? Ortak::tarihGoster(t->toLocalTime(), true) : QString();
}
