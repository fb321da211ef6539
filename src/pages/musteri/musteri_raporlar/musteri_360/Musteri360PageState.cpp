/*
 * Keeps the data behind the customer view apart from its widgets. A fixed list of tab definitions
 * is filtered by rights into sekmeler, seciliSekme points at one of them, and table() posts to
 * that tab's path and turns the reply into rows. Each definition also carries its column specs,
 * which sutunlar() turns into typed cells. Tab 1 replies do double duty, as they also feed
 * sonFaturaSatirlari and ortalamaVade for the totals. raporYetkiKontrol() has to run before
 * table(), because the constructor fills sekmeler without looking at rights.
 */
#include "Musteri360PageState.h"

#include "BllLog.h"
#include "KwKaydedilmemis.h"

#include "Static.h"
#include "Yetki.h"
#include "musteri_raporlar/MusteriRaporOrtak.h"

#include <QDebug>

using R = MusteriRaporOrtak;

namespace {

// Order matters: heading i here belongs to the field at position i of the metinler() list in the
// same definition, so the two lists have to be changed together.
QStringList diller(std::initializer_list<const char *> anahtarlar)
{
    QStringList l;
    for (const char *a : anahtarlar)
        l << Static::getLangData(QString::fromUtf8(a));
    return l;
}

// Field names, not translated. A trailing % marks a date and a trailing ! an amount; sutunlar()
// reads the mark and strips it.
QStringList metinler(std::initializer_list<const char *> l)
{
    QStringList s;
    for (const char *a : l)
        s << QString::fromUtf8(a);
    return s;
}

QVariantMap tanim(int id, const QString &ad, const char *yol, const QStringList &basliklar, const QStringList &hucreler)
{
    return { { QStringLiteral("ID"), id }, { QStringLiteral("NAME"), ad },
        { QStringLiteral("REQUEST_PATH"), QString::fromUtf8(yol) }, { QStringLiteral("TABLE_HEADERS"), basliklar },
        { QStringLiteral("TABLE_CELLS"), hucreler }, { QStringLiteral("GROUP_ITEMS"), QStringList() } };
}

// Whole 24-hour days, cut towards zero by the integer division: 36 hours ahead gives 1, 36 hours
// back gives -1, and 23 hours either way gives 0. The result is negative when son lies before bas.
qint64 gunFarki(const QDateTime &bas, const QDateTime &son)
{
    return bas.secsTo(son) / 86400;
}

} // namespace

Musteri360PageState::Musteri360PageState(qint64 ref)
    : cariRef(ref)
    , sekmeler(sekmeTanimlari())
    , ortalamaVade { { QStringLiteral("TARIH"), QDateTime::currentDateTime() }, { QStringLiteral("FARK"), qint64(0) } }
{
}

// Built afresh on each call. The IDs are more than labels: yetkiAnahtari(), table() and
// satirHedefi() branch on them, so renumbering a tab means changing those too.
QList<QVariantMap> Musteri360PageState::sekmeTanimlari()
{
    return {
        tanim(1, Static::getLangData(QStringLiteral("kapanmayan_faturalar")), "/Belge/KapanmayanFaturalar",
            diller({ "fis_no", "vade_tarihi", "islem_tarihi", "islem_gecen_gun", "vade_gecen_gun", "fatura_tutari",
                "odenen", "kalan" }),
            metinler({ "FICHENO", "DATE_%", "PROCDATE%", "ISLEM_GECEN_GUN", "VADE_GECEN_GUN", "TOPLAM_FATURA_TUTARI!",
                "TOPLAM_ODENEN_TUTAR!", "KALAN_TUTAR!" })),
        tanim(2, Static::getLangData(QStringLiteral("cekler_senetler")), "/Belge/MusteriCekSenetHareketleri360",
            diller({ "portfoy_no", "tur", "vade_tarihi", "tutar", "durum", "banka_adi" }),
            metinler({ "PORTFOYNO", "TIPI", "VADETARIHI", "TUTAR!", "SON_DURUMU", "BANKAADI" })),
        tanim(3, Static::getLangData(QStringLiteral("Çek-Senet (Parçalı)")), "", {}, {}),
        tanim(4, Static::getLangData(QStringLiteral("Bekleyen Siparişler")), "/Belge/BekleyenSiparisler",
            diller({ "fis_no", "urun", "birim_fiyat", "miktar", "sevk_e_miktar", "birim", "tutar", "tarih", "doviz",
                "doviz_kuru" }),
            metinler({ "FICHENO", "IS_DEFINITION", "PRICE!", "AMOUNT!", "SHIPPEDAMOUNT!", "BIRIM_ADI", "LINENET!",
                "DATE_%", "DOVIZ", "TRRATE!" })),
        tanim(5, Static::getLangData(QStringLiteral("Faturalanmamış İrsaliyeler")), "/Belge/FaturalanmamisIrsaliyeler",
            diller({ "fis_no", "tarih", "tutar", "ozel_kod", "aciklama" }),
            metinler({ "FICHENO", "DATE_%", "NETTOTAL!", "SPECODE", "GENEXP1" })),
    };
}

