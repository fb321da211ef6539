/*
 * Holds the logic around a customer row: it builds the search conditions, assembles the action
 * menu from the user's rights, and carries out the chosen action. cariClick drives the menu in a
 * loop and hands each tapped entry to girdiCalistir, which picks the flow by the entry's buttonID.
 * Document entry passes through belgeGirisKontrol, while collection and payment run the location
 * check alone; pages are then opened by name through SayfaKayitlari. The flows are coroutines that
 * can outlast this object or the calling widget, so they hold QPointers and test them after a wait
 * before using members again. Rights are read at each use and not kept here.
 */
#include "MusteriListeBack.h"

#include "BllDinamikSayfa.h"
#include "BllTahsilatOdeme.h"
#include "CariIslemMenusu.h"
#include "KavJson.h"
#include "KonumKaynagi.h"
#include "KwDialogs.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"
#include "musteri_detay/MusteriDetayBack.h"

#include <QColor>
#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace {

constexpr char16_t belgeIkonu = 0xe5fa; // document_scanner
constexpr char16_t pastaIkonu = 0xe6c4; // pie_chart
constexpr char16_t paraIkonu = 0xe57d; // money
constexpr char16_t haritaIkonu = 0xe55b; // map
constexpr char16_t aramaBitti = 0xe0b1; // call_end
constexpr char16_t sayfalarIkonu = 0xe7f9; // pages
// Used in two roles: the PARENT_ID under which the menu's dynamic pages are stored, and the
// buttonID that marks their entries.
constexpr qint64 dinamikSayfaUstu = 3145;

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QVariantMap yetkiKoku()
{
    // Read at every use: a change of rights applies at the next action.
    return Yetki().kayitliBelge().value(QStringLiteral("YETKI_ROOT")).toMap();
}

// A missing section or key gives an invalid QVariant, which tamsayi then replaces with the
// caller's default.
QVariant yetkiDegeri(const QString &bolum, const QString &anahtar)
{
    return yetkiKoku().value(bolum).toMap().value(anahtar);
}

// Cuts a fraction towards zero, so 2.9 gives 2; a value that sayiMi does not accept as a number
// gives varsayilan.
qint64 tamsayi(const QVariant &v, qint64 varsayilan)
{
    return KavJson::sayiMi(v) ? qint64(v.toDouble()) : varsayilan;
}

// Open unless the setting says otherwise: a missing key or a value that is no number counts as 1.
// A number other than 1 closes the action.
bool ekleGuncelleAcik(const char *anahtar)
{
    const QVariant v = Yetki::ekleGuncelleYetkiAyarlari().value(QLatin1String(anahtar), 1);
    return tamsayi(v, 1) == 1;
}

// The icon is stored as an int to fit in a QVariant; the menu casts it back to char16_t when it
// draws the line.
QVariantMap girdi(
    const QColor &renk, char16_t ikon, const QString &etiket, const QString &yazi, const QString &buttonID)
{
    return { { QStringLiteral("color"), renk }, { QStringLiteral("icon"), int(ikon) },
        { QStringLiteral("label"), etiket }, { QStringLiteral("text"), yazi },
        { QStringLiteral("buttonID"), buttonID } };
}

const QColor yesil(0x4C, 0xAF, 0x50);
const QColor kirmizi(0xF4, 0x43, 0x36);
const QColor turuncu(0xFF, 0x98, 0x00);
const QColor mavi(0x21, 0x96, 0xF3);

// The message is taken by value because a coroutine keeps its own copy of such a parameter while
// the alert is open; a reference to a temporary could dangle.
QCoro::Task<void> uyar(QWidget *context, QString mesaj)
{
    KwDialogs d;
    co_await d.showAlert(context, Static::getLangData(QStringLiteral("Uyarı")), std::move(mesaj), false);
}

// The IDs are the direction values themselves, so the radio dialog's answer can be used directly
// as yon: 1 sales, 2 purchase.
QVariantList yonSecenekleri()
{
    return { QVariantMap { { QStringLiteral("ID"), 1 },
                 { QStringLiteral("NAME"), Static::getLangData(QStringLiteral("satis")) } },
        QVariantMap {
            { QStringLiteral("ID"), 2 }, { QStringLiteral("NAME"), Static::getLangData(QStringLiteral("alis")) } } };
}

QVariantMap belgeArgumanlari(const QVariantMap &cari, int belgeTuru, qint64 yon)
{
    return { { QStringLiteral("cariKarti"), cari }, { QStringLiteral("belgeTipi"), belgeTuru },
        { QStringLiteral("islemYonu"), yon } };
}

