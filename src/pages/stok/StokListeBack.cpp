/*
 * Searches the stock items locally or online, filters and sorts them, and collects the ones the
 * user picks with their quantities. initState settles the filter, the source and the order, then
 * shows the rows the opener handed over or runs stokAra; a finished search passes through
 * setSiralama, which emits degisti. Picks go through secilenUrunEkle to ekle, which closes at once
 * with a single item or gathers rows in m_secilen until onayla hands them over. Coroutines that
 * use members after a wait test a QPointer first, since the page may have closed.
 */
#include "StokListeBack.h"

#include "ArkadaBirak.h"
#include "KavHttp.h"
#include "KwDialogs.h"
#include "KwTema.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "StokSatiri.h"
#include "Yetki.h"

#include <QPointer>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const QString tumu = QStringLiteral("Tümü");

QString metin(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// An item without units gives an empty map, because value(0) of an empty list is an invalid
// QVariant. Callers test for that or read the defaults.
QVariantMap ilkBirim(const QVariantMap &urun)
{
    return urun.value(QStringLiteral("DETAYLAR")).toList().value(0).toMap();
}

// Only real number types count. The text "12" stays a text, so codes made of digits are ordered by
// character.
bool sayiMi(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Gives "?,?,?" for 3. The count must equal the number of values that refDegerleri adds, as each
// value is bound to one mark.
QString yerTutucular(qsizetype n)
{
    QStringList l;
    for (qsizetype i = 0; i < n; ++i)
        l << QStringLiteral("?");
    return l.join(QLatin1Char(','));
}

QVariantList refDegerleri(const QList<qint64> &refler)
{
    QVariantList l;
    for (qint64 r : refler)
        l << r;
    return l;
}

} // namespace

StokListeArgumanlari StokListeArgumanlari::haritadan(const QVariantMap &a)
{
    StokListeArgumanlari s;
    // True only for a key that is present and not null, so that otherwise the default of the
    // struct's field stays in force.
    auto var = [&a](const char *k) {
        const QVariant v = a.value(QLatin1String(k));
        return v.isValid() && !v.isNull();
    };
    if (var("cokluUrunSecimi"))
        s.cokluUrunSecimi = a.value(QStringLiteral("cokluUrunSecimi")).toBool();
    if (var("onlineArama"))
        s.onlineArama = a.value(QStringLiteral("onlineArama")).toBool();
    if (var("sayfaModu"))
        s.sayfaModu = a.value(QStringLiteral("sayfaModu")).toInt();
    if (var("belgeTipi"))
        s.belgeTipi = a.value(QStringLiteral("belgeTipi")).toInt();
    for (const QVariant &v : a.value(QStringLiteral("bulunanUrunler")).toList())
        s.bulunanUrunler.append(v.toMap());
    s.aramaMetni = a.value(QStringLiteral("aramaMetni")).toString();
    if (var("cariKart"))
        s.cariKart = a.value(QStringLiteral("cariKart")).toMap();
    if (var("baslangicFiltresi"))
        s.baslangicFiltresi = a.value(QStringLiteral("baslangicFiltresi")).toMap();
    for (const QVariant &v : a.value(QStringLiteral("haricUrunRefleri")).toList())
        s.haricUrunRefleri.append(v.toLongLong());
    if (var("tumunuSecGoster"))
        s.tumunuSecGoster = a.value(QStringLiteral("tumunuSecGoster")).toBool();
    return s;
}

StokListeBack::StokListeBack(StokListeArgumanlari argumanlar, QObject *parent)
    : QObject(parent), m_arg(std::move(argumanlar)), m_filtre(baslangicFiltre())
{
    aramaMetni = m_arg.aramaMetni;
    // the page builds its filter drawer before the start-up runs: it shows the opener's filter
    if (m_arg.baslangicFiltresi)
        m_filtre = *m_arg.baslangicFiltresi;
}

QVariantMap StokListeBack::baslangicFiltre()
{
    // These values switch each condition of kosullar off: a quantity and operator of 0, the
    // all-category and empty codes add nothing to the query.
    return {{QStringLiteral("MIKTAR"), 0},          {QStringLiteral("OPERATOR"), 0},
            {QStringLiteral("KATEGORI"), tumu},     {QStringLiteral("YETKI_KOD"), QString()},
            {QStringLiteral("OZEL_KOD"), QString()}, {QStringLiteral("OZEL_KOD2"), QString()},
            {QStringLiteral("OZEL_KOD3"), QString()}, {QStringLiteral("OZEL_KOD4"), QString()},
            {QStringLiteral("OZEL_KOD5"), QString()}};
}

StokListeBack::Kosul StokListeBack::kosullar(const QVariantMap &filtre, const QList<qint64> &haric,
                                             const std::optional<QList<qint64>> &urunIDList)
{
    // Each condition adds its text and its values in the same step, since the marks are matched by
    // position. MIKTAR 5 with an operator entry ">=" and KATEGORI "A" gives " AND KALAN >= ? AND
    // STGRPCODE = ?" with the values 5 and "A". Every piece begins with " AND ", so the text can
    // only follow an existing condition.
    Kosul k;
    const qint64 miktar = filtre.value(QStringLiteral("MIKTAR")).toLongLong();
    const qint64 op = filtre.value(QStringLiteral("OPERATOR")).toLongLong();
    // The stock condition needs both a positive quantity and a chosen operator; with either at 0
    // the remaining stock is not looked at.
    if (miktar > 0 && op != 0) {
        // The sign is taken from the fixed list only, and only one of the known five.
        static const QStringList isaretler{QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<"),
                                           QStringLiteral("<="), QStringLiteral("=")};
        for (const QVariant &v : Static::staticListe().value(QStringLiteral("ESITLIK_TURLERI"))) {
            const QVariantMap e = v.toMap();
            if (e.value(QStringLiteral("ID")).toLongLong() != op)
                continue;
            const QString isaret = e.value(QStringLiteral("OPERATOR")).toString();
            if (isaretler.contains(isaret)) {
                k.metin += QStringLiteral(" AND KALAN ") + isaret + QStringLiteral(" ?");
                k.degerler << miktar;
            }
            break;
        }
    }
    const QString kategori = metin(filtre.value(QStringLiteral("KATEGORI")));
    if (!kategori.isEmpty() && kategori != tumu) {
        k.metin += QStringLiteral(" AND STGRPCODE = ?");
        k.degerler << kategori;
    }
    const QStringList kodlar{QStringLiteral("OZEL_KOD"), QStringLiteral("OZEL_KOD2"), QStringLiteral("OZEL_KOD3"),
                             QStringLiteral("OZEL_KOD4"), QStringLiteral("OZEL_KOD5")};
    const QStringList kolonlar{QStringLiteral("SPECODE"), QStringLiteral("SPECODE2"), QStringLiteral("SPECODE3"),
                               QStringLiteral("SPECODE4"), QStringLiteral("SPECODE5")};
    // The two lists run in parallel: the code at position i filters the column at position i. Only
    // the fixed column names enter the text, while the user's code is bound as a value.
    for (int i = 0; i < kodlar.size(); ++i) {
        const QString kod = metin(filtre.value(kodlar.at(i)));
        if (!kod.isEmpty()) {
            k.metin += QStringLiteral(" AND ") + kolonlar.at(i) + QStringLiteral(" = ?");
            k.degerler << kod;
        }
    }
    const QString yetki = metin(filtre.value(QStringLiteral("YETKI_KOD")));
    if (!yetki.isEmpty()) {
        k.metin += QStringLiteral(" AND CYPHCODE = ?");
        k.degerler << yetki;
    }
    if (!haric.isEmpty()) {
        k.metin += QStringLiteral(" AND LOGICALREF NOT IN (") + yerTutucular(haric.size()) + QLatin1Char(')');
        k.degerler += refDegerleri(haric);
    }
    // No list at all means no restriction, unlike an empty list.
    if (urunIDList) {
        // A category without items finds nothing.
        if (urunIDList->isEmpty())
            k.metin += QStringLiteral(" AND 1 = 0");
        else {
            k.metin += QStringLiteral(" AND LOGICALREF IN (") + yerTutucular(urunIDList->size()) + QLatin1Char(')');
            k.degerler += refDegerleri(*urunIDList);
        }
    }
    return k;
}

QVariantList StokListeBack::siralamaGirdileri()
{
    // The positive IDs are the numbers that sirala switches on and that setSiralama stores on the
    // device, so a number already in use must keep its meaning.
    const QList<QPair<int, QString>> l{{-1, QStringLiteral("varsayilan_siralama")},
                                       {1, QStringLiteral("miktar_artan")},
                                       {2, QStringLiteral("miktar_azalan")},
                                       {3, QStringLiteral("adi_a_z")},
                                       {4, QStringLiteral("adi_z_a")},
                                       {5, QStringLiteral("kod_0_9")},
                                       {6, QStringLiteral("kod_9_0")},
                                       {7, QStringLiteral("grup_kodu_a_z")},
                                       {8, QStringLiteral("ozel_kod_a_z")},
                                       {9, QStringLiteral("ozel_kod_a_z_2")},
                                       {10, QStringLiteral("ozel_kod_a_z_3")},
                                       {11, QStringLiteral("ozel_kod_a_z_4")},
                                       {12, QStringLiteral("ozel_kod_a_z_5")}};
    QVariantList sonuc;
    for (const auto &g : l)
        sonuc << QVariantMap{{QStringLiteral("ID"), g.first}, {QStringLiteral("NAME"), Static::getLangData(g.second)}};
    return sonuc;
}

namespace {

// A sort key read once per row. Texts compare by character code, a missing value read as
// "null"; two numbers by value; a number against a text by its text.
struct SiraAnahtari
{
    bool sayi = false;
    double deger = 0;
    QString metin;

    static SiraAnahtari sayidan(double d) { return {true, d, {}}; }
    static SiraAnahtari degerden(const QVariant &v)
    {
        SiraAnahtari a;
        a.sayi = sayiMi(v);
        if (a.sayi)
            a.deger = v.toDouble();
        a.metin = v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("null");
        return a;
    }
};

int karsilastir(const SiraAnahtari &a, const SiraAnahtari &b)
{
    if (a.sayi && b.sayi)
        return a.deger < b.deger ? -1 : (a.deger > b.deger ? 1 : 0);
    // The comparison goes by character code, so "Z" comes before "a". A number paired with a text
    // also ends up here and is compared in its text form.
    return QString::compare(a.metin, b.metin, Qt::CaseSensitive);
}

// Hands out a reference, so no value is copied while keys are read. A missing column refers to the
// static empty value, which outlives the call.
const QVariant &sutunu(const QVariantMap &m, const QString &kolon)
{
    static const QVariant yok;
    const auto i = m.constFind(kolon);
    return i == m.cend() ? yok : *i;
}

} // namespace

void StokListeBack::sirala(QList<QVariantMap> &urunler, qint64 secim)
{
    // 0 or less means no chosen order: the rows stay as the search delivered them.
    if (secim <= 0)
        return;
    QString kolon;
    // Name and code are read from the item itself; the other columns come from its first unit.
    bool birimde = true;
    bool azalan = false;
    switch (secim) {
    case 1:
    case 2:
        kolon = QStringLiteral("KALAN");
        azalan = secim == 2;
        break;
    case 3:
    case 4:
        kolon = QStringLiteral("NAME");
        birimde = false;
        azalan = secim == 4;
        break;
    case 5:
    case 6:
        kolon = QStringLiteral("CODE");
        birimde = false;
        azalan = secim == 6;
        break;
    case 7:
        kolon = QStringLiteral("STGRPCODE");
        break;
    case 8:
        kolon = QStringLiteral("SPECODE");
        break;
    case 9:
        kolon = QStringLiteral("SPECODE2");
        break;
    case 10:
        kolon = QStringLiteral("SPECODE3");
        break;
    case 11:
        kolon = QStringLiteral("SPECODE4");
        break;
    case 12:
        kolon = QStringLiteral("SPECODE5");
        break;
    default:
        // Numbers above 12 order by LOGICALREF, which is compared as a number further down.
        kolon = QStringLiteral("LOGICALREF");
        break;
    }
    const bool stok = secim == 1 || secim == 2;
    const bool ref = secim > 12;
    std::vector<SiraAnahtari> anahtarlar;
    anahtarlar.reserve(size_t(urunler.size()));
    for (const QVariantMap &u : std::as_const(urunler)) {
        // v is a reference into the map that ilkBirimi returns, so yedek is declared out here and
        // lives until the key has been taken.
        QVariantMap yedek;
        const QVariant &v = sutunu(birimde ? StokSatiri::ilkBirimi(u, yedek) : u, kolon);
        // Missing stock counts as 0 and sorts among the numbers; as an ordinary key it would
        // become the text "null".
        if (stok)
            anahtarlar.push_back(SiraAnahtari::sayidan(v.isValid() && !v.isNull() ? v.toDouble() : 0.0));
        else if (ref)
            anahtarlar.push_back(SiraAnahtari::sayidan(double(v.toLongLong())));
        else
            anahtarlar.push_back(SiraAnahtari::degerden(v));
    }
    // Row numbers are sorted instead of the rows, so the maps are not shuffled around during the
    // sort. Stock values 5, 2 and 9 in ascending order give the numbers 1, 0, 2.
    std::vector<qsizetype> sira(size_t(urunler.size()));
    std::iota(sira.begin(), sira.end(), qsizetype(0));
    std::stable_sort(sira.begin(), sira.end(), [&anahtarlar, azalan](qsizetype a, qsizetype b) {
        const int c = karsilastir(anahtarlar[size_t(a)], anahtarlar[size_t(b)]);
        // Descending tests c > 0 rather than negating the ascending result. Equal keys then give
        // false both ways, as the sort demands, and keep their earlier order.
        return azalan ? c > 0 : c < 0;
    });
    // Each row is moved out once, which leaves its old place empty until the whole list is
    // replaced below.
    QList<QVariantMap> sirali;
    sirali.reserve(urunler.size());
    for (const qsizetype i : sira)
        sirali.append(std::move(urunler[i]));
    urunler = std::move(sirali);
}

QCoro::Task<void> StokListeBack::initState()
{
    QPointer<StokListeBack> self(this);
    // Filter, source and order have to be set before the first search, because stokAra and
    // setSiralama read them.
    m_filtre = m_arg.baslangicFiltresi.value_or(baslangicFiltre());
    // The opener's choice wins; the ONLINE_STOK_ISLEM setting decides only when none was given.
    m_online = m_arg.onlineArama.value_or(Static::ayarlarJson().value(QStringLiteral("ONLINE_STOK_ISLEM")).toBool());
    m_aramaParametreleri = m_localStorage.getAramaParametreleri();
    const QString gorunum = m_localStorage.getLocalStorage(QStringLiteral("stok_liste_gorunum"));
    bool tamSayi = false;
    const int g = gorunum.toInt(&tamSayi);
    // Stored text that is empty or not a whole number leaves the view at its initial value.
    if (!gorunum.isEmpty() && tamSayi)
        m_gorunum = g;
    m_siralama = m_localStorage.getSiralama(QStringLiteral("stok"));

    // Rows handed over by the opener are shown in their own order, without a search and without
    // sirala. They need grouping into items with units first, by the routine that fits their
    // source, and online groups left without a unit are dropped.
    if (secici() && !m_arg.bulunanUrunler.isEmpty()) {
        if (m_online) {
            QVariantList satirlar;
            for (const QVariantMap &s : m_arg.bulunanUrunler)
                satirlar << s;
            m_urunler.clear();
            for (QVariantMap &u : BllViewStokKarti::onlineGroupItems(satirlar))
                if (!u.value(QStringLiteral("DETAYLAR")).toList().isEmpty())
                    m_urunler.append(std::move(u));
        } else {
            m_urunler = BllViewStokKarti::groupItems(m_arg.bulunanUrunler);
        }
        Q_EMIT degisti();
    } else {
        co_await stokAra();
        if (!self)
            co_return;
    }
    co_await urunGrupListesiMetod();
}

QCoro::Task<void> StokListeBack::urunGrupListesiMetod()
{
    // Nothing is waited for here, so the categories are in place and gruplarGeldi has been emitted
    // by the time the call returns.
    m_gruplar = m_view.kategoriler();
    Q_EMIT gruplarGeldi();
    co_return;
}

QCoro::Task<void> StokListeBack::stokAra(std::optional<QList<qint64>> urunIDList)
{
    QPointer<StokListeBack> self(this);
    // Each search takes the next number, and an online answer counts only while its number is
    // still the latest. If search 4 is waiting when search 5 starts, the answer to 4 finds
    // m_aramaNo at 5 and is dropped. Local searches count too, so they also outdate a waiting
    // request.
    const quint64 no = ++m_aramaNo;
    if (!m_online) {
        const Kosul k = kosullar(m_filtre, m_arg.haricUrunRefleri, urunIDList);
        // A null text would bind as NULL and match nothing; empty matches everything.
        const QString metin = aramaMetni.isNull() ? QString(QLatin1String("")) : aramaMetni;
        // The previous answer is freed off the screen's thread.
        arkadaBirak(std::exchange(
            m_urunler, BllViewStokKarti::groupItems(m_view.stokAra(metin, k.metin, k.degerler, m_arg.belgeTipi))));
        setSiralama();
        co_return;
    }
    const QVariantMap cari = m_arg.cariKart.value_or(QVariantMap());
    QString aranan;
    if (!aramaMetni.isEmpty())
        aranan = QStringLiteral(" ") + aramaMetni;
    const QString cariKod = metin(cari.value(QStringLiteral("CODE")));
    const QString cariGrup = metin(cari.value(QStringLiteral("SPECODE")));
    // Of the filter, only the category goes into the online request; the conditions built by
    // kosullar belong to the local query.
    const QString kategori = metin(m_filtre.value(QStringLiteral("KATEGORI")));
    const std::optional<QVariantList> cevap =
        co_await m_view.onlineStokAraSonuc(aranan, cariKod, cariGrup, kategori, -1);
    // A newer search has started meanwhile: its answer is the one to show.
    if (!self || no != m_aramaNo)
        co_return;
    // No answer leaves the previous list on the screen, whereas an answer with no rows goes on and
    // empties it.
    if (!cevap)
        co_return;
    // The exchange leaves m_urunler empty, ready for the new rows appended below.
    arkadaBirak(std::exchange(m_urunler, {}));
    for (QVariantMap &u : BllViewStokKarti::onlineGroupItems(*cevap))
        if (!u.value(QStringLiteral("DETAYLAR")).toList().isEmpty())
            m_urunler.append(std::move(u));
    setSiralama();
}

// With a value it takes a new choice; without one it applies the current choice to rows that have
// just arrived. In both cases it emits degisti, so a search needs no signal of its own.
void StokListeBack::setSiralama(std::optional<qint64> value)
{
    if (value)
        m_siralama = *value;
    if (m_siralama > 0) {
        // Storing rewrites the whole store file; the same choice again changes nothing.
        if (m_localStorage.getSiralama(QStringLiteral("stok")) != m_siralama)
            m_localStorage.setSiralama(QStringLiteral("stok"), m_siralama);
        sirala(m_urunler, m_siralama);
    }
    Q_EMIT degisti();
}

QCoro::Task<void> StokListeBack::siralamaSec()
{
    QPointer<StokListeBack> self(this);
    KwDialogs dialogs;
    const int secim = co_await dialogs.showRadioAlert(m_baglam, Static::getLangData(QStringLiteral("siralama")),
                                                      siralamaGirdileri(), QVariant());
    if (!self)
        co_return;
    if (secim > 0)
        setSiralama(secim);
}

void StokListeBack::gorunumDegistir()
{
    // View 2 changes to 1, and any other value to 2. The number is stored as text, which initState
    // parses again at the next start.
    m_gorunum = m_gorunum == 2 ? 1 : 2;
    m_localStorage.setLocalStorageString(QStringLiteral("stok_liste_gorunum"), QString::number(m_gorunum));
    Q_EMIT degisti();
}

void StokListeBack::aramaParametreleriniKaydet()
{
    m_localStorage.setAramaParametreleri(m_aramaParametreleri);
    Q_EMIT degisti();
}

// Judges the item in m_sonSecilen, so ekle has to set that first. Only CARDTYPE 3 may have a
// negative quantity.
bool StokListeBack::kontrol(double miktar, bool yeni)
{
    const bool izin = m_sonSecilen.value(QStringLiteral("CARDTYPE")).toInt() == 3 || miktar >= 0;
    if (!izin)
        KwDialogs::snackBar(Static::getLangData(QStringLiteral("bilgi")),
                            Static::getLangData(QStringLiteral("kart_tipi_depozito_olmayan")), 1000);
    const bool takipli = m_sonSecilen.value(QStringLiteral("TRACKTYPE")).toInt() > 0
                         || m_sonSecilen.value(QStringLiteral("CANCONFIGURE")).toInt() == 1;
    // For a tracked or configurable item in a belgeTipi above 1 the typed quantity does not count:
    // a new row is accepted with 1, and an existing row is refused any change. Typing 5 for such
    // an item therefore adds a row with 1.
    if (takipli && m_arg.belgeTipi > 1) {
        m_sonSecilen.insert(QStringLiteral("EKLENEN_MIKTAR"), 1.0);
        return yeni;
    }
    return izin;
}

QCoro::Task<void> StokListeBack::secilenUrunEkle(QVariantMap birim, std::optional<double> miktar)
{
    co_await ekle(std::move(birim), miktar);
}

QCoro::Task<void> StokListeBack::ekle(QVariantMap birim, std::optional<double> miktar)
{
    QPointer<StokListeBack> self(this);
    QVariant fiyatObje;
    QVariant iskonto1 = 0.0, iskonto2 = 0.0, iskonto3 = 0.0;
    const QVariant vat = birim.value(QStringLiteral("VAT"));
    // The unit's own VAT is the starting value, with 18 standing in when it has none; a rate from
    // the confirmation window overrides either.
    QVariant kdv = vat.isValid() && !vat.isNull() ? vat : QVariant(18);
    QString aciklama;

    if (Static::ayarlarJson().value(QStringLiteral("SALE_MODAL")).toBool()) {
        QVariantMap arg;
        arg.insert(QStringLiteral("urun"), birim);
        arg.insert(QStringLiteral("cariKart"), m_arg.cariKart ? QVariant(*m_arg.cariKart) : QVariant());
        arg.insert(QStringLiteral("belgeTipi"), m_arg.belgeTipi);
        const QVariant cevap = co_await SayfaKayitlari::modalAc(m_baglam, QStringLiteral("SatisOnayPenceresiPage"), arg);
        if (!self)
            co_return;
        if (!cevap.isValid() || cevap.isNull())
            co_return;
        const QVariantMap c = cevap.toMap();
        const QVariant ekleSecimi = c.value(QStringLiteral("ekle"));
        // Only a true of type bool confirms. A number 1 or the text "true" ends the call like a
        // cancelled window, before any selection has changed.
        if (ekleSecimi.typeId() != QMetaType::Bool || !ekleSecimi.toBool())
            co_return;
        const QVariant m = c.value(QStringLiteral("miktar"));
        // The window's quantity replaces the caller's only when it gives one.
        if (m.isValid() && !m.isNull())
            miktar = m.toDouble();
        fiyatObje = c.value(QStringLiteral("fiyatObje"));
        iskonto1 = c.value(QStringLiteral("iskonto1"), 0.0);
        iskonto2 = c.value(QStringLiteral("iskonto2"), 0.0);
        iskonto3 = c.value(QStringLiteral("iskonto3"), 0.0);
        const QVariant k = c.value(QStringLiteral("kdv"));
        if (k.isValid() && !k.isNull())
            kdv = k;
        aciklama = metin(c.value(QStringLiteral("aciklama")));
    }

    QVariantMap kopya = birim;
    if (!m_arg.cokluUrunSecimi) {
        // A single pick is checked as a multiple one: no negative quantity outside deposit
        // cards, and 0 picks nothing.
        if (miktar) {
            m_sonSecilen = kopya;
            if (*miktar < 0 && kopya.value(QStringLiteral("CARDTYPE")).toInt() != 3) {
                KwDialogs::snackBar(Static::getLangData(QStringLiteral("bilgi")),
                                    Static::getLangData(QStringLiteral("kart_tipi_depozito_olmayan")), 1000);
                co_return;
            }
            if (*miktar == 0)
                co_return;
        }
        // Without a quantity a single pick counts as 1. It leaves through kapat as a map and never
        // enters m_secilen.
        kopya.insert(QStringLiteral("AMOUNT"), miktar.value_or(1.0));
        Q_EMIT kapat(kopya);
        co_return;
    }

    // A row is identified by item and unit together, so the same item picked in two units makes
    // two rows.
    const QString ref = birim.value(QStringLiteral("LOGICALREF")).toString();
    const QString birimRef = birim.value(QStringLiteral("UNITLINEREF")).toString();
    qsizetype mevcut = -1;
    for (qsizetype i = 0; i < m_secilen.size(); ++i) {
        const QVariantMap &s = m_secilen.at(i);
        if (s.value(QStringLiteral("LOGICALREF")).toString() == ref
            && s.value(QStringLiteral("UNITLINEREF")).toString() == birimRef) {
            mevcut = i;
            break;
        }
    }
    // A quantity of 0 removes the row; if the item was not selected, nothing is removed and only
    // the signal goes out.
    if (miktar && *miktar == 0) {
        if (mevcut >= 0)
            m_secilen.removeAt(mevcut);
        m_miktarOnaylandi = false;
        Q_EMIT degisti();
        co_return;
    }
    // kontrol reads this copy and may write EKLENEN_MIKTAR into it, so it must be set before
    // either branch below calls it.
    m_sonSecilen = kopya;
    if (mevcut >= 0) {
        if (kontrol(miktar.value_or(0), false)) {
            QVariantMap &s = m_secilen[mevcut];
            // A given quantity replaces the old one, and a call without one adds 1. A row at 2
            // becomes 7 after a call with 7, and 3 after a call without a quantity.
            s.insert(QStringLiteral("EKLENEN_MIKTAR"),
                     miktar ? *miktar : s.value(QStringLiteral("EKLENEN_MIKTAR")).toDouble() + 1);
        }
    } else if (kontrol(miktar.value_or(0), true)) {
        // Taken from m_sonSecilen rather than from birim, because kontrol may just have put the
        // fixed quantity of 1 there. A positive quantity found in it goes before the caller's.
        QVariantMap yeni = m_sonSecilen;
        const double kendi = yeni.value(QStringLiteral("EKLENEN_MIKTAR")).toDouble();
        yeni.insert(QStringLiteral("EKLENEN_MIKTAR"), kendi > 0 ? kendi : miktar.value_or(1.0));
        yeni.insert(QStringLiteral("EKLENEN_FIYAT_OBJE"), fiyatObje);
        yeni.insert(QStringLiteral("EKLENEN_ISKONTO1"), iskonto1);
        yeni.insert(QStringLiteral("EKLENEN_ISKONTO2"), iskonto2);
        yeni.insert(QStringLiteral("EKLENEN_ISKONTO3"), iskonto3);
        yeni.insert(QStringLiteral("EKLENEN_ACIKLAMA"), aciklama);
        yeni.insert(QStringLiteral("EKLENEN_VAT"), kdv);
        m_secilen.append(yeni);
    }
    m_miktarOnaylandi = false;
    Q_EMIT degisti();
}

QCoro::Task<void> StokListeBack::tumunuSecMetod(bool secili)
{
    QPointer<StokListeBack> self(this);
    m_tumunuSecili = secili;
    // Works on a copy, since a pick may wait for the confirmation window and a search could
    // replace m_urunler in the meantime.
    const QList<QVariantMap> urunler = m_urunler;
    for (const QVariantMap &u : urunler) {
        const QVariantList birimler = u.value(QStringLiteral("DETAYLAR")).toList();
        if (birimler.isEmpty())
            continue;
        if (secili) {
            co_await secilenUrunEkle(birimler.first().toMap());
            if (!self)
                co_return;
        } else {
            const QString kod = u.value(QStringLiteral("CODE")).toString();
            // Selecting adds just the first unit, but clearing goes by item code and so takes out
            // the rows of all its units.
            m_secilen.removeIf([&kod](const QVariantMap &s) { return s.value(QStringLiteral("CODE")).toString() == kod; });
        }
    }
    Q_EMIT degisti();
}

bool StokListeBack::eksiMiktarAlir(const QVariantMap &urun)
{
    const QVariantMap birim = ilkBirim(urun);
    // The card type is read from the first unit if that has the key, otherwise from the item
    // itself. The value 3 is the one kontrol accepts for negative quantities.
    return (birim.contains(QStringLiteral("CARDTYPE")) ? birim : urun).value(QStringLiteral("CARDTYPE")).toInt() == 3;
}

QCoro::Task<void> StokListeBack::miktarGirildi(QVariantMap urun, double miktar, bool onaylandi)
{
    QPointer<StokListeBack> self(this);
    const QVariantMap birim = ilkBirim(urun);
    if (birim.isEmpty())
        co_return;
    if (onaylandi) {
        co_await secilenUrunEkle(birim, miktar);
        // Set only after the pick, because ekle clears the flag when it changes the selection.
        // After a confirmed 5 the flag is true, so an unconfirmed call that follows with the same
        // 5 stops at the test below and does not add the item again.
        if (self)
            m_miktarOnaylandi = true;
        co_return;
    }
    // Without multiple selection an unconfirmed quantity is ignored, since a pick there closes the
    // page.
    if (m_miktarOnaylandi || !m_arg.cokluUrunSecimi)
        co_return;
    co_await secilenUrunEkle(birim, miktar);
}

void StokListeBack::onayla()
{
    // The receiver gets a list from here, even for one row or none, whereas the single pick in
    // ekle sends a map.
    QVariantList l;
    for (const QVariantMap &s : m_secilen)
        l << s;
    Q_EMIT kapat(l);
}

QCoro::Task<bool> StokListeBack::backControl()
{
    // With nothing selected there is nothing to lose, so leaving is allowed without a question.
    if (m_secilen.isEmpty())
        co_return true;
    KwDialogs dialogs;
    co_return co_await dialogs.showAlert(m_baglam, Static::getLangData(QStringLiteral("uyari")),
                                         Static::getLangData(QStringLiteral("geri_donerseniz_lisatedeki_urunler_kaybolacaktir")),
                                         true);
}

std::optional<double> StokListeBack::secilenMiktar(const QString &kod) const
{
    // The first row with the code decides, so an item selected in two units reports the quantity
    // of the earlier row. No value means not selected, which differs from a quantity of 0.
    for (const QVariantMap &s : m_secilen)
        if (s.value(QStringLiteral("CODE")).toString() == kod)
            return s.value(QStringLiteral("EKLENEN_MIKTAR")).toDouble();
    return std::nullopt;
}

ResimOgesi StokListeBack::resimGetir(const QVariant &ref) const
{
    return m_resim.resimGetirWidget(ref, 1, 200);
}

QColor StokListeBack::renkGetir(int n)
{
    // Colours repeat every three rows: 4 gives orange, 5 green, and 6 takes the colour from
    // Static.
    switch (n % 3) {
    case 1:
        return KwTema::turuncu();
    case 2:
        return KwTema::yesil();
    default:
        return Static::renkGetir();
    }
}

QString StokListeBack::dovizSimgeGetir(const QString &dovizTipi)
{
    bool tamSayi = false;
    int tip = dovizTipi.toInt(&tamSayi);
    // Text that is not a whole number, empty text included, is looked up as type 160. A type
    // absent from the list gives an empty symbol.
    if (!tamSayi)
        tip = 160;
    for (const QVariant &v : Static::dovizListesi()) {
        const QVariantMap d = v.toMap();
        if (d.value(QStringLiteral("DovizTipi")).toInt() == tip)
            return metin(d.value(QStringLiteral("DovizSimge")));
    }
    return QString();
}

namespace {

// Builds the description of one swipe button. The buttonID must match a name that stokActionClick
// compares with, as an unknown one does nothing there.
QVariantMap eylem(const QColor &renk, const char *ikon, const char *etiket, const char *id)
{
    return { { QStringLiteral("color"), renk }, { QStringLiteral("icon"), QString::fromLatin1(ikon) },
        { QStringLiteral("label"), Static::getLangData(QString::fromUtf8(etiket)) },
        { QStringLiteral("buttonID"), QString::fromLatin1(id) } };
}

qint64 tamSayi(const QVariant &v, qint64 yoksa)
{
    if (!v.isValid() || v.isNull())
        return yoksa;
    bool ok = false;
    // Reads through text and double, so "12.0" is accepted as 12 and 12.9 is cut to 12. Null or
    // non-numeric input gives the caller's fallback.
    const double d = v.toString().toDouble(&ok);
    return ok ? qint64(d) : yoksa;
}

} // namespace

QList<QVariantMap> StokListeBack::slidableListAction(int taraf, const QVariantMap &urun) const
{
    QList<QVariantMap> l;
    // Side 1 carries the full set of actions. Any other side has just the edit button, and stays
    // empty without the right to update items.
    if (taraf != 1) {
        if (Yetki::ekleGuncelleYetkiAyarlari().value(QStringLiteral("MalzemeGuncelle")).toInt() == 1)
            l << eylem(KwTema::turuncu(), "edit", "duzenle", "btnDuzenle");
        return l;
    }
    const QVariantMap ilk = ilkBirim(urun);
    const bool yonetici = m_localStorage.personel().value(QStringLiteral("AUTH_ID")).toInt() == 1;
    l << eylem(KwTema::renk(), "attach_money", "fiyatlar", "btnFiyatlar");
    l << eylem(QColor(0x9c, 0x27, 0xb0), "info", "Detay", "btnDetay");
    if (yonetici) {
        l << eylem(QColor(0xff, 0xc1, 0x07), "bar_chart", "Hareketler", "btnHareketler");
        l << eylem(KwTema::kirmizi(), "query_stats", "malzeme_durum", "btnMalzemeDurum");
    }
    // Tracking and variant flags belong to the unit, so they come from the first one; an item
    // without units reads as 0 and gets neither button.
    if (ilk.value(QStringLiteral("TRACKTYPE")).toInt() != 0)
        l << eylem(KwTema::kirmizi(), "confirmation_number", "seri_lot", "btnSeriLot");
    if (ilk.value(QStringLiteral("CANCONFIGURE")).toInt() != 0)
        l << eylem(KwTema::turuncu(), "group", "Varyant", "btnVaryant");
    return l;
}

bool StokListeBack::ekleyebilir()
{
    return Yetki::ekleGuncelleYetkiAyarlari().value(QStringLiteral("MalzemeEkle")).toInt() == 1;
}

QCoro::Task<void> StokListeBack::urunDetay(QVariantMap urun)
{
    QVariantMap arg;
    arg.insert(QStringLiteral("urun"), urun);
    co_await SayfaKayitlari::ac(m_baglam, QStringLiteral("StokDetayPage"), arg);
}

QCoro::Task<void> StokListeBack::stokActionClick(QString buttonID, std::optional<QVariantMap> urunArg)
{
    QPointer<StokListeBack> self(this);
    const QVariantMap urun = urunArg.value_or(QVariantMap());
    const QVariantMap ilk = ilkBirim(urun);
    const qint64 ref = tamSayi(urun.value(QStringLiteral("LOGICALREF")), -1);
    QVariantMap arg;
    if (buttonID == QLatin1String("btnFiyatlar")) {
        arg.insert(QStringLiteral("urunAdi"), metin(urun.value(QStringLiteral("NAME"))));
        arg.insert(QStringLiteral("stokId"), ref);
        arg.insert(QStringLiteral("cariId"), qint64(-1));
        co_await SayfaKayitlari::modalAc(m_baglam, QStringLiteral("StokFiyatListesiPage"), arg);
    } else if (buttonID == QLatin1String("btnDetay")) {
        co_await urunDetay(urun);
    } else if (buttonID == QLatin1String("btnDuzenle")) {
        // Without an item the key is left out altogether, in line with the editor page, whose
        // constructor takes the item as optional.
        if (urunArg)
            arg.insert(QStringLiteral("urun"), urun);
        co_await SayfaKayitlari::ac(m_baglam, QStringLiteral("StokEkleGuncellePage"), arg);
    } else if (buttonID == QLatin1String("btnHareketler")) {
        arg.insert(QStringLiteral("aramaMetni"), metin(urun.value(QStringLiteral("CODE"))));
        arg.insert(QStringLiteral("stokId"), ref);
        co_await SayfaKayitlari::ac(m_baglam, QStringLiteral("StokRaporlariPage"), arg);
    } else if (buttonID == QLatin1String("btnMalzemeDurum")) {
        arg.insert(QStringLiteral("urun"), urun);
        co_await SayfaKayitlari::ac(m_baglam, QStringLiteral("MalzemeDurumPage"), arg);
    } else if (buttonID == QLatin1String("btnSeriLot")) {
        // The type is tested again here because the action can be called for an item whose row
        // offers no such button; the user then gets a message instead of an empty list.
        if (ilk.value(QStringLiteral("TRACKTYPE")).toInt() > 0) {
            arg.insert(QStringLiteral("mod"), 2);
            arg.insert(QStringLiteral("urun"), ilk);
            arg.insert(QStringLiteral("varyantIDList"), QVariantList());
            arg.insert(QStringLiteral("satirlar"), QVariantList());
            co_await SayfaKayitlari::modalAc(m_baglam, QStringLiteral("SeriLotListePage"), arg);
        } else {
            KwDialogs dialogs;
            const QString baslik = Static::getLangData(QStringLiteral("bilgi"));
            const QString mesaj = Static::getLangData(QStringLiteral("seri_veya_lot_ile_takip_edilen_ürün_degildir"));
            co_await dialogs.showAlert(m_baglam, baslik, mesaj, false);
        }
    } else if (buttonID == QLatin1String("btnVaryant")) {
        KavHttp http;
        KavHttp::Form form;
        form.insert(QStringLiteral("urunID"), metin(urun.value(QStringLiteral("LOGICALREF"))));
        const IslemSonucu cevap = co_await http.httpPost(QStringLiteral("/Varyant/UrunVaryantlari"), form);
        // The request may outlast the page, and m_baglam is needed for the window opened next.
        if (!self)
            co_return;
        const QVariantList liste = cevap.SonucJSON.toList();
        // The variant window opens only for a list with at least one entry; any other answer ends
        // quietly.
        if (cevap.SonucJSON.typeId() == QMetaType::QVariantList && !liste.isEmpty()) {
            arg.insert(QStringLiteral("satirlar"), liste);
            arg.insert(QStringLiteral("mod"), 1);
            co_await SayfaKayitlari::modalAc(m_baglam, QStringLiteral("BulunanSeriLotVaryantListesiPage"), arg);
        }
    }
}

QCoro::Task<void> StokListeBack::barkodOkut()
{
    QPointer<StokListeBack> self(this);
    const QString kod = co_await Ortak::barcodeScanner();
    if (!self || kod.isEmpty())
        co_return;
    // The scanned code is treated like typed text: the search field is told first, then the search
    // runs with it.
    aramaMetni = kod;
    Q_EMIT aramaMetniDegisti(kod);
    co_await stokAra();
    if (!self)
        co_return;
    // Only the search text is cleared, and the items found stay on the screen. The next scan or
    // typed search then starts from an empty field.
    aramaMetni = QString(QLatin1String(""));
    Q_EMIT aramaMetniDegisti(aramaMetni);
}
