/*
 * Holds the data behind the customer list and decides by mode what a tap on a row does.
 * getMusteriler() searches with the current filter and passes the rows to setSiralama(), which
 * sorts them, stores the sort choice and emits degisti for the redraw. Results for the caller
 * leave through kapat. Actions that open pages or dialogs are coroutines; after a wait they test a
 * QPointer to this object before they use its members, since it can be destroyed meanwhile.
 */
#include "MusteriListePageState.h"

#include "BllCariKart.h"
#include "BllTahsilatOdeme.h"
#include "KavJson.h"
#include "KwDialogs.h"
#include "M_CLCARD.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace {

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A value's text form as the sort compares it; a missing one reads "null".
QString siralamaMetni(const QVariant &v)
{
    // The comparison goes by character code, so a row without a name stands after "ZETA" but
    // before "zeta" in ascending order.
    return v.isNull() || !v.isValid() ? QStringLiteral("null") : v.toString();
}

// A missing amount counts as 0: CREDIT 300 without DEBIT gives -300, which sort 1 puts before a
// customer with 0.
double bakiye(const QVariantMap &s)
{
    return s.value(QStringLiteral("DEBIT")).toDouble() - s.value(QStringLiteral("CREDIT")).toDouble();
}

// A row that M_CLCARD cannot read is logged and gives an invalid QVariant instead of an exception;
// musteriEkle() tests for that before it closes the page.
QVariant kartDegeri(const QVariantMap &satir)
{
    try {
        return QVariant::fromValue(M_CLCARD::fromJson(satir));
    } catch (const std::exception &e) {
        qWarning() << "Cari kartı okunamadı:" << e.what();
        return QVariant();
    }
}

QVariantMap kopyaSonucu(const QVariantMap &satir, const QVariant &islem)
{
    return { { QStringLiteral("cari"), satir }, { QStringLiteral("islem"), islem } };
}

} // namespace

// The sort choice is loaded under the same key that setSiralama() writes, so the first search
// already uses it. m_depo must be declared before m_siralama in the class, because members are
// initialised in declaration order.
MusteriListePageState::MusteriListePageState(int mod, QObject *parent)
    : QObject(parent)
    , m_mod(mod)
    , m_back(this)
    , m_siralama(m_depo.getSiralama(QStringLiteral("musteri")))
{
    // The keys must match those used by aramaFiltresi() and the drawer fields. ILCE has no start
    // value; until it is typed, it is read as empty text.
    filtre = { { QStringLiteral("BAKIYE"), 0.0 }, { QStringLiteral("OPERATOR"), 0 }, { QStringLiteral("STATU"), 0 },
        { QStringLiteral("SEHIR"), QString() }, { QStringLiteral("OZEL_KOD"), QString() },
        { QStringLiteral("OZEL_KOD2"), QString() }, { QStringLiteral("OZEL_KOD3"), QString() },
        { QStringLiteral("OZEL_KOD4"), QString() }, { QStringLiteral("OZEL_KOD5"), QString() },
        { QStringLiteral("YETKI_KOD"), QString() } };
}

MusteriAramaFiltresi MusteriListePageState::aramaFiltresi(const QVariantMap &f)
{
    MusteriAramaFiltresi a;
    a.sehir = metin(f.value(QStringLiteral("SEHIR")));
    a.ozelKod = metin(f.value(QStringLiteral("OZEL_KOD")));
    a.yetkiKod = metin(f.value(QStringLiteral("YETKI_KOD")));
    a.ozelKod2 = metin(f.value(QStringLiteral("OZEL_KOD2")));
    a.ozelKod3 = metin(f.value(QStringLiteral("OZEL_KOD3")));
    a.ozelKod4 = metin(f.value(QStringLiteral("OZEL_KOD4")));
    a.ozelKod5 = metin(f.value(QStringLiteral("OZEL_KOD5")));
    a.operatorId = f.value(QStringLiteral("OPERATOR")).toLongLong();
    // Status and balance are copied only if they are numbers; otherwise the field keeps the
    // default of MusteriAramaFiltresi. The operator has no such test, and an unreadable one
    // becomes 0.
    if (KavJson::sayiMi(f.value(QStringLiteral("STATU"))))
        a.statu = f.value(QStringLiteral("STATU")).toLongLong();
    if (KavJson::sayiMi(f.value(QStringLiteral("BAKIYE"))))
        a.bakiye = f.value(QStringLiteral("BAKIYE")).toDouble();
    a.ilce = metin(f.value(QStringLiteral("ILCE")));
    return a;
}