// yon 1 collection, 2 payment; a new entry of no chosen kind yet, dated now.
QVariantMap tahsilatArgumanlari(const QVariantMap &cari, int yon)
{
    return { { QStringLiteral("cari"), cari }, { QStringLiteral("cpType"), yon }, { QStringLiteral("tutar"), 0.0 },
        { QStringLiteral("fisNo"), QString() }, { QStringLiteral("aciklama"), QString() },
        { QStringLiteral("ekBilgi"), QVariantMap() }, { QStringLiteral("cekSenetBilgi"), QVariantMap() },
        { QStringLiteral("islemTarihi"), QDateTime::currentDateTime() }, { QStringLiteral("islemTuru"), 0 },
        { QStringLiteral("duzenleme"), 0 }, { QStringLiteral("bordroKaydi"), false } };
}

} // namespace

MusteriListeBack::MusteriListeBack(QObject *parent)
    : QObject(parent)
{
}

QString MusteriListeBack::kartTipiUyarisi()
{
    return Static::getLangData(
        QStringLiteral("Alıcı tipindeki cariden alış, satıcı tipindeki cariye satış yapılamaz."));
}

// Each filled field adds one condition with its value bound to "?", never written into the text.
// Column names come from the fixed tables below. An untouched filter gives an empty list.
QList<CariAramaKosulu> MusteriListeBack::aramaKosullari(const MusteriAramaFiltresi &f)
{
    QList<CariAramaKosulu> k;
    // The balance filter needs both an amount above zero and a chosen operator; an amount of 0
    // adds no condition.
    if (f.bakiye && *f.bakiye > 0 && f.operatorId != 0) {
        // Only the sign of the fixed list is written into the statement.
        static const QStringList isaretler { QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<"),
            QStringLiteral("<="), QStringLiteral("=") };
        // Finds the sign by its ID. With bakiye 1500.75 and an entry whose OPERATOR is ">=", the
        // condition is "(DEBIT-CREDIT) >= ?" bound to 1500.75. An unknown ID or a sign outside the
        // list adds nothing.
        for (const QVariant &v : Static::staticListe().value(QStringLiteral("ESITLIK_TURLERI"))) {
            const QVariantMap e = v.toMap();
            if (e.value(QStringLiteral("ID")).toLongLong() != f.operatorId)
                continue;
            const QString isaret = e.value(QStringLiteral("OPERATOR")).toString();
            // The amount as typed: cutting it to a whole number let 1500.10 through ">= 1500.75".
            if (isaretler.contains(isaret))
                k << CariAramaKosulu { QStringLiteral("(DEBIT-CREDIT) ") + isaret + QStringLiteral(" ?"),
                    { *f.bakiye } };
            break;
        }
    }
    // Values below 2 are compared with ACTIVE; 2 and above, like an unset status, leave active and
    // passive cards together.
    if (f.statu && *f.statu < 2)
        k << CariAramaKosulu { QStringLiteral("ACTIVE = ?"), { *f.statu } };
    // The table points at the filter's own strings, so nothing is copied. Codes must match
    // exactly, unlike city and town below.
    const std::pair<const char *, const QString *> kodlar[]
        = { { "SPECODE", &f.ozelKod }, { "CYPHCODE", &f.yetkiKod }, { "SPECODE2", &f.ozelKod2 },
              { "SPECODE3", &f.ozelKod3 }, { "SPECODE4", &f.ozelKod4 }, { "SPECODE5", &f.ozelKod5 } };
    for (const auto &[kolon, deger] : kodlar) {
        if (!deger->isEmpty())
            k << CariAramaKosulu { QLatin1String(kolon) + QStringLiteral(" = ?"), { *deger } };
    }
    const std::pair<const char *, const QString *> yerler[] = { { "CITY", &f.sehir }, { "TOWN", &f.ilce } };
    for (const auto &[kolon, deger] : yerler) {
        if (deger->isEmpty())
            continue;
        // City and town are matched as part of the text, with the typed value lowercased by
        // Turkish rules to meet the folded column. Text that passes likeJokeriYok is bound bare;
        // other text goes to LIKE between two "%" signs.
        if (BllCariKart::likeJokeriYok(*deger))
            k << CariAramaKosulu { BllCariKart::turkceIcerir(QLatin1String(kolon)), { Ortak::trLowerCase(*deger) } };
        else
            k << CariAramaKosulu { BllCariKart::turkceKatla(QLatin1String(kolon)) + QStringLiteral(" LIKE ?"),
                { QString(QStringLiteral("%") + Ortak::trLowerCase(*deger) + QStringLiteral("%")) } };
    }
    return k;
}