QString Musteri360PageState::yetkiAnahtari(int sekme)
{
    switch (sekme) {
    case 1:
        return QStringLiteral("MUSTERI360_KAPANMAYAN_FATURA_GOREBILSIN");
    case 2:
        return QStringLiteral("MUSTERI360_CEK_SENET_GOREBILSIN");
    case 3:
        return QStringLiteral("MUSTERI360_CEK_SENET_PARCALI_GOREBILSIN");
    case 4:
        return QStringLiteral("MUSTERI360_BEKLEYEN_SIPARIS_GOREBILSIN");
    case 5:
        return QStringLiteral("MUSTERI360_FATURALANMAMIS_IRSALIYE_GOREBILSIN");
    default:
        return QString();
    }
}

// Filters the full definition list, not the current sekmeler, so a repeated call can bring back a
// tab whose right has been granted since.
void Musteri360PageState::raporYetkiKontrol()
{
    // A level absent from the document turns into an empty map through toMap(), so the chain
    // cannot fail; the lookups below then fall back to their default.
    const QVariantMap belge = Yetki()
                                  .kayitliBelge()
                                  .value(QStringLiteral("YETKI_ROOT"))
                                  .toMap()
                                  .value(QStringLiteral("BELGE_YETKI"))
                                  .toMap();
    QList<QVariantMap> izinli;
    for (const QVariantMap &t : sekmeTanimlari()) {
        // A right the stored document does not hold keeps its built-in value, 1.
        const QVariant v = belge.value(yetkiAnahtari(t.value(QStringLiteral("ID")).toInt()), 1);
        // A stored value that cannot be read as a number compares unequal to 1 and hides the tab.
        if (R::tamsayi(v) == 1)
            izinli << t;
    }
    sekmeler = izinli;
    bool var = false;
    for (const QVariantMap &t : std::as_const(sekmeler))
        var = var || t.value(QStringLiteral("ID")).toInt() == seciliSekme;
    // Keeps the selection on a tab that exists: with only tabs 2 and 4 allowed, a selection of 1
    // moves to 2. With no tab left it falls back to 1, which seciliTanim() then does not find, so
    // table() returns without a request.
    if (!var)
        seciliSekme = sekmeler.isEmpty() ? 1 : sekmeler.first().value(QStringLiteral("ID")).toInt();
}

// A failed read is logged and ends like an unknown customer: false, with cari left as it was.
bool Musteri360PageState::cariBilgiGetir()
{
    QList<QVariantMap> l;
    try {
        l = m_cariKart.getAll({ { QStringLiteral("LOGICALREF"), cariRef } });
    } catch (const std::exception &e) {
        qWarning() << "Cari okunamadı:" << e.what();
    }
    if (l.isEmpty())
        return false;
    cari = l.first();
    return true;
}

std::optional<QVariantMap> Musteri360PageState::seciliTanim() const
{
    for (const QVariantMap &t : sekmeler)
        if (t.value(QStringLiteral("ID")).toInt() == seciliSekme)
            return t;
    return std::nullopt;
}