void MusteriListePageState::getMusteriler(const QString &arananMetin)
{
    // Replaces the rows but not m_secimler, so customers chosen in mode 4 stay chosen across
    // searches.
    m_satirlar = Ortak::makeModifiableResults(m_back.musteriAra(arananMetin, aramaFiltresi(filtre)));
    setSiralama(m_siralama);
}

void MusteriListePageState::setSiralama(qint64 secim)
{
    m_siralama = secim;
    // Builds a comparison for one text column. Descending order swaps the operands instead of
    // negating the result: a negated "less" would be true for equal texts, which breaks the
    // ordering std::stable_sort requires.
    const auto metinle = [](const char *alan, bool artan) {
        return [k = QLatin1String(alan), artan](const QVariantMap &a, const QVariantMap &b) {
            const QString x = siralamaMetni(a.value(k));
            const QString y = siralamaMetni(b.value(k));
            return artan ? x < y : y < x;
        };
    };
    switch (secim) {
    case 1:
        // The stable sort keeps customers with equal balances in the order they had before.
        std::stable_sort(m_satirlar.begin(), m_satirlar.end(),
            [](const QVariantMap &a, const QVariantMap &b) { return bakiye(a) < bakiye(b); });
        break;
    case 2:
        std::stable_sort(m_satirlar.begin(), m_satirlar.end(),
            [](const QVariantMap &a, const QVariantMap &b) { return bakiye(b) < bakiye(a); });
        break;
    case 3:
        std::stable_sort(m_satirlar.begin(), m_satirlar.end(), metinle("DEFINITION_", true));
        break;
    case 4:
        std::stable_sort(m_satirlar.begin(), m_satirlar.end(), metinle("DEFINITION_", false));
        break;
    case 5:
        std::stable_sort(m_satirlar.begin(), m_satirlar.end(), metinle("CODE", true));
        break;
    case 6:
        std::stable_sort(m_satirlar.begin(), m_satirlar.end(), metinle("CODE", false));
        break;
    // Any other number leaves the rows in their present order, which after a search is the order
    // of the answer.
    default:
        break;
    }
    // Runs for each search too, as getMusteriler() ends here. The signal comes last because its
    // receivers read the sorted rows and m_siralama.
    m_depo.setSiralama(QStringLiteral("musteri"), secim);
    Q_EMIT degisti();
}

QString MusteriListePageState::siralamaAdi() const
{
    for (const QVariant &v : Static::staticListe().value(QStringLiteral("MUSTERI_SIRALAMA_TURLERI"))) {
        const QVariantMap e = v.toMap();
        if (e.value(QStringLiteral("ID")).toLongLong() == m_siralama)
            return metin(e.value(QStringLiteral("ADI")));
    }
    // Used when no list entry has the current number.
    return Static::getLangData(QStringLiteral("varsayilan_siralama"));
}

QCoro::Task<void> MusteriListePageState::siralamaSec(QWidget *context)
{
    QPointer<MusteriListePageState> ben(this);
    KwDialogs d;
    const int secim = co_await d.showRadioAlert(context, Static::getLangData(QStringLiteral("siralama")),
        Static::staticListe().value(QStringLiteral("MUSTERI_SIRALAMA_TURLERI")), QVariant(), QStringLiteral("ADI"),
        QStringLiteral("ID"));
    // Only a positive ID counts as a choice; otherwise the order and the stored setting stay as
    // they are.
    if (ben && secim > 0)
        setSiralama(secim);
}

void MusteriListePageState::bakiyeDegistir()
{
    m_bakiyeAcik = !m_bakiyeAcik;
    // The first press sets OPERATOR 1 and BAKIYE 1.0, the second sets OPERATOR 0 and leaves BAKIYE
    // at 1.0. An amount entered in the drawer is overwritten both times.
    filtre.insert(QStringLiteral("OPERATOR"), m_bakiyeAcik ? 1 : 0);
    filtre.insert(QStringLiteral("BAKIYE"), 1.0);
    getMusteriler(aranan);
}

QCoro::Task<void> MusteriListePageState::barkodOkut()
{
    QPointer<MusteriListePageState> ben(this);
    const QString kod = co_await Ortak::barcodeScanner();
    if (!ben || kod.isEmpty())
        co_return;
    // Keeps the scanned code as the search text, so a later reload with aranan repeats the same
    // search.
    aranan = kod;
    getMusteriler(kod);
}