QList<QVariantMap> MusteriListeBack::musteriAra(const QString &aranan, const MusteriAramaFiltresi &filtre) const
{
    // With encrypted titles the search runs over the decrypted list and the filters are
    // not applied, as the list has always done.
    if (Static::ayarlarJsonSistem().value(QStringLiteral("SIFRELEME_KULLAN")).toBool())
        return m_cariKart.cariAra(aranan);
    try {
        // A failed query is logged and gives an empty list, so to the caller it looks the same as
        // a search without matches.
        return m_cariKart.cariAra(aranan, aramaKosullari(filtre));
    } catch (const std::exception &e) {
        qWarning() << "Müşteri araması yapılamadı:" << e.what();
        return {};
    }
}

QVariantList MusteriListeBack::endActionListAyarla() const
{
    QVariantList l;
    const bool siparis = ekleGuncelleAcik("Siparis");
    // A quotation needs the order right as well as its own: with "Siparis" closed neither line
    // appears, whatever "Teklif" says. The buttonIDs of this list are the document kinds, which
    // girdiCalistir converts back with toInt.
    if (siparis && ekleGuncelleAcik("Teklif"))
        l << girdi(turuncu, belgeIkonu, QStringLiteral("Tek."), Static::getLangData(QStringLiteral("teklif")),
            QStringLiteral("4"));
    if (siparis)
        l << girdi(Static::renkGetir(), belgeIkonu, Static::getLangData(QStringLiteral("Sip.")),
            Static::getLangData(QStringLiteral("siparis")), QStringLiteral("1"));
    if (ekleGuncelleAcik("Irsaliye"))
        l << girdi(yesil, belgeIkonu, Static::getLangData(QStringLiteral("İrs.")), Static::getLangData(QStringLiteral("irsaliye")),
            QStringLiteral("3"));
    if (ekleGuncelleAcik("Fatura"))
        l << girdi(kirmizi, belgeIkonu, Static::getLangData(QStringLiteral("Fat.")), Static::getLangData(QStringLiteral("fatura")),
            QStringLiteral("2"));
    return l;
}

QVariantList MusteriListeBack::startActionListAyarla() const
{
    QVariantList l;
    if (ekleGuncelleAcik("MusteriRaporlar"))
        l << girdi(yesil, pastaIkonu, Static::getLangData(QStringLiteral("Rap.")), Static::getLangData(QStringLiteral("AnaRaporlarPage")),
            QStringLiteral("btnRapor"));
    // Collection and payment have separate rights, and a key missing from the map counts as no
    // right, the reverse of ekleGuncelleAcik.
    const QVariantMap haklar = Yetki().tahsilatOdemeYetkiGetir();
    if (haklar.value(QStringLiteral("tahsilat")).toBool())
        l << girdi(Static::renkGetir(), paraIkonu, Static::getLangData(QStringLiteral("Tah.")),
            Static::getLangData(QStringLiteral("tahsilat")), QStringLiteral("btnTahsilat"));
    if (haklar.value(QStringLiteral("odeme")).toBool())
        l << girdi(kirmizi, paraIkonu, Static::getLangData(QStringLiteral("Öde.")), Static::getLangData(QStringLiteral("odeme")),
            QStringLiteral("btnOdeme"));
    return l;
}

QVariantList MusteriListeBack::menuGirdileri() const
{
    // The two action lists depend on rights; the location and CRM lines after them are added for
    // everyone.
    QVariantList l = endActionListAyarla() + startActionListAyarla();
    l << girdi(yesil, haritaIkonu, QStringLiteral("Konum"), Static::getLangData(QStringLiteral("Konuma git")),
        QStringLiteral("btnKonumaGit"));
    l << girdi(yesil, aramaBitti, QStringLiteral("Crm"), Static::getLangData(QStringLiteral("Crm Kayıtları")),
        QStringLiteral("btnCrmKayitlari"));
    // If the page table cannot be read, the menu still opens with the lines gathered so far.
    try {
        const BaseRepository sayfalar(QStringLiteral("M_DYN_PAGE"));
        for (const QVariantMap &s :
            sayfalar.getAllWithSpecificQuery(QStringLiteral("PARENT_ID = ?"), { dinamikSayfaUstu })) {
            QVariantMap g = girdi(mavi, sayfalarIkonu, QString(), metin(s.value(QStringLiteral("PAGE_NAME"))),
                QString::number(dinamikSayfaUstu));
            // All dynamic pages share the buttonID "3145"; this key alone tells which one was
            // tapped.
            g.insert(QStringLiteral("dynPageID"), s.value(QStringLiteral("ID")));
            l << g;
        }
    } catch (const std::exception &e) {
        qWarning() << "Dinamik sayfalar okunamadı:" << e.what();
    }
    return l;
}