// Each invoice's days until due count in proportion to what is still unpaid. With 100 due in 10
// days and 300 due in 30, r is 400 and w is 1000 + 9000, so FARK is 25 and TARIH lies 25 days
// ahead. Overdue invoices bring negative days and pull the date into the past.
QVariantMap Musteri360PageState::ortalamaVadeHesapla(const QList<QVariantMap> &faturalar, const QDateTime &simdi)
{
    double r = 0, w = 0;
    for (const QVariantMap &f : faturalar) {
        const double kalan = Ortak::inputFormatMoney(f.value(QStringLiteral("KALAN_TUTAR")));
        const QDateTime vade = R::tarih(f.value(QStringLiteral("DATE_")));
        // An invoice without a readable due date counts as due now: its amount still weighs in and
        // draws the average towards today.
        const qint64 d = vade.isValid() ? gunFarki(simdi, vade) : 0;
        r += kalan;
        w += double(d) * kalan;
    }
    // No remaining amount: the sum itself, divided by 1.
    const double a = w / (r == 0 ? 1 : r);
    // Drops the fraction towards zero, so 2.9 becomes 2 and -2.9 becomes -2.
    const qint64 n = qint64(a);
    return { { QStringLiteral("TARIH"), simdi.addDays(n) }, { QStringLiteral("FARK"), n } };
}

QList<QVariantMap> Musteri360PageState::faturaSatirlari(const QList<QVariantMap> &faturalar, const QDateTime &simdi)
{
    // Stands in for a date that is missing or unreadable, which makes the elapsed days come out at
    // more than 360000 instead of a plausible small number.
    const QDateTime eski(QDate(1010, 1, 1), QTime(0, 0));
    const auto gecen = [&](const QVariant &v) {
        const QDateTime t = R::tarih(v);
        return gunFarki(t.isValid() ? t : eski, simdi);
    };
    QList<QVariantMap> l;
    for (const QVariantMap &f : faturalar) {
        // FICHEREF and LOGICALREF have no column in tab 1, yet they are copied because
        // satirHedefi() reads them from the row.
        QVariantMap s;
        // Only what came: a key the service left out must not turn up as an empty value.
        for (const char *a : { "FICHENO", "DATE_", "PROCDATE", "TOPLAM_FATURA_TUTARI", "TOPLAM_ODENEN_TUTAR",
                 "KALAN_TUTAR", "FICHEREF", "LOGICALREF" }) {
            const auto it = f.constFind(QLatin1String(a));
            if (it != f.constEnd())
                s.insert(it.key(), it.value());
        }
        // Elapsed days run from the date to now, the reverse of the average's direction: an
        // invoice due in 5 days shows -5 here.
        s.insert(QStringLiteral("VADE_GECEN_GUN"), gecen(f.value(QStringLiteral("DATE_"))));
        s.insert(QStringLiteral("ISLEM_GECEN_GUN"), gecen(f.value(QStringLiteral("PROCDATE"))));
        l << s;
    }
    return l;
}

// Sums the last accepted tab 1 reply whichever tab is selected, and gives 0 before there is one.
double Musteri360PageState::toplamKalanTutar() const
{
    double t = 0;
    for (const QVariantMap &f : sonFaturaSatirlari)
        t += Ortak::inputFormatMoney(f.value(QStringLiteral("KALAN_TUTAR")));
    return t;
}

