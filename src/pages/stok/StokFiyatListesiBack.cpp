/*
 * Fetches an item's last sale and purchase prices online, sorts them into display tabs and works
 * out the figures and texts of a single row. The fetch reads the user's rights first, then sends
 * the request and at last fills m_sekmeler; it emits degisti both when there are rows and when
 * there is nothing to show. The static helpers hold no state, so the page can call them for a row
 * while it draws.
 */
#include "StokFiyatListesiBack.h"

#include "BllViewStokKarti.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <algorithm>

namespace {

bool bos(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

QString metin(const QVariant &v)
{
    return bos(v) ? QString() : v.toString();
}

// Tries ISO text with milliseconds, then without, then takes the first ten characters as a plain
// date at midnight. Text that fits none of these gives an invalid QDateTime.
QDateTime tarih(const QVariant &v)
{
    QDateTime t = QDateTime::fromString(metin(v), Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(metin(v), Qt::ISODate);
    if (!t.isValid())
        t = QDateTime(QDate::fromString(metin(v).left(10), Qt::ISODate), QTime(0, 0));
    return t;
}

QString sayiMetni(const QVariant &v)
{
    // Up to 15 significant digits without trailing zeros: 2.0 reads "2", and 0.30000000000000004
    // reads "0.3".
    return QString::number(v.toDouble(), 'g', 15);
}

} // namespace

StokFiyatListesiBack::StokFiyatListesiBack(QString urunAdi, qint64 stokId, qint64 cariId, QObject *parent)
    : QObject(parent)
    , m_urunAdi(std::move(urunAdi))
    , m_stokId(stokId)
    , m_cariId(cariId)
{
}

int StokFiyatListesiBack::limit()
{
    const QVariant v = Static::ayarlarJsonSistem().value(L("ALIS_SATIS_FIYAT_LIMIT"));
    bool ok = false;
    const int n = v.toInt(&ok);
    // A missing, null or non-numeric setting gives 20. A stored 0 counts as a real limit and
    // leaves the lists empty.
    return ok && !bos(v) ? n : 20;
}

QCoro::Task<void> StokFiyatListesiBack::satisAlisFiyatlariGetir()
{
    // The object may be destroyed while the request is under way, so after the wait no member may
    // be touched before this pointer is tested.
    QPointer<StokFiyatListesiBack> self(this);
    const QVariantMap hak = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L("MALZEME_YETKI")).toMap();
    const bool satis = hak.value(L("SON_SATIS_FIYATLARI")).toInt() == 1;
    const bool alis = hak.value(L("SON_SATIN_ALMA_FIYATLARI")).toInt() == 1;
    // A user allowed neither list has nothing to see: the ERP's prices are not asked for.
    if (!satis && !alis) {
        Q_EMIT degisti();
        co_return;
    }
    // -1 goes out as the salesperson unless the right restricts the user to their own prices; then
    // SLSMAN_REF of the stored staff record takes its place.
    qint64 satici = -1;
    if (hak.value(L("KENDI_FIYATLARINI_GORSUN")).toInt() == 1) {
        const QVariant r = KavLocalStorage().storagePersonelGetirMapped().value(L("SLSMAN_REF"));
        satici = bos(r) ? -1 : r.toLongLong();
    }
    m_istendi = true;
    // the repository and its client live in this frame: the page may close before the answer
    BllStokFiyat stokFiyat;
    const QVariant cevap = co_await stokFiyat.onlineSatisAlisFiyatlariGetir(m_cariId, m_stokId, satici);
    if (!self)
        co_return;
    // Any answer that is not a map counts as no result: the tabs stay as they were, and the page
    // is still told to redraw.
    if (cevap.typeId() != QMetaType::QVariantMap) {
        Q_EMIT degisti();
        co_return;
    }
    m_cevap = cevap.toMap();
    const int n = limit();
    // Tabs are appended, not replaced, which fits the single call from the page's constructor.
    if (satis)
        m_sekmeler << Sekme { Static::getLangData(QStringLiteral("son_satis_fiyatlari")),
            generateListView(m_cevap.value(L("StokSonSatisFiyatlari")).toList(), n) };
    if (alis)
        m_sekmeler << Sekme { Static::getLangData(QStringLiteral("son_alis_fiyatlari")),
            generateListView(m_cevap.value(L("StokSonAlisFiyatlari")).toList(), n) };
    Q_EMIT degisti();
}

QList<QVariantMap> StokFiyatListesiBack::generateListView(
    const QVariantList &satirlar, int limit, const QDateTime &simdi)
{
    QList<std::pair<QDateTime, QVariantMap>> l;
    for (const QVariant &v : satirlar) {
        const QVariantMap m = v.toMap();
        const QDateTime t = bos(m.value(L("DATE_"))) ? simdi : tarih(m.value(L("DATE_")));
        l << std::pair(t, m);
    }
    // The stable sort keeps rows with the same date in the order of the answer.
    std::stable_sort(l.begin(), l.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<QVariantMap> sonuc;
    for (int i = 0; i < l.size() && i < limit; ++i)
        sonuc << l.at(i).second;
    return sonuc;
}

StokFiyatListesiBack::Degerler StokFiyatListesiBack::hesapla(const QVariantMap &s)
{
    // With PRICE 3300, TRRATE 33, AMOUNT 2, LINENET 5280 and VATINC 0: P = 100, u = 2640, n = 80
    // and d = 20. With VATINC 1 and VAT 20, n becomes 96 and d falls to 4.
    Degerler d;
    bool ok = false;
    const double kur = s.value(L("TRRATE")).toDouble(&ok);
    d.r = ok && kur > 0 ? kur : 1;
    d.P = s.value(L("PRICE")).toDouble() / d.r;
    // A line without a quantity or a price gives no unit price and no discount, rather
    // than a division by zero.
    const double miktar = s.value(L("AMOUNT")).toDouble();
    d.u = miktar != 0 ? s.value(L("LINENET")).toDouble() / miktar : 0;
    d.n = d.u / d.r;
    if (s.value(L("VATINC")).toInt() == 1)
        d.n *= 1 + s.value(L("VAT")).toDouble() / 100;
    d.d = d.P != 0 ? (1 - d.n / d.P) * 100 : 0;
    return d;
}

QStringList StokFiyatListesiBack::satirMetinleri(const QVariantMap &s)
{
    const Degerler d = hesapla(s);
    const QString doviz = metin(s.value(L("DOVIZ")));
    const QString kdv = Static::getLangData(
        s.value(L("VATINC")).toInt() == 1 ? QStringLiteral("kdv_dahil") : QStringLiteral("kdv_haric"));
    QStringList l;
    l << Ortak::formatMoney(d.P) + QStringLiteral(" ") + doviz;
    l << QStringLiteral("    (") + kdv + QLatin1Char(')');
    // The two Ypb texts exist only when r is above 1, so a row has 8 or 10 texts. The page reads
    // them by position, so a change of order here needs the same change there.
    if (d.r > 1)
        l << QStringLiteral("    (") + Ortak::formatMoney(s.value(L("PRICE"))) + QStringLiteral(" Ypb)");
    l << QStringLiteral("(İ) ") + Ortak::formatMoney(d.n) + QStringLiteral(" ") + doviz;
    l << QStringLiteral(" %") + Ortak::formatMoney(d.d);
    l << QStringLiteral("    (") + kdv + QLatin1Char(')');
    if (d.r > 1)
        l << QStringLiteral("    (") + Ortak::formatMoney(d.u) + QStringLiteral(" Ypb)");
    l << sayiMetni(s.value(L("AMOUNT"))) + QStringLiteral(" ") + metin(s.value(L("UNIT_NAME")));
    l << metin(s.value(L("CLIENT_DEF")));
    l << (bos(s.value(L("DATE_"))) ? QString() : Ortak::formatDatetime(tarih(s.value(L("DATE_")))));
    return l;
}

QCoro::Task<void> StokFiyatListesiBack::urunDetayAc()
{
    BllViewStokKarti view;
    const QList<QVariantMap> gruplar = BllViewStokKarti::groupItems(view.getAll({ { L("LOGICALREF"), m_stokId } }));
    if (gruplar.isEmpty())
        co_return;
    QVariantMap arg;
    arg.insert(QStringLiteral("urun"), gruplar.first());
    co_await SayfaKayitlari::ac(m_baglam, QStringLiteral("StokDetayPage"), arg);
}