// Repeats until the menu is dismissed or an action asks for it to close. The result is a document
// kind only with sayfa 3 and a tapped document line; every other way out gives an invalid
// QVariant.
QCoro::Task<QVariant> MusteriListeBack::cariClick(QWidget *context, QVariantMap cari, int sayfa)
{
    QPointer<MusteriListeBack> ben(this);
    QPointer<QWidget> baglam(context);
    // Lives in the coroutine's frame, so the pointer given to girdiCalistir stays valid through
    // its waits, and an early return closes the dialog through the destructor.
    CariIslemMenusu menu(context, cari, menuGirdileri());
    QVariant sonuc;
    for (;;) {
        const QVariant dokunus = co_await menu.dokunus();
        if (!ben)
            co_return QVariant();
        if (!dokunus.isValid() || dokunus.isNull())
            break; // dismissed
        // Only the title line and the "incele" button send a text; entry lines send a map. This
        // branch comes before the sayfa test, so the picker can open the detail page too.
        if (dokunus.typeId() == QMetaType::QString) {
            // the title line or "incele"
            menu.kapat();
            co_await musteriDetayPage(cari, baglam, 0);
            break;
        }
        const QVariantMap g = dokunus.toMap();
        const QString buttonID = g.value(QStringLiteral("buttonID")).toString();
        const bool dinamik = buttonID == QString::number(dinamikSayfaUstu);
        // Dynamic pages are opened here in either mode. With sayfa 3 the other lines are not run:
        // a tap on "2" ends the loop with the number 2, while "btnRapor" fails toInt and the menu
        // waits for another tap.
        if (dinamik || sayfa == 3) {
            bool sayi = false;
            const int kod = buttonID.toInt(&sayi);
            if (!sayi)
                continue; // location, visits and the like have no kind to hand back
            if (kod == dinamikSayfaUstu) {
                dinamikSayfaAc(baglam, cari, g.value(QStringLiteral("dynPageID")));
                continue; // the menu stays open behind the page
            }
            sonuc = kod;
            break;
        }
        const bool kapat = co_await girdiCalistir(baglam, &menu, cari, g);
        if (!ben)
            co_return QVariant();
        if (kapat)
            break;
    }
    // Needed for the ways out that have not closed the menu yet, such as a chosen kind; after an
    // earlier kapat it does nothing.
    menu.kapat();
    co_return sonuc;
}

// Runs one line of the menu; true when the menu is to close.
QCoro::Task<bool> MusteriListeBack::girdiCalistir(
    QWidget *context, CariIslemMenusu *menu, QVariantMap cari, QVariantMap g)
{
    const QString id = g.value(QStringLiteral("buttonID")).toString();
    // The menu is a window of its own: left open it would cover the page it opens.
    if (id == QLatin1String("1") || id == QLatin1String("2") || id == QLatin1String("3") || id == QLatin1String("4")) {
        // Closed before the wait, because the call below ends only after the checks and the opened
        // page are done. Returning true also when a check refused the entry keeps cariClick from
        // asking a closed menu again.
        menu->kapat();
        co_await faturaSiparisIrsaliyePage(context, cari, id.toInt());
        co_return true;
    }
    if (id == QLatin1String("btnTahsilat") || id == QLatin1String("btnOdeme")) {
        menu->kapat();
        // The button becomes the direction: 1 for btnTahsilat, 2 for btnOdeme.
        co_await tahsilatOdemePage(context, id == QLatin1String("btnTahsilat") ? 1 : 2, cari);
        co_return true;
    }
    if (id == QLatin1String("btnRapor")) {
        menu->kapat();
        co_await musteriRaporlarPage(context, cari);
        co_return true;
    }
    if (id == QLatin1String("btnKonumaGit")) {
        menu->kapat();
        // A local of this coroutine, so it stays alive until konumaGit has finished.
        MusteriDetayBack detay;
        co_await detay.konumaGit(MusteriDetayBack::cariKoordinatGetir(cari), cari);
        co_return true;
    }
    if (id == QLatin1String("btnCrmKayitlari")) {
        menu->kapat();
        co_await musteriDetayPage(cari, context, 1);
        co_return true;
    }
    // A buttonID with no branch above does nothing and leaves the menu open for the next tap.
    co_return false;
}