bool MusteriListePageState::cokluSecimListesindeVarmi(const QVariant &logicalRef) const
{
    // Compares the reference and not the whole map, since a new search may bring the same customer
    // with other values, such as a changed balance.
    const qint64 ref = logicalRef.toLongLong();
    return std::any_of(m_secimler.begin(), m_secimler.end(),
        [ref](const QVariantMap &s) { return s.value(QStringLiteral("LOGICALREF")).toLongLong() == ref; });
}

// secili is the state before the tap: true removes the customer, false appends it. The append does
// not look for duplicates, so the caller has to pass the real state.
void MusteriListePageState::cokluSecimListesiAyarla(bool secili, const QVariantMap &satir)
{
    const qint64 ref = satir.value(QStringLiteral("LOGICALREF")).toLongLong();
    if (secili)
        m_secimler.removeIf(
            [ref](const QVariantMap &s) { return s.value(QStringLiteral("LOGICALREF")).toLongLong() == ref; });
    else
        m_secimler.append(satir);
    Q_EMIT degisti();
}

// Returns the chosen rows in the order they were added; with nothing chosen the result is an empty
// list.
void MusteriListePageState::secimiBitir()
{
    QVariantList l;
    for (const QVariantMap &s : std::as_const(m_secimler))
        l << s;
    Q_EMIT kapat(l);
}

QCoro::Task<void> MusteriListePageState::satirTiklandi(QWidget *context, QVariantMap satir)
{
    QPointer<MusteriListePageState> ben(this);
    switch (m_mod) {
    case 0:
        co_await m_back.cariClick(context, satir);
        // Repeats the search after the customer's page is done, so changes made there show up in
        // the list.
        if (ben)
            getMusteriler(aranan);
        break;
    case 1:
        Q_EMIT kapat(satir);
        break;
    case 2:
        co_await orviaIrsaliyePage(context, satir);
        break;
    case 3: {
        // Mode 3 returns two things in one map: the tapped row and whatever cariClick() gave back.
        const QVariant islem = co_await m_back.cariClick(context, satir, 3);
        if (ben)
            Q_EMIT kapat(kopyaSonucu(satir, islem));
        break;
    }
    case 4:
        cokluSecimListesiAyarla(cokluSecimListesindeVarmi(satir.value(QStringLiteral("LOGICALREF"))), satir);
        break;
    case 5:
        // Mode 5 hands over an M_CLCARD, not the row's map, so its caller has to unpack that type.
        Q_EMIT kapat(kartDegeri(satir));
        break;
    default:
        break;
    }
}

QCoro::Task<void> MusteriListePageState::eylem(QWidget *context, QVariantMap satir, QString buttonID)
{
    QPointer<MusteriListePageState> ben(this);
    // These four IDs are numbers as text and go on as an int. They are listed one by one because
    // toInt() would turn an ID such as btnRapor into 0.
    if (buttonID == QLatin1String("1") || buttonID == QLatin1String("2") || buttonID == QLatin1String("3")
        || buttonID == QLatin1String("4")) {
        const bool acildi = co_await m_back.faturaSiparisIrsaliyePage(context, satir, buttonID.toInt());
        if (ben && acildi)
            getMusteriler();
    } else if (buttonID == QLatin1String("btnTahsilat") || buttonID == QLatin1String("btnOdeme")) {
        co_await m_back.tahsilatOdemePage(context, buttonID == QLatin1String("btnTahsilat") ? 1 : 2, satir);
        if (ben)
            getMusteriler();
    } else if (buttonID == QLatin1String("btnRapor")) {
        co_await m_back.musteriRaporlarPage(context, satir);
    }
}