QCoro::Task<Musteri360PageState::Cevap> Musteri360PageState::table()
{
    // Keeps this object alive while the request travels, even if its page is closed meanwhile. It
    // requires the object to be owned by a shared_ptr; otherwise shared_from_this() throws.
    auto ben = shared_from_this();
    Cevap c;
    const auto t = seciliTanim();
    if (!t)
        co_return c;
    // Taken before the wait: seciliSekme may have moved on by the time the reply comes, and the
    // rows must be handled as those of the tab that asked.
    const int sekme = t->value(QStringLiteral("ID")).toInt();
    // Two counters, because the list and the totals go stale differently. If tab 1 asks as request
    // 7 and tab 2 then asks as 8, the tab 1 reply has enSon false, yet it still updates the totals
    // as the newest invoice request.
    const int no = ++m_istekNo;
    const int faturaNo = sekme == 1 ? ++m_faturaIstekNo : 0;
    const KavHttp::Form form { { QStringLiteral("cari_id"), QString::number(cariRef) } };
    const IslemSonucu cevap = co_await m_http.httpPost(t->value(QStringLiteral("REQUEST_PATH")).toString(), form);
    // Set ahead of the failure check, so a failed reply also tells whether it is outdated.
    c.enSon = no == m_istekNo;
    // rows under no code are no answer of the service's
    if (cevap.kod() == 99 || cevap.SonucJSON.typeId() != QMetaType::QVariantList) {
        // The service's own reason, or that it could not be reached; the transport's own
        // text ("Connection refused", in the system's language) goes to the log only.
        c.mesaj = kwHataNedeni(cevap);
        BllLog::logError(Static::getLangData(QStringLiteral("musteri_360")) + QStringLiteral(": ")
            + (c.mesaj.isEmpty() ? cevap.SonucJSON.toString() : c.mesaj));
        co_return c;
    }
    for (const QVariant &v : cevap.SonucJSON.toList())
        c.satirlar << v.toMap();
    c.basarili = true;
    // The panel follows the newest unpaid-invoice request, even after a change of tab; an
    // older answer arriving late does not replace it.
    if (sekme == 1 && faturaNo == m_faturaIstekNo) {
        const QDateTime simdi = QDateTime::currentDateTime();
        // Stores the rows as received; the reduced rows with the elapsed days are made afterwards
        // for the list alone.
        sonFaturaSatirlari = c.satirlar;
        ortalamaVade = ortalamaVadeHesapla(c.satirlar, simdi);
        faturalarOkundu = true;
    }
    if (sekme == 1)
        c.satirlar = faturaSatirlari(c.satirlar, QDateTime::currentDateTime());
    co_return c;
}

// "KALAN_TUTAR!" becomes the key KALAN_TUTAR with type money, "DATE_%" becomes DATE_ with type
// dateTime, and an unmarked name is a string. The % is tested first, so it wins if a name carries
// both marks.
KwCells Musteri360PageState::sutunlar(const QVariantMap &tanim) const
{
    const QStringList basliklar = tanim.value(QStringLiteral("TABLE_HEADERS")).toStringList();
    const QStringList hucreler = tanim.value(QStringLiteral("TABLE_CELLS")).toStringList();
    const QStringList gruplar = tanim.value(QStringLiteral("GROUP_ITEMS")).toStringList();
    KwCells c;
    for (int i = 0; i < hucreler.size(); ++i) {
        const QString &h = hucreler.at(i);
        QString anahtar = h;
        anahtar.remove(QLatin1Char('%')).remove(QLatin1Char('!'));
        const EnmCellType tur = h.contains(QLatin1Char('%')) ? EnmCellType::dateTime
            : h.contains(QLatin1Char('!'))                   ? EnmCellType::money
                                                             : EnmCellType::string;
        // value(i) yields an empty heading when there are fewer headings than fields, where at(i)
        // would be out of range.
        auto k = std::make_shared<KwCell>(basliklar.value(i), anahtar, tur);
        // Compared with the marked name, so an entry in GROUP_ITEMS has to carry its % or ! as
        // well.
        k->groupBy = gruplar.contains(h);
        c << k;
    }
    return c;
}

// The first key present decides, whatever its value: a row with FICHEREF 12 and LOGICALREF 5 gives
// (12, 31). A reference that is absent or not numeric becomes 0.
std::optional<std::pair<qint64, qint64>> Musteri360PageState::satirHedefi(int sekme, const QVariantMap &s)
{
    if (sekme == 2 || sekme == 3)
        return std::nullopt;
    const auto oku = [&s](const char *a) { return R::tamsayi(s.value(QLatin1String(a))).value_or(0); };
    if (s.contains(QStringLiteral("FICHEREF")))
        return std::make_pair(oku("FICHEREF"), qint64(31));
    if (s.contains(QStringLiteral("ORDFICHEREF")))
        return std::make_pair(oku("ORDFICHEREF"), qint64(-1));
    return std::make_pair(oku("LOGICALREF"), qint64(1));
}

// Works before cariBilgiGetir() has succeeded too, by passing an empty map.
QString Musteri360PageState::extreUstBilgi() const
{
    return R::extreUstBilgi(cari.value_or(QVariantMap()));
}