void MusteriListeBack::dinamikSayfaAc(QWidget *context, const QVariantMap &cari, const QVariant &dynPageID) const
{
    // An ID that is not a number is looked up as -1.
    const qint64 id = tamsayi(dynPageID, -1);
    QList<QVariantMap> satirlar;
    try {
        // Read again at the tap, since the menu may have been open for a while. A failed read
        // leaves the list empty and ends like a removed page.
        satirlar
            = BaseRepository(QStringLiteral("M_DYN_PAGE")).getAllWithSpecificQuery(QStringLiteral("ID = ?"), { id });
    } catch (const std::exception &e) {
        qWarning() << "Dinamik sayfa okunamadı:" << e.what();
    }
    // A page removed since the menu opened: nothing happens.
    if (satirlar.isEmpty())
        return;
    // The page gets the customer's reference as text, for example 1234 as "1234".
    const QString parametre = QString::number(cari.value(QStringLiteral("LOGICALREF")).toLongLong());
    SayfaKayitlari::ac(context, QStringLiteral("DinamikSayfaPage"),
        { { QStringLiteral("sayfa"), satirlar.first() }, { QStringLiteral("parametre"), parametre } });
}

// Runs the cheapest check first: the card type needs only the row passed in, then the card is read
// from the table, then come overdue debt and location. The first check that fails ends it with
// nullopt, and callers must go on with the returned card, not their own.
QCoro::Task<std::optional<QVariantMap>> MusteriListeBack::belgeGirisKontrol(
    QWidget *context, QVariantMap cari, int belgeTuru, qint64 yon)
{
    QPointer<MusteriListeBack> ben(this);
    QPointer<QWidget> baglam(context);
    // A missing card type counts as 3, which is allowed in both directions.
    const qint64 kartTipi = tamsayi(cari.value(QStringLiteral("CARDTYPE")), 3);
    // Type 1 refuses purchase (yon 2) and type 2 refuses sales (yon 1). So type 1 with yon 1 goes
    // on, and type 2 with yon 1 stops here.
    if ((kartTipi == 1 && yon == 2) || (kartTipi == 2 && yon == 1)) {
        co_await uyar(baglam, kartTipiUyarisi());
        co_return std::nullopt;
    }

    const qint64 ref = cari.value(QStringLiteral("LOGICALREF")).toLongLong();
    QList<QVariantMap> satirlar;
    try {
        satirlar = m_cariKart.getAllWithSpecificQuery(QStringLiteral("LOGICALREF = ?"), { ref });
    } catch (const std::exception &e) {
        qWarning() << "Cari okunamadı:" << ref << e.what();
    }
    if (satirlar.isEmpty()) {
        // The card left the local table since the list was drawn.
        qWarning() << "Cari yerel tabloda yok:" << ref;
        co_return std::nullopt;
    }
    // From here on the stored card replaces the list's row, so the debt and location checks work
    // on current values.
    cari = satirlar.first();

    BllTahsilatOdeme tahsilat;
    const bool devam = co_await tahsilat.cariVadeKontrol(cari, belgeTuru, yon);
    // The object is tested before the next member call, as it may have been destroyed while the
    // debt check was waiting.
    if (!ben || !devam)
        co_return std::nullopt;

    // The document kind serves as the module number here; collection and payment use 5 and 6 for
    // the same check.
    const QString konum = cariKonumyetkiKontrol(belgeTuru, cari);
    if (!konum.isEmpty()) {
        co_await uyar(baglam, konum);
        co_return std::nullopt;
    }
    co_return cari;
}