QCoro::Task<void> MusteriListePageState::orviaIrsaliyePage(QWidget *context, QVariantMap satir)
{
    QPointer<MusteriListePageState> ben(this);
    // The widget is guarded apart from this object, since it is used again after both waits.
    QPointer<QWidget> baglam(context);
    const qint64 ref = satir.value(QStringLiteral("LOGICALREF")).toLongLong();
    QList<QVariantMap> kartlar;
    try {
        kartlar = BllCariKart().getAllWithSpecificQuery(QStringLiteral("LOGICALREF = ?"), { ref });
    } catch (const std::exception &e) {
        qWarning() << "Cari okunamadı:" << ref << e.what();
    }
    // Covers an unknown customer as well as a failed read, which was caught above and left the
    // list empty.
    if (kartlar.isEmpty())
        co_return;
    const QVariantMap kart = kartlar.first();
    BllTahsilatOdeme tahsilat;
    const bool vadeDurumu = co_await tahsilat.cariVadeKontrol(kart, -1, 1);
    if (!ben)
        co_return;
    // A false result does not end the action. The user may go on, and the false value travels to
    // the document page as vadeDurumu.
    if (!vadeDurumu) {
        KwDialogs d;
        const bool devam = co_await d.showAlert(baglam, Static::getLangData(QStringLiteral("Uyarı")),
            QStringLiteral("Carinin vadesi geçmiş borcu bulunmaktadır. İşleme devam ederseniz sadece tüp girişi "
                           "yapabilirsiniz."),
            true);
        if (!ben || !devam)
            co_return;
    }
    orviaIrsaliyePageNavPush(baglam, kart, vadeDurumu);
}

void MusteriListePageState::orviaIrsaliyePageNavPush(QWidget *context, const QVariantMap &satir, bool vadeDurumu)
{
    // The list does not wait for the document.
    SayfaKayitlari::ac(context, QStringLiteral("FaturaFisIslemleriTupPage"),
        { { QStringLiteral("cari"), satir }, { QStringLiteral("modul"), QStringLiteral("MU") },
            { QStringLiteral("vadeDurumu"), vadeDurumu } });
}

bool MusteriListePageState::musteriEkleyebilir() const
{
    const QVariant v = Yetki::ekleGuncelleYetkiAyarlari().value(QStringLiteral("MusteriEkle"));
    // The fraction is cut off, so 1 and 1.5 both allow it; a missing entry reads as 0 and does
    // not.
    return KavJson::sayiMi(v) && qint64(v.toDouble()) == 1;
}

QCoro::Task<void> MusteriListePageState::musteriEkle(QWidget *context)
{
    QPointer<MusteriListePageState> ben(this);
    // Only mode 5 waits for the new customer, because it returns it as the picked one. The other
    // modes open the page and are done.
    if (m_mod != 5) {
        SayfaKayitlari::ac(context, QStringLiteral("MusteriYonetimPage"));
        co_return;
    }
    const QVariant kayitli = co_await SayfaKayitlari::ac(context, QStringLiteral("MusteriYonetimPage"));
    if (!ben || kayitli.typeId() != QMetaType::QVariantMap)
        co_return;
    const QVariant kart = kartDegeri(kayitli.toMap());
    if (kart.isValid())
        Q_EMIT kapat(kart);
}

// Builds the arguments of the code picker. All five bayrak values start at -1 and one is then
// switched on: OZEL_KOD3 gives bayrak3 = 1 and kodTipi -1, OZEL_KOD gives bayrak1 = 1 and kodTipi
// 1. YETKI_KOD sets bayrak1 to 0 and kodTipi to 2.
QVariantMap MusteriListePageState::kodSecimArgumanlari(const QString &anahtar)
{
    QVariantMap a { { QStringLiteral("tur"), 6 }, { QStringLiteral("varyant"), -1 } };
    for (int i = 1; i <= 5; ++i)
        a.insert(QStringLiteral("bayrak%1").arg(i), -1);
    if (anahtar == QLatin1String("YETKI_KOD")) {
        a.insert(QStringLiteral("bayrak1"), 0);
        a.insert(QStringLiteral("kodTipi"), 2);
        return a;
    }
    // OZEL_KOD has no digit at its end, so its last character would convert to 0; it needs its own
    // case to become 1.
    const int n = anahtar == QLatin1String("OZEL_KOD") ? 1 : anahtar.right(1).toInt();
    a.insert(QStringLiteral("bayrak%1").arg(n), 1);
    a.insert(QStringLiteral("kodTipi"), n == 1 ? 1 : -1);
    return a;
}

QCoro::Task<void> MusteriListePageState::kodSec(QWidget *context, QString anahtar)
{
    QPointer<MusteriListePageState> ben(this);
    const QVariant kod = co_await SayfaKayitlari::modalAc(
        context, QStringLiteral("BelgeKodTanimlariPage"), kodSecimArgumanlari(anahtar));
    // Without a result the code already in the filter is kept.
    if (!ben || kod.isNull() || !kod.isValid())
        co_return;
    // Updates the filter and, through degisti, the field in the drawer. No search starts here, so
    // the rows stay the same until the next one.
    filtre.insert(anahtar, kod.toString());
    Q_EMIT degisti();
}