QCoro::Task<bool> MusteriListeBack::faturaSiparisIrsaliyePage(QWidget *context, QVariantMap cari, int belgeTuru)
{
    QPointer<MusteriListeBack> ben(this);
    QPointer<QWidget> baglam(context);
    // OP_TYPE fixes the direction for the user: 1 sales, 2 purchase, 0 lets them choose each time.
    // Without the setting it is sales.
    qint64 yon = tamsayi(yetkiDegeri(QStringLiteral("BELGE_YETKI"), QStringLiteral("OP_TYPE")), 1);
    if (yon == 0) {
        KwDialogs d;
        yon = co_await d.showRadioAlert(
            context, Static::getLangData(QStringLiteral("satis_alis_secim_text")), yonSecenekleri());
        if (!ben)
            co_return false;
    }
    // A dismissed choice (-1) or none (0) is no direction: going on would skip the
    // overdue-debt check and open entry for an operation that does not exist.
    if (yon != 1 && yon != 2)
        co_return false;

    const std::optional<QVariantMap> kontrol = co_await belgeGirisKontrol(baglam, cari, belgeTuru, yon);
    if (!ben || !kontrol)
        co_return false;
    // The freshly read card, so the entry page does not start from the possibly older row of the
    // list.
    cari = *kontrol;
    co_await SayfaKayitlari::ac(
        baglam, QStringLiteral("FaturaFisIslemleriPage"), belgeArgumanlari(cari, belgeTuru, yon));
    co_return true;
}

QCoro::Task<void> MusteriListeBack::tahsilatOdemePage(QWidget *context, int yon, QVariantMap cari)
{
    QPointer<QWidget> baglam(context);
    // Location is the one check made in this flow; card type and overdue debt are not looked at.
    // Collection is module 5 and payment module 6.
    const QString konum = cariKonumyetkiKontrol(yon == 1 ? 5 : 6, cari);
    if (!konum.isEmpty()) {
        co_await uyar(baglam, konum);
        co_return;
    }
    co_await SayfaKayitlari::ac(baglam, QStringLiteral("MusteriTahsilatOdemePage"), tahsilatArgumanlari(cari, yon));
}

// Refuses in two cases once the restriction is on: the customer has no coordinates, or the device
// is too far away and the module is listed. The text returned is ready to be shown.
QString MusteriListeBack::cariKonumyetkiKontrol(int modul, const QVariantMap &cari) const
{
    const QVariantMap cariYetki = yetkiKoku().value(QStringLiteral("CARI_YETKI")).toMap();
    // Only an explicit 0 turns the restriction on; a missing setting counts as 1 and lets the
    // operation through.
    if (tamsayi(cariYetki.value(QStringLiteral("KONUM_DISI_ISLEM")), 1) != 0)
        return QString();
    const Konum cihaz = KonumKaynagi::aktif().simdiki();
    const QList<double> k = MusteriDetayBack::cariKoordinatGetir(cari);
    // Comes before the module list is read, so a customer without coordinates is refused for every
    // module.
    if (k.size() < 2)
        return Static::getLangData(QStringLiteral("Müşteri konum bilgisi bulunamadığı için işleme devam edilemiyor."));
    const QVariant r = cariYetki.value(QStringLiteral("KONUM_YARICAPI"));
    // The radius is in metres, 500 when the setting is missing or not a number.
    const double yaricap = KavJson::sayiMi(r) ? r.toDouble() : 500.0;
    // calculateDistance answers in kilometres
    const double metre = Ortak::calculateDistance(cihaz.enlem, cihaz.boylam, k.at(0), k.at(1)) * 1000.0;
    bool modulVar = false;
    for (const QVariant &m : cariYetki.value(QStringLiteral("KONUM_DISI_ISLEM_MODUL")).toList())
        modulVar = modulVar || (KavJson::sayiMi(m) && qint64(m.toDouble()) == modul);
    // Both conditions must hold. At 0.62 km the distance is 620 m, beyond a radius of 500, and the
    // operation is refused if its module is listed; with an empty list it goes on. A distance
    // equal to the radius still passes.
    if (metre > yaricap && modulVar)
        return Static::getLangData(QStringLiteral("Müşteri konumu dışından bu işlemin yapılması engellenmiştir."));
    return QString();
}

QCoro::Task<void> MusteriListeBack::musteriDetayPage(QVariantMap cari, QWidget *context, int tab)
{
    QVariantMap a;
    a.insert(QStringLiteral("cari"), cari);
    a.insert(QStringLiteral("tab"), tab);
    co_await SayfaKayitlari::ac(context, QStringLiteral("MusteriDetayPage"), a);
}

QCoro::Task<void> MusteriListeBack::musteriRaporlarPage(QWidget *context, QVariantMap cari)
{
    QVariantMap a;
    a.insert(QStringLiteral("cari"), cari);
    co_await SayfaKayitlari::ac(context, QStringLiteral("MusteriAnaRaporlarPage"), a);
}
